#pragma once
// What the two-level type settings window reads and writes, without any window: the kind a
// TypeList row defines, whether its tables are there, one item or group cell written back, the
// guards of deleting items, deleting a group with its items, and regenerating the items of a
// payroll account set from the columns of the payroll sheet.
//
// Every write is one transaction on the given connection and answers "" or the reason it failed
// (nothing of it stored then). Table and column names come from TypeList and the grid layouts;
// they pass SqlName before they stand in SQL text, and every value is bound.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class DbTool;

namespace mdlTypeSetEx {

// One TypeList row. Table names that are no plain names are left empty, so nothing is read
// from or written to them.
struct TypeKind
{
    bool Found = false;
    QString Code;
    QString Name;
    QString TableName;  // the item table
    QString TableGroup; // the group table
    int GridType = 0;   // item grid kind
    int GridTypeG = 0;  // group grid kind
    int GridTypeC = 0;  // grid kind whose columns are the choices of the item code
};

TypeKind ReadTypeKind(DbTool &sys, int typeID);

// Whether row `typeID` of TypeList (on `sys`) exists and both its tables exist on `db`.
bool KindDefined(DbTool &sys, DbTool &db, int typeID);

// The payroll account-set kind ("ZTSZ", any case).
bool IsPayrollKind(const QString &typeCode);
// The fixed fields of the payroll sheet (code compared without case): never deleted as items.
bool IsFixedPayrollField(const QString &code);
// The refusal of deleting fixed field `code` named `name`.
QString FixedFieldRefusal(const QString &code, const QString &name);
// Whether an item whose state cell shows `state` is occupied: a number above 0, empty, or no
// number at all.
bool IsOccupiedState(const QString &state);
// The refusal of deleting an occupied item, from the caption of the grid's name column.
QString OccupiedRefusal(const QString &nameCaption);

// A typed cell text as the value of a column of grid data type `dataType`: numbers parsed
// (whole-number columns rounded; an empty text is 0), Booleans 1 or 0, anything else the text.
// Nothing when a number column gets a text that is no number.
std::optional<QVariant> CellValue(const QString &text, int dataType);
// The refusal of a text that is no number.
QString NotANumberText(const QString &caption);

// Writes the (column, value) pairs into row `id` of `table` in one statement.
QString WriteCells(DbTool &db, const QString &table, qint64 id, const QList<QPair<QString, QVariant>> &cells);

// Deletes group `groupID` of `groupTable` with the rows of `itemTable` that belong to it (ObjID).
// A group that has sub-groups (rows whose ParentID is its ID) is refused and nothing changes.
QString DeleteGroupWithItems(DbTool &db, const QString &groupTable, const QString &itemTable, qint64 groupID);
// Whether group `groupID` of `groupTable` has sub-groups (rows whose ParentID is its ID).
bool HasSubGroups(DbTool &db, const QString &groupTable, qint64 groupID);
// The refusal of deleting a group that has sub-groups.
QString SubGroupRefusal();

// The items of payroll account set `setID` in `itemTable` on `db` thrown away and generated
// anew, one per column of grid kind `sourceGridType` (GridDisp on `sys`) in OrderNo order: code,
// caption and order of the column, width 1005; the text columns of the sheet left aligned without
// a format and with the table's data type, every other item a number (data type 5, right aligned,
// "0.00"). One transaction: a failure keeps the old items. `count` receives the items written.
QString RegenerateItems(DbTool &db, DbTool &sys, const QString &itemTable, int sourceGridType, qint64 setID,
                        int *count = nullptr);

} // namespace mdlTypeSetEx
