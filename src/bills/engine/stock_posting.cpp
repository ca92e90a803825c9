/*
 * Posts a bill's lines to stock and cost. The public routines hand their lines as pointers to
 * postStock, which recounts the stock rows of each line's warehouses and runs calcCosts before or
 * after that, depending on the bill type. postStock opens no transaction around these steps;
 * UpdateOrderStock supplies one, while callers of UpdateMtlStock and UpdateLinesStock bring their
 * own if the steps must stand or fall together. Overloads without a DbTool work on the open
 * account set in gDbData. The remaining routines serve the start of a save: the settings
 * statement, the locks, which must be held before rows are written, and the search for a later
 * bill.
 */
#include "bills/engine/stock_posting.h"

#include "bills/engine/advisory_lock.h"
#include "bills/engine/cost_step.h"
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

// CalcMtlCostPrice for the goods of the lines, with the failure's text for the caller.
bool calcCosts(DbTool &db, const clsOrder &order, const std::vector<clsMtl *> &lines, QString *error,
               StockUpdate stock = StockUpdate::Recount)
{
    // Nothing to cost counts as success, so callers can pass an empty list or call with average
    // costing off without testing first.
    if (glngGoodsPriceCalcType == 0 || lines.empty())
        return true;
    try {
        Transaction trans(db);
        if (!trans.IsActive())
            ThrowDbFailure(db);
        // One CostStep takes all the lines together, which is what lets it run once per goods;
        // `stock` tells it where to read the quantity on hand.
        CostStep(order, lines, stock).Run(db);
        if (!trans.Commit())
            ThrowDbFailure(db);
        return true;
    } catch (const VbError &e) {
        // The failure is logged here under CalcMtlCostPrice, so callers only pass the text on.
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
    return StockWarehouses(order, line.CKName);
}

// Type 31 with InCK "A" and a line stored in "C" gives A, C. Type 57 with InCK "A", OutCK "B" and
// a line in " b " gives just A, B, because the comparison trims and ignores case. The names from
// the bill go into the list untrimmed; only the line's own name is trimmed.
QStringList StockWarehouses(const clsOrder &order, const QString &lineWarehouse)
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
    // This type names a single warehouse, and ZZCXType decides which: the issuing one when it is
    // not 0, the receiving one otherwise.
    case 58:
        list << (order.ZZCXType != 0 ? order.OutCK : order.InCK);
        break;
    // Unlike the types above, the others skip an empty name, so the list can come out empty when
    // the line has no warehouse either.
    default:
        if (!order.InCK.isEmpty())
            list << order.InCK;
        if (!order.OutCK.isEmpty())
            list << order.OutCK;
        break;
    }
    // The line's own warehouse holds its movement: an assembly bill stores its lines at the
    // receiving warehouse while its type names the issuing one, so that row is recounted as well.
    const QString own = lineWarehouse.trimmed();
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
    // A null account set stops here with false; accountSet has already logged it and filled
    // `error`.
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
        // With ByCaller or Kept no row is recounted, but the loop still runs so that `lineDone`
        // hears of each line.
        for (int i = 0; i < int(lines.size()); ++i) {
            if (stock == StockUpdate::Recount)
                for (const QString &warehouse : StockWarehouses(order, *lines[std::size_t(i)]))
                    mdlMtl::UpdateCKKCRow(db, warehouse, *lines[std::size_t(i)]);
            if (lineDone)
                lineDone(i);
        }
        // Types 31 and 33 take their result from the cost step; for other types the recount alone
        // decides.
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

// The pointers are borrowed from `lines`, which must outlive the list and not be changed while it
// is in use.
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
    // Tested before the account set is asked for, so with costing off a missing account set is
    // neither logged nor a failure.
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
        // Holds only the lines with a record; `positions` keeps, at the same index, where each
        // stood in `lines`.
        std::vector<clsMtl *> list;
        for (int i = 0; i < n; ++i) {
            if (lines[std::size_t(i)]) {
                positions.push_back(i);
                list.push_back(lines[std::size_t(i)].get());
            }
        }
        QString error;
        // With three lines of which the second has no record, n is 3 and the calls give 1 * 100 /
        // 4 = 25 and 3 * 100 / 4 = 75. Dividing by n + 1 keeps the value below 100 and the divisor
        // above zero.
        const auto done = [&](int k) { Progress::Value(int(vb::CLng(double(positions[std::size_t(k)] + 1) * 100 / (n + 1)))); };
        // The lambda returns nothing, so the throw is what tells RunInTransaction that the posting
        // failed.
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
    // The same condition as in NextOrderStatement, so a missing account set is logged only for a
    // bill that would have been checked; keep the two in step.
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
        DbUnprepared::Statement next;
        // A bill that takes no such check sends no query and leaves `text` empty.
        if (NextOrderStatement(order, next)) {
            const auto rs = OpenOrThrow(db, next.sql, next.params);
            if (!rs->IsEOF()) {
                text = NextOrderText(rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("OrderCaption")));
                found = true;
            }
        }
    } catch (const VbError &e) {
        logError(QStringLiteral("IsHasNextOrder"), QStringLiteral("cOrder"), e.Number, e.Description());
    }
    Progress::Off();
    return found;
}

bool NextOrderStatement(const clsOrder &order, DbUnprepared::Statement &statement)
{
    if (!(order.InOutType == 1 && order.OrderType() != 1 && glngGoodsPriceCalcType > 0))
        return false;
    // Later means a higher ID, not a later date, and the nearest one is reported: for bill 40 with
    // 38, 43 and 51 stored, the row returned is 43.
    statement = {QStringLiteral("SELECT Code, OrderCaption FROM JXC_IOCK WHERE ID > ? ORDER BY ID LIMIT 1"), {order.ID}};
    return true;
}

QString NextOrderText(const QString &code, const QString &caption)
{
    return caption + QLatin1Char(':') + code + QLatin1Char('\r')
           + QStringLiteral("采用加权平均价计算方法，后面有相关的出入库单号，请先删除后面的出入库单号，"
                            "才能修改本单的商品出入信息！");
}

// The pairs (G2, Main), (g1, " Shop ") and (G1, main) become g1/main, g1/shop, g2/main, and give
// five locks in this order: goods g1, its two stock rows, goods g2, its one stock row.
QList<qint64> StockLockKeys(const QList<QPair<QString, QString>> &pairs, QSet<qint64> *goodsKeys)
{
    // Stock rows and cost rows compare their codes and names without case, so the locks do too.
    QList<QPair<QString, QString>> keys;
    keys.reserve(pairs.size());
    for (const auto &[goods, warehouse] : pairs)
        keys.append({goods.toLower(), warehouse.trimmed().toLower()});
    // The sort does three jobs: it fixes the order shared by all callers, brings duplicates
    // together for std::unique, which drops only neighbours, and groups each goods so the loop
    // below can spot its first pair.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    // Keeps goods "ab" in warehouse "c" from forming the same text as goods "a" in warehouse "bc".
    const QChar separator(0x1f);
    QList<qint64> locks;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto &[goods, warehouse] = keys.at(i);
        // The goods' cost row is locked once, ahead of its first warehouse.
        if (i == 0 || keys.at(i - 1).first != goods) {
            locks.append(AdvisoryKey(QStringLiteral("goods:") + goods));
            if (goodsKeys)
                goodsKeys->insert(locks.back());
        }
        locks.append(AdvisoryKey(QStringLiteral("stock:") + goods + separator + warehouse));
    }
    return locks;
}

QString SaveSettings(const DbTool &db)
{
    if (db.DBType != DbTool::PostgreSQL)
        return {};
    // The `true` in each set_config limits the setting to the current transaction, so the
    // statement has to run inside the one it is meant for.
    return QStringLiteral("SELECT set_config('plan_cache_mode', 'force_generic_plan', true),"
                          " set_config('random_page_cost', '1.1', true), set_config('enable_bitmapscan', 'off', true)");
}

bool LockStock(DbTool &db, const QList<QPair<QString, QString>> &pairs)
{
    if (db.DBType != DbTool::PostgreSQL)
        return true;
    if (AdvisoryLocks(db, StockLockKeys(pairs)))
        return true;
    // The log entry names the first goods as context; the test is needed because front() must not
    // be called on an empty list.
    logError(QStringLiteral("LockStock"), pairs.isEmpty() ? QString() : pairs.front().first, VbErr::DbFailure,
             db.LastError());
    return false;
}

} // namespace mdlJxc
