#pragma once
// The flow definitions a batch of approval actions reads once. While a FlowReadsKept lives on a
// thread, the readers below answer from their first read of the same flow, step and maker (or user
// and record type) on the same connection; without one they read every time. A batch over many
// records of a few flows so reads each flow once, not twice per record. A record's own state (its
// step, its history) is never kept: every action reads it, inside its transaction too.

#include <QPair>
#include <QString>
#include <QVector>

#include <memory>

class DbTool;

namespace mdlDoc {

class FlowReadsKept
{
public:
    FlowReadsKept();
    ~FlowReadsKept();
    FlowReadsKept(const FlowReadsKept &) = delete;
    FlowReadsKept &operator=(const FlowReadsKept &) = delete;

    // GetFlowMaxStepNo, GetFlowStepName, GetStepAuthManList and UserFlows, kept while one lives.
    static int MaxStepNo(DbTool &data, int flowID);
    static QString StepName(DbTool &data, int flowID, int stepNo);
    static QString StepApprovers(DbTool &data, int flowID, int stepNo, const QString &maker);
    static QVector<QPair<int, QString>> Flows(DbTool &data, const QString &user, int gridType);

private:
    struct Kept;
    std::unique_ptr<Kept> mKept;
    FlowReadsKept *mOuter = nullptr;
};

} // namespace mdlDoc
