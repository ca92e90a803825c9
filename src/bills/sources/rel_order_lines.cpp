/*
 * Reads the bills and lines that another bill can be built from, and works out what is still open
 * on them. The Open functions pick a table or view, bind the bill number and go through the local
 * open, which returns null on failure, so callers must test the pointer. OpenAmountsOf computes
 * from a header already read, and FirstTempId yields a negative starting ID.
 */
#include "bills/sources/rel_order_lines.h"

#include "bills/engine/order_tables.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <algorithm>
#include <optional>

namespace BillSources {

namespace {

std::unique_ptr<Recordset> open(const QString &sql, const QVariantList &params, const QString &proc)
{
    // Null has two causes: without a connection nothing is logged, while a failed query is logged
    // with its SQL and the caller's proc name.
    if (!gDbData)
        return nullptr;
    auto rs = gDbData->OpenRecordset(sql, params);
    if (!rs)
        mdlFile::WriteErrLog(QStringLiteral("BillSources"), proc, sql, 0, gDbData->LastError());
    return rs;
}

} // namespace

std::unique_ptr<Recordset> OpenUnexecutedLines(const QString &code, int type, qint64 lineID)
{
    const std::optional<SqlName> table = SqlName::From(mdlJxc::GetOrderDetailTable(type));
    if (!table)
        return nullptr;
    // A line with Amount 10 and AmountExec 4 is returned with UnAmountExec 6; one executed in full
    // gives 0 and is left out.
    QString sql = SqlName::Fill(QStringLiteral("SELECT *, Amount - AmountExec AS UnAmountExec FROM %1 WHERE (Amount - AmountExec) > 0 "
                                               "AND BillCode = ?"),
                                {*table});
    QVariantList params{code};
    // A lineID of 0 means every open line of the bill; any other value narrows the result to that
    // line.
    if (lineID != 0) {
        sql += QStringLiteral(" AND ID = ?");
        params << lineID;
    }
    return open(sql + QStringLiteral(" ORDER BY ID"), params, QStringLiteral("InsertMtlByRelOrder"));
}

std::unique_ptr<Recordset> OpenSourceHeader(const QString &code, int type)
{
    const std::optional<SqlName> table = SqlName::From(mdlJxc::GetOrderTable(type));
    if (!table)
        return nullptr;
    return open(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Code = ?"), {*table}), {code},
                QStringLiteral("InsertFeeByRelOrder"));
}

std::unique_ptr<Recordset> OpenRequisitionLines(const QString &code)
{
    return open(QStringLiteral("SELECT * FROM v_JXC_SQDetail WHERE BillCode = ? ORDER BY ID"), {code},
                QStringLiteral("InsertRelOrderInfo"));
}

std::unique_ptr<Recordset> OpenRequisitionLinesNaming(const QString &relBillCode)
{
    return open(QStringLiteral("SELECT * FROM v_JXC_SQDetail WHERE RelBillCode = ? ORDER BY ID"), {relBillCode},
                QStringLiteral("InsertFeeBySQD"));
}

OpenAmounts OpenAmountsOf(const Recordset &header)
{
    // A column the header lacks counts as 0, so tables with different money columns can share this
    // sum.
    const auto n = [&](const char *c) { return header.HasField(QLatin1String(c)) ? header.Number(QLatin1String(c)) : 0.0; };
    OpenAmounts a;
    a.settled = n("YUSFK") + n("YSFMoney");
    a.returned = n("YTMoney");
    // With TotalPrice 100, YUSFK 20, YSFMoney 30 and YTMoney 10, settled is 50, returned 10 and
    // open 40.
    a.open = n("TotalPrice") - n("YUSFK") - n("YSFMoney") - n("YTMoney");
    return a;
}

int FirstTempId(const QString &lineTable, int gridMin)
{
    // The table name is checked as an identifier before it is used; if it fails, or there is no
    // connection, the table counts as 0.
    int m = gDbData && SqlTypes::IsIdentifier(lineTable) ? mdlIndex::GetMinValue(*gDbData, lineTable) : 0;
    // The 0 caps the minimum, so the result is -1 or lower: a table minimum of -3 and a gridMin of
    // -5 give -6, below both, and two positive minima give -1.
    m = std::min({m, gridMin, 0});
    return m - 1;
}

} // namespace BillSources
