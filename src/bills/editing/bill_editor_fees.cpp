// The line commands of bills whose lines are keyed by column: fee, settlement and voucher lines.

#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_editor_texts.h"

#include "bills/model/cls_fee.h"
#include "grid/cls_grid_disp.h"

#include <algorithm>

namespace {

// Adds, removes and edits the keyed lines of the bill held, each command running the same
// sequence. It first passes refusesLineCommand, which takes in the view's lines and then checks
// the right and the bill's state, and next requires a line kind that keepsKeyedLines accepts. Only
// then is the document's list altered and the change announced to views. Removing and editing also
// recompute the totals of a fee bill, while a voucher bill has none recomputed here.
bool keepsKeyedLines(BillLineKind kind)
{
    return kind == BillLineKind::Fee || kind == BillLineKind::Voucher;
}

const QString kNoKeyedLines = QStringLiteral("此类单据没有费用或凭证明细！");

} // namespace

bool BillEditor::refusesLineCommand(int oper, BillEditResult &result)
{
    // Runs ahead of the checks, so the view's lines reach the document even when the command is
    // then refused.
    takeViewLines();
    if (oper != 0 && denied(oper, result))
        return true;
    // No bill and a locked bill get the same refusal text.
    if (mHasBill && mDoc.CanChange())
        return false;
    result = BillEditResult::Refused(BillEditorTexts::LockedBill());
    return true;
}

BillEditResult BillEditor::InsertFeeLine(int index)
{
    BillEditResult result;
    if (refusesLineCommand(2, result))
        return result;
    if (!keepsKeyedLines(mDoc.LineKind()))
        return BillEditResult::Refused(kNoKeyedLines);
    KeyedLine line;
    // With layout type 0 the line is inserted without keys.
    if (mKind.ChildGridType != 0) {
        clsGridDisp layout;
        layout.CreatePage(mKind.ChildGridType);
        for (const clsGridCol &col : layout)
            if (!col.Key.isEmpty())
                line.Append(col.Key, QString());
    }
    // A fee line is stored with its fee even while it is blank; a voucher line has none.
    if (mDoc.LineKind() == BillLineKind::Fee) {
        line.Fee = std::make_shared<clsFee>();
        line.Fee->BillCode = mDoc.Header().Code;
    }
    KeyedLines lines = mDoc.FeeLines();
    // With 3 lines, index 1 inserts before the second, while -1, 3 or 7 all append at 3.
    const int at = index < 0 || index > int(lines.size()) ? int(lines.size()) : index;
    lines.insert(lines.begin() + at, std::move(line));
    mDoc.ReplaceFeeLines(std::move(lines));
    announce(false, true);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::RemoveFeeLines(QList<int> indexes, const std::function<bool()> &confirm)
{
    BillEditResult result;
    if (refusesLineCommand(4, result))
        return result;
    if (!keepsKeyedLines(mDoc.LineKind()))
        return BillEditResult::Refused(kNoKeyedLines);
    std::sort(indexes.begin(), indexes.end());
    // A repeated index would take a second, unchosen line: {4, 1, 4} becomes {1, 4}.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    const int count = int(mDoc.FeeLines().size());
    // One bad index refuses the whole command before the user is asked or a line goes.
    if (std::any_of(indexes.cbegin(), indexes.cend(), [count](int i) { return i < 0 || i >= count; }))
        return BillEditResult::Refused(QStringLiteral("没有这一行！"));
    if (indexes.isEmpty())
        return BillEditResult::Ok();
    if (confirm && !confirm())
        return BillEditResult::Refused();
    // From the last up, so that taking a line moves none still to be taken.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        mDoc.RemoveFeeLine(*it);
    if (mDoc.LineKind() == BillLineKind::Fee)
        mDoc.SumFeeTotals();
    announce(true, true);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::EditFeeLine(int index, const std::function<void(KeyedLine &)> &change)
{
    BillEditResult result;
    if (refusesLineCommand(0, result))
        return result;
    if (!keepsKeyedLines(mDoc.LineKind()))
        return BillEditResult::Refused(kNoKeyedLines);
    KeyedLines lines = mDoc.FeeLines();
    if (index < 0 || index >= int(lines.size()))
        return BillEditResult::Refused(QStringLiteral("没有这一行！"));
    // Unlike `confirm` above, `change` is called untested, so it must hold a function.
    change(lines[std::size_t(index)]);
    mDoc.ReplaceFeeLines(std::move(lines));
    if (mDoc.LineKind() == BillLineKind::Fee)
        mDoc.SumFeeTotals();
    announce(true, true);
    return BillEditResult::Ok();
}
