// Two tables changed in one transaction (a request and its line in the
// journal of changes, say) are changed together or not at all: ended at
// every fixed point of the commit, the next open finds both as before or
// both as after, never one of each.

#include "DbfTestSupport.h"
#include "KillFixture.h"
#include "data/TableBackup.h"
#include "engines/dbf/Query.h"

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
