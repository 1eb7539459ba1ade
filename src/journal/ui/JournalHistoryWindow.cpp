/*
 * Shows, in a modal dialog, the journal events of one request as a tree: each event is a bold
 * top-level item with its changed lines as children. load reads the rows through ReadJournal with
 * only the request set in the filter, groups them with JournalEntries, reverses them and rebuilds
 * the tree. Open does this on the program's workspace and then runs exec. fitToContents then sizes
 * the window from the request line and every item's text.
 */
#include "journal/ui/JournalHistoryWindow.h"

#include "data/Workspace.h"
#include "shell/Formats.h"
#include "shell/ui/Keyboard.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kovara {

JournalHistoryWindow::JournalHistoryWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JournalHistoryWindow"));
    setWindowTitle(QStringLiteral("Istoricul cererii"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    auto *header = new QLabel(QStringLiteral("Istoricul cererii"), this);
    QFont big = header->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    header->setFont(big);
    requestLine = new QLabel(this);
    requestLine->setTextInteractionFlags(Qt::TextSelectableByMouse);

    events = new QTreeWidget(this);
    events->setColumnCount(1);
    events->setHeaderHidden(true);
    events->setRootIsDecorated(true);
    events->setItemsExpandable(true);
    events->setUniformRowHeights(true);
    events->setTextElideMode(Qt::ElideNone);
    events->setWordWrap(false);
    // Columns are sized to their contents and never elided, so long lines widen the tree rather
    // than being cut.
    events->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    events->header()->setStretchLastSection(false);
    events->setSelectionMode(QAbstractItemView::SingleSelection);

    emptyNote = new QLabel(this);
    emptyNote->setVisible(false);

    InchideBut = new QPushButton(QStringLiteral("Inchide"), this);
    InchideBut->setAutoDefault(false);
    connect(InchideBut, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(InchideBut);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(requestLine);
    layout->addWidget(events, 1);
    layout->addWidget(emptyNote);
    layout->addLayout(bottom);
    setTabOrder(events, InchideBut);
    KeyboardRules::attach(this);
}

void JournalHistoryWindow::Open(qint64 id)
{
    load(ProgramWorkspace(), id);
    exec();
}

void JournalHistoryWindow::load(const Workspace &ws, qint64 id)
{
    JournalFilter filter;
    filter.request = id;
    // When ReadJournal gives no value the list is empty, and the window shows the empty note
    // instead of the tree.
    const QList<JournalRow> rows =
        ReadJournal(ws.database(), ws.dataDir, filter).value_or(QList<JournalRow>{});
    requestLine->setText(JournalRequestText(ws, id, rows));

    events->clear();
    QList<JournalEntry> entries = JournalEntries(rows);
    std::reverse(entries.begin(), entries.end()); // newest first
    QFont bold = events->font();
    bold.setBold(true);
    for (const JournalEntry &entry : entries) {
        // Every event here is of this request: the heading need not say it.
        JournalEntry shown = entry;
        shown.request = 0;
        auto *item = new QTreeWidgetItem(events, {JournalHeading(shown)});
        item->setFont(0, bold);
        // A row that names no column and has neither an old nor a new value gets no line under its
        // event.
        for (const JournalRow &row : entry.rows)
            if (!row.column.isEmpty() || !row.before.isEmpty() || !row.after.isEmpty())
                new QTreeWidgetItem(item, {JournalLineText(entry, row)});
    }
    events->expandAll();
    // The newest event is selected, so keyboard navigation starts at the top.
    if (events->topLevelItemCount() > 0)
        events->setCurrentItem(events->topLevelItem(0));
    emptyNote->setText(QStringLiteral("Jurnalul nu are evenimente pentru aceasta cerere."));
    emptyNote->setVisible(entries.isEmpty());
    // Tree and note are shown one at a time. With no event, focus goes to Inchide, because the
    // hidden tree cannot take it.
    events->setVisible(!entries.isEmpty());
    fitToContents();
    (entries.isEmpty() ? static_cast<QWidget *>(InchideBut) : events)->setFocus();
}

void JournalHistoryWindow::fitToContents()
{
    // As wide as the longest line (within the screen), so that no text is
    // cut; a scroll bar for what the screen cannot hold.
    const QFontMetrics bold(events->font());
    int widest = fontMetrics().horizontalAdvance(requestLine->text());
    int lines = 0;
    for (QTreeWidgetItemIterator it(events); *it; ++it, ++lines) {
        // Child lines sit two indentation steps in, top-level items one.
        const int indent = (*it)->parent() ? events->indentation() * 2 : events->indentation();
        QFont f = (*it)->font(0);
        widest = std::max(widest, QFontMetrics(f).horizontalAdvance((*it)->text(0)) + indent);
    }
    // Without a primary screen, a 1280x1024 area is assumed.
    const QRect screen =
        (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                          : QRect(0, 0, 1280, 1024));
    // Example: 10 items with a row height of 20 give 10*20+180 = 380 pixels, kept between 320 and
    // the screen height less 60. The width is the widest line plus 80, at least 560 and at most
    // the screen width less 40.
    const int rowHeight = bold.height() + 4;
    const int width = std::clamp(widest + 80, 560, screen.width() - 40);
    const int height = std::clamp(lines * rowHeight + 180, 320, screen.height() - 60);
    resize(width, height);
}

} // namespace kovara
