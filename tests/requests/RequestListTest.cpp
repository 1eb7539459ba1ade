// The request list's query, search, year list and delete.

#include "requests/RequestList.h"
#include "RequestListFixture.h"
#include "base/Error.h"
#include "engines/dbf/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kovara;
using kovara::test::Row;

namespace {

// Six requests sit on both sides of the year boundaries (31.12.2023, 01.01.2024, 31.12.2024,
// 01.01.2025), so a year's first and last day are both tested. Each row gives id, date, NR, TIP,
// name and CNP. Row 3's name holds quotes, braces and a percent sign for the search cases.
class RequestListData : public kovara::test::RequestData
{
protected:
    void SetUp() override
    {
        RequestData::SetUp();
        add({{1, {2023, 12, 31}, 1, "A", "POPESCU ION", "1800101000001"},
             {2, {2024, 1, 1}, 1, "3", "POPA MARIA", "2800101000002"},
             {3, {2024, 5, 5}, 2, "AS", "IONESCU \"DAN\" {x} 100%", "1800101000003"},
             {4, {2024, 6, 6}, 1, "4", "POPOVICI ANA", "2800101000004"},
             {5, {2024, 12, 31}, 3, "I", "POPESCU ŞTEFAN", "1900101000005"},
             {6, {2025, 1, 1}, 1, "S", "VASILE O'NEIL", "1900101000006"}});
    }

    // Walks from the first row to eof, so the query is left past its last row. A test that needs
    // the current row reads it before calling this.
    QList<qint64> ids(Query &q)
    {
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out << q.integer("IDCERERE");
        return out;
    }
};

TEST_F(RequestListData, KindAndYearSelectTheirRows)
{
    // One case per year and kind. Kind 0 lists every row of the year. In 2024, kind 1 gives the
    // TIP "AS" and "I" rows (3, 5), kind 2 the "3" row (2) and kind 3 the "4" row (4).
    struct Case
    {
        int year;
        int kind;
        QList<qint64> ids;
    } cases[] = {
        {2024, 0, {2, 3, 4, 5}}, {2024, 1, {3, 5}}, {2024, 2, {2}}, {2024, 3, {4}},
        {2023, 0, {1}},          {2025, 1, {6}},    {2022, 0, {}},
    };
    // A fresh query per case, so no filter or order carries over from the case before.
    for (const Case &c : cases) {
        Query q;
        OpenRequestList(q, c.year, c.kind);
        EXPECT_EQ(ids(q), c.ids) << c.year << " kind " << c.kind;
    }
}

TEST_F(RequestListData, OpensOnTheLastRow)
{
    Query q;
    // The 2024 list holds ids 2 to 5; the open query stands on id 5, the last row, without any
    // move by the test.
    OpenRequestList(q, 2024, 0);
    EXPECT_EQ(q.integer("IDCERERE"), 5);
}

TEST_F(RequestListData, SortsByAnyColumnAndRefusesUnknownOnes)
{
    Query q;
    // By name the order is IONESCU (3), POPA (2), POPESCU Ş (5), POPOVICI (4).
    OpenRequestList(q, 2024, 0, "SUBSEMN");
    EXPECT_EQ(ids(q), (QList<qint64>{3, 2, 5, 4}));
    // A lower-case column name is accepted. Ordered by NR, the last row is id 5 with NR 3.
    OpenRequestList(q, 2024, 0, "nr");
    EXPECT_EQ(q.integer("NR"), 3);
    // A column text that is no known column makes OpenRequestList throw.
    EXPECT_THROW(OpenRequestList(q, 2024, 0, "NR; DROP"), Error);
}

TEST_F(RequestListData, SearchBeginsWithOnNameAndCodeTogether)
{
    // Name and CNP are both prefix matches, and a row must match both. Id 1 is a POPESCU too, but
    // it is dated 2023, so it never shows in the 2024 list. "ESCU" finds nothing because the match
    // is only at the start. "1*" is taken as written, not as a wildcard.
    struct Case
    {
        QString name;
        QString cnp;
        QList<qint64> ids;
    } cases[] = {
        {"POP", "", {2, 4, 5}},
        {"POPESCU", "", {5}},
        {"POP", "2", {2, 4}},
        {"", "19", {5}},
        {"IONESCU \"DAN\" {x} 100%", "", {3}},
        {"IONESCU \"DAN\" {x} 1*", "", {}},
        {"POPESCU Ş", "", {5}},
        {"ESCU", "", {}},
    };
    for (const Case &c : cases) {
        Query q;
        const Filter f = RequestSearchFilter(c.name, c.cnp);
        q.setFilter(f);
        OpenRequestList(q, 2024, 0);
        EXPECT_EQ(ids(q), c.ids) << c.name.toStdString() << " / " << c.cnp.toStdString();
    }
    // With both boxes empty the filter is empty, so the list is not narrowed.
    EXPECT_TRUE(RequestSearchFilter("", "").isEmpty());
}

TEST_F(RequestListData, YearListNewestFirstWithCurrentYearInFront)
{
    // The requests' years come newest first. A year already among them (2024) is not added twice;
    // a year with no requests (2026) is put in front.
    EXPECT_EQ(RequestYears(2024), (QStringList{"2025", "2024", "2023"}));
    EXPECT_EQ(RequestYears(2026), (QStringList{"2026", "2025", "2024", "2023"}));
}

// The years found through the date's index are those of every request
// dated, as a reading of the whole table gives them: years far apart, a
// year's first and last day, a request deleted, one without a date.
TEST_F(RequestListData, YearListMatchesEveryDatedRequest)
{
    // Edge rows: years 1926, 2099, 1 and 9999, a row that gets deleted (9) and one with no date
    // (10).
    add({{7, {1926, 12, 31}, 1, "A", "VECHI"},
         {8, {2099, 1, 1}, 1, "A", "VIITOR"},
         {9, {2010, 6, 1}, 1, "A", "STERS"},
         {10, {}, 1, "A", "FARA DATA"},
         {11, {1, 1, 1}, 1, "A", "ANUL UNU"},
         {12, {9999, 12, 31}, 1, "A", "ULTIMUL"}});
    Database::shared().exec(QStringLiteral("DELETE FROM ") + RequestTable() +
                            QStringLiteral(" WHERE IDCERERE = 9"));
    // The reference list is computed by reading the whole table. RequestYears, which goes through
    // the date's index, must give the same list.
    Query all;
    all.open(QStringLiteral("SELECT DISTINCT CAST(strftime('%Y', DINDATA) AS INTEGER) AS ANUL FROM ") +
             RequestTable() + QStringLiteral(" WHERE ANUL IS NOT NULL ORDER BY ANUL DESC"));
    QStringList expected;
    for (all.first(); !all.eof(); all.next())
        expected << QString::number(all.integer(QStringLiteral("ANUL")));
    // 2010 is missing because row 9 was deleted; the undated row adds no year.
    EXPECT_EQ(expected, (QStringList{"9999", "2099", "2025", "2024", "2023", "1926", "1"}));
    EXPECT_EQ(RequestYears(2025), expected);
}

TEST(RowAfterDelete, NextOrPreviousOrNone)
{
    struct Case
    {
        // The result is a row index counted before the deletion. It is the row after the deleted
        // one, or the one before when the last row was deleted, and -1 when the list empties. For
        // example, row 1 of 3 gives 2 and row 2 of 3 gives 1.
        int row, count, expected;
    } cases[] = {{0, 1, -1}, {2, 3, 1}, {1, 3, 2}, {0, 3, 1}, {0, 2, 1}, {1, 2, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(RowAfterDelete(c.row, c.count), c.expected) << c.row << "/" << c.count;
}

TEST_F(RequestListData, DeleteRemovesRowAndItsDocument)
{
    // Only requests 3 and 4 get a document, so the test shows that deleting 3 removes its own file
    // and leaves 4's.
    kovara::test::writeAll(RequestDocumentPath(3), "{\\rtf1}");
    kovara::test::writeAll(RequestDocumentPath(4), "{\\rtf1}");
    DeleteRequest(3);
    EXPECT_FALSE(QFile::exists(RequestDocumentPath(3)));
    EXPECT_TRUE(QFile::exists(RequestDocumentPath(4)));
    DeleteRequest(2); // no document: no failure
    Query q;
    OpenRequestList(q, 2024, 0);
    // Rows 2 and 3 are gone from the 2024 list; 4 and 5 remain.
    EXPECT_EQ(ids(q), (QList<qint64>{4, 5}));
}

// The request's form open in the word processor (its lock file beside it):
// neither the row nor the form is deleted, and the message says why.
TEST_F(RequestListData, AFormOpenInTheWordProcessorKeepsItsRequest)
{
    kovara::test::writeAll(RequestDocumentPath(3), "{\\rtf1}");
    // The lock file lies in the document's folder, named after the document.
    const QString lock = QFileInfo(RequestDocumentPath(3)).dir().filePath(".~lock.Cerere3.rtf#");
    kovara::test::writeAll(lock, "lock");
    try {
        DeleteRequest(3);
        ADD_FAILURE() << "deleted a request whose form is open";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("este deschis in alt program")) << e.message().toStdString();
    }
    EXPECT_TRUE(QFile::exists(RequestDocumentPath(3)));
    Query q;
    OpenRequestList(q, 2024, 0);
    EXPECT_EQ(ids(q), (QList<qint64>{2, 3, 4, 5}));
    QFile::remove(lock);
}

TEST_F(RequestListData, FailedDeleteKeepsRowAndDocument)
{
    kovara::test::writeAll(RequestDocumentPath(3), "{\\rtf1}");
    // With the guard on, the row's deletion fails. The test then checks that the document was not
    // removed either.
    Database::shared().setReadOnlyGuard(true);
    EXPECT_THROW(DeleteRequest(3), Error);
    // The guard is turned off before the checks, so the list can be opened again.
    Database::shared().setReadOnlyGuard(false);
    EXPECT_TRUE(QFile::exists(RequestDocumentPath(3)));
    Query q;
    OpenRequestList(q, 2024, 0);
    EXPECT_EQ(ids(q), (QList<qint64>{2, 3, 4, 5}));
}

} // namespace
