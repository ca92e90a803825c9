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
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <algorithm>
#include <memory>

namespace mdlJxc {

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

// The cost step of one goods after this bill; throws VbError on a failure of the database.
void postCost(DbTool &db, const clsOrder &order, const clsMtl &line, StockUpdate stock)
{
    const QString &goods = line.Code;
    const QString &bill = order.Code;

    // The cost the bill found when it first moved the goods, and the movement it last applied,
    // when it has moved the goods before.
    const auto logged = open(db,
                             QStringLiteral("SELECT ID, CostBefore, MoveQty, MoveValue FROM JXC_CostLog"
                                            " WHERE CLCode = ? AND BillCode = ? ORDER BY ID"),
                             {goods, bill});
    const bool hasLog = !logged->IsEOF();
    const double loggedBefore = firstNumber(*logged, QStringLiteral("CostBefore"));
    const bool hasMovement = hasLog && !logged->Value(QStringLiteral("MoveQty")).isNull()
                             && !logged->Value(QStringLiteral("MoveValue")).isNull();
    const double oldQty = hasMovement ? firstNumber(*logged, QStringLiteral("MoveQty")) : 0;
    const double oldValue = hasMovement ? firstNumber(*logged, QStringLiteral("MoveValue")) : 0;
    qint64 loggedId = 0;
    for (logged->MoveFirst(); !logged->IsEOF(); logged->MoveNext())
        loggedId = std::max<qint64>(loggedId, logged->Value(QStringLiteral("ID")).toLongLong());

    // The goods' cost and the bill's movement of the goods (all its stored lines of the goods that
    // are not voided) in one statement; with stock rows the caller keeps exact, the stock on hand in
    // all warehouses too.
    const QString lineTable = GetOrderDetailTable(order.OrderType());
    const bool countsLines = !lineTable.isEmpty() && !bill.isEmpty();
    const bool kept = countsLines && stock == StockUpdate::Kept && lineTable == QLatin1String("JXC_IOCKCJB");
    QString sql = QStringLiteral("SELECT G.CostPrice");
    QVariantList params;
    if (kept) {
        sql += QStringLiteral(", (SELECT SUM(K.Amount) FROM JXC_CKCJB AS K WHERE K.CLCode = ?) AS OnHand");
        params << goods;
    }
    if (countsLines) {
        sql += QStringLiteral(", M.N, M.Q, M.V, M.S FROM Pub_CJB AS G,"
                              " (SELECT count(*) AS N, SUM(Amount) AS Q, SUM(Amount * CostPrice) AS V,"
                              " SUM(Amount * IOType) AS S FROM %1 WHERE BillCode = ? AND CLCode = ?"
                              " AND COALESCE(EditFlag, 0) <> -1) AS M")
                   .arg(lineTable);
        params << bill << goods;
    } else {
        sql += QStringLiteral(" FROM Pub_CJB AS G");
    }
    sql += QStringLiteral(" WHERE G.Code = ?");
    params << goods;
    const auto master = open(db, sql, params);
    if (master->IsEOF()) {
        // Nothing keeps a cost for goods without a master row; the stock posting stands.
        logError(QStringLiteral("CalcMtlCostPrice"), QStringLiteral("cOrder"), VbErr::DbFailure,
                 QStringLiteral("商品不存在：") + goods);
        return;
    }
    const double current = firstNumber(*master, QStringLiteral("CostPrice"));
    const int lines = countsLines ? int(firstNumber(*master, QStringLiteral("N"))) : 0;
    const double quantity = countsLines ? firstNumber(*master, QStringLiteral("Q")) : 0;
    const double value = countsLines ? firstNumber(*master, QStringLiteral("V")) : 0;
    // What the lines move in the stock rows (by each line's direction).
    const double stockMoved = countsLines ? firstNumber(*master, QStringLiteral("S")) : 0;

    if (lines == 0) {
        // The bill moves the goods no more (deleted, voided, or the goods left the bill). Its cost
        // goes back only while no later bill has averaged on top of it.
        if (!hasLog)
            return;
        // The bill's own row is among them, so a missing answer is a failed query: restoring nothing
        // while the log row goes would lose the cost the bill found.
        const QVariant newest = db.Scalar(QStringLiteral("SELECT MAX(ID) FROM JXC_CostLog WHERE CLCode = ?"), {goods});
        if (!newest.isValid() || newest.isNull())
            fail(db);
        const qint64 latest = newest.toLongLong();
        if (latest == loggedId)
            execute(db, QStringLiteral("UPDATE Pub_CJB SET CostPrice = ? WHERE Code = ?"), {loggedBefore, goods});
        execute(db, QStringLiteral("DELETE FROM JXC_CostLog WHERE CLCode = ? AND BillCode = ?"), {goods, bill});
        return;
    }

    // The quantity on hand in all warehouses without any movement of this bill: the stock rows less
    // what the bill moves, or else summed from every movement of the goods.
    const double q = kept ? firstNumber(*master, QStringLiteral("OnHand")) - stockMoved
                          : firstNumber(*open(db,
                                              QStringLiteral("SELECT SUM(Amount*IOType) AS SumAmount FROM v_cjkc"
                                                             " WHERE CLCode = ? AND BillCode <> ?"),
                                              {goods, bill}),
                                        QStringLiteral("SumAmount"));
    const double s = order.InOutType;
    const double moves = s * quantity;
    const double moved = s * value;

    // What the stock without this bill is worth. A bill saved again takes the movement it applied
    // last out of today's cost, so bills posted after it keep their share; a log row from before
    // the movement was kept starts from the cost the bill found, as it always did.
    const double before = hasLog ? loggedBefore : current;
    double worth = q * before;
    if (hasMovement)
        worth = current * (q + oldQty) - oldValue;
    double cost;
    if (moves > 0 && q <= 0)
        cost = value / quantity; // nothing (or less) on hand: the goods cost what this bill paid
    else if (q + moves == 0)
        cost = hasMovement ? current : before;
    else
        cost = (worth + moved) / (q + moves);

    execute(db, QStringLiteral("UPDATE Pub_CJB SET CostPrice = ? WHERE Code = ?"), {cost, goods});
    if (hasLog)
        execute(db, QStringLiteral("UPDATE JXC_CostLog SET CostAfter = ?, OrderType = ?, MoveQty = ?, MoveValue = ?"
                                   " WHERE ID = ?"),
                {cost, order.OrderType(), moves, moved, loggedId});
    else
        execute(db,
                QStringLiteral("INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter, MoveQty,"
                               " MoveValue) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {goods, bill, order.OrderType(), before, cost, moves, moved});
}

// CalcMtlCostPrice with the failure's text for the caller.
bool calcCost(DbTool &db, clsOrder &order, clsMtl &line, QString *error, StockUpdate stock = StockUpdate::Recount)
{
    if (glngGoodsPriceCalcType == 0)
        return true;
    try {
        Transaction trans(db);
        if (!trans.IsActive())
            fail(db);
        postCost(db, order, line, stock);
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

bool UpdateMtlStock(DbTool &db, clsOrder &order, clsMtl &line, QString *error, StockUpdate stock)
{
    const int type = order.OrderType();
    try {
        // The production receipt takes its cost step before the recount, the purchase bills after.
        if (type == 53 && !calcCost(db, order, line, error, stock))
            return false;
        if (stock == StockUpdate::Recount)
            for (const QString &warehouse : StockWarehouses(order, line))
                mdlMtl::UpdateCKKCRow(db, warehouse, line);
        if (type == 31 || type == 33)
            return calcCost(db, order, line, error, stock);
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

bool CalcMtlCostPrice(DbTool &db, clsOrder &order, clsMtl &line)
{
    return calcCost(db, order, line, nullptr);
}

bool CalcMtlCostPrice(clsOrder &order, clsMtl &line)
{
    if (glngGoodsPriceCalcType == 0)
        return true;
    DbTool *db = accountSet(QStringLiteral("CalcMtlCostPrice"), nullptr);
    return db && calcCost(*db, order, line, nullptr);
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
        for (int i = 0; i < n; ++i) {
            QString error;
            if (lines[std::size_t(i)] && !UpdateMtlStock(db, order, *lines[std::size_t(i)], &error, stock))
                throw VbError(VbErr::DbFailure, error);
            Progress::Value(int(vb::CLng(double(i + 1) * 100 / (n + 1))));
        }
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

QList<qint64> StockLockKeys(const QList<QPair<QString, QString>> &pairs)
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
        if (i == 0 || keys.at(i - 1).first != goods)
            locks.append(AdvisoryKey(QStringLiteral("goods:") + goods));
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
