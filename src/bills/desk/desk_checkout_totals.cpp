#include "bills/desk/desk_checkout_totals.h"

#include "bills/editing/hotel_bills.h"
#include "core/fen_amounts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

namespace mdlHotelDesk {

bool TopsUpMinConsume(int softID)
{
    return softID == 21 || softID == 22 || softID == 24 || softID == 29;
}

QString SettleCheckoutTotals(DbTool &db, int softID, clsHotel &working)
{
    if (QString error = mdlHotel::CalcHotels(db, working, true); !error.isEmpty())
        return error;
    if (!TopsUpMinConsume(softID))
        return {};
    // Compared in fen: a total that differs from the minimum only by the rounding of a double is
    // the minimum, and then the bill stays as it is.
    const qint64 minimum = mdlMoney::ToFen(working.MinConsume);
    if (mdlMoney::ToFen(working.TotalPrice) == minimum)
        return {};
    // A top-up written at an earlier look counts in the total just read; it is taken out before the
    // difference is measured, or the guest would pay for it again, or for more than the minimum.
    if (QString error = mdlHotel::DelMinConsumeLine(db, working); !error.isEmpty())
        return error;
    if (QString error = mdlHotel::CalcHotels(db, working, true); !error.isEmpty())
        return error;
    if (mdlMoney::ToFen(working.TotalPrice) >= minimum)
        return {};
    if (QString error = mdlHotel::AddMinConsumeLine(db, working); !error.isEmpty())
        return error;
    return mdlHotel::CalcHotels(db, working, true);
}

std::optional<std::vector<BillCharge>> BillCharges(DbTool &db, const QStringList &billCodes)
{
    std::vector<BillCharge> charges;
    charges.reserve(size_t(billCodes.size()));
    for (const QString &bill : billCodes) {
        const auto rs = db.OpenRecordset(QStringLiteral("Select TotalPrice From Hotel_BKKD Where BillCode = ?"), {bill});
        if (!rs)
            return std::nullopt;
        BillCharge charge{bill, 0};
        if (rs->MoveFirst())
            charge.Fen = mdlMoney::ToFen(rs->Number(QStringLiteral("TotalPrice")));
        charges.push_back(charge);
    }
    return charges;
}

} // namespace mdlHotelDesk
