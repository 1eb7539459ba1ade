/*
 * An entry field for personal numeric codes whose keys go through the shared edit rules instead of
 * QLineEdit's own handling. Right of the typed digits, in the disabled text colour, it paints the
 * birth date and sex of a complete valid code. updateInfo recomputes that hint on each text change
 * and mirrors it in the tool tip; the size hints reserve room for the full code and the widest
 * hint.
 */
#include "widgets/CNPEdit.h"

#include "base/Dates.h"
#include "shell/CNP.h"
#include "shell/EditRules.h"
#include "widgets/FieldState.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kovara {

CNPEdit::CNPEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(CnpMaxLength);
    closeSideEntrances(this);
    connect(this, &QLineEdit::textChanged, this, &CNPEdit::updateInfo);
}

bool CNPEdit::Corect() const
{
    return kovara::Corect(text(), m_acceptGol);
}

QDate CNPEdit::NascutLa() const
{
    return kovara::NascutLa(text());
}

QString CNPEdit::Sex() const
{
    return kovara::Sex(text());
}

QString CNPEdit::infoText() const
{
    return m_info;
}

void CNPEdit::updateInfo()
{
    const QString t = text();
    QString info;
    // The hint appears only for a full-length code that Corect accepts: the date by FormatDate,
    // then ", " and the sex when Sex returns one.
    if (t.size() == CnpMaxLength && kovara::Corect(t)) {
        info = FormatDate(kovara::NascutLa(t));
        if (const QString sex = kovara::Sex(t); !sex.isEmpty())
            info += QStringLiteral(", ") + sex;
    }
    // An unchanged hint skips the tool tip reset and the repaint on keystrokes that do not alter
    // it.
    if (info == m_info)
        return;
    m_info = info;
    setToolTip(m_info);
    update();
}

int CNPEdit::infoWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000, masculin")) + 8;
}

QSize CNPEdit::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    // The width of CnpMaxLength zeros, plus the widest hint with its 8 pixels, plus 24 pixels of
    // margin.
    const int needed =
        fontMetrics().horizontalAdvance(QString(CnpMaxLength, QLatin1Char('0'))) + infoWidth() + 24;
    size.setWidth(qMax(size.width(), needed));
    return size;
}

QSize CNPEdit::minimumSizeHint() const
{
    // Never narrower than the digits and the whole hint beside them.
    QSize size = QLineEdit::minimumSizeHint();
    // The minimum takes the full hint width, so a layout cannot squeeze the field below digits
    // plus hint.
    size.setWidth(qMax(size.width(), sizeHint().width()));
    return size;
}

namespace {

QRect infoArea(const CNPEdit *edit, const QStyleOptionFrame &option)
{
    const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int digits = edit->fontMetrics().horizontalAdvance(edit->text());
    // The area starts 10 pixels past the typed text and stops 2 short of the contents' right edge,
    // so it narrows as digits are typed.
    return inner.adjusted(digits + 10, 0, -2, 0);
}

} // namespace

bool CNPEdit::infoFits() const
{
    if (m_info.isEmpty())
        return true;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return infoArea(this, option).width() >= fontMetrics().horizontalAdvance(m_info);
}

void CNPEdit::keyPressEvent(QKeyEvent *event)
{
    if (isNavigationKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Ignored window keys travel on to the parent, so the window still receives them.
    if (isWindowKey(event)) {
        event->ignore();
        return;
    }
    // Every other key becomes a new field state through cnpKey and is accepted, so QLineEdit never
    // inserts it itself.
    const EditKey key = classifyKey(event->key(), event->modifiers());
    applyState(this, cnpKey(stateOf(this), key));
    event->accept();
}

void CNPEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (m_info.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Right of the typed digits; in a field too narrow for it the tool tip
    // still tells.
    const QRect area = infoArea(this, option);
    // In an area narrower than a date nothing is painted; otherwise the hint is drawn
    // right-aligned and elided to the area.
    if (area.width() < fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")))
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QString shown = painter.fontMetrics().elidedText(m_info, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, shown);
}

} // namespace kovara
