/*
 * Holds everything the workbook writer keeps until the file is built: fonts, formats and sheets,
 * each sheet with its widths, heights, page setup, cells and merges. Cell setters go through put,
 * which checks the position and the format index and then stores the cell on the last sheet.
 * globals and sheetStream share one SharedStrings table and a label count as they build the stream
 * parts.
 */
#pragma once

// Inside the workbook writer: what it holds until the workbook is asked for.

#include "base/Error.h"
#include "engines/workbook/BiffRecords.h"
#include "engines/workbook/BiffSst.h"
#include "engines/workbook/WorkbookWriter.h"

#include <array>
#include <map>
#include <vector>

namespace kovara {

namespace writer {

struct CellValue
{
    // A biff record type that selects which of text or number is meaningful for the cell.
    quint16 type = biff::rt::Blank;
    QString text;
    double number = 0;
    int format = 0;
};

struct SheetData
{
    QString name;
    std::map<int, double> widths;  // by column from 1
    std::map<int, double> heights; // by row from 1, points
    PageSetup page;
    // Cells keyed by row and then by column, both from 1. The ordered maps make iteration go row
    // by row, left to right.
    std::map<int, std::map<int, CellValue>> rows;
    std::vector<std::array<int, 4>> merged; // first row, last row, first column, last column
};

struct FontData
{
    QString name;
    int points;
    bool bold;
};

} // namespace writer

struct WorkbookWriter::Data
{
    std::vector<writer::FontData> fonts;
    std::vector<CellFormat> formats;
    std::vector<writer::SheetData> sheets;

    writer::SheetData &sheet()
    {
        // Any sheet-level call made before addSheet throws here.
        if (sheets.empty())
            throw Error(QStringLiteral("Registrul de calcul nu are nicio foaie."));
        return sheets.back();
    }
    void put(int row, int column, writer::CellValue value)
    {
        // Rows 1..65536 and columns 1..256 are accepted.
        if (row < 1 || row > 65536 || column < 1 || column > 256)
            throw Error(QStringLiteral("Celula (%1, %2) este in afara foii de calcul.").arg(row).arg(column));
        if (value.format < 0 || value.format >= int(formats.size()))
            throw Error(QStringLiteral("Formatul %1 nu exista.").arg(value.format));
        // Writing to an occupied cell replaces its value and format.
        sheet().rows[row][column] = std::move(value);
    }
    QByteArray globals(const std::vector<qsizetype> &sheetAt, biff::SharedStrings &sst, quint32 labels,
                       std::vector<qsizetype> &boundAt) const;
    QByteArray sheetStream(const writer::SheetData &s, size_t index, biff::SharedStrings &sst,
                           quint32 &labels) const;
};

} // namespace kovara
