/*
 * Checks the text of the on-account box and derives the payment figures that follow from it.
 */
#include "bills/desk/desk_on_account.h"

#include "platform/sys/runtime.h"

#include <QRegularExpression>

#include <cmath>

namespace mdlHotelDesk {

bool OnAccountTextAllowed(const QString &text, double total)
{
    // Both parts are optional, so "", "." and "5." pass and can be typed through.
    static const QRegularExpression amount(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    if (!amount.match(text).hasMatch())
        return false;
    // Compared in fen, so a total of 80.10 takes "80.1" and "80.10".
    return std::llround(vb::Val(text) * 100) <= std::llround(total * 100);
}

OnAccountFigures OnAccountChanged(clsHotel &working, const QString &text)
{
    working.GZMoney = vb::Val(text);
    // A total of 300 with a deposit of 100 and "50" on account leaves 150.
    const double paid = working.TotalPrice - working.YJMoney - working.GZMoney;
    working.BKZFMoney = paid;
    OnAccountFigures f;
    f.BKZFMoney = vb::NumText(paid);
    f.SSMoney = f.BKZFMoney;
    f.ShowsChange = working.mbTYJ != 0;
    if (f.ShowsChange)
        f.ZLMoney = vb::NumText(working.GetZLMoney());
    return f;
}

} // namespace mdlHotelDesk
