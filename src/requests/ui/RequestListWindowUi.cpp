// The controls of the request list window and their places.

#include "requests/RequestList.h"
#include "requests/ui/CereriModel.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/Formats.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/CNPEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kovara {

// Builds the window in three parts: a bold title on top, then a fixed-width left panel of
// selectors, buttons and search fields, beside the request grid that takes the rest of the width.
// The grid's model is built over m_list.
void RequestListWindow::buildUi()
{
    setWindowTitle(ApplicationTitle());
    // Adds maximise and minimise buttons to the flags the window already has, without replacing
    // them.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);

    auto *outer = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Cereri"), this);
    QFont big = header->font();
    big.setBold(true);
    // The title is the default font, bold and six points larger.
    big.setPointSize(big.pointSize() + 6);
    header->setFont(big);
    outer->addWidget(header);

    auto *body = new QHBoxLayout;
    // The stretch factor of 1 gives the body all the height left under the title.
    outer->addLayout(body, 1);
    // The buttons and selectors take the width of their widest text; the
    // list has the rest.
    auto *leftPanel = new QWidget(this);
    auto *left = new QVBoxLayout(leftPanel);
    // Without margins, the panel's fixed width is spent only on its widest control plus the slack
    // added below.
    left->setContentsMargins(0, 0, 0, 0);
    body->addWidget(leftPanel);

    left->addWidget(new QLabel(QStringLiteral("Tipul cererii"), this));
    kindSelector = new QComboBox(this);
    kindSelector->addItems(RequestKindNames());
    kindSelector->setCurrentIndex(0);
    left->addWidget(kindSelector);
    AddBut = PlainButton(QStringLiteral("Adauga cerere"), this);
    ModiBut = PlainButton(QStringLiteral("Modifica cerere"), this);
    DelBut = PlainButton(QStringLiteral("Sterge cerere"), this);
    ListCerere = PlainButton(QStringLiteral("Listeaza cerere"), this);
    IstoricBut = PlainButton(QStringLiteral("Istoric"), this);
    IstoricBut->setVisible(false); // until the window is given the journal
    ExportBut = PlainButton(QStringLiteral("Exporta tabelul"), this);
    NumeroBut = PlainButton(QStringLiteral("Numerotare dispozitii"), this);
    // The buttons stack in this order, top to bottom.
    for (QPushButton *b : {AddBut, ModiBut, DelBut, ListCerere, IstoricBut, ExportBut, NumeroBut})
        left->addWidget(b);

    left->addWidget(new QLabel(QStringLiteral("Anul afisat"), this));
    Anul = new QComboBox(this);
    left->addWidget(Anul);

    left->addWidget(new QLabel(QStringLiteral("Cautare"), this));
    left->addWidget(new QLabel(QStringLiteral("Nume"), this));
    nameSearch = new QLineEdit(this);
    // Search text is limited to 32 characters.
    nameSearch->setMaxLength(32);
    left->addWidget(nameSearch);
    left->addWidget(new QLabel(QStringLiteral("CNP"), this));
    cnpSearch = new CNPEdit(this);
    left->addWidget(cnpSearch);
    // The stretch pushes the close button to the bottom of the panel.
    left->addStretch();
    InchideBut = PlainButton(QStringLiteral("Inchide"), this);
    left->addWidget(InchideBut);
    // The kind selector shows its longest kind whole.
    kindSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    int panelWidth = kindSelector->sizeHint().width();
    // The hidden history button is measured too, so showing it later does not widen the panel. For
    // example, a widest hint of 180 pixels gives a fixed width of 196.
    for (QPushButton *b : {AddBut, ModiBut, DelBut, ListCerere, IstoricBut, ExportBut, NumeroBut, InchideBut})
        panelWidth = std::max(panelWidth, b->sizeHint().width());
    leftPanel->setFixedWidth(panelWidth + 16);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    right->addWidget(new QLabel(QStringLiteral("  Lista cererilor"), this));
    requestGrid = new QTableView(this);
    m_model = new CereriModel(m_list, this);
    requestGrid->setModel(m_model);
    // The grid is read-only, and one whole row is selected at a time.
    requestGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    requestGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    requestGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    requestGrid->setAlternatingRowColors(true);
    requestGrid->verticalHeader()->setVisible(false);
    // Each row is one text line plus six pixels high.
    requestGrid->verticalHeader()->setDefaultSectionSize(requestGrid->fontMetrics().height() + 6);
    requestGrid->horizontalHeader()->setSectionsClickable(true);
    // The user resizes columns by hand. The last column does not stretch, and titles are shown in
    // full rather than elided.
    requestGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    requestGrid->horizontalHeader()->setStretchLastSection(false);
    requestGrid->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    requestGrid->setWordWrap(false);
    // Tab leaves the grid for the buttons and selectors; arrows move in it.
    requestGrid->setTabKeyNavigation(false);
    requestGrid->horizontalHeader()->setHighlightSections(false);
    // The titles' menu hides and shows columns.
    requestGrid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The band bar is built over the grid and placed directly above it.
    Bands = new BandBar(requestGrid, this);
    right->addWidget(Bands);
    right->addWidget(requestGrid, 1);
}

} // namespace kovara
