/*
 * Runs a test function, registered by name, in a separate process and reports its exit code. Works
 * live in one static map filled by registerChildWork. On POSIX, start forks and the child runs the
 * work straight away. On Windows it starts this executable again with childWorkArguments, and that
 * child's main must call runChildWorkIfAsked, which finds the marker and runs the work. A work
 * exits 0 when it returns, 2 when it throws, 3 when its name is unknown. wait reaps the child and
 * gives no code when it was killed or never started; the destructor kills and reaps a child still
 * running.
 */
#include "ChildProcess.h"

#include <QMap>
#include <QtGlobal>
#include <cstdlib>

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <QDir>
#include <string>
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kovara::test {
namespace {

constexpr char kChildArgument[] = "--kovara-child-work";

// A function-local static, so registrations made during static initialisation of other files find
// the map already built.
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
    // Always returns true; a second registration under the same name replaces the first.
    works().insert(QByteArray(name), work);
    return true;
}

#ifdef Q_OS_WIN

// Straight through the system (QProcess, killed and ended without an event
// loop, left a wait behind that fired into freed memory under Wine).
struct ChildProcess::Impl
{
    HANDLE process = nullptr;
    // Set only when TerminateProcess succeeded, so wait reports a killed child as having no exit
    // code, as on POSIX.
    bool killed = false;
};

namespace {

// One argument as the C run-time of the child splits its command line.
std::wstring quoted(const QString &argument)
{
    std::wstring out = L"\"";
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        out.append(std::wstring(size_t(c == QLatin1Char('"') ? backslashes * 2 + 1 : backslashes), L'\\'));
        backslashes = 0;
        out.push_back(wchar_t(c.unicode()));
    }
    out.append(std::wstring(size_t(backslashes * 2), L'\\'));
    out.push_back(L'"');
    return out;
}

} // namespace

bool ChildProcess::start(const char *name, const QStringList &args, const Environment &env)
{
    if (!works().contains(QByteArray(name)))
        return false;
    // The child is this same executable, started with the marker, the work's name and its
    // arguments.
    std::wstring command = quoted(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    for (const QString &argument : childWorkArguments(name, args))
        command += L" " + quoted(argument);
    // The child inherits this process's environment, with `env` set for it.
    QList<QPair<QByteArray, std::optional<QByteArray>>> saved;
    for (const auto &[key, value] : env) {
        saved.append({key, qEnvironmentVariableIsSet(key.constData())
                               ? std::optional<QByteArray>(qgetenv(key.constData()))
                               : std::nullopt});
        qputenv(key.constData(), value);
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Handles are not inherited; command.data() is passed because CreateProcessW may write into
    // the command line buffer.
    const bool started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          nullptr, &startup, &info) != 0;
    for (const auto &[key, value] : saved) {
        if (value)
            qputenv(key.constData(), *value);
        else
            qunsetenv(key.constData());
    }
    if (!started)
        return false;
    ::CloseHandle(info.hThread);
    m->process = info.hProcess;
    m->killed = false;
    return true;
}

void ChildProcess::kill()
{
    // Terminates only a process that is still running; a process that has already ended keeps its
    // own exit code.
    if (m->process && ::WaitForSingleObject(m->process, 0) == WAIT_TIMEOUT &&
        ::TerminateProcess(m->process, 137))
        m->killed = true;
}

std::optional<int> ChildProcess::wait()
{
    if (!m->process)
        return std::nullopt;
    ::WaitForSingleObject(m->process, INFINITE);
    DWORD code = 0;
    const bool known = ::GetExitCodeProcess(m->process, &code) != 0;
    ::CloseHandle(m->process);
    m->process = nullptr;
    if (m->killed || !known)
        return std::nullopt;
    return int(code);
}

ChildProcess::~ChildProcess()
{
    if (m->process) {
        kill();
        wait();
    }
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
    // The forked child runs the work in a copy of this process's memory, so the registered work is
    // there without starting the executable again. _exit ends it without running exit handlers or
    // static destructors. A failed fork leaves pid -1 and start returns false.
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
    // pid is cleared so a second wait returns no code; a child ended by a signal, SIGKILL
    // included, is not WIFEXITED and gives no code.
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
    // The marker comes first and the name second, which is where runChildWorkIfAsked looks for
    // them.
    return QStringList{QLatin1String(kChildArgument), QString::fromLatin1(name)} + args;
}

std::optional<int> runChildWorkIfAsked(int argc, char **argv)
{
    // An ordinary run has no marker, and the caller carries on with its usual work.
    if (argc < 3 || qstrcmp(argv[1], kChildArgument) != 0)
        return std::nullopt;
    const ChildWork work = works().value(QByteArray(argv[2]));
    if (!work)
        return 3;
    // The arguments as Qt has them (wide on Windows), past the work's name.
    const QStringList all = QCoreApplication::arguments();
    // mid(3) drops the program path, the marker and the work's name.
    return runWork(work, all.mid(3));
}

} // namespace kovara::test
