#pragma once
// The roll-up after a record is saved in the record dialog, or rows are deleted from a record tab
// of the list window: the summary columns of the master the record hangs under (a member card, a
// contract or project, a seal, an asset and its cost ledger, an approval, an employee, an archive
// record, a customer, a service record, a supplier) are recomputed from the rows stored now.

#include "records/rollups/rollup_fields.h"

#include <QDateTime>
#include <QString>

class DbTool;

namespace mdlControl {

// Runs the one rule for `strTableName` (the saved record's table, any letter case; a table with
// no rule changes nothing) inside the caller's open transaction on `db`: it neither begins nor
// commits. `lngObjID` is the master (the saved row's ObjID), `lngID` the saved row (0 after a
// deletion), `ctrlItems` the saved form's fields (null after a deletion), `now` the moment of the
// save (month and year windows, approval dates). `db` is the account set's connection (gDbData):
// member grades are written through it. False when a statement failed, with its text in `error`;
// the caller then rolls its whole save back.
bool UpdateRelTableData(DbTool &db, const RollupFields *ctrlItems, const QString &strTableName, int lngObjID,
                        int lngID, const QDateTime &now, QString *error = nullptr);

// The contract figures alone, for the execution of a payment request and for the approval
// workflow: receipts, payment requests, profit and margin of `contractID` ("HT_FKB" with the
// request's ID also recomputes the request's actual amount). Same transaction rule as above.
bool UpdateHTLR(DbTool &db, int contractID, const QString &sourceTable, int sourceID, QString *error = nullptr);

} // namespace mdlControl
