#!/usr/bin/env python3
"""Writes the default print template of every bill kind, and the list template of the bill query
("单据列表.tab"), into data/report/单据/.

The templates are data of the repository; run this again only when their common layout changes
(src/platform/report/tab_format.md describes the layout). Kinds are read from the bill-kind seed
files, so every kind there gets a template named after its caption.
"""
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "report" / "单据"

KIND = re.compile(r"INSERT INTO OrderList \(ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, "
                  r"InOutType.*?VALUES \((\d+), (\d+), '[^']*', '([^']*)', '[^']*', (-?\d+), \d+, (-?\d+),")

FONT = "宋体"


def style(size=9, bold=False, halign=1, border=False, numstyle=0, decimals=0):
    s = {"font": FONT, "size": size, "halign": halign, "valign": 2,
         "border": [0, 0, 0, 0] if border else [-1, -1, -1, -1], "bordercolor": "#000000", "color": "#000000"}
    if bold:
        s["bold"] = True
    if numstyle:
        s["numstyle"] = numstyle
        s["decimals"] = decimals
    return s


STYLES = [style(), style(16, True, 2), style(9, False, 2), style(14, True, 2), style(9, True, 2, True),
          style(9, False, 1, True), style(9, False, 3, True, 1, 2), style(9, True, 1, True)]
PLAIN, COMPANY, CENTRE, TITLE, CAPTION, LINE, NUMBER, TOTAL = range(8)

GOODS = [("编码", "#CLCode", LINE), ("名称", "#CLName", LINE), ("单位", "#Unit", LINE),
         ("数量", "#Amount", NUMBER), ("单价", "#Price", NUMBER), ("金额", "#SumP", NUMBER)]
STOCKTAKE = [("编码", "#CLCode", LINE), ("名称", "#CLName", LINE), ("单位", "#Unit", LINE),
             ("账面数量", "#Amount", NUMBER), ("盘点数量", "#PDAmount", NUMBER), ("盈亏数量", "#QMAmount", NUMBER)]
MONEY = [("源单号", "#RelBillCode", LINE), ("项目", "#FeeName", LINE), ("类别", "#FeeType", LINE),
         ("应收付", "#YSFMoney", NUMBER), ("未收付", "#WSFMoney", NUMBER), ("金额", "#BCSFMoney", NUMBER)]
VOUCHER = [("摘要", "#CertMemo", LINE), ("科目编码", "#SubCode", LINE), ("科目名称", "#SubName", LINE),
           ("借方金额", "#DebitMoney", NUMBER), ("贷方金额", "#CreditMoney", NUMBER), ("备注", "#Remark", LINE)]


def cell_writer(cells):
    """A function that appends one cell to `cells`, leaving out what is empty."""
    def put(r, c, text="", st=PLAIN, usertext="", usernumber=0):
        cell = {"r": r, "c": c}
        if text:
            cell["text"] = text
        if usertext:
            cell["usertext"] = usertext
        if usernumber:
            cell["usernumber"] = usernumber
        if st:
            cell["style"] = st
        cells.append(cell)
    return put


def lines_of(kind):
    if kind == 56:
        return STOCKTAKE
    if kind == 5101:
        return VOUCHER
    if 61 <= kind <= 4699 and kind not in (101, 2451) or kind == 5101:
        return MONEY
    return GOODS


def template(kind, caption, business, inout):
    cells = []
    put = cell_writer(cells)

    partner = ("供应商：", "@Vender") if business == 1 else ("客户：", "@Customer") if business == 2 \
        else ("部门：", "@OutDepartMent")
    store = ("收货仓库：", "@InCK") if inout == 1 else ("仓库：", "@OutCK")
    put(1, 1, "", COMPANY, "l_name", 1)
    put(2, 1, "", CENTRE, "l_address|l_tel")
    put(3, 1, caption, TITLE)
    put(4, 1, "单号："), put(4, 2, "@Code"), put(4, 3, "日期："), put(4, 4, "@BillDate")
    put(4, 5, store[0]), put(4, 6, store[1])
    put(5, 1, partner[0]), put(5, 2, partner[1]), put(5, 4, "经手人："), put(5, 5, "@EmpMan")
    columns = lines_of(kind)
    for c, (head, field, st) in enumerate(columns, 1):
        put(6, c, head, CAPTION)
        put(7, c, field, st)
    put(8, 1, "合计", TOTAL)
    for c in (2, 3):
        put(8, c, "", LINE)
    for c in (4, 5, 6):
        if columns[c - 1][2] == NUMBER and columns[c - 1][0] not in ("单价", "应收付", "未收付"):
            put(8, c, "=Sum(%s7:%s7)" % ("ABCDEF"[c - 1], "ABCDEF"[c - 1]), NUMBER)
        else:
            put(8, c, "", LINE)
    put(9, 1, "制单："), put(9, 2, "@BillMan"), put(9, 3, "审核："), put(9, 4, "@AuthMan")
    put(9, 5, "备注："), put(9, 6, "@Remark")
    put(10, 1, '="第"&Page()&"页  共"&MaxPage()&"页"', CENTRE)
    return {
        "format": "virel-report-template", "version": 1, "rows": 10, "cols": 6,
        "colwidths": [90, 160, 60, 130, 80, 100],
        "rowheights": [34, 22, 32, 24, 24, 24, 22, 24, 24, 22],
        "styles": STYLES, "cells": cells,
        "merges": [[1, 1, 1, 6], [2, 1, 2, 6], [3, 1, 3, 6], [5, 2, 5, 3], [10, 1, 10, 6]],
        "fixedheaderrows": 6, "detailrowsperpage": 0, "prefooterrows": 0, "footerrows": 1,
        "templateflag": True,
        "page": {"paper": "A4", "landscape": False, "margins": [15, 15, 15, 15]},
    }


LIST = [("单号", "#Code", LINE), ("日期", "#BillDate", LINE), ("供应商", "#Vender", LINE),
        ("客户", "#Customer", LINE), ("金额", "#TotalPrice", NUMBER), ("制单", "#BillMan", LINE)]


def list_template():
    """The bill query's list print: one row per listed bill, under the period of the query."""
    cells = []
    put = cell_writer(cells)

    put(1, 1, "", COMPANY, "l_name")
    put(2, 1, "单据列表", TITLE)
    put(3, 1, "期间："), put(3, 2, "", PLAIN, "begindate"), put(3, 3, "至", CENTRE), put(3, 4, "", PLAIN, "enddate")
    for c, (head, field, st) in enumerate(LIST, 1):
        put(4, c, head, CAPTION)
        put(5, c, field, st)
    put(6, 1, "合计", TOTAL)
    for c in (2, 3, 4, 6):
        put(6, c, "", LINE)
    put(6, 5, "=Sum(E5:E5)", NUMBER)
    put(7, 1, "打印人："), put(7, 2, "", PLAIN, "billman")
    put(8, 1, '="第"&Page()&"页  共"&MaxPage()&"页"', CENTRE)
    return {
        "format": "virel-report-template", "version": 1, "rows": 8, "cols": 6,
        "colwidths": [130, 90, 150, 150, 90, 80],
        "rowheights": [34, 32, 24, 24, 22, 24, 24, 22],
        "styles": STYLES, "cells": cells,
        "merges": [[1, 1, 1, 6], [2, 1, 2, 6], [8, 1, 8, 6]],
        "fixedheaderrows": 4, "detailrowsperpage": 0, "prefooterrows": 0, "footerrows": 1,
        "templateflag": True,
        "page": {"paper": "A4", "landscape": False, "margins": [15, 15, 15, 15]},
    }


def main():
    kinds = {}
    for f in sorted((ROOT / "data").glob("sys-*.sql")):
        for m in KIND.finditer(f.read_text(encoding="utf-8")):
            kinds[int(m.group(1))] = (m.group(3), int(m.group(4)), int(m.group(5)))
    OUT.mkdir(parents=True, exist_ok=True)
    for kind, (caption, business, inout) in sorted(kinds.items()):
        path = OUT / (caption + ".tab")
        path.write_text(json.dumps(template(kind, caption, business, inout), ensure_ascii=False, indent=1) + "\n",
                        encoding="utf-8")
    (OUT / "单据列表.tab").write_text(json.dumps(list_template(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(len(kinds), "templates and the list template in", OUT)


if __name__ == "__main__":
    main()
