#pragma once
// The next step of an approval flow for records whose table keeps one row per step taken on an
// object (ObjID, FlowCurNo, AuthResult): after a passed step ("通过") the following one, after
// any other result the same step again, and the first step when the object has no row yet. The
// steps of a flow are the rows of OA_FlowDetail (ObjID the flow, OrderNo the step number, Name).

#include <QString>

class DbTool;

namespace mdlSystem {

// The name of the step that comes next for `objID` in `table`, with its number in `step`; "" when
// the flow has no such step (the object is fully approved). A table name that breaks the name rule
// or a refused query is logged under "GetNextFlowStep" and also gives "".
QString GetNextFlowStep(DbTool &db, int flow, qint64 objID, const QString &table, int &step);

} // namespace mdlSystem
