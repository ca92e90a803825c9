// The front desk's saves on a real account set with the hospitality seats of a fresh set (rooms
// 101–103 of 标准间 at 268 a day and 201–203 of 豪华间, table A01): opening, booking, deposits,
// checkout with its checks, member totals, merging, splitting, changing room, counter sales and
// expenses; each all or nothing, and on a server two desks racing for one seat or one bill.

#include "bills/desk/hotel_desk.h"

#include "bills/desk/desk_member.h"
#include "bills/desk/desk_on_account.h"
#include "bills/desk/desk_print.h"
#include "bills/desk/desk_timed.h"

#include "bills/editing/hotel_bills.h"
#include "bills/editing/hotel_stock.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "core/text_utils.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/report/report_data.h"
#include "platform/report/rpt_file.h"
#include "platform/report/rpt_fill.h"
#include "platform/sys/runtime.h"
#include "testkit/second_program.h"
#include "desk_fixture.h"
#include "testkit/testkit.h"
#include "users/password_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace {

using namespace mdlHotelDesk;

// The desk's clock for these tests. Expected values are counted from it: bill numbers start with
// KD20260315, and one night from here ends on 2026-03-16 08:30.
const QDateTime kNow(QDate(2026, 3, 15), QTime(8, 30));

// The three table names that differ between the kinds of operation; context() copies them into
// TableName, TableProp and TableGroupEx. The pointers are not owned and need to last only until
// that call returns.
struct KindTables
{
    const char *name;
    const char *prop;
    const char *seatView;
};

// Fixture for the saves of the desk on an account set in edition 21. Its helpers open seats,
// settle bills and read rows back as text, so that a test can state the expected database content
// in one string.
class HotelDesk : public DeskFixture
{
protected:
    // The context of an operation in `edition` with its kind's tables.
    static DeskContext context(int edition, const KindTables &tables, int isHotel = 0)
    {
        // Prefix and date format together with the clock determine the bill numbers. The clock
        // returns the constant kNow, so two operations in one test happen at the same instant.
        DeskContext ctx;
        ctx.SoftID = edition;
        ctx.IsHotel = isHotel;
        ctx.UserName = QStringLiteral("Admin");
        ctx.Kind.PreCode = QStringLiteral("KD");
        ctx.Kind.Format = QStringLiteral("yyyymmdd");
        ctx.Kind.TableName = QString::fromUtf8(tables.name);
        ctx.Kind.TableProp = QString::fromUtf8(tables.prop);
        ctx.Kind.TableGroupEx = QString::fromUtf8(tables.seatView);
        ctx.Clock = [] { return kNow; };
        return ctx;
    }
    static DeskContext opening(int edition = 21) { return context(edition, {"Hotel_BKKD", "Hotel_XFMX", "v_Hotel"}); }
    // Differs from opening() only in the header table: a checkout writes its settlement to
    // Hotel_SFB but works on the same consumption lines in Hotel_XFMX.
    static DeskContext checkout(int edition = 21) { return context(edition, {"Hotel_SFB", "Hotel_XFMX", "v_Hotel"}); }

    // Reads the seat anew from the database at each call, so it shows what earlier saves wrote.
    // The result is null for an unknown code; callers that dereference it directly must name an
    // existing seat.
    std::unique_ptr<clsHotel> seat(const QString &code, const QString &view = QStringLiteral("v_Hotel"))
    {
        auto s = mdlHotel::GetHotelByCode(db(), code, view, QStringLiteral("Code"));
        if (s)
            s->UpdatePrice();
        return s;
    }
    // A seat row of the opening grid at a price.
    clsHotel row(const QString &code, double agio, double origin, double price)
    {
        // Overrides the three price fields after seat() has run UpdatePrice, which would otherwise
        // determine them.
        clsHotel r = *seat(code);
        r.Agio = agio;
        r.OriginPrice = origin;
        r.Price = price;
        return r;
    }
    // Opens `codes` together in edition 21 with a deposit on the first; the bills' numbers.
    QStringList open(const QStringList &codes, double deposit = 0, DbTool *on = nullptr)
    {
        // The first code is the main seat: it is the caller, and the deposit set on the working
        // copy goes to its bill. The other seats are opened under it. The returned numbers stand
        // in the order of `codes`.
        const clsHotel caller = *seat(codes.front());
        clsHotel working = caller.Clone();
        working.YJMoney = deposit;
        std::vector<clsHotel> rows;
        for (const QString &code : codes)
            rows.push_back(row(code, 1, 268, 268));
        // `on` lets a save run over a second connection, while the seats are still read through
        // the fixture's own.
        const DeskResult r = SaveOpening(on ? *on : db(), opening(), caller, working, rows);
        EXPECT_TRUE(r.Ok) << r.Message.toStdString();
        return r.BillCodes;
    }
    // Checks out the bills of `codes` (seat code, bill) as the settlement `working`.
    DeskResult settle(const std::vector<CheckoutInput::GroupBill> &group, clsHotel &working, int cleaning = 0,
                      const clsHotel *caller = nullptr, DbTool *on = nullptr)
    {
        CheckoutInput input;
        input.Group = group;
        input.CleaningMinutes = cleaning;
        // Without a caller the checkout starts from a blank bill that carries only the first
        // bill's number, so `group` must not be empty. A test that settles an earlier on-account
        // settlement passes that settlement as the caller.
        clsHotel bill;
        bill.BillCode = group.front().BillCode;
        return SaveCheckout(on ? *on : db(), checkout(), caller ? *caller : bill, working, input);
    }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().Execute(sql, values)) << sql.toStdString() << db().LastError().toStdString();
    }
    // The first row as text with its fields joined by "|". An empty field leaves nothing between
    // two bars.
    QString text(const QString &sql, const QVariantList &values = {}) { return testkit::FirstRowText(db(), sql, values); }
    int count(const QString &sql, const QVariantList &values = {}) { return db().Scalar(sql, values).toInt(); }
    // Every row the front desk writes, to compare before and after a failed save.
    QString books()
    {
        // Rows are ordered by ID, so two calls give the same text when nothing was written in
        // between. Tables outside this list, such as Hotel_Order and Sys_Log, are not seen and
        // need a count of their own.
        QStringList out;
        for (const char *sql : {"SELECT Code, State, BillCode, ParentID FROM Hotel ORDER BY ID",
                                "SELECT BillCode, RZState, RelBillCode, YJMoney FROM Hotel_BKKD ORDER BY ID",
                                "SELECT BillCode, CLCode, SumP FROM Hotel_XFMX ORDER BY ID",
                                "SELECT BillCode, RelBillCode, TotalPrice FROM Hotel_YJGL ORDER BY ID",
                                "SELECT BillCode, JSState, TotalPrice FROM Hotel_SFB ORDER BY ID",
                                "SELECT Code, TotalJE, TotalXF FROM Member ORDER BY ID"}) {
            const auto rs = db().OpenRecordset(QString::fromUtf8(sql));
            for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
                QStringList cells;
                // Walks the fields by position, so the SELECT alone decides what is compared.
                for (int i = 0; i < rs->FieldCount(); ++i)
                    cells << rs->Text(rs->FieldName(i));
                out << cells.join(QLatin1Char(','));
            }
        }
        return out.join(QLatin1Char(';'));
    }
    void member(const QString &code, double paidIn, const QString &pwd = {})
    {
        // Creates a usable member whose balance is backed by a payment row. Both are needed: the
        // payment in Mem_Pay and TotalJE have to agree, because a checkout recalculates the
        // member's totals. IDs are the row count plus one, which holds as long as no test deletes
        // members.
        exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, UseFlag, Pwd) VALUES (?, ?, ?, '可用', ?)"),
             {count(QStringLiteral("SELECT count(*) FROM Member")) + 1, code, code, pwd});
        // The payment finds its member by code, so the Member row has to exist first; otherwise
        // the SELECT would insert nothing.
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, Code, JFValue, JF) SELECT ?, ID, Code, ?, 0 FROM Member WHERE Code = ?"),
             {count(QStringLiteral("SELECT count(*) FROM Mem_Pay")) + 1, paidIn, code});
        exec(QStringLiteral("UPDATE Member SET TotalJE = ? WHERE Code = ?"), {paidIn, code});
    }

    // The printed header of a checkout of `working` over `bills`: `columns` joined by "|"; the
    // report data go to `out` when given.
    QString checkoutPrint(const clsHotel &working, const QStringList &bills, const QStringList &columns,
                          rpt::ReportData *out = nullptr)
    {
        DeskPrintInput in;
        in.MsgID = OpCheckout;
        in.Working = working;
        in.Caller = working;
        in.GroupBills = bills;
        in.HeaderTable = QStringLiteral("Hotel_SFB");
        in.LineTable = QStringLiteral("v_HotelXF");
        rpt::ReportData data;
        QString error;
        // A failure is returned as text instead of being asserted here, so the caller's comparison
        // fails and shows the message.
        if (!BuildDeskPrintData(db(), in, data, error) || !data.Header || !data.Header->MoveFirst())
            return QStringLiteral("no header: ") + error;
        QStringList cells;
        for (const QString &column : columns)
            cells << rpt::ValueText(data.Header->Field(column));
        // Handed over only after the cells were read, since the move leaves `data` without its
        // recordsets.
        if (out)
            *out = std::move(data);
        return cells.join(QLatin1Char('|'));
    }

};

// Follows one opening with a deposit through the four tables it writes: the bill, the seat, the
// room-fee line and the deposit receipt. The receipt points to the bill through RelBillCode.
TEST_P(HotelDesk, OpeningARoomWritesItsBillSeatRoomFeeAndDeposit)
{
    const QStringList bills = open({QStringLiteral("101")}, 200);
    ASSERT_EQ(bills.size(), 1);
    // Prefix, date of the clock and a four-digit counter, which starts at 1 in an account set
    // without bills.
    EXPECT_EQ(bills[0], QStringLiteral("KD202603150001"));
    // The deposit does not reduce the total: the bill shows 268 beside a YJMoney of 200. EndDate
    // is empty while the guest is staying.
    EXPECT_EQ(text(QStringLiteral("SELECT RZState, OrderCaption, FlagF, EndDate, YJMoney, TotalPrice FROM Hotel_BKKD WHERE BillCode = ?"),
                   {bills[0]}),
              QStringLiteral("正在消费|消费|2||200|268"));
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode, ParentID FROM Hotel WHERE Code = '101'")), QStringLiteral("1|") + bills[0] + QStringLiteral("|0"));
    // IsRoom 1 and MtlType 6 mark the line as the room's own charge; the tests of printing and
    // discounts depend on these values.
    EXPECT_EQ(text(QStringLiteral("SELECT CLName, IsRoom, MtlType, SumP FROM Hotel_XFMX WHERE BillCode = ?"), {bills[0]}),
              QStringLiteral("主房间费|1|6|268"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Sum(TotalPrice) FROM Hotel_YJGL WHERE RelBillCode = ?"), {bills[0]}),
              QStringLiteral("1|200"));
}

TEST_P(HotelDesk, TheRoomFeeLineTakesTheSeatsRateTheBillItsPrice)
{
    // The line is worked out from origin and discount, 200 x 0.8 = 160, even where the price
    // entered is 150; that price goes to the bill only. A discount of 0 keeps the unit price of
    // 200 but gives a sum of 0.
    const struct {
        double agio, origin, price;
        const char *line; // CJPrice|SumP
        double billPrice;
    } cases[] = {
        {0.8, 200, 160, "160|160", 160},
        {0.8, 200, 150, "160|160", 150},
        {0, 200, 150, "200|0", 150},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        // A new room for each case, 101 to 103, because an opened room cannot be opened again.
        const QString code = QStringLiteral("10%1").arg(++n);
        const clsHotel caller = *seat(code);
        clsHotel working = caller.Clone();
        const DeskResult r = SaveOpening(db(), opening(), caller, working, {row(code, c.agio, c.origin, c.price)});
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT CJPrice, SumP FROM Hotel_XFMX WHERE BillCode = ?"), {r.BillCode}), QString::fromUtf8(c.line));
        EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Price FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}).toDouble(),
                         c.billPrice);
    }
}

// The planned departure of an opening follows the nights booked when the window left it at the
// arrival; one given after the arrival stays.
TEST_P(HotelDesk, ThePlannedDepartureFollowsTheNightsBooked)
{
    // The first case gives the arrival itself and the second nothing, and both are replaced by
    // arrival plus nights: one night ends on the 16th, two on the 17th. The third gives the 18th,
    // which outweighs its single night.
    const struct {
        const char *code;
        int nights;
        const char *given, *planned;
    } cases[] = {{"101", 1, "2026-03-15 08:30:00", "2026-03-16 08:30:00"},
                 {"102", 2, "", "2026-03-17 08:30:00"},
                 {"103", 1, "2026-03-18 12:00:00", "2026-03-18 12:00:00"}};
    for (const auto &c : cases) {
        const clsHotel caller = *seat(QString::fromUtf8(c.code));
        clsHotel working = caller.Clone();
        working.YZDays = c.nights;
        working.YDLKDate = QString::fromUtf8(c.given);
        const DeskResult r = SaveOpening(db(), opening(), caller, working, {row(caller.Code, 1, 268, 268)});
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT YDLKDate FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}), QString::fromUtf8(c.planned))
            << c.code;
    }
}

// A KTV room's planned end is its start plus the hours booked, and moves with every hour added.
TEST_P(HotelDesk, AKtvRoomsPlannedEndFollowsTheHoursBooked)
{
    // The global edition and the one in the context must match here. DeskFixture puts the global
    // back after the test.
    glngSoftID = 24;
    const DeskContext ctx = context(24, {"Hotel_BKKD", "Hotel_XFMX", "YL_Hotel"});
    ASSERT_TRUE(ctx.ByTheHour());
    EXPECT_FALSE(opening(21).ByTheHour());
    const struct {
        const char *code;
        int hours;
        // Unlike hotel nights, the hours win over a given end: V02 was given the 17th and still
        // ends two hours after the start, at 10:30. Without hours, as for V03, the planned end
        // stays empty.
        const char *given, *planned;
    } cases[] = {{"V01", 3, "2026-03-15 08:30:00", "2026-03-15 11:30:00"},
                 {"V02", 2, "2026-03-17 08:30:00", "2026-03-15 10:30:00"},
                 {"V03", 0, "", ""}};
    QString bill;
    for (const auto &c : cases) {
        auto room = mdlHotel::GetHotelByCode(db(), QString::fromUtf8(c.code), QStringLiteral("YL_Hotel"), QStringLiteral("Code"));
        ASSERT_TRUE(room) << c.code;
        // The row takes its price through UpdatePrice, while the working copy is cloned from the
        // seat as read and receives the hours.
        clsHotel rowOf = *room;
        rowOf.UpdatePrice();
        clsHotel working = room->Clone();
        working.YZDays = c.hours;
        working.YDLKDate = QString::fromUtf8(c.given);
        const DeskResult r = SaveOpening(db(), ctx, *room, working, {rowOf});
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT YDLKDate FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}), QString::fromUtf8(c.planned))
            << c.code;
        // Keeps the first room's bill, the one with three hours, for the extension below.
        if (bill.isEmpty())
            bill = r.BillCode;
    }
    // 续时: two hours more on the first room end it two hours later.
    clsHotel caller;
    // An extension is saved as a deposit receipt without money. The caller needs just the bill's
    // number, and XZDays counts hours in this edition: 3 + 2 = 5, so the end moves from 11:30 to
    // 13:30.
    caller.BillCode = bill;
    clsHotel receipt;
    receipt.XZDays = 2;
    const DeskResult r = SaveDeposit(db(), context(24, {"Hotel_YJGL", "", "YL_Hotel"}), caller, receipt);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT YZDays, YDLKDate FROM Hotel_BKKD WHERE BillCode = ?"), {bill}),
              QStringLiteral("5|2026-03-15 13:30:00"));
}

// A dining table is opened through the same save as a room, but over the CY_Table view and without
// a charge for the seat, so the bill starts without lines.
TEST_P(HotelDesk, ATableOpensWithoutARoomFee)
{
    glngSoftID = 22;
    const DeskContext ctx = context(22, {"Hotel_BKKD", "Hotel_XFMX", "CY_Table"});
    auto table = mdlHotel::GetHotelByCode(db(), QStringLiteral("A01"), QStringLiteral("CY_Table"), QStringLiteral("Code"));
    ASSERT_TRUE(table);
    clsHotel working = table->Clone();
    const DeskResult r = SaveOpening(db(), ctx, *table, working, {*table});
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM CY_Table WHERE Code = 'A01'")), QStringLiteral("1|") + r.BillCode);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}), 1);
}

// Covers the life of a joined opening: two bills, one main seat, one deposit, and a checkout that
// settles both bills together and releases both seats.
TEST_P(HotelDesk, RoomsOpenedTogetherHaveABillEachUnderTheMainRoom)
{
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102")}, 200);
    ASSERT_EQ(bills.size(), 2);
    EXPECT_NE(bills[0], bills[1]);
    // 102 holds its own bill but refers to 101 by ParentID and ParentCode; that link is how a
    // checkout finds the group.
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode, ParentID, ParentCode FROM Hotel WHERE Code = '102'")),
              QStringLiteral("1|") + bills[1] + QStringLiteral("|1|101"));
    // The deposit of 200 stands on the main bill alone, so adding up the group counts it once.
    EXPECT_EQ(text(QStringLiteral("SELECT YJMoney FROM Hotel_BKKD WHERE BillCode = ?"), {bills[0]}), QStringLiteral("200"));
    EXPECT_EQ(text(QStringLiteral("SELECT YJMoney FROM Hotel_BKKD WHERE BillCode = ?"), {bills[1]}), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX WHERE IsRoom = 1")), 2);

    // Checking out 102 takes in its main room: both bills, 536 in all.
    auto child = seat(QStringLiteral("102"));
    // The calculation starts from the joined room and still has to find the main one: 268 + 268 =
    // 536.
    ASSERT_EQ(mdlHotel::CalcHotels(db(), *child, true), QString());
    EXPECT_DOUBLE_EQ(child->TotalPrice, 536);
    clsHotel settlement = child->Clone();
    // What is left after the deposit: 536 - 200 = 336.
    settlement.BKZFMoney = 336;
    const DeskResult r = settle({{QStringLiteral("101"), bills[0]}, {QStringLiteral("102"), bills[1]}}, settlement, 20);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(JSState), Min(SKMode), Sum(TotalPrice) FROM Hotel_SFB")), QStringLiteral("1|已结账|现金|536"));
    // Both consumption bills name the one settlement in RelBillCode, which is how they are later
    // known as settled.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD WHERE RZState = '已经离店' AND RelBillCode = ?"), {r.BillCode}), 2);
    // Min and Max together prove that both rooms are in state 3, the state left by a cleaning time
    // above 0, and that neither keeps a bill or a parent.
    EXPECT_EQ(text(QStringLiteral("SELECT Min(State), Max(State), Max(BillCode), Max(ParentID) FROM Hotel WHERE Code IN ('101', '102')")),
              QStringLiteral("3|3||0"));
}

// Room 101 is free and comes first in the rows, 102 is taken. The refusal for 102 must also take
// back anything already written for 101, including the deposit.
TEST_P(HotelDesk, ASeatTakenMeanwhileRefusesTheWholeOpening)
{
    exec(QStringLiteral("UPDATE Hotel SET State = 1, BillCode = 'X' WHERE Code = '102'"));
    // Recorded after the room was marked as taken, so the comparison measures the refused save
    // alone.
    const QString before = books();
    const clsHotel caller = *seat(QStringLiteral("101"));
    clsHotel working = caller.Clone();
    working.YJMoney = 200;
    const DeskResult r = SaveOpening(db(), opening(), caller, working,
                                     {row(QStringLiteral("101"), 1, 268, 268), row(QStringLiteral("102"), 1, 268, 268)});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, QStringLiteral("该房间已经处于占用状态，非可供状态，不能选用！"));
    EXPECT_EQ(books(), before);
}

TEST_P(HotelDesk, BookingsAreHeldByEdition)
{
    // The holding time depends on the edition. In edition 22 it ends 28 minutes 48 seconds after
    // the clock's time, in 21 and 29 after 28 hours 48 minutes. The arrival proposed is the next
    // day at the same time in each case.
    const struct {
        int edition;
        const char *held;
    } cases[] = {{22, "2026-03-15 08:58:48"}, {21, "2026-03-16 13:18:00"}, {29, "2026-03-16 13:18:00"}};
    for (const auto &c : cases) {
        clsHotel booking;
        StartBooking(context(c.edition, {"Hotel_Order", "", "v_Hotel"}), booking);
        EXPECT_EQ(booking.RemainTimes, QString::fromUtf8(c.held)) << c.edition;
        EXPECT_EQ(booking.BeginDate, QStringLiteral("2026-03-16 08:30:00"));
    }

    // A booked room holds its own number; a room in use cannot be booked.
    const DeskContext ctx = context(21, {"Hotel_Order", "", "v_Hotel"});
    const clsHotel caller = *seat(QStringLiteral("201"));
    clsHotel working = caller.Clone();
    StartBooking(ctx, working);
    // Both rooms are booked in one save and each receives its own number; state 2 marks a booked
    // room, as against 1 for one in use.
    DeskResult r = SaveBooking(db(), ctx, caller, working, {*seat(QStringLiteral("201")), *seat(QStringLiteral("202"))});
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    ASSERT_EQ(r.BillCodes.size(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '202'")), QStringLiteral("2|") + r.BillCodes[1]);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_Order")), 2);
    exec(QStringLiteral("UPDATE Hotel SET State = 1 WHERE Code = '203'"));
    // The working booking is the one just saved; the refusal must leave the count of orders at
    // two.
    r = SaveBooking(db(), ctx, caller, working, {*seat(QStringLiteral("203"))});
    EXPECT_EQ(r.Message, QStringLiteral("该房间已经处于占用状态，非可供状态，不能选用！"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_Order")), 2);
}

TEST_P(HotelDesk, DepositsAndRefundsAreReceiptsOfTheBill)
{
    const QString bill = open({QStringLiteral("101")}).value(0);
    // Sets the nights booked so far to 3, which gives the steps below a known starting point.
    exec(QStringLiteral("UPDATE Hotel_BKKD SET YZDays = 3 WHERE BillCode = ?"), {bill});
    const DeskContext ctx = context(21, {"Hotel_YJGL", "", "v_Hotel"});
    clsHotel caller;
    caller.BillCode = bill;
    const struct {
        double amount;
        int days;
        const char *mode;
        // The first receipt adds 300 and two nights: 3 + 2 = 5 nights from 2026-03-15 end on
        // 2026-03-20. The second takes the 300 back and leaves the nights and the departure as
        // they are.
        const char *after; // YJMoney|YZDays|YDLKDate
    } steps[] = {{300, 2, "储值卡扣除", "300|5|2026-03-20 08:30:00"}, {-300, 0, "储值卡扣除", "0|5|2026-03-20 08:30:00"}};
    for (const auto &s : steps) {
        clsHotel receipt;
        receipt.YJMoney = s.amount;
        receipt.XZDays = s.days;
        receipt.SKMode = QString::fromUtf8(s.mode);
        const DeskResult r = SaveDeposit(db(), ctx, caller, receipt);
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT YJMoney, YZDays, YDLKDate FROM Hotel_BKKD WHERE BillCode = ?"), {bill}),
                  QString::fromUtf8(s.after));
    }
    // A refund is a receipt with a negative amount. It is recorded as 现金 although the step asked
    // for payment by card.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(SKMode) FROM Hotel_YJGL WHERE RelBillCode = ? AND TotalPrice < 0"), {bill}),
              QStringLiteral("1|现金"));
    // The refund is added beside the deposit and does not replace it, so the bill has two
    // receipts.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_YJGL WHERE RelBillCode = ?"), {bill}), 2);
}

TEST_P(HotelDesk, CheckoutFreesSeatsByTheCleaningTime)
{
    // With a cleaning time the room goes to state 3 after the checkout, without one straight back
    // to 0, free. The bill's number is taken off the seat in both cases.
    const struct {
        int minutes;
        const char *state;
    } cases[] = {{20, "3"}, {0, "0"}};
    for (const auto &c : cases) {
        const QString bill = open({QStringLiteral("101")}).value(0);
        clsHotel settlement = *seat(QStringLiteral("101"));
        settlement.TotalPrice = 268;
        const DeskResult r = settle({{QStringLiteral("101"), bill}}, settlement, c.minutes);
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '101'")), QString::fromUtf8(c.state) + QLatin1Char('|'));
        EXPECT_EQ(text(QStringLiteral("SELECT JSState, SKMode FROM Hotel_SFB WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("已结账|现金"));
        // Makes the room free whatever state it was left in, so the next case can open it again.
        exec(QStringLiteral("UPDATE Hotel SET State = 0"));
    }
}

// Guards against a checkout window left open on an old bill. The seat meanwhile belongs to another
// guest, so a late save must neither settle the old bill twice nor release the seat from its new
// one.
TEST_P(HotelDesk, ABillIsSettledOnceAndASeatLetGoOnlyWhileItHoldsIt)
{
    const QString bill = open({QStringLiteral("101")}).value(0);
    clsHotel first = *seat(QStringLiteral("101"));
    ASSERT_TRUE(settle({{QStringLiteral("101"), bill}}, first).Ok);
    // 101 is opened again; a late second checkout of the old bill changes nothing.
    const QString next = open({QStringLiteral("101")}).value(0);
    const QString before = books();
    // Read after the second opening, so this seat carries the new bill, while the group handed to
    // settle names the old one.
    clsHotel second = *seat(QStringLiteral("101"));
    const DeskResult r = settle({{QStringLiteral("101"), bill}}, second);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, QStringLiteral("该账单已经结账，不能重复结账！"));
    EXPECT_EQ(books(), before);
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '101'")), QStringLiteral("1|") + next);
}

TEST_P(HotelDesk, CancelAndFreeCheckoutsDropLinesAndRefundTheDeposit)
{
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102")}, 200);
    clsHotel settlement = *seat(QStringLiteral("101"));
    settlement.JSState = QStringLiteral("退单");
    // A cancelled or free checkout needs a reason in Remark; without it CheckCheckout refuses.
    settlement.Remark = QStringLiteral("客人取消");
    // Asks for the deposit to be paid back; YJMoney says how much.
    settlement.mbTYJ = 1;
    settlement.YJMoney = 200;
    ASSERT_EQ(CheckCheckout(settlement, 0), QString());
    const DeskResult r = settle({{QStringLiteral("101"), bills[0]}, {QStringLiteral("102"), bills[1]}}, settlement);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    // The lines of both bills are gone, the room fees among them, not merely those of the main
    // room.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX")), 0);
    // The deposit of 200 and its refund of -200 add up to 0, which shows that the refund is a
    // receipt of its own on the main bill.
    EXPECT_EQ(text(QStringLiteral("SELECT Sum(TotalPrice), Min(SKMode) FROM Hotel_YJGL WHERE RelBillCode = ?"), {bills[0]}), QStringLiteral("0|现金"));
    // For a cancelled settlement the state also takes the place of the payment mode.
    EXPECT_EQ(text(QStringLiteral("SELECT JSState, SKMode FROM Hotel_SFB")), QStringLiteral("退单|退单"));
}

TEST_P(HotelDesk, SettlingOnAccountLaterReplacesItsSettlement)
{
    const QString bill = open({QStringLiteral("101")}, 100).value(0);
    clsHotel onAccount = *seat(QStringLiteral("101"));
    onAccount.TotalPrice = 268;
    onAccount.YJMoney = 100;
    onAccount.JSState = QStringLiteral("挂账");
    // The amount on account is what the deposit leaves open: 268 - 100 = 168. It must be above 0
    // for the check to pass.
    ASSERT_EQ(CheckCheckout(onAccount, 168), QString());
    DeskResult r = settle({{QStringLiteral("101"), bill}}, onAccount);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    const QString number = r.BillCode;

    // For the second checkout the caller is the stored settlement and not the consumption bill: it
    // carries the settlement's number, and its state is still 挂账.
    clsHotel caller = onAccount;
    caller.BillCode = number;
    clsHotel later = caller.Clone();
    // With an empty state the checkout is an ordinary one and is stored as 已结账.
    later.JSState.clear();
    later.SKMode = QStringLiteral("现金");
    r = settle({{QStringLiteral("101"), bill}}, later, 0, &caller);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    // Still one settlement under the same number, so the on-account row was replaced and the sales
    // are not counted twice.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(JSState), Min(BillCode) FROM Hotel_SFB")), QStringLiteral("1|已结账|") + number);
    // Settled now, it cannot be settled on account again.
    clsHotel again = caller.Clone();
    // The caller still claims 挂账, but the stored row is settled by now, and the stored state is
    // what counts.
    EXPECT_FALSE(settle({{QStringLiteral("101"), bill}}, again, 0, &caller).Ok);
}

// Two checkouts for one member, one paid from the card and one in cash. Both count as consumption,
// 300 + 200 = 500, but only the card payment lowers the balance: 1000 - 300 = 700.
TEST_P(HotelDesk, MemberTotalsCountEveryDeskSettlementAndTheCardsOwn)
{
    member(QStringLiteral("M1"), 1000);
    const struct {
        const char *mode;
        double amount;
    } checkouts[] = {{"储值卡扣除", 300}, {"现金", 200}};
    int n = 0;
    for (const auto &c : checkouts) {
        const QString code = QStringLiteral("10%1").arg(++n);
        const QString bill = open({code}).value(0);
        clsHotel settlement = *seat(code);
        settlement.CustomerCode = QStringLiteral("M1");
        settlement.SKMode = QString::fromUtf8(c.mode);
        // Replaces the room's own amount, so that the two checkouts can be told apart in the
        // totals.
        settlement.TotalPrice = c.amount;
        ASSERT_TRUE(settle({{code, bill}}, settlement).Ok);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT TotalJE, TotalXF, TotalXFCZK FROM Member WHERE Code = 'M1'")), QStringLiteral("700|500|300"));
}

TEST_P(HotelDesk, AFailureAtTheMemberTotalsLeavesEverythingAsBefore)
{
    member(QStringLiteral("M1"), 1000);
    const QString bill = open({QStringLiteral("101")}, 200).value(0);
    // Each engine needs its own way to make an update of Member fail: PostgreSQL calls a trigger
    // function, while the other engine raises the error inside the trigger itself.
    if (engine() == testkit::PostgreSQL) {
        exec(QStringLiteral("CREATE FUNCTION refuse_member() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'member refused'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER member_refused BEFORE UPDATE ON Member FOR EACH ROW EXECUTE FUNCTION refuse_member()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER member_refused BEFORE UPDATE ON Member BEGIN SELECT RAISE(ABORT, 'member refused'); END"));
    }
    const QString before = books();
    clsHotel settlement = *seat(QStringLiteral("101"));
    settlement.CustomerCode = QStringLiteral("M1");
    // Refund and free settlement are chosen so that the failing checkout has much to undo: dropped
    // lines, a refund receipt, a released seat and a stored settlement.
    settlement.mbTYJ = 1;
    settlement.YJMoney = 200;
    settlement.JSState = QStringLiteral("免费");
    settlement.Remark = QStringLiteral("招待");
    const DeskResult r = settle({{QStringLiteral("101"), bill}}, settlement, 20);
    EXPECT_FALSE(r.Ok);
    // The text covers seats, bills, lines, receipts, settlements and members, so a partial write
    // in one of them would show.
    EXPECT_EQ(books(), before);
}

// Goes through the checks that run before a save: the question about minimum consumption, the
// amounts, the member card with its password, and the signature. These calls return a text, and an
// empty one means no objection.
TEST_P(HotelDesk, CheckoutChecksRefuseWhatCannotBeSettled)
{
    member(QStringLiteral("C1"), 100, PasswordHash::Hash(QStringLiteral("8888")));
    member(QStringLiteral("C2"), 100);
    exec(QStringLiteral("UPDATE Member SET UseFlag = '挂失' WHERE Code = 'C2'"));
    clsHotel bill;
    bill.TotalPrice = 80;
    bill.MinConsume = 100;
    // Below the minimum the user is asked, not refused. Exactly 80 of 80 raises no question.
    EXPECT_EQ(CheckoutQuestion(bill), QStringLiteral("当前消费小于最低消费[100]，是否确定结账？"));
    bill.MinConsume = 80;
    EXPECT_EQ(CheckoutQuestion(bill), QString());

    // The last column is the expected refusal. Of 100 due, 99 is too little and 100 is enough; a
    // free bill needs no payment but a reason; an on-account bill needs an amount above 0.
    const struct {
        const char *state, *remark;
        double due, paid, onAccount;
        const char *refusal;
    } checks[] = {
        {"免费", "", 100, 0, 0, "请在备注处输入免费或退单的原因!"},
        {"挂账", "", 100, 0, 0, "挂账金额必须大于0，否则没必要挂账操作!"},
        {"", "", 100, 99, 0, "付款金额不足!"},
        {"", "", 100, 100, 0, ""},
        {"免费", "招待", 100, 0, 0, ""},
    };
    for (const auto &c : checks) {
        clsHotel r;
        r.TotalPrice = c.due;
        r.BKZFMoney = c.paid;
        r.JSState = QString::fromUtf8(c.state);
        r.Remark = QString::fromUtf8(c.remark);
        EXPECT_EQ(CheckCheckout(r, c.onAccount), QString::fromUtf8(c.refusal)) << c.state << c.paid;
    }

    const QString card = QStringLiteral("储值卡扣除");
    // The cases fail in turn on an empty code, an unknown card, a card reported as 挂失 and a
    // balance one fen too small. Exactly 100 from a balance of 100 is accepted, and as C1 has a
    // password, the check asks for it.
    const struct {
        const char *code;
        double total;
        const char *refusal;
        bool password;
    } cards[] = {
        {"", 50, "储值卡扣除时，卡号不能为空！", false},
        {"C9", 50, "编号C9不存在，请重新输入!", false},
        {"C2", 50, "卡片处于不可用状态，不能结账！", false},
        {"C1", 100.01, "卡内余额为[100]<当前消费金额[100.01]", false},
        {"C1", 100, "", true},
    };
    for (const auto &c : cards) {
        clsHotel r;
        r.TotalPrice = c.total;
        const CardCheck check = IsCanJZ(db(), r, QString::fromUtf8(c.code), card);
        EXPECT_EQ(check.Refusal, QString::fromUtf8(c.refusal)) << c.code;
        EXPECT_EQ(check.NeedsPassword, c.password) << c.code;
    }
    // Paid in cash, an empty card code is no obstacle: the card checks concern payment by card
    // only.
    EXPECT_EQ(IsCanJZ(db(), bill, QString(), QStringLiteral("现金")).Refusal, QString());
    EXPECT_EQ(CheckCardPassword(db(), QStringLiteral("C1"), QStringLiteral("8888")), QString());
    EXPECT_EQ(CheckCardPassword(db(), QStringLiteral("C1"), QStringLiteral("8889")), QStringLiteral("密码不正确，请重新输入,无法结账!"));
    // A card written before passwords were hashed holds the scrambled text.
    exec(QStringLiteral("UPDATE Member SET Pwd = ? WHERE Code = 'C1'"), {mdlString::EnCodePwd(QStringLiteral("6666"))});
    EXPECT_EQ(CheckCardPassword(db(), QStringLiteral("C1"), QStringLiteral("6666")), QString());
    EXPECT_EQ(CheckCardPassword(db(), QStringLiteral("C1"), QStringLiteral("6667")), QStringLiteral("密码不正确，请重新输入,无法结账!"));

    exec(QStringLiteral("UPDATE Sys_Users SET Pwd = ? WHERE Name = 'Admin'"), {PasswordHash::Hash(QStringLiteral("pw"))});
    QString remark;
    // An empty signer stands for the signed-in user, here Admin, whose name also opens the remark.
    // The remark is written on success; the refused call below passes no place for it.
    EXPECT_EQ(CheckSigner(db(), QString(), QStringLiteral("pw"), QStringLiteral("Admin"), 100, &remark), QString());
    EXPECT_EQ(remark, QStringLiteral("Admin签单：100"));
    EXPECT_EQ(CheckSigner(db(), QStringLiteral("Admin"), QStringLiteral("px"), QStringLiteral("Admin"), 100, nullptr),
              QStringLiteral("用户Admin不存在或者密码错误！请重新输入"));
}

TEST_P(HotelDesk, ChangingRoomChecksTheTargetAndMovesTheBill)
{
    const QString bill = open({QStringLiteral("101")}).value(0);
    const DeskContext ctx = opening();
    const clsHotel caller = *seat(QStringLiteral("101"));
    // Makes 103 a room that exists but is not free, for the second refusal.
    exec(QStringLiteral("UPDATE Hotel SET State = 2 WHERE Code = '103'"));
    const struct {
        const char *code;
        const char *refusal;
    } refusals[] = {
        {"101", "新房间号跟原房间号相同！"},
        {"103", "新房间是非可供状态，请选择可供的房间！"},
        {"909", "房间号909 不存在，请重新输入！"},
    };
    for (const auto &c : refusals) {
        clsHotel entered = caller.Clone();
        // The room wanted is entered in the Code of a copy, while the caller keeps the room being
        // left. Comparing the two gives the refusal for an unchanged number.
        entered.Code = QString::fromUtf8(c.code);
        clsHotel target;
        EXPECT_EQ(CheckChangeRoom(db(), ctx, caller, entered, target).Refusal, QString::fromUtf8(c.refusal));
    }

    // Same type: the bill and its room fee follow, no new fee, the price stays.
    clsHotel entered = caller.Clone();
    entered.Code = QStringLiteral("102");
    clsHotel target;
    // The check fills `target` with the seat to move to, and the save below works with it; the
    // check therefore has to run before each save.
    ChangeRoomCheck check = CheckChangeRoom(db(), ctx, caller, entered, target);
    EXPECT_TRUE(check.SameType);
    EXPECT_EQ(check.Question, QStringLiteral("新房间跟原房间号类型相同，房价相同，确认要换房吗？"));
    ASSERT_TRUE(SaveChangeRoom(db(), ctx, caller, target, false).Ok);
    EXPECT_EQ(text(QStringLiteral("SELECT Code FROM Hotel_BKKD WHERE BillCode = ?"), {bill}), QStringLiteral("102"));
    // One line still, now under 102: the room fee was renamed and no second one was added.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(CLCode), Min(StopJS) FROM Hotel_XFMX WHERE BillCode = ?"), {bill}),
              QStringLiteral("1|102|1"));
    // The old room is free at once and the new one carries the bill, so the number moved and was
    // not copied.
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '101'")), QStringLiteral("0|"));
    EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '102'")), QStringLiteral("1|") + bill);

    // Another type in the hotel edition, the price left as shown: the old room's price, a new fee.
    const clsHotel from = *seat(QStringLiteral("102"));
    clsHotel withPrice = from.Clone();
    withPrice.Code = QStringLiteral("201");
    // The price entered stays in force for the new room: `target` is to come back with 268 and not
    // with the rate of its own type.
    withPrice.Price = 268;
    check = CheckChangeRoom(db(), ctx, from, withPrice, target);
    EXPECT_FALSE(check.SameType);
    EXPECT_DOUBLE_EQ(target.Price, 268);
    EXPECT_FALSE(check.DeleteQuestion.isEmpty());
    // The true answers the delete question with yes. The old fee is dropped and a new one under
    // 201 takes its place, which leaves one line, named 房间费.
    ASSERT_TRUE(SaveChangeRoom(db(), ctx, from, target, true).Ok);
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(CLCode), Min(CLName), Min(CJPrice) FROM Hotel_XFMX WHERE BillCode = ?"), {bill}),
              QStringLiteral("1|201|房间费|268"));
    EXPECT_EQ(text(QStringLiteral("SELECT Code, BeginDate FROM Hotel_BKKD WHERE BillCode = ?"), {bill}),
              QStringLiteral("201|2026-03-15 08:30:00"));

    // A room taken between the check and the save refuses the change.
    const clsHotel now = *seat(QStringLiteral("201"));
    // The check finds 202 free and the room is taken afterwards. The save must look at the state
    // again and not rely on the earlier answer.
    clsHotel to = now.Clone();
    to.Code = QStringLiteral("202");
    ASSERT_EQ(CheckChangeRoom(db(), ctx, now, to, target).Refusal, QString());
    exec(QStringLiteral("UPDATE Hotel SET State = 1 WHERE Code = '202'"));
    EXPECT_EQ(SaveChangeRoom(db(), ctx, now, target, false).Message, QStringLiteral("该房间已经处于占用状态，非可供状态，不能选用！"));
    EXPECT_EQ(text(QStringLiteral("SELECT Code FROM Hotel_BKKD WHERE BillCode = ?"), {bill}), QStringLiteral("201"));
}

// A change of room offers the free rooms of the seat view, the room left not among them.
TEST_P(HotelDesk, AChangeOfRoomOffersTheFreeRooms)
{
    open({QStringLiteral("101")});
    // Two rooms fall out by their state, 101 in use and 202 booked, and 102 is left out by name as
    // the room being left. 103, 201 and 203 remain.
    exec(QStringLiteral("UPDATE Hotel SET State = 2 WHERE Code = '202'"));
    EXPECT_EQ(FreeSeatCodes(db(), opening(), QStringLiteral("102")).join(u','), QStringLiteral("103,201,203"));
    // An empty code leaves no room out, so the other edition's view returns its three free rooms.
    EXPECT_EQ(FreeSeatCodes(db(), context(24, {"YL_Hotel", "", "YL_Hotel"}), QString()).join(u','), QStringLiteral("V01,V02,V03"));
}

TEST_P(HotelDesk, MergeLinksSeatsAndSplitUnlinksThem)
{
    const DeskContext ctx = context(21, {"Hotel", "", "v_Hotel"});
    // Gives the coming main room a parent of its own. The merge has to clear it, or the group
    // would hang under a seat that is itself joined to another.
    exec(QStringLiteral("UPDATE Hotel SET ParentID = 9, ParentCode = '999' WHERE Code = '101'"));
    const clsHotel main = *seat(QStringLiteral("101"));
    ASSERT_TRUE(SaveMerge(db(), ctx, main, {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}).Ok);
    EXPECT_EQ(text(QStringLiteral("SELECT ParentID, ParentCode FROM Hotel WHERE Code = '101'")), QStringLiteral("0|"));
    // 101 is in the list too but must not become its own child, so two rooms point to it and not
    // three.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel WHERE ParentID = 1 AND ParentCode = '101'")), 2);
    // Splitting touches the named seat only; 103 stays joined to 101.
    ASSERT_TRUE(SaveSplit(db(), ctx, {QStringLiteral("102")}).Ok);
    EXPECT_EQ(text(QStringLiteral("SELECT ParentID, ParentCode FROM Hotel WHERE Code = '102'")), QStringLiteral("0|"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParentID, ParentCode FROM Hotel WHERE Code = '103'")), QStringLiteral("1|101"));
    clsHotel none;
    EXPECT_EQ(ReadMergeMain(db(), ctx, QStringLiteral("909"), none).Message, QStringLiteral("房间号909 不存在，请重新输入！"));
}

// A bill kind from the definitions whose table breaks the rule of table names refuses its save
// with the kind's message and leaves every row as it was: also where the name is reached only
// after the save has taken its seat and written its bill (the opening's room-fee line table).
TEST_P(HotelDesk, AKindNamingABadTableRefusesTheSaveAndWritesNothing)
{
    // An open bill on 102 gives the checkout, merge and print cases something real to work on,
    // while 101 stays free for the openings.
    const QString bill = open({QStringLiteral("102")}).value(0);
    ASSERT_FALSE(bill.isEmpty());
    // Contains a second statement after the semicolon, so it breaks the rule for table names. The
    // array has to outlive the lambdas below, which pass its raw pointer on.
    const QByteArray bad = "Hotel_XFMX;DELETE FROM Hotel";
    const auto openWith = [this](const DeskContext &ctx) {
        const clsHotel caller = *seat(QStringLiteral("101"));
        clsHotel working = caller.Clone();
        working.YJMoney = 100;
        return SaveOpening(db(), ctx, caller, working, {row(QStringLiteral("101"), 1, 268, 268)});
    };
    // Each case holds a function and not a result, so the saves run in the loop, after the rows
    // were recorded.
    const struct {
        const char *what;
        std::function<DeskResult()> save;
    } cases[] = {
        {"opening, bill table", [&] { return openWith(context(21, {bad.constData(), "Hotel_XFMX", "v_Hotel"})); }},
        {"opening, line table", [&] { return openWith(context(21, {"Hotel_BKKD", bad.constData(), "v_Hotel"})); }},
        {"booking",
         [&] {
             const clsHotel caller = *seat(QStringLiteral("101"));
             clsHotel working = caller.Clone();
             return SaveBooking(db(), context(21, {bad.constData(), "", "v_Hotel"}), caller, working, {caller});
         }},
        {"checkout",
         [&] {
             CheckoutInput input;
             input.Group = {{QStringLiteral("102"), bill}};
             clsHotel caller;
             caller.BillCode = bill;
             clsHotel working = *seat(QStringLiteral("102"));
             return SaveCheckout(db(), context(21, {"Hotel_SFB", bad.constData(), "v_Hotel"}), caller, working, input);
         }},
        {"merge",
         [&] {
             return SaveMerge(db(), context(21, {bad.constData(), "", "v_Hotel"}), *seat(QStringLiteral("102")),
                              {QStringLiteral("102"), QStringLiteral("103")});
         }},
        {"printed mark",
         [&] {
             // Marking lines returns a plain text. It is wrapped in a DeskResult so that the loop
             // can treat it like the other saves.
             DeskResult r;
             r.Message = MarkLinesPrinted(db(), QString::fromLatin1(bad), bill);
             r.Ok = r.Message.isEmpty();
             return r;
         }},
    };
    // Recorded once for the whole loop. As the cases run one after another, a row changed by one
    // of them would also fail those that follow.
    const QString before = books();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DeskResult r = c.save();
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, QStringLiteral("单据类型的数据表设置不正确：") + QString::fromLatin1(bad));
        EXPECT_EQ(books(), before);
    }
}

// Two line builders that need no database, then a sale without a seat, which stores its bill and
// its settlement in one save.
TEST_P(HotelDesk, TechnicianAndTimedRoomLinesAndACounterSale)
{
    clsMtl service;
    service.Code = QStringLiteral("FW01");
    service.name = QStringLiteral("足疗");
    service.MtlType = 1;
    service.XQDate = QStringLiteral("2026-03-15 10:15:00");
    clsHotel working;
    // The order number arrives as text, and "2.4" becomes 2. The technician's code goes to CodeEx
    // and the name to CusText2, and the bill receives the end of the service both in its remark
    // and as the planned departure.
    const clsMtl line = TechnicianLine(service, QStringLiteral("T01"), QStringLiteral("技师1"), QStringLiteral("2.4"), working);
    EXPECT_EQ(line.CodeEx, QStringLiteral("T01"));
    EXPECT_EQ(line.OrderNo, 2);
    EXPECT_EQ(line.CusText2, QStringLiteral("技师1"));
    EXPECT_EQ(working.Remark, QStringLiteral("技师:T01预离:10:15"));
    EXPECT_EQ(working.YDLKDate, service.XQDate);
    // The line takes its code from the room and not from the service. MtlType 2 marks a room
    // charged by time, in contrast to the 6 of the ordinary room fee.
    const clsMtl room = RoomByTimeLine(service, QStringLiteral("V01"), 3);
    EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5").arg(room.Code, room.name).arg(room.IsRoom).arg(room.MtlType).arg(room.RateType),
              QStringLiteral("V01|房间费|1|2|3"));

    // A counter sale: one bill, its lines, one settled settlement; underpaid it is refused.
    const DeskContext ctx = context(21, {"Hotel_BKKD", "Hotel_XFMX", "v_Hotel"});
    // Two at 5 give the 10 which the sale has as its total. The lines are shared pointers, so the
    // refused first attempt and the second one use the same object.
    auto drink = std::make_shared<clsMtl>();
    drink->Code = QStringLiteral("YL01");
    drink->name = QStringLiteral("可乐");
    drink->SetAmount(2);
    drink->SetOriginPrice(5);
    drink->SetCJPrice(5);
    MtlLines lines{drink};
    clsHotel sale;
    sale.TotalPrice = 10;
    // One short of the total: the save itself refuses an underpaid sale, without a window's check
    // before it.
    sale.BKZFMoney = 9;
    clsHotel caller;
    EXPECT_EQ(SaveCounterSale(db(), ctx, caller, sale, lines).Message, QStringLiteral("付款金额不足!"));
    sale.BKZFMoney = 10;
    const DeskResult r = SaveCounterSale(db(), ctx, caller, sale, lines);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Sum(SumP) FROM Hotel_XFMX WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("1|10"));
    // The settlement carries the same number as the sale's bill, unlike a room checkout, where the
    // settlement is numbered on its own.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(JSState) FROM Hotel_SFB WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("1|已结账"));
}

// Saves the same expense object twice with another amount. The second save has to replace the
// first row and its detail line instead of adding to them.
TEST_P(HotelDesk, AnExpenseSavedAgainReplacesItsRow)
{
    const DeskContext ctx = context(21, {"Hotel_SFB", "JXC_SFDetail", "v_Hotel"});
    // An expense uses the settlement table for its header but JXC_SFDetail for its lines.
    KeyedLines lines(1);
    lines[0].Fee = std::make_shared<clsFee>();
    lines[0].Fee->FeeName = QStringLiteral("水电费");
    // A column without a field of its own travels by name with the line, next to the fee object.
    lines[0].Append(QStringLiteral("Remark"), QStringLiteral("三月"));
    clsHotel expense;
    expense.TotalPrice = 50;
    ASSERT_TRUE(SaveExpense(db(), ctx, expense, lines).Ok);
    expense.TotalPrice = 60;
    const DeskResult r = SaveExpense(db(), ctx, expense, lines);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(TotalPrice), Min(OrderCaption) FROM Hotel_SFB")), QStringLiteral("1|60|费用开支"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(FeeName) FROM JXC_SFDetail WHERE BillCode = ?"), {r.BillCode}),
              QStringLiteral("1|水电费"));
}

// The desk's drop-down lists come with a fresh set.
TEST_P(HotelDesk, TheDesksListsComeWithTheSet)
{
    const struct {
        const char *list;
        const char *entries;
    } cases[] = {
        {"skmode", "现金,储值卡扣除,银行卡"}, {"custype", "批发客户,零售客户,代理商,散客,团体客户"},
        {"ratetype", "按小时计费,按半小时计费,按15分钟计费"}, {"idclass", "身份证,护照,军官证,其他"},
        {"cussource", "散客,协议单位,旅行社,网上预订"}, {"cusarea", "本地,外地,境外"},
    };
    for (const auto &c : cases) {
        QStringList names;
        // Compared as one string in the order of OrderNo, so a changed order fails just like a
        // changed entry.
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT D.Name FROM Pub_TypeDetail D JOIN Pub_TypeList L ON L.ID = D.ObjID "
                                                          "WHERE L.Code = ? ORDER BY D.OrderNo"),
                                           {QString::fromUtf8(c.list)});
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            names << rs->Text(QStringLiteral("Name"));
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(c.entries)) << c.list;
    }
}

TEST_P(HotelDesk, ChainedOperations)
{
    clsHotel room;
    room.IsHotel = 1;
    // After an operation the window may go on to the next one: from opening to adding consumption,
    // from there to the checkout kind 2105. A MsgID of 0 after the checkout ends the chain.
    EXPECT_EQ(ReopenHotelOrder(OpOpen, room).MsgID, OpAddConsume);
    EXPECT_EQ(ReopenHotelOrder(OpOpen, room).KindID, 2103);
    EXPECT_EQ(ReopenHotelOrder(OpAddConsume, room).KindID, 2105);
    EXPECT_EQ(ReopenHotelOrder(OpCheckout, room).MsgID, 0);
}

// The checkout prints the group's bills with their lines and the money figures of the window.
TEST_P(HotelDesk, TheCheckoutPrintsTheGroupsLinesAndFigures)
{
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102")}, 200);
    clsHotel working = *seat(QStringLiteral("101"));
    // Adds up the group before printing, since the seat as read knows only its own bill. The
    // printed figures then follow: 536 in all, 536 - 200 = 336 to pay, and 400 - 336 = 64 as
    // change.
    ASSERT_EQ(mdlHotel::CalcHotels(db(), working, true), QString());
    working.BKZFMoney = 400;
    rpt::ReportData data;
    ASSERT_EQ(checkoutPrint(working, bills,
                            {QStringLiteral("Code"), QStringLiteral("TotalPrice"), QStringLiteral("SSMoney"), QStringLiteral("ZLMoney")},
                            &data),
              QStringLiteral("101|536|336|64"));
    ASSERT_TRUE(data.Lines);
    // One room-fee line from each of the two bills; lines of the main bill alone would give 1.
    EXPECT_EQ(data.Lines->RecordCount(), 2);

    rpt::RptSheet tpl;
    QString error;
    ASSERT_TRUE(rpt::LoadTab(QStringLiteral(VIREL_DATA_SOURCE "/report/单据/宾客结账单.tab"), tpl, &error)) << error.toStdString();
    const rpt::RptSheet sheet = rpt::FillSheet(tpl, data.Header.get(), data.Lines.get());
    // Gathers the first six columns of every row, so the test does not depend on where the
    // template places a figure. The comparison below is for whole cells, so 536 inside a longer
    // text would not count.
    QStringList texts;
    for (int r = 1; r <= sheet.Rows(); ++r)
        for (int c = 1; c <= 6; ++c)
            texts << sheet.Text(r, c);
    EXPECT_EQ(texts.count(QStringLiteral("主房间费")), 2);
    for (const char *shown : {"宾客结账单", "101", "536", "336", "64", "200"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
}

// Two desks at once, each on its own connection to the server.
TEST_P(HotelDesk, TwoDesksRacingForOneRoomOrOneBillOneWins)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server has desks working at once";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Frees the room after the round before. The bills of earlier rounds stay, which is why
        // the queries below filter on bills still in consumption or compare counts.
        exec(QStringLiteral("UPDATE Hotel SET State = 0, BillCode = '' WHERE Code = '103'"));
        // Read once, before the race, so both desks start from the same picture of a free room.
        // Whoever saves second works on outdated data, and the save itself has to notice.
        const clsHotel caller = *seat(QStringLiteral("103"));
        const clsHotel rowOf = row(QStringLiteral("103"), 1, 268, 268);
        // A starting gun: both threads wait on the shared future, and setting the promise releases
        // them together.
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        const auto desk = [&] {
            // Connecting comes before the wait, so that the time it takes does not separate the
            // two saves.
            auto own = testkit::ConnectAgain(db());
            if (!own)
                return DeskResult::Refused(QStringLiteral("no connection"));
            clsHotel working = caller.Clone();
            start.wait();
            return SaveOpening(*own, opening(), caller, working, {rowOf});
        };
        auto a = std::async(std::launch::async, desk);
        auto b = std::async(std::launch::async, desk);
        go.set_value();
        const DeskResult ra = a.get();
        const DeskResult rb = b.get();
        // Exactly one may succeed. Two successes would put two guests in one room, and two
        // refusals would leave it empty.
        ASSERT_NE(ra.Ok, rb.Ok) << ra.Message.toStdString() << " / " << rb.Message.toStdString();
        const DeskResult &won = ra.Ok ? ra : rb;
        // The loser must be told that the room is taken, not given a database error.
        EXPECT_EQ((ra.Ok ? rb : ra).Message, QStringLiteral("该房间已经处于占用状态，非可供状态，不能选用！"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD WHERE Code = '103' AND RZState = '正在消费'")), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT BillCode FROM Hotel WHERE Code = '103'")), won.BillCode);

        // Both desks check the bill out: one settlement.
        std::promise<void> go2;
        std::shared_future<void> start2 = go2.get_future().share();
        const auto checkoutDesk = [&] {
            auto own = testkit::ConnectAgain(db());
            if (!own)
                return DeskResult::Refused(QStringLiteral("no connection"));
            // Each desk settles a copy of its own, since the save may change the settlement it is
            // given.
            clsHotel settlement = caller.Clone();
            start2.wait();
            return settle({{QStringLiteral("103"), won.BillCode}}, settlement, 0, nullptr, own.get());
        };
        // Settlements of earlier rounds remain in the table, so the growth is compared and not the
        // total.
        const int before = count(QStringLiteral("SELECT count(*) FROM Hotel_SFB"));
        auto c = std::async(std::launch::async, checkoutDesk);
        auto d = std::async(std::launch::async, checkoutDesk);
        go2.set_value();
        const DeskResult rc = c.get();
        const DeskResult rd = d.get();
        EXPECT_NE(rc.Ok, rd.Ok) << rc.Message.toStdString() << " / " << rd.Message.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_SFB")), before + 1);
    }
}

// Two desks of two programs at once on one server: both open 103, both check its bill out; each
// round one wins, the other is told and writes nothing.
TEST_P(HotelDesk, TwoProgramsRacingForOneRoomOrOneBillOneWins)
{
    // The branch for the started programs. Each connects to the first program's database, reports
    // READY and then answers every OPEN or SETTLE line with one RESULT line; any other text, such
    // as END, ends the loop.
    if (!testkit::SecondProgramRole().isEmpty()) {
        auto on = testkit::ConnectTo(db(), testkit::SecondProgramDatabases().value(0));
        ASSERT_TRUE(on);
        testkit::Tell(QStringLiteral("READY"));
        for (QString line = testkit::Hear(); line.startsWith(QStringLiteral("OPEN")) || line.startsWith(QStringLiteral("SETTLE"));
             line = testkit::Hear()) {
            // Read anew for each command over the program's own connection, since the other
            // program may have changed the seat since.
            const auto caller = mdlHotel::GetHotelByCode(*on, QStringLiteral("103"), QStringLiteral("v_Hotel"), QStringLiteral("Code"));
            ASSERT_TRUE(caller);
            clsHotel working = caller->Clone();
            DeskResult r;
            if (line.startsWith(QStringLiteral("OPEN"))) {
                clsHotel seatRow = working.Clone();
                seatRow.Agio = 1;
                seatRow.OriginPrice = 268;
                seatRow.Price = 268;
                // The opening is to take a new number and not one the seat may still show.
                working.BillCode.clear();
                r = SaveOpening(*on, opening(), *caller, working, {seatRow});
            } else {
                // The bill to settle is the part of the line after the first space: "SETTLE KD1"
                // gives "KD1".
                r = settle({{QStringLiteral("103"), line.section(QLatin1Char(' '), 1)}}, working, 0, nullptr, on.get());
            }
            // A winner answers "won " and its bill, a loser the text of its refusal; the first
            // program tells the two apart by that prefix.
            testkit::Tell(QStringLiteral("RESULT ") + (r.Ok ? QStringLiteral("won ") + r.BillCode : r.Message));
        }
        // A started program must not go on to the part below, which would start further programs.
        return;
    }
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server has programs working at once";
    testkit::SecondProgram a(QStringLiteral("desk"), {mScratch->location()});
    testkit::SecondProgram b(QStringLiteral("desk"), {mScratch->location()});
    // Both have to be connected before the first command. Otherwise the start of the slower one
    // would decide the race.
    ASSERT_TRUE(a.waitFor(QStringLiteral("READY"))) << a.output().toStdString();
    ASSERT_TRUE(b.waitFor(QStringLiteral("READY"))) << b.output().toStdString();
    const QString taken = QStringLiteral("该房间已经处于占用状态，非可供状态，不能选用！");
    const QString settled = QStringLiteral("该账单已经结账，不能重复结账！");
    // Both programs are told at once; their answers are one winner and one refusal.
    const auto race = [&](const QString &line, const QString &refusal) {
        // Both lines are sent before an answer is read. Waiting for the first answer in between
        // would let the programs work one after the other.
        a.send(line);
        b.send(line);
        const auto ra = a.waitFor(QStringLiteral("RESULT "));
        const auto rb = b.waitFor(QStringLiteral("RESULT "));
        EXPECT_TRUE(ra && rb) << a.output().toStdString() << b.output().toStdString();
        const QString sa = ra.value_or(QString()), sb = rb.value_or(QString());
        const bool aWon = sa.startsWith(QStringLiteral("won "));
        EXPECT_NE(aWon, sb.startsWith(QStringLiteral("won "))) << sa.toStdString() << " / " << sb.toStdString();
        EXPECT_EQ(aWon ? sb : sa, refusal);
        // Cuts off "won ", four characters, and returns the winner's bill, which the next race is
        // to settle.
        return (aWon ? sa : sb).mid(4);
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Counted before the race, because the bills of earlier rounds stay. A loser that wrote a
        // bill or a line before its refusal would make the difference 2.
        const int bills = count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD"));
        const int lines = count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX"));
        const QString bill = race(QStringLiteral("OPEN"), taken);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD")), bills + 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX")), lines + 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD WHERE Code = '103' AND RZState = '正在消费'")), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '103'")), QStringLiteral("1|") + bill);

        const int settlements = count(QStringLiteral("SELECT count(*) FROM Hotel_SFB"));
        race(QStringLiteral("SETTLE ") + bill, settled);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_SFB")), settlements + 1);
        // Without a cleaning time the checkout leaves the room free, so the next round can open it
        // with no reset in between.
        EXPECT_EQ(text(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '103'")), QStringLiteral("0|"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD WHERE RZState = '正在消费'")), 0);
    }
    a.send(QStringLiteral("END"));
    b.send(QStringLiteral("END"));
    // Collects each program's own outcome, so that a failed assertion inside it fails this test as
    // well.
    EXPECT_TRUE(a.finish()) << a.output().toStdString();
    EXPECT_TRUE(b.finish()) << b.output().toStdString();
}

// Two desks opening different rooms at the same instant, with the number each window showed or
// none: every bill gets a number of its own.
TEST_P(HotelDesk, DesksOpeningAtOnceTakeNumbersOfTheirOwn)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server has desks working at once";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // The number both windows showed: the next one when they opened.
        const QString shown = round % 2 == 0 ? QString() : QStringLiteral("KD20260315%1").arg(2 * round + 1, 4, 10, QLatin1Char('0'));
        exec(QStringLiteral("UPDATE Hotel SET State = 0, BillCode = '' WHERE Code IN ('101', '102')"));
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        const auto desk = [&](const QString &code) {
            auto own = testkit::ConnectAgain(db());
            if (!own)
                return DeskResult::Refused(QStringLiteral("no connection"));
            const auto caller = mdlHotel::GetHotelByCode(*own, code, QStringLiteral("v_Hotel"), QStringLiteral("Code"));
            if (!caller)
                return DeskResult::Refused(QStringLiteral("no seat"));
            clsHotel working = caller->Clone();
            // Both desks ask for the same number on purpose. The save can grant it to one of them
            // at the most and has to give the other the next free one.
            working.BillCode = shown;
            clsHotel seatRow = caller->Clone();
            seatRow.Agio = 1;
            seatRow.OriginPrice = 268;
            seatRow.Price = 268;
            start.wait();
            return SaveOpening(*own, opening(), *caller, working, {seatRow});
        };
        auto a = std::async(std::launch::async, desk, QStringLiteral("101"));
        auto b = std::async(std::launch::async, desk, QStringLiteral("102"));
        go.set_value();
        const DeskResult ra = a.get();
        const DeskResult rb = b.get();
        // The rooms differ, so neither desk has a reason to be refused; a clash over the number
        // must be resolved inside the save.
        ASSERT_TRUE(ra.Ok && rb.Ok) << ra.Message.toStdString() << " / " << rb.Message.toStdString();
        EXPECT_NE(ra.BillCode.toStdString(), rb.BillCode.toStdString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD")), 2 * (round + 1));
        // As many different numbers as bills over all rounds so far, so a number is not reused
        // from an earlier round either.
        EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT BillCode) FROM Hotel_BKKD")), 2 * (round + 1));
    }
}

// ---- stock, card with deposit, member card, on-account box, room-price log, timed rooms ----

TEST_P(HotelDesk, GoodsConsumedAtTheDeskLeaveStockAsASaleAndComeBackOnAReturn)
{
    // Sets up a warehouse, one goods item with a cost of 5 and a receipt of 20, so each later
    // change of stock can be followed from a known start.
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '主仓库', 1)"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, Unit, CostPrice, SalePrice) VALUES (1, 'BEER', '啤酒', '瓶', 5, 10)"));
    // 20 received into the warehouse.
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, Code, InOutType, InCK, BillDate) VALUES (1, 31, 'JH1', 1, '主仓库', "
                        "'2026-03-01 09:00:00')"));
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Amount, CostPrice) "
                        "VALUES (1, 'JH1', 1, 1, '主仓库', 'BEER', '啤酒', 20, 5)"));
    clsMtl received;
    received.Code = QStringLiteral("BEER");
    // The receipt was inserted directly, which leaves the stock table untouched; this call works
    // out the stock row from the movements.
    mdlMtl::UpdateCKKCRow(db(), QStringLiteral("主仓库"), received);
    const auto stock = [&] { return text(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'BEER' AND CKName = '主仓库'")); };
    ASSERT_EQ(stock(), QStringLiteral("20"));

    DeskContext ctx = opening();
    // The beer lines below name no warehouse, so the stock is taken from this default.
    ctx.DefaultCK = QStringLiteral("主仓库");
    // Each step stores the bill's lines with one more beer line: stock moves in that save.
    const auto consume = [&](const QString &code, const QString &bill, const std::vector<double> &amounts) {
        clsHotel working = *seat(code);
        // The save receives the complete list of the bill's lines, so the stored ones are loaded
        // first and the new line is put behind them.
        MtlLines lines = mdlHotel::LoadPropMtlRs(db(), QStringLiteral("Hotel_XFMX"), bill).value_or(MtlLines{});
        for (const double amount : amounts) {
            auto beer = std::make_shared<clsMtl>();
            beer->Code = QStringLiteral("BEER");
            beer->name = QStringLiteral("啤酒");
            beer->BillCode = bill;
            beer->SetAmount(amount);
            beer->SetOriginPrice(10);
            beer->SetCJPrice(10);
            lines.push_back(beer);
        }
        return SaveConsumption(db(), ctx, working, lines);
    };
    const QString bill = open({QStringLiteral("101")}).value(0);
    // Three sold bring 20 down to 17, one returned brings it back to 18. The second save also
    // contains the first line, which must not be taken from stock again.
    const struct {
        double amount;
        const char *stock;
    } steps[] = {{3, "17"}, {-1, "18"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.amount);
        const DeskResult r = consume(QStringLiteral("101"), bill, {s.amount});
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(stock(), QString::fromUtf8(s.stock));
    }
    // Out as a sale: at the goods' cost, which stays as it was.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*), Min(IOType), Min(CKName), Min(CostPrice), Sum(Amount) FROM JXC_IOCKCJB "
                                  "WHERE BillCode = ?"),
                   {bill}),
              QStringLiteral("2|-1|主仓库|5|2"));
    EXPECT_EQ(text(QStringLiteral("SELECT CostPrice FROM Pub_CJB WHERE Code = 'BEER'")), QStringLiteral("5"));

    clsHotel settlement = *seat(QStringLiteral("101"));
    ASSERT_TRUE(settle({{QStringLiteral("101"), bill}}, settlement).Ok);
    // The goods left the stock when they were consumed, so settling the bill must not move them a
    // second time.
    EXPECT_EQ(stock(), QStringLiteral("18"));

    // A cancelled bill gives its goods back.
    const QString second = open({QStringLiteral("102")}).value(0);
    ASSERT_TRUE(consume(QStringLiteral("102"), second, {2}).Ok);
    EXPECT_EQ(stock(), QStringLiteral("16"));
    clsHotel cancel = *seat(QStringLiteral("102"));
    // Cancelling drops the lines, and the two beers taken by this bill return: 16 + 2 = 18.
    cancel.JSState = QStringLiteral("退单");
    cancel.Remark = QStringLiteral("客人取消");
    ASSERT_TRUE(settle({{QStringLiteral("102"), second}}, cancel).Ok);
    EXPECT_EQ(stock(), QStringLiteral("18"));

    // Seats and rooms are no stock goods, and no row is without a warehouse.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE CLCode <> 'BEER' OR CKName = ''")), 0);

    // Deleted from outside the desk, a bill takes its stock lines along and its goods come back;
    // one a room still holds open is refused and stays whole.
    const QString third = open({QStringLiteral("103")}).value(0);
    ASSERT_TRUE(consume(QStringLiteral("103"), third, {4}).Ok);
    EXPECT_EQ(stock(), QStringLiteral("14"));
    // Bill 103 is still open, so the deletion is refused. The stock stays at 14, and both lines
    // remain, the room fee and the beer.
    EXPECT_EQ(mdlHotel::DeleteDeskBill(db(), third, QStringLiteral("Admin")),
              QStringLiteral("单据【编号=%1】的103还在消费中，请在前台结账或退单！").arg(third));
    EXPECT_EQ(stock(), QStringLiteral("14"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX WHERE BillCode = ?"), {third}), 2);
    // The settled first bill may be deleted. It had taken 2 in total, so the stock goes from 14 to
    // 16, and no row of it stays in the bill or movement tables.
    EXPECT_EQ(mdlHotel::DeleteDeskBill(db(), bill, QStringLiteral("Admin")), QString());
    EXPECT_EQ(stock(), QStringLiteral("16"));
    for (const char *table : {"Hotel_BKKD", "Hotel_XFMX", "JXC_IOCKCJB"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE BillCode = ?").arg(QLatin1String(table)), {bill}), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {bill}), 0);
    // A second deletion finds no desk bill under that number and says so, instead of returning
    // goods again.
    EXPECT_EQ(mdlHotel::DeleteDeskBill(db(), bill, QStringLiteral("Admin")),
              QStringLiteral("单据【编号=%1】不是前台账单，无法删除！").arg(bill));
    // Four-digit kinds of several editions count as desk bills; the bare edition 21, the round
    // 2100 and 3651 from another range do not.
    EXPECT_TRUE(mdlHotel::IsDeskBillType(2103) && mdlHotel::IsDeskBillType(2402) && mdlHotel::IsDeskBillType(2209));
    EXPECT_FALSE(mdlHotel::IsDeskBillType(21) || mdlHotel::IsDeskBillType(2100) || mdlHotel::IsDeskBillType(3651));
}

TEST_P(HotelDesk, ACardPaysOnlyWhatTheDepositLeavesOfTheBill)
{
    // The bill is 633 throughout. A deposit of 300 leaves 333 for the card, unless it is refunded,
    // in which case the card pays all 633. A deposit of 700 exceeds the bill and leaves 0, never a
    // negative amount.
    const struct {
        double deposit;
        int refund;
        double card; // what the card pays
    } cases[] = {{300, 0, 333}, {300, 1, 633}, {0, 0, 633}, {700, 0, 0}};
    const char *const rooms[] = {"101", "102", "103", "201"};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        // The index is raised here, so the first case uses room 101, card M1 and n == 1 below.
        const QString code = QString::fromUtf8(rooms[n++]);
        const QString card = QStringLiteral("M%1").arg(n);
        member(card, 1000);
        const clsHotel caller = *seat(code);
        clsHotel working = caller.Clone();
        working.YJMoney = c.deposit;
        ASSERT_TRUE(SaveOpening(db(), opening(), caller, working, {row(code, 1, 633, 633)}).Ok);
        clsHotel settlement = *seat(code);
        ASSERT_EQ(mdlHotel::CalcHotels(db(), settlement, true), QString());
        settlement.CustomerCode = card;
        settlement.SKMode = QStringLiteral("储值卡扣除");
        settlement.mbTYJ = c.refund;
        EXPECT_DOUBLE_EQ(CardDue(settlement), c.card);
        EXPECT_EQ(IsCanJZ(db(), settlement, card, settlement.SKMode).Refusal, QString());
        if (n == 1) {
            // The receipt: the deposit and what the card paid.
            settlement.BKZFMoney = CardDue(settlement);
            EXPECT_EQ(checkoutPrint(settlement, {settlement.BillCode},
                                    {QStringLiteral("YJMoney"), QStringLiteral("SSMoney"), QStringLiteral("ZLMoney")}),
                      QStringLiteral("300|333|0"));
        }
        ASSERT_TRUE(settle({{code, settlement.BillCode}}, settlement).Ok);
        // The balance falls by what the card paid, while the consumption grows by the full bill.
        // In the first case that is 667, 633 and 333.
        EXPECT_EQ(text(QStringLiteral("SELECT TotalJE, TotalXF, TotalXFCZK FROM Member WHERE Code = ?"), {card}),
                  QStringLiteral("%1|633|%2").arg(vb::NumText(1000 - c.card), vb::NumText(c.card)));
    }
    // A balance of 333 covers a bill of 633 with a deposit of 300, not one without.
    member(QStringLiteral("S1"), 333);
    clsHotel bill;
    bill.TotalPrice = 633;
    bill.YJMoney = 300;
    EXPECT_EQ(IsCanJZ(db(), bill, QStringLiteral("S1"), QStringLiteral("储值卡扣除")).Refusal, QString());
    bill.YJMoney = 0;
    EXPECT_EQ(IsCanJZ(db(), bill, QStringLiteral("S1"), QStringLiteral("储值卡扣除")).Refusal,
              QStringLiteral("卡内余额为[333]<当前消费金额[633]"));

}

TEST_P(HotelDesk, AMergedCheckoutKeepsEachRoomsGuest)
{
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102")});
    exec(QStringLiteral("UPDATE Hotel_BKKD SET Customer = '张三' WHERE BillCode = ?"), {bills[0]});
    exec(QStringLiteral("UPDATE Hotel_BKKD SET Customer = '李四' WHERE BillCode = ?"), {bills[1]});
    clsHotel settlement = *seat(QStringLiteral("101"));
    // The guest's name as edited in the checkout window. It belongs to the main room's bill and
    // must not spread to 102, whose guest keeps his own name.
    settlement.Customer = QStringLiteral("张");
    ASSERT_TRUE(settle({{QStringLiteral("101"), bills[0]}, {QStringLiteral("102"), bills[1]}}, settlement).Ok);
    EXPECT_EQ(text(QStringLiteral("SELECT Customer FROM Hotel_BKKD WHERE BillCode = ?"), {bills[0]}), QStringLiteral("张"));
    EXPECT_EQ(text(QStringLiteral("SELECT Customer FROM Hotel_BKKD WHERE BillCode = ?"), {bills[1]}), QStringLiteral("李四"));
    // The view used for printing has to show the same two names, one per bill.
    EXPECT_EQ(text(QStringLiteral("SELECT Min(Customer), Max(Customer) FROM v_HotelXF WHERE BillCode IN (?, ?)"), {bills[0], bills[1]}),
              QStringLiteral("李四|张"));
}

TEST_P(HotelDesk, AMemberCardBringsTheGuestAndPricesGoodsAndServices)
{
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, MemGrade, HomeAddress, Phone, IDClass, IDNumber, Sex, YHAgio) VALUES "
                        "(1, 'VIP1', '王五', '金卡', '长江路1号', '13800000000', '身份证', '110101', '男', 0.8)"));
    // AgioFlag decides whether the goods take a discount: beer and massage do, cigarettes do not.
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, AgioFlag) VALUES (1, 'BEER', '啤酒', 10, 1), "
                        "(2, 'CIG', '香烟', 20, 0), (3, 'MASS', '按摩', 100, 1)"));
    clsHotel working = *seat(QStringLiteral("101"));
    EXPECT_EQ(ReadMemberCard(db(), QStringLiteral("VIP9"), working), QStringLiteral("编号VIP9不存在，请重新输入!"));
    // An unknown card returns a message; a known one copies the guest's details and the member's
    // discount of 0.8 into the bill.
    ASSERT_EQ(ReadMemberCard(db(), QStringLiteral("VIP1"), working), QString());
    EXPECT_EQ(QStringList({working.CustomerCode, working.Customer, working.CusGrade, working.CusAddress, working.Tel, working.IDClass,
                           working.IDNumber, working.Sex})
                  .join(QLatin1Char('|')),
              QStringLiteral("VIP1|王五|金卡|长江路1号|13800000000|身份证|110101|男"));
    EXPECT_DOUBLE_EQ(working.Agio, 0.8);

    // `after` is the expected sum at a discount of 0.8: 10 becomes 8 and 100 becomes 80. The
    // cigarettes stay at 20 for their flag, and the two room charges stay because they are rooms.
    const struct {
        const char *code;
        int isRoom, kind;
        double price, after;
    } cases[] = {
        {"BEER", 0, 0, 10, 8}, {"CIG", 0, 0, 20, 20}, {"MASS", 0, 1, 100, 80}, {"101", 1, 6, 268, 268}, {"V01", 1, 2, 120, 120},
    };
    MtlLines lines;
    for (const auto &c : cases) {
        auto l = std::make_shared<clsMtl>();
        l->Code = QString::fromUtf8(c.code);
        l->IsRoom = c.isRoom;
        l->MtlType = c.kind;
        l->SetAmount(1);
        l->SetOriginPrice(c.price);
        // Starts as saved, so the test can see which lines are marked for writing again.
        l->IsSaved = true;
        lines.push_back(l);
    }
    // Returns the positions of the changed lines, so that the window can redraw just these.
    EXPECT_EQ(ApplyBillAgio(db(), lines, working.Agio), (std::vector<int>{0, 2}));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i]->SumP(), cases[i].after) << cases[i].code;
        // Only a line whose sum changed loses its saved mark. An untouched one must keep it, or
        // the next save would write it for nothing.
        EXPECT_EQ(lines[i]->IsSaved, cases[i].price == cases[i].after) << cases[i].code;
    }
}

// A line taken into a seat's bill starts at the bill's discount where the goods takes discounts,
// and a room charge always takes it.
TEST_P(HotelDesk, ALineTakenIntoTheBillStartsAtTheSeatsDiscount)
{
    // TEA has no flag at all. The cases below expect NULL to count as taking discounts, unlike the
    // 0 of CIG.
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, AgioFlag, MtlType) VALUES (1, 'BEER', '啤酒', 10, 1, 0), "
                        "(2, 'CIG', '香烟', 20, 0, 0), (3, 'MASS', '按摩', 100, 1, 1), (4, 'TEA', '茶', 30, NULL, 0)"));
    const struct {
        const char *code;
        int isRoom;
        double billAgio, price;
        int flag;
        double sum;
    } cases[] = {
        {"BEER", 0, 0.8, 10, 1, 8},    {"CIG", 0, 0.8, 20, 0, 20},   {"MASS", 0, 0.9, 100, 1, 90},
        {"TEA", 0, 0.5, 30, 1, 15},    {"NONE", 0, 0.8, 50, 0, 50},  {"V01", 1, 0.8, 120, 1, 96},
        {"BEER", 0, 0, 10, 1, 10},     {"BEER", 0, 1, 10, 1, 10},
    };
    for (const auto &c : cases) {
        clsHotel working;
        working.Agio = c.billAgio;
        clsMtl line;
        line.Code = QString::fromUtf8(c.code);
        line.IsRoom = c.isRoom;
        line.SetAmount(1);
        line.SetOriginPrice(c.price);
        StartingAgio(db(), line, working);
        EXPECT_EQ(line.AgioFlag, c.flag) << c.code << " " << c.billAgio;
        EXPECT_DOUBLE_EQ(line.SumP(), c.sum) << c.code << " " << c.billAgio;
    }
}

TEST_P(HotelDesk, TheOnAccountBoxTakesAnAmountUpToTheTotal)
{
    // The box is checked as text while typing, so an empty one has to pass. The limit itself, 633,
    // is allowed; signs, a second point and exponents are refused, even where the text would
    // convert to a number.
    const struct {
        const char *text;
        bool allowed;
    } texts[] = {{"", true}, {"100", true}, {"12.5", true}, {"633", true}, {"633.01", false}, {"-", false}, {"-5", false},
                 {"1.2.3", false}, {"abc", false}, {"1e3", false}};
    for (const auto &t : texts)
        EXPECT_EQ(OnAccountTextAllowed(QString::fromUtf8(t.text), 633), t.allowed) << t.text;

    clsHotel working;
    working.TotalPrice = 633;
    working.YJMoney = 300;
    working.JSState = QStringLiteral("挂账");
    // The amount typed reduces what is paid at the desk: 633 - 300 - 100 = 233.
    OnAccountFigures f = OnAccountChanged(working, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(working.GZMoney, 100);
    EXPECT_DOUBLE_EQ(working.BKZFMoney, 233);
    EXPECT_EQ(QStringList({f.BKZFMoney, f.SSMoney}).join(QLatin1Char('|')), QStringLiteral("233|233"));
    EXPECT_FALSE(f.ShowsChange);
    working.mbTYJ = 1;
    // An empty box counts as 0 on account, so 333 is due again. With the refund ticked the change
    // is shown as well.
    f = OnAccountChanged(working, QString());
    EXPECT_EQ(f.BKZFMoney, QStringLiteral("333"));
    EXPECT_TRUE(f.ShowsChange);
    EXPECT_EQ(f.ZLMoney, vb::NumText(working.GetZLMoney()));
}

TEST_P(HotelDesk, AChangedRoomPriceIsLoggedWithTheSave)
{
    // DeskFixture does not look after this global, so the test keeps it and puts it back at its
    // end.
    const int savedLog = glngAutoLog;
    glngAutoLog = 1;
    const QString bill = open({QStringLiteral("101")}).value(0);
    clsHotel working = *seat(QStringLiteral("101"));
    working.OrderCaption = QStringLiteral("消费");
    // The first step saves the price as it was and must not log, although the line is marked as
    // changed. The second goes from 268 to 200 and gives one entry.
    const struct {
        double price;
        int rows;
    } steps[] = {{268, 0}, {200, 1}};
    for (const auto &s : steps) {
        MtlLines lines = mdlHotel::LoadPropMtlRs(db(), QStringLiteral("Hotel_XFMX"), bill).value_or(MtlLines{});
        // The opening left one line, the room fee, so index 0 is the price in question.
        ASSERT_EQ(lines.size(), 1u);
        lines[0]->SetCJPrice(s.price);
        lines[0]->IsSaved = false; // changed in the window
        const DeskResult r = SaveConsumption(db(), opening(), working, lines);
        ASSERT_TRUE(r.Ok) << r.Message.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE Action LIKE '修改房价%'")), s.rows) << s.price;
    }
    // The log's BillCode column receives the room's code 101, not the bill's number, and the
    // operation is the caption of the bill.
    EXPECT_EQ(text(QStringLiteral("SELECT BillCode, Operation, Action FROM Sys_Log WHERE Action LIKE '修改房价%'")),
              QStringLiteral("101|消费|修改房价:原房价(268) 新房价(200)"));
    glngAutoLog = savedLog;
}

TEST_P(HotelDesk, AKtvRoomWithAnHourlyPriceIsChargedByTheMinuteRule)
{
    glngSoftID = 24;
    const DeskContext ctx = context(24, {"Hotel_BKKD", "Hotel_XFMX", "YL_Hotel"});
    auto room = mdlHotel::GetHotelByCode(db(), QStringLiteral("V01"), QStringLiteral("YL_Hotel"), QStringLiteral("Code"));
    ASSERT_TRUE(room);
    clsHotel rowOf = *room;
    rowOf.UpdatePrice();
    // Confirms that the template's room is charged by the hour at 120, since the amounts below
    // rest on it.
    EXPECT_EQ(rowOf.HourJF, 1);
    EXPECT_DOUBLE_EQ(rowOf.Price, 120);
    clsHotel working = room->Clone();
    const DeskResult r = SaveOpening(db(), ctx, *room, working, {rowOf});
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    // The line starts with one hour, 120, and is named 钟点房 instead of the ordinary room fee.
    EXPECT_EQ(text(QStringLiteral("SELECT CLName, HourJF, CJPrice, SumP FROM Hotel_XFMX WHERE BillCode = ?"), {r.BillCode}),
              QStringLiteral("钟点房|1|120|120"));
    EXPECT_EQ(text(QStringLiteral("SELECT HourJF FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("1"));

    // Hours charged: whole units of the method, a started unit free within the grace minutes,
    // the least hours always.
    const QStringList settings{{}, {}, {}, {}, QStringLiteral("1"), {}, {}, QStringLiteral("5")};
    const struct {
        qint64 minutes;
        int unit;
        // 65 minutes are one unit of 60 and 5 within the grace, so 1 hour; 66 start a second. At
        // 30 minutes a unit, 95 give 3 units, 1.5 hours, and 96 give 4. With 15, 100 minutes are 6
        // units and 10 over, so 7 units or 1.75, while 20 minutes are raised to the least hour.
        double hours;
    } cases[] = {{0, 60, 1}, {65, 60, 1}, {66, 60, 2}, {95, 60, 2}, {95, 30, 1.5}, {96, 30, 2}, {20, 15, 1}, {100, 15, 1.75}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ChargedHours(c.minutes, c.unit, settings), c.hours) << c.minutes << " " << c.unit;
    // Without settings there is still a least charge of one hour.
    EXPECT_DOUBLE_EQ(ChargedHours(0, 60, {}), 1);
    EXPECT_EQ(ChargeUnitMinutes(db(), 275102), 30);
    EXPECT_EQ(ChargeUnitMinutes(db(), 275103), 15);
    // A method that is not set falls back to full hours.
    EXPECT_EQ(ChargeUnitMinutes(db(), 0), 60);

    // 95 minutes after opening the bill stands at two hours.
    ASSERT_EQ(ChargeTimedLines(db(), r.BillCode, kNow.addSecs(95 * 60), settings), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Amount, SumP FROM Hotel_XFMX WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("2|240"));
    EXPECT_EQ(text(QStringLiteral("SELECT TotalPrice FROM Hotel_BKKD WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("240"));
    // A stopped line stays as it was.
    exec(QStringLiteral("UPDATE Hotel_XFMX SET StopJS = 1 WHERE BillCode = ?"), {r.BillCode});
    ASSERT_EQ(ChargeTimedLines(db(), r.BillCode, kNow.addSecs(300 * 60), settings), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Amount FROM Hotel_XFMX WHERE BillCode = ?"), {r.BillCode}), QStringLiteral("2"));
}

TEST_P(HotelDesk, TheCheckoutShowsOnlyTheChosenBillsLines)
{
    MtlLines lines;
    for (const char *bill : {"B1", "B2", "b1"}) {
        auto l = std::make_shared<clsMtl>();
        l->BillCode = QString::fromUtf8(bill);
        lines.push_back(l);
    }
    // A null entry must not upset the filter: it is hidden when a bill is chosen and shown when
    // none is.
    lines.push_back(nullptr);
    // One flag per line in the same order, so the window can use the index as its row. The bill is
    // compared without regard to case, so "b1" counts as B1.
    EXPECT_EQ(mdlHotel::UpdateGridShow(lines, QStringLiteral("B1")), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(mdlHotel::UpdateGridShow(lines, QString()), (std::vector<bool>{true, true, true, true}));
}

// Runs the tests above once per engine; the racing tests skip themselves where there is no server.
INSTANTIATE_ENGINES(HotelDesk);

} // namespace

namespace {

// Uses the template of the system database, because the kinds of operation are defined there and
// not in an account set like that of HotelDesk.
class DeskKinds : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("sys"); }
};

// The kinds of the editions name the tables their saves write and the fields the window reads.
TEST_P(DeskKinds, NameTheTablesOfTheirOperations)
{
    // DeskKind::Read takes no connection, so the global one has to point to this test's database
    // while the kinds are read.
    testkit::GlobalConnection sys(gDbSys, db());
    ASSERT_TRUE(sys.ok());
    // The four names are joined by bars, and a kind that has no use for a table leaves its place
    // empty: 2101 is a booking without lines, so two bars follow each other.
    const struct {
        int id;
        const char *tables; // TableName|TableProp|TableGroup|TableGroupEx
    } cases[] = {
        {2101, "Hotel_Order||Hotel_Group|v_Hotel"},   {2102, "Hotel_BKKD|Hotel_XFMX|Hotel_Group|v_Hotel"},
        {2105, "Hotel_SFB|Hotel_XFMX||v_Hotel"},      {2202, "Hotel_BKKD|Hotel_XFMX|CY_Group|CY_Table"},
        {2406, "YL_Hotel|||YL_Hotel"},                {2209, "Hotel_BKKD|Hotel_XFMX|Pub_CJGroup|Pub_CJB"},
        {2413, "Hotel_SFB|JXC_SFDetail||"},           {2210, "Hotel_BKKD|Hotel_XFMX||CY_Table"},
    };
    for (const auto &c : cases) {
        DeskKind kind;
        ASSERT_TRUE(DeskKind::Read(c.id, kind)) << c.id;
        EXPECT_EQ(QStringList({kind.TableName, kind.TableProp, kind.TableGroup, kind.TableGroupEx}).join(QLatin1Char('|')),
                  QString::fromUtf8(c.tables))
            << c.id;
    }
    const auto fields = db().OpenRecordset(QStringLiteral("SELECT Field FROM OrderField WHERE ObjID = 2105 ORDER BY ID"));
    // Lower-cased, so the comparison does not depend on how the definition spells a field.
    QStringList names;
    for (bool more = fields && fields->MoveFirst(); more && !fields->IsEOF(); more = fields->MoveNext())
        names << fields->Text(QStringLiteral("Field")).toLower();
    // Requires that these fields are present; further fields in the definition are no failure.
    for (const char *name : {"customercode", "skmode", "bkzfmoney", "zlmoney", "ssmoney", "totalprice", "inaccount", "remark"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

// Also runs this fixture on the engines; each fixture needs an instantiation of its own.
INSTANTIATE_ENGINES(DeskKinds);

} // namespace
