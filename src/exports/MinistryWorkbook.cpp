/*
 * Exports the monthly report for the ministry as a workbook, one row per request, with a single
 * bold heading row that repeats on every page. ExportMinistry first requires a county number,
 * opens the month's rows and checks that every applicant and child code is all digits. Only then
 * does it choose a file name. WriteMinistry rewinds the same query and writes the rows. After the
 * save returns, the export is recorded in the journal with the month and the file written.
 */
#include "base/Dates.h"
#include "base/Paths.h"
#include "data/Journal.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "data/Settings.h"
#include "engines/dbf/Query.h"
#include "exports/Workbooks.h"
#include "listings/SharedRows.h"
#include "shell/Formats.h"
#include "shell/NumberedFile.h"
#include "shell/TextHelpers.h"

#include <QDir>
#include <cmath>

namespace kovara {
namespace {

const QString kTitle = QStringLiteral("Generare XLS");

// True only for a non-empty string of ASCII digits: "123" passes, while "", "12a" and " 123" fail.
bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Every applicant and child code must be a number: the sheet holds them as
// numbers. The first request that fails is named with its field.
void CheckCodes(Query &rows)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        // Both the applicant's code (CNP) and the child's code (CNP1) are checked on each row, in
        // that order.
        for (const char *field : {"CNP", "CNP1"}) {
            const QString code = rows.text(QLatin1String(field));
            if (isNumber(code))
                continue;
            throw ReportRefusal(kTitle, QStringLiteral("Cererea nr. ") + rows.text(QStringLiteral("CERENR")) +
                                            QStringLiteral(" (") + rows.text(QStringLiteral("SUBSEMN")) +
                                            QStringLiteral(") are in campul ") + QLatin1String(field) +
                                            QStringLiteral(" valoarea \"") + code +
                                            QStringLiteral("\", care nu este un numar.") + LineBreak() +
                                            QStringLiteral("Corectati cererea si mai incercati odata!"));
        }
    }
}

// Matches the rank words regardless of case and returns 1 to 4: "AL DOILEA" gives 2. Any other
// text, empty included, gives 0.
int RankOf(const QString &alcate)
{
    static const QStringList ranks{QStringLiteral("primul"), QStringLiteral("al doilea"),
                                   QStringLiteral("al treilea"), QStringLiteral("al patrulea")};
    for (int i = 0; i < ranks.size(); ++i)
        if (ranks[i].compare(alcate, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// The ministry's columns with their headings bold and repeated on every
// page, every cell ruled, the codes numbers shown with all their digits,
// landscape on the width of a page.
void WriteMinistry(WorkbookWriter &book, Query &rows, int month, int year, const MunicipalityConstants &k)
{
    book.addSheet(QStringLiteral("Raport"));
    const PaperFonts font = AddPaperFonts(book, QStringLiteral("Arial"));
    // Widths for columns 1 to 14, in column order; the length must match the loop bound of 14.
    const int widths[] = {5, 12, 4, 5, 14, 15, 14, 15, 7, 7, 10, 10, 10, 14};
    for (int c = 0; c < 14; ++c)
        book.setColumnWidth(c + 1, widths[c]);
    auto format = [&book, &font](CellAlign a, NumberFormat n = NumberFormat::General) {
        return book.addFormat(CellFormat{font.regular, a, AllSides, n, false});
    };

    // The only wrapping format, used for the heading row; every data format has all sides ruled
    // and no wrapping.
    const int heading =
        book.addFormat(CellFormat{font.bold, CellAlign::Centre, AllSides, NumberFormat::General, true});
    const char *const headings[] = {"COD",      "COMUNA",  "LU",       "AN",         "CNP_RL",
                                    "NUME_RL",  "CNP_COP", "NUME_COP", "RANG COPIL", "DISP",
                                    "DAT_DISP", "DAT_CER", "CUANT_",   "ADRESA"};
    for (int c = 0; c < 14; ++c)
        book.setText(1, c + 1, QString::fromLatin1(headings[c]), heading);
    book.setRowHeight(1, 26); // two lines for a heading that wraps

    const int number = format(CellAlign::Right), left = format(CellAlign::Left);
    const int centre = format(CellAlign::Centre), right = format(CellAlign::Right);
    const int code = format(CellAlign::Right, NumberFormat::Whole);
    const int money = format(CellAlign::Right, NumberFormat::TwoDecimals);
    // A null date field gives an empty cell text instead of a formatted date.
    auto date = [&rows](const char *field) {
        const QString name = QLatin1String(field);
        return rows.isNull(name) ? QString() : FormatDate(rows.date(name));
    };
    const int county = CountyCode(k.JUDET);
    // The heading is row 1, so the first request is written on row 2.
    int row = 1;
    for (rows.first(); !rows.eof(); rows.next()) {
        ++row;
        book.setNumber(row, 1, county, number);
        book.setText(row, 2, k.LOCALIT, left);
        book.setNumber(row, 3, month, number);
        // The year is written as text and centred, while the month is written as a number.
        book.setText(row, 4, QString::number(year), centre);
        book.setNumber(row, 5, rows.text(QStringLiteral("CNP")).toDouble(), code);
        book.setText(row, 6, rows.text(QStringLiteral("SUBSEMN")), left);
        book.setNumber(row, 7, rows.text(QStringLiteral("CNP1")).toDouble(), code);
        book.setText(row, 8, rows.text(QStringLiteral("COPIL1")), left);
        book.setNumber(row, 9, RankOf(rows.text(QStringLiteral("ALCATE"))), number);
        book.setText(row, 10, rows.text(QStringLiteral("NRDISP")), right);
        book.setText(row, 11, date("DATADISP"), centre);
        book.setText(row, 12, date("CEREDATA"), centre);
        // A whole amount is the whole number the ministry reads; an amount
        // with decimals keeps them (to four), as in every other output.
        book.setNumber(row, 13, Currency(rows.amount(QStringLiteral("CUANTUM"))), money);
        book.setText(row, 14, rows.text(QStringLiteral("ADRESA")), left);
    }
    // Starts at row 2, the first data row, and ends at the last request.
    book.widenToFit(2, row);

    PageSetup page;
    page.landscape = true;
    page.fitToWidth = true;
    page.left = 0.8;
    page.right = 0.3;
    page.top = 0.4;
    page.bottom = 0.5;
    page.titleFirstRow = 1;
    page.titleLastRow = 1;
    page.footer = QStringLiteral("&CPagina &P din &N");
    book.setPageSetup(page);
}

} // namespace

// CountyNumber is called only for its refusal; the value it returns is discarded, and
// WriteMinistry looks the county up again through CountyCode.
QString ExportMinistry(const Workspace &ws, int month, int year, const QString &file)
{
    // The workbook names the county by its code: without one it is refused
    // before anything is read or written, as the treasury file is.
    CountyNumber(ws.constants, kTitle);
    Query rows(ws.database());
    OpenMinistryRows(rows, ws.requestTable(), month, year);
    CheckCodes(rows);
    QString target = file;
    if (target.isEmpty()) {
        // FreeNumberedFile is asked for an "XLS" name with 1000 passed as its limit. An empty
        // answer refuses the export before the workbook is built.
        target = FreeNumberedFile(ws.programDir, QStringLiteral("XLS"), QStringLiteral(".xls"), 1000);
        if (target.isEmpty())
            throw ReportRefusal(kTitle, QStringLiteral("Nu pot scrie in ") +
                                            QDir::toNativeSeparators(ws.programDir) + QStringLiteral("!"));
    }
    WorkbookWriter book;
    WriteMinistry(book, rows, month, year, ws.constants);
    // Closed after WriteMinistry has read every row, and before the save.
    rows.close();
    target = WorkbookFileName(target);
    book.save(target);
    // Reached only after save returns, so a save that throws leaves no journal entry.
    RecordProduced(ws.database(), ws.dataDir, JournalEvent::MinistryReport, MonthLine(month, year), target);
    return target;
}

} // namespace kovara
