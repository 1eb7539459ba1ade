#pragma once

// The workbooks of the papers the office hands on: the layette centralizer,
// the monthly report for the labour ministry and the treasury annex 2. They
// are written in the Excel 97 form (BIFF8, through the workbook engine's
// WorkbookWriter), which Excel and LibreOffice both print as they are laid
// out: ruled cells, bold headings repeated on every page, columns as wide as
// their longest text, codes shown whole. Each function writes the file and
// returns its path; the window then opens it with the desktop's application.

#include "data/Workspace.h"
#include "engines/workbook/WorkbookWriter.h"
#include "exports/TreasuryFile.h"

#include <QDate>
#include <QString>

namespace kovara {

// The name a workbook is written under: "file.xls" (any case) as it is,
// another extension replaced by ".XLS", a missing one added.
QString WorkbookFileName(const QString &file);

// The three fonts every paper's workbook starts with, in this order:
// regular, bold and a larger bold title.
struct PaperFonts
{
    int regular, bold, title;
};
PaperFonts AddPaperFonts(WorkbookWriter &book, const QString &face);

// Centralizer export of the layettes whose disposition is dated from
// `from` to `to`: fills the work table E4.dbf beside the program (left
// there until the next export), writes the workbook to `file` or, when it
// is empty, to the first free XLS<N>.xls beside the program.
// Refused (title "Export Centralizator") when E4.dbf is in use, and
// (SelectionRefusal, "Nu exista cereri in perioada aleasa") when the period
// holds no disposition, before any workbook is chosen or written.
QString ExportCentralizer(const Workspace &ws, const QDate &from, const QDate &to, const QString &file = {});

// The ministry report of the newborn allowances paid for month/year, to
// `file` or to the first free XLS<N>.xls (N up to 1000; refused with
// "Nu pot scrie in ...!", title "Generare XLS", when none is free). A
// request whose CNP or CNP1 is not a number is refused by name (title
// "Generare XLS") before any file is chosen or written, and so is a
// workspace whose constants name no county ("Judetul de la Administrare este
// incorect !").
QString ExportMinistry(const Workspace &ws, int month, int year, const QString &file = {});

// The treasury annex 2 of a treasury file as a workbook, to `file` or to
// the first free Anx2<N>.xls beside the program.
QString ExportAnnex2(const Workspace &ws, const QString &treasuryFile, const QDate &transfer,
                     const QString &file = {});
// Writes the annex 2 sheet into `book`.
void WriteAnnex2Workbook(WorkbookWriter &book, const TreasuryLabels &labels, const QList<Annex2Row> &rows);

} // namespace kovara
