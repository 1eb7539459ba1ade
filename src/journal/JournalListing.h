#pragma once

// The journal on paper and in a workbook: the rows of a period as a listing
// of the report engine (landscape, one line per row, the event's date, time,
// kind and author on its first row only) and as an .xls sheet written by
// the native XLS writer. The journal window and kovara-cli both go through
// here.

#include "data/Settings.h"
#include "engines/report/ReportPages.h"
#include "journal/JournalEvents.h"

#include <QString>

namespace kovara {

// "Perioada: 01.11.2026 - 30.11.2026", "Perioada: de la 01.11.2026",
// "Perioada: pana la ...", "Toata perioada".
QString JournalPeriodText(const JournalFilter &filter);
// "Evenimente: Toate" or the kind's name; the request when one is chosen.
QString JournalChoiceText(const JournalFilter &filter);

// The layout "JURNAL", its labels set at run time named.
report::Layout JournalLayout();

// The listing of `rows` (in the order written), chosen by `filter`.
report::ReportDocument JournalListing(const MunicipalityConstants &constants, const JournalFilter &filter,
                                      const QList<JournalRow> &rows);

// The rows an .xls sheet of the journal takes (under its title and header),
// and the refusal of more (empty when `rows` fit).
int JournalSheetRows();
QString JournalWorkbookRefusal(qsizetype rows);

// Writes the rows into the workbook `file` (whole or not at all) and
// returns its name as written. More rows than a sheet takes are refused
// (kovara::Error) before anything is written.
QString WriteJournalWorkbook(const QString &file, const JournalFilter &filter, const QList<JournalRow> &rows);

} // namespace kovara
