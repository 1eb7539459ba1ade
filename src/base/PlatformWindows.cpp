// The platform calls on Windows. File names go to the system as wide
// strings with native separators.
#include "base/Platform.h"

#include <QDir>
#include <QFileDevice>
#include <algorithm>
#include <string>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

namespace kovara::platform {
namespace {

// handle() is -1 for a device that is not open. _get_osfhandle maps the runtime's descriptor to
// the Win32 handle.
HANDLE osHandle(QFileDevice &file)
{
    const int fd = file.handle();
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The byte that is locked: far beyond any real file, so that the lock keeps
// out other lockers and never a reader of the file's bytes.
OVERLAPPED lockedByte(LockSlot slot)
{
    OVERLAPPED ov = {};
    // Gate locks the byte at 0x7FFFFFFFFFFFFFF1, and any other slot locks the byte at
    // 0x7FFFFFFFFFFFFFF0, so the two slots never overlap.
    ov.Offset = 0xFFFFFFF0u + (slot == LockSlot::Gate ? 1u : 0u);
    ov.OffsetHigh = 0x7FFFFFFFu;
    return ov;
}

DWORD lockFlags(LockKind kind)
{
    // Flags of 0 ask LockFileEx for a shared lock.
    return kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
}

// Offsets of mapped views must be multiples of this value.
qint64 allocationGranularity()
{
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return qint64(info.dwAllocationGranularity);
}

} // namespace

// Locks one byte. LOCKFILE_FAIL_IMMEDIATELY returns at once instead of waiting.
// ERROR_LOCK_VIOLATION means another holder has the byte; any other error, or a device that is not
// open, counts as Unsupported.
LockResult tryLock(QFileDevice &file, LockKind kind, LockSlot slot)
{
    const HANDLE h = osHandle(file);
    if (h == INVALID_HANDLE_VALUE)
        return LockResult::Unsupported;
    OVERLAPPED ov = lockedByte(slot);
    if (::LockFileEx(h, lockFlags(kind) | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov))
        return LockResult::Taken;
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? LockResult::Busy : LockResult::Unsupported;
}

// Without LOCKFILE_FAIL_IMMEDIATELY, this blocks until the lock is granted.
bool lock(QFileDevice &file, LockKind kind, LockSlot slot)
{
    const HANDLE h = osHandle(file);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED ov = lockedByte(slot);
    return ::LockFileEx(h, lockFlags(kind), 0, 1, 0, &ov) != 0;
}

// Errors are ignored, such as unlocking a byte that was never locked.
void unlock(QFileDevice &file, LockSlot slot)
{
    const HANDLE h = osHandle(file);
    if (h == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED ov = lockedByte(slot);
    ::UnlockFileEx(h, 0, 1, 0, &ov);
}

QString sharedLockFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    // GetTempPathW returns the length without the terminator, or 0 on failure; on failure, Qt's
    // temporary folder is used instead.
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
    return n > 0 ? QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(n))) : QDir::tempPath();
}

QString userIdentity()
{
    wchar_t buffer[257] = {};
    DWORD n = 257;
    // On success, n includes the terminating null, so the name has n - 1 characters; n > 1
    // requires a name that is not empty.
    return ::GetUserNameW(buffer, &n) && n > 1 ? QString::fromWCharArray(buffer, int(n - 1))
                                               : QStringLiteral("utilizator");
}

QString accountName()
{
    wchar_t buffer[257] = {};
    DWORD n = 257;
    return ::GetUserNameW(buffer, &n) && n > 1 ? QString::fromWCharArray(buffer, int(n - 1)) : QString();
}

QString localServerName(const QString &key)
{
    // The key serves unchanged as the server name.
    return key;
}

bool processRunning(qint64 pid)
{
    // Ids must fit in a DWORD.
    if (pid <= 0 || pid > 0xFFFFFFFFLL)
        return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED; // another user's process
    DWORD code = 0;
    // STILL_ACTIVE is the exit code of a process that has not ended.
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

void allowAnotherProcessForward()
{
    ::AllowSetForegroundWindow(ASFW_ANY);
}

void binaryStandardStreams()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool openWithAssociatedApp(const QString &path, const QString &workingDir)
{
    const std::wstring file = wide(path);
    const std::wstring dir = wide(workingDir);
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr,
                                             workingDir.isEmpty() ? nullptr : dir.c_str(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32; // smaller values are errors
}

// Qt's buffer is flushed first, and then FlushFileBuffers sends the system's buffers to the disk.
// A device that is not open fails.
bool syncFile(QFileDevice &file)
{
    if (!file.flush())
        return false;
    const HANDLE h = osHandle(file);
    return h != INVALID_HANDLE_VALUE && ::FlushFileBuffers(h) != 0;
}

void syncFolder(const QString &dir)
{
    // NTFS keeps folder entries in its own journal, and renames are made
    // with MOVEFILE_WRITE_THROUGH: nothing to do here.
    Q_UNUSED(dir);
}

bool renameFile(const QString &from, const QString &to, Rename mode)
{
    // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk. Without ReplaceExisting,
    // the move fails when the target already exists.
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (mode == Rename::ReplaceExisting)
        flags |= MOVEFILE_REPLACE_EXISTING;
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), flags) != 0;
}

FileStamp fileStamp(const QString &path)
{
    // When the attributes cannot be read, every field keeps its default; id is set only when the
    // handle below also opens.
    FileStamp s;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (::GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) {
        // A high part of 1 and a low part of 0 give 4294967296 bytes.
        s.size = qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
        const quint64 ticks =
            (quint64(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
        s.mtimeNs = qint64(ticks * 100); // 100 ns ticks since 1601
        // The file's number on its volume, which a file renamed over it changes.
        const HANDLE h =
            ::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        BY_HANDLE_FILE_INFORMATION info;
        if (h != INVALID_HANDLE_VALUE) {
            if (::GetFileInformationByHandle(h, &info))
                s.id = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
            ::CloseHandle(h);
        }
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
    // These share flags let other processes write, rename or delete the file while it is open.
    const HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    m_handle = reinterpret_cast<qintptr>(h);
    return true;
}

void MappedFile::close()
{
    unmap();
    if (m_handle != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    // -1 marks a closed file.
    m_handle = -1;
}

bool MappedFile::isOpen() const
{
    return m_handle != -1;
}

qint64 MappedFile::fileSize() const
{
    LARGE_INTEGER size;
    // Returns -1 when the file is closed or its size cannot be read.
    if (m_handle == -1 || !::GetFileSizeEx(reinterpret_cast<HANDLE>(m_handle), &size))
        return -1;
    return qint64(size.QuadPart);
}

qint64 MappedFile::viewAlignment()
{
    return allocationGranularity();
}

void *MappedFile::mapView(qint64 start, qint64 size) const
{
    const HANDLE mapping =
        ::CreateFileMappingW(reinterpret_cast<HANDLE>(m_handle), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping)
        return nullptr;
    // The start is split into high and low halves: 0x100010000 gives high 1 and low 0x10000. It
    // must be a multiple of viewAlignment.
    void *view = ::MapViewOfFile(mapping, FILE_MAP_READ, DWORD(quint64(start) >> 32),
                                 DWORD(quint64(start) & 0xFFFFFFFFu), SIZE_T(size));
    ::CloseHandle(mapping); // the view keeps the mapping
    return view;
}

void MappedFile::unmapView(void *view, qint64 size)
{
    Q_UNUSED(size);
    ::UnmapViewOfFile(view);
}

bool MappedFile::readAt(qint64 pos, char *into, qint64 size) const
{
    if (m_handle == -1 || pos < 0)
        return false;
    // Each pass rebuilds OVERLAPPED with the current offset, so ReadFile reads at pos whatever the
    // file pointer is. Passes are at most 2^30 bytes.
    while (size > 0) {
        OVERLAPPED ov = {};
        ov.Offset = DWORD(quint64(pos) & 0xFFFFFFFFu);
        ov.OffsetHigh = DWORD(quint64(pos) >> 32);
        const DWORD want = DWORD(std::min<qint64>(size, 1 << 30));
        DWORD got = 0;
        // A read of 0 bytes means the end of the file was reached before size bytes, so the read
        // fails.
        if (!::ReadFile(reinterpret_cast<HANDLE>(m_handle), into, want, &got, &ov) || got == 0)
            return false;
        into += got;
        pos += got;
        size -= got;
    }
    return true;
}

void MappedFile::release(const char *from, const char *to) const
{
    // The pages of a view are trimmed by the system as memory is needed.
    Q_UNUSED(from);
    // Nothing is released here.
    Q_UNUSED(to);
}

} // namespace kovara::platform
