/*
 * Runs kovara-cli from KOVARA_BIN_DIR with the words given and returns its exit code and captured
 * output; a run past the timeout is killed and returned as code -1 with empty output.
 */
#include "CliRun.h"

#include <QProcess>

namespace kovara::test {

CliRun runCli(const QStringList &words, const QString &dataDir, int timeoutMs)
{
    QProcess p;
    const QStringList args =
        dataDir.isEmpty() ? words : QStringList{QStringLiteral("--data"), dataDir} + words;
    p.start(QString::fromLocal8Bit(qgetenv("KOVARA_BIN_DIR")) + QStringLiteral("/kovara-cli"), args);
    CliRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash also gives -1, so it reads the same as a timeout.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

} // namespace kovara::test
