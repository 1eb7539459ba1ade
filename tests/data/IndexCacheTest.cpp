// The indexes kept beside a table between processes: used while the table
// is as they describe it, rebuilt when another program changed it, ignored
// when damaged, never saved in a backup.

#include "TestSupport.h"
#include "base/FileNames.h"
#include "base/Platform.h"
#include "engines/archive/Archive.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

constexpr int kRows = 500;

class IndexCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.file("Cereri.dbf");
        dbf::Table::create(path, {{"IDCERERE", 'N', 10, 0}, {"DINDATA", 'D', 8, 0}, {"SUBSEMN", 'C', 20, 0}});
        auto t = dbf::Table::open(path, dbf::Mode::ReadWrite);
        for (int i = 1; i <= kRows; ++i)
            t->appendRecord(record(*t, i, QStringLiteral("NUME %1").arg(i)));
    }

    static QByteArray record(const dbf::Table &t, qint64 id, const QString &name)
    {
        QByteArray r = t.blankRecord();
        dbf::encodeField(t.fields()[0], id, r);
        dbf::encodeField(t.fields()[1], QDate(2020, 1, 1).addDays(int(id % 365)), r);
        dbf::encodeField(t.fields()[2], name, r);
        return r;
    }

    // A lookup by IDCERERE as a new process makes it: a connection of its own.
    QStringList lookup(qint64 id)
    {
        Database db;
        db.setIndexedColumns(path, {"IDCERERE", "DINDATA"});
        Query q(db);
        q.open(QStringLiteral("SELECT SUBSEMN FROM %1 WHERE IDCERERE = ?").arg(db.table(path)), {id});
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }

    // How many requests are dated from `from` on, through the date index.
    int datesFrom(const QDate &from)
    {
        Database db;
        db.setIndexedColumns(path, {"IDCERERE", "DINDATA"});
        Query q(db);
        q.open(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DINDATA >= ? AND DINDATA < ?").arg(db.table(path)),
            {from.toString(Qt::ISODate), QStringLiteral("2100-01-01")});
        q.first();
        return q.value(0).toInt();
    }

    QString cache() const { return IndexCachePath(path); }
    // Tells a rewritten cache from the one that was there.
    static quint64 fileNumber(const QString &p) { return platform::fileStamp(p).id; }
    // Another program's write: bytes put straight into the file, the file's
    // time moved so that it differs from any the cache may hold.
    void writeBehindTheProgramsBack(qint64 pos, const QByteArray &bytes, int secondsLater)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(pos));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                                  QFileDevice::FileModificationTime));
        f.close();
    }

    ScratchDir dir;
    QString path;
};

TEST_F(IndexCache, UsedWhileTheTableIsUnchanged)
{
    EXPECT_EQ(lookup(250), QStringList{"NUME 250"});
    ASSERT_TRUE(QFileInfo::exists(cache()));
    const quint64 built = fileNumber(cache());
    EXPECT_EQ(lookup(251), QStringList{"NUME 251"});
    EXPECT_EQ(fileNumber(cache()), built) << "the cache was built again for an unchanged table";
    // Deleting it changes nothing but speed.
    QFile::remove(cache());
    EXPECT_EQ(lookup(252), QStringList{"NUME 252"});
    EXPECT_TRUE(QFileInfo::exists(cache()));
}

TEST_F(IndexCache, RebuiltWhenAnotherProgramChangedTheTable)
{
    EXPECT_EQ(lookup(7), QStringList{"NUME 7"});
    const quint64 before = fileNumber(cache());
    int header = 0, length = 0;
    {
        auto t = dbf::Table::open(path);
        header = t->headerLength();
        length = t->recordLength();
    }
    // A record's identifier changed in place: the file keeps its size.
    {
        auto t = dbf::Table::open(path);
        writeBehindTheProgramsBack(header + 99 * length, record(*t, 9000, "SCHIMBAT"), 5);
    }
    EXPECT_EQ(lookup(9000), QStringList{"SCHIMBAT"});
    EXPECT_EQ(lookup(100), QStringList());
    EXPECT_NE(fileNumber(cache()), before);

    // A row appended by another program.
    QByteArray bytes = readAll(path);
    {
        auto t = dbf::Table::open(path);
        QByteArray added = record(*t, 9001, "ADAUGAT");
        bytes.insert(header + kRows * length, added);
        const quint32 count = kRows + 1;
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = char((count >> (8 * i)) & 0xFF);
    }
    writeAll(path, bytes);
    EXPECT_EQ(lookup(9001), QStringList{"ADAUGAT"});
}

TEST_F(IndexCache, ChangesOfTheProgramItselfAreSavedInIt)
{
    {
        Database db;
        db.setIndexedColumns(path, {"IDCERERE", "DINDATA"});
        const QString t = db.table(path);
        Query q(db);
        q.open(QStringLiteral("SELECT SUBSEMN FROM %1 WHERE IDCERERE = 3").arg(t));
        q.first();
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("NUME 3"));
        q.close();
        db.exec(QStringLiteral("UPDATE %1 SET IDCERERE = 7777 WHERE IDCERERE = 3").arg(t));
        db.exec(QStringLiteral("INSERT INTO %1 (IDCERERE, SUBSEMN) VALUES (8888, 'NOU')").arg(t));
    }
    const quint64 saved = fileNumber(cache());
    EXPECT_EQ(lookup(7777), QStringList{"NUME 3"});
    EXPECT_EQ(lookup(8888), QStringList{"NOU"});
    EXPECT_EQ(lookup(3), QStringList());
    EXPECT_EQ(fileNumber(cache()), saved) << "the cache the writer left was not used";
}

TEST_F(IndexCache, ADamagedCacheIsIgnored)
{
    EXPECT_EQ(lookup(42), QStringList{"NUME 42"});
    const QByteArray good = readAll(cache());
    const struct
    {
        const char *what;
        QByteArray bytes;
    } damages[] = {
        {"cut short", good.left(good.size() / 2)},
        {"empty", QByteArray()},
        {"a byte changed in the entries", QByteArray(good).replace(good.size() - 100, 1, "\x7f")},
        {"junk", QByteArray(good.size(), 'x')},
    };
    for (const auto &d : damages) {
        SCOPED_TRACE(d.what);
        writeAll(cache(), d.bytes);
        for (qint64 id : {qint64(1), qint64(42), qint64(250), qint64(kRows)})
            EXPECT_EQ(lookup(id), QStringList{QStringLiteral("NUME %1").arg(id)});
        // The byte changed is among the dates: the entries of a lookup are
        // checked as it reads them, and a range over every date reads them all.
        EXPECT_EQ(datesFrom(QDate(2000, 1, 1)), kRows);
        EXPECT_EQ(readAll(cache()), good) << "the cache was not written anew";
    }
}

TEST_F(IndexCache, NeverInABackup)
{
    lookup(1);
    ASSERT_TRUE(QFileInfo::exists(cache()));
    const QStringList files = listDataFiles(dir.path());
    EXPECT_TRUE(files.contains(path));
    EXPECT_FALSE(files.contains(cache()));
}

// A change made inside a transaction is found through every index in that
// same transaction, as the journal of a saved request reads it back: after
// the writer's lock statement and a lookup by IDCERERE, then the change,
// then a lookup by the column. In a process whose first statement that is,
// with the indexes built from the table or read from the cache on disk.
class IndexesInTransaction : public ::testing::Test
{
protected:
    static constexpr int kSeeded = 300;
    static const QStringList &indexed()
    {
        static const QStringList columns{"IDCERERE", "DINDATA", "CNP", "CNP1", "CNP2", "CNP3"};
        return columns;
    }

    void SetUp() override
    {
        path = dir.file("Cereri.dbf");
        dbf::Table::create(path, {{"IDCERERE", 'N', 10, 0},
                                  {"DINDATA", 'D', 8, 0},
                                  {"SUBSEMN", 'C', 20, 0},
                                  {"CNP", 'C', 13, 0},
                                  {"CNP1", 'C', 13, 0},
                                  {"CNP2", 'C', 13, 0},
                                  {"CNP3", 'C', 13, 0}});
        auto t = dbf::Table::open(path, dbf::Mode::ReadWrite);
        for (int i = 1; i <= kSeeded; ++i) {
            QByteArray r = t->blankRecord();
            const QList<QVariant> values = rowValues(i);
            for (int f = 0; f < values.size(); ++f)
                dbf::encodeField(t->fields()[f], values[f], r);
            t->appendRecord(r);
        }
    }

    // Every value of row `id`, in column order; each differs from row to row.
    static QList<QVariant> rowValues(qint64 id)
    {
        const QString n = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        return {id,
                QDate(2001, 1, 1).addDays(id),
                QStringLiteral("NUME %1").arg(id),
                QStringLiteral("1800101") + n,
                QStringLiteral("5200101") + n,
                QStringLiteral("6200101") + n,
                QStringLiteral("2900101") + n};
    }
    // A column's value as a statement gives it.
    static QVariant sqlValue(const QVariant &v)
    {
        return v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v;
    }

    // The IDCERERE of the rows whose `column` equals `value`.
    static QList<qint64> idsWhere(Database &db, const QString &table, const QString &column,
                                  const QVariant &value)
    {
        Query q(db);
        q.open(QStringLiteral("SELECT IDCERERE FROM %1 WHERE %2 = ?").arg(table, column), {sqlValue(value)});
        QList<qint64> ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }

    QString cache() const { return IndexCachePath(path); }
    // The row another program changes, and the identifier it gives it.
    static constexpr qint64 kChangedRow = 123, kChangedTo = 7123;

    ScratchDir dir;
    QString path;
};

TEST_F(IndexesInTransaction, ChangesAreFoundThroughEveryIndex)
{
    enum class Change { Insert, Update, Delete };
    const struct
    {
        const char *what;
        Change change;
    } changes[] = {{"insert", Change::Insert}, {"update", Change::Update}, {"delete", Change::Delete}};
    constexpr qint64 kNew = 9001, kChanged = 150;
    for (const bool cacheOnDisk : {false, true}) {
        for (const auto &change : changes) {
            for (int column = 0; column < indexed().size(); ++column) {
                const QString name = indexed()[column];
                const int field = column < 2 ? column : column + 1; // SUBSEMN is not indexed
                SCOPED_TRACE(QStringLiteral("%1 then a lookup by %2, %3")
                                 .arg(QLatin1String(change.what), name,
                                      cacheOnDisk ? "the index cache read from disk" : "no index cache")
                                 .toStdString());
                const QByteArray pristine = readAll(path);
                QFile::remove(cache());
                if (cacheOnDisk) {
                    // An earlier process left the cache of this very table.
                    Database earlier;
                    earlier.setIndexedColumns(path, indexed());
                    EXPECT_EQ(idsWhere(earlier, earlier.table(path), "IDCERERE", 7), QList<qint64>{7});
                }
                ASSERT_EQ(QFileInfo::exists(cache()), cacheOnDisk);

                // A new process: the writer's lock statement comes first.
                Database db;
                db.setIndexedColumns(path, indexed());
                const QString t = db.table(path);
                Transaction tx(db);
                db.exec(QStringLiteral("DELETE FROM %1 WHERE 0").arg(t));
                const qint64 lookedUp = change.change == Change::Insert ? kNew : kChanged;
                EXPECT_EQ(idsWhere(db, t, "IDCERERE", lookedUp),
                          change.change == Change::Insert ? QList<qint64>() : QList<qint64>{lookedUp});
                const QVariant old = rowValues(kChanged)[field], fresh = rowValues(kNew)[field];
                switch (change.change) {
                case Change::Insert: {
                    QVariantList values;
                    for (const QVariant &v : rowValues(kNew))
                        values << sqlValue(v);
                    db.exec(
                        QStringLiteral("INSERT INTO %1 (IDCERERE, DINDATA, SUBSEMN, CNP, CNP1, CNP2, CNP3) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)")
                            .arg(t),
                        values);
                    EXPECT_EQ(idsWhere(db, t, name, fresh), QList<qint64>{kNew});
                    break;
                }
                case Change::Update:
                    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDCERERE = ?").arg(t, name),
                            {sqlValue(fresh), kChanged});
                    EXPECT_EQ(idsWhere(db, t, name, fresh),
                              QList<qint64>{name == "IDCERERE" ? kNew : kChanged});
                    EXPECT_EQ(idsWhere(db, t, name, old), QList<qint64>());
                    break;
                case Change::Delete:
                    db.exec(QStringLiteral("DELETE FROM %1 WHERE IDCERERE = ?").arg(t), {kChanged});
                    EXPECT_EQ(idsWhere(db, t, name, old), QList<qint64>());
                    break;
                }
                // The rows left alone are still found.
                EXPECT_EQ(idsWhere(db, t, name, rowValues(kSeeded)[field]), QList<qint64>{kSeeded});
                tx.commit();
                // And the next process finds the change too.
                Database next;
                next.setIndexedColumns(path, indexed());
                const QString nt = next.table(path);
                if (change.change == Change::Delete)
                    EXPECT_EQ(idsWhere(next, nt, name, old), QList<qint64>());
                else
                    EXPECT_EQ(idsWhere(next, nt, name, fresh),
                              QList<qint64>{
                                  change.change == Change::Insert || name == "IDCERERE" ? kNew : kChanged});
                next.detachAll();
                db.detachAll();
                writeAll(path, pristine);
            }
        }
    }
}

// Two writers: a connection that already used its indexes finds the table
// changed by another at the start of its transaction, reads the indexes
// again (from the cache the other left, or from the table) and still finds
// its own insert through each of them.
TEST_F(IndexesInTransaction, AfterAnotherWritersChange)
{
    Database db;
    db.setIndexedColumns(path, indexed());
    const QString t = db.table(path);
    EXPECT_EQ(idsWhere(db, t, "CNP", rowValues(5)[3]), QList<qint64>{5});
    const auto insert = [](Database &on, const QString &table, qint64 id) {
        QVariantList values;
        for (const QVariant &v : rowValues(id))
            values << sqlValue(v);
        on.exec(QStringLiteral("INSERT INTO %1 (IDCERERE, DINDATA, SUBSEMN, CNP, CNP1, CNP2, CNP3) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)")
                    .arg(table),
                values);
    };
    for (const qint64 id : {qint64(9001), qint64(9003), qint64(9005)}) {
        SCOPED_TRACE(id);
        {
            // The other writer, a process of its own that ends (and leaves
            // its cache) before this one goes on; the third time it leaves none.
            Database other;
            other.setIndexedColumns(path, indexed());
            const QString ot = other.table(path);
            EXPECT_EQ(idsWhere(other, ot, "IDCERERE", 1), QList<qint64>{1});
            insert(other, ot, id + 1);
        }
        if (id == 9005)
            QFile::remove(cache());
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE 0").arg(t));
        EXPECT_EQ(idsWhere(db, t, "IDCERERE", id), QList<qint64>());
        insert(db, t, id);
        for (int column = 0; column < indexed().size(); ++column) {
            const int field = column < 2 ? column : column + 1;
            EXPECT_EQ(idsWhere(db, t, indexed()[column], rowValues(id)[field]), QList<qint64>{id})
                << indexed()[column].toStdString();
            EXPECT_EQ(idsWhere(db, t, indexed()[column], rowValues(id + 1)[field]), QList<qint64>{id + 1})
                << indexed()[column].toStdString();
        }
        tx.commit();
    }
}

// Another program changed a record's bytes and put back the file's size and
// time: the cache no longer names the table, and every index finds the
// changed row (and not its old values).
TEST_F(IndexesInTransaction, AChangeKeepingSizeAndTimeIsSeen)
{
    // A time the file system keeps exactly, so that it can be put back.
    const QDateTime mtime(QDate(2024, 5, 6), QTime(7, 8, 9));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
    }
    {
        Database db;
        db.setIndexedColumns(path, indexed());
        EXPECT_EQ(idsWhere(db, db.table(path), "CNP", rowValues(99)[3]), QList<qint64>{99});
    }
    ASSERT_TRUE(QFileInfo::exists(cache()));
    const platform::FileStamp before = platform::fileStamp(path);
    {
        auto t = dbf::Table::open(path);
        QByteArray r = t->blankRecord();
        const QList<QVariant> values = rowValues(kChangedTo);
        for (int f = 0; f < values.size(); ++f)
            dbf::encodeField(t->fields()[f], values[f], r);
        const qint64 at = t->headerLength() + qint64(kChangedRow - 1) * t->recordLength();
        t.reset();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(at));
        ASSERT_EQ(f.write(r), r.size());
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
        f.close();
    }
    const platform::FileStamp after = platform::fileStamp(path);
    ASSERT_EQ(after.size, before.size);
    ASSERT_EQ(after.mtimeNs, before.mtimeNs) << "the file's time was not put back";

    Database db;
    db.setIndexedColumns(path, indexed());
    const QString t = db.table(path);
    for (int column = 0; column < indexed().size(); ++column) {
        const QString name = indexed()[column];
        SCOPED_TRACE(name.toStdString());
        const int field = column < 2 ? column : column + 1;
        EXPECT_EQ(idsWhere(db, t, name, rowValues(kChangedTo)[field]), QList<qint64>{kChangedTo});
        EXPECT_EQ(idsWhere(db, t, name, rowValues(kChangedRow)[field]), QList<qint64>());
        EXPECT_EQ(idsWhere(db, t, name, rowValues(kChangedRow + 1)[field]), QList<qint64>{kChangedRow + 1});
    }
}

} // namespace
