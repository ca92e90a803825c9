#include "bills/editing/hotel_stock.h"

#include "bills/editing/hotel_bills.h"
#include "bills/engine/stock_posting.h"
#include "bills/model/cls_mtl.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QPair>
#include <QSet>

namespace mdlHotel {

namespace {

void run(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        mdlJxc::ThrowDbFailure(db);
}

std::unique_ptr<Recordset> open(DbTool &db, const QString &sql, const QVariantList &values)
{
    auto rs = db.OpenRecordset(sql, values);
    if (!rs)
        mdlJxc::ThrowDbFailure(db);
    return rs;
}

// One goods line of the bill as it leaves stock.
struct Outgoing
{
    QString code;
    QString name;
    QString unit;
    double amount = 0;
    double originPrice = 0;
    double agio = 1;
    double cjPrice = 0;
    double price = 0;
    double sumP = 0;
    double cost = 0;
};

} // namespace

QString ConsumptionWarehouse(DbTool &db, const QString &wanted)
{
    const QString own = wanted.trimmed();
    if (!own.isEmpty())
        return own;
    const auto rs = open(db, QStringLiteral("Select Name From JXC_CK Where Name Is Not Null And Name <> '' Order By OrderNo, ID"), {});
    return rs->MoveFirst() ? rs->Text(QStringLiteral("Name")).trimmed() : QString();
}

void PostConsumptionStock(DbTool &db, const QString &billCode, const QString &warehouse, const QString &moment,
                          const QString &user)
{
    if (billCode.isEmpty())
        return;
    // What the bill moved before: those rows are counted again once its lines are gone.
    QList<QPair<QString, QString>> pairs;
    QSet<QString> seen;
    const auto addPair = [&](const QString &code, const QString &ck) {
        const QString key = code.toLower() + QLatin1Char('\x1f') + ck.toLower();
        if (!code.isEmpty() && !ck.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            pairs.append({code, ck});
        }
    };
    {
        const auto before = open(db,
                                 QStringLiteral("Select Distinct CLCode, CKName From JXC_IOCKCJB Where BillCode = ? And RelOrderType = ?"),
                                 {billCode, kDeskStockType});
        for (bool more = before->MoveFirst(); more && !before->IsEOF(); more = before->MoveNext())
            addPair(before->Text(QStringLiteral("CLCode")), before->Text(QStringLiteral("CKName")).trimmed());
    }

    // The goods lines of the bill: only codes the goods list holds as stock goods, never a room,
    // seat, technician or timed room, nor the top-up line.
    std::vector<Outgoing> lines;
    if (!warehouse.trimmed().isEmpty()) {
        const auto rs = open(db,
                             QStringLiteral("Select X.CLCode, X.CLName, X.Amount, X.OriginPrice, X.Agio, X.CJPrice, X.Price, X.SumP, "
                                            "G.Unit As GoodsUnit, G.CostPrice As GoodsCost From Hotel_XFMX As X "
                                            "Join Pub_CJB As G On G.Code = X.CLCode "
                                            "Where X.BillCode = ? And Coalesce(X.IsRoom, 0) = 0 "
                                            "And Coalesce(X.MtlType, 0) Not In (1, 2, 6) And Coalesce(G.MtlType, 0) Not In (1, 2, 6) "
                                            "And (X.CLName Is Null Or X.CLName <> ?) Order By X.OrderNo, X.ID"),
                             {billCode, MinConsumeName()});
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            Outgoing o;
            o.code = rs->Text(QStringLiteral("CLCode"));
            o.name = rs->Text(QStringLiteral("CLName"));
            o.unit = rs->Text(QStringLiteral("GoodsUnit"));
            o.amount = rs->Number(QStringLiteral("Amount"));
            o.originPrice = rs->Number(QStringLiteral("OriginPrice"));
            o.agio = rs->Number(QStringLiteral("Agio"));
            o.cjPrice = rs->Number(QStringLiteral("CJPrice"));
            o.price = rs->Number(QStringLiteral("Price"));
            o.sumP = rs->Number(QStringLiteral("SumP"));
            o.cost = rs->Number(QStringLiteral("GoodsCost"));
            if (o.amount == 0)
                continue;
            lines.push_back(o);
            addPair(o.code, warehouse.trimmed());
        }
    }
    if (pairs.isEmpty())
        return;
    if (!mdlJxc::LockStock(db, pairs))
        mdlJxc::ThrowDbFailure(db);

    run(db, QStringLiteral("Delete From JXC_IOCKCJB Where BillCode = ? And RelOrderType = ?"), {billCode, kDeskStockType});
    run(db, QStringLiteral("Delete From JXC_IOCK Where Code = ? And OrderType = ?"), {billCode, kDeskStockType});
    if (!lines.empty()) {
        const QString ck = warehouse.trimmed();
        double total = 0;
        int orderNo = 0;
        for (const Outgoing &o : lines) {
            total += o.sumP;
            run(db,
                QStringLiteral("Insert Into JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Unit, Amount, "
                               "OriginPrice, Agio, CJPrice, Price, SumP, CostPrice, RelBillCode, RelOrderType, XFDate, BillMan, "
                               "EditFlag) Values (?, ?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {mdlIndex::GetNewID(db, QStringLiteral("JXC_IOCKCJB")), billCode, ++orderNo, ck, o.code, o.name, o.unit, o.amount,
                 o.originPrice, o.agio, o.cjPrice, o.price, o.sumP, o.cost, billCode, kDeskStockType,
                 moment, user});
        }
        run(db,
            QStringLiteral("Insert Into JXC_IOCK (ID, OrderType, Code, RelBillCode, OrderCaption, InOutType, OutCK, TotalPrice, "
                           "BillMan, BillDate, CheckFlag, FlagE) Values (?, ?, ?, ?, ?, -1, ?, ?, ?, ?, 1, 0)"),
            {mdlIndex::GetNewID(db, QStringLiteral("JXC_IOCK")), kDeskStockType, billCode, billCode, QStringLiteral("消费"), ck,
             total, user, moment});
    }
    for (const auto &[code, ck] : std::as_const(pairs)) {
        clsMtl goods;
        goods.Code = code;
        mdlMtl::UpdateCKKCRow(db, ck, goods);
    }
}

} // namespace mdlHotel
