/*
 * Turns the goods lines of a repair record into a material issue in three steps, called in this
 * order. RepairSpareParts copies the lines out of the grid, BuildRepairMaterialIssue stores the
 * bill inside the save's transaction, and OpenRepairMaterialIssue shows it after the commit. The
 * RelOrderResult carries the new bill from the second step to the third, and its Built flag
 * decides whether a window opens at all.
 */
#include "records/dialog/repair_material_issue.h"

#include "bills/engine/order_tables.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/order_target.h"
#include "core/date_presets.h"
#include "fields/control_item.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/command_target.h"

#include <QComboBox>

#include <optional>

namespace mdlRecords {

namespace {

const QString kSparePartsStore = QStringLiteral("配件仓库");

// Whether an issue built from repair `code` before is still in force (not void). Throws VbError
// when the issue's tables are no plain names.
bool hasIssue(DbTool &db, const QString &code, bool &found)
{
    const SqlName head = SqlName::Checked(mdlJxc::GetOrderTable(51));
    const SqlName lines = SqlName::Checked(mdlJxc::GetOrderDetailTable(51));
    // The bill number alone is not enough: OldCode could match a document of another kind, so a
    // line must also carry the repair's type 6003. A null FlagE counts as in force; only -1 is
    // void.
    const QVariant n = db.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 H WHERE H.OrderType = 51 AND H.OldCode = ? "
                                                              "AND COALESCE(H.FlagE, 0) <> -1 AND EXISTS (SELECT 1 FROM %2 L "
                                                              "WHERE L.BillCode = H.Code AND L.RelOrderType = ?)"),
                                               {head, lines}),
                                 {code, kRepairRecordType});
    // An invalid value means the query failed, which the caller must tell apart from a count of 0.
    if (!n.isValid())
        return false;
    found = n.toInt() > 0;
    return true;
}

} // namespace

MtlLines RepairSpareParts(int gridType, const ControlItem *repairKind, FlexGridModel &grid)
{
    MtlLines parts;
    if (gridType != kRepairRecordType)
        return parts;
    // The kind as the field gives it: a check box 0 or 1, a text box its number; a list none.
    if (repairKind && repairKind->ControlType != CtrlType::ComboBox && vb::Val(repairKind->Text()) != 0)
        return parts;
    bool taken = false;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const auto line = grid.RowObject<clsMtl>(row);
        if (!line)
            continue;
        // This looks at the line's EditFlag before the goods test, so a row that is not copied
        // itself can still let the other rows through.
        taken = taken || line->EditFlag == 0;
        auto copy = std::make_shared<clsMtl>(*line);
        // The number is the grid row, so gaps remain: with one fixed row and goods on rows 1 and
        // 3, the copies get 1 and 3. Setting it on the copy leaves the grid's line as it was.
        copy->OrderNo = row;
        if (!copy->Code.trimmed().isEmpty() && copy->Amount() != 0)
            parts.push_back(std::move(copy));
    }
    if (!taken)
        parts.clear();
    return parts;
}

bool BuildRepairMaterialIssue(DbTool &db, const QString &table, qint64 id, const MtlLines &parts,
                              mdlJxc::RelOrderResult &result, QString &error)
{
    // Cleared first, so every early return leaves Built false and no window opens later.
    result = {};
    if (parts.empty())
        return true;
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name) {
        error = QStringLiteral("无效的表名：") + table;
        return false;
    }
    // The number as stored: the save may have drawn a new one.
    const QVariant stored = db.Scalar(SqlName::Fill(QStringLiteral("SELECT BillCode FROM %1 WHERE ID = ?"), {*name}), {id});
    const QString code = stored.isNull() ? QString() : stored.toString();
    // Without a number the issue could not be found again by hasIssue at the next save, so the
    // save is refused. A missing row ends here too.
    if (code.trimmed().isEmpty()) {
        error = QStringLiteral("维修单没有单号，不能生成领料单");
        return false;
    }
    bool found = false;
    try {
        if (!hasIssue(db, code, found)) {
            error = db.LastError();
            return false;
        }
    } catch (const VbError &e) {
        error = e.Text;
        return false;
    }
    // Success without a new bill: the repair's save goes on and the earlier issue stays unchanged.
    if (found)
        return true;
    // A minimal source bill that holds only the type, number and warehouse; the goods come from
    // parts.
    clsOrder repair;
    repair.SetOrderType(kRepairRecordType);
    repair.Code = code;
    repair.OutCK = kSparePartsStore;
    result = mdlJxc::BuildRelOrder(db, repair, 51, parts, vb::DateText(vb::Clock::Today()));
    if (result.Built)
        return true;
    error = result.Notice.Text.isEmpty() ? db.LastError() : result.Notice.Text;
    return false;
}

void OpenRepairMaterialIssue(mdlJxc::RelOrderResult &result)
{
    if (!result.Built)
        return;
    if (!result.Notice.Text.isEmpty())
        ui::MsgBox(result.Notice.Text, result.Notice.Style);
    QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgOrder"), frmMain::instance());
    auto *t = mdlNav::As<OrderTarget>(w);
    if (!t) {
        // Deleting is harmless when no window was created, since w is then null.
        delete w;
        return;
    }
    const int type = result.Order.OrderType();
    // The window gets a pointer into result, so result must outlive the modal call below.
    t->Init(&result.Order, type, 0, 0, QString());
    mdlNav::With(w, [type](CommandTarget &c) { c.SetMsgID(mdlSystem::GetObjIDByOrderType(type)); });
    // Modal: the window works on the caller's bill record until it closes.
    mdlNav::ShowWindow(w, true);
}

} // namespace mdlRecords
