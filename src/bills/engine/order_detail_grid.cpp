#include "bills/engine/order_detail_grid.h"

#include "bills/engine/engine_run.h"
#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/vb_error.h"

#include <QStringList>

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");
const QString kContext = QStringLiteral("cOrder");
const QStringList kCodeKeys{QStringLiteral("CLCode"), QStringLiteral("BarCode"), QStringLiteral("AntiCode"),
                            QStringLiteral("Amount")};

void logError(const QString &proc, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, kContext, VbErr::DbFailure, text);
}

QString cell(const FlexGridModel &grid, int row, const QString &key)
{
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

void setCell(FlexGridModel &grid, int row, const QString &key, const QString &text)
{
    const int col = grid.ColIndex(key);
    if (col >= 0)
        grid.SetTextMatrix(row, col, text);
}

// A database value as the grid shows it; Null gives "".
QString textOf(const Recordset &rs, const QString &column)
{
    return rs.HasField(column) ? rs.Text(column) : QString();
}

} // namespace

bool DetailRows(const FlexGridModel &grid, AntiCodeRows &rows, QString &bad)
{
    rows.clear();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        // The quantity is stored as a number; a cell the column cannot take refuses the rows.
        const QString amountText = cell(grid, row, QStringLiteral("Amount")).trimmed();
        bool isNumber = amountText.isEmpty();
        const double amount = isNumber ? 0 : amountText.toDouble(&isNumber);
        if (!isNumber) {
            bad = amountText;
            return false;
        }
        rows.append({cell(grid, row, QStringLiteral("CLCode")), cell(grid, row, QStringLiteral("BarCode")),
                     cell(grid, row, QStringLiteral("AntiCode")), amount});
    }
    return true;
}

bool SaveDetail(const AntiCodeRows &rows, const clsOrder &order)
{
    return OnAccountSet(QStringLiteral("SaveDetail"), kContext, [&](DbTool &db) { return SaveDetail(db, rows, order); });
}

bool SaveDetail(DbTool &db, const AntiCodeRows &rows, const clsOrder &order)
{
    return RunInTransaction(db, QStringLiteral("SaveDetail"), kContext, [&](DbTool &db) {
        if (!db.Execute(QStringLiteral("DELETE FROM JXC_IOCKCJBAnti WHERE BillCode = ?"), {order.Code}))
            throw VbError(VbErr::DbFailure, db.LastError());
        for (const AntiCodeRow &row : rows) {
            if (!db.Execute(QStringLiteral("INSERT INTO JXC_IOCKCJBAnti (BillCode, CLCode, BarCode, AntiCode, Amount)"
                                           " VALUES (?, ?, ?, ?, ?)"),
                            {order.Code, row.CLCode, row.BarCode, row.AntiCode, row.Amount}))
                throw VbError(VbErr::DbFailure, db.LastError());
        }
    });
}

bool SaveDetail(FlexGridModel &grid, const clsOrder &order)
{
    AntiCodeRows rows;
    QString bad;
    if (!DetailRows(grid, rows, bad)) {
        logError(QStringLiteral("SaveDetail"), QStringLiteral("数量不是数字：") + bad);
        return false;
    }
    return SaveDetail(rows, order);
}

bool LoadDetail(FlexGridModel &grid, const clsOrder &order)
{
    if (!gDbData) {
        logError(QStringLiteral("LoadDetail"), QStringLiteral("数据库没有连接"));
        return false;
    }
    const auto rs = gDbData->OpenRecordset(
        QStringLiteral("SELECT * FROM JXC_IOCKCJBAnti WHERE BillCode = ? ORDER BY ID"), {order.Code});
    if (!rs) {
        logError(QStringLiteral("LoadDetail"), gDbData->LastError());
        return false;
    }
    grid.SetRows(grid.FixedRows());
    QStringList keys = kCodeKeys;
    keys.prepend(QStringLiteral("BillCode"));
    for (const QString &key : keys) {
        if (grid.ColIndex(key) < 0) {
            logError(QStringLiteral("LoadDetail"), QStringLiteral("明细表格缺少列：") + key);
            return false;
        }
    }
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        setCell(grid, row, QStringLiteral("BillCode"), order.Code);
        for (const QString &key : kCodeKeys)
            setCell(grid, row, key, textOf(*rs, key));
    }
    return true;
}

bool LoadOrderAuth(FlexGridModel &grid, int objectType, const clsOrder &order)
{
    if (!gDbData) {
        logError(QStringLiteral("LoadOrderAuth"), QStringLiteral("数据库没有连接"));
        return false;
    }
    const auto rs = gDbData->OpenRecordset(
        QStringLiteral("SELECT * FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID = ? ORDER BY ID"),
        {objectType, order.FlowID, order.ID});
    if (!rs) {
        logError(QStringLiteral("LoadOrderAuth"), gDbData->LastError());
        return false;
    }
    grid.SetRows(grid.FixedRows());
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        setCell(grid, row, QStringLiteral("BillCode"), order.Code);
        setCell(grid, row, QStringLiteral("AuthMan"), textOf(*rs, QStringLiteral("AuthMan")));
        setCell(grid, row, QStringLiteral("AuthTime"), textOf(*rs, QStringLiteral("AuthTime")));
        // The opinion and the result only where the grid shows them after its first column.
        for (const QString key : {QStringLiteral("AuthCont"), QStringLiteral("AuthResult")})
            if (grid.ColIndex(key) > 0)
                setCell(grid, row, key, textOf(*rs, key));
    }
    return true;
}

} // namespace mdlJxc
