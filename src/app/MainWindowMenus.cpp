// The two drop-down menus of the main window, entry by entry.

#include "app/MainWindow.h"
#include "base/Error.h"
#include "shell/MenuPaths.h"
#include "shell/ui/ErrorDisplay.h"

#include <QAction>
#include <QMenu>

namespace kovara {
namespace {

// Reuses an existing submenu with this title, so paths that share a prefix land in one submenu;
// the first path with a new title creates it.
QMenu *subMenu(QMenu *parent, const QString &title)
{
    for (QAction *a : parent->actions()) {
        if (a->menu() && a->text() == title)
            return a->menu();
    }
    return parent->addMenu(title);
}

// The last path element must match a leaf, and a submenu there yields null; earlier elements must
// match submenus. An entry with the right text but the wrong kind is skipped, and the search goes
// on.
QAction *findIn(QMenu *menu, const QStringList &path, int from)
{
    for (QAction *a : menu->actions()) {
        if (a->text() != path[from])
            continue;
        if (from + 1 == path.size())
            return a->menu() ? nullptr : a;
        if (a->menu())
            return findIn(a->menu(), path, from + 1);
    }
    return nullptr;
}

// A leaf waits, disabled, for the work behind it.
void addLeaf(QMenu *menu, const QString &title)
{
    QAction *action = menu->addAction(title);
    action->setEnabled(false);
}

} // namespace

// In a report path, element 0 is the top menu, the middle elements are nested submenus and the
// last is the leaf. For example, the four-element "Creare DBF" path gives two nested submenus.
// Form paths are flat: only their last element is used.
void MainWindow::buildMenus()
{
    for (const QStringList &path : ReportMenuPaths()) {
        QMenu *menu = RapoarteMenu;
        for (int i = 1; i + 1 < path.size(); ++i)
            menu = subMenu(menu, path[i]);
        addLeaf(menu, path.last());
    }
    for (const QStringList &path : FormMenuPaths())
        addLeaf(FormulareMenu, path.last());
}

QAction *MainWindow::menuAction(const QStringList &path) const
{
    // path[0] chooses the menu and the search starts at index 1, so a path shorter than two names
    // no entry.
    if (path.size() < 2)
        return nullptr;
    if (path.first() == QLatin1String("Rapoarte"))
        return findIn(RapoarteMenu, path, 1);
    if (path.first() == QLatin1String("Formulare"))
        return findIn(FormulareMenu, path, 1);
    return nullptr;
}

QList<QStringList> MainWindow::menuPaths() const
{
    return ReportMenuPaths() + FormMenuPaths();
}

void MainWindow::setCommand(const QStringList &path, std::function<void()> command)
{
    QAction *action = menuAction(path);
    if (!action)
        throw Error(QStringLiteral("Meniul nu are comanda \"%1\".").arg(path.join(QStringLiteral(" > "))));
    // Drops earlier connections, so setting a command again replaces it instead of running both;
    // an empty command leaves the entry disabled.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [command] { RunCommand(command); });
    action->setEnabled(bool(command));
}

} // namespace kovara
