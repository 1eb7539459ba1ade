/*
 * Hands the main window and the administration window closures that open the login, the
 * administration window, the journal window and the backup window. Each closure holds its window
 * through a QPointer and does nothing once that window is destroyed, so a closed window leaves an
 * idle command rather than a dangling pointer.
 */
#include "app/AdminWiring.h"

#include "admin/ui/AdminWindow.h"
#include "admin/ui/BackupWindow.h"
#include "admin/ui/PasswordDialog.h"
#include "app/MainWindow.h"
#include "journal/ui/JournalWindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace kovara {

void installAdministration(MainWindow *mainWindow, AdminWindow *form, PasswordDialog *prompt)
{
    QPointer<AdminWindow> admin(form);
    QPointer<PasswordDialog> password(prompt);
    mainWindow->setLoginHandler(
        [admin, password] { return admin && password && AdministratorLogin(*admin, *password); });
    mainWindow->setAdminWindowHandler([admin] {
        if (!admin)
            return;
        admin->setWindowModality(Qt::ApplicationModal);
        admin->show();
        admin->raise();
        admin->activateWindow();
    });
}

void installJournal(AdminWindow *form)
{
    QPointer<JournalWindow> journal = new JournalWindow(form);
    form->setJournalHandler([journal] {
        if (journal)
            journal->Open();
    });
}

void installBackup(MainWindow *mainWindow, BackupWindow *window)
{
    // When no window is given, one is created without a parent, so it is not destroyed along with
    // the main window.
    QPointer<BackupWindow> backup = window ? window : new BackupWindow;
    QPointer<MainWindow> main = mainWindow;
    // Falls back to leaving the event loop with code 0 once the main window is gone.
    backup->endProgram = [main] {
        if (main)
            main->endWithoutQuestion();
        else
            QCoreApplication::exit(0);
    };
    mainWindow->setBackupHandler([backup] {
        if (backup)
            backup->exec();
    });
}

} // namespace kovara
