#pragma once
// The server connection kept in section "DBSet" of "SysInfo.ini": storing it (the password
// scrambled, the file readable by its owner only) and trying it out before it is stored. The
// connection dialog and the system settings window share both.

#include <QString>

namespace DbConnection {

// Writes DBSource, DBUser, DBPwd (scrambled) and DBProj, each trimmed, makes the file owner-only
// and reads the section back into the connection globals.
void Save(const QString &server, const QString &user, const QString &password, const QString &project);

// Makes the settings file readable and writable by its owner only (it holds the server password).
void RestrictIniFile();

// Reads section "DBSet" into the connection globals; a section another program spoilt keeps the
// globals it could not read.
void Reload();

// Connects to the server's maintenance database with the typed values (user trimmed, server and
// password as typed) and tells the user the outcome: the failure with the server's reason, a
// missing `database` (looked up trimmed, quoted as typed), or `successText`.
void Test(const QString &server, const QString &user, const QString &password, const QString &database,
          const QString &successText);

} // namespace DbConnection
