/*
 * Maps a seat type table to the tables whose rows depend on it and the noun for those rows in
 * messages. The link column and KeepUsed are the same for each match, and a table that is not
 * matched gives no value.
 */
#include "lists/seat_type_rows.h"

#include <QString>

namespace mdlListEdit {

std::optional<mdlIndex::GroupRows> SeatTypeRows(const QString &tableGroup)
{
    mdlIndex::GroupRows rows;
    rows.Column = QStringLiteral("ObjID");
    rows.KeepUsed = true;
    // Lower-casing makes the match ignore case: "Hotel_Group" becomes "hotel_group" and selects
    // Hotel.
    const QString t = tableGroup.toLower();
    if (t == QLatin1String("hotel_group")) {
        rows.Tables = {QStringLiteral("Hotel")};
        rows.RowNoun = QStringLiteral("房间");
    } else if (t == QLatin1String("cy_group")) {
        rows.Tables = {QStringLiteral("CY_Table")};
        rows.RowNoun = QStringLiteral("餐桌");
    } else if (t == QLatin1String("yl_spgroup")) {
        // Both tables hang on this one type table, so work on its groups has to cover the two
        // together.
        rows.Tables = {QStringLiteral("YL_Hotel"), QStringLiteral("YL_SP")};
        rows.RowNoun = QStringLiteral("包厢或手牌");
    } else {
        return std::nullopt;
    }
    return rows;
}

} // namespace mdlListEdit
