/*
 * Saves the bill as one lambda that saveInAttempts runs up to three times, with the bill put back
 * to its starting state before each repeat. An attempt reads the stored bill under its lock,
 * writes the header and the lines, recalculates the bills it stopped settling and then moves the
 * partner's totals. The old state has to be read first, since the later steps overwrite it. The
 * first step that fails rolls back the whole attempt.
 */
#include "bills/form/fee_bill_posting.h"

#include "bills/engine/fee_lines.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/partner_totals.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/form/posting_attempt.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_order.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"

#include <QSet>

namespace BillPosting {

using namespace detail;

namespace {

// True from 61 up, apart from 4701 to 4704: 5101 passes, 60 and 4702 do not.
bool keepsFeeLines(int type) { return type > 60 && !(type >= 4701 && type <= 4704); }

} // namespace

bool SaveFeeBill(clsOrder &order, int mode, std::span<const KeyedLine> lines, QString *message)
{
    DbTool *db = accountSet(QStringLiteral("单据保存失败："), message);
    return db && SaveFeeBill(*db, order, mode, lines, message);
}

bool SaveFeeBill(DbTool &db, clsOrder &order, int mode, std::span<const KeyedLine> lines, QString *message)
{
    const QString failText = QStringLiteral("单据保存失败：");
    if (!canSave(mode, failText, message))
        return false;
    const int type = order.OrderType();
    const QString lineTable = mdlJxc::GetOrderDetailTable(type);
    if (!keepsFeeLines(type) || lineTable.isEmpty()) {
        setMessage(message, failText + QStringLiteral("此类单据没有费用明细"));
        return false;
    }
    const bool editing = mode == 3;
    const bool voucher = type == 5101;
    // Taken before the first attempt, so a repeat does not start from the ID and number that a
    // rolled-back one assigned.
    const clsOrder orderBefore = order;
    bool refused = false;
    const auto run = [&](QString &why) {
        return attempt(db, why, [&](QString &err) -> bool {
            clsOrder oldOrder;
            bool hadOld = false;
            std::vector<std::shared_ptr<clsFee>> oldLines;
            // Vouchers skip reading the old lines, so oldLines stays empty for them, as for a new
            // bill, and the recalculation loop below does nothing.
            if (editing && !readForEdit(db, order, oldOrder, hadOld, oldLines, !voucher, err, refused))
                return false;
            if (!step(db, editing ? mdlJxc::EditOrder(db, order) : mdlJxc::AddOrder(db, order),
                      QStringLiteral("保存单据表头"), err))
                return false;
            const bool stored = voucher ? mdlJxc::SaveCWDetail(db, order.Code, lines, type, lineTable)
                                        : mdlJxc::SaveFee(db, order.Code, lines, type, lineTable);
            if (!step(db, stored, QStringLiteral("保存单据明细"), err))
                return false;
            // Bills the edit no longer settles lose what this bill paid on them.
            QSet<QString> settled;
            for (const KeyedLine &line : lines)
                if (line.Fee && !line.Fee->RelBillCode.isEmpty())
                    settled.insert(line.Fee->RelBillCode.toLower());
            for (const auto &old : oldLines) {
                if (old->RelBillCode.isEmpty() || settled.contains(old->RelBillCode.toLower()))
                    continue;
                // Makes each dropped bill count once. With old lines naming A1, a1 and B2 and new
                // lines naming B2, A1 is recalculated at its first line, a1 is then found in the
                // set, and B2 is skipped.
                settled.insert(old->RelBillCode.toLower());
                if (!step(db, mdlJxc::UpdateRelOrderByFee(db, old->RelBillCode, type, old->RelOrderType, QString()),
                          QStringLiteral("重算源单收付款"), err))
                    return false;
            }
            return step(db, mdlJxc::MoveCrmInfoByOrder(db, hadOld ? &oldOrder : nullptr, &order),
                        QStringLiteral("重算往来单位合计"), err);
        });
    };
    return saveInAttempts(QStringLiteral("dlgOrder"), QStringLiteral("SaveFeeBill"), order.Code, failText, message, refused,
                          run, [&] { order = orderBefore; });
}

} // namespace BillPosting
