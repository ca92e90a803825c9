/*
 * Fills a BillKind from a single OrderList row of the system database. A missing connection, an
 * unknown ID and an exception all end in false, but only the exception is logged.
 */
#include "bills/editing/bill_kind.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <exception>

bool BillKind::Read(int kindId, BillKind &kind)
{
    try {
        if (!gDbSys)
            return false;
        auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM OrderList WHERE ID = ?"), {kindId});
        if (!rs || rs->RecordCount() == 0)
            return false;
        rs->MoveFirst();
        const auto whole = [&](const char *col) { return int(rs->Number(QLatin1String(col))); };
        // The values are gathered in a local object and copied out as the last step, so a column
        // that throws halfway leaves the caller's kind untouched.
        BillKind read;
        read.KindID = kindId;
        read.OrderType = whole("OrderType");
        read.GridType = whole("GridType");
        read.ChildGridType = whole("ChildGridType");
        read.RelGridType = whole("RelGridType");
        read.BusinessType = whole("BusinessType");
        read.InOutType = whole("InOutType");
        read.SoftID = whole("SoftID");
        read.Caption = rs->Text(QStringLiteral("Caption"));
        read.PreCode = rs->Text(QStringLiteral("PreCode"));
        read.Format = rs->Text(QStringLiteral("Format"));
        read.RptFileName = rs->Text(QStringLiteral("RptFileName"));
        read.ParentPath = rs->Text(QStringLiteral("ParentPath"));
        const int g = read.GridType;
        // The running edition in glngSoftID decides, not the SoftID of the row. Layout 5 becomes
        // 19005 in edition 19 and 20005 in edition 20; layout 7 stays 7 in both.
        if ((g == 5 || g == 6 || g == 9 || g == 19 || g == 20) && (glngSoftID == 19 || glngSoftID == 20))
            read.GridType += glngSoftID * 1000;
        kind = read;
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("BillKind"), QStringLiteral("Read"), {}, 0, QString::fromUtf8(e.what()));
    }
    return false;
}
