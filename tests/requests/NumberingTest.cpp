// The numbering of dispositions over the request table.

#include "requests/Numbering.h"
#include "RequestListFixture.h"
#include "base/Error.h"
#include "engines/dbf/Query.h"
#include "shell/TextHelpers.h"

#include <QFile>

using namespace kovara;
using kovara::test::Row;

namespace {

struct Numbered
{
    qint64 nrdisp;
    QDate datadisp;
    QString ptluna;
};

class NumberingData : public kovara::test::RequestData
{
protected:
    void SetUp() override
    {
        RequestData::SetUp();
        add({{1, {2024, 3, 1}, 9, "3", "A"},
             {2, {2024, 3, 2}, 3, "3", "B"},
             {3, {2024, 3, 3}, 7, "3", "C"},
             {4, {2024, 3, 4}, 5, "4", "D"},    // other newborn kind
             {5, {2024, 2, 28}, 4, "3", "E"},   // before the first date
             {6, {2025, 1, 10}, 8, "3", "F"},   // a later year
             {7, {2024, 3, 5}, 11, "3", "G"},   // beyond the range
             {8, {2024, 3, 6}, 6, "AS", "H"}}); // kind 1
    }

    Numbered numbered(qint64 id)
    {
        Query q;
        q.open("SELECT NRDISP, DATADISP, PTLUNA FROM " + RequestTable() + " WHERE IDCERERE = ?", {id});
        return {q.integer("NRDISP"), q.date("DATADISP"), q.text("PTLUNA")};
    }

    NumberingRange range(int kind, qint64 first, qint64 last, qint64 disp)
    {
        NumberingRange r;
        r.kind = kind;
        r.firstNr = first;
        r.lastNr = last;
        r.fromDate = QDate(2024, 3, 1);
        r.firstDisp = disp;
        r.dispDate = QDate(2024, 4, 15);
        r.month = 1;
        r.year = 2008;
        return r;
    }
};

TEST_F(NumberingData, NumbersTheRangeInOrderOfRequestNumbers)
{
    std::vector<std::pair<int, int>> steps;
    const int count = NumberDispositions(range(2, 0, 10, 100),
                                         [&](int done, int total) { steps.emplace_back(done, total); });
    EXPECT_EQ(count, 4);
    struct Expect
    {
        qint64 id;
        qint64 nrdisp;
    } expected[] = {{2, 100}, {3, 101}, {6, 102}, {1, 103}, {4, 0}, {5, 0}, {7, 0}, {8, 0}};
    for (const Expect &e : expected) {
        const Numbered n = numbered(e.id);
        EXPECT_EQ(n.nrdisp, e.nrdisp) << "request " << e.id;
        if (e.nrdisp) {
            EXPECT_EQ(n.datadisp, QDate(2024, 4, 15));
            EXPECT_EQ(n.ptluna, "ianuarie.2008");
        } else {
            EXPECT_EQ(n.ptluna, "");
        }
    }
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front(), std::make_pair(0, 4));
    EXPECT_EQ(steps.back(), std::make_pair(4, 4));
    EXPECT_FALSE(QFile::exists(NumberingWorkTable()));
}

TEST_F(NumberingData, SingleNumberRangeAndLayetteKind)
{
    EXPECT_EQ(NumberDispositions(range(3, 5, 5, 7)), 1);
    EXPECT_EQ(numbered(4).nrdisp, 7);
    EXPECT_EQ(numbered(4).ptluna, "ianuarie.2008");
    // a second run renumbers from its own first number
    EXPECT_EQ(NumberDispositions(range(3, 5, 5, 20)), 1);
    EXPECT_EQ(numbered(4).nrdisp, 20);
}

TEST_F(NumberingData, NothingInRangeFailsAndWritesNothing)
{
    try {
        NumberDispositions(range(2, 12, 20, 1));
        FAIL() << "no failure";
    } catch (const NumberingRefused &e) {
        EXPECT_EQ(e.reason(), NumberingRefused::NothingInRange);
        EXPECT_EQ(e.message(), "Nu exista nici o cerere cu numarul\r\ncuprins in intervalul 12 - 20 !");
    }
    EXPECT_FALSE(QFile::exists(NumberingWorkTable()));
    EXPECT_EQ(numbered(7).nrdisp, 0);
}

TEST_F(NumberingData, LeftoverWorkTableIsReplaced)
{
    kovara::test::writeAll(NumberingWorkTable(), "leftover");
    EXPECT_EQ(NumberDispositions(range(2, 3, 3, 1)), 1);
    EXPECT_FALSE(QFile::exists(NumberingWorkTable()));
}

TEST_F(NumberingData, WorkTableThatCannotBeRemovedStopsTheRun)
{
    // A folder in the work table's place cannot be deleted as a file.
    QDir().mkpath(NumberingWorkTable() + "/held");
    try {
        NumberDispositions(range(2, 0, 10, 1));
        FAIL() << "no failure";
    } catch (const NumberingRefused &e) {
        EXPECT_EQ(e.reason(), NumberingRefused::WorkTableLocked);
        EXPECT_EQ(e.message(), "Fisierul " + QDir::toNativeSeparators(NumberingWorkTable()) +
                                   " nu poate fi sters!\r\nVa rog sa restartati calculatorul!");
    }
    EXPECT_EQ(numbered(2).nrdisp, 0);
    QDir(NumberingWorkTable()).removeRecursively();
}

// Requests that already have a number: counted before the run; kept out of
// it when the clerk keeps them, numbered again otherwise.
TEST_F(NumberingData, AlreadyNumberedRequestsAreCountedAndKeptOnRequest)
{
    EXPECT_EQ(CountAlreadyNumbered(range(2, 0, 10, 1)), 0);
    ASSERT_EQ(NumberDispositions(range(2, 3, 7, 50)), 2); // requests 2 (NR 3) and 3 (NR 7)
    EXPECT_EQ(CountAlreadyNumbered(range(2, 0, 10, 1)), 2);
    EXPECT_EQ(CountAlreadyNumbered(range(2, 4, 10, 1)), 1);
    EXPECT_EQ(CountAlreadyNumbered(range(3, 0, 10, 1)), 0); // the other kind is not counted

    NumberingRange keep = range(2, 0, 10, 100);
    keep.keepNumbered = true;
    keep.dispDate = QDate(2024, 5, 20);
    EXPECT_EQ(CountAlreadyNumbered(keep), 2); // what the run would otherwise replace
    EXPECT_EQ(NumberDispositions(keep), 2);   // requests 6 (NR 8) and 1 (NR 9)
    EXPECT_EQ(numbered(2).nrdisp, 50);
    EXPECT_EQ(numbered(2).datadisp, QDate(2024, 4, 15));
    EXPECT_EQ(numbered(3).nrdisp, 51);
    EXPECT_EQ(numbered(6).nrdisp, 100);
    EXPECT_EQ(numbered(1).nrdisp, 101);
    EXPECT_EQ(numbered(1).datadisp, QDate(2024, 5, 20));

    // Everything numbered and kept: nothing to do, nothing written.
    EXPECT_THROW(NumberDispositions(keep), NumberingRefused);
    EXPECT_EQ(numbered(6).nrdisp, 100);
    EXPECT_FALSE(QFile::exists(NumberingWorkTable()));

    // Numbered again when the clerk says so.
    EXPECT_EQ(CountAlreadyNumbered(range(2, 0, 10, 1)), 4);
    EXPECT_EQ(NumberDispositions(range(2, 0, 10, 1)), 4);
    EXPECT_EQ(numbered(2).nrdisp, 1);
    EXPECT_EQ(numbered(1).nrdisp, 4);
}

TEST(NumberingTexts, AlreadyNumberedQuestion)
{
    EXPECT_EQ(AlreadyNumberedQuestion(1), "In intervalul ales, 1 cerere are deja numar de dispozitie.\r\n"
                                          "Le dam numere noi?\r\n"
                                          "DA - primesc numere noi, NU - isi pastreaza numerele.");
    EXPECT_TRUE(AlreadyNumberedQuestion(25).startsWith("In intervalul ales, 25 de cereri au deja numar"));
}

} // namespace

namespace {

// The range checks the dialog and kovara-cli number share.
TEST(NumberingRangeCheck, RefusesWhatTheDialogRefuses)
{
    const struct
    {
        qint64 first, last, disp;
        const char *problem;
    } cases[] = {
        {5, 5, 1, ""},                              // one request, a valid range
        {0, 10, 1, ""},                             // 0 is a valid lowest number
        {10, 9, 1, "Interval incorect!"},           // reversed
        {1, 9, 0, "Numar de dispozitie incorect!"}, // below 1
        {10, 9, 0, "Interval incorect!"},           // the range is looked at first
    };
    for (const auto &c : cases) {
        NumberingRange r;
        r.firstNr = c.first;
        r.lastNr = c.last;
        r.firstDisp = c.disp;
        const NumberingProblem p = NumberingRangeProblem(r);
        EXPECT_EQ(p.text, QString::fromLatin1(c.problem)) << c.first << ".." << c.last;
        EXPECT_EQ(p.field == NumberingProblem::None, p.text.isEmpty());
    }
}

} // namespace
