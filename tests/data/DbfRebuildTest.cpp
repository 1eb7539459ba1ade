/*
 * Checks the two whole-table rewrites of a DBF file, pack and add-column, byte by byte against the
 * file before and after. Each test builds a ten-record table through makeNumbered, reads the
 * header and record lengths from the raw bytes, runs the rewrite and compares ranges: header,
 * field descriptors, records and the end-of-file byte. The folder listing shows that no temporary
 * file stays beside the table. Every refusal must leave the file exactly as it was, including when
 * another writer holds the table open.
 */
#include "base/Error.h"
#include "base/Platform.h"
#include "engines/dbf/Dbf.h"

#include "DbfTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

class DbfRebuild : public ::testing::Test
{
protected:
    ScratchDir dir;
    // Initialised from dir, which is declared first, so the scratch directory exists before its
    // path is taken.
    QString path = dir.file(QStringLiteral("Cereri.dbf"));

    // 10 records, numbered 1..10; those in `deleted` (0-based) marked.
    void makeNumbered(const QList<int> &deleted)
    {
        QList<QVariantList> rows;
        for (int i = 0; i < 10; ++i) {
            // For i = 2 the row holds "Şerban 2", 3, 4.5, 3 January 2020 and true.
            QVariantList row = {QStringLiteral("Şerban %1").arg(i), i + 1, (i + 1) * 1.5,
                                QDate(2020, 1, 1 + i), i % 2 == 0};
            // The leading "*" is how the row is marked deleted.
            if (deleted.contains(i))
                row.prepend(QStringLiteral("*"));
            rows.append(row);
        }
        makeTable(path, sampleFields(), rows);
        QByteArray bytes = readAll(path);
        bytes[29] = char(0x57); // a language byte other than ours, to see it kept
        writeAll(path, bytes);
    }

    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(DbfRebuild, PackRemovesTheDeletedRecordsOnly)
{
    makeNumbered({0, 4, 9});
    const QByteArray old = readAll(path);
    const int header = headerLength(old);
    const int length = recordLength(old);

    EXPECT_EQ(dbf::pack(path), 3);

    const QByteArray now = readAll(path);
    EXPECT_EQ(headerCount(now), 7u);
    // Header, seven records of the same length and the single end byte: nothing else may remain.
    ASSERT_EQ(now.size(), header + 7 * length + 1);
    // Byte 0 is kept; bytes 1 to 3 (the date) may change and bytes 4 to 7 hold the count just
    // checked.
    EXPECT_EQ(now.left(1), old.left(1));
    EXPECT_EQ(now.mid(8, header - 8), old.mid(8, header - 8)); // lengths, language, fields
    QByteArray kept;
    // Records 0, 4 and 9 are gone, and the survivors keep their order.
    for (int i : {1, 2, 3, 5, 6, 7, 8})
        kept += old.mid(header + i * length, length);
    EXPECT_EQ(now.mid(header, 7 * length), kept);
    EXPECT_EQ(now.back(), char(0x1A));
    EXPECT_EQ(folder(), QStringList{QStringLiteral("Cereri.dbf")}) << "no temporary file may stay";
    EXPECT_EQ(dbf::Table::open(path)->recordCount(), 7);
}

TEST_F(DbfRebuild, PackOfAllDeletedLeavesAnEmptyTable)
{
    makeNumbered({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(dbf::pack(path), 10);
    const QByteArray now = readAll(path);
    EXPECT_EQ(headerCount(now), 0u);
    EXPECT_EQ(now.size(), headerLength(now) + 1);
    EXPECT_EQ(dbf::Table::open(path)->recordCount(), 0);
}

TEST_F(DbfRebuild, PackWithNothingDeletedLeavesTheFileAlone)
{
    makeNumbered({});
    const QByteArray old = readAll(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is set three days back, so any rewrite would show as a changed time.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();
    const platform::FileStamp before = platform::fileStamp(path);
    ASSERT_GE(before.size, 0);

    EXPECT_EQ(dbf::pack(path), 0);

    const platform::FileStamp after = platform::fileStamp(path);
    EXPECT_EQ(after.id, before.id); // the same file, not a copy renamed over it
    EXPECT_EQ(after.mtimeNs, before.mtimeNs);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(folder().size(), 1);
}

TEST_F(DbfRebuild, AddColumnKeepsEveryOtherByte)
{
    const QList<dbf::FieldDef> added = {
        {"HANDI", 'C', 2, 0}, {"SUMA2", 'N', 7, 2}, {"DATA2", 'D', 0, 0}, {"OK2", 'L', 1, 0}};
    makeNumbered({3, 7});
    for (const dbf::FieldDef &def : added) {
        SCOPED_TRACE(def.name.constData());
        const QByteArray old = readAll(path);
        const int header = headerLength(old);
        const int length = recordLength(old);
        // A header is 32 bytes, then 32 per field, then the 0x0D terminator; a header of 193 bytes
        // gives (193 - 33) / 32 = 5 fields.
        const int fields = (header - 33) / 32;

        dbf::addColumn(path, def);

        const QByteArray now = readAll(path);
        // A date column is always 8 bytes wide whatever its definition gives; the others take
        // their own length.
        const int width = def.type == 'D' ? 8 : def.length;
        ASSERT_EQ(headerLength(now), header + 32);
        ASSERT_EQ(recordLength(now), length + width);
        EXPECT_EQ(headerCount(now), 10u);
        EXPECT_EQ(now[0], old[0]);
        // Bytes 8 to 11, the header and record lengths, change, so the comparison starts at 12.
        EXPECT_EQ(now.mid(12, 20), old.mid(12, 20)); // language byte included
        EXPECT_EQ(now.mid(32, 32 * fields), old.mid(32, 32 * fields));
        const QByteArray desc = now.mid(32 + 32 * fields, 32);
        EXPECT_EQ(desc.left(11), def.name.leftJustified(11, '\0'));
        EXPECT_EQ(desc[11], def.type);
        EXPECT_EQ(int(desc[16]), width);
        EXPECT_EQ(int(desc[17]), def.decimals);
        // The new descriptor is followed by the terminator at the new header's last byte.
        EXPECT_EQ(now[header + 32 - 1], char(0x0D));
        ASSERT_EQ(now.size(), header + 32 + 10 * (length + width) + 1);
        for (int i = 0; i < 10; ++i) {
            const QByteArray record = now.mid(header + 32 + i * (length + width), length + width);
            EXPECT_EQ(record.left(length), old.mid(header + i * length, length)) << i;
            // Old records are copied whole, deletion mark included, and the new column is filled
            // with spaces.
            EXPECT_EQ(record.mid(length), QByteArray(width, ' ')) << i;
        }
        EXPECT_EQ(now.back(), char(0x1A));
        EXPECT_EQ(folder().size(), 1);
    }
    auto table = dbf::Table::open(path);
    EXPECT_EQ(table->fields().size(), 9);
    // Record 3 was marked deleted and stays so after all four rewrites; record 4 was not.
    EXPECT_TRUE(table->isDeleted(table->readRecord(3)));
    EXPECT_FALSE(table->isDeleted(table->readRecord(4)));
}

TEST_F(DbfRebuild, AddColumnRefusals)
{
    const kovara::test::ShortLockWait shortWait; // the refused writer gives up at once
    makeNumbered({});
    const QByteArray old = readAll(path);
    try {
        // The name is given in lowercase and is still expected to be refused as already existing.
        dbf::addColumn(path, {"suma", 'C', 2, 0});
        FAIL() << "an existing column was added again";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("exista deja"))) << e.what();
    }
    // A zero length, a space in the name and a missing file are each refused.
    EXPECT_THROW(dbf::addColumn(path, {"HANDI", 'C', 0, 0}), Error);
    EXPECT_THROW(dbf::addColumn(path, {"HAN DI", 'C', 2, 0}), Error);
    EXPECT_THROW(dbf::addColumn(dir.file(QStringLiteral("Lipsa.dbf")), {"HANDI", 'C', 2, 0}), Error);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(folder().size(), 1);
    {
        auto writer = dbf::Table::open(path, dbf::Mode::ReadWrite);
        // A table open for writing blocks the rewrite; the short wait makes this refusal come at
        // once.
        EXPECT_THROW(dbf::addColumn(path, {"HANDI", 'C', 2, 0}), Error);
    }
    EXPECT_EQ(readAll(path), old);
}

} // namespace
