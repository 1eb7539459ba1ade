// "De rezolvat" in the program as composed: every line's button opens the
// window that resolves it, already showing what the line counts (the kind,
// the year and the first request to number; the first month missing; the
// semester), and every path a line names is one of the program's commands.

#include "../requests/RequestListFixture.h"
#include "admin/ui/BackupWindow.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "journal/Pending.h"
#include "journal/ui/PendingPanel.h"
#include "requests/ui/NumberingDialog.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/AccessState.h"
#include "shell/MenuPaths.h"
#include "shell/ui/MonthDialog.h"
#include "shell/ui/SemesterDialog.h"
#include "shell/ui/TestSeam.h"
#include "widgets/DateField.h"
#include "widgets/NumericEdit.h"
#include "widgets/PictureButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace kovara;
using kovara::test::Row;

namespace {

// Waits (inside the modal loop that a click starts) for a modal window of
// type W, hands it to `look`, which closes it.
template <class W> void whenModal(std::function<void(W *)> look, bool *seen)
{
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [look, seen, deadline, poll] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            *seen = true;
            look(w);
            return;
        }
        if (!deadline->hasExpired())
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

class PendingWiringTest : public kovara::test::RequestData
{
protected:
    const int Y = QDate::currentDate().year();

    void SetUp() override
    {
        RequestData::SetUp();
        seam::activate();
        // Last year's newborn requests without a number (NR 5, 6, 9) and one
        // numbered; one layette; this year's requests are not the first.
        add({{1, {Y - 1, 3, 2}, 6, "3", "B"},
             {2, {Y - 1, 3, 1}, 5, "3", "A"},
             {3, {Y - 1, 4, 1}, 9, "3", "C"},
             {4, {Y - 1, 3, 5}, 7, "3", "D"},
             {5, {Y - 1, 6, 1}, 2, "4", "E"},
             {6, {Y - 1, 7, 1}, 1, "AI", "F"}});
        Database::shared().exec("UPDATE " + RequestTable() + " SET NRDISP = 40 WHERE IDCERERE = 4");
        windows = CreateWindows();
        windows.access->setGranted(true);
    }
    void TearDown() override
    {
        delete windows.pending;
        seam::activate();
        seam::pushMesajAnswer(6);
        delete windows.main;
        seam::deactivate();
        RequestData::TearDown();
    }

    ProgramWindows windows;
};

TEST_F(PendingWiringTest, EveryLineOpensItsWindowOnWhatItCounts)
{
    PendingPanel *panel = windows.pending;
    ASSERT_TRUE(panel);
    panel->refresh();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QDate today = QDate::currentDate();
    QSet<PendingKind> opened;
    for (int i = 0; i < panel->items().size(); ++i) {
        const PendingItem item = panel->items()[i];
        SCOPED_TRACE(item.text.toStdString());
        bool seen = false;
        switch (item.kind) {
        case PendingKind::Dispositions:
            whenModal<RequestListWindow>(
                [&](RequestListWindow *list) {
                    // The list waits for its focus to reach the numbering.
                    for (int i = 0; i < 200 && QApplication::focusWidget() != list->NumeroBut; ++i)
                        QTest::qWait(10);
                    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(list->NumeroBut));
                    EXPECT_EQ(list->kindSelector->currentIndex(), item.requestKind);
                    EXPECT_EQ(list->Anul->currentText(), QString::number(Y - 1));
                    const qint64 first = item.requestKind == 2 ? 2 : 5;
                    EXPECT_EQ(list->list().integer("IDCERERE"), first);
                    bool numbering = false;
                    whenModal<NumberingDialog>(
                        [&](NumberingDialog *dialog) {
                            EXPECT_EQ(dialog->firstRequestNr->text(), item.requestKind == 2 ? "5" : "2");
                            EXPECT_EQ(dialog->lastRequestNr->text(), item.requestKind == 2 ? "9" : "2");
                            EXPECT_EQ(dialog->fromDate->date(),
                                      item.requestKind == 2 ? QDate(Y - 1, 3, 1) : QDate(Y - 1, 6, 1));
                            dialog->reject();
                        },
                        &numbering);
                    QTest::keyClick(list->NumeroBut, Qt::Key_Return);
                    EXPECT_TRUE(numbering);
                    list->reject();
                },
                &seen);
            break;
        case PendingKind::MinistryReport:
            whenModal<MonthDialog>(
                [&](MonthDialog *dialog) {
                    EXPECT_EQ(dialog->month->currentIndex(), 0); // January, the first month missing
                    EXPECT_EQ(dialog->year->currentText(), QString::number(today.year()));
                    dialog->reject();
                },
                &seen);
            break;
        case PendingKind::Statistics:
            whenModal<SemesterDialog>(
                [&](SemesterDialog *dialog) {
                    const int semester = today.month() >= 7 ? 1 : 2;
                    const int year = today.month() >= 7 ? today.year() : today.year() - 1;
                    EXPECT_EQ(dialog->semester->currentText(), QString::number(semester));
                    EXPECT_EQ(dialog->year->currentText(), QString::number(year));
                    dialog->reject();
                },
                &seen);
            break;
        case PendingKind::Backup:
            whenModal<BackupWindow>([&](BackupWindow *backup) { backup->reject(); }, &seen);
            break;
        }
        panel->lineButton(i)->click();
        EXPECT_TRUE(seen) << "no window opened";
        EXPECT_TRUE(seam::errorsShown().isEmpty()) << seam::errorsShown().value(0).toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opened.insert(item.kind);
    }
    // Every kind of line was there (the months only after January).
    EXPECT_TRUE(opened.contains(PendingKind::Dispositions));
    EXPECT_TRUE(opened.contains(PendingKind::Statistics));
    EXPECT_TRUE(opened.contains(PendingKind::Backup));
    EXPECT_EQ(opened.contains(PendingKind::MinistryReport), today.month() > 1);
}

// The paths the lines name are the program's own: each report path is an
// entry of the menus, the others the captions of the buttons they press.
TEST_F(PendingWiringTest, EveryPathIsACommandOfTheProgram)
{
    for (const QStringList &path : {MinistryReportPath(), SemesterStatisticsPath()}) {
        QAction *action = windows.main->menuAction(path);
        ASSERT_TRUE(action) << MenuPathText(path).toStdString();
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(ReportMenuPaths().contains(path));
    }
    EXPECT_EQ(windows.main->cereriButton->text(), NumberingPath().first());
    RequestListWindow *list = windows.main->findChild<RequestListWindow *>();
    if (list) {
        EXPECT_EQ(list->NumeroBut->text(), NumberingPath().last());
    }
    EXPECT_EQ(windows.main->salvareButton->text(), BackupPath().first());
    EXPECT_EQ(BackupWindow().saveButton->text(), BackupPath().last());
}

} // namespace
