/*
 * A bold-captioned tool button with a 48-pixel picture above its caption and a tool tip, reachable
 * by Tab and click, fixed at 84 pixels high; setPicture keeps the picture's path and reloads the
 * icon.
 */
#include "widgets/PictureButton.h"

#include <algorithm>

namespace kovara {

PictureButton::PictureButton(const QString &caption, const QString &picture, const QString &hint,
                             QWidget *parent)
    : QToolButton(parent)
{
    setText(caption);
    setToolTip(hint);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(48, 48));
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // The icon is set before the size is fixed, so sizeHint counts it.
    setPicture(picture);
    // Wide enough for its caption in bold ("Administrare"), whatever the font.
    setFixedSize(std::max(104, sizeHint().width()), 84);
}

void PictureButton::setPicture(const QString &picture)
{
    m_picture = picture;
    setIcon(QIcon(picture));
}

} // namespace kovara
