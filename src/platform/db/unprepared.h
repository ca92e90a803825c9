#pragma once
// Statements that the server will not prepare (CREATE TABLE … AS SELECT on PostgreSQL), run with
// their values still bound.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class DbTool;
class Recordset;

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
// The same, with the rows of the statements whose indexes `asSets` lists handed back as row sets
// instead (`sets` gets one for each, in the order of `asSets`), their values typed and their rows
// written back as those of DbTool::OpenRecordset are; SQLite opens them through it. `asSets` in
// ascending order. On failure `sets` holds none.
bool RunTogether(DbTool &db, const QList<Statement> &statements, const std::function<void(int, const QStringList &)> &row,
                 const QList<int> &asSets, std::vector<std::unique_ptr<Recordset>> &sets);

// The statement text with its "?" placeholders numbered as PostgreSQL's "$1", "$2" …; quoted
// texts and names keep theirs.
QByteArray NumberedPlaceholders(const QString &sql);

// Bound values as libpq takes them: every value as text of no stated type, so the server types it
// from where it stands, as it does a quoted literal; binary data as bytes; null as null. With
// `asLiterals`, numbers are typed as the driver's literals of them are (a whole number as an
// integer, others as numeric), so a prepared statement takes them as the driver's did; `types`
// then holds the type of each value and `signature` tells them apart, one letter a value.
struct PgValues
{
    explicit PgValues(const QVariantList &params, bool asLiterals = false);
    // The values of one run of a statement whose parameters the server typed as `serverTypes`
    // (from the statement's text, as it types a statement the driver prepares). The driver writes
    // a number as a literal that the server converts to the parameter's type as it assigns it, so
    // a number meant for a whole-number parameter is rounded here as that conversion rounds it.
    PgValues(const QVariantList &params, const std::vector<unsigned> &serverTypes);
    // The values point into `bytes`: a copy would point into the original's.
    PgValues(const PgValues &) = delete;
    PgValues &operator=(const PgValues &) = delete;
    PgValues(PgValues &&) = default;
    PgValues &operator=(PgValues &&) = default;
    // Every value's bytes, each ended by a zero byte, one after another: one allocation for the
    // statement's values instead of one a value (a bill's lines bind hundreds).
    std::vector<char> bytes;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<unsigned> types;
    QByteArray signature;

private:
    enum class Typing { Untyped, Literals, Server };
    PgValues(const QVariantList &params, Typing typing, const std::vector<unsigned> &serverTypes);
};

// The connection's libpq handle (a PGconn), or null when it is not an open PostgreSQL connection.
void *PgConnection(DbTool &db);
// The same handle also when its session has gone, which the driver counts as not open; null
// when there is no PostgreSQL connection at all.
void *PgHandle(DbTool &db);

} // namespace DbUnprepared
