/*
 * Building blocks for saving desk bills. Run wraps a body in a transaction and turns its outcome
 * into a DeskResult; the other functions do their work inside such a body and report trouble by
 * throwing, which ends the save. A Refusal carries text meant for the user as it stands, while a
 * database failure is logged and prefixed. NewNumber and FreeNumber claim a bill number for the
 * running transaction, so they belong in the same Run as the append that stores it.
 */
#include "bills/desk/desk_steps.h"

#include "bills/editing/hotel_bills.h"
#include "bills/editing/hotel_stock.h"
#include "bills/engine/advisory_lock.h"
#include "bills/engine/order_numbering.h"
#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

namespace mdlHotelDesk::steps {

namespace {

const QString kModule = QStringLiteral("mdlHotelDesk");

// Throws a VbError and not a Refusal, so the text does not go through Run's refusal handler, which
// shows its text without a prefix.
[[noreturn]] void fail(const QString &text)
{
    throw VbError(VbErr::DbFailure, text);
}

// Inside the save's transaction: whether it may have `number` for `table`. It may when no stored
// row has it and no other desk is saving under it right now; it then keeps the number's lock until
// the transaction ends. A count plus one is the same for two desks saving at the same instant, so
// the lock is only tried: the desk that does not get it moves on to the next number instead of
// waiting and finding it gone. SQLite's write transaction already keeps every other desk out.
bool claimNumber(DbTool &db, const SqlName &table, const QString &number)
{
    // Two outcomes are kept apart: a failing lock call throws, while a lock held elsewhere leaves
    // this false and the number is passed over. The key is trimmed and lowered, so "A01" and "a01
    // " compete for one lock.
    bool locked = false;
    if (!mdlJxc::AdvisoryTryLock(db,
                                 mdlJxc::AdvisoryKey(QStringLiteral("bill-number:") + table.Text().toLower() + QLatin1Char(':')
                                                     + number.trimmed().toLower()),
                                 &locked))
        mdlJxc::ThrowDbFailure(db);
    if (!locked)
        return false;
    // Read only once the lock is held; checked earlier, another desk could store the number
    // between the check and the lock.
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select ID From %1 Where BillCode = ?"), {table}), {number});
    if (!rs)
        mdlJxc::ThrowDbFailure(db);
    return !rs->MoveFirst();
}

// The condition matches nothing, which gives the table's columns without rows, ready for AddNew.
// The result is not null, as a failed open throws.
std::unique_ptr<Recordset> emptyRows(DbTool &db, const SqlName &table)
{
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where 1 = 0"), {table}));
    if (!rs)
        mdlJxc::ThrowDbFailure(db);
    return rs;
}

} // namespace

// What the body put into the result counts only on success; otherwise a new refused result is
// returned. Records the body changed in memory are not restored here, so a caller should not go on
// using them as saved after a refusal.
DeskResult Run(DbTool &db, const QString &proc, const std::function<void(DbTool &, DeskResult &)> &body)
{
    DeskResult result;
    mdlJxc::RunFailure failure;
    try {
        if (mdlJxc::RunInTransaction(db, [&](DbTool &t) { body(t, result); }, &failure)) {
            result.Ok = true;
            return result;
        }
    } catch (const Refusal &refusal) {
        return DeskResult::Refused(refusal.Text);
    }
    // A quiet failure skips the log but is still refused below.
    if (!failure.Quiet)
        mdlFile::WriteErrLog(kModule, proc, QString(), failure.Number, failure.Text);
    return DeskResult::Refused(failure.Text.isEmpty() ? QStringLiteral("保存失败") : QStringLiteral("保存失败：") + failure.Text);
}

// Gives the number of rows affected; none affected is not a failure, so a caller that needs a row
// has to check.
qint64 Exec(DbTool &db, const QString &sql, const QVariantList &values)
{
    qint64 rows = 0;
    if (!db.Execute(sql, values, &rows))
        mdlJxc::ThrowDbFailure(db);
    return rows;
}

// Table names come from the settings of a bill kind, so a wrong one is refused with its name
// instead of reaching the SQL.
SqlName Table(const QString &name)
{
    const std::optional<SqlName> table = SqlName::From(name);
    if (!table)
        throw Refusal{QStringLiteral("单据类型的数据表设置不正确：") + name};
    return *table;
}

void AppendRecord(DbTool &db, const SqlName &table, clsHotel &record)
{
    auto rs = emptyRows(db, table);
    rs->AddNew();
    if (const QString error = record.Serial(false, *rs); !error.isEmpty())
        fail(error);
    if (!rs->Update())
        mdlJxc::ThrowDbFailure(db);
}

// False means that no header has this number and nothing was written; failures throw.
bool RewriteHeader(DbTool &db, const QString &billCode, clsHotel &record)
{
    auto rs = db.OpenRecordset(QStringLiteral("Select * From Hotel_BKKD Where BillCode = ?"), {billCode});
    if (!rs)
        mdlJxc::ThrowDbFailure(db);
    if (!rs->MoveFirst())
        return false;
    // Serial copies the record into the row, and the record may carry another ID. The stored one
    // is kept aside, put back before Update and then given to the record, so the row keeps its
    // identity.
    const int id = int(rs->Number(QStringLiteral("ID")));
    if (const QString error = record.Serial(false, *rs); !error.isEmpty())
        fail(error);
    rs->SetValue(QStringLiteral("ID"), id);
    if (!rs->Update())
        mdlJxc::ThrowDbFailure(db);
    record.ID = id;
    return true;
}

void AppendLine(DbTool &db, const SqlName &table, clsMtl &line)
{
    auto rs = emptyRows(db, table);
    rs->AddNew();
    line.Serial(false, *rs);
    if (!rs->Update())
        mdlJxc::ThrowDbFailure(db);
}

QString NewNumber(DbTool &db, const DeskContext &ctx, const SqlName &table)
{
    // The callback answers whether a candidate is taken, hence the negation: a number that
    // claimNumber cannot get makes the numbering try another.
    const QString number = mdlSystem::GetOrderCodeEx(db, table.Text(), QStringLiteral("BillCode"), ctx.Kind.PreCode,
                                                     ctx.Kind.Format, vb::DateTimeText(ctx.Now()),
                                                     QStringLiteral("BillDate"),
                                                     [&](const QString &candidate) { return !claimNumber(db, table, candidate); });
    if (number.isEmpty())
        fail(QStringLiteral("不能生成单据编号"));
    return number;
}

// Keeps the wanted number if it can still be claimed, else draws a new one. The result may differ
// from the number asked for, so the caller must store the returned one.
QString FreeNumber(DbTool &db, const DeskContext &ctx, const SqlName &table, const QString &wanted)
{
    if (!wanted.isEmpty() && claimNumber(db, table, wanted))
        return wanted;
    return NewNumber(db, ctx, table);
}

// Builds the room charge without storing it, though its ID is already drawn from the kind's table;
// AppendLine or SaveLines can write it.
clsMtl RoomFeeLine(DbTool &db, const DeskContext &ctx, const clsHotel &seat, const QString &name,
                   const QString &billCode, bool seatRate)
{
    // The assignments run in this order through the line's price model: the list price at the
    // rate, then the price, then (an opening) the seat's own rate, 0 included, over both.
    clsMtl line;
    line.ID = mdlIndex::GetNewID(db, Table(ctx.Kind.TableProp).Text());
    line.Code = seat.Code;
    line.name = name;
    line.BillCode = billCode;
    line.GroupName = seat.GroupName;
    line.RateType = seat.RateType;
    line.HourJF = seat.HourJF != 0 ? 1 : 0;
    line.SetAmount(1);
    line.SetAgio(seat.Agio != 0 ? seat.Agio : 1);
    line.BillMan = ctx.UserName;
    line.IsRoom = 1;
    line.MtlType = 6;
    line.SetOriginPrice(seat.OriginPrice);
    line.SetCJPrice(seat.Price);
    if (seatRate)
        line.SetAgio(seat.Agio);
    line.XFDate = ctx.NowText();
    return line;
}

// On entry record.YJMoney is the amount of this receipt; on return it is the sum of the receipts
// of relBillCode. With 200 already paid and 100 now, it goes in as 100 and comes out as 300, so
// the record must get a new amount before it is used for another receipt.
void AddDeposit(DbTool &db, const DeskContext &ctx, clsHotel &record, const QString &relBillCode, bool replace)
{
    // Drops the receipt stored under the same number, so that the sum below does not count it
    // twice.
    if (replace)
        Exec(db, QStringLiteral("Delete From Hotel_YJGL Where BillCode = ?"), {record.BillCode});
    auto rs = emptyRows(db, Table(QStringLiteral("Hotel_YJGL")));
    rs->AddNew();
    if (const QString error = record.Serial(false, *rs); !error.isEmpty())
        fail(error);
    rs->SetValue(QStringLiteral("ID"), mdlIndex::GetNewID(db, QStringLiteral("Hotel_YJGL")));
    rs->SetValue(QStringLiteral("RelBillCode"), relBillCode);
    rs->SetValue(QStringLiteral("TotalPrice"), record.YJMoney);
    // Money handed back, or a receipt without a payment mode, is booked as cash.
    if (record.YJMoney < 0 || record.SKMode.isEmpty())
        rs->SetValue(QStringLiteral("SKMode"), QStringLiteral("现金"));
    rs->SetValue(QStringLiteral("BillDate"), ctx.NowText());
    if (!rs->Update())
        mdlJxc::ThrowDbFailure(db);
    Exec(db, QStringLiteral("Update Hotel_BKKD Set YZDays = YZDays + ? Where BillCode = ?"), {record.XZDays, relBillCode});
    // Nights added move the planned departure: the arrival and every night booked (a KTV room's
    // start and every hour booked).
    if (record.XZDays != 0) {
        const auto stay = db.OpenRecordset(QStringLiteral("Select BeginDate, YZDays From Hotel_BKKD Where BillCode = ?"), {relBillCode});
        if (!stay)
            mdlJxc::ThrowDbFailure(db);
        // Stays false when the bill is not found or its arrival is no date, and the planned
        // departure is then left alone. An arrival on 1 May at 12:00 with 3 booked gives 4 May
        // 12:00, or 15:00 the same day when booked by the hour.
        bool ok = false;
        const QDateTime arrival = stay->MoveFirst() ? vb::CDate(stay->Text(QStringLiteral("BeginDate")), &ok) : QDateTime();
        const qint64 booked = qint64(stay->Number(QStringLiteral("YZDays")));
        if (ok)
            Exec(db, QStringLiteral("Update Hotel_BKKD Set YDLKDate = ? Where BillCode = ?"),
                 {vb::DateTimeText(ctx.ByTheHour() ? arrival.addSecs(booked * 3600) : arrival.addDays(booked)), relBillCode});
    }
    // Summed anew from the receipts, not added to the old figure, so replaced and negative
    // receipts count correctly.
    const auto sum = db.OpenRecordset(QStringLiteral("Select Sum(TotalPrice) As Deposit From Hotel_YJGL Where RelBillCode = ?"),
                                      {relBillCode});
    if (!sum)
        mdlJxc::ThrowDbFailure(db);
    record.YJMoney = sum->MoveFirst() ? sum->Number(QStringLiteral("Deposit")) : 0;
    Exec(db, QStringLiteral("Update Hotel_BKKD Set YJMoney = ? Where BillCode = ?"), {record.YJMoney, relBillCode});
}

void SaveLines(DbTool &db, const DeskContext &ctx, MtlLines &lines, clsHotel &record)
{
    // The warehouse is handed over through the global gstrDftCK, so it is swapped for the call and
    // put back before the error is examined; a refusal then leaves the desk's own default in
    // place.
    const QString ownCK = gstrDftCK;
    if (!ctx.DefaultCK.isEmpty())
        gstrDftCK = ctx.DefaultCK;
    const QString error = mdlHotel::SaveXFMX(db, lines, 1, record);
    gstrDftCK = ownCK;
    if (!error.isEmpty())
        throw Refusal{error};
}

QString StockWarehouse(DbTool &db, const DeskContext &ctx)
{
    // Makes the same choice as SaveLines, the context's warehouse before the global one.
    return mdlHotel::ConsumptionWarehouse(db, ctx.DefaultCK.isEmpty() ? gstrDftCK : ctx.DefaultCK);
}

void FillDates(clsHotel &record, const QString &moment)
{
    // Only empty dates are filled, all with the same moment; dates already set stay.
    for (QString *date : {&record.BillDate, &record.BeginDate, &record.YDLKDate, &record.RemainTimes})
        if (date->isEmpty())
            *date = moment;
}

QString Num(double value)
{
    return vb::NumText(value);
}

} // namespace mdlHotelDesk::steps
