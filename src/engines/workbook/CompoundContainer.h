#pragma once

// The container's side of CompoundFile.h, one per system: libgsf on Linux
// (CompoundFileGsf.cpp), the system's structured storage on Windows
// (CompoundFileOle.cpp). CompoundFile.cpp checks the signature and names the
// errors; the two sides only walk the tree.

#include "engines/workbook/CompoundFile.h"

#include "base/Error.h"

namespace kovara::biff::container {

// The error of bytes that are not a compound file.
Error unreadable(const QString &fileName);
// The error of a compound file that cannot be made.
Error unwritable();

// The root storage of the compound file in `bytes` (whose signature is
// checked already). Throws unreadable(fileName) when it cannot be read.
CompoundNode read(const QByteArray &bytes, const QString &fileName);
// The bytes of a compound file holding `root`. Throws unwritable().
QByteArray write(const CompoundNode &root);

// Deeper storages than this are refused as damaged.
constexpr int kMaxDepth = 32;
// A larger stream is refused as damaged.
constexpr qint64 kMaxStreamSize = qint64(1) << 30;

} // namespace kovara::biff::container
