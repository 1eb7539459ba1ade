#pragma once

// The system's structured storage (the "OLE2" compound file), on Windows:
// a file's tree of storages and streams read from bytes in memory and
// written back to bytes. Implemented on Windows only (ole32); elsewhere the
// workbook engine uses libgsf.

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace kovara::platform {

struct StorageNode
{
    QString name;
    bool storage = false;
    QByteArray data;                       // a stream's bytes
    std::vector<StorageNode> children;     // a storage's entries, in file order
    std::array<unsigned char, 16> clsid{}; // a storage's class
};

// The root storage of the compound file in `bytes`, into `root`. False when
// the bytes cannot be read as one, or hold storages deeper than `maxDepth`
// or a stream larger than `maxStream`.
bool readStructuredStorage(const QByteArray &bytes, int maxDepth, qint64 maxStream, StorageNode &root);

// The bytes of a compound file holding `root`, into `bytes`. False when it
// cannot be made.
bool writeStructuredStorage(const StorageNode &root, QByteArray &bytes);

} // namespace kovara::platform
