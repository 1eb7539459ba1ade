// The platform calls: locks between two opens and two processes, durable
// replacement and renames, file stamps, read-only mappings.

#include "base/Platform.h"
#include "ChildProcess.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace kovara;
using namespace kovara::platform;
using namespace kovara::test;

namespace {

// One row of the lock table: the kind taken through the first open, the kind asked through the
// second, and what the second request must return. Among the rows used below, only Shared held and
// Shared wanted gives Taken.
struct LockCase
{
    LockKind held;
    LockKind wanted;
    LockResult expected;
};

// An empty fixture; TEST_P needs it to receive a LockCase through GetParam.
class PlatformLock : public ::testing::TestWithParam<LockCase>
{
};

// Both opens belong to this one process, so the rows expecting Busy pass only if a lock taken
// through one open refuses another open of the same file.
TEST_P(PlatformLock, TwoOpensOfOneFile)
{
    const LockCase c = GetParam();
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("tabel.dbf"));
    writeAll(path, "bytes");
    // Both opens are ReadWrite and made before any lock, so either may ask for an exclusive lock.
    QFile first(path), second(path);
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));

    // The held kind is taken on an unlocked file; if that fails, the row is stopped before its
    // real check.
    ASSERT_EQ(tryLock(first, c.held), LockResult::Taken);
    EXPECT_EQ(tryLock(second, c.wanted), c.expected);
    // In the Shared over Shared row the second lock was granted, so it is dropped at once to leave
    // only the first lock held.
    if (c.expected == LockResult::Taken)
        unlock(second);

    // Let go by unlocking, then by closing.
    unlock(first);
    // Once the first open has unlocked, every row must grant the wanted kind, exclusive after
    // exclusive included.
    EXPECT_EQ(tryLock(second, c.wanted), LockResult::Taken);
    unlock(second);
    // The first open takes its kind again so that closing it, rather than an unlock call, is what
    // releases it next.
    ASSERT_EQ(tryLock(first, c.held), LockResult::Taken);
    first.close();
    // Closing the QFile drops its lock without an explicit unlock, so the second open gets its
    // kind again.
    EXPECT_EQ(tryLock(second, c.wanted), LockResult::Taken);
    // A lock does not keep out readers of the bytes.
    QFile reader(path);
    // The second open still holds its lock here, exclusive in two rows, so the read below happens
    // under that lock.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_EQ(reader.readAll(), QByteArray("bytes"));
}

// Four rows: any pair that involves Exclusive is Busy, and only Shared over Shared is Taken.
INSTANTIATE_TEST_SUITE_P(Kinds, PlatformLock,
                         ::testing::Values(LockCase{LockKind::Exclusive, LockKind::Exclusive,
                                                    LockResult::Busy},
                                           LockCase{LockKind::Exclusive, LockKind::Shared, LockResult::Busy},
                                           LockCase{LockKind::Shared, LockKind::Exclusive, LockResult::Busy},
                                           LockCase{LockKind::Shared, LockKind::Shared, LockResult::Taken}));

// Takes the exclusive lock of args[0], says so in the file args[1] ("1", or
// "0" when it could not), and holds it for args[2] milliseconds.
KOVARA_CHILD_WORK(holdLock)
{
    // lock waits for the lock, unlike tryLock; LockHeldByAnotherProcess times that wait. ok is
    // false if either the open or the lock fails.
    QFile file(args.at(0));
    const bool ok = file.open(QIODevice::ReadWrite) && lock(file, LockKind::Exclusive);
    const QString ready = args.at(1);
    // The result goes to ready.tmp first and is then renamed to ready, so the parent, which polls
    // for ready to exist, never reads a file that is still empty or half written.
    writeAll(ready + QStringLiteral(".tmp"), ok ? "1" : "0");
    renameFile(ready + QStringLiteral(".tmp"), ready, Rename::KeepExisting);
    // The lock lasts as long as file stays open, that is until this function returns. A child that
    // failed also waits before throwing, so its non-zero exit reaches child.wait().
    QThread::msleep(args.at(2).toULong());
    if (!ok)
        throw std::runtime_error("no lock");
}

// A child process holds the lock for a while; the parent is refused at
// once, then waits for it.
TEST(Platform, LockHeldByAnotherProcess)
{
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("tabel.dbf"));
    const QString ready = dir.file(QStringLiteral("ready"));
    writeAll(path, "bytes");
    ChildProcess child;
    ASSERT_TRUE(child.start("holdLock", {path, ready, QStringLiteral("300")}));
    QElapsedTimer started;
    started.start();
    // The 60 s cap only bounds a slow child start. The child's 300 ms hold is counted from the
    // moment ready appears.
    while (!QFile::exists(ready) && started.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_EQ(readAll(ready), QByteArray("1")) << "the child could not take the lock";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // While the child holds its exclusive lock, both kinds are refused at once through this open.
    EXPECT_EQ(tryLock(file, LockKind::Shared), LockResult::Busy);
    EXPECT_EQ(tryLock(file, LockKind::Exclusive), LockResult::Busy);
    QElapsedTimer waited;
    waited.start();
    // The lock waits until the child lets go, which is at the latest when it returns after 300 ms.
    EXPECT_TRUE(lock(file, LockKind::Exclusive));
    // A lower bound of 100 ms leaves 200 ms for the time between ready appearing and this line. A
    // shorter wait would mean the lock was granted while the child still held it.
    EXPECT_GE(waited.elapsed(), 100) << "the lock was given while the child held it";
    // 0 means the child both took the lock and returned normally; a child that threw would not
    // give 0.
    EXPECT_EQ(child.wait(), std::optional<int>(0));
}

QByteArray filled(char c, int size)
{
    return QByteArray(size, c);
}

// A QSaveFile replaces existing content through commitReplacement.
TEST(Platform, CommitReplacementPutsTheNewFileInPlace)
{
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("Kovara.ini"));
    writeAll(path, "vechi");
    QSaveFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("nou");
    ASSERT_TRUE(commitReplacement(out));
    EXPECT_EQ(readAll(path), QByteArray("nou"));
    // Hidden entries are listed too, so a temporary left behind by the replacement, even one with
    // a dot name, would fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Kovara.ini")});
}

// Several files flushed at once: what each one's buffer held reaches the
// file, and a file that cannot be flushed makes the whole call fail.
TEST(Platform, SyncTogetherFlushesEveryFile)
{
    ScratchDir dir;
    QFile a(dir.file(QStringLiteral("a"))), b(dir.file(QStringLiteral("b")));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    a.write("primul");
    b.write("al doilea");
    // The writes still sit in QFile's buffers, and syncTogether must push them out. The reads
    // below open the paths afresh, so they see only what reached the files.
    EXPECT_TRUE(syncTogether({&a, &b}, {dir.path()}));
    EXPECT_EQ(readAll(a.fileName()), QByteArray("primul"));
    EXPECT_EQ(readAll(b.fileName()), QByteArray("al doilea"));
    // An empty list of files succeeds, and the list of folders may be left out.
    EXPECT_TRUE(syncTogether({}));

    QFile closed(dir.file(QStringLiteral("c")));
    // A QFile that was never opened, placed between two good files, makes the whole call return
    // false.
    EXPECT_FALSE(syncTogether({&a, &closed, &b}));
}

// Writes args[1] bytes of args[2] in place of the file args[0] through a
// durable replacement.
KOVARA_CHILD_WORK(replaceFile)
{
    QSaveFile out(args.at(0));
    // The count comes from args[1] and the byte from the first character of args[2]. A short write
    // counts as a failure like the others, so the child exits non-zero.
    const QByteArray bytes(args.at(1).toInt(), args.at(2).at(0).toLatin1());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !commitReplacement(out))
        throw std::runtime_error("not replaced");
}

// Replacements killed at spread moments leave the old file or the new one,
// never a mixture or nothing.
TEST(Platform, KilledReplacementLeavesOldOrNew)
{
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("tabel.dbf"));
    // 4 << 20 = 4194304 'a' bytes against 3 << 20 = 3145728 'b' bytes. The sizes and contents
    // differ, so a truncated, mixed or empty file matches neither.
    const QByteArray first = filled('a', 4 << 20), second = filled('b', 3 << 20);
    int sawOld = 0, sawNew = 0;
    for (int t = 0; t < 10; ++t) {
        SCOPED_TRACE(t);
        // Each round starts from the old file, whatever the previous round left.
        writeAll(path, first);
        ChildProcess child;
        ASSERT_TRUE(child.start("replaceFile", {path, QString::number(second.size()), QStringLiteral("b")}));
        // The delay is t * 4000 µs plus a random 0 to 1999 µs: round 0 kills within 2 ms, round 9
        // at 36 to 38 ms, spreading the kills over the child's run.
        QThread::usleep(t * 4000 + QRandomGenerator::global()->bounded(2000));
        child.kill();
        const std::optional<int> code = child.wait();
        // A code is present only if the child ended on its own before the kill, and then its
        // replacement must have succeeded.
        if (code) {
            ASSERT_EQ(*code, 0) << "the replacement itself failed";
        }
        const QByteArray now = readAll(path);
        // Any other content, including an empty file, is a failure.
        if (now == first)
            ++sawOld;
        else if (now == second)
            ++sawNew;
        else
            ADD_FAILURE() << "neither the old nor the new file (" << now.size() << " bytes)";
    }
    // Timing decides which of the two appears, so the split is only printed; the check below
    // requires just that every round was one of them.
    std::printf("[ replace ] killed with the old file %d times, the new one %d times\n", sawOld, sawNew);
    EXPECT_EQ(sawOld + sawNew, 10);
}

TEST(Platform, RenameKeepsOrReplacesWhatIsThere)
{
    ScratchDir dir;
    const QString from = dir.file(QStringLiteral("nou")), to = dir.file(QStringLiteral("vechi"));
    writeAll(from, "nou");
    writeAll(to, "vechi");
    // With KeepExisting and the target present, the rename fails and both files keep their bytes.
    EXPECT_FALSE(renameFile(from, to, Rename::KeepExisting));
    EXPECT_EQ(readAll(from), QByteArray("nou"));
    EXPECT_EQ(readAll(to), QByteArray("vechi"));

    EXPECT_TRUE(renameFile(from, to, Rename::ReplaceExisting));
    EXPECT_FALSE(QFile::exists(from));
    EXPECT_EQ(readAll(to), QByteArray("nou"));

    const QString free = dir.file(QStringLiteral("liber"));
    // KeepExisting succeeds when the target name is free.
    EXPECT_TRUE(renameFile(to, free, Rename::KeepExisting));
    EXPECT_FALSE(QFile::exists(to));
    EXPECT_EQ(readAll(free), QByteArray("nou"));
    // A missing source fails even with ReplaceExisting.
    EXPECT_FALSE(renameFile(dir.file(QStringLiteral("lipsa")), to, Rename::ReplaceExisting));
}

TEST(Platform, StampFollowsTheFile)
{
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("tabel.dbf"));
    // For a missing file the stamp reports size -1.
    EXPECT_EQ(fileStamp(path).size, -1);
    writeAll(path, "12345");
    const FileStamp before = fileStamp(path);
    EXPECT_EQ(before.size, 5);
    // Stamping an unchanged file twice gives equal stamps.
    EXPECT_EQ(fileStamp(path), before);
    // Replaced by a file of the same length: another file, another stamp.
    const QString other = dir.file(QStringLiteral("alt"));
    writeAll(other, "54321");
    ASSERT_TRUE(renameFile(other, path, Rename::ReplaceExisting));
    // The new file has the same 5-byte length, yet the stamp must differ, so the stamp holds more
    // than the size.
    EXPECT_NE(fileStamp(path), before);
}

TEST(Platform, MappingReadsTheBytes)
{
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("tabel.dbf"));
    // 3 * 65536 + 123 = 196731 bytes, not a multiple of 65536, so the last 64 KiB block is only
    // partly used.
    QByteArray bytes(3 * 65536 + 123, '\0');
    // (i * 7 + i / 251) & 0xFF keeps changing, so a window read from the wrong offset shows
    // different bytes; for example i = 251 gives 1758 & 0xFF = 222.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    writeAll(path, bytes);

    MappedFile file;
    // map fails on a MappedFile that has not been opened.
    EXPECT_FALSE(file.map());
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(file.fileSize(), bytes.size());

    // map with no arguments maps the whole file from offset 0.
    ASSERT_TRUE(file.map());
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_EQ(QByteArray(file.data(), int(file.size())), bytes);
    // After release over the whole range, the pages are still readable through data() and give the
    // file's bytes again.
    file.release(file.data(), file.data() + file.size());
    EXPECT_EQ(QByteArray(file.data(), int(file.size())), bytes) << "released pages read again from the file";

    // Windows of the file: inside, cut at the end, beyond the end.
    struct Window
    {
        // offset and length are what is asked of map, and expectedLength is the size the mapping
        // must report.
        qint64 offset, length, expectedLength;
    };
    // 70001 is not a multiple of 65536 and must still be reported as the offset asked. A length of
    // 50 at 10 bytes before the end is cut to 10. A length of -1 maps to the end: 196730 bytes
    // from offset 1.
    for (const Window w : {Window{70001, 100, 100}, Window{65536, 65536, 65536},
                           Window{bytes.size() - 10, 50, 10}, Window{1, -1, bytes.size() - 1}}) {
        SCOPED_TRACE(w.offset);
        ASSERT_TRUE(file.map(w.offset, w.length));
        EXPECT_EQ(file.offset(), w.offset);
        ASSERT_EQ(file.size(), w.expectedLength);
        EXPECT_EQ(QByteArray(file.data(), int(file.size())), bytes.mid(w.offset, w.expectedLength));
    }
    // A window that starts exactly at the end fails, and data() is then null, so the earlier
    // window is gone.
    EXPECT_FALSE(file.map(bytes.size(), 10));
    EXPECT_EQ(file.data(), nullptr);

    char part[300];
    // 300 bytes from 65500 cross the 65536 boundary.
    ASSERT_TRUE(file.readAt(65500, part, sizeof part));
    EXPECT_EQ(QByteArray(part, sizeof part), bytes.mid(65500, sizeof part));
    // A read that would run past the end fails as a whole instead of returning the 5 bytes that
    // are left.
    EXPECT_FALSE(file.readAt(bytes.size() - 5, part, 10)) << "a read past the end";

    // Bytes written after the mapping show through it.
    ASSERT_TRUE(file.map());
    {
        // The inner scope closes rw, so its buffered bytes reach the file before the mapping is
        // checked.
        QFile rw(path);
        ASSERT_TRUE(rw.open(QIODevice::ReadWrite));
        rw.seek(10);
        rw.write("XYZ");
    }
    EXPECT_EQ(QByteArray(file.data() + 10, 3), QByteArray("XYZ"));

    // close leaves no file, no data pointer and no way to read.
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.data(), nullptr);
    EXPECT_FALSE(file.readAt(0, part, 1));

    const QString empty = dir.file(QStringLiteral("gol.dbf"));
    writeAll(empty, QByteArray());
    // An empty file opens, but map fails on it.
    ASSERT_TRUE(file.open(empty));
    EXPECT_FALSE(file.map()) << "an empty file has nothing to map";
    // open fails for a missing file.
    EXPECT_FALSE(file.open(dir.file(QStringLiteral("lipsa.dbf"))));
}

#ifndef Q_OS_WIN
// A desktop without a program for the file's type: xdg-open would end
// quietly, so the file is not handed to it and the call says so.
TEST(PlatformOpen, NoProgramForTheTypeIsSaid)
{
    ScratchDir dir;
    const QString bin = dir.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString opened = dir.file("opened");
    const auto script = [&](const QString &name, const QByteArray &body) {
        writeAll(bin + "/" + name, "#!/bin/sh\n" + body);
        QFile::setPermissions(bin + "/" + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // xdg-mime: the type of an .rtf; a default program only for text/plain.
    script("xdg-mime",
           "if [ \"$2\" = filetype ]; then case \"$3\" in *.rtf) echo application/rtf;; "
           "*) echo text/plain;; esac; elif [ \"$3\" = text/plain ]; then echo editor.desktop; fi\n");
    script("xdg-open", "echo \"$1\" >> '" + opened.toUtf8() + "'\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + path);
    writeAll(dir.file("Dispozitie1.rtf"), "{\\rtf1 }");
    writeAll(dir.file("note.txt"), "x");
    // The .rtf has no default program, so the call returns false.
    EXPECT_FALSE(openWithAssociatedApp(dir.file("Dispozitie1.rtf"), dir.path()));
    EXPECT_TRUE(openWithAssociatedApp(dir.file("note.txt"), dir.path()));
    qputenv("PATH", path);
    QElapsedTimer waited;
    waited.start();
    // The handed-over file may be written to opened only after the call returns, so the test waits
    // up to 5 s for it.
    while (!QFile::exists(opened) && waited.elapsed() < 5000)
        QThread::msleep(20);
    // Exactly one line, the .txt path, is expected.
    EXPECT_EQ(readAll(opened), dir.file("note.txt").toUtf8() + "\n"); // the .rtf was never handed over
}
#endif

} // namespace
