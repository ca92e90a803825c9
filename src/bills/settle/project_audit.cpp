/*
 * Finds what still blocks a project's approval and writes the results of that approval.
 * FirstUnapproved works on rows already in memory, while ApprovalListSql only supplies the text of
 * the list's query. ReleaseProject and ReviewDocument write through mdlJxc::RunInTransaction,
 * where a failed Execute is turned into a VbError to end the work.
 */
#include "bills/settle/project_audit.h"

#include "bills/engine/engine_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/vb_error.h"

#include <optional>

namespace BillQuery {

QString FirstUnapproved(const std::vector<AuthRow> &rows, const QString &gcType)
{
    const QString exempt = gcType == QStringLiteral("管线") ? QStringLiteral("罐清洗") : QStringLiteral("管线表");
    for (const AuthRow &row : rows) {
        // Only a value of exactly 1 demands approval, and the exempt caption is treated as 0
        // whatever its row says. A row with 1 and an empty AuthResult is therefore reported.
        const int need = row.OrderCaption == exempt ? 0 : row.NeedAuth;
        if (need == 1 && row.AuthResult != QStringLiteral("同意"))
            return row.OrderCaption;
    }
    return {};
}

QString ApprovalListSql()
{
    // The project filter sits inside the joined subquery; in an outer WHERE it would drop the
    // template rows that have no attachment. Two values are bound, first the ObjID, then the
    // HTCode.
    return QStringLiteral(
        "SELECT T.AuthRequire, T.OrderType, T.OrderCaption, T.NeedAuth, A.ID, A.OrderNo, A.OrderID, A.ObjID,"
        " A.DBInputID, A.HTCode, A.ProjName, A.Cont, A.TableName, A.BillCode, A.FlowCurStep, A.FlowState,"
        " A.AuthMan, A.BillMan, A.BillDate, A.AuthDate, A.AuthResult, A.AuthMemo, A.FileName, A.RelPath,"
        " A.FilePath, A.FileExt, A.FileLength"
        " FROM HT_AUTHTemp AS T LEFT JOIN (SELECT * FROM HT_Auth WHERE ObjID = ? OR HTCode = ?) AS A"
        " ON T.OrderType = A.OrderType ORDER BY T.ID, A.ID");
}

bool ReleaseProject(const QString &projectCode)
{
    return mdlJxc::RunInTransaction(QStringLiteral("cmdAudid_Click"), projectCode, [&](DbTool &db) {
        if (!db.Execute(QStringLiteral("UPDATE HTB SET WGState = ? WHERE Code = ?"),
                        {QStringLiteral("完工"), projectCode}))
            throw VbError(VbErr::DbFailure, db.LastError());
    });
}

bool ReviewDocument(const QString &docTable, qint64 docID, qint64 authID, const QString &phrase,
                    const QString &user, const QString &date, QString *error)
{
    const std::optional<SqlName> table = SqlName::From(docTable);
    if (!table) {
        if (error)
            *error = QStringLiteral("无效的表名：") + docTable;
        return false;
    }
    const bool ok = mdlJxc::RunInTransaction(QStringLiteral("ProcAuth"), docTable, [&](DbTool &db) {
        // Both updates share this tail and the same three values; only the last differs, docID for
        // the document's table and authID for HT_Auth. If the first update fails, the second is
        // not tried.
        const QString set = QStringLiteral(" SET AuthResult = ?, AuthMan = ?, AuthDate = ? WHERE ID = ?");
        if (!db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1"), {*table}) + set, {phrase, user, date, docID})
            || !db.Execute(QStringLiteral("UPDATE HT_Auth") + set, {phrase, user, date, authID}))
            throw VbError(VbErr::DbFailure, db.LastError());
    });
    if (!ok && error)
        *error = QStringLiteral("审核失败");
    return ok;
}

} // namespace BillQuery
