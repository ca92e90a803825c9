#pragma once
// Copying a table with its property tables (rows that belong to a main-table row through ObjID)
// from one database to another: the list's Access export fills a copy of the account-set
// template this way, and the whole-table import appends another file's tables to the open set.
//
// The copy reads the source only: in append mode the new IDs are worked out while the rows are
// written, so the source file keeps its own. Columns are matched by name (without case); columns
// only one side has are left out. Table names must be plain identifiers and exist on both sides.
// The whole copy (main table and property tables) is one transaction on the target: it all
// lands or nothing does.

#include <QString>

class DbTool;

namespace mdlIO {

enum CopyMode {
    CopyReplace = -1, // the target tables are emptied and the rows keep their IDs
    CopyAppend = 1,   // the rows are renumbered after the target's highest ID and added
};

// Copies `table` and each table of `propTables` ("A|B", empty names skipped). Property rows
// follow their owner's new ID in append mode, then get IDs of their own after the target's.
// False with a message for the user in *error; the target is then as it was.
bool CopyTable(int mode, DbTool &source, DbTool &target, const QString &table, const QString &propTables,
               QString *error = nullptr);

// The shift that append mode adds to the IDs of `table`: the target's highest ID minus the
// source's lowest plus 1 (each 0 for an empty table).
int AppendShift(DbTool &source, DbTool &target, const QString &table);

} // namespace mdlIO
