#pragma once

// The backup window "Salvare - Restaurare": saves every non-empty file of the
// data folder into one archive chosen by the user, and restores the data
// folder from such an archive. The main window opens it modally (exec()).
// A restore ends the program, which must be started again.

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

namespace kovara {

class BackupWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BackupWindow(QWidget *parent = nullptr);

    QPushButton *saveButton;    // "Salveaza baza de date"
    QPushButton *restoreButton; // "Restaureaza baza de date"
    QLabel *statusLine;         // "ESC - Iesire"

    // The two commands: save and restore, each through the administration's
    // core (admin/FolderArchive.h) under the data folder's writer lock; the
    // progress window says what they wait for.
    void SalveazaClick();
    void RestaureazaClick();

    // What ends the program after a restore (tests replace it).
    std::function<void()> endProgram;

private:
    void startWork(const QString &text);
    void endWork();
    void fail(const QString &message);
};

} // namespace kovara
