// The pending panel: its lines (count, text, the path that resolves it),
// each button calling its handler with what the item names, the keyboard,
// and the start that shows it only when something is pending.

#include "journal/ui/PendingPanel.h"

#include "base/Error.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kovara;

namespace {

QList<PendingItem> sampleItems()
{
    PendingItem newborn;
    newborn.kind = PendingKind::Dispositions;
    newborn.count = 12;
    newborn.requestKind = 2;
    newborn.text =
        "Alocatie pentru copii nou-nascuti: 12 cereri fara numar de dispozitie, mai vechi de 30 de zile";
    newborn.where = QString::fromUtf8("Cereri › Numerotare dispozitii");
    PendingItem layette = newborn;
    layette.count = 1;
    layette.requestKind = 3;
    layette.text = "Trusou pentru nou-nascuti: 1 cerere fara numar de dispozitie, mai vechi de 30 de zile";
    PendingItem months;
    months.kind = PendingKind::MinistryReport;
    months.count = 2;
    months.months = {9, 11};
    months.year = 2026;
    months.text = "Raportarea la Ministerul Muncii nefacuta pentru 2 luni din 2026: septembrie, noiembrie";
    months.where =
        QString::fromUtf8("Rapoarte › Alocatie pentru copii nou-nascuti › Raportare Ministerul Muncii");
    PendingItem semester;
    semester.kind = PendingKind::Statistics;
    semester.count = 1;
    semester.semester = 1;
    semester.year = 2026;
    semester.text = "Situatia statistica semestriala nefacuta pentru semestrul 1 din 2026";
    semester.where =
        QString::fromUtf8("Rapoarte › Trusou pentru nou-nascuti › Situatie statistica semestriala");
    PendingItem backup;
    backup.kind = PendingKind::Backup;
    backup.text = "Nu exista nicio salvare a datelor in jurnal";
    backup.where = QString::fromUtf8("Salvare › Salveaza baza de date");
    return {newborn, layette, months, semester, backup};
}

class PendingPanelTest : public ::testing::Test
{
protected:
    QList<PendingItem> items = sampleItems();
    int reads = 0;
    QStringList calls;
    PendingPanel panel{
        [this] {
            ++reads;
            return items;
        },
        PendingHandlers{
            [this](const PendingItem &item) {
                calls << QStringLiteral("numerotare %1").arg(item.requestKind);
            },
            [this](int month, int year) { calls << QStringLiteral("minister %1.%2").arg(month).arg(year); },
            [this](int s, int year) { calls << QStringLiteral("statistica %1.%2").arg(s).arg(year); },
            [this] { calls << QStringLiteral("salvare"); },
        }};
};

TEST_F(PendingPanelTest, LinesWithCountTextPathAndButton)
{
    panel.refresh();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.heading->text(), "De rezolvat");
    EXPECT_EQ(panel.closeBut->text(), "Inchide");
    const struct
    {
        const char *count, *button;
    } expected[] = {{"12", "Numerotare dispozitii"},
                    {"1", "Numerotare dispozitii"},
                    {"2", "Raportare Ministerul Muncii"},
                    {"1", "Situatie statistica semestriala"},
                    {"-", "Salvare"}};
    ASSERT_EQ(panel.items().size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel.lineCount(i)->text(), expected[i].count);
        EXPECT_EQ(panel.lineText(i)->text(), items[i].text);
        EXPECT_EQ(panel.lineButton(i)->text(), expected[i].button);
        EXPECT_EQ(panel.lineButton(i)->toolTip(), items[i].where);
        // The path that resolves it is on the line as well.
        bool pathShown = false;
        for (QLabel *l : panel.lineText(i)->parentWidget()->findChildren<QLabel *>())
            pathShown |= l->text() == items[i].where && l->isVisible();
        EXPECT_TRUE(pathShown);
        // Nothing cut off: every label has the height its text needs at its
        // width, every button the width of its caption.
        for (QLabel *l : panel.lineText(i)->parentWidget()->findChildren<QLabel *>())
            if (l->wordWrap()) {
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
            }
        QPushButton *b = panel.lineButton(i);
        EXPECT_GE(b->width(), b->sizeHint().width());
    }
}

// Each button calls its handler with what its item names, and the panel
// reads the items again afterwards.
TEST_F(PendingPanelTest, EachButtonCallsItsHandler)
{
    panel.refresh();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const char *expected[] = {"numerotare 2", "numerotare 3", "minister 9.2026", "statistica 1.2026",
                              "salvare"};
    for (int i = 0; i < 5; ++i) {
        const int readsBefore = reads;
        QTest::mouseClick(panel.lineButton(i), Qt::LeftButton);
        ASSERT_EQ(calls.size(), i + 1);
        EXPECT_EQ(calls.last(), expected[i]);
        EXPECT_EQ(reads, readsBefore + 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A line resolved is gone at the next reading.
    items.removeFirst();
    QTest::mouseClick(panel.lineButton(0), Qt::LeftButton);
    EXPECT_EQ(panel.items().size(), 4);
    EXPECT_EQ(panel.lineButton(0)->text(), "Numerotare dispozitii");
    EXPECT_EQ(panel.lineCount(0)->text(), "1");
}

// After the counts change (a line gone, a longer text) every line stays
// whole: no text is cut or lies over another line.
TEST_F(PendingPanelTest, LinesStayWholeAfterTheCountsChange)
{
    panel.refresh();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const auto whole = [this](const char *when) {
        SCOPED_TRACE(when);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        int previousBottom = -1;
        for (int i = 0; i < panel.items().size(); ++i) {
            QWidget *row = panel.lineText(i)->parentWidget();
            const QRect inPanel(row->mapTo(&panel, QPoint(0, 0)), row->size());
            EXPECT_GE(row->height(), row->minimumSizeHint().height()) << i;
            EXPECT_GT(inPanel.top(), previousBottom) << i;
            EXPECT_LE(inPanel.bottom(), panel.closeBut->mapTo(&panel, QPoint(0, 0)).y()) << i;
            previousBottom = inPanel.bottom();
            for (QLabel *l : row->findChildren<QLabel *>()) {
                if (l->wordWrap()) {
                    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
                }
            }
        }
        EXPECT_LE(panel.closeBut->mapTo(&panel, QPoint(0, 0)).y() + panel.closeBut->height(), panel.height());
    };
    whole("at first");
    items.removeFirst();
    items[0].count = 1234;
    items[0].text = items[0].text + " " + items[0].text + " " + items[0].text;
    panel.refresh();
    whole("one line less, one longer");
    items = sampleItems();
    panel.refresh();
    whole("all lines back");
}

// Keyboard first: the first button has the focus, Tab goes down the lines
// to "Inchide", Enter presses the focused button, Esc closes.
TEST_F(PendingPanelTest, KeyboardReachesEveryButton)
{
    panel.refresh();
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_EQ(QApplication::focusWidget(), panel.lineButton(0));
    for (int i = 1; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), panel.lineButton(i)) << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{"salvare"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
}

// At the start: nothing pending shows nothing (and never waits); a failure
// to read does not stop the start; something pending shows the panel.
TEST_F(PendingPanelTest, StartShowsThePanelOnlyWhenSomethingIsPending)
{
    items.clear();
    EXPECT_FALSE(panel.showWhenPending());
    EXPECT_FALSE(panel.isVisible());

    PendingPanel failing([]() -> QList<PendingItem> { throw Error("Fisierul Cereri.dbf nu exista."); }, {});
    EXPECT_FALSE(failing.showWhenPending());

    items = sampleItems();
    bool seen = false;
    QTimer::singleShot(0, &panel, [&] {
        seen = panel.isVisible() && panel.items().size() == 5;
        panel.reject();
    });
    EXPECT_TRUE(panel.showWhenPending());
    EXPECT_TRUE(seen);

    // Nothing left: the panel says so.
    items.clear();
    panel.refresh();
    panel.show();
    EXPECT_EQ(panel.lineButton(0), nullptr);
    bool said = false;
    for (QLabel *l : panel.findChildren<QLabel *>())
        said |= l->isVisible() && l->text() == "Nu este nimic de rezolvat.";
    EXPECT_TRUE(said);
}

} // namespace
