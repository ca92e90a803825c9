#include "bills/engine/stock_posting.h"

#include "bills/engine/advisory_lock.h"
#include "bills/engine/engine_run.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "goods/stock_checks.h"
#include "bills/engine/order_tables.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/progress.h"
#include "platform/db/dbtool.h"
#include "platform/db/value_rows.h"
#include "platform/db/unprepared.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace mdlJxc {

using ValueLists::PaddedRows;
using ValueLists::PadRows;
using ValueLists::ValueRows;

namespace {

const QString kModule = QStringLiteral("mdlJXC");

void logError(const QString &proc, const QString &context, int number, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, context, number, text);
}

[[noreturn]] void fail(DbTool &db)
{
    throw VbError(VbErr::DbFailure, db.LastError());
}

std::unique_ptr<Recordset> open(DbTool &db, const QString &sql, const QVariantList &params)
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        fail(db);
    return rs;
}

void execute(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.Execute(sql, params))
        fail(db);
}

// A column of the first row by its leading number; 0 without a row or for Null.
double firstNumber(const Recordset &rs, const QString &column)
{
    return rs.IsEOF() ? 0 : vb::Val(rs.Text(column));
}

// What the cost step of one goods of the bill reads and what it leaves.
struct GoodsCost
{
    QString goods;    // as the first line of the goods names it
    int passes = 0;   // how many lines of the goods the posting brings (the step ran once per line)
    bool found = false;
    double current = 0;
    int lines = 0;    // the bill's stored, not voided lines of the goods
    double quantity = 0;
    double value = 0;
    double stockMoved = 0;
    double onHand = 0;
    bool hasLog = false;
    double loggedBefore = 0;
    bool hasMovement = false;
    double oldQty = 0;
    double oldValue = 0;
    qint64 loggedId = 0;
};

// A number as the step read it back from the row it had just written (a value written and read
// again passes through its text, where a value that is no number reads as 0).
double readBack(double value)
{
    return vb::Val(QVariant(value).toString());
}

const QString kCode = QStringLiteral("CITEXT");
const QString kNumber = QStringLiteral("DOUBLE PRECISION");
const QString kWhole = QStringLiteral("INTEGER");

// Reads, for every goods of `costs`, the goods' cost, the bill's movement of it and its log rows
// in one statement; with stock rows the caller keeps exact, the stock on hand in all warehouses too.
void readCosts(DbTool &db, const clsOrder &order, std::vector<GoodsCost> &costs, bool countsLines, bool kept)
{
    const QString &bill = order.Code;
    const qsizetype n = qsizetype(costs.size());
    QVariantList params;
    for (qsizetype i = 0; i < n; ++i)
        params << i << costs[std::size_t(i)].goods;
    PadRows(params, n, 2);
    QString sql = QStringLiteral("SELECT P.column1 AS K, G.Code, G.CostPrice");
    if (kept)
        sql += QStringLiteral(", (SELECT SUM(S.Amount) FROM JXC_CKCJB AS S WHERE S.CLCode = G.Code) AS OnHand");
    if (countsLines)
        sql += QStringLiteral(", M.N, M.Q, M.V, M.S");
    sql += QStringLiteral(", L.ID AS LogID, L.CostBefore, L.MoveQty, L.MoveValue FROM (VALUES %1) AS P"
                          " JOIN Pub_CJB AS G ON G.Code = P.column2")
               .arg(ValueRows(PaddedRows(n), {kWhole, kCode}));
    if (countsLines) {
        sql += QStringLiteral(" LEFT JOIN (SELECT CLCode, count(*) AS N, SUM(Amount) AS Q, SUM(Amount * CostPrice) AS V,"
                              " SUM(Amount * IOType) AS S FROM %1 WHERE BillCode = ? AND COALESCE(EditFlag, 0) <> -1"
                              " GROUP BY CLCode) AS M ON G.Code = M.CLCode")
                   .arg(GetOrderDetailTable(order.OrderType()));
        params << bill;
    }
    sql += QStringLiteral(" LEFT JOIN JXC_CostLog AS L ON L.CLCode = G.Code AND L.BillCode = ? ORDER BY P.column1, L.ID");
    params << bill;

    const auto rs = open(db, sql, params);
    const auto number = [&](const char *column) {
        const QVariant v = rs->Value(QLatin1String(column));
        return v.isNull() ? 0.0 : vb::Val(v.toString());
    };
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const qsizetype k = rs->Value(QStringLiteral("K")).toLongLong();
        if (k < 0 || k >= qsizetype(costs.size()))
            continue;
        GoodsCost &c = costs[std::size_t(k)];
        const QVariant logId = rs->Value(QStringLiteral("LogID"));
        if (!c.found) {
            // The first row of the goods: its master row, movement and oldest log row.
            c.found = true;
            c.current = number("CostPrice");
            if (kept)
                c.onHand = number("OnHand");
            if (countsLines) {
                c.lines = int(number("N"));
                c.quantity = number("Q");
                c.value = number("V");
                c.stockMoved = number("S");
            }
            c.hasLog = !logId.isNull();
            c.loggedBefore = number("CostBefore");
            c.hasMovement = c.hasLog && !rs->Value(QStringLiteral("MoveQty")).isNull()
                            && !rs->Value(QStringLiteral("MoveValue")).isNull();
            c.oldQty = c.hasMovement ? number("MoveQty") : 0;
            c.oldValue = c.hasMovement ? number("MoveValue") : 0;
        }
        if (!logId.isNull())
            c.loggedId = std::max<qint64>(c.loggedId, logId.toLongLong());
    }
}

// The cost step of the goods of the bill (see stock_posting.h), once per goods: `costs` lists each
// goods with the number of its lines in the posting. The result is the one the step left when it
// ran after each line, every line seeing all lines of the bill: each run after the first starts
// from what the one before wrote, so the runs are repeated here on the numbers as read back, and
// only the last cost and log row are written. Throws VbError on a failure of the database.
void postCosts(DbTool &db, const clsOrder &order, std::vector<GoodsCost> &costs, StockUpdate stock)
{
    if (costs.empty())
        return;
    const QString &bill = order.Code;
    const QString lineTable = GetOrderDetailTable(order.OrderType());
    const bool countsLines = !lineTable.isEmpty() && !bill.isEmpty();
    const bool kept = countsLines && stock == StockUpdate::Kept && lineTable == QLatin1String("JXC_IOCKCJB");
    readCosts(db, order, costs, countsLines, kept);

    // Goods whose bill moves them no more and that have a log row: is the bill still their latest
    // cost-carrying one? Its own row is among them, so a missing answer is a failed query:
    // restoring nothing while the log row goes would lose the cost the bill found.
    std::vector<GoodsCost *> undone;
    for (GoodsCost &c : costs)
        if (c.found && c.lines == 0 && c.hasLog)
            undone.push_back(&c);
    QHash<qsizetype, qint64> latest;
    if (!undone.empty()) {
        const qsizetype n = qsizetype(undone.size());
        QVariantList params;
        for (qsizetype i = 0; i < n; ++i)
            params << i << undone[std::size_t(i)]->goods;
        PadRows(params, n, 2);
        const auto rs = open(db,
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
                fail(db);
    }

    QVariantList costRows;   // goods, cost
    QVariantList logUpdates; // log ID, cost after, order type, quantity, value
    QVariantList logInserts; // goods, bill, order type, cost before, cost after, quantity, value
    QVariantList logDeletes; // goods
    qsizetype undoneIndex = 0;
    for (GoodsCost &c : costs) {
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
        const double q = kept ? c.onHand - c.stockMoved
                              : firstNumber(*open(db,
                                                  QStringLiteral("SELECT SUM(Amount*IOType) AS SumAmount FROM v_cjkc"
                                                                 " WHERE CLCode = ? AND BillCode <> ?"),
                                                  {c.goods, bill}),
                                            QStringLiteral("SumAmount"));
        const double s = order.InOutType;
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
            logUpdates << c.loggedId << cost << order.OrderType() << moves << moved;
        else
            logInserts << c.goods << bill << order.OrderType() << firstBefore << cost << moves << moved;
    }

    // The writes go to a server together, in one round trip while the goods' locks are held.
    QList<DbUnprepared::Statement> writes;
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
    if (!logInserts.isEmpty()) {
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
                       QVariantList{bill} + logDeletes});
    }
    if (db.DBType == DbTool::PostgreSQL) {
        if (!writes.isEmpty() && !DbUnprepared::RunTogether(db, writes))
            fail(db);
    } else {
        for (const DbUnprepared::Statement &w : std::as_const(writes))
            execute(db, w.sql, w.params);
    }
}

// The goods of the lines, each once (compared without case, named as its first line names it),
// with the number of its lines.
std::vector<GoodsCost> goodsOf(const std::vector<clsMtl *> &lines)
{
    std::vector<GoodsCost> costs;
    QHash<QString, std::size_t> index;
    for (const clsMtl *line : lines) {
        const QString key = line->Code.toLower();
        const auto it = index.constFind(key);
        if (it != index.constEnd()) {
            ++costs[*it].passes;
            continue;
        }
        index.insert(key, costs.size());
        GoodsCost c;
        c.goods = line->Code;
        c.passes = 1;
        costs.push_back(c);
    }
    return costs;
}

// CalcMtlCostPrice for the goods of the lines, with the failure's text for the caller.
bool calcCosts(DbTool &db, const clsOrder &order, const std::vector<clsMtl *> &lines, QString *error,
               StockUpdate stock = StockUpdate::Recount)
{
    if (glngGoodsPriceCalcType == 0 || lines.empty())
        return true;
    try {
        Transaction trans(db);
        if (!trans.IsActive())
            fail(db);
        std::vector<GoodsCost> costs = goodsOf(lines);
        postCosts(db, order, costs, stock);
        if (!trans.Commit())
            fail(db);
        return true;
    } catch (const VbError &e) {
        logError(QStringLiteral("CalcMtlCostPrice"), QStringLiteral("cOrder"), e.Number, e.Description());
        if (error)
            *error = e.Description();
        return false;
    }
}

// The routines that default to the open account set; without one, what the connection's own
// routine would log and say.
DbTool *accountSet(const QString &proc, QString *error)
{
    if (gDbData)
        return gDbData.get();
    logError(proc, QStringLiteral("cOrder"), VbErr::NoObject, {});
    if (error)
        *error = mdlFile::ErrorDescription(VbErr::NoObject);
    return nullptr;
}

} // namespace

QStringList StockWarehouses(const clsOrder &order, const clsMtl &line)
{
    QStringList list;
    switch (order.OrderType()) {
    case 31: case 35: case 36: case 42: case 52: case 53: case 56:
        list << order.InCK;
        break;
    case 33: case 41: case 43: case 44: case 46: case 51:
        list << order.OutCK;
        break;
    case 57:
        list << order.InCK << order.OutCK;
        break;
    case 58:
        list << (order.ZZCXType != 0 ? order.OutCK : order.InCK);
        break;
    default:
        if (!order.InCK.isEmpty())
            list << order.InCK;
        if (!order.OutCK.isEmpty())
            list << order.OutCK;
        break;
    }
    // The line's own warehouse holds its movement: an assembly bill stores its lines at the
    // receiving warehouse while its type names the issuing one, so that row is recounted as well.
    const QString own = line.CKName.trimmed();
    const bool listed = std::any_of(list.cbegin(), list.cend(), [&](const QString &w) {
        return w.trimmed().compare(own, Qt::CaseInsensitive) == 0;
    });
    if (!own.isEmpty() && !listed)
        list << own;
    return list;
}

bool UpdateMtlStock(clsOrder &order, clsMtl &line, QString *error, StockUpdate stock)
{
    DbTool *db = accountSet(QStringLiteral("UpdateMtlStock"), error);
    return db && UpdateMtlStock(*db, order, line, error, stock);
}

namespace {

// UpdateMtlStock on each of the lines in turn, with the cost step once per goods (postCosts);
// `lineDone` hears of each line once its stock rows are recounted.
bool postStock(DbTool &db, clsOrder &order, const std::vector<clsMtl *> &lines, QString *error, StockUpdate stock,
               const std::function<void(int)> &lineDone = {})
{
    const int type = order.OrderType();
    try {
        // The production receipt takes its cost step before the recount, the purchase bills after.
        // Neither reads what the other writes (the cost step counts the stock from the movements,
        // or from rows the caller keeps), so each runs over all lines at once.
        if (type == 53 && !calcCosts(db, order, lines, error, stock))
            return false;
        for (int i = 0; i < int(lines.size()); ++i) {
            if (stock == StockUpdate::Recount)
                for (const QString &warehouse : StockWarehouses(order, *lines[std::size_t(i)]))
                    mdlMtl::UpdateCKKCRow(db, warehouse, *lines[std::size_t(i)]);
            if (lineDone)
                lineDone(i);
        }
        if (type == 31 || type == 33)
            return calcCosts(db, order, lines, error, stock);
        return true;
    } catch (const VbError &e) {
        if (error)
            *error = e.Description();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    return false;
}

std::vector<clsMtl *> linesOf(const MtlLines &lines)
{
    std::vector<clsMtl *> list;
    list.reserve(lines.size());
    for (const auto &line : lines)
        if (line)
            list.push_back(line.get());
    return list;
}

} // namespace

bool UpdateMtlStock(DbTool &db, clsOrder &order, clsMtl &line, QString *error, StockUpdate stock)
{
    return postStock(db, order, {&line}, error, stock);
}

bool UpdateLinesStock(DbTool &db, clsOrder &order, const MtlLines &lines, QString *error, StockUpdate stock)
{
    return postStock(db, order, linesOf(lines), error, stock);
}

bool CalcMtlCostPrice(DbTool &db, clsOrder &order, clsMtl &line)
{
    return calcCosts(db, order, {&line}, nullptr);
}

bool CalcMtlCostPrice(clsOrder &order, clsMtl &line)
{
    if (glngGoodsPriceCalcType == 0)
        return true;
    DbTool *db = accountSet(QStringLiteral("CalcMtlCostPrice"), nullptr);
    return db && calcCosts(*db, order, {&line}, nullptr);
}

bool UpdateOrderStock(clsOrder &order, const MtlLines &lines, StockUpdate stock)
{
    return OnAccountSet(QStringLiteral("UpdateOrderStock"), QStringLiteral("cMtl"),
                        [&](DbTool &db) { return UpdateOrderStock(db, order, lines, stock); });
}

bool UpdateOrderStock(DbTool &db, clsOrder &order, const MtlLines &lines, StockUpdate stock)
{
    Progress::On(QStringLiteral("开始删除数据"));
    const int n = int(lines.size());
    const bool ok = RunInTransaction(db, QStringLiteral("UpdateOrderStock"), QStringLiteral("cMtl"), [&](DbTool &) {
        // The progress counts every line handed over, those without a record too.
        std::vector<int> positions;
        std::vector<clsMtl *> list;
        for (int i = 0; i < n; ++i) {
            if (lines[std::size_t(i)]) {
                positions.push_back(i);
                list.push_back(lines[std::size_t(i)].get());
            }
        }
        QString error;
        const auto done = [&](int k) { Progress::Value(int(vb::CLng(double(positions[std::size_t(k)] + 1) * 100 / (n + 1)))); };
        if (!postStock(db, order, list, &error, stock, done))
            throw VbError(VbErr::DbFailure, error);
    });
    Progress::Off();
    return ok;
}

bool IsHasNextOrder(clsOrder &order, QString &text)
{
    if (gDbData)
        return IsHasNextOrder(*gDbData, order, text);
    text.clear();
    if (order.InOutType == 1 && order.OrderType() != 1 && glngGoodsPriceCalcType > 0)
        logError(QStringLiteral("IsHasNextOrder"), QStringLiteral("cOrder"), VbErr::NoObject,
                 mdlFile::ErrorDescription(VbErr::NoObject));
    Progress::Off();
    return false;
}

bool IsHasNextOrder(DbTool &db, clsOrder &order, QString &text)
{
    text.clear();
    bool found = false;
    try {
        if (order.InOutType == 1 && order.OrderType() != 1 && glngGoodsPriceCalcType > 0) {
            const auto rs = open(db,
                                 QStringLiteral("SELECT Code, OrderCaption FROM JXC_IOCK WHERE ID > ? ORDER BY ID LIMIT 1"),
                                 {order.ID});
            if (!rs->IsEOF()) {
                text += rs->Text(QStringLiteral("OrderCaption")) + QLatin1Char(':') + rs->Text(QStringLiteral("Code"));
                found = true;
            }
        }
        if (!text.isEmpty())
            text += QLatin1Char('\r')
                    + QStringLiteral("采用加权平均价计算方法，后面有相关的出入库单号，请先删除后面的出入库单号，"
                                     "才能修改本单的商品出入信息！");
    } catch (const VbError &e) {
        logError(QStringLiteral("IsHasNextOrder"), QStringLiteral("cOrder"), e.Number, e.Description());
    }
    Progress::Off();
    return found;
}

QList<qint64> StockLockKeys(const QList<QPair<QString, QString>> &pairs, QSet<qint64> *goodsKeys)
{
    // Stock rows and cost rows compare their codes and names without case, so the locks do too.
    QList<QPair<QString, QString>> keys;
    keys.reserve(pairs.size());
    for (const auto &[goods, warehouse] : pairs)
        keys.append({goods.toLower(), warehouse.trimmed().toLower()});
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    const QChar separator(0x1f);
    QList<qint64> locks;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto &[goods, warehouse] = keys.at(i);
        if (i == 0 || keys.at(i - 1).first != goods) {
            locks.append(AdvisoryKey(QStringLiteral("goods:") + goods));
            if (goodsKeys)
                goodsKeys->insert(locks.back());
        }
        locks.append(AdvisoryKey(QStringLiteral("stock:") + goods + separator + warehouse));
    }
    return locks;
}

bool LockStock(DbTool &db, const QList<QPair<QString, QString>> &pairs)
{
    if (db.DBType != DbTool::PostgreSQL)
        return true;
    if (AdvisoryLocks(db, StockLockKeys(pairs)))
        return true;
    logError(QStringLiteral("LockStock"), pairs.isEmpty() ? QString() : pairs.front().first, VbErr::DbFailure,
             db.LastError());
    return false;
}

} // namespace mdlJxc
