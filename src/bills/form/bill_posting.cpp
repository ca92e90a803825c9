#include "bills/form/bill_posting.h"
#include "bills/form/follow_up_bills.h"
#include "bills/form/posting_attempt.h"

#include "bills/engine/advisory_lock.h"
#include "bills/engine/cost_step.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/line_save.h"
#include "bills/engine/order_log.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/partner_totals.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/engine/stock_moves.h"
#include "bills/engine/stock_posting.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace BillPosting {

namespace {

using namespace detail;

const QString kModule = QStringLiteral("dlgOrder");
using StockPair = QPair<QString, QString>; // goods code, warehouse

bool isStockBill(int type) { return type >= 21 && type <= 59; }
bool isProductionBill(int type) { return type >= 4701 && type <= 4704; }
// Bill types whose lines move stock (money bills keep fee lines, which do not).
bool postsStock(int type) { return type > 10 && (type < 60 || isProductionBill(type)); }

// Key of a goods code or warehouse name as the database compares them (without case).
QString keyOf(const StockPair &p) { return p.first.toLower() + QLatin1Char('\x1f') + p.second.trimmed().toLower(); }

// The stock pairs a line of the bill moves, as the posting recounts them (the line's own
// warehouse `lineWarehouse` included).
void appendPairs(QList<StockPair> &pairs, const clsOrder &order, const QString &goods, const QString &lineWarehouse)
{
    for (const QString &w : mdlJxc::StockWarehouses(order, lineWarehouse))
        pairs.append({goods, w});
}

// The partner whose totals UpdateCrmInfoByOrder recounts for the bill: its table, code and name;
// an empty table for bill types without one.
struct Partner
{
    QString table;
    QString code;
    QString name;
};

Partner partnerOf(const clsOrder &order)
{
    switch (order.OrderType()) {
    case 31: case 33: case 71:
        return {QStringLiteral("Pub_Vender"), order.CustomerCode, order.Vender};
    case 41: case 42: case 48: case 81:
        return {QStringLiteral("Pub_Customer"), order.CustomerCode, order.Customer};
    default:
        return {};
    }
}

// Bill types whose posting takes the cost step: it reads the goods' stock in every warehouse and
// rewrites the goods' cost.
bool takesCostStep(int type) { return type == 31 || type == 33 || type == 53; }

// Whether a posting of `type` runs the cost step now: its type takes one and costing is on.
bool runsCostStep(int type) { return takesCostStep(type) && glngGoodsPriceCalcType != 0; }

// Whether no line names a source bill.
bool namesNoSource(const QStringList &sources)
{
    return std::all_of(sources.cbegin(), sources.cend(), [](const QString &c) { return c.isEmpty(); });
}

// Whether a bill's stock goes on the server in the few round trips of a plain posting: no line
// names a source bill (recounted one statement at a time) and every stock row has a warehouse
// (a row without one is recounted and deleted).
bool postsPlainly(const QStringList &sources, const QList<StockPair> &pairs)
{
    return namesNoSource(sources)
           && std::none_of(pairs.cbegin(), pairs.cend(), [](const StockPair &p) { return p.second.trimmed().isEmpty(); });
}

// The lines as the cost step takes them.
std::vector<clsMtl *> costStepLines(const MtlLines &lines)
{
    std::vector<clsMtl *> out;
    out.reserve(lines.size());
    for (const auto &line : lines)
        out.push_back(line.get());
    return out;
}

// The refusal of a bill whose goods `code` fails the outgoing stock check.
QString stockRefusal(const QString &code)
{
    return QStringLiteral("商品[") + code + QStringLiteral("]出库检查没有通过，单据没有保存");
}

// Every row the posting recounts from what is stored, locked in one global order: the stock rows
// (goods, then warehouse), then the partners' totals, then the source bills' executed amounts,
// each group sorted. A save takes its bill number and new IDs before these (the number lock is
// the number's own, the IDs are claimed without waiting), and an edit, delete or void takes its
// bill lock before them, so no two workstations wait on each other in a circle, and none moves a
// row from a state another is about to change. A bill of type `type` that takes no cost step
// holds its goods' locks in share mode: it moves only the stock rows of its own warehouses, each
// under its own lock, so such bills of one goods in different warehouses post side by side, while
// a cost step, which reads all the goods' rows, still waits for them and they for it.
// The keys in their order; `shared` gets those held in share mode.
QList<qint64> postingLockKeys(int type, const QList<StockPair> &pairs, const QList<const clsOrder *> &partners,
                              const QStringList &sources, QSet<qint64> &shared)
{
    QStringList keys;
    for (const clsOrder *order : partners) {
        if (!order)
            continue;
        const Partner p = partnerOf(*order);
        if (!p.table.isEmpty())
            keys << QStringLiteral("partner:") + p.table + p.code.toLower() + QLatin1Char('\x1f') + p.name.toLower();
    }
    keys.sort();
    keys.removeDuplicates();
    QStringList sourceKeys;
    for (const QString &code : sources)
        if (!code.isEmpty())
            sourceKeys << QStringLiteral("source:") + code.toLower();
    sourceKeys.sort();
    sourceKeys.removeDuplicates();
    keys << sourceKeys;
    QSet<qint64> goodsKeys;
    QList<qint64> locks = mdlJxc::StockLockKeys(pairs, &goodsKeys);
    // A stock row's lock is only ever taken after its goods' lock, so a goods held alone leaves
    // nobody to wait on its rows: their locks would cost the lock table a round of work each,
    // taken and released while the goods are held, for nothing.
    if (takesCostStep(type))
        locks.removeIf([&](qint64 key) { return !goodsKeys.contains(key); });
    for (const QString &key : keys)
        locks.append(mdlJxc::AdvisoryKey(key));
    shared = takesCostStep(type) ? QSet<qint64>() : goodsKeys;
    return locks;
}

bool lockPosting(DbTool &db, int type, const QList<StockPair> &pairs, const QList<const clsOrder *> &partners,
                 const QStringList &sources)
{
    if (db.DBType != DbTool::PostgreSQL)
        return true;
    // All in one round trip, in this order; a transaction not yet begun begins in it.
    QSet<qint64> shared;
    const QList<qint64> locks = postingLockKeys(type, pairs, partners, sources, shared);
    return locks.isEmpty() || DbUnprepared::RunTogether(db, {mdlJxc::AdvisoryLocksStatement(locks, shared)});
}

// Deletes the stock rows that a recount with an empty warehouse name made, among the goods of
// this posting only, so the statement touches no row another workstation is posting. The posting
// recounts only the pairs it moves, so only goods with a pair without a warehouse can have gained
// such a row; a posting without one sends no statement.
bool deleteRowsWithoutWarehouse(DbTool &db, const QList<StockPair> &pairs)
{
    QStringList goods;
    QSet<QString> seen;
    for (const StockPair &p : pairs) {
        if (p.second.trimmed().isEmpty() && !seen.contains(p.first.toLower())) {
            seen.insert(p.first.toLower());
            goods << p.first;
        }
    }
    for (const SqlInList &run : SqlInList::Runs(goods, 200))
        if (!db.Execute(QStringLiteral("DELETE FROM JXC_CKCJB WHERE (CKName = '' OR CKName IS NULL) AND CLCode IN (%1)")
                            .arg(run.Marks),
                        run.Values))
            return false;
    return true;
}

// One call of the line save: the sign and warehouse of its lines, by bill type, and the lines it
// stores (`product` marks the goods an assembly makes or takes apart).
struct Pass
{
    int sign;
    QString warehouse;
    int newIdFlag;
    MtlLines lines;
    bool product = false;
};

// The passes of the bill's goods lines `lines`; an assembly and dismantling bill with a
// `product` stores it in a pass of its own, moving the other way than its components.
std::vector<Pass> passesOf(clsOrder &o, const MtlLines &lines, const std::shared_ptr<clsMtl> &product = {})
{
    const int t = o.OrderType();
    std::vector<Pass> passes;
    if (t < 20)
        passes.push_back({o.InOutType, QString(), 0, lines});
    else if (t == 56) {
        o.InOutType = 1;
        passes.push_back({1, o.InCK, 0, lines});
    } else if (t == 57) {
        passes.push_back({-1, o.OutCK, 0, lines});
        passes.push_back({1, o.InCK, 1, lines});
    } else if (t == 58) {
        // Assembling takes the components out and brings the product in; dismantling the reverse.
        passes.push_back({o.ZZCXType != 0 ? 1 : -1, o.InCK, 0, lines});
        if (product)
            passes.push_back({o.ZZCXType != 0 ? -1 : 1, o.InCK, 1, {product}, true});
    } else if (isProductionBill(t))
        passes.push_back({o.InOutType, o.InCK, 0, lines});
    else
        passes.push_back({o.InOutType, o.InOutType == 1 ? o.InCK : o.OutCK, 0, lines});
    // Lines and stock rows keep warehouse names trimmed.
    for (Pass &p : passes)
        if (!p.warehouse.isNull())
            p.warehouse = p.warehouse.trimmed();
    return passes;
}

// The stock of the warehouse `warehouse` without this bill, per goods of `goods` (keyed as
// StockMoveKey gives): the stock row less `own`, the bill's movement the row holds now. Rows are
// read under the stock locks, where posting keeps them equal to their movements, so the check
// costs the bill's goods whatever history they have. A goods without a row, or whose lines carry
// the warehouse name with spaces around it, is counted from its movements. Throws VbError when a
// query fails.
QHash<QString, double> stockWithoutBill(DbTool &db, const QString &warehouse, const QStringList &goods,
                                        const mdlJxc::StockMoves &own, const QString &billCode)
{
    const QString w = warehouse.isNull() ? QStringLiteral("") : warehouse;
    std::vector<bool> recount;
    for (const QString &g : goods)
        recount.push_back(own.untrimmed.contains(mdlJxc::StockMoveKey(g, w)));
    // One statement for all the goods: the rows, and the movements of those without a row.
    const std::vector<mdlMtl::StockBeforeBill> stock = mdlMtl::ReadStockBeforeBill(db, w, goods, billCode, false, recount);
    QHash<QString, double> onHand;
    for (int i = 0; i < goods.size(); ++i) {
        const QString key = mdlJxc::StockMoveKey(goods.at(i), w);
        if (onHand.contains(key))
            continue;
        const mdlMtl::StockBeforeBill &s = stock[std::size_t(i)];
        onHand.insert(key, s.hasRow && !recount[std::size_t(i)] ? s.amount - own.quantity.value(key) : s.counted);
    }
    return onHand;
}

// The outgoing lines against the stock without this bill, each goods with the quantity of all its
// lines together (the per-line check before the save lets two lines of 5 pass with 8 on hand).
// `own` is the movement of the bill's stored lines that the stock rows hold. Goods kinds 1, 2 and
// 6 keep no stock. A goods that would go below zero gets the stock check's message, shown once,
// and `refusal` says so; false means a query failed.
bool recheckStock(DbTool &db, const clsOrder &order, const std::vector<Pass> &passes, const mdlJxc::StockMoves &own,
                  QString &refusal)
{
    struct Total
    {
        std::shared_ptr<clsMtl> line;
        double amount;
    };
    for (const Pass &pass : passes) {
        if (pass.sign != -1)
            continue;
        std::vector<Total> totals;
        for (const auto &line : pass.lines) {
            if (line->MtlType == 1 || line->MtlType == 2 || line->MtlType == 6)
                continue;
            const auto it = std::find_if(totals.begin(), totals.end(),
                                         [&](const Total &t) { return t.line->Code == line->Code; });
            if (it == totals.end())
                totals.push_back({line, line->Amount()});
            else
                it->amount += line->Amount();
        }
        QStringList goods;
        for (const Total &t : totals)
            goods << t.line->Code;
        const QHash<QString, double> stock = stockWithoutBill(db, pass.warehouse, goods, own, order.Code);
        for (const Total &t : totals) {
            const double onHand = stock.value(mdlJxc::StockMoveKey(t.line->Code, pass.warehouse));
            if (onHand - t.amount >= 0)
                continue;
            // The check itself words the message; it sees the summed quantity only here, where it
            // fails, so its limit warnings are not shown a second time.
            clsMtl summed = t.line->Clone();
            summed.SetAmount(t.amount);
            summed.BillCode = order.Code;
            mdlMtl::IsValidMtlExAt(db, pass.warehouse, summed, -1, onHand);
            refusal = stockRefusal(t.line->Code);
            return true;
        }
    }
    return true;
}

// What the stored lines `stored` of bill `code` (of type `type`) move. When the bill keeps its lines
// in the stock table, they are all the lines stored under its number there, read just now under
// the bill's lock: their movement is known without asking again. Another table's bill reads the
// stock table's lines of the number, which a stock bill sharing it may hold.
mdlJxc::StockMoves storedMoves(DbTool &db, int type, const QString &code, const MtlLines &stored)
{
    if (mdlJxc::GetOrderDetailTable(type) == QLatin1String("JXC_IOCKCJB") && !code.trimmed().isEmpty())
        return mdlJxc::LinesMoves(stored);
    return mdlJxc::ReadBillMoves(db, code);
}

// Delete and void share everything but the header statement.
QString removeFailText(bool voiding)
{
    return voiding ? QStringLiteral("单据作废失败：") : QStringLiteral("单据删除失败：");
}

// The end of a save: the material issue a receipt brings with it, when the account set asks for
// one, and the per-unit codes scanned for the lines. Both read what is stored, so the writes
// waiting in `last` for the COMMIT are sent before them. False stops the attempt.
bool finishSave(DbTool &db, clsOrder &order, const MtlLines &lines, const mdlJxc::AntiCodeRows *codes,
                QList<DbUnprepared::Statement> &last, QString &err)
{
    if (!last.isEmpty() && (codes || glngAutoBuildLLD == 1)) {
        if (!step(db, DbUnprepared::RunTogether(db, last), QStringLiteral("保存单据"), err))
            return false;
        last.clear();
    }
    QString issueWhy;
    if (!mdlJxc::AutoBuildMaterialIssue(db, order, lines, issueWhy)) {
        err = QStringLiteral("生成领料单失败：") + issueWhy;
        return false;
    }
    // An issue made from the bill posts against it and so raises its version; the bill, stored in
    // this same transaction, goes on from the version the save leaves.
    if (glngAutoBuildLLD == 1 && order.ID != 0) {
        const QString table = mdlJxc::GetOrderTable(order.OrderType());
        if (!table.isEmpty() && db.HasColumn(table, QStringLiteral("Version"))) {
            const QVariant version = db.Scalar(SqlName::Fill(QStringLiteral("SELECT Version FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}), {order.ID});
            if (!version.isValid() && !db.LastError().isEmpty())
                return step(db, false, QStringLiteral("读取单据版本"), err);
            order.Version = version.toInt();
        }
    }
    return !codes || step(db, mdlJxc::SaveDetail(db, *codes, order), QStringLiteral("保存防伪码"), err);
}

// The first writes of a delete (or, `voiding`, a void) of the stored bill `stored` on a server, in
// one round trip: the posting locks of its stock `pairs` and `sources`, the claim of the version
// it is at, the removal of its rows and, with `costs`, the cost step's read of its goods, taken
// into it. False with `err` set when the claim was refused (another workstation changed the bill)
// or a statement failed; the caller rolls back. On success the bill is at its version anew.
// Without `costs` nothing needs an answer: given `deferred`, the statements are appended there
// instead, for the caller to send with what follows, the claim as `raised`, which fails on the
// server when refused (the caller then asks `raised` for the refusal once it has rolled back).
bool removeInOneTrip(DbTool &db, clsOrder &stored, bool voiding, const QList<StockPair> &pairs,
                     const QStringList &sources, mdlJxc::CostStep *costs, QString &err,
                     QList<DbUnprepared::Statement> *deferred = nullptr, mdlVersion::RaisedClaim *raised = nullptr)
{
    const QString table = mdlJxc::GetOrderTable(stored.OrderType());
    QList<DbUnprepared::Statement> statements;
    QSet<qint64> shared;
    const QList<qint64> keys = postingLockKeys(stored.OrderType(), pairs, {&stored}, sources, shared);
    if (!keys.isEmpty())
        statements.append(mdlJxc::AdvisoryLocksStatement(keys, shared));
    const bool defer = deferred && raised && !costs;
    mdlVersion::SentClaim claim;
    if (defer) {
        if (stored.ID != 0 && !raised->Append(db, table, stored.ID, stored.Version, statements))
            return false;
    } else if (stored.ID != 0 && !claim.Append(db, table, stored.ID, stored.Version, statements)) {
        return false;
    }
    const QList<DbUnprepared::Statement> removal = mdlJxc::RemoveOrderStatements(stored, voiding);
    if (removal.isEmpty()) {
        err = QStringLiteral("单据类型没有单据表：%1").arg(stored.OrderType());
        return false;
    }
    statements.append(removal);
    // A voided bill's lines no longer count for the step.
    if (voiding)
        stored.FlagE = -1;
    if (defer) {
        deferred->append(statements);
        if (stored.ID != 0)
            stored.Version = int(raised->Done().Version);
        return true;
    }
    const int readAt = int(statements.size());
    if (costs)
        statements.append(costs->Read(db));
    if (!DbUnprepared::RunTogether(db, statements, [&](int statement, const QStringList &row) {
            if (costs && statement == readAt)
                costs->Take(row);
            else
                claim.Take(statement, row);
        }))
        return false;
    const mdlVersion::ClaimResult answer = claim.Answer(mdlVersion::Kind::Bill);
    if (answer.Outcome != mdlVersion::Claim::Done) {
        err = answer.Text;
        return false;
    }
    stored.Version = int(answer.Version);
    return true;
}

bool removeBill(DbTool &db, clsOrder &order, QString *message, bool voiding)
{
    const QString failText = removeFailText(voiding);
    const QString proc = voiding ? QStringLiteral("VoidBill") : QStringLiteral("DeleteBill");
    const int type = order.OrderType();
    const bool feeLines = type == 71 || type == 81;
    const bool relInfo = type == 31 || type == 33 || type == 41 || type == 42 || type == 51 || feeLines;

    QString why;
    // The last writes of an attempt, sent with its COMMIT.
    QList<DbUnprepared::Statement> last;
    // A refused claim sent without waiting for its answer is worded once its transaction has
    // rolled back, which only a transaction of the removal's own does at once.
    const bool ownTransaction = !db.InTransaction();
    for (int round = 1; round <= kAttempts; ++round) {
        clsOrder stored;
        last.clear();
        mdlVersion::RaisedClaim raised;
        const Outcome outcome = attempt(db, why, [&](QString &err) -> bool {
            // Nobody else edits, deletes or voids the bill while this reads and undoes it. The
            // stored lines are what stock, cost and the source bills were posted from.
            std::vector<std::shared_ptr<clsMtl>> mtls;
            std::vector<std::shared_ptr<clsFee>> fees;
            bool found = false;
            const bool read = feeLines ? lockAndReadStored(db, order, stored, found, fees, {}, false, err)
                                       : lockAndReadStored(db, order, stored, found, mtls, postedLineColumns(), false, err);
            if (!read)
                return false;
            if (!found) {
                err = QStringLiteral("单据不存在：") + order.Code;
                return false;
            }

            QList<StockPair> pairs;
            if (postsStock(type))
                for (const auto &m : mtls)
                    appendPairs(pairs, stored, m->Code, m->CKName);
            QStringList sources;
            for (const auto &m : mtls)
                sources << m->RelBillCode;
            for (const auto &f : fees)
                sources << f->RelBillCode;
            // What the bill's lines moved, so its stock rows lose exactly that. Only this bill's
            // lines count, which its own lock keeps as they are: known before the posting locks.
            mdlJxc::StockMoves moved;
            if (postsStock(type))
                moved = storedMoves(db, type, stored.Code, mtls);
            // On a server, what is left once the cost step has read needs no answer: the stock
            // rows (moved on the server by what the bill's lines move now, nothing, or recounted
            // when missing), the cost history, the per-unit codes and the partner's totals go with
            // the COMMIT. Not so for source bills, recounted from what is stored, nor for rows
            // without a warehouse, deleted once recounted.
            const bool together =
                db.DBType == DbTool::PostgreSQL && !feeLines && postsPlainly(sources, pairs);
            const clsOrder counted = stored;
            // A caller that read the bill (its ID known) removes only the version it read.
            if (order.ID != 0)
                stored.Version = order.Version;
            // The cost step of the goods the bill no longer moves, run once its rows are gone.
            const bool costed = postsStock(type) && runsCostStep(type) && !mtls.empty();
            const std::vector<clsMtl *> costLines = costStepLines(mtls);
            std::optional<mdlJxc::CostStep> costs;
            if (costed)
                costs.emplace(stored, costLines, mdlJxc::StockUpdate::ByCaller);
            if (together) {
                // Then the posting locks, the claim of the bill's version, the removal of its
                // rows and the cost step's read go in one round trip; a refused claim rolls back
                // what followed it. The log row goes with the COMMIT: one that fails fails the
                // removal. Without a cost step nothing of that needs an answer: it goes first of
                // what is sent with the COMMIT, the claim failing there when it is refused.
                if (!step(db,
                          removeInOneTrip(db, stored, voiding, pairs, sources, costed ? &*costs : nullptr, err,
                                          ownTransaction ? &last : nullptr, &raised),
                          voiding ? QStringLiteral("作废单据") : QStringLiteral("删除单据"), err))
                    return false;
                if (costed)
                    last.append(costs->Writes(db));
                if (glngAutoLog != 0
                    && !step(db,
                             mdlJxc::AddLogInfo(db, stored, voiding ? QStringLiteral("作废操作") : QStringLiteral("删除操作"),
                                                last),
                             QStringLiteral("记录操作日志"), err))
                    return false;
            } else {
                if (!step(db, lockPosting(db, type, pairs, {&stored}, sources), QStringLiteral("锁定库存"), err))
                    return false;
                const bool done = voiding ? mdlJxc::VoidOrder(db, stored) : mdlJxc::DelOrder(db, stored);
                if (!step(db, done, voiding ? QStringLiteral("作废单据") : QStringLiteral("删除单据"), err))
                    return false;
                if (postsStock(type) && !mtls.empty()
                    && !step(db, mdlJxc::UpdateOrderStock(db, stored, mtls, mdlJxc::StockUpdate::ByCaller),
                             QStringLiteral("重算库存"), err))
                    return false;
            }
            const auto write = [&](const QString &sql, const QVariantList &params) {
                if (!together)
                    return db.Execute(sql, params);
                last.append({sql, params});
                return true;
            };
            if (postsStock(type) && !mtls.empty()) {
                if (!together || !mdlJxc::BillStockStatements(db, pairs, moved, stored.Code, last)) {
                    // The removal waiting for the COMMIT goes first.
                    if (together && !costed && ownTransaction && !last.isEmpty()) {
                        if (!step(db, DbUnprepared::RunTogether(db, last), voiding ? QStringLiteral("作废单据") : QStringLiteral("删除单据"), err))
                            return false;
                        last.clear();
                    }
                    // A stock bill's lines are deleted or marked void now, so they move nothing;
                    // other tables' bills are read again.
                    const bool gone = mdlJxc::GetOrderDetailTable(type) == QLatin1String("JXC_IOCKCJB");
                    mdlJxc::ApplyStockMoves(db, pairs, moved,
                                            gone ? mdlJxc::StockMoves() : mdlJxc::ReadBillMoves(db, stored.Code));
                    if (!step(db, deleteRowsWithoutWarehouse(db, pairs), QStringLiteral("删除无仓库的库存"), err))
                        return false;
                }
            }
            // The cost history of a deleted bill goes whatever the costing setting: a bill later
            // stored under the same number must not start from the cost this one found.
            if (!voiding && (type == 31 || type == 33 || type == 53)
                && !step(db, write(QStringLiteral("DELETE FROM JXC_CostLog WHERE BillCode = ?"), {stored.Code}),
                         QStringLiteral("删除成本记录"), err))
                return false;
            // Its per-unit codes go with it: a bill later stored under the same number starts
            // without them, and they no longer count as received.
            if (!voiding
                && !step(db, write(QStringLiteral("DELETE FROM JXC_IOCKCJBAnti WHERE BillCode = ?"), {stored.Code}),
                         QStringLiteral("删除防伪码"), err))
                return false;
            // Without source bills, there is nothing more to recount.
            if (together && mdlJxc::CrmMoveStatements(&counted, voiding ? &stored : nullptr, last))
                return true;
            // A partner counted in full reads what is stored: what waits is sent first.
            if (!last.isEmpty()
                && !step(db, DbUnprepared::RunTogether(db, last), QStringLiteral("重算往来单位合计"), err))
                return false;
            last.clear();
            if (!step(db, mdlJxc::MoveCrmInfoByOrder(db, &counted, voiding ? &stored : nullptr),
                      QStringLiteral("重算往来单位合计"), err))
                return false;
            // Voided lines drop out of the executed sums as deleted ones do, so the source bills
            // are recounted after a void as well.
            if (relInfo) {
                if (!step(db, mdlJxc::UpdateRelOrderInfo(db, stored, mtls, fees), QStringLiteral("重算源单执行数量"), err))
                    return false;
            }
            return true;
        }, &last);
        if (outcome != Outcome::Done && raised.RefusedBy(why))
            why = raised.Refusal(db, mdlVersion::Kind::Bill);
        if (outcome == Outcome::Done) {
            if (voiding)
                order.FlagE = -1;
            order.Version = stored.Version;
            setMessage(message, {});
            return true;
        }
        if (outcome == Outcome::Failed)
            break;
    }
    if (mdlVersion::IsRefusal(why)) {
        setMessage(message, why);
        return false;
    }
    mdlFile::WriteErrLog(kModule, proc, order.Code, VbErr::DbFailure, why);
    setMessage(message, failText + why);
    return false;
}

} // namespace

bool SaveBill(clsOrder &order, int mode, const MtlLines &lines, QString *message, const mdlJxc::AntiCodeRows *codes)
{
    DbTool *db = accountSet(QStringLiteral("单据保存失败："), message);
    return db && SaveBill(*db, order, mode, lines, message, codes);
}

namespace {

// SaveBill, with the product of an assembly and dismantling bill (null for every other bill).
bool saveGoodsBill(DbTool &db, clsOrder &order, int mode, const MtlLines &rowLines, const std::shared_ptr<clsMtl> &product,
                   QString *message, const mdlJxc::AntiCodeRows *codes)
{
    const QString failText = QStringLiteral("单据保存失败：");
    if (!canSave(mode, failText, message))
        return false;
    const int type = order.OrderType();
    // Goods bills only: orders, stock bills and production bills. Bill type 54 keeps its lines
    // by a routine of its own.
    if (!((type > 0 && type < 20) || (isStockBill(type) && type != 54) || isProductionBill(type))) {
        setMessage(message, failText + QStringLiteral("此类单据没有商品明细"));
        return false;
    }

    // 1. Outgoing lines against the stock before this bill (negative stock, limits). The check
    //    shows its own message.
    //    A new stock bill on a server with one outgoing pass reads that stock in the round trip
    //    that claims its number instead of one of its own before the save, and an edited one in
    //    the round trip that takes the bill's lock; the check then says its messages once the save
    //    has ended, so no box waits for the user while the claim or lock is held.
    const QString checkedCode = order.Code;
    std::vector<Pass> checkedPasses;
    if (isStockBill(type)) {
        clsOrder probe = order;
        checkedPasses = passesOf(probe, rowLines, product);
    }
    const QString lineTable = mdlJxc::GetOrderDetailTable(type);
    // A bill of two passes (a transfer) reads it so only when no check under the posting locks
    // comes before: its locks are taken before its number.
    const auto out = [](const Pass &p) { return p.sign == -1; };
    const Pass *const checkedOut = std::count_if(checkedPasses.cbegin(), checkedPasses.cend(), out) == 1
                                       ? &*std::find_if(checkedPasses.cbegin(), checkedPasses.cend(), out)
                                       : nullptr;
    const bool mayFold = db.DBType == DbTool::PostgreSQL && checkedOut
                         && (checkedPasses.size() == 1 || glngAllowZeroKC != 0) && !order.Code.trimmed().isEmpty()
                         && lineTable == QLatin1String("JXC_IOCKCJB");
    const QStringList checkedGoods = mayFold ? mdlMtl::GoodsOfLines(checkedOut->lines) : QStringList();
    const bool foldCheck = mayFold && checkedGoods.size() <= mdlMtl::kStockChunk;
    QList<ui::Notice> heldNotices;
    std::vector<mdlMtl::StockBeforeBill> checkStock;
    bool checkRefused = false;
    // On a file set, the keys of the stock rows the check found: the moves take those rows by them.
    QHash<QString, qint64> fileCheckedRows;
    if (!foldCheck) {
        for (const Pass &pass : checkedPasses) {
            if (pass.sign != -1)
                continue;
            int failed = -1;
            std::vector<mdlMtl::StockBeforeBill> read;
            try {
                // A new bill has no stored lines to leave out of the stock.
                failed = mdlMtl::FirstInvalidMtl(db, pass.warehouse, pass.lines, -1, order.Code, mode == 3,
                                                 db.DBType == DbTool::SQLite ? &read : nullptr);
            } catch (const VbError &e) {
                // The stock could not be read at all (the connection is gone): nothing was checked.
                mdlFile::WriteErrLog(kModule, QStringLiteral("SaveBill"), order.Code, VbErr::DbFailure, e.Description());
                setMessage(message, failText + e.Description());
                return false;
            }
            if (failed >= 0) {
                setMessage(message, stockRefusal(pass.lines[std::size_t(failed)]->Code));
                return false;
            }
            if (!read.empty()) {
                const QStringList goods = mdlMtl::GoodsOfLines(pass.lines);
                for (qsizetype i = 0; i < goods.size() && std::size_t(i) < read.size(); ++i)
                    if (read[std::size_t(i)].hasRow)
                        fileCheckedRows.insert(mdlJxc::StockMoveKey(goods.at(i), pass.warehouse),
                                               read[std::size_t(i)].rowId);
            }
        }
    }

    // What a repeated run starts from: the bill and its lines as the window handed them over.
    MtlLines handed = rowLines;
    if (product)
        handed.push_back(product);
    const HandedOver restore(order, handed);

    const bool editing = mode == 3;
    const bool newStockBill = !editing && lineTable == QLatin1String("JXC_IOCKCJB");
    bool refused = false;
    // The last writes of an attempt, sent with its COMMIT.
    QList<DbUnprepared::Statement> last;
    const auto run = [&](QString &why) {
        last.clear();
        return attempt(db, why, [&](QString &err) -> bool {
            // The stored state of an edited bill: its header and lines as last posted, read once
            // nobody else can change them.
            clsOrder oldOrder;
            bool hadOld = false;
            std::vector<std::shared_ptr<clsMtl>> oldLines;
            std::unique_ptr<Recordset> storedRow;
            checkStock.assign(std::size_t(checkedGoods.size()), {});
            std::vector<bool> checkSeen(std::size_t(checkedGoods.size()), false);
            // The stock an edited bill's check reads leaves out the bill's stored lines.
            QList<DbUnprepared::Statement> editCheck;
            if (editing && foldCheck)
                editCheck << mdlMtl::StockBeforeBillStatement(db, checkedOut->warehouse, checkedGoods, checkedCode,
                                                              true);
            if (editing
                && !readForEdit(db, order, oldOrder, hadOld, oldLines, true, err, refused, postedLineColumns(), &storedRow,
                                editCheck, [&](int, const QStringList &row) {
                                    mdlMtl::TakeStockBeforeBill(row, true, checkStock, checkSeen);
                                }))
                return false;
            // A stocktake is stored as an inbound bill: its lines carry the difference to the book.
            if (type == 56)
                order.InOutType = 1;

            // 2. Every row this save recounts, locked in one order before anything is written.
            QList<StockPair> newPairs;
            if (postsStock(type)) {
                clsOrder probe = order;
                for (const Pass &pass : passesOf(probe, rowLines, product))
                    for (const auto &line : pass.lines)
                        appendPairs(newPairs, order, line->Code, pass.warehouse);
            }
            QList<StockPair> pairs = newPairs;
            if (postsStock(type))
                for (const auto &old : oldLines)
                    appendPairs(pairs, hadOld ? oldOrder : order, old->Code, old->CKName);
            QStringList sources;
            for (const auto &line : rowLines)
                sources << line->RelBillCode;
            for (const auto &old : oldLines)
                sources << old->RelBillCode;
            // What the bill's stored lines move now; the stock rows change by the difference
            // to what its lines move once stored anew.
            mdlJxc::StockMoves moved;
            std::vector<Pass> passes = passesOf(order, rowLines, product);
            const bool lockLate = passes.size() == 1;
            // The locks, then the outgoing lines again, now that no other workstation can move their
            // stock: one goods on several lines of the bill goes out as its summed quantity. The
            // check leaves out the bill's own stored lines, so it may come after they are written.
            const auto lockAndCheck = [&]() -> bool {
                if (!step(db, lockPosting(db, type, pairs, {&order, hadOld ? &oldOrder : nullptr}, sources),
                          QStringLiteral("锁定库存"), err))
                    return false;
                if (isStockBill(type) && glngAllowZeroKC == 0) {
                    // The stock rows still hold the movement the bill had before this save: read
                    // before its lines were written anew, or now, when nothing is written yet.
                    const mdlJxc::StockMoves own = lockLate ? moved : mdlJxc::ReadBillMoves(db, order.Code);
                    QString refusal;
                    if (!step(db, recheckStock(db, order, passes, own, refusal), QStringLiteral("检查库存"), err))
                        return false;
                    if (!refusal.isEmpty()) {
                        err = refusal;
                        refused = true;
                        return false;
                    }
                }
                return true;
            };
            // A bill stored in one pass writes its header and lines first and takes the locks
            // only for the posting, so workstations posting the same goods hold them briefly; a
            // transfer, stored in two passes that each post their lines, locks before it writes.
            // An edited transfer on a server without a stock check under the locks sends them in
            // the round trip that claims its version (see below), ahead of the claim.
            const bool editLocksSent = editing && !lockLate && db.DBType == DbTool::PostgreSQL && !lineTable.isEmpty()
                                       && !(isStockBill(type) && glngAllowZeroKC == 0);
            if (!lockLate && !editLocksSent && !lockAndCheck())
                return false;

            // A new bill whose rows are all in named warehouses, posted without a stock check or
            // source bills, needs no answer from the server under its locks but the cost step's
            // read: the locks, the stock moves (summed on the server from the lines just stored)
            // and that read go in one round trip, and the cost writes, the partners' locks and
            // totals go with the COMMIT. Without a cost step all of it goes with the COMMIT, one
            // round trip from taking the locks to releasing them.
            // With a stock check the locks and the check's read go first, in a round trip of their
            // own, and the rest with the COMMIT.
            const bool quick =
                lockLate && postsStock(type) && db.DBType == DbTool::PostgreSQL && !editing
                && postsPlainly(sources, pairs);
            // Such a bill's header and lines are not read before the stock moves: their inserts
            // wait to go in the same round trip as the first statements that read them. A new
            // transfer's header and log row, which nothing reads before its lines are stored, go
            // together in one round trip.
            QList<DbUnprepared::Statement> unsent;
            const bool twoPassNew = !lockLate && !editing && db.DBType == DbTool::PostgreSQL;
            QList<DbUnprepared::Statement> *defer = quick || twoPassNew ? &unsent : nullptr;

            // 3. The header.
            // The supplier's receipt date is stamped under the partner's lock, with its totals.
            const auto date = mdlJxc::SupplierDate::ByCaller;
            // A new bill stored in one pass claims its lines' new IDs with its number, in one
            // round trip on a server.
            const bool drawsIds =
                lockLate && !editing && !lineTable.isEmpty() && !rowLines.empty()
                && (passes.front().newIdFlag == 1
                    || std::any_of(rowLines.cbegin(), rowLines.cend(), [](const auto &line) { return line->ID < 0; }));
            // So does a new transfer on a server, for the lines of both its passes, when each of its
            // lines draws a new ID and none names a source bill: nothing reads its header, log row
            // or lines before the stock moves, which read them on the server, so all of them go
            // with the COMMIT.
            const bool transferTogether =
                twoPassNew && type == 57 && passes.size() == 2 && lineTable == QLatin1String("JXC_IOCKCJB")
                && !rowLines.empty() && namesNoSource(sources)
                && std::all_of(rowLines.cbegin(), rowLines.cend(), [](const auto &line) { return line->ID < 0; });
            mdlIndex::NewIdClaim lineIds(db, lineTable, int(rowLines.size()) * (transferTogether ? 2 : 1));
            const bool transferClaims = transferTogether && !lineIds.Statements().isEmpty();
            const bool claimsLines = (drawsIds || transferClaims) && !lineIds.Statements().isEmpty();
            // Such a bill's cost step reads its goods' master and log rows with its number: they
            // do not wait for its lines (the server sums those when it computes the step), and the
            // step then costs no round trip of its own.
            const bool costStep = quick && runsCostStep(type) && !rowLines.empty();
            const std::vector<clsMtl *> costLines = costStepLines(rowLines);
            // The steps below are made only for a bill that takes one: each copies the bill and
            // keys its goods, a cost on every save that takes none.
            std::optional<mdlJxc::CostStep> numberedCosts;
            if (costStep)
                numberedCosts.emplace(order, costLines, mdlJxc::StockUpdate::Kept);
            // The reads sent with the number's claim: the cost step's first, then the stock check's.
            mdlJxc::ClaimRead costRead;
            // Read for a number no header holds, which the claim makes sure of (the read counts
            // only then): such a number has no stored lines or cost-log rows to read.
            if (costStep)
                costRead.statements << numberedCosts->ReadNewBill(db);
            const int checkAt = int(costRead.statements.size());
            if (foldCheck && !editing)
                costRead.statements << mdlMtl::StockBeforeBillStatement(db, checkedOut->warehouse, checkedGoods,
                                                                         checkedCode, false);
            costRead.take = [&](int statement, const QStringList &row) {
                if (statement < checkAt)
                    numberedCosts->Take(row);
                else
                    mdlMtl::TakeStockBeforeBill(row, false, checkStock, checkSeen);
            };
            // An edit on a server sends the claim of its version and its header's change with the
            // check for later bills, the removal of its stored lines and the claim of its lines'
            // new IDs, in one round trip; its lines then wait to go with the locks and the stock
            // moves that read them, and its cost step's writes with the COMMIT (see below).
            // A transfer, whose locks are taken before this, sends the same round trip; its lines
            // then go pass by pass.
            const bool editTogether = editing && db.DBType == DbTool::PostgreSQL && !lineTable.isEmpty();
            QList<DbUnprepared::Statement> editBatch;
            mdlVersion::SentClaim editClaim;
            if (!step(db,
                      editTogether ? mdlJxc::EditOrder(db, order, date, std::move(storedRow), editBatch, editClaim)
                      : editing    ? mdlJxc::EditOrder(db, order, date, std::move(storedRow))
                      : mdlJxc::AddOrder(db, order, date, claimsLines ? &lineIds : nullptr, defer,
                                         costStep || foldCheck ? &costRead : nullptr),
                      QStringLiteral("保存单据表头"), err))
                return false;
            if (foldCheck) {
                // The stock before this bill, read with its number (or now, when it was not), or
                // with the edited bill's lock.
                if (!editing && !costRead.answered) {
                    try {
                        checkStock = mdlMtl::ReadStockBeforeBill(db, checkedOut->warehouse, checkedGoods,
                                                                 checkedCode, false);
                    } catch (const VbError &e) {
                        err = e.Description();
                        return false;
                    }
                }
                heldNotices.clear();
                const Pass &pass = *checkedOut;
                const int failed = mdlMtl::FirstInvalidMtlAt(pass.warehouse, pass.lines, -1, checkedCode, checkStock,
                                                             &heldNotices);
                if (failed >= 0) {
                    err = stockRefusal(pass.lines[std::size_t(failed)]->Code);
                    refused = checkRefused = true;
                    return false;
                }
            }
            std::optional<mdlIndex::NewIdClaim> editIds;
            if (editTogether && lockLate)
                editIds.emplace(db, lineTable, int(rowLines.size()));
            // Claimed before the lines go in only when every line draws a new ID: a line that keeps
            // its stored ID is in the table again before the highest one is read.
            const bool editClaims = editTogether && lockLate && !rowLines.empty() && !editIds->Statements().isEmpty()
                                    && (passes.front().newIdFlag == 1 || rowLines.front()->ID < 0);
            if (editTogether) {
                QList<DbUnprepared::Statement> batch = editBatch;
                const int nextAt = int(batch.size());
                // The posting locks sent first are no part of the claim's answers.
                int locksSent = 0;
                if (editLocksSent) {
                    QSet<qint64> shared;
                    const QList<qint64> keys =
                        postingLockKeys(type, pairs, {&order, hadOld ? &oldOrder : nullptr}, sources, shared);
                    if (!keys.isEmpty()) {
                        batch.prepend(mdlJxc::AdvisoryLocksStatement(keys, shared));
                        locksSent = 1;
                    }
                }
                DbUnprepared::Statement next;
                const bool checksNext = mdlJxc::NextOrderStatement(order, next);
                if (checksNext)
                    batch.append(next);
                batch.append({SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?"), {SqlName::Checked(lineTable)}),
                              {order.Code}});
                const int claimAt = int(batch.size()) - locksSent;
                if (editClaims)
                    batch.append(editIds->Statements());
                QString text;
                if (!step(db, DbUnprepared::RunTogether(db, batch, [&](int sent, const QStringList &row) {
                              const int statement = sent - locksSent;
                              if (statement < 0)
                                  return;
                              if (statement < nextAt)
                                  editClaim.Take(statement, row);
                              else if (checksNext && statement == nextAt)
                                  text = mdlJxc::NextOrderText(row.value(0), row.value(1));
                              else if (statement >= claimAt)
                                  editIds->Take(statement - claimAt, row);
                          }),
                          QStringLiteral("删除原有明细"), err))
                    return false;
                // Another workstation changed the bill since it was read: nothing of the edit stays.
                const mdlVersion::ClaimResult claimed = editClaim.Answer(mdlVersion::Kind::Bill);
                if (claimed.Outcome != mdlVersion::Claim::Done) {
                    err = claimed.Text;
                    return false;
                }
                if (!text.isEmpty()) {
                    // One transaction: the header goes back as well, nothing of the edit stays.
                    err = text;
                    refused = true;
                    return false;
                }
            } else if (editing) {
                QString text;
                if (mdlJxc::IsHasNextOrder(db, order, text)) {
                    // One transaction: the header goes back as well, nothing of the edit stays.
                    err = text;
                    refused = true;
                    return false;
                }
            }

            // A new stock bill has no stored lines yet: its header took a number no other header
            // of its table holds, and a stock bill's lines go with its header. A bill of another
            // table reads the stock lines stored under its number, which a stock bill sharing the
            // number may hold, so its movement stays as it was.
            // An edited bill's stored lines were read with its header.
            if (postsStock(type) && !(newStockBill && !order.Code.trimmed().isEmpty()))
                moved = editing ? storedMoves(db, type, order.Code, oldLines) : mdlJxc::ReadBillMoves(db, order.Code);

            // 4. The stored lines go; the line save appends the bill's lines anew.
            if (editing && !lineTable.isEmpty() && !editTogether) {
                if (!step(db, db.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?"), {SqlName::Checked(lineTable)}), {order.Code}),
                          QStringLiteral("删除原有明细"), err))
                    return false;
            }

            // 5. The lines, with their cost steps line by line.
            if (lockLate) {
                Pass &pass = passes.front();
                if (!step(db,
                          mdlJxc::StoreMtls(db, order, rowLines, pass.sign, pass.warehouse, pass.newIdFlag,
                                            claimsLines ? &lineIds : editClaims ? &*editIds : nullptr,
                                            editTogether ? &unsent : defer),
                          QStringLiteral("保存商品明细"), err))
                    return false;
            }
            // The stock rows move by the bill before its lines are posted, so the cost steps read
            // the stock on hand from them, exact under the locks.
            const auto posting = lockLate ? mdlJxc::StockUpdate::Kept : mdlJxc::StockUpdate::ByCaller;
            // Without a stock check under the locks nothing is read between taking them and
            // moving the stock rows: on a server both go in one round trip, which is one wait for
            // the server less while the locks are held.
            const bool locksWithMoves = lockLate && postsStock(type) && db.DBType == DbTool::PostgreSQL
                                        && !(isStockBill(type) && glngAllowZeroKC == 0);
            // Without source bills, whose locks come after the partners', the partners' totals are
            // locked only when they are written, after the stock: the global order stays, and
            // bills of one partner wait for each other only over that last write.
            const bool partnersLate =
                locksWithMoves && namesNoSource(sources);
            const bool checked = isStockBill(type) && glngAllowZeroKC == 0;
            // What the bill's lines move once stored anew, read before the locks.
            mdlJxc::StockMoves moving;
            QList<DbUnprepared::Statement> quickMoves;
            // A new stock bill's lines are all the stock lines of its number (see above): what they
            // move is known from them, as they were stored, without summing them on the server.
            const bool ownLines = newStockBill && !order.Code.trimmed().isEmpty();
            const mdlJxc::StockMoves own = ownLines ? mdlJxc::LinesMoves(rowLines) : mdlJxc::StockMoves();
            // The stock check read the keys of the rows it found: the moves take those rows by them.
            QHash<QString, qint64> checkedRows;
            if (foldCheck)
                for (qsizetype i = 0; i < checkedGoods.size(); ++i)
                    if (checkStock[std::size_t(i)].hasRow)
                        checkedRows.insert(mdlJxc::StockMoveKey(checkedGoods.at(i), checkedOut->warehouse),
                                           checkStock[std::size_t(i)].rowId);
            const bool quickPosting =
                quick && mdlJxc::BillStockStatements(db, pairs, moved, order.Code, quickMoves, ownLines ? &own : nullptr,
                                                     &checkedRows);
            // What waits is sent before the first statement that reads it.
            const auto sendUnsent = [&] {
                const bool sent = unsent.isEmpty() || DbUnprepared::RunTogether(db, unsent);
                unsent.clear();
                return step(db, sent, QStringLiteral("保存商品明细"), err);
            };
            // An edit's lines wait for the round trip that moves the stock by them, when there is one.
            const bool editWaits = editTogether && locksWithMoves;
            if (!quickPosting && !editWaits && !transferClaims && !sendUnsent())
                return false;
            // On a file set the stock table's lines of the number are the ones just stored (a
            // stored bill's went before), and the file keeps their quantities as given: their
            // movement is known without reading it back.
            const bool fileLines = db.DBType == DbTool::SQLite && lineTable == QLatin1String("JXC_IOCKCJB")
                                   && !order.Code.trimmed().isEmpty();
            // Otherwise, with the locks taken in the round trip that moves the stock rows, the
            // server sums the bill's lines as stored for the move, in that same round trip.
            QList<DbUnprepared::Statement> serverMoves;
            const bool movesOnServer = locksWithMoves && !quickPosting && !fileLines
                                       && mdlJxc::BillStockStatements(db, pairs, moved, order.Code, serverMoves);
            if (editWaits && !movesOnServer && !sendUnsent())
                return false;
            // The stored lines the edit takes off the bill or moves to another warehouse, each pair
            // once: posted again below with the bill as it was.
            std::vector<std::shared_ptr<clsMtl>> takenOff;
            if (editing && hadOld && postsStock(type)) {
                QSet<QString> posted;
                for (const StockPair &p : newPairs)
                    posted.insert(keyOf(p));
                for (const auto &old : oldLines) {
                    const QString key = keyOf({old->Code, old->CKName});
                    if (!posted.contains(key)) {
                        posted.insert(key);
                        takenOff.push_back(old);
                    }
                }
            }
            // An edit whose stock moves on the server in one round trip reads its cost step there
            // too, and its writes go with the COMMIT, when nothing after them reads the cost: no
            // line is taken off (its goods would be costed again) and no source bill is recounted.
            const bool editCosts =
                editWaits && movesOnServer && runsCostStep(type) && !rowLines.empty()
                && takenOff.empty()
                && namesNoSource(sources);
            std::optional<mdlJxc::CostStep> editCost;
            if (editCosts)
                editCost.emplace(order, costLines, mdlJxc::StockUpdate::Kept);
            // Such an edit of a bill type without a cost step, naming no source bill, reads nothing
            // after its stock moves (the lines it takes off post nothing more): its lines, the
            // locks and the moves go with the COMMIT.
            const bool editMovesLast = editWaits && movesOnServer && !takesCostStep(type) && postsPlainly(sources, pairs);
            if (lockLate && postsStock(type) && !quickPosting && !movesOnServer)
                moving = fileLines ? (ownLines ? own : mdlJxc::LinesMoves(rowLines)) : mdlJxc::ReadBillMoves(db, order.Code);
            QList<DbUnprepared::Statement> partnerLocks;
            if (partnersLate) {
                QSet<qint64> shared;
                const QList<qint64> keys =
                    postingLockKeys(type, {}, {&order, hadOld ? &oldOrder : nullptr}, {}, shared);
                if (!keys.isEmpty())
                    partnerLocks.append(mdlJxc::AdvisoryLocksStatement(keys, shared));
                // The supplier's receipt date goes with them, under its lock.
                partnerLocks.append(mdlJxc::SupplierDateStatements(order));
            }
            if (quickPosting) {
                // Everything but the cost writes is made before the locks are taken.
                QList<DbUnprepared::Statement> partners =
                    partnersLate ? partnerLocks : mdlJxc::SupplierDateStatements(order);
                const bool partnerMoves =
                    partnerOf(order).table.isEmpty() || mdlJxc::CrmMoveStatements(nullptr, &order, partners);
                // The cost step's figures of the bill's own lines, read before the locks: with
                // them the server computes the step in the round trip that takes the locks. Read
                // with the number, they need no round trip; read for a number the bill did not
                // keep, they are read again now.
                const bool numberedQuick = costStep && costRead.taken && numberedCosts->QuickAppliesBeforeLines();
                std::optional<mdlJxc::CostStep> ownCosts;
                if (costStep && !costRead.taken) {
                    ownCosts.emplace(order, costLines, mdlJxc::StockUpdate::Kept);
                    const int read = int(unsent.size());
                    unsent.append(ownCosts->Read(db));
                    const bool ran = DbUnprepared::RunTogether(db, unsent, [&](int statement, const QStringList &row) {
                        if (statement == read)
                            ownCosts->Take(row);
                    });
                    unsent.clear();
                    if (!step(db, ran, QStringLiteral("保存商品明细"), err))
                        return false;
                }
                QList<DbUnprepared::Statement> moves;
                if (checked) {
                    if (!sendUnsent() || !lockAndCheck())
                        return false;
                } else {
                    moves = unsent;
                    unsent.clear();
                    QSet<qint64> shared;
                    const QList<qint64> keys = postingLockKeys(type, pairs, {}, {}, shared);
                    if (!keys.isEmpty())
                        moves.append(mdlJxc::AdvisoryLocksStatement(keys, shared));
                }
                moves.append(quickMoves);
                if (numberedQuick) {
                    // The bill's movement of each goods is the lines' just stored.
                    moves.append(numberedCosts->QuickFromLines(costLines));
                    last = moves;
                } else if (costStep && !costRead.taken && ownCosts->QuickApplies()) {
                    moves.append(ownCosts->Quick());
                    last = moves;
                } else if (costStep) {
                    // Otherwise the step reads what it needs under the locks.
                    mdlJxc::CostStep costs(order, costLines, mdlJxc::StockUpdate::Kept);
                    const int read = int(moves.size());
                    moves.append(costs.Read(db));
                    if (!step(db, DbUnprepared::RunTogether(db, moves, [&](int statement, const QStringList &row) {
                                  if (statement == read)
                                      costs.Take(row);
                              }),
                              QStringLiteral("保存商品明细"), err))
                        return false;
                    last = costs.Writes(db);
                } else {
                    last = moves;
                }
                last.append(partners);
                if (!partnerMoves) {
                    // A partner counted in full reads what is stored: what waits is sent first.
                    if (!step(db, DbUnprepared::RunTogether(db, last), QStringLiteral("重算往来单位合计"), err)
                        || !step(db, mdlJxc::MoveCrmInfoByOrder(db, nullptr, &order), QStringLiteral("重算往来单位合计"),
                                 err))
                        return false;
                    last.clear();
                }
                return finishSave(db, order, rowLines, codes, last, err);
            }
            if (locksWithMoves) {
                QSet<qint64> shared;
                const QList<qint64> keys =
                    partnersLate ? postingLockKeys(type, pairs, {}, {}, shared)
                                 : postingLockKeys(type, pairs, {&order, hadOld ? &oldOrder : nullptr}, sources, shared);
                const DbUnprepared::Statement locks = mdlJxc::AdvisoryLocksStatement(keys, shared);
                if (movesOnServer) {
                    if (!keys.isEmpty())
                        serverMoves.prepend(locks);
                    // An edit's lines go first, its cost step's read last.
                    serverMoves = unsent + serverMoves;
                    unsent.clear();
                    const int readAt = int(serverMoves.size());
                    if (editCosts)
                        serverMoves.append(editCost->Read(db));
                    if (editMovesLast)
                        last.append(serverMoves);
                    else if (!step(db, DbUnprepared::RunTogether(db, serverMoves, [&](int statement, const QStringList &row) {
                                  if (editCosts && statement == readAt)
                                      editCost->Take(row);
                              }),
                              QStringLiteral("重算库存"), err))
                        return false;
                } else {
                    mdlJxc::ApplyStockMoves(db, pairs, moved, moving, keys.isEmpty() ? nullptr : &locks);
                }
            } else if (lockLate) {
                if (!lockAndCheck())
                    return false;
                if (postsStock(type))
                    mdlJxc::ApplyStockMoves(db, pairs, moved, moving, nullptr,
                                            fileCheckedRows.isEmpty() ? nullptr : &fileCheckedRows);
            }
            if (editCosts) {
                last.append(editCost->Writes(db));
            } else if (lockLate) {
                if (!step(db, mdlJxc::PostMtls(db, order, rowLines, posting), QStringLiteral("保存商品明细"), err))
                    return false;
            }
            // Such a transfer's passes store their lines with the IDs claimed with its number, the
            // second pass's after the first's, and leave their rows to go with the COMMIT.
            for (std::size_t p = 0; transferClaims && p < passes.size(); ++p) {
                Pass &pass = passes[p];
                const bool first = p == 0;
                const int firstId = first ? 0 : rowLines.back()->ID + 1;
                if (!step(db,
                          mdlJxc::StoreMtls(db, order, pass.lines, pass.sign, pass.warehouse, pass.newIdFlag,
                                            first ? &lineIds : nullptr, &unsent, firstId),
                          QStringLiteral("保存商品明细"), err)
                    || !step(db, mdlJxc::PostMtls(db, order, pass.lines, mdlJxc::StockUpdate::ByCaller),
                             QStringLiteral("保存商品明细"), err))
                    return false;
            }
            for (Pass &pass : lockLate || transferClaims ? std::vector<Pass>() : passes) {
                if (!step(db,
                          mdlJxc::SaveMtls(db, order, pass.lines, pass.sign, pass.warehouse, pass.newIdFlag,
                                           mdlJxc::StockUpdate::ByCaller),
                          QStringLiteral("保存商品明细"), err))
                    return false;
                // The product's row is told from the components by its mark.
                if (pass.product
                    && !step(db,
                             db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET IsZZCX = 1 WHERE ID = ?"), {SqlName::Checked(lineTable)}),
                                        {pass.lines.front()->ID}),
                             QStringLiteral("保存组装商品"), err))
                    return false;
            }

            // 6. What the edit took off the bill: stock of pairs no longer posted, source bills no
            //    longer named.
            if (editing) {
                // Lines taken off the bill, or moved to another warehouse, are posted again with
                // the bill as it was: the goods' cost goes back to what the bill found (their stock
                // rows lose the lines' movement below).
                for (const auto &old : takenOff) {
                    QString error;
                    if (!step(db, mdlJxc::UpdateMtlStock(db, oldOrder, *old, &error, posting), QStringLiteral("重算库存"),
                              err)) {
                        if (!error.isEmpty())
                            err = error;
                        return false;
                    }
                }
                QSet<QString> named;
                for (const auto &line : rowLines)
                    if (!line->RelBillCode.isEmpty())
                        named.insert(line->RelBillCode);
                for (const auto &old : oldLines) {
                    if (old->RelBillCode.isEmpty() || named.contains(old->RelBillCode))
                        continue;
                    named.insert(old->RelBillCode);
                    if (!step(db, mdlJxc::UpdateRelOrderExec(db, old->RelBillCode, type, old->RelOrderType, &order),
                              QStringLiteral("重算源单执行数量"), err)
                        || !step(db, mdlJxc::UpdateRelOrderFlag(db, old->RelBillCode, old->RelOrderType),
                                 QStringLiteral("重算源单状态"), err))
                        return false;
                }
            }
            if (postsStock(type)) {
                // A server sums what the lines stored in both passes move in the statement that
                // moves the rows.
                QList<DbUnprepared::Statement> moves;
                if (!lockLate && mdlJxc::BillStockStatements(db, pairs, moved, order.Code, moves)) {
                    // A transfer's rows waiting for the COMMIT go with the moves that read them.
                    if (transferClaims) {
                        last.append(unsent);
                        last.append(moves);
                        unsent.clear();
                    } else if (!step(db, DbUnprepared::RunTogether(db, moves), QStringLiteral("重算库存"), err)) {
                        return false;
                    }
                } else if (!lockLate) {
                    if (transferClaims && !sendUnsent())
                        return false;
                    mdlJxc::ApplyStockMoves(db, pairs, moved, mdlJxc::ReadBillMoves(db, order.Code));
                }
                if (!step(db, deleteRowsWithoutWarehouse(db, pairs), QStringLiteral("删除无仓库的库存"), err))
                    return false;
            }

            // 7. Partner totals move by the bill (the former partner's too, when the edit changed it).
            //    The supplier's receipt date is stamped under its lock: here, or with the lock
            //    taken late, together with the totals.
            if (!partnersLate
                && !step(db, mdlJxc::StampSupplierDate(db, order), QStringLiteral("更新供应商最近收货日期"), err))
                return false;
            // The partners' locks taken late and their totals moved by the bill need no answer:
            // on a server they go with the COMMIT.
            if (partnersLate && db.DBType == DbTool::PostgreSQL
                && mdlJxc::CrmMoveStatements(hadOld ? &oldOrder : nullptr, &order, partnerLocks)) {
                last.append(partnerLocks);
            } else if (transferClaims && partnerLocks.isEmpty() && partnerOf(order).table.isEmpty()) {
                // A transfer counts for no partner: its rows and moves stay waiting for the COMMIT.
            } else {
                // A partner counted in full reads what is stored, under locks taken after the
                // stock's: the edit's moves (or a transfer's rows and moves) waiting for the
                // COMMIT go first.
                if ((editMovesLast || transferClaims) && !last.isEmpty()) {
                    if (!step(db, DbUnprepared::RunTogether(db, last), QStringLiteral("重算库存"), err))
                        return false;
                    last.clear();
                }
                if (!step(db, mdlJxc::MoveCrmInfoByOrder(db, hadOld ? &oldOrder : nullptr, &order, partnerLocks),
                          QStringLiteral("重算往来单位合计"), err))
                    return false;
            }
            return finishSave(db, order, rowLines, codes, last, err);
        }, &last);
    };
    const bool saved = saveInAttempts(kModule, QStringLiteral("SaveBill"), order.Code, failText, message, refused, run, restore);
    if (checkRefused) {
        // The lines keep what the check found, as when it ran before the save.
        QList<ui::Notice> again;
        const Pass &pass = *checkedOut;
        mdlMtl::FirstInvalidMtlAt(pass.warehouse, pass.lines, -1, checkedCode, checkStock, &again);
    }
    for (const ui::Notice &notice : heldNotices)
        ui::Tell(notice.Text, notice.Style, notice.Title);
    return saved;
}

} // namespace

bool SaveBill(DbTool &db, clsOrder &order, int mode, const MtlLines &rowLines, QString *message,
              const mdlJxc::AntiCodeRows *codes)
{
    return saveGoodsBill(db, order, mode, rowLines, nullptr, message, codes);
}

bool SaveAssembly(DbTool &db, clsOrder &order, int mode, const MtlLines &components,
                  const std::shared_ptr<clsMtl> &product, QString *message)
{
    // A product without a goods code is no product: the components are stored alone.
    const bool named = product && !product->Code.trimmed().isEmpty();
    return saveGoodsBill(db, order, mode, components, named ? product : nullptr, message, nullptr);
}

bool SaveAssembly(clsOrder &order, int mode, const MtlLines &components, const std::shared_ptr<clsMtl> &product,
                  QString *message)
{
    DbTool *db = accountSet(QStringLiteral("单据保存失败："), message);
    return db && SaveAssembly(*db, order, mode, components, product, message);
}

bool DeleteBill(DbTool &db, clsOrder &order, QString *message)
{
    return removeBill(db, order, message, false);
}

bool DeleteBill(clsOrder &order, QString *message)
{
    DbTool *db = accountSet(removeFailText(false), message);
    return db && DeleteBill(*db, order, message);
}

bool VoidBill(DbTool &db, clsOrder &order, QString *message)
{
    return removeBill(db, order, message, true);
}

bool VoidBill(clsOrder &order, QString *message)
{
    DbTool *db = accountSet(removeFailText(true), message);
    return db && VoidBill(*db, order, message);
}

} // namespace BillPosting
