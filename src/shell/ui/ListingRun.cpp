/*
 * Shows listings in the report engine's preview. ProgramPreviewServices fills the preview's hooks
 * with the program's PDF save chooser, RunCommand and save picture. ShowReportPreview adds the
 * delivered handler and runs the preview modally. RunListing first builds the document under a
 * wait cursor.
 */
#include "shell/ui/ListingRun.h"

#include "shell/MesajRules.h"
#include "shell/WorkTable.h"
#include "shell/ui/Choosers.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/Resources.h"

#include <QApplication>

namespace kovara {

PreviewServices ProgramPreviewServices()
{
    InitResources();
    PreviewServices services;
    services.choosePdf = [](QWidget *parent) {
        return ChooseSaveFile(parent, QStringLiteral("Salveaza listarea"),
                              QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("pdf"));
    };
    services.run = [](const std::function<void()> &step) { RunCommand(step); };
    services.saveIcon = QIcon(QStringLiteral(":/icons/document-save.png"));
    return services;
}

void ShowReportPreview(QWidget *parent, const report::ReportDocument &doc, const DeliveredHandler &delivered)
{
    PreviewServices services = ProgramPreviewServices();
    services.delivered = delivered;
    ReportPreview preview(doc, services, parent);
    preview.exec();
}

void RunListing(const QString &title, const std::function<report::ReportDocument()> &make,
                const DeliveredHandler &delivered)
{
    report::ReportDocument doc;
    try {
        // Every way out restores the cursor. A work table held elsewhere is shown in a box titled
        // `title` and nothing is previewed; any other exception is rethrown to the caller without
        // leaving the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        doc = make();
        QApplication::restoreOverrideCursor();
    } catch (const WorkTableInUse &e) {
        QApplication::restoreOverrideCursor();
        Mesaj(title, e.message(), KindEroare, BtnOk);
        return;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowReportPreview(QApplication::activeWindow(), doc, delivered);
}

} // namespace kovara
