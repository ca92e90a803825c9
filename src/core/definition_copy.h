#pragma once
// Moving rows between databases when something is new: the one-time copy of the edition's
// definitions into the system database, the refresh of an account set's shared table from
// another database, and the preparation of a new account set (company data, goods library).
//
// Each copy lands whole or not at all: it runs in one transaction of the receiving database and
// removes nothing before its source is known to be there.

#include <QString>

class DbTool;

namespace mdlSystem {

// Registers DBSysInit (and the grid-layout step, when given) as the late steps of the start-up.
// main() calls it before the start-up runs.
using LateInitStep = void (*)();
void RegisterAccountSetSteps(LateInitStep gridLayouts = nullptr);

// Copies the grid kinds, bill kinds and record types of the edition's definition source file
// ("Data/" + gstrDftCfgFile) into gDbSys, unless SysInfo.ValueF is already 1. The mark is set
// in the same transaction as the copy, so it is set only after a complete copy; a missing
// source file, or the parent-folder layout ("RunInfo" 1), copies nothing and sets no mark.
void DBSysInit();

// Replaces every row of `table` in gDbData with the rows of the same table of `source` (all
// columns, keys included). True when the rows were copied; false, with gDbData's table as it
// was, when either table is missing or any row could not be copied.
bool DBUpdateTableSysToAdo(DbTool &source, const QString &table);

// Prepares a new account set: the file `source` (glngDBType 0), or the database `dbName` on the
// server `source` with `user` and gstrDBPwd (glngDBType 1): clears the template's company mobile
// number, gives a set without warehouses the warehouse "主仓库" and copies the goods library
// (DBCopyMtl). False, with `error`, when the set cannot be opened or written; a goods library that
// cannot be copied is logged and leaves the goods empty.
bool DBInitMtl(const QString &source, const QString &user, const QString &dbName, QString *error = nullptr);

// Replaces the goods classes (Pub_CJGroup) and goods (Pub_CJB) of the account set with those of
// the edition's goods-library file ("Data/" + gstrDftDBMtlFile under the data folder). Nothing is
// removed unless both tables are in the library and the set; the copy lands whole or not at all.
// False when nothing was copied.
bool DBCopyMtl(const QString &source, const QString &user, const QString &dbName);

} // namespace mdlSystem
