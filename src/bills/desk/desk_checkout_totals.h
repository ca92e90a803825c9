#pragma once
// What a checkout charges the bills of a seat's group. The group's bills are recomputed from their
// lines and the minimum consumption is settled on the seat's own bill before anything is shown, so
// that the checkout's list of the group shows each bill at what it will be charged, the top-up
// included, and the amounts of the list add up to the amount the guest pays.

#include "bills/model/cls_hotel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class DbTool;

namespace mdlHotelDesk {

// One bill of a group and its receivable, in fen.
struct BillCharge
{
    QString BillCode;
    qint64 Fen = 0;
};

// Whether the edition `softID` tops a bill up to the seat's minimum consumption at checkout.
bool TopsUpMinConsume(int softID);

// The group of `working` recomputed from its lines (mdlHotel::CalcHotels) into `working`; in an
// edition that tops up, a group total equal to MinConsume changes nothing; any other drops the
// top-up line of working's bill and recomputes, and a total then below MinConsume gets the line
// for the difference and is recomputed again. "" or what went wrong.
QString SettleCheckoutTotals(DbTool &db, int softID, clsHotel &working);

// The receivable of each bill of `billCodes` as its stored header holds it, in the order given; a
// bill without a header counts 0. Nothing when the read fails.
std::optional<std::vector<BillCharge>> BillCharges(DbTool &db, const QStringList &billCodes);

} // namespace mdlHotelDesk
