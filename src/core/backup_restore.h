#pragma once
// Backing up, restoring and compacting account sets.
//
// A file account set (SQLite) is backed up while it is open, as a consistent copy, and restored
// by checking the backup, copying it beside the set's file and renaming it over: a failed or
// refused restore leaves the old file as it was. A server account set (PostgreSQL) is backed up
// with pg_dump into an archive on this workstation and restored with pg_restore into a new
// database, which replaces the old one by renaming only after the whole archive went in.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class DbTool;

namespace mdlSystem {

// The backup-and-restore window and the main window's document windows live above the core;
// their owners register how to reach them at start-up. Without them RestoreDB does nothing.
struct BackRestoreHooks {
    // Prepares the backup-and-restore window on `db` (operType 0 backup, any other value restore)
    // and shows it owned by the main window, modally when showMode is 1.
    std::function<void(DbTool *db, int operType, int showMode)> ShowDialog;
    // Unloads the workbench or, when it is not open, the main window's active child window.
    std::function<void()> CloseActiveDoc;
};
void SetBackRestoreHooks(BackRestoreHooks hooks);

// Opens the backup window (operation 0) or, after the user agreed to close the open set, the
// restore window (any other operation) on gDbData. Errors are ignored.
void RestoreDB(int lngOperType, int lngShowMode);

// The number of other workstations' sessions connected to the server database `database` on the
// server of `server`. `leaving` is the server process of a session this program has just closed:
// the server lets it go a moment after the close, and it is not another workstation's.
int OtherSetConnections(DbTool &server, const QString &database, qint64 leaving = 0);
int OtherSetConnections(DbTool &server, const QString &database, const QList<qint64> &leaving);

// Backs up the database of `db` into `strFile` (an existing file is replaced, and only once the
// new backup is complete). SQLite: the connection's file, taken while it may be open; PostgreSQL:
// the database strDBName on the connection's server (the connection's own when empty).
// "" on success, otherwise the failure's text, which is also written to the error log.
// A backup file holds one backup: blnAppend changes nothing.
QString DBBackupDatabase(const QString &strFile, const QString &strDBName, DbTool &db, bool blnAppend = false);

// Restores a server backup into the database strDBName on the server of gstrDBSource, gstrDBUser
// and gstrDBPwd. The data folder is the server's own business and is not used; a backup file
// holds only set 1. Without blnReplace an existing database gives "数据库已经存在!".
// "" on success, otherwise a message; nothing is logged.
QString DBRestoreDatabase(const QString &strFile, const QString &strDBName, const QString &strDataPath = {},
                          int lngFileNo = 1, bool blnReplace = true);
// The same on the server named by `server`'s Source, User and Password. The archive is checked
// whole first (CheckServerArchive): a refused one changes nothing on the server. The set is made
// from the program's own schema steps in the backup's version, the backup's rows are loaded by the
// set's own role (logged in with a password made for this restore only), and the steps the backup
// lacked follow. Before an existing database is replaced, the user is asked when the backup is of
// another set, and whether to end the other workstations' connections to it (this program's own
// connection to the set is closed, not counted); "No" gives a message and changes nothing.
QString DBRestoreDatabase(const DbTool &server, const QString &strFile, const QString &strDBName,
                          bool blnReplace = true);

// Mends what a server restore that ended half-way (the program killed) left of the set
// `database`. A restore keeps the set it replaces as "<set>_old_<the server's time>" until the
// new one is in place, so the names of such copies sort by their age: without "<set>" the newest
// copy gets its name back; the other copies (and all of them when "<set>" is there) are left-overs
// and are dropped, as are the "<set>_rst_…" databases nobody is connected to. Run before every
// restore and when the program connects to the server.
void RepairSetDatabase(DbTool &server, const QString &database);

// Tests: called between the steps of a server restore; when it returns false the restore stops
// there at once and leaves everything as a killed program would. The steps: the rows are in the
// new database; the old set is renamed to its kept copy; the new database has the set's name.
enum class RestoreStep { DataLoaded, OldSetMoved, NewSetPlaced };
void SetRestoreStepHook(std::function<bool(RestoreStep)> hook);

// Restores a file account set: `strBackup` must be a sound SQLite database with the table
// Sys_DBInfo, and `strDBFile` must not be open anywhere. "" on success, otherwise a message;
// on any failure `strDBFile` is left untouched.
QString DBRestoreFile(const QString &strBackup, const QString &strDBFile);

// The server account set `database`'s own role ("<database>_owner", no superuser and no other
// rights; it logs in only while a restore of the set runs): it owns the set's database and its
// tables, and restores log in as it. Made when missing; the connection's user becomes a member, so
// he keeps working on the set. "" on failure (error set).
QString SetRole(DbTool &server, const QString &database, QString &error);

// Hands every table and view of the set database `db` is connected to over to the set's role
// `role`, so that a new set and a restored one have the same owners. "" or the failure.
QString HandSetToOwner(DbTool &db, const QString &role);

// A hidden file beside `path` in which process `pid` of this computer builds its replacement
// (tag "part" for a backup, "restore" for a restore): ".<name>.<tag>-<host>-<pid>-<random>".
// Renaming it over `path` within one folder cannot half-happen.
QString SideFile(const QString &path, const QString &tag, qint64 pid);
// Removes the side files that a backup or a restore killed mid-way left in `folder` (hidden
// ".<name>.part-…" and ".<name>.restore-…" files with their "-wal"/"-shm"): those of this computer
// whose process is gone, and those of other computers unchanged for a day. Returns how many.
int RemoveStaleSideFiles(const QString &folder);

// Compacts the file of the connection: the connection is closed and the caller's variable emptied.
// Tells the user the outcome ("已经成功压缩数据库了！" or the reason it failed) and returns it.
bool DBCompact(std::unique_ptr<DbTool> &db);

} // namespace mdlSystem
