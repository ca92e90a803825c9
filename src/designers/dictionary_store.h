#pragma once
// What the dictionary editor reads and writes, without any window: a dictionary's definition
// (Pub_TypeList), the query of its entries, one cell or one name written back, the guards that
// keep a used warehouse or an asset keeper, switching a dictionary to a tree, and the refresh of
// the dictionary list from the system database.
//
// Every write is one transaction on the given connection and answers "" or the reason it failed
// (nothing of it stored then). Table and column names come from metadata and the grid layouts;
// they pass the identifier check before they stand in SQL text, and every value is bound.

#include <QString>
#include <QVariant>

#include <functional>

class DbTool;

namespace mdlTypeSet {

// A dictionary as its Pub_TypeList row defines it.
struct TypeListInfo
{
    bool Found = false;
    QString TypeName;  // Name
    QString TableName; // the entries table: TblName, "Pub_TypeDetail" when it names none
    QString Condition; // the condition that follows the table name in TblName ("" for none)
    int GridType = 12; // GridType; 0 or empty gives 12
};

// The definition of dictionary `id` read through `db`. A TblName whose table part is not a plain
// name leaves TableName empty, so that nothing is loaded from it.
TypeListInfo ReadTypeListInfo(DbTool &db, qint64 id);

// "Pub_TypeDetail" compared without case: the entries carry their dictionary in ObjID.
bool IsDetailTable(const QString &table);

// The query that lists the entries of dictionary `dictID` kept in `table` (restricted by
// `condition`, the definition's own filter text), in OrderNo order, its values set into `params`;
// "" when the table name is not a plain name. The entries carry the dictionary in ObjID when the
// table is Pub_TypeDetail or when `byObjID` says so (the item table of a TypeList row).
QString EntriesQuery(const QString &table, const QString &condition, qint64 dictID, QVariantList &params,
                     bool byObjID = false);

// IsTree of dictionary `id`: 0 or 1, or -1 when the dictionary has no row. `failed` is set when
// the query cannot run (a database without the column).
int ReadIsTree(DbTool &db, qint64 id, bool *failed);

// Writes `value` into column `field` of the row `id` of `table`; with `objID` above 0 the row must
// also belong to that dictionary. A JXC_CK name is refused while bills or stock use the old
// name, or when another warehouse has it already.
QString WriteCell(DbTool &db, const QString &table, const QString &field, const QVariant &value, qint64 id,
                  qint64 objID = 0);
// Writes Name and, with `initials` not null, SName in one transaction.
QString WriteName(DbTool &db, const QString &table, qint64 id, const QString &name, const QString &initials);

// Where warehouse `name` is in use: "" when nowhere, else a short description ("库存", "单据").
QString WarehouseUse(DbTool &db, const QString &name);
// The refusal of deleting or renaming a used warehouse.
QString WarehouseUsedText(const QString &name, const QString &use);

// The refusal of deleting asset keeper `name` who still keeps an asset (EquipMent.BGMan), or "".
QString KeeperRefusal(DbTool &db, const QString &name);

// Marks dictionary `dictID` as a tree (1) or a flat list (0). A database without the columns
// gets Pub_TypeList.IsTree and Pub_TypeDetail.ParentID first (every ParentID 0), then the mark.
QString SetTreeMode(DbTool &db, qint64 dictID, int tree);

// Writes the top entry "所有" of an empty tree dictionary into `table` (ParentID 0, ObjID `dictID`
// when above 0); `id` receives its new ID.
QString CreateTreeRoot(DbTool &db, const QString &table, qint64 dictID, qint64 *id);

// Gives the entry `id` just saved by the record dialog its parent and dictionary, then runs
// `place` (which shows the node and writes the order of its siblings, false on failure), all in
// one transaction.
QString PlaceTreeEntry(DbTool &db, const QString &table, qint64 id, qint64 parentID, qint64 dictID,
                       const std::function<bool()> &place);

// The dictionaries of the system database merged into the account set's Pub_TypeList by ID: a
// row of the system database replaces the account set's row of that ID, rows only the account
// set has stay. One transaction; `merged` receives the number of rows copied.
QString MergeTypeList(DbTool &sys, DbTool &data, int *merged = nullptr);

} // namespace mdlTypeSet
