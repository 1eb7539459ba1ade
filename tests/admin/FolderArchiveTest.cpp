// The restore never takes back the journal: every event recorded before it
// stays as it was, the archive's events the journal lacks come back with new
// numbers, and the restore's own event follows with a number of its own. The
// journal is read back by dbfread, a reader nobody here wrote.

#include "admin/FolderArchive.h"
#include "ArchiveTestUtil.h"
#include "admin/AdminJournal.h"
#include "data/Journal.h"
#include "data/RequestTable.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace kovara::test {
namespace {

class FolderArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(data);
        dbf::Table::create(data + QStringLiteral("/Cereri.dbf"), RequestTableColumns());
        writeAll(data + QStringLiteral("/Kovara.ini"), "[INDEX]\r\nIDCERERE=7\r\n");
    }
    void TearDown() override { db.detachAll(); }

    void record(const char *constant, const char *value)
    {
        ASSERT_EQ(RecordEvent(db, data, JournalEvent::Constants,
                              {{0, QString::fromLatin1(constant), {}, QString::fromLatin1(value)}}),
                  QString());
        db.detachAll();
    }

    // Each row as dbfread reads it: "NREVEN|EVENIMENT|COLOANA|NOU".
    QStringList journalRows()
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, dbfread\n"
                                "t = dbfread.DBF(sys.argv[1], encoding='cp1250')\n"
                                "for r in t: print(r['NREVEN'], r['EVENIMENT'], r['COLOANA'], r['NOU'], "
                                "sep='|')\n"),
                 JournalPath(data)});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The rows of the restore's event numbered `n`.
    QStringList restoreRows(qint64 n, int files) const
    {
        const QString number = QString::number(n);
        return {number + QStringLiteral("|RESTAURARE|FISIER|") + QDir::toNativeSeparators(kov),
                number + QStringLiteral("|RESTAURARE|FISIERE|") + QString::number(files)};
    }

    static bool dbfreadHere()
    {
        return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), QStringLiteral("import dbfread")}) == 0;
    }

    Database db;
    ScratchDir dir;
    const QString data = dir.file(QStringLiteral("Data"));
    const QString kov = dir.file(QStringLiteral("luni.kov"));
};

// An older backup restored: the events after it stay, and the restore's
// event takes the next number.
TEST_F(FolderArchive, RestoreKeepsTheLaterEventsAndAddsItsOwn)
{
    KOVARA_NEEDS(dbfreadHere(), "python3 with dbfread");
    record("PRIMAR", "IONESCU");
    const BackupResult saved = BackupDataFolder(db, data, kov);
    ASSERT_EQ(saved.files, 3);
    db.detachAll();
    record("PRIMAR", "POPESCU");
    record("CF", "123");
    const QStringList before = journalRows();
    ASSERT_EQ(before.size(), 5); // PRIMAR, SALVARE (2 rows), PRIMAR, CF
    const QByteArray bytesBefore = readAll(JournalPath(data));

    const RestoreResult restored = RestoreDataFolder(data, kov);
    EXPECT_EQ(restored.files, 3);
    EXPECT_EQ(restored.event, 6);
    EXPECT_EQ(journalRows(), before + restoreRows(6, 3));
    // The rows before are the same bytes: nothing of them was rewritten.
    const QByteArray after = readAll(JournalPath(data));
    const qint64 header = dbf::Table::open(JournalPath(data))->headerLength();
    const qint64 records = 5 * (1 + 8 + 8 + 10 + 20 + 20 + 12 + 10 + 10 + 10 + 100 + 100);
    EXPECT_EQ(after.mid(header, records), bytesBefore.mid(header, records));
}

// Events the archive holds and the journal lacks (a journal replaced since)
// come back after the journal's own, each numbered anew.
TEST_F(FolderArchive, TheArchivesEventsTheJournalLacksAreKept)
{
    KOVARA_NEEDS(dbfreadHere(), "python3 with dbfread");
    record("PRIMAR", "IONESCU");
    record("CF", "1");
    ASSERT_EQ(BackupDataFolder(db, data, kov).files, 3);
    db.detachAll();
    QFile::remove(JournalPath(data));
    record("LOCALIT", "BRAN");

    RestoreDataFolder(data, kov);
    EXPECT_EQ(journalRows(), QStringList({QStringLiteral("1|CONSTANTE|LOCALIT|BRAN"),
                                          QStringLiteral("2|CONSTANTE|PRIMAR|IONESCU"),
                                          QStringLiteral("3|CONSTANTE|CF|1")}) +
                                 restoreRows(4, 3));
}

// A backup from before the journal existed: the journal keeps its rows as
// they were; the restore's event follows them.
TEST_F(FolderArchive, AJournallessArchiveLeavesTheJournalAsItWas)
{
    KOVARA_NEEDS(dbfreadHere(), "python3 with dbfread");
    writeAll(kov, handArchive({{"Data\\Cereri.dbf", readAll(data + QStringLiteral("/Cereri.dbf"))},
                               {"Data\\Kovara.ini", "[INDEX]\r\nIDCERERE=2\r\n"}}));
    record("PRIMAR", "IONESCU");
    record("CF", "9");
    const QStringList before = journalRows();

    RestoreDataFolder(data, kov);
    EXPECT_EQ(journalRows(), before + restoreRows(3, 2));
    EXPECT_EQ(readAll(data + QStringLiteral("/Kovara.ini")), "[INDEX]\r\nIDCERERE=2\r\n");
}

// Commit and group files an older archive holds are not restored: they
// would take back a change at the next open.
TEST_F(FolderArchive, CommitFilesOfAnOlderArchiveStayOut)
{
    writeAll(kov, handArchive({{"Data\\Cereri.dbf", readAll(data + QStringLiteral("/Cereri.dbf"))},
                               {"Data\\Cereri.dbf-jurnal", "vechi"},
                               {"Data\\Cereri.dbf-jurnal-grup-12-ab", "grup"},
                               {"Data\\Kovara.ini", "[INDEX]\r\nIDCERERE=2\r\n"}}));
    const RestoreResult restored = RestoreDataFolder(data, kov);
    EXPECT_EQ(restored.files, 2);
    QStringList names = QDir(data).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral(".kovara-scriere"));
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Cereri.dbf"), QStringLiteral("Jurnal.dbf"),
                                  QStringLiteral("Kovara.ini")}));
}

} // namespace
} // namespace kovara::test
