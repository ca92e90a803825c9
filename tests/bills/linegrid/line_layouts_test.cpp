// The goods columns against the line layouts the program ships: every column of a bill kind that
// stores goods lines names a member of the line, and entering what a row of each layout shows
// leaves the line as it was.

#include "bills/engine/order_tables.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid_model.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads the line layouts from the database and tries each against the goods columns. goodsLayouts
// gathers the column keys of every bill kind that posts goods lines and has a table for them; one
// test checks that each key is known, the other binds a sample line to a grid with those keys and
// enters every shown text again. A layout changed in the database is thus tested without a change
// here.
class LineLayouts : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("sys"); }

    // Keys keep the order of the layout, and the key at index i belongs to grid column i + 1.
    struct Layout
    {
        int orderType = 0;
        int gridType = 0;
        QStringList keys;
    };
    // The line layouts of the bill kinds whose lines are goods lines kept in a line table.
    std::vector<Layout> goodsLayouts()
    {
        std::vector<Layout> layouts;
        const auto kinds = db().OpenRecordset(
            QStringLiteral("SELECT OrderType, ChildGridType FROM OrderList WHERE ChildGridType <> 0 ORDER BY OrderType"));
        EXPECT_TRUE(kinds);
        // A method that returns a value can't use ASSERT, so the failure is recorded above and an
        // empty list is returned.
        if (!kinds)
            return layouts;
        for (bool more = kinds->MoveFirst(); more && !kinds->IsEOF(); more = kinds->MoveNext()) {
            Layout l;
            l.orderType = int(kinds->Number(QStringLiteral("OrderType")));
            l.gridType = int(kinds->Number(QStringLiteral("ChildGridType")));
            // A kind must pass both tests: its lines are goods lines, and a detail table exists to
            // hold them.
            if (!mdlJxc::PostsGoodsLines(l.orderType) || mdlJxc::GetOrderDetailTable(l.orderType).isEmpty())
                continue;
            const auto cols = db().OpenRecordset(
                QStringLiteral("SELECT Key FROM GridDisp WHERE GridType = ? ORDER BY OrderNo"), {l.gridType});
            EXPECT_TRUE(cols);
            // A layout that can't be read is recorded as a failure and skips this loop, leaving
            // the layout without keys.
            for (bool c = cols && cols->MoveFirst(); c && !cols->IsEOF(); c = cols->MoveNext())
                l.keys << cols->Text(QStringLiteral("Key"));
            layouts.push_back(l);
        }
        return layouts;
    }

    // The values survive being shown and entered again. A price such as 12.345678 would come back
    // as 12.3457, and a JS of 0 would turn into 1. Here 2.5 * 0.8 gives a deal price of exactly 2,
    // and the batch number is too short to recompute the expiry date.
    static std::shared_ptr<clsMtl> sample()
    {
        auto m = std::make_shared<clsMtl>();
        m->ID = 31;
        m->OrderNo = 4;
        m->Code = QStringLiteral("G-01");
        m->name = QStringLiteral("六角螺栓");
        m->sName = QStringLiteral("螺栓");
        m->XHType = QStringLiteral("M8×30");
        m->Unit = QStringLiteral("个");
        m->BarCode = QStringLiteral("6901234567892");
        m->Color = QStringLiteral("黑");
        m->PiHao = QStringLiteral("LOT7");
        m->ExpDate = QStringLiteral("2027-01-31");
        m->Cess = 13;
        m->SetAmount(12);
        m->SetOriginPrice(2.5);
        m->SetAgio(0.8);
        m->CostPrice = 1.75;
        m->JF = 2;
        m->JS = 6;
        m->PDAmount = 20;
        m->UseDate = 18;
        m->Remark = QStringLiteral("加急");
        m->CusVal1 = 3;
        m->CusText1 = QStringLiteral("甲");
        m->RelBillCode = QStringLiteral("DD-9");
        m->RelOrderType = 4;
        return m;
    }
};

// Parameterised tests run only once instantiated; without this line neither test below would run.
INSTANTIATE_ENGINES(LineLayouts);

TEST_P(LineLayouts, EveryColumnOfAGoodsLayoutIsAMemberOfTheLine)
{
    const auto layouts = goodsLayouts();
    // Guards against an empty pass: with no layouts read, the loop below would check nothing and
    // still succeed.
    ASSERT_GE(layouts.size(), 10u);
    for (const Layout &l : layouts)
        EXPECT_EQ(MtlColumns::Unknown(l.keys), QStringList()) << "bill kind " << l.orderType;
}

TEST_P(LineLayouts, EnteringWhatARowShowsChangesNothingInEveryLayout)
{
    for (const Layout &l : goodsLayouts()) {
        SCOPED_TRACE(l.orderType);
        FlexGridModel grid;
        grid.SetCols(int(l.keys.size()) + 1);
        grid.SetFixedRows(1);
        grid.SetRows(3);
        for (int c = 0; c < l.keys.size(); ++c)
            grid.SetColKey(c + 1, l.keys.at(c));
        EXPECT_TRUE(mdlMtl::BindGoodsLines(grid).isEmpty());
        const auto shown = sample();
        ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid, shown, 1, false));

        // Entering what a cell shows changes nothing the row shows (the grid writes the text of
        // every accepted edit into the line).
        QStringList before;
        // Taken once, before any entry, so small shifts that add up over several entries are
        // caught as well.
        for (int c = 1; c < grid.Cols(); ++c)
            before << grid.TextMatrix(1, c);
        // Every column is compared after each entry, because one entry can move others: a deal
        // price of 2 against a list price of 2.5 recalculates the discount, which must come out as
        // 0.8 again.
        for (int c = 1; c < grid.Cols(); ++c) {
            grid.SetTextMatrix(1, c, before.at(c - 1));
            for (int k = 1; k < grid.Cols(); ++k)
                EXPECT_EQ(grid.TextMatrix(1, k), before.at(k - 1))
                    << "entering " << l.keys.at(c - 1).toStdString() << " changed " << l.keys.at(k - 1).toStdString();
        }
        // The entries must have gone into the same line, not into a replacement that merely shows
        // the same text.
        EXPECT_EQ(grid.RowObject<clsMtl>(1).get(), shown.get());
        EXPECT_EQ(shown->Code, QStringLiteral("G-01"));
    }
}

} // namespace
