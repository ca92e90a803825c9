#pragma once
// SQL texts kept in the definitions (reports, reminders, grids, combo lists) may be edited by
// anyone who can edit the definitions, so they run as one read-only query and nothing else: on
// SQLite through a read-only connection whose authorizer refuses what could change the
// connection or write files, on PostgreSQL through the database's reader role in a read-only
// transaction, prepared through the protocol for prepared statements, which takes one statement
// only. DbTool::OpenStored runs them.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/recordset.h"

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace StoredQuery {

// The text of a refusal: why the query did not run, after the one rule it broke.
QString Refused(const QString &reason);

// The refusal of a call of the SQLite function `name` (any case) in a stored text, "" when it may
// be called: functions that take or hand out pointers, touch the file system or read raw pages.
QString ForbiddenSqliteFunction(const QString &name);
// Every function and table (eponymous or table-valued module) a stored text may not use on
// SQLite, as the engine names them.
QStringList ForbiddenSqliteNames();

// Limits a SQLite connection opened read-only to reading: an authorizer refuses ATTACH, DETACH
// (and VACUUM, which attaches), pragmas with a value and those that change something, the
// functions and tables of ForbiddenSqliteNames, transaction statements and reading the users'
// password hashes; extension loading and tokenizers set by address are switched off. The function
// Sys_UsersWithoutPassword() counts the users without a password, as the server's function of that
// name does. `denied` keeps the reason of the last refusal and must outlive the connection. False
// when SQLite refuses.
bool LimitSqlite(sqlite3 *db, QString *denied);

// Checks `sql` on the limited connection `db`: one statement (a tail of blanks and comments
// only), that reads and gives rows. "" when it may run, with *statement the statement without
// the tail; otherwise the refusal or SQLite's error. `denied` is the reason LimitSqlite keeps.
QString CheckSqlite(sqlite3 *db, const QString &sql, QString *denied, QString *statement);
// The same, keeping what it checked: when it may run, *prepared holds the statement, ready to be
// bound and stepped (null otherwise), so that it is read without being prepared again.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;
QString PrepareSqlite(sqlite3 *db, const QString &sql, QString *denied, QString *statement, SqliteStatement *prepared);

// What the server said of the texts RunPostgres ran on one connection that gave rows: the types
// of their values, by the text.
using Described = QHash<QString, std::vector<unsigned>>;

// Runs `sql` with `params` ("?" placeholders) on a connection of the reader role: one statement,
// prepared and run through the protocol for prepared statements inside a read-only transaction
// that is rolled back afterwards, with a statement timeout and a lock timeout of a few seconds.
// The transaction is begun and the text prepared in one round trip, then run and rolled back in
// another; a query that `described` (the connection's) knows takes one round trip in all.
// A text that names a function that waits, locks, reaches other sessions, large objects or the
// server's files, or runs a query given as a text, is refused before anything is sent. The
// columns come back as `fields`, set before the first row; `row` is handed each row's values as
// the driver gives them, only once the whole result has come. False with *error set (a refusal, a
// timeout, or the server's error); no row has been handed over then.
bool RunPostgres(pg_conn *conn, const QString &sql, const QVariantList &params,
                 QVector<Recordset::FieldInfo> &fields, const std::function<void(QVector<QVariant> &)> &row,
                 QString *error, Described &described);
// The same with the whole result handed to `rows` at once, for a caller that reads its rows
// itself (PgDirect::Value gives each value as `row` above is handed it).
bool RunPostgresResult(pg_conn *conn, const QString &sql, const QVariantList &params,
                       QVector<Recordset::FieldInfo> &fields, const std::function<void(const pg_result *)> &rows,
                       QString *error, Described &described);

} // namespace StoredQuery
