#pragma once
// The on-account amount of a checkout: what the box takes, and the payment figures of the header
// that follow it.

#include "bills/model/cls_hotel.h"

#include <QString>

namespace mdlHotelDesk {

// Whether `text` may stand in the on-account box of a bill of `total`: digits with at most one
// decimal point (no sign, nothing else), an amount not above the total. Empty text is allowed.
bool OnAccountTextAllowed(const QString &text, double total);

// The header figures after the on-account amount changed: the amount paid at the desk and the
// amount due both become TotalPrice − YJMoney − GZMoney; the change is shown only while the
// deposit is refunded.
struct OnAccountFigures
{
    QString BKZFMoney;
    QString SSMoney;
    bool ShowsChange = false;
    QString ZLMoney;
};
// Sets working.GZMoney (the leading number of `text`, 0 when none) and working.BKZFMoney, and
// gives the texts to show.
OnAccountFigures OnAccountChanged(clsHotel &working, const QString &text);

} // namespace mdlHotelDesk
