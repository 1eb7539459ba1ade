#pragma once

// The backup and the restore of a data folder, as the backup window and
// kovara-cli run them. Each is a change to the folder and holds its writer
// lock (base/WriterLock.h) for its whole length: the backup lists the files
// only once no other change runs, so it saves a folder whole (a journal a
// numbering just created included); the restore never swaps the files under
// another process's change. Both are recorded in the journal while the lock
// is still held.

#include "engines/archive/Archive.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kovara {

class Database;

// Told once, in words, what the operation waits for: another process's
// change of the folder, or a change of one table.
using WaitingText = std::function<void(const QString &text)>;

// The files a backup of `dataDir` saves: every non-empty regular file but
// `except` (the archive itself), the tables' commit and group files (which
// come and go with each change), the index caches and the program's own
// work; links are named in `links`.
QStringList BackupFileList(const QString &dataDir, const QString &except = {}, QStringList *links = nullptr);

struct BackupResult
{
    int files = 0;      // 0: the folder holds nothing to save, no archive written
    QStringList links;  // entries left out: not regular files
    QString unrecorded; // the journal could not be written: why
};
BackupResult BackupDataFolder(Database &db, const QString &dataDir, const QString &archive,
                              const ArchiveProgress &progress = {}, const WaitingText &waiting = {});

struct RestoreResult
{
    int files = 0;    // the archive's files
    qint64 event = 0; // NREVEN of the restore's event
};
// Restores the folder from `archive`. The journal is never taken back (see
// data/JournalMerge.h): the restored folder's journal holds every event of
// the journal before, the archive's events it lacked, and the restore's own
// event, which comes into place with the restored files in one swap. The
// tables' commit and group files an older archive holds are not restored.
RestoreResult RestoreDataFolder(const QString &dataDir, const QString &archive,
                                const ArchiveProgress &progress = {}, const WaitingText &waiting = {});

// "Astept terminarea unei modificari a dosarului de date: ..."
QString WaitingForWriterText(const QString &holder);

} // namespace kovara
