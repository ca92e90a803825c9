/*
 * Picks the seat table from the edition number and hotel flag, then derives the view name from
 * that table.
 */
#include "bills/model/hotel_seats.h"

namespace mdlHotelSeats {

QString SeatTable(int softID, int isHotel)
{
    if (softID == 22)
        return QStringLiteral("CY_Table");
    // The order matters: edition 22 ignores the flag, while edition 24 with isHotel 1 gives
    // "Hotel".
    if (softID == 21 || isHotel == 1)
        return QStringLiteral("Hotel");
    if (softID == 24)
        return QStringLiteral("YL_Hotel");
    return QStringLiteral("YL_SP");
}

QString SeatView(int softID, int isHotel)
{
    const QString table = SeatTable(softID, isHotel);
    if (table == QLatin1String("Hotel"))
        return QStringLiteral("v_Hotel");
    if (table == QLatin1String("YL_SP"))
        return QStringLiteral("v_YL_SP");
    return table;
}

} // namespace mdlHotelSeats
