// The seat board's reads on a real account set with the hotel rooms of a fresh set (101–103 of
// 标准间, 201–203 of 豪华间): the whole board shows each seat as the seat read by itself shows it
// (its bill or booking laid over it, an open room's joined seats), in as many statements for many
// seats as for few; after a save only the seats it touched are read again, and the board then
// stands as a whole new load would show it.

#include "bills/desk/seat_board.h"

#include "bills/desk/hotel_desk.h"
#include "bills/editing/hotel_bills.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "desk_fixture.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace mdlHotelDesk;
using mdlSeatBoard::BoardSeat;

const QDateTime kNow(QDate(2026, 3, 15), QTime(8, 30));

class SeatBoard : public DeskFixture
{
protected:
    static DeskContext context(const char *table, const char *prop = "Hotel_XFMX")
    {
        DeskContext ctx;
        ctx.SoftID = 21;
        ctx.UserName = QStringLiteral("Admin");
        ctx.Kind.PreCode = QStringLiteral("KD");
        ctx.Kind.Format = QStringLiteral("yyyymmdd");
        ctx.Kind.TableName = QString::fromUtf8(table);
        ctx.Kind.TableProp = QString::fromUtf8(prop);
        ctx.Kind.TableGroupEx = QStringLiteral("v_Hotel");
        ctx.Clock = [] { return kNow; };
        return ctx;
    }
    clsHotel seat(const QString &code)
    {
        auto s = mdlHotel::GetHotelByCode(db(), code, QStringLiteral("v_Hotel"), QStringLiteral("Code"));
        EXPECT_TRUE(s) << code.toStdString();
        clsHotel out = s ? *s : clsHotel();
        out.UpdatePrice();
        return out;
    }
    // Opens `codes` together, the first the main room, with a deposit and a guest.
    QStringList open(const QStringList &codes, double deposit, const QString &guest)
    {
        const clsHotel caller = seat(codes.front());
        clsHotel working = caller.Clone();
        working.YJMoney = deposit;
        working.Customer = guest;
        std::vector<clsHotel> rows;
        for (const QString &code : codes)
            rows.push_back(seat(code));
        const DeskResult r = SaveOpening(db(), context("Hotel_BKKD"), caller, working, rows);
        EXPECT_TRUE(r.Ok) << r.Message.toStdString();
        return r.BillCodes;
    }
    QString book(const QString &code, const QString &guest)
    {
        const DeskContext ctx = context("Hotel_Order", "");
        const clsHotel caller = seat(code);
        clsHotel working = caller.Clone();
        StartBooking(ctx, working);
        working.Customer = guest;
        const DeskResult r = SaveBooking(db(), ctx, caller, working, {caller});
        EXPECT_TRUE(r.Ok) << r.Message.toStdString();
        return r.BillCodes.value(0);
    }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().Execute(sql, values)) << sql.toStdString() << db().LastError().toStdString();
    }

    // What the board shows of a seat: its cell, its details and the bill values behind them.
    static QString shown(clsHotel seat, const QString &detail)
    {
        return QStringList{seat.Code, QString::number(seat.State), seat.BillCode, seat.Customer, QString::number(seat.TotalPrice),
                           QString::number(seat.YJMoney), seat.GetCellText(1), detail}
            .join(QLatin1Char('|'));
    }
    static QString shown(const std::vector<BoardSeat> &board)
    {
        QStringList out;
        for (const BoardSeat &s : board) {
            clsHotel copy = s.Seat;
            const QString detail = copy.GetDetailText(21, s.Children);
            out << shown(s.Seat, detail);
        }
        return out.join(QLatin1Char('\n'));
    }
    // The board as each seat read by itself gives it: the seats, each with its bill read alone and
    // its joined seats looked up alone.
    QString seatBySeat()
    {
        QStringList out;
        auto seats = mdlHotel::LoadHotelInfo(db(), QStringLiteral("v_Hotel"));
        EXPECT_TRUE(seats);
        for (clsHotel &s : seats ? *seats : std::vector<clsHotel>{}) {
            mdlSeatBoard::ReadBill(db(), s);
            clsHotel copy = s;
            const QString detail = copy.GetDetailText(21, &db());
            out << shown(s, detail);
        }
        return out.join(QLatin1Char('\n'));
    }

};

TEST_P(SeatBoard, TheBoardShowsEachSeatAsTheSeatReadByItselfShowsIt)
{
    vb::FixedClock clock(kNow.addSecs(3600));
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}, 200, QStringLiteral("张三"));
    const QString booking = book(QStringLiteral("201"), QStringLiteral("李四"));
    exec(QStringLiteral("UPDATE Hotel SET State = 4 WHERE Code = '203'"));
    // A seat marked open without a bill number shows its own row.
    exec(QStringLiteral("UPDATE Hotel SET State = 1, BillCode = '' WHERE Code = '202'"));

    const std::vector<BoardSeat> board = mdlSeatBoard::LoadBoard(db(), 21);
    ASSERT_EQ(board.size(), 6u);
    EXPECT_EQ(shown(board), seatBySeat());
    // Not only alike: the open main room carries its bill and lists its joined rooms, the booked
    // room its booking.
    EXPECT_EQ(board[0].Seat.BillCode, bills[0]);
    EXPECT_EQ(board[0].Seat.Customer, QStringLiteral("张三"));
    EXPECT_EQ(board[0].Seat.YJMoney, 200);
    ASSERT_TRUE(board[0].Children);
    EXPECT_EQ(board[0].Children->join(u','), QStringLiteral("102,103"));
    EXPECT_EQ(board[3].Seat.BillCode, booking);
    EXPECT_EQ(board[3].Seat.Customer, QStringLiteral("李四"));
    EXPECT_EQ(board[5].Seat.State, 4);
}

// The number of statements stays when the board grows tenfold, its open rooms with it.
TEST_P(SeatBoard, ManySeatsAreReadInAsManyStatementsAsFew)
{
    open({QStringLiteral("101"), QStringLiteral("102")}, 100, QStringLiteral("王五"));
    book(QStringLiteral("201"), QStringLiteral("赵六"));
    const quint64 before = db().Statements();
    const std::vector<BoardSeat> few = mdlSeatBoard::LoadBoard(db(), 21);
    const quint64 fewStatements = db().Statements() - before;

    // 54 more rooms, every other one open on a bill of its own, a third of the others booked.
    for (int i = 0; i < 54; ++i) {
        const QString code = QString::number(301 + i);
        const int state = i % 2 == 0 ? 1 : (i % 3 == 0 ? 2 : 0);
        const QString bill = state == 0 ? QString() : QStringLiteral("B") + code;
        exec(QStringLiteral("INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, BillCode, IsHotel, PriceDay) "
                            "VALUES (?, 2, ?, ?, ?, '豪华间', ?, ?, 1, 468)"),
             {100 + i, 10 + i, code, code, state, bill});
        if (state == 1)
            exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code, Customer, TotalPrice) VALUES (?, ?, ?, ?, 468)"),
                 {100 + i, bill, code, QStringLiteral("客") + code});
        else if (state == 2)
            exec(QStringLiteral("INSERT INTO Hotel_Order (ID, BillCode, Code, Customer) VALUES (?, ?, ?, ?)"),
                 {100 + i, bill, code, QStringLiteral("订") + code});
    }
    const quint64 again = db().Statements();
    const std::vector<BoardSeat> many = mdlSeatBoard::LoadBoard(db(), 21);
    EXPECT_EQ(db().Statements() - again, fewStatements);
    ASSERT_EQ(many.size(), few.size() + 54);
    EXPECT_EQ(shown(many), seatBySeat());
}

// After each save the board reads again the seats the save names, and then shows what a whole
// new load shows; the other seats are not read again.
TEST_P(SeatBoard, AfterASaveOnlyTheTouchedSeatsAreReadAgain)
{
    std::vector<BoardSeat> board = mdlSeatBoard::LoadBoard(db(), 21);
    const auto index = [&board](const QString &code) {
        for (std::size_t i = 0; i < board.size(); ++i)
            if (board[i].Seat.Code == code)
                return i;
        return board.size();
    };
    const auto refresh = [&](const QStringList &codes, const QStringList &billCodes) {
        const auto replaced = mdlSeatBoard::RefreshSeats(db(), 21, board, codes, billCodes);
        EXPECT_TRUE(replaced);
        QStringList out;
        for (const std::size_t i : replaced ? *replaced : std::vector<std::size_t>{})
            out << board[i].Seat.Code;
        out.sort();
        EXPECT_EQ(shown(board), shown(mdlSeatBoard::LoadBoard(db(), 21)));
        return out.join(u',');
    };

    // Opening 101 with 102 joined: both, nothing else.
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102")}, 200, QStringLiteral("张三"));
    EXPECT_EQ(refresh({QStringLiteral("101"), QStringLiteral("102")}, {}), QStringLiteral("101,102"));
    EXPECT_EQ(board[index(QStringLiteral("101"))].Children.value_or(QStringList()).join(u','), QStringLiteral("102"));

    // A deposit names only the main room's bill; its joined room comes along with it.
    clsHotel caller;
    caller.BillCode = bills[0];
    clsHotel receipt;
    receipt.YJMoney = 50;
    receipt.SKMode = QStringLiteral("现金");
    ASSERT_TRUE(SaveDeposit(db(), context("Hotel_YJGL", ""), caller, receipt).Ok);
    EXPECT_EQ(refresh({}, {bills[0]}), QStringLiteral("101,102"));
    EXPECT_EQ(board[index(QStringLiteral("101"))].Seat.YJMoney, 250);

    // Splitting 102 off: the main room no longer lists it.
    ASSERT_TRUE(SaveSplit(db(), context("Hotel", ""), {QStringLiteral("102")}).Ok);
    EXPECT_EQ(refresh({QStringLiteral("102")}, {}), QStringLiteral("101,102"));
    EXPECT_EQ(board[index(QStringLiteral("101"))].Children.value_or(QStringList{QStringLiteral("none")}).join(u','), QString());

    // Changing 102's room to 103: the bill and the seat it leaves.
    const clsHotel from = seat(QStringLiteral("102"));
    clsHotel entered = from.Clone();
    entered.Code = QStringLiteral("103");
    clsHotel target;
    ASSERT_EQ(CheckChangeRoom(db(), context("Hotel_BKKD"), from, entered, target).Refusal, QString());
    ASSERT_TRUE(SaveChangeRoom(db(), context("Hotel_BKKD"), from, target, false).Ok);
    EXPECT_EQ(refresh({QStringLiteral("103"), QStringLiteral("102")}, {bills[1]}), QStringLiteral("102,103"));
    EXPECT_EQ(board[index(QStringLiteral("103"))].Seat.State, 1);
    EXPECT_EQ(board[index(QStringLiteral("102"))].Seat.State, 0);

    // A seat changed by another desk is not read again by this save's refresh.
    exec(QStringLiteral("UPDATE Hotel SET State = 4 WHERE Code = '203'"));
    const auto replaced = mdlSeatBoard::RefreshSeats(db(), 21, board, {QStringLiteral("101")}, {bills[0]});
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size(), 1u);
    EXPECT_EQ(board[index(QStringLiteral("203"))].Seat.State, 0);
}

// A seat the board does not hold, or one that went, has the board loaded whole.
TEST_P(SeatBoard, ASeatThatAppearedOrWentAsksForTheWholeBoard)
{
    std::vector<BoardSeat> board = mdlSeatBoard::LoadBoard(db(), 21);
    exec(QStringLiteral("INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel) VALUES (50, 1, 9, '109', '109', '标准间', 0, 1)"));
    EXPECT_FALSE(mdlSeatBoard::RefreshSeats(db(), 21, board, {QStringLiteral("109")}, {}));
    board = mdlSeatBoard::LoadBoard(db(), 21);
    exec(QStringLiteral("DELETE FROM Hotel WHERE Code = '109'"));
    EXPECT_FALSE(mdlSeatBoard::RefreshSeats(db(), 21, board, {QStringLiteral("109")}, {}));
    EXPECT_TRUE(mdlSeatBoard::RefreshSeats(db(), 21, board, {QStringLiteral("101")}, {}));
}

// A bill column may carry any name the board gives the seats in its read, or a name that is read
// through "*": the board still lays each bill over its seat, as the seat read by itself does.
TEST_P(SeatBoard, BillColumnsNamedLikeTheBoardsOwnOrOddlyLeaveTheBoardAsItWas)
{
    const QStringList bills = open({QStringLiteral("101"), QStringLiteral("102")}, 300, QStringLiteral("孙七"));
    const QString booking = book(QStringLiteral("201"), QStringLiteral("周八"));
    const QStringList added{QStringLiteral("BoardSeatID INTEGER DEFAULT 0"), QStringLiteral("BoardSeatBill VARCHAR(30) DEFAULT 'X'"),
                            QStringLiteral("BoardSeatCode VARCHAR(30) DEFAULT '999'"), QStringLiteral("\"Board Note\" VARCHAR(30)")};
    for (const QString &column : added) {
        SCOPED_TRACE(column.toStdString());
        for (const char *table : {"Hotel_BKKD", "Hotel_Order"})
            exec(QStringLiteral("ALTER TABLE ") + QString::fromUtf8(table) + QStringLiteral(" ADD ") + column);
        std::vector<BoardSeat> board = mdlSeatBoard::LoadBoard(db(), 21);
        ASSERT_EQ(board.size(), 6u);
        EXPECT_EQ(shown(board).toStdString(), seatBySeat().toStdString());
        EXPECT_EQ(board[0].Seat.BillCode, bills[0]);
        EXPECT_EQ(board[0].Seat.Customer, QStringLiteral("孙七"));
        EXPECT_EQ(board[3].Seat.Customer, QStringLiteral("周八"));
        const auto at = mdlSeatBoard::RefreshSeats(db(), 21, board, {QStringLiteral("101"), QStringLiteral("201")}, {});
        ASSERT_TRUE(at);
        EXPECT_EQ(shown(board).toStdString(), seatBySeat().toStdString());
        EXPECT_EQ(board[3].Seat.BillCode, booking);
    }
}

INSTANTIATE_ENGINES(SeatBoard);

} // namespace
