// The grid's outline tree: node relations, collapse and expand, adding and moving nodes, and
// subtotal rows in a flat grid.

#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Rows of a tree grid: (name, level, node?).
struct Line {
    // UTF-8 text, decoded when the row is built.
    const char *name;
    int level;
    // False makes a plain detail row, which belongs to the node above it even at the same level
    // number.
    bool node;
};

// Fills an empty grid with one caption row and one fixed column, so the first line lands on row 1.
// Rows are appended in order, and the tree comes only from each row's level and node mark.
void Build(FlexGrid &g, std::initializer_list<Line> lines)
{
    g.SetCols(3);
    g.SetFixedCols(1);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetOutlineCol(1);
    g.SetOutlineBar(flex::OutlineBarSimple);
    for (const Line &l : lines) {
        // The leading tab leaves the fixed column empty and puts the name into column 1, the
        // outline column.
        g.AddItem(QStringLiteral("\t%1").arg(QString::fromUtf8(l.name)));
        const int r = g.Rows() - 1;
        g.SetIsSubtotal(r, l.node);
        g.SetRowOutlineLevel(r, l.level);
    }
}

QStringList Names(const FlexGrid &g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        out << g.TextMatrix(r, 1);
    return out;
}

QStringList Shown(const FlexGrid &g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (!g.isRowHidden(r - g.FixedRows()))
            out << g.TextMatrix(r, 1);
    return out;
}

// G1 (0) > G1a (1) > item (2); G1 > G1b (1); G2 (0) > plain detail row
std::initializer_list<Line> Tree()
{
    // An initializer list does not own its elements. Being static keeps the array behind it alive
    // after the return; a local list would leave the caller with dangling elements.
    static const std::initializer_list<Line> tree = {
        {"G1", 0, true}, {"G1a", 1, true}, {"item", 2, true}, {"G1b", 1, true}, {"G2", 0, true}, {"detail", 0, false},
    };
    return tree;
}

TEST(FlexGridOutline, NodeRelations)
{
    FlexGrid g;
    Build(g, Tree());
    // Rows are G1 = 1, G1a = 2, item = 3, G1b = 4, G2 = 5, detail = 6, and -1 means there is no
    // such row. G1's next sibling is 5 because its whole subtree is skipped, and detail has G2 as
    // parent although both have level 0.
    const struct {
        int row, relation, expected;
    } cases[] = {
        {1, flex::NodeFirstChild, 2},    {1, flex::NodeLastChild, 4},       {1, flex::NodeNextSibling, 5},
        {1, flex::NodeParent, -1},       {2, flex::NodeParent, 1},          {2, flex::NodeNextSibling, 4},
        {3, flex::NodeParent, 2},        {3, flex::NodeFirstChild, -1},     {4, flex::NodePreviousSibling, 2},
        {4, flex::NodeNextSibling, -1},  {5, flex::NodePreviousSibling, 1}, {5, flex::NodeFirstChild, 6},
        {6, flex::NodeParent, 5},        {5, flex::NodeFirstSibling, 1},    {2, flex::NodeLastSibling, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(g.GetNodeRow(c.row, c.relation), c.expected) << "row " << c.row << " relation " << c.relation;
    // Only direct children count: G1 has three rows below it but 2 children, G1a and G1b.
    const struct {
        int row, children;
    } counts[] = {{1, 2}, {2, 1}, {3, 0}, {5, 1}, {6, 0}};
    for (const auto &c : counts)
        EXPECT_EQ(g.GetNode(c.row).Children(), c.children) << "row " << c.row;
    EXPECT_FALSE(g.GetNode(0).IsValid()) << "caption rows are no nodes";
}

TEST(FlexGridOutline, FlatGridRowsAreSiblings)
{
    FlexGrid g;
    Build(g, {{"a", 0, false}, {"b", 0, false}, {"c", 0, false}});
    // With no node among them, rows of equal level have no parent and are each other's siblings.
    EXPECT_EQ(g.GetNodeRow(1, flex::NodeNextSibling), 2);
    EXPECT_EQ(g.GetNodeRow(3, flex::NodePreviousSibling), 2);
    EXPECT_EQ(g.GetNodeRow(2, flex::NodeParent), -1);
    EXPECT_TRUE(g.GetNode(2).Move(flex::MoveFirst));
    EXPECT_EQ(Names(g), QStringList({"b", "a", "c"}));
}

TEST(FlexGridOutline, CollapseAndExpandKeepInnerStates)
{
    FlexGrid g;
    Build(g, Tree());
    g.SetIsCollapsed(2, flex::OutlineCollapsed);
    EXPECT_EQ(Shown(g), QStringList({"G1", "G1a", "G1b", "G2", "detail"}));
    g.SetIsCollapsed(1, flex::OutlineCollapsed);
    EXPECT_EQ(Shown(g), QStringList({"G1", "G2", "detail"}));
    g.SetIsCollapsed(1, flex::OutlineExpanded);
    EXPECT_EQ(Shown(g), QStringList({"G1", "G1a", "G1b", "G2", "detail"})) << "G1a stays closed";
    g.SetIsCollapsed(2, flex::OutlineExpanded);
    EXPECT_EQ(Shown(g).size(), 6);

    // G2 has only the plain detail row below it, so 6 rows become 5.
    g.SetIsCollapsed(5, flex::OutlineSubtotals);
    EXPECT_EQ(Shown(g).size(), 5) << "showing subtotals hides the plain rows";
    // Hiding G1 this way leaves its children showing, and expanding G2 brings back detail without
    // bringing back G1.
    g.SetRowHidden(1, true);
    g.SetIsCollapsed(5, flex::OutlineExpanded);
    EXPECT_EQ(Shown(g), QStringList({"G1a", "item", "G1b", "G2", "detail"})) << "RowHidden is kept apart";
}

TEST(FlexGridOutline, ClickOnTheButtonTogglesAndReports)
{
    FlexGrid g;
    Build(g, Tree());
    g.resize(400, 300);
    g.show();
    // Lets the shown grid be laid out before the cell's rectangle is asked for.
    QApplication::processEvents();
    QList<QPoint> events;
    // Each event is packed into a point, with the row as x and the state as y.
    QObject::connect(&g, &FlexGrid::AfterCollapse, [&events](int row, int state) { events << QPoint(row, state); });
    // Model row 0 is grid row 1, which holds G1, and column 1 is the outline column.
    const QRect cell = g.visualRect(g.Model().index(0, 1));
    const QPoint box(cell.left() + 7, cell.center().y());
    // A press and its release together must give one toggle. The release carries no held button,
    // as Qt reports the state after the button went up.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, box, g.viewport()->mapToGlobal(QPointF(box)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &e);
    }
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first(), QPoint(1, flex::OutlineCollapsed));
    EXPECT_EQ(g.IsCollapsed(1), flex::OutlineCollapsed);
    EXPECT_EQ(Shown(g), QStringList({"G1", "G2", "detail"}));
}

TEST(FlexGridOutline, AddNodesByRelation)
{
    FlexGrid g;
    Build(g, Tree());
    // The cases build on one another in a single grid, so their order matters. G1-next goes to row
    // 7, after G1's subtree has grown to rows 1 to 6; item-2 then goes in at row 4 and pushes the
    // later rows down by one.
    const struct {
        int row, relation;
        const char *name;
        int at, level;
    } cases[] = {
        {4, flex::NodeFirstChild, "G1b-first", 5, 2},
        {4, flex::NodeLastChild, "G1b-last", 6, 2},
        {1, flex::NodeNextSibling, "G1-next", 7, 0},
        {2, flex::NodeLastChild, "item-2", 4, 2},
    };
    for (const auto &c : cases) {
        const FlexGridNode node = g.GetNode(c.row).AddNode(c.relation, QString::fromUtf8(c.name));
        EXPECT_EQ(node.Row(), c.at) << c.name;
        EXPECT_EQ(node.Level(), c.level) << c.name;
        EXPECT_TRUE(g.IsSubtotal(node.Row()));
        EXPECT_EQ(g.TextMatrix(node.Row(), 1), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(Names(g), QStringList({"G1", "G1a", "item", "item-2", "G1b", "G1b-first", "G1b-last", "G1-next", "G2",
                                     "detail"}));
    // G1b began at row 4 and stands at 5 since item-2 went in above it.
    EXPECT_EQ(g.GetNode(5).Children(), 2);
}

TEST(FlexGridOutline, MovingANodeCarriesItsChildren)
{
    // A node moves among its siblings only, and a move with nowhere to go returns false and leaves
    // the order alone. Moving G1 down passes both G2 and detail, so it ends at row 3; G1b cannot
    // move down, though G2 follows it, because G2 has another parent level.
    const struct {
        int row, move;
        bool moved;
        QStringList order;
        int newRow;
    } cases[] = {
        {1, flex::MoveDown, true, {"G2", "detail", "G1", "G1a", "item", "G1b"}, 3},
        {1, flex::MoveUp, false, {"G1", "G1a", "item", "G1b", "G2", "detail"}, 1},
        {5, flex::MoveUp, true, {"G2", "detail", "G1", "G1a", "item", "G1b"}, 1},
        {4, flex::MoveFirst, true, {"G1", "G1b", "G1a", "item", "G2", "detail"}, 2},
        {2, flex::MoveLast, true, {"G1", "G1b", "G1a", "item", "G2", "detail"}, 3},
        {4, flex::MoveDown, false, {"G1", "G1a", "item", "G1b", "G2", "detail"}, 4},
    };
    for (const auto &c : cases) {
        // A fresh grid for each case, since a move changes the row numbers the next case relies
        // on.
        FlexGrid g;
        Build(g, Tree());
        g.SetRowData(3, 33);
        FlexGridNode node = g.GetNode(c.row);
        EXPECT_EQ(node.Move(c.move), c.moved) << c.row << " " << c.move;
        EXPECT_EQ(Names(g), c.order) << c.row << " " << c.move;
        // The same node object is asked after the move, so it has to follow its row to the new
        // place.
        EXPECT_EQ(node.Row(), c.newRow) << c.row << " " << c.move;
        EXPECT_EQ(g.RowData(g.FindRow(u"item", -1, 1)).toInt(), 33) << "row data travels with its row";
    }
}

TEST(FlexGridOutline, SubtotalRowsInAFlatGrid)
{
    // A report: detail rows, a subtotal row per group and the total row, marked as nodes only
    // where the grid layer marks them (the total row).
    FlexGrid g;
    Build(g, {{"A", 0, false}, {"A", 0, false}, {"小计：", 0, false}, {"B", 0, false}, {"小计：", 0, false},
              {"合计：", 0, true}});
    // Marks the two group subtotal rows, 3 and 5, through row data; the outline does not know them
    // as nodes.
    g.SetRowData(3, 1);
    g.SetRowData(5, 1);
    EXPECT_TRUE(g.IsSubtotal(6));
    EXPECT_EQ(g.GetNode(6).Children(), 0);
    EXPECT_EQ(g.GetNodeRow(6, flex::NodeParent), -1);
    // Row 5 is plain and has no node above it, so the total node at the same level is its sibling.
    EXPECT_EQ(g.GetNodeRow(5, flex::NodeNextSibling), 6);
    g.SetIsCollapsed(6, flex::OutlineCollapsed);
    EXPECT_EQ(Shown(g).size(), 6) << "a total row at the end hides nothing";
    int subtotals = 0;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        subtotals += g.RowData(r).toInt() == 1;
    EXPECT_EQ(subtotals, 2);
    // The removed row was a collapsed node, and the five plain rows must still show without it.
    g.RemoveItem(6);
    EXPECT_EQ(Shown(g).size(), 5);
}

} // namespace
