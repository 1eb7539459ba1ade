#!/usr/bin/python3
"""Prints what a program reading an .xls workbook takes from its cells, as
Debian's xlrd reads them: one line per non-empty cell of every sheet,
"SHEET R,C TYPE VALUE" with the sheet, row and column from 1, TYPE text,
number, date, bool, error or blank and numbers as repr. Formats are left
out: two workbooks with the same lines hold the same values in the same
places."""
import sys

import xlrd

KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "date",
         xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error", xlrd.XL_CELL_BLANK: "blank"}

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = []
for n, sheet in enumerate(book.sheets(), 1):
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            value = cell.value if cell.ctype == xlrd.XL_CELL_TEXT else repr(cell.value)
            out.append("%d %d,%d %s %s" % (n, r + 1, c + 1, KINDS[cell.ctype], value))
sys.stdout.write("\n".join(out) + "\n")
