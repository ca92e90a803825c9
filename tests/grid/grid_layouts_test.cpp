// The layout cache, laying kinds onto grids, stored widths and the hidden cost and masked columns.

#include "grid/grid_layouts.h"
#include "grid_fixture.h"

using GridLayoutsTest = GridTest;

TEST_P(GridLayoutsTest, StartUpCachesTheOptionsOfTheEditionsKinds)
{
    // A row height of 0 is stored here; the cached layout has to answer 300 instead, as checked
    // below.
    addKind(5001, 3, 0, 1, 0);
    addKind(5002, 2, 400, 0, 99);
    mdlGridEx::InitGridDispFromDB();
    auto &cache = mdlGridEx::gcolGridDisp();
    ASSERT_TRUE(cache.contains(QStringLiteral("K5001")));
    // Kind 900 is not added by this test, so it has to come from the template database.
    ASSERT_TRUE(cache.contains(QStringLiteral("K900")));
    // With edition 0 there is no filter: even a kind of edition 99 is cached.
    EXPECT_TRUE(cache.contains(QStringLiteral("K5002")));
    const auto disp = cache.value(QStringLiteral("K5001"));
    EXPECT_EQ(disp->GetFixRows(), 3);
    EXPECT_EQ(disp->GetWordWrap(), 1);
    EXPECT_EQ(disp->GetRowHeightMin(), 300);
    EXPECT_EQ(disp->Count(), 0); // columns are read on first use

    // Now only kinds whose SoftID is in the list are wanted. 5001 has 0 and stays; 5002 has 99 and
    // must go, although the load before had cached it.
    glngSoftID = 14;
    gstrStrGridListIndex = QStringLiteral("0,14");
    mdlGridEx::InitGridDispFromDB();
    EXPECT_TRUE(cache.contains(QStringLiteral("K5001")));
    EXPECT_FALSE(cache.contains(QStringLiteral("K5002")));

    // The edition list is bound: one that is not made of whole numbers loads no layout and is
    // logged, rather than run as SQL.
    for (const char *list : {"0,14) OR (1=1", "0;14", ""}) {
        gstrStrGridListIndex = QString::fromLatin1(list);
        mdlGridEx::InitGridDispFromDB();
        // The load before left kinds in the cache, so a refused list has to empty it and not just
        // skip the reading.
        EXPECT_TRUE(cache.isEmpty()) << list;
        EXPECT_TRUE(home.log().contains(QStringLiteral("版本的网格类型列表无效"))) << list;
    }
}

TEST_P(GridLayoutsTest, LayingAKindSetsColumnsAndTag)
{
    addKind(5001, 2);
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"), 1200);
    addCol(5001, 2, QStringLiteral("Name"), QStringLiteral("名称"), 2400);
    mdlGridEx::InitGridDispFromDB();
    FlexGrid grid;
    mdlGridEx::InitGridByType(grid, 5001, true, 0);
    EXPECT_EQ(grid.Tag(), QStringLiteral("5001"));
    EXPECT_EQ(grid.FixedRows(), 2);
    // Column 0 for the row numbers and the two stored columns.
    EXPECT_EQ(grid.Cols(), 3);
    // Keys are found in any case: name finds Name.
    EXPECT_EQ(grid.ColIndex(u"name"), 2);
    // The caption stands in the second fixed row too, not only in row 0.
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("名称"));
    EXPECT_EQ(mdlGridEx::gcolGridDisp().value(QStringLiteral("K5001"))->Count(), 2);

    // Kind 0 leaves the grid as it is.
    grid.SetTag(QStringLiteral("x"));
    mdlGridEx::InitGridByType(grid, 0, true, 0);
    mdlGridEx::SaveGridColWidth(grid, 0);
    mdlGridEx::UpdateGridDisp(grid, 0, 0);
    EXPECT_EQ(grid.Tag(), QStringLiteral("x"));
    EXPECT_EQ(grid.Cols(), 3);
}

TEST_P(GridLayoutsTest, KindMissingFromGridListGetsDefaultOptions)
{
    // GridDisp has a column for this kind but GridList has no record of it, so the options have to
    // come from defaults: one fixed row, no wrapping, height 300.
    addCol(5003, 1, QStringLiteral("Code"), QStringLiteral("编码"));
    mdlGridEx::InitGridDispFromDB();
    FlexGrid grid;
    mdlGridEx::InitGridByType(grid, 5003, true, 0);
    const auto disp = mdlGridEx::gcolGridDisp().value(QStringLiteral("K5003"));
    ASSERT_TRUE(disp);
    EXPECT_EQ(disp->GetFixRows(), 1);
    EXPECT_EQ(disp->GetWordWrap(), 0);
    EXPECT_EQ(grid.RowHeightMin(), 300);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("Code"));
}

TEST_P(GridLayoutsTest, CostColumnsFollowTheGoodsRight)
{
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"));
    addCol(5001, 2, QStringLiteral("CostPrice"), QStringLiteral("成本价"));
    addCol(5001, 3, QStringLiteral("SumCost"), QStringLiteral("成本金额"));
    struct Case {
        QString perm; // empty: no entry for 1245
        bool hidden;
    };
    // A user without an entry sees the costs. The string of six letters has one for operation 6
    // and allows it; the string of five ends before it and refuses.
    for (const Case &c : {Case{{}, false}, Case{QStringLiteral("AAAAAA"), false}, Case{QStringLiteral("AAAAA"), true}}) {
        SCOPED_TRACE(c.perm.toStdString());
        // The right granted for the case before would otherwise still count in a case that wants
        // no entry.
        gdicUserPerm.Clear();
        if (!c.perm.isEmpty())
            grant(1245, c.perm);
        FlexGrid grid;
        mdlGridEx::InitGridByType(grid, 5001, true, 0);
        EXPECT_EQ(grid.ColHidden(2), c.hidden);
        EXPECT_EQ(grid.ColHidden(3), c.hidden);
        EXPECT_FALSE(grid.ColHidden(1));
        EXPECT_FALSE(grid.ColHidden(0));
        // The refresh re-lays every hidden flag and hides again.
        mdlGridEx::UpdateGridDisp(grid, 5001, 0);
        EXPECT_EQ(grid.ColHidden(2), c.hidden);
        EXPECT_EQ(grid.ColHidden(3), c.hidden);
    }
}

TEST_P(GridLayoutsTest, MaskedListHidesEachKeyFollowedByABar)
{
    addCol(5001, 1, QStringLiteral("A"), QStringLiteral("甲"));
    addCol(5001, 2, QStringLiteral("B"), QStringLiteral("乙"));
    addCol(5001, 3, QStringLiteral("C"), QStringLiteral("丙"));
    struct Case {
        QString list;
        bool a, b, c;
    };
    // A key counts only with its closing bar, so A|B hides A and leaves B. A key the grid lacks,
    // such as Z, is passed over and the rest of the list still works.
    const Case cases[] = {
        {QStringLiteral("A|B|"), true, true, false},
        {QStringLiteral("A|B"), true, false, false},
        {QString(), false, false, false},
        {QStringLiteral("Z|C|"), false, false, true},
    };
    // The list alone hides nothing: the object passed as the last argument to InitGridByType must
    // also be refused operation 6, here object 77.
    grant(77, QStringLiteral("AAAAA"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        // The parameter's name is the kind number followed by fieldcrypt, so each kind has its own
        // list.
        gdicParmSet.Set(QStringLiteral("5001fieldcrypt"), c.list);
        FlexGrid grid;
        mdlGridEx::InitGridByType(grid, 5001, true, 77);
        EXPECT_EQ(grid.ColHidden(1), c.a);
        EXPECT_EQ(grid.ColHidden(2), c.b);
        EXPECT_EQ(grid.ColHidden(3), c.c);
        EXPECT_FALSE(grid.ColHidden(0));
    }
    // A window whose object has no refusing entry sees everything.
    gdicParmSet.Set(QStringLiteral("5001fieldcrypt"), QStringLiteral("A|B|"));
    FlexGrid grid;
    mdlGridEx::InitGridByType(grid, 5001, true, 0);
    EXPECT_FALSE(grid.ColHidden(1));
}

TEST_P(GridLayoutsTest, WidthsAUserSetsAreKeptInGridDisp)
{
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"), 1200);
    addCol(5001, 2, QStringLiteral("Name"), QStringLiteral("名称"), 2400);
    {
        // This grid is gone before the next is laid out, so the width can only reach the second
        // grid through what was saved.
        FlexGrid grid;
        mdlGridEx::InitGridByType(grid, 5001, true, 0);
        grid.SetColWidth(2, 900);
        mdlGridEx::SaveGridColWidth(grid, 5001);
        EXPECT_EQ(grid.ColWidth(2), 900);
    }
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("Select Width From GridDisp Where GridType = 5001 And Key = 'Name'")).toInt(),
              900);
    FlexGrid next;
    mdlGridEx::InitGridByType(next, 5001, true, 0);
    // The layouts are not loaded again in between, so saving must not leave the old width of 2400
    // in use for later grids.
    EXPECT_EQ(next.ColWidth(2), 900);
    EXPECT_EQ(next.ColWidth(1), 1200);
}

TEST(GridRowNumColumn, WidthFollowsTheDigitsOfTheRowCount)
{
    struct Case {
        int rows;
        int width;
    };
    // The width is 125 for each digit of the row count and 125 more: 9 gives 250, 10 and 99 give
    // 375, and 1000 gives 5 x 125 = 625.
    for (const Case &c : {Case{9, 250}, Case{10, 375}, Case{99, 375}, Case{1000, 625}}) {
        FlexGrid grid;
        grid.SetCols(2);
        grid.SetRows(c.rows);
        mdlGridEx::SetRowNumColWidth(grid);
        EXPECT_EQ(grid.ColWidth(0), c.width) << c.rows;
    }
}

INSTANTIATE_ENGINES(GridLayoutsTest);
