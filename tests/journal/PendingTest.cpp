// What is pending on a given day: requests without a disposition number,
// months without their ministry report, the semester without its
// statistics, the age of the last backup; each at its boundaries.

#include "journal/Pending.h"

#include "TestSupport.h"
#include "admin/AdminJournal.h"
#include "base/Error.h"
#include "data/Journal.h"
#include "data/RequestTable.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/MenuPaths.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

class Pending : public ::testing::Test
{
protected:
    ScratchDir dir;
    Database db;

    void SetUp() override
    {
        db.createTable(dir.file("Cereri.dbf"), RequestTableColumns());
        if (officeSince.isValid())
            request("A", officeSince); // an office at work for years
    }
    // The day of the office's first request (none: a new office).
    QDate officeSince{2020, 1, 6};

    Workspace workspace(int requestDays = 30, int backupDays = 7)
    {
        Workspace ws{&db, dir.path(), dir.path(), {}};
        ws.constants.ZILEDISP = requestDays;
        ws.constants.ZILESALV = backupDays;
        return ws;
    }

    // A request of a TIP code dated `day`; nrdisp < 0 leaves NRDISP blank.
    void request(const QString &tip, const QDate &day, int nrdisp = 0)
    {
        QVariantMap row{{"IDCERERE", ++m_id}, {"NR", m_id}, {"TIP", tip}, {"DINDATA", day}};
        if (nrdisp >= 0)
            row.insert("NRDISP", nrdisp);
        db.appendRow(dir.file("Cereri.dbf"), row);
    }

    void event(JournalEvent kind, const QString &column, const QString &value, const QDate &day)
    {
        Transaction tx(db);
        WriteJournal(db, dir.path(), kind, {{0, column, {}, value}}, QDateTime(day, QTime(10, 15, 0)));
        tx.commit();
    }

    std::optional<PendingItem> item(const QDate &today, PendingKind kind, int requestKind = 0,
                                    int requestDays = 30)
    {
        for (const PendingItem &i : FindPending(workspace(requestDays), today))
            if (i.kind == kind && i.requestKind == requestKind)
                return i;
        return std::nullopt;
    }

private:
    int m_id = 0;
};

// "Older than N days": N days is not pending, N + 1 is, across a month's
// end, a leap day and a year's change.
TEST(PendingRules, OlderThanCountsWholeDays)
{
    const struct
    {
        QDate day, today;
        int term;
        bool older;
    } cases[] = {
        {{2026, 3, 11}, {2026, 4, 10}, 30, false}, // 30 days
        {{2026, 3, 10}, {2026, 4, 10}, 30, true},  // 31 days
        {{2026, 3, 1}, {2026, 3, 31}, 30, false},  // the month's last day
        {{2026, 2, 28}, {2026, 3, 30}, 30, false},  {{2026, 2, 28}, {2026, 3, 31}, 30, true},
        {{2028, 2, 29}, {2028, 3, 30}, 30, false},                                              // leap year
        {{2028, 2, 29}, {2028, 3, 31}, 30, true},   {{2026, 12, 31}, {2027, 1, 30}, 30, false}, // year change
        {{2026, 12, 30}, {2027, 1, 30}, 30, true},  {{2026, 12, 3}, {2026, 12, 10}, 7, false},
        {{2026, 12, 2}, {2026, 12, 10}, 7, true},   {{2026, 12, 10}, {2026, 12, 10}, 1, false}, // today
        {{2026, 12, 9}, {2026, 12, 10}, 1, false},  {{2026, 12, 8}, {2026, 12, 10}, 1, true},
        {{2026, 12, 11}, {2026, 12, 10}, 1, false}, // a day ahead of the clock
    };
    for (const auto &c : cases)
        EXPECT_EQ(OlderThan(c.day, c.today, c.term), c.older)
            << c.day.toString(Qt::ISODate).toStdString() << " "
            << c.today.toString(Qt::ISODate).toStdString();
}

TEST(PendingRules, EndedMonthsAndSemesters)
{
    const struct
    {
        QDate today;
        QList<int> months;
        int semester, year;
    } cases[] = {
        {{2026, 1, 1}, {}, 2, 2025}, // January: no month of the year has ended
        {{2026, 1, 31}, {}, 2, 2025},
        {{2026, 2, 1}, {1}, 2, 2025},
        {{2026, 3, 31}, {1, 2}, 2, 2025}, // the month's last day: not ended yet
        {{2026, 4, 1}, {1, 2, 3}, 2, 2025},
        {{2026, 6, 30}, {1, 2, 3, 4, 5}, 2, 2025}, // the first semester has not ended
        {{2026, 7, 1}, {1, 2, 3, 4, 5, 6}, 1, 2026},
        {{2026, 12, 31}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, 2026},
    };
    for (const auto &c : cases) {
        const std::string day = c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(EndedMonths(c.today), c.months) << day;
        EXPECT_EQ(LastEndedSemester(c.today), std::make_pair(c.semester, c.year)) << day;
    }
}

TEST(PendingRules, TextsOfCounts)
{
    const struct
    {
        int count;
        const char *text;
    } cases[] = {{1, "1 cerere"},        {2, "2 cereri"},        {19, "19 cereri"},
                 {20, "20 de cereri"},   {101, "101 cereri"},    {119, "119 cereri"},
                 {120, "120 de cereri"}, {200, "200 de cereri"}, {1000, "1000 de cereri"}};
    for (const auto &c : cases)
        EXPECT_EQ(CountText(c.count, "cerere", "cereri"), c.text);
}

// Requests: only the numbered kinds, only without a disposition number
// (blank or 0), counted by kind, at the term's boundary.
TEST_F(Pending, RequestsWithoutDispositionByKind)
{
    const QDate today(2026, 4, 10);
    request("3", {2026, 3, 10});     // 31 days, NRDISP 0
    request("3", {2025, 11, 2}, -1); // blank NRDISP
    request("3", {2026, 3, 11});     // 30 days: not yet
    request("3", {2026, 1, 5}, 17);  // numbered
    request("4", {2026, 3, 1});
    request("A", {2025, 1, 1});  // kind 1 gets no dispositions
    request("AI", {2025, 1, 1}); // idem
    const QList<PendingItem> items = FindPending(workspace(), today);
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0].kind, PendingKind::Dispositions);
    EXPECT_EQ(items[0].requestKind, 2);
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[0].term, 30);
    EXPECT_EQ(items[0].text, "Alocatie pentru copii nou-nascuti: 2 cereri fara numar de dispozitie, mai "
                             "vechi de 30 de zile");
    EXPECT_EQ(items[0].where, QString::fromUtf8("Cereri › Numerotare dispozitii"));
    EXPECT_EQ(items[0].path, NumberingPath());
    // Where the list opens: the oldest (of 2025, NR 3), and the highest
    // number pending in its year.
    EXPECT_EQ(items[0].firstNr, 3);
    EXPECT_EQ(items[0].firstDate, QDate(2025, 11, 2));
    EXPECT_EQ(items[0].lastNr, 3);
    EXPECT_GT(items[0].firstId, 0);
    EXPECT_EQ(items[1].firstNr, 6);
    EXPECT_EQ(items[1].firstDate, QDate(2026, 3, 1));
    EXPECT_EQ(items[1].lastNr, 6);
    EXPECT_EQ(items[1].kind, PendingKind::Dispositions);
    EXPECT_EQ(items[1].requestKind, 3);
    EXPECT_EQ(items[1].count, 1);
    EXPECT_EQ(items[1].text,
              "Trusou pentru nou-nascuti: 1 cerere fara numar de dispozitie, mai vechi de 30 de zile");

    // The term is the workspace's: at 40 days only the older two remain.
    EXPECT_EQ(item(today, PendingKind::Dispositions, 2, 40)->count, 1);
    EXPECT_FALSE(item(today, PendingKind::Dispositions, 3, 40));
    // A day later the one of 30 days is pending as well.
    EXPECT_EQ(item(today.addDays(1), PendingKind::Dispositions, 2)->count, 3);
}

// A data folder without a journal: every ended month, the last semester and
// the backup are pending, and no journal is created by reading.
TEST_F(Pending, NoJournalAtAll)
{
    const QList<PendingItem> items = FindPending(workspace(), QDate(2026, 4, 1));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].kind, PendingKind::MinistryReport);
    EXPECT_EQ(items[0].months, (QList<int>{1, 2, 3}));
    EXPECT_EQ(items[0].count, 3);
    EXPECT_EQ(items[0].year, 2026);
    EXPECT_EQ(items[0].text,
              "Raportarea la Ministerul Muncii nefacuta pentru 3 luni din 2026: ianuarie, februarie, martie");
    EXPECT_EQ(
        items[0].where,
        QString::fromUtf8("Rapoarte › Alocatie pentru copii nou-nascuti › Raportare Ministerul Muncii"));
    EXPECT_EQ(items[1].kind, PendingKind::Statistics);
    EXPECT_EQ(items[1].semester, 2);
    EXPECT_EQ(items[1].year, 2025);
    EXPECT_EQ(items[1].text, "Situatia statistica semestriala nefacuta pentru semestrul 2 din 2025");
    EXPECT_EQ(items[1].where,
              QString::fromUtf8("Rapoarte › Trusou pentru nou-nascuti › Situatie statistica semestriala"));
    EXPECT_EQ(items[2].kind, PendingKind::Backup);
    EXPECT_FALSE(items[2].lastBackup);
    EXPECT_EQ(items[2].text, "Nu exista nicio salvare a datelor in jurnal");
    EXPECT_EQ(items[2].where, QString::fromUtf8("Salvare › Salveaza baza de date"));
    EXPECT_FALSE(QFileInfo::exists(JournalPath(dir.path())));

    // In January no month has ended yet.
    EXPECT_FALSE(item(QDate(2026, 1, 31), PendingKind::MinistryReport));
}

// The months: a report of another year does not count; a month whose
// report was made leaves the list; the current month joins it once ended.
TEST_F(Pending, MonthsWithoutTheirReport)
{
    event(JournalEvent::MinistryReport, "LUNA", "01.2026", {2026, 2, 3});
    event(JournalEvent::MinistryReport, "LUNA", "3.2026", {2026, 4, 2}); // without the leading zero
    event(JournalEvent::MinistryReport, "LUNA", "02.2025", {2026, 4, 2});
    event(JournalEvent::Statistics, "LUNA", "02.2026", {2026, 4, 2}); // another kind of event
    const struct
    {
        QDate today;
        QList<int> months;
    } cases[] = {
        {{2026, 1, 31}, {}}, {{2026, 2, 28}, {}},    {{2026, 3, 1}, {2}}, {{2026, 3, 31}, {2}},
        {{2026, 4, 1}, {2}}, {{2026, 5, 1}, {2, 4}}, {{2027, 1, 15}, {}},
    };
    for (const auto &c : cases) {
        const auto found = item(c.today, PendingKind::MinistryReport);
        EXPECT_EQ(found ? found->months : QList<int>{}, c.months)
            << c.today.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(item({2026, 3, 1}, PendingKind::MinistryReport)->text,
              "Raportarea la Ministerul Muncii nefacuta pentru 1 luna din 2026: februarie");
}

// The semester: on 30 June the second of last year is due, on 1 July the
// first of this year.
TEST_F(Pending, SemesterWithoutItsStatistics)
{
    event(JournalEvent::Statistics, "SEMESTRU", "2.2025", {2026, 1, 12});
    const struct
    {
        QDate today;
        int semester, year; // 0: nothing pending
    } cases[] = {
        {{2026, 1, 1}, 0, 0},      {{2026, 6, 30}, 0, 0},     {{2026, 7, 1}, 1, 2026},
        {{2026, 12, 31}, 1, 2026}, {{2025, 12, 31}, 1, 2025}, {{2027, 1, 1}, 2, 2026},
    };
    for (const auto &c : cases) {
        const auto found = item(c.today, PendingKind::Statistics);
        const std::string day = c.today.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(bool(found), c.semester != 0) << day;
        if (found) {
            EXPECT_EQ(found->semester, c.semester) << day;
            EXPECT_EQ(found->year, c.year) << day;
            EXPECT_EQ(found->count, 1) << day;
        }
    }
    event(JournalEvent::Statistics, "SEMESTRU", "1.2026", {2026, 7, 3});
    EXPECT_FALSE(item({2026, 7, 3}, PendingKind::Statistics));
}

// The backup: the latest SALVARE event, older than the term is pending.
TEST_F(Pending, AgeOfTheLastBackup)
{
    event(JournalEvent::Backup, "FISIER", "/arhive/a.kov", {2026, 11, 20});
    event(JournalEvent::Backup, "FISIER", "/arhive/b.kov", {2026, 12, 3});
    event(JournalEvent::Restore, "FISIER", "/arhive/c.kov", {2026, 12, 9}); // no backup
    const struct
    {
        QDate today;
        int age; // -1: not pending
    } cases[] = {{{2026, 12, 3}, -1}, {{2026, 12, 10}, -1}, {{2026, 12, 11}, 8}, {{2027, 1, 2}, 30}};
    for (const auto &c : cases) {
        const auto found = item(c.today, PendingKind::Backup);
        const std::string day = c.today.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(bool(found), c.age >= 0) << day;
        if (found) {
            EXPECT_EQ(found->count, c.age) << day;
            EXPECT_EQ(found->lastBackup, QDate(2026, 12, 3)) << day;
        }
    }
    EXPECT_EQ(item({2026, 12, 11}, PendingKind::Backup)->text,
              "Ultima salvare a datelor este din 03.12.2026, de acum 8 zile (termen: 7 zile)");
    // A term of 10 days: 8 days is within it.
    bool backupPending = false;
    for (const PendingItem &i : FindPending(workspace(30, 10), {2026, 12, 11}))
        backupPending |= i.kind == PendingKind::Backup;
    EXPECT_FALSE(backupPending);
}

// A journal with everything done: nothing is pending.
TEST_F(Pending, NothingPendingWhenAllIsDone)
{
    request("3", {2026, 6, 1}, 12);
    request("4", {2026, 6, 25}); // 23 days old
    for (int month = 1; month <= 6; ++month)
        event(JournalEvent::MinistryReport, "LUNA", MonthLine(month, 2026).after, {2026, 7, 2});
    event(JournalEvent::Statistics, "SEMESTRU", SemesterLine(1, 2026).after, {2026, 7, 2});
    event(JournalEvent::Backup, "FISIER", "/arhive/a.kov", {2026, 7, 17});
    EXPECT_TRUE(FindPending(workspace(), QDate(2026, 7, 18)).isEmpty());
}

// The events as the program records them (the ministry report and the
// statistics produced, a backup made) resolve their items.
TEST_F(Pending, EventsAsTheProgramRecordsThem)
{
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(FindPending(workspace(), today).isEmpty());
    for (int month : EndedMonths(today))
        RecordProduced(db, dir.path(), JournalEvent::MinistryReport, MonthLine(month, today.year()),
                       dir.file("XLS0.xls"));
    const auto [semester, year] = LastEndedSemester(today);
    RecordProduced(db, dir.path(), JournalEvent::Statistics, SemesterLine(semester, year), dir.file("0.rtf"));
    EXPECT_EQ(RecordBackup(db, dir.path(), dir.file("date.kov"), 3), "");
    const QList<PendingItem> left = FindPending(workspace(), today);
    EXPECT_TRUE(left.isEmpty()) << left.value(0).text.toStdString();
}

class NewOffice : public Pending
{
protected:
    NewOffice() { officeSince = QDate(); }
};

// A new office owes what fell due after its first request: the months from
// that month on, the semester only once one ended after it, a backup once
// the office is older than the term.
TEST_F(NewOffice, OwesNothingBeforeItsFirstRequest)
{
    request("AI", {2026, 3, 15});
    const auto months = [this](const QDate &today) {
        const auto found = item(today, PendingKind::MinistryReport);
        return found ? found->months : QList<int>{};
    };
    EXPECT_EQ(months({2026, 3, 31}), QList<int>{});
    EXPECT_EQ(months({2026, 4, 1}), QList<int>{3});
    EXPECT_EQ(months({2026, 8, 1}), (QList<int>{3, 4, 5, 6, 7}));
    EXPECT_FALSE(item({2026, 5, 1}, PendingKind::Statistics)); // the second semester of 2025: before it
    ASSERT_TRUE(item({2026, 7, 1}, PendingKind::Statistics));
    EXPECT_EQ(item({2026, 7, 1}, PendingKind::Statistics)->semester, 1);
    EXPECT_FALSE(item({2026, 3, 22}, PendingKind::Backup)); // 7 days: within the term
    EXPECT_TRUE(item({2026, 3, 23}, PendingKind::Backup));
    // The requests of a new office are counted as anywhere.
    request("3", {2026, 3, 16});
    EXPECT_EQ(item({2026, 5, 1}, PendingKind::Dispositions, 2)->count, 1);
}

// A data folder made today, with no request: nothing is owed today, and a
// week and a day later only the backup and the months after today's.
TEST_F(NewOffice, AnEmptyFolderMadeTodayOwesNothing)
{
    const QDate today = QDate::currentDate();
    const QList<PendingItem> now = FindPending(workspace(), today);
    EXPECT_TRUE(now.isEmpty()) << now.value(0).text.toStdString();
    if (!QFileInfo(dir.path()).birthTime().isValid())
        GTEST_SKIP() << "the file system does not say when a folder was made";
    const QDate later = today.addDays(8);
    QList<int> owed;
    for (int month : EndedMonths(later))
        if (later.year() > today.year() || month >= today.month())
            owed << month;
    const auto found = item(later, PendingKind::MinistryReport);
    EXPECT_EQ(found ? found->months : QList<int>{}, owed);
    EXPECT_TRUE(item(later, PendingKind::Backup));
}

// A data folder without its request table cannot be read.
TEST(PendingData, MissingRequestTableFails)
{
    ScratchDir dir;
    Database db;
    const Workspace ws{&db, dir.path(), dir.path(), {}};
    EXPECT_THROW(FindPending(ws, QDate(2026, 7, 18)), Error);
}

} // namespace
