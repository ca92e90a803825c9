#include "bills/engine/fee_lines.h"

#include "bills/engine/engine_run.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/engine/row_lookups.h"
#include "bills/model/cls_fee.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <memory>
#include <vector>

namespace mdlJxc {

namespace {

const QString kContext = QStringLiteral("cOrder");

void check(DbTool &db, bool ok)
{
    if (!ok)
        throw VbError(VbErr::DbFailure, db.LastError());
}

// The table of the lines; a name that could change the statement is refused.
void checkTable(const QString &table)
{
    if (!SqlTypes::IsIdentifier(table))
        throw VbError(VbErr::DbFailure, QStringLiteral("无效的明细表名：") + table);
}

// The bill's stored lines go; an empty row set of the table to append to.
std::unique_ptr<Recordset> clearLines(DbTool &db, const QString &table, const QString &code)
{
    checkTable(table);
    check(db, db.Execute(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?").arg(table), {code}));
    auto rs = OpenEmptyRows(db, table);
    check(db, rs != nullptr);
    return rs;
}

// The cell texts of one grid row into the new row, each column by its key: numbers by their
// leading number (12.5元 gives 12.5, 1,200 gives 1), dates when the text is one and today
// otherwise, anything else as it stands. Keys naming no column are passed over.
void cellsIntoRow(const FlexGridModel &grid, int row, Recordset &rs)
{
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        const QString key = grid.ColKey(col).trimmed();
        const int index = key.isEmpty() ? -1 : rs.FieldIndex(key);
        if (index < 0)
            continue;
        const QString text = grid.TextMatrix(row, col);
        const int type = rs.FieldType(index);
        if (AdoType::IsNumeric(type))
            rs.SetValue(index, vb::Val(text));
        else if (AdoType::IsDate(type))
            rs.SetValue(index, vb::IsDate(text) ? QVariant(vb::CDate(text)) : QVariant(vb::Clock::Today()));
        else
            rs.SetValue(index, text);
    }
}

void setIfPresent(Recordset &rs, const QString &column, const QVariant &value)
{
    if (rs.HasField(column))
        rs.SetValue(column, value);
}

bool rowIsBlank(const FlexGridModel &grid, int row)
{
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
        if (!grid.TextMatrix(row, col).trimmed().isEmpty())
            return false;
    return true;
}

// Stores the rows of the grid (all of them, or those that hold a line); `each` sees every stored
// row with its fee line (null for voucher rows) after the cells and before the row is written.
template <class Each>
void storeRows(DbTool &db, const QString &code, FlexGridModel &grid, const QString &table, bool feeLines,
               Each &&each)
{
    auto rs = clearLines(db, table, code);
    std::vector<int> rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (!feeLines || grid.RowObject<clsFee>(row) || !rowIsBlank(grid, row))
            rows.push_back(row);
    if (rows.empty())
        return;
    // The rows of one bill take consecutive IDs.
    int id = mdlIndex::ClaimNewIDs(db, table, int(rows.size()));
    for (int row : rows) {
        std::shared_ptr<clsFee> fee;
        if (feeLines) {
            fee = grid.RowObject<clsFee>(row);
            if (!fee) {
                fee = std::make_shared<clsFee>();
                grid.SetRowObject(row, fee);
            }
        }
        rs->AddNew();
        cellsIntoRow(grid, row, *rs);
        if (fee) {
            setIfPresent(*rs, QStringLiteral("FeeType"), fee->FeeType);
            setIfPresent(*rs, QStringLiteral("FeeName"), fee->FeeName);
            setIfPresent(*rs, QStringLiteral("RelOrderType"), fee->RelOrderType);
        }
        rs->SetValue(QStringLiteral("BillCode"), code);
        rs->SetValue(QStringLiteral("ID"), id++);
        check(db, rs->Update());
        each(fee);
    }
}

} // namespace

bool SaveFee(const QString &code, FlexGridModel &grid, int type, const QString &table)
{
    return OnAccountSet(QStringLiteral("SaveFee"), kContext,
                        [&](DbTool &db) { return SaveFee(db, code, grid, type, table); });
}

bool SaveFee(DbTool &db, const QString &code, FlexGridModel &grid, int type, const QString &table)
{
    return RunInTransaction(db, QStringLiteral("SaveFee"), kContext, [&](DbTool &) {
        // What the lines settle is recounted once all of them are stored.
        std::vector<std::shared_ptr<clsFee>> settling;
        storeRows(db, code, grid, table, true, [&](const std::shared_ptr<clsFee> &fee) {
            fee->BillCode = code;
            if (!fee->RelBillCode.isEmpty())
                settling.push_back(fee);
        });
        for (const auto &fee : settling)
            if (!UpdateRelOrderByFee(db, fee->RelBillCode, type, fee->RelOrderType, fee->Remark))
                throw AlreadyLogged();
    });
}

bool SaveCWDetail(const QString &code, FlexGridModel &grid, int type, const QString &table)
{
    return OnAccountSet(QStringLiteral("SaveCWDetail"), kContext,
                        [&](DbTool &db) { return SaveCWDetail(db, code, grid, type, table); });
}

bool SaveCWDetail(DbTool &db, const QString &code, FlexGridModel &grid, int, const QString &table)
{
    return RunInTransaction(db, QStringLiteral("SaveCWDetail"), kContext, [&](DbTool &) {
        storeRows(db, code, grid, table, false, [](const std::shared_ptr<clsFee> &) {});
    });
}

bool AddFee(const QString &code, clsFee &fee, int type, const QString &table)
{
    return OnAccountSet(QStringLiteral("AddFee"), kContext,
                        [&](DbTool &db) { return AddFee(db, code, fee, type, table); });
}

bool AddFee(DbTool &db, const QString &code, clsFee &fee, int, const QString &table)
{
    return RunInTransaction(db, QStringLiteral("AddFee"), kContext, [&](DbTool &) {
        auto rs = clearLines(db, table, code);
        fee.BillCode = code;
        fee.ID = mdlIndex::ClaimNewIDs(db, table, 1);
        rs->AddNew();
        fee.Serial(false, *rs);
        check(db, rs->Update());
    });
}

} // namespace mdlJxc
