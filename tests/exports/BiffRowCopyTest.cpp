// Row copies above, inside and below merged areas of a LibreOffice workbook,
// checked with the engine and with xlrd (cells, merged ranges, formats and
// heights of the copied rows).

#include "TestSupport.h"
#include "XlsReader.h"
#include "base/Error.h"
#include "engines/workbook/BiffWorkbook.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kovara;
using biff::MergedRange;

namespace {

// One InsertRowCopies call: rows first..last, numbered from 1, copied count times at destination.
// The case also holds the merged areas and column A texts expected afterwards, and the sheet's
// last row.
struct CopyCase
{
    const char *name;
    int first, last, destination, count;
    std::vector<MergedRange> merged;                   // rows and columns from 0, as the engine keeps them
    std::vector<std::pair<int, const char *>> columnA; // row (from 1) and the text of column A
    std::vector<int> copiesOfRow4;                     // rows (from 1) that must look like row 4
    int lastRow;
};

// Under "a count of zero" the sheet keeps the fixture's layout: a header merged at row 2 and a
// vertical area over rows 3 to 5. In "above every merged area", row 1 copied twice at row 1 pushes
// everything down two rows. The header merge moves from {1,1,0,2} to {3,3,0,2}, the old row 4
// becomes row 6 and the last row goes from 7 to 9. Copied inside the vertical area, row 4
// stretches that area from {2,4} to {2,6}.
const CopyCase kCases[] = {
    {"above every merged area",
     1,
     1,
     1,
     2,
     {{3, 3, 0, 2}, {4, 6, 1, 1}, {7, 7, 0, 1}},
     {{1, "Text simplu"}, {2, "Text simplu"}, {3, "Text simplu"}, {4, "Antet"}, {9, "ultimul"}},
     {6},
     9},
    {"a merged row copied",
     2,
     2,
     2,
     3,
     {{1, 1, 0, 2}, {2, 2, 0, 2}, {3, 3, 0, 2}, {4, 4, 0, 2}, {5, 7, 1, 1}, {8, 8, 0, 1}},
     {{1, "Text simplu"}, {2, "Antet"}, {3, "Antet"}, {4, "Antet"}, {5, "Antet"}, {6, "-7"}, {10, "ultimul"}},
     {7},
     10},
    {"inside a vertical merged area",
     4,
     4,
     4,
     2,
     {{1, 1, 0, 2}, {2, 6, 1, 1}, {7, 7, 0, 1}},
     {{3, "-7"}, {4, "rand 4"}, {5, "rand 4"}, {6, "rand 4"}, {7, "123"}, {8, "Jos"}, {9, "ultimul"}},
     {4, 5, 6},
     9},
    {"below every merged area",
     7,
     7,
     8,
     2,
     {{1, 1, 0, 2}, {2, 4, 1, 1}, {5, 5, 0, 1}},
     {{6, "Jos"}, {7, "ultimul"}, {8, "ultimul"}, {9, "ultimul"}},
     {4},
     9},
    {"two rows with a merged area, copied above them",
     6,
     7,
     3,
     1,
     {{1, 1, 0, 2}, {2, 2, 0, 1}, {4, 6, 1, 1}, {7, 7, 0, 1}},
     {{2, "Antet"}, {3, "Jos"}, {4, "ultimul"}, {5, "-7"}, {8, "Jos"}, {9, "ultimul"}},
     {6},
     9},
    {"a count of zero",
     4,
     4,
     4,
     0,
     {{1, 1, 0, 2}, {2, 4, 1, 1}, {5, 5, 0, 1}},
     {{4, "rand 4"}, {5, "123"}, {7, "ultimul"}},
     {4},
     7},
};

// Orders by top-left corner, so the comparison does not depend on the order the engine or xlrd
// lists the areas in.
std::vector<MergedRange> sorted(std::vector<MergedRange> v)
{
    std::sort(v.begin(), v.end(), [](const MergedRange &a, const MergedRange &b) {
        return std::tie(a.firstRow, a.firstColumn) < std::tie(b.firstRow, b.firstColumn);
    });
    return v;
}

class RowCopies : public ::testing::TestWithParam<CopyCase>
{
protected:
    // The first sheet of the untouched fixture, the reference for row 4's formats and height;
    // value(0) gives an empty sheet if xlrd reads none.
    static kovara::test::XlrdSheet readWithXlrdOriginal()
    {
        return kovara::test::readWithXlrd(
                   kovara::test::sourcePath(QStringLiteral("tests/exports/fixtures/cells.xls")))
            .value(0);
    }
};

TEST_P(RowCopies, MoveStretchAndCopyMergedAreasWithTheirRows)
{
    const CopyCase &c = GetParam();
    kovara::test::ScratchDir dir;
    const QString out = dir.file("copiat.xls");
    {
        BiffWorkbook book;
        book.OpenWorkbook(kovara::test::sourcePath(QStringLiteral("tests/exports/fixtures/cells.xls")));
        book.InsertRowCopies(c.first, c.last, c.destination, c.count);
        // The merged areas are checked in memory here and again after the saved file is reopened.
        EXPECT_EQ(sorted(book.mergedRanges()), sorted(c.merged));
        EXPECT_EQ(book.LastRow(), c.lastRow);
        book.SaveWorkbookAs(out);
    }
    BiffWorkbook back;
    back.OpenWorkbook(out);
    EXPECT_EQ(sorted(back.mergedRanges()), sorted(c.merged));
    for (const auto &[row, text] : c.columnA)
        EXPECT_EQ(back.CellValue(row, 1).toText(), QString::fromUtf8(text)) << "row " << row;
    for (int row : c.copiesOfRow4)
        EXPECT_EQ(back.CellValue(row, 3).toText(), QStringLiteral("1234567.891")) << "row " << row;
    back.SelectSheet(2); // the sheet after the changed one is still found
    EXPECT_EQ(back.CellValue(1, 1).toText(), QStringLiteral("a doua foaie"));

    // Everything after this point needs xlrd and is skipped without it.
    KOVARA_NEEDS(kovara::test::xlrdAvailable(), "python3-xlrd");
    const auto sheets = kovara::test::readWithXlrd(out);
    ASSERT_EQ(sheets.size(), 2);
    const kovara::test::XlrdSheet &s = sheets[0];
    EXPECT_EQ(s.nrows, c.lastRow);
    std::vector<MergedRange> seen;
    for (const QJsonValue &m : s.merged) {
        const QJsonArray a = m.toArray();
        // xlrd gives end row and end column one past the last, so 1 is taken off to match the
        // engine's inclusive ranges.
        seen.push_back({a[0].toInt(), a[1].toInt() - 1, a[2].toInt(), a[3].toInt() - 1});
    }
    EXPECT_EQ(sorted(seen), sorted(c.merged));
    for (const auto &[row, text] : c.columnA) {
        const QJsonValue v = s.at(row - 1, 0).value;
        // A number is compared through QString::number, so -7 reads "-7" as in the case table.
        EXPECT_EQ(v.isString() ? v.toString() : QString::number(v.toDouble()), QString::fromUtf8(text));
    }
    // Copies of row 4 keep its formats (bold framed text, a two-decimal
    // number) and its height.
    const auto original = readWithXlrdOriginal();
    const kovara::test::XlrdCell a4 = original.at(3, 0), c4 = original.at(3, 2);
    for (int row : c.copiesOfRow4) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.at(row - 1, 0).xf, a4.xf);
        EXPECT_TRUE(s.at(row - 1, 0).bold);
        EXPECT_EQ(s.at(row - 1, 0).border, a4.border);
        EXPECT_EQ(s.at(row - 1, 2).format, c4.format);
        // xlrd keys row heights by the 0-based row number as text.
        EXPECT_EQ(s.heights.value(QString::number(row - 1)).toInt(), original.heights.value("3").toInt());
    }
    EXPECT_EQ(sheets[1].at(1, 1).value.toDouble(), 7);
}

// Test names may hold only letters, digits and underscores, so every other character of the case
// name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Cases, RowCopies, ::testing::ValuesIn(kCases), [](const auto &info) {
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace

namespace {

// A sheet copied beside the template (the request list's "Lista (2)"): the
// copy has the cells, formats and merged areas of the original, changes in
// one leave the other as it was, and xlrd reads both sheets.
TEST(BiffSheetCopy, TheCopyIsASheetOfItsOwn)
{
    KOVARA_NEEDS(kovara::test::xlrdAvailable(), "python3-xlrd");
    BiffWorkbook book;
    book.OpenWorkbook(kovara::test::sourcePath(QStringLiteral("src/exports/models/ListaModel.xls")));
    // CopySheet returns the new sheet's number, 2, and keeps the non-ASCII name.
    EXPECT_EQ(book.CopySheet(1, QString::fromUtf8("Lista (2) ş")), 2);
    EXPECT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetName(2), QString::fromUtf8("Lista (2) ş"));
    // There is no sheet 3 to copy, so the call throws and no sheet is added.
    EXPECT_THROW(book.CopySheet(3, QStringLiteral("x")), Error);
    EXPECT_EQ(book.sheetCount(), 2);
    const std::vector<MergedRange> merged = book.mergedRanges(); // still the first sheet's
    // Written to the first sheet only; the copy's third row must still read %NRCRT.
    book.SetCellValue(3, 1, QStringLiteral("intai"));
    book.SelectSheet(2);
    EXPECT_EQ(book.mergedRanges(), merged);
    EXPECT_EQ(book.CellValue(1, 1).text, QStringLiteral("Nr. crt."));
    EXPECT_EQ(book.CellValue(3, 1).text, QStringLiteral("%NRCRT"));
    // Rows copied in the copy alone: it grows to 5 rows while the first sheet keeps 3.
    book.InsertRowCopies(3, 3, 3, 2);
    book.SetCellValue(5, 1, QStringLiteral("al doilea"));

    kovara::test::ScratchDir dir;
    book.SaveWorkbookAs(dir.file("doua.xls"));
    const QList<kovara::test::XlrdSheet> sheets = kovara::test::readWithXlrd(dir.file("doua.xls"));
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Lista"));
    EXPECT_EQ(sheets[0].nrows, 3);
    EXPECT_EQ(sheets[0].at(2, 0).value.toString(), QStringLiteral("intai"));
    EXPECT_EQ(sheets[1].name, QString::fromUtf8("Lista (2) ş"));
    EXPECT_EQ(sheets[1].nrows, 5);
    EXPECT_EQ(sheets[1].at(4, 0).value.toString(), QStringLiteral("al doilea"));
    EXPECT_EQ(sheets[1].at(3, 0).value.toString(), QStringLiteral("%NRCRT"));
    EXPECT_EQ(sheets[1].merged, sheets[0].merged);
    EXPECT_TRUE(sheets[1].at(0, 0).bold);
    EXPECT_EQ(sheets[1].at(2, 1).format, sheets[0].at(2, 1).format); // the date format of "#DINDATA"
}

} // namespace
