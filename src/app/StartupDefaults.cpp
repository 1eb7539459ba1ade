/*
 * Fills a StartupSteps with the real work of each startup step, as callables the startup sequence
 * runs. Each field runs functions from the data, settings and storage layers; a lambda is used
 * where a step needs more than one call or a lock around its call.
 */
#include "app/StartupWork.h"

#include "base/Paths.h"
#include "base/WriterLock.h"
#include "data/RequestTable.h"
#include "data/Settings.h"
#include "documents/Models.h"
#include "engines/archive/Archive.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/Formats.h"

namespace kovara {

StartupSteps DefaultStartupSteps()
{
    StartupSteps steps;
    steps.makeDataDir = [] {
        MakeDataDir();
        // A restore cut short is finished before anything reads the folder.
        FinishInterruptedRestore(DataDir());
    };
    steps.createRequestTable = CreateRequestTable;
    steps.loadConstants = LoadConstants;
    steps.upgradeData = [] {
        InstallTemplateRefresh(); // the upgrade writes the missing templates
        UpgradeData();
    };
    steps.stampRegistry = [] {
        // Records the program folder and its title with version in the registry.
        WriteRegValue(QStringLiteral("CALE"), ProgramDir());
        WriteRegValue(QStringLiteral("VER"), TitleWithVersion());
    };
    steps.packTable = [] {
        // The writer lock on the data folder is held until the lambda ends, so for the whole pack.
        const WriterLock lock =
            WriterLock::take(DataDir(), QStringLiteral("impachetarea tabelului cererilor"));
        PackTable(RequestTablePath());
    };
    return steps;
}

} // namespace kovara
