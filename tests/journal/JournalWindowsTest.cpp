// The journal's windows as a clerk uses them: a request's history from the
// request list, and the journal of a period with its listing and workbook.

#include "TestSupport.h"
#include "base/Dates.h"
#include "base/Paths.h"
#include "data/RequestTable.h"
#include "data/Workspace.h"
#include "engines/dbf/SqlEngine.h"
#include "journal/ui/JournalHistoryWindow.h"
#include "journal/ui/JournalWindow.h"
#include "shell/MesajRules.h"
#include "shell/OpenDocument.h"
#include "shell/ui/TestSeam.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/Balloon.h"
#include "widgets/DateField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

// Evaluated once, so every event date and expected text is relative to the same day whatever day
// the tests run.
const QDate kToday = QDate::currentDate();

// Builds the "date time" prefix that a history item begins with, e.g. at(kToday, "11:15:00") is
// FormatDate(kToday) followed by " 11:15:00".
QString at(const QDate &day, const char *time)
{
    return FormatDate(day) + QLatin1Char(' ') + QLatin1String(time);
}

class JournalWindows : public ::testing::Test
{
protected:
    ScratchDir scratch;

    void SetUp() override
    {
        // Detaching first leaves no table from an earlier test attached to the shared database
        // before the program folder changes.
        Database::shared().detachAll();
        setProgramDir(scratch.path());
        QDir().mkpath(DataDir());
        CreateRequestTable();
        // Request 12 is the only row in the table; its NR, DINDATA and SUBSEMN are what the
        // history window names it by. Request 13 exists only in the journal.
        Database::shared().appendRow(RequestTablePath(), {{"IDCERERE", 12},
                                                          {"DINDATA", QDate(2026, 11, 30)},
                                                          {"NR", 15},
                                                          {"TIP", "3"},
                                                          {"SUBSEMN", "ŞERBAN ŢICĂ"},
                                                          {"HANDI", "NU"}});
        // The tests later queue file choices and message answers through seam and read the
        // documents opened through openseam; TearDown turns both off in reverse order.
        seam::activate();
        openseam::activate();
    }
    void TearDown() override
    {
        openseam::deactivate();
        seam::deactivate();
        Database::shared().detachAll();
    }

    // Each call commits its own transaction, and the timestamp is passed in, so the event dates
    // stay fixed relative to kToday.
    void write(const QDate &day, const QTime &time, JournalEvent kind, const QList<JournalLine> &lines)
    {
        Transaction tx(Database::shared());
        WriteJournal(Database::shared(), DataDir(), kind, lines, QDateTime(day, time));
        tx.commit();
    }

    // A request's life, and another request's, over the last days.
    void writeLife()
    {
        // Request 12 gets events at -40, -29 and today; request 13 gets events at -2 and today.
        // Only -29 and later fall in the journal window's first 30 days.
        write(kToday.addDays(-40), {8, 0}, JournalEvent::NewRequest,
              {{12, "NR", "", "15"}, {12, "SUBSEMN", "", "ŞERBAN ŢICĂ"}});
        // The long address checks that nothing is cut, and the ';' checks that a value is shown as
        // typed.
        write(kToday.addDays(-29), {9, 30}, JournalEvent::Change,
              {{12, "ADRESA", "Str. Lunga nr. 4, bloc A, scara 2, apartament 17, Zarnesti, judetul Brasov",
                "Str. Scurta; nr. 5"}});
        write(kToday.addDays(-2), {10, 0}, JournalEvent::NewRequest, {{13, "NR", "", "16"}});
        // A single numbering event with one line per request: the history of 12 shows only its own
        // line, while the journal grid shows two rows.
        write(kToday, {11, 15}, JournalEvent::Numbering,
              {{12, "NRDISP", "0", "41"}, {13, "NRDISP", "0", "42"}});
        // The deletion keeps the old NR 16, from which the history of 13 names the request.
        write(kToday, {11, 20}, JournalEvent::Deletion, {{13, "NR", "16", ""}});
    }

    // Every text the window shows, from its labels, buttons, headers and
    // title.
    static QStringList shownTexts(QWidget *window)
    {
        QStringList texts{window->windowTitle()};
        for (QLabel *l : window->findChildren<QLabel *>())
            texts << l->text();
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            texts << b->text();
        // Every column header of every table view is collected, not only the visible ones.
        for (QTableView *t : window->findChildren<QTableView *>())
            for (int c = 0; c < t->model()->columnCount(); ++c)
                texts << t->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    static void expectNoEnglish(QWidget *window)
    {
        // The text is split on spaces, so only whole words count: "Date" inside a longer Romanian
        // word does not match.
        for (const QString &text : shownTexts(window))
            for (const char *word : {"Close", "Cancel", "History", "Event", "Date", "Time", "User", "Export",
                                     "Print", "Show", "All", "From", "To"})
                EXPECT_FALSE(text.split(QLatin1Char(' ')).contains(QLatin1String(word)))
                    << text.toStdString();
    }
};

// The history: newest first, each event with its lines, the request named
// as the list shows it, nothing cut, Esc closes.
TEST_F(JournalWindows, HistoryOfARequest)
{
    writeLife();
    JournalHistoryWindow window;
    // Loads by IDCERERE 12.
    window.load(ProgramWorkspace(), 12);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.requestLine->text(), QStringLiteral("Cererea nr. 15 din 30.11.2026, ŞERBAN ŢICĂ"));
    QTreeWidget *tree = window.events;
    // Three events: the new request, the change and the numbering. The events of request 13 are
    // left out.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // The first string of each entry is the item's prefix and the rest are its child lines,
    // "COLUMN: before → after", or "COLUMN: value" when the before value is empty.
    const QStringList expected[] = {
        {at(kToday, "11:15:00") + "  Numerotare dispozitii", "NRDISP: 0 → 41"},
        {at(kToday.addDays(-29), "09:30:00") + "  Modificare cerere",
         "ADRESA: Str. Lunga nr. 4, bloc A, scara 2, apartament 17, Zarnesti, judetul Brasov → Str. Scurta; "
         "nr. 5"},
        {at(kToday.addDays(-40), "08:00:00") + "  Cerere noua", "NR: 15", "SUBSEMN: ŞERBAN ŢICĂ"},
    };
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        EXPECT_TRUE(item->text(0).startsWith(expected[i].first())) << item->text(0).toStdString();
        EXPECT_FALSE(item->text(0).contains(QStringLiteral("cererea 12"))) << "said once, above";
        // One child per expected line after the first, which is the item's own text.
        ASSERT_EQ(item->childCount(), expected[i].size() - 1);
        for (int c = 0; c < item->childCount(); ++c)
            EXPECT_EQ(item->child(c)->text(0), expected[i][c + 1]);
    }
    // Nothing cut: the column as wide as its longest line (a scroll bar
    // for what the screen cannot hold).
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Width measured with the item's own font; the section must be at least that wide.
        const int needed = QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0));
        EXPECT_GE(tree->header()->sectionSize(0), needed) << (*it)->text(0).toStdString();
    }
    expectNoEnglish(&window);

    // Made active so the key event goes to the focused widget; the tree must hold the focus as
    // soon as the window opens.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(tree->hasFocus());
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// A request no longer in the table is named as the journal last saw it; a
// request without events says so.
TEST_F(JournalWindows, HistoryOfADeletedOrQuietRequest)
{
    writeLife();
    JournalHistoryWindow window;
    // Request 13 has three events: new, numbering and deletion. The deletion is newest, so it
    // comes first.
    window.load(ProgramWorkspace(), 13);
    EXPECT_EQ(window.requestLine->text(), QStringLiteral("Cererea nr. 16, stearsa"));
    EXPECT_EQ(window.events->topLevelItemCount(), 3);
    EXPECT_TRUE(window.events->topLevelItem(0)->text(0).contains(QStringLiteral("Stergere cerere")));

    // IDCERERE 77 has neither a row nor events, so it is named by its IDCERERE alone.
    window.load(ProgramWorkspace(), 77);
    EXPECT_EQ(window.events->topLevelItemCount(), 0);
    // isVisibleTo is used because this window is never shown.
    EXPECT_TRUE(window.emptyNote->isVisibleTo(&window));
    EXPECT_EQ(window.emptyNote->text(), QStringLiteral("Jurnalul nu are evenimente pentru aceasta cerere."));
    EXPECT_EQ(window.requestLine->text(), QStringLiteral("Cererea cu IDCERERE 77"));
}

// The journal window: the last 30 days at first, a kind chosen, a period
// refused, the listing and the workbook.
TEST_F(JournalWindows, JournalOfAPeriod)
{
    writeLife();
    JournalWindow window;
    // Today counts as one of the 30 days, so the start is 29 days back.
    EXPECT_EQ(window.startDate->date(), kToday.addDays(-29));
    EXPECT_EQ(window.endDate->date(), kToday);
    EXPECT_EQ(window.kindBox->itemText(0), QStringLiteral("Toate"));
    // "Toate" comes first, then one entry per event kind in JournalEvents order; the test selects
    // a kind by 1 + indexOf.
    EXPECT_EQ(window.kindBox->count(), 1 + JournalEvents().size());
    window.load(ProgramWorkspace());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectNoEnglish(&window);
    // From 29 days ago (its first minute on): the change, the new request,
    // the numbering (two rows), the deletion.
    EXPECT_EQ(window.rows().size(), 5);
    EXPECT_EQ(window.countLine->text(), QStringLiteral("Evenimente: 4, randuri: 5"));
    QAbstractItemModel *model = window.rowsGrid->model();
    // Unlike the history, the grid is oldest first. Row 0 is the change at -29, and row 2 is the
    // numbering's first row.
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("Modificare cerere"));
    EXPECT_EQ(model->data(model->index(2, 2)).toString(), QStringLiteral("Numerotare dispozitii"));
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QString()) << "the event's second row";
    EXPECT_EQ(model->data(model->index(3, 3)).toString(), QStringLiteral("13"));

    // AfiseazaClick reruns the query with the chosen kind; only the deletion of request 13
    // remains.
    window.kindBox->setCurrentIndex(1 + int(JournalEvents().indexOf(JournalEvent::Deletion)));
    window.AfiseazaClick();
    EXPECT_EQ(window.rows().size(), 1);

    window.kindBox->setCurrentIndex(0);
    // 31.02 is no date, so the query is refused and the grid keeps the one deletion row.
    window.startDate->setText(QStringLiteral("31.02.2026"));
    window.AfiseazaClick();
    ASSERT_NE(ProblemBalloon(), nullptr);
    EXPECT_TRUE(ProblemBalloon()->isVisible());
    EXPECT_EQ(ProblemBalloon()->text(), QStringLiteral("Data incorecta!"));
    EXPECT_EQ(window.rows().size(), 1) << "the rows shown stay";

    // From -60 to -30, only the new request of -40 falls in the period, and its two lines (NR,
    // SUBSEMN) give two rows.
    window.startDate->setDate(kToday.addDays(-60));
    window.endDate->setDate(kToday.addDays(-30));
    window.AfiseazaClick();
    EXPECT_EQ(window.rows().size(), 2);
    // An end before the start is refused with its own message.
    window.endDate->setDate(kToday.addDays(-70));
    window.AfiseazaClick();
    EXPECT_EQ(ProblemBalloon()->text(), QStringLiteral("Interval incorect!"));

    // The workbook: a file that exists is replaced only on DA.
    window.startDate->setDate(kToday.addDays(-60));
    window.endDate->setDate(kToday);
    const QString file = scratch.file(QStringLiteral("jurnal.xls"));
    // A file already in place, to see whether it is replaced.
    writeAll(file, "vechi");
    seam::pushChoice(file);
    window.ExportaClick(); // no answer queued: NU
    EXPECT_EQ(readAll(file), QByteArray("vechi"));
    EXPECT_TRUE(openseam::requests().isEmpty());
    seam::pushChoice(file);
    // With DA queued, the file is rewritten and then opened once through openseam.
    seam::pushMesajAnswer(ResDa);
    window.ExportaClick();
    EXPECT_TRUE(readAll(file).size() > 100);
    ASSERT_EQ(openseam::requests().size(), 1);
    // Compared as QFileInfo, so differently spelled paths to the same file are equal.
    EXPECT_EQ(QFileInfo(openseam::requests().first().path), QFileInfo(file));
    // The chooser was asked in save mode.
    EXPECT_EQ(seam::chooserCalls().last().kind, QStringLiteral("save"));

    QApplication::setActiveWindow(&window);
    window.startDate->setFocus();
    // Esc in a date field closes the whole window.
    QTest::keyClick(window.startDate, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Enter in the last date shows the period's rows, as in every window.
TEST_F(JournalWindows, EnterInTheLastDateShows)
{
    writeLife();
    JournalWindow window;
    window.load(ProgramWorkspace());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    window.endDate->setFocus();
    // Typed as a clerk keys it, without separators. With the end at yesterday, today's numbering
    // and deletion drop out.
    window.endDate->setText(kToday.addDays(-1).toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(window.endDate, Qt::Key_Return);
    EXPECT_EQ(window.rows().size(), 2) << "the change and the new request of two days ago";
}

} // namespace
