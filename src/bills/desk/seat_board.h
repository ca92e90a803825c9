#pragma once
// What the front desk's seat board shows, read without a window: every seat of the running
// edition with its current bill laid over it and, for an open room, the codes of the seats joined
// to it. The reads take a fixed number of statements whatever the number of seats: per seat table
// the seats, the open seats' bills and the booked seats' bookings each through one joined read,
// then the joined seats of all open rooms at once. After a desk save only the seats the save
// touched are read again, the same way.

#include "bills/model/cls_hotel.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

class DbTool;

namespace mdlSeatBoard {

// One seat of the board.
struct BoardSeat
{
    clsHotel Seat;                        // the seat's row with its current bill over it
    int Source = 0;                       // the seat table it came from, as SeatSources numbers them
    std::optional<QStringList> Children;  // an open room's joined seats; none when not read
};

// The seat tables (or views) the edition's board shows, in board order.
std::vector<QString> SeatSources(int softID);

// An open or booked seat's current bill (the open bill or the booking) over the seat's own
// identity and state; a seat in another state, without a bill number or whose bill is not found
// stays as it is.
void ReadBill(DbTool &db, clsHotel &seat);

// The whole board of edition `softID`. A seat table that cannot be read is left out, as is the bill
// or the joined-seat list a failed read could not give.
std::vector<BoardSeat> LoadBoard(DbTool &db, int softID);

// Reads again, after a save, the seats it touched: those with a code in `codes` or whose bill
// number, before or after, is in `billCodes`, with their main seats and their joined seats, each
// replaced in `board` where it stands. Gives the positions replaced; none when the board has to be
// loaded whole instead: a read failed, or a seat appeared, went, or changed its place or page.
std::optional<std::vector<std::size_t>> RefreshSeats(DbTool &db, int softID, std::vector<BoardSeat> &board,
                                                     const QStringList &codes, const QStringList &billCodes);

} // namespace mdlSeatBoard
