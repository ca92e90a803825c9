#include "workflow/flow_reads_kept.h"

#include "records/ops/approval_list.h"
#include "workflow/flow_approvers.h"

#include <QHash>

namespace mdlDoc {

struct FlowReadsKept::Kept
{
    QHash<QString, int> maxSteps;
    QHash<QString, QString> names, approvers;
    QHash<QString, QVector<QPair<int, QString>>> flows;
};

namespace {

thread_local FlowReadsKept *gActive = nullptr;

// The key of a read: its connection and its values.
QString keyOf(const DbTool &data, const QStringList &parts)
{
    return QString::number(reinterpret_cast<quintptr>(&data)) + QLatin1Char('\x1f') + parts.join(QLatin1Char('\x1f'));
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
    const QString key = keyOf(data, {QString::number(flowID)});
    auto &kept = gActive->mKept->maxSteps;
    const auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return it.value();
    const int value = GetFlowMaxStepNo(data, flowID);
    kept.insert(key, value);
    return value;
}

QString FlowReadsKept::StepName(DbTool &data, int flowID, int stepNo)
{
    if (!gActive)
        return GetFlowStepName(data, flowID, stepNo);
    const QString key = keyOf(data, {QString::number(flowID), QString::number(stepNo)});
    auto &kept = gActive->mKept->names;
    const auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return it.value();
    const QString value = GetFlowStepName(data, flowID, stepNo);
    kept.insert(key, value);
    return value;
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
    const QString value = GetStepAuthManList(data, flowID, stepNo, maker);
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
