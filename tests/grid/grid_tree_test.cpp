// Tree grids loaded a level at a time.

#include "grid/grid_row_helpers.h"
#include "grid/grid_tree.h"
#include "grid_fixture.h"
#include "platform/grid/flexgrid_node.h"

// Checks, on each database engine, how a grid of groups is filled level by level. SetUp makes a
// group table and an item table and leaves the shared grid with only its header row; the tests
// load it and read it back through names() and rowOf(). The top level must be loaded first: it
// leaves a placeholder row under a group, with RowData -2 where sub-groups exist and -1 where they
// don't. A later call on the group's row swaps that placeholder for sub-groups (LoadGridIndex) or
// items (LoadGridChild). The last two tests load groups with their details in one pass and append
// new records.
class GridTreeTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A skip or failed ASSERT in the base SetUp returns only from that function, so this one
        // has to stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Grp (ID INTEGER, ParentID INTEGER, OrderNo INTEGER, "
                                                   "Name VARCHAR(20))")));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Itm (ID INTEGER, GroupID INTEGER, OrderNo INTEGER, "
                                                   "Name VARCHAR(20), IsHide INTEGER)")));
        // OrderNo rises with ID among the roots but falls with it under A, so the expected lists
        // can tell an order by OrderNo from one by ID.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Grp VALUES (1, 0, 1, 'A'), (2, 0, 2, 'B'), (3, 0, 3, 'C'), "
                                                   "(11, 1, 2, 'A2'), (12, 1, 1, 'A1')")));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Itm VALUES (21, 2, 2, 'b2', 0), (22, 2, 1, 'b1', 0), "
                                                   "(23, 2, 3, 'b3', 1), (24, 3, 1, 'c1', 0)")));
        grid.SetCols(2);
        grid.SetFixedCols(1);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        grid.SetColKey(1, QStringLiteral("name"));
    }

    // A loaded row keeps its record's ID in RowData, so a negative value marks a placeholder,
    // shown as its number in brackets. Entry i of the list is grid row i + 1.
    QStringList names()
    {
        QStringList shown;
        for (int r = 1; r < grid.Rows(); ++r)
            shown.append(grid.RowData(r).toInt() < 0 ? QStringLiteral("(%1)").arg(grid.RowData(r).toInt())
                                                     : grid.TextMatrix(r, 1));
        return shown;
    }

    // Rows move when a group above them opens, so tests look a row up by its text, searching from
    // row 1 to pass over the header.
    int rowOf(const QString &name) { return grid.FindRow(name, 1, 1); }

    FlexGrid grid;
};

TEST_P(GridTreeTest, GroupsOpenToSubGroupsOnce)
{
    mdlGridEx::LoadGridIndex(grid, *gDbSys, QStringLiteral("Grp"));
    // The highest OrderNo comes first: C (3), B (2), A (1). Only A has sub-groups, hence its -2.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("C"), QStringLiteral("(-1)"), QStringLiteral("B"), QStringLiteral("(-1)"),
                                    QStringLiteral("A"), QStringLiteral("(-2)")}));
    const int a = rowOf(QStringLiteral("A"));
    EXPECT_EQ(grid.IsCollapsed(a), int(flex::OutlineCollapsed));
    EXPECT_EQ(grid.RowHeight(a + 1), 2);
    EXPECT_EQ(grid.OutlineCol(), 1);

    mdlGridEx::LoadGridIndex(grid, *gDbSys, QStringLiteral("Grp"), a);
    const QStringList opened = names();
    // A is entry 4, so row 5. Its -2 row has given way to A2 and A1, each with a -1 row since
    // neither has sub-groups. The new rows lie below A, so its row number still holds for the
    // second call.
    EXPECT_EQ(opened.mid(4), (QStringList{QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("(-1)"),
                                          QStringLiteral("A1"), QStringLiteral("(-1)")}));
    const int a2 = rowOf(QStringLiteral("A2"));
    EXPECT_EQ(grid.RowOutlineLevel(a2), 1);
    EXPECT_EQ(grid.RowData(a2).toInt(), 11);

    // Opened before: nothing more.
    mdlGridEx::LoadGridIndex(grid, *gDbSys, QStringLiteral("Grp"), a);
    EXPECT_EQ(names(), opened);
}

TEST_P(GridTreeTest, ItemsLoadUnderTheirGroupInOrder)
{
    mdlGridEx::LoadGridIndex(grid, *gDbSys, QStringLiteral("Grp"));
    mdlGridEx::LoadGridChild(grid, *gDbSys, QStringLiteral("Itm"), rowOf(QStringLiteral("B")), QStringLiteral("GroupID"),
                             QStringLiteral("IsHide=0"));
    // Entries 0 and 1 are C and its placeholder. Items run with rising OrderNo, b1 (1) before b2
    // (2), the reverse of groups; IsHide=0 drops b3.
    EXPECT_EQ(names().mid(2, 3), (QStringList{QStringLiteral("B"), QStringLiteral("b1"), QStringLiteral("b2")}));
    EXPECT_EQ(grid.RowOutlineLevel(rowOf(QStringLiteral("b1"))), 1);
    EXPECT_EQ(grid.RowData(rowOf(QStringLiteral("b2"))).toInt(), 21);

    // A group whose first child is a sub-group placeholder is not an item group.
    const QStringList before = names();
    mdlGridEx::LoadGridChild(grid, *gDbSys, QStringLiteral("Itm"), rowOf(QStringLiteral("A")), QStringLiteral("GroupID"));
    EXPECT_EQ(names(), before);
}

TEST_P(GridTreeTest, GroupsWithTheirDetailRowsInOnePass)
{
    struct Case {
        QString detailSql;
        QStringList expected;
        // The detail rows of a group are those whose detail field equals the group field's value,
        // compared as a number or (quoted) as text.
        QString detailField = QStringLiteral("ParentID");
        QString groupField = QStringLiteral("ID");
        bool quote = false;
    };
    // By ParentID, A gets rows 11 and 12; the roots are in the detail query too, but their
    // ParentID 0 equals no group ID. OrderNo = 1 leaves only A1 below A. By Name, each root
    // matches itself and shows twice.
    const Case cases[] = {
        {QStringLiteral("Select * From Grp"), {QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("A1"),
                                               QStringLiteral("B"), QStringLiteral("C")}},
        {QStringLiteral("Select * From Grp WHERE OrderNo = 1"), {QStringLiteral("A"), QStringLiteral("A1"),
                                                                 QStringLiteral("B"), QStringLiteral("C")}},
        {QStringLiteral("Select * From Grp"),
         {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("C")},
         QStringLiteral("Name"), QStringLiteral("Name"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.detailSql.toStdString());
        grid.SetRows(1);
        mdlGridEx::LoadGridIndexEx(grid, *gDbSys, QStringLiteral("Select * From Grp Where ParentID = 0 Order By ID"),
                                   c.detailSql, c.detailField, c.groupField, c.quote);
        // Detail rows come in the detail query's own order, which has no Order By here.
        QStringList shown = names();
        EXPECT_EQ(shown.first(), QStringLiteral("A"));
        EXPECT_EQ(shown.last(), QStringLiteral("C"));
        QStringList expected = c.expected;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        // In all three cases A has a detail, so row 2 is one level below row 1.
        EXPECT_EQ(grid.RowOutlineLevel(2), 1);
        EXPECT_EQ(grid.RowOutlineLevel(1), 0);
    }
    EXPECT_TRUE(logLines().isEmpty());
}

INSTANTIATE_ENGINES(GridTreeTest);

TEST_P(GridTreeTest, NewRecordBecomesANodeRow)
{
    grid.SetCols(4);
    grid.SetColKey(2, QStringLiteral("ID"));
    grid.SetColKey(3, QStringLiteral("Flag"));
    grid.SetColDataType(3, flex::TypeBoolean);
    // The grid holds only its header, so the record lands in row 1 although Grp has five rows. Its
    // ID follows the table's highest, 12 + 1 = 13. Grp has no Flag field, and the Boolean column
    // reads False.
    const int row = mdlSystem::GridFillFromTable(grid, flex::NodeLastChild, *gDbSys, QStringLiteral("Grp"),
                                                 QStringLiteral("Name"), QStringLiteral("新组"));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(grid.RowData(1).toInt(), 13);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("新组"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("13"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("False"));
    EXPECT_TRUE(grid.IsSubtotal(1));
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("Select OrderNo From Grp Where ID = 13")).toInt(), 1);

    // The new node is placed relative to the current row, so row 1 is made current to become the
    // parent.
    grid.SetRow(1);
    const int child = mdlSystem::GridFillFromTable(grid, flex::NodeLastChild, *gDbSys, QStringLiteral("Grp"), QString(), {});
    EXPECT_EQ(child, 2);
    EXPECT_EQ(grid.RowOutlineLevel(2), 1);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("Select OrderNo From Grp Where ID = 14")).toInt(), 2);
}
