#!/usr/bin/env python3
"""Writes the print templates of the front desk's reports into data/report/营业报表/.

The templates are data of the repository; run this again only when their layout changes
(src/platform/report/tab_format.md describes the format). Each shows the company name, the
report's name, the period and the report's rows; the business analysis adds its named counts
below the rows, each a parameter the report window hands the template.
"""
import importlib.util
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "report" / "营业报表"

# The bill templates' cell styles, so every shipped template looks alike.
_spec = importlib.util.spec_from_file_location("bill_templates", ROOT / "scripts" / "make-bill-templates.py")
_bills = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_bills)
style = _bills.style

STYLES = [style(), style(16, True, 2), style(9, False, 2), style(14, True, 2), style(9, True, 2, True),
          style(9, False, 1, True), style(9, False, 3, True, 1, 2), style(9, False, 3, True, 1, 0),
          style(9, False, 3, True, 4, 2)]
PLAIN, COMPANY, CENTRE, TITLE, CAPTION, LINE, MONEY, COUNT, RATIO = range(9)

BUSINESS = [("客源", "#Name", LINE), ("本月房数", "#MonFJS", COUNT), ("本月收入", "#MonSJSR", MONEY),
            ("本月均价", "#MonPerPrice", MONEY), ("本月出租率%", "#MonKFL", MONEY), ("本期房数", "#DayFJS", COUNT),
            ("本期收入", "#DaySJSR", MONEY), ("本期均价", "#DayPerPrice", MONEY), ("本期出租率%", "#DayKFL", MONEY)]
# The named counts of the business analysis, four to a row.
COUNTS = [("维修房", "dxf"), ("可售房", "ksf"), ("空置房", "kzf"), ("总房数", "zfjs"),
          ("团体预订", "ttyd"), ("散客预订", "skyd"), ("预订未到", "ydwd"), ("预计到达", "qxyd"),
          ("预订入住", "ydrz"), ("散客入住", "skrz"), ("续住房", "lzrs"), ("在住房", "zzd"),
          ("预期离店", "yuqld"), ("提前离店", "tqld"), ("延期离店", "yanqld"), ("离店总数", "ldzs"),
          ("男宾客", "nanbk"), ("女宾客", "nvbk"), ("单人入住", "onebk"), ("双人入住", "twobk"),
          ("三人入住", "threebk"), ("国内", "dqgn"), ("香港", "dqxg"), ("澳门", "dqam"),
          ("台湾", "dqtw"), ("日本", "dqrb"), ("欧美", "dqom"), ("其他地区", "dqtz")]
RANKING = [("收款方式", "#Name", LINE), ("笔数", "#SumCount", COUNT), ("原价金额", "#SumJZ", MONEY),
           ("优惠金额", "#SumYHMoney", MONEY), ("实收金额", "#SumPrice", MONEY)]
DETAIL = [("房台号", "#Code", LINE), ("单号", "#BillCode", LINE), ("开单时间", "#BillDate", LINE),
          ("客人", "#Customer", LINE), ("消费项目", "#CLName", LINE), ("房数", "#KFAmount", COUNT),
          ("商品数量", "#SumAmount", MONEY), ("金额", "#SumPrice", MONEY), ("类别", "#MemoF", LINE)]
YEAR = [("月份", "#MonthEx", COUNT), ("房数", "#SumFJS", COUNT), ("出租率", "#SumKFL", RATIO),
        ("房费", "#SumFJFY", MONEY), ("平均房价", "#PerPrice", MONEY), ("营业收入", "#SumPrice", MONEY),
        ("上年房数", "#SumFJSPre", COUNT), ("上年出租率", "#SumKFLPre", RATIO), ("上年房费", "#SumFJFYPre", MONEY),
        ("上年平均房价", "#PerPricePre", MONEY), ("上年营业收入", "#SumPricePre", MONEY)]


def template(title, columns, period=True, counts=()):
    cells = []
    width = len(columns)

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

    put(1, 1, "", COMPANY, "l_name", 1)
    put(2, 1, title, TITLE)
    if period:
        put(3, 1, "统计期间："), put(3, 2, "", PLAIN, "begindate"), put(3, 4, "至"), put(3, 5, "", PLAIN, "enddate")
    for c, (head, field, st) in enumerate(columns, 1):
        put(4, c, head, CAPTION)
        put(5, c, field, st)
    row = 6
    merges = [[1, 1, 1, width], [2, 1, 2, width]]
    if period:
        merges += [[3, 2, 3, 3], [3, 5, 3, min(6, width)]] if width > 5 else [[3, 2, 3, 3]]
    for i in range(0, len(counts), 4):
        for j, (label, key) in enumerate(counts[i:i + 4]):
            put(row, 2 * j + 1, label, CAPTION)
            put(row, 2 * j + 2, "", COUNT, key)
        row += 1
    put(row, 1, '="第"&Page()&"页  共"&MaxPage()&"页"', CENTRE)
    merges.append([row, 1, row, width])
    return {
        "format": "virel-report-template", "version": 1, "rows": row, "cols": width,
        "colwidths": [130 if field in ("#BillDate", "#BillCode") else 90 if c == 0 else 80
                      for c, (_, field, _) in enumerate(columns)],
        "rowheights": [34, 32, 22, 24] + [22] * (row - 4),
        "styles": STYLES, "cells": cells, "merges": merges,
        "fixedheaderrows": 4, "detailrowsperpage": 0, "prefooterrows": 0, "footerrows": 1,
        "templateflag": True,
        "page": {"paper": "A4", "landscape": width > 8, "margins": [15, 15, 15, 15]},
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    templates = {
        "营业分析": template("营业分析", BUSINESS, True, COUNTS),
        "营业排行榜": template("营业排行榜", RANKING),
        "消费明细": template("消费明细", DETAIL),
        "年度客房统计": template("年度客房统计", YEAR, False),
    }
    for name, t in templates.items():
        (OUT / (name + ".tab")).write_text(json.dumps(t, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(len(templates), "templates in", OUT)


if __name__ == "__main__":
    main()
