/*
 * Sets up application-wide behaviour for hints and date fields, and brings the program's window to
 * the front. SetUpTooltips and FixDateFields each install one event filter on qApp, parented to it
 * so it lives as long as the application; a function-local static keeps a second call from
 * installing a second filter. Both need qApp to exist first. BringForward picks the main window
 * when it is shown, the startup window otherwise, then raises any visible modal window above it.
 */
#include "app/Startup.h"

#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "shell/Formats.h"

#include <QApplication>
#include <QDateEdit>
#include <QHelpEvent>
#include <QToolTip>

namespace kovara {
namespace {

// Shows every hint for 5000 ms.
class TooltipTimer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false lets Qt handle every other event and object as usual.
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A widget without a hint goes on to Qt's own handling.
        if (widget->toolTip().isEmpty())
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        // The empty QRect ties the hint to no area of the widget. Returning true stops Qt from
        // showing the hint again with its own timeout.
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), 5000);
        return true;
    }
};

// Gives date fields that kept the locale's format the program's own.
class DateFieldFormat : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *edit = qobject_cast<QDateEdit *>(watched);
            // Only a field still on the locale's short format is changed, so a format set
            // elsewhere stays. Polish comes before the first show.
            if (edit && edit->displayFormat() == edit->locale().dateFormat(QLocale::ShortFormat))
                edit->setDisplayFormat(ShortDateFormat());
        }
        return false;
    }
};

} // namespace

void SetUpTooltips()
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
    // Appended, so a style sheet set earlier is kept; styles that ignore the palette still follow
    // the sheet.
    qApp->setStyleSheet(qApp->styleSheet() +
                        QStringLiteral("QToolTip { background-color: white; color: black;"
                                       " border: 1px solid #808080; }"));
    static TooltipTimer *timer = nullptr;
    if (!timer) {
        timer = new TooltipTimer(qApp);
        qApp->installEventFilter(timer);
    }
}

void FixDateFields()
{
    static DateFieldFormat *filter = nullptr;
    if (!filter) {
        filter = new DateFieldFormat(qApp);
        qApp->installEventFilter(filter);
    }
}

void BringForward(const ProgramWindows &windows)
{
    // When the main window is hidden, the startup window is the one brought forward.
    QWidget *target = windows.main && windows.main->isVisible() ? static_cast<QWidget *>(windows.main)
                                                                : static_cast<QWidget *>(windows.startup);
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
    // A window open over it (the request list, a dialog) is where the clerk
    // works: it comes forward on top.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != target && modal->isVisible()) {
        if (modal->isMinimized())
            modal->showNormal();
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace kovara
