#include "bills/engine/rel_order_exec.h"

#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/engine_run.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/row_lookups.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "platform/sys/feedback.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");

const QString kOldDatabase = QStringLiteral("系统检测到您使用的是旧版本数据库，请重启软件后做升级数据库操作，"
                                            "或者联系软件开发商升级为最新数据库版本！");

QString noTable(int type)
{
    return QStringLiteral("单据类型 %1 没有对应的数据表").arg(type);
}

// The tables of a bill type; each routine has made sure before its run that the types it reaches
// have them, so an empty one here is a fault of the routine. The names come from the fixed table
// map and still pass the one rule before they stand in a statement.
QString headerTable(int type)
{
    const QString t = GetOrderTable(type);
    if (t.isEmpty())
        throw VbError(VbErr::DbFailure, noTable(type));
    return t;
}

SqlName lineTable(int type)
{
    const QString t = GetOrderDetailTable(type);
    if (t.isEmpty())
        throw VbError(VbErr::DbFailure, noTable(type));
    return SqlName::Checked(t);
}

void exec(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError());
}

// Writes `sets` (bound to `values`) into the header of bill `code` in `table`. What another bill
// posts there (executed, returned or settled amounts, the finished flag) changes the bill a window
// may be showing, so the bill's version goes up in the same statement: a window still showing the
// bill as it was read cannot save over these amounts. An empty `sets` only raises the version,
// for a bill whose lines took such amounts.
void writeHeader(DbTool &db, const QString &table, const QString &sets, QVariantList values, const QString &code)
{
    const SqlName name = SqlName::Checked(table);
    QString assign = sets;
    if (db.HasColumn(table, QStringLiteral("Version"))) {
        if (!assign.isEmpty())
            assign += QStringLiteral(", ");
        assign += QStringLiteral("Version = COALESCE(Version, 0) + 1, EditMan = ?, EditTime = ?");
        values << gstrUserName << vb::Clock::Now();
    }
    if (assign.isEmpty())
        return;
    values << code;
    exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {name}) + assign + QStringLiteral(" WHERE Code = ?"), values);
}

// Above version 10 the lines of voided bills (EditFlag -1) stay out of every executed sum, so the
// next save against a source bill does not count a voided bill back in.
QString liveLines()
{
    return glngDBVer > 10 ? QStringLiteral(" AND EditFlag > -1") : QString();
}

void logError(const QString &proc, const QString &context, int number, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, context, number, text);
}

// Whether one of the bill types a routine is about to reach lacks its line table (20 and 60 have
// no tables at all, a plan, 4701, has no lines). Such a type has nothing to bring up to date: it is
// logged and the routine ends as done before its run begins.
bool lacksTables(const QString &proc, const QString &context, std::initializer_list<int> types)
{
    for (const int type : types)
        if (GetOrderDetailTable(type).isEmpty()) {
            logError(proc, context, VbErr::DbFailure, noTable(type));
            return true;
        }
    return false;
}

void require(bool done)
{
    if (!done)
        throw AlreadyLogged{};
}

// Returns (33, 42): the money returned against the returned bill, its lines' returned quantities,
// and with "THAutoCalcDD" the orders the returned bill was made from.
void returnedBill(DbTool &db, const QString &code, int type, int relType, const clsOrder *bill)
{
    const double returned = GetSumByWhere(db, QStringLiteral("v_cjIO"), QStringLiteral("SumP"),
                                          QStringLiteral("RelBillCode = ? AND OrderType = ?"), {code, type});
    writeHeader(db, headerTable(relType), QStringLiteral("YTMoney = ?"), {returned}, code);

    const SqlName source = lineTable(relType);
    const SqlName lines = lineTable(type);
    auto rs = OpenOrThrow(db, SqlName::Fill(QStringLiteral("SELECT CLCode, RelBillCode, RelOrderType FROM %1 WHERE BillCode = ?"), {source})
                           + liveLines() + QStringLiteral(" ORDER BY ID"),
                   {code});
    // The orders behind the returned bill, each once, in the order its lines name them.
    QList<QPair<QString, int>> orders;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString goods = rs->Text(QStringLiteral("CLCode"));
        const QString order = rs->Text(QStringLiteral("RelBillCode"));
        if (!order.isEmpty()
            && std::none_of(orders.cbegin(), orders.cend(), [&](const auto &o) { return o.first == order; }))
            orders.append({order, int(rs->Number(QStringLiteral("RelOrderType")))});
        const double e = GetSumByWhere(db, lines.Text(), QStringLiteral("Amount"),
                                       QStringLiteral("RelBillCode = ? AND CLCode = ?") + liveLines(), {code, goods});
        exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET AmountExec = ? WHERE BillCode = ? AND CLCode = ?"), {source}),
             {e, code, goods});
    }
    if (glngTHAutoCalcDD != 1)
        return;
    for (const auto &[order, orderType] : orders) {
        require(UpdateRelOrderExec(db, order, relType, orderType, bill));
        require(UpdateRelOrderFlag(db, order, orderType));
    }
}

// Material issues (51): the quantity issued against a processing order's material lines, or the
// executed quantity of the order (type 6) they were made from.
void materialIssue(DbTool &db, const QString &code, int type, int relType)
{
    if (relType != 4702 && relType != 6)
        return;
    const SqlName source = lineTable(relType);
    const SqlName lines = lineTable(type);
    auto rs = OpenOrThrow(db, SqlName::Fill(QStringLiteral("SELECT CLCode FROM %1 WHERE BillCode = ? ORDER BY ID"), {source}), {code});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString goods = rs->Text(QStringLiteral("CLCode"));
        if (relType == 4702) {
            const double issued = GetSumByWhere(db, QStringLiteral("JXC_IOCKCJB"), QStringLiteral("Amount"),
                                                QStringLiteral("RelBillCode = ? AND CLCode = ?") + liveLines(),
                                                {code, goods});
            exec(db, QStringLiteral("UPDATE SC_JGDetail SET LYAmount = ? WHERE BillCode = ? AND CLCode = ?"),
                 {issued, code, goods});
        } else {
            const double e = GetSumByWhere(db, lines.Text(), QStringLiteral("Amount-AmountExec"),
                                           QStringLiteral("RelBillCode = ? AND CLCode = ?") + liveLines(), {code, goods});
            exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET AmountExec = ? WHERE BillCode = ? AND CLCode = ?"), {source}),
                 {e, code, goods});
        }
    }
    writeHeader(db, headerTable(relType), {}, {}, code);
}

const clsOrder &needBill(const clsOrder *bill)
{
    if (!bill)
        throw VbError(VbErr::NoObject, QStringLiteral("没有给出引用源单的单据"));
    return *bill;
}

// A processing order (4702): the plan's quantity put into processing, over every order made from it.
void processingOrder(DbTool &db, const QString &code, const clsOrder *bill)
{
    if (needBill(bill).RelBillCode.isEmpty())
        return;
    const double planned = GetSumByWhere(db, QStringLiteral("SC_JGD"), QStringLiteral("JGAmount"),
                                         QStringLiteral("RelBillCode = ?"), {code});
    writeHeader(db, QStringLiteral("SC_JHD"), QStringLiteral("YXDAmount = ?"), {planned}, code);
}

// A production acceptance (4704) of processing order `code`: accepted and scrapped quantities on
// the order, consumed and lost material on its material lines through each product's bill of
// materials. A product without one ends the update.
void productionAcceptance(DbTool &db, const QString &code, int type, const clsOrder *bill)
{
    const clsOrder &acceptance = needBill(bill);
    auto rs = OpenOrThrow(db, SqlName::Fill(QStringLiteral("SELECT CLCode FROM %1 WHERE BillCode = ? ORDER BY ID"), {lineTable(type)}),
                   {acceptance.Code});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString product = rs->Text(QStringLiteral("CLCode"));
        const QString where = QStringLiteral("RelBillCode = ? AND CLCode = ?");
        const double accepted = GetSumByWhere(db, QStringLiteral("SC_YSDetail"), QStringLiteral("YSAmount"), where,
                                              {code, product});
        const double scrapped = GetSumByWhere(db, QStringLiteral("SC_YSDetail"), QStringLiteral("FPAmount"), where,
                                              {code, product});
        writeHeader(db, QStringLiteral("SC_JGD"), QStringLiteral("SYAmount = ?, FPAmount = ?"), {accepted, scrapped}, code);
        auto bom = OpenOrThrow(db, QStringLiteral("SELECT B.Amount AS BomAmount, C.Code FROM SC_BOM AS B "
                                           "INNER JOIN Pub_CJB AS C ON B.Code = C.Code "
                                           "WHERE B.ParentCode = ? ORDER BY B.OrderNo, B.ID"),
                        {product});
        if (bom->IsEOF())
            return;
        for (; !bom->IsEOF(); bom->MoveNext()) {
            const double n = bom->Number(QStringLiteral("BomAmount"));
            exec(db, QStringLiteral("UPDATE SC_JGDetail SET SYAmount = ?, FPAmount = ? WHERE BillCode = ? AND CLCode = ?"),
                 {(accepted + scrapped) * n, scrapped * n, code, bom->Text(QStringLiteral("Code"))});
        }
    }
}

// Receipts, issues, orders and the rest: each source line's executed quantity is what the lines
// naming it carry, less what has been returned against them; a purchase order's lines also get
// today as the date of the latest receipt.
void executedLines(DbTool &db, const QString &code, int type, int relType)
{
    const SqlName source = lineTable(relType);
    const SqlName lines = lineTable(type);
    const bool writes = relType != 4 && relType != 7;
    const QDateTime today(vb::Clock::Today(), QTime(0, 0));
    auto rs = OpenOrThrow(db, SqlName::Fill(QStringLiteral("SELECT CLCode FROM %1 WHERE BillCode = ? ORDER BY ID"), {source}), {code});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString goods = rs->Text(QStringLiteral("CLCode"));
        const double e = GetSumByWhere(db, lines.Text(), QStringLiteral("Amount-AmountExec"),
                                       QStringLiteral("RelBillCode = ? AND CLCode = ?") + liveLines(), {code, goods});
        if (!writes)
            continue;
        if (relType == 1)
            exec(db,
                 SqlName::Fill(QStringLiteral("UPDATE %1 SET AmountExec = ?, SJJHDate = ? WHERE BillCode = ? AND CLCode = ?"), {source}),
                 {e, today, code, goods});
        else
            exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET AmountExec = ? WHERE BillCode = ? AND CLCode = ?"), {source}),
                 {e, code, goods});
    }
    if (writes)
        writeHeader(db, headerTable(relType), {}, {}, code);
}

} // namespace

bool UpdateRelOrderExec(const QString &code, int type, int relType, const clsOrder *bill)
{
    return OnAccountSet(QStringLiteral("UpdateRelOrderExec"), QStringLiteral("cMtl"),
                        [&](DbTool &db) { return UpdateRelOrderExec(db, code, type, relType, bill); });
}

bool UpdateRelOrderFlag(const QString &code, int relType)
{
    return OnAccountSet(QStringLiteral("UpdateRelOrderFlag"), QStringLiteral("cMtl"),
                        [&](DbTool &db) { return UpdateRelOrderFlag(db, code, relType); });
}

bool UpdateRelOrderByMtl(const clsOrder &bill, const clsMtl &line)
{
    return OnAccountSet(QStringLiteral("UpdateRelOrderByMtl"), QStringLiteral("cMtl"),
                        [&](DbTool &db) { return UpdateRelOrderByMtl(db, bill, line); });
}

bool UpdateRelOrderByFee(const QString &code, int type, int relType, const QString &remark)
{
    return OnAccountSet(QStringLiteral("UpdateRelOrderByFee"), QStringLiteral("cMtl"),
                        [&](DbTool &db) { return UpdateRelOrderByFee(db, code, type, relType, remark); });
}

bool UpdateRelOrderInfo(const clsOrder &bill, const MtlLines &lines, const FeeLines &fees)
{
    return OnAccountSet(QStringLiteral("UpdateRelOrderInfo"), QStringLiteral("cMtl"),
                        [&](DbTool &db) { return UpdateRelOrderInfo(db, bill, lines, fees); });
}

bool UpdateRelOrderExec(DbTool &db, const QString &code, int type, int relType, const clsOrder *bill)
{
    const ui::BusyScope hourglass;
    const QString proc = QStringLiteral("UpdateRelOrderExec");
    const QString context = QStringLiteral("cMtl");
    // A type without a header table has no line table either, so the line tables it reaches say it all.
    const bool fromSource = type == 51 ? relType == 4702 || relType == 6
                                       : type != 4701 && type != 4702 && type != 4703 && type != 4704;
    if (fromSource ? lacksTables(proc, context, {relType, type}) : type == 4704 && lacksTables(proc, context, {type}))
        return true;
    return RunInTransaction(db, proc, context, [&](DbTool &db) {
        switch (type) {
        case 33:
        case 42:
            returnedBill(db, code, type, relType, bill);
            break;
        case 51:
            materialIssue(db, code, type, relType);
            break;
        case 4701:
        case 4703:
            break;
        case 4702:
            processingOrder(db, code, bill);
            break;
        case 4704:
            productionAcceptance(db, code, type, bill);
            break;
        default:
            executedLines(db, code, type, relType);
            break;
        }
    });
}

bool UpdateRelOrderFlag(DbTool &db, const QString &code, int relType)
{
    if (code.isEmpty() || relType == 4 || relType == 7)
        return true;
    const QString header = GetOrderTable(relType);
    if (header != u"JXC_Order" && header != u"JXC_IOCK")
        return true;
    if (lacksTables(QStringLiteral("UpdateRelOrderFlag"), QStringLiteral("cMtl"), {relType}))
        return true;
    return RunInTransaction(db, QStringLiteral("UpdateRelOrderFlag"), QStringLiteral("cMtl"), [&](DbTool &db) {
        const auto openLine = OpenOrThrow(
            db,
            SqlName::Fill(QStringLiteral("SELECT ID FROM %1 WHERE Amount - AmountExec > 0 AND BillCode = ? LIMIT 1"), {lineTable(relType)}),
            {code});
        const int finished = openLine->IsEOF() ? 1 : 0;
        writeHeader(db, header, QStringLiteral("FlagF = ?"), {finished}, code);
    });
}

bool UpdateRelOrderByMtl(DbTool &db, const clsOrder &bill, const clsMtl &line)
{
    if (line.RelOrderType == 0)
        return true;
    const bool sourceWrites = line.RelOrderType != 4 && line.RelOrderType != 7;
    if (lacksTables(QStringLiteral("UpdateRelOrderByMtl"), QStringLiteral("cMtl"),
                    {bill.OrderType(), sourceWrites ? line.RelOrderType : bill.OrderType()}))
        return true;
    return RunInTransaction(db, QStringLiteral("UpdateRelOrderByMtl"), QStringLiteral("cMtl"), [&](DbTool &db) {
        const double executed = std::abs(GetSumByWhere(db, lineTable(bill.OrderType()).Text(), QStringLiteral("Amount*IOType"),
                                                       QStringLiteral("RelBillCode = ? AND CLCode = ?") + liveLines(),
                                                       {line.RelBillCode, line.Code}));
        if (!sourceWrites)
            return;
        exec(db,
             SqlName::Fill(QStringLiteral("UPDATE %1 SET AmountExec = ? WHERE BillCode = ? AND CLCode = ?"), {lineTable(line.RelOrderType)}),
             {executed, line.RelBillCode, line.Code});
    });
}

bool UpdateRelOrderByFee(DbTool &db, const QString &code, int type, int relType, const QString &remark)
{
    const bool remarks = type == 81 && glngAutoCalcCMtlAmount != 0;
    if (lacksTables(QStringLiteral("UpdateRelOrderByFee"), QStringLiteral("cOrder"), {type, remarks ? relType : type}))
        return true;
    return RunInTransaction(db, QStringLiteral("UpdateRelOrderByFee"), QStringLiteral("cOrder"), [&](DbTool &db) {
        const double settled = GetSumByWhere(db, lineTable(type).Text(), QStringLiteral("BCSFMoney"),
                                             QStringLiteral("RelBillCode = ?") + liveLines(), {code});
        if (GetOrderTable(relType) == u"JXC_IOCK") {
            // A database from before the settled money was kept on stock bills cannot go on: the
            // user has to upgrade it first. An unreadable column list is a failure, not an old database.
            const QStringList columns = db.Columns(QStringLiteral("JXC_IOCK"));
            if (!columns.isEmpty() && !columns.contains(QStringLiteral("YSFMoney"), Qt::CaseInsensitive)) {
                ui::Tell(kOldDatabase, ui::vbExclamation);
                EndProgram(1);
            }
            writeHeader(db, QStringLiteral("JXC_IOCK"), QStringLiteral("YSFMoney = ?"), {settled}, code);
        }
        if (remarks)
            exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET Remark = ?, Memos = ? WHERE BillCode = ?"), {lineTable(relType)}),
                 {remark, remark, code});
    });
}

bool UpdateRelOrderInfo(DbTool &db, const clsOrder &bill, const MtlLines &lines, const FeeLines &fees)
{
    const int type = bill.OrderType();
    const bool goods = type == 31 || type == 33 || type == 41 || type == 42 || type == 51;
    const bool feeBill = type == 71 || type == 81;
    if (!goods && !feeBill)
        return true;
    return RunInTransaction(db, QStringLiteral("UpdateRelOrderInfo"), QStringLiteral("cMtl"), [&](DbTool &) {
        if (goods) {
            // Source bills whose finished flag is not kept: their lines' executed quantities
            // changed, so their versions go up here, once each.
            QList<QPair<QString, int>> unflagged;
            for (const auto &line : lines) {
                if (!line || line->RelBillCode.isEmpty())
                    continue;
                require(UpdateRelOrderByMtl(db, bill, *line));
                require(UpdateRelOrderFlag(db, line->RelBillCode, line->RelOrderType));
                const QPair<QString, int> source{line->RelBillCode, line->RelOrderType};
                const QString header = GetOrderTable(source.second);
                if (source.second != 4 && source.second != 7 && !header.isEmpty() && header != u"JXC_Order"
                    && header != u"JXC_IOCK" && !unflagged.contains(source))
                    unflagged.append(source);
            }
            for (const auto &[code, relType] : unflagged)
                writeHeader(db, GetOrderTable(relType), {}, {}, code);
        } else {
            for (const auto &fee : fees)
                if (fee && !fee->RelBillCode.isEmpty())
                    require(UpdateRelOrderByFee(db, fee->RelBillCode, type, fee->RelOrderType, QString()));
        }
    });
}

} // namespace mdlJxc
