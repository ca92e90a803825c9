#pragma once
// What the record dialog asks of the approval flows: the flow a user may start for a record type,
// the record's row in the approval list (HT_Auth), the step a record stands at and the names of
// a flow's steps.

#include <QPair>
#include <QString>
#include <QVector>

class DbTool;
class Recordset;

namespace mdlDoc {

// The flows of record type `gridType` that `user` may start, as (ID, name) in StepS order: those
// whose user list names the user as a whole name (without case) or holds "[所有人]".
QVector<QPair<int, QString>> UserFlows(DbTool &data, const QString &user, int gridType);

// The first flow of record type `gridType` (by StepS) that `user` may start: one whose user list
// names the user as a whole name (without case) or holds "[所有人]"; 0 when there is none.
int LoadUserFlowList(DbTool &data, const QString &user, int gridType);

// Keeps the approval-list row of the record at the current row of `record` (a row of `table`,
// just saved): the row of HT_Auth with OrderID = the record's ID and OrderType = `gridType` is
// added when missing, then takes the type, caption, table and the record's columns it shares
// with the list; an empty BillDate becomes now. Meant for the caller's transaction; false with
// the database's error in `error` when a statement fails.
bool AddEditAuthList(DbTool &data, int gridType, const QString &caption, const QString &table, const Recordset &record,
                     QString &error);

// The step of the record's latest approval history row in `flowID` (0 when it has none).
// `stepName` and `approvers` receive that row's step name and next approvers; without history,
// the name and the approvers (leader markers as listed) of the flow's step 1, and nothing when the
// flow has no step 1.
int GetCurAuthStep(DbTool &data, qint64 recordID, int gridType, int flowID, QString *stepName = nullptr,
                   QString *approvers = nullptr);

// The highest step number of the flow; 0 for a flow without steps.
int GetFlowMaxStepNo(DbTool &data, int flowID);

// The name of step `stepNo` of the flow; "" for step 0 or a missing step.
QString GetFlowStepName(DbTool &data, int flowID, int stepNo);

} // namespace mdlDoc
