#include "bills/engine/stock_moves.h"

#include "bills/model/cls_mtl.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace mdlJxc {

QString StockMoveKey(const QString &goods, const QString &warehouse)
{
    return goods.toLower() + QLatin1Char('\x1f') + warehouse.trimmed().toLower();
}

StockMoves ReadBillMoves(DbTool &db, const QString &billCode)
{
    StockMoves moves;
    if (billCode.isEmpty())
        return moves;
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT CKName, CLCode, SUM(Amount*IOType) AS Q FROM v_cjkc"
                                                    " WHERE BillCode = ? GROUP BY CKName, CLCode"),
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

// Moves the rows on PostgreSQL in one statement per chunk (one round trip while the stock locks
// are held, instead of one per row); the keys of the rows found go into `found`. Throws VbError.
void moveRowsTogether(DbTool &db, const QList<RowMove> &rows, QSet<QString> &found)
{
    constexpr int kChunk = 200;
    for (qsizetype i = 0; i < rows.size(); i += kChunk) {
        const QList<RowMove> part = rows.mid(i, kChunk);
        QStringList values;
        QVariantList params;
        for (const RowMove &r : part) {
            values << QStringLiteral("(CAST(? AS DOUBLE PRECISION), CAST(? AS CITEXT), CAST(? AS CITEXT))");
            params << r.delta << r.goods << r.warehouse;
        }
        const QString sql = QStringLiteral("UPDATE JXC_CKCJB AS K SET Amount = COALESCE(K.Amount, 0) + V.D, GG = '1'"
                                           " FROM (VALUES %1) AS V (D, G, W)"
                                           " WHERE K.CLCode = V.G AND K.CKName = V.W RETURNING K.CLCode, K.CKName")
                                .arg(values.join(QStringLiteral(", ")));
        const bool ok = db.ReadRows(sql, params, [&](const QSqlQuery &q) {
            found.insert(StockMoveKey(q.value(0).toString(), q.value(1).toString()));
            return true;
        });
        if (!ok)
            throw VbError(VbErr::DbFailure, db.LastError());
    }
}

} // namespace

void ApplyStockMoves(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                     const StockMoves &after)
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

    if (db.DBType == DbTool::PostgreSQL) {
        QSet<QString> found;
        moveRowsTogether(db, moves, found);
        for (const RowMove &m : std::as_const(moves))
            if (!found.contains(StockMoveKey(m.goods, m.warehouse)))
                recounts.append(m);
    } else {
        for (const RowMove &m : std::as_const(moves)) {
            qint64 rows = 0;
            if (!db.Execute(QStringLiteral("UPDATE JXC_CKCJB SET Amount = COALESCE(Amount, 0) + ?, GG = '1'"
                                           " WHERE CLCode = ? AND CKName = ?"),
                            {m.delta, m.goods, m.warehouse}, &rows))
                throw VbError(VbErr::DbFailure, db.LastError());
            if (rows == 0)
                recounts.append(m);
        }
    }
    // No row yet (or one the bill's lines cannot simply move): counted in full.
    for (const RowMove &r : std::as_const(recounts)) {
        clsMtl probe;
        probe.Code = r.goods;
        mdlMtl::UpdateCKKCRow(db, r.warehouse, probe);
    }
}

} // namespace mdlJxc
