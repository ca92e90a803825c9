/*
 * Stores the front desk's work other than the checkout of seats: openings, bookings, consumption,
 * deposits, guest data, counter sales and expenses. The saves run inside steps::Run on copies of
 * the record, and what goes back to `working` goes there only after success, so a failed save
 * leaves it as it was. DeskContext supplies the clock, the user and the seat table, DeskKind the
 * bill tables. Openings and bookings claim a seat by a conditional Update whose row count tells
 * whether it was still available. The remaining helpers work out dates, follow-up steps and
 * prepared lines without touching the database.
 */
#include "bills/desk/hotel_desk.h"

#include "bills/desk/desk_steps.h"
#include "bills/editing/hotel_bills.h"
#include "bills/engine/fee_lines.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/hotel_seats.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <cmath>
#include <exception>

namespace mdlHotelDesk {

using namespace steps;

namespace {

QString later(const DeskContext &ctx, double days)
{
    // Fractions of a day become whole seconds by rounding; cutting off could lose a second when
    // the product falls just below a whole number.
    return vb::DateTimeText(ctx.Now().addSecs(qint64(std::llround(days * 86400))));
}

// Editions whose openings charge a room: the hotel and entertainment editions, and the hand-tag
// editions for hotel rooms.
bool chargesRoom(const DeskContext &ctx)
{
    const int e = ctx.SoftID;
    return e == 21 || e == 24 || ((e == 26 || e == 27 || e == 29) && ctx.IsHotel != 0);
}

// The ID of the seat `code` in the seat table; 0 when there is none.
int seatID(DbTool &db, const SqlName &table, const QString &code)
{
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select ID From %1 Where Code = ?"), {table}), {code});
    if (!rs)
        mdlJxc::ThrowDbFailure(db);
    return rs->MoveFirst() ? int(rs->Number(QStringLiteral("ID"))) : 0;
}

// Turns an error text of the calculation into a Refusal, so a bill whose totals cannot be worked
// out undoes the whole save.
void recalc(DbTool &db, const QString &billCode, clsHotel *record)
{
    if (const QString error = mdlHotel::CalcHotel(db, billCode, record); !error.isEmpty())
        throw Refusal{error};
}

} // namespace

// Fills `kind` only after the row has been read completely. Without a system database, with an
// unknown ID or after an exception it returns false and leaves `kind` unchanged.
bool DeskKind::Read(int kindId, DeskKind &kind)
{
    try {
        if (!gDbSys)
            return false;
        auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From OrderList Where ID = ?"), {kindId});
        if (!rs || !rs->MoveFirst())
            return false;
        DeskKind read;
        read.KindID = kindId;
        read.OrderType = int(rs->Number(QStringLiteral("OrderType")));
        read.Caption = rs->Text(QStringLiteral("Caption"));
        read.PreCode = rs->Text(QStringLiteral("PreCode"));
        read.Format = rs->Text(QStringLiteral("Format"));
        read.TableName = rs->Text(QStringLiteral("TableName"));
        read.TableProp = rs->Text(QStringLiteral("TableProp"));
        read.TableGroup = rs->Text(QStringLiteral("TableGroup"));
        read.TableGroupEx = rs->Text(QStringLiteral("TableGroupEx"));
        read.RelGridType = int(rs->Number(QStringLiteral("RelGridType")));
        // A row without an order type goes by its own ID.
        if (read.OrderType == 0)
            read.OrderType = kindId;
        kind = read;
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("DeskKind"), QStringLiteral("Read"), {}, 0, QString::fromUtf8(e.what()));
    }
    return false;
}

QDateTime DeskContext::Now() const
{
    // Each call reads the clock anew. A save that needs one moment in several fields therefore
    // keeps the text in a local, as SaveOpening does with `now`.
    return Clock ? Clock() : vb::Clock::Now();
}

QString DeskContext::NowText() const
{
    return vb::DateTimeText(Now());
}

QString DeskContext::SeatTable() const
{
    return mdlHotelSeats::SeatTable(SoftID, IsHotel);
}

bool DeskContext::ByTheHour() const
{
    // The seat table decides, not the edition number. Openings and bookings set IsKTV from this,
    // and PlannedEnd counts hours instead of days.
    return SeatTable() == QLatin1String("YL_Hotel");
}

QString DeskContext::SeatNoun() const
{
    // Tested first, so edition 22 speaks of tables even when IsHotel is 1.
    if (SoftID == 22)
        return QStringLiteral("餐桌");
    if (SoftID == 21 || SoftID == 24 || IsHotel == 1)
        return QStringLiteral("房间");
    return QStringLiteral("手牌");
}

DeskResult DeskResult::Done(const QString &billCode, int id)
{
    DeskResult r;
    r.Ok = true;
    r.BillCode = billCode;
    r.ID = id;
    return r;
}

DeskResult DeskResult::Refused(const QString &message)
{
    DeskResult r;
    r.Message = message;
    return r;
}

QString SeatTakenText(const QString &noun)
{
    return QStringLiteral("该") + noun + QStringLiteral("已经处于占用状态，非可供状态，不能选用！");
}

void StartBooking(const DeskContext &ctx, clsHotel &working)
{
    working.BillDate = ctx.NowText();
    working.BeginDate = later(ctx, 1);
    working.EndDate = later(ctx, 2);
    // 1.2 days are 28 hours 48 minutes from now, 0.02 days are 28 minutes 48 seconds.
    working.RemainTimes = later(ctx, ctx.SoftID == 21 || ctx.SoftID == 29 ? 1.2 : 0.02);
    working.CusCount = 1;
}

// Gives the step that follows a saved one: an opening leads to adding consumption, and that to the
// checkout. After any other step the target is empty and the chain ends. The order type depends on
// the seat's IsHotel.
ReopenTarget ReopenHotelOrder(int msgID, const clsHotel &seat)
{
    int next = 0;
    if (msgID == OpOpen)
        next = OpAddConsume;
    else if (msgID == OpAddConsume)
        next = OpCheckout;
    if (next == 0)
        return {};
    return {next, mdlHotel::GetHotelOrderType(next, seat.IsHotel)};
}

// A start at 20:00 with 3 booked ends at 23:00 by the hour, otherwise at 20:00 three days later.
// An empty or unreadable start counts from now, and nothing booked gives an empty text.
QString PlannedEnd(const DeskContext &ctx, const QString &start, int booked)
{
    if (booked <= 0)
        return {};
    bool ok = false;
    const QDateTime from = start.isEmpty() ? QDateTime() : vb::CDate(start, &ok);
    const QDateTime begun = ok ? from : ctx.Now();
    return vb::DateTimeText(ctx.ByTheHour() ? begun.addSecs(qint64(booked) * 3600) : begun.addDays(booked));
}

// Besides returning the line, this changes `working`: its remark is replaced and its planned
// departure becomes the line's XQDate. The service passed in stays as it is.
clsMtl TechnicianLine(const clsMtl &service, const QString &code, const QString &name, const QString &orderNo,
                      clsHotel &working)
{
    clsMtl line = service.Clone();
    line.SetAmount(1);
    line.CodeEx = code;
    line.OrderNo = int(std::lround(vb::Val(orderNo)));
    line.CusText2 = name;
    bool ok = false;
    const QDateTime leave = vb::CDate(line.XQDate, &ok);
    // An unreadable leaving time shows as 00:00 in the remark, while the departure below takes
    // over the text unchanged.
    working.Remark = QStringLiteral("技师:") + line.CodeEx + QStringLiteral("预离:")
                     + (ok ? leave.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00"));
    working.YDLKDate = line.XQDate;
    return line;
}

// IsRoom, MtlType and HourJF are set so that ChargeTimedLines picks the line up once it is stored
// and still charging; the quantity of 1 holds until that replaces it with the hours used.
clsMtl RoomByTimeLine(const clsMtl &room, const QString &roomCode, int rateType)
{
    clsMtl line = room.Clone();
    line.SetAmount(1);
    line.Code = roomCode;
    line.name = QStringLiteral("房间费");
    line.IsRoom = 1;
    line.MtlType = 2;
    line.HourJF = 1;
    // A negative rate type keeps the charging method of the room passed in.
    if (rateType >= 0)
        line.RateType = rateType;
    return line;
}

// Opens each seat with a bill of its own. The first seat is the main one, and the others point to
// it by ParentID and ParentCode, so the order of `seats` matters. `working` gives the shared guest
// data, each row its seat's name and prices. One seat that cannot be taken refuses the whole
// opening, including the seats already done in the loop.
DeskResult SaveOpening(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                       const std::vector<clsHotel> &seats)
{
    if (seats.empty())
        return DeskResult::Refused(QStringLiteral("请选择要开单的") + ctx.SeatNoun() + QStringLiteral("！"));
    clsHotel main = working;
    const DeskResult result = Run(db, QStringLiteral("SaveOpening"), [&](DbTool &t, DeskResult &out) {
        const SqlName seatTable = Table(ctx.SeatTable());
        const SqlName bills = Table(ctx.Kind.TableName);
        const QString now = ctx.NowText();
        const QString mainCode = seats.front().Code;
        int mainSeatID = 0;
        for (std::size_t i = 0; i < seats.size(); ++i) {
            const clsHotel &row = seats[i];
            const bool isMain = i == 0;
            // A fresh clone for each seat keeps prices and dates of the previous one from carrying
            // over.
            clsHotel seat = working.Clone();
            seat.Code = row.Code;
            if (!row.name.isEmpty())
                seat.name = row.name;
            seat.GroupName = row.GroupName;
            seat.Agio = row.Agio;
            seat.OriginPrice = row.OriginPrice;
            seat.Price = row.Price;
            seat.HourJF = row.HourJF != 0 ? 1 : 0;
            // A seat with an hourly price and no day price is charged by the hour, at that price.
            if (seat.HourJF == 0 && row.PriceDay == 0 && row.PriceHour > 0) {
                seat.HourJF = 1;
                // PriceHour 80 with Agio 0.9 gives a list price of 80 and a price of 72; an Agio
                // of 0 counts as 1 and gives 80. If either price is already set, both stay.
                if (seat.OriginPrice == 0 && seat.Price == 0) {
                    seat.OriginPrice = row.PriceHour;
                    seat.Price = (row.Agio != 0 ? row.Agio : 1) * row.PriceHour;
                }
            }
            seat.RateType = row.RateType;
            seat.BillMan = ctx.UserName;
            seat.RZState = QStringLiteral("正在消费");
            seat.FlagF = 2;
            seat.State = 1;
            seat.BillDate = now;
            seat.BeginDate = now;
            // Stays empty while the guest is in; the checkout writes it when it closes the bill.
            seat.EndDate.clear();
            seat.OrderCaption = QStringLiteral("消费");
            // The planned departure follows the nights booked unless one after the arrival was
            // given; a KTV room's planned end is its start plus the hours booked.
            bool planned = false;
            const QDateTime departure = vb::CDate(seat.YDLKDate, &planned);
            seat.IsKTV = ctx.ByTheHour();
            // For rooms charged by the day, two nights with an empty, unreadable or past departure
            // end two days from now, while a later departure is kept. With no nights booked a
            // given text stays, and an empty one becomes the present time.
            if (seat.IsKTV) {
                if (seat.YZDays > 0)
                    seat.YDLKDate = seat.KtvPlannedEnd(0, ctx.Now());
            } else if (seat.YDLKDate.isEmpty() || (seat.YZDays > 0 && (!planned || departure <= ctx.Now()))) {
                seat.YDLKDate = later(ctx, seat.YZDays);
            }
            if (seat.RemainTimes.isEmpty())
                seat.RemainTimes = later(ctx, 1);
            // In its bill row the main seat names itself as parent, whereas its seat row gets an
            // empty ParentCode.
            seat.ParentCode = mainCode;
            // Only the main bill may keep the number it came with. The number must exist before
            // the claim, which writes it on the seat, and after the previous seat's bill was
            // appended, because a new number is one that no row has yet.
            seat.BillCode = isMain ? FreeNumber(t, ctx, bills, working.BillCode) : NewNumber(t, ctx, bills);

            // The seat is taken here or not at all: another desk may have opened it meanwhile.
            const qint64 claimed =
                isMain ? Exec(t,
                              SqlName::Fill(QStringLiteral("Update %1 Set ParentID = 0, ParentCode = '', BillCode = ?, State = 1 "
                                                           "Where Code = ? And (State = 0 Or State = 2)"),
                                            {seatTable}),
                              {seat.BillCode, seat.Code})
                       : Exec(t,
                              SqlName::Fill(QStringLiteral("Update %1 Set ParentID = ?, ParentCode = ?, BillCode = ?, State = 1 "
                                                           "Where Code = ? And (State = 0 Or State = 2)"),
                                            {seatTable}),
                              {mainSeatID, mainCode, seat.BillCode, seat.Code});
            // States 0 and 2 may be opened, so a booked seat passes as well. No row changed means
            // the seat is in another state, or its code is not in the table.
            if (claimed == 0)
                throw Refusal{SeatTakenText(ctx.SeatNoun())};
            // The later seats need this ID as their ParentID, hence the main seat goes first.
            if (isMain)
                mainSeatID = seatID(t, seatTable, seat.Code);
            seat.ParentID = isMain ? 0 : mainSeatID;

            // Drops the seat's order row under the number the caller came with; seat.BillCode
            // already holds the new bill's number here.
            Exec(t, QStringLiteral("Delete From Hotel_Order Where Code = ? And BillCode = ?"), {seat.Code, caller.BillCode});
            seat.ID = mdlIndex::GetNewID(t, bills.Text());
            // The clone brought the whole deposit into each seat, but only the main bill gets a
            // receipt for it below.
            seat.YJMoney = 0;
            AppendRecord(t, bills, seat);
            if (chargesRoom(ctx)) {
                clsMtl line = RoomFeeLine(t, ctx, seat, seat.HourJF != 0 ? QStringLiteral("钟点房") : QStringLiteral("主房间费"),
                                          seat.BillCode, true);
                AppendLine(t, Table(ctx.Kind.TableProp), line);
            }
            if (isMain && working.YJMoney > 0) {
                clsHotel receipt = seat.Clone();
                receipt.YJMoney = working.YJMoney;
                receipt.XZDays = 0;
                AddDeposit(t, ctx, receipt, seat.BillCode, true);
                seat.YJMoney = receipt.YJMoney;
            }
            // Must follow the room-fee line, or the totals would lack the fee.
            recalc(t, seat.BillCode, &seat);
            out.BillCodes << seat.BillCode;
            if (isMain)
                main = seat;
        }
        out.BillCode = main.BillCode;
        out.ID = main.ID;
    });
    if (result.Ok) {
        // Only values worked out by the save go back, taken from the main bill. Seat name, prices
        // and dates in `working` stay as they were passed in.
        working.BillCode = main.BillCode;
        working.ID = main.ID;
        working.YJMoney = main.YJMoney;
        working.TotalPrice = main.TotalPrice;
        working.TotalSumHK = main.TotalSumHK;
        working.RZState = main.RZState;
        working.FlagF = main.FlagF;
    }
    return result;
}

// Gives each seat a booking row of its own, with no main seat and no fee lines. `working` is not
// changed: the result lists all numbers, and its BillCode and ID are those of the first seat.
DeskResult SaveBooking(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                       const std::vector<clsHotel> &seats)
{
    if (seats.empty())
        return DeskResult::Refused(QStringLiteral("请选择要预订的") + ctx.SeatNoun() + QStringLiteral("！"));
    return Run(db, QStringLiteral("SaveBooking"), [&](DbTool &t, DeskResult &out) {
        const SqlName seatTable = Table(ctx.SeatTable());
        const SqlName bookings = Table(ctx.Kind.TableName);
        for (const clsHotel &row : seats) {
            clsHotel seat = working.Clone();
            seat.Code = row.Code;
            if (!row.name.isEmpty())
                seat.name = row.name;
            seat.GroupName = row.GroupName;
            seat.BillMan = ctx.UserName;
            if (seat.RemainTimes.isEmpty())
                seat.RemainTimes = later(ctx, 1);
            seat.IsKTV = ctx.ByTheHour();
            if (seat.IsKTV && seat.YZDays > 0)
                seat.YDLKDate = seat.KtvPlannedEnd(0, ctx.Now());
            else if (seat.YDLKDate.isEmpty())
                seat.YDLKDate = later(ctx, seat.YZDays);
            FillDates(seat, ctx.NowText());
            // With FlagF 3 the number in `working` is kept, and the claim below then accepts a
            // seat already booked under it. Any other flag takes a new number for each seat.
            if (seat.FlagF != 3)
                seat.BillCode = NewNumber(t, ctx, bookings);
            // The seat's earlier row goes before the new one is appended, so a booking saved again
            // does not stand twice.
            Exec(t, SqlName::Fill(QStringLiteral("Delete From %1 Where Code = ? And ID = ?"), {bookings}), {seat.Code, caller.ID});
            // Only a free seat is booked; one already booked under this number stays so.
            const qint64 claimed = Exec(t,
                                        SqlName::Fill(QStringLiteral("Update %1 Set BillCode = ?, State = 2 Where Code = ? "
                                                                     "And (State = 0 Or (State = 2 And BillCode = ?))"),
                                                      {seatTable}),
                                        {seat.BillCode, seat.Code, seat.BillCode});
            // Throwing here also undoes the seats booked earlier in the loop.
            if (claimed == 0)
                throw Refusal{SeatTakenText(ctx.SeatNoun())};
            seat.ID = mdlIndex::GetNewID(t, bookings.Text());
            AppendRecord(t, bookings, seat);
            out.BillCodes << seat.BillCode;
            if (out.BillCode.isEmpty()) {
                out.BillCode = seat.BillCode;
                out.ID = seat.ID;
            }
        }
    });
}

DeskResult SaveConsumption(DbTool &db, const DeskContext &ctx, clsHotel &working, MtlLines &lines)
{
    clsHotel saved = working;
    const DeskResult result = Run(db, QStringLiteral("SaveConsumption"), [&](DbTool &t, DeskResult &out) {
        RewriteHeader(t, saved.BillCode, saved);
        // Comes last so that `saved`, which is handed back to `working`, carries the totals of the
        // lines just stored.
        SaveLines(t, ctx, lines, saved);
        out.BillCode = saved.BillCode;
        out.ID = saved.ID;
    });
    if (result.Ok) {
        working = saved;
        // The lines are stored now: a later save keeps them as they are (printed mark, rota).
        for (const auto &line : lines)
            if (line)
                line->IsSaved = true;
    }
    return result;
}

DeskResult SaveDeposit(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working)
{
    clsHotel receipt = working;
    // Without a deposit amount the total is taken as one. A receipt of 0 is still accepted when it
    // adds days through XZDays.
    if (receipt.YJMoney == 0)
        receipt.YJMoney = receipt.TotalPrice;
    if (receipt.YJMoney == 0 && receipt.XZDays == 0)
        return DeskResult::Refused(QStringLiteral("请输入押金金额！"));
    const DeskResult result = Run(db, QStringLiteral("SaveDeposit"), [&](DbTool &t, DeskResult &out) {
        // The receipt keeps the number the window showed unless another receipt has it by now.
        const auto same = t.OpenRecordset(QStringLiteral("Select RelBillCode From Hotel_YJGL Where BillCode = ?"), {receipt.BillCode});
        if (!same)
            mdlJxc::ThrowDbFailure(t);
        // A number found under the caller's own bill is this receipt saved again: it keeps its
        // number, and AddDeposit replaces the earlier one. Found under another bill, it gives way
        // to a new number.
        if (receipt.BillCode.isEmpty() || (same->MoveFirst() && same->Text(QStringLiteral("RelBillCode")) != caller.BillCode))
            receipt.BillCode = NewNumber(t, ctx, Table(QStringLiteral("Hotel_YJGL")));
        receipt.BillMan = ctx.UserName;
        AddDeposit(t, ctx, receipt, caller.BillCode, true);
        out.BillCode = receipt.BillCode;
    });
    if (result.Ok) {
        working.BillCode = receipt.BillCode;
        working.YJMoney = receipt.YJMoney;
        // The added days count only once the receipt is stored, so a failed save does not lengthen
        // the stay.
        working.YZDays += working.XZDays;
    }
    return result;
}

// Starts no run of its own, so an exception from AddDeposit reaches the caller, which has to
// provide the transaction if the step is to be undone.
void HotelAddYJ(DbTool &db, const DeskContext &ctx, clsHotel &working, const QString &relBillCode)
{
    AddDeposit(db, ctx, working, relBillCode, true);
}

// Rewrites the header alone; lines are not touched and totals not recalculated. A bill without a
// header refuses the save.
DeskResult SaveGuestData(DbTool &db, const DeskContext &, clsHotel &working)
{
    clsHotel saved = working;
    const DeskResult result = Run(db, QStringLiteral("SaveGuestData"), [&](DbTool &t, DeskResult &out) {
        if (!RewriteHeader(t, saved.BillCode, saved))
            throw Refusal{QStringLiteral("账单") + saved.BillCode + QStringLiteral("不存在！")};
        out.BillCode = saved.BillCode;
        out.ID = saved.ID;
    });
    if (result.Ok)
        working = saved;
    return result;
}

// Opens and settles a sale in one transaction: the same number gets a bill row in Hotel_BKKD and a
// settlement row in Hotel_SFB, and no seat is claimed.
DeskResult SaveCounterSale(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                           MtlLines &lines)
{
    // A first check on the totals shown, before anything is written; it is repeated inside the run
    // on the totals of the stored lines.
    if (working.GetZLMoney() < 0)
        return DeskResult::Refused(QStringLiteral("付款金额不足!"));
    clsHotel sale = working;
    const DeskResult result = Run(db, QStringLiteral("SaveCounterSale"), [&](DbTool &t, DeskResult &out) {
        sale.BillMan = ctx.UserName;
        sale.BillDate = ctx.NowText();
        FillDates(sale, sale.BillDate);
        const SqlName bills = Table(QStringLiteral("Hotel_BKKD"));
        const SqlName settlements = Table(QStringLiteral("Hotel_SFB"));
        sale.BillCode = FreeNumber(t, ctx, bills, sale.BillCode);
        sale.ID = mdlIndex::GetNewID(t, bills.Text());
        AppendRecord(t, bills, sale);
        SaveLines(t, ctx, lines, sale);
        // The amount due is the lines' total, whatever the header showed when the sale was paid.
        if (sale.GetZLMoney() < 0)
            throw Refusal{QStringLiteral("付款金额不足!")};
        // Copied only after SaveLines, so the settlement has the same totals as the bill. It needs
        // its own ID, as IDs are taken per table.
        clsHotel settlement = sale;
        settlement.ID = mdlIndex::GetNewID(t, settlements.Text());
        if (settlement.mbTYJ != 0)
            settlement.YJMoney = 0;
        if (settlement.JSState.isEmpty() || caller.JSState == QStringLiteral("挂账"))
            settlement.JSState = QStringLiteral("已结账");
        if (settlement.SKMode.isEmpty())
            settlement.SKMode = QStringLiteral("现金");
        Exec(t, QStringLiteral("Delete From Hotel_SFB Where BillCode = ?"), {settlement.BillCode});
        AppendRecord(t, settlements, settlement);
        // The caller gets the ID of the settlement row, not that of the bill row appended first.
        sale.ID = settlement.ID;
        sale.JSState = settlement.JSState;
        out.BillCode = sale.BillCode;
        out.ID = settlement.ID;
    });
    if (result.Ok)
        working = sale;
    return result;
}

// Stores an expense as one row of Hotel_SFB plus its fee lines. `lines` is only read; values
// filled in for saving go to a copy.
DeskResult SaveExpense(DbTool &db, const DeskContext &ctx, clsHotel &working, const KeyedLines &lines)
{
    clsHotel expense = working;
    const DeskResult result = Run(db, QStringLiteral("SaveExpense"), [&](DbTool &t, DeskResult &out) {
        expense.OrderCaption = QStringLiteral("费用开支");
        expense.BillMan = ctx.UserName;
        FillDates(expense, ctx.NowText());
        // Saved again (the row of this number and ID is there), the expense replaces its row;
        // a number another expense took by now gives this one a new number.
        const SqlName expenses = Table(QStringLiteral("Hotel_SFB"));
        bool again = false;
        if (!expense.BillCode.isEmpty() && expense.ID > 0) {
            const auto rs = t.OpenRecordset(QStringLiteral("Select ID From Hotel_SFB Where BillCode = ? And ID = ?"),
                                            {expense.BillCode, expense.ID});
            if (!rs)
                mdlJxc::ThrowDbFailure(t);
            // Number and ID must both match. Number 5 stored with ID 7 and saved as 5 and 7 is
            // replaced and keeps both; if the stored ID is 9, the row belongs to another expense
            // and this one gets a new number and ID.
            again = rs->MoveFirst();
        }
        if (again) {
            Exec(t, QStringLiteral("Delete From Hotel_SFB Where BillCode = ? And ID = ?"), {expense.BillCode, expense.ID});
        } else {
            expense.BillCode = FreeNumber(t, ctx, expenses, expense.BillCode);
            expense.ID = mdlIndex::GetNewID(t, expenses.Text());
        }
        AppendRecord(t, expenses, expense);
        // A line typed into the grid carries its fee's type and name as values only.
        KeyedLines fees = lines;
        for (KeyedLine &line : fees) {
            // Lines that already have a fee keep it, and blank lines are passed on without one.
            if (line.Fee || line.IsBlank())
                continue;
            line.Fee = std::make_shared<clsFee>();
            line.Fee->FeeType = line.Text(u"FeeType");
            line.Fee->FeeName = line.Text(u"FeeName");
        }
        // A kind that names no line table stores only the expense row. If the fees cannot be
        // saved, the throw takes back that row as well.
        if (!ctx.Kind.TableProp.isEmpty()
            && !mdlJxc::SaveFee(t, expense.BillCode, fees, ctx.Kind.OrderType, Table(ctx.Kind.TableProp).Text()))
            throw mdlJxc::AlreadyLogged{};
        out.BillCode = expense.BillCode;
        out.ID = expense.ID;
    });
    if (result.Ok)
        working = expense;
    return result;
}

} // namespace mdlHotelDesk
