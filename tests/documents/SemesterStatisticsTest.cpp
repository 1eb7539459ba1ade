// The figures of the semester statistics.

#include "documents/SemesterStatistics.h"
#include "DocumentRows.h"
#include "base/NativePath.h"
#include "data/Workspace.h"

#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

TEST(SemesterStatistics, Bounds)
{
    EXPECT_EQ(SemesterBounds(1, 2026).from, QDate(2026, 1, 1));
    EXPECT_EQ(SemesterBounds(1, 2026).to, QDate(2026, 6, 30));
    EXPECT_EQ(SemesterBounds(2, 2026).from, QDate(2026, 7, 1));
    EXPECT_EQ(SemesterBounds(2, 2026).to, QDate(2026, 12, 31));
}

TEST(SemesterStatistics, CurrencyText)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "0"},
        {3000000, "300"},
        {3005000, "300.5"},
        {12345678, "1234.5678"},
        {10000000000, "1000000"},
        {100, "0.01"},
        {-15000, "-1.5"},
    };
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(CurrencyText(amount), text) << amount;
}

TEST(SemesterStatistics, CountsChildrenBoysGirlsAndTotal)
{
    DocumentFolder folder(2);
    // Two children, a boy (5) and a girl (6).
    folder.add({.tip = "4",
                .nrdisp = 1,
                .datadisp = QDate(2026, 6, 30),
                .children = {"A", "B"},
                .codes = {"5200312123455", "6200312123457"},
                .cuantum = 150});
    // A 12-character code adds a child but neither a boy nor a girl.
    folder.add({.tip = "4",
                .nrdisp = 2,
                .datadisp = QDate(2026, 1, 1),
                .children = {"C"},
                .codes = {"520031212345"},
                .cuantum = 150.5});
    // Children of residents born abroad: 7 a boy, 8 a girl.
    folder.add({.tip = "4",
                .nrdisp = 3,
                .datadisp = QDate(2026, 3, 1),
                .children = {"D", "E"},
                .codes = {"7200312123459", "8200312123450"},
                .cuantum = 0});
    // Outside the first semester or not a layette: never counted.
    folder.add({.tip = "4",
                .nrdisp = 4,
                .datadisp = QDate(2026, 7, 1),
                .children = {"F"},
                .codes = {"1200312123458"},
                .cuantum = 150});
    folder.add({.tip = "3",
                .nrdisp = 5,
                .datadisp = QDate(2026, 2, 1),
                .children = {"G"},
                .codes = {"1200312123458"},
                .cuantum = 204});
    folder.add({.tip = "4",
                .nrdisp = 6,
                .datadisp = QDate(2025, 3, 1),
                .children = {"H"},
                .codes = {"1200312123458"},
                .cuantum = 150});

    const SemesterFigures first = CountSemester(ProgramWorkspace(), 1, 2026);
    EXPECT_EQ(first.children, 5);
    EXPECT_EQ(first.boys, 2);
    EXPECT_EQ(first.girls, 2);
    EXPECT_EQ(first.withoutCode, 1);
    EXPECT_EQ(CurrencyText(first.totalTenThousandths), "300.5");

    const SemesterFigures second = CountSemester(ProgramWorkspace(), 2, 2026);
    EXPECT_EQ(second.children, 1);
    EXPECT_EQ(second.boys, 1);
    EXPECT_EQ(second.girls, 0);
    EXPECT_EQ(CurrencyText(second.totalTenThousandths), "150");

    const SemesterFigures empty = CountSemester(ProgramWorkspace(), 2, 2025);
    EXPECT_EQ(empty.children, 0);
    EXPECT_EQ(empty.boys + empty.girls + empty.withoutCode, 0);
    EXPECT_EQ(CurrencyText(empty.totalTenThousandths), "0");
}

// What the statistics present as granted counts only numbered requests: a
// stored request's DATADISP is the day it was stored, not a disposition.
// The children are those NRCOPII counts, each once, so that boys, girls and
// the children without a valid code add up to the children.
TEST(SemesterStatistics, CountsOnlyGrantedChildrenAndAddsUp)
{
    DocumentFolder folder;
    // Numbered: a boy and a girl.
    folder.add({.tip = "4",
                .nrdisp = 10,
                .datadisp = QDate(2026, 2, 2),
                .children = {"A", "B"},
                .codes = {"5200312123455", "6200312123457"},
                .cuantum = 150});
    // Numbered, NRCOPII 1 though a stale second code was left in CNP2: one
    // child, a girl.
    folder.add({.tip = "4",
                .nrdisp = 11,
                .datadisp = QDate(2026, 2, 3),
                .children = {"C", "D"},
                .codes = {"2200312123451", "1200312123458"},
                .cuantum = 150,
                .nrcopii = 1});
    // Numbered, three children: a missing code, a code failing its check
    // digit and a code of the 1800s (3), which no newborn carries.
    folder.add({.tip = "4",
                .nrdisp = 12,
                .datadisp = QDate(2026, 2, 4),
                .children = {"E", "F", "G"},
                .codes = {"", "5200312123456", "3200312123451"},
                .cuantum = 150});
    // Numbered, a foreigner's code (9): valid, but it does not say the sex.
    folder.add({.tip = "4",
                .nrdisp = 13,
                .datadisp = QDate(2026, 2, 5),
                .children = {"H"},
                .codes = {"9200312123452"},
                .cuantum = 150});
    // Not numbered: stored in the semester, never granted.
    folder.add({.tip = "4",
                .nrdisp = 0,
                .datadisp = QDate(2026, 2, 6),
                .children = {"I", "J"},
                .codes = {"5200312123463", "6200312123473"},
                .cuantum = 150});

    const SemesterFigures f = CountSemester(ProgramWorkspace(), 1, 2026);
    EXPECT_EQ(f.children, 7);
    EXPECT_EQ(f.boys, 1);
    EXPECT_EQ(f.girls, 2);
    EXPECT_EQ(f.withoutCode, 4);
    EXPECT_EQ(f.boys + f.girls + f.withoutCode, f.children);
    EXPECT_EQ(CurrencyText(f.totalTenThousandths), "600");
}

TEST(SemesterStatistics, ValuesInTemplateOrder)
{
    SemesterFigures f;
    f.children = 4;
    f.totalTenThousandths = 4500000;
    f.boys = 1;
    f.girls = 2;
    f.withoutCode = 1;
    MunicipalityConstants c;
    c.PRIMARIA = "Primaria Sacele";
    c.PRIMAR = "Ion Pop";
    c.INTOCMIT = "Ana Dan";
    const PlaceholderValues expected = {{"[LOCALITATE]", "Primaria Sacele"},
                                        {"[SEMESTRU]", "2"},
                                        {"[ANUL]", "2025"},
                                        {"[NRCOPII]", "4"},
                                        {"[TOTAL]", "450"},
                                        {"[MASC]", "1"},
                                        {"[FEM]", "2"},
                                        {"[FARACNP]", "1"},
                                        {"[PRIMAR]", "Ion Pop"},
                                        {"[INTOCMIT]", "Ana Dan"}};
    EXPECT_EQ(StatisticsValues(c, 2, 2025, f), expected);
}

TEST(SemesterStatistics, Messages)
{
    EXPECT_EQ(StatisticsTitle(), "Statistica");
    EXPECT_EQ(StatisticsNoFreeNameText("/opt/kovara"),
              "Nu pot scrie in " + NativePath("/opt/kovara") +
                  "!\rSalvati, dezinstalati si reinstalati programul in alta parte!");
}
