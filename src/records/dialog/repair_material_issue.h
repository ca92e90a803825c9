#pragma once
// The spare parts of an internal repair leave stock with the repair: saving a repair record whose
// detail grid holds goods lines stores a material issue of those goods from the spare-parts
// warehouse, in the transaction of the repair's save, and opens it for the user to complete once
// the save has committed.

#include "bills/form/follow_up_bills.h"
#include "bills/model/bill_lines.h"

#include <QString>

class ControlItem;
class DbTool;
class FlexGridModel;

namespace mdlRecords {

// The record type of a repair or maintenance record.
constexpr int kRepairRecordType = 6003;

// The spare parts a repair issues: for a repair record (`gridType` 6003) of the internal kind
// (its "WXCorpType" field 0, a list or no such field counting as 0), a copy of the goods line of
// every row of `grid` that names goods with a quantity, as its cells show it now. Nothing when no
// row holds a goods line with EditFlag 0 (only empty added lines). The grid stays as it is.
MtlLines RepairSpareParts(int gridType, const ControlItem *repairKind, FlexGridModel &grid);

// Inside the save's transaction: the material issue (bill type 51) of `parts` from "配件仓库" for
// the repair saved as row `id` of `table` (its number is read from the saved row). A repair whose
// issue was stored by an earlier save keeps it and gets no second one (`result.Built` false).
// False with the reason in `error` when the issue cannot be stored; the save then rolls back.
bool BuildRepairMaterialIssue(DbTool &db, const QString &table, qint64 id, const MtlLines &parts,
                              mdlJxc::RelOrderResult &result, QString &error);

// After the commit: tells the user what is left to complete and opens the new issue in a bill
// window over the main window, modal.
void OpenRepairMaterialIssue(mdlJxc::RelOrderResult &result);

} // namespace mdlRecords
