#pragma once
// The bill window in front-desk mode on both engines, run as the hotel edition with the seats of a
// fresh set (rooms 101–103 of 标准间, 201–203 of 豪华间) and the clock fixed: windows opened for
// a seat and an operation, and the front-desk window shown last.

#include "bill_window_fixture.h"

#include "bills/editing/hotel_bills.h"
#include "bills/model/cls_hotel.h"
#include "bills/window/frm_hotel.h"
#include "bills/window/order_front_desk.h"
#include "core/globals.h"
#include "testkit/testkit.h"

#include <QApplication>
#include <QDateTime>
#include <QTreeWidget>

#include <optional>

namespace frontdesk {

const QDateTime kNow(QDate(2026, 3, 2), QTime(10, 0, 0));

class FrontDeskWindow : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        edition.emplace(21);
        ASSERT_TRUE(edition->ok());
        gstrUserName = QStringLiteral("Admin");
    }
    void TearDown() override
    {
        windows.clear();
        edition.reset();
        BillWindowTest::TearDown();
    }

    // The seat `code` as the board reads it.
    clsHotel seat(const QString &code)
    {
        frmHotel board;
        const clsHotel *s = board.Seat(code);
        EXPECT_NE(s, nullptr) << code.toStdString();
        return s ? *s : clsHotel();
    }

    // A front-desk window for `seat` and operation `msgID`, shown.
    dlgOrder *openDesk(const clsHotel &s, int msgID)
    {
        auto w = std::make_unique<dlgOrder>();
        OrderFrontDesk &desk = OrderFrontDesk::InitEx(*w, s, mdlHotel::GetHotelOrderType(msgID, s.IsHotel), 0, 0, {});
        desk.SetClock([] { return kNow; });
        w->SetMsgID(msgID);
        w->show();
        windows.push_back(std::move(w));
        return windows.back().get();
    }

    // The first goods of group `node` ("01|酒水") taken from the window's tree.
    static void take(OrderFrontDesk &desk, const QString &node)
    {
        const auto found = desk.treeNavigate->findItems(node, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << node.toStdString();
        found.first()->setExpanded(true);
        ASSERT_GE(found.first()->childCount(), 1);
        desk.treeNavigate->setCurrentItem(found.first()->child(0));
        desk.treeNavigate_DblClick();
    }

    std::optional<testkit::EditionRun> edition;
};


// The visible front-desk window opened last; null when none.
inline dlgOrder *openDeskWindow()
{
    dlgOrder *last = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<dlgOrder *>(top); w && w->isVisible() && OrderFrontDesk::Of(*w))
            last = w;
    return last;
}


} // namespace frontdesk
