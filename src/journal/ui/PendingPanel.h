#pragma once

// "De rezolvat": what is still pending in the office (journal/Pending.h),
// one line each with its count, its text, the menu path of the window that
// resolves it and a button that opens that window. The windows belong to
// other areas: the panel calls the handlers it is given (the composition
// passes them in) and reads the items again when the window closes.

#include "journal/Pending.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kovara {

struct PendingHandlers
{
    std::function<void(const PendingItem &)>
        numbering; // the request list's numbering, on the item's requests
    std::function<void(int month, int year)> ministryReport; // the ministry report's month dialog
    std::function<void(int semester, int year)> statistics;  // the semester statistics dialog
    std::function<void()> backup;                            // the backup window
};

class PendingPanel : public QDialog
{
    Q_OBJECT
public:
    // `find` reads what is pending now (fails with kovara::Error).
    PendingPanel(std::function<QList<PendingItem>()> find, PendingHandlers handlers,
                 QWidget *parent = nullptr);

    QLabel *heading;       // "De rezolvat"
    QPushButton *closeBut; // "Inchide"

    // Reads the items again and lays out their lines.
    void refresh();
    // Shows the lines of these items.
    void showItems(const QList<PendingItem> &items);
    const QList<PendingItem> &items() const { return m_items; }

    // The button of line i (in the order of items()).
    QPushButton *lineButton(int i) const { return m_buttons.value(i); }
    QLabel *lineCount(int i) const { return m_counts.value(i); }
    QLabel *lineText(int i) const { return m_texts.value(i); }

    // At the start of the program: reads the items and shows the panel
    // modally only when something is pending; true when it was shown.
    // A failure to read is not shown here (the windows report it).
    bool showWhenPending();
    // "De rezolvat" of the main window: reads the items and shows the panel.
    void Open();

    // The caption of a line's button and the count as its line shows it.
    static QString buttonCaption(const PendingItem &item);
    static QString countText(const PendingItem &item);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void run(const PendingItem &item);
    void focusFirstLine();
    void clearLines();
    void fitHeight();

    std::function<QList<PendingItem>()> m_find;
    PendingHandlers m_handlers;
    QList<PendingItem> m_items;
    QVBoxLayout *m_lines;
    QLabel *m_nothing;
    QList<QWidget *> m_rows;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_counts;
    QList<QLabel *> m_texts;
};

} // namespace kovara
