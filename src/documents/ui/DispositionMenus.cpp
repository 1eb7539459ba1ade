/*
 * Connects the report menu commands to document writing. Each command asks its dialog and fills a
 * run description. It then writes the document under a wait cursor and opens the result from the
 * program folder. A DocumentRefusal thrown while writing is shown as an error message instead, and
 * nothing is opened. The commands hold their dialogs through QPointer, so a command whose dialog
 * is gone does nothing.
 */
#include "documents/ui/DispositionMenus.h"

#include "base/Paths.h"
#include "data/Settings.h"
#include "data/Workspace.h"
#include "documents/DocumentRefusal.h"
#include "documents/SemesterStatistics.h"
#include "shell/MenuPaths.h"
#include "shell/MesajRules.h"
#include "shell/NumberedFile.h"
#include "shell/OpenDocument.h"
#include "shell/ui/CommandHost.h"
#include "shell/ui/DispositionRangeDialog.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/SemesterDialog.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace kovara {
namespace {

// The hourglass while a document is written.
struct BusyCursor
{
    // The cursor is restored when the object leaves scope, including when an exception leaves the
    // try block, so it is back to normal before a refusal is shown.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

void letWindowsRepaint()
{
    // Used as the per-row callback, so windows repaint while a long document is written; user
    // input is excluded, so no other command can start meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void showRefusal(const DocumentRefusal &refusal)
{
    Mesaj(refusal.title(), refusal.message(), KindEroare, BtnOk);
}

} // namespace

void ListDispositions(DispositionRangeDialog &dialog, DispositionKind kind)
{
    const bool layette = kind == DispositionKind::Layette;
    if (!dialog.Ask(layette ? QStringLiteral("Listare Dispozitii Trusou")
                            : QStringLiteral("Listare Dispozitii")))
        return;
    DispositionRun run;
    run.kind = kind;
    run.first = dialog.first();
    run.last = dialog.last();
    run.copies = dialog.copyCount();
    run.workspace = ProgramWorkspace();
    run.afterRow = letWindowsRepaint;
    // The output name is chosen before writing, and OpenDocument later opens that same path.
    run.output = FreeNumberedFile(ProgramDir(), QStringLiteral("Dispozitie"), QStringLiteral(".rtf"), -1, 1);
    try {
        BusyCursor busy;
        WriteDispositions(run);
    } catch (const DocumentRefusal &refusal) {
        showRefusal(refusal);
        return;
    }
    OpenDocument(run.output, ProgramDir());
}

void ListSemesterStatistics(SemesterDialog &dialog)
{
    if (!dialog.Ask())
        return;
    StatisticsRun run;
    run.semester = dialog.semesterNumber();
    run.year = dialog.yearText().toInt();
    run.workspace = ProgramWorkspace();
    // The variable is declared outside the try block so that the path WriteStatistics returns is
    // still available to OpenDocument.
    QString document;
    try {
        BusyCursor busy;
        document = WriteStatistics(run);
    } catch (const DocumentRefusal &refusal) {
        showRefusal(refusal);
        return;
    }
    OpenDocument(document, ProgramDir());
}

void installDispositionCommands(CommandHost *host, DispositionRangeDialog *rangeDialog,
                                SemesterDialog *semesterDialog)
{
    // A QPointer becomes null once its dialog is destroyed; each command checks it before
    // dereferencing.
    const QPointer<DispositionRangeDialog> range(rangeDialog);
    const QPointer<SemesterDialog> semester(semesterDialog);
    const QString reports = QStringLiteral("Rapoarte");
    const QString newborn = QStringLiteral("Alocatie pentru copii nou-nascuti");
    const QString layette = QStringLiteral("Trusou pentru nou-nascuti");
    const QString list = QStringLiteral("Listare Dispozitii");
    host->setCommand({reports, newborn, list}, [range] {
        if (range)
            ListDispositions(*range, DispositionKind::NewbornAllowance);
    });
    host->setCommand({reports, layette, list}, [range] {
        if (range)
            ListDispositions(*range, DispositionKind::Layette);
    });
    // The statistics command uses the menu path from SemesterStatisticsPath rather than one built
    // from the strings above.
    host->setCommand(SemesterStatisticsPath(), [semester] {
        if (semester)
            ListSemesterStatistics(*semester);
    });
}

} // namespace kovara
