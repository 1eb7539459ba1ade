#pragma once

// The writer's lock of a data folder. Every change to the folder (a request
// saved, a numbering run, a restore, a backup, a pack, an upgrade, a repair,
// the settings file or the journal written) holds it for its whole length,
// so that two processes working on one folder (the program and kovara-cli,
// two runs of kovara-cli) take their turns: a counter is read and written
// back by one of them at a time, a restore never swaps the files under a
// change that is still running, a backup lists the files no change is
// making. Readers do not take it: each table has its own reader's lock
// (dbf::ReadLock).
//
// The lock lives on a file of its own in the folder, ".kovara-scriere",
// which stays there for good: it is never saved in a backup, never moved by
// a restore, and holds the process number and the change of its holder, so
// that a process kept waiting can say whom it waits for.

#include "base/Error.h"

#include <QString>
#include <functional>
#include <optional>

namespace kovara {

// The lock's file name inside the data folder.
QString WriterLockName();
bool IsWriterLockName(const QString &fileName);

// Who holds the lock: the process, its program and the change in words
// ("numerotarea dispozitiilor").
struct FolderWriter
{
    qint64 pid = 0;
    QString program;
    QString change;
};

// The refusal when another process's change did not end in time.
class FolderBusy : public Error
{
public:
    FolderBusy(QString message, FolderWriter holder)
        : Error(std::move(message))
        , m_holder(std::move(holder))
    {
    }
    const FolderWriter &holder() const { return m_holder; }

private:
    FolderWriter m_holder;
};

class WriterLock
{
public:
    using Waiting = std::function<void(const FolderWriter &holder)>;

    // Takes the writer's lock of `folder` for `change`, waiting at most
    // `timeoutMs` (negative: writerLockWait()) for another process's change
    // to end; `waiting` is called once, with that change, when it has to
    // wait (it may throw to give up). Within one process the hold is
    // shared: a change made inside another (the counter taken while a
    // request is saved) holds the lock again at no cost. Throws FolderBusy
    // when the time runs out, kovara::Error when the folder cannot be
    // written (the lock's file cannot be made). A file system without locks
    // is changed without one.
    static WriterLock take(const QString &folder, const QString &change, int timeoutMs = -1,
                           const Waiting &waiting = {});

    WriterLock() = default;
    WriterLock(WriterLock &&other) noexcept;
    WriterLock &operator=(WriterLock &&other) noexcept;
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;
    ~WriterLock();

    // Lets go of this hold (the lock itself once the last hold of the
    // process ends).
    void release();
    bool held() const { return !m_key.isEmpty(); }

private:
    QString m_key;
};

// Whether this process holds the writer's lock of `folder` now.
bool HoldsWriterLock(const QString &folder);
// The change another process makes in `folder` now; none when the lock is
// free or held by this process.
std::optional<FolderWriter> RunningWriter(const QString &folder);

// "Dosarul de date ... este modificat acum de alt program (...)".
QString FolderBusyText(const QString &folder, const FolderWriter &holder);
// The holder in words: "kovara-cli, procesul 4711: numerotarea dispozitiilor".
QString FolderWriterText(const FolderWriter &holder);

// How long a change waits for another process's change to end (60 s
// unless set).
int writerLockWait();
void setWriterLockWait(int milliseconds);

} // namespace kovara
