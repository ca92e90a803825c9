#pragma once
// One bill as the program edits, stores and prints it: its header, the lines of its kind (goods
// lines, or fee, settlement and voucher lines keyed by column), the per-unit codes beside its
// goods lines, and where it stands (new, stored, changed since, audited, void). The records
// themselves are the bill: whatever shows them reads and changes them here.

#include "bills/model/anti_code_row.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"

#include <memory>

// What a bill type keeps as lines. The values are the window's line kinds of old (0 none,
// 1 goods, 2 fee or settlement, 4 voucher).
enum class BillLineKind { None = 0, Goods = 1, Fee = 2, Voucher = 4 };

// Where a bill stands: never stored; stored and unchanged since it was read or saved; stored and
// changed since; audited; void. Audited and void bills take no changes.
enum class BillState { New, Stored, Edited, Audited, Voided };

class BillDocument
{
public:
    // An empty new bill of bill type `orderType`.
    explicit BillDocument(int orderType = 0);

    // The lines a bill type keeps: none for 60, 4700 and 5100; goods below 60 and for production
    // bills (4701..5099); fee or settlement lines for 61..4699; voucher lines from 5101 on.
    static BillLineKind LineKindOf(int orderType);

    int OrderType() const { return mHeader.OrderType(); }
    BillLineKind LineKind() const { return LineKindOf(OrderType()); }

    clsOrder &Header() { return mHeader; }
    const clsOrder &Header() const { return mHeader; }

    // The goods lines in bill order, shared with whatever shows them.
    const MtlLines &GoodsLines() const { return mGoods; }
    int LineCount() const { return int(mGoods.size()); }
    // The goods line at `index`; null outside the lines.
    std::shared_ptr<clsMtl> Line(int index) const;
    // The fee, settlement or voucher lines.
    const KeyedLines &FeeLines() const { return mFees; }
    const mdlJxc::AntiCodeRows &CodeRows() const { return mCodes; }
    // The goods an assembly and dismantling bill makes or takes apart, kept beside its component
    // lines and shown in its header; null when the bill names none.
    const std::shared_ptr<clsMtl> &Product() const { return mProduct; }

    // The lines and codes as read from the store; the bill is not changed by them.
    void SetGoodsLines(MtlLines lines) { mGoods = std::move(lines); }
    void SetFeeLines(KeyedLines lines) { mFees = std::move(lines); }
    void SetCodeRows(mdlJxc::AntiCodeRows rows) { mCodes = std::move(rows); }
    void SetProduct(std::shared_ptr<clsMtl> product) { mProduct = std::move(product); }

    // Whether the bill takes changes of its header and lines: not audited, not void, not executed.
    bool CanChange() const;
    // A goods line into the bill at `index` (-1 or past the end appends). Refused (false) when the
    // bill takes no changes, keeps no goods lines or `line` is null.
    bool InsertLine(int index, std::shared_ptr<clsMtl> line);
    // The goods line at `index` leaves the bill (its stored row goes with the next save). Refused
    // (false) when the bill takes no changes or there is no such line.
    bool RemoveLine(int index);
    // The fee, settlement or voucher lines changed: refused like the goods lines, and on a bill
    // that keeps no such lines.
    bool ReplaceFeeLines(KeyedLines lines);
    bool AppendFeeLine(KeyedLine line);
    bool RemoveFeeLine(int index);
    // Replaces the per-unit codes; refused like the line changes.
    bool ReplaceCodeRows(mdlJxc::AntiCodeRows rows);

    // The header's totals from the goods lines: TotalPrice the sum of the line amounts, TotalSumHK
    // the sum before discount (the total itself when that is 0), and for bill type 47 the points.
    void SumGoodsTotals();
    // The header's totals after a change of the fee or settlement lines: TotalSumHK, TotalPrice
    // and RealSFMoney the sum of what the lines receive or pay this time ("BCSFMoney").
    void SumFeeTotals();
    // The lines a save stores: lines naming no goods (neither code nor name) leave the bill, and
    // with `dropZeroQuantity` (a layout that shows quantities) lines of quantity 0 as well.
    void TidyGoodsLines(bool dropZeroQuantity = true);

    BillState State() const;
    bool IsStored() const { return mStored; }
    bool IsChanged() const { return mChanged; }
    // Something of the bill changed since it was read or saved.
    void MarkChanged() { mChanged = true; }
    // The bill is as stored now (read or just saved).
    void MarkStored();

private:
    bool keepsKeyedLines() const;

    clsOrder mHeader;
    MtlLines mGoods;
    KeyedLines mFees;
    mdlJxc::AntiCodeRows mCodes;
    std::shared_ptr<clsMtl> mProduct;
    bool mStored = false;
    bool mChanged = false;
};
