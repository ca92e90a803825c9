#pragma once
// Whether a database is an account set of this program that this version can open: the test a
// restore or an import makes before it lets a file or an archive take a set's place.
//
// An account set records the schema steps it has taken (SchemaMigration); its first step is this
// program's "acct-01-core.sql", and every step it took must be one this version knows (a set of a
// newer version is refused). Sys_DBInfo must hold a version row this version reads, and the core
// tables every set has must be there.

#include <QString>
#include <QStringList>

class DbTool;

namespace mdlSystem {

// The highest Sys_DBInfo.DBVer this version opens.
inline constexpr int kMaxDBVer = 15;

// The tables every account set has.
QStringList AccountSetCoreTables();

// "" when `db` holds an account set of this program in a version it opens; otherwise why not,
// in words for the user.
QString CheckSetIdentity(DbTool &db);

// Brings an account set of this program that an earlier version made up to the schema steps of
// this version (the steps it lacks, in order, each in its own transaction). Nothing is done to a
// set that has every step or to a database that is not an account set of this program; false
// with `error` set when a step failed.
bool UpgradeAccountSet(DbTool &db, QString *error);

} // namespace mdlSystem
