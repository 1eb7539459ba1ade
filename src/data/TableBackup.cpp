/*
 * Builds the hook a backup calls before saving each file, removes dBase change journals from its
 * file list, and words the wait message. The hook and the message go together: a caller can pass a
 * `waiting` callback that shows WaitingForTableText.
 */
#include "data/TableBackup.h"

#include "engines/dbf/Dbf.h"

#include <QFileInfo>

namespace kovara {

std::function<std::shared_ptr<void>(const QString &path)>
TableReadHold(const std::function<void(const QString &path)> &waiting, int timeoutMs)
{
    return [waiting, timeoutMs](const QString &path) -> std::shared_ptr<void> {
        // The check ignores letter case, so "DATE.DBF" is held too. Any other file gets a null
        // pointer and nothing is held.
        if (!path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
            return nullptr;
        std::function<void()> told;
        if (waiting)
            told = [waiting, path] { waiting(path); };
        return std::shared_ptr<dbf::ReadLock>(dbf::ReadLock::take(path, told, timeoutMs));
    };
}

QStringList WithoutTableJournals(const QStringList &files)
{
    QStringList kept;
    for (const QString &file : files) {
        if (!dbf::isJournalFile(file))
            kept << file;
    }
    return kept;
}

QString WaitingForTableText(const QString &path)
{
    return QStringLiteral("Astept terminarea unei modificari a tabelului %1...")
        .arg(QFileInfo(path).fileName());
}

} // namespace kovara
