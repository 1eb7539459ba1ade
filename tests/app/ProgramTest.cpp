// Runs the kovara program itself, on the offscreen platform.

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Copies the built program into `folder` (on Windows with what it runs
// with: its DLLs, qt.conf and the plugin and font folders, as installed).
QString programIn(const QString &folder)
{
    QDir().mkpath(folder);
    const QString bin = qEnvironmentVariable("KOVARA_BIN_DIR");
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("/kovara.exe");
    const QDir runtime(bin);
    for (const QString &file :
         runtime.entryList({QStringLiteral("*.dll"), QStringLiteral("qt.conf")}, QDir::Files))
        QFile::copy(runtime.filePath(file), folder + QLatin1Char('/') + file);
    for (const QString &sub :
         {QStringLiteral("platforms"), QStringLiteral("styles"), QStringLiteral("fonts")}) {
        QDir().mkpath(folder + QLatin1Char('/') + sub);
        const QDir from(runtime.filePath(sub));
        for (const QString &file : from.entryList(QDir::Files))
            QFile::copy(from.filePath(file), folder + QLatin1Char('/') + sub + QLatin1Char('/') + file);
    }
#else
    const QString name = QStringLiteral("/kovara");
#endif
    const QString target = folder + name;
    const QString built = bin + name;
    if (!QFile::copy(built, target))
        return {};
    QFile::setPermissions(target, QFile::permissions(built));
    return target;
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

} // namespace

TEST(Program, FirstStartCreatesTheDataAndASecondStartOnTheSameFolderEndsAtOnce)
{
    kovara::test::ScratchDir scratch;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), scratch.file(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.file(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("USER"),
               QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(10));

    const QString first = programIn(scratch.file(QStringLiteral("one")));
    ASSERT_FALSE(first.isEmpty()) << "KOVARA_BIN_DIR must name the built program";
    QProcess running;
    running.setProcessEnvironment(env);
    running.start(first, {});
    ASSERT_TRUE(running.waitForStarted());

    const QString data = scratch.file(QStringLiteral("one/Data"));
    const QString ini = data + QStringLiteral("/Kovara.ini");
    EXPECT_TRUE(waitFor(
        [&] {
            return QFileInfo::exists(ini) && !QDir(data).entryList({QStringLiteral("cereri.dbf")}).isEmpty();
        },
        15000));
    QSettings settings(ini, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("CONST/VERSIUNE")).toString(), QStringLiteral("1.25"));

    // A second copy on the same data folder ends at once and leaves the
    // folder as it was (the running copy comes forward instead).
    const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QProcess again;
    again.setProcessEnvironment(env);
    again.start(first, {});
    EXPECT_TRUE(again.waitForFinished(10000));
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

    // A copy kept with another data folder (an older office's) starts
    // beside it.
    const QString second = programIn(scratch.file(QStringLiteral("two")));
    ASSERT_FALSE(second.isEmpty());
    QProcess beside;
    beside.setProcessEnvironment(env);
    beside.start(second, {});
    ASSERT_TRUE(beside.waitForStarted());
    EXPECT_TRUE(waitFor(
        [&] { return QFileInfo::exists(scratch.file(QStringLiteral("two/Data/Kovara.ini"))); }, 15000));
    EXPECT_EQ(beside.state(), QProcess::Running);
    beside.kill();
    beside.waitForFinished(5000);

    // The first copy is still the one running.
    EXPECT_EQ(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished(5000);
}
