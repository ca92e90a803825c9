// The settlement-kind boxes of a checkout without a window: which other boxes and panels follow
// each box, and what it then sets in the bill.

#include "bills/desk/desk_checkout_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A bill of 633 with a deposit of 300, which leaves 333 to pay. That 333 stands in BKZFMoney from
// the start, so a case can tell a payment left alone from one set to 0.
clsHotel bill()
{
    clsHotel b;
    b.TotalPrice = 633;
    b.YJMoney = 300;
    b.BKZFMoney = 333;
    b.SKMode = QStringLiteral("现金");
    return b;
}

TEST(CheckoutKinds, EachBoxSetsTheBillAndTheBoxesThatFollowIt)
{
    using Boxes = std::array<std::optional<bool>, 6>;
    // An unset optional means the click leaves that box, panel or text as it is, which is
    // different from an expected false. An empty jsState means the bill carries no special
    // settlement state.
    struct Case {
        const char *what;
        std::function<void(clsHotel &)> before;
        int index;
        bool on;
        bool onAccountTicked;
        QString jsState, skMode;
        Boxes boxes;
        std::optional<bool> signing, onAccount;
        std::optional<QString> onAccountText;
    };
    const auto none = [](clsHotel &) {};
    // Turns the few boxes that change into the full array of six: {2, false} and {3, false} give
    // two false entries and four unset ones.
    const auto set = [](std::initializer_list<std::pair<int, bool>> boxes) {
        Boxes out{};
        for (const auto &[i, value] : boxes)
            out[size_t(i)] = value;
        return out;
    };
    // Box 0 signs, 1 puts on account, 2 makes the bill free and 3 cancels it. Ticking 2 or 3 also
    // ticks 4, the deposit refund, and clearing them unticks it.
    const std::vector<Case> cases{
        {"sign", none, 0, true, false, {}, QStringLiteral("现金"), set({{2, false}, {3, false}}), true, {}, {}},
        {"sign cleared", [](clsHotel &b) { b.JSState = QStringLiteral("挂账"); }, 0, false, false, {}, QStringLiteral("现金"),
         Boxes{}, false, {}, {}},
        {"sign cleared, on account kept", [](clsHotel &b) { b.JSState = QStringLiteral("挂账"); }, 0, false, true,
         QStringLiteral("挂账"), QStringLiteral("现金"), Boxes{}, false, {}, {}},
        // what the deposit leaves of the bill goes on account
        {"on account", none, 1, true, true, QStringLiteral("挂账"), QStringLiteral("现金"), set({{2, false}, {3, false}}), {},
         true, QStringLiteral("333")},
        {"on account cleared", [](clsHotel &b) { b.JSState = QStringLiteral("挂账"); b.GZMoney = 333; }, 1, false, false, {},
         QStringLiteral("现金"), set({{4, false}}), {}, false, QStringLiteral("0")},
        // a deposit above the bill leaves nothing on account: the box keeps what it had
        {"on account, deposit above the bill", [](clsHotel &b) { b.YJMoney = 700; }, 1, true, true, QStringLiteral("挂账"),
         QStringLiteral("现金"), set({{2, false}, {3, false}}), {}, true, {}},
        {"free", none, 2, true, false, QStringLiteral("免费"), QStringLiteral("免费"), set({{1, false}, {3, false}, {4, true}}), {}, {},
         {}},
        {"cancelled", none, 3, true, false, QStringLiteral("退单"), QStringLiteral("现金"), set({{1, false}, {2, false}, {4, true}}), {},
         {}, {}},
        {"free cleared", [](clsHotel &b) { b.JSState = QStringLiteral("免费"); }, 2, false, false, {}, QStringLiteral("现金"),
         set({{4, false}}), {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsHotel b = bill();
        c.before(b);
        // Read after the case has prepared the bill, so that "unchanged" is measured from the
        // moment of the click.
        const double gzBefore = b.GZMoney;
        // Two separate questions: this call answers from the box and its new value alone what the
        // window shows, while CheckoutKindClicked below changes the bill and returns the text for
        // the on-account box.
        const mdlHotelDesk::CheckoutKindFollows follows = mdlHotelDesk::CheckoutKindFollowing(c.index, c.on);
        EXPECT_EQ(follows.Boxes, c.boxes);
        EXPECT_EQ(follows.ShowSigning, c.signing);
        EXPECT_EQ(follows.ShowOnAccount, c.onAccount);
        const std::optional<QString> onAccountText = mdlHotelDesk::CheckoutKindClicked(b, c.index, c.on, c.onAccountTicked);
        EXPECT_EQ(b.JSState, c.jsState);
        EXPECT_EQ(b.SKMode, c.skMode);
        EXPECT_EQ(onAccountText, c.onAccountText);
        // A returned text and the bill's GZMoney have to agree: 633 - 300 gives "333" and 333.
        // Without a text GZMoney keeps its earlier value.
        if (c.onAccountText)
            EXPECT_DOUBLE_EQ(b.GZMoney, c.onAccountText->toDouble());
        else
            EXPECT_DOUBLE_EQ(b.GZMoney, gzBefore);
        // The money paid at the desk: none while signing, free or cancelled, the amount due
        // once the on-account amount changed.
        if (c.index == 1)
            EXPECT_DOUBLE_EQ(b.BKZFMoney, b.SSMoney());
        else if (c.on)
            EXPECT_DOUBLE_EQ(b.BKZFMoney, 0);
        else
            EXPECT_DOUBLE_EQ(b.BKZFMoney, 333);
    }
}

TEST(CheckoutKinds, TheDepositRefundAndTheInvoiceAreKept)
{
    // The same bill goes through all four clicks, so each clearing has to undo its own ticking.
    // The refund box also recomputes BKZFMoney from SSMoney.
    clsHotel b = bill();
    mdlHotelDesk::CheckoutKindClicked(b, 4, true, false);
    EXPECT_EQ(b.mbTYJ, 1);
    EXPECT_DOUBLE_EQ(b.BKZFMoney, b.SSMoney());
    mdlHotelDesk::CheckoutKindClicked(b, 4, false, false);
    EXPECT_EQ(b.mbTYJ, 0);
    mdlHotelDesk::CheckoutKindClicked(b, 5, true, false);
    EXPECT_EQ(b.InvoiceFlag, QStringLiteral("是"));
    mdlHotelDesk::CheckoutKindClicked(b, 5, false, false);
    EXPECT_EQ(b.InvoiceFlag, QStringLiteral("否"));
}

} // namespace
