// Group trees loaded level by level, ticks, look-ups and ancestor walks.
#include "trees_fixture.h"

#include "fields/trees/tree_search.h"

#include <QSet>

namespace {

// Gives each test the five group rows drawn below. They go in after the base SetUp, which empties
// Pub_CJGroup, so rows inserted any earlier would be lost.
class GroupTrees : public TreesTest
{
protected:
    void SetUp() override
    {
        TreesTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for again before the table is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1 所有 ─ 2 食品, 3 饮料 ─ 4 果汁 ─ 5 橙汁
        groups({{1, 0, "所有", 1}, {2, 1, "食品", 1}, {3, 1, "饮料", 0}, {4, 3, "果汁", 0}, {5, 4, "橙汁", 0}});
    }
};

// Follows one node from placeholder to loaded level. Opening the root fires the Expand handler
// connected in the fixture, which calls LoadIndex for that node.
TEST_P(GroupTrees, LevelsLoadOnOpeningInOrderAndOnce)
{
    loadTop();
    ASSERT_EQ(childKeys(nullptr), QStringList{QStringLiteral("1K")});
    TreeNode *root = tree->Node(QStringLiteral("1K"));
    EXPECT_EQ(root->Tag.toInt(), 1);
    // The one child, keyed by MakeNodeKey from its parent's key, makes the unopened root
    // expandable before its real children are read.
    EXPECT_EQ(childKeys(root), QStringList{mdlIO::MakeNodeKey(QStringLiteral("1K"))}); // placeholder only
    root->SetExpanded(true);
    // Row 3 has OrderNo 0 and row 2 has 1, so the higher ID comes first.
    EXPECT_EQ(childKeys(root), (QStringList{QStringLiteral("3K"), QStringLiteral("2K")})); // by OrderNo
    EXPECT_EQ(tree->Node(QStringLiteral("3K"))->Tag.toInt(), 2);
    EXPECT_EQ(tree->Node(QStringLiteral("2K"))->Children(), 0); // a leaf: no placeholder
    // a second load of the same node adds nothing
    bool codes = false;
    // codes has to be a variable because LoadIndex writes its answer back into it.
    mdlIndex::LoadIndex(*tree, db(), root, 0, codes, QString());
    EXPECT_EQ(childKeys(root).size(), 2);
}

// The ID list limits the top level with its IDs bound; one that is not made of whole numbers
// loads nothing rather than run as SQL.
TEST_P(GroupTrees, TopLevelIdListIsBound)
{
    // OrderNo 2 places this second top-level row after row 1, so the lists below can choose
    // between two roots.
    groups({{7, 0, "其他", 2}});
    struct Case {
        const char *ids;
        QStringList keys;
    };
    // A list is taken or refused as a whole: "1,x" does not even load row 1, although that part is
    // a valid ID. Blanks around the numbers are accepted.
    const Case cases[] = {
        {"", {"1K", "7K"}},
        {"7", {"7K"}},
        {" 1 , 7 ", {"1K", "7K"}},
        {"3", {}}, // not a top-level row
        {"7) OR (1=1", {}},
        {"1,x", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ids);
        // Nodes of the previous case would otherwise still be in the tree when its keys are
        // compared.
        tree->Clear();
        idList = QString::fromLatin1(c.ids);
        loadTop();
        EXPECT_EQ(childKeys(nullptr), c.keys);
    }
}

TEST_P(GroupTrees, ConditionAppliesToEveryLevelAndAnExcludedLevelOpensEmpty)
{
    // Keeps rows 1 and 3; no row has ID 0. The Expand handler reads this member each time a node
    // opens, so it filters the deeper levels as well as the top one.
    condition.Add(QStringLiteral("ID In (?,?,?)"), {1, 3, 0});
    loadTop();
    TreeNode *root = tree->Node(QStringLiteral("1K"));
    root->SetExpanded(true);
    EXPECT_EQ(childKeys(root), QStringList{QStringLiteral("3K")});
    TreeNode *drinks = tree->Node(QStringLiteral("3K"));
    ASSERT_EQ(drinks->Children(), 1); // expandable: its child exists
    drinks->SetExpanded(true);
    EXPECT_EQ(drinks->Children(), 0); // but is excluded
    // a condition excluding the root leaves the tree empty
    tree->Clear();
    condition = {};
    // Row 3 passes this condition but its parent is row 1, so it is not lifted to the top level
    // when row 1 is filtered out.
    condition.Add(QStringLiteral("ID In (?,?)"), {3, 0});
    loadTop();
    EXPECT_EQ(tree->Count(), 0);
}

TEST_P(GroupTrees, CodesAndStartRow)
{
    bool codes = true;
    // With no parent node and start row 3, row 3 itself becomes the top node instead of the rows
    // whose ParentID is 0.
    mdlIndex::LoadIndex(*tree, db(), nullptr, 3, codes, QString());
    ASSERT_EQ(tree->Count(), 2); // row 3 and its placeholder
    EXPECT_EQ(tree->Node(1)->Text(), QStringLiteral("C3|饮料"));
    EXPECT_TRUE(codes);

    exec(QStringLiteral("CREATE TABLE T_NoCode (ID INTEGER NOT NULL PRIMARY KEY, ParentID INTEGER, Name TEXT, OrderNo INTEGER)"));
    exec(QStringLiteral("INSERT INTO T_NoCode VALUES (1, 0, 'A', 0)"));
    TreeView other;
    // LoadIndex takes the table name from the tree's Tag. This table has no Code column, so codes
    // goes in as true and comes back false, and the text is the bare name.
    other.Tag = QStringLiteral("T_NoCode");
    mdlIndex::LoadIndex(other, db(), nullptr, 0, codes, QString());
    EXPECT_FALSE(codes);
    EXPECT_EQ(other.Node(1)->Text(), QStringLiteral("A"));
}

TEST_P(GroupTrees, FindNodeByDBOpensThePathAndSelects)
{
    loadTop();
    // Row 5 is not in the tree yet. Its ancestors 1, 3 and 4 have to open in that order, each one
    // loading the level that holds the next.
    TreeNode *node = mdlIndex::FindNodeByDB(db(), *tree, 5, {}, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Key(), QStringLiteral("5K"));
    EXPECT_EQ(tree->SelectedItem(), node);
    for (const char *key : {"1K", "3K", "4K"})
        EXPECT_TRUE(tree->Node(QString::fromLatin1(key))->Expanded()) << key;
    EXPECT_EQ(mdlIndex::FindNodeByDB(db(), *tree, 0, {}, 0), nullptr);

    // an ancestor left out by the condition: nothing found, the levels above it still open
    tree->Clear();
    // The path to row 5 is 1, 3, 4. Row 1 opens, but row 3 is filtered out of its children, so the
    // search cannot get any further.
    condition.Add(QStringLiteral("ID In (?,?,?)"), {1, 2, 0});
    loadTop();
    EXPECT_EQ(mdlIndex::FindNodeByDB(db(), *tree, 5, condition, 0), nullptr);
    EXPECT_TRUE(tree->Node(QStringLiteral("1K"))->Expanded());
}

TEST_P(GroupTrees, AncestorsNearestFirstAndCyclesEnd)
{
    EXPECT_EQ(mdlIndex::GetParentIDList(db(), 4, QStringLiteral("Pub_CJGroup")), QStringLiteral("3,1"));
    EXPECT_EQ(mdlIndex::GetParentIDList(db(), 1, QStringLiteral("Pub_CJGroup")), QString());
    EXPECT_EQ(mdlIndex::GetParentIDList(db(), 99, QStringLiteral("Pub_CJGroup")), QString());
    // The call returns the parent's ID, while the name it fills in belongs to the row asked about:
    // ID 3, but the name of row 4. The old text "x" is overwritten.
    QString name = QStringLiteral("x");
    EXPECT_EQ(mdlIndex::GetParentIDName(db(), 4, QStringLiteral("Pub_CJGroup"), name).toInt(), 3);
    EXPECT_EQ(name, QStringLiteral("果汁"));

    // Rows 20 and 21 are each other's parent. The walk from 20 stops when it comes back to its
    // start, giving "21", and the full load adds each row once.
    groups({{20, 21, "甲", 0}, {21, 20, "乙", 0}});
    EXPECT_EQ(mdlIndex::GetParentIDList(db(), 20, QStringLiteral("Pub_CJGroup")), QStringLiteral("21"));
    mdlIndex::LoadIndexAll(*tree, db(), nullptr, 20, false, QString());
    EXPECT_EQ(tree->Count(), 2);
    EXPECT_EQ(mdlIndex::FindNodeByDB(db(), *tree, 21, {}, 1)->Key(), QStringLiteral("21K"));
}

TEST_P(GroupTrees, LoadIndexAllAndItemsAndWholeTreeCommands)
{
    mdlIndex::LoadIndexAll(*tree, db(), nullptr, 0, true, QString());
    // Five nodes for five rows: the whole tree is read at once, so no placeholders are added.
    EXPECT_EQ(tree->Count(), 5);
    // Here the code stands directly before the name, whereas LoadIndex puts a bar between them.
    EXPECT_EQ(tree->Node(QStringLiteral("1K"))->Text(), QStringLiteral("C1所有"));
    // Row 4 is on the third level yet its Tag is 4, so this Tag cannot be read like the 1 and 2
    // that LoadIndex gives the first two levels.
    EXPECT_EQ(tree->Node(QStringLiteral("4K"))->Tag.toInt(), 4);
    EXPECT_TRUE(tree->Node(QStringLiteral("4K"))->Expanded());

    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID) VALUES (7, 'G7', '橙汁饮料', 4), (8, 'G8', 'x', 5)"));
    TreeNode *juice = tree->Node(QStringLiteral("4K"));
    // The second round must add nothing: the count below is the five groups plus item 7. Item 8
    // belongs to group 5 and stays out.
    for (int round = 0; round < 2; ++round)
        mdlIndex::LoadIndexChild(*tree, db(), QStringLiteral("Pub_CJB"), QStringLiteral("GroupID"), juice, true,
                                 QStringLiteral("Name"), QStringLiteral("Code"));
    TreeNode *item = tree->Node(QStringLiteral("4K7C"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), QStringLiteral("G7|橙汁饮料[G7]"));
    EXPECT_EQ(item->Tag.toString(), QStringLiteral("G7"));
    EXPECT_EQ(tree->Count(), 6);

    mdlIndex::ColapseNode(*tree);
    EXPECT_FALSE(tree->Node(QStringLiteral("1K"))->Expanded());
    // The tree is empty after this call, so nodes have to be loaded and looked up again before
    // further use.
    mdlIndex::ExpandNodeAllEx(*tree);
    EXPECT_EQ(tree->Count(), 0);
}

TEST_P(GroupTrees, ExpandNodeOpensTheNodesPresent)
{
    loadTop();
    // Before the call the tree holds the root and its placeholder. Opening the root puts 3K where
    // the placeholder was, and opening 3K loads 4K, which stays closed.
    mdlIndex::ExpandNode(*tree);
    // the root opens; its first child, now at position 2, opens too; nothing deeper
    EXPECT_TRUE(tree->Node(QStringLiteral("1K"))->Expanded());
    EXPECT_TRUE(tree->Node(QStringLiteral("3K"))->Expanded());
    EXPECT_NE(tree->Node(QStringLiteral("4K")), nullptr);
    EXPECT_FALSE(tree->Node(QStringLiteral("4K"))->Expanded());
}

TEST_P(GroupTrees, TicksMatchWholeIDs)
{
    tree->SetCheckboxes(true);
    // The IDs contain one another: 1 is part of 12, and 13 and 30 are both part of 130. Matching
    // "12,130" as plain text would tick all five.
    for (int id : {1, 12, 13, 30, 130})
        tree->Add(static_cast<TreeNode *>(nullptr), TreeView::tvwChild, QString::number(id) + QLatin1Char('K'), QString());
    EXPECT_EQ(mdlIndex::GetSelectNodeIndex(*tree), QString());
    mdlIndex::GetSelectNodeIndexEx(*tree, QStringLiteral("12,130"));
    EXPECT_EQ(mdlIndex::GetSelectNodeIndex(*tree), QStringLiteral("12,130"));
    // This command inverts the ticks: 12 and 130 lose theirs and the other three gain one.
    mdlIndex::SelectTree(*tree, QStringLiteral("unsel"));
    EXPECT_EQ(mdlIndex::GetSelectNodeIndex(*tree), QStringLiteral("1,13,30"));
    mdlIndex::SelectTree(*tree, QStringLiteral("SelAll"));
    EXPECT_EQ(mdlIndex::GetSelectNodeIndex(*tree), QStringLiteral("1,12,13,30,130"));
    mdlIndex::SelectTree(*tree, QStringLiteral("whatever"));
    mdlIndex::SelectTree(*tree, QStringLiteral("unselall"));
    EXPECT_EQ(mdlIndex::GetSelectNodeIndex(*tree), QString());
}

TEST_P(GroupTrees, DefaultGroupOfANewRecord)
{
    // The setting is global and outlives the test, so it is put back at the end. The checks in
    // between are EXPECT ones, which do not leave the test early.
    const int saved = glngUseDftDept;
    gstrUserDept = QStringLiteral("饮料");
    glngUseDftDept = 0;
    EXPECT_FALSE(mdlIndex::GetRelValue(QStringLiteral("Pub_CJGroup")).isValid());
    glngUseDftDept = 1;
    // The user's department name is looked up among the group names, and 饮料 is row 3.
    EXPECT_EQ(mdlIndex::GetRelValue(QStringLiteral("Pub_CJGroup")).toInt(), 3);
    glngUseDftDept = saved;
}

INSTANTIATE_ENGINES(GroupTrees);

} // namespace
