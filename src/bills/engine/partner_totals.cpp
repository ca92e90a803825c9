#include "bills/engine/partner_totals.h"

#include "bills/model/cls_order.h"
#include "bills/engine/engine_run.h"
#include "bills/engine/row_lookups.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/sys_databases.h"
#include "fields/member_grades.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

namespace mdlJxc {

namespace {


// The way of payment that marks a bill or settlement paid from the stored-value card.
const QString kCardPaid = QStringLiteral("储值卡扣除");

void exec(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError());
}

// One side of the partner books: where its partners live, which bills make up what is owed and
// which bills pay it, and the sign that turns the stock direction of its goods bills into debt.
struct Side
{
    const char *partners;
    const char *nameColumn; // the partner's name on the bill header
    const char *goodsBills;
    const char *moneyBills;
    int sign;
};

const Side kSupplier{"Pub_Vender", "Vender", "(OrderType = 31 OR OrderType = 33)", "OrderType = 71", 1};
const Side kCustomer{"Pub_Customer", "Customer", "(OrderType = 41 OR OrderType = 48 OR OrderType = 42)",
                     "OrderType = 81", -1};

const Side *sideOf(int orderType)
{
    switch (orderType) {
    case 31:
    case 33:
    case 71:
        return &kSupplier;
    case 41:
    case 42:
    case 48:
    case 81:
        return &kCustomer;
    default:
        return nullptr;
    }
}

// The bills of one partner (code and name bound in that order) that count in its totals.
QString partnerCondition(const Side &side)
{
    return SqlName::Fill(QStringLiteral(" AND CustomerCode = ? AND %1 = ?"), {SqlName::Checked(QLatin1String(side.nameColumn))})
           + (glngDBVer > 10 ? QStringLiteral(" AND FlagE > -1") : QString());
}

// A partner's books: its table, code and name on a bill.
struct PartnerKey
{
    const Side *side;
    QString code;
    QString name;
    bool operator==(const PartnerKey &o) const { return side == o.side && code == o.code && name == o.name; }
};

PartnerKey partnerOf(const clsOrder &order, const Side *side)
{
    return {side, order.CustomerCode, side == &kSupplier ? order.Vender : order.Customer};
}

bool isGoodsBill(int type)
{
    return type == 31 || type == 33 || type == 41 || type == 42 || type == 48;
}

// What a goods bill adds to its partner's TotalJE, as UpdateCrmInfoByOrder sums it.
double goodsShare(const clsOrder &order, const Side *side)
{
    if (glngDBVer > 10 && order.FlagE <= -1)
        return 0;
    return side->sign * order.TotalPrice * order.InOutType;
}

// The sum over a table that may be missing from the account set (a missing one counts 0).
double optionalSum(DbTool &db, const QString &table, const QString &expression, const QString &condition,
                   const QVariantList &params)
{
    return db.HasTable(table) ? GetSumByWhere(db, table, expression, condition, params) : 0;
}

bool crmMoves(const clsOrder *before, const clsOrder *after, QList<DbUnprepared::Statement> &writes, bool paidApart);

} // namespace

bool UpdateCrmInfoByOrder(const clsOrder &order)
{
    if (!sideOf(order.OrderType()))
        return true;
    return OnAccountSet(QStringLiteral("UpdateCrmInfoByOrder"), order.Code,
                        [&](DbTool &db) { return UpdateCrmInfoByOrder(db, order); });
}

bool UpdateCrmInfoByOrder(DbTool &db, const clsOrder &order)
{
    const Side *side = sideOf(order.OrderType());
    if (!side)
        return true;
    return RunInTransaction(db, QStringLiteral("UpdateCrmInfoByOrder"), order.Code, [&](DbTool &) {
        const QString name = side == &kSupplier ? order.Vender : order.Customer;
        const QString partner = partnerCondition(*side);
        // Both sums are taken inside the one statement that writes them; the bill conditions are
        // this file's own SQL text.
        exec(db,
             SqlName::Fill(QStringLiteral("UPDATE %1 SET TotalJE = B.Owed, TotalYSFMoney = P.Paid, TotalWSFMoney = B.Owed - P.Paid"
                                          " FROM (SELECT ? * COALESCE(SUM(TotalPrice*InOutType), 0) AS Owed FROM JXC_IOCK WHERE "),
                           {SqlName::Checked(QLatin1String(side->partners))})
                 + QLatin1String(side->goodsBills) + partner
                 + QStringLiteral(") AS B, (SELECT COALESCE(SUM(TotalPrice), 0) AS Paid FROM JXC_SFB WHERE ")
                 + QLatin1String(side->moneyBills) + partner + QStringLiteral(") AS P WHERE Code = ? AND Name = ?"),
             {side->sign, order.CustomerCode, name, order.CustomerCode, name, order.CustomerCode, name});
    });
}

bool MoveCrmInfoByOrder(const clsOrder *before, const clsOrder *after)
{
    const clsOrder *any = after ? after : before;
    if (!any)
        return true;
    return OnAccountSet(QStringLiteral("UpdateCrmInfoByOrder"), any->Code,
                        [&](DbTool &db) { return MoveCrmInfoByOrder(db, before, after); });
}

bool MoveCrmInfoByOrder(DbTool &db, const clsOrder *before, const clsOrder *after,
                        const QList<DbUnprepared::Statement> &first)
{
    const auto goods = [](const clsOrder *o) { return !o || isGoodsBill(o->OrderType()); };
    const clsOrder *any = after ? after : before;
    if (!first.isEmpty() && (!goods(before) || !goods(after) || !any)
        && !RunInTransaction(db, QStringLiteral("UpdateCrmInfoByOrder"), any ? any->Code : QString(), [&](DbTool &) {
               if (!DbUnprepared::RunTogether(db, first))
                   throw VbError(VbErr::DbFailure, db.LastError());
           }))
        return false;
    if (!goods(before) || !goods(after)) {
        // Payments and receipts (and a bill that changed its kind) are counted in full.
        bool ok = true;
        for (const clsOrder *o : {before, after})
            if (o)
                ok = UpdateCrmInfoByOrder(db, *o) && ok;
        return ok;
    }
    if (!any)
        return true;
    return RunInTransaction(db, QStringLiteral("UpdateCrmInfoByOrder"), any->Code, [&](DbTool &) {
        QList<DbUnprepared::Statement> writes = first;
        crmMoves(before, after, writes, db.DBType == DbTool::SQLite);
        if (first.isEmpty()) {
            for (const DbUnprepared::Statement &w : std::as_const(writes))
                exec(db, w.sql, w.params);
        } else if (!DbUnprepared::RunTogether(db, writes)) {
            throw VbError(VbErr::DbFailure, db.LastError());
        }
    });
}

namespace {

// The writes of CrmMoveStatements. With `paidApart` the money paid is a subquery of its own in
// each place it is used instead of a joined row: SQLite then runs it once as a constant instead of
// building and scanning a one-row table for the join, and the stored values are the same.
bool crmMoves(const clsOrder *before, const clsOrder *after, QList<DbUnprepared::Statement> &writes, bool paidApart)
{
    const auto goods = [](const clsOrder *o) { return !o || isGoodsBill(o->OrderType()); };
    if (!goods(before) || !goods(after))
        return false;
    QList<QPair<PartnerKey, double>> moves;
    const auto add = [&](const clsOrder *o, double factor) {
        if (!o)
            return;
        const Side *side = sideOf(o->OrderType());
        const PartnerKey key = partnerOf(*o, side);
        const double share = factor * goodsShare(*o, side);
        for (auto &m : moves) {
            if (m.first == key) {
                m.second += share;
                return;
            }
        }
        moves.append({key, share});
    };
    add(after, 1);
    add(before, -1);
    for (const auto &[key, delta] : moves) {
        // The money paid is summed over the partner's payments, which are few beside its goods
        // bills, inside the statement that writes it; what is owed follows from both.
        if (paidApart) {
            const QString paid = QStringLiteral("(SELECT COALESCE(SUM(TotalPrice), 0) FROM JXC_SFB WHERE ")
                                 + QLatin1String(key.side->moneyBills) + partnerCondition(*key.side) + QLatin1Char(')');
            writes.append({SqlName::Fill(QStringLiteral("UPDATE %1 SET TotalJE = COALESCE(TotalJE, 0) + ?, TotalYSFMoney = "),
                                         {SqlName::Checked(QLatin1String(key.side->partners))})
                               + paid + QStringLiteral(", TotalWSFMoney = COALESCE(TotalJE, 0) + ? - ") + paid
                               + QStringLiteral(" WHERE Code = ? AND Name = ?"),
                           {delta, key.code, key.name, delta, key.code, key.name, key.code, key.name}});
            continue;
        }
        writes.append({SqlName::Fill(QStringLiteral("UPDATE %1 SET TotalJE = COALESCE(TotalJE, 0) + ?, TotalYSFMoney = P.Paid,"
                                                    " TotalWSFMoney = COALESCE(TotalJE, 0) + ? - P.Paid"
                                                    " FROM (SELECT COALESCE(SUM(TotalPrice), 0) AS Paid FROM JXC_SFB WHERE "),
                                     {SqlName::Checked(QLatin1String(key.side->partners))})
                           + QLatin1String(key.side->moneyBills) + partnerCondition(*key.side)
                           + QStringLiteral(") AS P WHERE Code = ? AND Name = ?"),
                       {delta, delta, key.code, key.name, key.code, key.name}});
    }
    return true;
}

} // namespace

bool CrmMoveStatements(const clsOrder *before, const clsOrder *after, QList<DbUnprepared::Statement> &writes)
{
    return crmMoves(before, after, writes, false);
}

namespace {

// The member's totals on `on`, or on the open account set when it is null.
bool memberTotals(DbTool *on, const QString &table, int memberID, const QString &code)
{
    const QString which = table.toLower();
    bool done = true;
    if (which == u"mem_pay" || which == u"jxc_iock" || which == u"hotel_sfb") {
        const auto body = [&](DbTool &db) {
            const QString byMember = QStringLiteral("ObjID = ?");
            const QString payments = QStringLiteral("Mem_Pay");
            const QString bills = QStringLiteral("JXC_IOCK");
            const QString outbound = QStringLiteral("-1*TotalPrice*InOutType");

            const double paidIn = optionalSum(db, payments, QStringLiteral("JFValue"), byMember, {memberID});
            const double consumed = GetSumByWhere(db, bills, outbound, byMember, {memberID});
            const double fromCard = GetSumByWhere(db, bills, outbound, byMember + QStringLiteral(" AND SKMode = ?"),
                                                  {memberID, kCardPaid});
            // The front desk's settlements count by card number: all of them as consumption, those
            // paid from the card also as card spending, which the balance gives back. A deposit the
            // settlement keeps (one not refunded) pays its part of the bill, so the card pays only
            // what is left of it.
            const QString settlements = QStringLiteral("Hotel_SFB");
            const double desk = optionalSum(db, settlements, QStringLiteral("TotalPrice"), QStringLiteral("CustomerCode = ?"), {code});
            const double deskCard = optionalSum(db, settlements,
                                                QStringLiteral("CASE WHEN TotalPrice > COALESCE(YJMoney, 0) "
                                                               "THEN TotalPrice - COALESCE(YJMoney, 0) ELSE 0 END"),
                                                QStringLiteral("CustomerCode = ? AND SKMode = ?"), {code, kCardPaid});
            const double points =
                optionalSum(db, payments, QStringLiteral("JF"), byMember, {memberID})
                + GetSumByWhere(db, bills, QStringLiteral("-1*TotalJF"), byMember + QStringLiteral(" AND OrderType = 47"),
                                {memberID})
                + GetSumByWhere(db, bills, QStringLiteral("TotalJF"), byMember + QStringLiteral(" AND OrderType = 46"),
                                {memberID});

            exec(db, QStringLiteral("UPDATE Member SET TotalJE = ?, TotalJF = ?, TotalXF = ?, TotalXFCZK = ? WHERE ID = ?"),
                 {paidIn - fromCard - deskCard, points, consumed + desk, fromCard + deskCard, memberID});
            // No grade for the points is no failure; a grade that could not be written is.
            if (!mdlSystem::UpdateMemGrade(db, memberID, points) && !db.LastError().isEmpty())
                throw VbError(VbErr::DbFailure, db.LastError());
        };
        done = on ? RunInTransaction(*on, QStringLiteral("UpdateMemberTotals"), QStringLiteral("cOrder"), body)
                  : RunInTransaction(QStringLiteral("UpdateMemberTotals"), QStringLiteral("cOrder"), body);
    }
    Progress::Off();
    return done;
}

} // namespace

bool UpdateMemberTotals(const QString &table, int memberID, const QString &code)
{
    return memberTotals(nullptr, table, memberID, code);
}

bool UpdateMemberTotals(DbTool &db, const QString &table, int memberID, const QString &code)
{
    return memberTotals(&db, table, memberID, code);
}

bool UpdateMemberTotal(DbTool &db, const QString &table, const QString &code)
{
    const auto member = db.OpenRecordset(QStringLiteral("SELECT ID FROM Member WHERE Code = ?"), {code});
    if (!member) {
        mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("UpdateMemberTotal"), code, VbErr::DbFailure, db.LastError());
        return false;
    }
    if (!member->MoveFirst())
        return true;
    return memberTotals(&db, table, int(member->Number(QStringLiteral("ID"))), code);
}

QStringList PostedColumns(const QString &table)
{
    if (table.compare(QLatin1String(kCustomer.partners), Qt::CaseInsensitive) == 0
        || table.compare(QLatin1String(kSupplier.partners), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("TotalJE"), QStringLiteral("TotalYSFMoney"), QStringLiteral("TotalWSFMoney")};
    if (table.compare(QLatin1String("Member"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("TotalJE"), QStringLiteral("TotalJF"), QStringLiteral("TotalXF"), QStringLiteral("TotalXFCZK")};
    return {};
}

} // namespace mdlJxc
