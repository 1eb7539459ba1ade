// The finance report file: rows as dbfread sees them, the checks that come
// before anything is touched, and the replacement of an older file.

#include "exports/FinanceFile.h"
#include "ExportFixture.h"
#include "data/Workspace.h"

#include <QDir>
#include <QFileInfo>

using namespace kovara;
using namespace kovara::test;

namespace {

// The March 2008 layettes, five requests. Most tests below use this selection and look for five
// records.
const RequestSelection kMarchLayettes =
    FinanceSelection(FinanceKind::Layette, QDate(2008, 3, 1), QDate(2008, 3, 31));

class FinanceFile : public ExportData
{
protected:
    // The report folder sits under the scratch folder with the kind's subfolder name. The file
    // name comes from county 9 and fiscal code 1234567.
    QString folder() const { return scratch.file(QStringLiteral("raport/TRUSOU_NN")); }
    QString file() const { return folder() + QStringLiteral("/91234567.dbf"); }
};

TEST(FinanceNames, SplitAtTheFirstBlank)
{
    // Each case splits a subscriber name at the first blank, and extra blanks are dropped:
    // "IONESCU  MARIA " gives MARIA. A leading blank leaves NUME empty, no blank leaves PRENUME
    // empty, and "" gives two empty parts.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"POPESCU ION", "POPESCU", "ION"},       {"IONESCU MARIA ELENA", "IONESCU", "MARIA ELENA"},
        {"IONESCU  MARIA ", "IONESCU", "MARIA"}, {"SINGUR", "SINGUR", ""},
        {" BLANC INAINTE", "", "BLANC INAINTE"}, {"", "", ""},
    };
    for (const auto &[subsemn, nume, prenume] : cases) {
        const SplitName s = SplitApplicantName(QString::fromLatin1(subsemn));
        EXPECT_EQ(s.nume, QLatin1String(nume)) << subsemn;
        EXPECT_EQ(s.prenume, QLatin1String(prenume)) << subsemn;
    }
    // The file name is the county code followed by the fiscal code and ".dbf": 9 and "1234567"
    // give "91234567.dbf".
    EXPECT_EQ(FinanceFileName(9, "1234567"), "91234567.dbf");
    EXPECT_EQ(FinanceSubfolder(FinanceKind::Layette), "TRUSOU_NN");
    EXPECT_EQ(FinanceSubfolder(FinanceKind::NewbornAllowance), "ALOCAT_NN");
}

TEST_F(FinanceFile, RowsOfThePeriodAsDbfreadSeesThem)
{
    // Collects every (done, total) pair the progress callback reports. The run reports (0, 5)
    // first and (5, 5) last.
    std::vector<std::pair<int, int>> steps;
    const ReportOutcome out =
        CreateFinanceFile(ProgramWorkspace(), folder(), kMarchLayettes, [&](int done, int total) {
            steps.push_back({done, total});
        });
    EXPECT_EQ(out.path, QDir::toNativeSeparators(file()));
    EXPECT_EQ(out.rows, 5);
    EXPECT_EQ(out.title, "Raport Finante");
    // The message shown by the library separates its lines with "\r\n". The command line prints
    // "\n".
    EXPECT_EQ(out.text,
              "Fisierul de raportat se numeste " + out.path +
                  ".\r\nUrmeaza sa-l copiati pe CD folosind programul NERO sau sa-l trimiteti prin email.");
    EXPECT_EQ(steps.front(), std::make_pair(0, 5));
    EXPECT_EQ(steps.back(), std::make_pair(5, 5));
    // The records come ordered by NUME, then PRENUME. The empty NUME comes first, and the expected
    // order puts ŞERBAN after SINGUR. Each record carries the county and fiscal code of the
    // administration.
    EXPECT_EQ(
        dbfRecords(file()),
        QStringList({
            "record CODJUD=9 | CODFISC=1234567 | CNP=1800101123470 | NUME= | PRENUME=BLANC INAINTE | "
            "SUMA=150.0",
            "record CODJUD=9 | CODFISC=1234567 | CNP=2800101123457 | NUME=IONESCU | PRENUME=MARIA ELENA | "
            "SUMA=100.0",
            "record CODJUD=9 | CODFISC=1234567 | CNP=1800101123458 | NUME=POPESCU | PRENUME=ION | SUMA=300.0",
            "record CODJUD=9 | CODFISC=1234567 | CNP=1800101123469 | NUME=SINGUR | PRENUME= | SUMA=200.5",
            QString::fromUtf8("record CODJUD=9 | CODFISC=1234567 | CNP=2800101123468 | NUME=ŞERBAN | "
                              "PRENUME=ŢINCA | SUMA=150.5"),
        }));
    EXPECT_EQ(filesIn(folder()), QStringList{"91234567.dbf"}); // no copy left behind
}

// A period without requests of the kind, or one that ends before it
// begins, is refused before anything is touched: a good file of an earlier
// period stays as it was, and no empty file is made where there was none.
TEST_F(FinanceFile, APeriodWithoutRequestsNeverReplacesAGoodFile)
{
    // The ALOCAT_NN folder does not exist yet when the first refusal is tried.
    const QString alloc = scratch.file(QStringLiteral("raport/ALOCAT_NN"));
    // Expects a SelectionRefusal titled "Raport Finante" with the given text. If the call returns
    // normally, the test fails with that text.
    const auto refused = [&](const QDate &from, const QDate &to, const QString &text) {
        try {
            CreateFinanceFile(ProgramWorkspace(), alloc,
                              FinanceSelection(FinanceKind::NewbornAllowance, from, to));
            ADD_FAILURE() << text.toStdString();
        } catch (const SelectionRefusal &r) {
            EXPECT_EQ(r.title(), "Raport Finante");
            EXPECT_EQ(r.message(), text);
        }
    };
    refused(QDate(2010, 1, 1), QDate(2010, 1, 31), "Nu exista cereri in perioada aleasa");
    EXPECT_FALSE(QFileInfo::exists(alloc)) << "not even the folder";

    // Newborn allowances of June 2007: the two requests of TIP "3".
    CreateFinanceFile(ProgramWorkspace(), alloc,
                      FinanceSelection(FinanceKind::NewbornAllowance, QDate(2007, 6, 1), QDate(2007, 6, 30)));
    // June 2007 holds two newborn allowance requests. This file is the good one that the later
    // refusals must leave untouched.
    EXPECT_EQ(dbfRecords(alloc + "/91234567.dbf").size(), 2);
    const QByteArray good = readAll(alloc + "/91234567.dbf");
    refused(QDate(2010, 1, 1), QDate(2010, 1, 31), "Nu exista cereri in perioada aleasa");
    refused(QDate(2007, 6, 30), QDate(2007, 6, 1), "Interval incorect!");
    EXPECT_EQ(readAll(alloc + "/91234567.dbf"), good);
    EXPECT_EQ(filesIn(alloc), QStringList{"91234567.dbf"});
}

TEST_F(FinanceFile, RefusalsComeBeforeAnythingIsTouched)
{
    // An older report that must survive every refusal.
    CreateFinanceFile(ProgramWorkspace(), folder(), kMarchLayettes);
    const QByteArray older = readAll(file());

    // Each case has a label for the messages, a step that breaks the data or the template, and the
    // exact refusal text.
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QString text;
    };
    // Where the model goes and how to get it back.
    const QString advice =
        "\r\nModelul se pune langa program, in " + QDir::toNativeSeparators(scratch.path()) +
        ": copiati acolo fisierul RapAj.DBF din kitul de instalare sau reinstalati programul !";
    // The four ways the checks refuse: no RapAj.DBF template beside the program, a fiscal code of
    // six digits, a fiscal code that names a path, and a county the program does not know.
    const Case cases[] = {
        {"model missing", [this] { QFile::remove(scratch.file("RapAj.DBF")); },
         "Nu exista fisierul RapAj.DBF!" + advice},
        {"fiscal code of 6 digits", [this] { makeData("BRAILA", "123456"); },
         "Codul Fiscal de la Administrare este incorect !"},
        {"fiscal code naming a folder", [this] { makeData("BRAILA", "12345/../x"); },
         "Codul Fiscal de la Administrare este incorect !"},
        {"no county", [this] { makeData("ATLANTIDA", "1234567"); },
         "Judetul de la Administrare este incorect !"},
    };
    // Each case starts from the usual data, then breaks one thing. It tries both the existing
    // report folder and a new one that does not exist. The older file must keep its bytes and
    // "nou" must never be created. A removed template is copied back from the install folder
    // before the next case.
    for (const Case &c : cases) {
        makeData();
        c.arrange();
        const QString fresh = scratch.file(QStringLiteral("nou/TRUSOU_NN"));
        for (const QString &target : {folder(), fresh}) {
            try {
                CreateFinanceFile(ProgramWorkspace(), target, kMarchLayettes);
                ADD_FAILURE() << c.what << ": not refused";
            } catch (const ReportRefusal &r) {
                EXPECT_EQ(r.title(), "Raport Finante") << c.what;
                EXPECT_EQ(r.message(), c.text) << c.what;
            }
        }
        EXPECT_EQ(readAll(file()), older) << c.what;
        EXPECT_FALSE(QFileInfo::exists(scratch.file("nou"))) << c.what << ": folder created";
        if (!QFile::exists(scratch.file("RapAj.DBF")))
            QFile::copy(sourcePath("install/RapAj.DBF"), scratch.file("RapAj.DBF"));
    }
}

TEST_F(FinanceFile, FolderThatCannotBeMadeIsRefused)
{
    // "ocupat" is an ordinary file, so no folder can be made beneath it. The refusal names the
    // folder and asks to close other applications.
    writeAll(scratch.file("ocupat"), "un fisier");
    try {
        CreateFinanceFile(ProgramWorkspace(), scratch.file("ocupat/TRUSOU_NN"), kMarchLayettes);
        ADD_FAILURE() << "not refused";
    } catch (const ReportRefusal &r) {
        EXPECT_EQ(r.message(), "Nu pot scrie in " +
                                   QDir::toNativeSeparators(scratch.file("ocupat/TRUSOU_NN")) +
                                   " !\r\nInchideti alte aplicatii si mai incercati odata!");
    }
}

TEST_F(FinanceFile, RerunReplacesTheFileAndAFailureKeepsTheOlderOne)
{
    // The second run starts on 4 March, which leaves out one request: 4 records instead of 5.
    CreateFinanceFile(ProgramWorkspace(), folder(), kMarchLayettes);
    // A period with one request less: the second run replaces the file.
    CreateFinanceFile(ProgramWorkspace(), folder(),
                      FinanceSelection(FinanceKind::Layette, QDate(2008, 3, 4), QDate(2008, 3, 31)));
    EXPECT_EQ(dbfRecords(file()).size(), 4);
    const QByteArray older = readAll(file());

    // A model without NUME fails while rows are written: the older report
    // stays whole and no half-filled copy is left.
    Database db;
    // The template is replaced by a table without NUME. The run throws Error only once rows are
    // being written, after the report copy has been started.
    QFile::remove(scratch.file("RapAj.DBF"));
    db.createTable(scratch.file("RapAj.DBF"),
                   "CODJUD CHAR(2), CODFISC CHAR(13), CNP CHAR(13), SUMA DECIMAL(12,2)");
    EXPECT_THROW(CreateFinanceFile(ProgramWorkspace(), folder(), kMarchLayettes), Error);
    EXPECT_EQ(readAll(file()), older);
    EXPECT_EQ(filesIn(folder()), QStringList{"91234567.dbf"});
}

TEST_F(FinanceFile, ListingTakesOnlyTheExpectedName)
{
    // Only the file name is checked. ".DBF" and ".dbf" are both accepted, and an empty period is
    // accepted too. The county line holds two blanks between the code and the name.
    const FinanceListing l = PrepareFinanceListing(Constants(), "/x/91234567.DBF", FinanceKind::Layette,
                                                   QDate(2008, 3, 1), QDate(2008, 3, 31));
    EXPECT_EQ(l.county, "9  JUDETUL BRAILA");
    EXPECT_EQ(l.unit, "1234567  CONSILIUL LOCAL FAUREI");
    EXPECT_EQ(l.subtitle, "cu beneficiarii de trusouri pentru copii nou-nascuti,");
    EXPECT_EQ(l.period, "in perioada 01.03.2008 - 31.03.2008");
    EXPECT_EQ(l.mayor, "Ion Ionescu");
    EXPECT_NO_THROW(
        PrepareFinanceListing(Constants(), "/x/91234567.dbf", FinanceKind::NewbornAllowance, {}, {}));
    try {
        // A different number in the name, 91234568, is refused under the title of the listing.
        PrepareFinanceListing(Constants(), "/x/91234568.dbf", FinanceKind::Layette, {}, {});
        ADD_FAILURE() << "not refused";
    } catch (const ReportRefusal &r) {
        EXPECT_EQ(r.title(), "Listare DBF Finante");
        EXPECT_EQ(r.message(),
                  "Fisierul ales nu este cel de raportat la finante!\r\nAcesta trebuie sa aiba numele: "
                  "91234567.DBF !");
    }
}

} // namespace
