/*
 * Works out what one approval action does to a record before anything is written. CurrentStepOf
 * reads where the record stands, PlanStep turns that and the action's result into a StepPlan,
 * RefusalOf says whether the user may carry it out, and RecordColumns turns the plan into column
 * and value lists. The functions here only read from the database; writing is left to the caller.
 * A plan has to be put to RefusalOf before use, because PlanStep returns a refused one half
 * filled.
 */
#include "workflow/step_plan.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "records/ops/approval_list.h"
#include "records/ops/flow_checks.h"
#include "workflow/auth_step.h"
#include "workflow/flow_approvers.h"
#include "workflow/flow_reads_kept.h"

#include <QStringList>

#include <array>

namespace mdlDoc {

namespace {

const QString kWaiting = QStringLiteral("等待办理");
const QString kSentBack = QStringLiteral("未提交/未通过");

bool holdsWholeName(const QString &list, const QString &name)
{
    // Compares whole entries, ignoring case and outer spaces: "ab" is found in "AB, cd" but not in
    // "abc,cd". An empty name matches nothing, even where a trailing comma leaves an empty entry.
    for (const QString &item : list.split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty() && item.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

CurrentStep CurrentStepOf(DbTool &data, int flowID, int gridType, qint64 recordID)
{
    CurrentStep c;
    c.step = GetCurAuthStep(data, recordID, gridType, flowID, &c.name, &c.waitingFor);
    return c;
}

StepPlan PlanStep(DbTool &data, int flowID, const CurrentStep &current, const Recordset &record, const QString &result,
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
    p.before = current.step;
    p.stepName = current.name;
    p.waitingFor = current.waitingFor;
    // `s` is the number of the last step done, so s + 1 is the step the record waits for.
    int s = p.before;
    if (result == kAuthPass) {
        ++s;
        p.stepName = FlowReadsKept::StepName(data, flowID, s);
        p.historyState = QStringLiteral("审结");
        p.historyMan = gstrUserName;
        p.opinion = QStringLiteral("同意");
        // In a flow of 3 steps, a pass on a record at step 1 gives s = 2 and names the approvers
        // of step 3; the next pass gives s = 3 and finishes the flow.
        if (s >= p.last) {
            p.finishes = true;
            p.state = kAuthDone;
            p.next.clear();
        } else {
            p.next = FlowReadsKept::StepApprovers(data, flowID, s + 1, maker);
        }
    } else if (result == kAuthRefuse) {
        // Back to the maker, whichever step refused.
        p.stepName = FlowReadsKept::StepName(data, flowID, s + 1);
        // The step name is taken before `s` is reset, so it names the step that refused and not
        // the start.
        p.historyMan = gstrUserName;
        s = 0;
        p.state = kSentBack;
        p.historyState = kAuthRefuse;
        p.next = maker + QStringLiteral(",");
        if (p.opinion.isEmpty())
            p.opinion = QStringLiteral("不同意");
    } else if (result.isEmpty()) {
        p.submission = true;
        // With 4 steps, a record at 4 has run through and starts again from 0, while one at 2 or 3
        // is under way and is refused.
        if (s >= 2 && s == p.last) {
            p.restart = true;
            s = 0;
        } else if (s >= 2) {
            // Leaves before `step` and the closing comma of `next` are set.
            p.refused = true;
            return p;
        }
        // The empty result is replaced here, so later code must recognise a submission by
        // `submission`, not by `result`.
        p.result = QStringLiteral("提交");
        p.stepName = s == 0 ? QStringLiteral("发起申请") : FlowReadsKept::StepName(data, flowID, s);
        p.next = FlowReadsKept::StepApprovers(data, flowID, s + 1, maker);
    } else {
        p.opinion_only = true;
    }
    // A refusal goes to the maker alone, so `extra` is not merged in. For other actions an empty
    // merged list still becomes ",".
    if (result != kAuthRefuse) {
        // Lists written here end with one ","; an opinion keeps the list it found, which has it.
        p.next = MergeStrList(p.next, extra);
        if (!p.next.endsWith(QLatin1Char(',')) || p.next.isEmpty())
            p.next += QLatin1Char(',');
    }
    p.step = s;
    return p;
}

// Who may act: a pass or a refusal needs the record waiting and the user among the approvers it
// waits for; a submission a flow of the record's type that the user may start whose first step
// names an approver. "" when the action may go on, else the reason.
QString RefusalOf(DbTool &data, int flowID, int gridType, const Recordset &record, const StepPlan &p)
{
    const QString noRight = gstrUserName + QStringLiteral("无审批该流程权限,请联系管理员开通此审批流程权限！");
    if (p.result == kAuthPass || p.result == kAuthRefuse) {
        // Both tests are needed: the state shows that the record is waiting at all, the name list
        // that it waits for this user.
        if (p.recordState != kWaiting || !holdsWholeName(p.waitingFor, gstrUserName))
            return noRight;
        return {};
    }
    // An opinion alone needs no right in the flow and passes here.
    if (!p.submission)
        return {};
    if (p.refused)
        return QStringLiteral("记录正在审批流程中，不能重新提交！");
    bool mayStart = false;
    // The right to start is looked up for the signed-in user, whereas the first step's approvers
    // below depend on the record's maker.
    for (const auto &flow : FlowReadsKept::Flows(data, gstrUserName, gridType))
        mayStart = mayStart || flow.first == flowID;
    if (!mayStart)
        return QStringLiteral("用户") + gstrUserName + QStringLiteral("无发起流程权限，请联系管理员开通");
    const QString first = FlowReadsKept::StepApprovers(data, flowID, 1, record.Text(QStringLiteral("BillMan")));
    // Empty parts are skipped, so a list holding just "," counts as no approver.
    if (first.split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty())
        return QStringLiteral("流程的第一步没有审核人，不能提交！");
    return {};
}

namespace {

// The record's approval columns an action may write, in the order it writes them.
enum ApprovalColumn {
    // Each value is both an index into approvalColumnNames and a bit position in
    // ApprovalColumns::present. A new column needs its name at the same place in that array.
    StepNameCol, StepNoCol, TimeCol, ManCol, ResultCol, NoteCol, StatusCol, NextCol, EdListCol, FlowCol, StartCol, EndCol,
    ApprovalColumnCount
};

const std::array<SqlName, ApprovalColumnCount> &approvalColumnNames()
{
    // Built once, on first use, so the names are not checked again for each record.
    static const std::array<SqlName, ApprovalColumnCount> names{
        SqlName::Checked(QStringLiteral("AuthStepName")), SqlName::Checked(QStringLiteral("AuthStepNo")),
        SqlName::Checked(QStringLiteral("AuthTime")),     SqlName::Checked(QStringLiteral("AuthMan")),
        SqlName::Checked(QStringLiteral("AuthResult")),   SqlName::Checked(QStringLiteral("AuthNote")),
        SqlName::Checked(QStringLiteral("AuthStatus")),   SqlName::Checked(QStringLiteral("NextAuthMan")),
        SqlName::Checked(QStringLiteral("AuthEdManList")), SqlName::Checked(QStringLiteral("FlowID")),
        SqlName::Checked(QStringLiteral("FlowSDate")),    SqlName::Checked(QStringLiteral("FlowEDate"))};
    return names;
}

} // namespace

ApprovalColumns ApprovalColumnsOf(DbTool &data, const SqlName &table)
{
    ApprovalColumns have;
    const auto &names = approvalColumnNames();
    // One lookup per column; a batch on one table can keep the answer and use the overload that
    // takes it.
    for (int c = 0; c < ApprovalColumnCount; ++c)
        if (data.HasColumn(table.Text(), names[c].Text()))
            have.present |= 1u << c;
    return have;
}

// The record's approval columns an action writes, those its table has, with their values.
void RecordColumns(DbTool &data, const SqlName &table, int flowID, const StepPlan &p, const QVariant &now,
                   const QString &edList, QList<SqlName> &columns, QVariantList &values)
{
    RecordColumns(ApprovalColumnsOf(data, table), flowID, p, now, edList, columns, values);
}

void RecordColumns(const ApprovalColumns &have, int flowID, const StepPlan &p, const QVariant &now, const QString &edList,
                   QList<SqlName> &columns, QVariantList &values)
{
    const auto &names = approvalColumnNames();
    // Adds name and value together or not at all, which keeps the two lists aligned when the table
    // lacks a column.
    auto set = [&](ApprovalColumn column, const QVariant &value) {
        if (have.present & (1u << column)) {
            columns << names[column];
            values << value;
        }
    };
    set(StepNameCol, p.stepName);
    set(StepNoCol, QString::number(p.step));
    set(TimeCol, now);
    set(ManCol, gstrUserName);
    set(ResultCol, p.result);
    set(NoteCol, p.opinion);
    set(StatusCol, p.state);
    set(NextCol, p.next);
    set(EdListCol, edList);
    set(FlowCol, flowID);
    // The start is written only with step 1, so other steps leave the stored one alone. The end is
    // written each time, as null unless the flow is done, so a restarted flow loses its old end.
    if (p.step == 1)
        set(StartCol, now);
    set(EndCol, p.state == kAuthDone ? now : QVariant());
}

} // namespace mdlDoc
