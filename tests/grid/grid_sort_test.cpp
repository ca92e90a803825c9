// Sort clauses of grid kinds and the value lists of coded columns.

#include "grid/cls_grid_disp.h"
#include "grid/grid_sort.h"
#include "grid_fixture.h"

using GridSortTest = GridTest;

// Builds Order By clauses from the sort columns in GridDisp and fills the value lists of coded
// grid columns. GetGridSortSql keeps its column list in the layout cached in gcolGridDisp, so a
// test that needs a fresh read has to clear that cache first.
TEST_P(GridSortTest, SortClauseFromTheSortColumns)
{
    addCol(5001, 1, QStringLiteral("Name"), QStringLiteral("名称"), 1000, 0, 2, QStringLiteral("Desc"));
    addCol(5001, 2, QStringLiteral("Code"), QStringLiteral("编码"), 1000, 0, 1);
    addCol(5001, 3, QStringLiteral("Price"), QStringLiteral("价格"));
    struct Case {
        int kind;
        bool flag;
        QString prefix;
        QString expected;
    };
    // Code has sort position 1 and Name 2, so Code leads although Name was added first; Price has
    // no position and stays out. Kind 5002 has no columns: the flag decides between sorting by ID
    // and an empty clause.
    const Case cases[] = {
        {5001, true, {}, QStringLiteral(" Order By Code,Name Desc")},
        {5001, false, QStringLiteral("P"), QStringLiteral(" Order By P.Code,P.Name Desc")},
        {5002, true, {}, QStringLiteral(" Order By ID")},
        {5002, true, QStringLiteral("P"), QStringLiteral(" Order By P.ID")},
        {5002, false, {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // The kept list already contains the prefix, so a layout left by the case before could
        // answer with the wrong one.
        mdlGridEx::gcolGridDisp().clear();
        EXPECT_EQ(mdlGridEx::GetGridSortSql(c.kind, c.flag, c.prefix), c.expected);
    }
}

TEST_P(GridSortTest, SortListIsKeptInTheCachedLayout)
{
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"), 1000, 0, 1);
    auto disp = std::make_shared<clsGridDisp>();
    mdlGridEx::gcolGridDisp().insert(QStringLiteral("K5001"), disp);
    EXPECT_EQ(mdlGridEx::GetGridSortSql(5001, true, QStringLiteral("P")), QStringLiteral(" Order By P.Code"));
    // The list is kept with its closing comma, which the finished clause does not have.
    EXPECT_EQ(disp->SearchSqlString(), QStringLiteral("P.Code,"));
    // Read once per layout: a later change of GridDisp is not seen until the layout is refreshed.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Update GridDisp Set SqlNo = 0 Where GridType = 5001")));
    EXPECT_EQ(mdlGridEx::GetGridSortSql(5001, true, QStringLiteral("P")), QStringLiteral(" Order By P.Code"));
}

TEST_P(GridSortTest, ColumnThatIsNoPlainFieldNameIsLeftOutOfTheSort)
{
    addCol(5001, 1, QStringLiteral("Code;Drop Table GridDisp"), QStringLiteral("坏"), 1000, 0, 1);
    addCol(5001, 2, QStringLiteral("Name"), QStringLiteral("名称"), 1000, 0, 2, QStringLiteral("Desc--"));
    // Name is dropped whole because of its direction "Desc--", not just stripped of it. The
    // lower-case "desc" is accepted and kept as written, and the two refused columns give one log
    // line each.
    addCol(5001, 3, QStringLiteral("Price"), QStringLiteral("价格"), 1000, 0, 3, QStringLiteral("desc"));
    EXPECT_EQ(mdlGridEx::GetGridSortSql(5001, true), QStringLiteral(" Order By Price desc"));
    EXPECT_EQ(logLines().size(), 2);
}

TEST(GridComboList, CodedColumnsGetTheirLists)
{
    // A list set beforehand, which tells a column that is left alone from one whose list is
    // cleared.
    const QString keep = QStringLiteral("|#9;旧");
    struct Case {
        QString key;
        bool edit;
        QString expected;
    };
    // Keys match in any case, as Sex and SEX show. Edit mode adds an editing entry to the Sex list
    // but not to that of mtltype.
    const Case cases[] = {
        {QStringLiteral("Sex"), false, QStringLiteral("|男|女")},
        {QStringLiteral("SEX"), true, QStringLiteral("|男|女|      编辑...|")},
        {QStringLiteral("CheckFlag"), false, QStringLiteral("|#1;已审核|#0;未审核")},
        {QStringLiteral("State"), false, QStringLiteral("|#0;可供|#1;开单|#2;预订|#3;整理清洁|#4;维修|#5;保留|#6;停用")},
        {QStringLiteral("mtltype"), true, QStringLiteral("|#0;一般商品类|#1;人工服务类|#2;房间包房类|#3;菜品类(经营性)|#7;费用杂费类")},
        {QStringLiteral("Customer"), true, keep},
        {QStringLiteral("clcode"), false, keep},
        {QStringLiteral("Remark"), true, keep},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        FlexGrid grid;
        grid.SetCols(2);
        grid.SetFixedCols(1);
        grid.SetColKey(1, c.key);
        grid.SetColComboList(1, keep);
        mdlGridEx::InitGridComboList(grid, 0, c.edit);
        EXPECT_EQ(grid.ColComboList(1), c.expected);
    }
}

INSTANTIATE_ENGINES(GridSortTest);
