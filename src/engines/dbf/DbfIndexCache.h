#pragma once

// The indexes of a table kept beside it between processes, so that a
// lookup by an indexed column does not read the whole table first.
//
// The cache names the state of the table it was built from: the file's
// size and modification time, the record count and length, a checksum of
// the header and one of every record's bytes (so that a change made by
// another program that keeps the file's size and time is seen too). A cache
// that does not match the table, or whose sections fail their checksums,
// is never used: the indexes are built from the table again and the cache
// written anew. Deleting the cache changes nothing but speed; the office's
// files are never touched by it.

#include "base/Platform.h"
#include "engines/dbf/DbfVtabTable.h"

#include <QString>
#include <functional>
#include <vector>

namespace kovara::sqlvtab {

// What identifies the state of a table for its cache.
struct CacheKey
{
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 records = 0;
    qint64 recordLength = 0;
    quint32 headerSum = 0;
    quint64 recordsSum = 0; // RecordsChecksum of every record
    bool operator==(const CacheKey &) const = default;
};

// A 64-bit checksum of bytes fed in pieces (the same value however they are
// cut): four lanes of 8 bytes, each mixed by a multiplication, so that it
// runs at about the speed the bytes are read. Any change within one 8-byte
// word is always seen; others but for a chance of 1 in 2^64.
class RecordsChecksum
{
public:
    void add(const char *p, qint64 n);
    quint64 value() const;

private:
    quint64 m_lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                         0x27D4EB2F165667C5ull};
    char m_carry[32] = {};
    int m_carried = 0;
    quint64 m_total = 0;
};

// The key of the table `table` (open on `path`) whose file is in state
// `stamp`, but for its records' checksum (left 0): what is known without
// reading the records.
CacheKey CacheKeyOf(const dbf::Table &table, const platform::FileStamp &stamp);

// The checksum of every record of `table` (deleted ones too), read in
// blocks: about 0.1 s of one core for 800,000 requests.
quint64 RecordsSumOf(const dbf::Table &table);

// Fills `indexes` (one per column of `indexed`, in that order) from the
// cache of `tablePath` when it matches `key` and the columns; false (and
// `indexes` untouched) otherwise. The records' checksum, the costly part of
// the key (every record read), is asked of `recordsSum` only once the rest
// of the key matches.
bool LoadIndexCache(const QString &tablePath, const CacheKey &key, const std::function<quint64()> &recordsSum,
                    const std::vector<Column> &columns, const std::vector<int> &indexed,
                    std::vector<ColumnIndex> &indexes);

// Writes the cache of `tablePath` for `key` through a temporary file; a
// failure (a folder that cannot be written) is silent: the cache is only
// an aid.
void SaveIndexCache(const QString &tablePath, const CacheKey &key, const std::vector<Column> &columns,
                    const std::vector<ColumnIndex> &indexes);

} // namespace kovara::sqlvtab
