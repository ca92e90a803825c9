#include "bills/editing/hotel_stock.h"

#include "bills/editing/hotel_bills.h"
#include "bills/engine/stock_moves.h"
#include "bills/engine/stock_posting.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/db_row.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <QList>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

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

bool isWholeNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return !v.isNull();
    default:
        return false;
    }
}

// The first of `numbers` when, in order, each is one more than the one before (no number twice);
// nothing otherwise, and for none.
std::optional<qint64> runOfNumbers(std::vector<qint64> numbers)
{
    if (numbers.empty())
        return std::nullopt;
    std::sort(numbers.begin(), numbers.end());
    // The largest number has no successor: met twice it is a number twice, not a run (and one
    // more than it would overflow).
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i - 1] == std::numeric_limits<qint64>::max() || numbers[i] != numbers[i - 1] + 1)
            return std::nullopt;
    return numbers.front();
}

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
    // What the bill moved before, per goods and warehouse: its rows move by the difference once
    // the lines are rewritten, so the save reads the bill's own lines and the kept stock rows,
    // never the goods' whole history.
    QList<QPair<QString, QString>> pairs;
    QSet<QString> seen;
    const auto addPair = [&](const QString &code, const QString &ck) {
        const QString key = code.toLower() + QLatin1Char('\x1f') + ck.toLower();
        if (!code.isEmpty() && !ck.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            pairs.append({code, ck});
        }
    };
    // Both reads go straight through the engine, without a row set: their texts and numbers are
    // taken as a row set gives them (a null as empty or 0).
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    if (!db.ReadValues(QStringLiteral("Select Distinct CLCode, CKName From JXC_IOCKCJB Where BillCode = ? And RelOrderType = ?"),
                       {billCode, kDeskStockType}, [&](const DbRow &r) {
                           addPair(text(r.value(0)), text(r.value(1)).trimmed());
                           return true;
                       }))
        mdlJxc::ThrowDbFailure(db);

    // The goods lines of the bill: only codes the goods list holds as stock goods, never a room,
    // seat, technician or timed room, nor the top-up line, nor a line of no quantity.
    const QString ck = warehouse.trimmed();
    const QString goodsLines = QStringLiteral(" From Hotel_XFMX As X Join Pub_CJB As G On G.Code = X.CLCode "
                                              "Where X.BillCode = ? And Coalesce(X.IsRoom, 0) = 0 "
                                              "And Coalesce(X.MtlType, 0) Not In (1, 2, 6) And Coalesce(G.MtlType, 0) Not In (1, 2, 6) "
                                              "And (X.CLName Is Null Or X.CLName <> ?) And X.Amount <> 0");
    int count = 0;
    double total = 0;
    // The goods lines' numbers, while each is a whole number.
    std::vector<qint64> numbers;
    bool wholeNumbers = true;
    // A code spelt exactly as an earlier line's gives the pair that line gave: its key need not
    // be made again.
    QSet<QString> codesTaken;
    if (!ck.isEmpty()) {
        if (!db.ReadValues(QStringLiteral("Select X.CLCode, X.SumP, X.OrderNo") + goodsLines, {billCode, MinConsumeName()},
                           [&](const DbRow &r) {
                               ++count;
                               bool ok = false;
                               const double sum = r.isNull(1) ? 0 : r.value(1).toDouble(&ok);
                               total += ok ? sum : 0;
                               const QString code = text(r.value(0));
                               if (!codesTaken.contains(code)) {
                                   codesTaken.insert(code);
                                   addPair(code, ck);
                               }
                               if (wholeNumbers && isWholeNumber(r.value(2)))
                                   numbers.push_back(r.value(2).toLongLong());
                               else
                                   wholeNumbers = false;
                               return true;
                           }))
            mdlJxc::ThrowDbFailure(db);
    }
    if (pairs.isEmpty())
        return;
    if (!mdlJxc::LockStock(db, pairs))
        mdlJxc::ThrowDbFailure(db);

    const bool server = db.DBType == DbTool::PostgreSQL;
    const mdlJxc::StockMoves moved = mdlJxc::ReadBillMoves(db, billCode);
    run(db, QStringLiteral("Delete From JXC_IOCKCJB Where BillCode = ? And RelOrderType = ?"), {billCode, kDeskStockType});
    // The header is found by the bill's number. SQLite, planning without statistics, would walk
    // the index of the stock bills' type instead: one entry for every desk bill ever stored,
    // read again on every save. The unary plus keeps it on the number's index.
    run(db,
        server ? QStringLiteral("Delete From JXC_IOCK Where Code = ? And OrderType = ?")
               : QStringLiteral("Delete From JXC_IOCK Where Code = ? And +OrderType = ?"),
        {billCode, kDeskStockType});
    if (count > 0) {
        // All the stock lines in one statement, numbered in the bill's order from keys claimed at
        // once. On a server a value in the select list is typed by its cast; SQLite stores the
        // moment's text as it is.
        const int firstID = mdlIndex::ClaimNewIDs(db, QStringLiteral("JXC_IOCKCJB"), count);
        // A stock line's number is its goods line's place among the bill's goods lines in line
        // order. When those lines are numbered one after another, that place is the line's number
        // less the first one's, and the engine need not sort the lines to count them. Only on the
        // file: its write lock keeps the lines and goods as read until the insert, which a server
        // reading each statement afresh does not promise.
        const std::optional<qint64> firstNo = server || !wholeNumbers ? std::nullopt : runOfNumbers(numbers);
        QVariantList values{firstID, billCode, ck, billCode, moment, user};
        if (firstNo)
            values << *firstNo;
        values << billCode << MinConsumeName();
        run(db,
            QStringLiteral("Insert Into JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Unit, Amount, "
                           "OriginPrice, Agio, CJPrice, Price, SumP, CostPrice, RelBillCode, RelOrderType, XFDate, BillMan, "
                           "EditFlag) Select CAST(? AS INTEGER) + N - 1, CAST(? AS CITEXT), N, -1, CAST(? AS CITEXT), CLCode, "
                           "CLName, GoodsUnit, Amount, OriginPrice, Agio, CJPrice, Price, SumP, GoodsCost, CAST(? AS CITEXT), %1, "
                           "%2, CAST(? AS CITEXT), 0 From (Select X.CLCode, X.CLName, G.Unit As GoodsUnit, "
                           "Coalesce(X.Amount, 0) As Amount, Coalesce(X.OriginPrice, 0) As OriginPrice, "
                           "Coalesce(X.Agio, 0) As Agio, Coalesce(X.CJPrice, 0) As CJPrice, Coalesce(X.Price, 0) As Price, "
                           "Coalesce(X.SumP, 0) As SumP, Coalesce(G.CostPrice, 0) As GoodsCost, %3 As N")
                    .arg(kDeskStockType)
                    .arg(server ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?"))
                    .arg(firstNo ? QStringLiteral("X.OrderNo - CAST(? AS INTEGER) + 1")
                                 : QStringLiteral("row_number() Over (Order By X.OrderNo, X.ID)"))
                + goodsLines + QStringLiteral(") As L"),
            values);
        run(db,
            QStringLiteral("Insert Into JXC_IOCK (ID, OrderType, Code, RelBillCode, OrderCaption, InOutType, OutCK, TotalPrice, "
                           "BillMan, BillDate, CheckFlag, FlagE) Values (?, ?, ?, ?, ?, -1, ?, ?, ?, ?, 1, 0)"),
            {mdlIndex::GetNewID(db, QStringLiteral("JXC_IOCK")), kDeskStockType, billCode, billCode, QStringLiteral("消费"), ck,
             total, user, moment});
    }
    // The kept stock row of each goods moves by what the bill's lines now move less what they
    // moved; a missing row is counted in full.
    mdlJxc::ApplyStockMoves(db, pairs, moved, mdlJxc::ReadBillMoves(db, billCode));
}

bool IsDeskBillType(int orderType)
{
    const int edition = orderType / 100;
    const int kind = orderType % 100;
    return (edition == 21 || edition == 22 || edition == 24 || edition == 26) && kind >= 1 && kind <= 13;
}

QString DeleteDeskBill(DbTool &db, const QString &billCode, const QString &user, bool checkOnly)
{
    const QString code = billCode.trimmed();
    QString refusal;
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            const auto bill = open(t, QStringLiteral("Select RZState, JSState From Hotel_BKKD Where BillCode = ?"), {code});
            if (code.isEmpty() || !bill->MoveFirst()) {
                refusal = QStringLiteral("单据【编号=%1】不是前台账单，无法删除！").arg(code);
                return;
            }
            // A seat that still holds the bill would stay taken by a bill that is gone.
            for (const QString &seats : {QStringLiteral("Hotel"), QStringLiteral("CY_Table"), QStringLiteral("YL_Hotel"),
                                         QStringLiteral("YL_SP")}) {
                const auto held = open(t,
                                       SqlName::Fill(QStringLiteral("Select Code From %1 Where BillCode = ? And State = 1"),
                                                     {SqlName::Checked(seats)}),
                                       {code});
                if (held->MoveFirst()) {
                    refusal = QStringLiteral("单据【编号=%1】的%2还在消费中，请在前台结账或退单！")
                                  .arg(code, held->Text(QStringLiteral("Code")));
                    return;
                }
            }
            if (checkOnly)
                return;
            run(t, QStringLiteral("Delete From Hotel_XFMX Where BillCode = ?"), {code});
            // With no lines left the bill's stock lines go and its goods come back.
            PostConsumptionStock(t, code, QString(), vb::DateTimeText(vb::Clock::Now()), user);
            run(t, QStringLiteral("Delete From Hotel_BKKD Where BillCode = ?"), {code});
        },
        &failure);
    if (!ok)
        return QStringLiteral("删除失败，没有删除任何数据：") + failure.Text;
    return refusal;
}

} // namespace mdlHotel
