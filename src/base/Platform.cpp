// The parts of the platform calls that are the same everywhere.
#include "base/Platform.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kovara::platform {

LockResult lockWithin(QFileDevice &file, LockKind kind, int timeoutMs, const std::function<void()> &waiting,
                      LockSlot slot)
{
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    // Pauses double from 1 ms up to a cap of 50: 1, 2, 4, 8, 16, 32, 50, 50, …
    for (int pause = 1;; pause = std::min(pause * 2, 50)) {
        const LockResult r = tryLock(file, kind, slot);
        // Taken and Unsupported return at once; Busy returns only once the time is spent. With
        // timeoutMs 0 there is a single try.
        if (r != LockResult::Busy || clock.elapsed() >= timeoutMs)
            return r;
        if (!told && waiting) {
            told = true;
            waiting();
        }
        // The sleep never runs past the deadline and lasts at least 1 ms: with a pause of 32 and
        // 10 ms left, it sleeps 10.
        QThread::msleep(std::min<qint64>(pause, std::max<qint64>(1, timeoutMs - clock.elapsed())));
    }
}

LockResult lockThroughGate(QFileDevice &file, LockKind kind, int timeoutMs,
                           const std::function<void()> &waiting)
{
    QElapsedTimer clock;
    clock.start();
    const LockResult gate = lockWithin(file, kind, timeoutMs, waiting, LockSlot::Gate);
    if (gate != LockResult::Taken)
        return gate == LockResult::Unsupported ? lockWithin(file, kind, timeoutMs, waiting) : gate;
    // The table gets what is left: with 1000 ms and 300 spent on the gate, it waits at most 700.
    const int left = int(std::max<qint64>(0, timeoutMs - clock.elapsed()));
    const LockResult table = lockWithin(file, kind, left, waiting);
    // The gate is let go whatever happened to the table, so others can queue at it again.
    unlock(file, LockSlot::Gate);
    return table;
}

void syncFolderOf(const QString &path)
{
    syncFolder(QFileInfo(path).absolutePath());
}

bool syncTogether(const std::vector<QFileDevice *> &files, const QStringList &folders)
{
    std::atomic<bool> ok{true};
    std::vector<std::function<void()>> work;
    for (QFileDevice *file : files)
        work.push_back([file, &ok] {
            // ok is atomic because several threads write it; folder syncs report nothing and leave
            // it unchanged.
            if (!syncFile(*file))
                ok = false;
        });
    for (const QString &folder : folders)
        work.push_back([folder] { syncFolder(folder); });
    if (work.empty())
        return true;
    std::vector<std::thread> others;
    // The first task runs on the calling thread, the rest on threads of their own; all are joined
    // before the result is read.
    for (size_t i = 1; i < work.size(); ++i)
        others.emplace_back(work[i]);
    work.front()();
    for (std::thread &t : others)
        t.join();
    return ok;
}

bool removeTogether(const QStringList &paths)
{
    std::atomic<bool> ok{true};
    const auto remove = [&ok](const QString &path) {
        // A file already gone counts as removed.
        if (!QFile::remove(path) && QFileInfo::exists(path))
            ok = false;
    };
    std::vector<std::thread> others;
    for (qsizetype i = 1; i < paths.size(); ++i)
        others.emplace_back(remove, paths.at(i));
    // An empty list starts no thread and returns true.
    if (!paths.isEmpty())
        remove(paths.front());
    for (std::thread &t : others)
        t.join();
    return ok;
}

bool commitReplacement(QSaveFile &file)
{
    const QString target = file.fileName();
    // A copy not on disk is never committed; it goes with the QSaveFile.
    if (!syncFile(file) || !file.commit())
        return false;
    // The folder is synced after the rename, so the new entry survives a power cut.
    syncFolderOf(target);
    return true;
}

bool MappedFile::map(qint64 offset, qint64 length)
{
    unmap();
    const qint64 total = fileSize();
    // A negative size (closed file or failed stat), a negative offset or an offset at or past the
    // end fails.
    if (total < 0 || offset < 0 || offset >= total)
        return false;
    if (length < 0 || length > total - offset)
        length = total - offset;
    if (length == 0)
        return false;
    // The view starts on an aligned boundary: with 4096-byte pages and offset 10000, start is
    // 8192, the view covers length + 1808 bytes and data() points 1808 bytes into it.
    const qint64 start = offset - offset % viewAlignment();
    const qint64 viewSize = length + (offset - start);
    void *view = mapView(start, viewSize);
    if (!view)
        return false;
    m_base = view;
    m_baseSize = viewSize;
    m_data = static_cast<const char *>(view) + (offset - start);
    m_size = length;
    m_offset = offset;
    return true;
}

void MappedFile::unmap()
{
    if (m_base)
        unmapView(m_base, m_baseSize);
    m_base = nullptr;
    m_baseSize = 0;
    m_data = nullptr;
    m_size = 0;
    m_offset = 0;
}

} // namespace kovara::platform
