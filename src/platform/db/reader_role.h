#pragma once
// The reader role of a server database: "<database>_reader", a login role that may only read the
// database's tables and views. SQL texts kept in the definitions (reports, reminders, grids, combo
// lists) run through a connection that logs in as it, so that whatever such a text says, it cannot
// write, read the server's files, run programs on the server or end other sessions.

#include <QByteArray>
#include <QString>

class DbTool;

namespace ReaderRole {

// The role's name for `database`, shortened to the server's longest name.
QString Name(const QString &database);

// Makes the reader role of the database `admin` is connected to when it is missing and gives it
// what it may do there: connect, SELECT on every table and view, also on those the database's
// owner or `admin`'s user make later, but not on the users' password hashes (Sys_Users.Pwd), and
// nothing else. A role of that name that has more (a
// superuser, a member of another role, one that may make roles or databases) is refused. False
// with *error set on failure.
bool Create(DbTool &admin, QString *error);

// A new password for the role, random, for one login.
QByteArray NewPassword();

// Lets the role log in with `password`. The server receives only its hash, so the password never
// appears in a statement, the server's log or this program's log. False with *error set on failure.
bool SetPassword(DbTool &admin, const QString &role, const QByteArray &password, QString *error);

} // namespace ReaderRole
