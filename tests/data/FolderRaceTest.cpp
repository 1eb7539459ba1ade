// Two and more processes changing one data folder: each change holds the
// folder's writer lock for its whole length, so a restore or a backup never
// cuts into a numbering run, two processes adding requests never give one
// number twice, and a second numbering hears that one is running.

#include "ChildProcess.h"
#include "DbfTestSupport.h"
#include "KillFixture.h"
#include "admin/FolderArchive.h"
#include "base/WriterLock.h"
#include "data/Journal.h"
#include "data/Settings.h"
#include "engines/archive/Archive.h"
#include "engines/dbf/Query.h"
#include "requests/RequestJournal.h"
#include "requests/RequestList.h"
#include "requests/RequestRecord.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <cstdio>

namespace kovara::test {
namespace {

const QString kNumbering = QStringLiteral("numerotarea dispozitiilor");

// args: program folder, number of requests, file for the count reported,
// and how long to wait before the run (ms; none when absent).
KOVARA_CHILD_WORK(numbering)
{
    setProgramDir(args.at(0));
    if (args.size() > 3)
        QThread::msleep(args.at(3).toULong());
    const int done = NumberDispositions(WholeNumberingRange(args.at(1).toInt()));
    writeAll(args.at(2), QByteArray::number(done));
}

// args: program folder, how many requests to add, first NR.
KOVARA_CHILD_WORK(adder)
{
    setProgramDir(args.at(0));
    const int first = args.at(2).toInt();
    for (int i = 0; i < args.at(1).toInt(); ++i) {
        RequestRecord r;
        r.DINDATA = QDate(2024, 5, 2);
        r.NR = first + i;
        r.TIP = QStringLiteral("3");
        r.SUBSEMN = QStringLiteral("ADAUGAT %1").arg(first + i);
        AddRequest(r);
        QThread::msleep(1); // a clerk's requests come one at a time
    }
}

// args: folder, the change in words, how long to hold the lock (ms).
// args: program folder, first and last IDCERERE: each request of them that
// exists gets a new address, every third is deleted.
KOVARA_CHILD_WORK(changer)
{
    setProgramDir(args.at(0));
    for (qint64 id = args.at(1).toLongLong(); id <= args.at(2).toLongLong(); ++id) {
        Query row(Database::shared());
        row.open(QStringLiteral("SELECT * FROM %1 WHERE IDCERERE = ?").arg(RequestTable()), {id});
        if (row.eof())
            continue;
        RequestRecord r = RequestFromQuery(row);
        row.close();
        if (id % 3 == 0) {
            DeleteRequest(id);
        } else {
            r.ADRESA = QStringLiteral("STR. SCHIMBATA NR. %1").arg(id);
            ChangeRequest(r);
        }
        QThread::msleep(1);
    }
}

KOVARA_CHILD_WORK(holder)
{
    const WriterLock lock = WriterLock::take(args.at(0), args.at(1));
    QThread::msleep(args.at(2).toULong());
}

// Waits until another process holds the folder's lock for `change`.
bool writerRunning(const QString &folder, const QString &change)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (const auto w = RunningWriter(folder); w && w->change == change)
            return true;
        QThread::msleep(2);
    }
    return false;
}

// The journal's events: NREVEN -> EVENIMENT.
QMap<qint64, QString> journalEvents(const QString &dataDir)
{
    QMap<qint64, QString> events;
    const QString path = JournalPath(dataDir);
    if (!QFileInfo::exists(path))
        return events;
    auto t = dbf::Table::open(path);
    const dbf::Field nr = t->fields().at(t->fieldIndex("NREVEN"));
    const dbf::Field kind = t->fields().at(t->fieldIndex("EVENIMENT"));
    for (qint64 r = 0; r < t->recordCount(); ++r) {
        const QByteArray rec = t->readRecord(r);
        events.insert(dbf::decodeField(nr, dbf::fieldBytes(nr, rec)).toLongLong(),
                      dbf::decodeField(kind, dbf::fieldBytes(kind, rec)).toString().trimmed());
    }
    return events;
}

using Requests = QMap<qint64, QMap<QString, QString>>;

// The requests as the journal tells them: every event of Jurnal.dbf
// replayed in its order (a new request's values, a change's and a
// numbering's new values, a deletion) over the requests there were before
// the journal began, IDCERERE -> column -> value, empty values left out.
Requests replayJournal(const QString &dataDir, Requests requests)
{
    auto t = dbf::Table::open(JournalPath(dataDir));
    auto text = [&t](const QByteArray &rec, const char *name) {
        const dbf::Field f = t->fields().at(t->fieldIndex(name));
        return dbf::decodeField(f, dbf::fieldBytes(f, rec)).toString().trimmed();
    };
    for (qint64 r = 0; r < t->recordCount(); ++r) {
        const QByteArray rec = t->readRecord(r);
        const qint64 id = text(rec, "IDCERERE").toLongLong();
        const QString kind = text(rec, "EVENIMENT");
        if (id <= 0)
            continue;
        if (kind == QLatin1String("STERGERE")) {
            requests.remove(id);
            continue;
        }
        EXPECT_TRUE(kind == QLatin1String("ADAUGARE") || kind == QLatin1String("MODIFICARE") ||
                    kind == QLatin1String("NUMEROTARE"))
            << kind.toStdString();
        const QString column = text(rec, "COLOANA"), value = text(rec, "NOU");
        if (value.isEmpty())
            requests[id].remove(column);
        else
            requests[id][column] = value;
    }
    return requests;
}

// The requests of the table as the journal writes their values.
Requests storedRequests()
{
    Requests requests;
    Query ids(Database::shared());
    ids.open(QStringLiteral("SELECT IDCERERE FROM %1").arg(RequestTable()));
    for (ids.first(); !ids.eof(); ids.next()) {
        const qint64 id = ids.integer(QStringLiteral("IDCERERE"));
        for (const auto &[column, value] : ReadRequestTexts(Database::shared(), RequestTable(), id))
            if (!value.isEmpty())
                requests[id][column] = value;
    }
    return requests;
}

qint64 numberOf(const QMap<qint64, QString> &events, const QString &kind)
{
    for (auto it = events.cbegin(); it != events.cend(); ++it)
        if (it.value() == kind)
            return it.key();
    return 0;
}

// How many requests of the table have a disposition number.
int numbered(const QString &table)
{
    auto t = dbf::Table::open(table);
    const dbf::Field f = t->fields().at(t->fieldIndex("NRDISP"));
    int n = 0;
    for (qint64 r = 0; r < t->recordCount(); ++r)
        n += dbf::decodeField(f, dbf::fieldBytes(f, t->readRecord(r))).toLongLong() > 0;
    return n;
}

class FolderRace : public Kill
{
protected:
    void SetUp() override
    {
        Kill::SetUp();
        setWriterLockWait(60000);
    }
    // The folder of `count` un-numbered requests, without a journal, and an
    // archive of it.
    QString freshFolder(int count, const QString &archive)
    {
        numberingTable(count);
        BackupDataFolder(Database::shared(), DataDir(), archive);
        Database::shared().detachAll();
        QFile::remove(JournalPath(DataDir())); // the backup's own event
        return archive;
    }
    QString result = scratch.file(QStringLiteral("numerotate.txt"));
};

// A restore started while a numbering runs waits for it: the numbering's
// 4,000 requests and its event are stored before the restore swaps the
// files, and the journal keeps that event, then the restore's.
TEST_F(FolderRace, RestoreWaitsForANumberingRun)
{
    const int count = 4000;
    const QString kov = freshFolder(count, scratch.file(QStringLiteral("inainte.kov")));
    Database::shared().detachAll();
    ChildProcess run;
    ASSERT_TRUE(run.start("numbering", {scratch.path(), QString::number(count), result}));
    ASSERT_TRUE(writerRunning(DataDir(), kNumbering));
    QStringList told;
    const RestoreResult restored =
        RestoreDataFolder(DataDir(), kov, {}, [&](const QString &text) { told << text; });
    EXPECT_EQ(run.wait(), 0);
    EXPECT_EQ(readAll(result), QByteArray::number(count)) << "the numbering ended before the restore began";
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(kNumbering)) << told.first().toStdString();
    const auto events = journalEvents(DataDir());
    const qint64 numberingEvent = numberOf(events, QStringLiteral("NUMEROTARE"));
    EXPECT_GT(numberingEvent, 0) << "the numbering's event is kept";
    EXPECT_EQ(restored.event, numberOf(events, QStringLiteral("RESTAURARE")));
    EXPECT_GT(restored.event, numberingEvent);
    EXPECT_EQ(numbered(RequestTablePath()), 0) << "the archive's table, restored after the numbering";
}

// The same at random moments: whichever comes first, the numbering that
// reports its requests has them in the table, or a restore recorded after
// it took them back; never a numbering reported and lost unrecorded.
TEST_F(FolderRace, NumberingAndRestoreAtRandomMoments)
{
    const int count = 1500;
    const QString kov = freshFolder(count, scratch.file(QStringLiteral("inainte.kov")));
    const QByteArray table = readAll(RequestTablePath());
    int restoreLast = 0, numberingLast = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        writeAll(RequestTablePath(), table);
        QFile::remove(JournalPath(DataDir()));
        QFile::remove(result);
        Database::shared().detachAll();
        ChildProcess run;
        const QString childDelay = QString::number(QRandomGenerator::global()->bounded(400));
        ASSERT_TRUE(run.start("numbering", {scratch.path(), QString::number(count), result, childDelay}));
        QThread::msleep(QRandomGenerator::global()->bounded(400));
        RestoreDataFolder(DataDir(), kov);
        ASSERT_EQ(run.wait(), 0);
        ASSERT_EQ(readAll(result), QByteArray::number(count));
        const auto events = journalEvents(DataDir());
        const qint64 numbering = numberOf(events, QStringLiteral("NUMEROTARE"));
        const qint64 restore = numberOf(events, QStringLiteral("RESTAURARE"));
        ASSERT_GT(numbering, 0) << "a numbering reported done is in the journal";
        ASSERT_GT(restore, 0);
        if (restore > numbering) {
            ++restoreLast;
            EXPECT_EQ(numbered(RequestTablePath()), 0);
        } else {
            ++numberingLast;
            EXPECT_EQ(numbered(RequestTablePath()), count);
        }
    }
    std::printf("numbering against restore: restore last %d, numbering last %d\n", restoreLast,
                numberingLast);
    EXPECT_EQ(restoreLast + numberingLast, 8);
}

// A restore cut short in the middle of its swap is finished by the next
// writer from its plan, and it is journalled: its event arrives with the
// restored files. Every moment of the swap, from the plan on.
TEST_F(FolderRace, AnInterruptedRestoreIsFinishedWithItsEvent)
{
    const int count = 50;
    const QString kov = freshFolder(count, scratch.file(QStringLiteral("inainte.kov")));
    NumberDispositions(WholeNumberingRange(count)); // the journal now holds the numbering
    Database::shared().detachAll();
    const QByteArray numberedTable = readAll(RequestTablePath());
    const QByteArray journal = readAll(JournalPath(DataDir()));
    int cut = 0;
    for (int k = 2; k < 12; ++k) {
        SCOPED_TRACE(k);
        writeAll(RequestTablePath(), numberedTable);
        writeAll(JournalPath(DataDir()), journal);
        if (!crashedAt([&] { RestoreDataFolder(DataDir(), kov); }, QStringLiteral("restore:%1").arg(k)))
            break;
        ++cut;
        ASSERT_FALSE(InterruptedRestoreText(DataDir()).isEmpty());
        FinishInterruptedRestore(DataDir()); // what the next writer does first
        EXPECT_TRUE(InterruptedRestoreText(DataDir()).isEmpty());
        EXPECT_EQ(numbered(RequestTablePath()), 0) << "the archive's table";
        const auto events = journalEvents(DataDir());
        EXPECT_GT(numberOf(events, QStringLiteral("RESTAURARE")),
                  numberOf(events, QStringLiteral("NUMEROTARE")));
        EXPECT_GT(numberOf(events, QStringLiteral("NUMEROTARE")), 0);
    }
    EXPECT_GE(cut, 4);
}

// A second numbering of the folder is refused at once, saying so.
TEST_F(FolderRace, ASecondNumberingHearsOfTheFirst)
{
    const int count = 4000;
    numberingTable(count);
    Database::shared().detachAll();
    ChildProcess run;
    ASSERT_TRUE(run.start("numbering", {scratch.path(), QString::number(count), result}));
    ASSERT_TRUE(writerRunning(DataDir(), kNumbering));
    try {
        NumberDispositions(WholeNumberingRange(count));
        ADD_FAILURE() << "a second numbering ran";
    } catch (const NumberingRefused &refused) {
        EXPECT_EQ(refused.reason(), NumberingRefused::AnotherNumbering);
        EXPECT_TRUE(
            refused.message().startsWith(QStringLiteral("O alta numerotare a dispozitiilor este in curs")))
            << refused.message().toStdString();
        EXPECT_TRUE(
            refused.message().endsWith(QStringLiteral("Asteptati sa se termine, apoi incercati din nou.")));
    }
    EXPECT_EQ(run.wait(), 0);
    EXPECT_EQ(numbered(RequestTablePath()), count) << "the first run is untouched";
}

// Two, then three, processes adding requests at once: every request gets a
// number of its own, and the journal one event each.
TEST_F(FolderRace, AddersNeverShareAnIdentifier)
{
    CreateRequestTable();
    const int each = 60;
    int expected = 0;
    for (int adders : {2, 3, 2}) {
        Database::shared().detachAll();
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int a = 0; a < adders; ++a) {
            children.push_back(std::make_unique<ChildProcess>());
            ASSERT_TRUE(children.back()->start("adder", {scratch.path(), QString::number(each),
                                                         QString::number(1000 * (expected + a + 1))}));
        }
        for (auto &c : children)
            EXPECT_EQ(c->wait(), 0);
        expected += adders * each;
        auto t = dbf::Table::open(RequestTablePath());
        const dbf::Field id = t->fields().at(t->fieldIndex("IDCERERE"));
        QSet<qint64> ids;
        for (qint64 r = 0; r < t->recordCount(); ++r)
            ids.insert(dbf::decodeField(id, dbf::fieldBytes(id, t->readRecord(r))).toLongLong());
        EXPECT_EQ(t->recordCount(), expected);
        EXPECT_EQ(ids.size(), expected) << "an identifier given twice";
        // How often the adders took turns (the race the counter had).
        const dbf::Field name = t->fields().at(t->fieldIndex("SUBSEMN"));
        int turns = 0, last = -1;
        for (qint64 r = t->recordCount() - adders * each; r < t->recordCount(); ++r) {
            const int who = dbf::decodeField(name, dbf::fieldBytes(name, t->readRecord(r)))
                                .toString()
                                .mid(8)
                                .trimmed()
                                .toInt() /
                            1000;
            turns += last >= 0 && who != last;
            last = who;
        }
        std::printf("%d adders, %d requests each: %d turns\n", adders, each, turns);
        const auto events = journalEvents(DataDir());
        EXPECT_EQ(events.size(), expected) << "one event per request";
    }
}

// Adders, a clerk changing and deleting, and a numbering run, all at once
// in their own processes: replaying the journal's events from the first
// gives the table as it is, request by request and column by column.
TEST_F(FolderRace, TheJournalReplayedGivesTheTable)
{
    const int count = 120;
    numberingTable(count);
    const Requests before = storedRequests(); // written without a journal
    Database::shared().detachAll();
    for (int round = 0; round < 2; ++round) {
        Database::shared().detachAll();
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int a = 0; a < 2; ++a) {
            children.push_back(std::make_unique<ChildProcess>());
            ASSERT_TRUE(children.back()->start("adder", {scratch.path(), QString::number(40),
                                                         QString::number(10000 * (2 * round + a + 1))}));
        }
        children.push_back(std::make_unique<ChildProcess>());
        ASSERT_TRUE(children.back()->start(
            "changer", {scratch.path(), QString::number(round * 60 + 1), QString::number(round * 60 + 60)}));
        children.push_back(std::make_unique<ChildProcess>());
        ASSERT_TRUE(children.back()->start("numbering", {scratch.path(), QString::number(count), result}));
        for (auto &c : children)
            EXPECT_EQ(c->wait(), 0);
    }
    Database::shared().detachAll();
    const Requests replayed = replayJournal(DataDir(), before);
    const auto stored = storedRequests();
    EXPECT_EQ(stored.size(), count - 40 + 160); // every third of the first 120 deleted, 160 added
    EXPECT_EQ(replayed.keys(), stored.keys());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        EXPECT_EQ(replayed.value(it.key()), it.value()) << "request " << it.key();
}

// The insert refuses an identifier the table already holds: nothing stored,
// the journal untouched.
TEST_F(FolderRace, AnIdentifierAlreadyStoredIsRefused)
{
    numberingTable(3); // identifiers 1..3
    const QByteArray before = readAll(RequestTablePath());
    RequestRecord r;
    r.IDCERERE = 2;
    r.DINDATA = QDate(2024, 5, 2);
    r.NR = 9;
    r.TIP = QStringLiteral("3");
    try {
        InsertRequest(r);
        ADD_FAILURE() << "a second request 2 was stored";
    } catch (const Error &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Tabelul cererilor are deja o cerere cu numarul de identificare (IDCERERE) 2; "
                           "cererea noua nu a fost adaugata. Verificati contorul IDCERERE din Kovara.ini."));
    }
    Database::shared().detachAll();
    EXPECT_EQ(readAll(RequestTablePath()), before);
    // The counter, set back by hand, never gives a stored number either.
    WriteSetting(QStringLiteral("INDEX"), QStringLiteral("IDCERERE"), QStringLiteral("2"));
    EXPECT_EQ(AddRequest(r), 4);
}

// The lock: shared within one process, waited for across processes, and
// refused in time with who holds it.
TEST_F(FolderRace, TheWriterLockSaysWhoHoldsIt)
{
    {
        const WriterLock outer = WriterLock::take(DataDir(), QStringLiteral("afara"));
        const WriterLock inner = WriterLock::take(DataDir(), QStringLiteral("inauntru"), 0);
        EXPECT_TRUE(HoldsWriterLock(DataDir()));
        EXPECT_FALSE(RunningWriter(DataDir()));
    }
    EXPECT_FALSE(HoldsWriterLock(DataDir()));
    ChildProcess child;
    ASSERT_TRUE(
        child.start("holder", {DataDir(), QStringLiteral("proba de blocare"), QStringLiteral("1500")}));
    ASSERT_TRUE(writerRunning(DataDir(), QStringLiteral("proba de blocare")));
    try {
        WriterLock::take(DataDir(), QStringLiteral("a doua"), 100);
        ADD_FAILURE() << "taken while another process held it";
    } catch (const FolderBusy &busy) {
        EXPECT_EQ(busy.holder().change, QStringLiteral("proba de blocare"));
        EXPECT_TRUE(busy.message().contains(QStringLiteral("este modificat acum de alt program")));
        EXPECT_TRUE(busy.message().contains(QStringLiteral("proba de blocare")));
    }
    int told = 0;
    const WriterLock after =
        WriterLock::take(DataDir(), QStringLiteral("a treia"), 20000, [&](const FolderWriter &) { ++told; });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(child.wait(), 0);
}

// A backup started while a numbering run creates the journal waits for it,
// and saves the journal; no commit file of a table is ever saved.
TEST_F(FolderRace, BackupWaitsForTheJournalANumberingCreates)
{
    const int count = 3000;
    numberingTable(count);
    Database::shared().detachAll();
    ASSERT_FALSE(QFileInfo::exists(JournalPath(DataDir())));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(JournalPath(DataDir()));
        Database::shared().detachAll();
        ChildProcess run;
        ASSERT_TRUE(run.start("numbering", {scratch.path(), QString::number(count), result}));
        if (round == 0) {
            ASSERT_TRUE(writerRunning(DataDir(), kNumbering));
        } else {
            QThread::msleep(QRandomGenerator::global()->bounded(400));
        }
        const QString kov = scratch.file(QStringLiteral("s%1.kov").arg(round));
        BackupDataFolder(Database::shared(), DataDir(), kov);
        Database::shared().detachAll();
        ASSERT_EQ(run.wait(), 0);
        QStringList names;
        for (const ArchiveEntry &e : VerifyArchive(kov))
            names << e.name;
        EXPECT_FALSE(names.contains(WriterLockName()));
        for (const QString &n : std::as_const(names))
            EXPECT_FALSE(dbf::isJournalFile(n)) << n.toStdString();
        // The archive holds the folder before the run or after it, whole.
        const QString target = scratch.file(QStringLiteral("inapoi%1").arg(round));
        QDir().mkpath(target + QStringLiteral("/Data"));
        DecompressFiles(kov, target);
        const int inTable = numbered(target + QStringLiteral("/Data/Cereri.dbf"));
        const bool journalled = names.contains(QStringLiteral("Jurnal.dbf"));
        if (round == 0) {
            EXPECT_TRUE(journalled) << "the journal the run created is saved";
        }
        EXPECT_EQ(inTable, journalled ? count : 0) << "table and journal of one moment";
        if (journalled) {
            EXPECT_GT(numberOf(journalEvents(target + QStringLiteral("/Data")), QStringLiteral("NUMEROTARE")),
                      0);
        }
    }
}

// A commit file that comes and goes beside a table is never listed, so it
// can never stop a backup.
TEST_F(FolderRace, CommitFilesAreNeverListed)
{
    numberingTable(3);
    writeAll(inData(QStringLiteral("Cereri.dbf-jurnal")), "x");
    writeAll(inData(QStringLiteral("Cereri.dbf-jurnal-grup-1")), "x");
    ASSERT_TRUE(QFile::link(inData(QStringLiteral("lipsa")), inData(QStringLiteral("Jurnal.dbf-jurnal"))));
    const WriterLock lock = WriterLock::take(DataDir(), QStringLiteral("proba"));
    QStringList links;
    const QStringList files = BackupFileList(DataDir(), {}, &links);
    QStringList names;
    for (const QString &f : files)
        names << QFileInfo(f).fileName();
    EXPECT_EQ(names, QStringList{QFileInfo(RequestTablePath()).fileName()});
    EXPECT_TRUE(links.isEmpty());
}

} // namespace
} // namespace kovara::test
