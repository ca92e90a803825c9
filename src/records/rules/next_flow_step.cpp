/*
 * Finds which step of a flow an object is at and returns that step's name: the object's latest row
 * in the given table yields the number, which is then looked up in OA_FlowDetail. Failures are
 * logged and return an empty name, as does a step the flow does not have, though that one is not
 * logged.
 */
#include "records/rules/next_flow_step.h"

#include "core/error_log.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"

namespace mdlSystem {

QString GetNextFlowStep(DbTool &db, int flow, qint64 objID, const QString &table, int &step)
{
    const auto fail = [&](const QString &why) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("GetNextFlowStep"), table, 0, why);
        return QString();
    };
    const auto name = SqlName::From(table);
    if (!name)
        return fail(QStringLiteral("无效的表名：") + table);
    // Without NULLS LAST, a row with no FlowCurNo could be taken for the latest one.
    const auto latest = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT FlowCurNo, AuthResult FROM %1 WHERE ObjID = ? "
                                                                      "ORDER BY FlowCurNo DESC NULLS LAST LIMIT 1"),
                                                       {*name}),
                                         {objID});
    if (!latest)
        return fail(db.LastError());
    step = 1;
    if (!latest->IsEOF()) {
        latest->MoveFirst();
        // FlowCurNo 2 with "通过" gives step 3; with any other result the object stays at 2.
        step = int(vb::Val(latest->Text(QStringLiteral("FlowCurNo"))));
        if (latest->Text(QStringLiteral("AuthResult")) == QStringLiteral("通过"))
            ++step;
    }
    const auto detail = db.OpenRecordset(
        QStringLiteral("SELECT Name FROM OA_FlowDetail WHERE ObjID = ? AND OrderNo = ? ORDER BY ID LIMIT 1"), {flow, step});
    if (!detail)
        return fail(db.LastError());
    if (detail->IsEOF())
        return {};
    detail->MoveFirst();
    return detail->Text(QStringLiteral("Name"));
}

} // namespace mdlSystem
