#pragma once
// One run of the roll-up after a save: the saved record as the save hands it over, the connection
// of the save's transaction, the moment of the save, and the few ways every rule reads and writes.
// A statement that fails throws VbError: the rule stops and the save it runs in fails as a whole.

#include "records/rollups/rollup_fields.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class DbTool;
class Recordset;

namespace mdlControl {

class RollupRun
{
public:
    RollupRun(DbTool &db, const RollupFields *fields, const QString &table, int objID, int id, const QDateTime &now)
        : Db(db), F(fields), T(table), Upper(table.toUpper()), O(objID), R(id), Now(now)
    {
    }

    DbTool &Db;
    const RollupFields *F; // null after a deletion from a list tab
    QString T;             // the saved record's table as the caller named it
    QString Upper;         // the same in upper case, as the rules are chosen by it
    int O;                 // the master the saved record hangs under (its ObjID)
    int R;                 // the saved record itself; 0 when there is none
    QDateTime Now;

    void Exec(const QString &sql, const QVariantList &params = {}) const;
    std::unique_ptr<Recordset> Rows(const QString &sql, const QVariantList &params = {}) const;
    // The first column of the first row as a number, 0 for none or NULL.
    double Number(const QString &sql, const QVariantList &params = {}) const;
    // Sum(`expression`) over the rows of `table` with ObjID = `objID` that meet `condition`
    // ("" for all; its "?" take `params` after the ID); 0 over no rows.
    double SumByObjID(const QString &table, int objID, const QString &expression, const QString &condition = {},
                      const QVariantList &params = {}) const;
    // Money: the sum in whole fen of the amount column `column` over the rows of `table` that meet
    // `condition` (the rule's own SQL text, its "?" taking `params`). Each row's amount is taken to
    // the nearest fen and the fen are added, so the total is exact on both engines; an empty amount
    // is 0. `any`, when given, tells whether at least one row had an amount.
    qint64 FenSum(const QString &table, const QString &column, const QString &condition, const QVariantList &params,
                  bool *any = nullptr) const;
    // The same over the rows with ObjID = `objID` that also meet `condition` ("" for all).
    qint64 FenByObjID(const QString &table, int objID, const QString &column, const QString &condition = {},
                      const QVariantList &params = {}, bool *any = nullptr) const;
    // A stored amount in whole fen (0 for an empty one).
    static qint64 Fen(double amount);
    // Fen as the amount an amount column stores: the number nearest to the fen in yuan, so that
    // 300.00 - 300.00 is stored as exactly 0 and 0.1 + 0.2 as 0.3.
    static double Yuan(qint64 fen);
    // The newest child of `objID` in `table` by `column` (rows without a date last, then the
    // higher ID first), or null when the master has no child.
    std::unique_ptr<Recordset> Latest(const QString &table, int objID, const QString &column) const;
    // The same with the oldest first.
    std::unique_ptr<Recordset> Earliest(const QString &table, int objID, const QString &column) const;
    // Copies columns of the current row of `from` into the row `id` of `master` in one statement:
    // each pair is a master column and the child column it takes. An empty text or number stays
    // empty text or 0 in a text or number column; a missing date stays NULL; a number copied into
    // a text column is written in its plain decimal form.
    void CopyInto(const QString &master, int id, const Recordset &from,
                  const std::initializer_list<std::pair<const char *, const char *>> &columns) const;

    // Copies the newest child of the master O in `child` by `order` into the master's row of
    // `master`, as CopyInto does; false, writing nothing, when the master has no child.
    bool CopyLatest(const QString &child, const QString &order, const QString &master,
                    const std::initializer_list<std::pair<const char *, const char *>> &columns) const;

    // "CAST(? AS DOUBLE PRECISION)": a bound number inside arithmetic, typed alike on both engines.
    static QString Num();

private:
    std::unique_ptr<Recordset> firstChild(const QString &table, int objID, const QString &column, bool newest) const;
};

} // namespace mdlControl
