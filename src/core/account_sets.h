#pragma once
// The account-set manager database (the list of account sets, table DBList) and the connections
// to one account set.
//
// The manager is the SQLite file "dbmng.sys" of the working data folder, copied from the
// program's own "Data/dbmng.sys" when it is missing ("dbmngtest.sys" under the parent folder
// when "RunInfo" is 1), or the PostgreSQL database named by gstrDBProj, made from the manager's
// schema steps when the server lacks it.
//
// A new file account set is a copy of the template file "tmpqx.sys" of the data folder; a new
// server account set is a database made from the account-set schema steps (see DBMakeAccountSet).

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class DbTool;

namespace mdlSystem {

// The windows these routines show live above the core; their owners register them at start-up.
// SetWzdHooks keeps the hooks registered before for every member left empty, so the admin
// windows and the main window may each register their own.
struct WzdHooks {
    // Shows the account-set chooser dlgWzdFile modally, owned by the main window, and returns its
    // ModalResult: 2 when the user opened a set (connection globals set, gDbData connected with
    // DBAdoConnect, the user logged in), any other value when it was closed without opening one.
    std::function<int()> ShowWzdFile;
    // frmLoginDB.Init(db) and shown modally; returns frmLoginDB.Modal (1 OK, 2 Cancel). After OK
    // the dialog has stored its values in "SysInfo.ini" and the three out-arguments hold the texts
    // of its boxes txtServer, txtUserName and txtPwd (as typed; the caller trims them).
    std::function<int(DbTool &db, QString &server, QString &user, QString &pwd)> ShowLoginDB;
    // dlgInputDB.Init(caption, code, name) and shown modally; returns dlgInputDB.Modal (1 OK,
    // 2 Cancel). After OK code and name hold mstrCode and mstrName (trimmed). Without it a plain
    // input box asks for the code only.
    std::function<int(const QString &caption, QString &code, QString &name)> ShowInputDB;
    // frmMain.OpenFile: finishes opening the account set (registered by the main window).
    std::function<void()> OpenFile;
};
void SetWzdHooks(WzdHooks hooks);
// Forgets every registered hook (tests).
void ClearWzdHooks();

// The fixed password of file account sets and of the program's own SQLite templates.
inline const QString AccountSetPassword = QStringLiteral("dvmrka_380917");

// The manager file of the working data folder and the program's template it is copied from, by
// the data-folder rule ("RunInfo" 1: "dbmngtest.sys" and "dbmng.sys" under the parent folder).
QString MngFilePath();
QString MngSourcePath();

// Connects gDbMng to the manager database (made when missing) and shows the chooser; after a set
// was opened runs frmMain.OpenFile. Steps that "end the program" throw ProgramEnd.
void ShowWzdFile(bool blnShowWzd = true);

// The server login of gDbMng: from the connection globals (false), or from the connection dialog
// (true; its values become the connection globals, the database "postgres" stands for "master").
bool ConnectDBMng(bool blnShowLogin);

// Makes a new connection in `connection` from the connection globals and opens it. A failed
// file open tells the user, empties `connection` and returns false; a failed server open only
// returns false.
bool DBAdoConnect(std::unique_ptr<DbTool> &connection);

// Deletes every row of `table` (a name of the schema). False when the table stays as it was.
bool DBAdoDelTable(DbTool &connection, const QString &table);

// --- making and registering account sets (used by the chooser's create and delete commands) ---

// A set's code becomes a file name or a database name: 1 to 63 letters, digits and "_",
// beginning with a letter or "_".
bool IsValidDBCode(const QString &code);

// The file of the file account set `code`: gstrDftPathWork joined with code + ".sys".
QString AccountSetFilePath(const QString &code);

// Makes the new account set `code` from the template and prepares it (DBInitMtl):
// SQLite (glngDBType 0): copies the data folder's "tmpqx.sys" to `path` (which must not exist);
// PostgreSQL (glngDBType 1): makes the database `code` on the server of `server` (a connection to
// the server, normally gDbMng) from the account-set schema steps, which give the same tables and
// default rows as the template file. Nothing is registered. On failure nothing is left behind and
// `error` tells why.
bool DBMakeAccountSet(const QString &code, const QString &path, DbTool *server, QString *error);

// Adds the DBList row of a made set on gDbMng in one transaction; refuses a code already listed.
bool DBRegisterAccountSet(const QString &code, const QString &chineseName, const QString &source,
                          const QDateTime &createTime, QString *error);

} // namespace mdlSystem
