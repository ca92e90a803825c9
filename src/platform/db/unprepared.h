#pragma once
// Statements that the server will not prepare (CREATE TABLE … AS SELECT on PostgreSQL), run with
// their values still bound.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class DbTool;

namespace DbUnprepared {

// PostgreSQL gets the text ("?" placeholders) and the values side by side in one round trip,
// without preparing the statement; SQLite runs it as DbTool::Execute does. False on failure
// (the connection's LastError set). Refused, as every statement is, inside a doomed transaction.
bool Execute(DbTool &db, const QString &sql, const QVariantList &params = {});

// One statement of RunTogether: its text ("?" placeholders) and values.
struct Statement
{
    QString sql;
    QVariantList params;
};

// Runs the statements one after the other, each with its own view of the data as a separate
// statement has, and hands each row they return to `row` (the statement's index and its columns
// as text, Null as a null QString). PostgreSQL gets them all in one round trip, each prepared once
// per connection; after a failed one the others do not run. SQLite runs them in turn. False on
// failure (the connection's LastError set to the first failure's text).
bool RunTogether(DbTool &db, const QList<Statement> &statements,
                 const std::function<void(int, const QStringList &)> &row = {});

} // namespace DbUnprepared
