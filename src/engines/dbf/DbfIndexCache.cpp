#include "engines/dbf/DbfIndexCache.h"

#include "base/FileNames.h"
#include "base/SaveFile.h"
#include "engines/dbf/DbfFormat.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace kovara::sqlvtab {
namespace {

constexpr char kMagic[8] = {'K', 'O', 'V', 'I', 'D', 'X', '0', '5'};
// The records are read for their checksum in blocks of this size.
constexpr qint64 kScanBytes = 1 << 20;
// Entries are kept as they are in memory (key, record number, four zero
// bytes; little-endian), so that a section is read in one piece.
constexpr int kEntryBytes = 16;
static_assert(sizeof(ColumnIndex::Entry) == kEntryBytes && alignof(ColumnIndex::Entry) == 8);
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
constexpr int kNameBytes = 11;

// Fixed-width little-endian fields, written and read in one place.
class Writer
{
public:
    void bytes(const void *p, qint64 n) { m_out.append(static_cast<const char *>(p), n); }
    void u32(quint32 v)
    {
        char b[4];
        dbf::detail::putU32(b, v);
        bytes(b, 4);
    }
    void i64(qint64 v)
    {
        u32(quint32(quint64(v) & 0xFFFFFFFFu));
        u32(quint32(quint64(v) >> 32));
    }
    QByteArray &out() { return m_out; }

private:
    QByteArray m_out;
};

class Reader
{
public:
    explicit Reader(const QByteArray &in)
        : m_in(in)
    {
    }
    bool has(qint64 n) const { return n >= 0 && m_at + n <= m_in.size(); }
    const char *take(qint64 n)
    {
        if (n == 0 && has(0))
            return m_in.constData() + m_at;
        if (!has(n)) {
            m_bad = true;
            return nullptr;
        }
        const char *p = m_in.constData() + m_at;
        m_at += n;
        return p;
    }
    quint32 u32()
    {
        const char *p = take(4);
        if (!p)
            return 0;
        return dbf::detail::getU32(p);
    }
    qint64 i64()
    {
        const quint64 low = u32();
        return qint64(low | (quint64(u32()) << 32));
    }
    bool bad() const { return m_bad; }
    bool atEnd() const { return m_at == m_in.size(); }
    // The bytes up to the next 8-byte boundary.
    qint64 padding() const { return (8 - m_at % 8) % 8; }

private:
    const QByteArray m_in; // shares the caller's bytes
    qint64 m_at = 0;
    bool m_bad = false;
};

void writeKey(Writer &w, const CacheKey &k)
{
    w.i64(k.size);
    w.i64(k.mtimeNs);
    w.i64(k.records);
    w.i64(k.recordLength);
    w.u32(k.headerSum);
    w.i64(qint64(k.recordsSum));
}

CacheKey readKey(Reader &r)
{
    CacheKey k;
    k.size = r.i64();
    k.mtimeNs = r.i64();
    k.records = r.i64();
    k.recordLength = r.i64();
    k.headerSum = r.u32();
    k.recordsSum = quint64(r.i64());
    return k;
}

// What a section must describe: the column's name and place in the record.
QByteArray columnName(const Column &c)
{
    QByteArray name = c.name.left(kNameBytes);
    name.append(QByteArray(kNameBytes - name.size(), '\0'));
    return name;
}

} // namespace

namespace {

constexpr quint64 kMultiplier = 0x9FB21C651E98DF25ull;

// Mixes the 32-byte blocks of `p` into the four lanes (kept in registers
// for the whole run); returns the bytes left over.
qint64 mixBlocks(quint64 (&lanes)[4], const char *p, qint64 n)
{
    quint64 a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];
    for (; n >= 32; p += 32, n -= 32) {
        quint64 w[4];
        std::memcpy(w, p, 32);
        a = (a ^ w[0]) * kMultiplier;
        b = (b ^ w[1]) * kMultiplier;
        c = (c ^ w[2]) * kMultiplier;
        d = (d ^ w[3]) * kMultiplier;
        a ^= a >> 29;
        b ^= b >> 29;
        c ^= c >> 29;
        d ^= d >> 29;
    }
    lanes[0] = a, lanes[1] = b, lanes[2] = c, lanes[3] = d;
    return n;
}

} // namespace

void RecordsChecksum::add(const char *p, qint64 n)
{
    m_total += quint64(n);
    if (m_carried > 0) {
        const int take = int(std::min<qint64>(n, 32 - m_carried));
        std::memcpy(m_carry + m_carried, p, size_t(take));
        m_carried += take;
        p += take;
        n -= take;
        if (m_carried < 32)
            return;
        mixBlocks(m_lane, m_carry, 32);
        m_carried = 0;
    }
    const qint64 left = mixBlocks(m_lane, p, n);
    std::memcpy(m_carry, p + (n - left), size_t(left));
    m_carried = int(left);
}

quint64 RecordsChecksum::value() const
{
    quint64 h = m_total;
    for (quint64 lane : m_lane)
        h = ((h << 7 | h >> 57) ^ lane) * kMultiplier;
    for (int i = 0; i < m_carried; ++i)
        h = (h ^ quint8(m_carry[i])) * kMultiplier;
    return h ^ (h >> 31);
}

CacheKey CacheKeyOf(const dbf::Table &table, const platform::FileStamp &stamp)
{
    CacheKey k;
    k.size = stamp.size;
    k.mtimeNs = stamp.mtimeNs;
    k.records = table.recordCount();
    k.recordLength = table.recordLength();
    const QByteArray &header = table.headerBytes();
    k.headerSum =
        quint32(adler32(1, reinterpret_cast<const Bytef *>(header.constData()), uInt(header.size())));
    return k;
}

quint64 RecordsSumOf(const dbf::Table &table)
{
    // Every record's bytes: a change that keeps the file's size and time
    // (another program's, its time put back) must not pass for the state
    // the cache names. Read in blocks (a mapping read whole proved no
    // faster, and would count the whole file as this process's memory).
    RecordsChecksum sum;
    const qint64 length = table.recordLength();
    dbf::scanRecords(
        table, [&](qint64, qint64 count, const char *data) { sum.add(data, count * length); }, kScanBytes);
    return sum.value();
}

bool LoadIndexCache(const QString &tablePath, const CacheKey &known,
                    const std::function<quint64()> &recordsSum, const std::vector<Column> &columns,
                    const std::vector<int> &indexed, std::vector<ColumnIndex> &indexes)
{
    auto file = std::make_shared<platform::MappedFile>();
    if (!file->open(IndexCachePath(tablePath)) || !file->map())
        return false;
    // The mapping read as bytes: sections are found and checked here, the
    // entries themselves only as lookups touch them.
    const QByteArray bytes = QByteArray::fromRawData(file->data(), file->size());
    Reader r(bytes);
    const char *magic = r.take(sizeof kMagic);
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return false;
    CacheKey key = known;
    const CacheKey stored = readKey(r);
    key.recordsSum = stored.recordsSum;
    if (r.bad() || !(stored == key) || r.u32() != quint32(indexed.size()) ||
        recordsSum() != stored.recordsSum)
        return false;
    std::vector<ColumnIndex> loaded;
    for (int column : indexed) {
        const Column &c = columns[size_t(column)];
        const char *name = r.take(kNameBytes);
        const quint32 offset = r.u32(), length = r.u32();
        const qint64 entries = r.u32(), odd = r.u32();
        const quint32 oddSum = r.u32();
        const qint64 blocks =
            (entries + qint64(ColumnIndex::kBlockEntries) - 1) / qint64(ColumnIndex::kBlockEntries);
        if (r.bad() || !name || QByteArray(name, kNameBytes) != columnName(c) ||
            offset != quint32(c.offset) || length != quint32(c.length) || entries > key.records ||
            odd > key.records)
            return false;
        const char *sums = r.take(blocks * 4);
        r.take(r.padding());
        const char *data = r.take(entries * kEntryBytes);
        const char *oddData = r.take(odd * 4);
        if (r.bad() || !oddData ||
            quint32(adler32(1, reinterpret_cast<const Bytef *>(oddData), uInt(odd * 4))) != oddSum)
            return false;
        ColumnIndex ix;
        ix.column = column;
        ix.odd.resize(size_t(odd));
        std::memcpy(ix.odd.data(), oddData, size_t(odd * 4));
        if (std::any_of(ix.odd.begin(), ix.odd.end(), [&](qint32 n) { return n < 0 || n >= key.records; }))
            return false;
        ColumnIndex::InPlace in;
        in.file = file;
        in.begin = reinterpret_cast<const ColumnIndex::Entry *>(data);
        in.count = size_t(entries);
        in.sums = sums;
        in.records = key.records;
        in.checked.assign(size_t(blocks), 0);
        ix.inPlace = std::move(in);
        loaded.push_back(std::move(ix));
    }
    if (!r.atEnd())
        return false;
    indexes = std::move(loaded);
    return true;
}

namespace {

// Entries as stored: key, record number and four zero bytes each (in memory
// the last four are padding of undefined value).
void storedEntries(const ColumnIndex::Entry *e, size_t n, Writer &out)
{
    out.out().resize(0);
    for (size_t i = 0; i < n; ++i) {
        out.i64(e[i].key);
        out.u32(quint32(e[i].recno));
        out.u32(0);
    }
}

} // namespace

void SaveIndexCache(const QString &tablePath, const CacheKey &key, const std::vector<Column> &columns,
                    const std::vector<ColumnIndex> &indexes)
{
    for (const ColumnIndex &ix : indexes)
        if (ix.inPlace)
            return; // read from the cache, which is there already
    // Written a block at a time, so that saving costs no second copy of the
    // indexes: each section's block checksums are written after its blocks,
    // into the room left for them. An aid only: a failure leaves the
    // table's own speed.
    QSaveFile file(IndexCachePath(tablePath));
    if (!file.open(QIODevice::WriteOnly))
        return;
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    writeKey(w, key);
    w.u32(quint32(indexes.size()));
    bool ok = file.write(w.out()) == w.out().size();
    Writer block;
    for (const ColumnIndex &ix : indexes) {
        if (!ok)
            break;
        const Column &c = columns[size_t(ix.column)];
        Writer odd;
        for (qint32 recno : ix.odd)
            odd.u32(quint32(recno));
        Writer head;
        head.bytes(columnName(c).constData(), kNameBytes);
        head.u32(quint32(c.offset));
        head.u32(quint32(c.length));
        head.u32(quint32(ix.entries.size()));
        head.u32(quint32(ix.odd.size()));
        head.u32(quint32(
            adler32(1, reinterpret_cast<const Bytef *>(odd.out().constData()), uInt(odd.out().size()))));
        const qint64 sumsAt = file.pos() + head.out().size();
        const size_t blocks =
            (ix.entries.size() + ColumnIndex::kBlockEntries - 1) / ColumnIndex::kBlockEntries;
        head.out().append(QByteArray(qsizetype(blocks * 4), '\0'));
        // The entries start on an 8-byte boundary, to be used in place.
        head.out().append(QByteArray((8 - (file.pos() + head.out().size()) % 8) % 8, '\0'));
        ok = file.write(head.out()) == head.out().size();
        Writer sums;
        for (size_t b = 0; ok && b < ix.entries.size(); b += ColumnIndex::kBlockEntries) {
            storedEntries(ix.entries.data() + b, std::min(ColumnIndex::kBlockEntries, ix.entries.size() - b),
                          block);
            sums.u32(quint32(adler32(1, reinterpret_cast<const Bytef *>(block.out().constData()),
                                     uInt(block.out().size()))));
            ok = file.write(block.out()) == block.out().size();
        }
        ok = ok && file.write(odd.out()) == odd.out().size();
        const qint64 end = file.pos();
        ok = ok && file.seek(sumsAt) && file.write(sums.out()) == sums.out().size() && file.seek(end);
    }
    if (ok)
        SaveWhole(file);
    else
        file.cancelWriting();
}

} // namespace kovara::sqlvtab
