/*
 * Keeps one writer per data folder across processes by holding an exclusive lock on a small file
 * inside that folder. Within one process, every take for the same folder shares one open file,
 * counted in a table keyed by the folder's canonical path and guarded by a mutex. The first take
 * opens the file, waits for the lock, and writes its pid, program name and change into it, so that
 * a process that waits or is refused can name the holder. The lock and the file are let go only
 * when the last WriterLock of that key is released or destroyed.
 */
#include "base/WriterLock.h"

#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <atomic>
#include <memory>

namespace kovara {
namespace {

// Milliseconds a take waits when it is given a negative timeout. Atomic, so a setting made on one
// thread is seen by takes on others.
std::atomic<int> g_wait{60000};

// One entry per locked folder: the open lock file, and how many WriterLock objects of this process
// still share it.
struct Hold
{
    std::shared_ptr<QFile> file;
    int count = 0;
};

QMutex &holdsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Hold> &holds()
{
    static QHash<QString, Hold> map;
    return map;
}

// One key per folder, however it is named.
QString keyOf(const QString &folder)
{
    // A folder that does not exist has no canonical path, so it falls back to the cleaned absolute
    // path; "d/x/../x/" and "d/x" then give the same key.
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString lockPathIn(const QString &folder)
{
    return folder + QLatin1Char('/') + WriterLockName();
}

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

// What the holder wrote into the lock's file (empty while it has not yet).
FolderWriter readWriter(const QString &path)
{
    FolderWriter w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    // Reads at most 4096 bytes. writeWriter ends each of the three lines with '\n', so a complete
    // file splits into four parts; fewer than three parts means nothing has been written yet, and
    // the fields keep their defaults.
    const QStringList lines = QString::fromUtf8(f.read(4096)).split(QLatin1Char('\n'));
    if (lines.size() >= 3) {
        w.pid = lines[0].toLongLong();
        w.program = lines[1];
        w.change = lines[2];
    }
    return w;
}

void writeWriter(QFile &file, const QString &change)
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            programName().toUtf8() + '\n' + change.toUtf8() + '\n';
    // Only a help to the messages of the others: a failure changes nothing.
    if (file.resize(0) && file.seek(0) && file.write(text) == text.size())
        file.flush();
}

} // namespace

QString WriterLockName()
{
    return QStringLiteral(".kovara-scriere");
}

bool IsWriterLockName(const QString &fileName)
{
    return fileName.compare(WriterLockName(), Qt::CaseInsensitive) == 0;
}

int writerLockWait()
{
    return g_wait;
}

void setWriterLockWait(int milliseconds)
{
    // Negative values are clamped to 0.
    g_wait = std::max(0, milliseconds);
}

QString FolderWriterText(const FolderWriter &holder)
{
    // A pid of 0 or less means the holder's lines were missing or unreadable, so only a generic
    // name is given.
    if (holder.pid <= 0)
        return QStringLiteral("alt program");
    QString text = QStringLiteral("%1, procesul %2").arg(holder.program).arg(holder.pid);
    if (!holder.change.isEmpty())
        text += QStringLiteral(": ") + holder.change;
    return text;
}

QString FolderBusyText(const QString &folder, const FolderWriter &holder)
{
    return QStringLiteral("Dosarul de date %1 este modificat acum de alt program (%2). Nu a fost schimbat "
                          "nimic; incercati din nou dupa ce acesta termina.")
        .arg(NativePath(folder), FolderWriterText(holder));
}

WriterLock WriterLock::take(const QString &folder, const QString &change, int timeoutMs,
                            const Waiting &waiting)
{
    const QString key = keyOf(folder);
    {
        QMutexLocker locker(&holdsMutex());
        auto it = holds().find(key);
        // Already held by this process: no file is opened, and no wait happens; only the count
        // grows.
        if (it != holds().end()) {
            ++it->count;
            WriterLock shared;
            shared.m_key = key;
            return shared;
        }
    }
    const QString path = lockPathIn(key);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite))
        throw Error(QStringLiteral("In dosarul de date %1 nu se poate scrie: %2")
                        .arg(NativePath(folder), DiskFullAt(folder) ? DiskFullText() : file->errorString()));
    // A negative timeoutMs means the shared wait set by setWriterLockWait.
    const int limit = timeoutMs < 0 ? writerLockWait() : timeoutMs;
    const platform::LockResult r = platform::lockWithin(*file, platform::LockKind::Exclusive, limit, [&] {
        if (waiting)
            waiting(readWriter(path));
    });
    if (r == platform::LockResult::Busy) {
        const FolderWriter holder = readWriter(path);
        throw FolderBusy(FolderBusyText(folder, holder), holder);
    }
    // Only a result of Taken writes the holder's lines. Any other result except Busy is still
    // recorded below as a hold.
    if (r == platform::LockResult::Taken)
        writeWriter(*file, change);
    QMutexLocker locker(&holdsMutex());
    Hold &hold = holds()[key];
    hold.file = std::move(file);
    hold.count = 1;
    WriterLock taken;
    taken.m_key = key;
    return taken;
}

WriterLock::WriterLock(WriterLock &&other) noexcept
    : m_key(std::move(other.m_key))
{
    // The key is cleared so that the moved-from object's destructor releases nothing.
    other.m_key.clear();
}

WriterLock &WriterLock::operator=(WriterLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_key = std::move(other.m_key);
        other.m_key.clear();
    }
    return *this;
}

WriterLock::~WriterLock()
{
    release();
}

void WriterLock::release()
{
    if (m_key.isEmpty())
        return;
    QMutexLocker locker(&holdsMutex());
    auto it = holds().find(m_key);
    m_key.clear();
    // The file is unlocked and closed only when the count drops to zero. A key already missing
    // from the table is ignored.
    if (it == holds().end() || --it->count > 0)
        return;
    // The holder's words stay in the file: nobody reads them while the lock is free.
    platform::unlock(*it->file);
    it->file->close();
    holds().erase(it);
}

bool HoldsWriterLock(const QString &folder)
{
    QMutexLocker locker(&holdsMutex());
    return holds().contains(keyOf(folder));
}

std::optional<FolderWriter> RunningWriter(const QString &folder)
{
    // A folder this process holds is reported as having no other writer, and its lock file is not
    // opened a second time.
    if (HoldsWriterLock(folder))
        return std::nullopt;
    const QString path = lockPathIn(keyOf(folder));
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadWrite))
        return std::nullopt;
    // If the lock is not Busy, it was either taken by this probe or could not be tried; the unlock
    // releases it in the first case, and the folder counts as free in both.
    if (platform::tryLock(file, platform::LockKind::Exclusive) != platform::LockResult::Busy) {
        platform::unlock(file);
        return std::nullopt;
    }
    return readWriter(path);
}

} // namespace kovara
