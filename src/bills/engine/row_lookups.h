#pragma once
// Small readers of single rows, single values and sums of the account set, shared by the bill
// engine and many windows. Table and column names come from program code and must be plain names
// (letters, digits, "_"); IDs, names and the values of conditions travel as bound parameters.
// Sum expressions and conditions are SQL fragments written by the program: a value a user typed goes
// into `params` (as "?" in the condition), never into the text.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class DbTool;
class Recordset;

namespace mdlJxc {

// The row of `table` with that ID (possibly no row). A null `db` is first set to gDbData and
// keeps it. Failures (a bad table name, a failed query) are thrown as VbError.
std::unique_ptr<Recordset> GetTableRsByID(int id, DbTool *&db, const QString &table);

// An empty row set of `table` on `db` to add rows to, or null on failure (LastError set); see
// DbTool::OpenEmptyRows (learnt once per connection and table).
std::unique_ptr<Recordset> OpenEmptyRows(DbTool &db, const QString &table);

// The select list of every column of `table` on `db`, named as the catalogue gives them ("*" when
// the table is unknown or a column is no plain name). A statement that names its columns keeps its
// prepared shape from one call to the next; one that reads "*" is prepared afresh every time.
// With `alias` ("B") every column, and the "*", is read as that alias's ("B.Code", "B.*").
QString SelectList(DbTool &db, const QString &table, const QString &alias = {});

// The lookups below work on the connection they are given; the overloads without one work on
// the open account set (gDbData) and log its absence.

// The rows of `table` whose Name equals `name`; null when it fails (logged).
std::unique_ptr<Recordset> GetRsByName(DbTool &db, const QString &name, const QString &table);
std::unique_ptr<Recordset> GetRsByName(const QString &name, const QString &table);

// `column` of the first row of `table` whose Name equals `name`, as text (a null value as "").
// An invalid QVariant when there is no such row or on a failure (logged).
QVariant GetValueByNameEx(DbTool &db, const QString &name, const QString &table, const QString &column);
QVariant GetValueByNameEx(const QString &name, const QString &table, const QString &column);

// The same for the row with that ID.
QVariant GetValueByName(DbTool &db, int id, const QString &table, const QString &column);
QVariant GetValueByName(int id, const QString &table, const QString &column);

// Sum(expression) over the rows of `table` with that ObjID and the extra condition ("" for none;
// a leading "And" is optional). 0 over no rows and on a failure (logged).
double GetSumByObjID(DbTool &db, const QString &table, int objID, const QString &expression,
                     const QString &condition, const QVariantList &params = {});
double GetSumByObjID(const QString &table, int objID, const QString &expression, const QString &condition,
                     const QVariantList &params = {});

// Sum(expression) over the rows of `table` on `db` (without it, gDbData) that meet `condition`;
// 0 over no rows. A failed query is thrown as VbError.
double GetSumByWhere(DbTool &db, const QString &table, const QString &expression, const QString &condition,
                     const QVariantList &params = {});
double GetSumByWhere(const QString &table, const QString &expression, const QString &condition,
                     const QVariantList &params = {});

// The first column of the first row of a complete statement on `db`, by its leading number; 0 over
// no rows and when the statement fails. Date literals written as #...# (outside quoted texts)
// become '...' first, and `sql` keeps that change.
double GetSumBySql(DbTool &db, QString &sql, const QVariantList &params = {});

} // namespace mdlJxc
