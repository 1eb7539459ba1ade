// The request list window driven as a clerk would: delete, search, sort,
// add through the editor and number dispositions.

#include "requests/ui/RequestListWindow.h"
#include "RequestListFixture.h"
#include "data/Settings.h"
#include "requests/RequestList.h"
#include "requests/RequestRecord.h"
#include "requests/ui/CereriModel.h"
#include "requests/ui/NumberingDialog.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/TestSeam.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/Balloon.h"
#include "widgets/CNPEdit.h"
#include "widgets/DateField.h"
#include "widgets/NumericEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kovara;
using kovara::test::Row;

namespace {

// The current year is read once. The rows are dated in it because the window's year list begins
// with the current year.
const int Y = QDate::currentDate().year();

class RequestListWindowTest : public kovara::test::RequestData
{
protected:
    // The registry path is a scratch file, so sizes and column widths saved by one test stay out
    // of other runs. The seam is activated before the window is built, so its messages are
    // recorded in mesajCalls and answered from pushMesajAnswer.
    void SetUp() override
    {
        RequestData::SetUp();
        setRegistryPath(scratch.file(QStringLiteral("registry.ini")));
        seam::activate();
        window = std::make_unique<RequestListWindow>();
    }
    // The window is destroyed before the seam is turned off and the registry path cleared, since
    // it may still use them while it closes.
    void TearDown() override
    {
        window.reset();
        seam::deactivate();
        setRegistryPath(QString());
        RequestData::TearDown();
    }

    // The kind is set before prepareOpen, so the opening reads the list for that kind. Index 0 is
    // "* Indiferent *", which lists every kind.
    void open(int kind = 0)
    {
        window->kindSelector->setCurrentIndex(kind);
        window->prepareOpen();
        window->show();
    }

    // Visits each row by goTo and then returns to the saved recNo, so current() and gridRow() are
    // unchanged afterwards.
    QList<qint64> listed()
    {
        QList<qint64> ids;
        Query &q = window->list();
        const int pos = q.recNo();
        for (int r = 0; r < q.rowCount(); ++r) {
            q.goTo(r);
            ids << q.integer("IDCERERE");
        }
        q.goTo(pos);
        return ids;
    }
    qint64 current() { return window->list().integer("IDCERERE"); }
    int gridRow() { return window->requestGrid->currentIndex().row(); }
    // Sets the grid's current index on column 0 of that row. The tests then expect window->list()
    // to stand on the same request.
    void selectRow(int row) { window->requestGrid->setCurrentIndex(window->model()->index(row, 0)); }

    void addThree()
    {
        // Three TIP "3" requests dated January, February and March of Y, with NR 1 to 3. Kind 2
        // lists all three.
        add({{1, {Y, 1, 10}, 1, "3", "POPESCU ION", "1800101000001"},
             {2, {Y, 2, 10}, 2, "3", "POPA MARIA", "2800101000002"},
             {3, {Y, 3, 10}, 3, "3", "ALBU DAN", "1900101000003"}});
    }

    std::unique_ptr<RequestListWindow> window;
};

TEST_F(RequestListWindowTest, DeleteShowsTheRowAfterOrBefore)
{
    // shown is the id the list stands on after the deletion: the row after, or the row before when
    // the last row was deleted.
    struct Case
    {
        int rows;
        int selected;
        QList<qint64> left;
        qint64 shown; // -1: empty list
    } cases[] = {
        {3, 2, {1, 2}, 2}, // the last row: the one before it
        {3, 1, {1, 3}, 3}, // a middle row: the one after it
        {3, 0, {2, 3}, 2},
        {1, 0, {}, -1}, // the only row: an empty list
    };
    for (const Case &c : cases) {
        // Each case starts on an empty table. The old window goes first, the seam is reset so
        // earlier calls are not counted, and the table file is made again before a new window is
        // built.
        window.reset();
        seam::activate();
        Database::shared().detachAll();
        QFile::remove(RequestTablePath());
        CreateRequestTable();
        window = std::make_unique<RequestListWindow>();
        for (int i = 1; i <= c.rows; ++i)
            add(Row{i, QDate(Y, i, 1), i + 10, "4", "NUME", ""});
        // Only the selected request has a document, so its absence afterwards shows that the
        // delete removed it.
        kovara::test::writeAll(RequestDocumentPath(c.selected + 1), "{\\rtf1}");
        open();
        selectRow(c.selected);
        seam::pushMesajAnswer(ResDa);
        window->DelBut->click();
        ASSERT_EQ(seam::mesajCalls().size(), 1);
        EXPECT_EQ(seam::mesajCalls()[0].title, "Stergere cerere");
        EXPECT_EQ(seam::mesajCalls()[0].text, QString("\rStergeti cererea nr.%1?").arg(c.selected + 11));
        EXPECT_EQ(listed(), c.left);
        EXPECT_FALSE(QFile::exists(RequestDocumentPath(c.selected + 1)));
        // With the list empty, Modify and Delete are disabled. Otherwise the grid row and the
        // query's record agree. ListCerere is enabled only while a row is shown.
        if (c.shown < 0) {
            EXPECT_FALSE(window->ModiBut->isEnabled());
            EXPECT_FALSE(window->DelBut->isEnabled());
        } else {
            EXPECT_EQ(current(), c.shown);
            EXPECT_EQ(gridRow(), window->list().recNo());
            EXPECT_TRUE(window->DelBut->isEnabled());
        }
        EXPECT_EQ(window->ListCerere->isEnabled(), c.shown >= 0);
    }
}

TEST_F(RequestListWindowTest, DeleteAnsweredNoKeepsEverything)
{
    addThree();
    open();
    // Answered NU, nothing is deleted, and the list stays on its last row, id 3.
    seam::pushMesajAnswer(ResNu);
    window->DelBut->click();
    EXPECT_EQ(listed(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(current(), 3);
}

TEST_F(RequestListWindowTest, SearchBeginsWithBothBoxesAndStaysBetweenOpenings)
{
    addThree();
    open();
    // The typed "pop" appears as "POP" and matches POPESCU ION and POPA MARIA. Adding "2" in the
    // CNP box narrows the list to POPA MARIA, whose CNP starts with 2.
    QTest::keyClicks(window->nameSearch, "pop");
    EXPECT_EQ(window->nameSearch->text(), "POP");
    EXPECT_EQ(listed(), (QList<qint64>{1, 2}));
    QTest::keyClicks(window->cnpSearch, "2");
    EXPECT_EQ(listed(), (QList<qint64>{2}));
    EXPECT_EQ(window->model()->rowCount(), 1);
    // The search boxes keep their text after the window is hidden and reopened, so the filter
    // still applies.
    window->hide();
    open();
    EXPECT_EQ(listed(), (QList<qint64>{2}));
    window->cnpSearch->clear();
    window->nameSearch->clear();
    EXPECT_EQ(listed(), (QList<qint64>{1, 2, 3}));
}

TEST_F(RequestListWindowTest, TitleClickSortsAndKeepsTheCurrentRequest)
{
    addThree();
    add(Row{4, QDate(Y, 4, 1), 4, "A", "BARBU", ""});
    open();
    // Sorting by name gives ALBU (3), BARBU (4), POPA (2), POPESCU (1). The current request, 2,
    // moves with its row to grid row 2.
    selectRow(1);                                               // POPA MARIA
    window->requestGrid->horizontalHeader()->sectionClicked(2); // "Solicitant"
    EXPECT_EQ(window->orderField(), "SUBSEMN");
    EXPECT_EQ(listed(), (QList<qint64>{3, 4, 2, 1}));
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(gridRow(), 2);
    EXPECT_EQ(window->model()->data(window->model()->index(gridRow(), 2), Qt::DisplayRole).toString(),
              "POPA MARIA");
    // Kind 2 drops BARBU (TIP "A") but keeps the name order. A new opening goes back to IDCERERE.
    window->kindSelector->setCurrentIndex(2); // the order stays for another kind
    EXPECT_EQ(listed(), (QList<qint64>{3, 2, 1}));
    open();
    EXPECT_EQ(window->orderField(), "IDCERERE");
}

// Opened from what is pending: on the kind asked for, with the numbering's
// button holding the focus, so that one Enter starts the numbering.
TEST_F(RequestListWindowTest, OpenForNumberingStandsOnTheNumberingButton)
{
    addThree();
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        bool seen = false;
        // OpenForNumbering returns only after the window is closed, so the checks run from a timer
        // inside it and reject() ends the wait.
        QTimer::singleShot(50, window.get(), [&] {
            seen = window->isVisible() && window->kindSelector->currentIndex() == kind &&
                   window->NumeroBut->isVisible() && window->focusWidget() == window->NumeroBut;
            window->reject();
        });
        window->OpenForNumbering(kind);
        EXPECT_TRUE(seen);
    }
}

TEST_F(RequestListWindowTest, KindShowsNumberingAndDispositionColumns)
{
    addThree();
    open();
    // Kinds 2 and 3 show the numbering button and grid columns 6 to 8; kinds 0 and 1 hide them.
    for (int kind = 0; kind < 4; ++kind) {
        window->kindSelector->setCurrentIndex(kind);
        const bool numbering = kind >= 2;
        EXPECT_EQ(window->NumeroBut->isVisible(), numbering) << kind;
        for (int c = 6; c <= 8; ++c)
            EXPECT_EQ(window->requestGrid->isColumnHidden(c), !numbering) << kind;
    }
    EXPECT_EQ(window->Anul->itemText(0), QString::number(Y));
    QStringList bands;
    for (const auto &band : window->Bands->bands())
        bands << band.first;
    EXPECT_EQ(bands, (QStringList{"Cererea", "Copil", "Dispozitie"}));
    window->kindSelector->setCurrentIndex(1);
    bands.clear();
    for (const auto &band : window->Bands->bands())
        bands << band.first;
    EXPECT_EQ(bands, (QStringList{"Cererea", "Copil"}));
}

TEST_F(RequestListWindowTest, EnterOrDoubleClickInTheGridModifies)
{
    addThree();
    open(2);
    selectRow(0);
    int asked = 0;
    // Return and a double-click each call the editor in modify mode on request 1. The editor
    // returns false, so nothing is written and no question is asked.
    window->setEditor([&](int, bool modify, RequestRecord &r) {
        ++asked;
        EXPECT_TRUE(modify);
        EXPECT_EQ(r.IDCERERE, 1);
        return false; // not saved: nothing is written
    });
    window->requestGrid->setFocus();
    QTest::keyClick(window->requestGrid, Qt::Key_Return);
    emit window->requestGrid->doubleClicked(window->model()->index(0, 0));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(seam::mesajCalls().isEmpty());
    EXPECT_EQ(current(), 1);
}

TEST_F(RequestListWindowTest, AddedRequestNotListedLeavesTheFirstRow)
{
    addThree();
    open(2);
    // The request is dated three years back, so it is stored but left out of this year's list. The
    // list then stands on its first row.
    window->setEditor([](int, bool, RequestRecord &r) {
        r.DINDATA = QDate(Y - 3, 5, 5);
        r.NR = 4;
        r.TIP = "3";
        r.HANDI = "NU";
        return true;
    });
    window->AddBut->click();
    EXPECT_EQ(listed(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(current(), 1);
}

TEST_F(RequestListWindowTest, AddStoresTheEditorsRecordAndStandsOnIt)
{
    addThree();
    open();
    bool asked = false;
    window->setEditor([&](int kind, bool modify, RequestRecord &r) {
        asked = true;
        EXPECT_EQ(kind, 2);
        EXPECT_FALSE(modify);
        r.DINDATA = QDate(Y, 1, 5);
        r.NR = 9;
        r.TIP = "3";
        r.SUBSEMN = "O'BRIEN \"ŞTEFAN\" {A} \\ * %";
        r.HANDI = "NU";
        r.DATADISP = QDate::currentDate();
        return true;
    });
    // With kind 0 selected, Add shows a balloon and does not call the editor. With index 2, the
    // editor gets kind 2.
    window->AddBut->click(); // kind selector on "* Indiferent *"
    EXPECT_FALSE(asked);
    ASSERT_TRUE(ProblemBalloon());
    EXPECT_EQ(ProblemBalloon()->text(), "Alegeti mai intai tipul cererii!");
    window->kindSelector->setCurrentIndex(2);
    window->AddBut->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(listed(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(current(), 4);
    // The name's quotes, braces, backslash, asterisk and percent sign come back exactly as they
    // were typed.
    EXPECT_EQ(window->list().text("SUBSEMN"), "O'BRIEN \"ŞTEFAN\" {A} \\ * %");
}

TEST_F(RequestListWindowTest, FailedAddChangesNothingAndSaysWhy)
{
    addThree();
    open(2);
    window->setEditor([](int, bool, RequestRecord &r) {
        r.DINDATA = QDate(Y, 1, 5);
        r.TIP = "3";
        return true;
    });
    // The guard makes the insert fail. The window shows exactly one error, and the list is
    // unchanged.
    Database::shared().setReadOnlyGuard(true);
    window->AddBut->click();
    Database::shared().setReadOnlyGuard(false);
    EXPECT_EQ(seam::errorsShown().size(), 1);
    EXPECT_EQ(listed(), (QList<qint64>{1, 2, 3}));
}

TEST_F(RequestListWindowTest, FailedDeleteOrModifyKeepsRowAndDocument)
{
    addThree();
    kovara::test::writeAll(RequestDocumentPath(2), "{\\rtf1}");
    open(2);
    window->setEditor([](int, bool, RequestRecord &r) {
        r.SUBSEMN = "ALTUL";
        return true;
    });
    // Each command is clicked with the guard on. ResDa answers Delete's confirmation. Each must
    // keep row 2, its name and its document, and show one error. The seam is reset before each
    // command so the error count is per command.
    for (QPushButton *command : {window->DelBut, window->ModiBut}) {
        seam::activate();
        selectRow(1);
        seam::pushMesajAnswer(ResDa);
        Database::shared().setReadOnlyGuard(true);
        command->click();
        Database::shared().setReadOnlyGuard(false);
        EXPECT_EQ(seam::errorsShown().size(), 1) << command->text().toStdString();
        EXPECT_EQ(listed(), (QList<qint64>{1, 2, 3}));
        EXPECT_EQ(current(), 2);
        EXPECT_EQ(window->list().text("SUBSEMN"), "POPA MARIA");
        EXPECT_TRUE(QFile::exists(RequestDocumentPath(2)));
    }
}

TEST_F(RequestListWindowTest, ModifyAsksAboutTheDocumentAndStandsOnTheRequest)
{
    addThree();
    kovara::test::writeAll(RequestDocumentPath(2), "{\\rtf1}");
    open(2);
    selectRow(1);
    window->setEditor([](int kind, bool modify, RequestRecord &r) {
        EXPECT_EQ(kind, 2);
        EXPECT_TRUE(modify);
        r.SUBSEMN = "POPA MARIA-ELENA";
        return true;
    });
    // Modify asks whether to discard the previous document's changes. Answered NU, the document
    // stays and the new name is saved. Answered DA, the document is removed.
    seam::pushMesajAnswer(ResNu);
    window->ModiBut->click();
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].text, "\rDoriti anularea modificarilor din Cererea precedenta?");
    EXPECT_TRUE(QFile::exists(RequestDocumentPath(2)));
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(window->list().text("SUBSEMN"), "POPA MARIA-ELENA");
    seam::pushMesajAnswer(ResDa);
    window->ModiBut->click();
    EXPECT_FALSE(QFile::exists(RequestDocumentPath(2)));
}

TEST_F(RequestListWindowTest, NumberingOverARangeReturnsToTheCurrentRequest)
{
    // The range NR 3 to 5 from 1 January of Y, with kind 2, keeps ids 2 (NR 3) and 1 (NR 5). Id 3
    // has TIP "4", id 4 is dated before the range's first date, and id 5 has NR 1, outside the
    // range.
    add({{1, {Y, 1, 10}, 5, "3", "A"},
         {2, {Y, 1, 11}, 3, "3", "B"},
         {3, {Y, 1, 12}, 4, "4", "C"},     // the other newborn kind
         {4, {Y - 1, 12, 1}, 4, "3", "D"}, // before the first date
         {5, {Y, 1, 13}, 1, "3", "E"}});
    open(2);
    selectRow(1);
    auto *numero = new NumberingDialog(window.get());
    window->setNumberingDialog(numero);
    numero->firstRequestNr->setText("3");
    numero->lastRequestNr->setText("5");
    numero->fromDate->setDate(QDate(Y, 1, 1));
    numero->firstDispositionNr->setText("100");
    numero->DataDisp->setDate(QDate(Y, 2, 1));
    numero->Luna->setCurrentIndex(1);
    numero->Anul->setCurrentIndex(1);
    // NumeroBut opens the dialog and waits on it, so the dialog's button is clicked from a timer
    // once the dialog's event loop runs.
    QTimer::singleShot(0, numero, [numero] { numero->NumeroteazaBut->click(); });
    window->NumeroBut->click();
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].text, "Au fost numerotate 2 dispozitii!");
    // The list returns to request 2, which got 100. Request 1 got 101. PTLUNA is expected to be
    // februarie of Y + 1 for month and year index 1.
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(window->list().integer("NRDISP"), 100);
    EXPECT_EQ(window->list().text("PTLUNA"), QString("februarie.%1").arg(Y + 1));
    const QModelIndex nrdisp = window->model()->index(gridRow(), 6);
    EXPECT_EQ(window->model()->data(nrdisp, Qt::DisplayRole).toString(), "100");
    window->list().locate("IDCERERE", 1);
    EXPECT_EQ(window->list().integer("NRDISP"), 101);
    window->list().locate("IDCERERE", 5);
    EXPECT_EQ(window->list().integer("NRDISP"), 0);
    EXPECT_FALSE(QFile::exists(NumberingWorkTable()));
}

// A range holding numbered requests: the question first, its default (NU)
// keeps their numbers, RENUNT numbers nothing, DA numbers them again.
TEST_F(RequestListWindowTest, NumberingAsksBeforeReplacingNumbers)
{
    add({{1, {Y, 1, 10}, 1, "3", "A"}, {2, {Y, 1, 11}, 2, "3", "B"}, {3, {Y, 1, 12}, 3, "3", "C"}});
    open(2);
    auto *numero = new NumberingDialog(window.get());
    window->setNumberingDialog(numero);
    numero->firstRequestNr->setText("1");
    numero->lastRequestNr->setText("1");
    numero->fromDate->setDate(QDate(Y, 1, 1));
    numero->firstDispositionNr->setText("10");
    // Resets the seam, queues the answer when it is non-zero, and runs the numbering once.
    const auto run = [&](int answer) {
        seam::activate();
        if (answer)
            seam::pushMesajAnswer(answer);
        QTimer::singleShot(0, numero, [numero] { numero->NumeroteazaBut->click(); });
        window->NumeroBut->click();
    };
    const auto nrdisp = [&](qint64 id) {
        window->list().locate("IDCERERE", id);
        return window->list().integer("NRDISP");
    };
    // Request 1 alone is numbered, with 10. Nothing in the range had a number yet, so only the
    // count message appears.
    run(0); // nothing numbered yet: no question
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].text, "Au fost numerotate 1 dispozitii!");

    // Range 1 to 3 now holds numbered request 1. The question offers DA, NU and RENUNT, with NU as
    // the default. RENUNT numbers nothing.
    numero->lastRequestNr->setText("3");
    numero->firstDispositionNr->setText("20");
    run(ResRenunt);
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].kind, KindAtentie);
    EXPECT_EQ(seam::mesajCalls()[0].buttons, BtnDa | BtnNu | BtnRenunt);
    EXPECT_EQ(seam::mesajCalls()[0].defaultButton, BtnNu);
    EXPECT_TRUE(seam::mesajCalls()[0].text.startsWith("In intervalul ales, 1 cerere are deja numar"));
    EXPECT_EQ(nrdisp(1), 10);
    EXPECT_EQ(nrdisp(2), 0);

    // NU keeps request 1's 10 and numbers the other two from 20: request 2 gets 20 and request 3
    // gets 21.
    run(ResNu); // the default: kept
    EXPECT_EQ(seam::mesajCalls().back().text, "Au fost numerotate 2 dispozitii!");
    EXPECT_EQ(nrdisp(1), 10);
    EXPECT_EQ(nrdisp(2), 20);
    EXPECT_EQ(nrdisp(3), 21);

    // DA renumbers all three from 30, so request 1 gets 30 and request 3 gets 32.
    numero->firstDispositionNr->setText("30");
    run(ResDa);
    EXPECT_TRUE(seam::mesajCalls()[0].text.contains("3 cereri au deja"));
    EXPECT_EQ(seam::mesajCalls().back().text, "Au fost numerotate 3 dispozitii!");
    EXPECT_EQ(nrdisp(1), 30);
    EXPECT_EQ(nrdisp(3), 32);
}

TEST_F(RequestListWindowTest, NumberingRefusesAnEmptyList)
{
    // Kind 3 has no rows here, so the numbering stops at a balloon.
    open(3);
    window->NumeroBut->click();
    ASSERT_TRUE(ProblemBalloon());
    EXPECT_EQ(ProblemBalloon()->text(), "Nu aveti ce numerota!");
}

TEST_F(RequestListWindowTest, NumberingWithNothingInRangeSaysSo)
{
    addThree();
    open(2);
    auto *numero = new NumberingDialog(window.get());
    window->setNumberingDialog(numero);
    // No NR lies in 50 to 60. The error names the range, the work table is left removed, and the
    // list stays on request 3.
    numero->firstRequestNr->setText("50");
    numero->lastRequestNr->setText("60");
    numero->firstDispositionNr->setText("1");
    QTimer::singleShot(0, numero, [numero] { numero->NumeroteazaBut->click(); });
    window->NumeroBut->click();
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].title, "Numerotare dispozitii");
    EXPECT_EQ(seam::mesajCalls()[0].kind, KindEroare);
    EXPECT_EQ(seam::mesajCalls()[0].text,
              "Nu exista nici o cerere cu numarul\r\ncuprins in intervalul 50 - 60 !");
    EXPECT_FALSE(QFile::exists(NumberingWorkTable()));
    EXPECT_EQ(current(), 3);
}

TEST_F(RequestListWindowTest, YearChoiceListsThatYearOnTheLastRow)
{
    addThree();
    // Two requests dated in the previous year. Choosing that year, index 1, lists them by id and
    // stands on the last one, id 5, at grid row 1.
    add({{4, {Y - 1, 12, 31}, 7, "3", "X"}, {5, {Y - 1, 6, 1}, 8, "3", "Y"}});
    open();
    ASSERT_EQ(window->Anul->count(), 2);
    window->Anul->setCurrentIndex(1);
    EXPECT_EQ(listed(), (QList<qint64>{4, 5}));
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(gridRow(), 1);
}

TEST(NumberingDialogTest, EnterInTheLastFieldNumbers)
{
    // Kind 2 shows Luna, and Enter confirms from Anul. Kind 3 hides Luna, and Enter confirms from
    // DataDisp. Enter in DataDisp with kind 2 does not confirm.
    struct Case
    {
        int kind;
        bool fromDataDisp; // Enter in DataDisp, else in Anul
        bool confirmed;
    } cases[] = {{2, false, true}, {3, true, true}, {2, true, false}};
    for (const Case &c : cases) {
        NumberingDialog dialog;
        dialog.prepare(c.kind);
        dialog.show();
        dialog.lastRequestNr->setText("5");
        dialog.firstDispositionNr->setText("1");
        QWidget *field = c.fromDataDisp ? static_cast<QWidget *>(dialog.DataDisp) : dialog.Anul;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.confirmed) << c.kind << c.fromDataDisp;
        EXPECT_EQ(dialog.Luna->isVisibleTo(&dialog), c.kind == 2);
    }
}

TEST(NumberingDialogTest, ChecksRangeAndFirstNumber)
{
    struct Case
    {
        // Case fields: first and last request number, first disposition number, and the expected
        // balloon text.
        const char *nr1, *nr2, *disp;
        const char *problem; // nullptr: confirmed
    } cases[] = {
        {"5", "3", "1", "Interval incorect!"},
        {"3", "5", "0", "Numar de dispozitie incorect!"},
        {"", "", "", "Numar de dispozitie incorect!"},
        {"5", "5", "1", nullptr},
        {"0", "9", "7", nullptr},
    };
    for (const Case &c : cases) {
        NumberingDialog dialog;
        dialog.prepare(3);
        dialog.firstRequestNr->setText(c.nr1);
        dialog.lastRequestNr->setText(c.nr2);
        dialog.firstDispositionNr->setText(c.disp);
        dialog.NumeroteazaClick();
        if (c.problem) {
            ASSERT_TRUE(ProblemBalloon());
            EXPECT_EQ(ProblemBalloon()->text(), c.problem);
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.nr1;
        }
    }
}

} // namespace

// A year of requests: every code is shown whole, the titles are not cut,
// the spare width goes to the name columns, and the widths the clerk sets
// are kept for the next opening.
TEST_F(RequestListWindowTest, ColumnsFitTheirContentAndKeepTheClerksWidths)
{
    // A full year of rows with long names fills the grid before the columns are sized.
    for (int i = 1; i <= 365; ++i)
        add(Row{i, QDate(Y, 1, 1).addDays(i - 1), i, "3", "POPESCU-IONESCU MARIA-MAGDALENA",
                "2800101000002"});
    window->resize(1000, 600);
    open(2);
    QHeaderView *header = window->requestGrid->horizontalHeader();
    const QFontMetrics cells = window->requestGrid->fontMetrics();
    const QFontMetrics titles = header->fontMetrics();
    EXPECT_GT(header->sectionSize(3), cells.horizontalAdvance("2800101000002")) << "the CNP is cut";
    for (int c = 0; c < header->count(); ++c) {
        EXPECT_GT(header->sectionSize(c), titles.horizontalAdvance(CereriModel::columns().at(c).title))
            << "title cut: " << CereriModel::columns().at(c).title.toStdString();
    }
    // Column 0's width was set by the fitting, not left at 100.
    EXPECT_NE(header->sectionSize(0), 100);

    // A wider window widens the name columns only.
    const int name = header->sectionSize(2), child = header->sectionSize(4), code = header->sectionSize(3);
    // After widening, only the name columns (2 and 4) grow; the CNP column keeps its width.
    window->resize(1400, 600);
    QCoreApplication::processEvents();
    EXPECT_GT(header->sectionSize(2), name);
    EXPECT_GT(header->sectionSize(4), child);
    EXPECT_EQ(header->sectionSize(3), code);

    // The clerk widens the applicant's code; a list read again and the
    // next window (the next run) keep it.
    header->resizeSection(3, 333);
    window->kindSelector->setCurrentIndex(3);
    EXPECT_EQ(header->sectionSize(3), 333);
    window.reset();
    window = std::make_unique<RequestListWindow>();
    open(2);
    EXPECT_EQ(window->requestGrid->horizontalHeader()->sectionSize(3), 333);
}

// Tab leaves the grid for the buttons and selectors; Enter still modifies.
TEST_F(RequestListWindowTest, TabLeavesTheGrid)
{
    addThree();
    open(2);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    window->requestGrid->setFocus();
    ASSERT_TRUE(window->requestGrid->hasFocus());
    selectRow(1);
    QTest::keyClick(window->requestGrid, Qt::Key_Tab);
    EXPECT_FALSE(window->requestGrid->hasFocus());
    EXPECT_EQ(gridRow(), 1) << "Tab moved in the grid";
    QWidget *reached = QApplication::focusWidget();
    ASSERT_NE(reached, nullptr);
    // Tab goes on around the window and reaches "Adauga cerere".
    bool add = false;
    // At most 20 Tab presses, so a focus chain that never reaches AddBut fails the test instead of
    // looping forever.
    for (int i = 0; i < 20 && !add; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        add = QApplication::focusWidget() == window->AddBut;
    }
    EXPECT_TRUE(add);
}

// A document written on Windows with capitals is found when modifying.
TEST_F(RequestListWindowTest, ModifyFindsTheDocumentWhateverItsLetterCase)
{
    addThree();
    // The document's name is in capitals, while the request's document path gives "Cerere2.rtf"
    // (compare the lock name in the list tests).
    const QString upper = DataDir() + "/CERERE2.RTF";
    kovara::test::writeAll(upper, "{\\rtf1}");
    open(2);
    selectRow(1);
    window->setEditor([](int, bool, RequestRecord &) { return true; });
    seam::pushMesajAnswer(ResDa);
    window->ModiBut->click();
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    EXPECT_EQ(seam::mesajCalls()[0].text, "\rDoriti anularea modificarilor din Cererea precedenta?");
    EXPECT_FALSE(QFile::exists(upper));
}

// The numbering dialog's dates typed with dots, as a clerk types them.
TEST(NumberingDialogTest, DatesTypedWithDotsAreTheDatesShown)
{
    NumberingDialog dialog;
    dialog.prepare(2);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.fromDate->setFocus(Qt::TabFocusReason);
    // fromDate is typed with dots. DataDisp is typed with no dots, and the dots are inserted in
    // the field. range() returns the dates shown.
    QTest::keyClicks(dialog.fromDate, "01.01.2009");
    dialog.DataDisp->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dialog.DataDisp, "05032026");
    dialog.Luna->setFocus();
    EXPECT_EQ(dialog.fromDate->text(), "01.01.2009");
    EXPECT_EQ(dialog.DataDisp->text(), "05.03.2026");
    EXPECT_EQ(dialog.range().fromDate, QDate(2009, 1, 1));
    EXPECT_EQ(dialog.range().dispDate, QDate(2026, 3, 5));

    // An impossible date is pointed at, never replaced by another.
    dialog.lastRequestNr->setText("5");
    dialog.firstDispositionNr->setText("1");
    // 30 February is refused: focus returns to the field, and the typed text stays as it was.
    dialog.fromDate->setText("30.02.2009");
    dialog.NumeroteazaClick();
    ASSERT_TRUE(ProblemBalloon());
    EXPECT_EQ(ProblemBalloon()->text(), "Data incorecta!");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.fromDate->hasFocus());
    EXPECT_EQ(dialog.fromDate->text(), "30.02.2009");
}

// At the window's size on a 1024 x 768 screen the dates, numbers, names and
// codes are all in sight, whole; only the disposition columns may scroll.
TEST_F(RequestListWindowTest, NamesAndCodesFitWholeOnASmallScreen)
{
    add({{1, {Y, 1, 10}, 1, "3", QString::fromUtf8("DUMITRAŞCU-ŢĂRĂNUŢĂ MĂRIOARA"), "2800101000001"},
         {2, {Y, 2, 10}, 2, "3", "POPA MARIA", "2800101000002"}});
    open(2);
    // The window's size on a 1024 x 768 screen. Columns 0 to 5 must fit the viewport together, and
    // the name column must fit the longest name.
    window->resize(1008, 720);
    QApplication::processEvents();
    QTableView *grid = window->requestGrid;
    int used = 0;
    for (int c = 0; c <= 5; ++c)
        used += grid->columnWidth(c);
    EXPECT_LE(used, grid->viewport()->width());
    const QString longName = QString::fromUtf8("DUMITRAŞCU-ŢĂRĂNUŢĂ MĂRIOARA");
    EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(longName));
    EXPECT_FALSE(grid->isColumnHidden(6)); // the disposition columns are there, to scroll to
}

// The window opens at the size the clerk left it at.
TEST_F(RequestListWindowTest, RemembersItsSize)
{
    open();
    window->resize(700, 450);
    window->hide();
    // A new window's prepareOpen restores the size saved when the first window was hidden.
    auto again = std::make_unique<RequestListWindow>();
    again->prepareOpen();
    EXPECT_EQ(again->size(), QSize(700, 450));
}

// "Istoric" shows once the window is given the journal, is reached with Tab
// after "Listeaza cerere", and asks for the current request; an empty list
// leaves nothing to ask for.
TEST_F(RequestListWindowTest, HistoryAsksForTheCurrentRequest)
{
    addThree();
    // IstoricBut stays hidden until a history handler is given.
    EXPECT_FALSE(window->IstoricBut->isVisibleTo(window.get()));
    QList<qint64> asked;
    window->setHistoryHandler([&asked](qint64 id) { asked << id; });
    open(2);
    EXPECT_TRUE(window->IstoricBut->isVisible());
    selectRow(1);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    window->ListCerere->setFocus();
    // Tab from ListCerere reaches IstoricBut, and Space asks for request 2.
    QTest::keyClick(window->ListCerere, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->IstoricBut);
    QTest::keyClick(window->IstoricBut, Qt::Key_Space);
    EXPECT_EQ(asked, QList<qint64>{2});
    // Kind 3 has no rows, so the button is disabled and a direct IstoricClick asks for nothing.
    window->kindSelector->setCurrentIndex(3); // no layettes
    EXPECT_FALSE(window->IstoricBut->isEnabled());
    window->IstoricClick();
    EXPECT_EQ(asked.size(), 1);
}
