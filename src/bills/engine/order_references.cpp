/*
 * Looks up, by bill number, the earliest record that refers to a bill, reading at most one row per
 * query. The settlement query runs first and a hit ends the search; otherwise the stock view is
 * asked. A failed query and an unreferenced bill both return false, so only the error log tells
 * them apart.
 */
#include "bills/engine/order_references.h"

#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"

namespace mdlJxc {

namespace {

// Returns false so that a failing lookup can log, clear `text` and leave in one statement.
bool fail(QString &text, const QString &why)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("IsHasYY"), QStringLiteral("cOrder"),
                         VbErr::DbFailure, why);
    text.clear();
    return false;
}

} // namespace

bool IsHasYY(const clsOrder &order, QString &text)
{
    text.clear();
    if (!gDbData)
        return fail(text, QStringLiteral("数据库没有连接"));
    return IsHasYY(*gDbData, order, text);
}

bool IsHasYY(DbTool &db, const clsOrder &order, QString &text)
{
    text.clear();
    const int type = order.OrderType();
    if (type == 31 || type == 41) {
        // The settled number is matched on the detail line; among several settlements the lowest
        // ID is named.
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT S.OrderCaption, S.Code FROM JXC_SFB S"
                                                        " INNER JOIN JXC_SFDetail D ON S.Code = D.BillCode"
                                                        " WHERE D.RelBillCode = ? ORDER BY S.ID LIMIT 1"),
                                         {order.Code});
        if (!rs)
            return fail(text, db.LastError());
        if (rs->RecordCount() > 0) {
            rs->MoveFirst();
            text = rs->Text(QStringLiteral("OrderCaption")) + QLatin1Char(':') + rs->Text(QStringLiteral("Code"));
            return true;
        }
    }
    // Types 31 and 41 get here too, once their settlement query has run and found nothing.
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT OrderCaption, Code FROM v_cjio WHERE RelBillCode = ? ORDER BY ID LIMIT 1"), {order.Code});
    if (!rs)
        return fail(text, db.LastError());
    if (rs->RecordCount() == 0)
        return false;
    rs->MoveFirst();
    text = rs->Text(QStringLiteral("OrderCaption")) + QLatin1Char(':') + rs->Text(QStringLiteral("Code"))
        + QLatin1Char('\r') + QStringLiteral("请先删除引用该单据的单据号，然后再试着修改或者删除本单据！");
    return true;
}

} // namespace mdlJxc
