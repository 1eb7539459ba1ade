/*
 * Picks numbered output names in a folder and deletes earlier outputs only when no office program
 * appears to hold them. FreeNumberedFile walks candidate numbers and for each one consults two
 * things: the process-wide set of paths handed to applications, filled by NoteHandedToApplication
 * and emptied by ForgetHandedFiles, and RemoveOutput, which in turn uses HeldOpen's lock-file
 * test. The set is guarded by a mutex, so notes and lookups from different threads do not race.
 */
#include "shell/NumberedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace kovara {
namespace {

struct Handed
{
    QMutex mutex;
    // Stored through key(), so a relative path, a path with "..", or a different letter case all
    // match the same entry.
    QSet<QString> paths; // absolute, in lower case
};

Handed &handed()
{
    static Handed h;
    return h;
}

QString key(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower();
}

bool handedOut(const QString &path)
{
    Handed &h = handed();
    QMutexLocker lock(&h.mutex);
    return h.paths.contains(key(path));
}

} // namespace

bool HeldOpen(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return false;
    // For "Dispozitie1.rtf" this looks for ".~lock.Dispozitie1.rtf#", "~$Dispozitie1.rtf" and
    // "~$spozitie1.rtf".
    QStringList locks{QStringLiteral(".~lock.") + name + QLatin1Char('#'), QStringLiteral("~$") + name};
    if (name.size() > 2)
        locks << QStringLiteral("~$") + name.mid(2);
    const QDir folder = info.absoluteDir();
    // Hidden and system entries are listed as well, because lock files are often hidden.
    const QStringList present =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : present)
        for (const QString &lock : locks)
            if (entry.compare(lock, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void NoteHandedToApplication(const QString &path)
{
    Handed &h = handed();
    QMutexLocker lock(&h.mutex);
    h.paths.insert(key(path));
}

void ForgetHandedFiles()
{
    Handed &h = handed();
    QMutexLocker lock(&h.mutex);
    h.paths.clear();
}

bool RemoveOutput(const QString &path)
{
    const QFileInfo info(path);
    // A broken link does not count as existing but is still a link, so it reaches the refusal
    // below instead of being reported as nothing to delete.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || !info.isFile() || HeldOpen(path))
        return false;
    return QFile::remove(path);
}

QString HeldOpenText(const QString &path)
{
    return QStringLiteral("Fisierul %1 este deschis in alt program si nu poate fi sters; inchideti-l si "
                          "incercati din nou.")
        .arg(QDir::toNativeSeparators(path));
}

QString FreeNumberedFile(const QString &dir, const QString &base, const QString &suffix, int last, int first)
{
    const QDir folder(dir);
    // Names are matched without regard to letter case: group the folder's
    // entries by their lower-case name.
    QHash<QString, QStringList> entries;
    const QStringList all =
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : all)
        entries[name.toLower()].append(name);

    // With a negative last the loop only ends when a name is free. For example, with first = 1 and
    // Dispozitie1.rtf held open, Dispozitie1 is skipped and Dispozitie2.rtf is returned if it can
    // be freed.
    for (int n = first; last < 0 || n <= last; ++n) {
        const QString name = base + QString::number(n) + suffix;
        if (handedOut(folder.filePath(name)))
            continue;
        bool free = true;
        for (const QString &existing : entries.value(name.toLower()))
            free = RemoveOutput(folder.filePath(existing)) && free;
        if (free)
            return folder.filePath(name);
    }
    return QString();
}

} // namespace kovara
