/*
 * Checks the compound-file signature before the platform's container reader sees the bytes, gives
 * the two container errors their messages, and finds a stream among a root's direct children by
 * name.
 */
#include "engines/workbook/CompoundFile.h"

#include "engines/workbook/CompoundContainer.h"

#include <QDir>

namespace kovara::biff {

namespace container {

Error unreadable(const QString &fileName)
{
    return Error(QStringLiteral("Fisierul %1 nu este un registru de calcul Excel (nu are structura unui "
                                "document Office).")
                     .arg(QDir::toNativeSeparators(fileName)));
}

Error unwritable()
{
    return Error(QStringLiteral("Registrul de calcul nu poate fi scris."));
}

} // namespace container

CompoundNode ReadCompoundFile(const QByteArray &bytes, const QString &fileName)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // Bytes that do not start with the eight signature bytes are refused here, so container::read
    // can assume the signature is present.
    if (!bytes.startsWith(QByteArray::fromRawData(signature, 8)))
        throw container::unreadable(fileName);
    return container::read(bytes, fileName);
}

QByteArray WriteCompoundFile(const CompoundNode &root)
{
    return container::write(root);
}

CompoundNode *FindStream(CompoundNode &root, const QString &name)
{
    // Only direct children are searched, and storages are skipped. The first stream whose name
    // matches without regard to case is returned.
    for (CompoundNode &entry : root.children)
        if (!entry.storage && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace kovara::biff
