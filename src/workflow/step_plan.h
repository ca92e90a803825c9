#pragma once
// How one approval action moves a record through its flow: where the record stands, what the
// action writes, who may take it, and the record's approval columns it sets. Shared by the single
// action and the batch, so both plan a step alike.

#include "platform/db/sql_name.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DbTool;
class Recordset;

namespace mdlDoc {

inline const QString kAuthDone = QStringLiteral("办理审结");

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

// Where a record stands in a flow: its last history row's step, name and waiting approvers.
struct CurrentStep
{
    int step = 0;
    QString name, waitingFor;
};

// Where record `recordID` (type `gridType`) stands in flow `flowID`, from its last history row.
CurrentStep CurrentStepOf(DbTool &data, int flowID, int gridType, qint64 recordID);

// What `result` ("" submits, "通过" passes, "未通过" refuses, other text is an opinion) by the
// signed-in user writes for the record at the current row of `record`, standing at `current`;
// `extra` approvers join the next step's.
StepPlan PlanStep(DbTool &data, int flowID, const CurrentStep &current, const Recordset &record, const QString &result,
                  const QString &opinion, const QString &extra);

// "" when the signed-in user may take the action `p`, else the reason.
QString RefusalOf(DbTool &data, int flowID, int gridType, const Recordset &record, const StepPlan &p);

// The approval columns of `table` the action `p` sets at `now`, with their values.
void RecordColumns(DbTool &data, const SqlName &table, int flowID, const StepPlan &p, const QVariant &now,
                   const QString &edList, QList<SqlName> &columns, QVariantList &values);

// Which of those columns a record table has, learnt once for the many records of a batch.
struct ApprovalColumns
{
    quint32 present = 0; // one bit per column, in the order RecordColumns writes them
};
ApprovalColumns ApprovalColumnsOf(DbTool &data, const SqlName &table);

// The same, for a table whose columns `have` holds.
void RecordColumns(const ApprovalColumns &have, int flowID, const StepPlan &p, const QVariant &now, const QString &edList,
                   QList<SqlName> &columns, QVariantList &values);

} // namespace mdlDoc
