// New workbooks written from code, read back by xlrd (cells, fonts, borders,
// number formats, merged areas, widths, the rows repeated on every page,
// orientation and fitting) and by the workbook engine itself.

#include "engines/workbook/WorkbookWriter.h"
#include "TestSupport.h"
#include "XlsReader.h"
#include "base/Error.h"
#include "engines/workbook/BiffWorkbook.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kovara;
using kovara::test::ScratchDir;

namespace {

// Two sheets: a ruled table with a bold heading repeated on every page,
// landscape and fitted to the width of a page; a plain second sheet.
void writeSample(WorkbookWriter &book)
{
    // Cells are written with the font and format indices returned here. Rows and columns count
    // from 1 while xlrd below counts from 0, so the title at row 1, column 2 reads back at (0, 1).
    const int regular = book.addFont(QStringLiteral("Arial"), 10);
    const int bold = book.addFont(QStringLiteral("Arial"), 10, true);
    const int big = book.addFont(QStringLiteral("Arial"), 12, true);
    book.addSheet(QStringLiteral("Tabel"));
    const int title = book.addFormat(CellFormat{big, CellAlign::Centre});
    const int head = book.addFormat(CellFormat{bold, CellAlign::Centre, AllSides});
    const int code = book.addFormat(CellFormat{regular, CellAlign::Right, AllSides, NumberFormat::Text});
    const int money = book.addFormat(
        CellFormat{regular, CellAlign::Right, SideBottom | SideRight, NumberFormat::TwoDecimals});
    const int wrapped = book.addFormat(CellFormat{regular, CellAlign::Left, 0, NumberFormat::General, true});
    EXPECT_EQ(book.addFormat(CellFormat{bold, CellAlign::Centre, AllSides}), head); // one format, one index
    book.setText(1, 2, QString::fromUtf8("SITUAŢIA PLĂŢILOR"), title);
    book.setText(3, 1, QStringLiteral("NUME"), head);
    book.setText(3, 2, QStringLiteral("CNP"), head);
    book.setText(3, 3, QStringLiteral("SUMA"), head);
    book.setBlank(3, 4, head);
    // There are 100 data rows, 4 to 103, and with the note on row 105 the sheet has 105 rows.
    for (int r = 4; r < 104; ++r) {
        book.setText(r, 1, QStringLiteral("POPESCU MARIA-MAGDALENA ALEXANDR %1").arg(r), code);
        book.setText(r, 2, QStringLiteral("2970101123456"), code);
        book.setNumber(r, 3, 33.3333, money);
    }
    book.setText(105, 1, QStringLiteral("o nota lunga care se imparte pe mai multe randuri"), wrapped);
    // The note spans columns 1 to 3 of row 105. xlrd reports it as rows 104 to 105 and columns 0
    // to 3, ends excluded.
    book.merge(105, 1, 105, 3);
    book.setColumnWidth(1, 10);
    book.setColumnWidth(3, 12);
    book.setRowHeight(105, 30);
    // Widening runs after the widths are set: the test expects column 1 grown to fit its text and
    // column 3 left at 12.
    book.widenToFit(3, 104);
    PageSetup page;
    page.landscape = true;
    page.fitToWidth = true;
    page.titleFirstRow = 3;
    page.titleLastRow = 3;
    // Footer codes: &C centres the text, &P is the page number and &N the page count.
    page.footer = QStringLiteral("&CPagina &P din &N");
    book.setPageSetup(page);

    book.addSheet(QStringLiteral("Alta"));
    book.setNumber(1, 1, 70000, book.addFormat(CellFormat{regular}));
}

TEST(WorkbookWriter, XlrdReadsTheCellsTheirFormatsAndThePageSetup)
{
    KOVARA_NEEDS(kovara::test::xlrdAvailable(), "python3-xlrd");
    ScratchDir dir;
    WorkbookWriter book;
    writeSample(book);
    const QString path = dir.file("carte.xls");
    book.save(path);

    const QList<kovara::test::XlrdSheet> sheets = kovara::test::readWithXlrd(path);
    ASSERT_EQ(sheets.size(), 2);
    const kovara::test::XlrdSheet &s = sheets[0];
    EXPECT_EQ(s.name, "Tabel");
    EXPECT_EQ(s.nrows, 105);
    EXPECT_EQ(s.at(0, 1).value.toString(), QString::fromUtf8("SITUAŢIA PLĂŢILOR"));
    EXPECT_TRUE(s.at(0, 1).bold);
    const kovara::test::XlrdCell heading = s.at(2, 0);
    EXPECT_EQ(heading.value.toString(), "NUME");
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.font, "Arial");
    EXPECT_EQ(heading.border, QJsonArray({1, 1, 1, 1})); // left, right, top, bottom: thin
    EXPECT_EQ(s.at(2, 3).type, 6);                       // a blank, ruled
    EXPECT_EQ(s.at(2, 3).border, QJsonArray({1, 1, 1, 1}));
    const kovara::test::XlrdCell cnp = s.at(50, 1);
    // Type 1 is text in xlrd, and 2 a number: the CNP written with the text format @ stays a
    // string.
    EXPECT_EQ(cnp.type, 1);
    EXPECT_EQ(cnp.value.toString(), "2970101123456");
    EXPECT_EQ(cnp.format, "@");
    EXPECT_FALSE(cnp.bold);
    const kovara::test::XlrdCell amount = s.at(102, 2);
    EXPECT_EQ(amount.type, 2);
    EXPECT_EQ(amount.value.toDouble(), 33.3333);
    EXPECT_EQ(amount.format, "0.00");
    // Bottom and right only, so left, right, top and bottom read 0, 1, 0, 1.
    EXPECT_EQ(amount.border, QJsonArray({0, 1, 0, 1}));
    EXPECT_TRUE(s.at(104, 0).wrap);
    EXPECT_EQ(s.merged, QJsonArray({QJsonArray({104, 105, 0, 3})}));
    EXPECT_EQ(sheets[1].name, "Alta");
    EXPECT_EQ(sheets[1].at(0, 0).value.toDouble(), 70000);

    const QJsonArray layout = kovara::test::layoutWithXlrd(path);
    ASSERT_EQ(layout.size(), 2);
    const QJsonObject first = layout[0].toObject(), second = layout[1].toObject();
    EXPECT_EQ(first["titles"].toArray(), QJsonArray({QJsonArray({3, 3})}));
    EXPECT_TRUE(first["landscape"].toBool());
    EXPECT_TRUE(first["fit_width"].toBool());
    // The second sheet has no page setup: no title rows, portrait, no fitting.
    EXPECT_EQ(second["titles"].toArray(), QJsonArray());
    EXPECT_FALSE(second["landscape"].toBool());
    EXPECT_FALSE(second["fit_width"].toBool());
    // Column A widened to its longest text (35 characters, capitals), C
    // kept at its own width, wider than its numbers.
    const QJsonObject widths = first["widths"].toObject();
    EXPECT_GE(widths["1"].toDouble(), 35 + 1);
    EXPECT_EQ(widths["3"].toDouble(), 12);
    // Column 2 holds 13-digit CNPs, so it is at least 13 wide.
    EXPECT_GE(widths["2"].toDouble(), 13);
}

// Widths in digits of Arial, never less than a digit a character.
TEST(WorkbookWriter, TextWidthsAsArialDrawsThem)
{
    struct Case
    {
        const char *text;
        double width;
    };
    // A character narrower than a digit counts as one, so "il." is 3. Wider ones count their Arial
    // width over a digit's 556; a W, for example, is 944/556.
    const Case cases[] = {
        {"0123456789", 10},                             // a digit is the unit
        {"il.", 3},                                     // narrow characters count one each
        {"WWW", 3 * 944 / 556.0},                       // a W is 1.7 digits
        {"MARIA", (833 + 667 + 722 + 667) / 556.0 + 1}, // the I counts one
        {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(TextWidth(QString::fromLatin1(c.text)), c.width, 1e-9) << c.text;
    // Romanian letters measure as their base letters, and bold is 1.1 times the regular width.
    EXPECT_EQ(TextWidth(QString::fromUtf8("ŞŢĂÎÂ")), TextWidth(QStringLiteral("STAIA")));
    EXPECT_NEAR(TextWidth(QStringLiteral("WWW"), true), 1.1 * TextWidth(QStringLiteral("WWW")), 1e-9);
}

TEST(WorkbookWriter, TheEngineReadsWhatItWrote)
{
    WorkbookWriter book;
    writeSample(book);
    BiffWorkbook read;
    // Sheets and cells are numbered from 1 here: sheet 2 is Alta and row 60 is a data row.
    // LastColumn is 4 because of the ruled blank in column 4.
    read.openBytes(book.fileBytes(), QStringLiteral("carte.xls"));
    ASSERT_EQ(read.sheetCount(), 2);
    EXPECT_EQ(read.sheetName(2), "Alta");
    EXPECT_EQ(read.CellValue(1, 2).text, QString::fromUtf8("SITUAŢIA PLĂŢILOR"));
    EXPECT_EQ(read.CellValue(60, 2).text, "2970101123456");
    EXPECT_EQ(read.CellValue(60, 3).number, 33.3333);
    EXPECT_EQ(read.LastRow(), 105);
    EXPECT_EQ(read.LastColumn(), 4);
    // Cells are read from the selected sheet, so the second sheet must be selected first.
    read.SelectSheet(2);
    EXPECT_EQ(read.CellValue(1, 1).number, 70000);
    // Unchanged, it is saved as it was written.
    EXPECT_EQ(read.workbookStream(), book.workbookStream());
}

TEST(WorkbookWriter, RefusesACellOffTheSheetOrAnUnknownFormat)
{
    WorkbookWriter book;
    book.addFont(QStringLiteral("Arial"), 10);
    // Cells need a sheet, so writing before addSheet throws.
    EXPECT_THROW(book.setText(1, 1, QStringLiteral("x"), 0), Error); // no sheet yet
    book.addSheet(QStringLiteral("Foaie"));
    const int f = book.addFormat(CellFormat{});
    // Refused are rows past 65536, columns past 256, format f + 1 (never added), and a format
    // naming font 3 when only one font exists.
    EXPECT_THROW(book.setNumber(65537, 1, 1, f), Error);
    EXPECT_THROW(book.setNumber(1, 257, 1, f), Error);
    EXPECT_THROW(book.setNumber(1, 1, 1, f + 1), Error);
    EXPECT_THROW(book.addFormat(CellFormat{3}), Error);
}

TEST(WorkbookWriter, SavingIntoAFolderThatIsMissingNamesTheFile)
{
    ScratchDir dir;
    WorkbookWriter book;
    book.addFont(QStringLiteral("Arial"), 10);
    book.addSheet(QStringLiteral("Foaie"));
    // The lipsa subfolder is never created, so the save fails. The message starts with the fixed
    // text and names the file, and no file is left behind.
    const QString path = dir.file("lipsa/carte.xls");
    try {
        book.save(path);
        ADD_FAILURE() << "saved";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nu pot scrie fisierul ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("carte.xls")));
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
