/*
 * Sets or reverses the audit or execution state of one row. The kind of state picks a set of
 * columns and texts, so both run through the same statements. Checks that need no writing come
 * first; the update and the contract figures then succeed or roll back together, and the outcome
 * carries the text for the user.
 */
#include "records/rules/record_states.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"
#include "records/rollups/update_rel_table_data.h"
#include "users/login_records.h"

#include <QDate>

#include <optional>

namespace mdlRecords {

namespace {

struct Columns {
    const char *flag, *date, *man;
    const char *unsupported, *unsaved, *again, *done, *undone;
};

// Filled by position in the order of Columns, so a new field there must be added to both sets at
// the same place.
const Columns kAudit{"CheckFlag", "AuthDate", "AuthMan", "不支持审核操作！", "还未保存不能审核！", "已经审核不能再审核！",
                     "单据审核成功！", "单据反审核成功！"};
const Columns kExec{"FlagE", "FKDate", "ExecMan", "不支持执行操作！", "还未保存不能执行！", "已经执行不能再执行！",
                    "单据执行成功！", "单据反执行成功！"};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

StateOutcome ChangeRecordState(DbTool &db, const StateRequest &r)
{
    const Columns &c = r.Kind == RecordState::Audit ? kAudit : kExec;
    const QString flag = QString::fromLatin1(c.flag);
    StateOutcome out;
    const std::optional<SqlName> table = SqlName::From(r.Table);
    if (!table) {
        out.Message = u(c.unsupported);
        return out;
    }
    const SqlName flagName = SqlName::Checked(flag), dateName = SqlName::Checked(QString::fromLatin1(c.date)),
                  manName = SqlName::Checked(QString::fromLatin1(c.man));
    // Runs even for ID 0, so a table without the flag column is refused as unsupported before the
    // record is refused as unsaved.
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?"), {flagName, *table}), {r.ID});
    if (!rs) {
        out.Message = u(c.unsupported);
        return out;
    }
    if (r.ID < 1 || rs->RecordCount() == 0) {
        out.Message = u(c.unsaved);
        return out;
    }
    rs->MoveFirst();
    const int stored = int(rs->Number(flag));
    QString failure;
    bool again = false;
    {
        // A transaction that did not start leaves `ok` false, which skips every statement below
        // and ends in the general refusal.
        Transaction tx(db);
        bool ok = tx.IsActive();
        qint64 changed = 0;
        if (ok && r.Value == 1) {
            // Only from a row not yet in the state: another workstation may have got there first.
            ok = db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = 1, %3 = ?, %4 = ? WHERE ID = ? AND (%2 IS NULL OR %2 <> 1)"),
                                          {*table, flagName, dateName, manName}),
                            {QDate::currentDate(), r.User, r.ID}, &changed);
            // The update is itself the test: when two workstations have both read 0, the first
            // changes one row and the second none, so the second is refused.
            again = ok && changed == 0;
        } else if (ok) {
            // The stored flag is not tested here, so reversing a row already at 0 also counts as
            // done.
            ok = db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = NULL, %4 = '' WHERE ID = ?"),
                                          {*table, flagName, dateName, manName}),
                            {r.ID});
        }
        if (ok && !again && r.Kind == RecordState::Audit && !r.LogAction.isEmpty())
            mdlJxc::AddLogInfoEx(r.LogCode, r.LogName, r.LogAction, 0);
        // Runs after the flag has changed, for a reversal as well; a failure here takes the flag
        // change back too.
        if (ok && !again && r.Kind == RecordState::Exec && r.Table.compare(QLatin1String("HT_FKB"), Qt::CaseInsensitive) == 0
            && r.ObjID > 0)
            ok = mdlControl::UpdateHTLR(db, int(r.ObjID), r.Table, int(r.ID), &failure);
        if (!ok && failure.isEmpty())
            failure = db.LastError();
        if (ok && !again)
            ok = tx.Commit();
        else
            tx.Rollback();
        // Tested apart from `ok`, which is still true here: the statement ran but matched no row.
        if (again) {
            out.Message = u(c.again);
            out.Stored = 1;
            return out;
        }
        if (!ok) {
            out.Message = QStringLiteral("无法完成此操作");
            out.Stored = stored;
            return out;
        }
    }
    out.Done = true;
    out.Stored = r.Value;
    out.Message = u(r.Value == 1 ? c.done : c.undone);
    return out;
}

} // namespace mdlRecords
