/*
 * Builds a BIFF8 .xls workbook in memory and writes it out as a compound file. Fonts, cell formats
 * and sheets collect in the Data object. Each sheet call, including every cell setter through
 * Data::put, acts on the most recently added sheet. fileBytes puts the Workbook stream in a single
 * root storage and hands it to WriteCompoundFile, and save writes those bytes through SaveBytes.
 * widenToFit uses TextWidth and numberText to estimate how wide stored cells are shown and only
 * ever grows column widths.
 */
#include "engines/workbook/WorkbookWriter.h"

#include "base/NativePath.h"
#include "base/SaveFile.h"
#include "engines/workbook/CompoundFile.h"
#include "engines/workbook/WorkbookWriterData.h"

#include <algorithm>
#include <cmath>

namespace kovara {

using namespace biff;
using namespace writer;

namespace {

// Renders a number the way its format would show it, so that widenToFit measures the shown text.
// For example, 3.7 gives "4" with Whole and "3.70" with TwoDecimals. General, Text and any other
// format give up to 15 significant digits.
QString numberText(double v, NumberFormat f)
{
    switch (f) {
    case NumberFormat::Whole:
        return QString::number(v, 'f', 0);
    case NumberFormat::TwoDecimals:
        return QString::number(v, 'f', 2);
    default:
        return QString::number(v, 'g', 15);
    }
}

} // namespace

// Sums a width per character in digit units. A printable ASCII character takes its table entry
// divided by the digit's 556, so "11" measures 2.0. Any other character counts 1.4 if it is upper
// case and 1.0 if not. Bold multiplies the total by 1.1, so a bold "11" measures 2.2.
double TextWidth(const QString &text, bool bold)
{
    // Advance widths of Arial's printable ASCII characters in thousandths of
    // an em (metric-compatible Liberation Sans has the same), from the blank
    // on; a digit is 556.
    static const short kWidths[95] = {
        278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
        556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
        611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
        667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
        222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};
    double w = 0;
    for (QChar c : text) {
        // A letter with a diacritic is as wide as its letter (Ş as S).
        if (c.unicode() > 0x7E && !c.decomposition().isEmpty())
            c = c.decomposition().at(0);
        const ushort u = c.unicode();
        const double digits = u >= 0x20 && u <= 0x7E ? kWidths[u - 0x20] / 556.0 : (c.isUpper() ? 1.4 : 1.0);
        // A character narrower than a digit still counts as one whole unit, so narrow letters are
        // never under-measured.
        w += std::max(1.0, digits);
    }
    return bold ? w * 1.1 : w;
}

WorkbookWriter::WorkbookWriter()
    : d(std::make_unique<Data>())
{
}

WorkbookWriter::~WorkbookWriter() = default;

// Indices count from 0 in the order fonts are added, and index 0 is the default font.
int WorkbookWriter::addFont(const QString &name, int points, bool bold)
{
    d->fonts.push_back(FontData{name, points, bold});
    return int(d->fonts.size() - 1);
}

// The font index must already exist. An equal format, compared field by field with operator==,
// returns its existing index, so adding the same format twice yields one entry.
int WorkbookWriter::addFormat(const CellFormat &format)
{
    if (format.font < 0 || format.font >= int(d->fonts.size()))
        throw Error(QStringLiteral("Fontul %1 nu exista.").arg(format.font));
    const auto found = std::find(d->formats.begin(), d->formats.end(), format);
    if (found != d->formats.end())
        return int(found - d->formats.begin());
    d->formats.push_back(format);
    return int(d->formats.size() - 1);
}

// The name is cut to 31 characters. The returned count is the new sheet's number from 1, and the
// new sheet becomes the target of later calls because Data::sheet returns the last one.
int WorkbookWriter::addSheet(const QString &name)
{
    d->sheets.push_back(SheetData{name.left(31), {}, {}, {}, {}, {}});
    return int(d->sheets.size());
}

void WorkbookWriter::setColumnWidth(int column, double characters)
{
    // The column is stored as given, counted from 1, and only the width is clamped to 0..255.
    d->sheet().widths[column] = std::clamp(characters, 0.0, 255.0);
}

double WorkbookWriter::columnWidth(int column) const
{
    const auto &w = d->sheet().widths;
    const auto it = w.find(column);
    // A column that was never set reports the default width of 8.43.
    return it == w.end() ? 8.43 : it->second;
}

void WorkbookWriter::setRowHeight(int row, double points)
{
    // The row height is clamped to 0..409 points.
    d->sheet().heights[row] = std::clamp(points, 0.0, 409.0);
}

void WorkbookWriter::setPageSetup(const PageSetup &setup)
{
    d->sheet().page = setup;
}

void WorkbookWriter::setText(int row, int column, const QString &text, int format)
{
    // An empty text is stored as a blank cell with the same format.
    if (text.isEmpty())
        return setBlank(row, column, format);
    // The text is cut to 32767 characters and stored as a shared-string label.
    d->put(row, column, CellValue{rt::LabelSst, text.left(32767), 0, format});
}

void WorkbookWriter::setNumber(int row, int column, double value, int format)
{
    d->put(row, column, CellValue{rt::Number, {}, value, format});
}

void WorkbookWriter::setBlank(int row, int column, int format)
{
    d->put(row, column, CellValue{rt::Blank, {}, 0, format});
}

void WorkbookWriter::merge(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // Converts to zero-based indices, in the order first row, last row, first column, last column
    // that SheetData::merged uses.
    d->sheet().merged.push_back({firstRow - 1, lastRow - 1, firstColumn - 1, lastColumn - 1});
}

void WorkbookWriter::widenToFit(int firstRow, int lastRow)
{
    SheetData &s = d->sheet();
    // Widths are in units of the first font's digit, so text in another font size is scaled by
    // points / base. With no font, base falls back to 10.
    const double base = d->fonts.empty() ? 10 : d->fonts.front().points;
    // lower_bound on the ordered row map visits only rows from firstRow through lastRow.
    for (auto r = s.rows.lower_bound(firstRow); r != s.rows.end() && r->first <= lastRow; ++r)
        for (const auto &[column, cell] : r->second) {
            const CellFormat &f = d->formats[size_t(cell.format)];
            // Wrapped and blank cells are skipped and never widen a column.
            if (f.wrap || cell.type == rt::Blank)
                continue;
            const FontData &font = d->fonts[size_t(f.font)];
            const QString shown = cell.type == rt::Number ? numberText(cell.number, f.number) : cell.text;
            // For example, "1234" at 20 points with a 10-point base needs 4 × 2 + 1 = 9. That is
            // more than the 8.43 default, so the column is set to 9. Columns that are already
            // wider are never narrowed.
            const double need = TextWidth(shown, font.bold) * font.points / base + 1;
            if (need > columnWidth(column))
                setColumnWidth(column, std::ceil(need));
        }
}

QByteArray WorkbookWriter::fileBytes() const
{
    CompoundNode root;
    root.storage = true;
    // The root storage holds exactly one child, the stream named "Workbook".
    root.children.push_back(CompoundNode{QStringLiteral("Workbook"), false, workbookStream(), {}, {}});
    return WriteCompoundFile(root);
}

void WorkbookWriter::save(const QString &path) const
{
    const QByteArray bytes = fileBytes();
    QString reason;
    // Failure throws an Error that carries the native form of the path and the reason SaveBytes
    // reported.
    if (!SaveBytes(path, bytes, &reason))
        throw Error(QStringLiteral("Nu pot scrie fisierul %1: %2").arg(NativePath(path), reason));
}

} // namespace kovara
