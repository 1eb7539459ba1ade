// kovara-cli number: the numbering of the window, with its refusals, and the
// requests already numbered kept unless new numbers are asked for.

#include "CliRun.h"
#include "SampleData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using kovara::test::CliRun;
using kovara::test::runCli;

class CliNumber : public ::testing::Test
{
protected:
    // Each test gets its own scratch folder with a fresh copy of the sample data, so one test's
    // numbering never reaches another.
    void SetUp() override { kovara::test::writeSampleDataFolder(data()); }
    QString data() const { return scratch.file("Data"); }

    CliRun number(int firstDisposition, const QStringList &more = {})
    {
        // Numbers requests 1 to 999 of the window with dispositions starting at firstDisposition;
        // extra words such as --renumber go after the fixed ones.
        return runCli(QStringList{"number", "nn", "1", "999", "01.01.2000", QString::number(firstDisposition),
                                  "01.04.2010", "aprilie.2010"} +
                          more,
                      data());
    }
    // The lowest and highest disposition number of the newborn requests.
    std::string dispositions()
    {
        const CliRun r =
            runCli({"sql", "SELECT MIN(NRDISP), MAX(NRDISP), COUNT(*) FROM cereri WHERE TIP = '3'"}, data());
        // Drops the header line the sql command prints first, leaving the row of minimum, maximum
        // and count; if no newline is found, npos + 1 wraps to 0 and the whole output is kept.
        return r.out.substr(r.out.find('\n') + 1);
    }

    kovara::test::ScratchDir scratch;
};

// The sample's newborn requests all have a disposition number already.
TEST_F(CliNumber, KeepsTheNumbersGivenUnlessAskedForNewOnes)
{
    const std::string given = dispositions();
    CliRun r = number(700);
    // Without --renumber the command exits with 1, because the requests are already numbered, and
    // changes no number.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("au deja numar de dispozitie"), std::string::npos) << r.err;
    EXPECT_EQ(dispositions(), given);

    r = number(700, {"--renumber"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Au fost numerotate ", 0), 0u) << r.out;
    const std::string renumbered = dispositions();
    // After renumbering, the lowest number is the first one asked for.
    EXPECT_EQ(renumbered.rfind("700,", 0), 0u) << renumbered;
    EXPECT_NE(renumbered, given);
}

TEST_F(CliNumber, RefusesWhatTheDialogRefuses)
{
    const struct
    {
        QStringList words;
        const char *err;
    } cases[] = {
        {{"number", "nn", "9", "1", "01.01.2000", "500", "01.04.2010", "aprilie.2010"}, "Interval incorect!"},
        {{"number", "nn", "1", "9", "01.01.2000", "0", "01.04.2010", "aprilie.2010"},
         "Numar de dispozitie incorect!"},
        {{"number", "alocatie", "1", "9", "01.01.2000", "500", "01.04.2010", "aprilie.2010"},
         "nu se numeroteaza"},
        {{"number", "nn", "1", "9"}, "Folosire: kovara-cli"},
    };
    const std::string before = dispositions();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const CliRun r = runCli(c.words, data());
        // Every refusal here exits with 2, unlike the 1 for requests already numbered.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_EQ(dispositions(), before);
}

} // namespace
