// Reads arbitrary bytes as a backup archive: checks it, then restores it into
// a scratch data folder. Nothing may crash, and nothing may be written
// outside the data folder.
#include "base/Error.h"
#include "engines/archive/Archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir root;
    const QString kov = root.filePath(QStringLiteral("in.kov"));
    const QString dataDir = root.filePath(QStringLiteral("Data"));
    QFile f(kov);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    QDir(dataDir).removeRecursively();
    QDir().mkpath(dataDir);

    // The check and the restore agree, but for a sound archive without the
    // request table, which the restore refuses (it would empty the data
    // folder); a refused restore leaves the folder empty.
    bool verified = false, restored = false, hasTable = false;
    QString verifyFault, restoreFault;
    try {
        const QList<kovara::ArchiveEntry> entries = kovara::VerifyArchive(kov);
        verified = true;
        for (const kovara::ArchiveEntry &e : entries)
            hasTable = hasTable || e.name.compare(QStringLiteral("Cereri.dbf"), Qt::CaseInsensitive) == 0;
    } catch (const kovara::Error &e) {
        verifyFault = e.message();
    }
    try {
        kovara::restoreDataDir(kov, dataDir);
        restored = true;
    } catch (const kovara::Error &e) {
        restoreFault = e.message();
    }
    if (restored != (verified && hasTable)) {
        std::fprintf(stderr, "check: %s\nrestore: %s\n", qPrintable(verifyFault), qPrintable(restoreFault));
        std::abort();
    }
    if (!restored &&
        !QDir(dataDir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        std::abort();
    // Only the archive and the data folder may exist beside each other.
    if (QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() != 2)
        std::abort();
    return 0;
}
