/*
 * Turns one bill into another: caseOf maps the pair of types to a Case, which decides the
 * warehouse, stock direction, remark, line links and window of the new bill. BuildRelOrder copies
 * header and lines, draws the number and passes them to storeBill, which writes everything in one
 * transaction and repeats it after a conflict. AutoBuildMaterialIssue goes through BuildRelOrder,
 * while CalcLYAvgPrice makes its own header and calls storeBill directly. A build that is refused
 * or fails comes back as a notice with Built still false.
 */
#include "bills/form/follow_up_bills.h"

#include "bills/engine/line_save.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/partner_totals.h"
#include "bills/form/posting_attempt.h"
#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <memory>

namespace mdlJxc {

namespace {

using namespace BillPosting::detail;

enum class Case { None, StockFromOrder, OrderFromOrder, Return, MaterialIssue, PurchaseFromProduction };

// The same target can mean different cases: target 1 is OrderFromOrder from sources 1 and 2, but
// PurchaseFromProduction from 6, 31, 41, 53 and 6003. A pair not listed, such as 1 to 51, gives
// None, which ends a build without a message.
Case caseOf(int source, int target)
{
    if (source == 1 || source == 2) {
        if (target == 31 || target == 41)
            return Case::StockFromOrder;
        if (target == 1 || target == 6 || target == 10)
            return Case::OrderFromOrder;
        return Case::None;
    }
    if (source == 6 || source == 31 || source == 41 || source == 53 || source == 6003) {
        if (target == 33 || target == 42)
            return Case::Return;
        if (target == 51)
            return Case::MaterialIssue;
        if (target == 1)
            return Case::PurchaseFromProduction;
    }
    return Case::None;
}

// What a new bill takes from its type: the caption for its header and the messages, preCode and
// format for drawing its number.
struct Kind
{
    QString caption;
    QString preCode;
    QString format;
};

// The bill kind as the system connection that goes with account-set connection `db` defines it.
Kind kindOf(DbTool &db, int type)
{
    int childGridType = 0, softId = 0, inOutType = 0, relGridType = 0;
    Kind kind;
    QString parentPath, rptFileName;
    InitOrderInfoFor(db, type, childGridType, kind.caption, softId, inOutType, kind.preCode, kind.format,
                     relGridType, parentPath, rptFileName);
    return kind;
}

// A result that only carries a message: Built stays false and Open stays None, so the caller has
// no bill to show.
RelOrderResult say(const QString &text, int style)
{
    RelOrderResult result;
    result.Notice.Text = text;
    result.Notice.Style = style;
    return result;
}

// A bill of `type` generated from `source` before and not void: "<caption>:<number>", or "".
bool earlierFollowUp(DbTool &db, const QString &source, int type, QString &found)
{
    // The return value tells whether the query ran, not whether a bill was found. An empty `found`
    // with true means there is none.
    found.clear();
    const QString table = GetOrderTable(type);
    // A null FlagE counts as not void, and of several matches the one with the lowest ID is named.
    // OldCode is the link BuildRelOrder writes into the new header.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT OrderCaption, Code FROM %1 WHERE OldCode = ? AND OrderType = ?"
                                                    " AND COALESCE(FlagE, 0) <> -1 AND Code <> '' ORDER BY ID LIMIT 1")
                                         .arg(table),
                                     {source, type});
    if (!rs)
        return false;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        found = rs->Text(QStringLiteral("OrderCaption")) + QLatin1Char(':') + rs->Text(QStringLiteral("Code"));
    }
    return true;
}

// Stock rows a recount made for lines stored without a warehouse name go again: the bill is
// completed with its warehouse in its window.
bool dropRowsWithoutWarehouse(DbTool &db, const MtlLines &lines)
{
    // Rows are matched by goods code alone, so every row of that code without a warehouse name
    // goes. Rows with a name are left, and a code that occurs on two lines just finds nothing the
    // second time.
    for (const auto &line : lines)
        if (!db.Execute(QStringLiteral("DELETE FROM JXC_CKCJB WHERE (CKName = '' OR CKName IS NULL) AND CLCode = ?"),
                        {line->Code}))
            return false;
    return true;
}

// Stores the new bill with its lines in one transaction: header, lines and their posting, the
// partner's totals. On false `why` says why and nothing is stored; `order` keeps its number.
bool storeBill(DbTool &db, clsOrder &order, const MtlLines &lines, int sign, const QString &warehouse, int newIdFlag,
               QString &why)
{
    // The lines are saved by value, not as pointers, because the save works on the shared objects
    // themselves. Without these copies a repeat would start from what the rolled-back attempt left
    // in them.
    const clsOrder before = order;
    std::vector<clsMtl> linesBefore;
    for (const auto &line : lines)
        linesBefore.push_back(*line);
    Outcome outcome = Outcome::Failed;
    for (int round = 1; round <= kAttempts; ++round) {
        order = before;
        for (std::size_t i = 0; i < lines.size(); ++i)
            *lines[i] = linesBefore[i];
        outcome = attempt(db, why, [&](QString &err) -> bool {
            // Local copies, so that each attempt starts from the sign, warehouse and flag the
            // caller passed, even if the save changes them.
            int s = sign;
            QString w = warehouse;
            int flag = newIdFlag;
            if (!step(db, AddOrder(db, order), QStringLiteral("保存单据表头"), err)
                || !step(db, SaveMtls(db, order, lines, s, w, flag), QStringLiteral("保存商品明细"), err))
                return false;
            // Types up to 10 skip this clean-up, as does a bill that has a warehouse. It must
            // follow SaveMtls, whose posting is what can leave such rows.
            if (order.OrderType() > 10 && w.trimmed().isEmpty()
                && !step(db, dropRowsWithoutWarehouse(db, lines), QStringLiteral("删除无仓库的库存"), err))
                return false;
            return step(db, UpdateCrmInfoByOrder(db, order), QStringLiteral("重算往来单位合计"), err);
        });
        // Only a conflict goes round again. If the third round ends in Retry too, the loop runs
        // out and the outcome is handled as a failure below.
        if (outcome != Outcome::Retry)
            break;
    }
    if (outcome == Outcome::Done)
        return true;
    order = before;
    mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("BuildRelOrder"), QString(), VbErr::DbFailure, why);
    return false;
}

} // namespace

RelOrderResult BuildRelOrder(const clsOrder &source, int targetType, const MtlLines &lines, const QString &dateText)
{
    if (gDbData)
        return BuildRelOrder(*gDbData, source, targetType, lines, dateText);
    // A pair of types that builds nothing stays silent even when no account set is open; the
    // message is for pairs that could have been built.
    if (caseOf(source.OrderType(), targetType) == Case::None)
        return {};
    return say(QStringLiteral("没有打开账套"), ui::vbExclamation);
}

RelOrderResult BuildRelOrder(DbTool &db, const clsOrder &source, int targetType, const MtlLines &lines,
                             const QString &dateText)
{
    const Case c = caseOf(source.OrderType(), targetType);
    if (c == Case::None)
        return {};
    if (c == Case::MaterialIssue && source.FlagF == 1)
        return say(QStringLiteral("已经引用完毕，不能再生成领料出库单！"), ui::vbExclamation);
    const int newType = c == Case::MaterialIssue ? 51 : c == Case::PurchaseFromProduction ? 1 : targetType;
    const Kind kind = kindOf(db, newType);

    // A receipt, issue or return made from this source before is the user's to keep or delete.
    if (c == Case::StockFromOrder || c == Case::Return) {
        QString found;
        // A failed lookup stops the build. Taking it for "none found" could store a second
        // follow-up bill.
        if (!earlierFollowUp(db, source.Code, newType, found))
            return say(QStringLiteral("生成[") + kind.caption + QStringLiteral("]失败：") + db.LastError(),
                       ui::vbExclamation);
        if (!found.isEmpty())
            return say(QStringLiteral("该单据已经生成了[") + found + QStringLiteral("]，不能重复生成！") + QLatin1Char('\r')
                           + QStringLiteral("如需重新生成，请先删除该单据。"),
                       ui::vbExclamation);
    }

    clsOrder order = source.Clone();
    int sign = 0;
    QString warehouse;
    switch (c) {
    case Case::Return:
        // A return sends the goods back the way they came. For target 33 the warehouse that
        // received them becomes the issuing one; for 42 the one that issued them becomes the
        // receiving one. A source with InOutType 1 returned through 33 thus gets InOutType and
        // sign -1 and draws on the source's InCK.
        if (targetType == 33) {
            order.InCK.clear();
            order.OutCK = source.InCK;
            warehouse = source.InCK;
        } else {
            order.InCK = source.OutCK;
            order.OutCK.clear();
            warehouse = source.OutCK;
        }
        order.InOutType = -source.InOutType;
        sign = order.InOutType;
        order.Remark = source.OrderCaption + QStringLiteral("[") + source.BillDate + QStringLiteral("]产生");
        break;
    case Case::MaterialIssue:
    case Case::PurchaseFromProduction:
        order.InCK.clear();
        // A repair has no warehouse of its own: its caller names the store its parts leave.
        order.OutCK = source.OrderType() == 6003 ? source.OutCK : source.InCK;
        // The header's direction and the sign given to SaveMtls are set separately here: a
        // material issue has -1 for both, a purchase order has 1 in the header and -1 as sign. Do
        // not derive one from the other.
        order.InOutType = c == Case::MaterialIssue ? -1 : 1;
        sign = -1;
        warehouse = order.OutCK;
        if (c == Case::PurchaseFromProduction)
            order.Remark = QStringLiteral("生产订单[") + source.Code + QStringLiteral("]采购订单");
        else if (source.OrderType() == 6003)
            order.Remark = QStringLiteral("由维修单[") + source.Code + QStringLiteral("]产生");
        else
            order.Remark = QStringLiteral("直拨领用单由采购入库单[") + source.Code + QStringLiteral("]产生");
        break;
    default:
        // No warehouse is set in this case, so storeBill receives an empty one. For targets 31 and
        // 41 that can lead to its clean-up of stock rows without a warehouse name; targets 1, 6
        // and 10 are not above 10 and skip it.
        sign = order.InOutType;
        order.Remark = source.OrderCaption + QStringLiteral("[") + source.Code + QStringLiteral("在") + source.BillDate
            + QStringLiteral("]产生");
        break;
    }
    order.SetOrderType(newType);
    // The new bill is of its own kind, opened and numbered as such.
    order.ObjID = newType;
    order.OrderCaption = kind.caption;
    // This link is what earlierFollowUp searches for, so a second receipt, issue or return from
    // the same source is refused as long as this one is not void.
    order.OldCode = source.Code;
    order.BillMan = gstrUserName;
    // Returns and material issues keep the EmpMan of the source; the other cases get the current
    // user.
    if (c != Case::Return && c != Case::MaterialIssue)
        order.EmpMan = gstrUserName;
    order.CheckFlag = 0;
    // Drawn before the transaction starts, and for dateText, not for the bill date in the copied
    // header. An empty number is caught below, before anything is stored.
    order.Code = mdlSystem::GetOrderCode(db, newType, kind.preCode, kind.format, dateText);

    // The new bill's lines are copies that name the source; the source's own lines stay as they are.
    MtlLines copies;
    const QString today = vb::DateText(vb::Clock::Today());
    for (const auto &line : lines) {
        // Null entries have to be dropped here, because storeBill dereferences every line it is
        // given.
        if (!line)
            continue;
        auto copy = std::make_shared<clsMtl>(*line);
        // Clears the row ID copied from the source, so the copy does not pass for the source's
        // stored line.
        copy->ID = -1;
        copy->RelBillCode = source.Code;
        // Returns and purchase orders name their source by number only.
        if (c != Case::Return && c != Case::PurchaseFromProduction)
            copy->RelOrderType = source.OrderType();
        if (c == Case::PurchaseFromProduction)
            copy->XQDate = today;
        copies.push_back(std::move(copy));
    }

    QString why;
    // With an empty number storeBill is not called and `why` stays empty, which selects the text
    // saying that no number could be obtained.
    if (order.Code.trimmed().isEmpty() || !storeBill(db, order, copies, sign, warehouse, 1, why))
        return say(QStringLiteral("生成[") + kind.caption + QStringLiteral("]失败：")
                       + (why.isEmpty() ? QStringLiteral("无法取得单号") : why),
                   ui::vbExclamation);

    RelOrderResult result;
    result.Built = true;
    result.Order = order;
    switch (c) {
    case Case::StockFromOrder:
    case Case::OrderFromOrder:
        result.Notice = {QStringLiteral("已经成功生成[") + kind.caption
                             + QStringLiteral("]，还有部分信息未完善，请继续完善并保存"),
                         ui::vbExclamation, {}};
        result.Open = RelOrderResult::Window::Modeless;
        break;
    case Case::Return:
        result.Open = RelOrderResult::Window::Modeless;
        break;
    case Case::MaterialIssue:
        // Only issues from 6 and 6003 speak up and open a window. From 31, 41 or 53 the result has
        // no notice and no window, which keeps the issue made by AutoBuildMaterialIssue silent.
        if (source.OrderType() == 6 || source.OrderType() == 6003) {
            result.Notice = {QStringLiteral("已经成功生成领料单，还有领料仓，领料部门，领料人等信息还未完善，请继续完善"),
                             ui::vbExclamation, {}};
            result.Open = RelOrderResult::Window::Modal;
        }
        break;
    case Case::PurchaseFromProduction:
        result.Notice = {QStringLiteral("已经成功生成采购订单，还有供应商信息未完善，请继续完善"), ui::vbExclamation, {}};
        result.Open = RelOrderResult::Window::Modal;
        break;
    case Case::None:
        break;
    }
    return result;
}

RelOrderResult BuildRelOrder(int sourceType, const QString &sourceCode, int targetType, const QString &dateText)
{
    if (!gDbData)
        return say(QStringLiteral("没有打开账套"), ui::vbExclamation);
    return BuildRelOrder(*gDbData, sourceType, sourceCode, targetType, dateText);
}

RelOrderResult BuildRelOrder(DbTool &db, int sourceType, const QString &sourceCode, int targetType,
                             const QString &dateText)
{
    // Carries just the type and number, the two values readStoredHeader looks the bill up by; the
    // full header arrives in `source`.
    clsOrder probe;
    probe.SetOrderType(sourceType);
    probe.Code = sourceCode;
    clsOrder source;
    MtlLines lines;
    if (!readStoredHeader(db, probe, source))
        return say(QStringLiteral("单据不存在：") + sourceCode, ui::vbExclamation);
    if (!readStoredLines(db, source, lines))
        return say(QStringLiteral("读取单据明细失败：") + db.LastError(), ui::vbExclamation);
    return BuildRelOrder(db, source, targetType, lines, dateText);
}

bool AutoBuildMaterialIssue(DbTool &db, const clsOrder &bill, const MtlLines &lines, QString &why)
{
    const int type = bill.OrderType();
    // Having nothing to build counts as success, so the save of the receipt goes on. That covers
    // other bill types, the setting being off, a blank department, FlagF 1 and a bill without
    // lines.
    if ((type != 31 && type != 53) || glngAutoBuildLLD != 1 || bill.InDepartMent.trimmed().isEmpty()
        || bill.FlagF == 1 || lines.empty())
        return true;
    QString found;
    // BuildRelOrder looks for an earlier bill only for receipts, issues and returns from
    // StockFromOrder and Return, not for a material issue. Without this check, every further save
    // of the receipt would add another issue.
    if (!earlierFollowUp(db, bill.Code, 51, found)) {
        why = db.LastError();
        return false;
    }
    if (!found.isEmpty())
        return true;
    bool isDate = false;
    const QDateTime date = vb::CDate(bill.BillDate, &isDate);
    // The number is drawn for the day of the bill, with any time of day removed. A bill date that
    // cannot be read as a date is passed on as its original text.
    const RelOrderResult r = BuildRelOrder(db, bill, 51, lines, isDate ? vb::DateText(date.date()) : bill.BillDate);
    if (r.Built)
        return true;
    why = r.Notice.Text;
    return false;
}

RelOrderResult CalcLYAvgPrice(const MtlLines &lines)
{
    if (!gDbData)
        return say(QStringLiteral("没有打开账套"), ui::vbExclamation);
    return CalcLYAvgPrice(*gDbData, lines);
}

RelOrderResult CalcLYAvgPrice(DbTool &db, const MtlLines &lines)
{
    const Kind kind = kindOf(db, 51);
    // There is no source bill to clone, so the header starts empty and OldCode is not set;
    // earlierFollowUp will not find this issue from another bill.
    clsOrder order;
    order.SetOrderType(51);
    order.ObjID = 51;
    order.InOutType = -1;
    order.OrderCaption = kind.caption;
    order.Remark = QStringLiteral("由货品领用产生");
    order.BillMan = gstrUserName;
    order.BillDate = vb::DateTimeText(vb::Clock::Now());
    order.Code = mdlSystem::GetOrderCode(db, 51, kind.preCode, kind.format, vb::DateText(vb::Clock::Today()));

    for (const auto &line : lines) {
        // This changes the caller's own line objects, since no copies are made. The ID is reset so
        // that the line is stored as a new one, and the cost price becomes the price before the
        // save reads it.
        line->ID = -1;
        line->UpdatePrice(line->CostPrice);
    }
    QString why;
    // Goods leave with sign -1, matching InOutType above. The warehouse is passed empty, and as 51
    // is above 10, the clean-up of nameless stock rows can apply. The last flag is 0 here, where
    // BuildRelOrder passes 1.
    if (order.Code.trimmed().isEmpty() || !storeBill(db, order, lines, -1, QString(), 0, why))
        return say(QStringLiteral("生成[") + kind.caption + QStringLiteral("]失败：")
                       + (why.isEmpty() ? QStringLiteral("无法取得单号") : why),
                   ui::vbExclamation);
    RelOrderResult result;
    result.Built = true;
    result.Order = order;
    result.Open = RelOrderResult::Window::Modeless;
    return result;
}

} // namespace mdlJxc
