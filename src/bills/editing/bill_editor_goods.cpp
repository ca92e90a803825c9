// The goods a user hands to a bill from outside its lines: chosen in the goods window, typed into
// the quick input, or found by a scanned batch number, goods barcode or per-unit code. Each
// becomes a line of the document by the same rules (starting price, discount, stocktake book
// stock), whatever window it came from.

#include "bills/editing/bill_editor.h"

#include "bills/engine/order_tables.h"
#include "bills/lines/line_sum_row.h"
#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "goods/bom.h"
#include "goods/goods_lookups.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"

// Returns the index the line really lands at, which callers pass on as the row. An index outside
// the document means append: with 3 lines, both -1 and 7 become 3.
int BillEditor::placeLine(int index, const std::shared_ptr<clsMtl> &line)
{
    const int at = index < 0 || index > mDoc.LineCount() ? mDoc.LineCount() : index;
    // An empty line at the target place is replaced instead of being pushed down. It goes first,
    // so the insert takes over its slot and the returned index stays right.
    if (const auto there = mDoc.Line(at); there && there->IsBlank())
        mDoc.RemoveLine(at);
    mDoc.InsertLine(at, line);
    return at;
}

// Linear search giving the first match or -1. The member pointer lets one search serve the goods
// code, the barcode and the batch number; the comparison is exact, including case.
int BillEditor::lineWith(QString clsMtl::*member, const QString &value) const
{
    // An empty value matches nothing; otherwise goods without a barcode would be taken for the
    // first line that has none either.
    for (int i = 0; !value.isEmpty() && i < mDoc.LineCount(); ++i)
        if (const auto line = mDoc.Line(i); line && (*line).*member == value)
            return i;
    return -1;
}

// Adds to what the line already holds, whereas CountLinesByCodes sets the amount outright. The
// auxiliary quantity is recalculated after the new amount is in place.
BillEditResult BillEditor::countUp(clsMtl &line, double quantity)
{
    return applyToLine(line, QStringLiteral("数量无法换算为辅助单位："), [quantity](clsMtl &m) {
        m.SetAmount(m.Amount() + quantity);
        m.CalcFJAmount();
    });
}

// Works on a copy, so the caller's goods stay as they were. Business type 2 starts from a sale
// price chosen by glngDftPriceType; other business types start from the cost price.
std::shared_ptr<clsMtl> BillEditor::NewGoodsLine(const clsMtl &goods) const
{
    auto line = std::make_shared<clsMtl>(goods);
    line->ID = -1;
    const clsOrder &order = mDoc.Header();
    if (mKind.BusinessType == 2) {
        // Types 1 and 2 overwrite the sale price with Price1 or Price2; with another type the sale
        // price that came with the goods stands.
        if (glngDftPriceType == 1)
            line->SalePrice = line->Price1;
        else if (glngDftPriceType == 2)
            line->SalePrice = line->Price2;
        // Set before the last price is looked up, so with type 3 and no customer on the bill the
        // line still starts at the goods' own sale price.
        line->SetOriginPrice(line->SalePrice);
        // A failing query of the last price is thrown to the caller: the line is not taken.
        if (glngDftPriceType == 3 && !order.Customer.isEmpty())
            mdlMtl::GetLastPrice(order.Customer, *line);
    } else {
        line->SetOriginPrice(line->CostPrice);
    }
    line->AgioFlag = mdlMtl::GetAgioFlag(line->Code);
    line->SetAgio(1);
    line->BillCode = order.Code;
    // The copied amount goes into PDAmount before UpdateCKKC gets the line, so that call sees both
    // figures.
    if (mKind.OrderType == 56) {
        line->PDAmount = line->Amount();
        mdlMtl::UpdateCKKC(order.InCK, *line, order.Code, mShowsBook);
    }
    return line;
}

// The row is -1 unless a line was placed. Ok alone does not prove that: with addRow false, goods
// already on the bill also give Ok, and the row stays -1.
BillEditResult BillEditor::TakeGoods(int index, const clsMtl &goods, bool addRow, int *row)
{
    if (row)
        *row = -1;
    // Comes before the refusal test and the search for the same goods, so that both judge the
    // document with the view's lines already taken in.
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    return takeGoodsLine(index, goods, addRow, row);
}

// The common last step of the goods, batch, barcode and per-unit code commands. It neither takes
// the view's lines nor tests whether the bill accepts goods, so a caller must have done both.
BillEditResult BillEditor::takeGoodsLine(int index, const clsMtl &goods, bool addRow, int *row)
{
    // Only a caller that asks for it gets no second line of the same goods.
    if (!addRow && lineWith(&clsMtl::Code, goods.Code) >= 0)
        return BillEditResult::Ok();
    const auto line = NewGoodsLine(goods);
    const int at = placeLine(index, line);
    if (row)
        *row = at;
    lineChanged(*line);
    return BillEditResult::Ok();
}

// Looks the goods up, lays the typed unit, quantity and price over them and goes on through
// TakeGoods. As addRow is true, typing one code twice makes two lines.
BillEditResult BillEditor::TakeTypedGoods(const QString &code, double quantity, double price, const QString &unit,
                                          int index, int *row)
{
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(code.trimmed(), mKind.BusinessType, QString());
    if (goods.Code.isEmpty())
        return BillEditResult::Refused(QStringLiteral("商品编码[") + code + QStringLiteral("]没有对应的商品！"));
    // The quantity and price were typed in the unit the row shows.
    if (!unit.trimmed().isEmpty())
        goods.Unit = unit.trimmed();
    goods.SetAmount(quantity);
    // NewGoodsLine sets the origin price again from CostPrice or SalePrice, so the typed price
    // must also go into one of these. For a sales bill with InOutType -1, a typed 12.5 becomes the
    // SalePrice, and with glngDftPriceType 0 the line starts at 12.5.
    goods.SetOriginPrice(price);
    (mKind.InOutType == 1 || mKind.InOutType == 0 ? goods.CostPrice : goods.SalePrice) = price;
    goods.UpdatePrice(price);
    return TakeGoods(index, goods, true, row);
}

// Puts a fresh line at the same index. Nothing of the old line is carried over, neither quantity
// nor discount; the new one has what the goods bring.
BillEditResult BillEditor::ReplaceGoods(int index, const clsMtl &goods)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    if (!mDoc.Line(index))
        return BillEditResult::Refused(QStringLiteral("没有可供替换的行！"));
    auto line = std::make_shared<clsMtl>(goods);
    // A new line in the old one's place: the goods window hands over the goods' own ID, which as
    // a line's ID would be stored over another bill's line.
    line->ID = -1;
    // The direction decides here, not the business type as in NewGoodsLine: InOutType 1 starts
    // from the cost price, 0 and -1 from the sale price.
    line->SetOriginPrice(mKind.InOutType == 1 ? line->CostPrice : line->SalePrice);
    // Removing first keeps the index usable even for the last line: of 3 lines, index 2 is
    // removed, 2 remain, and inserting at 2 puts the new line at the end.
    mDoc.RemoveLine(index);
    mDoc.InsertLine(index, line);
    lineChanged(*line);
    return BillEditResult::Ok();
}

// Replaces all goods lines of the bill by the components of the given goods, worked out for its
// amount. Goods without components leave the lines alone and still give Ok.
BillEditResult BillEditor::ExpandGoods(const clsMtl &goods)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    if (!gDbData)
        return BillEditResult::Refused();
    const auto components = mdlMtl::BomComponents(*gDbData, goods.Code, goods.Amount());
    if (components.isEmpty())
        return BillEditResult::Ok();
    MtlLines lines;
    // Each component gets its own negative ID, so three of them are -1, -2 and -3 and can be told
    // apart before they are stored.
    int id = -1;
    for (const auto &component : components) {
        component->ID = id--;
        component->BillCode = mDoc.Header().Code;
        component->IsSaved = false;
        if (mDoc.IsStored())
            component->EditFlag = 1;
        lines.push_back(component);
    }
    mDoc.SetGoodsLines(std::move(lines));
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
    return BillEditResult::Ok();
}

// One line per batch: a batch already on the bill is refused without a text, while the same goods
// from another batch get a line of their own.
BillEditResult BillEditor::TakeBatch(const QString &batch, const QString &posCode, int index, int *row)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    if (lineWith(&clsMtl::PiHao, batch) >= 0)
        return BillEditResult::Refused();
    clsMtl found = mdlMtl::GetMtlFromDBByField(batch, QStringLiteral("JXC_IOCKCJB"), QStringLiteral("PiHao"));
    if (found.Code.isEmpty())
        return BillEditResult::Refused(QStringLiteral("批号[") + batch + QStringLiteral("]没有入库记录！"));
    // A position given by the caller wins over the one found with the batch record.
    if (!posCode.isEmpty())
        found.PosCode = posCode;
    return takeGoodsLine(index, found, true, row);
}

// Finds or makes the line but counts nothing: a repeated scan only reports the existing row, and a
// new line starts at quantity 0.
BillEditResult BillEditor::TakeBarCodeGoods(const QString &barCode, int index, int *row)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    if (const int there = lineWith(&clsMtl::BarCode, barCode); there >= 0) {
        if (row)
            *row = there;
        return BillEditResult::Ok();
    }
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(barCode, mKind.BusinessType, QString(), QStringLiteral("BarCode"));
    if (goods.Code.isEmpty())
        return BillEditResult::Refused(QStringLiteral("条码[") + barCode + QStringLiteral("]没有对应的商品！"));
    goods.SetAmount(0);
    return takeGoodsLine(index, goods, true, row);
}

// Resolves the per-unit code to goods and a barcode. A line with that barcode is counted up by the
// units; without one, a new line starts with them.
BillEditResult BillEditor::TakeAntiCodeGoods(const QString &antiCode, int units, int index, int *row)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    QString barCode;
    std::shared_ptr<clsMtl> received;
    QString goodsCode = mdlMtl::GetMtlCodeByAntiCode(antiCode, barCode, received);
    // When the full code is unknown, one more try leaves off its last two characters: a
    // 12-character code is looked up again by its first 10. Codes under 10 characters get no
    // second try.
    if (goodsCode.isEmpty() && antiCode.size() >= 10)
        goodsCode = mdlMtl::GetMtlCodeByAntiCode(antiCode.left(antiCode.size() - 2), barCode, received);
    if (goodsCode.isEmpty())
        return BillEditResult::Refused(QStringLiteral("防伪码[") + antiCode + QStringLiteral("]还未入库！"));
    // The barcode was filled in by the code lookup. If it came back empty no line matches, and a
    // new line is made.
    if (const int there = lineWith(&clsMtl::BarCode, barCode); there >= 0) {
        if (row)
            *row = there;
        return countUp(*mDoc.Line(there), units);
    }
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(goodsCode, mKind.BusinessType, QString(), QStringLiteral("Code"));
    if (goods.Code.isEmpty())
        return BillEditResult::Refused(QStringLiteral("防伪码[") + antiCode + QStringLiteral("]的商品[") + goodsCode
                                       + QStringLiteral("]不存在！"));
    goods.SetAmount(units);
    // The custom texts of the receipt record go onto a new line only; a line that was merely
    // counted up above keeps its own.
    if (received) {
        goods.CusText1 = received->CusText1;
        goods.CusText2 = received->CusText2;
        goods.CusText3 = received->CusText3;
    }
    return takeGoodsLine(index, goods, true, row);
}

// Never adds a line. The row is set before the refusal, so a caller gets -1 when the goods are not
// on the bill.
BillEditResult BillEditor::CountGoodsUp(const QString &goodsCode, double quantity, int *row)
{
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    const int there = lineWith(&clsMtl::Code, goodsCode);
    if (row)
        *row = there;
    if (there < 0)
        return BillEditResult::Refused(QStringLiteral("没有这一行！"));
    return countUp(*mDoc.Line(there), quantity);
}

// Sets the amount of each listed goods to the units its code rows add up to. Running it again with
// the same codes gives the same amounts. Goods without a line are skipped, and the row ends at the
// last line counted.
BillEditResult BillEditor::CountLinesByCodes(mdlJxc::AntiCodeRows codes, const QStringList &goodsCodes, int *row)
{
    if (row)
        *row = -1;
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    // Must come before the loop, which reads the units back from the document's code rows.
    mDoc.ReplaceCodeRows(std::move(codes));
    result = BillEditResult::Ok();
    for (const QString &goodsCode : goodsCodes) {
        const int there = lineWith(&clsMtl::Code, goodsCode);
        if (there < 0)
            continue;
        const double units = mdlLineEdit::CodeUnitsOf(mDoc.CodeRows(), goodsCode);
        result = applyToLine(*mDoc.Line(there), QStringLiteral("数量无法换算为辅助单位："), [units](clsMtl &m) {
            m.SetAmount(units);
            m.CalcFJAmount();
        });
        // The first line that cannot be converted ends the run; lines counted before it keep their
        // new amounts, and the row points to the last of them.
        if (!result.Done)
            return result;
        if (row)
            *row = there;
    }
    return result;
}

// Makes one line per barcode. A refused code adds its text to the list and the loop goes on, so Ok
// can come with nothing taken; the caller has to look at both the count and the refusals.
BillEditResult BillEditor::TakeUniqueBarCodes(const QStringList &codes, const clsMtl &goods, double price,
                                              QStringList &refused, int &taken)
{
    taken = 0;
    takeViewLines();
    BillEditResult result;
    if (refusesGoodsLines(result))
        return result;
    const QString table = mdlJxc::GetOrderDetailTable(mKind.OrderType);
    // New lines go before the empty line kept at the end for typing.
    int at = mDoc.LineCount();
    if (const auto last = mDoc.Line(at - 1); last && last->IsBlank())
        --at;
    for (const QString &code : codes) {
        // Accepted codes are inserted at once, so a code listed twice is caught here the second
        // time. Stock-in bills also refuse a code whose sum in the detail table is already above
        // 0.
        if (lineWith(&clsMtl::BarCode, code) >= 0
            || (mKind.InOutType == 1 && mdlMtl::GetSumAmountByBarCode(code, table, 1) > 0)) {
            refused << QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！");
            continue;
        }
        // The given goods are the pattern for each line, except on stock-out bills, where the
        // stored line of the barcode takes their place.
        clsMtl line = goods.Clone();
        if (mKind.InOutType == -1) {
            line = mdlMtl::GetMtlFromDBByBarCode(code, table);
            if (line.Code.isEmpty()) {
                refused << QStringLiteral("条码") + code + QStringLiteral("还未入库，请先做入库操作，再出库!");
                continue;
            }
            // Going out needs a remaining sum of at least 1 for the barcode.
            if (mdlMtl::GetSumAmountByBarCodeEx(code, table) < 1) {
                refused << QStringLiteral("条码") + code + QStringLiteral("已经扫描出库或者还未扫描入库！");
                continue;
            }
            // A new line of this bill from the stored one, not that line itself.
            line.RelBillCode.clear();
            line.AmountExec = 0;
        }
        // A price of 0 means none was given, and the line keeps its own.
        if (price != 0)
            line.UpdatePrice(price);
        line.BarCode = code;
        line.BillCode = mDoc.Header().Code;
        line.ID = -1;
        auto added = std::make_shared<clsMtl>(std::move(line));
        // Counting the place up keeps the scan order. With 4 lines, the last one blank, two codes
        // land at 3 and 4 and the blank line moves to 5.
        mDoc.InsertLine(at++, added);
        added->IsSaved = false;
        if (mDoc.IsStored())
            added->EditFlag = 1;
        ++taken;
    }
    // Totals and notice come once after the loop, and a run in which every code was refused does
    // not mark the bill as changed.
    if (taken > 0) {
        mDoc.SumGoodsTotals();
        mDoc.MarkChanged();
        announce(true, true);
    }
    return BillEditResult::Ok();
}
