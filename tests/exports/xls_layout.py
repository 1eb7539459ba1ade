#!/usr/bin/python3
"""Prints how an .xls (BIFF8) workbook is laid out for printing, as JSON:
for every sheet its name, column widths (in characters, from xlrd), the
rows repeated on every page (the built-in name Print_Titles, from xlrd),
and from the sheet's own records the orientation (SETUP) and whether it is
fitted to the width of a page (WSBOOL with SETUP's pages wide)."""
import json
import struct
import sys

import xlrd
from xlrd.compdoc import CompDoc

path = sys.argv[1]
book = xlrd.open_workbook(path, formatting_info=True)
data = open(path, "rb").read()
stream = CompDoc(data).get_named_stream("Workbook")

# The page records of each worksheet substream, in the order of the sheets.
pages = []
pos, depth, current = 0, 0, None
while pos + 4 <= len(stream):
    rc, length = struct.unpack("<HH", stream[pos:pos + 4])
    body = stream[pos + 4:pos + 4 + length]
    pos += 4 + length
    if rc == 0x0809:
        depth += 1
        kind = struct.unpack("<H", body[2:4])[0]
        if depth == 1 and kind == 0x0010:
            current = {"landscape": False, "fit_width": False, "wsbool_fit": False, "pages_wide": None}
    elif rc == 0x000A:
        depth -= 1
        if depth == 0 and current is not None:
            current["fit_width"] = current["wsbool_fit"] and current["pages_wide"] == 1
            pages.append(current)
            current = None
        if depth < 0:
            break
    elif current is not None and rc == 0x0081:
        current["wsbool_fit"] = bool(struct.unpack("<H", body[:2])[0] & 0x0100)
    elif current is not None and rc == 0x00A1:
        _, _, _, wide, _, options = struct.unpack("<6H", body[:12])
        current["pages_wide"] = wide
        current["landscape"] = not (options & 0x04) and not (options & 0x02)

titles = {}
for name in book.name_obj_list:
    if name.name == "Print_Titles" and name.result is not None:
        refs = [r.coords for r in name.result.value]
        titles[name.scope] = [[r[2] + 1, r[3]] for r in refs]

sheets = []
for n, sheet in enumerate(book.sheets()):
    sheets.append({
        "name": sheet.name,
        "widths": {str(c + 1): i.width / 256.0 for c, i in sheet.colinfo_map.items()},
        "titles": titles.get(n, []),
        **{k: v for k, v in (pages[n] if n < len(pages) else {}).items() if k in ("landscape", "fit_width")},
    })
json.dump(sheets, sys.stdout)
