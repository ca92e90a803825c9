// The commands that work on many goods lines of a bill at once: a discount or an entry for the
// chosen lines, batch numbers for all, and the lines of a stocktake from the book stock of its
// warehouse.

#include "bills/editing/bill_editor.h"

#include "bills/lines/auto_batch.h"
#include "bills/lines/line_batch_edit.h"
#include "bills/lines/line_discounts.h"
#include "bills/model/cls_mtl.h"
#include "goods/stock_checks.h"
#include "reports/work/stock_stocktaking.h"

#include <algorithm>

namespace {

constexpr int kStocktake = 56; // the bill type of a stocktake

// The lines at `indexes`, in bill order, each once; false when one of them is not there.
bool linesAt(const BillDocument &doc, QList<int> indexes, MtlLines &lines)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (const int index : std::as_const(indexes)) {
        auto line = doc.Line(index);
        if (!line)
            return false;
        lines.push_back(std::move(line));
    }
    return true;
}

} // namespace

void BillEditor::linesEdited(const MtlLines &lines)
{
    for (const auto &line : lines) {
        line->IsSaved = false;
        if (mDoc.IsStored())
            line->EditFlag = 1;
    }
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
}

// A command on the lines at `indexes`: refused on a bill that takes no changes or when one of
// the lines is not there.
bool BillEditor::refusesChosenLines(QList<int> indexes, MtlLines &lines, BillEditResult &result)
{
    if (refusesLineCommand(0, result))
        return true;
    if (linesAt(mDoc, std::move(indexes), lines))
        return false;
    result = BillEditResult::Refused(QStringLiteral("没有这一行！"));
    return true;
}

// A stocktake command: refused as any line command, and silently on a bill of another kind.
bool BillEditor::refusesStocktakeCommand(int oper, BillEditResult &result)
{
    if (refusesLineCommand(oper, result))
        return true;
    if (mKind.OrderType == kStocktake)
        return false;
    result = BillEditResult::Refused();
    return true;
}

BillEditResult BillEditor::DiscountLines(QList<int> indexes)
{
    BillEditResult result;
    MtlLines lines;
    if (refusesChosenLines(std::move(indexes), lines, result))
        return result;
    QString message;
    bool changed = false;
    if (!mdlLineEdit::ProcBacthEdit(lines, message, changed))
        return BillEditResult::Refused(message);
    if (!changed)
        return BillEditResult::Refused();
    linesEdited(lines);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::EditLines(QList<int> indexes, const QString &key, const QString &text)
{
    BillEditResult result;
    MtlLines lines;
    if (refusesChosenLines(std::move(indexes), lines, result))
        return result;
    if (!mdlLineEdit::BatchEditLines(lines, key, text))
        return BillEditResult::Refused();
    linesEdited(lines);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::NumberBatches()
{
    BillEditResult result;
    if (refusesLineCommand(0, result))
        return result;
    MtlLines lines;
    for (const auto &line : mDoc.GoodsLines())
        if (line && !line->IsBlank())
            lines.push_back(line);
    QString why;
    if (!mdlLineEdit::ProcAutoPiHao(lines, mKind.OrderType, mDoc.Header().Code, why))
        return BillEditResult::Refused(why);
    linesEdited(lines);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::TakeStocktake()
{
    BillEditResult result;
    if (refusesStocktakeCommand(2, result))
        return result;
    const mdlRpt::StocktakeResult counted = mdlRpt::AnlyPDCKCJB(mDoc.Header().InCK);
    if (!counted.Ok)
        return BillEditResult::Refused(counted.Message);
    mDoc.SetGoodsLines(mdlRpt::CountedLines(counted));
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::RefreshBookStock()
{
    BillEditResult result;
    if (refusesStocktakeCommand(0, result))
        return result;
    const QString warehouse = mDoc.Header().InCK;
    if (warehouse.trimmed().isEmpty())
        return BillEditResult::Refused(QStringLiteral("请选择要盘点的仓库！"));
    mdlMtl::UpdateCKKCAll(mDoc.GoodsLines(), warehouse, mShowsBook);
    linesEdited(mDoc.GoodsLines());
    return BillEditResult::Ok();
}
