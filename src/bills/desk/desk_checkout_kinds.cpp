#include "bills/desk/desk_checkout_kinds.h"

#include "bills/desk/desk_on_account.h"

#include "platform/sys/runtime.h"

namespace mdlHotelDesk {

namespace {

// The on-account box takes `text` as the box would when typed into; nothing when it refuses it.
std::optional<QString> takeOnAccount(clsHotel &working, const QString &text)
{
    if (!OnAccountTextAllowed(text, working.TotalPrice))
        return std::nullopt;
    OnAccountChanged(working, text);
    return text;
}

} // namespace

CheckoutKindFollows CheckoutKindFollowing(int index, bool on)
{
    CheckoutKindFollows f;
    switch (index) {
    case 0:
        f.ShowSigning = on;
        if (on)
            f.Boxes[2] = f.Boxes[3] = false;
        break;
    case 1:
        f.ShowOnAccount = on;
        if (on)
            f.Boxes[2] = f.Boxes[3] = false;
        else
            f.Boxes[4] = false;
        break;
    case 2:
    case 3:
        // Free and cancelled exclude each other and on account, and refund the deposit.
        if (on) {
            f.Boxes[1] = false;
            f.Boxes[index == 2 ? 3 : 2] = false;
            f.Boxes[4] = true;
        } else {
            f.Boxes[4] = false;
        }
        break;
    default:
        break;
    }
    return f;
}

std::optional<QString> CheckoutKindClicked(clsHotel &working, int index, bool on, bool onAccountTicked)
{
    std::optional<QString> onAccount;
    switch (index) {
    case 0:
        if (on)
            working.BKZFMoney = 0;
        else if (!onAccountTicked)
            // An on-account checkout stays one while its box is ticked.
            working.JSState.clear();
        break;
    case 1:
        if (on) {
            working.JSState = QStringLiteral("挂账");
            working.BKZFMoney = 0;
            // What is left after the deposit, the signed amount and the vouchers goes on account.
            onAccount = takeOnAccount(working, vb::NumText(working.TotalPrice - working.YJMoney - working.QDMoney - working.DJQMoney));
        } else {
            working.JSState.clear();
            onAccount = takeOnAccount(working, QStringLiteral("0"));
        }
        working.BKZFMoney = working.SSMoney();
        break;
    case 2:
    case 3:
        if (on) {
            working.JSState = index == 2 ? QStringLiteral("免费") : QStringLiteral("退单");
            if (index == 2)
                working.SKMode = QStringLiteral("免费");
            working.BKZFMoney = 0;
        } else {
            working.JSState.clear();
        }
        break;
    case 4:
        working.mbTYJ = on ? 1 : 0;
        working.BKZFMoney = working.SSMoney();
        break;
    case 5:
        working.InvoiceFlag = on ? QStringLiteral("是") : QStringLiteral("否");
        break;
    default:
        break;
    }
    return onAccount;
}

} // namespace mdlHotelDesk
