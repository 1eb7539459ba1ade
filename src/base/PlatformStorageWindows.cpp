// The structured storage of Windows (ole32), kept in memory: the bytes live
// in an HGLOBAL behind an ILockBytes.
#include "base/PlatformStorage.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <objbase.h>
#include <ole2.h>

#include <cstring>
#include <string>

namespace kovara::platform {
namespace {

// Holds one reference of a COM object and lets go of it at the end.
template <typename T> class ComRef
{
public:
    // Holds one reference. Copying is deleted so that two holders can never Release the same
    // reference twice.
    ComRef() = default;
    ~ComRef()
    {
        if (m_p)
            m_p->Release();
    }
    ComRef(const ComRef &) = delete;
    ComRef &operator=(const ComRef &) = delete;
    // Hands the slot to a COM call that stores a new reference in it.
    T **out() { return &m_p; }
    T *operator->() const { return m_p; }
    T *get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T *m_p = nullptr;
};

// A failure anywhere in a walk, turned into false at the edge.
struct Failed
{
};

// The caps given to readStructuredStorage, passed unchanged through every level of the recursion.
struct Limits
{
    int maxDepth;
    qint64 maxStream;
};

// ole32 opens elements below the root only with STGM_SHARE_EXCLUSIVE, so the same mode serves the
// root and its children.
constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
// STGM_CREATE replaces an existing element of the same name rather than failing.
constexpr DWORD kWriteMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::wstring wideName(const QString &name)
{
    return name.toStdWString();
}

void readStream(IStorage *storage, const wchar_t *name, quint64 size, StorageNode &entry,
                const Limits &limits)
{
    // The size is checked against the cap before the buffer is allocated.
    if (size > quint64(limits.maxStream))
        throw Failed{};
    ComRef<IStream> stream;
    if (FAILED(storage->OpenStream(name, nullptr, kReadMode, 0, stream.out())))
        throw Failed{};
    entry.data.resize(qsizetype(size));
    ULONG got = 0;
    // A stream of zero length skips the Read and stays empty. A read that returns fewer bytes than
    // the stream's size fails the whole walk.
    if (size > 0 && (FAILED(stream->Read(entry.data.data(), ULONG(size), &got)) || got != size))
        throw Failed{};
}

void readStorage(IStorage *storage, StorageNode &node, const Limits &limits, int depth)
{
    // The root is depth 0. With maxDepth 2, storages at depths 0, 1 and 2 are read, and a storage
    // at depth 3 throws.
    if (depth > limits.maxDepth)
        throw Failed{};
    STATSTG self = {};
    // The class is copied only when Stat succeeds; otherwise it stays all zero.
    if (SUCCEEDED(storage->Stat(&self, STATFLAG_NONAME)))
        std::memcpy(node.clsid.data(), &self.clsid, node.clsid.size());
    ComRef<IEnumSTATSTG> entries;
    if (FAILED(storage->EnumElements(0, nullptr, 0, entries.out())))
        throw Failed{};
    STATSTG stat;
    // Next returns S_OK only when it filled the one element it was asked for, and S_FALSE at the
    // end of the list.
    while (entries->Next(1, &stat, nullptr) == S_OK) {
        StorageNode entry;
        entry.name = QString::fromWCharArray(stat.pwcsName);
        // pwcsName is allocated by COM and must be freed on every path: a skipped element, a
        // failure or a success.
        try {
            if (stat.type == STGTY_STORAGE) {
                entry.storage = true;
                ComRef<IStorage> child;
                if (FAILED(storage->OpenStorage(stat.pwcsName, nullptr, kReadMode, nullptr, 0, child.out())))
                    throw Failed{};
                readStorage(child.get(), entry, limits, depth + 1);
            } else if (stat.type == STGTY_STREAM) {
                readStream(storage, stat.pwcsName, stat.cbSize.QuadPart, entry, limits);
            } else {
                ::CoTaskMemFree(stat.pwcsName);
                continue; // a property set or lock bytes: not part of a workbook
            }
        } catch (...) {
            ::CoTaskMemFree(stat.pwcsName);
            // Rethrows whatever was caught, Failed or not, once the name has been freed.
            throw;
        }
        ::CoTaskMemFree(stat.pwcsName);
        node.children.push_back(std::move(entry));
    }
}

// Children are created in vector order. Each child storage is committed after its own contents are
// written and before its parent is committed.
void writeStorage(IStorage *storage, const StorageNode &node)
{
    CLSID clsid;
    std::memcpy(&clsid, node.clsid.data(), sizeof clsid);
    if (FAILED(storage->SetClass(clsid)))
        throw Failed{};
    for (const StorageNode &entry : node.children) {
        const std::wstring name = wideName(entry.name);
        if (entry.storage) {
            ComRef<IStorage> child;
            if (FAILED(storage->CreateStorage(name.c_str(), kWriteMode, 0, 0, child.out())))
                throw Failed{};
            writeStorage(child.get(), entry);
            if (FAILED(child->Commit(STGC_DEFAULT)))
                throw Failed{};
        } else {
            ComRef<IStream> stream;
            if (FAILED(storage->CreateStream(name.c_str(), kWriteMode, 0, 0, stream.out())))
                throw Failed{};
            ULONG written = 0;
            // An empty stream is created with length zero and no Write is made.
            if (!entry.data.isEmpty() &&
                (FAILED(stream->Write(entry.data.constData(), ULONG(entry.data.size()), &written)) ||
                 written != ULONG(entry.data.size())))
                throw Failed{};
        }
    }
}

StorageNode readRoot(const QByteArray &bytes, const Limits &limits)
{
    // A zero-size input still allocates a block; StgOpenStorageOnILockBytes then rejects it.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, SIZE_T(bytes.size()));
    if (!memory)
        throw Failed{};
    if (void *p = ::GlobalLock(memory)) {
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        ::GlobalUnlock(memory);
    }
    ComRef<ILockBytes> lockBytes; // frees the memory when released
    // TRUE hands the memory to the ILockBytes, which frees it when released, so GlobalFree is
    // called only when that creation failed.
    if (FAILED(::CreateILockBytesOnHGlobal(memory, TRUE, lockBytes.out()))) {
        ::GlobalFree(memory);
        throw Failed{};
    }
    // Declared after lockBytes, so it is released before the bytes it reads from.
    ComRef<IStorage> root;
    if (FAILED(::StgOpenStorageOnILockBytes(lockBytes.get(), nullptr, kReadMode, nullptr, 0, root.out())))
        throw Failed{};
    StorageNode node;
    node.storage = true;
    readStorage(root.get(), node, limits, 0);
    return node;
}

QByteArray writeRoot(const StorageNode &root)
{
    ComRef<ILockBytes> lockBytes;
    // With a null HGLOBAL, the ILockBytes allocates its own memory and grows it as the storage is
    // written.
    if (FAILED(::CreateILockBytesOnHGlobal(nullptr, TRUE, lockBytes.out())))
        throw Failed{};
    {
        // Inside this block, the storage is released before its bytes are copied out.
        ComRef<IStorage> storage;
        if (FAILED(::StgCreateDocfileOnILockBytes(lockBytes.get(), kWriteMode, 0, storage.out())))
            throw Failed{};
        writeStorage(storage.get(), root);
        if (FAILED(storage->Commit(STGC_DEFAULT)))
            throw Failed{};
    }
    STATSTG stat = {};
    HGLOBAL memory = nullptr;
    if (FAILED(lockBytes->Stat(&stat, STATFLAG_NONAME)) ||
        FAILED(::GetHGlobalFromILockBytes(lockBytes.get(), &memory)))
        throw Failed{};
    const void *p = ::GlobalLock(memory);
    if (!p)
        throw Failed{};
    // The size comes from Stat, because the global block can be larger than the data written to
    // it.
    QByteArray bytes(static_cast<const char *>(p), qsizetype(stat.cbSize.QuadPart));
    ::GlobalUnlock(memory);
    return bytes;
}

} // namespace

bool readStructuredStorage(const QByteArray &bytes, int maxDepth, qint64 maxStream, StorageNode &root)
{
    try {
        // Only Failed is caught. root is assigned only on success, so on false it keeps whatever
        // it held.
        root = readRoot(bytes, {maxDepth, maxStream});
        return true;
    } catch (const Failed &) {
        return false;
    }
}

bool writeStructuredStorage(const StorageNode &root, QByteArray &bytes)
{
    try {
        bytes = writeRoot(root);
        return true;
    } catch (const Failed &) {
        return false;
    }
}

} // namespace kovara::platform
