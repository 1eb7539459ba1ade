// kovara-cli export, finance, treasury and annex2, run as the built program.

#include "ExportFixture.h"
#include "PdfWords.h"
#include "base/CrashPoint.h"
#include "documents/Models.h"

#include <QDir>
#include <QFileInfo>

using namespace kovara::test;

namespace {

struct CliRun
{
    int code = -1;
    QString out, err;
};

class ExportCli : public ExportData
{
protected:
    CliRun run(const QStringList &args, const QString &crashAfter = QString())
    {
        QProcess p;
        if (!crashAfter.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("KOVARA_CRASH_AFTER", crashAfter);
            p.setProcessEnvironment(env);
        }
        p.start(QString::fromLocal8Bit(qgetenv("KOVARA_BIN_DIR")) + "/kovara-cli",
                QStringList{"--data", kovara::DataDir()} + args);
        CliRun r;
        if (!p.waitForFinished(60000))
            return r;
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QString out(const QString &name) const { return scratch.file("iesire/" + name); }
};

TEST_F(ExportCli, FinanceAndTreasuryFiles)
{
    // The kind word "trusou" selects the layettes, and the file lands in the TRUSOU_NN subfolder
    // that the command makes under the -o folder. Its name is the county code followed by the
    // fiscal code: 9 and 1234567 give 91234567.dbf.
    CliRun r = run({"finance", "trusou", "01.03.2008", "31.03.2008", "-o", out("")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The printed path uses the platform's separators, so the expected text converts the scratch
    // path in the same way. The command line ends its lines with "\n".
    EXPECT_EQ(r.out,
              "Fisierul de raportat se numeste " + QDir::toNativeSeparators(out("TRUSOU_NN/91234567.dbf")) +
                  ".\nUrmeaza sa-l copiati pe CD folosind programul NERO sau sa-l trimiteti prin email.\n");
    // March 2008 holds five layette requests, so dbfread reads five records.
    EXPECT_EQ(dbfRecords(out("TRUSOU_NN/91234567.dbf")).size(), 5);

    // The treasury file is named after the transfer date: 05.03.2008 becomes 05-03-2008, and a 0
    // comes before the county and fiscal code. This file feeds the annex2 runs below.
    r = run({"treasury", "01.03.2008", "31.03.2008", "--transfer", "05.03.2008", "--takeover", "06.03.2008",
             "--payment", "07.03.2008", "-o", out("trz")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QString trz = out("trz/091234567_05-03-2008.dbf");
    EXPECT_EQ(dbfRecords(trz).size(), 5);

    // Row 16, column 5 of Annex 2 holds the bold total. It is 901.0, the same sum as the five
    // records.
    r = run({"annex2", trz, "--transfer", "05.03.2008", "-o", out("anexa2.xls")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(
        xlsCells(out("anexa2.xls")).contains("16,5 number 901.0 | MS Sans Serif 10 bold | right | TBLR"));

    // Annex 2 accepts only a treasury file. Given the finance file it exits with 1 and creates no
    // workbook.
    r = run({"annex2", out("TRUSOU_NN/91234567.dbf"), "--transfer", "05.03.2008", "-o", out("alta.xls")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Anexa 2 Trezorerie: Fisierul ales nu este cel de raportat la Trezorerie!\n"));
    EXPECT_FALSE(QFileInfo::exists(out("alta.xls")));
}

// A run killed while its file is filled beside the target leaves that copy;
// the next run removes it, and leaves alone a file that only looks alike.
TEST_F(ExportCli, KilledRunsLeaveNothingForTheNext)
{
    const QStringList finance{"finance", "trusou", "01.03.2008", "31.03.2008", "-o", out("")};
    const QStringList treasury{"treasury",   "01.03.2008", "31.03.2008", "--transfer",
                               "05.03.2008", "--takeover", "06.03.2008", "--payment",
                               "07.03.2008", "-o",         out("trz")};
    const QString financeFolder = out("TRUSOU_NN"), treasuryFolder = out("trz");
    // Lists the leftovers of a killed run: entries named like "*.kovara-*", files or folders,
    // hidden ones included.
    const auto copies = [](const QString &folder) {
        return QDir(folder).entryList({"*.kovara-*"}, QDir::Files | QDir::Dirs | QDir::Hidden);
    };
    // With KOVARA_CRASH_AFTER set to "report-copy:1", each child exits with kCrashPointExitCode
    // once its copy beside the target has been started. The copy stays and the target is never
    // made.
    EXPECT_EQ(run(finance, "report-copy:1").code, kovara::kCrashPointExitCode);
    EXPECT_EQ(run(treasury, "report-copy:1").code, kovara::kCrashPointExitCode);
    ASSERT_FALSE(copies(financeFolder).isEmpty());
    ASSERT_FALSE(copies(treasuryFolder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out("TRUSOU_NN/91234567.dbf")));

    // Someone's own file beside the target stays.
    const QString own = out("TRUSOU_NN/91234567.dbf.backup");
    // "91234567.dbf.backup" does not match "*.kovara-*". The cleanup of the next run must
    // therefore leave it in place.
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // Runs the same commands without a crash point. Each must succeed, sweep away the copies left
    // earlier and write full files.
    CliRun r = run(finance);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = run(treasury);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(copies(financeFolder), QStringList());
    EXPECT_EQ(copies(treasuryFolder), QStringList());
    EXPECT_EQ(dbfRecords(out("TRUSOU_NN/91234567.dbf")).size(), 5);
    EXPECT_EQ(dbfRecords(out("trz/091234567_05-03-2008.dbf")).size(), 5);
    EXPECT_TRUE(QFileInfo::exists(own));
}

TEST_F(ExportCli, RefusalsExitWithOneAndTouchNothing)
{
    // A fiscal code of six digits is refused with exit 1. The -o folder is not even created.
    makeData("BRAILA", "123456");
    CliRun r = run({"finance", "nn", "01.06.2007", "30.06.2007", "-o", out("")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Raport Finante: Codul Fiscal de la Administrare este incorect !\n");
    EXPECT_FALSE(QFileInfo::exists(out("")));

    // makeData() with no arguments brings back the usual data. In that data, request 17 has a bad
    // CNP1, which stops the ministry export for August.
    makeData();
    r = run({"export", "ministru", "august.2007", "-o", out("min.xls")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Cererea nr. 17 (GRESIT VASILE) are in campul CNP1")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("min.xls")));

    // Words the commands do not take.
    for (const QStringList &args :
         {QStringList{"finance", "altceva", "01.03.2008", "31.03.2008", "-o", out("")},
          QStringList{"finance", "nn", "32.03.2008", "31.03.2008", "-o", out("")},
          QStringList{"export", "ministru", "brumarel.2007", "-o", out("m.xls")},
          QStringList{"treasury", "01.03.2008", "31.03.2008", "-o", out("")}}) {
        // Each of these is a usage error, so the exit code is 2 and the usage text is printed. The
        // cases are an unknown kind, day 32, a month name the command does not know, and treasury
        // without its three dates.
        r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Folosire:")) << args.join(' ').toStdString();
    }
}

// A period the dialog refuses, or one that selects no request, is refused
// by the command line with the dialog's words (exit 2), before any file is
// touched: good finance and treasury files stay as they were.
TEST_F(ExportCli, PeriodsTheDialogRefusesTouchNothing)
{
    // First writes a good finance file and a good treasury file. Every refusal below is then
    // checked against their exact bytes.
    CliRun r = run({"finance", "trusou", "01.03.2008", "31.03.2008", "-o", out("")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // These are the treasury options shared by the good, reversed and empty command lines. "-o"
    // comes last, so each case appends its output folder.
    const QString treasuryArgs[] = {"--transfer", "05.03.2008", "--takeover", "06.03.2008",
                                    "--payment",  "07.03.2008", "-o"};
    QStringList treasury{"treasury", "01.03.2008", "31.03.2008"};
    for (const QString &a : treasuryArgs)
        treasury << a;
    r = run(treasury + QStringList{out("trz")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString good = out("TRUSOU_NN/91234567.dbf");
    const QString goodTreasury = out("trz/091234567_05-03-2008.dbf");
    ASSERT_EQ(dbfRecords(goodTreasury).size(), 5);
    const QByteArray before = readAll(good);
    const QByteArray beforeTreasury = readAll(goodTreasury);
    QStringList reversedTreasury{"treasury", "31.03.2008", "01.03.2008"};
    QStringList emptyTreasury{"treasury", "01.01.2001", "31.01.2001"};
    for (const QString &a : treasuryArgs) {
        reversedTreasury << a;
        emptyTreasury << a;
    }
    // Each case is a reversed interval or a period with no requests, for one command. Each pairs
    // the command line with the ending of the expected error text.
    const struct
    {
        QStringList args;
        const char *err;
    } cases[] = {
        {{"finance", "trusou", "31.03.2008", "01.03.2008", "-o", out("")},
         "Raport Finante: Interval incorect!\n"},
        {{"finance", "trusou", "01.01.2001", "31.01.2001", "-o", out("")},
         "Raport Finante: Nu exista cereri in perioada aleasa\n"},
        {reversedTreasury + QStringList{out("trz")}, "Raport Trezorerie: Interval incorect!\n"},
        {emptyTreasury + QStringList{out("trz")}, "Raport Trezorerie: Nu exista cereri in perioada aleasa\n"},
        {{"export", "centralizator", "31.03.2008", "01.03.2008", "-o", out("centr.xls")},
         "Export Centralizator: Interval incorect!\n"},
        {{"finance-list", good, "trusou", "31.03.2008", "01.03.2008", "-o", out("lista.pdf")},
         "Listare DBF Finante: Interval incorect!\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        r = run(c.args);
        EXPECT_EQ(r.code, 2);
        // (the painting command may have Qt's own notes before it)
        EXPECT_TRUE(r.err.endsWith(QLatin1String(c.err))) << r.err.toStdString();
        // A refused run prints nothing on stdout, not even part of a success message.
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(readAll(good), before);
    EXPECT_EQ(readAll(goodTreasury), beforeTreasury);
    EXPECT_EQ(dbfRecords(goodTreasury).size(), 5);
    // Only the good file remains in the treasury folder: no copy and no second file.
    EXPECT_EQ(QDir(out("trz")).entryList(QDir::Files), QStringList{"091234567_05-03-2008.dbf"});
    EXPECT_FALSE(QFileInfo::exists(out("centr.xls")));
    EXPECT_FALSE(QFileInfo::exists(out("lista.pdf")));
    EXPECT_FALSE(QFileInfo::exists(scratch.file("E4.dbf")));
}

TEST_F(ExportCli, Workbooks)
{
    // The month can also be given as a number, "7.2007". Row 3, column 13 of the ministry workbook
    // holds 70000.0.
    CliRun r = run({"export", "ministru", "7.2007", "-o", out("min.xls")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(xlsCells(out("min.xls")).contains("3,13 number 70000.0 | Arial 10 | right | TBLR"));
    // The month's report is recorded in the journal of changes, as
    // dbfread reads it.
    const QStringList journal = dbfRecords(kovara::DataDir() + "/Jurnal.dbf");
    // This check runs before the centralizer export, so at this point the ministry report is the
    // only entry in the journal.
    ASSERT_EQ(journal.size(), 1);
    EXPECT_TRUE(journal[0].contains("PROGRAM=kovara-cli | ")) << journal[0].toStdString();
    EXPECT_TRUE(journal[0].contains(
        "EVENIMENT=RAPORT | NREVEN=1 | IDCERERE=None | COLOANA=LUNA | VECHI= | NOU=07.2007"))
        << journal[0].toStdString();
    // Row 19, column 7 of the centralizer holds its bold total for March 2008, 901.0, the same sum
    // as the finance file.
    r = run({"export", "centralizator", "01.03.2008", "31.03.2008", "-o", out("centr.xls")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(xlsCells(out("centr.xls")).contains("19,7 number 901.0 | Arial 10 bold | right | TBLR"));
}

TEST_F(ExportCli, PrintedListingsAndAnnex3)
{
    // The printed listing reads a finance file, so one is written first.
    ASSERT_EQ(run({"finance", "trusou", "01.03.2008", "31.03.2008", "-o", out("")}).code, 0);
    const QString finance = out("TRUSOU_NN/91234567.dbf");
    CliRun r = run({"finance-list", finance, "trusou", "01.03.2008", "31.03.2008", "-o", out("finante.pdf")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    std::vector<PdfPage> pages = readPdf(out("finante.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage &p = pages[0];
    for (const char *text : {"9 JUDETUL BRAILA", "1234567 CONSILIUL LOCAL FAUREI", "SITUATIA",
                             "cu beneficiarii de trusouri pentru copii nou-nascuti,",
                             "in perioada 01.03.2008 - 31.03.2008", "IONESCU MARIA ELENA", "POPESCU ION",
                             "Primar,", "Ion Ionescu", "Total ajutoare de la primarie (lei) :"})
        EXPECT_FALSE(p.find(QLatin1String(text)).isEmpty()) << text << " in " << p.joined().toStdString();
    // Rows ordered by NUME, PRENUME: the empty surname first, then IONESCU.
    EXPECT_LT(p.find("BLANC INAINTE").top(), p.find("IONESCU MARIA ELENA").top());
    // Amounts right-aligned on one edge.
    EXPECT_NEAR(p.find("300").right(), p.find("100").right(), 0.5);

    // The listing refuses a file of another name.
    QFile::copy(finance, out("altul.dbf"));
    // The listing checks the file name, so a copy named altul.dbf is refused with exit 1.
    r = run({"finance-list", out("altul.dbf"), "nn", "01.03.2008", "31.03.2008", "-o", out("x.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Acesta trebuie sa aiba numele: 91234567.DBF !")) << r.err.toStdString();

    // Annex 2 and Annex 3 both read this treasury file.
    ASSERT_EQ(run({"treasury", "01.03.2008", "31.03.2008", "--transfer", "05.03.2008", "--takeover",
                   "06.03.2008", "--payment", "07.03.2008", "-o", out("trz")})
                  .code,
              0);
    const QString trz = out("trz/091234567_05-03-2008.dbf");
    r = run({"annex2", trz, "--transfer", "05.03.2008", "-o", out("anexa2.pdf")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    pages = readPdf(out("anexa2.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    for (const char *text : {"Anexa nr.2", "SITUATIA 060 TRUSOU NOU-NASCUTI", "in ziua 05 luna 03 anul 2008",
                             "IONESCU MARIA ELENA", "TOTAL", "Ordonator de credite,"})
        EXPECT_FALSE(pages[0].find(QLatin1String(text)).isEmpty())
            << text << " in " << pages[0].joined().toStdString();
    EXPECT_TRUE(pages[0].joined().contains("901")) << pages[0].joined().toStdString();

    // Annex 3: refused without its template, then filled from it.
    r = run({"annex3", trz, "--transfer", "09.03.2008", "-o", out("anexa3.rtf")});
    // The first run has no Anx3.rtf in the data folder. It exits with 1, and its message says
    // where the template goes and how to restore the original.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Anexa 3: Lipseste modelul Anexei 3")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Modelul se pune in dosarul de date, ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Refa modelul initial")) << r.err.toStdString();
    // A template without a paragraph to fill is said to be the fault, not
    // the writable folder.
    writeAll(kovara::DataDir() + "/Anx3.rtf", "{\\rtf1\\ansi [CODJUD] fara paragraf}");
    // This template holds the [CODJUD] placeholder but no paragraph. The error must name the
    // template, and must not suggest a folder permission problem.
    r = run({"annex3", trz, "--transfer", "09.03.2008", "-o", out("anexa3.rtf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Anexa 3: Modelul ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("nu are nici un paragraf de completat !")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("permisiunea")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("anexa3.rtf")));
    QFile::remove(kovara::DataDir() + "/Anx3.rtf");
    // ExtractModel writes the built-in Anx3 template into the data folder, so the third run can
    // fill it.
    kovara::ExtractModel("Anx3", kovara::DataDir() + "/Anx3.rtf");
    r = run({"annex3", trz, "--transfer", "09.03.2008", "-o", out("anexa3.rtf")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray rtf = readAll(out("anexa3.rtf"));
    // The filled RTF holds the county, the fiscal code, the transfer date, the total and the
    // unit's name.
    for (const char *value : {"BRAILA", "1234567", "09.03.2008", "901", "CONSILIUL LOCAL FAUREI"})
        EXPECT_TRUE(rtf.contains(value)) << value;
}

} // namespace
