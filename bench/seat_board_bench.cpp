// The front desk's seat board of a hotel at two sizes: loading the whole board (every room, the
// open rooms' bills, the bookings and the joined rooms) and reading again the seats one save
// touched, against the bare joined read of the same rows.
//
//   virel-bench-seat-board [--small N] [--large N] [--rounds N] [--pg CONNINFO]
//
// --small (default 20) and --large (default 500) rooms, half of them open on a bill of their own
// (every fifth open room joined to another), a quarter booked; --rounds (default 7) measured reads
// of each after one unmeasured. The account set is a copy of the SQLite template, or with --pg a
// database virel_bench_board made from the template on that server (libpq "key=value" text) and
// dropped at the end. Prints per size the best milliseconds of the program's read and of its
// bound, their ratio (lower is better) and the round trips of each.

#include "bench_steps.h"
#include "bench_set.h"
#include "window_program.h"

#include "bills/desk/seat_board.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using bench::fail;
using bench::exec;

using Clock = std::chrono::steady_clock;

// `rooms` rooms R1…Rn in place of the fresh set's: odd ones open on bill B<n>, every fourth booked
// on B<n>, each room 10k+3 joined to the open room two before it. Written by set statements.
bool seed(int rooms)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < ?) ");
    return exec(QStringLiteral("DELETE FROM Hotel")) && exec(QStringLiteral("DELETE FROM Hotel_BKKD"))
           && exec(QStringLiteral("DELETE FROM Hotel_Order"))
           && exec(numbers
                       + QStringLiteral("INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, BillCode, IsHotel, PriceDay,"
                                        " PriceHour, CanHourJF, ParentID, ParentCode, RoomTel, Address)"
                                        " SELECT K, 1 + K % 2, K, 'R' || CAST(K AS TEXT), 'R' || CAST(K AS TEXT),"
                                        " CASE WHEN K % 2 = 0 THEN '标准间' ELSE '豪华间' END,"
                                        " CASE WHEN K % 2 = 1 THEN 1 WHEN K % 4 = 0 THEN 2 ELSE 0 END,"
                                        " CASE WHEN K % 2 = 1 OR K % 4 = 0 THEN 'B' || CAST(K AS TEXT) ELSE '' END, 1, 268, 40, 1,"
                                        " CASE WHEN K % 10 = 3 THEN K - 2 ELSE 0 END,"
                                        " CASE WHEN K % 10 = 3 THEN 'R' || CAST(K - 2 AS TEXT) ELSE '' END, '8' || CAST(K AS TEXT), '一楼'"
                                        " FROM N"),
                   {rooms})
           && exec(numbers
                       + QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code, Customer, Tel, RZState, FlagF, YJMoney, TotalSumHK,"
                                        " TotalPrice, Price, OriginPrice, Agio, YZDays)"
                                        " SELECT K, 'B' || CAST(K AS TEXT), 'R' || CAST(K AS TEXT), '客' || CAST(K AS TEXT), '139',"
                                        " '正在消费', 2, 200, 268, 268, 268, 268, 1, 1 FROM N WHERE K % 2 = 1"),
                   {rooms})
           && exec(numbers
                       + QStringLiteral("INSERT INTO Hotel_Order (ID, BillCode, Code, Customer, Tel)"
                                        " SELECT K, 'B' || CAST(K AS TEXT), 'R' || CAST(K AS TEXT), '订' || CAST(K AS TEXT), '138'"
                                        " FROM N WHERE K % 4 = 0"),
                   {rooms})
           && exec(QStringLiteral("ANALYZE"));
}

// The same rows in one joined statement: every room with its open bill or booking and, for an
// open room, one row per joined room.
const QString kBound = QStringLiteral(
    "SELECT S.*, B.*, O.*, C.Code FROM v_Hotel S"
    " LEFT JOIN Hotel_BKKD B ON S.State = 1 AND B.BillCode = S.BillCode AND B.Code = S.Code"
    " LEFT JOIN Hotel_Order O ON S.State = 2 AND O.BillCode = S.BillCode AND O.Code = S.Code"
    " LEFT JOIN v_Hotel C ON S.State = 1 AND C.ParentID = S.ID");

struct Best
{
    double ms = 1e12;
    quint64 statements = 0;
};

void keep(Best &best, double ms, quint64 statements)
{
    if (ms < best.ms)
        best = {ms, statements};
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool measure(int rooms, int rounds)
{
    if (!seed(rooms))
        return false;
    Best load, loadBound, refresh, refreshBound;
    std::vector<mdlSeatBoard::BoardSeat> board;
    // The save of room R3 (joined to R1) on its bill B3, as the desk names it.
    const QStringList codes{QStringLiteral("R3")}, bills{QStringLiteral("B3")};
    for (int r = 0; r <= rounds; ++r) {
        quint64 before = gDbData->Statements();
        Clock::time_point start = Clock::now();
        board = mdlSeatBoard::LoadBoard(*gDbData, 21);
        const double loadMs = since(start);
        const quint64 loadStatements = gDbData->Statements() - before;
        if (board.size() != std::size_t(rooms))
            return fail(QStringLiteral("board of %1 seats, %2 expected").arg(board.size()).arg(rooms));

        const double boundMs = bench::BareRead(gDbData->Database(), kBound + QStringLiteral(" ORDER BY S.ObjID, S.OrderNo, S.Code"), {}) * 1000;

        before = gDbData->Statements();
        start = Clock::now();
        const auto replaced = mdlSeatBoard::RefreshSeats(*gDbData, 21, board, codes, bills);
        const double refreshMs = since(start);
        const quint64 refreshStatements = gDbData->Statements() - before;
        if (!replaced || replaced->size() != 2)
            return fail(QStringLiteral("the refresh did not read R3 and its main room R1 alone"));

        const double refreshBoundMs =
            bench::BareRead(gDbData->Database(),
                            kBound + QStringLiteral(" WHERE S.Code IN (?, ?) OR S.BillCode = ? ORDER BY S.ObjID, S.OrderNo, S.Code"),
                            {QStringLiteral("R3"), QStringLiteral("R1"), QStringLiteral("B3")})
            * 1000;
        if (r == 0)
            continue;
        keep(load, loadMs, loadStatements);
        keep(loadBound, boundMs, 1);
        keep(refresh, refreshMs, refreshStatements);
        keep(refreshBound, refreshBoundMs, 1);
    }
    std::printf("  %d rooms: board %.2f ms (%llu round trips), bound %.2f ms (1), ratio %.2f;"
                " refresh after a save %.2f ms (%llu), bound %.2f ms (1), ratio %.2f\n",
                rooms, load.ms, static_cast<unsigned long long>(load.statements), loadBound.ms, load.ms / loadBound.ms, refresh.ms,
                static_cast<unsigned long long>(refresh.statements), refreshBound.ms, refresh.ms / refreshBound.ms);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int small = 20, large = 500, rounds = 7;
    QString pg;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0 && i + 1 < argc)
            small = std::max(4, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--large") == 0 && i + 1 < argc)
            large = std::max(4, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            pg = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--small N] [--large N] [--rounds N] [--pg CONNINFO]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir home;
    qputenv("VIREL_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Log"));
    const QString pgName = QStringLiteral("virel_bench_board");
    std::unique_ptr<DbTool> server;
    if (const QString error = bench::MakeAccountSet(pg, home, pgName, server); !error.isEmpty()) {
        fail(error);
        return 1;
    }
    if (!gDbData->Open()) {
        fail(QStringLiteral("cannot open the account set"));
        return 1;
    }
    gstrUserName = QStringLiteral("Admin");
    glngSoftID = 21;
    std::printf("%s, seat board of the hotel edition, best of %d rounds\n", pg.isEmpty() ? "SQLite" : "PostgreSQL", rounds);
    const bool ok = measure(small, rounds) && measure(large, rounds);
    gDbData.reset();
    if (server)
        server->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + pgName);
    return ok ? 0 : 1;
}
