/*
 * Runs the backup and restore commands from a dialog with two buttons, showing their work in the
 * shared progress counter. Each command picks a file and calls startWork. It then runs
 * BackupDataFolder or RestoreDataFolder with callbacks that update the counter's bar and label.
 * Each path that starts the work calls endWork, which removes the counter and closes this window,
 * before any result or error box. A restore that finishes, or that stops with an
 * IncompleteRestore, ends the program through endProgram.
 */
#include "admin/ui/BackupWindow.h"
#include "admin/FolderArchive.h"
#include "engines/dbf/SqlEngine.h"

#include "base/Paths.h"
#include "engines/archive/Archive.h"
#include "shell/Formats.h"
#include "shell/ui/Choosers.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/ProgressCounter.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovara {
namespace {

// A description and a pattern separated by a bar, passed to both file choosers.
const QString kFilter = QStringLiteral("Arhiva Kovara|*.kov");

// Moves the progress counter once per archive entry.
// Shows in the progress window what the work waits for.
WaitingText waitingShown()
{
    // processEvents lets the label repaint while the work is blocked waiting on another writer or
    // a table.
    return [](const QString &text) {
        ProgressCounter::instance()->Descr->setText(text);
        QApplication::processEvents();
    };
}

ArchiveProgress counterProgress()
{
    // The maximum is set on every call because it comes with each step; at position 3 of 10 the
    // bar stands at 30%.
    return [](int position, int maximum) {
        ProgressCounter *c = ProgressCounter::instance();
        c->Bar->setMaximum(maximum);
        c->Bar->setValue(position);
        QCoreApplication::processEvents();
    };
}

} // namespace

// Builds the two buttons and the status line; endProgram defaults to exiting the application with
// code 0.
BackupWindow::BackupWindow(QWidget *parent)
    : QDialog(parent)
    , saveButton(new QPushButton(QStringLiteral("Salveaza baza de date"), this))
    , restoreButton(new QPushButton(QStringLiteral("Restaureaza baza de date"), this))
    , statusLine(new QLabel(QStringLiteral("ESC - Iesire"), this))
    , endProgram([] { QCoreApplication::exit(0); })
{
    setWindowTitle(QStringLiteral("Salvare - Restaurare"));
    setObjectName(QStringLiteral("BackupWindow"));
    for (QPushButton *b : {saveButton, restoreButton}) {
        b->setMinimumSize(260, 48);
        b->setAutoDefault(false);
    }
    statusLine->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(saveButton);
    layout->addWidget(restoreButton);
    layout->addStretch();
    layout->addWidget(statusLine);
    connect(saveButton, &QPushButton::clicked, this, &BackupWindow::SalveazaClick);
    connect(restoreButton, &QPushButton::clicked, this, &BackupWindow::RestaureazaClick);
    KeyboardRules::attach(this);
}

void BackupWindow::startWork(const QString &text)
{
    ProgressCounter *c = ProgressCounter::instance();
    c->Descr->setText(text);
    // The bar starts from zero for each command because the counter is shared.
    c->Bar->setValue(0);
    c->Arata(this);
}

void BackupWindow::endWork()
{
    ProgressCounter::instance()->Distruge(this);
    // The backup window closes together with the counter, whether the work succeeded or failed.
    close();
    QCoreApplication::processEvents();
}

void BackupWindow::fail(const QString &message)
{
    // The progress window is gone before the error is shown.
    endWork();
    ShowError(message);
}

void BackupWindow::SalveazaClick()
{
    // The old archive is replaced only once the new one is complete.
    const QString file =
        ChooseSaveFile(this, QStringLiteral("Unde salvam arhiva ?"), kFilter, QStringLiteral("kov"),
                       QStringLiteral("Vreti sa inlocuiti salvarea %1?"));
    if (file.isEmpty())
        return;
    BackupResult saved;
    try {
        startWork(QStringLiteral("Salvez starea actuala..."));
        saved = BackupDataFolder(Database::shared(), DataDir(), file, counterProgress(), waitingShown());
    } catch (const Error &e) {
        fail(e.message());
        return;
    }
    endWork();
    QString result = QStringLiteral("Salvare incheiata cu succes !");
    // The journal problem and the skipped links, if there are any, are added to the success text
    // as separate lines.
    if (!saved.unrecorded.isEmpty())
        result += LineBreak() + saved.unrecorded;
    if (!saved.links.isEmpty())
        result += LineBreak() + QStringLiteral("Nu au fost salvate, fiindca nu sunt fisiere obisnuite "
                                               "(legaturi): %1.")
                                    .arg(saved.links.join(QStringLiteral(", ")));
    Mesaj(QStringLiteral("Informatie"), result, KindInformatie, BtnOk);
}

void BackupWindow::RestaureazaClick()
{
    const QString file =
        ChooseOpenFile(this, QStringLiteral("Indicati salvarea precedenta Kovara."), kFilter);
    if (file.isEmpty())
        return;
    // A missing file is reported here, before the progress counter appears.
    if (!QFileInfo(file).isFile()) {
        Mesaj(QStringLiteral("Eroare"), QStringLiteral("Salvarea %1 nu exista !").arg(NativePath(file)),
              KindEroare, BtnOk);
        return;
    }
    // The archive is read and checked before any file of the data folder
    // is touched; a refused archive leaves the folder, and the program, going.
    startWork(QStringLiteral("Restaurez baza de date..."));
    try {
        RestoreDataFolder(DataDir(), file, counterProgress(), waitingShown());
    } catch (const IncompleteRestore &e) {
        fail(e.message());
        // An incomplete restore ends the program after its error is shown; other errors leave the
        // program running.
        endProgram();
        return;
    } catch (const Error &e) {
        fail(e.message());
        return;
    }
    endWork();
    const QString result = QStringLiteral("Restaurare incheiata cu succes !") + LineBreak() +
                           QStringLiteral("Va rog sa porniti programul din nou !");
    Mesaj(QStringLiteral("Informatie"), result, KindInformatie, BtnOk);
    // After a successful restore the program ends once the message is closed.
    endProgram();
}

} // namespace kovara
