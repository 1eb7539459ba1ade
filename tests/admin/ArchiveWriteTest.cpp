// Writing archives: the bytes of the format, the file list, the names.
#include "ArchiveTestUtil.h"
#include "base/Error.h"
#include "base/Win1250.h"
#include "engines/archive/Archive.h"
#include "engines/archive/ParallelDeflate.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <new>

using namespace kovara;
using namespace kovara::test;

namespace {

class ArchiveWrite : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(data()); }
    QString data() const { return dir.file(QStringLiteral("Data")); }
    QString inData(const QString &name) const { return data() + QLatin1Char('/') + name; }
    QString kov() const { return dir.file(QStringLiteral("salvare.kov")); }

    ScratchDir dir;
};

// Length of the zlib stream at the start of `bytes`, found by inflating it.
qsizetype streamLength(const QByteArray &bytes, QByteArray *inflated)
{
    z_stream zs{};
    inflateInit(&zs);
    // The output buffer is fixed at 64 MiB. A stream that inflates to more than that cannot finish
    // under Z_FINISH, so the function returns -1.
    QByteArray out(64 * 1024 * 1024, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    // Inflate stops at the end of the zlib stream, so the input it leaves unread belongs to
    // whatever follows. With 100 bytes passed and 40 left, the stream is 60 bytes long.
    const qsizetype used = bytes.size() - zs.avail_in;
    out.truncate(qsizetype(zs.total_out));
    inflateEnd(&zs);
    *inflated = out;
    return rc == Z_STREAM_END ? used : -1;
}

// The expected layout is an int32 LE entry count, then for each entry an int32 name length, the
// name bytes, an int32 uncompressed size and a zlib stream. Here the count sits at 0, the name
// length at 4, the 15-byte name at 8 to 22, the size at 23 and the stream from 27.
TEST_F(ArchiveWrite, TwoFileExampleToTheByte)
{
    const QByteArray cereri = recordBytes(5000, 1);
    const QByteArray ini = "[CONSTANTE]\r\nPRIMARIA=Primaria Brasov\r\n";
    writeAll(inData("Cereri.dbf"), cereri);
    writeAll(inData("Kovara.ini"), ini);

    EXPECT_EQ(backupDataDir(data(), kov()), 2);
    const QByteArray a = readAll(kov());

    // The count is 2 and the name length is 15: "Data\\Cereri.dbf" is 4 + 1 + 10 characters.
    EXPECT_EQ(a.first(8), fromHex("02000000 0F000000"));
    EXPECT_EQ(a.sliced(8, 15), QByteArray("Data\\Cereri.dbf"));
    EXPECT_EQ(a.sliced(23, 4), int32le(qint32(cereri.size())));
    // 78 DA is the zlib header written for the highest compression level.
    EXPECT_EQ(a.sliced(27, 2), fromHex("78 DA"));

    QByteArray inflated;
    const qsizetype len = streamLength(a.sliced(27), &inflated);
    ASSERT_GT(len, 0);
    EXPECT_EQ(inflated, cereri);
    EXPECT_EQ(a.sliced(27, len), zlibStream(cereri, 9)); // the bytes zlib gives at level 9
    const quint32 adler =
        adler32(1, reinterpret_cast<const Bytef *>(cereri.constData()), uInt(cereri.size()));
    // The zlib trailer is the Adler-32 of the plain data, stored big-endian. Padding the hex to 8
    // digits makes fromHex give exactly 4 bytes even when the sum has leading zeros.
    EXPECT_EQ(a.sliced(27 + len - 4, 4), fromHex(QByteArray::number(adler, 16).rightJustified(8, '0')));

    // The second entry starts right after the first stream. Its name is at +4, its size at +19 and
    // its stream at +23.
    const qsizetype second = 27 + len;
    EXPECT_EQ(a.sliced(second, 4), int32le(15));
    EXPECT_EQ(a.sliced(second + 4, 15), QByteArray("Data\\Kovara.ini"));
    EXPECT_EQ(a.sliced(second + 19, 4), int32le(qint32(ini.size())));
    EXPECT_EQ(a.sliced(second + 23), zlibStream(ini, 9)); // and nothing after it
}

TEST_F(ArchiveWrite, ALargeFileIsOneStreamThatEveryReaderRestores)
{
    // Over two blocks, so compressed on every core; the small file after it
    // keeps the single stream.
    const qint64 block = archive::kDeflateBlockSize;
    // The data is more than three blocks of record-like text, then half a block of random bytes
    // that barely compress. The whole file must still come back as a single zlib stream.
    const QByteArray cereri = recordBytes(3 * block + 12345, 21) + randomBytes(block / 2, 21);
    const QByteArray ini = "[CONSTANTE]\r\nPRIMARIA=Primaria Brasov\r\n";
    writeAll(inData("Cereri.dbf"), cereri);
    writeAll(inData("Kovara.ini"), ini);
    ASSERT_EQ(backupDataDir(data(), kov()), 2);

    const QByteArray a = readAll(kov());
    QByteArray inflated;
    const qsizetype len = streamLength(a.sliced(27), &inflated);
    ASSERT_GT(len, 0);
    EXPECT_EQ(inflated, cereri);
    // 27 + len is the start of the second entry. The +23 skips its 4-byte name length, 15-byte
    // name and 4-byte size.
    EXPECT_EQ(a.sliced(27 + len + 23), zlibStream(ini, 9));

    const QString restored = dir.file(QStringLiteral("Restaurat"));
    QDir().mkpath(restored);
    restoreDataDir(kov(), restored);
    EXPECT_EQ(readAll(restored + QStringLiteral("/Cereri.dbf")), cereri);
    EXPECT_EQ(readAll(restored + QStringLiteral("/Kovara.ini")), ini);

    const QString python = QStringLiteral("/usr/bin/python3");
    KOVARA_NEEDS(QFileInfo::exists(python), "python3");
    const QString unpacked = dir.file(QStringLiteral("python"));
    QDir().mkpath(unpacked);
    QProcess p;
    // The script prints the stored names with the prefix dropped, and writes the contents to files
    // numbered 1 and 2 in archive order, as the checks below expect.
    p.start(python, {sourcePath(QStringLiteral("tests/admin/kov_unpack.py")), kov(), unpacked});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("Cereri.dbf\nKovara.ini\n"));
    EXPECT_EQ(readAll(unpacked + QStringLiteral("/1")), cereri);
    EXPECT_EQ(readAll(unpacked + QStringLiteral("/2")), ini);
}

TEST_F(ArchiveWrite, AFailureOnACompressingThreadKeepsTheOldArchive)
{
    if (archive::deflateThreads() < 2)
        GTEST_SKIP() << "one core: every file is compressed on the calling thread";
    const QByteArray old = "arhiva veche";
    writeAll(kov(), old);
    writeAll(inData("Cereri.dbf"), recordBytes(4 * archive::kDeflateBlockSize, 2));
    struct Hook
    {
        Hook()
        {
            // The hook runs with each block's index. Throwing bad_alloc at block 2 makes the
            // failure happen on a compressing thread, not at the start.
            archive::ParallelDeflate::setBlockHook([](qint64 i) {
                if (i == 2)
                    throw std::bad_alloc();
            });
        }
        // Clearing the hook in the destructor stops it from reaching later tests, including when
        // the call inside try ends by an exception.
        ~Hook() { archive::ParallelDeflate::setBlockHook({}); }
    } hook;
    try {
        backupDataDir(data(), kov());
        ADD_FAILURE() << "saved";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Compresia nu poate fi pornita (memorie insuficienta)."));
    }
    // The old archive is unchanged, and no partial or temporary file is left beside it.
    EXPECT_EQ(readAll(kov()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("salvare.kov")});
}

TEST_F(ArchiveWrite, NothingToSaveWritesNoArchive)
{
    // An empty folder, then one with only empty files and a subfolder.
    EXPECT_EQ(backupDataDir(data(), kov()), 0);
    EXPECT_FALSE(QFileInfo::exists(kov()));
    writeAll(inData("Gol.txt"), {});
    // The only file with data sits in a subfolder, and Gol.txt is empty. Neither is saved, so the
    // count stays 0.
    QDir().mkpath(inData("Modele"));
    writeAll(inData("Modele/Disp3.rtf"), "{\\rtf1}");
    EXPECT_EQ(backupDataDir(data(), kov()), 0);
    EXPECT_FALSE(QFileInfo::exists(kov()));
    // A relative "tmp" in the working directory must not have been created either.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("tmp")));
}

TEST_F(ArchiveWrite, ListSkipsEmptyFilesAndSubfoldersInListingOrder)
{
    for (const char *name : {"b.txt", "Cereri.dbf", "a.txt", ".ascuns", "Zeta.ini"})
        writeAll(inData(QString::fromLatin1(name)), "x");
    writeAll(inData("gol.dbf"), {});
    QDir().mkpath(inData("Sub"));
    writeAll(inData("Sub/in.txt"), "y");

    QStringList names;
    // ListFileDir takes the folder that holds Data, not Data itself. The full path checked on the
    // next lines shows this.
    for (const QString &p : ListFileDir(dir.path()))
        names << QFileInfo(p).fileName();
    // The hidden file is listed. The order ignores case (a, b, Cereri, Zeta). The empty gol.dbf
    // and Sub/in.txt are left out.
    EXPECT_EQ(names, QStringList({".ascuns", "a.txt", "b.txt", "Cereri.dbf", "Zeta.ini"}));
    EXPECT_EQ(ListFileDir(dir.path()).first(), dir.path() + QStringLiteral("/Data/.ascuns"));

    EXPECT_EQ(backupDataDir(data(), kov()), 5);
    const QList<ArchiveEntry> entries = VerifyArchive(kov());
    ASSERT_EQ(entries.size(), 5);
    // Entry names read back from the archive have the "Data\\" prefix dropped.
    EXPECT_EQ(entries[3].name, QStringLiteral("Cereri.dbf"));
}

TEST_F(ArchiveWrite, NamesAreStoredInWindows1250)
{
    const QString name = QStringLiteral("Dispoziţie ăâîşţ.rtf");
    writeAll(inData(name), "continut");
    backupDataDir(data(), kov());
    const QByteArray a = readAll(kov());
    const QByteArray stored = QByteArray("Data\\") + toWin1250(name);
    // Offset 4 is the first name length, since the entry count fills bytes 0 to 3.
    EXPECT_EQ(a.sliced(4, 4), int32le(qint32(stored.size())));
    EXPECT_EQ(a.sliced(8, stored.size()), stored);
    EXPECT_EQ(VerifyArchive(kov()).first().name, name);
}

TEST_F(ArchiveWrite, NamesThatCannotBeStoredAreRefusedBeforeWriting)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "on Windows a backslash separates folders: every name written there can be stored";
#endif
    const QByteArray old = "arhiva veche";
    writeAll(kov(), old);
    // A backslash in a file name, a character Windows-1250 lacks, and a colon must each be
    // refused.
    for (const QString &name :
         {QStringLiteral("a\\b.txt"), QStringLiteral("nume\u4E2D.txt"), QStringLiteral("c:d")}) {
        // The folder is rebuilt each round, so only one refused name is present at a time.
        QDir(data()).removeRecursively();
        QDir().mkpath(data());
        writeAll(inData("Cereri.dbf"), "date");
        writeAll(inData(name), "x");
        EXPECT_THROW(backupDataDir(data(), kov()), Error) << name.toStdString();
        EXPECT_EQ(readAll(kov()), old) << name.toStdString();
    }
}

TEST_F(ArchiveWrite, FileOf2GBIsRefusedBeforeWriting)
{
    // The sizes are signed 32-bit; a (sparse) file of 2^31 bytes cannot be stored.
    writeAll(inData("Cereri.dbf"), "date");
    QFile big(inData("Mare.dbf"));
    // resize makes a sparse file of 2^31 = 2147483648 bytes, one more than the largest signed
    // 32-bit value.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(qint64(1) << 31));
    big.close();
    try {
        backupDataDir(data(), kov());
        ADD_FAILURE() << "saved";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("2 GB"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(kov()));
}

TEST_F(ArchiveWrite, FailedBackupKeepsTheOldArchive)
{
    const QByteArray old = "arhiva veche";
    writeAll(kov(), old);
    writeAll(inData("Cereri.dbf"), "date");
    // lipsa.dbf does not exist, so the write fails after Cereri.dbf has already been handled.
    const QStringList files{inData("Cereri.dbf"), inData("lipsa.dbf")};
    EXPECT_THROW(CompressFiles(files, kov()), Error);
    EXPECT_EQ(readAll(kov()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("salvare.kov")});
}

TEST_F(ArchiveWrite, ArchiveInsideTheDataFolderIsNotSavedIntoItself)
{
    writeAll(inData("Cereri.dbf"), "date");
    const QString inside = inData("salvare.kov");
    // The second backup replaces the archive inside Data without counting it, so the count is 1
    // both times.
    ASSERT_EQ(backupDataDir(data(), inside), 1);
    ASSERT_EQ(backupDataDir(data(), inside), 1); // replaces it, still one entry
    EXPECT_EQ(VerifyArchive(inside).size(), 1);
}

TEST_F(ArchiveWrite, ProgressCountsEveryFile)
{
    for (const char *name : {"a", "b", "c"})
        writeAll(inData(QString::fromLatin1(name)), "x");
    QList<std::pair<int, int>> seen;
    backupDataDir(data(), kov(), [&](int pos, int max) { seen.append({pos, max}); });
    // The backup reports 0 to 2 before each file. The verify below reports 1 to 3 after each file.
    EXPECT_EQ(seen, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    seen.clear();
    VerifyArchive(kov(), [&](int pos, int max) { seen.append({pos, max}); });
    EXPECT_EQ(seen, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

} // namespace
