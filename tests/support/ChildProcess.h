#pragma once

// A child process for the tests that kill one or wait for one: fork() on
// Unix; on Windows, which has no fork, the test program is started again and
// runs only the work named, with text arguments (see KOVARA_CHILD_WORK).
// Either way the child does the same work and ends the same way: exit code 0
// when the work returns, 2 when it throws, its own code when it leaves by
// itself (a crash point).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kovara::test {

using ChildWork = void (*)(const QStringList &args);

// Registers `work` under `name`; done at start-up by KOVARA_CHILD_WORK.
bool registerChildWork(const char *name, ChildWork work);

// KOVARA_CHILD_WORK(name) { ... args ... } defines a work a child can do.
#define KOVARA_CHILD_WORK(name)                                                                              \
    void childWork_##name(const QStringList &args);                                                          \
    const bool childWorkRegistered_##name = ::kovara::test::registerChildWork(#name, childWork_##name);      \
    void childWork_##name([[maybe_unused]] const QStringList &args)

class ChildProcess
{
public:
    using Environment = QList<QPair<QByteArray, QByteArray>>;

    ChildProcess();
    ~ChildProcess(); // kills a child still running
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts a child doing the work `name` with `args`, with the variables
    // of `env` set. False when no child could be made.
    bool start(const char *name, const QStringList &args = {}, const Environment &env = {});
    // Ends the child at once (SIGKILL, TerminateProcess).
    void kill();
    // Waits for the child's end: its exit code, or nothing when it was
    // killed or did not end by itself.
    std::optional<int> wait();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The arguments that make this test program, started again (by QProcess),
// do only the work `name` with `args` (and end with its exit code).
QStringList childWorkArguments(const char *name, const QStringList &args = {});

// For the tests' main(): when this process was started with
// childWorkArguments() (as ChildProcess does on Windows), does the work and
// gives the exit code.
std::optional<int> runChildWorkIfAsked(int argc, char **argv);

} // namespace kovara::test
