#pragma once
// What the two engines still spell differently, in one place, chosen by DbTool::DBType.
// Most SQL of the program is written once for both (CASE, COALESCE, ||, LIMIT, UPDATE … FROM,
// CREATE TABLE … AS, ISO date texts); these helpers cover the rest.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Dialect {

// The one quoting helper for the few places where a value must become SQL text:
// 'O''Brien'. Everything else is a bound parameter.
QString Quote(const QString &value);
// A LIKE pattern that matches the text literally, used with LikeClause's ESCAPE.
QString LikeEscape(const QString &text);
// "<expr> LIKE ? ESCAPE '\'" for a pattern built with LikeEscape.
QString LikeClause(const QString &expr);

// A date-time literal: '2026-12-13 08:30:00' on both engines (the ISO text sorts and compares
// correctly on SQLite, where dates are stored as such texts).
QString DateLiteral(const QDateTime &dt);
QString DateLiteral(const QDate &d);

// The current local date-time as the engine computes it.
QString Now(int dbType);
// A bound date-time text ("yyyy-MM-dd HH:mm:ss") where a value of a date column is expected,
// as in a select list that fills one: PostgreSQL needs the type said, SQLite keeps the text.
QString DateParam(int dbType);
// Whole-number year, month and day of a date expression.
QString Year(int dbType, const QString &expr);
QString Month(int dbType, const QString &expr);
QString Day(int dbType, const QString &expr);
// The date-time `date` moved by the whole part of `months` months, the day kept where the
// target month has it and otherwise its last day (2024-08-31 plus 6 months is 2025-02-28), the
// time of day kept; NULL when either is NULL.
QString AddMonths(int dbType, const QString &months, const QString &date);
// Whole days from a to b (b − a).
QString DaysBetween(int dbType, const QString &a, const QString &b);
// The position (1-based, 0 when absent) of needle in hay.
QString InStr(int dbType, const QString &hay, const QString &needle);
// A text expression of any value.
QString ToText(const QString &expr);

// Column type of an automatically numbered integer key (the schema files write AUTOID).
QString IdentityColumn(int dbType);
// SELECT … INTO a work table: CREATE TABLE target AS select.
QString SelectInto(const QString &target, const QString &selectSql);
// Insert or update one row by its key columns.
QString Upsert(const QString &table, const QStringList &columns, const QStringList &keyColumns);

// Applies the engine's spelling to a schema file text (the AUTOID column type).
QString SchemaText(int dbType, const QString &sql);

} // namespace Dialect
