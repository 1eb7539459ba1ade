#!/usr/bin/python3
"""Checks a long request list export as Debian's xlrd reads it. Prints, as
JSON, for every sheet: its name, number of rows, its first two rows (the
heading) and, for the rows below them, how many there are, the position
(column A) of the first and the last, whether the positions run on by one,
and how many rows hold in column C (the request number) their position."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheets = []
for s in book.sheets():
    positions = [s.cell_value(r, 0) for r in range(2, s.nrows)]
    numbers = [s.cell_value(r, 2) for r in range(2, s.nrows)]
    sheets.append({
        "name": s.name,
        "nrows": s.nrows,
        "heading": [[s.cell_value(r, c) for c in range(s.ncols) if s.cell_value(r, c) != ""] for r in range(2)],
        "rows": len(positions),
        "first": positions[0] if positions else None,
        "last": positions[-1] if positions else None,
        "consecutive": all(b == a + 1 for a, b in zip(positions, positions[1:])),
        "numbered": sum(1 for p, n in zip(positions, numbers) if p == n),
    })
json.dump(sheets, sys.stdout)
