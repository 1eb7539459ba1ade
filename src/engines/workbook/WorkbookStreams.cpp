// The workbook writer's records: the globals (fonts, formats, sheets, the
// rows repeated on every page, the shared strings) and each sheet's
// substream (page setup, column widths, rows and cells, merged areas).

#include "engines/workbook/WorkbookWriterData.h"

#include <algorithm>
#include <cmath>

namespace kovara {

using namespace biff;
using namespace writer;

namespace {

namespace rec {
// Record type numbers used here beside the ones in rt.
constexpr quint16 ExternSheet = 0x0017, Name = 0x0018, Header = 0x0014, Footer = 0x0015, DateMode = 0x0022,
                  LeftMargin = 0x0026, RightMargin = 0x0027, TopMargin = 0x0028, BottomMargin = 0x0029,
                  PrintHeaders = 0x002A, PrintGridlines = 0x002B, Font = 0x0031, Window1 = 0x003D,
                  CodePage = 0x0042, ColInfo = 0x007D, Guts = 0x0080, WsBool = 0x0081, GridSet = 0x0082,
                  HCenter = 0x0083, VCenter = 0x0084, Setup = 0x00A1, SupBook = 0x01AE,
                  DefaultRowHeight = 0x0225, Style = 0x0293;
}

// A cell format n is written as XF kStyleXfs + 1 + n, so format 0 is XF 16.
constexpr int kStyleXfs = 15;      // XF 0..14: the style formats every workbook starts with
constexpr quint16 kDefaultXf = 15; // the default cell format
constexpr quint16 kAutoColour = 0x40;
// Shorter streams are padded with zero bytes up to this size in workbookStream.
constexpr qsizetype kMinimumStream = 4096; // Excel wants the stream outside the small-block area

// A string with an 8-bit (`shortLength`) or 16-bit character count, in
// single bytes when every character fits one.
void addString(QByteArray &d, const QString &text, bool shortLength)
{
    // With shortLength, both the count and the characters stop at 255. Examples: "Ana" gives 3, 0,
    // 'A', 'n', 'a'; U+0218 sets the wide flag and gives 1, 1, 0x18, 0x02.
    if (shortLength)
        d.append(char(std::min<qsizetype>(text.size(), 255)));
    else
        add16(d, quint16(text.size()));
    const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    d.append(char(wide ? 1 : 0));
    for (qsizetype i = 0; i < (shortLength ? std::min<qsizetype>(text.size(), 255) : text.size()); ++i) {
        d.append(char(text[i].unicode() & 0xFF));
        if (wide)
            d.append(char(text[i].unicode() >> 8));
    }
}

QByteArray bofData(quint16 kind)
{
    QByteArray d;
    add16(d, 0x0600);
    // Sheet substreams are written with kind 0x0010, the value BiffWorkbook.cpp checks to
    // recognise a worksheet, and the globals with 0x0005.
    add16(d, kind);
    add16(d, 0x0DBB); // build
    add16(d, 0x07CC); // year
    add32(d, 0);      // file history
    add32(d, 0x06);   // lowest version that saved it
    return d;
}

QByteArray u16Data(quint16 v)
{
    QByteArray d;
    add16(d, v);
    return d;
}

QByteArray styleXf(bool first)
{
    QByteArray d;
    add16(d, 0);          // font
    add16(d, 0);          // number format
    add16(d, 0xFFF5);     // locked, a style, no parent
    d.append(char(0x20)); // bottom aligned
    d.append(char(0));
    d.append(char(0));
    // Only the first style XF differs, in this byte.
    d.append(char(first ? 0x00 : 0xF4));
    add32(d, 0);
    add32(d, 0);
    add16(d, 0x20C0);
    return d;
}

int fontIndex(int font)
{
    // The globals write three copies of the default font at positions 1 to 3, and the record after
    // them gets index 5 because index 4 is skipped. So cell font 1 maps to 5, and font n to n + 4.
    return font == 0 ? 0 : font + 4; // index 4 does not exist
}

QByteArray cellXf(const CellFormat &f)
{
    QByteArray d;
    add16(d, quint16(fontIndex(f.font)));
    add16(d, quint16(f.number));
    add16(d, 0x0001); // locked, parent style 0
    static const char horizontal[] = {0, 1, 2, 3};
    // The alignment byte: the horizontal value, 0x08 for wrap, and 0x20 always.
    d.append(char(horizontal[int(f.align)] | (f.wrap ? 0x08 : 0) | 0x20));
    d.append(char(0));
    d.append(char(0));
    d.append(char(0xFC)); // its own format, font, alignment, borders, pattern, protection
    auto side = [&f](CellSide s) { return (f.sides & s) ? 1u : 0u; };
    // Each side present puts 1 into its own 4-bit field (left, right, top, bottom), and an absent
    // side leaves 0. The side colours are set to automatic.
    add32(d, side(SideLeft) | side(SideRight) << 4 | side(SideTop) << 8 | side(SideBottom) << 12 |
                 quint32(kAutoColour) << 16 | quint32(kAutoColour) << 23);
    add32(d, quint32(kAutoColour) | quint32(kAutoColour) << 7);
    add16(d, 0x20C0);
    return d;
}

QByteArray doubleData(double v)
{
    QByteArray d;
    addF64(d, v);
    return d;
}

} // namespace

QByteArray WorkbookWriter::Data::sheetStream(const SheetData &s, size_t index, SharedStrings &sst,
                                             quint32 &labels) const
{
    QByteArray out;
    appendRecord(out, rt::Bof, bofData(0x0010));
    appendRecord(out, rec::PrintHeaders, u16Data(0));
    appendRecord(out, rec::PrintGridlines, u16Data(0));
    appendRecord(out, rec::GridSet, u16Data(1));
    appendRecord(out, rec::Guts, QByteArray(8, '\0'));
    QByteArray rowHeight;
    add16(rowHeight, 0);
    add16(rowHeight, 0x00FF);
    appendRecord(out, rec::DefaultRowHeight, rowHeight);
    appendRecord(out, rec::WsBool, u16Data(s.page.fitToWidth ? 0x05C1 : 0x04C1));
    // An empty header or footer gives a record with empty data.
    auto text = [](const QString &t) {
        QByteArray data;
        if (!t.isEmpty())
            addString(data, t.left(255), false);
        return data;
    };
    appendRecord(out, rec::Header, text(s.page.header));
    appendRecord(out, rec::Footer, text(s.page.footer));
    appendRecord(out, rec::HCenter, u16Data(0));
    appendRecord(out, rec::VCenter, u16Data(0));
    appendRecord(out, rec::LeftMargin, doubleData(s.page.left));
    appendRecord(out, rec::RightMargin, doubleData(s.page.right));
    appendRecord(out, rec::TopMargin, doubleData(s.page.top));
    appendRecord(out, rec::BottomMargin, doubleData(s.page.bottom));
    QByteArray setup;
    add16(setup, 9);   // A4
    add16(setup, 100); // scale
    add16(setup, 1);   // first page number
    add16(setup, 1);   // fit to one page wide
    add16(setup, 0);   // and as many pages tall as needed
    add16(setup, s.page.landscape ? 0x0000 : 0x0002);
    add16(setup, 600);
    add16(setup, 600);
    addF64(setup, 0.3);
    addF64(setup, 0.3);
    add16(setup, 1);
    appendRecord(out, rec::Setup, setup);
    // One COLINFO per set column, 0-based, with the width in 1/256 of a character: 8.43 gives
    // lround(2158.08) = 2158.
    for (const auto &[column, width] : s.widths) {
        QByteArray c;
        add16(c, quint16(column - 1));
        add16(c, quint16(column - 1));
        add16(c, quint16(std::lround(width * 256)));
        add16(c, kDefaultXf);
        add16(c, 0);
        add16(c, 0);
        appendRecord(out, rec::ColInfo, c);
    }

    // The DIMENSIONS record holds the first row, the last row + 1, the first column and the last
    // column + 1. Rows 2..5 with columns 3..7 give 1, 5, 2, 7, and a sheet without cells gives 0,
    // 0, 0, 0.
    int firstRow = -1, lastRow = -1, firstColumn = 256, lastColumn = -1;
    for (const auto &[r, cells] : s.rows)
        if (!cells.empty()) {
            if (firstRow < 0)
                firstRow = r - 1;
            lastRow = r - 1;
            firstColumn = std::min(firstColumn, cells.begin()->first - 1);
            lastColumn = std::max(lastColumn, cells.rbegin()->first - 1);
        }
    QByteArray dim;
    add32(dim, quint32(std::max(firstRow, 0)));
    add32(dim, quint32(lastRow + 1));
    add16(dim, quint16(lastColumn < 0 ? 0 : firstColumn));
    add16(dim, quint16(lastColumn + 1));
    add16(dim, 0);
    appendRecord(out, rt::Dimensions, dim);

    // The rows are written in blocks of 32: the block's ROW records first, then the cells of those
    // rows.
    std::map<int, int> rowsUsed; // every row with cells or a height
    for (const auto &[r, cells] : s.rows)
        rowsUsed[r] = 0;
    for (const auto &[r, h] : s.heights)
        rowsUsed[r] = 0;
    auto it = rowsUsed.begin();
    while (it != rowsUsed.end()) {
        auto blockEnd = it;
        for (int n = 0; n < 32 && blockEnd != rowsUsed.end(); ++n)
            ++blockEnd;
        for (auto r = it; r != blockEnd; ++r) {
            const auto cells = s.rows.find(r->first);
            const auto height = s.heights.find(r->first);
            QByteArray row;
            add16(row, quint16(r->first - 1));
            const bool any = cells != s.rows.end() && !cells->second.empty();
            // The first column is 0-based and the last is one past. Cells in columns 2..4 give 1
            // and 4.
            add16(row, quint16(any ? cells->second.begin()->first - 1 : 0));
            add16(row, quint16(any ? cells->second.rbegin()->first : 0));
            const bool custom = height != s.heights.end();
            // A set height is in twentieths of a point (15 gives 300) and adds 0x40 to the flags.
            // A row without one gets 0x00FF.
            add16(row, quint16(custom ? std::lround(height->second * 20) : 0x00FF));
            add16(row, 0);
            add16(row, 0);
            add32(row, 0x000F0100u | (custom ? 0x40u : 0u));
            appendRecord(out, rt::Row, row);
        }
        for (auto r = it; r != blockEnd; ++r) {
            const auto cells = s.rows.find(r->first);
            if (cells == s.rows.end())
                continue;
            for (const auto &[column, cell] : cells->second) {
                QByteArray c;
                add16(c, quint16(r->first - 1));
                add16(c, quint16(column - 1));
                add16(c, quint16(kStyleXfs + 1 + cell.format));
                // LABELSST gets the string's SST index and counts toward labels, and NUMBER gets
                // the double. Any other type carries only the row, column and XF.
                if (cell.type == rt::LabelSst) {
                    add32(c, quint32(sst.add(cell.text)));
                    ++labels;
                } else if (cell.type == rt::Number) {
                    addF64(c, cell.number);
                }
                appendRecord(out, cell.type, c);
            }
        }
        it = blockEnd;
    }

    QByteArray window;
    // Only the sheet at index 0 gets 0x06B6.
    add16(window, index == 0 ? 0x06B6 : 0x00B6); // the first sheet selected and shown
    add16(window, 0);
    add16(window, 0);
    add32(window, kAutoColour);
    add16(window, 0);
    add16(window, 0);
    add32(window, 0);
    appendRecord(out, rt::Window2, window);
    if (!s.merged.empty()) {
        QByteArray m;
        // One MERGEDCELLS record: a count, then each area's four values as 16-bit numbers, in the
        // area's own order.
        add16(m, quint16(s.merged.size()));
        for (const auto &area : s.merged)
            for (int v : area)
                add16(m, quint16(v));
        appendRecord(out, rt::MergedCells, m);
    }
    appendRecord(out, rt::Eof, {});
    return out;
}

QByteArray WorkbookWriter::Data::globals(const std::vector<qsizetype> &sheetAt, SharedStrings &sst,
                                         quint32 labels, std::vector<qsizetype> &boundAt) const
{
    QByteArray out;
    // The globals are written twice by workbookStream. The first pass gets an empty sheetAt and
    // writes zero positions, and its size equals the second's because each position takes 4 bytes
    // either way.
    appendRecord(out, rt::Bof, bofData(0x0005));
    appendRecord(out, rec::CodePage, u16Data(1200));
    QByteArray window;
    for (quint16 v : {0, 0, 0x3A5C, 0x23BE, 0x0038, 0, 0, 1, 0x0258})
        add16(window, v);
    appendRecord(out, rec::Window1, window);
    appendRecord(out, rec::DateMode, u16Data(0));

    // With no fonts given, Arial 10 is the only one.
    std::vector<FontData> written =
        fonts.empty() ? std::vector<FontData>{{QStringLiteral("Arial"), 10, false}} : fonts;
    const FontData first = written.front();
    // The three inserted copies of the first font fill indexes 1 to 3, which pairs with fontIndex.
    written.insert(written.begin() + 1, 3, first); // indexes 1-3 as the default
    for (const FontData &f : written) {
        QByteArray data;
        // The height is in twentieths of a point: 10 gives 200.
        add16(data, quint16(f.points * 20));
        add16(data, f.bold ? 1 : 0); // bold also in the old flag, as Excel writes it
        add16(data, 0x7FFF);
        add16(data, f.bold ? 700 : 400);
        add16(data, 0);
        data.append(char(0)); // underline
        data.append(char(0)); // family
        data.append(char(0)); // character set
        data.append(char(0));
        addString(data, f.name, true);
        appendRecord(out, rec::Font, data);
    }
    // XF 0..14 are the style XFs. XF 15 is the default cell format with byte 9 set to 0, and each
    // CellFormat follows from XF 16 on.
    for (int i = 0; i < kStyleXfs; ++i)
        appendRecord(out, rt::Xf, styleXf(i == 0));
    QByteArray defaultXf = cellXf(CellFormat{});
    defaultXf[9] = 0; // everything from the style
    appendRecord(out, rt::Xf, defaultXf);
    for (const CellFormat &f : formats)
        appendRecord(out, rt::Xf, cellXf(f));
    QByteArray style;
    add16(style, 0x8000); // the built-in "Normal" on XF 0
    style.append(char(0));
    style.append(char(char(0xFF)));
    appendRecord(out, rec::Style, style);

    boundAt.clear();
    for (size_t i = 0; i < sheets.size(); ++i) {
        QByteArray b;
        add32(b, quint32(sheetAt.empty() ? 0 : sheetAt[i]));
        b.append(char(0)); // visible
        b.append(char(0)); // a worksheet
        addString(b, sheets[i].name, true);
        // The offset plus 4 skips the record header, so boundAt holds the offset of each
        // BOUNDSHEET's position field.
        boundAt.push_back(out.size() + 4);
        appendRecord(out, rt::BoundSheet, b);
    }

    const bool titles = std::any_of(sheets.begin(), sheets.end(),
                                    [](const SheetData &s) { return s.page.titleFirstRow > 0; });
    // A single SUPBOOK and EXTERNSHEET serve all sheets. Entry i refers to sheet i, so the NAME's
    // area uses i as its reference.
    if (titles) {
        QByteArray book;
        add16(book, quint16(sheets.size()));
        add16(book, 0x0401); // this workbook
        appendRecord(out, rec::SupBook, book);
        QByteArray refs;
        add16(refs, quint16(sheets.size()));
        for (size_t i = 0; i < sheets.size(); ++i) {
            add16(refs, 0);
            add16(refs, quint16(i));
            add16(refs, quint16(i));
        }
        appendRecord(out, rec::ExternSheet, refs);
        for (size_t i = 0; i < sheets.size(); ++i) {
            const PageSetup &p = sheets[i].page;
            if (p.titleFirstRow <= 0)
                continue;
            QByteArray name;
            add16(name, 0x0020); // built-in
            name.append(char(0));
            name.append(char(1)); // one character
            // The formula is 11 bytes: the 0x3B token (1), the reference (2), the first and last
            // rows (2 + 2) and the first and last columns (2 + 2).
            add16(name, 11);      // formula size
            add16(name, 0);
            // The NAME's sheet is 1-based, i + 1, while the reference inside the formula is i.
            add16(name, quint16(i + 1));
            name.append(QByteArray(4, '\0'));
            name.append(char(0));
            name.append(char(0x07)); // Print_Titles
            name.append(char(0x3B)); // tArea3d: the rows, every column
            add16(name, quint16(i));
            add16(name, quint16(p.titleFirstRow - 1));
            // The last row is never before the first: titleFirstRow 3 with titleLastRow 0 gives
            // rows 2..2, 0-based.
            add16(name, quint16(std::max(p.titleLastRow, p.titleFirstRow) - 1));
            add16(name, 0);
            add16(name, 0x00FF);
            appendRecord(out, rec::Name, name);
        }
    }
    QByteArray extSst;
    // The SST is written with the total label count gathered by sheetStream, and its EXTSST data
    // follows right after.
    sst.write(out, out.size(), labels, extSst);
    appendRecord(out, rt::ExtSst, extSst);
    appendRecord(out, rt::Eof, {});
    return out;
}

QByteArray WorkbookWriter::workbookStream() const
{
    SharedStrings sst;
    quint32 labels = 0;
    std::vector<QByteArray> bodies;
    // The sheets are written first, so that the SST holds every string and labels is complete
    // before the globals are written.
    for (size_t i = 0; i < d->sheets.size(); ++i)
        bodies.push_back(d->sheetStream(d->sheets[i], i, sst, labels));
    // The globals' size does not depend on the sheets' positions: write
    // them once to learn it, then with the positions.
    std::vector<qsizetype> boundAt, at;
    // The first sheet starts right after the globals, and each later one after the body before it.
    qsizetype pos = d->globals({}, sst, labels, boundAt).size();
    for (const QByteArray &b : bodies) {
        at.push_back(pos);
        pos += b.size();
    }
    QByteArray out = d->globals(at, sst, labels, boundAt);
    for (const QByteArray &b : bodies)
        out += b;
    // A stream shorter than kMinimumStream is padded with zeros to 4096 bytes.
    if (out.size() < kMinimumStream)
        out.append(QByteArray(kMinimumStream - out.size(), '\0'));
    return out;
}

} // namespace kovara
