#include "workflow/flow_reads_kept.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "records/ops/approval_list.h"
#include "workflow/flow_approvers.h"

#include <QHash>

#include <algorithm>

namespace mdlDoc {

namespace {

// A step of a flow as kept: its number (none when empty), name and approver list.
struct KeptStep
{
    int number = 0;
    bool numbered = false;
    QString name, approvers;
};

} // namespace

struct FlowReadsKept::Kept
{
    // A flow's steps in step order, the first row of a step number first, by connection and flow.
    QHash<QPair<quintptr, int>, QVector<KeptStep>> steps;
    QHash<QString, QString> approvers;
    QHash<QString, QVector<QPair<int, QString>>> flows;
};

namespace {

thread_local FlowReadsKept *gActive = nullptr;

// The key of a read: its connection and its values.
QString keyOf(const DbTool &data, const QStringList &parts)
{
    return QString::number(reinterpret_cast<quintptr>(&data)) + QLatin1Char('\x1f') + parts.join(QLatin1Char('\x1f'));
}

// The steps of a flow, read once while the reads are kept: the largest step number, the names
// and the approver lists all come from this one read.
const QVector<KeptStep> &stepsOf(QHash<QPair<quintptr, int>, QVector<KeptStep>> &kept, DbTool &data, int flowID)
{
    const QPair<quintptr, int> key{reinterpret_cast<quintptr>(&data), flowID};
    const auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return it.value();
    QVector<KeptStep> steps;
    const auto rs = data.OpenRecordset(
        QStringLiteral("SELECT StepNo, Name, AuthManList FROM OA_FlowStep WHERE ObjID = ? ORDER BY StepNo, ID"), {flowID});
    for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        steps.append(KeptStep{int(rs->Number(QStringLiteral("StepNo"))), !rs->Value(QStringLiteral("StepNo")).isNull(),
                              rs->Text(QStringLiteral("Name")), rs->Text(QStringLiteral("AuthManList"))});
    return *kept.insert(key, steps);
}

const KeptStep *stepOf(const QVector<KeptStep> &steps, int stepNo)
{
    for (const auto &s : steps)
        if (s.numbered && s.number == stepNo)
            return &s;
    return nullptr;
}

} // namespace

FlowReadsKept::FlowReadsKept() : mKept(std::make_unique<Kept>()), mOuter(gActive)
{
    gActive = this;
}

FlowReadsKept::~FlowReadsKept()
{
    gActive = mOuter;
}

int FlowReadsKept::MaxStepNo(DbTool &data, int flowID)
{
    if (!gActive)
        return GetFlowMaxStepNo(data, flowID);
    int most = 0;
    bool any = false;
    for (const auto &s : stepsOf(gActive->mKept->steps, data, flowID))
        if (s.numbered) {
            most = any ? std::max(most, s.number) : s.number;
            any = true;
        }
    return most;
}

QString FlowReadsKept::StepName(DbTool &data, int flowID, int stepNo)
{
    if (!gActive)
        return GetFlowStepName(data, flowID, stepNo);
    if (stepNo == 0)
        return {};
    const auto *step = stepOf(stepsOf(gActive->mKept->steps, data, flowID), stepNo);
    return step ? step->name : QString();
}

QString FlowReadsKept::StepApprovers(DbTool &data, int flowID, int stepNo, const QString &maker)
{
    if (!gActive)
        return GetStepAuthManList(data, flowID, stepNo, maker);
    const QString key = keyOf(data, {QString::number(flowID), QString::number(stepNo), maker});
    auto &kept = gActive->mKept->approvers;
    const auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return it.value();
    const auto *step = stepOf(stepsOf(gActive->mKept->steps, data, flowID), stepNo);
    const QString value = ResolveStepApprovers(data, step ? step->approvers : QString(), maker);
    kept.insert(key, value);
    return value;
}

QVector<QPair<int, QString>> FlowReadsKept::Flows(DbTool &data, const QString &user, int gridType)
{
    if (!gActive)
        return UserFlows(data, user, gridType);
    const QString key = keyOf(data, {user, QString::number(gridType)});
    auto &kept = gActive->mKept->flows;
    const auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return it.value();
    const auto value = UserFlows(data, user, gridType);
    kept.insert(key, value);
    return value;
}

} // namespace mdlDoc
