// The program entry: one running copy per data folder, fixed formats, every window
// created once, then the startup window.

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/StartupWindow.h"
#include "base/Paths.h"
#include "shell/Formats.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/ProgressCounter.h"
#include "shell/ui/Translation.h"

int main(int argc, char **argv)
{
    kovara::UseRomanianDatesInQtDialogs();
    kovara::KovaraApplication app(argc, argv);

    // Before anything is created or written: is a copy already running?
    // One copy per data folder: another folder may be open beside it.
    kovara::SingleInstance instance(kovara::SingleInstance::keyFor(kovara::DataDir()));
    if (!instance.claim())
        return 0;
    QApplication::setApplicationName(kovara::ApplicationTitle());
    kovara::InstallQtRomanian();
    kovara::SetUpTooltips();
    kovara::KeyboardRules::installEverywhere();
    kovara::FixDateFields();
    kovara::ApplyFixedFormats();

    kovara::ProgramWindows windows = kovara::CreateWindows();
    QObject::connect(&instance, &kovara::SingleInstance::activateRequested,
                     [&windows] { kovara::BringForward(windows); });
    windows.startup->show();
    return app.exec();
}
