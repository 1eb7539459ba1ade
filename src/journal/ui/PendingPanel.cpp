/*
 * Builds the modal "De rezolvat" dialog: a coloured heading band, one framed line per pending
 * item, a close button and a status strip. Items come from the `find` callable given at
 * construction, and showItems rebuilds the lines from them. Each line's button calls run, which
 * passes the item to its handler in PendingHandlers and then, while the dialog is still visible,
 * reads the items again through refresh. The lists m_rows, m_buttons, m_counts and m_texts are
 * filled and cleared together in item order, so index i in each belongs to the same line.
 * fitHeight and resizeEvent keep the minimum height at what the wrapped texts need at the current
 * width.
 */
#include "journal/ui/PendingPanel.h"

#include "base/Error.h"
#include "shell/Formats.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "widgets/GradientPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kovara {
namespace {

// Plain-text format shows markup characters in item texts as they are; word wrap lets a long text
// take more lines, which is what makes the layout's height depend on its width.
QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

PendingPanel::PendingPanel(std::function<QList<PendingItem>()> find, PendingHandlers handlers,
                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_find(std::move(find))
    , m_handlers(std::move(handlers))
{
    setObjectName(QStringLiteral("PendingPanel"));
    setWindowTitle(ApplicationTitle());
    setModal(true);

    auto *band = new GradientPanel(this);
    band->setColors(QColor(0xE1, 0xDE, 0xFA), QColor(0x81, 0xA2, 0xD3));
    heading = new QLabel(QStringLiteral("De rezolvat"), band);
    heading->setObjectName(QStringLiteral("heading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(12, 10, 12, 10);
    bandLayout->addWidget(heading);

    // The empty-list label stays first in m_lines for the dialog's whole life; showItems only
    // toggles it and adds the item frames after it.
    m_nothing = label(QStringLiteral("Nu este nimic de rezolvat."), this);
    m_nothing->hide();
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(8);
    m_lines->addWidget(m_nothing);

    closeBut = new QPushButton(QStringLiteral("Inchide"), this);
    // Not auto-default, so taking the focus does not make this button the dialog's default button.
    closeBut->setAutoDefault(false);
    closeBut->setMinimumWidth(90);
    // Accepting ends the exec() started by Open or showWhenPending.
    connect(closeBut, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeBut);

    auto *status = new QLabel(QStringLiteral("ESC - Iesire"), this);
    status->setFrameShape(QFrame::StyledPanel);
    status->setContentsMargins(4, 1, 4, 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 10);
    body->setSpacing(10);
    body->addLayout(m_lines);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body);
    layout->addWidget(status);
    setMinimumWidth(640);

    KeyboardRules::attach(this); // Esc closes
}

QString PendingPanel::buttonCaption(const PendingItem &item)
{
    switch (item.kind) {
    case PendingKind::Dispositions:
        return QStringLiteral("Numerotare dispozitii");
    case PendingKind::MinistryReport:
        return QStringLiteral("Raportare Ministerul Muncii");
    case PendingKind::Statistics:
        return QStringLiteral("Situatie statistica semestriala");
    case PendingKind::Backup:
        return QStringLiteral("Salvare");
    }
    return {};
}

QString PendingPanel::countText(const PendingItem &item)
{
    // A backup item whose lastBackup tests false shows "-" instead of a number; every other item
    // shows its count.
    if (item.kind == PendingKind::Backup && !item.lastBackup)
        return QStringLiteral("-");
    return QString::number(item.count);
}

void PendingPanel::clearLines()
{
    // A line's button may be the sender of the click being handled.
    for (QWidget *row : std::as_const(m_rows)) {
        m_lines->removeWidget(row); // out of the layout at once: the height is its lines' alone
        row->hide();
        row->deleteLater();
    }
    // All four lists are emptied together so they stay index-aligned with m_items.
    m_rows.clear();
    m_buttons.clear();
    m_counts.clear();
    m_texts.clear();
}

void PendingPanel::showItems(const QList<PendingItem> &items)
{
    clearLines();
    // m_items is replaced before the lines are built, so items() and lineButton(i) describe the
    // same order.
    m_items = items;
    m_nothing->setVisible(items.isEmpty());
    QWidget *previous = nullptr;
    for (const PendingItem &item : items) {
        auto *row = new QFrame(this);
        row->setFrameShape(QFrame::StyledPanel);
        auto *count = new QLabel(countText(item), row);
        QFont big = count->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 1.6);
        count->setFont(big);
        count->setStyleSheet(QStringLiteral("color: #365F9C;"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each count label is at least four digits wide in its enlarged font, so counts up to 9999
        // share one column width across the lines.
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        auto *text = label(item.text, row);
        text->setMinimumWidth(360);
        auto *where = label(item.where, row);
        QPalette grey = where->palette();
        grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        where->setPalette(grey);
        auto *button = new QPushButton(buttonCaption(item), row);
        button->setAutoDefault(false);
        button->setToolTip(item.where);
        button->setMinimumWidth(button->sizeHint().width());

        auto *words = new QVBoxLayout;
        words->setSpacing(2);
        words->addWidget(text);
        words->addWidget(where);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 6, 8, 6);
        line->setSpacing(12);
        line->addWidget(count);
        // Stretch factor 1 gives the spare width to the text and menu path; the count and the
        // button keep their own widths.
        line->addLayout(words, 1);
        line->addWidget(button);
        m_lines->addWidget(row);

        // The item is captured by value: the connection does not depend on m_items, which the next
        // showItems replaces.
        const PendingItem copy = item;
        connect(button, &QPushButton::clicked, this, [this, copy] { run(copy); });
        // Tab order follows item order; closeBut is chained after the last button below, and with
        // no items the default order stays.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
        m_rows << row;
        m_buttons << button;
        m_counts << count;
        m_texts << text;
    }
    if (previous)
        setTabOrder(previous, closeBut);
    fitHeight();
    focusFirstLine();
}

void PendingPanel::fitHeight()
{
    // The wrapped texts need more height as the panel narrows: the panel is
    // never lower than its lines need at its width.
    QLayout *outer = layout();
    // Invalidating and activating first makes the measurement include the lines just added or
    // removed.
    outer->invalidate();
    outer->activate();
    // The width measured is never below the minimum size hint, so a not-yet-shown dialog is
    // measured at a width it can actually have.
    const int w = std::max(width(), minimumSizeHint().width());
    const int needed =
        outer->hasHeightForWidth() ? outer->totalHeightForWidth(w) : outer->totalSizeHint().height();
    setMinimumHeight(needed);
    // While hidden the size is always set, so the first show uses it; while visible it only grows.
    // Example: needed 300 with height 250 resizes to 300, with height 400 the height stays.
    if (height() < needed || !isVisible())
        resize(w, needed);
}

void PendingPanel::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    QLayout *outer = layout();
    if (outer && outer->hasHeightForWidth()) {
        // Each new width gives a new minimum height: narrowing wraps the texts onto more lines.
        const int needed = outer->totalHeightForWidth(width());
        if (needed != minimumHeight())
            setMinimumHeight(needed);
        // Grown once this resize is over (a window is not resized from
        // inside its own resize).
        if (height() < needed)
            QTimer::singleShot(0, this, [this] {
                // The check is repeated when the timer fires, since further resizes may have
                // happened in between.
                if (QLayout *l = layout(); l && height() < l->totalHeightForWidth(width()))
                    resize(width(), l->totalHeightForWidth(width()));
            });
    }
}

void PendingPanel::focusFirstLine()
{
    // With no lines the focus goes to closeBut.
    QWidget *first = m_buttons.isEmpty() ? static_cast<QWidget *>(closeBut) : m_buttons.first();
    // With the focus mark, which a button has no other sign of: one Enter
    // opens the first line's window.
    if (isVisible())
        KeyboardRules::focusByKeyboard(first);
    else
        first->setFocus(Qt::OtherFocusReason);
}

void PendingPanel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    focusFirstLine();
}

void PendingPanel::refresh()
{
    // Without a `find` callable the panel shows the empty-list label.
    showItems(m_find ? m_find() : QList<PendingItem>{});
}

void PendingPanel::run(const PendingItem &item)
{
    RunCommand([&] {
        switch (item.kind) {
        case PendingKind::Dispositions:
            if (m_handlers.numbering)
                m_handlers.numbering(item);
            break;
        case PendingKind::MinistryReport:
            if (m_handlers.ministryReport)
                m_handlers.ministryReport(item.months.value(0, 1), item.year);
            break;
        case PendingKind::Statistics:
            if (m_handlers.statistics)
                m_handlers.statistics(item.semester, item.year);
            break;
        case PendingKind::Backup:
            if (m_handlers.backup)
                m_handlers.backup();
            break;
        }
    });
    // What the window did is read again (a restore may have ended the run).
    if (isVisible())
        RunCommand([this] { refresh(); });
}

bool PendingPanel::showWhenPending()
{
    QList<PendingItem> found;
    try {
        // Only kovara::Error is caught; any other exception from `find` leaves this method.
        found = m_find ? m_find() : QList<PendingItem>{};
    } catch (const Error &) {
        return false; // the start goes on; the windows report what they cannot read
    }
    // Nothing pending: returns false without showing the dialog.
    if (found.isEmpty())
        return false;
    showItems(found);
    exec();
    return true;
}

void PendingPanel::Open()
{
    // Unlike showWhenPending, the dialog is shown even when nothing is pending, with the
    // empty-list label.
    refresh();
    exec();
}

} // namespace kovara
