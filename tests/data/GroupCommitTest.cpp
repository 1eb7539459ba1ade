// Two tables changed in one transaction (a request and its line in the
// journal of changes, say) are changed together or not at all: ended at
// every fixed point of the commit, the next open finds both as before or
// both as after, never one of each.

#include "DbfTestSupport.h"
#include "KillFixture.h"
#include "data/Journal.h"
#include "data/TableBackup.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/Query.h"
#include "requests/RequestList.h"
#include "requests/RequestRecord.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

class GroupCommit : public Kill
{
protected:
    void SetUp() override
    {
        Kill::SetUp();
        first = inData(QStringLiteral("Cereri.dbf"));
        second = inData(QStringLiteral("Jurnal.dbf"));
        oldFirst = writeWideTable(first, 2000, 0);
        oldSecond = writeWideTable(second, 50, 0);
    }

    // Changes every record of the first table and adds one to the second.
    static void change(const QString &first, const QString &second, bool fail = false)
    {
        Database db;
        db.attach(QStringLiteral("a"), first);
        db.attach(QStringLiteral("b"), second);
        Transaction tx(db);
        db.exec(QStringLiteral("UPDATE a SET CUANTUM = CUANTUM + 1"));
        db.exec(QStringLiteral("INSERT INTO b (IDCERERE, SUBSEMN) VALUES (?, ?)"),
                {9999, QStringLiteral("JURNAL")});
        if (fail)
            throw Error(QStringLiteral("oprit"));
        tx.commit();
    }

    QStringList groupFiles() const
    {
        return QDir(DataDir()).entryList({QStringLiteral("*-jurnal-grup-*")}, QDir::Files);
    }

    QString first, second;
    QByteArray oldFirst, oldSecond;
};

TEST_F(GroupCommit, BothTablesChangeTogetherAndNothingIsLeftBeside)
{
    change(first, second);
    EXPECT_FALSE(sameTable(readAll(first), oldFirst));
    EXPECT_EQ(dbf::Table::open(second)->recordCount(), 51);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("Jurnal.dbf")});

    // A failure before the commit puts both back, group file and journals gone.
    writeAll(first, oldFirst);
    writeAll(second, oldSecond);
    EXPECT_THROW(change(first, second, true), Error);
    EXPECT_TRUE(readAll(first) == oldFirst);
    EXPECT_TRUE(readAll(second) == oldSecond);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("Jurnal.dbf")});
}

// The points: the group file written (1), each table flushed and named in
// its journal (2, 3), the group file removed (4: the commit). Before the
// commit both tables are put back, after it both keep the change; opened
// in either order.
TEST_F(GroupCommit, KilledAtEveryPointOfTheCommit)
{
    const auto run = [&] { change(first, second); };
    run();
    const QByteArray newFirst = readAll(first), newSecond = readAll(second);

    for (int k = 1; k <= 4; ++k) {
        for (bool secondFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "point " << k << (secondFirst ? ", second opened first" : ""));
            writeAll(first, oldFirst);
            writeAll(second, oldSecond);
            ASSERT_TRUE(crashedAt(run, QStringLiteral("dbf-group:%1").arg(k)));
            EXPECT_TRUE(QFile::exists(dbf::journalPath(first)));
            EXPECT_TRUE(QFile::exists(dbf::journalPath(second)));
            EXPECT_EQ(groupFiles().size(), k < 4 ? 1 : 0);
            if (secondFirst)
                dbf::Table::open(second, dbf::Mode::ReadWrite);
            dbf::Table::open(first);
            dbf::Table::open(second);
            const bool committed = k == 4;
            EXPECT_TRUE(sameTable(readAll(first), committed ? newFirst : oldFirst));
            EXPECT_TRUE(sameTable(readAll(second), committed ? newSecond : oldSecond));
            EXPECT_EQ(leftovers(), QStringList{QStringLiteral("Jurnal.dbf")})
                << "journals or group file left";
        }
    }
    writeAll(first, oldFirst);
    writeAll(second, oldSecond);
    EXPECT_FALSE(crashedAt(run, QStringLiteral("dbf-group:5")));
    EXPECT_TRUE(sameTable(readAll(first), newFirst));
}

// A third table joins the group: the group file grows by its journal.
// The points: the group file written with the second journal (1), grown
// with the third (2), the three journals named (3-5), the group file
// removed (6: the commit).
TEST_F(GroupCommit, ThreeTablesKilledAtEveryPoint)
{
    const QString third = inData(QStringLiteral("Lucru.dbf"));
    const QByteArray oldThird = writeWideTable(third, 20, 0);
    const auto run = [&] {
        Database db;
        db.attach(QStringLiteral("a"), first);
        db.attach(QStringLiteral("b"), second);
        db.attach(QStringLiteral("c"), third);
        Transaction tx(db);
        db.exec(QStringLiteral("UPDATE a SET CUANTUM = CUANTUM + 1"));
        db.exec(QStringLiteral("INSERT INTO b (IDCERERE) VALUES (?)"), {9999});
        db.exec(QStringLiteral("DELETE FROM c WHERE IDCERERE % 2 = 0"));
        tx.commit();
    };
    run();
    const QByteArray newFirst = readAll(first), newSecond = readAll(second), newThird = readAll(third);
    ASSERT_FALSE(sameTable(newThird, oldThird));

    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        writeAll(first, oldFirst);
        writeAll(second, oldSecond);
        writeAll(third, oldThird);
        ASSERT_TRUE(crashedAt(run, QStringLiteral("dbf-group:%1").arg(k)));
        EXPECT_EQ(groupFiles().size(), k < 6 ? 1 : 0);
        dbf::Table::open(third);
        dbf::Table::open(first);
        dbf::Table::open(second);
        const bool committed = k == 6;
        EXPECT_TRUE(sameTable(readAll(first), committed ? newFirst : oldFirst));
        EXPECT_TRUE(sameTable(readAll(second), committed ? newSecond : oldSecond));
        EXPECT_TRUE(sameTable(readAll(third), committed ? newThird : oldThird));
        EXPECT_EQ(leftovers(), QStringList({QStringLiteral("Jurnal.dbf"), QStringLiteral("Lucru.dbf")}))
            << "journals or group file left";
    }
}

// A reader's lock finds the crashed change first, as an open does.
TEST_F(GroupCommit, AReaderPutsBackAChangeCutShort)
{
    ASSERT_TRUE(crashedAt([&] { change(first, second); }, QStringLiteral("dbf-group:3")));
    Database db;
    db.attach(QStringLiteral("b"), second);
    Query q(db);
    q.open(QStringLiteral("SELECT COUNT(*) FROM b"));
    EXPECT_EQ(q.value(0).toInt(), 50);
    dbf::ReadLock::take(first);
    EXPECT_TRUE(readAll(first) == oldFirst);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("Jurnal.dbf")});
}

// A group file whose journals are all gone is removed at the next recovery;
// one cut short (never named by a journal) or one whose journals are still
// there (a change being committed) is left alone. Backups never carry them.
TEST_F(GroupCommit, LeftoverGroupFilesAndBackups)
{
    const QString finished = first + QStringLiteral("-jurnal-grup-00000000000000a1");
    const QString cut = first + QStringLiteral("-jurnal-grup-00000000000000a2");
    const QString live = first + QStringLiteral("-jurnal-grup-00000000000000a3");
    writeAll(finished, "KOVGRUP1\n" + inData(QStringLiteral("X.dbf-jurnal")).toUtf8() + "\n");
    writeAll(cut, "KOVGRUP1\n" + inData(QStringLiteral("Y.dbf-")).toUtf8());
    writeAll(inData(QStringLiteral("Z.dbf-jurnal")), "");
    writeAll(live, "KOVGRUP1\n" + inData(QStringLiteral("Z.dbf-jurnal")).toUtf8() + "\n");
    ASSERT_TRUE(crashedAt([&] { change(first, second); }, QStringLiteral("dbf-group:1")));
    dbf::Table::open(first);
    EXPECT_FALSE(QFile::exists(finished));
    EXPECT_TRUE(QFile::exists(cut));
    EXPECT_TRUE(QFile::exists(live));

    const QStringList kept = WithoutTableJournals(
        {QStringLiteral("Cereri.dbf"), QStringLiteral("Jurnal.dbf"), QStringLiteral("Cereri.dbf-jurnal"),
         QStringLiteral("Cereri.dbf-jurnal-grup-00000000000000a2"), QStringLiteral("Kovara.ini")});
    EXPECT_EQ(kept, QStringList({QStringLiteral("Cereri.dbf"), QStringLiteral("Jurnal.dbf"),
                                 QStringLiteral("Kovara.ini")}));
}

} // namespace

namespace {

// A clerk's change of a request and its event in the journal of changes,
// ended at every fixed point of the writes and of the commit: the next
// open finds both or neither.
TEST_F(Kill, ARequestChangeAndItsJournalEventBothOrNeither)
{
    CreateRequestTable();
    RequestRecord r;
    r.DINDATA = QDate(2026, 3, 2);
    r.NR = 1;
    r.TIP = QStringLiteral("3");
    r.SUBSEMN = QStringLiteral("POPESCU");
    r.CUANTUM = 150;
    AddRequest(r);
    Database::shared().detachAll();
    const QByteArray oldRequests = readAll(RequestTablePath());
    const QByteArray oldJournal = readAll(JournalPath(DataDir()));

    const auto run = [&] {
        RequestRecord changed = r;
        changed.CUANTUM = 200;
        ChangeRequest(changed);
    };
    // CUANTUM of the request and the journal's rows, as a fresh process reads them.
    const auto state = [&] {
        Database db;
        Query q(db);
        q.open(QStringLiteral("SELECT CUANTUM FROM %1").arg(RequestTableIn(db, RequestTablePath())));
        const qint64 amount = q.integer(QStringLiteral("CUANTUM"));
        q.open(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE EVENIMENT = 'MODIFICARE'")
                   .arg(JournalTableIn(db, DataDir())));
        return std::make_pair(amount, q.integer(QStringLiteral("N")));
    };

    int crashes = 0;
    for (const char *point : {"dbf-write", "dbf-group"}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE(testing::Message() << point << ":" << k);
            writeAll(RequestTablePath(), oldRequests);
            writeAll(JournalPath(DataDir()), oldJournal);
            if (!crashedAt(run, QStringLiteral("%1:%2").arg(QLatin1String(point)).arg(k)))
                break;
            ++crashes;
            const auto [amount, events] = state();
            EXPECT_TRUE((amount == 150 && events == 0) || (amount == 200 && events == 1))
                << "amount " << amount << " with " << events << " events";
            EXPECT_EQ(QDir(DataDir()).entryList({QStringLiteral("*jurnal*")}, QDir::Files),
                      QStringList{QStringLiteral("Jurnal.dbf")})
                << "journals or group file left";
        }
    }
    // The rows written (the request, the journal's rows) and the four
    // points of the group's commit.
    EXPECT_GE(crashes, 7) << "the writes and the commit were not all reached";
    const auto [amount, events] = state();
    EXPECT_EQ(amount, 200);
    EXPECT_EQ(events, 1);
}

} // namespace
