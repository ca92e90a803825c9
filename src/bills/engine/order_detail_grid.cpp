/*
 * Replaces and reads back the code rows of a bill, and reads its approval steps. SaveDetail swaps
 * the whole set in one transaction, and its statements report failure by throwing, which ends the
 * work inside RunInTransaction. The two loads work on the open account set only: they clear their
 * output first, log a failure and return false, so a caller never sees rows left from an earlier
 * bill.
 */
#include "bills/engine/order_detail_grid.h"

#include "bills/engine/engine_run.h"
#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");
const QString kContext = QStringLiteral("cOrder");

void logError(const QString &proc, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, kContext, VbErr::DbFailure, text);
}

// A database value as text; Null or a missing column gives "".
QString textOf(const Recordset &rs, const QString &column)
{
    return rs.HasField(column) ? rs.Text(column) : QString();
}

} // namespace

bool SaveDetail(const AntiCodeRows &rows, const clsOrder &order)
{
    return OnAccountSet(QStringLiteral("SaveDetail"), kContext, [&](DbTool &db) { return SaveDetail(db, rows, order); });
}

bool SaveDetail(DbTool &db, const AntiCodeRows &rows, const clsOrder &order)
{
    return RunInTransaction(db, QStringLiteral("SaveDetail"), kContext, [&](DbTool &db) {
        // Rows belong to a bill by its code alone, so the delete has to come before the inserts;
        // after them it would remove the new rows as well. With empty `rows` it is the only
        // statement, and the bill ends up without codes.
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

bool LoadDetail(const clsOrder &order, AntiCodeRows &rows)
{
    rows.clear();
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
    // An empty result skips the loop and still returns true: a bill without codes is not a
    // failure.
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        rows.append({textOf(*rs, QStringLiteral("CLCode")), textOf(*rs, QStringLiteral("BarCode")),
                     textOf(*rs, QStringLiteral("AntiCode")), rs->Number(QStringLiteral("Amount"))});
    return true;
}

bool LoadOrderAuth(int objectType, const clsOrder &order, AuthSteps &steps)
{
    steps.clear();
    if (!gDbData) {
        logError(QStringLiteral("LoadOrderAuth"), QStringLiteral("数据库没有连接"));
        return false;
    }
    // The bill's ID counts only together with the object type and the flow, so steps stored under
    // another flow of the same bill are not listed.
    const auto rs = gDbData->OpenRecordset(
        QStringLiteral("SELECT * FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID = ? ORDER BY ID"),
        {objectType, order.FlowID, order.ID});
    if (!rs) {
        logError(QStringLiteral("LoadOrderAuth"), gDbData->LastError());
        return false;
    }
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        // Approval steps write their opinion into AuthNote; rows from before keep it in AuthCont.
        QString opinion = textOf(*rs, QStringLiteral("AuthNote"));
        // Chosen row by row, so one history can mix both columns. textOf gives "" for a Null as
        // well as for an absent column, so a table lacking either one still loads.
        if (opinion.isEmpty())
            opinion = textOf(*rs, QStringLiteral("AuthCont"));
        steps.append({textOf(*rs, QStringLiteral("AuthMan")), textOf(*rs, QStringLiteral("AuthTime")), opinion,
                      textOf(*rs, QStringLiteral("AuthResult"))});
    }
    return true;
}

} // namespace mdlJxc
