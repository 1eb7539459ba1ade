#pragma once

// A new .xls workbook (BIFF8 in a compound file, the Excel 97 form) written
// from code: fonts, cell formats (alignment, thin borders, a number format,
// wrapping), sheets with column widths, row heights, page setup (margins,
// orientation, fit to the page width, rows repeated at the top of every
// page, header and footer) and text, number and blank cells.
//
// Everything is held in memory until the workbook is asked for; the order of
// the calls does not matter. Rows and columns are counted from 1.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kovara {

enum class CellAlign { General, Left, Centre, Right };

// Thin border sides of a cell, combined with |.
enum CellSide : std::uint8_t { SideLeft = 1, SideRight = 2, SideTop = 4, SideBottom = 8 };
constexpr std::uint8_t AllSides = SideLeft | SideRight | SideTop | SideBottom;

// The number formats every spreadsheet program knows by their number.
enum class NumberFormat : quint16 { General = 0, Whole = 1, TwoDecimals = 2, Text = 49 };

struct CellFormat
{
    int font = 0; // an index returned by addFont
    CellAlign align = CellAlign::General;
    std::uint8_t sides = 0;
    NumberFormat number = NumberFormat::General;
    bool wrap = false;
    bool operator==(const CellFormat &) const = default;
};

struct PageSetup
{
    bool landscape = false;
    bool fitToWidth = false;                                   // every column on the width of one page
    double left = 0.75, right = 0.75, top = 1.0, bottom = 1.0; // inches
    int titleFirstRow = 0, titleLastRow = 0;                   // repeated at the top of every page; 0: none
    QString header, footer;                                    // codes as spreadsheets take them ("&P")
};

// How wide a text is in the units of column widths (the width of a digit
// of the workbook's first font): a capital letter counts more than a digit,
// never less than one unit a character.
double TextWidth(const QString &text, bool bold = false);

class WorkbookWriter
{
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // The first font added is the workbook's default font.
    int addFont(const QString &name, int points, bool bold = false);
    // The index of a cell format (the same index for an equal format).
    int addFormat(const CellFormat &format);

    // A new sheet, which the following calls act on; its number from 1.
    int addSheet(const QString &name);
    void setColumnWidth(int column, double characters);
    double columnWidth(int column) const;
    void setRowHeight(int row, double points);
    void setPageSetup(const PageSetup &setup);

    void setText(int row, int column, const QString &text, int format);
    void setNumber(int row, int column, double value, int format);
    void setBlank(int row, int column, int format);
    // Cells first..last shown as one (the value stays in the first).
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // Widens every column so that the texts of rows first..last (wrapped
    // texts aside) fit it, with a margin of one character.
    void widenToFit(int firstRow, int lastRow);

    // The Workbook stream and the whole file.
    QByteArray workbookStream() const;
    QByteArray fileBytes() const;
    // Writes the file to `path`, replacing a file there only once the new
    // one is complete. Fails with kovara::Error naming the file.
    void save(const QString &path) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace kovara
