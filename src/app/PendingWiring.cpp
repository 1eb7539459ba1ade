/*
 * Builds the pending panel's handlers as closures over QPointers to the main window, the access
 * state, the request list and the month and semester dialogs; a destroyed target makes its handler
 * stop quietly. Each handler first passes the login gate. It then presets the dialog that the menu
 * command will show and triggers that command through the menu, so the panel runs what the menu
 * would run. The panel opens from De rezolvat and also after each startup that is not stopped.
 */
#include "app/PendingWiring.h"

#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "base/Error.h"
#include "data/Workspace.h"
#include "journal/Pending.h"
#include "journal/ui/PendingPanel.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/AccessState.h"
#include "shell/MenuPaths.h"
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
        // The login runs only while access is locked, and access is read again afterwards, so a
        // cancelled or failed login returns false. Without an access state, nothing opens.
        if (state && !state->granted() && main)
            main->AdministrareClick();
        return state && state->granted();
    };
    // A path missing from the menus is said, never a button doing nothing.
    const auto runMenu = [main](const QStringList &path) {
        QAction *action = main ? main->menuAction(path) : nullptr;
        // A disabled entry counts as missing, because only setCommand with a command enables an
        // entry.
        if (!action || !action->isEnabled())
            throw Error(QStringLiteral("Meniul nu are comanda \"%1\".").arg(MenuPathText(path)));
        action->trigger();
    };

    PendingHandlers handlers;
    handlers.numbering = [granted, list](const PendingItem &item) {
        if (!granted() || !list)
            return;
        NumberingStart start;
        start.kind = item.requestKind;
        // The numbering year is that of the first pending request's date, or this year when that
        // date is invalid.
        start.year = item.firstDate.isValid() ? item.firstDate.year() : QDate::currentDate().year();
        start.requestId = item.firstId;
        start.firstNr = item.firstNr;
        start.fromDate = item.firstDate;
        start.lastNr = item.lastNr;
        list->OpenForNumbering(start);
    };
    handlers.ministryReport = [granted, runMenu, month](int firstMonth, int) {
        if (!granted())
            return;
        // The dialog offers this year; it opens on the first month missing.
        if (month)
            month->month->setCurrentIndex(firstMonth - 1);
        runMenu(MinistryReportPath());
    };
    handlers.statistics = [granted, runMenu, semester](int number, int year) {
        if (!granted())
            return;
        if (semester) {
            semester->semester->setCurrentIndex(number - 1);
            // The year is selected only when the combo lists it; otherwise the dialog keeps the
            // year it had.
            const int y = semester->year->findText(QString::number(year));
            if (y >= 0)
                semester->year->setCurrentIndex(y);
        }
        runMenu(SemesterStatisticsPath());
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
    // A stopped startup shows nothing. The zero-delay timer defers the panel until control returns
    // to the event loop, and the panel is the connection's context, so the connection ends when
    // the panel is destroyed.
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
