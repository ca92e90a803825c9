#pragma once
// Where an edition keeps its seats: hotel rooms in "Hotel", dining tables in "CY_Table", the
// KTV rooms of the entertainment edition in "YL_Hotel", hand tags in "YL_SP".

#include <QString>

namespace mdlHotelSeats {

// The seat table of `softID` for a seat whose IsHotel is `isHotel`.
QString SeatTable(int softID, int isHotel);
// The seat view read for look-ups and groups: the table with its seat type where one is made
// ("v_Hotel", "v_YL_SP"), else the table itself.
QString SeatView(int softID, int isHotel);

} // namespace mdlHotelSeats
