#include "ChildProcess.h"

#include <QMap>
#include <QtGlobal>
#include <cstdlib>

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kovara::test {
namespace {

constexpr char kChildArgument[] = "--kovara-child-work";

QMap<QByteArray, ChildWork> &works()
{
    static QMap<QByteArray, ChildWork> registered;
    return registered;
}

// The work's exit code: 0 when it returns, 2 when it throws.
int runWork(ChildWork work, const QStringList &args)
{
    try {
        work(args);
    } catch (...) {
        return 2;
    }
    return 0;
}

} // namespace

bool registerChildWork(const char *name, ChildWork work)
{
    works().insert(QByteArray(name), work);
    return true;
}

#ifdef Q_OS_WIN

struct ChildProcess::Impl
{
    QProcess process;
    bool killed = false;
};

bool ChildProcess::start(const char *name, const QStringList &args, const Environment &env)
{
    if (!works().contains(QByteArray(name)))
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[key, value] : env)
        environment.insert(QString::fromLocal8Bit(key), QString::fromLocal8Bit(value));
    m->process.setProcessEnvironment(environment);
    m->process.setProcessChannelMode(QProcess::ForwardedChannels);
    m->process.start(QCoreApplication::applicationFilePath(), childWorkArguments(name, args));
    return m->process.waitForStarted(60000);
}

void ChildProcess::kill()
{
    if (m->process.state() != QProcess::NotRunning) {
        m->killed = true;
        m->process.kill();
    }
}

std::optional<int> ChildProcess::wait()
{
    if (m->process.state() != QProcess::NotRunning && !m->process.waitForFinished(-1))
        return std::nullopt;
    if (m->killed || m->process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m->process.exitCode();
}

ChildProcess::~ChildProcess()
{
    kill();
    m->process.waitForFinished(10000);
}

#else

struct ChildProcess::Impl
{
    pid_t pid = -1;
};

bool ChildProcess::start(const char *name, const QStringList &args, const Environment &env)
{
    const ChildWork work = works().value(QByteArray(name));
    if (!work)
        return false;
    m->pid = ::fork();
    if (m->pid == 0) {
        for (const auto &[key, value] : env)
            ::setenv(key.constData(), value.constData(), 1);
        ::_exit(runWork(work, args));
    }
    return m->pid > 0;
}

void ChildProcess::kill()
{
    if (m->pid > 0)
        ::kill(m->pid, SIGKILL);
}

std::optional<int> ChildProcess::wait()
{
    if (m->pid <= 0)
        return std::nullopt;
    int status = 0;
    const pid_t ended = ::waitpid(m->pid, &status, 0);
    m->pid = -1;
    if (ended <= 0 || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

ChildProcess::~ChildProcess()
{
    if (m->pid > 0) {
        kill();
        wait();
    }
}

#endif

ChildProcess::ChildProcess()
    : m(std::make_unique<Impl>())
{
}

QStringList childWorkArguments(const char *name, const QStringList &args)
{
    return QStringList{QLatin1String(kChildArgument), QString::fromLatin1(name)} + args;
}

std::optional<int> runChildWorkIfAsked(int argc, char **argv)
{
    if (argc < 3 || qstrcmp(argv[1], kChildArgument) != 0)
        return std::nullopt;
    const ChildWork work = works().value(QByteArray(argv[2]));
    if (!work)
        return 3;
    // The arguments as Qt has them (wide on Windows), past the work's name.
    const QStringList all = QCoreApplication::arguments();
    return runWork(work, all.mid(3));
}

} // namespace kovara::test
