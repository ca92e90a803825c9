#include "bills/engine/stock_moves.h"

#include "platform/db/dbtool.h"
#include "platform/db/value_rows.h"
#include "platform/sys/vb_error.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

namespace mdlJxc {

using ValueLists::PaddedRows;
using ValueLists::PadRows;
using ValueLists::ValueRows;

QString StockMoveKey(const QString &goods, const QString &warehouse)
{
    return goods.toLower() + QLatin1Char('\x1f') + warehouse.trimmed().toLower();
}

StockMoves ReadBillMoves(DbTool &db, const QString &billCode)
{
    StockMoves moves;
    if (billCode.isEmpty())
        return moves;
    // The lines of v_cjkc straight from their table: the view adds only the bill's header, of
    // which a number has one, so reading the table skips a look-up of the header per line.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT CKName, CLCode, SUM(Amount*IOType) AS Q FROM JXC_IOCKCJB"
                                                    " WHERE BillCode = ? AND COALESCE(EditFlag, 0) <> -1"
                                                    " GROUP BY CKName, CLCode"),
                                     {billCode});
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const QString warehouse = rs->Text(QStringLiteral("CKName"));
        const QString key = StockMoveKey(rs->Text(QStringLiteral("CLCode")), warehouse);
        moves.quantity[key] += rs->Number(QStringLiteral("Q"));
        if (warehouse != warehouse.trimmed())
            moves.untrimmed[key] = true;
    }
    return moves;
}

namespace {

// One stock row to move: its goods, trimmed warehouse and the quantity to add.
struct RowMove
{
    QString goods;
    QString warehouse;
    double delta = 0;
};

// Moves the rows in one statement per chunk (on PostgreSQL one round trip while the stock locks
// are held, on SQLite one statement instead of one per row); the keys of the rows found go into
// `found`. The casts make PostgreSQL compare the codes without case, as the columns do; SQLite
// compares them by the columns' own collation. `first` goes with the first chunk. Throws VbError.
void moveRowsTogether(DbTool &db, const QList<RowMove> &rows, QSet<QString> &found,
                      const DbUnprepared::Statement *first)
{
    constexpr int kChunk = 200;
    if (first && rows.isEmpty() && !DbUnprepared::RunTogether(db, {*first}))
        throw VbError(VbErr::DbFailure, db.LastError());
    for (qsizetype i = 0; i < rows.size(); i += kChunk) {
        const QList<RowMove> part = rows.mid(i, kChunk);
        QVariantList params;
        for (const RowMove &r : part)
            params << r.delta << r.goods << r.warehouse;
        PadRows(params, part.size(), 3);
        const QString sql =
            QStringLiteral("UPDATE JXC_CKCJB SET Amount = COALESCE(Amount, 0) + V.column1, GG = '1'"
                           " FROM (VALUES %1) AS V"
                           " WHERE CLCode = V.column2 AND CKName = V.column3 RETURNING CLCode, CKName")
                .arg(ValueRows(PaddedRows(part.size()),
                               {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("CITEXT"), QStringLiteral("CITEXT")}));
        bool ok = false;
        if (first && i == 0) {
            ok = DbUnprepared::RunTogether(db, {*first, {sql, params}}, [&](int statement, const QStringList &row) {
                if (statement == 1 && row.size() == 2)
                    found.insert(StockMoveKey(row.at(0), row.at(1)));
            });
        } else {
            ok = db.ReadValues(sql, params, [&](const DbRow &q) {
                found.insert(StockMoveKey(q.value(0).toString(), q.value(1).toString()));
                return true;
            });
        }
        if (!ok)
            throw VbError(VbErr::DbFailure, db.LastError());
    }
}

// Counts the rows in full from their movements (as mdlMtl::UpdateCKKCRow does, row by row), adding
// the rows that are missing, in one statement per chunk. Throws VbError.
void recountRows(DbTool &db, const QList<RowMove> &rows)
{
    constexpr int kChunk = 200;
    for (qsizetype i = 0; i < rows.size(); i += kChunk) {
        const QList<RowMove> part = rows.mid(i, kChunk);
        QVariantList params;
        for (const RowMove &r : part)
            params << (r.goods.isNull() ? QStringLiteral("") : r.goods)
                   << (r.warehouse.isNull() ? QStringLiteral("") : r.warehouse);
        PadRows(params, part.size(), 2);
        // The WHERE clause leaves out the padding rows; it also keeps SQLite from reading ON
        // CONFLICT as a join constraint of the SELECT.
        const QString sql =
            QStringLiteral("INSERT INTO JXC_CKCJB (CLCode, CKName, Amount, GG)"
                           " SELECT V.column1, V.column2, COALESCE((SELECT SUM(J.Amount*J.IOType) FROM v_cjkc AS J"
                           " WHERE J.CKName = V.column2 AND J.CLCode = V.column1), 0), '1' FROM (VALUES %1) AS V"
                           " WHERE V.column1 IS NOT NULL"
                           " ON CONFLICT (CLCode, CKName) DO UPDATE SET Amount = excluded.Amount, GG = excluded.GG")
                .arg(ValueRows(PaddedRows(part.size()), {QStringLiteral("CITEXT"), QStringLiteral("CITEXT")}));
        if (!db.Execute(sql, params))
            throw VbError(VbErr::DbFailure, db.LastError());
    }
}

} // namespace

void ApplyStockMoves(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                     const StockMoves &after, const DbUnprepared::Statement *first)
{
    QSet<QString> done;
    QList<RowMove> moves;
    QList<RowMove> recounts;
    for (const auto &[goods, warehouse] : pairs) {
        const QString key = StockMoveKey(goods, warehouse);
        if (done.contains(key))
            continue;
        done.insert(key);
        const QString w = warehouse.trimmed();
        if (!before.untrimmed.contains(key) && !after.untrimmed.contains(key))
            moves.append({goods, w, after.quantity.value(key) - before.quantity.value(key)});
        else
            recounts.append({goods, w, 0});
    }

    QSet<QString> found;
    moveRowsTogether(db, moves, found, first);
    for (const RowMove &m : std::as_const(moves))
        if (!found.contains(StockMoveKey(m.goods, m.warehouse)))
            recounts.append(m);
    // No row yet (or one the bill's lines cannot simply move): counted in full.
    recountRows(db, recounts);
}

} // namespace mdlJxc
