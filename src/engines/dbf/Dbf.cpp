/*
 * Opens dBase table files to read or change them, and creates new empty ones. Table::open checks
 * the file, takes the exclusive lock for a writer, rolls back a journal left by an interrupted
 * change, loads the header and layout, and refuses write access to a damaged table. Every in-place
 * write goes through Private::writeAt, which hands the range to the open Journal first;
 * beginTransaction, commit and rollback bracket those writes, and beginGroupCommit/endGroupCommit
 * commit several tables as one. A process-wide map of file stamps lets a writer skip rescanning
 * deletion flags. ReadLock holds the shared lock a reader needs, clearing a dead writer's journal
 * first.
 */
#include "engines/dbf/Dbf.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/SaveFile.h"
#include "engines/dbf/DbfFormat.h"
#include "engines/dbf/DbfJournal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

namespace kovara::dbf {

using namespace detail;

namespace {

// Milliseconds that writers and ReadLock wait for a lock. setLockWait clamps negative values to 0.
int g_lockWait = 30000;

// Takes the exclusive lock that keeps a second writer out. False when
// another holder has it; a file system without locks is let through.
bool lockExclusive(QFile &file)
{
    // Only Busy counts as a refusal, so a file system that cannot lock lets the writer through.
    return platform::tryLock(file, platform::LockKind::Exclusive) != platform::LockResult::Busy;
}

// The same, waiting for readers to finish (they hold the shared lock for
// one statement at a time).
bool lockExclusiveWaiting(QFile &file)
{
    // Waits at most g_lockWait milliseconds and fails only on Busy.
    return platform::lockThroughGate(file, platform::LockKind::Exclusive, g_lockWait) !=
           platform::LockResult::Busy;
}

// A journal left by an interrupted change is put back before the table is
// read. Only a holder of the table's lock writes a journal, so one found
// while the lock can be had belongs to a change that will never finish.
void recoverFor(const QString &path, QFile *lockedRw)
{
    if (!QFileInfo::exists(journalPath(path)))
        return;
    // A writer already holds the exclusive lock on its own handle, so it rolls back at once.
    if (lockedRw) {
        recoverJournal(path, *lockedRw);
        return;
    }
    QFile rw(path);
    if (!rw.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw Error(QStringLiteral("Tabelul %1 are o modificare neterminata care nu poate fi anulata: "
                                   "fisierul nu poate fi scris.")
                        .arg(NativePath(path)));
    // A reader tries the lock without waiting. When it is busy, the journal belongs to a live
    // writer and is left alone. rw closes at the end of the function and gives the lock up.
    if (lockExclusive(rw))
        recoverJournal(path, rw);
    // else a writer is at work and its journal is live
}

} // namespace

QString journalPath(const QString &tablePath)
{
    return journalPathOf(tablePath);
}

QString badFlagsText(qint64 count, qint64 first)
{
    // first is zero-based and is shown one-based. With count 1 and first 4, the text names record
    // 5.
    if (count == 1)
        return QStringLiteral("inregistrarea a %1-a are semnul de stergere gresit").arg(first + 1);
    return QStringLiteral("%1 inregistrari au semnul de stergere gresit (prima este a %2-a)")
        .arg(count)
        .arg(first + 1);
}

QString refusedWriteText(const QString &path, const QStringList &faults, bool repairable)
{
    const QString text = QStringLiteral("Tabelul %1 este deteriorat: %2. Nu a fost modificat nimic; ")
                             .arg(NativePath(path), faults.join(QLatin1String("; ")));
    // repairable chooses between pointing to the repair command and advising a restore.
    if (repairable)
        return text + QStringLiteral("tabelul poate fi reparat cu comanda kovara-cli repair.");
    // Where the records start is in doubt: a repair would have to guess.
    return text + QStringLiteral("programul nu il poate repara fara a ghici unde incep inregistrarile. "
                                 "Restaurati dosarul de date dintr-o salvare (Administrare, Restaurare) "
                                 "sau dati o copie a fisierului unui specialist.");
}

namespace {

// The state of each table at which this process last knew every record's
// deletion flag sound: read at a writer's open, and carried over the
// process's own changes, which never write a wrong flag. A writer that
// opens a table no other program has changed since skips reading every
// flag again (a large journal of changes is opened for each save).
std::mutex g_soundMutex;
QHash<QString, platform::FileStamp> g_soundFlags;

// True only when this exact path string was remembered with a stamp equal to now. Any change by
// anyone since then alters the stamp and forces a rescan.
bool flagsKnownSound(const QString &path, const platform::FileStamp &now)
{
    std::lock_guard lock(g_soundMutex);
    const auto it = g_soundFlags.constFind(path);
    return it != g_soundFlags.cend() && *it == now;
}

void rememberSoundFlags(const QString &path)
{
    // The stamp is read before the mutex is taken, so file I/O never runs under the lock.
    const platform::FileStamp now = platform::fileStamp(path);
    std::lock_guard lock(g_soundMutex);
    g_soundFlags.insert(path, now);
}

} // namespace

struct Table::Private
{
    QString path;
    mutable QFile file;
    Mode mode = Mode::ReadOnly;
    Header header;
    // Record count from the header, kept current by appendRecord and refreshed by load.
    qint64 count = 0;
    bool endMarkOk = false; // the byte after the last record is 0x1A
    QDate stamped;          // date last written into the header
    QStringList faults;     // layoutFaults()
    bool repairable = true; // repair() can mend the faults
    // Non-null while a transaction is open. writeAt passes every write range to it.
    std::unique_ptr<Journal> journal;
    bool flagsSound = false; // every flag was read sound at the writer's open

    // Everything here comes from the file, so it runs on open and again after a rollback.
    // endMarkOk is true only when a byte exists just past the last record and equals kEndOfFile.
    // stamped is cleared so the next change writes today's date.
    void load()
    {
        const qint64 size = file.size();
        header = readHeader(path, file, size);
        count = header.recordCount;
        const Layout layout = inspectLayout(header, file, size);
        faults = layout.faults;
        repairable = layout.repairable();
        const qint64 end = recordPos(count);
        char mark = 0;
        endMarkOk = end < size && file.seek(end) && file.read(&mark, 1) == 1 && mark == kEndOfFile;
        stamped = QDate();
    }

    // For example, with headerLength 97 and recordLength 50, record 2 starts at 97 + 2 * 50 = 197.
    qint64 recordPos(qint64 recno) const { return header.headerLength + recno * header.recordLength; }

    void writeAt(qint64 pos, const char *data, qint64 size)
    {
        // The journal is handed the range before the bytes are overwritten.
        if (journal)
            journal->protect(file, pos, size);
        if (!file.seek(pos) || file.write(data, size) != size)
            throw Error(QStringLiteral("Scrierea in fisierul %1 a esuat: %2.")
                            .arg(NativePath(path), WriteFailureText(file)));
    }

    void checkWritable() const
    {
        if (mode != Mode::ReadWrite)
            throw Error(QStringLiteral("Tabelul %1 este deschis doar pentru citire.").arg(NativePath(path)));
    }

    void checkRecord(const QByteArray &record) const
    {
        if (record.size() != header.recordLength)
            throw Error(
                QStringLiteral("Inregistrarea are %1 octeti, iar tabelul %2 are inregistrari de %3 octeti.")
                    .arg(record.size())
                    .arg(NativePath(path))
                    .arg(header.recordLength));
        // The first byte of every record is its deletion flag.
        if (record.at(0) != ' ' && record.at(0) != '*')
            throw Error(
                QStringLiteral("Inregistrarea nu incepe cu semnul de stergere (' ' sau '*'); tabelul %1 "
                               "nu a fost modificat.")
                    .arg(NativePath(path)));
    }

    void checkRange(qint64 first, qint64 n) const
    {
        // n is compared with count - first so that first + n cannot overflow. first == count with
        // n == 0 is an empty valid range. With count 10, first 9 and n 2, it throws.
        if (first < 0 || n < 0 || first > count || n > count - first)
            throw Error(
                QStringLiteral("Inregistrarile %1-%2 nu exista in tabelul %3, care are %4 inregistrari.")
                    .arg(first + 1)
                    .arg(first + n)
                    .arg(NativePath(path))
                    .arg(count));
    }

    // The end-of-file byte and the header's date after a change in place.
    void finishWrite()
    {
        // A missing end mark is written once. The header date is written at most once per day for
        // this open table, as tracked by stamped.
        if (!endMarkOk) {
            writeAt(recordPos(count), &kEndOfFile, 1);
            endMarkOk = true;
        }
        const QDate today = QDate::currentDate();
        if (stamped != today) {
            char date[4] = {};
            stampDate(date, today);
            // stampDate fills the date bytes at their header offset in the small buffer, and those
            // three bytes go to the same offset in the file.
            writeAt(kOffDate, date + kOffDate, 3);
            stamped = today;
        }
    }
};

Table::Table()
    : d(std::make_unique<Private>())
{
}

Table::~Table()
{
    // A transaction still open at destruction is rolled back. A failure is swallowed, and the
    // journal left on disk is undone by the next open.
    if (d->journal) {
        try {
            rollback();
        } catch (...) {
            // the journal stays; the next open puts the table back
        }
    }
    // Flags are remembered only when they were found sound at open and the file is still open. The
    // process's own writes never leave a wrong flag.
    if (d->flagsSound && d->file.isOpen())
        rememberSoundFlags(d->path);
}

std::unique_ptr<Table> Table::open(const QString &path, Mode mode)
{
    std::unique_ptr<Table> t(new Table);
    Private &p = *t->d;
    p.path = path;
    p.mode = mode;
    p.file.setFileName(path);
    const QFileInfo info(path);
    if (info.isDir())
        throw Error(QStringLiteral("%1 este un dosar, nu un tabel.").arg(NativePath(path)));
    if (!info.isFile())
        throw Error(QStringLiteral("Fisierul %1 nu exista.").arg(NativePath(path)));
    const auto openMode =
        (mode == Mode::ReadWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered;
    if (!p.file.open(openMode))
        throw Error(QStringLiteral("Fisierul %1 nu poate fi deschis%2.")
                        .arg(NativePath(path),
                             mode == Mode::ReadWrite ? QStringLiteral(" pentru scriere") : QString()));
    // A writer takes the lock before recovery and load, so any journal it finds cannot belong to a
    // live change.
    if (mode == Mode::ReadWrite && !lockExclusiveWaiting(p.file))
        throw Error(QStringLiteral("Tabelul %1 este deja deschis pentru modificare de alt program; "
                                   "incercati din nou dupa ce acesta il inchide.")
                        .arg(NativePath(path)));
    // The rollback happens before load, so the header and count read afterwards are the restored
    // ones.
    recoverFor(path, mode == Mode::ReadWrite ? &p.file : nullptr);
    p.load();
    if (mode == Mode::ReadWrite && !writableVersion(p.header.version))
        throw Error(
            QStringLiteral("Tabelul %1 are un format dBase care poate fi doar citit.").arg(NativePath(path)));
    // Flags are scanned only when the layout has no fault. A layout fault already refuses the
    // writer, and a scan could misread the records.
    if (mode == Mode::ReadWrite && p.faults.isEmpty()) {
        // A writer looks at every record's flag: a table with a wrong one
        // in the middle is damaged all the same, and packing it would lose
        // that record.
        qint64 first = 0;
        // (Flags only, in blocks: about 20 ms for 800,000 requests.)
        if (flagsKnownSound(path, platform::fileStamp(path)))
            p.flagsSound = true;
        else if (const qint64 bad = countBadFlags(p.header, p.file, p.count, &first))
            p.faults << badFlagsText(bad, first);
        else
            p.flagsSound = true;
    }
    // t is destroyed as the exception leaves, which closes the file and releases the lock.
    if (mode == Mode::ReadWrite && !p.faults.isEmpty())
        throw DamagedTable(refusedWriteText(path, p.faults, p.repairable));
    return t;
}

void Table::create(const QString &path, const QList<FieldDef> &fields, std::uint8_t language)
{
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("Fisierul %1 exista deja.").arg(NativePath(path)));
    if (fields.isEmpty() || fields.size() > kMaxFields)
        throw Error(QStringLiteral("Un tabel are intre 1 si %1 campuri.").arg(kMaxFields));
    QList<FieldDef> defs;
    // The count starts at 1 for the deletion-flag byte that begins each record.
    int recordLength = 1;
    for (const FieldDef &f : fields) {
        FieldDef def = checkedDefinition(f);
        for (const FieldDef &other : defs) {
            if (other.name == def.name)
                throw Error(
                    QStringLiteral("Campul %1 apare de doua ori.").arg(QString::fromLatin1(def.name)));
        }
        recordLength += def.length;
        defs.append(def);
    }
    // The header stores the record length in 16 bits.
    if (recordLength > 0xFFFF)
        throw Error(QStringLiteral("Inregistrarea tabelului %1 ar fi prea lunga.").arg(NativePath(path)));
    const int headerLength = kPrefixLength + kDescriptorLength * int(defs.size()) + 1;

    // The prefix starts all zeros, so the record count is 0. After the descriptors come the header
    // terminator and the end-of-file byte, with no records between them.
    QByteArray bytes(kPrefixLength, '\0');
    bytes[kOffVersion] = 0x03;
    stampDate(bytes.data());
    putU16(bytes.data() + kOffHeaderLength, quint16(headerLength));
    putU16(bytes.data() + kOffRecordLength, quint16(recordLength));
    bytes[kOffLanguage] = static_cast<char>(language);
    for (const FieldDef &def : defs)
        bytes += descriptor(def);
    bytes += kHeaderEnd;
    bytes += kEndOfFile;

    QString reason;
    if (!SaveBytes(path, bytes, &reason))
        throw Error(QStringLiteral("Fisierul %1 nu poate fi creat: %2.").arg(NativePath(path), reason));
}

const QString &Table::path() const
{
    return d->path;
}

const QList<Field> &Table::fields() const
{
    return d->header.fields;
}

int Table::fieldIndex(QByteArrayView name) const
{
    const QList<Field> &fields = d->header.fields;
    for (int i = 0; i < fields.size(); ++i) {
        // Names compare case-insensitively and the first match wins. -1 means no field has that
        // name.
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Table::recordLength() const
{
    return d->header.recordLength;
}

int Table::headerLength() const
{
    return d->header.headerLength;
}

std::uint8_t Table::language() const
{
    return static_cast<std::uint8_t>(d->header.bytes.at(kOffLanguage));
}

qint64 Table::recordCount() const
{
    return d->count;
}

QByteArray Table::readRecord(qint64 recno) const
{
    return readRecords(recno, 1);
}

QByteArray Table::readRecords(qint64 first, qint64 count) const
{
    QByteArray block;
    readRecords(first, count, block);
    return block;
}

void Table::readRecords(qint64 first, qint64 count, QByteArray &buffer) const
{
    d->checkRange(first, count);
    const qint64 size = count * d->header.recordLength;
    buffer.resize(size);
    // An empty range returns without seeking, so a range at the very end of the table is allowed.
    // Callers can pass the same buffer again to avoid a fresh allocation, as scanRecords does.
    if (size == 0)
        return;
    if (!d->file.seek(d->recordPos(first)) || d->file.read(buffer.data(), size) != size)
        throw Error(QStringLiteral("Fisierul %1 nu poate fi citit: inregistrarile %2-%3 lipsesc.")
                        .arg(NativePath(d->path))
                        .arg(first + 1)
                        .arg(first + count));
}

qint64 Table::appendRecord(const QByteArray &record)
{
    d->checkWritable();
    d->checkRecord(record);
    // The header stores the count in 32 bits.
    if (d->count >= 0xFFFFFFFFLL)
        throw Error(QStringLiteral("Tabelul %1 este plin.").arg(NativePath(d->path)));
    const qint64 recno = d->count;
    // The record and the end mark first, then the count: an interruption
    // between the two leaves a table whose header counts one record less,
    // which opens normally.
    QByteArray tail = record;
    // The new end mark overwrites the old one, which sat where the new record begins.
    tail += kEndOfFile;
    d->writeAt(d->recordPos(recno), tail.constData(), tail.size());
    char head[8] = {};
    stampDate(head);
    // One 7-byte write from kOffDate carries the date and the count, so the count bytes follow the
    // date bytes in the header. With 10 records, the record goes to recordPos(10) and the header
    // count becomes 11.
    putU32(head + kOffCount, quint32(recno + 1));
    d->writeAt(kOffDate, head + kOffDate, 7);
    d->count = recno + 1;
    d->endMarkOk = true;
    d->stamped = QDate::currentDate();
    return recno;
}

void Table::writeRecord(qint64 recno, const QByteArray &record)
{
    d->checkWritable();
    d->checkRecord(record);
    d->checkRange(recno, 1);
    d->writeAt(d->recordPos(recno), record.constData(), record.size());
    d->finishWrite();
}

void Table::setDeleted(qint64 recno, bool deleted)
{
    d->checkWritable();
    d->checkRange(recno, 1);
    const char flag = deleted ? '*' : ' ';
    // Only the flag byte changes; the rest of the record is left as it is.
    d->writeAt(d->recordPos(recno), &flag, 1);
    d->finishWrite();
}

QByteArray Table::blankRecord() const
{
    // All spaces, so the flag is ' ' and the record is not deleted.
    return QByteArray(d->header.recordLength, ' ');
}

void scanRecords(const Table &table,
                 const std::function<void(qint64 first, qint64 count, const char *data)> &visit,
                 qint64 blockBytes)
{
    const qint64 total = table.recordCount();
    // At least one record per block, even when a record is longer than blockBytes. With blockBytes
    // 65536, recordLength 100 and 1000 records, the blocks hold 655 and then 345 records.
    const qint64 step = std::max<qint64>(1, blockBytes / table.recordLength());
    QByteArray block;
    for (qint64 first = 0; first < total; first += step) {
        const qint64 n = std::min(step, total - first);
        table.readRecords(first, n, block);
        visit(first, n, block.constData());
    }
}

const QStringList &Table::layoutFaults() const
{
    return d->faults;
}

bool Table::repairable() const
{
    return d->repairable;
}

qint64 Table::badFlagCount(qint64 *first) const
{
    // Every call rescans all flags; nothing is cached here.
    return countBadFlags(d->header, d->file, d->count, first);
}

void Table::beginTransaction(TransactionGroup *group)
{
    d->checkWritable();
    if (d->journal)
        throw Error(QStringLiteral("Tabelul %1 are deja o modificare in curs.").arg(NativePath(d->path)));
    // Only one transaction at a time. The journal gets the file's size at the start of the
    // transaction.
    d->journal = std::make_unique<Journal>(d->path, d->file.size(), group);
}

void Table::commit()
{
    if (!d->journal)
        return;
    d->journal->commit(d->file);
    d->journal.reset();
}

void Table::rollback()
{
    if (!d->journal)
        return;
    // The journal is moved out before its rollback, so the table is out of the transaction even if
    // rollback throws. load then re-reads the header.
    std::unique_ptr<Journal> journal = std::move(d->journal);
    journal->rollback(d->file);
    d->load();
}

bool Table::inTransaction() const
{
    return d->journal != nullptr;
}

bool Table::changedInTransaction() const
{
    return d->journal && d->journal->written();
}

void Table::joinGroup(const QString &groupFile, std::vector<QFileDevice *> &toFlush)
{
    if (d->journal)
        d->journal->nameGroup(d->file, groupFile, toFlush);
}

QString beginGroupCommit(const QList<Table *> &tables, const TransactionGroup &group)
{
    const QString file = group.groupFile();
    // Without a group file, nothing is named or synced, and each table commits alone.
    if (file.isEmpty())
        return {}; // one table changed: it commits alone
    std::vector<QFileDevice *> toFlush;
    for (Table *t : tables) {
        // Each table names the group in its own journal and adds its files to toFlush. Those files
        // are then synced in a single call.
        t->joinGroup(file, toFlush);
        crashPoint("dbf-group");
    }
    if (!platform::syncTogether(toFlush))
        throw Error(
            QStringLiteral("Tabelele modificate impreuna cu %1 nu pot fi scrise pe disc; niciunul nu a "
                           "fost modificat.")
                .arg(NativePath(tables.isEmpty() ? file : tables.front()->path())));
    return file;
}

void endGroupCommit(const QString &groupFile, const QList<Table *> &tables)
{
    if (groupFile.isEmpty())
        return;
    // The group file goes first, then the journals. crashPoint runs between the two steps.
    removeGroupFile(groupFile);
    crashPoint("dbf-group");
    // The change is made: the journals are only left over, and go at once.
    QStringList journals;
    for (Table *t : tables) {
        const QString journal = t->releaseGroupJournal();
        if (!journal.isEmpty())
            journals << journal;
    }
    platform::removeTogether(journals);
}

QString Table::releaseGroupJournal()
{
    return d->journal ? d->journal->release() : QString();
}

bool isJournalFile(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // For example, "Cereri.dbf-jurnal" and any name containing "-jurnal-grup-" both count, in any
    // letter case.
    return name.endsWith(QStringLiteral("-jurnal"), Qt::CaseInsensitive) ||
           name.contains(QStringLiteral("-jurnal-grup-"), Qt::CaseInsensitive);
}

const QByteArray &Table::headerBytes() const
{
    return d->header.bytes;
}

int lockWait()
{
    return g_lockWait;
}

void setLockWait(int milliseconds)
{
    g_lockWait = std::max(0, milliseconds);
}

QString busyTableText(const QString &path, int waitedMs)
{
    // Milliseconds are rounded up to whole seconds: 1500 gives 2 and 30000 gives 30.
    return QStringLiteral("Tabelul %1 este modificat de alt program de mai mult de %2 secunde; nu a fost "
                          "citit nimic. Incercati din nou dupa ce modificarea se termina.")
        .arg(NativePath(path))
        .arg((waitedMs + 999) / 1000);
}

std::unique_ptr<ReadLock> ReadLock::take(const QString &path, const std::function<void()> &waiting,
                                         int timeoutMs)
{
    // A negative timeout means g_lockWait. Both lock waits draw on the same clock, so the total
    // wait stays within limit.
    const int limit = timeoutMs < 0 ? g_lockWait : timeoutMs;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ReadLock> hold(new ReadLock);
    for (;;) {
        hold->m_file.setFileName(path);
        if (!hold->m_file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Fisierul %1 nu poate fi deschis.").arg(NativePath(path)));
        const int left = int(std::max<qint64>(0, limit - clock.elapsed()));
        const platform::LockResult r =
            platform::lockThroughGate(hold->m_file, platform::LockKind::Shared, left, waiting);
        if (r == platform::LockResult::Busy)
            throw Error(busyTableText(path, limit));
        // The function returns holding the shared lock. It does so when the platform cannot lock
        // or when no journal exists.
        if (r == platform::LockResult::Unsupported || !QFileInfo::exists(journalPathOf(path)))
            return hold;
        // A journal while no writer holds the table: a change that will
        // never finish. It is rolled back under the writer's lock, then the
        // reader's lock is taken again.
        hold->m_file.close();
        QFile rw(path);
        if (!rw.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            throw Error(QStringLiteral("Tabelul %1 are o modificare neterminata care nu poate fi anulata: "
                                       "fisierul nu poate fi scris.")
                            .arg(NativePath(path)));
        const int rest = int(std::max<qint64>(0, limit - clock.elapsed()));
        if (platform::lockWithin(rw, platform::LockKind::Exclusive, rest, waiting) ==
            platform::LockResult::Busy)
            throw Error(busyTableText(path, limit));
        recoverJournal(path, rw);
    }
}

ReadLock::~ReadLock()
{
    if (m_file.isOpen())
        platform::unlock(m_file);
}

bool isInUse(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened read-write counts as in use whenever it exists.
    if (!file.open(QIODevice::ReadWrite))
        return QFileInfo::exists(path);
    const bool free = lockExclusive(file); // released when the file closes
    return !free;
}

} // namespace kovara::dbf
