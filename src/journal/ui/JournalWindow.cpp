/*
 * Shows the journal of changes for a chosen period and event kind in a table, and prints or
 * exports the same rows. JournalWindow owns the list m_rows and the filter m_filter that produced
 * it. JournalRowsModel only points at that list and blanks the event fields on every row after an
 * event's first. Afiseaza, Listeaza and Exporta each re-read through reread first, so the table,
 * the listing and the workbook come from the fields as they stand at the click. load sets the
 * workspace and does a first read.
 */
#include "journal/ui/JournalWindow.h"

#include "base/Dates.h"
#include "base/NativePath.h"
#include "journal/JournalListing.h"
#include "shell/OpenDocument.h"
#include "shell/SelectionChecks.h"
#include "shell/ui/Choosers.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/ListingRun.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/DateField.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace kovara {

// The rows of the journal window's table; the date, time, kind and author
// of an event on its first row only.
class JournalRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps only a pointer to the window's list, which must outlive the model or be replaced
    // through here. A null pointer shows an empty table.
    void setRows(const QList<JournalRow> *rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: child indexes have no rows, and with no list there are none at all.
        return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 10; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const titles[] = {"Data",       "Ora",           "Eveniment",    "Cererea",
                                             "Coloana",    "Valoare veche", "Valoare noua", "Utilizator",
                                             "Calculator", "Program"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 10)
            return QString::fromLatin1(titles[section]);
        return {};
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Guards against a stale index once the list has shrunk or been detached.
        if (!m_rows || !index.isValid() || index.row() >= m_rows->size())
            return {};
        const JournalRow &r = m_rows->at(index.row());
        if (role == Qt::TextAlignmentRole && index.column() == 3)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        // A row starts an event when it is the first or its event differs from the row above. Rows
        // A1, A2, B1 show date, time, kind and author on A1 and B1 only. This relies on an event's
        // rows being adjacent, as the journal's write order gives them.
        const bool first = index.row() == 0 || m_rows->at(index.row() - 1).event != r.event;
        switch (index.column()) {
        case 0:
            return first ? FormatDate(r.date) : QString();
        case 1:
            return first ? r.time : QString();
        case 2:
            return first ? JournalKindText(r.code) : QString();
        case 3:
            // A row without a request (0) shows an empty cell rather than 0.
            return r.request ? QString::number(r.request) : QString();
        case 4:
            return r.column;
        case 5:
            return r.before;
        case 6:
            return r.after;
        case 7:
            return first ? r.user : QString();
        case 8:
            return first ? r.computer : QString();
        case 9:
            return first ? r.program : QString();
        default:
            return {};
        }
    }

private:
    const QList<JournalRow> *m_rows = nullptr;
};

JournalWindow::JournalWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Jurnalul modificarilor"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);

    // The default period is the last 30 days, today included: today minus 29 through today.
    const QDate today = QDate::currentDate();
    startDate = new DateField(today.addDays(-29), this);
    endDate = new DateField(today, this);
    for (DateField *f : {startDate, endDate})
        f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    kindBox = new QComboBox(this);
    kindBox->addItem(QStringLiteral("Toate"));
    // Index 0 is "Toate", then the kinds in JournalEvents order; chosen maps index i back to
    // JournalEvents()[i-1], so both must keep the same order.
    for (JournalEvent e : JournalEvents())
        kindBox->addItem(JournalEventName(e));
    kindBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AfiseazaBut = PlainButton(QStringLiteral("Afiseaza"), this);

    auto *choice = new QHBoxLayout;
    for (auto [label, field] : {std::pair<const char *, QWidget *>{"De la", startDate},
                                {"Pana la", endDate},
                                {"Evenimente", kindBox}}) {
        auto *l = new QLabel(QString::fromLatin1(label), this);
        l->setBuddy(field);
        choice->addWidget(l);
        choice->addWidget(field);
        choice->addSpacing(12);
    }
    choice->addWidget(AfiseazaBut);
    choice->addStretch();

    rowsGrid = new QTableView(this);
    m_model = new JournalRowsModel(this);
    // The model reads m_rows in place; reread swaps its contents and resets the model around the
    // change.
    m_model->setRows(&m_rows);
    rowsGrid->setModel(m_model);
    rowsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    rowsGrid->setAlternatingRowColors(true);
    rowsGrid->setWordWrap(false);
    rowsGrid->setTabKeyNavigation(false);
    rowsGrid->verticalHeader()->setVisible(false);
    rowsGrid->verticalHeader()->setDefaultSectionSize(rowsGrid->fontMetrics().height() + 6);
    rowsGrid->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    rowsGrid->horizontalHeader()->setHighlightSections(false);
    rowsGrid->setTextElideMode(Qt::ElideNone);

    countLine = new QLabel(this);
    ListeazaBut = PlainButton(QStringLiteral("Listeaza"), this);
    ExportaBut = PlainButton(QStringLiteral("Exporta in Excel"), this);
    InchideBut = PlainButton(QStringLiteral("Inchide"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(countLine, 1);
    bottom->addWidget(ListeazaBut);
    bottom->addWidget(ExportaBut);
    bottom->addSpacing(24);
    bottom->addWidget(InchideBut);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(rowsGrid, 1);
    layout->addLayout(bottom);

    // The tab order follows the layout left to right, then down to the bottom row.
    QWidget *order[] = {startDate, endDate,     kindBox,    AfiseazaBut,
                        rowsGrid,  ListeazaBut, ExportaBut, InchideBut};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(AfiseazaBut, &QPushButton::clicked, this, [this] { RunCommand([this] { AfiseazaClick(); }); });
    connect(ListeazaBut, &QPushButton::clicked, this, [this] { RunCommand([this] { ListeazaClick(); }); });
    connect(ExportaBut, &QPushButton::clicked, this, [this] { RunCommand([this] { ExportaClick(); }); });
    connect(InchideBut, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a kind in the combo re-reads at once, without pressing Afiseaza.
    connect(kindBox, &QComboBox::activated, this, [this] { RunCommand([this] { AfiseazaClick(); }); });
    // Enter in the end date goes on to Afiseaza.
    KeyboardRules::attach(this)->addLastField(endDate, AfiseazaBut);
    ResizeWithinScreen(this, QSize(1100, 600));
}

void JournalWindow::Open()
{
    load(ProgramWorkspace());
    exec();
}

// The workspace is stored for every later read, list and export; the first read uses the default
// period and all kinds.
void JournalWindow::load(const Workspace &ws)
{
    m_ws = ws;
    RunCommand([this] { AfiseazaClick(); });
    startDate->setFocus();
}

bool JournalWindow::chosen(JournalFilter &filter)
{
    // A bad period leaves the filter untouched and focuses the field the check names: field 0 is
    // the start date, anything else the end date.
    const SelectionProblem problem = CheckPeriod(startDate->date(), endDate->date());
    if (!problem.ok()) {
        DateField *field = problem.field == 0 ? startDate : endDate;
        field->setFocus();
        ShowProblem(problem.text, field);
        return false;
    }
    // Reset so a kind chosen earlier does not survive a switch back to "Toate".
    filter = JournalFilter{};
    filter.from = startDate->date();
    filter.to = endDate->date();
    if (kindBox->currentIndex() > 0)
        filter.kind = JournalEvents().value(kindBox->currentIndex() - 1);
    return true;
}

bool JournalWindow::reread()
{
    JournalFilter filter;
    if (!chosen(filter))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The model is detached before m_rows is reassigned, so no view reads the list while it
    // changes.
    m_model->setRows(nullptr);
    m_rows = ReadJournal(m_ws.database(), m_ws.dataDir, filter).value_or(QList<JournalRow>{});
    // m_filter is only replaced together with m_rows, so listing and export always describe the
    // rows they get.
    m_filter = filter;
    m_model->setRows(&m_rows);
    rowsGrid->resizeColumnsToContents();
    // Events are counted by grouping the rows, so one event with three changed columns counts once
    // and adds three rows.
    const qsizetype events = JournalEntries(m_rows).size();
    countLine->setText(m_rows.isEmpty()
                           ? NoJournalEventsText(filter)
                           : QStringLiteral("Evenimente: %1, randuri: %2").arg(events).arg(m_rows.size()));
    const bool any = !m_rows.isEmpty();
    // Export is disabled on an empty result; Listeaza stays enabled.
    ExportaBut->setEnabled(any);
    return true;
}

void JournalWindow::AfiseazaClick()
{
    reread();
}

void JournalWindow::ListeazaClick()
{
    // An invalid period stops here after its message; no listing is made from older rows.
    if (!reread())
        return;
    RunListing(QStringLiteral("Jurnal"), [this] { return JournalListing(m_ws.constants, m_filter, m_rows); });
}

void JournalWindow::ExportaClick()
{
    // Re-read so the export matches the fields now. Nothing is exported when no row is found.
    if (!reread() || m_rows.isEmpty())
        return;
    // An oversized result is refused before the save dialog, so the clerk chooses no file in vain.
    const QString refusal = JournalWorkbookRefusal(m_rows.size());
    if (!refusal.isEmpty()) {
        Mesaj(QStringLiteral("Exporta jurnalul"), refusal, KindEroare, BtnOk);
        return;
    }
    const QString file =
        ChooseSaveFile(this, QStringLiteral("Exporta jurnalul"),
                       QStringLiteral("Foaie de calcul Excel (*.xls)"), QStringLiteral("xls"));
    // An empty name means the save dialog was cancelled.
    if (file.isEmpty())
        return;
    // The name returned by the writer, not the one chosen, is opened, together with its folder.
    const QString written = WriteJournalWorkbook(file, m_filter, m_rows);
    OpenDocument(written, QFileInfo(written).absolutePath());
}

} // namespace kovara
