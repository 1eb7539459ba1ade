// The listing entries of the report menu: enabled once their commands are
// installed, running through the period dialog into the preview, and a work
// table held by another program reported under the listing's title.

#include "SampleData.h"
#include "app/MainWindow.h"
#include "base/Paths.h"
#include "data/Settings.h"
#include "engines/report/ui/ReportPreview.h"
#include "listings/Listings.h"
#include "listings/ui/ListingMenus.h"
#include "shell/AccessState.h"
#include "shell/MesajRules.h"
#include "shell/WorkTable.h"
#include "shell/ui/ListingRun.h"
#include "shell/ui/MonthDialog.h"
#include "shell/ui/PeriodDialog.h"
#include "shell/ui/TestSeam.h"
#include "widgets/DateField.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kovara;

namespace {

// The titles of the report menu and its three submenus, as the menu paths below spell them.
const QString kReports = "Rapoarte";
const QString kState = "Alocatie de stat / indemnizatie / stimulent";
const QString kNewborn = "Alocatie pentru copii nou-nascuti";
const QString kLayette = "Trusou pentru nou-nascuti";

class ListingMenu : public ::testing::Test
{
protected:
    // The steps run in order. The program folder is set first, so DataDir() points into the
    // scratch folder where the sample data is written and the constants are loaded from it. The
    // seam is switched on before the window exists, and the listing commands are then installed
    // with this fixture's two dialogs.
    void SetUp() override
    {
        setProgramDir(scratch.path());
        test::writeSampleDataFolder(DataDir());
        LoadConstants();
        seam::activate();
        window = std::make_unique<MainWindow>(access);
        installListingCommands(window.get(), &periodDialog, &monthDialog);
    }
    // The seam is switched on again and a "yes" answer is queued before the window is destroyed.
    // Any question raised while it closes is then answered without blocking. Afterwards the shared
    // database lets go of every table.
    void TearDown() override
    {
        seam::activate();
        seam::pushMesajAnswer(ResDa);
        window.reset();
        seam::deactivate();
        Database::shared().detachAll();
    }

    test::ScratchDir scratch;
    PeriodDialog periodDialog;
    MonthDialog monthDialog;
    AccessState access;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ListingMenu, TheListingEntriesHaveTheirCommands)
{
    const QList<QStringList> listings = {
        {kReports, kState, "Listare Borderou"},
        {kReports, kState, "Listare Borderou pt. copii cu handicap"},
        {kReports, kNewborn, "Listare Stat de plata"},
        {kReports, kNewborn, "Raportare Ministerul Muncii"},
        {kReports, kLayette, "Listare Stat de plata"},
        {kReports, kLayette, "Centralizator Dispozitii", "Listare"},
    };
    // Each entry must exist and be enabled once the commands are installed.
    for (const QStringList &path : listings) {
        QAction *action = window->menuAction(path);
        ASSERT_NE(action, nullptr) << path.join(" > ").toStdString();
        EXPECT_TRUE(action->isEnabled()) << path.join(" > ").toStdString();
    }
    // The workbook export is another command's work.
    EXPECT_FALSE(
        window->menuAction({kReports, kLayette, "Centralizator Dispozitii", "Export in Excel"})->isEnabled());
}

// Opening the ministry listing's preview does not make the month's report:
// the pending work still lists it. Saving the pages as a PDF does, once.
TEST_F(ListingMenu, MinistryReportIsMadeOnlyWhenItsPagesGoOut)
{
    const QString journal = DataDir() + "/Jurnal.dbf";
    // Counts how often "RAPORT" appears in the journal's bytes, which is zero while the journal
    // does not exist.
    const auto raports = [&] {
        return QFileInfo::exists(journal) ? test::readAll(journal).count("RAPORT") : 0;
    };
    // Triggering the entry opens the month dialog modally, so the steps are queued on zero-delay
    // timers. The first timer picks the first month and confirms. The second runs once the preview
    // is the active modal widget: it saves through the PDF action with the path queued as the file
    // choice, then closes the preview. An empty path only closes it.
    const auto runMinistry = [&](const QString &pdf) {
        QTimer::singleShot(0, [&, pdf] {
            MonthDialog *dialog = &monthDialog;
            dialog->month->setCurrentIndex(0);
            QTimer::singleShot(0, [pdf] {
                auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
                if (!preview)
                    return;
                if (!pdf.isEmpty()) {
                    seam::pushChoice(pdf);
                    preview->saveAsPdfAction()->trigger();
                }
                preview->close();
            });
            dialog->confirmButton()->click();
        });
        window->menuAction({kReports, kNewborn, "Raportare Ministerul Muncii"})->trigger();
    };
    // The first run only opens and closes the preview.
    runMinistry(QString());
    EXPECT_EQ(raports(), 0) << "only looked at";
    const QString pdf = scratch.file("ministru.pdf");
    runMinistry(pdf);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    ASSERT_TRUE(QFileInfo::exists(journal));
    EXPECT_EQ(raports(), 1);
    // The journal entry carries "01." followed by the year shown in the dialog.
    EXPECT_TRUE(test::readAll(journal).contains("01." + QByteArray::number(monthDialog.yearText().toInt())));
}

TEST_F(ListingMenu, BordereauRunsFromThePeriodDialogIntoThePreview)
{
    int shownPages = -1;
    // Uses the same queued steps with the period dialog: March 2010 is set and confirmed, and the
    // nested timer records the preview's page count before closing it.
    QTimer::singleShot(0, [&] {
        PeriodDialog *dialog = &periodDialog;
        dialog->startDate->setDate(QDate(2010, 3, 1));
        dialog->endDate->setDate(QDate(2010, 3, 31));
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (preview) {
                shownPages = preview->previewWidget()->pageCount();
                preview->close();
            }
        });
        dialog->confirmClicked();
    });
    window->menuAction({kReports, kState, "Listare Borderou"})->trigger();
    EXPECT_EQ(shownPages, 2); // 54 children of the sample
    EXPECT_TRUE(seam::errorsShown().isEmpty());
    // The bordereau's work table is gone once the listing ends.
    EXPECT_FALSE(QFileInfo::exists(scratch.file("B2.dbf")));
}

TEST_F(ListingMenu, AWorkTableInUseIsReportedUnderTheListingsTitle)
{
    bool previewed = false;
    // Any modal widget that appears would mean a preview was shown, so it is recorded and closed
    // to let the test go on.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            previewed = true;
            w->close();
        }
    });
    // The builder throws at once, as it does when its work table is held by another program.
    RunListing("Listare Centralizator",
               []() -> report::ReportDocument { throw WorkTableInUse("/x/S4.dbf"); });
    // Exactly one message is expected: an error with only an OK button, titled with the listing's
    // name and carrying the work table's text.
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].title, "Listare Centralizator");
    EXPECT_EQ(seam::mesajCalls()[0].text, WorkTableInUseText("/x/S4.dbf"));
    EXPECT_EQ(seam::mesajCalls()[0].kind, KindEroare);
    EXPECT_EQ(seam::mesajCalls()[0].buttons, BtnOk);
    EXPECT_FALSE(previewed);
}

} // namespace
