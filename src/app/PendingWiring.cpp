#include "app/PendingWiring.h"

#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "data/Workspace.h"
#include "journal/Pending.h"
#include "journal/ui/PendingPanel.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/AccessState.h"
#include "shell/ui/MonthDialog.h"
#include "shell/ui/SemesterDialog.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTimer>

namespace kovara {

PendingPanel *installPending(MainWindow *mainWindow, AccessState *access, RequestListWindow *requestList,
                             const SelectionDialogSet &selection, StartupWindow *startup)
{
    const QPointer<MainWindow> main(mainWindow);
    const QPointer<AccessState> state(access);
    const QPointer<RequestListWindow> list(requestList);
    const QPointer<MonthDialog> month(selection.month);
    const QPointer<SemesterDialog> semester(selection.semester);

    // The login first while the program is locked, as "Administrare" does.
    const auto granted = [main, state] {
        if (state && !state->granted() && main)
            main->AdministrareClick();
        return state && state->granted();
    };
    const auto runMenu = [main](const QStringList &path) {
        if (QAction *action = main ? main->menuAction(path) : nullptr)
            action->trigger();
    };

    PendingHandlers handlers;
    handlers.numbering = [granted, list](int kind) {
        if (granted() && list)
            list->OpenForNumbering(kind);
    };
    handlers.ministryReport = [granted, runMenu, month](int firstMonth, int) {
        if (!granted())
            return;
        // The dialog offers this year; it opens on the first month missing.
        if (month)
            month->month->setCurrentIndex(firstMonth - 1);
        runMenu({QStringLiteral("Rapoarte"), QStringLiteral("Alocatie pentru copii nou-nascuti"),
                 QStringLiteral("Raportare Ministerul Muncii")});
    };
    handlers.statistics = [granted, runMenu, semester](int number, int year) {
        if (!granted())
            return;
        if (semester) {
            semester->semester->setCurrentIndex(number - 1);
            const int y = semester->year->findText(QString::number(year));
            if (y >= 0)
                semester->year->setCurrentIndex(y);
        }
        runMenu({QStringLiteral("Rapoarte"), QStringLiteral("Trusou pentru nou-nascuti"),
                 QStringLiteral("Situatie statistica semestriala")});
    };
    handlers.backup = [granted, main] {
        if (granted() && main)
            main->SalvareClick();
    };

    auto *panel = new PendingPanel([] { return FindPending(ProgramWorkspace(), QDate::currentDate()); },
                                   std::move(handlers));
    const QPointer<PendingPanel> shown(panel);
    mainWindow->setPendingHandler([shown] {
        if (shown)
            shown->Open();
    });
    if (startup)
        QObject::connect(startup, &StartupWindow::startupDone, panel, [shown](StartupOutcome outcome) {
            if (outcome == StartupOutcome::Stopped)
                return;
            // After the main window is up; nothing is shown when nothing is pending.
            QTimer::singleShot(0, shown, [shown] {
                if (shown)
                    shown->showWhenPending();
            });
        });
    return panel;
}

} // namespace kovara
