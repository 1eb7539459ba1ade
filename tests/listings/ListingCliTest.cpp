// kovara-cli listing, run as the built program over a sample data folder:
// the PDF it writes, its refusals, and the other commands unchanged.

#include "CliRun.h"
#include "PdfWords.h"
#include "SampleData.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The result of one run of the built program: its exit code and its standard output and error as
// text. The code stays -1 when the run does not finish in time.
struct CliRun
{
    int code = -1;
    std::string out, err;
};

// Each test gets a fresh scratch folder with the sample data folder written under "Data", and runs
// kovara-cli against that folder.
class ListingCli : public ::testing::Test
{
protected:
    void SetUp() override { kovara::test::writeSampleDataFolder(scratch.file("Data")); }

    // Starts kovara-cli from the folder named by KOVARA_BIN_DIR, putting "--data" and the sample
    // folder before the given arguments, and waits up to 60 seconds. With withoutPlatform set, the
    // variables that choose or reach a display are removed, so the program must paint without one.
    CliRun run(const QStringList &args, bool withoutPlatform = false)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (withoutPlatform) {
            env.remove("QT_QPA_PLATFORM");
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
        }
        p.setProcessEnvironment(env);
        p.start(QString::fromLocal8Bit(qgetenv("KOVARA_BIN_DIR")) + "/kovara-cli",
                QStringList{"--data", scratch.file("Data")} + args);
        CliRun r;
        // A run that times out returns code -1 with empty texts, which fails every exit-code
        // expectation below.
        if (!p.waitForFinished(60000))
            return r;
        r.code = p.exitCode();
        r.out = p.readAllStandardOutput().toStdString();
        r.err = p.readAllStandardError().toStdString();
        return r;
    }

    kovara::test::ScratchDir scratch;
};

TEST_F(ListingCli, WritesEachListingAsAPdf)
{
    // Each listing kind is paired with its arguments and a text its first page must show. Most
    // kinds take a period; "ministru" takes a month.
    const struct
    {
        QStringList args;
        const char *title; // a text of its first page
    } cases[] = {
        {{"borderou", "01.03.2010", "31.03.2010"}, "BORDEROU CU DOSARELE"},
        {{"borderou-handicap", "01.03.2010", "31.03.2010"}, "BORDEROU NOMINAL"},
        {{"stat-nn", "01.03.2010", "31.03.2010"}, "pentru copii nou-nascuti pe perioada 01.martie.2010"},
        {{"stat-trusou", "01.03.2010", "31.03.2010"}, "pentru beneficiarii de trusou"},
        {{"centralizator", "01.03.2010", "31.03.2010"}, "SITUATIA CENTRALIZATOARE"},
        {{"ministru", "martie.2010"}, "pentru copiii nou-nascuti pe luna MARTIE.2010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.first().toStdString());
        // The PDF is named after the kind, e.g. "borderou.pdf", so each case writes its own file.
        const QString pdf = scratch.file(c.args.first() + ".pdf");
        const CliRun r = run(QStringList{"listing"} + c.args + QStringList{"-o", pdf});
        ASSERT_EQ(r.code, 0) << r.err;
        // The program reports how many pages it wrote, and "pagini" is looked for in that message.
        EXPECT_NE(r.out.find("pagini"), std::string::npos);
        // A file larger than 100 bytes holds more than an empty header.
        EXPECT_GT(QFileInfo(pdf).size(), 100);
        // The page texts are read only where the PDF readers run. Elsewhere the exit code and the
        // file size are the whole check.
        if (!kovara::test::kReadersRunHere)
            continue;
        const auto pages = kovara::test::readPdf(pdf);
        ASSERT_FALSE(pages.empty());
        EXPECT_FALSE(pages.front().find(c.title).isNull()) << pages.front().joined().toStdString();
    }
    // No work table is left beside the data folder.
    EXPECT_FALSE(QFileInfo::exists(scratch.file("B2.dbf")));
    EXPECT_FALSE(QFileInfo::exists(scratch.file("S4.dbf")));
}

TEST_F(ListingCli, PaintsWithoutAnyDisplay)
{
    const QString pdf = scratch.file("stat.pdf");
    // The last argument removes the display variables, so this listing is painted with no display
    // at all.
    const CliRun r = run({"listing", "stat-nn", "01.03.2010", "31.03.2010", "-o", pdf}, true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // A command that does not paint still runs as before.
    EXPECT_EQ(run({"sql", "SELECT COUNT(*) AS N FROM cereri"}, true).code, 0);
}

// A table of an older installation (no HANDI column) is listed as the
// program lists it after its upgrade, without being changed: every request
// an ordinary one.
TEST_F(ListingCli, ReadsAnOlderTableWithoutChangingIt)
{
    // The older table is made by a Python script, so the test is marked as needing python3.
    KOVARA_NEEDS(QFileInfo::exists("/usr/bin/python3"), "python3");
    const QString data = scratch.file("Vechi");
    ASSERT_TRUE(QDir().mkpath(data));
    QProcess make;
    // 300 rows from a fixed seed give the same table on every run.
    make.start("/usr/bin/python3", {kovara::test::sourcePath("tests/data/make_legacy_dbf.py"),
                                    data + "/Cereri.dbf", "--rows", "300", "--seed", "7"});
    ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0)
        << make.readAllStandardError().toStdString();
    // The table's bytes are kept before listing and compared at the end, to show that listing it
    // left the file unchanged.
    const QByteArray before = kovara::test::readAll(data + "/Cereri.dbf");
    // Runs a listing over the span 01.01.2000 to 31.12.2030 and reads the row count printed after
    // "randuri " (8 characters). It returns -1 when the output has no such text.
    const auto listed = [&](const char *kind) {
        const kovara::test::CliRun r = kovara::test::runCli(
            {"listing", kind, "01.01.2000", "31.12.2030", "-o", scratch.file(QString(kind) + ".pdf")}, data);
        EXPECT_EQ(r.code, 0) << r.err;
        const auto at = r.out.find("randuri ");
        return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 8));
    };
    // Counts the children of the requests whose TIP sorts after "4". Each CNP column not below "1"
    // adds one, so a request adds at most three.
    const kovara::test::CliRun count = kovara::test::runCli(
        {"sql", "SELECT TOTAL(CNP1 >= '1') + TOTAL(CNP2 >= '1') + TOTAL(CNP3 >= '1') FROM cereri "
                "WHERE TIP > '4'"},
        data);
    ASSERT_EQ(count.code, 0) << count.err;
    // The answer comes on the line after the column header, so the number is read from just past
    // the first newline.
    const int children = int(std::stod(count.out.substr(count.out.find('\n') + 1)));
    EXPECT_GT(children, 0);
    EXPECT_EQ(listed("borderou"), children);
    // With no HANDI column every request counts as an ordinary one, so the handicap bordereau
    // lists no child.
    EXPECT_EQ(listed("borderou-handicap"), 0);
    EXPECT_EQ(kovara::test::readAll(data + "/Cereri.dbf"), before);
}

TEST_F(ListingCli, RefusesWrongArguments)
{
    const QString pdf = scratch.file("x.pdf");
    // Each case must be refused with exit code 2: a missing end date, no "-o" output, an unknown
    // kind, a month written with a dash, an impossible date, and an end date before the start.
    const struct
    {
        QStringList args;
        int code;
    } cases[] = {
        {{"listing", "borderou", "01.03.2010", "-o", pdf}, 2},
        {{"listing", "borderou", "01.03.2010", "31.03.2010"}, 2},
        {{"listing", "nimic", "01.03.2010", "31.03.2010", "-o", pdf}, 2},
        {{"listing", "ministru", "martie-2010", "-o", pdf}, 2},
        {{"listing", "borderou", "2010-13-01", "31.03.2010", "-o", pdf}, 2},
        // The period the dialog refuses: refused input, as every command has it.
        {{"listing", "borderou", "31.03.2010", "01.03.2010", "-o", pdf}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // Every refusal explains itself on standard error and writes no PDF.
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

} // namespace
