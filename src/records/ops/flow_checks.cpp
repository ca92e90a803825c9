/*
 * Holds small checks and list helpers that keep no state between calls. MergeStrList and
 * CheckFlowAuthRight both rely on holdsName, so they agree on when two names are equal. The
 * functions that query the database throw when the read fails, which keeps a failure apart from an
 * empty result. The two flow checks clear `message` first, so it is empty whenever they return
 * true.
 */
#include "records/ops/flow_checks.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

#include <QStringList>

#include <cmath>

namespace mdlDoc {

namespace {

// Compares whole items, trimmed on both sides: "li" is found in "Wang, Li" but not in "Lina,Wang".
bool holdsName(const QString &list, const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QString &item : list.split(QLatin1Char(',')))
        if (item.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Table and column names cannot be bound as values, so both pass SqlName::Checked before they go
// into the text.
QString SelectDupRowsSql(const QString &column, const QString &table)
{
    return SqlName::Fill(QStringLiteral("SELECT * FROM %2 WHERE %1 IN (SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1)"),
                         {SqlName::Checked(column), SqlName::Checked(table)});
}

QString GetProjSBIndex(DbTool &data, const QString &projName)
{
    QStringList ids;
    const auto rs = data.OpenRecordset(QStringLiteral("SELECT ObjID FROM v_Equip_IODOut WHERE ProjName = ? ORDER BY ID"), {projName});
    if (!rs)
        throw VbError(VbErr::DbFailure, data.LastError());
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            ids << QString::number(rs->Field(QStringLiteral("ObjID")).toLongLong());
    return ids.join(QLatin1Char(','));
}

QString MergeStrList(const QString &first, const QString &second)
{
    QString result = first;
    if (!second.isEmpty()) {
        // Items are looked up in `first`, not in the growing result, and are appended as written:
        // "a,b" with "B,c" gives "a,b,c".
        for (const QString &item : second.split(QLatin1Char(','))) {
            if (!holdsName(first, item))
                result += QLatin1Char(',') + item;
        }
    }
    // An empty `first` leaves a comma in front: "" with "A,B" builds ",A,B", cut to "A,B".
    if (result.startsWith(QLatin1Char(',')))
        result.remove(0, 1);
    return result;
}

bool IsFlowAuthDone(DbTool &data, qint64 lID, int lngGridType, QString &message)
{
    message.clear();
    const auto rs = data.OpenRecordset(QStringLiteral("SELECT AuthStepNo FROM OA_FlowAuthList WHERE ObjID = ? AND DBID = ? ORDER BY ID"),
                                       {lID, lngGridType});
    if (!rs)
        throw VbError(VbErr::DbFailure, data.LastError());
    if (rs->RecordCount() == 0)
        return true;
    rs->MoveFirst();
    // Only the row with the lowest ID decides. Its step is read as text and rounded, so an empty
    // text counts as 0 and passes, "1" passes and "2" is refused.
    if (std::llround(rs->Text(QStringLiteral("AuthStepNo")).trimmed().toDouble()) > 1) {
        message = QStringLiteral("当前单据已经通过流程审核，除非下一流程有不通过才能重新发起申请，所有审核流程重新开始！");
        return false;
    }
    return true;
}

bool CheckFlowAuthRight(const QString &list, QString &message)
{
    message.clear();
    if (list.trimmed().isEmpty() || holdsName(list, gstrUserName))
        return true;
    message = gstrUserName + QStringLiteral("无审批该流程权限,请联系管理员开通此审批流程权限！");
    return false;
}

} // namespace mdlDoc
