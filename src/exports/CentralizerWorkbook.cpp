/*
 * Exports the centralizing situation of layette dispositions for a period as a one-sheet workbook.
 * ExportCentralizer has CentralizerRows build the work table E4.dbf beside the program, and it
 * refuses a period with no rows before any file name is chosen. WriteCentralizer then walks the
 * rows once into a WorkbookWriter. It finishes with a total and the mayor's signature below the
 * data. The work table is finished only after the workbook has read every row, and the workbook is
 * saved after that under the corrected .xls name. Errors from the work table being in use come
 * back as a refusal under the export's title.
 */
#include "base/FileNames.h"
#include "base/Paths.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "data/Settings.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "exports/Workbooks.h"
#include "listings/SharedRows.h"
#include "shell/Formats.h"
#include "shell/NumberedFile.h"
#include "shell/SelectionChecks.h"
#include "shell/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace kovara {
namespace {

// Title used by every refusal this export raises.
const QString kTitle = QStringLiteral("Export Centralizator");

// The centralizer as its listing: the three heading rows boxed and repeated
// on every page, one ruled row per child, landscape on the width of a page.
void WriteCentralizer(WorkbookWriter &book, Query &rows, const MunicipalityConstants &k)
{
    book.addSheet(QStringLiteral("Centralizator"));
    const PaperFonts font = AddPaperFonts(book, QStringLiteral("Arial"));
    // Widths for columns 1 to 7, in column order; the length must match the loop bound of 7.
    const int widths[] = {31, 15, 10, 30, 16, 25, 8};
    for (int c = 0; c < 7; ++c)
        book.setColumnWidth(c + 1, widths[c]);
    auto format = [&book](int f, CellAlign a, std::uint8_t sides = 0,
                          NumberFormat n = NumberFormat::General) {
        return book.addFormat(CellFormat{f, a, sides, n, false});
    };

    const int left = format(font.bold, CellAlign::Left), right = format(font.bold, CellAlign::Right);
    const int centre = format(font.bold, CellAlign::Centre);
    book.setText(1, 1, QStringLiteral("ROMANIA"), left);
    book.setText(2, 1, QStringLiteral("JUDETUL ") + k.JUDET, left);
    book.setText(3, 1, TownHallHeading(k.PRIMARIA), left);
    book.setText(5, 4, QStringLiteral("SITUATIA CENTRALIZATOARE"), format(font.title, CellAlign::Centre));
    book.setText(6, 4,
                 QStringLiteral("privind dispozitiile primarului si beneficiarii trusoului pentru nou-n") +
                     QChar(0x0103) + QStringLiteral("scuti"),
                 centre);
    book.setText(1, 7, QStringLiteral("ANEXA NR.2"), right);
    book.setText(2, 7, QStringLiteral("la Instructiuni"), right);

    // The heading: each column a box over three rows.
    const std::uint8_t top = SideTop | SideLeft | SideRight, middle = SideLeft | SideRight,
                       bottom = SideBottom | SideLeft | SideRight;
    // One heading cell: its text, or nullptr for a blank cell, and whether it is bold.
    struct Head
    {
        const char *text; // nullptr: a blank cell
        bool bold;
    };
    const Head head[3][7] = {
        {{"TITULARUL TRUSOULUI", true},
         {"CNP TITULAR", true},
         {"NR.DISP.", true},
         {"NUME SI PRENUME", true},
         {"CNP COPIL", true},
         {"ADRESA TITULARULUI", true},
         {"SUMA", true}},
        {{nullptr, true},
         {"TRUSOU", true},
         {"PRIMAR", true},
         {"COPIL", true},
         {"pt.care se acorda", false},
         {nullptr, false},
         {"LEI", false}},
        {{nullptr, true},
         {nullptr, true},
         {nullptr, true},
         {nullptr, true},
         {"trusoul", false},
         {nullptr, false},
         {nullptr, false}},
    };
    // Row 8 gets the top and side rules, row 9 only the sides, and row 10 the bottom and sides. A
    // cell without text is still written as a blank with the same format, so its column's box
    // stays closed.
    const std::uint8_t sides[3] = {top, middle, bottom};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            const Head &h = head[r][c];
            const int f = format(h.bold ? font.bold : font.regular, CellAlign::Left, sides[r]);
            if (h.text)
                book.setText(8 + r, c + 1, QString::fromLatin1(h.text), f);
            else
                book.setBlank(8 + r, c + 1, f);
        }

    const int text = format(font.regular, CellAlign::Left, AllSides);
    const int code = format(font.regular, CellAlign::Right, AllSides, NumberFormat::Text);
    const int number = format(font.regular, CellAlign::Right, AllSides, NumberFormat::Whole);
    const int money = format(font.regular, CellAlign::Right, AllSides, NumberFormat::TwoDecimals);
    int row = 10;
    // Each amount is rounded to a whole number of ten-thousandths before it is added. For example,
    // 150.5 becomes 1505000, and 1505000 + 2000000 gives 350.5 exactly, with no floating-point
    // drift in the sum. Each cell then shows its own rounded amount.
    qint64 total = 0; // in ten-thousandths, as currency values add
    // The first child is written on row 11, just below the three heading rows.
    for (rows.first(); !rows.eof(); rows.next()) {
        ++row;
        book.setText(row, 1, rows.text(QStringLiteral("SUBSEMN")), text);
        book.setText(row, 2, rows.text(QStringLiteral("CNP")), code);
        book.setNumber(row, 3, double(rows.integer(QStringLiteral("NRDISP"))), number);
        book.setText(row, 4, rows.text(QStringLiteral("COPIL")), text);
        book.setText(row, 5, rows.text(QStringLiteral("CNPC")), code);
        book.setText(row, 6, rows.text(QStringLiteral("ADRESA")), text);
        const qint64 amount = std::llround(rows.amount(QStringLiteral("SUMA")) * 10000.0);
        total += amount;
        book.setNumber(row, 7, double(amount) / 10000.0, money);
    }
    // t is the row right after the last child. ExportCentralizer refuses an empty period, so there
    // is at least one data row above it.
    const int t = row + 1;
    // Blank cells on columns 1 to 5 carry a bottom rule, with a left rule on the first, so the
    // table is closed along the total row.
    book.setBlank(t, 1, format(font.regular, CellAlign::Right, SideBottom | SideLeft));
    for (int col = 2; col <= 5; ++col)
        book.setBlank(t, col, format(font.regular, CellAlign::Right, SideBottom));
    book.setText(t, 6, QStringLiteral("TOTAL"), format(font.bold, CellAlign::Left, SideBottom));
    book.setNumber(t, 7, double(total) / 10000.0,
                   format(font.bold, CellAlign::Right, AllSides, NumberFormat::TwoDecimals));
    book.setText(t + 2, 4, QStringLiteral("PRIMAR,"), centre);
    book.setText(t + 3, 4, k.PRIMAR.toUpper(), centre);
    // Covers the heading's first row (8) through the total row.
    book.widenToFit(8, t);

    PageSetup page;
    page.landscape = true;
    page.fitToWidth = true;
    page.left = 0.6;
    page.right = 0.5;
    page.top = 0.4;
    page.bottom = 0.5;
    // Rows 8 to 10 repeat on every page. &P and &N in the footer are the page number and page
    // count.
    page.titleFirstRow = 8;
    page.titleLastRow = 10;
    page.footer = QStringLiteral("&CPagina &P din &N");
    book.setPageSetup(page);
}

} // namespace

// Only WorkTableInUse is turned into a refusal here. Any other exception from the rows, the writer
// or the save passes through unchanged.
QString ExportCentralizer(const Workspace &ws, const QDate &from, const QDate &to, const QString &file)
{
    const QString work = QDir(ws.programDir).filePath(QStringLiteral("E4.dbf"));
    try {
        // The work table stays beside the program until the next export.
        CentralizerRows centralizer(ws.database(), ws.requestTable(), work, WorkTable::AtEnd::Keep, from, to);
        // A period without dispositions never replaces a workbook, nor takes
        // the name of an older one.
        if (centralizer.rows().isEmpty())
            throw SelectionRefusal(kTitle, NoRequestsInPeriodText());
        // FreeNumberedFile is asked for an "XLS" name in the program folder, with -1 passed as its
        // limit.
        const QString target = file.isEmpty() ? FreeNumberedFile(ws.programDir, QStringLiteral("XLS"),
                                                                 QStringLiteral(".xls"), -1)
                                              : file;
        WorkbookWriter book;
        WriteCentralizer(book, centralizer.rows(), ws.constants);
        // Called only after WriteCentralizer has walked the rows, since those rows belong to the
        // centralizer.
        centralizer.finish();
        const QString name = WorkbookFileName(target);
        book.save(name);
        return name;
    } catch (const WorkTableInUse &e) {
        throw ReportRefusal(kTitle, e.message());
    }
}

} // namespace kovara
