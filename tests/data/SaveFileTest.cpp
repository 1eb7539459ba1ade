// Whole files or nothing, a full disk said so, and the copies a killed run
// leaves beside its target.

#include "base/SaveFile.h"
#include "ChildProcess.h"
#include "TestSupport.h"
#include "base/Leftovers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <gtest/gtest.h>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

using namespace kovara;

namespace {

#ifdef Q_OS_WIN
constexpr const char *kNoDiskLimitOnWindows =
    "Windows has neither a per-process file size limit (RLIMIT_FSIZE) nor /dev/full to make a disk look full";
#else
// Writes past this size fail as they do on a full disk, while the object lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
#endif

TEST(SaveFile, ACopyWhoseLastWritesFailedNeverTakesTheName)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << kNoDiskLimitOnWindows;
#else
    test::ScratchDir scratch;
    // 60 KB go to the file at once; the last 8 KB wait in Qt's buffer and
    // fail only when it is flushed, past the limit.
    const auto writeInTwo = [](QSaveFile &file) {
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(60 * 1024, 'x')) == 60 * 1024 &&
               file.write(QByteArray(8 * 1024, 'y')) == 8 * 1024;
    };
    const QString path = scratch.file("document.rtf");
    test::writeAll(path, "old");
    {
        const FileSizeLimit limit(64 * 1024);
        // Qt's own commit gives the short copy the name...
        QSaveFile qt(scratch.file("qt.rtf"));
        ASSERT_TRUE(writeInTwo(qt));
        if (qt.commit()) {
            EXPECT_LT(QFileInfo(scratch.file("qt.rtf")).size(), 68 * 1024); // cut short
        }
        // ...the program's never does.
        QSaveFile ours(path);
        ASSERT_TRUE(writeInTwo(ours));
        EXPECT_FALSE(SaveWhole(ours));
        EXPECT_FALSE(WriteFailureText(ours).isEmpty());
        QString reason;
        EXPECT_FALSE(SaveBytes(path, QByteArray(200 * 1024, 'z'), &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    EXPECT_EQ(test::readAll(path), QByteArray("old"));
    QSaveFile again(path);
    ASSERT_TRUE(writeInTwo(again));
    EXPECT_TRUE(SaveWhole(again));
    EXPECT_EQ(QFileInfo(path).size(), 68 * 1024);
#endif
}

TEST(SaveFile, AFullDiskIsSaidSo)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << kNoDiskLimitOnWindows;
#else
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("abc", 3), -1);
    EXPECT_EQ(WriteFailureText(full), QStringLiteral("discul este plin"));
    EXPECT_FALSE(DiskFullAt(QDir::tempPath()));
#endif
}

void touch(const QString &path, int secondsAgo = 0)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    if (secondsAgo > 0)
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    f.close();
}

KOVARA_CHILD_WORK(endAtOnce) {}

KOVARA_CHILD_WORK(waitForInputToClose)
{
    QFile input;
    if (input.open(stdin, QIODevice::ReadOnly))
        input.readAll();
}

TEST(Leftovers, OnlyCopiesOfEndedRunsAreRemoved)
{
    test::ScratchDir scratch;
    // A run that ended, and one still going (this program, started again).
    QProcess ended, running;
    ended.start(QCoreApplication::applicationFilePath(), test::childWorkArguments("endAtOnce"));
    ASSERT_TRUE(ended.waitForStarted(60000));
    const QString gone = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(60000));
    running.start(QCoreApplication::applicationFilePath(), test::childWorkArguments("waitForInputToClose"));
    ASSERT_TRUE(running.waitForStarted(60000));
    const QString alive = QString::number(running.processId());
    const QString target = scratch.file("91234567.dbf");
    const struct
    {
        const char *name;
        int age; // seconds since last written
        bool removed;
    } cases[] = {
        {"91234567.dbf.kovara-%1-a8Kd0q", 0, true},        // its run ended
        {"91234567.dbf.kovara-%1-a8Kd0q-jurnal", 0, true}, // and its side file
        {"91234567.dbf.kovara-%2-Zz81mB", 0, false},       // a run still going
        {"91234567.dbf.pvLaDF", 7200, true},               // the older form, two hours old
        {"91234567.dbf.pvLa3F", 60, false},                // the older form, a minute old
        {"91234567.dbf.backup", 7200, false},              // someone's own file
        {"91234567.dbf.BACKUP", 7200, false},              // the same in capitals
        {"91234567.dbf", 0, false},                        // the target itself
        {"01234567.dbf.kovara-%1-a8Kd0q", 0, false},       // another target's copy
    };
    const auto nameOf = [&](const char *pattern) {
        return scratch.file(QString::fromLatin1(pattern).replace("%1", gone).replace("%2", alive));
    };
    for (const auto &c : cases)
        touch(nameOf(c.name), c.age);
    EXPECT_EQ(RemoveLeftoverCopies(target), 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(nameOf(c.name)), !c.removed);
    }

    QDir(scratch.path()).mkpath(".kovara-export-" + gone + "-Ab12cd/inner");
    touch(scratch.file(".kovara-export-" + gone + "-Ab12cd/inner/l.xls"));
    QDir(scratch.path()).mkpath(".kovara-export-" + alive + "-Ab12cd");
    QDir(scratch.path()).mkpath(".kovara-export-altceva");
    EXPECT_EQ(RemoveLeftoverWorkFolders(scratch.path(), ".kovara-export-"), 1);
    EXPECT_FALSE(QFileInfo::exists(scratch.file(".kovara-export-" + gone + "-Ab12cd")));
    EXPECT_TRUE(QFileInfo::exists(scratch.file(".kovara-export-" + alive + "-Ab12cd")));
    EXPECT_TRUE(QFileInfo::exists(scratch.file(".kovara-export-altceva")));
    running.closeWriteChannel();
    EXPECT_TRUE(running.waitForFinished(60000));
}

} // namespace
