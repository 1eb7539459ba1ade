// The compound file's tree through the system's structured storage on
// Windows (base/PlatformStorage.h).
#include "base/PlatformStorage.h"
#include "engines/workbook/CompoundContainer.h"

namespace kovara::biff::container {

CompoundNode read(const QByteArray &bytes, const QString &fileName)
{
    CompoundNode root;
    if (!platform::readStructuredStorage(bytes, kMaxDepth, kMaxStreamSize, root))
        throw unreadable(fileName);
    return root;
}

QByteArray write(const CompoundNode &root)
{
    QByteArray bytes;
    if (!platform::writeStructuredStorage(root, bytes))
        throw unwritable();
    return bytes;
}

} // namespace kovara::biff::container
