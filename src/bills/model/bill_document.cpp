/*
 * Keeps a bill's header, lines and codes together and guards their changes. The editing methods
 * first ask CanChange, then alter the list and set mChanged; the plain setters in the header
 * bypass both for loading. State derives the bill's standing from header flags and the two
 * booleans on each call, so it is not stored separately. The Sum methods are not run by the edits,
 * so a caller must run them to bring the totals up to date.
 */
#include "bills/model/bill_document.h"

#include "bills/model/cls_mtl.h"
#include "platform/sys/runtime.h"

#include <algorithm>

BillDocument::BillDocument(int orderType)
{
    mHeader.SetOrderType(orderType);
}

BillLineKind BillDocument::LineKindOf(int orderType)
{
    // Must come first: none of the three falls in a range below, so they would otherwise end up as
    // Voucher.
    if (orderType == 60 || orderType == 4700 || orderType == 5100)
        return BillLineKind::None;
    if (orderType < 60 || (orderType >= 4701 && orderType <= 5099))
        return BillLineKind::Goods;
    if (orderType >= 61 && orderType <= 4699)
        return BillLineKind::Fee;
    return BillLineKind::Voucher;
}

std::shared_ptr<clsMtl> BillDocument::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        return nullptr;
    return mGoods[std::size_t(index)];
}

bool BillDocument::CanChange() const
{
    // FlagE blocks changes at any value but 0, not just at the -1 that State reports as Voided.
    return mHeader.CheckFlag != 1 && mHeader.FlagE == 0;
}

bool BillDocument::InsertLine(int index, std::shared_ptr<clsMtl> line)
{
    if (!line || !CanChange() || LineKind() != BillLineKind::Goods)
        return false;
    // A position outside the list is corrected, not refused: with 3 lines, both -1 and 9 become 3
    // and append.
    if (index < 0 || index > LineCount())
        index = LineCount();
    mGoods.insert(mGoods.begin() + index, std::move(line));
    mChanged = true;
    return true;
}

bool BillDocument::RemoveLine(int index)
{
    if (!CanChange() || index < 0 || index >= LineCount())
        return false;
    mGoods.erase(mGoods.begin() + index);
    mChanged = true;
    return true;
}

// Fee and voucher lines share the one list mFees, hence one test for both kinds.
bool BillDocument::keepsKeyedLines() const
{
    const BillLineKind kind = LineKind();
    return kind == BillLineKind::Fee || kind == BillLineKind::Voucher;
}

bool BillDocument::ReplaceFeeLines(KeyedLines lines)
{
    if (!CanChange() || !keepsKeyedLines())
        return false;
    mFees = std::move(lines);
    mChanged = true;
    return true;
}

bool BillDocument::AppendFeeLine(KeyedLine line)
{
    if (!CanChange() || !keepsKeyedLines())
        return false;
    mFees.push_back(std::move(line));
    mChanged = true;
    return true;
}

bool BillDocument::RemoveFeeLine(int index)
{
    if (!CanChange() || index < 0 || index >= int(mFees.size()))
        return false;
    mFees.erase(mFees.begin() + index);
    mChanged = true;
    return true;
}

bool BillDocument::ReplaceCodeRows(mdlJxc::AntiCodeRows rows)
{
    if (!CanChange())
        return false;
    mCodes = std::move(rows);
    mChanged = true;
    return true;
}

void BillDocument::SumGoodsTotals()
{
    double total = 0, beforeDiscount = 0, points = 0;
    // Entries must not be null here. SetGoodsLines accepts nulls unchecked and TidyGoodsLines
    // removes them, so tidy before summing if the source may hold some.
    for (const auto &line : mGoods) {
        total += line->SumP();
        beforeDiscount += line->SumHK();
        points += line->SumJF();
    }
    mHeader.TotalPrice = total;
    mHeader.TotalSumHK = beforeDiscount == 0 ? total : beforeDiscount;
    // For other bill types TotalJF keeps its previous value; it is not reset to 0.
    if (OrderType() == 47)
        mHeader.TotalJF = points;
}

void BillDocument::SumFeeTotals()
{
    double sum = 0;
    for (const KeyedLine &line : mFees)
        sum += vb::Val(line.Text(u"BCSFMoney"));
    mHeader.TotalSumHK = sum;
    mHeader.TotalPrice = sum;
    mHeader.RealSFMoney = sum;
}

void BillDocument::TidyGoodsLines(bool dropZeroQuantity)
{
    // The null test has to lead, as the later conditions read the line. A line with only a name or
    // only a code stays.
    const auto goes = [&](const std::shared_ptr<clsMtl> &line) {
        return !line || (line->Code.isEmpty() && line->name.isEmpty()) || (dropZeroQuantity && line->Amount() == 0);
    };
    // Keeps the order of the remaining lines. It neither asks CanChange nor sets mChanged, so
    // tidying alone does not make a bill Edited.
    mGoods.erase(std::remove_if(mGoods.begin(), mGoods.end(), goes), mGoods.end());
}

BillState BillDocument::State() const
{
    // The order ranks the states: a void bill that was also audited reports Voided, and both
    // outrank New, whatever mStored says.
    if (mHeader.FlagE == -1)
        return BillState::Voided;
    if (mHeader.CheckFlag == 1)
        return BillState::Audited;
    if (!mStored)
        return BillState::New;
    return mChanged ? BillState::Edited : BillState::Stored;
}

void BillDocument::MarkStored()
{
    mStored = true;
    mChanged = false;
}
