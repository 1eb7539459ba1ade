#include "engines/dbf/DbfJournal.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/SaveFile.h"
#include "engines/dbf/DbfFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace kovara::dbf::detail {
namespace {

constexpr char kMagic[8] = {'K', 'O', 'V', 'J', 'R', 'N', 'L', '1'};
constexpr int kHeadLength = 24;
constexpr int kEntryHead = 20;
constexpr qint64 kChunk = 64 * 1024;  // the unit saved at once
constexpr qint64 kMaxRun = 256;       // up to 16 MB saved with one flush
constexpr quint64 kGroupMark = ~0ULL; // the position of the entry naming the group
constexpr char kGroupMagic[] = "KOVGRUP1\n";
const QString kGroupInfix = QStringLiteral("-jurnal-grup-");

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

Journal::Journal(const QString &tablePath, qint64 oldSize)
    : m_tablePath(tablePath)
    , m_path(journalPathOf(tablePath))
    , m_oldSize(oldSize)
    , m_saved(size_t((oldSize + kChunk - 1) / kChunk), false)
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
    put64(p + 12, checksum(p + kEntryHead, size, checksum(p, 12)));
    if (m_file.write(entry) != entry.size())
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris (%1); tabelul nu a fost modificat")
                                       .arg(WriteFailureText(m_file)));
    for (qint64 c = firstChunk; c < firstChunk + chunks; ++c)
        m_saved[size_t(c)] = true;
}

void Journal::protect(QFile &table, qint64 pos, qint64 size)
{
    if (size <= 0 || pos >= m_oldSize)
        return;
    const qint64 end = std::min(pos + size, m_oldSize);
    const qint64 total = qint64(m_saved.size());
    bool wrote = false;
    for (qint64 c = pos / kChunk; c * kChunk < end; ++c) {
        if (m_saved[size_t(c)])
            continue;
        if (!m_file.isOpen())
            create();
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
    if (!platform::syncFile(m_file))
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris pe disc; tabelul nu a fost modificat"));
    if (m_folderSynced)
        return;
    platform::syncFolderOf(m_path); // the journal's name, too, is on disk before the table changes
    m_folderSynced = true;
}

void Journal::commit(QFile &table)
{
    if (!m_file.isOpen())
        return; // nothing was changed
    if (!platform::syncFile(table))
        throw Error(QStringLiteral("Tabelul %1 nu poate fi scris pe disc.").arg(NativePath(m_tablePath)));
    crashPoint("dbf-write");
    m_file.close();
    QFile::remove(m_path);
    // A journal of a group needs no flush of its removal: the group file,
    // gone already, says the change is made even if the journal comes back.
    if (!m_grouped)
        platform::syncFolderOf(m_path);
}

void Journal::nameGroup(QFile &table, const QString &groupFile)
{
    if (!m_file.isOpen())
        return;
    if (!platform::syncFile(table))
        throw Error(QStringLiteral("Tabelul %1 nu poate fi scris pe disc.").arg(NativePath(m_tablePath)));
    const QByteArray name = groupFile.toUtf8();
    QByteArray entry(kEntryHead + name.size(), Qt::Uninitialized);
    char *p = entry.data();
    put64(p, kGroupMark);
    detail::putU32(p + 8, quint32(name.size()));
    std::copy(name.begin(), name.end(), p + kEntryHead);
    put64(p + 12, checksum(p + kEntryHead, name.size(), checksum(p, 12)));
    if (m_file.write(entry) != entry.size() || !platform::syncFile(m_file))
        throw failure(m_tablePath, QStringLiteral("nu poate fi scris (%1); tabelul nu a fost modificat")
                                       .arg(WriteFailureText(m_file)));
    m_grouped = true;
}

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
    const bool headOk = bytes.size() >= kHeadLength && std::equal(std::begin(kMagic), std::end(kMagic), p) &&
                        get64(p + 16) == checksum(p, 16);
    if (headOk) {
        const qint64 oldSize = qint64(get64(p + 8));
        std::vector<SavedBytes> saved;
        QString group;
        qint64 at = kHeadLength;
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
            if (!table.resize(oldSize) || !platform::syncFile(table))
                throw failure(tablePath, QStringLiteral("nu poate fi aplicat: tabelul nu poate fi scris"));
        }
    }
    if (!QFile::remove(path))
        throw failure(tablePath, QStringLiteral("nu poate fi sters dupa refacerea tabelului"));
    platform::syncFolderOf(path);
    removeFinishedGroups(QFileInfo(path).absolutePath());
    return true;
}

QString createGroupFile(const QString &firstTablePath, const QStringList &journals)
{
    const QString path =
        firstTablePath + kGroupInfix +
        QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
    QFile file(path);
    QByteArray text(kGroupMagic);
    for (const QString &j : journals)
        text += QFileInfo(j).absoluteFilePath().toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(text) != text.size() ||
        !platform::syncFile(file)) {
        const QString why = WriteFailureText(file);
        file.close();
        QFile::remove(path);
        throw Error(QStringLiteral("Jurnalul comun al tabelelor %1 nu poate fi scris (%2); niciun tabel nu a "
                                   "fost modificat.")
                        .arg(NativePath(firstTablePath), why));
    }
    file.close();
    platform::syncFolderOf(path);
    return path;
}

void removeGroupFile(const QString &groupFile)
{
    QFile::remove(groupFile);
    platform::syncFolderOf(groupFile);
}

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
        for (const QByteArray &line : text.mid(int(sizeof(kGroupMagic)) - 1).split('\n'))
            live = live || (!line.isEmpty() && QFileInfo::exists(QString::fromUtf8(line)));
        if (!live && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace kovara::dbf::detail
