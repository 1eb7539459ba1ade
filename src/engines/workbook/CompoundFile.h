#pragma once

// The compound file ("OLE2" structured storage) that holds a workbook: its
// tree of storages and streams, read whole from the file's bytes and written
// back whole. libgsf (Linux) or the system's structured storage (Windows)
// does the container's work.

#include "base/PlatformStorage.h"

#include <QByteArray>
#include <QString>

namespace kovara::biff {

// A storage or stream of the tree (the same tree the system's structured
// storage gives on Windows).
using CompoundNode = platform::StorageNode;

// The root storage of a compound file. Fails (kovara::Error naming
// `fileName`) when the bytes are not a compound file.
CompoundNode ReadCompoundFile(const QByteArray &bytes, const QString &fileName);

// The bytes of a compound file holding `root`.
QByteArray WriteCompoundFile(const CompoundNode &root);

// The stream of `root` named `name`, compared without regard to case;
// nullptr when there is none.
CompoundNode *FindStream(CompoundNode &root, const QString &name);

} // namespace kovara::biff
