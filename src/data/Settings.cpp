#include "data/Settings.h"

#include "base/Paths.h"
#include "base/WriterLock.h"
#include "data/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace kovara {

QString SettingsPath()
{
    static const QString name = QStringLiteral("Kovara.ini");
    const QString dir = DataDir();
    const QString exact = dir + QDir::separator() + name;
#ifndef Q_OS_WIN
    if (QFileInfo::exists(exact))
        return exact;
#endif
    // File names are matched without regard to letter case. Windows finds the
    // file whatever the case asked for; it is looked up all the same, so that
    // it is named, and replaced, under its own name.
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (entries.contains(name))
        return exact;
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QDir::separator() + entry;
    }
    return exact;
}

QString ReadSetting(const QString &section, const QString &key)
{
    return IniFile::load(SettingsPath()).value(section, key);
}

void WriteSetting(const QString &section, const QString &key, const QString &value)
{
    WriteSettings(section, {{key, value}});
}

void WriteSettings(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    const QString path = SettingsPath();
    // Read and written back under the folder's writer lock: a counter is
    // never taken twice by two processes.
    const QString folder = QFileInfo(path).absolutePath();
    WriterLock lock;
    if (QFileInfo(folder).isDir())
        lock = WriterLock::take(folder, QStringLiteral("scrierea setarilor"));
    IniFile ini = IniFile::load(path);
    for (const auto &[key, value] : values)
        ini.setValue(section, key, value);
    ini.save(path);
}

} // namespace kovara
