/*
 * Keeps an undo journal beside a dBase table. Before any byte of the table's original extent is
 * overwritten, protect copies the 64 KB chunks holding it into the journal, each entry
 * checksummed, and flushes the journal before returning. commit flushes the table and then deletes
 * the journal; rollback and recoverJournal write the saved bytes back and cut the table to its old
 * size. When one change spans several tables, TransactionGroup writes a group file listing their
 * journals, each journal ends with an entry naming that file, and a journal whose group file is
 * gone counts as committed.
 */
#include "engines/dbf/DbfJournal.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/SaveFile.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/DbfFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace kovara::dbf::detail {
namespace {

constexpr char kMagic[8] = {'K', 'O', 'V', 'J', 'R', 'N', 'L', '1'};
// The header: the magic, the table's size before the change, and the checksum of those 16 bytes.
constexpr int kHeadLength = 24;
// Each entry: table position (8 bytes), payload size (4), then a checksum (8) of those 12 bytes
// followed by the payload, then the payload itself.
constexpr int kEntryHead = 20;
constexpr qint64 kChunk = 64 * 1024;  // the unit saved at once
constexpr qint64 kMaxRun = 256;       // up to 16 MB saved with one flush
// A group entry has this in place of a table position; its payload is the group file's name in
// UTF-8.
constexpr quint64 kGroupMark = ~0ULL; // the position of the entry naming the group
constexpr char kGroupMagic[] = "KOVGRUP1\n";
const QString kGroupInfix = QStringLiteral("-jurnal-grup-");

// FNV-1a over 64 bits; passing a previous result as `h` lets an entry's head and payload be hashed
// as one stream.
quint64 checksum(const char *data, qint64 size, quint64 h = 1469598103934665603ULL)
{
    for (qint64 i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

void put64(char *p, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

quint64 get64(const char *p)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

Error failure(const QString &tablePath, const QString &what)
{
    return Error(QStringLiteral("Jurnalul tabelului %1 %2.").arg(NativePath(tablePath), what));
}

bool readAt(QFile &file, qint64 pos, char *into, qint64 size)
{
    return file.seek(pos) && file.read(into, size) == size;
}

} // namespace

QString journalPathOf(const QString &tablePath)
{
    return tablePath + QStringLiteral("-jurnal");
}

// One flag per chunk of the old size, rounded up: an old size of 100,000 bytes gives 2 chunks.
// Bytes past the old size are never saved, since recovery truncates to it.
Journal::Journal(const QString &tablePath, qint64 oldSize, TransactionGroup *group)
    : m_tablePath(tablePath)
    , m_path(journalPathOf(tablePath))
    , m_oldSize(oldSize)
    , m_saved(size_t((oldSize + kChunk - 1) / kChunk), false)
    , m_group(group)
{
}

Journal::~Journal() = default;

void Journal::create()
{
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw failure(m_tablePath, QStringLiteral("nu poate fi creat (%1); tabelul nu a fost modificat")
                                       .arg(WriteFailureText(m_file)));
    char head[kHeadLength];
    std::copy(std::begin(kMagic), std::end(kMagic), head);
    put64(head + 8, quint64(m_oldSize));
    put64(head + 16, checksum(head, 16));
    if (m_file.write(head, kHeadLength) != kHeadLength)
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris (%1); tabelul nu a fost modificat")
                                       .arg(WriteFailureText(m_file)));
}

// Saves the chunks firstChunk to firstChunk + chunks - 1 as one entry. The last chunk may be
// short: with an old size of 100,000, chunk 1 gives pos 65,536 and size 34,464. The chunks are
// marked saved only after the write succeeds.
void Journal::append(QFile &table, qint64 firstChunk, qint64 chunks)
{
    const qint64 pos = firstChunk * kChunk;
    const qint64 size = std::min(chunks * kChunk, m_oldSize - pos);
    QByteArray entry(kEntryHead + size, Qt::Uninitialized);
    char *p = entry.data();
    put64(p, quint64(pos));
    detail::putU32(p + 8, quint32(size));
    if (!readAt(table, pos, p + kEntryHead, size))
        throw failure(m_tablePath, QStringLiteral("nu poate citi tabelul; tabelul nu a fost modificat"));
    // The checksum runs over the 12 head bytes, then the payload, so an entry cut short by a crash
    // fails its check.
    put64(p + 12, checksum(p + kEntryHead, size, checksum(p, 12)));
    if (m_file.write(entry) != entry.size())
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris (%1); tabelul nu a fost modificat")
                                       .arg(WriteFailureText(m_file)));
    for (qint64 c = firstChunk; c < firstChunk + chunks; ++c)
        m_saved[size_t(c)] = true;
}

// Must be called before the table's bytes [pos, pos + size) are written; returns only once their
// original content is on disk in the journal.
void Journal::protect(QFile &table, qint64 pos, qint64 size)
{
    m_tableDirty = true;
    // Writes entirely past the old end need no saving, since recovery truncates, but the table
    // still counts as dirty for the commit's flush.
    if (size <= 0 || pos >= m_oldSize)
        return;
    const qint64 end = std::min(pos + size, m_oldSize);
    const qint64 total = qint64(m_saved.size());
    const bool creating = !m_file.isOpen();
    if (creating) {
        create();
        // Nearly every change writes the header (the date, the count): its
        // chunk goes with the first flush rather than needing one of its own.
        if (pos >= kChunk)
            append(table, 0, 1);
    }
    bool wrote = creating;
    for (qint64 c = pos / kChunk; c * kChunk < end; ++c) {
        if (m_saved[size_t(c)])
            continue;
        // Writes that go forward through the file save ever larger runs
        // ahead, so a change of every record costs few flushes.
        m_run = c == m_nextRun ? std::min(m_run * 2, kMaxRun) : 1;
        qint64 n = 0;
        while (n < m_run && c + n < total && !m_saved[size_t(c + n)])
            ++n;
        append(table, c, n);
        m_nextRun = c + n;
        wrote = true;
    }
    if (!wrote)
        return;
    // An existing journal's name is already on disk, so only its contents need flushing.
    if (!creating) {
        if (!platform::syncFile(m_file))
            throw failure(m_tablePath,
                          QStringLiteral("nu poate fi scris pe disc; tabelul nu a fost modificat"));
        return;
    }
    // The journal's name, too, is on disk before the table changes; so is
    // the group file of a change that now spans more than one table.
    QFile *group = m_group ? m_group->journalCreated(m_path) : nullptr;
    std::vector<QFileDevice *> files{&m_file};
    QStringList folders{QFileInfo(m_path).absolutePath()};
    if (group) {
        files.push_back(group);
        const QString groupFolder = QFileInfo(group->fileName()).absolutePath();
        if (!folders.contains(groupFolder))
            folders << groupFolder;
    }
    if (!platform::syncTogether(files, folders))
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris pe disc; tabelul nu a fost modificat"));
    if (group)
        crashPoint("dbf-group");
}

// The table is flushed before the journal is deleted: deleting it is what makes the change final,
// and a crash before that undoes the change.
void Journal::commit(QFile &table)
{
    if (!m_file.isOpen())
        return; // nothing was changed
    if (m_tableDirty && !platform::syncFile(table))
        throw Error(QStringLiteral("Tabelul %1 nu poate fi scris pe disc.").arg(NativePath(m_tablePath)));
    crashPoint("dbf-write");
    m_file.close();
    QFile::remove(m_path);
    // A journal of a group needs no flush of its removal: the group file,
    // gone already, says the change is made even if the journal comes back.
    if (!m_grouped)
        platform::syncFolderOf(m_path);
}

// Written after every saved chunk, so recovery reads all of them before reaching the group's name.
// The caller must flush the devices added to toFlush.
void Journal::nameGroup(QFile &table, const QString &groupFile, std::vector<QFileDevice *> &toFlush)
{
    if (!m_file.isOpen())
        return;
    const QByteArray name = groupFile.toUtf8();
    QByteArray entry(kEntryHead + name.size(), Qt::Uninitialized);
    char *p = entry.data();
    put64(p, kGroupMark);
    detail::putU32(p + 8, quint32(name.size()));
    std::copy(name.begin(), name.end(), p + kEntryHead);
    put64(p + 12, checksum(p + kEntryHead, name.size(), checksum(p, 12)));
    if (m_file.write(entry) != entry.size())
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris (%1); tabelul nu a fost modificat")
                                       .arg(WriteFailureText(m_file)));
    if (m_tableDirty)
        toFlush.push_back(&table);
    toFlush.push_back(&m_file);
    m_tableDirty = false; // flushed by the caller before the commit
    m_grouped = true;
}

// Closes a grouped journal without deleting it and returns its path; returns an empty string when
// the journal is not grouped or was never created.
QString Journal::release()
{
    if (!m_grouped || !m_file.isOpen())
        return {};
    m_file.close();
    return m_path;
}

// Closing first lets recoverJournal read the journal from disk as a crash would leave it.
void Journal::rollback(QFile &table)
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    recoverJournal(m_tablePath, table);
}

namespace {

// A group file named by a journal is looked for where it was written, and
// beside the journal (a data folder moved since).
bool groupFileExists(const QString &groupFile, const QString &journal)
{
    return QFileInfo::exists(groupFile) ||
           QFileInfo::exists(QFileInfo(journal).dir().filePath(QFileInfo(groupFile).fileName()));
}

struct SavedBytes
{
    qint64 pos;
    qint64 size;
    qint64 at;
};

} // namespace

// Returns false when the table has no journal; otherwise applies or discards it, deletes it, and
// returns true.
bool recoverJournal(const QString &tablePath, QFile &table)
{
    const QString path = journalPathOf(tablePath);
    QFile journal(path);
    if (!journal.exists())
        return false;
    if (!journal.open(QIODevice::ReadOnly))
        throw failure(tablePath, QStringLiteral("ramas de la o modificare neterminata nu poate fi citit"));
    const QByteArray bytes = journal.readAll();
    journal.close();
    const char *p = bytes.constData();
    // A journal whose header fails its check has no entry applied, but it is still deleted below.
    const bool headOk = bytes.size() >= kHeadLength && std::equal(std::begin(kMagic), std::end(kMagic), p) &&
                        get64(p + 16) == checksum(p, 16);
    if (headOk) {
        const qint64 oldSize = qint64(get64(p + 8));
        std::vector<SavedBytes> saved;
        QString group;
        qint64 at = kHeadLength;
        // The scan stops at the first entry that is cut short or fails its checksum; only the
        // entries before it are restored.
        while (at + kEntryHead <= bytes.size()) {
            const quint64 pos = get64(p + at);
            const qint64 size = getU32(p + at + 8);
            if (at + kEntryHead + size > bytes.size() ||
                get64(p + at + 12) != checksum(p + at + kEntryHead, size, checksum(p + at, 12)))
                break;
            if (pos == kGroupMark) {
                group = QString::fromUtf8(p + at + kEntryHead, size);
                break;
            }
            // An entry claiming bytes outside the old extent also ends the scan.
            if (qint64(pos) < 0 || qint64(pos) + size > oldSize)
                break;
            saved.push_back({qint64(pos), size, at + kEntryHead});
            at += kEntryHead + size;
        }
        // Named by a group whose file is gone: every table of the change
        // was written whole and the change committed.
        const bool committed = !group.isEmpty() && !groupFileExists(group, path);
        if (!committed) {
            for (const SavedBytes &s : saved)
                if (!table.seek(s.pos) || table.write(p + s.at, s.size) != s.size)
                    throw failure(tablePath,
                                  QStringLiteral("nu poate fi aplicat: tabelul nu poate fi scris"));
            // The resize cuts away anything appended past the old size.
            if (!table.resize(oldSize) || !platform::syncFile(table))
                throw failure(tablePath, QStringLiteral("nu poate fi aplicat: tabelul nu poate fi scris"));
        }
    }
    // The journal is deleted whether it was applied or skipped, and its folder is flushed so that
    // it does not come back.
    if (!QFile::remove(path))
        throw failure(tablePath, QStringLiteral("nu poate fi sters dupa refacerea tabelului"));
    platform::syncFolderOf(path);
    removeFinishedGroups(QFileInfo(path).absolutePath());
    return true;
}

void removeGroupFile(const QString &groupFile)
{
    QFile::remove(groupFile);
    platform::syncFolderOf(groupFile);
}

// Deletes the complete group files in `folder` none of whose listed journals still exist, and
// returns how many were deleted.
int removeFinishedGroups(const QString &folder)
{
    QDir dir(folder);
    int removed = 0;
    const QStringList names =
        dir.entryList({QLatin1Char('*') + kGroupInfix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        file.close();
        // A file cut short was never named by a journal, but it may be
        // one being written: left alone.
        if (!text.startsWith(kGroupMagic) || !text.endsWith('\n'))
            continue;
        bool live = false;
        // Skips the magic (sizeof counts its terminating NUL); the empty piece after the final
        // newline is ignored.
        for (const QByteArray &line : text.mid(int(sizeof(kGroupMagic)) - 1).split('\n'))
            live = live || (!line.isEmpty() && QFileInfo::exists(QString::fromUtf8(line)));
        if (!live && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace kovara::dbf::detail

namespace kovara::dbf {

using namespace detail;

TransactionGroup::TransactionGroup() = default;

TransactionGroup::~TransactionGroup()
{
    reset();
}

// Records every journal as it is created; the group file appears with the second journal, listing
// both.
QFile *TransactionGroup::journalCreated(const QString &journalPath)
{
    const QString journal = QFileInfo(journalPath).absoluteFilePath();
    m_journals << journal;
    if (m_journals.size() < 2)
        return nullptr;
    QByteArray text;
    if (m_path.isEmpty()) {
        const QString &first = m_journals.front();
        // Strips the "-jurnal" suffix, leaving the first table's path as the base of the group
        // file's name.
        const QString firstTable = first.left(first.size() - journalPathOf(QString()).size());
        m_path = firstTable + kGroupInfix +
                 QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        m_file.setFileName(m_path);
        // NewOnly refuses to reuse an existing file of that name.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            const QString why = WriteFailureText(m_file);
            m_path.clear();
            throw Error(
                QStringLiteral("Jurnalul comun al tabelelor %1 nu poate fi creat (%2); niciun tabel nu "
                               "a fost modificat.")
                    .arg(NativePath(firstTable), why));
        }
        text = kGroupMagic;
        for (const QString &j : std::as_const(m_journals))
            text += j.toUtf8() + '\n';
    } else {
        // Later journals add one line each, written through the file that stays open.
        text = journal.toUtf8() + '\n';
    }
    // One write: a crash leaves no line cut short but the last.
    if (m_file.write(text) != text.size())
        throw Error(QStringLiteral("Jurnalul comun %1 nu poate fi scris (%2); tabelul nu a fost modificat.")
                        .arg(NativePath(m_path), WriteFailureText(m_file)));
    return &m_file;
}

// Closes the group file and deletes it only when none of its journals remain, through
// removeFinishedGroups; then clears the group for the next change.
void TransactionGroup::reset()
{
    m_file.close();
    if (!m_path.isEmpty() && QFileInfo::exists(m_path))
        removeFinishedGroups(QFileInfo(m_path).absolutePath());
    m_path.clear();
    m_journals.clear();
}

} // namespace kovara::dbf
