/*
 * Shows one year's requests in a grid, either of one kind or of all kinds, and runs the commands
 * on them. A single query, m_list, holds the rows, and its current row is the current request.
 * showList reloads m_model from that query and puts the grid on the same row, while
 * currentRowChanged moves the query when the clerk moves in the grid. m_syncing keeps those two
 * from feeding each other. Every command runs through RunCommand, and the ones that change data
 * call reread with the id to stand on afterwards. Open needs prepareOpen before exec: until
 * m_active is set, RefreshList does not read the query and only arranges the buttons and columns.
 */
#include "requests/ui/RequestListWindow.h"
#include "base/FileNames.h"
#include "shell/NumberedFile.h"

#include "base/Error.h"
#include "data/Settings.h"
#include "engines/dbf/SqlEngine.h"
#include "requests/Numbering.h"
#include "requests/RequestList.h"
#include "requests/ui/CereriModel.h"
#include "requests/ui/NumberingDialog.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/ProgressCounter.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/CNPEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace kovara {

RequestListWindow::RequestListWindow(QWidget *parent)
    : QDialog(parent)
{
    // The widgets are created here, so buildUi must run before any of the connections below.
    buildUi();
    connect(kindSelector, &QComboBox::currentIndexChanged, this,
            [this] { RunCommand([this] { RefreshList(); }); });
    connect(Anul, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { RefreshList(); }); });
    // Typed text is turned to capitals and the cursor is put back where it was. setText emits
    // textChanged but not textEdited, so this handler is not re-entered, and the search below runs
    // with the capitalised text.
    connect(nameSearch, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = nameSearch->cursorPosition();
            nameSearch->setText(upper);
            nameSearch->setCursorPosition(pos);
        }
    });
    connect(nameSearch, &QLineEdit::textChanged, this, [this] { RunCommand([this] { SearchChanged(); }); });
    connect(cnpSearch, &QLineEdit::textChanged, this, [this] { RunCommand([this] { SearchChanged(); }); });
    connect(AddBut, &QPushButton::clicked, this, [this] { RunCommand([this] { AddClick(); }); });
    connect(ModiBut, &QPushButton::clicked, this, [this] { RunCommand([this] { ModiClick(); }); });
    connect(DelBut, &QPushButton::clicked, this, [this] { RunCommand([this] { DelClick(); }); });
    connect(NumeroBut, &QPushButton::clicked, this, [this] { RunCommand([this] { NumeroClick(); }); });
    connect(ListCerere, &QPushButton::clicked, this, [this] { RunCommand([this] { ListCerereClick(); }); });
    connect(ExportBut, &QPushButton::clicked, this, [this] { RunCommand([this] { ExportClick(); }); });
    connect(IstoricBut, &QPushButton::clicked, this, [this] { RunCommand([this] { IstoricClick(); }); });
    connect(InchideBut, &QPushButton::clicked, this, &QDialog::reject);
    connect(requestGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunCommand([this, column] { SortBy(column); }); });
    connect(requestGrid, &QTableView::doubleClicked, this, [this] { RunCommand([this] { ModiClick(); }); });
    // A row chosen in the grid moves the query, unless showList is the one setting the row.
    connect(requestGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentRowChanged(current.row()); });
    connect(
        requestGrid->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
        [this](const QPoint &at) { columnMenu()->popup(requestGrid->horizontalHeader()->mapToGlobal(at)); });
    requestGrid->installEventFilter(this);
    requestGrid->viewport()->installEventFilter(this); // its width, for the columns
    // sectionResized also fires for resizes the code makes itself. Those happen under m_sizing, or
    // report a size of 0 when a column is hidden, so only a width dragged by the clerk is stored.
    connect(requestGrid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (m_sizing || size <= 0 || column >= m_widths.size())
                    return;
                m_widths[column] = size;
                m_clerkWidths = true; // the clerk set a width: kept from now on
                saveColumnWidths();
            });
    KeyboardRules::attach(this);
    // m_active is still false here, so this only sets the numbering button and the columns; the
    // query is first read in prepareOpen.
    RefreshList();
}

RequestListWindow::~RequestListWindow() = default;

void RequestListWindow::setNumberingDialog(NumberingDialog *dialog)
{
    m_numero = dialog;
}

void RequestListWindow::Open()
{
    prepareOpen();
    exec();
    // Clearing m_active and closing the query makes the next opening read the list fresh. showList
    // then reloads the model from the closed query.
    m_active = false;
    m_list.close();
    showList();
}

void RequestListWindow::OpenForNumbering(const NumberingStart &start)
{
    m_start = start;
    // The guard clears m_start when the window closes, even when exec throws. NumeroClick may
    // already have reset it after using it once.
    const auto clear = qScopeGuard([this] { m_start.reset(); });
    OpenForNumbering(start.kind);
}

void RequestListWindow::OpenForNumbering(int kind)
{
    // The kind is set before Open so that prepareOpen reads the list of this kind. If the index
    // changes, RefreshList runs here, but with m_active false it only shows or hides the numbering
    // button.
    kindSelector->setCurrentIndex(kind);
    // Once the window is up, the focus goes to the numbering's button.
    QTimer::singleShot(0, NumeroBut, [this] {
        if (NumeroBut->isVisible())
            KeyboardRules::focusByKeyboard(NumeroBut);
    });
    Open();
}

void RequestListWindow::prepareOpen()
{
    const int year = QDate::currentDate().year();
    {
        // Filling the year box must not trigger a RefreshList for each item added.
        const QSignalBlocker block(Anul);
        Anul->clear();
        Anul->addItems(RequestYears(year));
        // When the current year is not among the items, findText gives -1 and no year is selected.
        Anul->setCurrentIndex(Anul->findText(QString::number(year)));
        // The start's year is taken only when it is listed; otherwise the current year stays.
        if (m_start && Anul->findText(QString::number(m_start->year)) >= 0)
            Anul->setCurrentIndex(Anul->findText(QString::number(m_start->year)));
    }
    // Each opening starts sorted by IDCERERE, whatever column the clerk sorted by last time.
    m_order = QStringLiteral("IDCERERE");
    m_active = true; // the list is read once, for the kind chosen
    restoreSize();
    RefreshList();
    // The columns are fitted after the rows are read, because widestName measures the names that
    // are listed.
    restoreColumnWidths();
    if (m_start && m_start->requestId != 0 && m_list.isOpen()) {
        m_list.locate(QStringLiteral("IDCERERE"), m_start->requestId);
        showList();
    }
}

void RequestListWindow::RefreshList()
{
    const int kind = kindSelector->currentIndex();
    // Kinds 2 and 3 are the ones numbered. Only for them do the numbering button and the
    // disposition columns show; with kind 1, for example, columns 6 to 8 are hidden.
    const bool numbering = kind == 2 || kind == 3;
    NumeroBut->setVisible(numbering);
    if (m_active) {
        OpenRequestList(m_list, Anul->currentText().toInt(), kind, m_order);
        showList();
    }
    // Hiding a column resizes its section, and m_sizing keeps that resize from being taken as the
    // clerk's width.
    m_sizing = true;
    for (int c = 0; c < CereriModel::columns().size(); ++c)
        requestGrid->setColumnHidden(c,
                                     (isDispositionColumn(c) && !numbering) || m_hiddenColumns.contains(c));
    m_sizing = false;
    fitColumns();
    Bands->update();
}

bool RequestListWindow::isDispositionColumn(int column)
{
    return column >= 6 && column <= 8;
}

QMenu *RequestListWindow::columnMenu()
{
    // One entry per column the kind shows, named with its band; the last
    // column shown cannot be hidden.
    auto *menu = new QMenu(this);
    // The menu deletes itself when closed, so each right click builds a new one from the current
    // state of the columns.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // isVisibleTo gives the state RefreshList set on the button, regardless of whether the window
    // itself is showing.
    const bool numbering = NumeroBut->isVisibleTo(this);
    int shown = 0;
    for (int c = 0; c < CereriModel::columns().size(); ++c)
        shown += !requestGrid->isColumnHidden(c);
    for (int c = 0; c < CereriModel::columns().size(); ++c) {
        if (isDispositionColumn(c) && !numbering)
            continue;
        const CereriModel::Column &column = CereriModel::columns().at(c);
        QAction *entry = menu->addAction(
            column.band.isEmpty() ? column.title : column.band + QStringLiteral(": ") + column.title);
        entry->setCheckable(true);
        entry->setChecked(!requestGrid->isColumnHidden(c));
        // With only one column shown (shown == 1), that column's entry is disabled; entries of
        // hidden columns stay enabled.
        entry->setEnabled(requestGrid->isColumnHidden(c) || shown > 1);
        connect(entry, &QAction::toggled, this, [this, c](bool visible) { showColumn(c, visible); });
    }
    return menu;
}

void RequestListWindow::showColumn(int column, bool visible)
{
    // m_hiddenColumns outlives changes of kind, and RefreshList applies it again each time it
    // runs.
    if (visible)
        m_hiddenColumns.remove(column);
    else
        m_hiddenColumns.insert(column);
    m_sizing = true;
    requestGrid->setColumnHidden(column, !visible);
    m_sizing = false;
    fitColumns();
}

void RequestListWindow::SearchChanged()
{
    // An empty filter clears any earlier one, so clearing both search fields lists every row
    // again.
    const Filter f = RequestSearchFilter(nameSearch->text(), cnpSearch->text());
    if (f.isEmpty())
        m_list.clearFilter();
    else
        m_list.setFilter(f);
    showList();
}

void RequestListWindow::SortBy(int column)
{
    // Without rows there is nothing to stand on afterwards, and a column outside the model has no
    // field to sort by.
    if (!m_list.isOpen() || m_list.isEmpty() || column < 0 || column >= CereriModel::columns().size())
        return;
    // The id is taken before the re-read so that the same request stays current in the new order.
    const qint64 id = m_list.integer(QStringLiteral("IDCERERE"));
    m_order = CereriModel::columns().at(column).field;
    reread(id);
}

void RequestListWindow::reread(qint64 id)
{
    OpenRequestList(m_list, Anul->currentText().toInt(), kindSelector->currentIndex(), m_order);
    // first() sets the row that stays current when locate does not find id, for example the -1
    // that DelClick passes when no row is left.
    m_list.first();
    m_list.locate(QStringLiteral("IDCERERE"), id);
    showList();
}

void RequestListWindow::AddClick()
{
    const int kind = kindSelector->currentIndex();
    // Kind 0 means every kind, and a new request needs a definite kind.
    if (kind == 0) {
        ShowProblem(QStringLiteral("Alegeti mai intai tipul cererii!"), kindSelector);
        return;
    }
    RequestRecord record;
    if (!m_editor || !m_editor(kind, false, record))
        return;
    // The id returned by AddRequest lets the list stand on the new request.
    const qint64 id = AddRequest(record);
    reread(id);
}

void RequestListWindow::ModiClick()
{
    if (!m_list.isOpen() || m_list.isEmpty())
        return;
    RequestRecord record = RequestFromQuery(m_list);
    // The id is kept before the editor runs and is written back after it, so the editor cannot
    // change which record is changed.
    const qint64 id = record.IDCERERE;
    if (!m_editor || !m_editor(KindOfTip(record.TIP), true, record))
        return;
    record.IDCERERE = id;
    const QString doc = findFileNoCase(RequestDocumentPath(id));
    // The clerk is asked about the earlier document only when it exists on disk.
    const bool dropDoc =
        QFile::exists(doc) && Mesaj(QStringLiteral("Modificare Cerere"),
                                    QStringLiteral("\rDoriti anularea modificarilor din Cererea precedenta?"),
                                    KindConfirmare, BtnDa | BtnNu) == ResDa;
    // The change is saved before the document is removed, so when the document cannot be removed
    // the error says the changes were kept.
    ChangeRequest(record);
    reread(id);
    if (dropDoc && !RemoveOutput(doc))
        throw Error(QStringLiteral("Modificarile au fost memorate. ") + HeldOpenText(doc));
}

void RequestListWindow::ListCerereClick()
{
    if (m_requestForm && m_list.isOpen() && !m_list.isEmpty())
        m_requestForm(m_list);
}

void RequestListWindow::setHistoryHandler(std::function<void(qint64 id)> handler)
{
    m_history = std::move(handler);
    IstoricBut->setVisible(bool(m_history));
}

void RequestListWindow::IstoricClick()
{
    if (m_history && m_list.isOpen() && !m_list.isEmpty())
        m_history(m_list.integer(QStringLiteral("IDCERERE")));
}

void RequestListWindow::DelClick()
{
    if (!m_list.isOpen() || m_list.isEmpty())
        return;
    if (Mesaj(QStringLiteral("Stergere cerere"),
              QStringLiteral("\rStergeti cererea nr.") + m_list.text(QStringLiteral("NR")) +
                  QStringLiteral("?"),
              KindConfirmare, BtnDa | BtnNu) != ResDa)
        return;
    const qint64 id = m_list.integer(QStringLiteral("IDCERERE"));
    // The row to stand on after the delete is chosen now. Its id is read by moving to it and back,
    // so the row being deleted stays current for DeleteRequest.
    const int row = RowAfterDelete(m_list.recNo(), m_list.rowCount());
    qint64 shown = -1;
    if (row >= 0) {
        const int current = m_list.recNo();
        m_list.goTo(row);
        shown = m_list.integer(QStringLiteral("IDCERERE"));
        m_list.goTo(current);
    }
    try {
        DeleteRequest(id);
    } catch (...) {
        reread(id); // the row is still there when the statement failed
        throw;
    }
    reread(shown);
}

void RequestListWindow::NumeroClick()
{
    if (!m_list.isOpen() || m_list.isEmpty()) {
        ShowProblem(QStringLiteral("Nu aveti ce numerota!"), requestGrid);
        return;
    }
    // The dialog is created on first use, with this window as its parent.
    if (!m_numero)
        m_numero = new NumberingDialog(this);
    // The proposal from m_start is used once; reset() makes later numberings in the same opening
    // start without it.
    if (m_start) {
        // Opened for the pending requests: the dialog proposes them.
        m_numero->propose(*m_start);
        m_start.reset();
    }
    if (!m_numero->Execute(kindSelector->currentIndex()))
        return;
    NumberingRange range = m_numero->range();
    // Requests that already have a number keep it unless the clerk says
    // otherwise.
    if (const int numbered = CountAlreadyNumbered(range)) {
        const int answer = Mesaj(QStringLiteral("Numerotare dispozitii"), AlreadyNumberedQuestion(numbered),
                                 KindAtentie, BtnDa | BtnNu | BtnRenunt, BtnNu);
        if (answer != ResDa && answer != ResNu)
            return;
        range.keepNumbered = answer == ResNu;
    }
    // The current request is remembered so the list stands on it again after the numbering, on
    // success and on failure alike.
    const qint64 current = m_list.integer(QStringLiteral("IDCERERE"));
    ProgressCounter *contor = ProgressCounter::instance();
    contor->Descr->setText(QStringLiteral("Numerotez dispozitiile..."));
    contor->Bar->setValue(0);
    // The counter is shown on the first progress report, when the total is known, and is only
    // taken down in the handlers below if it was shown.
    bool shown = false;
    int count = 0;
    try {
        count = NumberDispositions(range, [&](int done, int total) {
            if (!shown) {
                contor->Bar->setMaximum(total);
                contor->Arata(this);
                shown = true;
            }
            contor->Bar->setValue(done);
            // Events are processed here so the bar repaints while the numbering runs.
            QCoreApplication::processEvents();
        });
    } catch (const NumberingRefused &refusal) {
        if (shown)
            contor->Distruge(this);
        reread(current);
        Mesaj(QStringLiteral("Numerotare dispozitii"), refusal.message(), KindEroare, BtnOk);
        return;
    } catch (...) {
        if (shown)
            contor->Distruge(this);
        reread(current);
        throw;
    }
    contor->Distruge(this);
    Mesaj(QStringLiteral("Numerotare dispozitii"),
          QStringLiteral("Au fost numerotate ") + QString::number(count) + QStringLiteral(" dispozitii!"),
          KindInformatie, BtnOk);
    reread(current);
}

void RequestListWindow::ExportClick()
{
    if (!m_export)
        return;
    // The grid neither follows nor repaints the list while the export walks
    // it; the current row and the window come back as they were.
    const int row = m_list.recNo();
    m_syncing = true;
    requestGrid->setUpdatesEnabled(false);
    setEnabled(false);
    // The guard runs even when the export throws, so the window is always enabled again.
    const auto restore = qScopeGuard([&] {
        if (row >= 0)
            m_list.goTo(row);
        setEnabled(true);
        requestGrid->setUpdatesEnabled(true);
        m_syncing = false;
        QCoreApplication::processEvents();
        showList();
    });
    m_export(m_list);
}

void RequestListWindow::showList()
{
    // Setting the grid's current index emits currentRowChanged, and m_syncing stops that from
    // moving the query back.
    m_syncing = true;
    m_model->reload();
    fitColumns(); // a reset model forgets the widths of its columns
    if (m_list.isOpen() && m_list.recNo() >= 0) {
        const QModelIndex index = m_model->index(m_list.recNo(), 0);
        requestGrid->setCurrentIndex(index);
        requestGrid->scrollTo(index);
    }
    m_syncing = false;
    syncCommands();
}

void RequestListWindow::currentRowChanged(int row)
{
    if (m_syncing || !m_list.isOpen())
        return;
    // A row of -1 means the grid has no current row; the query then keeps its own row.
    if (row >= 0)
        m_list.goTo(row);
    syncCommands();
}

void RequestListWindow::syncCommands()
{
    // Only the commands that act on a current row depend on rows here. NumeroClick reports an
    // empty list itself.
    const bool rows = m_list.isOpen() && !m_list.isEmpty();
    ModiBut->setEnabled(rows);
    DelBut->setEnabled(rows);
    ListCerere->setEnabled(rows);
    IstoricBut->setEnabled(rows);
}

namespace {

// What the widest value of each column looks like; empty for the name
// columns, which take the spare width.
const char *const kColumnSamples[] = {"00.00.0000",    "0000000", "",           "0000000000000",  "",
                                      "0000000000000", "0000000", "00.00.0000", "septembrie.0000"};
// kColumnSamples is indexed by column, so it needs an entry for each of CereriModel::columns();
// fitColumns reads it for every column.
bool isNameColumn(int c)
{
    return kColumnSamples[c][0] == 0;
}
// The widths are stored as one comma-separated number per column.
const QString kWidthsKey = QStringLiteral("LatimiColoaneCereri");
const QString kSizeKey = QStringLiteral("DimensiuneCereri");

} // namespace

int RequestListWindow::widestName(int column) const
{
    // The names of the list as they are, up to a few thousand rows; never
    // narrower than a common name, never wider than the 32 letters a name
    // can have.
    const QFontMetrics cells = requestGrid->fontMetrics();
    int widest = cells.horizontalAdvance(QStringLiteral("POPESCU MARIA ELENA"));
    const int most = cells.horizontalAdvance(QString(32, QLatin1Char('M')));
    // The scan ends at 3000 rows, or sooner once the widest name reaches the limit.
    const int rows = std::min(m_model->rowCount(), 3000);
    for (int r = 0; r < rows && widest < most; ++r)
        widest = std::max(widest, cells.horizontalAdvance(m_model->index(r, column).data().toString()));
    return std::min(widest, most);
}

void RequestListWindow::fitColumns()
{
    const int columns = int(CereriModel::columns().size());
    // Once the clerk has set a width, m_widths is applied as it stands and nothing is measured.
    if (!m_clerkWidths) {
        const QFontMetrics cells = requestGrid->fontMetrics();
        const QFontMetrics titles = requestGrid->horizontalHeader()->fontMetrics();
        m_widths.clear();
        int used = 0;
        QList<int> names;
        for (int c = 0; c < columns; ++c) {
            // Titles get 16 pixels of padding and content gets 12. For example, a 60 px title
            // gives 76 and a 70 px sample gives 82, so the column is 82 wide.
            const int title = titles.horizontalAdvance(CereriModel::columns().at(c).title) + 16;
            const int content =
                isNameColumn(c) ? widestName(c) : cells.horizontalAdvance(QLatin1String(kColumnSamples[c]));
            m_widths.append(qMax(title, content + 12));
            // Hidden columns still get a width, so m_widths keeps one entry per column, but they
            // do not count in the width used.
            if (requestGrid->isColumnHidden(c))
                continue;
            used += m_widths.last();
            if (isNameColumn(c))
                names.append(c);
        }
        // The spare width is split evenly among the shown name columns, and the remainder of the
        // division stays unused. For example, 101 px over two name columns adds 50 to each.
        const int spare = requestGrid->viewport()->width() - used;
        if (spare > 0 && !names.isEmpty()) {
            for (int c : names)
                m_widths[c] += spare / int(names.size());
        } else if (spare < 0 && !names.isEmpty()) {
            // A narrow screen: names padded wider than they show give
            // the room back first; what is still missing is scrolled to.
            // The widest name gives first, a pixel at a time.
            // Never below the names they show: a name is read whole.
            const auto leastWidth = [this, &titles](int c) {
                return std::max(titles.horizontalAdvance(CereriModel::columns().at(c).title) + 16,
                                widestName(c) + 12);
            };
            // Each pass takes one pixel from the widest name column that is still above its least
            // width; ties go to the first column listed. For example, widths 300 and 250 with a
            // least width of 200 and 60 px missing: the first column gives 50, then the two give
            // alternately.
            int missing = -spare;
            while (missing > 0) {
                int widest = -1;
                for (int c : names)
                    if (m_widths[c] > leastWidth(c) && (widest < 0 || m_widths[c] > m_widths[widest]))
                        widest = c;
                if (widest < 0)
                    break;
                --m_widths[widest];
                --missing;
            }
        }
    }
    m_sizing = true;
    // The bound on m_widths.size() covers a list restored or built with fewer entries than the
    // model has columns.
    for (int c = 0; c < columns && c < m_widths.size(); ++c)
        requestGrid->horizontalHeader()->resizeSection(c, m_widths[c]);
    m_sizing = false;
    Bands->update();
}

void RequestListWindow::restoreColumnWidths()
{
    QString stored;
    try {
        // A registry value that cannot be read counts as no widths stored.
        stored = ReadRegValue(kWidthsKey);
    } catch (const Error &) {
    }
    const QStringList parts = stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Stored widths are used only when there is one per column. Otherwise the columns are sized
    // automatically until the clerk drags one.
    m_clerkWidths = parts.size() == CereriModel::columns().size();
    if (m_clerkWidths) {
        m_widths.clear();
        for (const QString &part : parts)
            m_widths.append(qBound(20, part.toInt(), 2000));
    }
    fitColumns();
}

void RequestListWindow::restoreSize()
{
    // The size the clerk left it at, within the screen; at first the list's
    // usual size, or the screen's when that is smaller (1024 x 768).
    QSize size(1000, 600);
    try {
        const QStringList parts = ReadRegValue(kSizeKey).split(QLatin1Char(','));
        // A stored size is taken only when it is exactly two positive numbers.
        if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    } catch (const Error &) {
    }
    ResizeWithinScreen(this, size);
}

void RequestListWindow::saveSize()
{
    try {
        WriteRegValue(kSizeKey, QStringLiteral("%1,%2").arg(width()).arg(height()));
    } catch (const Error &) {
        // Only the look of the window: it opens at its usual size next time.
    }
}

void RequestListWindow::hideEvent(QHideEvent *event)
{
    // Hides sent by the window system, such as a minimise, are not saved. A hide caused by the
    // program, such as closing the dialog, saves the size.
    if (!event->spontaneous())
        saveSize();
    QDialog::hideEvent(event);
}

void RequestListWindow::saveColumnWidths()
{
    QStringList parts;
    for (int width : std::as_const(m_widths))
        parts << QString::number(width);
    try {
        WriteRegValue(kWidthsKey, parts.join(QLatin1Char(',')));
    } catch (const Error &) {
        // Only the look of the list: it is sized again next time.
    }
}

bool RequestListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's width is what the name columns share, so every resize fits the columns again.
    if (watched == requestGrid->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
        // A scroll bar that came or went must not hide the current row.
        if (requestGrid->currentIndex().isValid())
            QTimer::singleShot(0, this, [this] { requestGrid->scrollTo(requestGrid->currentIndex()); });
    }
    if (watched == requestGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the grid changes the current request. Returning true keeps the key from
        // reaching the dialog, which would otherwise press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunCommand([this] { ModiClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kovara
