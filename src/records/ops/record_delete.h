#pragma once
// Deleting records with everything that hangs on them: the rows of related tables named in
// SysTblRelD, the records' approval history (OA_AuthStep), the rows of the list's plain property
// tabs, the rows of a child table, and the log row of each record. Bills are never deleted with
// a record: a record that has bills is refused before it comes here (the list's delete guard).
// Before anything is deleted every record passes the guard (administrator, approval state,
// ownership). The whole deletion is one transaction: it all lands or nothing does.

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class DbTool;

namespace mdlDoc {

// One record to delete, as its list row shows it.
struct DelRecord
{
    qint64 ID = 0;
    QString Code;
    QString Name;
    // The version the row was read with, when the list keeps it: a record another workstation
    // changed since is not deleted.
    std::optional<qint64> Version;
};

// A property tab of the list: its table (rows point at the record through ObjID) and the bill
// type of the bills it lists (0 for none). The rows of a bill tab are bills and stay.
struct PropTable
{
    QString TableName;
    int OrderType = 0;
};

struct DelRequest
{
    int GridType = 0;       // the record type: OA_AuthStep.DBID and the value of RelKey2
    QString Table;          // the records' table
    bool DelProp = false;   // also delete the rows of the property tabs
    QVector<PropTable> Props;
    QString TableSub;       // child table whose rows point at the record by BillCode or PID
    bool HasCode = false;   // the list shows a Code column (child rows by BillCode)
    bool HasID = true;      // the list shows an ID column (child rows by PID)
    QVector<DelRecord> Records; // in the order they are deleted
    QVector<qint64> Remaining;  // the records the list keeps, renumbered afterwards
};

// The new OrderNo of every remaining record whose number changed.
using NewOrderNos = QHash<qint64, int>;

// The guard for one record: true when the signed-in user may edit or delete it; otherwise false
// with the reason in `message`. A record that no longer exists passes.
bool IsCanEditDelRs(DbTool &data, int lMsgID, qint64 lID, const QString &strTable, QString &message);
// The guard over all records: false at the first refused one (its reason in `message`), and
// false without a message when `ids` is empty.
bool IsCanDelRecords(DbTool &data, int lMsgID, const QVector<qint64> &ids, const QString &strTable, QString &message);

// Deletes the records of `request` from the open account set (gDbData) with their relations
// (read from gDbSys), plain tab rows, child rows and log rows, then closes the gaps of the
// remaining records' OrderNo in their stored order: one transaction, which the log rows join.
// False with the reason in `message` when anything failed or a record changed since its row was
// read (the message then names that change); then nothing is deleted. The caller has run the
// right test, the guard and the confirmation.
bool ObjectDelRecords(const DelRequest &request, NewOrderNos &orderNos, QString &message);

// The related rows and the approval history of one deleted record, inside the caller's
// transaction; throws VbError on failure.
void ObjectDelRel(DbTool &data, DbTool &sys, int lngGridType, const QString &strTable, qint64 lID);

// Gives the remaining records the numbers 1, 2, … in the order of their stored OrderNo (then ID),
// writing the ones that change; a table without OrderNo is left alone. Throws VbError.
void RenumberOrderNo(DbTool &data, const QString &table, const QVector<qint64> &remaining, NewOrderNos &orderNos);

} // namespace mdlDoc
