#pragma once

// Inner state of one dbf virtual table: the open file, its column layout,
// the in-memory indexes and the running transaction.

#include "base/Error.h"
#include "base/Platform.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/DbfCodec.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace kovara::sqlvtab {

struct Column
{
    QByteArray name;
    sqlcodec::Kind kind = sqlcodec::Kind::Text;
    int offset = 0;
    int length = 0;
    int field = 0; // index in Table::fields()
};

// Sorted (key, record) pairs of one column. Keys: whole numbers, dates as
// yyyymmdd, or for texts their equality key (sqlcodec::textKeyOfBytes: a
// text index answers equality only, and its rows are compared again). Records whose value is not a key but
// not null either (a fraction in a whole-number column) are kept apart and always returned.
struct ColumnIndex
{
    int column = 0;
    struct Entry
    {
        qint64 key;
        qint32 recno;
        bool operator<(const Entry &o) const { return key < o.key || (key == o.key && recno < o.recno); }
    };
    std::vector<Entry> entries;
    std::vector<qint32> odd;

    // Entries read in place from the table's index cache (DbfIndexCache.h)
    // until the first change: only the blocks a lookup touches are read,
    // each checked against its checksum the first time.
    static constexpr size_t kBlockEntries = 4096;
    struct InPlace
    {
        std::shared_ptr<const platform::MappedFile> file;
        const Entry *begin = nullptr;
        size_t count = 0;
        const char *sums = nullptr; // one Adler-32 per block, little-endian
        qint64 records = 0;         // every record number lies below
        mutable std::vector<char> checked;
    };
    std::optional<InPlace> inPlace;

    // The records whose key lies in [lo, hi], appended to `out`; false when
    // a block of the cache fails its checksum (the indexes must then be
    // built from the table).
    bool range(qint64 lo, qint64 hi, std::vector<qint32> &out) const;
    // Copies entries read in place into `entries`, every block checked;
    // false when one fails.
    bool materialize();

    void insert(qint64 key, qint32 recno);
    void erase(qint64 key, qint32 recno);
};

// The table at `path` opened for the engine. One whose records do not sit
// where its header says (a header length one byte off, wrong deletion flags
// at the first or last record) would be read shifted: refused with
// dbf::DamagedTable, as the start refuses it.
std::unique_ptr<dbf::Table> openForEngine(const QString &path, dbf::Mode mode);

// The key of a column in a raw record: 1 key, 0 null, -1 not a key.
int keyOf(const Column &c, const char *record, qint64 &key);

struct VTable;

// The tables one connection changes in its running transaction. When more
// than one changed, they commit as a group (dbf::TransactionGroup): all of
// them or none, even across a crash.
struct CommitGroup
{
    std::vector<VTable *> members;
    dbf::TransactionGroup tx; // the journals of the running transaction
    QString file;             // the group file, from the sync until the commit
    void join(VTable *t);
    void leave(VTable *t);
    // Before the first commit: every member's change on disk, named by its
    // journal in the group file.
    void prepare();
    // The first member's commit removes the group file.
    void commitPoint();
};

struct VTable : sqlite3_vtab
{
    CommitGroup *group = nullptr; // the connection's
    QString path;
    bool readOnly = false;
    std::unique_ptr<dbf::Table> table;
    bool writable = false;
    platform::FileStamp stamp;
    std::vector<Column> columns;
    QList<dbf::Field> fields;
    int recordLength = 0;

    std::vector<int> indexedColumns;
    std::vector<ColumnIndex> indexes;
    bool indexesBuilt = false;
    // The indexes follow changes this connection made (to be saved in the
    // table's index cache), and the file's state after its last change.
    bool indexesChanged = false;
    platform::FileStamp committedStamp;

    // A transaction is running: the writable table keeps the old bytes of
    // every change in its journal on disk until commit or rollback.
    bool inTransaction = false;
    // A record was written in the running transaction: the index cache,
    // which names committed states only, cannot describe the table.
    bool changedInTransaction = false;

    ~VTable();
    void setError(const QString &message);
    void reopenReader();
    // Reopens the file when another writer changed it since the last look.
    void ensureFresh();
    // One record straight from the file (deleted ones too).
    void readOne(qint64 recno, QByteArray &into);
    // The file open for reading on its own, and mapped whole (where the
    // platform lets a reader stay open): records are read in place instead
    // of being copied.
    platform::MappedFile reader;
    // The record in the mapping; null when it lies beyond (appended since)
    // or nothing is mapped.
    const char *mapped(qint64 recno) const
    {
        const qint64 at = headerLength + recno * recordLength;
        return reader.data() && at + recordLength <= reader.size() ? reader.data() + at : nullptr;
    }
    qint64 headerLength = 0;
    void ensureWritable();
    void releaseWritable();
    // Where an open file cannot be replaced (Windows), the table is let go
    // of between statements, so that another connection may pack it or add a
    // column to it; ensureFresh() opens it again, keeping the indexes when
    // the file did not change. Its count of records stays for the planner.
    void letGoBetweenStatements();
    qint64 knownRecordCount = 1;

    // The statements reading the table hold the reader's lock between
    // them (dbf::ReadLock): a change of another process is seen whole or
    // not at all. While this connection writes, it holds the writer's lock
    // instead.
    int readers = 0;
    std::unique_ptr<dbf::ReadLock> readLock;
    void beginRead();
    void endRead();
    // After a change: the readers still open take the reader's lock again.
    void resumeReading();
    // From the index cache when it matches the table, else from the table
    // (always from the table with `fromTable`).
    void buildIndexes(bool fromTable = false);
    void dropIndexes();
    ColumnIndex *indexOf(int column);

    void begin();
    void sync();
    void commit();
    void rollback();

    // Before a change: the indexes read in place from the cache are copied
    // into this connection's memory, where changes go (or dropped, to be
    // built again, when the cache fails its checks).
    void ownIndexes();
    void indexRemove(qint64 recno, const char *record);
    void indexAdd(qint64 recno, const char *record);
    void indexChange(qint64 recno, const char *before, const char *after);
};

// Plans chosen by xBestIndex (low bits of idxNum).
enum Plan { FullScan = 0, ByRowid = 1, ByIndex = 2 };
enum Bound { HasEq = 4, HasLower = 8, HasUpper = 16 };
// The rows come in the order of one column (its number from bit 16 on).
enum Order { Ordered = 32, Descending = 64 };

// Runs a module callback, turning a failure into the table's error message.
template <typename F> int guarded(sqlite3_vtab *vt, F &&f)
{
    try {
        return f();
    } catch (const Error &e) {
        static_cast<VTable *>(vt)->setError(e.message());
    } catch (const std::exception &e) {
        static_cast<VTable *>(vt)->setError(QString::fromUtf8(e.what()));
    }
    return SQLITE_ERROR;
}

// Every visible record of the table in the order of a column, as SQLite
// orders the column's values (nulls first; texts by Windows-1250 bytes).
void orderedRecords(VTable *t, int column, bool desc, std::vector<qint32> &out);

} // namespace kovara::sqlvtab
