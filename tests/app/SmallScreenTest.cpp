// Every window of the program on a 1024 x 768 screen (the test runs on an
// offscreen screen of that size): it lies on the screen, and each of its
// buttons, fields, choice lists and texts lies inside it and shows its text
// whole, never cut or elided.

#include "../requests/RequestListFixture.h"
#include "admin/ui/AdminWindow.h"
#include "admin/ui/BackupWindow.h"
#include "admin/ui/PasswordDialog.h"
#include "app/AboutBox.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "data/Settings.h"
#include "engines/report/ui/ReportPreview.h"
#include "exports/ui/TreasuryDialog.h"
#include "journal/Pending.h"
#include "journal/ui/JournalHistoryWindow.h"
#include "journal/ui/JournalWindow.h"
#include "journal/ui/PendingPanel.h"
#include "requests/ui/NumberingDialog.h"
#include "requests/ui/RequestEditor.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/AccessState.h"
#include "shell/ui/DispositionRangeDialog.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/MonthDialog.h"
#include "shell/ui/PeriodDialog.h"
#include "shell/ui/ProgressCounter.h"
#include "shell/ui/SemesterDialog.h"
#include "shell/ui/TestSeam.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace kovara;
using kovara::test::Row;

namespace {

// What is wrong with one control of `window`, or nothing.
QStringList faultsOf(QWidget *window, QWidget *w)
{
    // Collects the messages for one control; an empty list means it passed the placement check
    // and, for the four kinds that carry text, the width check.
    QStringList faults;
    // Each message starts with the class and object name, e.g. QLabel "title", so the control can
    // be found in a failing run.
    const QString name =
        QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    // Maps the control's top-left corner into the window's coordinates, so a control nested
    // several layouts deep is compared against the window itself; the parent check runs only when
    // this one passes, so each control gets at most one placement message.
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    // Inside the window and inside its parent (nothing drawn off either).
    if (!window->rect().contains(inWindow))
        faults << name + QStringLiteral(" outside the window");
    else if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
        faults << name + QStringLiteral(" outside its parent");
    // needed stays 0 for any other widget kind, so the final comparison can never report it; text
    // is kept only for the message.
    QString text;
    int needed = 0, room = 0;
    if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
        text = label->text();
        // A word-wrapped label has its width set by the layout and grows downward, so only its
        // height is checked: heightForWidth gives the height its text needs at the current width.
        // It returns before the width check.
        if (label->wordWrap()) {
            if (label->height() < label->heightForWidth(label->width()))
                faults << name + QStringLiteral(" cut below: ") + text;
            return faults;
        }
        // Rich text is skipped, since measuring the raw markup would count the tags as drawn text.
        if (Qt::mightBeRichText(text))
            return faults;
        // A label with several lines is as wide as its widest line: for "Numerotare\ndispozitii"
        // each half is measured on its own.
        int widest = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        needed = widest;
        // The margin is taken off both sides of the contents rectangle.
        room = label->contentsRect().width() - 2 * label->margin();
    } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
        text = button->text();
        // The size hint carries the style's padding and any icon as well as the text, so it is
        // compared with the button's actual width.
        needed = button->sizeHint().width();
        room = button->width();
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The widest item decides; the comma sets text to that item so the message shows which one
        // is cut.
        for (int i = 0; i < combo->count(); ++i) {
            const int width = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (width > needed)
                needed = width, text = combo->itemText(i);
        }
        // The frame and the arrow take what the style says.
        QStyleOptionComboBox option;
        // The option is filled from the combo so the style computes the edit field for its present
        // size; room is that field alone, without the frame and the arrow.
        option.initFrom(combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        room = field.width();
    } else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->text().isEmpty()) {
        // displayText is what is drawn, e.g. the mask characters of a password field, so that is
        // what gets measured.
        text = edit->displayText();
        needed = edit->fontMetrics().horizontalAdvance(text);
        // Room is the contents width less a fixed 4 px.
        room = edit->contentsRect().width() - 4;
    }
    // The message gives room first, then need: a button 80 px wide whose hint is 96 px gives
    // "QPushButton "ok" cut (80 of 96 px): Renunt".
    if (needed > room)
        faults << QStringLiteral("%1 cut (%2 of %3 px): %4").arg(name).arg(room).arg(needed).arg(text);
    return faults;
}

// Every fault of a window shown on the screen.
QStringList faultsOfWindow(QWidget *window)
{
    QStringList faults;
    // availableGeometry leaves out the areas the desktop keeps for itself, and frameGeometry
    // includes the title bar, so the whole window with its frame must fit.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (!screen.contains(window->frameGeometry()))
        faults << QStringLiteral("the window (%1 x %2 at %3,%4) is not on the screen")
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y());
    // findChildren searches recursively, so every descendant is reached, however deep.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden controls and child windows are passed over; a child window is looked at only when
        // it is shown on its own.
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        // What a scrolled list holds is seen by scrolling.
        bool scrolled = false;
        // Walks up to the window; a control below a scroll area's viewport counts as scrolled, but
        // the viewport itself is still checked.
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(p);
                area && w != area->viewport() && area->viewport()->isAncestorOf(w))
                scrolled = true;
        // Sections inside a table header are skipped as well.
        if (scrolled || qobject_cast<QHeaderView *>(w->parentWidget()))
            continue;
        // Only these four kinds are measured; faultsOf has a width rule for each of them.
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QLineEdit *>(w))
            faults += faultsOf(window, w);
    }
    return faults;
}

// Shows a window the way the program does (modally, through `open`), looks
// at it once it is up and closes it.
QStringList inspectModal(const std::function<void()> &open, const std::function<void(QWidget *)> &more = {})
{
    // open blocks in the window's own event loop, so the inspection runs from a timer that fires
    // inside that loop.
    QStringList faults;
    bool seen = false;
    // A modal window already up before open is remembered, so the poll waits for a new one.
    QWidget *before = QApplication::activeModalWidget();
    QTimer poll;
    // Polls every 20 ms and gives up after 250 empty ticks, about 5 s; then seen stays false.
    poll.setInterval(20);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window == before || !window->isVisible()) {
            if (++tries > 250)
                poll.stop();
            return;
        }
        poll.stop();
        seen = true;
        // Lets pending layout and paint events run before anything is measured.
        QTest::qWait(30);
        faults = faultsOfWindow(window);
        if (more)
            more(window);
        // reject ends a dialog's exec, which makes open return; any other window is closed.
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    });
    poll.start();
    open();
    // The timer may still be running if open returned without a new modal window.
    poll.stop();
    if (!seen)
        faults << QStringLiteral("no window opened");
    return faults;
}

QStringList inspectShown(QWidget *window)
{
    window->show();
    // Returns early with one message when the window is never exposed; processEvents then lets
    // layouts settle.
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("not shown")};
    QCoreApplication::processEvents();
    const QStringList faults = faultsOfWindow(window);
    // Hiding leaves the window ready to be shown again, as the main window is later on.
    window->hide();
    return faults;
}

class SmallScreen : public kovara::test::RequestData
{
protected:
    // ASSERT makes SetUp return, and gtest then skips the test body, so nothing is measured on a
    // screen of another size.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768))
            << "the test runs on an offscreen screen of 1024 x 768 (screen-1024x768.json)";
        RequestData::SetUp();
        // The window sizes and column widths of this run only.
        setRegistryPath(scratch.file("registru.ini"));
        seam::activate();
        const int y = QDate::currentDate().year();
        // Three requests in January of the current year; the first has the longest name of the
        // three.
        add({{1, {y, 1, 10}, 1, "AI", "DUMITRASCU-TARANUTA MARIOARA"},
             {2, {y, 1, 11}, 2, "3", "IONESCU VASILE"},
             {3, {y, 1, 12}, 3, "4", "GEORGESCU ANA"}});
        windows = CreateWindows();
        windows.access->setGranted(true);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order: registry path, then the seam, then the base fixture.
        setRegistryPath(QString());
        seam::deactivate();
        RequestData::TearDown();
    }

    ProgramWindows windows;
};

// The faults are taken once; what is streamed with <<, so a label like "list of kind " << kind
// works.
#define EXPECT_WHOLE(what, faults)                                                                           \
    do {                                                                                                     \
        const QStringList f = (faults);                                                                      \
        EXPECT_TRUE(f.isEmpty()) << what << ":\n  " << f.join(QStringLiteral("\n  ")).toStdString();         \
    } while (0)

TEST_F(SmallScreen, TheMainWindowsAndTheirDialogs)
{
    EXPECT_WHOLE("startup", inspectShown(windows.startup));
    EXPECT_WHOLE("main window", inspectShown(windows.main));
    // inspectShown hid the main window, so it is shown again; it must take the full 1024 px width
    // of the screen.
    windows.main->show();
    EXPECT_EQ(windows.main->width(), 1024);
    EXPECT_WHOLE("about", inspectModal([&] { windows.about->exec(); }));
    EXPECT_WHOLE("administration", inspectModal([&] { windows.admin->exec(); }));
    EXPECT_WHOLE("password", inspectModal([&] { windows.password->exec(); }));
    BackupWindow backup;
    EXPECT_WHOLE("backup", inspectModal([&] { backup.exec(); }));
    // The message box is shown with the seam turned off, and the seam is turned back on right
    // after.
    seam::deactivate();
    EXPECT_WHOLE("message", inspectModal([] {
                     Mesaj(QStringLiteral("Numerotare dispozitii"),
                           QStringLiteral("In intervalul ales, 25 de cereri au deja numar de dispozitie.\r\n"
                                          "Le dam numere noi?"),
                           KindAtentie, BtnDa | BtnNu | BtnRenunt, BtnNu);
                 }));
    seam::activate();
    EXPECT_WHOLE("period",
                 inspectModal([&] { windows.selection.period->Ask(QStringLiteral("Listare Borderou")); }));
    EXPECT_WHOLE("range", inspectModal([&] {
                     windows.selection.range->Ask(QStringLiteral("Listare Dispozitii Trusou"));
                 }));
    EXPECT_WHOLE("month",
                 inspectModal([&] { windows.selection.month->Ask(QStringLiteral("Listare Borderou")); }));
    EXPECT_WHOLE("semester", inspectModal([&] { windows.selection.semester->Ask(); }));
    EXPECT_WHOLE("treasury", inspectModal([&] { windows.treasury->Ask(); }));
    // Refreshed first, so the panel is measured with its content.
    windows.pending->refresh();
    EXPECT_WHOLE("pending", inspectModal([&] { windows.pending->exec(); }));
}

TEST_F(SmallScreen, TheRequestWindows)
{
    RequestListWindow list;
    // The same list window is opened once for each of the four kinds chosen in its selector.
    for (int kind : {0, 1, 2, 3}) {
        list.kindSelector->setCurrentIndex(kind);
        EXPECT_WHOLE("list of kind " << kind,
                     inspectModal([&] { list.Open(); },
                                  [&](QWidget *) {
                                      // The request's columns in view without scrolling sideways,
                                      // the current row above the scroll bar.
                                      QTableView *grid = list.requestGrid;
                                      int columns = 0;
                                      // Only columns 0 to 5 must fit without scrolling sideways;
                                      // hidden ones take no space.
                                      for (int c = 0; c <= 5; ++c) // the disposition columns may scroll
                                          if (!grid->isColumnHidden(c))
                                              columns += grid->columnWidth(c);
                                      EXPECT_LE(columns, grid->viewport()->width())
                                          << "kind " << kind << ", window " << list.width() << " x "
                                          << list.height();
                                      // The current row's rectangle must lie inside the viewport,
                                      // i.e. not under the horizontal scroll bar; this is checked
                                      // only when there is a current row.
                                      const QRect row = grid->visualRect(grid->currentIndex());
                                      if (grid->currentIndex().isValid()) {
                                          EXPECT_TRUE(grid->viewport()->rect().contains(row))
                                              << "kind " << kind;
                                      }
                                  }));
    }
    RequestEditor editor;
    // Each kind gets a new, empty record and is opened in New mode.
    for (int kind : {1, 2, 3}) {
        RequestRecord record;
        EXPECT_WHOLE("editor of kind " << kind,
                     inspectModal([&] { editor.Execute(kind, RequestEditor::New, record); }));
    }
    NumberingDialog numbering;
    EXPECT_WHOLE("numbering", inspectModal([&] { numbering.Execute(2); }));
}

TEST_F(SmallScreen, TheJournalWindowsAndThePreview)
{
    JournalWindow journal;
    EXPECT_WHOLE("journal", inspectModal([&] { journal.Open(); }));
    JournalHistoryWindow history;
    EXPECT_WHOLE("history", inspectModal([&] { history.Open(1); }));

    // A landscape page is wider than the screen at 100 %: page width.
    report::ReportDocument landscape;
    landscape.title = QStringLiteral("BORDEROU");
    landscape.orientation = report::Orientation::Landscape;
    // A 297 x 210 page in landscape must make the preview fit the page to the window's width; the
    // default portrait document keeps a custom zoom.
    landscape.pageWidth = 297, landscape.pageHeight = 210;
    ReportPreview wide(landscape);
    EXPECT_TRUE(wide.pageWiderThanWindow());
    EXPECT_EQ(wide.findChild<QPrintPreviewWidget *>()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    report::ReportDocument portrait;
    ReportPreview narrow(portrait);
    EXPECT_FALSE(narrow.pageWiderThanWindow());
    EXPECT_EQ(narrow.findChild<QPrintPreviewWidget *>()->zoomMode(), QPrintPreviewWidget::CustomZoom);
    // Only the wide preview is checked on screen.
    EXPECT_WHOLE("preview", inspectShown(&wide));
}

} // namespace
