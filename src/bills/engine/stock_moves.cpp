#include "bills/engine/stock_moves.h"

#include "bills/model/cls_mtl.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"

#include <QSet>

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

void ApplyStockMoves(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                     const StockMoves &after)
{
    QSet<QString> done;
    for (const auto &[goods, warehouse] : pairs) {
        const QString key = StockMoveKey(goods, warehouse);
        if (done.contains(key))
            continue;
        done.insert(key);
        const QString w = warehouse.trimmed();
        qint64 rows = 0;
        if (!before.untrimmed.contains(key) && !after.untrimmed.contains(key)) {
            const double delta = after.quantity.value(key) - before.quantity.value(key);
            if (!db.Execute(QStringLiteral("UPDATE JXC_CKCJB SET Amount = COALESCE(Amount, 0) + ?, GG = '1'"
                                           " WHERE CLCode = ? AND CKName = ?"),
                            {delta, goods, w}, &rows))
                throw VbError(VbErr::DbFailure, db.LastError());
        }
        if (rows == 0) {
            // No row yet (or one the bill's lines cannot simply move): counted in full.
            clsMtl probe;
            probe.Code = goods;
            mdlMtl::UpdateCKKCRow(db, w, probe);
        }
    }
}

} // namespace mdlJxc
