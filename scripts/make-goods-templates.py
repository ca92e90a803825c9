#!/usr/bin/env python3
"""Writes the print templates of the goods window into data/report/仓库管理/.

The templates are data of the repository; run this again only when their layout changes
(src/platform/report/tab_format.md describes the layout). They share the styles of the bill
templates (scripts/make-bill-templates.py).
"""
import importlib.util
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "report" / "仓库管理"

_spec = importlib.util.spec_from_file_location("bill_templates", ROOT / "scripts" / "make-bill-templates.py")
bills = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bills)
PLAIN, COMPANY, CENTRE, TITLE, CAPTION, LINE, NUMBER = (bills.PLAIN, bills.COMPANY, bills.CENTRE, bills.TITLE,
                                                        bills.CAPTION, bills.LINE, bills.NUMBER)


def bom_template():
    """The bill of materials of one goods: the goods (a Pub_CJB row) is the master record, its
    SC_BOM component rows, in their order, the detail records."""
    cells = []

    def put(r, c, text="", st=PLAIN, usertext="", usernumber=0):
        given = {"text": text, "usertext": usertext, "usernumber": usernumber, "style": st}
        cells.append({"r": r, "c": c, **{key: value for key, value in given.items() if value}})

    put(1, 1, "", COMPANY, "l_name", 1)
    put(2, 1, "", CENTRE, "l_address|l_tel")
    put(3, 1, "物料结构清单", TITLE)
    put(4, 1, "编码："), put(4, 2, "@Code"), put(4, 3, "名称："), put(4, 4, "@Name")
    put(5, 1, "规格型号："), put(5, 2, "@XHType"), put(5, 3, "单位："), put(5, 4, "@Unit")
    columns = [("序号", "#OrderNo", LINE), ("编码", "#Code", LINE), ("名称", "#Name", LINE),
               ("规格型号", "#XHType", LINE), ("单位", "#Unit", LINE), ("用量", "#Amount", NUMBER),
               ("备注", "#Remark", LINE)]
    for c, (head, field, st) in enumerate(columns, 1):
        put(6, c, head, CAPTION)
        put(7, c, field, st)
    put(8, 1, "制单："), put(8, 2, "@BillMan"), put(8, 3, "审核："), put(8, 4, "@AuthMan")
    put(9, 1, '="第"&Page()&"页  共"&MaxPage()&"页"', CENTRE)
    return {
        "format": "virel-report-template", "version": 1, "rows": 9, "cols": 7,
        "colwidths": [50, 100, 150, 110, 50, 70, 120],
        "rowheights": [34, 22, 32, 24, 24, 24, 22, 24, 22],
        "styles": bills.STYLES, "cells": cells,
        "merges": [[1, 1, 1, 7], [2, 1, 2, 7], [3, 1, 3, 7], [4, 4, 4, 7], [5, 4, 5, 7], [9, 1, 9, 7]],
        "fixedheaderrows": 6, "detailrowsperpage": 0, "prefooterrows": 0, "footerrows": 1,
        "templateflag": True,
        "page": {"paper": "A4", "landscape": False, "margins": [15, 15, 15, 15]},
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / "物料结构清单.tab"
    path.write_text(json.dumps(bom_template(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__":
    main()
