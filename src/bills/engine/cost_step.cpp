#include "bills/engine/cost_step.h"
#include "bills/engine/engine_run.h"

#include "bills/engine/order_tables.h"
#include "bills/engine/stock_posting.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "platform/db/dbtool.h"
#include "platform/db/value_rows.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

namespace mdlJxc {

using ValueLists::PaddedRows;
using ValueLists::PadRows;
using ValueLists::ValueRows;

namespace {

void logError(const QString &proc, const QString &context, int number, const QString &text)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), proc, context, number, text);
}

// A column of the first row by its leading number; 0 without a row or for Null.
double firstNumber(const Recordset &rs, const QString &column)
{
    return rs.IsEOF() ? 0 : vb::Val(rs.Text(column));
}

// Whether the shortest text of `value` reads back as exactly `value`: every finite number but
// the subnormal ones, which are left to the text.
bool readsBackExactly(double value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

// A number as the step read it back from the row it had just written (a value written and read
// again passes through its text, where a value that is no number reads as 0). The text is the
// shortest that reads back as the same number, so only what is no finite number needs it.
double readBack(double value)
{
    if (readsBackExactly(value))
        return value;
    return vb::Val(QVariant(value).toString());
}

// A column value of the step's read as a number, as its text reads (see readBack); a number the
// engine gives as such is taken as it is, without the round trip through its text.
double numberOf(const QVariant &v)
{
    if (v.isNull())
        return 0.0;
    constexpr qint64 kExactWhole = qint64(1) << 53;
    switch (v.typeId()) {
    case QMetaType::Double:
        return readBack(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 n = v.toLongLong();
        if (n >= -kExactWhole && n <= kExactWhole)
            return double(n);
        break;
    }
    default:
        break;
    }
    return vb::Val(v.toString());
}

const QString kCode = QStringLiteral("CITEXT");
const QString kNumber = QStringLiteral("DOUBLE PRECISION");
const QString kWhole = QStringLiteral("INTEGER");

// The columns the read returns, in their order.
QStringList readColumns(bool countsLines, bool kept)
{
    QStringList columns{QStringLiteral("K"), QStringLiteral("Code"), QStringLiteral("CostPrice")};
    if (kept)
        columns << QStringLiteral("OnHand");
    if (countsLines)
        columns << QStringLiteral("N") << QStringLiteral("Q") << QStringLiteral("V") << QStringLiteral("S");
    columns << QStringLiteral("LogID") << QStringLiteral("CostBefore") << QStringLiteral("MoveQty")
            << QStringLiteral("MoveValue") << QStringLiteral("Latest");
    return columns;
}

// The columns ReadNewBill() returns.
const QStringList kNewBillColumns{QStringLiteral("K"), QStringLiteral("Code"), QStringLiteral("CostPrice")};

// The sum of `xs` as a server's SUM gives it, which adds them in an order of its own: false when
// that order could change the sum. Two numbers add to the same either way round; more do when
// every partial sum is exact, which holds when all are whole multiples of the value of the lowest
// bit set in any of them and their magnitudes add up to less than 2^53 of it. A sum that is no
// finite number is left to the server, which refuses it.
bool orderFreeSum(const std::vector<double> &xs, double &sum)
{
    if (xs.empty() || !std::all_of(xs.cbegin(), xs.cend(), [](double x) { return std::isfinite(x); }))
        return false;
    if (xs.size() > 2) {
        int lowest = INT_MAX;
        double magnitude = 0;
        for (const double x : xs) {
            if (x == 0)
                continue;
            int exponent = 0;
            const double mantissa = std::frexp(std::fabs(x), &exponent); // in [0.5, 1)
            const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
            lowest = std::min(lowest, exponent - 53 + std::countr_zero(bits));
            magnitude += std::fabs(x);
        }
        // Half the bound leaves room for the rounding of the magnitude's own sum.
        if (lowest != INT_MAX && !(magnitude < std::ldexp(1.0, 52 + lowest)))
            return false;
    }
    sum = xs.front();
    for (std::size_t i = 1; i < xs.size(); ++i)
        sum += xs[i];
    return std::isfinite(sum);
}

} // namespace

CostStep::CostStep(const clsOrder &order, const std::vector<clsMtl *> &lines, StockUpdate stock) : mOrder(order)
{
    QHash<QString, std::size_t> index;
    for (const clsMtl *line : lines) {
        const QString key = line->Code.toLower();
        const auto it = index.constFind(key);
        if (it != index.constEnd()) {
            ++mCosts[*it].passes;
            continue;
        }
        index.insert(key, mCosts.size());
        Goods c;
        c.goods = line->Code;
        c.passes = 1;
        mCosts.push_back(c);
    }
    for (const clsMtl *line : lines) {
        if (line->EditFlag != -1)
            mCosts[index.value(line->Code.toLower())].storing = true;
    }
    const QString lineTable = GetOrderDetailTable(order.OrderType());
    mCountsLines = !lineTable.isEmpty() && !order.Code.isEmpty();
    mKept = mCountsLines && stock == StockUpdate::Kept && lineTable == QLatin1String("JXC_IOCKCJB");
}

// The goods' master rows of the codes in P. On a server each is looked up through the code's
// index: the planner knows no cost of comparing two codes (a case-blind comparison in the pinyin
// order), so for a few lines it would rather hash the code of every goods of the catalogue.
static QString goodsByCode(bool server)
{
    return server
               ? QStringLiteral(" CROSS JOIN LATERAL (SELECT G.ID, G.Code, G.CostPrice FROM Pub_CJB AS G"
                                " WHERE G.Code = P.column2 OFFSET 0) AS G")
               : QStringLiteral(" JOIN Pub_CJB AS G ON G.Code = P.column2");
}

DbUnprepared::Statement CostStep::Read(const DbTool &db) const
{
    // Per goods the goods' cost, the bill's movement of it and its log rows in one statement;
    // with stock rows the caller keeps exact, the stock on hand in all warehouses too.
    const qsizetype n = qsizetype(mCosts.size());
    QVariantList params;
    for (qsizetype i = 0; i < n; ++i)
        params << i << mCosts[std::size_t(i)].goods;
    PadRows(params, n, 2);
    QString sql = QStringLiteral("SELECT P.column1 AS K, G.Code, G.CostPrice");
    if (mKept)
        sql += QStringLiteral(", (SELECT SUM(S.Amount) FROM JXC_CKCJB AS S WHERE S.CLCode = G.Code) AS OnHand");
    if (mCountsLines)
        sql += QStringLiteral(", M.N, M.Q, M.V, M.S");
    // The goods' latest log row comes along, for a goods the bill moves no more: whether its cost
    // goes back to what the bill found (see Writes) is known without a statement of its own.
    sql += QStringLiteral(", L.ID AS LogID, L.CostBefore, L.MoveQty, L.MoveValue,"
                          " (SELECT MAX(A.ID) FROM JXC_CostLog AS A WHERE A.CLCode = G.Code) AS Latest FROM (VALUES %1) AS P%2")
               .arg(ValueRows(PaddedRows(n), {kWhole, kCode}), goodsByCode(db.DBType == DbTool::PostgreSQL));
    if (mCountsLines) {
        sql += QStringLiteral(" LEFT JOIN (SELECT CLCode, count(*) AS N, SUM(Amount) AS Q, SUM(Amount * CostPrice) AS V,"
                              " SUM(Amount * IOType) AS S FROM %1 WHERE BillCode = ? AND COALESCE(EditFlag, 0) <> -1"
                              " GROUP BY CLCode) AS M ON G.Code = M.CLCode")
                   .arg(GetOrderDetailTable(mOrder.OrderType()));
        params << mOrder.Code;
    }
    sql += QStringLiteral(" LEFT JOIN JXC_CostLog AS L ON L.CLCode = G.Code AND L.BillCode = ? ORDER BY P.column1, L.ID");
    params << mOrder.Code;
    return {sql, params};
}

DbUnprepared::Statement CostStep::ReadNewBill(const DbTool &db)
{
    mNewBill = true;
    mColumns.clear();
    const qsizetype n = qsizetype(mCosts.size());
    QVariantList params;
    for (qsizetype i = 0; i < n; ++i)
        params << i << mCosts[std::size_t(i)].goods;
    PadRows(params, n, 2);
    return {QStringLiteral("SELECT P.column1 AS K, G.Code, G.CostPrice FROM (VALUES %1) AS P%2")
                .arg(ValueRows(PaddedRows(n), {kWhole, kCode}), goodsByCode(db.DBType == DbTool::PostgreSQL)),
            params};
}

void CostStep::Take(const QStringList &row)
{
    if (mColumns.isEmpty())
        mColumns = mNewBill ? kNewBillColumns : readColumns(mCountsLines, mKept);
    take([&](const char *column) {
        const qsizetype at = mColumns.indexOf(QLatin1String(column));
        return at < 0 || at >= row.size() || row.at(at).isNull() ? QVariant() : QVariant(row.at(at));
    });
}

void CostStep::take(const std::function<QVariant(const char *)> &value)
{
    const auto number = [&](const char *column) { return numberOf(value(column)); };
    const qsizetype k = value("K").toLongLong();
    if (k < 0 || k >= qsizetype(mCosts.size()))
        return;
    Goods &c = mCosts[std::size_t(k)];
    const QVariant logId = value("LogID");
    if (!c.found) {
        // The first row of the goods: its master row, movement and oldest log row.
        c.found = true;
        c.current = number("CostPrice");
        if (mKept)
            c.onHand = number("OnHand");
        if (mCountsLines) {
            c.lines = int(number("N"));
            c.quantity = number("Q");
            c.value = number("V");
            c.stockMoved = number("S");
        }
        c.hasLog = !logId.isNull();
        c.loggedBefore = number("CostBefore");
        c.hasMovement = c.hasLog && !value("MoveQty").isNull() && !value("MoveValue").isNull();
        c.oldQty = c.hasMovement ? number("MoveQty") : 0;
        c.oldValue = c.hasMovement ? number("MoveValue") : 0;
        const QVariant latest = value("Latest");
        c.latestRead = !latest.isNull();
        c.latest = c.latestRead ? latest.toLongLong() : 0;
    }
    if (!logId.isNull())
        c.loggedId = std::max<qint64>(c.loggedId, logId.toLongLong());
}

void CostStep::Run(DbTool &db)
{
    if (mCosts.empty())
        return;
    const DbUnprepared::Statement read = Read(db);
    const auto rs = OpenOrThrow(db, read.sql, read.params);
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        take([&](const char *column) { return rs->Value(QLatin1String(column)); });
    const QList<DbUnprepared::Statement> writes = Writes(db);
    // The writes go to a server together, in one round trip while the goods' locks are held.
    if (db.DBType == DbTool::PostgreSQL) {
        if (!writes.isEmpty() && !DbUnprepared::RunTogether(db, writes))
            ThrowDbFailure(db);
    } else {
        for (const DbUnprepared::Statement &w : writes)
            if (!db.Execute(w.sql, w.params))
                ThrowDbFailure(db);
    }
}

bool CostStep::QuickApplies() const
{
    return mKept && !mCosts.empty() && std::all_of(mCosts.cbegin(), mCosts.cend(), [](const Goods &c) {
        return c.found && c.lines > 0 && !c.hasLog && c.passes >= 1;
    });
}

bool CostStep::QuickAppliesBeforeLines() const
{
    return mKept && !mCosts.empty() && std::all_of(mCosts.cbegin(), mCosts.cend(), [](const Goods &c) {
        return c.found && c.lines == 0 && c.storing && !c.hasLog && c.passes >= 1;
    });
}

DbUnprepared::Statement CostStep::Quick() const
{
    return quick(false);
}

DbUnprepared::Statement CostStep::QuickFromStoredLines() const
{
    return quick(true);
}

DbUnprepared::Statement CostStep::QuickFromLines(const std::vector<clsMtl *> &lines) const
{
    std::vector<Goods> costs = mCosts;
    QHash<QString, std::size_t> index;
    for (std::size_t k = 0; k < costs.size(); ++k)
        index.insert(costs[k].goods.toLower(), k);
    // Per goods what the server sums from the stored lines: quantity, value and stock movement.
    std::vector<std::vector<double>> quantities(costs.size()), values(costs.size()), moved(costs.size());
    for (const clsMtl *line : lines) {
        const auto it = index.constFind(line->Code.toLower());
        // Lines of one goods named in different ways are grouped as the server compares them.
        if (it == index.constEnd() || line->Code != costs[*it].goods)
            return QuickFromStoredLines();
        if (line->EditFlag == -1)
            continue;
        const double amount = line->Amount();
        quantities[*it].push_back(amount);
        values[*it].push_back(amount * line->CostPrice);
        moved[*it].push_back(amount * double(line->IOType));
    }
    for (std::size_t k = 0; k < costs.size(); ++k) {
        Goods &c = costs[k];
        if (!orderFreeSum(quantities[k], c.quantity) || !orderFreeSum(values[k], c.value)
            || !orderFreeSum(moved[k], c.stockMoved))
            return QuickFromStoredLines();
    }
    return quick(mOrder, costs, false);
}

DbUnprepared::Statement CostStep::quick(bool storedLines) const
{
    return quick(mOrder, mCosts, storedLines);
}

DbUnprepared::Statement CostStep::quick(const clsOrder &order, const std::vector<Goods> &costs, bool storedLines)
{
    const qsizetype n = qsizetype(costs.size());
    const double s = order.InOutType;
    QVariantList params;
    for (qsizetype i = 0; i < n; ++i) {
        const Goods &c = costs[std::size_t(i)];
        params << i << c.goods << c.passes;
        if (!storedLines)
            params << s * c.quantity << s * c.value << c.value << c.quantity << c.stockMoved;
    }
    const QStringList types = storedLines ? QStringList{kWhole, kCode, kWhole}
                                          : QStringList{kWhole, kCode, kWhole, kNumber, kNumber, kNumber, kNumber, kNumber};
    PadRows(params, n, int(types.size()));
    // The bill's movement per goods: given, as the read found it, or summed here from the lines
    // stored in this transaction, as the read sums them.
    QString moves = QStringLiteral("P.column4 AS Moves, P.column5 AS Moved, P.column6 AS Val, P.column7 AS Qty");
    QString moved = QStringLiteral("P.column8");
    QString lines;
    if (storedLines) {
        moves = QStringLiteral("CAST(? AS DOUBLE PRECISION) * M.Q AS Moves, CAST(? AS DOUBLE PRECISION) * M.V AS Moved,"
                               " M.V AS Val, M.Q AS Qty");
        moved = QStringLiteral("M.S");
        lines = QStringLiteral(" JOIN (SELECT CLCode, COALESCE(CAST(SUM(Amount) AS DOUBLE PRECISION), 0) AS Q,"
                               " COALESCE(CAST(SUM(Amount * CostPrice) AS DOUBLE PRECISION), 0) AS V,"
                               " COALESCE(CAST(SUM(Amount * IOType) AS DOUBLE PRECISION), 0) AS S FROM JXC_IOCKCJB"
                               " WHERE BillCode = ? AND COALESCE(EditFlag, 0) <> -1 GROUP BY CLCode) AS M"
                               " ON G.Code = M.CLCode");
        params << s << s << order.Code;
    }
    params << order.Code << order.OrderType();
    // The runs of the step once per line of the goods, as Writes() repeats them: the first from
    // the cost on the goods' row, each after it from the cost the one before left (read back, it
    // is the same number). With one line a goods the first run is all there is. The stock on
    // hand without the bill is the goods' rows less what the bill moves.
    const bool repeats = std::any_of(costs.cbegin(), costs.cend(), [](const Goods &c) { return c.passes > 1; });
    const QString first = QStringLiteral("CASE WHEN Moves > 0 AND Q <= 0 THEN Val / Qty"
                                         " WHEN Q + Moves = 0 THEN Before ELSE (Q * Before + Moved) / (Q + Moves) END");
    const QString runs =
        repeats ? QStringLiteral(
                      " R (K, N, Cost) AS (SELECT K, 1, %1 FROM B"
                      " UNION ALL SELECT R.K, R.N + 1, CASE WHEN B.Moves > 0 AND B.Q <= 0 THEN B.Val / B.Qty"
                      " WHEN B.Q + B.Moves = 0 THEN R.Cost ELSE (R.Cost * (B.Q + B.Moves) - B.Moved + B.Moved) / (B.Q + B.Moves) END"
                      " FROM R JOIN B ON B.K = R.K WHERE R.N < B.Passes),"
                      " F AS (SELECT B.K, B.ID, B.Goods, B.Before, B.Moves, B.Moved, R.Cost FROM B JOIN R ON R.K = B.K AND R.N = B.Passes),")
                      .arg(first)
                : QStringLiteral(" F AS (SELECT K, ID, Goods, Before, Moves, Moved, %1 AS Cost FROM B),").arg(first);
    // The goods' rows are written by their key, found with their cost, each row looked up by it:
    // joined to the step's rows, the goods were hashed from a read of the whole catalogue. B is
    // computed once: its stock on hand is a sum over the goods' stock rows, and the step names it
    // more than once.
    const QString sql = QStringLiteral(
        "WITH%1 P AS (VALUES %2),"
        " B AS MATERIALIZED (SELECT P.column1 AS K, G.ID, P.column2 AS Goods, P.column3 AS Passes, %3,"
        " COALESCE(CAST(G.CostPrice AS DOUBLE PRECISION), 0) AS Before,"
        " COALESCE((SELECT CAST(SUM(S.Amount) AS DOUBLE PRECISION) FROM JXC_CKCJB AS S WHERE S.CLCode = G.Code), 0)"
        " - %4 AS Q"
        " FROM P%5 WHERE P.column1 IS NOT NULL),%6"
        " U AS (UPDATE Pub_CJB SET CostPrice = (SELECT F.Cost FROM F WHERE F.ID = Pub_CJB.ID LIMIT 1)"
        " WHERE Pub_CJB.ID = ANY (ARRAY(SELECT F.ID FROM F)))"
        " INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter, MoveQty, MoveValue)"
        " SELECT F.Goods, ?, ?, F.Before, F.Cost, F.Moves, F.Moved FROM F ORDER BY F.K")
                            .arg(repeats ? QStringLiteral(" RECURSIVE") : QString(), ValueRows(PaddedRows(n), types), moves,
                                 moved, goodsByCode(true) + lines, runs);
    return {sql, params};
}

// The result is the one the step left when it ran after each line, every line seeing all lines of
// the bill: each run after the first starts from what the one before wrote, so the runs are
// repeated here on the numbers as read back, and only the last cost and log row are written.
QList<DbUnprepared::Statement> CostStep::Writes(DbTool &db)
{
    QList<DbUnprepared::Statement> writes;
    if (mCosts.empty())
        return writes;

    // Goods whose bill moves them no more and that have a log row: is the bill still their latest
    // cost-carrying one? Its own row is among them, so a missing answer is a failed query:
    // restoring nothing while the log row goes would lose the cost the bill found.
    std::vector<Goods *> undone;
    for (Goods &c : mCosts)
        if (c.found && c.lines == 0 && c.hasLog)
            undone.push_back(&c);
    QHash<qsizetype, qint64> latest;
    // The step's read brings the latest row along; asked again only when it did not.
    for (qsizetype i = 0; i < qsizetype(undone.size()); ++i)
        if (undone[std::size_t(i)]->latestRead)
            latest.insert(i, undone[std::size_t(i)]->latest);
    if (latest.size() < qsizetype(undone.size())) {
        latest.clear();
        const qsizetype n = qsizetype(undone.size());
        QVariantList params;
        for (qsizetype i = 0; i < n; ++i)
            params << i << undone[std::size_t(i)]->goods;
        PadRows(params, n, 2);
        const auto rs = OpenOrThrow(db,
                             QStringLiteral("SELECT P.column1 AS K, (SELECT MAX(L.ID) FROM JXC_CostLog AS L"
                                            " WHERE L.CLCode = P.column2) AS Latest FROM (VALUES %1) AS P"
                                            " WHERE P.column1 IS NOT NULL")
                                 .arg(ValueRows(PaddedRows(n), {kWhole, kCode})),
                             params);
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            const QVariant v = rs->Value(QStringLiteral("Latest"));
            if (!v.isNull())
                latest.insert(rs->Value(QStringLiteral("K")).toLongLong(), v.toLongLong());
        }
        for (qsizetype i = 0; i < qsizetype(undone.size()); ++i)
            if (!latest.contains(i))
                ThrowDbFailure(db);
    }

    QVariantList costRows;   // goods, cost
    QVariantList logUpdates; // log ID, cost after, order type, quantity, value
    QVariantList logInserts; // goods, bill, order type, cost before, cost after, quantity, value
    QVariantList logDeletes; // goods
    qsizetype undoneIndex = 0;
    for (Goods &c : mCosts) {
        if (!c.found) {
            // Nothing keeps a cost for goods without a master row; the stock posting stands.
            for (int i = 0; i < c.passes; ++i)
                logError(QStringLiteral("CalcMtlCostPrice"), QStringLiteral("cOrder"), VbErr::DbFailure,
                         QStringLiteral("商品不存在：") + c.goods);
            continue;
        }
        if (c.lines == 0) {
            // The bill moves the goods no more (deleted, voided, or the goods left the bill). Its
            // cost goes back only while no later bill has averaged on top of it.
            if (!c.hasLog)
                continue;
            if (latest.value(undoneIndex++) == c.loggedId)
                costRows << c.goods << c.loggedBefore;
            logDeletes << c.goods;
            continue;
        }

        // The quantity on hand in all warehouses without any movement of this bill: the stock rows
        // less what the bill moves, or else summed from every movement of the goods.
        const double q = mKept ? c.onHand - c.stockMoved
                              : firstNumber(*OpenOrThrow(db,
                                                  QStringLiteral("SELECT SUM(Amount*IOType) AS SumAmount FROM v_cjkc"
                                                                 " WHERE CLCode = ? AND BillCode <> ?"),
                                                  {c.goods, mOrder.Code}),
                                            QStringLiteral("SumAmount"));
        const double s = mOrder.InOutType;
        const double moves = s * c.quantity;
        const double moved = s * c.value;

        const bool logged = c.hasLog;
        double firstBefore = 0;
        double cost = 0;
        for (int pass = 0; pass < std::max(c.passes, 1); ++pass) {
            // What the stock without this bill is worth. A bill saved again takes the movement it
            // applied last out of today's cost, so bills posted after it keep their share; a log
            // row from before the movement was kept starts from the cost the bill found, as it
            // always did.
            const double before = c.hasLog ? c.loggedBefore : c.current;
            if (pass == 0)
                firstBefore = before;
            double worth = q * before;
            if (c.hasMovement)
                worth = c.current * (q + c.oldQty) - c.oldValue;
            if (moves > 0 && q <= 0)
                cost = c.value / c.quantity; // nothing (or less) on hand: the goods cost what this bill paid
            else if (q + moves == 0)
                cost = c.hasMovement ? c.current : before;
            else
                cost = (worth + moved) / (q + moves);

            // What the next run reads: the cost and log row this one wrote.
            if (!c.hasLog) {
                c.hasLog = true;
                c.loggedBefore = readBack(before);
            }
            c.current = readBack(cost);
            c.hasMovement = true;
            c.oldQty = readBack(moves);
            c.oldValue = readBack(moved);
        }
        costRows << c.goods << cost;
        if (logged)
            logUpdates << c.loggedId << cost << mOrder.OrderType() << moves << moved;
        else
            logInserts << c.goods << mOrder.Code << mOrder.OrderType() << firstBefore << cost << moves << moved;
    }

    if (!costRows.isEmpty()) {
        const qsizetype n = costRows.size() / 2;
        PadRows(costRows, n, 2);
        writes.append({QStringLiteral("UPDATE Pub_CJB SET CostPrice = V.column2 FROM (VALUES %1) AS V WHERE Pub_CJB.Code = V.column1")
                           .arg(ValueRows(PaddedRows(n), {kCode, kNumber})),
                       costRows});
    }
    if (!logUpdates.isEmpty()) {
        const qsizetype n = logUpdates.size() / 5;
        PadRows(logUpdates, n, 5);
        writes.append({QStringLiteral("UPDATE JXC_CostLog SET CostAfter = V.column2, OrderType = V.column3, MoveQty = V.column4,"
                               " MoveValue = V.column5 FROM (VALUES %1) AS V WHERE JXC_CostLog.ID = V.column1")
                           .arg(ValueRows(PaddedRows(n), {kWhole, kNumber, kWhole, kNumber, kNumber})),
                       logUpdates});
    }
    if (!logInserts.isEmpty() && db.DBType == DbTool::SQLite) {
        // On a file set a statement of several rows keeps a statement journal, which for the log's
        // indexes often grows past what SQLite holds in memory and goes to a temporary file; a
        // statement a row needs none and costs no round trip. In the order of the goods, as below.
        for (qsizetype at = 0; at < logInserts.size(); at += 7)
            writes.append({QStringLiteral("INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter,"
                                          " MoveQty, MoveValue) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           logInserts.mid(at, 7)});
    } else if (!logInserts.isEmpty()) {
        // New rows in the order of the goods, so their IDs follow the lines as they did row by row.
        const qsizetype n = logInserts.size() / 7;
        PadRows(logInserts, n, 7);
        writes.append({QStringLiteral("INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter, MoveQty,"
                               " MoveValue) SELECT V.column1, V.column2, V.column3, V.column4, V.column5, V.column6,"
                               " V.column7 FROM (VALUES %1) AS V WHERE V.column1 IS NOT NULL")
                           .arg(ValueRows(PaddedRows(n), {kCode, kCode, kWhole, kNumber, kNumber, kNumber, kNumber})),
                       logInserts});
    }
    if (!logDeletes.isEmpty()) {
        const qsizetype n = logDeletes.size();
        PadRows(logDeletes, n, 1);
        QStringList marks;
        for (qsizetype i = 0; i < PaddedRows(n); ++i)
            marks << QStringLiteral("?");
        writes.append({QStringLiteral("DELETE FROM JXC_CostLog WHERE BillCode = ? AND CLCode IN (%1)").arg(marks.join(QLatin1Char(','))),
                       QVariantList{mOrder.Code} + logDeletes});
    }
    return writes;
}

} // namespace mdlJxc
