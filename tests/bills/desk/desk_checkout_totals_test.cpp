// The totals a checkout charges a group of bills (room 101 with room 102 joined to it, each opened
// with its room-fee line of 268): recomputed from the lines, topped up to the seat's minimum
// consumption where the edition does so, and each bill's amount as the checkout's list shows it.

#include "bills/desk/desk_checkout_totals.h"

#include "bills/desk/hotel_desk.h"
#include "bills/editing/hotel_bills.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "desk_fixture.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

namespace {

using namespace mdlHotelDesk;

const QDateTime kNow(QDate(2026, 3, 15), QTime(8, 30));

class DeskCheckoutTotals : public DeskFixture
{
protected:
    std::unique_ptr<clsHotel> seat(const QString &code)
    {
        auto s = mdlHotel::GetHotelByCode(db(), code, QStringLiteral("v_Hotel"), QStringLiteral("Code"));
        if (s)
            s->UpdatePrice();
        return s;
    }
    // Opens 101 with 102 joined to it; their bills.
    QStringList openGroup()
    {
        DeskContext ctx;
        ctx.SoftID = 21;
        ctx.UserName = QStringLiteral("Admin");
        ctx.Kind.PreCode = QStringLiteral("KD");
        ctx.Kind.Format = QStringLiteral("yyyymmdd");
        ctx.Kind.TableName = QStringLiteral("Hotel_BKKD");
        ctx.Kind.TableProp = QStringLiteral("Hotel_XFMX");
        ctx.Kind.TableGroupEx = QStringLiteral("v_Hotel");
        ctx.Clock = [] { return kNow; };
        const clsHotel caller = *seat(QStringLiteral("101"));
        clsHotel working = caller.Clone();
        std::vector<clsHotel> rows;
        for (const QString code : {QStringLiteral("101"), QStringLiteral("102")}) {
            clsHotel r = *seat(code);
            r.Agio = 1;
            r.OriginPrice = 268;
            r.Price = 268;
            rows.push_back(r);
        }
        const DeskResult r = SaveOpening(db(), ctx, caller, working, rows);
        EXPECT_TRUE(r.Ok) << r.Message.toStdString();
        return r.BillCodes;
    }
    // A consumption line of `amount` yuan on `bill`.
    void consume(const QString &bill, const QString &name, double amount)
    {
        const int id = db().Scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM Hotel_XFMX")).toInt();
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, CLCode, CLName, Amount, OriginPrice, CJPrice, SumP) "
                                                "VALUES (?, ?, 'X', ?, 1, ?, ?, ?)"),
                                 {id, bill, name, amount, amount, amount}))
            << db().LastError().toStdString();
    }
    // The top-up lines of the group: their count, bill and amount.
    QString topUps()
    {
        return testkit::FirstRowText(db(), QStringLiteral("SELECT count(*), Min(BillCode), COALESCE(Sum(SumP), 0) FROM Hotel_XFMX WHERE CLName = ?"),
                                     {mdlHotel::MinConsumeName()});
    }

};

TEST_P(DeskCheckoutTotals, TheListShowsEachBillAtWhatTheCheckoutCharges)
{
    const struct {
        const char *name;
        int edition;
        double minimum;
        double extra;            // consumption added on 102
        qint64 main, joined;     // the bills as the list shows them, in fen
        bool topUp;
    } cases[] = {
        {"no minimum", 21, 0, 0, 26800, 26800, false},
        {"below the minimum: 101 is topped up", 21, 1000, 0, 73200, 26800, true},
        {"a part of a yuan below", 21, 536.5, 0, 26850, 26800, true},
        {"exactly the minimum", 21, 536, 0, 26800, 26800, false},
        {"above the minimum", 21, 500, 12.34, 26800, 28034, false},
        {"edition 29 tops up", 29, 1000, 0, 73200, 26800, true},
        {"KTV edition tops up", 24, 1000, 0, 73200, 26800, true},
        {"an edition without minimum", 26, 1000, 0, 26800, 26800, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Hotel_XFMX")));
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Hotel_BKKD")));
        ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Hotel SET State = 0, BillCode = '', ParentID = 0, ParentCode = ''")));
        glngSoftID = 21;
        const QStringList bills = openGroup();
        ASSERT_EQ(bills.size(), 2);
        if (c.extra != 0)
            consume(bills[1], QStringLiteral("果盘"), c.extra);
        glngSoftID = c.edition;
        clsHotel working = *seat(QStringLiteral("101"));
        working.IsHotel = 1; // the rooms are hotel rooms in every edition
        working.MinConsume = c.minimum;
        ASSERT_EQ(SettleCheckoutTotals(db(), c.edition, working), QString());

        const auto charges = BillCharges(db(), bills);
        ASSERT_TRUE(charges.has_value());
        ASSERT_EQ(charges->size(), 2u);
        EXPECT_EQ((*charges)[0].BillCode, bills[0]);
        EXPECT_EQ((*charges)[0].Fen, c.main);
        EXPECT_EQ((*charges)[1].Fen, c.joined);
        // What the checkout charges is what the list adds up to.
        EXPECT_EQ(qRound64(working.TotalPrice * 100), c.main + c.joined);
        EXPECT_EQ(topUps(), c.topUp ? QStringLiteral("1|") + bills[0] + QLatin1Char('|')
                                          + QString::number(double(c.main - 26800) / 100)
                                    : QStringLiteral("0||0"));
    }
}

TEST_P(DeskCheckoutTotals, AnEarlierTopUpIsNotChargedAgain)
{
    // The checkout looked at first below the minimum of 600, then closed; consumption came after.
    const QStringList bills = openGroup();
    ASSERT_EQ(bills.size(), 2);
    clsHotel working = *seat(QStringLiteral("101"));
    working.MinConsume = 600;
    ASSERT_EQ(SettleCheckoutTotals(db(), 21, working), QString());
    ASSERT_EQ(topUps(), QStringLiteral("1|") + bills[0] + QStringLiteral("|64"));

    const struct {
        const char *name;
        double extra;
        qint64 main, joined;
        const char *topUp;
    } steps[] = {
        // 536 + 30 of lines: still below, the top-up is 34, not the old 64 again.
        {"still below", 30, 26800 + 3400, 29800, "1|%1|34"},
        // 566 + 100: above, the top-up goes and is not charged.
        {"now above", 100, 26800, 39800, "0||0"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        consume(bills[1], QStringLiteral("果盘"), s.extra);
        clsHotel again = *seat(QStringLiteral("101"));
        again.MinConsume = 600;
        ASSERT_EQ(SettleCheckoutTotals(db(), 21, again), QString());
        const auto charges = BillCharges(db(), bills);
        ASSERT_TRUE(charges.has_value());
        EXPECT_EQ((*charges)[0].Fen, s.main);
        EXPECT_EQ((*charges)[1].Fen, s.joined);
        EXPECT_EQ(qRound64(again.TotalPrice * 100), s.main + s.joined);
        EXPECT_EQ(topUps(), QString::fromUtf8(s.topUp).replace(QStringLiteral("%1"), bills[0]));
    }
}

TEST_P(DeskCheckoutTotals, ABillWithoutHeaderCountsNothing)
{
    const QStringList bills = openGroup();
    const auto charges = BillCharges(db(), {QStringLiteral("NONE"), bills.value(0)});
    ASSERT_TRUE(charges.has_value());
    ASSERT_EQ(charges->size(), 2u);
    EXPECT_EQ((*charges)[0].Fen, 0);
    EXPECT_EQ((*charges)[1].Fen, 26800);
}

INSTANTIATE_ENGINES(DeskCheckoutTotals);

} // namespace
