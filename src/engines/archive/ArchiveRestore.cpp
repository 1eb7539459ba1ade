// Restoring the data folder: the archive is read completely into a scratch
// folder inside the data folder, then the old files are moved aside and the
// new ones put in place. Any failure puts everything back.
#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/SaveFile.h"
#include "base/WriterLock.h"
#include "engines/archive/Archive.h"
#include "engines/archive/ArchiveFormat.h"
#include "engines/archive/ArchivePlan.h"

#include <QDir>
#include <QFileInfo>

#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kovara {
namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

using archive::Plan;
using archive::planPath;

// The lock file of older versions' restores: the writer's lock took its place.
constexpr char kOldLockName[] = ".kovara-restore-lock";

void finishRestoreLocked(const QString &dataDir);

// The names the program itself opens in the data folder.
const QStringList &knownNames()
{
    static const QStringList names{QStringLiteral("Cereri.dbf"), QStringLiteral("Kovara.ini")};
    return names;
}

qsizetype countIgnoringCase(const QStringList &names, const QString &name)
{
    return std::count_if(names.begin(), names.end(),
                         [&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

// The name a restored file takes: its stored name, or the spelling of the one
// existing (or known) file it matches when letter case is ignored.
QString spelling(const QString &stored, const QStringList &storedNames, const QStringList &existing)
{
    if (existing.contains(stored) || countIgnoringCase(storedNames, stored) != 1)
        return stored;
    for (const QStringList *pool : {&existing, &knownNames()}) {
        if (countIgnoringCase(*pool, stored) != 1)
            continue;
        for (const QString &n : *pool)
            if (n.compare(stored, Qt::CaseInsensitive) == 0)
                return n;
    }
    return stored;
}

// Whether a scratch folder holds old files put aside (the office's files,
// which must never be removed).
bool holdsOldFiles(const QString &scratch)
{
    return !QDir(scratch + QStringLiteral("/old"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

QStringList scratchFolders(const QString &dataDir)
{
    return QDir(dataDir).entryList({QStringLiteral(".kovara-restore-*")},
                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Removes the scratch folders of restores that never got as far as moving
// a file; one holding old files stays, and is named in the returned text.
QString removeScratch(const QString &dataDir)
{
    QStringList kept;
    for (const QString &name : scratchFolders(dataDir)) {
        const QString path = dataDir + QLatin1Char('/') + name;
        if (holdsOldFiles(path)) {
            kept << NativePath(path + QStringLiteral("/old"));
            continue;
        }
        std::error_code ec;
        std::filesystem::remove_all(fsPath(path), ec);
    }
    QFile::remove(dataDir + QLatin1Char('/') + QLatin1String(kOldLockName));
    if (kept.isEmpty())
        return {};
    return QStringLiteral("In dosarul de date %1 au ramas fisiere vechi puse deoparte de o restaurare "
                          "intrerupta, fara planul ei: %2. Nu a fost mutat sau sters niciun fisier; "
                          "verificati-le si mutati-le la loc sau stergeti-le.")
        .arg(NativePath(dataDir), kept.join(QStringLiteral(", ")));
}

QString foreignPlanText(const QString &dataDir, const QString &problem)
{
    return QStringLiteral("Planul de restaurare %1 nu a fost urmat: %2. Planul a ramas pe loc si nu a fost "
                          "mutat sau sters niciun fisier; stergeti-l daca nu este al unei restaurari facute "
                          "de program.")
        .arg(NativePath(planPath(dataDir)), problem);
}

WriterLock lockForRestore(const QString &dataDir)
{
    return WriterLock::take(dataDir, QStringLiteral("restaurarea datelor"));
}

// Size and checksum of each staged file the preparation wrote.
void completeChecksums(const QString &stageDir, QList<StagedFile> &files)
{
    for (StagedFile &f : files) {
        if (f.size >= 0)
            continue;
        if (!archive::fileChecksum(stageDir + QLatin1Char('/') + f.staged, f.size, f.adler))
            throw Error(QStringLiteral("Fisierul %1 nu poate fi citit.")
                            .arg(NativePath(stageDir + QLatin1Char('/') + f.staged)));
    }
}

QList<ArchiveEntry> restoreInto(const QString &archivePath, const QString &dataDir,
                                const ArchiveProgress &progress, const StagePreparation &prepare)
{
    // The whole restore under the folder's writer lock: no change of
    // another process runs while the files are read, swapped and journalled.
    const WriterLock lock = lockForRestore(dataDir);
    finishRestoreLocked(dataDir);

    QTemporaryDir stage(dataDir + QStringLiteral("/.kovara-restore-XXXXXX"));
    if (!stage.isValid())
        throw Error(
            QStringLiteral("In dosarul de date %1 nu se poate scrie: %2")
                .arg(NativePath(dataDir), DiskFullAt(dataDir) ? DiskFullText() : stage.errorString()));
    const QList<ArchiveEntry> entries = archive::readArchiveInto(archivePath, stage.path(), progress);
    // A data folder without its request table is no data folder: an archive
    // without one (an empty one included) would empty the folder.
    const bool hasTable = std::any_of(entries.begin(), entries.end(), [](const ArchiveEntry &e) {
        return e.name.compare(QStringLiteral("Cereri.dbf"), Qt::CaseInsensitive) == 0;
    });
    if (!hasTable)
        throw Error(QStringLiteral("Arhiva nu contine tabelul cererilor (Cereri.dbf) si nu a fost "
                                   "restaurata. Dosarul de date a ramas neschimbat."));

    QList<StagedFile> files;
    for (int i = 0; i < entries.size(); ++i)
        files.append({entries[i].name, QString::number(i + 1), entries[i].size, entries[i].adler});
    if (prepare)
        prepare(stage.path(), files);
    completeChecksums(stage.path(), files);

    // The files now in the folder (not its subfolders, not the restore's own).
    QStringList existing;
    const QFileInfoList infos = QDir(dataDir).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
    QStringList folders;
    for (const QFileInfo &fi : infos) {
        if (archive::isRestoreWork(fi.fileName()))
            continue;
        (fi.isDir() ? folders : existing) << fi.fileName(); // links to folders count as folders
    }

    QStringList storedNames, targets;
    for (const StagedFile &f : std::as_const(files))
        storedNames << f.name;
    for (StagedFile &f : files) {
        const QString target = spelling(f.name, storedNames, existing);
        if (countIgnoringCase(folders, target) > 0 || archive::isRestoreWork(target))
            throw Error(
                QStringLiteral("Fisierul %1 din arhiva nu poate fi restaurat: in dosarul de date exista un "
                               "dosar cu acelasi nume. Dosarul de date a ramas neschimbat.")
                    .arg(target));
        f.name = target;
        targets << target;
    }

    // An archive kept inside the data folder stays, unless a restored file takes its name.
    Plan plan;
    plan.archive = QFileInfo(archivePath).absoluteFilePath();
    plan.archiveSize = QFileInfo(archivePath).size();
    plan.stage = QFileInfo(stage.path()).fileName();
    plan.targets = files;
    for (const QString &name : std::as_const(existing)) {
        const QString path = dataDir + QLatin1Char('/') + name;
        if (archive::sameFile(path, archivePath) && countIgnoringCase(targets, name) == 0)
            continue;
        plan.old.append({name, QFileInfo(path).size()});
    }

    crashPoint("restore");
    archive::writePlan(dataDir, plan);
    const QString failure = archive::applyPlan(dataDir, plan);
    if (!failure.isEmpty()) {
        if (archive::undoPlan(dataDir, plan)) {
            QFile::remove(planPath(dataDir));
            throw Error(failure + QStringLiteral(" Dosarul de date a ramas neschimbat."));
        }
        stage.setAutoRemove(false); // the plan stays: the next start tries again
        throw IncompleteRestore(failure + QStringLiteral(" Fisierele vechi au ramas in %1.")
                                              .arg(NativePath(stage.path() + QStringLiteral("/old"))));
    }
    // The old files go with the scratch folder, before the plan: a plan is
    // never missing while old files wait beside it.
    stage.remove();
    QFile::remove(planPath(dataDir));
    platform::syncFolder(dataDir);
    return entries;
}

// Follows a plan found in the folder (only one the restore wrote, every
// file it names found as written), then removes the scratch folders left.
void finishRestoreLocked(const QString &dataDir)
{
    Plan plan;
    QString problem;
    switch (archive::readPlan(dataDir, plan, problem)) {
    case archive::PlanRead::Foreign:
        throw Error(foreignPlanText(dataDir, problem));
    case archive::PlanRead::Sound:
        // A swap already done leaves only the cleaning; any other is checked
        // whole before a file moves.
        if (!archive::planDone(dataDir, plan)) {
            if (const QString missing = archive::verifyPlan(dataDir, plan); !missing.isEmpty())
                throw Error(foreignPlanText(dataDir, missing));
            if (const QString failure = archive::applyPlan(dataDir, plan);
                !failure.isEmpty() && !archive::undoPlan(dataDir, plan))
                throw IncompleteRestore(
                    QStringLiteral(
                        "O restaurare intrerupta a dosarului de date %1 nu poate fi nici incheiata, nici "
                        "anulata: %2 Fisierele vechi sunt in %3.")
                        .arg(NativePath(dataDir), failure,
                             NativePath(dataDir + QLatin1Char('/') + plan.stage + QStringLiteral("/old"))));
        }
        {
            std::error_code ec; // the old files go with their scratch folder, then the plan
            std::filesystem::remove_all(fsPath(dataDir + QLatin1Char('/') + plan.stage), ec);
        }
        QFile::remove(planPath(dataDir));
        platform::syncFolder(dataDir);
        break;
    case archive::PlanRead::Absent:
        break;
    }
    if (const QString kept = removeScratch(dataDir); !kept.isEmpty())
        throw Error(kept);
}

} // namespace

void FinishInterruptedRestore(const QString &dataDir)
{
    // Nothing left by a restore: nothing to lock either.
    if (!QFileInfo(dataDir).isDir() ||
        (!QFileInfo::exists(planPath(dataDir)) && scratchFolders(dataDir).isEmpty() &&
         !QFileInfo::exists(dataDir + QLatin1Char('/') + QLatin1String(kOldLockName))))
        return;
    const WriterLock lock = lockForRestore(dataDir);
    finishRestoreLocked(dataDir);
}

QString InterruptedRestoreText(const QString &dataDir)
{
    if (!QFileInfo(dataDir).isDir())
        return {};
    // A scratch folder holding no old file (a restore stopped while it read
    // its archive) left the folder as it was: only a writer removes it.
    QStringList found;
    if (QFileInfo::exists(planPath(dataDir)))
        found << QStringLiteral("planul %1").arg(NativePath(planPath(dataDir)));
    for (const QString &name : scratchFolders(dataDir))
        if (holdsOldFiles(dataDir + QLatin1Char('/') + name))
            found << QStringLiteral("dosarul de lucru %1, cu fisiere vechi puse deoparte")
                         .arg(NativePath(dataDir + QLatin1Char('/') + name));
    if (found.isEmpty())
        return {};
    return QStringLiteral(
               "In dosarul de date %1 a ramas o restaurare intrerupta: %2. O comanda care doar "
               "citeste nu o atinge; o incheie (sau o anuleaza) programul la pornire sau o comanda "
               "kovara-cli care scrie (backup, restore, repair, number).")
        .arg(NativePath(dataDir), found.join(QStringLiteral(", ")));
}

QList<ArchiveEntry> restoreDataDir(const QString &archivePath, const QString &dataDir,
                                   const ArchiveProgress &progress, const StagePreparation &prepare)
{
    if (!QFileInfo(archivePath).isFile())
        throw Error(QStringLiteral("Salvarea %1 nu exista !").arg(NativePath(archivePath)));
    const bool created = !QFileInfo(dataDir).isDir();
    if (created && !QDir().mkpath(dataDir))
        throw Error(QStringLiteral("Dosarul de date %1 nu poate fi creat.").arg(NativePath(dataDir)));
    try {
        return restoreInto(archivePath, dataDir, progress, prepare);
    } catch (...) {
        if (created) {
            QFile::remove(dataDir + QLatin1Char('/') + WriterLockName());
            QDir().rmdir(dataDir);
        }
        throw;
    }
}

} // namespace kovara
