/*
 * Registers the report commands on a CommandHost, under menu paths that begin with "Rapoarte".
 * Five of them (two bordereaux, two payrolls and the centralizer) are built by periodListing,
 * which asks the shared PeriodDialog for a range and then runs the listing over it. The ministry
 * command asks the MonthDialog for a month, then either lists the bordereau or hands the month to
 * the workbook callback. The dialogs are held through QPointer, so a command run after its dialog
 * has been destroyed does nothing instead of touching it.
 */
#include "listings/ui/ListingMenus.h"
#include "base/Paths.h"
#include "data/Journal.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/MenuPaths.h"

#include "listings/Listings.h"
#include "shell/ui/CommandHost.h"
#include "shell/ui/ListingRun.h"
#include "shell/ui/MonthDialog.h"
#include "shell/ui/PeriodDialog.h"

#include <QPointer>

namespace kovara {
namespace {

// A listing over the period chosen in the period dialog.
std::function<void()> periodListing(const QPointer<PeriodDialog> &dialog, const QString &dialogTitle,
                                    const QString &title,
                                    std::function<report::ReportDocument(const QDate &, const QDate &)> make)
{
    // The lambda copies the dialog pointer, both titles and the factory, so the command outlives
    // this call. The factory is only called with the dates read after a confirmed Ask.
    return [=] {
        // A destroyed dialog or a cancelled Ask ends the command with no listing.
        if (!dialog || !dialog->Ask(dialogTitle))
            return;
        const QDate from = dialog->from(), to = dialog->to();
        RunListing(title, [&] { return make(from, to); });
    };
}

void ministryReport(MonthDialog *dialog, const std::function<void(int, int)> &ministryWorkbook)
{
    if (!dialog)
        return;
    // The month and year are read whatever was chosen, but only List and Excel use them. Any other
    // choice, or Excel without a workbook callback, does nothing.
    const int choice = dialog->Ask(QStringLiteral("Listare Borderou"));
    const int month = dialog->monthNumber(), year = dialog->yearText().toInt();
    if (choice == MonthDialog::List)
        RunListing(
            BordereauTitle(), [&] { return MinistryListing(ProgramListingSource(), month, year); },
            // Only a printed or saved report is made: the pending work no
            // longer lists the month. Opening the preview leaves it pending.
            [month, year](const QString &pdf) {
                // The callback gets the path of the saved or printed file; an empty path is
                // recorded under the bordereau's title instead.
                RecordProduced(Database::shared(), DataDir(), JournalEvent::MinistryReport,
                               MonthLine(month, year), pdf.isEmpty() ? BordereauTitle() : pdf);
            });
    else if (choice == MonthDialog::Excel && ministryWorkbook)
        ministryWorkbook(month, year);
}

} // namespace

void installListingCommands(CommandHost *host, PeriodDialog *periodDialog, MonthDialog *monthDialog,
                            std::function<void(int, int)> ministryWorkbook)
{
    const QPointer<PeriodDialog> period(periodDialog);
    const QPointer<MonthDialog> month(monthDialog);
    const QString reports = QStringLiteral("Rapoarte");
    const QString state = QStringLiteral("Alocatie de stat / indemnizatie / stimulent");
    const QString newborn = QStringLiteral("Alocatie pentru copii nou-nascuti");
    const QString layette = QStringLiteral("Trusou pentru nou-nascuti");
    const QString payroll = QStringLiteral("Listare Stat de plata");
    host->setCommand(
        {reports, state, QStringLiteral("Listare Borderou")},
        periodListing(period, BordereauTitle(), BordereauTitle(), [](const QDate &from, const QDate &to) {
            return BordereauListing(ProgramListingSource(), false, from, to);
        }));
    host->setCommand(
        {reports, state, QStringLiteral("Listare Borderou pt. copii cu handicap")},
        periodListing(period, BordereauTitle(), BordereauTitle(), [](const QDate &from, const QDate &to) {
            return BordereauListing(ProgramListingSource(), true, from, to);
        }));
    host->setCommand(
        {reports, newborn, payroll},
        periodListing(period, PayrollTitle(), PayrollTitle(), [](const QDate &from, const QDate &to) {
            return NewbornPayrollListing(ProgramListingSource(), from, to);
        }));
    host->setCommand(
        {reports, layette, payroll},
        periodListing(period, PayrollTitle(), PayrollTitle(), [](const QDate &from, const QDate &to) {
            return LayettePayrollListing(ProgramListingSource(), from, to);
        }));
    // Unlike the other period commands, the centralizer's dialog title differs from the title of
    // its listing.
    host->setCommand(
        {reports, layette, QStringLiteral("Centralizator Dispozitii"), QStringLiteral("Listare")},
        periodListing(period, QStringLiteral("Centralizator dispozitii"), CentralizerTitle(),
                      [](const QDate &from, const QDate &to) {
                          return CentralizerListing(ProgramListingSource(), from, to);
                      }));
    // The captured QPointer converts to a null MonthDialog pointer once the dialog is gone, and
    // ministryReport turns that away.
    host->setCommand(MinistryReportPath(),
                     [month, ministryWorkbook] { ministryReport(month, ministryWorkbook); });
}

} // namespace kovara
