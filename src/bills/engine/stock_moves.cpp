#include "bills/engine/stock_moves.h"

#include "bills/model/cls_mtl.h"
#include "platform/db/dbtool.h"
#include "platform/db/value_rows.h"
#include "platform/sys/vb_error.h"

#include <algorithm>
#include <vector>

#include <QSet>
#include <QStringList>
#include <QVariant>

namespace mdlJxc {

using ValueLists::PaddedRows;
using ValueLists::PadRows;
using ValueLists::ValueRows;

namespace {

// Whether lowering `text` changes ASCII capitals only: its other characters are letters without
// case (Chinese among them).
bool lowersAsAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && c.category() != QChar::Letter_Other)
            return false;
    return true;
}

void appendLowered(QChar *&out, QStringView text)
{
    for (const QChar c : text)
        *out++ = c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(char16_t(c.unicode() + (u'a' - u'A'))) : c;
}

} // namespace

QString StockMoveKey(const QString &goods, const QString &warehouse)
{
    const QStringView w = QStringView(warehouse).trimmed();
    if (!lowersAsAscii(goods) || !lowersAsAscii(w))
        return goods.toLower() + QLatin1Char('\x1f') + w.toString().toLower();
    // Keys are made for every line and stock row a posting touches: one text, lowered in place.
    QString key(goods.size() + 1 + w.size(), Qt::Uninitialized);
    QChar *out = key.data();
    appendLowered(out, goods);
    *out++ = QLatin1Char('\x1f');
    appendLowered(out, w);
    return key;
}

StockMoves ReadBillMoves(DbTool &db, const QString &billCode)
{
    StockMoves moves;
    if (billCode.isEmpty())
        return moves;
    // The lines of v_cjkc straight from their table: the view adds only the bill's header, of
    // which a number has one, so reading the table skips a look-up of the header per line.
    // Read row by row: every save reads its bill's movement, and nothing else needs the rows.
    const bool ok = db.ReadValues(QStringLiteral("SELECT CKName, CLCode, SUM(Amount*IOType) AS Q FROM JXC_IOCKCJB"
                                                 " WHERE BillCode = ? AND COALESCE(EditFlag, 0) <> -1"
                                                 " GROUP BY CKName, CLCode"),
                                  {billCode}, [&moves](const DbRow &r) {
                                      const QString warehouse = r.value(0).toString();
                                      const QString key = StockMoveKey(r.value(1).toString(), warehouse);
                                      moves.quantity[key] += r.value(2).toDouble();
                                      if (warehouse != warehouse.trimmed())
                                          moves.untrimmed[key] = true;
                                      return true;
                                  });
    if (!ok)
        throw VbError(VbErr::DbFailure, db.LastError());
    return moves;
}

StockMoves LinesMoves(const MtlLines &lines)
{
    StockMoves moves;
    for (const auto &line : lines) {
        if (!line || line->EditFlag == -1)
            continue;
        const QString key = StockMoveKey(line->Code, line->CKName);
        moves.quantity[key] += line->Amount() * line->IOType;
        if (line->CKName != line->CKName.trimmed())
            moves.untrimmed[key] = true;
    }
    return moves;
}

namespace {

// One stock row to move: its goods, trimmed warehouse and the quantity to add, and its key
// (StockMoveKey), made once.
struct RowMove
{
    QString goods;
    QString warehouse;
    double delta = 0;
    QString key;
};

// Rows moved per statement.
constexpr int kMoveChunk = 200;

// The values of a chunk of moves as rows (quantity, goods, warehouse), padded to its statement's size.
QVariantList moveParams(const QList<RowMove> &part)
{
    QVariantList params;
    for (const RowMove &r : part)
        params << r.delta << r.goods << r.warehouse;
    PadRows(params, part.size(), 3);
    return params;
}

// The VALUES rows of such a chunk, typed so the server compares the codes without case.
QString moveValues(qsizetype rows)
{
    return ValueRows(PaddedRows(rows), {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("CITEXT"), QStringLiteral("CITEXT")});
}

// Moves the rows in one statement per chunk (on PostgreSQL one round trip while the stock locks
// are held); the keys of the rows found go into `found`. The casts make PostgreSQL compare the
// codes without case, as the columns do; SQLite compares them by the columns' own collation.
// `first` goes with the first chunk. Throws VbError.
void moveRowsTogether(DbTool &db, const QList<RowMove> &rows, QSet<QString> &found,
                      const DbUnprepared::Statement *first)
{
    if (first && rows.isEmpty() && !DbUnprepared::RunTogether(db, {*first}))
        throw VbError(VbErr::DbFailure, db.LastError());
    for (qsizetype i = 0; i < rows.size(); i += kMoveChunk) {
        const QList<RowMove> part = rows.mid(i, kMoveChunk);
        const QVariantList params = moveParams(part);
        const QString sql =
            QStringLiteral("UPDATE JXC_CKCJB SET Amount = COALESCE(Amount, 0) + V.column1, GG = '1'"
                           " FROM (VALUES %1) AS V"
                           " WHERE CLCode = V.column2 AND CKName = V.column3 RETURNING CLCode, CKName")
                .arg(moveValues(part.size()));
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

// Moves each row by a kept statement of its own, found through its key (SQLite): joined to a list
// of values instead, the same rows cost the engine twice the work. A row whose ID `rowIds` names
// is taken by it when it still holds the goods and warehouse (the same case-blind comparison as
// the key's, and a goods and warehouse have one row), which spares the search of the key's index;
// otherwise, or when that row is gone, it is found through the key. A row is found, and so moved,
// when a statement changed it; `moved` then holds true at its place. Throws VbError.
void moveRowsByKey(DbTool &db, const QList<RowMove> &rows, std::vector<bool> &moved, const QHash<QString, qint64> *rowIds)
{
    moved.assign(std::size_t(rows.size()), false);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowMove &r = rows.at(i);
        const qint64 id = rowIds ? rowIds->value(r.key) : 0;
        qint64 affected = 0;
        if (id > 0
            && !db.Execute(QStringLiteral("UPDATE JXC_CKCJB SET Amount = COALESCE(Amount, 0) + ?, GG = '1'"
                                          " WHERE ID = ? AND CLCode = ? AND CKName = ?"),
                           {r.delta, id, r.goods, r.warehouse}, &affected))
            throw VbError(VbErr::DbFailure, db.LastError());
        if (affected == 0
            && !db.Execute(QStringLiteral("UPDATE JXC_CKCJB SET Amount = COALESCE(Amount, 0) + ?, GG = '1'"
                                          " WHERE CLCode = ? AND CKName = ?"),
                           {r.delta, r.goods, r.warehouse}, &affected))
            throw VbError(VbErr::DbFailure, db.LastError());
        if (affected > 0)
            moved[std::size_t(i)] = true;
    }
}

// Counts the rows in full from their movements (as mdlMtl::UpdateCKKCRow does, row by row), adding
// the rows that are missing, in one statement per chunk. Throws VbError.
void recountRows(DbTool &db, const QList<RowMove> &rows)
{
    for (qsizetype i = 0; i < rows.size(); i += kMoveChunk) {
        const QList<RowMove> part = rows.mid(i, kMoveChunk);
        QVariantList params;
        for (const RowMove &r : part)
            params << (r.goods.isNull() ? QStringLiteral("") : r.goods)
                   << (r.warehouse.isNull() ? QStringLiteral("") : r.warehouse);
        PadRows(params, part.size(), 2);
        // The WHERE clause leaves out the padding rows; it also keeps SQLite from reading ON
        // CONFLICT as a join constraint of the SELECT. The movements are v_cjkc's lines, read
        // from their table as ReadBillMoves reads them.
        const QString sql =
            QStringLiteral("INSERT INTO JXC_CKCJB (CLCode, CKName, Amount, GG)"
                           " SELECT V.column1, V.column2, COALESCE((SELECT SUM(J.Amount*J.IOType) FROM JXC_IOCKCJB AS J"
                           " WHERE J.CKName = V.column2 AND J.CLCode = V.column1 AND COALESCE(J.EditFlag, 0) <> -1), 0),"
                           " '1' FROM (VALUES %1) AS V"
                           " WHERE V.column1 IS NOT NULL"
                           " ON CONFLICT (CLCode, CKName) DO UPDATE SET Amount = excluded.Amount, GG = excluded.GG")
                .arg(ValueRows(PaddedRows(part.size()), {QStringLiteral("CITEXT"), QStringLiteral("CITEXT")}));
        if (!db.Execute(sql, params))
            throw VbError(VbErr::DbFailure, db.LastError());
    }
}

// The rows of the pairs, each once: those moved by the difference from `before` to `after`, and
// into `recounts` those to count in full.
QList<RowMove> rowMoves(const QList<QPair<QString, QString>> &pairs, const StockMoves &before, const StockMoves &after,
                        QList<RowMove> &recounts)
{
    QSet<QString> done;
    QList<RowMove> moves;
    for (const auto &[goods, warehouse] : pairs) {
        const QString key = StockMoveKey(goods, warehouse);
        if (done.contains(key))
            continue;
        done.insert(key);
        const QString w = warehouse.trimmed();
        if (!before.untrimmed.contains(key) && !after.untrimmed.contains(key))
            moves.append({goods, w, after.quantity.value(key) - before.quantity.value(key), key});
        else
            recounts.append({goods, w, 0, key});
    }
    return moves;
}

} // namespace

void ApplyStockMoves(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                     const StockMoves &after, const DbUnprepared::Statement *first, const QHash<QString, qint64> *rowIds)
{
    QList<RowMove> recounts;
    const QList<RowMove> moves = rowMoves(pairs, before, after, recounts);

    if (db.DBType == DbTool::SQLite && !first) {
        std::vector<bool> moved;
        moveRowsByKey(db, moves, moved, rowIds);
        for (qsizetype i = 0; i < moves.size(); ++i)
            if (!moved[std::size_t(i)])
                recounts.append(moves.at(i));
    } else {
        QSet<QString> found;
        moveRowsTogether(db, moves, found, first);
        for (const RowMove &m : std::as_const(moves))
            if (!found.contains(m.key))
                recounts.append(m);
    }
    // No row yet (or one the bill's lines cannot simply move): counted in full.
    recountRows(db, recounts);
}

bool BillStockStatements(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                         const QString &billCode, QList<DbUnprepared::Statement> &statements, const StockMoves *after,
                         const QHash<QString, qint64> *rowIds)
{
    if (db.DBType != DbTool::PostgreSQL)
        return false;
    QList<RowMove> recounts;
    const QList<RowMove> moves = rowMoves(pairs, before, after ? *after : StockMoves(), recounts);
    if (!recounts.isEmpty())
        return false;
    // A pair without a warehouse (an assembly's product line, say) gets its row by the recount,
    // which stores the empty name: ApplyStockMoves then.
    if (std::any_of(moves.cbegin(), moves.cend(), [](const RowMove &m) { return m.warehouse.isEmpty(); }))
        return false;
    // Per pair what the bill's lines move: known (column1 holds the difference), or summed from
    // the lines on the server (column1 holds minus what they moved before).
    const QString delta = after ? QStringLiteral("P.column1")
                                : QStringLiteral("P.column1 + COALESCE((SELECT SUM(L.Amount*L.IOType)"
                                                 " FROM JXC_IOCKCJB AS L WHERE L.BillCode = ? AND COALESCE(L.EditFlag, 0) <> -1"
                                                 " AND L.CLCode = P.column2 AND L.CKName = P.column3), 0)");
    const bool known = rowIds && !rowIds->isEmpty();
    // A row whose key the save read already is taken by that key when it still holds the pair's
    // codes byte for byte (compared without the case-blind collation, so at no cost); otherwise,
    // and for a pair without a key, it is looked up through the goods and warehouse.
    const QString rowId =
        known ? QStringLiteral("COALESCE((SELECT K.ID FROM JXC_CKCJB AS K WHERE K.ID = P.column4"
                               " AND CAST(K.CLCode AS TEXT) COLLATE \"C\" = CAST(P.column2 AS TEXT) COLLATE \"C\""
                               " AND CAST(K.CKName AS TEXT) COLLATE \"C\" = CAST(P.column3 AS TEXT) COLLATE \"C\"),"
                               " (SELECT K.ID FROM JXC_CKCJB AS K WHERE K.CLCode = P.column2 AND K.CKName = P.column3))")
              : QStringLiteral("(SELECT K.ID FROM JXC_CKCJB AS K WHERE K.CLCode = P.column2 AND K.CKName = P.column3)");
    for (qsizetype i = 0; i < moves.size(); i += kMoveChunk) {
        const QList<RowMove> part = moves.mid(i, kMoveChunk);
        QVariantList params;
        if (known) {
            for (const RowMove &r : part) {
                const qint64 id = rowIds->value(r.key);
                params << r.delta << r.goods << r.warehouse << (id > 0 ? QVariant(id) : QVariant());
            }
            PadRows(params, part.size(), 4);
        } else {
            params = moveParams(part);
        }
        if (!after)
            params << billCode;
        // The rows found move by it; the others, not yet there, are counted from their movements
        // (v_cjkc's lines, read from their table; the bill's stored lines among them) in the same
        // statement, so nothing is read back
        // between the two. The casts compare the codes without case, as the columns do.
        // Each pair finds its row through the goods and warehouse key, one index look-up per
        // pair, and the rows are moved by their IDs: joined to the pairs instead, the planner
        // hashes every stock row's codes, which costs far more under the case-blind collation
        // than it reckons (several times the whole statement on a thousand goods).
        statements.append(
            {QStringLiteral("WITH P AS (VALUES %1),"
                            " V AS (SELECT P.column2, P.column3, %2 AS Delta, %3 AS RowID"
                            " FROM P WHERE P.column2 IS NOT NULL),"
                            " U AS (UPDATE JXC_CKCJB AS K SET Amount = COALESCE(K.Amount, 0)"
                            " + (SELECT SUM(V.Delta) FROM V WHERE V.RowID = K.ID), GG = '1'"
                            " WHERE K.ID = ANY (ARRAY(SELECT V.RowID FROM V)) RETURNING K.ID)"
                            " INSERT INTO JXC_CKCJB (CLCode, CKName, Amount, GG)"
                            " SELECT V.column2, V.column3, COALESCE((SELECT SUM(J.Amount*J.IOType) FROM JXC_IOCKCJB AS J"
                            " WHERE J.CKName = V.column3 AND J.CLCode = V.column2 AND COALESCE(J.EditFlag, 0) <> -1), 0),"
                            " '1' FROM V"
                            " WHERE NOT EXISTS (SELECT 1 FROM U WHERE U.ID = V.RowID)"
                            " ON CONFLICT (CLCode, CKName) DO UPDATE SET Amount = excluded.Amount, GG = excluded.GG")
                 .arg(known ? ValueRows(PaddedRows(part.size()), {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("CITEXT"),
                                                                   QStringLiteral("CITEXT"), QStringLiteral("INTEGER")})
                            : moveValues(part.size()),
                      delta, rowId),
             params});
    }
    return true;
}

} // namespace mdlJxc
