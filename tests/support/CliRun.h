#pragma once

// kovara-cli run as the built program (KOVARA_BIN_DIR), for the tests of
// its commands.

#include <QString>
#include <QStringList>
#include <string>

namespace kovara::test {

struct CliRun
{
    int code = -1; // -1: did not end within the time allowed
    std::string out, err;
};

// kovara-cli with the words given; `dataDir` (when not empty) goes before
// them as --data.
CliRun runCli(const QStringList &words, const QString &dataDir = {}, int timeoutMs = 60000);

} // namespace kovara::test
