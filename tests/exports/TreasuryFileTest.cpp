// The treasury file, its name and checks, and what its annexes read back:
// annex 2 as a workbook (through xlrd) and the values of annex 3.

#include "exports/TreasuryFile.h"
#include "ExportFixture.h"
#include "data/Workspace.h"
#include "documents/Models.h"
#include "engines/rtf/RtfReplace.h"
#include "exports/ReportCommon.h"
#include "exports/TreasuryAnnex3.h"
#include "exports/Workbooks.h"
#include "listings/SharedRows.h"
#include "data/RequestKinds.h"

#include <QDir>
#include <QFileInfo>

using namespace kovara;
using namespace kovara::test;

namespace {

// The period is 1 to 31 March 2008, with the transfer date (5 March by default) that names the
// file. The two later dates land in each record as DATA_PREL (6 March) and DTPLATCRT (7 March).
TreasuryDates march(const QDate &transfer = QDate(2008, 3, 5))
{
    return {QDate(2008, 3, 1), QDate(2008, 3, 31), transfer, QDate(2008, 3, 6), QDate(2008, 3, 7)};
}

class TreasuryFile : public ExportData
{
protected:
    // Treasury output folder inside the scratch area; the tests never create it, so its absence
    // after a refusal shows nothing was written.
    QString folder() const { return scratch.file(QStringLiteral("trezorerie")); }
};

TEST(TreasuryNames, PrefixAndChildren)
{
    // Name = county code on two digits, zero-padded, + fiscal code + _dd-MM-yyyy.dbf. County 1,
    // code 1234567 and 5 March 2008 give 01 + 1234567 + _05-03-2008.dbf; the prefix is the same
    // without the date.
    EXPECT_EQ(TreasuryFileName(1, "1234567", QDate(2008, 3, 5)), "011234567_05-03-2008.dbf");
    EXPECT_EQ(TreasuryFileName(42, "1234567", QDate(2008, 12, 25)), "421234567_25-12-2008.dbf");
    EXPECT_EQ(TreasuryPrefix(9, "1234567"), "091234567");
}

TEST_F(TreasuryFile, AlbaRowsAsDbfreadSeesThem)
{
    // ALBA data gives county code 1, hence the 01 prefix and CODJUD=1 below.
    makeData("ALBA", "1234567");
    const ReportOutcome out = CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    const QString file = folder() + "/011234567_05-03-2008.dbf";
    EXPECT_EQ(out.path, QDir::toNativeSeparators(file));
    EXPECT_EQ(out.title, "Raport Trezorerie");
    EXPECT_EQ(out.text, "Fisierul de raportat se numeste " + out.path +
                            ".\r\nUrmeaza sa-l copiati pe CD folosind programul NERO sau pe disketa.");
    // Fields every record shares; each record fills in its own CNP, name, amount and NRPERS.
    const QString common = "record CODJUD=1 | CODFISC=1234567 | CNP=%1 | CODAJUT=060 | NUMEPREN=%2 | "
                           "DTPLATCRT=2008-03-07 | DATA_PREL=2008-03-06 | SUMA=%3 | NRPERS=%4";
    EXPECT_EQ(dbfRecords(file),
              QStringList({
                  common.arg("1800101123470", " BLANC INAINTE", "150.0", "1"),
                  common.arg("2800101123457", "IONESCU MARIA ELENA", "100.0", "3"),
                  common.arg("1800101123458", "POPESCU ION", "300.0", "2"),
                  common.arg("1800101123469", "SINGUR", "200.5", "1"), // CNP2 of 12
                  // NRCOPII 1, though a second child's code is there
                  common.arg("2800101123468", QString::fromUtf8("ŞERBAN ŢINCA"), "150.5", "1"),
              }));
    // The annexes take the file, also named in small letters.
    const QString lower = folder() + "/011234567_05-03-2008.dbf";
    // Both the .dbf and the .DBF spelling of the name pass the annexes' check.
    EXPECT_NO_THROW(CheckTreasuryFileName(Constants(), lower, "Anexa 2 Trezorerie"));
    EXPECT_NO_THROW(
        CheckTreasuryFileName(Constants(), folder() + "/011234567_05-03-2008.DBF", "Anexa 2 Trezorerie"));
}

// The treasury file and the centralizer count a request's children by one
// rule: on rows where NRCOPII and the children's codes disagree (a second
// code under NRCOPII 1, NRCOPII blank) each request has as many centralizer
// lines as its NRPERS.
TEST_F(TreasuryFile, CountsTheChildrenAsTheCentralizerDoes)
{
    // With the default data (county 9) the file is 091234567_05-03-2008.dbf; the outcome itself is
    // not needed here.
    const ReportOutcome out = CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    QMap<QString, int> treasury, centralizer;
    // Maps each CNP, the 13 characters after CNP=, to the NRPERS written in its record.
    for (const QString &record : dbfRecords(folder() + "/091234567_05-03-2008.dbf")) {
        const QString cnp = record.section("CNP=", 1).left(13);
        treasury[cnp] = record.section("NRPERS=", 1).toInt();
    }
    const Workspace ws = ProgramWorkspace();
    // Centralizer lines for the same period, built through a work table S4.dbf that is removed at
    // the end. Each line adds one to its CNP's count, and finish() is called once the walk is
    // over.
    CentralizerRows rows(ws.database(), ws.requestTable(), scratch.file("S4.dbf"), WorkTable::AtEnd::Remove,
                         QDate(2008, 3, 1), QDate(2008, 3, 31));
    for (rows.rows().first(); !rows.rows().eof(); rows.rows().next())
        ++centralizer[rows.rows().text(QStringLiteral("CNP"))];
    rows.finish();
    // There are five requests, and for each one the NRPERS in the file equals its number of
    // centralizer lines.
    EXPECT_EQ(treasury.size(), 5);
    EXPECT_EQ(treasury, centralizer);
}

TEST(CountedChildren, NrcopiiBetweenOneAndThree)
{
    const struct
    {
        qint64 nrcopii;
        int counted;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
    Database db;
    db.exec(QStringLiteral("CREATE TEMP TABLE t (NRCOPII)"));
    // Each case checks the C++ rule and the SQL expression on one freshly inserted row, so both
    // must give the same count.
    for (const auto &c : cases) {
        EXPECT_EQ(CountedChildren(c.nrcopii), c.counted) << c.nrcopii;
        db.exec(QStringLiteral("DELETE FROM t"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {c.nrcopii});
        Query q(db);
        q.open(QStringLiteral("SELECT %1 AS N FROM t").arg(CountedChildrenSql()));
        EXPECT_EQ(q.integer(QStringLiteral("N")), c.counted) << c.nrcopii;
    }
    Query blank(db);
    // A blank NRCOPII counts as one child in SQL too.
    blank.open(QStringLiteral("SELECT %1 AS N FROM (SELECT NULL AS NRCOPII)").arg(CountedChildrenSql()));
    EXPECT_EQ(blank.integer(QStringLiteral("N")), 1);
}

TEST_F(TreasuryFile, RerunReplacesAndAnotherTransferDateAddsAFile)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    // Same transfer date, but the period starts on 4 March: the file of that name is rewritten
    // with 4 records instead of the earlier 5, not appended to.
    CreateTreasuryFile(ProgramWorkspace(), folder(),
                       {QDate(2008, 3, 4), QDate(2008, 3, 31), QDate(2008, 3, 5), {}, {}});
    EXPECT_EQ(dbfRecords(folder() + "/091234567_05-03-2008.dbf").size(), 4);
    // Another transfer date, 1 April, makes a second file, and the first one stays.
    CreateTreasuryFile(ProgramWorkspace(), folder(), march(QDate(2008, 4, 1)));
    EXPECT_EQ(filesIn(folder()), QStringList({"091234567_01-04-2008.dbf", "091234567_05-03-2008.dbf"}));
}

TEST_F(TreasuryFile, RefusalsComeBeforeAnythingIsTouched)
{
    // Where the model goes and how to get it back.
    const QString advice = "\r\nModelul se pune langa program, in " +
                           QDir::toNativeSeparators(scratch.path()) +
                           ": copiati acolo fisierul ModelTrz.DBF din kitul de instalare sau reinstalati "
                           "programul !";
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QString title, text;
    };
    // Each case gives the refusal's title and message: a missing ModelTrz.DBF, and a fiscal code
    // of 6 digits.
    const Case cases[] = {
        {"model missing", [this] { QFile::remove(scratch.file("ModelTrz.DBF")); }, "Raport DBF Trezorerie",
         "Nu exista fisierul ModelTrz.DBF!" + advice},
        {"fiscal code of 6 digits", [this] { makeData("BRAILA", "123456"); }, "Raport Finante",
         "Codul Fiscal de la Administrare este incorect !"},
    };
    for (const Case &c : cases) {
        // Each case starts from fresh data with the model in place, since the first case deletes
        // the model.
        makeData();
        if (!QFile::exists(scratch.file("ModelTrz.DBF")))
            QFile::copy(sourcePath("install/ModelTrz.DBF"), scratch.file("ModelTrz.DBF"));
        c.arrange();
        try {
            CreateTreasuryFile(ProgramWorkspace(), folder(), march());
            ADD_FAILURE() << c.what;
        } catch (const ReportRefusal &r) {
            EXPECT_EQ(r.title(), c.title) << c.what;
            EXPECT_EQ(r.message(), c.text) << c.what;
        }
        // After either refusal the output folder was never created.
        EXPECT_FALSE(QFileInfo::exists(folder())) << c.what;
    }
}

TEST_F(TreasuryFile, AnnexesRefuseAFileOfAnotherName)
{
    // Refused names are county 91 instead of 09, and a name without the date. The message shows
    // the expected form, built from county 9 and code 1234567.
    const std::pair<const char *, const char *> cases[] = {
        {"Anexa 2 Trezorerie", "/x/911234567_05-03-2008.dbf"}, {"Listare DBF Trezorerie", "/x/91234567.dbf"}};
    for (const auto &[title, file] : cases) {
        try {
            CheckTreasuryFileName(Constants(), file, title);
            ADD_FAILURE() << file;
        } catch (const ReportRefusal &r) {
            EXPECT_EQ(r.title(), QLatin1String(title));
            EXPECT_EQ(r.message(),
                      "Fisierul ales nu este cel de raportat la Trezorerie!\r\nAcesta trebuie sa aiba "
                      "numele de forma: 091234567_zz-ll-aaaa.dbf !");
        }
    }
    // A file of the right name without NUMEPREN.
    const QString odd = scratch.file("091234567_05-03-2008.dbf");
    // The name check passes here, so the refusal comes from reading the rows, and it carries the
    // shorter message.
    QFile::copy(scratch.file("RapAj.DBF"), odd);
    try {
        ReadAnnex2Rows(Constants(), odd);
        ADD_FAILURE() << "not refused";
    } catch (const ReportRefusal &r) {
        EXPECT_EQ(r.title(), "Anexa 2 Trezorerie");
        EXPECT_EQ(r.message(), "Fisierul ales nu este cel de raportat la Trezorerie!");
    }
}

TEST_F(TreasuryFile, Annex2WorkbookTotalsTheAmountsShown)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    const QString xls =
        ExportAnnex2(ProgramWorkspace(), folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 5));
    // xlsCells gives an encoding line, then one line per cell: row,column type value | font |
    // alignment | borders (T, B, L, R or -). Person rows run from 11 to 15, with the total on row
    // 16.
    EXPECT_EQ(QFileInfo(xls).fileName(), "Anx20.xls");
    const QStringList cells = xlsCells(xls);
    const QStringList expected{
        "encoding utf_16_le",
        "1,1 text JUDETUL: 9  JUDETUL BRAILA | MS Sans Serif 10 bold | left | -",
        "1,5 text Anexa nr.2 | MS Sans Serif 10 bold | right | -",
        "2,1 text Unitatea administrativ-teritoriala: 1234567  CONSILIUL LOCAL FAUREI | MS Sans Serif 10 | "
        "left | -",
        "5,2 text SITUATIA 060 TRUSOU NOU-NASCUTI | MS Sans Serif 12 bold | left | -",
        "7,2 text in ziua 05 luna 03 anul 2008 | MS Sans Serif 10 | left | -",
        "9,1 text Nr. | MS Sans Serif 10 bold | centre | TLR",
        "10,5 text luna raportata (lei) | MS Sans Serif 10 bold | centre | BLR",
        "11,1 number 1.0 | MS Sans Serif 10 | right | TBLR",
        "11,2 text  BLANC INAINTE | MS Sans Serif 10 | left | TBLR",
        "12,3 number 3.0 | MS Sans Serif 10 | right | TBLR",
        "12,4 text  2800101123457 | MS Sans Serif 10 | centre | TBLR",
        "14,5 number 200.5 | MS Sans Serif 10 | right | TBLR",
        QString::fromUtf8("15,2 text ŞERBAN ŢINCA | MS Sans Serif 10 | left | TBLR"),
        "15,5 number 150.5 | MS Sans Serif 10 | right | TBLR",
        "16,4 text TOTAL | MS Sans Serif 10 bold | left | -",
        // 150 + 100 + 300 + 200.5 + 150.5: the amounts shown, not rounded first.
        "16,5 number 901.0 | MS Sans Serif 10 bold | right | TBLR",
        "18,3 text Ordonator de credite, | MS Sans Serif 10 bold | left | -",
        "19,3 text Ion Ionescu | MS Sans Serif 10 bold | left | -",
    };
    // Each expected cell must be present; other cells may be there too.
    for (const QString &line : expected)
        EXPECT_TRUE(cells.contains(line)) << line.toStdString();

    // A second export takes the next free number only while the first is kept.
    EXPECT_EQ(
        QFileInfo(ExportAnnex2(ProgramWorkspace(), folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 5)))
            .fileName(),
        "Anx20.xls");
}

// A period without layettes, or a reversed one, is refused before anything
// is touched: the good file of the same transfer date stays as it was.
TEST_F(TreasuryFile, APeriodWithoutRequestsNeverReplacesAGoodFile)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    const QString file = folder() + "/091234567_05-03-2008.dbf";
    // Bytes of the good five-record file, compared after each refused run.
    const QByteArray good = readAll(file);
    ASSERT_EQ(dbfRecords(file).size(), 5);
    // The cases are an empty period (January 2010) and a reversed one (31 to 1 March), both with
    // the same transfer date, 5 March, as the good file.
    const struct
    {
        QDate from, to;
        const char *text;
    } cases[] = {
        {QDate(2010, 1, 1), QDate(2010, 1, 31), "Nu exista cereri in perioada aleasa"},
        {QDate(2008, 3, 31), QDate(2008, 3, 1), "Interval incorect!"},
    };
    for (const auto &c : cases) {
        try {
            CreateTreasuryFile(ProgramWorkspace(), folder(), {c.from, c.to, QDate(2008, 3, 5), {}, {}});
            ADD_FAILURE() << c.text;
        } catch (const SelectionRefusal &r) {
            EXPECT_EQ(r.title(), "Raport Trezorerie");
            EXPECT_EQ(r.message(), c.text);
        }
        EXPECT_EQ(readAll(file), good) << c.text;
        EXPECT_EQ(filesIn(folder()), QStringList{"091234567_05-03-2008.dbf"}) << c.text;
    }
}

TEST_F(TreasuryFile, Annex2OfAnEmptyFile)
{
    // An empty treasury file (as older versions made for an empty period).
    QDir().mkpath(folder());
    // An empty file: the model ModelTrz.DBF itself, copied under a treasury name.
    ASSERT_TRUE(QFile::copy(sourcePath("install/ModelTrz.DBF"), folder() + "/091234567_01-02-2010.dbf"));
    const QStringList cells =
        xlsCells(ExportAnnex2(ProgramWorkspace(), folder() + "/091234567_01-02-2010.dbf", QDate(2010, 2, 1),
                              scratch.file("gol.xls")));
    // With no person rows, the TOTAL line moves up from row 16 to row 11 and sums to 0. The
    // signature follows two rows lower, as in the full annex.
    EXPECT_TRUE(cells.contains("11,4 text TOTAL | MS Sans Serif 10 bold | left | -"));
    EXPECT_TRUE(cells.contains("11,5 number 0.0 | MS Sans Serif 10 bold | right | TBLR"));
    EXPECT_TRUE(cells.contains("13,3 text Ordonator de credite, | MS Sans Serif 10 bold | left | -"));
    EXPECT_TRUE(cells.contains("14,3 text Ion Ionescu | MS Sans Serif 10 bold | left | -"));
    // That makes 21 lines in all: the encoding line and twenty cells.
    EXPECT_EQ(cells.size(), 1 + 6 + 10 + 4);
}

TEST_F(TreasuryFile, Annex3ValuesComeFromTheFileAndTheTransferDate)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    // The count (5 rows) and the sum (901, as in annex 2) come from the file; the date passed, 9
    // March, comes out as dd.MM.yyyy.
    const auto pairs = Annex3Pairs(Constants(), folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 9));
    const QList<QPair<QString, QString>> expected{
        {"[CODJUD]", "9"},
        {"[DENUMJUD]", "BRAILA"},
        {"[CODUNIT]", "1234567"},
        {"[DENUMUNIT]", "Consiliul local Faurei"},
        {"[NR]", "5"}, // five persons in the file (its rows), not their eight children
        {"[SUMA]", "901"},
        {"[DATA]", "09.03.2008"},
        {"[PRIMAR]", "Ion Ionescu"}, // under "Ordonator de credite,"
    };
    EXPECT_EQ(pairs, expected);

    // The directorates as administration holds them; one not set keeps its
    // placeholder in the document.
    MunicipalityConstants c = Constants();
    // Directorate pairs follow the base ones, and only for the fields that are set; CODDM stays
    // unset and gets no pair.
    c.CODDG = "4263501";
    c.DENUMDG = "DGASPC Braila";
    c.DENUMDM = "AJPIS Braila";
    QList<QPair<QString, QString>> withDirectorates = expected;
    withDirectorates.append(
        {{"[CODDG]", "4263501"}, {"[DENUMDG]", "DGASPC Braila"}, {"[DENUMDM]", "AJPIS Braila"}});
    EXPECT_EQ(Annex3Pairs(c, folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 9)), withDirectorates);
}

// The annex made from the program's model: the directorates filled in where
// set, the mayor under "Ordonator de credite,", the persons of the file.
TEST_F(TreasuryFile, Annex3DocumentNamesTheDirectoratesAndTheMayor)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    // The program's Anx3 model is written as the data folder's template before the annex is made.
    ExtractModel("Anx3", ProgramWorkspace().dataFile("Anx3.rtf"));
    Workspace ws = ProgramWorkspace();
    ws.constants.CODDG = "4263501";
    ws.constants.DENUMDG = "DGASPC Braila";
    const QString out = scratch.file("anexa3.rtf");
    MakeTreasuryAnnex3(ws, folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 9), out);
    const QString text = QString::fromLatin1(readAll(out));
    // DENUMDG appears in capitals in the document, as does the mayor's name. The unset CODDM and
    // DENUMDM keep their brackets, and 5 fills the persons cell.
    EXPECT_TRUE(text.contains("copilului: 4263501 DGASPC BRAILA")) << text.toStdString();
    EXPECT_TRUE(text.contains("protectie sociala: [CODDM] [DENUMDM]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ordonator de credite,\\par\r\n\\pard\\plain\\f0\\fs24\\b ION IONESCU"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\\fs20 5\\cell")) << text.toStdString();
}

// A template the office never edited, written by an earlier version of the
// program, is brought to the current model; an edited one is left alone.
TEST_F(TreasuryFile, Annex3TemplateOfAnEarlierVersionIsRenewed)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    const QString tmpl = ProgramWorkspace().dataFile("Anx3.rtf");
    QByteArray older = ModelBytes("Anx3");
    // The older template is the model without the [PRIMAR] line, so it differs from the current
    // model.
    older.replace("\\pard\\plain\\f0\\fs24\\b [PRIMAR]\\par\r\n", "");
    ASSERT_NE(older, ModelBytes("Anx3"));
    writeAll(tmpl, older);
    const QString out = scratch.file("anexa3.rtf");
    MakeTreasuryAnnex3(ProgramWorkspace(), folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 9), out);
    // Left unedited, it is rewritten to the current model, and the mayor's name appears in the
    // output.
    EXPECT_EQ(readAll(tmpl), ModelBytes("Anx3"));
    EXPECT_TRUE(readAll(out).contains("ION IONESCU"));

    // One extra space makes it an edited template, which is left byte for byte.
    const QByteArray edited = older + " ";
    writeAll(tmpl, edited);
    MakeTreasuryAnnex3(ProgramWorkspace(), folder() + "/091234567_05-03-2008.dbf", QDate(2008, 3, 9), out);
    EXPECT_EQ(readAll(tmpl), edited);
}

// The annex refuses a template that is no sound RTF, and a document over
// the engine's limit, before anything is written.
TEST_F(TreasuryFile, Annex3RefusesABrokenTemplateOrADocumentTooLarge)
{
    CreateTreasuryFile(ProgramWorkspace(), folder(), march());
    const QString file = folder() + "/091234567_05-03-2008.dbf";
    const QString tmpl = ProgramWorkspace().dataFile("Anx3.rtf");
    const QString out = scratch.file("anexa3.rtf");
    const QByteArray model = ModelBytes("ANX3");
    // There are three broken inputs, each with its expected refusal text: a closing brace too
    // many, the last brace cut off, and a document limit of 1024 for the third.
    const struct
    {
        const char *name;
        QByteArray rtf;
        qint64 limit;
        QString text;
    } cases[] = {
        {"a brace too many at the end", model + "}", 0,
         "are o acolada } in plus: documentul se inchide pe linia "},
        {"a brace lost", model.left(model.lastIndexOf('}')), 0, "are o acolada { fara pereche"},
        {"too large", model, 1024, "Documentul ar avea 1 MB, peste limita de 1 MB: modelul "},
    };
    for (const auto &c : cases) {
        writeAll(tmpl, c.rtf);
        RtfReplace::setDocumentLimit(c.limit);
        try {
            MakeTreasuryAnnex3(ProgramWorkspace(), file, QDate(2008, 3, 9), out);
            ADD_FAILURE() << c.name;
        } catch (const ReportRefusal &refusal) {
            EXPECT_EQ(refusal.title(), "Anexa 3") << c.name;
            EXPECT_TRUE(refusal.message().contains(c.text))
                << c.name << ": " << refusal.message().toStdString();
        }
        // The first two cases and the final run all use a limit of 0, so it is put back after each
        // case.
        RtfReplace::setDocumentLimit(0);
        // No output file exists after any refusal; with the model restored, the annex is written
        // and its path returned.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
    }
    writeAll(tmpl, model);
    EXPECT_EQ(MakeTreasuryAnnex3(ProgramWorkspace(), file, QDate(2008, 3, 9), out), out);
}

} // namespace
