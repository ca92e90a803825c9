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

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace mdlDoc {

namespace {

const QString kWaiting = QStringLiteral("等待办理");
const QString kDone = QStringLiteral("办理审结");
const QString kSentBack = QStringLiteral("未提交/未通过");

// What one action writes, worked out from the flow's steps and the record's history.
struct StepPlan
{
    bool refused = false;    // a submission in the middle of the flow
    bool submission = false;
    bool finishes = false;   // the pass of the last step
    bool restart = false;    // a finished flow submitted again: its history goes first
    bool opinion_only = false; // any other text: a history row and the record's opinion
    int before = 0;          // the record's step before the action
    int last = 0;            // the flow's last step
    int step = 0;            // the step written
    QString stepName, state, historyState, historyMan, next, result, opinion;
    QString waitingFor;      // the approvers the record waits for before the action
    QString recordState;     // the record's AuthStatus before the action
};

StepPlan planStep(DbTool &data, int flowID, int gridType, qint64 recordID, const Recordset &record, const QString &result,
                  const QString &opinion, const QString &extra)
{
    StepPlan p;
    p.result = result;
    p.opinion = opinion;
    p.state = kWaiting;
    p.last = FlowReadsKept::MaxStepNo(data, flowID);
    const QString maker = record.Text(QStringLiteral("BillMan"));
    p.next = record.Text(QStringLiteral("NextAuthMan"));
    p.recordState = record.Text(QStringLiteral("AuthStatus"));
    p.before = GetCurAuthStep(data, recordID, gridType, flowID, &p.stepName, &p.waitingFor);
    int s = p.before;
    if (result == kAuthPass) {
        ++s;
        p.stepName = FlowReadsKept::StepName(data, flowID, s);
        p.historyState = QStringLiteral("审结");
        p.historyMan = gstrUserName;
        p.opinion = QStringLiteral("同意");
        if (s >= p.last) {
            p.finishes = true;
            p.state = kDone;
            p.next.clear();
        } else {
            p.next = FlowReadsKept::StepApprovers(data, flowID, s + 1, maker);
        }
    } else if (result == kAuthRefuse) {
        // Back to the maker, whichever step refused.
        p.stepName = FlowReadsKept::StepName(data, flowID, s + 1);
        p.historyMan = gstrUserName;
        s = 0;
        p.state = kSentBack;
        p.historyState = kAuthRefuse;
        p.next = maker + QStringLiteral(",");
        if (p.opinion.isEmpty())
            p.opinion = QStringLiteral("不同意");
    } else if (result.isEmpty()) {
        p.submission = true;
        if (s >= 2 && s == p.last) {
            p.restart = true;
            s = 0;
        } else if (s >= 2) {
            p.refused = true;
            return p;
        }
        p.result = QStringLiteral("提交");
        p.stepName = s == 0 ? QStringLiteral("发起申请") : FlowReadsKept::StepName(data, flowID, s);
        p.next = FlowReadsKept::StepApprovers(data, flowID, s + 1, maker);
    } else {
        p.opinion_only = true;
    }
    if (result != kAuthRefuse) {
        // Lists written here end with one ","; an opinion keeps the list it found, which has it.
        p.next = MergeStrList(p.next, extra);
        if (!p.next.endsWith(QLatin1Char(',')) || p.next.isEmpty())
            p.next += QLatin1Char(',');
    }
    p.step = s;
    return p;
}

bool holdsWholeName(const QString &list, const QString &name)
{
    for (const QString &item : list.split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty() && item.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Who may act: a pass or a refusal needs the record waiting and the user among the approvers it
// waits for; a submission a flow of the record's type that the user may start whose first step
// names an approver. "" when the action may go on, else the reason.
QString refusalOf(DbTool &data, int flowID, int gridType, const Recordset &record, const StepPlan &p)
{
    const QString noRight = gstrUserName + QStringLiteral("无审批该流程权限,请联系管理员开通此审批流程权限！");
    if (p.result == kAuthPass || p.result == kAuthRefuse) {
        if (p.recordState != kWaiting || !holdsWholeName(p.waitingFor, gstrUserName))
            return noRight;
        return {};
    }
    if (!p.submission)
        return {};
    if (p.refused)
        return QStringLiteral("记录正在审批流程中，不能重新提交！");
    bool mayStart = false;
    for (const auto &flow : FlowReadsKept::Flows(data, gstrUserName, gridType))
        mayStart = mayStart || flow.first == flowID;
    if (!mayStart)
        return QStringLiteral("用户") + gstrUserName + QStringLiteral("无发起流程权限，请联系管理员开通");
    const QString first = FlowReadsKept::StepApprovers(data, flowID, 1, record.Text(QStringLiteral("BillMan")));
    if (first.split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty())
        return QStringLiteral("流程的第一步没有审核人，不能提交！");
    return {};
}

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
    const auto rs = data.OpenRecordset(QStringLiteral("SELECT StepNo, AuthResult FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? "
                                                      "AND ObjID = ? ORDER BY AuthTime DESC, ID DESC"),
                                       {gridType, flowID, recordID});
    return rs && rs->MoveFirst() && !rs->IsEOF() && int(rs->Number(QStringLiteral("StepNo"))) == 0
           && rs->Text(QStringLiteral("AuthResult")) == QStringLiteral("提交");
}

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
        if (!data.HasColumn(table.Text(), QStringLiteral("AuthNote")))
            return true;
        return run(SqlName::Fill(QStringLiteral("UPDATE %1 SET AuthNote = ? WHERE ID = ?"), {table}), {p.opinion, recordID});
    }
    const QString edList = GetAuthEdManList(data, recordID, gridType) + QStringLiteral(",");

    // The record's approval columns, those its table has.
    QList<SqlName> columns;
    QVariantList values;
    auto set = [&](const char *column, const QVariant &value) {
        if (data.HasColumn(table.Text(), QString::fromLatin1(column))) {
            columns << SqlName::Checked(QString::fromLatin1(column));
            values << value;
        }
    };
    set("AuthStepName", p.stepName);
    set("AuthStepNo", QString::number(p.step));
    set("AuthTime", now);
    set("AuthMan", gstrUserName);
    set("AuthResult", p.result);
    set("AuthNote", p.opinion);
    set("AuthStatus", p.state);
    set("NextAuthMan", p.next);
    set("AuthEdManList", edList);
    set("FlowID", flowID);
    if (p.step == 1)
        set("FlowSDate", now);
    set("FlowEDate", p.state == kDone ? now : QVariant());
    if (!columns.isEmpty()
        && !run(SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {table}) + SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", "))
                    + QStringLiteral(" WHERE ID = ?"),
                values + QVariantList{recordID}))
        return false;

    const auto saved = recordRow(data, table, recordID, error);
    if (!saved || !AddEditOAAuth(data, *saved, caption, gridType, flowID, edList, error))
        return false;
    return p.state != kDone || SaveAuthInfoOneAfter(data, gridType, table.Text(), recordID, error);
}

} // namespace

bool SaveAuthInfoOne(DbTool &data, DbTool &sys, const QString &caption, int flowID, int gridType, const QString &table,
                     qint64 recordID, const QString &result, const QString &opinion, const QString &extraApprovers,
                     int shownStep, QString &error, ui::Feedback &say)
{
    error.clear();
    if (flowID < 1) {
        error = QStringLiteral("还未选定审核流程!");
        return false;
    }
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
    const StepPlan asked = planStep(data, flowID, gridType, recordID, *record, result, opinion, extraApprovers);
    error = refusalOf(data, flowID, gridType, *record, asked);
    if (!error.isEmpty())
        return false;
    if (asked.submission && !CheckAuthSubmitData(data, gridType, *record, say)) {
        error = QStringLiteral("记录没有通过提交前的检查，没有提交。");
        return false;
    }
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
    record = recordRow(data, name, recordID, error);
    if (!record)
        return fail();
    const StepPlan p = planStep(data, flowID, gridType, recordID, *record, result, opinion, extraApprovers);
    // The step the user saw (or, without one, the step read above) must still be the record's.
    if (p.before != (shownStep >= 0 ? shownStep : asked.before) || p.last != asked.last) {
        error = QStringLiteral("记录的审批步骤刚被其他用户改变，请重新打开后再办理！");
        return false;
    }
    if (!writeStep(data, caption, flowID, gridType, name, recordID, p, historyID, error) || !tx.Commit()) {
        if (error.isEmpty())
            error = data.LastError();
        return fail();
    }
    return true;
}

} // namespace mdlDoc
