/*
 * Opens the program's file and folder choosers. Each one first asks the test seam for a prepared
 * answer. When there is one, it records the kind of chooser and its title and skips the dialog.
 * Otherwise it builds a QFileDialog, converts the filter to Qt's form and runs it in detail view,
 * sized to the screen. ChooseSaveFile then completes a name typed without a suffix and asks,
 * defaulting to no, before an existing file is replaced. An empty path means nothing was chosen.
 */
#include "shell/ui/Choosers.h"

#include "shell/MesajRules.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/TestSeam.h"
#include "shell/ui/UiHelpers.h"

#include <QDir>

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

namespace kovara {
namespace {

// "Name|*.ext" (the program's own notation) becomes "Name (*.ext)".
QString qtFilter(const QString &filter)
{
    // For "Document PDF|*.pdf" the bar is at 12 and the result is "Document PDF (*.pdf)"; a filter
    // already in Qt's form, with no bar, comes back unchanged.
    const int bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')');
}

// Qt's own chooser (where the desktop has none): the date column as wide as
// its dates, the list in detail, room for both on a 1024 x 768 screen.
QString run(QFileDialog &dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    // Columns 1 to 3 of every tree view in the dialog fit their contents; column 0 keeps Qt's own
    // sizing.
    for (QTreeView *tree : dialog.findChildren<QTreeView *>())
        for (int column = 1; column < 4; ++column)
            tree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    ResizeWithinScreen(&dialog, QSize(820, 500));
    // Cancel, or an accept with nothing selected, gives the empty text; otherwise the first
    // selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString answered(const QString &kind, const QString &title, bool &fromSeam)
{
    QString path;
    // takeChoice reports whether the seam held an answer and, when it did, puts that answer in
    // path.
    fromSeam = seam::takeChoice(path);
    if (fromSeam)
        seam::recordChooser({kind, title});
    return path;
}

} // namespace

QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &filter)
{
    bool fromSeam = false;
    QString path = answered(QStringLiteral("open"), title, fromSeam);
    if (!fromSeam) {
        QFileDialog dialog(parent, title, QString(), qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        path = run(dialog);
    }
    return path;
}

QString ChooseSaveFile(QWidget *parent, const QString &title, const QString &filter,
                       const QString &defaultSuffix, const QString &replaceQuestion)
{
    bool fromSeam = false;
    QString path = answered(QStringLiteral("save"), title, fromSeam);
    if (!fromSeam) {
        QFileDialog dialog(parent, title, QString(), qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // The program asks about replacing an existing file itself.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        path = run(dialog);
    }
    // This also runs on a seam answer. With suffix "pdf", "/liste/iunie" becomes
    // "/liste/iunie.pdf" while "/liste/iunie.txt" keeps its own, so the existence check below sees
    // the name that will be written.
    if (!path.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    // Any answer other than Da, including the default Nu, gives the empty text as if cancelled;
    // the question's %1 receives the path with the platform's separators.
    if (!path.isEmpty() && QFileInfo::exists(path) &&
        Mesaj(QStringLiteral("Atentionare"), replaceQuestion.arg(QDir::toNativeSeparators(path)), KindAtentie,
              BtnDa | BtnNu, BtnNu) != ResDa)
        return QString();
    return path;
}

QString DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString ChooseFolder(QWidget *parent, const QString &title, const QString &startDir)
{
    bool fromSeam = false;
    QString path = answered(QStringLiteral("folder"), title, fromSeam);
    if (!fromSeam) {
        QFileDialog dialog(parent, title, startDir);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        path = run(dialog);
    }
    return path;
}

} // namespace kovara
