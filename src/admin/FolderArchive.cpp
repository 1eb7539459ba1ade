/*
 * Backs up and restores a data folder under the folder's writer lock, which each operation takes
 * through takeLock and keeps until it returns. The backup lists the files, compresses them into
 * the archive and records the event. The restore hands restoreDataDir a prepare step. That step
 * drops stale commit and group files, merges the current and archived journals with the restore's
 * own event, and stages the merged file under the journal's name, so it arrives with the other
 * files. A failed restore into a folder it created removes that folder again.
 */
#include "admin/FolderArchive.h"

#include "admin/AdminJournal.h"
#include "base/WriterLock.h"
#include "data/Journal.h"
#include "data/JournalMerge.h"
#include "data/TableBackup.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovara {
namespace {

WriterLock takeLock(const QString &dataDir, const QString &change, const WaitingText &waiting)
{
    // The callback gets the process holding the folder and passes on its description when a
    // waiting callback is given.
    return WriterLock::take(dataDir, change, -1, [&](const FolderWriter &holder) {
        if (waiting)
            waiting(WaitingForWriterText(FolderWriterText(holder)));
    });
}

bool isJournalName(const QString &name)
{
    return name.compare(QStringLiteral("Jurnal.dbf"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString WaitingForWriterText(const QString &holder)
{
    return QStringLiteral("Astept terminarea unei modificari a dosarului de date (%1)...").arg(holder);
}

QStringList BackupFileList(const QString &dataDir, const QString &except, QStringList *links)
{
    return listDataFiles(dataDir, except, links,
                         [](const QString &name) { return dbf::isJournalFile(name); });
}

BackupResult BackupDataFolder(Database &db, const QString &dataDir, const QString &archive,
                              const ArchiveProgress &progress, const WaitingText &waiting)
{
    BackupResult result;
    if (!QFileInfo(dataDir).isDir())
        return result; // nothing to save
    const WriterLock lock = takeLock(dataDir, QStringLiteral("salvarea datelor"), waiting);
    // The archive is passed as the exception so that a backup written into the data folder does
    // not save itself.
    const QStringList files = BackupFileList(dataDir, archive, &result.links);
    // Each table is still read under its reader's lock: a program that
    // changes it without the folder's lock is waited for too.
    CompressFiles(files, archive, progress, TableReadHold([&](const QString &path) {
                      if (waiting)
                          waiting(WaitingForTableText(path));
                  }));
    result.files = int(files.size());
    // An empty folder writes no journal event; the lock is still held here, so the event follows
    // exactly the state that was saved.
    if (result.files)
        result.unrecorded = RecordBackup(db, dataDir, QFileInfo(archive).absoluteFilePath(), result.files);
    return result;
}

RestoreResult RestoreDataFolder(const QString &dataDir, const QString &archive,
                                const ArchiveProgress &progress, const WaitingText &waiting)
{
    if (!QFileInfo(archive).isFile())
        throw Error(QStringLiteral("Salvarea %1 nu exista !").arg(QDir::toNativeSeparators(archive)));
    const bool created = !QFileInfo(dataDir).isDir();
    if (created && !QDir().mkpath(dataDir))
        throw Error(
            QStringLiteral("Dosarul de date %1 nu poate fi creat.").arg(QDir::toNativeSeparators(dataDir)));
    RestoreResult result;
    try {
        const WriterLock lock = takeLock(dataDir, QStringLiteral("restaurarea datelor"), waiting);
        const QString archivePath = QFileInfo(archive).absoluteFilePath();
        const auto prepare = [&](const QString &stage, QList<StagedFile> &files) {
            // Commit and group files of an older archive stay out: they
            // would take back, or half apply, a change at the next open.
            files.removeIf([](const StagedFile &f) { return dbf::isJournalFile(f.name); });
            // The count is taken before the journal entry is taken out, so it includes the
            // archive's Jurnal.dbf when present.
            result.files = int(files.size());
            QString restored;
            for (qsizetype i = 0; i < files.size(); ++i)
                if (isJournalName(files[i].name)) {
                    restored = stage + QLatin1Char('/') + files[i].staged;
                    files.removeAt(i);
                    break;
                }
            const QString folder = stage + QStringLiteral("/jurnal");
            if (!QDir().mkpath(folder))
                throw Error(
                    QStringLiteral("Dosarul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(folder)));
            const QString current = JournalPath(dataDir);
            result.event =
                WriteRestoredJournal(current, restored, folder, RestoreLines(archivePath, result.files));
            const QString merged = QStringLiteral("jurnal-nou");
            // The merged journal is moved next to the staged files as jurnal-nou and appended
            // under the current journal's file name, so the swap replaces the folder's journal
            // with it.
            if (!QFile::rename(folder + QStringLiteral("/Jurnal.dbf"), stage + QLatin1Char('/') + merged))
                throw Error(QStringLiteral("Jurnalul restaurarii nu poate fi pregatit in %1.")
                                .arg(QDir::toNativeSeparators(stage)));
            files.append({QFileInfo(current).fileName(), merged});
        };
        restoreDataDir(archivePath, dataDir, progress, prepare);
    } catch (...) {
        // A folder this call created is removed again; the lock's file goes first because
        // QDir::rmdir removes only an empty folder.
        if (created) {
            QFile::remove(QDir(dataDir).filePath(WriterLockName()));
            QDir().rmdir(dataDir);
        }
        throw;
    }
    return result;
}

} // namespace kovara
