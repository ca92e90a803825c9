/*
 * Records one approval action in two rounds. The first plans the step from the record as it
 * stands, refuses what is not allowed and runs the checks that may ask the user. The second opens
 * the transaction, reads and plans again, and goes on only if the record still stands where it
 * did. writeStep then writes the history, the record, its to-do row and any final effects, and the
 * commit comes last.
 */
#include "workflow/auth_step.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "records/ops/approval_list.h"
#include "records/ops/flow_checks.h"
#include "workflow/auth_checks.h"
#include "workflow/auth_effects.h"
#include "workflow/flow_approvers.h"
#include "workflow/flow_reads_kept.h"
#include "workflow/flow_todo.h"
#include "workflow/step_plan.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
namespace mdlDoc {

namespace {

// Returns the recordset standing on the record's row, or null with `error` set: the database's
// text when the query failed, a "does not exist" message when there is no such row.
std::unique_ptr<Recordset> recordRow(DbTool &data, const SqlName &table, qint64 recordID, QString &error)
{
    auto rs = data.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {table}), {recordID});
    if (!rs) {
        error = data.LastError();
        return nullptr;
    }
    if (!rs->MoveFirst() || rs->IsEOF()) {
        error = QStringLiteral("记录[%1]不存在").arg(recordID);
        return nullptr;
    }
    return rs;
}

// The last submission is the last word in the flow: nobody has acted on it since.
bool lastIsSubmission(DbTool &data, int gridType, int flowID, qint64 recordID)
{
    // The newest row comes first, and the higher ID decides between rows of the same time. Only
    // that first row is looked at, and a flow with no history gives false.
    const auto rs = data.OpenRecordset(QStringLiteral("SELECT StepNo, AuthResult FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? "
                                                      "AND ObjID = ? ORDER BY AuthTime DESC, ID DESC"),
                                       {gridType, flowID, recordID});
    return rs && rs->MoveFirst() && !rs->IsEOF() && int(rs->Number(QStringLiteral("StepNo"))) == 0
           && rs->Text(QStringLiteral("AuthResult")) == QStringLiteral("提交");
}


// Writes a planned step and must run inside the caller's open transaction, since a failure halfway
// returns false and leaves the earlier statements for the caller to abandon. The order matters:
// later parts read back what earlier ones wrote.
bool writeStep(DbTool &data, const QString &caption, int flowID, int gridType, const SqlName &table, qint64 recordID,
               const StepPlan &p, int historyID, QString &error)
{
    const QVariant now = vb::Clock::Now();
    auto run = [&](const QString &sql, const QVariantList &params) {
        if (data.Execute(sql, params))
            return true;
        error = data.LastError();
        return false;
    };
    const QVariantList flowKeys{gridType, flowID, recordID};
    // A restart, or a submission repeated before anyone has acted on it, clears this flow's
    // history first, so that the new row does not stand beside the ones it replaces. Rows of the
    // record's other flows stay.
    if ((p.restart || (p.submission && p.step == 0 && lastIsSubmission(data, gridType, flowID, recordID)))
        && !run(QStringLiteral("DELETE FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID = ?"), flowKeys))
        return false;
    if (!run(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, FlowID, ObjID, StepName, StepNo, AuthTime, AuthMan, AuthResult, "
                            "AuthNote, NextAuthMan, AuthStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {historyID, gridType, flowID, recordID, p.stepName, p.step, now, p.historyMan, p.result, p.opinion, p.next,
              p.historyState}))
        return false;
    // An opinion moves nothing: the record keeps its state, step and end, and its to-do row stays.
    if (p.opinion_only) {
        // Not every record table has an AuthNote column; without one the history row alone holds
        // the opinion.
        if (!data.HasColumn(table.Text(), QStringLiteral("AuthNote")))
            return true;
        return run(SqlName::Fill(QStringLiteral("UPDATE %1 SET AuthNote = ? WHERE ID = ?"), {table}), {p.opinion, recordID});
    }
    // Read after the history insert, so the user acting now is already counted. The closing comma
    // is always added: "Li,Wang" becomes "Li,Wang,", and no approvers at all gives ",".
    const QString edList = GetAuthEdManList(data, recordID, gridType) + QStringLiteral(",");

    QList<SqlName> columns;
    QVariantList values;
    RecordColumns(data, table, flowID, p, now, edList, columns, values);
    // With no columns to set, the UPDATE would have an empty SET list, so it is skipped. The
    // record ID is appended last to match the placeholder in WHERE.
    if (!columns.isEmpty()
        && !run(SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {table}) + SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", "))
                    + QStringLiteral(" WHERE ID = ?"),
                values + QVariantList{recordID}))
        return false;

    // The row is read again because AddEditOAAuth copies the approval columns from it; the copy
    // read before the update would put the old step into the to-do list.
    const auto saved = recordRow(data, table, recordID, error);
    if (!saved || !AddEditOAAuth(data, *saved, caption, gridType, flowID, edList, error))
        return false;
    // The final effects run only when the plan's state is kAuthDone; for any other state the step
    // is complete here.
    return p.state != kAuthDone || SaveAuthInfoOneAfter(data, gridType, table.Text(), recordID, error);
}

} // namespace

bool SaveAuthInfoOne(DbTool &data, DbTool &sys, const QString &caption, int flowID, int gridType, const QString &table,
                     qint64 recordID, const QString &result, const QString &opinion, const QString &extraApprovers,
                     int shownStep, QString &error, ui::Feedback &say)
{
    // Cleared first because an empty `error` has a meaning at the end: it shows that no earlier
    // step has explained the failure.
    error.clear();
    if (flowID < 1) {
        error = QStringLiteral("还未选定审核流程!");
        return false;
    }
    // Failures of the database, the table name or the record's row go through here and are logged;
    // refusals that belong to normal use return false directly and leave no log entry.
    auto fail = [&] {
        mdlFile::WriteErrLog(QStringLiteral("mdlDoc"), QStringLiteral("SaveAuthInfoOne"), {}, VbErr::DbFailure, error);
        return false;
    };
    std::optional<SqlName> checked;
    try {
        checked = SqlName::Checked(table);
    } catch (const VbError &e) {
        error = e.Text;
        return fail();
    }
    const SqlName &name = *checked;
    auto record = recordRow(data, name, recordID, error);
    if (!record)
        return fail();
    // The checks may ask the user, so they run before the transaction takes its locks.
    const StepPlan asked =
        PlanStep(data, flowID, CurrentStepOf(data, flowID, gridType, recordID), *record, result, opinion, extraApprovers);
    // An empty text means the action is allowed. This comes before the checks, so a user who may
    // not act is not asked to confirm anything.
    error = RefusalOf(data, flowID, gridType, *record, asked);
    if (!error.isEmpty())
        return false;
    if (asked.submission && !CheckAuthSubmitData(data, gridType, *record, say)) {
        error = QStringLiteral("记录没有通过提交前的检查，没有提交。");
        return false;
    }
    // Applies only to the pass that would finish the flow; passes of earlier steps may leave
    // fields of the form empty.
    if (asked.finishes && !CheckAuthEndFields(sys, gridType, *record, say)) {
        error = QStringLiteral("记录没有通过终审前的检查，没有审核。");
        return false;
    }

    Transaction tx(data);
    if (!tx.IsActive()) {
        error = data.LastError();
        return fail();
    }
    // The history row's ID is taken first: on PostgreSQL that lock lasts the transaction (on SQLite
    // the write lock is held from its start), so a second workstation acting on the record waits
    // here and then sees this step.
    const int historyID = mdlIndex::GetNewID(data, QStringLiteral("OA_AuthStep"));
    // The first copy may be out of date by now, as the user can take any time over a question, so
    // both the row and the plan are made anew inside the transaction.
    record = recordRow(data, name, recordID, error);
    if (!record)
        return fail();
    const StepPlan p =
        PlanStep(data, flowID, CurrentStepOf(data, flowID, gridType, recordID), *record, result, opinion, extraApprovers);
    // The step the user saw (or, without one, the step read above) must still be the record's.
    if (p.before != (shownStep >= 0 ? shownStep : asked.before) || p.last != asked.last) {
        // For example, a caller that showed step 2 while the record now stands at 3 ends here.
        // With `shownStep` -1 the step of the first plan is compared instead.
        error = QStringLiteral("记录的审批步骤刚被其他用户改变，请重新打开后再办理！");
        return false;
    }
    if (!writeStep(data, caption, flowID, gridType, name, recordID, p, historyID, error) || !tx.Commit()) {
        // A failure inside writeStep has left its own text, which is kept; a failed commit leaves
        // `error` empty, and the connection's message is used.
        if (error.isEmpty())
            error = data.LastError();
        return fail();
    }
    return true;
}

} // namespace mdlDoc
