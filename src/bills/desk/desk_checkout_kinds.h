#pragma once
// The settlement-kind boxes of a checkout: sign (0), on account (1), free (2), cancelled (3),
// refund the deposit (4) and invoice (5). Ticking or clearing one sets the bill's settlement
// fields and says which other boxes follow and what the on-account box starts with.

#include "bills/model/cls_hotel.h"

#include <QString>

#include <array>
#include <optional>

namespace mdlHotelDesk {

// What follows a box: the other boxes it sets and the panels it shows or hides. The window sets
// these boxes (each running its own rule) before the clicked box's own rule applies.
struct CheckoutKindFollows
{
    // The boxes set (not set: left as they are).
    std::array<std::optional<bool>, 6> Boxes{};
    // The signing and the on-account panels shown or hidden (not set: left as they are).
    std::optional<bool> ShowSigning;
    std::optional<bool> ShowOnAccount;
};
CheckoutKindFollows CheckoutKindFollowing(int index, bool on);

// Box `index` ticked (`on`) or cleared, after the boxes that follow it; `onAccountTicked` is
// whether box 1 is ticked then. Changes working.JSState, SKMode, GZMoney, BKZFMoney, mbTYJ and
// InvoiceFlag as the box asks, and gives the text the on-account box takes, its amount already in
// working.GZMoney (none: the box is left as it is).
std::optional<QString> CheckoutKindClicked(clsHotel &working, int index, bool on, bool onAccountTicked);

} // namespace mdlHotelDesk
