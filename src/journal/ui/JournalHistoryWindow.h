#pragma once

// The history of one request: every event of the journal that names it,
// newest first, each with its lines ("SUBSEMN: POPESCU ION → POPESCU
// IOAN"). Opened from the request list's "Istoric".

#include "journal/JournalEvents.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kovara {

class JournalHistoryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit JournalHistoryWindow(QWidget *parent = nullptr);

    QLabel *requestLine; // which request: number, date, applicant
    QTreeWidget *events; // one item per event, its lines under it
    QLabel *emptyNote;   // shown when the request has no event
    QPushButton *InchideBut;

    // Shows the history of the request `id` of the program's data folder
    // modally; returns when the window closes.
    void Open(qint64 id);
    // Everything Open does before showing the window, on `ws`.
    void load(const Workspace &ws, qint64 id);

private:
    void fitToContents();
};

} // namespace kovara
