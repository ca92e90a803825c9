#pragma once
// Whether a database is an account set of this program that this version can open: the test a
// restore or an import makes before it lets a file or an archive take a set's place.
//
// An account set records the schema steps it has taken (SchemaMigration); its first step is this
// program's "acct-01-core.sql", and every step it took must be one this version knows (a set of a
// newer version is refused). Sys_DBInfo must hold a version row this version reads, and the core
// tables every set has must be there. A file that takes a set's place is also checked table by
// table and column by column against what those steps make, and page by page.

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

// "" when `db` has every table and every column an account set has after the schema steps it
// records (extra tables and columns, such as fields a user added, are allowed); otherwise the
// first missing ones, named for the user. The identity is checked first (CheckSetIdentity).
QString CheckSetSchema(DbTool &db);

// "" when every trigger, view, index and table definition of the SQLite database `db` is the
// program's own, as the schema steps it records make them (set_objects.h); otherwise the
// objects that are not, named for the user.
QString CheckSetObjects(DbTool &db);

// "" when the account set in `db` can be logged in to and administered: its users, commands,
// rights and parameters are not empty, and a user who is no group, has a password he can log in
// with (none yet, or a hash) and holds operation 1 of user settings and of operator management.
// Otherwise what is missing, named for the user.
QString CheckSetLogin(DbTool &db);

// What keeps a SQLite file open in `db` from taking an account set's place.
enum class SetFileFault {
    None,
    Damaged, // the engine's structure check (quick_check) finds damaged pages
    NotSet,  // not an account set this version opens, or tables or columns are missing
};
// The structure check first (a damaged page makes the other checks fail for reasons that only
// mislead), then CheckSetIdentity, CheckSetSchema, CheckSetObjects and CheckSetLogin; *why says
// what was found.
SetFileFault CheckSetFile(DbTool &db, QString *why);

// Brings an account set of this program that an earlier version made up to the schema steps of
// this version (the steps it lacks, in order, each in its own transaction). Nothing is done to a
// set that has every step or to a database that is not an account set of this program; false
// with `error` set when a step failed.
bool UpgradeAccountSet(DbTool &db, QString *error);

} // namespace mdlSystem
