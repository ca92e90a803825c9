#pragma once
// Approval from a list window: the tick columns prepared after each load, the batch of ticked
// rows recorded, the table of a row's record type, and the tables whose lists keep a
// tree.

#include "platform/sys/feedback.h"

#include <QList>
#include <QString>

class DbTool;
class FlexGridModel;
class QColor;

namespace mdlDoc {

// The list tables shown as a tree: "htb", "equipment" and "equip_lbsubject", in any case.
bool GetTableKind(const QString &table);

// Prepares the approval columns after a load. In approval mode (1), or under the navigation node
// "未提交/未通过", a tick-all row goes first under the fixed rows (tool-tip colour, the current
// row stays on its record) and "@AuthSubmit" shows; otherwise "@AuthSubmit" hides. Every tick of
// "@AuthSubmit", "@AuthPass" and "@AuthNoPass" is cleared. `currentRow` is the grid's current
// row, moved along with its record; `markColour` paints the tick-all row (the tool-tip colour).
void SaveAuthInfoOneEx(int authMode, FlexGridModel &grid, const QString &navCaption, int &currentRow,
                       const QColor &markColour);

// The bill kind filed under object type `objectType`; 0 when no kind is.
int BillKindOfObjectType(DbTool &sys, int objectType);

// The table holding records of object type `objectType`: its record type's table, or the header
// table of the bill kind filed under it; "" when there is none.
QString TableOfObjectType(DbTool &sys, int objectType);

// Records one action per ticked row below the tick-all row: in approval mode (1) a pass
// ("@AuthPass") or a refusal ("@AuthNoPass", with "@AuthNote" as opinion); otherwise a submission
// ("@AuthSubmit") in `chosenFlow` when above 0 (written into the row's "FLowID"), else in the
// row's flow or the first its maker may start. A row with "DBID" is a record of that type, in that
// type's table, with "ObjID" its ID; others are of `gridType` in `table`. Passes and refusals are
// written together (SaveAuthInfoBatch), submissions each in its own transaction; every row acts on
// the step it was loaded with ("AuthStepNo"); a recorded row gets "True" in
// "@IsLock" and is skipped by later runs. Returns the message for the user: the summary ("已经提交[n]条记录", and the rows that
// failed), or why nothing was done. `recordedRows`, when given, receives the rows recorded, in order.
QString SaveAuthInfoAll(DbTool &data, DbTool &sys, int mode, const QString &caption, FlexGridModel &grid, int gridType,
                        const QString &table, int chosenFlow, ui::Feedback &say = ui::Say(), QList<int> *recordedRows = nullptr);

} // namespace mdlDoc
