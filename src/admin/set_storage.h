#pragma once
// Where an account set lives and how the chooser removes it: the checks that keep a deletion to
// the set's own file or database, the server-machine test, and the test that a server database
// is an account set of this program (a file's test is mdlSystem::CheckImportFile).

#include <QString>

class DbTool;

namespace AccountSetStorage {

// The address of the server a connection Source names (a host, "host:port", "host,port" or a
// Unix socket folder): a socket folder, or an empty Source with no PGHOST, is this machine
// ("127.0.0.1"); otherwise the host's IPv4 address ("" when it does not resolve).
QString ServerAddress(const QString &source);

// Whether `path` may be deleted as the file of the registered set `dbName`: its name is dbName
// followed by ".sys" (letter case ignored), and it is none of the program's own databases (the
// template, the manager, the system database).
bool IsOwnSetFile(const QString &path, const QString &dbName);
// Removes a set's file with its write-ahead files; false when the file stays.
bool RemoveSetFile(const QString &path);

// Whether `name` is a database no account-set command may register or drop: the server's own
// databases and the manager database of `mng`.
bool IsReservedDatabase(const QString &name, const DbTool &mng);
// Drops the database `name`, ending the sessions still connected to it.
bool DropSetDatabase(DbTool &server, const QString &name, QString *error);

// The product test of a server database: the database `name` on the server of `server` opens
// and is an account set of this program (mdlSystem::CheckSetIdentity).
bool IsProductDatabase(const DbTool &server, const QString &name);

} // namespace AccountSetStorage
