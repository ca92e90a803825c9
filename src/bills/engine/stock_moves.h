#pragma once
// Stock rows moved by a bill's own movement instead of recounted from every movement of the goods.
//
// JXC_CKCJB.Amount holds Sum(Amount * IOType) over the stock movements (v_cjkc) of its warehouse
// and goods. A save, delete or void changes that sum only by what the bill's own stored lines move,
// so the posting reads the bill's movement per warehouse and goods before and after it writes the
// lines, and adds the difference to each row. The cost of that stays bounded by the bill however
// many movements the goods have; the full recount (mdlMtl::UpdateCKKCRow) stays for rows that are
// missing and for rebuilds and checks.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "bills/model/bill_lines.h"
#include "platform/db/unprepared.h"

class DbTool;

namespace mdlJxc {

// What one bill moves, per warehouse and goods (keyed as StockMoveKey gives), as v_cjkc counts it.
struct StockMoves
{
    QHash<QString, double> quantity;
    // Keys whose lines carry a warehouse name with spaces around it: the recount of the trimmed
    // name leaves such lines out, so those rows are recounted instead of moved.
    QHash<QString, bool> untrimmed;
};

// The key of a warehouse and goods as the stock rows compare them: without case, the warehouse
// trimmed.
QString StockMoveKey(const QString &goods, const QString &warehouse);

// The movement of the stored lines of bill `billCode`. Throws VbError when the query fails.
StockMoves ReadBillMoves(DbTool &db, const QString &billCode);

// What ReadBillMoves reads back once `lines` are all the stored lines of their bill, as the line
// save stored them (direction and trimmed warehouse set), summed in their order as the file
// engine sums them: no statement.
StockMoves LinesMoves(const MtlLines &lines);

// Brings the stock row of every (goods, warehouse) pair from the bill's movement `before` to
// `after`, adding the row by a recount when it is missing. Every pair's row is written (GG '1'),
// as a recount of it would. With `first` that statement runs just before the moves, in the same
// round trip on a server (the posting's locks, so the rows move as soon as they are taken).
// On SQLite `rowIds` (keyed as StockMoveKey gives) may name the key of a pair's stock row as read
// earlier in the save: a row found under that key that still holds the pair's goods and warehouse
// is moved without looking it up by them; any other pair's row is looked up as always.
// Throws VbError / DbError on a failure.
void ApplyStockMoves(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                     const StockMoves &after, const DbUnprepared::Statement *first = nullptr,
                     const QHash<QString, qint64> *rowIds = nullptr);

// What ApplyStockMoves does from `before` to what the bill's stored lines move now, as one
// statement per chunk that sums those lines on the server and needs no answer, appended to
// `statements` for a caller that sends them on a server together with others: the rows of the
// pairs move, and a missing row is added by a recount. The lines must carry their warehouse names
// trimmed, as the line save stores them. False (nothing appended) on SQLite, and when a row must
// be recounted for a warehouse name with spaces around it in `before` (or `after`) or a pair has no
// warehouse; ApplyStockMoves then. With `after` (what the bill's lines move once stored, LinesMoves) nothing is summed on the
// server: the rows move by the difference. `rowIds` (keyed as StockMoveKey gives) may name the
// key of a pair's stock row as read earlier in the save: a row found under that key with the
// pair's goods code and warehouse name exactly as given is moved without looking it up by them;
// any other pair's row is looked up as always.
bool BillStockStatements(DbTool &db, const QList<QPair<QString, QString>> &pairs, const StockMoves &before,
                         const QString &billCode, QList<DbUnprepared::Statement> &statements,
                         const StockMoves *after = nullptr, const QHash<QString, qint64> *rowIds = nullptr);

} // namespace mdlJxc
