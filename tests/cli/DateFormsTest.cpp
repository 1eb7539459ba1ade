// Every command of kovara-cli that takes a date, fed the same date forms:
// each form the date field takes and ISO are accepted everywhere, anything
// else is refused everywhere with the same words and exit code 2.

#include "CliRun.h"
#include "SampleData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using kovara::test::runCli;

// A command line with DATE where the date goes; the other dates fixed.
struct DatedCommand
{
    // name is used only in the trace; words holds the word DATE where the date under test goes.
    const char *name;
    QStringList words;
};

// Replaces every word that is exactly "DATE", leaving the rest as they are.
QStringList withDate(const QStringList &words, const QString &date)
{
    QStringList out;
    for (const QString &w : words)
        out << (w == QLatin1String("DATE") ? date : w);
    return out;
}

class CliDates : public ::testing::Test
{
protected:
    // A new sample data folder is written in the scratch directory for each test.
    void SetUp() override { kovara::test::writeSampleDataFolder(data()); }
    QString data() const { return scratch.file("Data"); }

    QList<DatedCommand> commands() const
    {
        const QString out = scratch.file("out");
        // trez names a file this fixture never writes, so those commands may stop with another
        // code after the date is read; the first test rules out only codes 2 and -1.
        const QString trez = scratch.file("missing-trez.dbf");
        return {
            {"listing", {"listing", "borderou", "DATE", "31.03.2010", "-o", out + ".pdf"}},
            {"export", {"export", "centralizator", "DATE", "31.03.2010", "-o", out + ".xls"}},
            {"finance", {"finance", "nn", "DATE", "31.03.2010", "-o", out + "-finante"}},
            {"finance-list", {"finance-list", trez, "nn", "DATE", "31.03.2010", "-o", out + ".pdf"}},
            {"treasury",
             {"treasury", "01.03.2010", "31.03.2010", "--transfer", "DATE", "--takeover", "05.04.2010",
              "--payment", "06.04.2010", "-o", out + "-trezorerie"}},
            {"annex2", {"annex2", trez, "--transfer", "DATE", "-o", out + ".pdf"}},
            {"annex3", {"annex3", trez, "--transfer", "DATE", "-o", out + ".rtf"}},
            {"journal", {"journal", "--from", "DATE", "--to", "31.12.2030"}},
            {"pending", {"pending", "--today", "DATE"}},
            {"number", {"number", "nn", "1", "5", "DATE", "900", "01.04.2010", "aprilie.2010"}},
        };
    }

    kovara::test::ScratchDir scratch;
};

TEST_F(CliDates, EveryCommandTakesEveryDateForm)
{
    // Each date form the date field takes, plus ISO, is fed to every command.
    for (const char *form : {"01.03.2010", "1.3.2010", "01032010", "2010-03-01", "1/3/2010"}) {
        for (const DatedCommand &c : commands()) {
            SCOPED_TRACE(std::string(c.name) + " " + form);
            const kovara::test::CliRun r = runCli(withDate(c.words, QString::fromLatin1(form)), data());
            ASSERT_NE(r.code, -1);
            // Code 2 and "nu este o data" would both mean the date was refused.
            EXPECT_NE(r.code, 2) << r.err;
            EXPECT_EQ(r.err.find("nu este o data"), std::string::npos) << r.err;
        }
    }
}

TEST_F(CliDates, EveryCommandRefusesWhatIsNotADateAlike)
{
    for (const char *form : {"32.13.2010", "2010.03.01", "1.3-2010", "martie"}) {
        // The refusal must quote the text given, e.g. "martie" gives "martie" nu este o data.
        const std::string expected = std::string("\"") + form + "\" nu este o data";
        for (const DatedCommand &c : commands()) {
            SCOPED_TRACE(std::string(c.name) + " " + form);
            const kovara::test::CliRun r = runCli(withDate(c.words, QString::fromLatin1(form)), data());
            EXPECT_EQ(r.code, 2) << r.out << r.err;
            EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
        }
    }
}

TEST_F(CliDates, HelpSaysTheDateFormsAndTheExitCodes)
{
    // help needs no data folder; it must show the ISO example and explain exit codes 0, 1 and 2.
    const kovara::test::CliRun r = runCli({"help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("2008-03-01"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Codul de iesire: 0 gata; 1 ceva de raportat"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 linia de comanda a fost refuzata"), std::string::npos) << r.out;
}

} // namespace
