/*
 * Saves a bill of kind 54 and carries its new prices into Pub_CJB. One overload only finds the
 * database and forwards to the other, which checks mode and kind before anything is written. It
 * then hands saveInAttempts a closure that runs the old-bill read (edits only), the header, the
 * removal of old detail rows (edits only) and SavePDCJB, in that order. The first step to fail
 * ends the closure with false, so no later step runs.
 */
#include "bills/form/price_adjustment.h"

#include "bills/engine/line_save.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/form/posting_attempt.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "platform/db/sql_name.h"

namespace BillPosting {

using namespace detail;

namespace {

constexpr int kPriceAdjustment = 54;

} // namespace

bool SavePDCJB(DbTool &db, clsOrder &bill, const MtlLines &lines, QString warehouse, QString &err)
{
    // The lines are kept for the record only: no stock moves and no cost step runs.
    int sign = 0;
    int newIdFlag = 0;
    if (!step(db, mdlJxc::StoreMtls(db, bill, lines, sign, warehouse, newIdFlag), QStringLiteral("保存商品明细"), err))
        return false;
    if (bill.OrderType() != kPriceAdjustment)
        return true;
    // Updates run in line order, so when two lines name the same goods the later one wins: 12 and
    // then 15 leaves 15. A code made only of blanks is skipped, though its line was already stored
    // above.
    for (const auto &line : lines) {
        if (line->Code.trimmed().isEmpty())
            continue;
        if (!step(db,
                  db.Execute(QStringLiteral("UPDATE Pub_CJB SET SalePrice = ? WHERE Code = ?"),
                             {line->PriceNew, line->Code.trimmed()}),
                  QStringLiteral("更新商品售价"), err))
            return false;
    }
    return true;
}

bool SavePriceAdjustment(clsOrder &order, int mode, const MtlLines &lines, QString *message)
{
    DbTool *db = accountSet(QStringLiteral("单据保存失败："), message);
    return db && SavePriceAdjustment(*db, order, mode, lines, message);
}

bool SavePriceAdjustment(DbTool &db, clsOrder &order, int mode, const MtlLines &lines, QString *message)
{
    const QString failText = QStringLiteral("单据保存失败：");
    if (!canSave(mode, failText, message))
        return false;
    const QString lineTable = mdlJxc::GetOrderDetailTable(order.OrderType());
    // An empty table name is refused here as well, because the name is later spliced into the
    // DELETE text.
    if (order.OrderType() != kPriceAdjustment || lineTable.isEmpty()) {
        setMessage(message, failText + QStringLiteral("此类单据不是存货调价单"));
        return false;
    }
    const bool editing = mode == 3;
    // Built before the first attempt, while the bill and its lines still hold the caller's values.
    const HandedOver restore(order, lines);
    bool refused = false;
    const auto run = [&](QString &why) {
        return attempt(db, why, [&](QString &err) -> bool {
            // Declared inside the attempt, so each run starts with an empty old bill and old line
            // list.
            clsOrder oldOrder;
            bool hadOld = false;
            std::vector<std::shared_ptr<clsMtl>> oldLines;
            if (editing && !readForEdit(db, order, oldOrder, hadOld, oldLines, false, err, refused))
                return false;
            if (!step(db, editing ? mdlJxc::EditOrder(db, order) : mdlJxc::AddOrder(db, order),
                      QStringLiteral("保存单据表头"), err))
                return false;
            // Without this, a bill edited from five lines down to three could keep rows of the old
            // set. The table name cannot be a bound parameter, so it goes through SqlName; the
            // bill code is bound.
            if (editing
                && !step(db, db.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?"), {SqlName::Checked(lineTable)}), {order.Code}),
                         QStringLiteral("删除原有明细"), err))
                return false;
            return SavePDCJB(db, order, lines, QString(), err);
        });
    };
    return saveInAttempts(QStringLiteral("dlgOrder"), QStringLiteral("SavePriceAdjustment"), order.Code, failText, message,
                          refused, run, restore);
}

} // namespace BillPosting
