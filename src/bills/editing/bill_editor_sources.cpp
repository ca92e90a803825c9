// Lines taken from source bills: the open goods lines of an order or plan, the goods a production
// bill makes, and the settlement lines of bills still to be paid. A source bill is taken once;
// its lines get temporary IDs below every ID the bill and its line table hold, so that the save
// tells them from stored lines.

#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_editor_texts.h"

#include "bills/engine/order_tables.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/sources/rel_order_lines.h"
#include "goods/goods_lookups.h"

#include <algorithm>

namespace {

const QString kTakenBill = QStringLiteral("不能重复引用单据！");

// The place of new lines: before the empty line kept at the end for typing.
template <typename Lines, typename IsEmpty>
int beforeTypingLine(const Lines &lines, IsEmpty isEmpty)
{
    const int count = int(lines.size());
    return count > 0 && isEmpty(lines.back()) ? count - 1 : count;
}

bool blankGoodsLine(const std::shared_ptr<clsMtl> &line)
{
    return !line || line->IsBlank();
}

} // namespace

bool BillEditor::takesSource(const QString &code) const
{
    for (const auto &line : mDoc.GoodsLines())
        if (line && line->RelBillCode == code)
            return true;
    for (const KeyedLine &line : mDoc.FeeLines())
        if (line.Fee && line.Fee->RelBillCode == code)
            return true;
    return false;
}

int BillEditor::lowestLineId() const
{
    int lowest = 0;
    for (const auto &line : mDoc.GoodsLines())
        if (line)
            lowest = std::min(lowest, int(line->ID));
    return lowest;
}

void BillEditor::takeSourceGoods(const MtlLines &lines)
{
    int at = beforeTypingLine(mDoc.GoodsLines(), blankGoodsLine);
    for (const auto &line : lines) {
        line->IsSaved = false;
        if (mDoc.IsStored())
            line->EditFlag = 1;
        mDoc.InsertLine(at++, line);
    }
    mDoc.Header().HasRelOrder = true;
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
}

BillEditResult BillEditor::TakeSourceLines(const QString &code, int type, const QString &goodsCode, qint64 lineID)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    // A whole source bill is taken once; of a bill taken in part, each goods once.
    if (takesSource(code)) {
        if (lineID == 0)
            return BillEditResult::Refused(kTakenBill);
        if (lineWith(&clsMtl::Code, goodsCode) >= 0)
            return BillEditResult::Refused(QStringLiteral("不能重复引用商品资料！"));
    }
    takeSourceGoods(SourceGoodsLines(code, type, lineID, lowestLineId()));
    return BillEditResult::Ok();
}

BillEditResult BillEditor::TakeProductionLine(const QString &goodsCode, double quantity, const QString &code, int type)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    const clsMtl found = mdlMtl::GetMtlFromDBByCode(goodsCode, mKind.BusinessType, QString());
    if (found.Code.isEmpty())
        return BillEditResult::Refused();
    auto line = std::make_shared<clsMtl>(found);
    line->ID = BillSources::FirstTempId(mdlJxc::GetOrderDetailTable(mKind.OrderType), lowestLineId());
    line->SetAmount(quantity);
    line->RelBillCode = code;
    line->RelOrderType = type;
    line->BillCode = mDoc.Header().Code;
    takeSourceGoods({line});
    return BillEditResult::Ok();
}

BillEditResult BillEditor::TakeSourceFeeLines(const QString &code, int type, bool requisition)
{
    takeViewLines();
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(BillEditorTexts::LockedBill());
    if (mDoc.LineKind() != BillLineKind::Fee && mDoc.LineKind() != BillLineKind::Voucher)
        return BillEditResult::Refused(QStringLiteral("此类单据没有费用或凭证明细！"));
    if (takesSource(code))
        return BillEditResult::Refused(kTakenBill);
    KeyedLines lines = mDoc.FeeLines();
    const int at = beforeTypingLine(lines, [](const KeyedLine &line) { return !line.Fee; });
    KeyedLines taken = requisition ? RequisitionFeeLines(code, type) : SourceFeeLines(code, type);
    lines.insert(lines.begin() + at, std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    mDoc.ReplaceFeeLines(std::move(lines));
    mDoc.MarkChanged();
    announce(false, true);
    return BillEditResult::Ok();
}
