#pragma once

// The journal of a period, opened from the administration window: the
// rows of the events between two dates, of every kind or of one, in a
// table; the same rows as a printed listing (through the preview) and as
// an .xls workbook the user names.

#include "data/Workspace.h"
#include "journal/JournalEvents.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kovara {

class DateField;
class JournalRowsModel;

class JournalWindow : public QDialog
{
    Q_OBJECT
public:
    explicit JournalWindow(QWidget *parent = nullptr);

    DateField *startDate; // "De la"; 29 days before today at creation
    DateField *endDate;   // "Pana la"; today at creation
    QComboBox *kindBox;   // "Toate", then the kinds by name
    QPushButton *AfiseazaBut;
    QTableView *rowsGrid;
    QLabel *countLine; // how many events and rows, or that there are none
    QPushButton *ListeazaBut;
    QPushButton *ExportaBut;
    QPushButton *InchideBut;

    // Shows the journal of the program's data folder modally; returns when
    // the window closes.
    void Open();
    // Everything Open does before showing the window, on `ws`.
    void load(const Workspace &ws);

    // The period and kind chosen; false (the field pointed at) when the
    // period is not one.
    bool chosen(JournalFilter &filter);
    const QList<JournalRow> &rows() const { return m_rows; }

    // "Afiseaza": the rows of the chosen period and kind.
    void AfiseazaClick();
    // "Listeaza": the listing of the rows shown, in the preview.
    void ListeazaClick();
    // "Exporta in Excel": the rows into an .xls file the user names.
    void ExportaClick();

private:
    bool reread();

    Workspace m_ws;
    JournalFilter m_filter;
    QList<JournalRow> m_rows;
    JournalRowsModel *m_model;
};

} // namespace kovara
