#include "base/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace kovara {

QString findFileNoCase(const QString &path)
{
    if (path.isEmpty())
        return path;
#ifndef Q_OS_WIN
    if (QFileInfo::exists(path))
        return path;
#endif
    // Windows finds a file whatever the case of the name asked for: the name
    // is looked up all the same, so that messages name the file as it is and
    // a replacement keeps its name ("KOVARA.INI" stays so).
    const QFileInfo fi(path);
    const QDir dir = fi.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (names.contains(fi.fileName()))
        return path;
    for (const QString &n : names)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return path;
}

QString IndexCachePath(const QString &tablePath)
{
    return tablePath + QStringLiteral(".kovara-index");
}

bool IsIndexCacheName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".kovara-index"), Qt::CaseInsensitive);
}

} // namespace kovara
