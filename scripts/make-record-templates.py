#!/usr/bin/env python3
"""Writes the default print template of every record type that offers one into data/report/资料/.

The templates are data of the repository; run this again only when their common layout changes
(src/platform/report/tab_format.md describes the layout). The templates a record type offers are
its DBTblDftRpt rows in the system seed files; each shows the company name, the record type's
caption and its input fields (DBTblField) as label and value, two to a row, in layout order.
"""
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "report" / "资料"

TEMPLATE = re.compile(r"INSERT INTO DBTblDftRpt \(ID, ObjID, FileName, Name, OrderNo\) VALUES "
                      r"\((\d+), (\d+), '([^']*)', '([^']*)', \d+\)")
FIELD = re.compile(r"\((\d+), (\d+), \d+, '[^']*', '([^']*)', '([^']*)', \d+, (\d+), (\d+), ")

FONT = "宋体"

# Fields whose stored value is a key: the template prints the column that names it. The record's
# print data carries the group's name beside its ID.
SHOWN = {"groupid": "GroupName"}


def style(size=9, bold=False, halign=1, border=False):
    s = {"font": FONT, "size": size, "halign": halign, "valign": 2,
         "border": [0, 0, 0, 0] if border else [-1, -1, -1, -1], "bordercolor": "#000000", "color": "#000000"}
    if bold:
        s["bold"] = True
    return s


STYLES = [style(), style(16, True, 2), style(14, True, 2), style(9, True, 1, True), style(9, False, 1, True),
          style(9, False, 2)]
PLAIN, COMPANY, TITLE, LABEL, VALUE, CENTRE = range(6)


def template(caption, fields):
    cells = []

    def put(r, c, text="", st=PLAIN, usertext="", usernumber=0):
        given = {"text": text, "usertext": usertext, "usernumber": usernumber, "style": st}
        cells.append(dict({"r": r, "c": c}, **{k: v for k, v in given.items() if v}))

    put(1, 1, "", COMPANY, "l_name", 1)
    put(2, 1, caption, TITLE)
    row = 3
    for i, (title, field) in enumerate(fields):
        r, c = row + i // 2, 1 + 2 * (i % 2)
        put(r, c, title, LABEL)
        put(r, c + 1, "@" + SHOWN.get(field.lower(), field), VALUE)
    last = row + (len(fields) + 1) // 2 - 1
    if len(fields) % 2:
        put(last, 3, "", LABEL)
        put(last, 4, "", VALUE)
    footer = last + 2
    put(footer, 1, '="打印时间："&Now()', CENTRE)
    return {
        "format": "virel-report-template", "version": 1, "rows": footer, "cols": 4,
        "colwidths": [100, 200, 100, 200],
        "rowheights": [34, 32] + [26] * (last - 2) + [16, 22],
        "styles": STYLES, "cells": cells,
        "merges": [[1, 1, 1, 4], [2, 1, 2, 4], [footer, 1, footer, 4]],
        "fixedheaderrows": 0, "detailrowsperpage": 0, "prefooterrows": 0, "footerrows": 0,
        "templateflag": True,
        "page": {"paper": "A4", "landscape": False, "margins": [15, 15, 15, 15]},
    }


def main():
    templates, fields = {}, {}
    for f in sorted((ROOT / "data").glob("sys-*.sql")):
        text = f.read_text(encoding="utf-8")
        for m in TEMPLATE.finditer(text):
            # A file shared by several record types is written from the first type that names it.
            templates.setdefault(m.group(3), (int(m.group(2)), m.group(4)))
        for m in FIELD.finditer(text):
            fields.setdefault(int(m.group(2)), []).append((int(m.group(5)), int(m.group(6)), m.group(3), m.group(4)))
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (objid, caption) in sorted(templates.items()):
        rows = [(title, field) for _, _, title, field in sorted(fields.get(objid, []))]
        path = OUT / (pathlib.Path(name).stem + ".tab")
        path.write_text(json.dumps(template(caption, rows), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(len(templates), "templates in", OUT)


if __name__ == "__main__":
    main()
