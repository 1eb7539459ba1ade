// The one reader of kovara-cli's words: options anywhere, values after them
// or after "=", refusals of unknown, repeated and valueless options, and the
// date forms every command takes.

#include "cli/Arguments.h"

#include <gtest/gtest.h>

using namespace kovara::cli;

namespace {

// The first list holds the options that take a value (-o, --from), the second the flags (--csv),
// as the cases below use them.
const OptionRules kRules{{QStringLiteral("-o"), QStringLiteral("--from")}, {QStringLiteral("--csv")}};

// "--" ends the options, so the words after it are positional; a value can follow its option as
// the next word or after "=".
TEST(CliArguments, ReadsOptionsAnywhereAmongTheWords)
{
    const struct
    {
        QStringList words;
        QStringList positional;
        QString output, from;
        bool csv;
    } cases[] = {
        {{"a", "-o", "f.pdf", "b"}, {"a", "b"}, "f.pdf", "", false},
        {{"-o", "f.pdf", "a", "b"}, {"a", "b"}, "f.pdf", "", false},
        {{"a", "b", "--from=1.3.2008", "--csv"}, {"a", "b"}, "", "1.3.2008", true},
        {{"--csv", "a", "--", "-o", "--csv"}, {"a", "-o", "--csv"}, "", "", true},
        {{"-5", "-o", "-"}, {"-5"}, "-", "", false}, // a negative number is a word; "-" a value
        {{}, {}, "", "", false},
    };
    for (const auto &c : cases) {
        const Arguments args(c.words, kRules);
        SCOPED_TRACE(c.words.join(' ').toStdString());
        EXPECT_TRUE(args.ok()) << args.problem().toStdString();
        EXPECT_EQ(args.positional(), c.positional);
        EXPECT_EQ(args.value("-o"), c.output);
        EXPECT_EQ(args.value("--from"), c.from);
        EXPECT_EQ(args.has("--csv"), c.csv);
    }
}

// Problems come in Romanian, and only the first is kept: "-x --sort" reports -x.
TEST(CliArguments, RefusesWhatNoCommandTakes)
{
    const struct
    {
        QStringList words;
        const char *problem;
    } cases[] = {
        {{"a", "--sort", "x"}, "Optiune necunoscuta: --sort."},
        {{"a", "-o"}, "Lipseste valoarea dupa -o."},
        {{"-o", "a.pdf", "-o", "b.pdf"}, "Optiunea -o este data de doua ori."},
        {{"--csv=da"}, "Optiune necunoscuta: --csv=da."},
        {{"-x", "--sort"}, "Optiune necunoscuta: -x."}, // the first refusal is kept
    };
    for (const auto &c : cases) {
        const Arguments args(c.words, kRules);
        SCOPED_TRACE(c.words.join(' ').toStdString());
        EXPECT_FALSE(args.ok());
        EXPECT_EQ(args.problem().toStdString(), c.problem);
    }
}

// Every text goes through three readers: DateArgument alone, a positional date and an option date.
// An invalid one leaves the arguments not ok, with the problem DateArgumentProblem gives.
TEST(CliArguments, TakesEveryDateFormTheDateFieldTakesAndIso)
{
    const QDate march1(2008, 3, 1);
    const struct
    {
        const char *text;
        QDate expected; // invalid: refused
    } cases[] = {
        {"01.03.2008", march1},  {"1.3.2008", march1},  {"01032008", march1},    {"2008-03-01", march1},
        {"1/3/2008", march1},    {"01.03.08", march1},  {"31.02.2008", QDate()}, {"32.13.2008", QDate()},
        {"2008.03.01", QDate()}, {"1.3-2008", QDate()}, {"martie", QDate()},     {"", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateArgument(QString::fromLatin1(c.text)), c.expected);
        Arguments args({QString::fromLatin1(c.text), "--from", QString::fromLatin1(c.text)}, kRules);
        EXPECT_EQ(args.date(0), c.expected);
        EXPECT_EQ(args.optionDate("--from"), c.expected);
        EXPECT_EQ(args.ok(), c.expected.isValid());
        if (!c.expected.isValid()) {
            EXPECT_EQ(args.problem(), DateArgumentProblem(QString::fromLatin1(c.text)));
        }
    }
}

TEST(CliArguments, AMissingDateIsRefused)
{
    Arguments args({"01.03.2008"}, kRules);
    // Asking for a positional date beyond the words given is itself a refusal.
    EXPECT_FALSE(args.date(1).isValid());
    EXPECT_FALSE(args.ok());
    Arguments options({}, kRules);
    EXPECT_FALSE(options.optionDate("--from").isValid());
    // A missing option date names the option and the form it expects.
    EXPECT_EQ(options.problem().toStdString(), "Lipseste data dupa --from (zz.ll.aaaa).");
}

} // namespace
