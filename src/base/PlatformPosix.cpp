// The platform calls on Unix.
#include "base/Platform.h"

#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kovara::platform {
namespace {

// Open-file-description locks on one byte far beyond any real file: they
// belong to the open file (two opens exclude each other, even in one
// process) and never keep a reader from the file's bytes.
bool ofdLock(QFileDevice &file, short type, LockSlot slot, bool wait)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    // The gate's byte is the one right after the table's, so the two locks never overlap.
    fl.l_start = (off_t(0x7FFFFFFF) << 32) + off_t(0xFFFFFFF0u) + (slot == LockSlot::Gate ? 1 : 0);
    fl.l_len = 1;
    for (;;) {
        // F_OFD_SETLKW waits; a wait cut short by a signal is tried again. The non-waiting form
        // returns false at once with errno set for the caller.
        if (::fcntl(file.handle(), wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR || !wait)
            return false;
    }
}

short lockType(LockKind kind)
{
    return kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
}

quintptr pageSize()
{
    // The page size is asked of the system once and kept.
    static const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    return page;
}

} // namespace

LockResult tryLock(QFileDevice &file, LockKind kind, LockSlot slot)
{
    if (ofdLock(file, lockType(kind), slot, false))
        return LockResult::Taken;
    // EACCES and EAGAIN mean another open holds the byte; EINTR also counts as Busy so that
    // lockWithin tries again. Any other error is Unsupported.
    return errno == EACCES || errno == EAGAIN || errno == EINTR ? LockResult::Busy : LockResult::Unsupported;
}

bool lock(QFileDevice &file, LockKind kind, LockSlot slot)
{
    return ofdLock(file, lockType(kind), slot, true);
}

void unlock(QFileDevice &file, LockSlot slot)
{
    // Unlocking a byte not held is no error under fcntl, so unlock may be called for a slot never
    // taken.
    ofdLock(file, F_UNLCK, slot, false);
}

QString sharedLockFolder()
{
    return QStringLiteral("/tmp");
}

QString userIdentity()
{
    // The real user id, e.g. 1000 gives "uid1000", which defaultKey keeps unchanged.
    return QStringLiteral("uid%1").arg(::getuid());
}

QString accountName()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd entry
    {
    };
    struct passwd *found = nullptr;
    // This looks up the effective user id, while userIdentity uses the real one.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

QString localServerName(const QString &key)
{
    return sharedLockFolder() + QLatin1Char('/') + key + QStringLiteral(".socket");
}

bool processRunning(qint64 pid)
{
    // A number that does not fit pid_t is refused, so a cut-down number never tests another
    // process.
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // Signal 0 only checks that the process exists; EPERM means it exists under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

void allowAnotherProcessForward() {}

void binaryStandardStreams() {}

namespace {

// What a short desktop tool prints, trimmed; empty when it cannot be run.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // A tool that takes over 5 s, fails or crashes is killed and waited for briefly, and gives an
    // empty answer.
    if (!tool.waitForFinished(5000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

} // namespace

bool openWithAssociatedApp(const QString &path, const QString &workingDir)
{
#ifdef Q_OS_MACOS
    return QProcess::startDetached(QStringLiteral("open"), {path}, workingDir);
#else
    // xdg-open ends quietly when no program takes the file's type: the
    // desktop is asked first which program it gives that type.
    const QString type =
        toolOutput(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path});
    // Only a known type with no default program returns false; when the type cannot be found,
    // xdg-open is still tried.
    if (!type.isEmpty() &&
        toolOutput(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type})
            .isEmpty())
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path}, workingDir);
#endif
}

bool syncFile(QFileDevice &file)
{
    // flush moves Qt's buffer to the descriptor first; fsync alone would miss bytes still held by
    // Qt.
    return file.flush() && ::fsync(file.handle()) == 0;
}

void syncFolder(const QString &dir)
{
    // A folder that cannot be opened is skipped without a word.
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool renameFile(const QString &from, const QString &to, Rename mode)
{
    const QByteArray target = QFile::encodeName(to);
    struct stat st;
    // lstat, so a link at the target counts as present even when it points nowhere.
    if (mode == Rename::KeepExisting && ::lstat(target.constData(), &st) == 0)
        return false;
    return ::rename(QFile::encodeName(from).constData(), target.constData()) == 0;
}

FileStamp fileStamp(const QString &path)
{
    FileStamp s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.size = st.st_size;
        // Seconds and nanoseconds are joined into one count: 2 s and 5 ns give 2000000005.
        s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.id = st.st_ino;
    }
    return s;
}

MappedFile::~MappedFile()
{
    close();
}

bool MappedFile::open(const QString &path)
{
    close();
    m_handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // On failure m_handle is -1, so isOpen() is false.
    return m_handle >= 0;
}

void MappedFile::close()
{
    unmap();
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
}

bool MappedFile::isOpen() const
{
    return m_handle >= 0;
}

qint64 MappedFile::fileSize() const
{
    struct stat st;
    // -1 when closed or when fstat fails; map() then fails.
    return m_handle >= 0 && ::fstat(int(m_handle), &st) == 0 ? qint64(st.st_size) : -1;
}

qint64 MappedFile::viewAlignment()
{
    return qint64(pageSize());
}

void *MappedFile::mapView(qint64 start, qint64 size) const
{
    // MAP_SHARED and PROT_READ: the view shows the file's bytes as they are on disk and cannot
    // write them.
    void *view = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, int(m_handle), off_t(start));
    return view == MAP_FAILED ? nullptr : view;
}

void MappedFile::unmapView(void *view, qint64 size)
{
    ::munmap(view, size_t(size));
}

bool MappedFile::readAt(qint64 pos, char *into, qint64 size) const
{
    if (m_handle < 0 || pos < 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::pread(int(m_handle), into, size_t(size), off_t(pos));
        if (n < 0 && errno == EINTR)
            continue;
        // n == 0 is the end of the file before all bytes were read, which fails the read.
        if (n <= 0)
            return false;
        into += n;
        pos += n;
        size -= n;
    }
    return true;
}

void MappedFile::release(const char *from, const char *to) const
{
    if (!m_base)
        return;
    const quintptr low = quintptr(m_base), high = low + quintptr(m_baseSize);
    // begin is rounded up and end down, so only whole pages inside both the window and the range
    // are given back: with 4096-byte pages, from at base + 100 and to at base + 9000 give the
    // single page from base + 4096 to base + 8192.
    const quintptr begin = (std::max(quintptr(from), low) + pageSize() - 1) & ~(pageSize() - 1);
    const quintptr end = std::min(quintptr(to), high) & ~(pageSize() - 1);
    // A range shorter than a whole page gives nothing back.
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

} // namespace kovara::platform
