/*
 * Builds the treasury's Annex 2 workbook and exports it, and provides two helpers that the other
 * workbook exports reuse: the .xls file name and the three paper fonts. ExportAnnex2 reads the
 * rows first and then settles on a target name. It then has WriteAnnex2Workbook lay out the whole
 * sheet in a WorkbookWriter, corrects the extension and saves. WriteAnnex2Workbook places
 * everything by absolute row numbers. The heading sits in rows 9 and 10, the data starts at row
 * 11, and the total and signature rows follow right after the last data row.
 */
#include "exports/Workbooks.h"

#include "base/Paths.h"
#include "engines/xls/NativeXlsWriter.h"
#include "shell/NumberedFile.h"

#include <QDir>

namespace kovara {

QString WorkbookFileName(const QString &file)
{
    // Extensions are handled as NativeXlsWriter::xlsFileName does it: "plati.txt" becomes
    // "plati.XLS", and "plati.xls" or "plati.XLS" is kept unchanged.
    return NativeXlsWriter::xlsFileName(file);
}

PaperFonts AddPaperFonts(WorkbookWriter &book, const QString &face)
{
    // Adds the fonts in a fixed order: regular 10, bold 10, bold 12 for titles. It keeps the
    // indices addFont returns, so callers refer to fonts only through these fields.
    PaperFonts f;
    f.regular = book.addFont(face, 10);
    f.bold = book.addFont(face, 10, true);
    f.title = book.addFont(face, 12, true);
    return f;
}

// Annex 2 as its listing: the heading boxed and repeated on every page, a
// ruled row per titular, the code as text, the amounts with two decimals.
void WriteAnnex2Workbook(WorkbookWriter &book, const TreasuryLabels &labels, const QList<Annex2Row> &rows)
{
    book.addSheet(QStringLiteral("Anexa 2"));
    const PaperFonts font = AddPaperFonts(book, QStringLiteral("MS Sans Serif"));
    // Widths for columns 1 to 5, in column order; the array length must match the loop bound of 5.
    const int widths[] = {4, 37, 15, 14, 17};
    for (int c = 0; c < 5; ++c)
        book.setColumnWidth(c + 1, widths[c]);

    // Each call registers a format and returns its index for the set* calls. By default a format
    // has no borders, General number format and no wrapping.
    auto format = [&book](int f, CellAlign a, std::uint8_t sides = 0, NumberFormat n = NumberFormat::General,
                          bool wrap = false) {
        return book.addFormat(CellFormat{f, a, sides, n, wrap});
    };
    book.setText(1, 1, QStringLiteral("JUDETUL: ") + labels.county, format(font.bold, CellAlign::Left));
    book.setText(1, 5, QStringLiteral("Anexa nr.2"), format(font.bold, CellAlign::Right));
    book.setText(2, 1, QStringLiteral("Unitatea administrativ-teritoriala: ") + labels.unit,
                 format(font.regular, CellAlign::Left));
    book.setText(5, 2, QStringLiteral("SITUATIA 060 TRUSOU NOU-NASCUTI"),
                 format(font.title, CellAlign::Left));
    // The long sentence wraps over the width of the table instead of
    // running past the page.
    book.setText(
        6, 1,
        QStringLiteral("cu titularii de drepturi cu caracter social, in evidenta si platiti, sau, dupa "
                       "caz, pentru care se vireaza sumele"),
        format(font.regular, CellAlign::Left, 0, NumberFormat::General, true));
    // The wrapped sentence is merged over columns 1 to 5, and row 6 is set to height 26 to leave
    // room for a second line.
    book.merge(6, 1, 6, 5);
    book.setRowHeight(6, 26);
    book.setText(7, 2, labels.date, format(font.regular, CellAlign::Left));

    // Each heading is split over rows 9 and 10. The top cell has no bottom rule and the bottom
    // cell has no top rule, so each column reads as one box.
    const char *const top[] = {"Nr.", "Nume si prenume", "Numar membri", "Cod numeric", "Plati efectuate in"};
    const char *const bottom[] = {"crt", " ", "familie/copii", "personal", "luna raportata (lei)"};
    const int headTop = format(font.bold, CellAlign::Centre, SideTop | SideLeft | SideRight);
    const int headBottom = format(font.bold, CellAlign::Centre, SideBottom | SideLeft | SideRight);
    for (int c = 0; c < 5; ++c) {
        book.setText(9, c + 1, QString::fromLatin1(top[c]), headTop);
        book.setText(10, c + 1, QString::fromLatin1(bottom[c]), headBottom);
    }

    const int number = format(font.regular, CellAlign::Right, AllSides);
    const int name = format(font.regular, CellAlign::Left, AllSides);
    const int code = format(font.regular, CellAlign::Centre, AllSides, NumberFormat::Text);
    const int money = format(font.regular, CellAlign::Right, AllSides, NumberFormat::TwoDecimals);
    // The first row written is row 11, and column 1 numbers the rows as row - 10: rows 11, 12, 13
    // show 1, 2, 3.
    int row = 10;
    for (const Annex2Row &r : rows) {
        ++row;
        book.setNumber(row, 1, row - 10, number);
        book.setText(row, 2, r.name, name);
        book.setNumber(row, 3, double(r.persons), number);
        // The personal code goes into a Text-formatted cell with one blank in front, so it stays a
        // string rather than a number.
        book.setText(row, 4, QStringLiteral(" ") + r.cnp, code);
        book.setNumber(row, 5, r.amount, money);
    }
    // The total sits directly below the last data row. With an empty list, row is still 10, so
    // TOTAL lands on row 11 right under the heading.
    book.setText(row + 1, 4, QStringLiteral("TOTAL"), format(font.bold, CellAlign::Left));
    book.setNumber(row + 1, 5, Annex2Total(rows),
                   format(font.bold, CellAlign::Right, AllSides, NumberFormat::TwoDecimals));
    const int sign = format(font.bold, CellAlign::Left);
    book.setText(row + 3, 3, QStringLiteral("Ordonator de credite,"), sign);
    book.setText(row + 4, 3, labels.mayor, sign);
    // Given the heading's first row (9) and the total row, so the range covers the heading, every
    // data row and the total.
    book.widenToFit(9, row + 1);

    PageSetup page;
    page.fitToWidth = true;
    page.left = 0.6;
    page.right = 0.4;
    page.top = 0.3;
    page.bottom = 0.4;
    // Rows 9 and 10 repeat at the top of every printed page. In the footer, &C centres the text
    // and &P and &N are the page number and page count.
    page.titleFirstRow = 9;
    page.titleLastRow = 10;
    page.footer = QStringLiteral("&CPagina &P din &N");
    book.setPageSetup(page);
}

// Reads the rows before any file name is chosen, so a read failure leaves nothing on disk. An
// empty list still produces a workbook that has only a heading and a total.
QString ExportAnnex2(const Workspace &ws, const QString &treasuryFile, const QDate &transfer,
                     const QString &file)
{
    const QList<Annex2Row> rows = ReadAnnex2Rows(ws.constants, treasuryFile);
    QString target = file;
    if (target.isEmpty()) {
        // With no name given, FreeNumberedFile picks a free "Anx2" name in the program folder,
        // with 100 passed as its limit. An empty answer means none could be had, and the export is
        // refused.
        target = FreeNumberedFile(ws.programDir, QStringLiteral("Anx2"), QStringLiteral(".xls"), 100);
        if (target.isEmpty())
            throw ReportRefusal(QStringLiteral("Anexa 2 Trezorerie"),
                                QStringLiteral("Nu pot scrie in ") + QDir::toNativeSeparators(ws.programDir) +
                                    QStringLiteral("!"));
    }
    WorkbookWriter book;
    WriteAnnex2Workbook(book, TreasuryAnnexLabels(ws.constants, transfer), rows);
    // The name is corrected before saving, so the path returned is the one actually written.
    target = WorkbookFileName(target);
    book.save(target);
    return target;
}

} // namespace kovara
