#include "base/Error.h"
#include "data/Settings.h"

#include <QSettings>
#include <memory>

namespace kovara {
namespace {

QString &registryPath()
{
    static QString path;
    return path;
}

// The program's key. On Windows it is HKEY_LOCAL_MACHINE\Software\Sorvent\24
// in the 32-bit view, where the earlier releases of the program keep it; on
// other systems a per-user store (~/.config/Sorvent/24.ini).
std::unique_ptr<QSettings> openKey()
{
    std::unique_ptr<QSettings> key;
    if (!registryPath().isEmpty()) {
        key = std::make_unique<QSettings>(registryPath(), QSettings::IniFormat);
    } else {
#ifdef Q_OS_WIN
        key = std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Sorvent\\24"),
                                          QSettings::Registry32Format);
#else
        key = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                          QStringLiteral("Sorvent"), QStringLiteral("24"));
#endif
    }
    if (key->status() == QSettings::AccessError)
        throw Error(QStringLiteral("Cheia de registru %1 nu poate fi deschisa.").arg(key->fileName()));
    return key;
}

#ifdef Q_OS_WIN
// A user who is not an administrator cannot write HKEY_LOCAL_MACHINE. The
// earlier (32-bit) releases of the program then wrote, through the system's
// virtualization, into the user's VirtualStore; this program does the same
// itself, and reads a value there first, as those releases saw it.
std::unique_ptr<QSettings> openVirtualStore()
{
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\VirtualStore\\MACHINE\\"
                       "SOFTWARE\\WOW6432Node\\Sorvent\\24"),
        QSettings::NativeFormat);
}
#endif

// Value names are matched without regard to letter case, as in the registry.
QString storedName(const QSettings &key, const QString &name)
{
    if (key.contains(name))
        return name;
    const QStringList names = key.childKeys();
    for (const QString &n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    }
    return name;
}

} // namespace

void setRegistryPath(const QString &iniFile)
{
    registryPath() = iniFile;
}

QString ReadRegValue(const QString &name)
{
    auto key = openKey();
#ifdef Q_OS_WIN
    if (registryPath().isEmpty()) {
        auto store = openVirtualStore();
        if (store->contains(storedName(*store, name)))
            key = std::move(store);
    }
#endif
    const QVariant value = key->value(storedName(*key, name));
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void WriteRegValue(const QString &name, const QString &value)
{
    auto key = openKey();
    key->setValue(storedName(*key, name), value);
    key->sync();
#ifdef Q_OS_WIN
    auto store = registryPath().isEmpty() ? openVirtualStore() : nullptr;
    if (store && (key->status() != QSettings::NoError || store->contains(storedName(*store, name)))) {
        // Refused by the machine's key, or shadowed there by the user's copy.
        key = std::move(store);
        key->setValue(storedName(*key, name), value);
        key->sync();
    }
#endif
    if (key->status() != QSettings::NoError)
        throw Error(QStringLiteral("Valoarea %1 nu poate fi scrisa in cheia de registru %2.")
                        .arg(name, key->fileName()));
}

} // namespace kovara
