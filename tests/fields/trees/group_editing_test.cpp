// Editing group trees: each change one transaction, the tree following only what was committed.
#include "trees_fixture.h"

#include "fields/dlg_input_db.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/tree_search.h"
#include "testkit/when_modal.h"

#include "platform/grid/flexgrid.h"

#include <QLineEdit>

namespace {

using testkit::WhenModal;

// Checks the edits of a group tree by comparing the Pub_CJGroup table with the nodes after each
// change. A test usually fills both with standardTree(), selects a node, prepares the dialog's
// answer and then calls the mdlIndex function, which works on the selected node. Node keys are the
// row's ID followed by "K". Refused or failed edits must leave table and tree as they were;
// successful ones must show in both.
class GroupEditing : public TreesTest
{
protected:
    // Answers the next code-and-name dialog.
    static void answer(const QString &name, const QString &code = {}, bool keepCode = true)
    {
        // Must be called before the edit that opens the dialog, since that edit waits for the
        // dialog to close. The texts are captured by value because answer() has returned by then.
        WhenModal<dlgInputDB>([name, code, keepCode](dlgInputDB *d) {
            // With keepCode left at true the dialog keeps the code it came up with and the code
            // argument is ignored.
            if (!keepCode)
                d->txtCode->setText(code);
            d->txtName->setText(name);
            d->cmdOK_Click();
        });
    }
    // The condition is pasted into the SQL as it stands; the default counts the whole table.
    int count(const QString &where = QStringLiteral("1=1"))
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM Pub_CJGroup WHERE ") + where).toInt();
    }
    // Below root 1 stand 9 (OrderNo 3) and then 7 (OrderNo 5), so tree order differs from ID
    // order. Group 11 hangs under 9.
    void standardTree()
    {
        groups({{1, 0, "所有", 1}, {7, 1, "食品", 5}, {9, 1, "饮料", 3}, {11, 9, "果汁", 0}});
        // The path is not 9's own ID, so a child's path that starts with ",5" can only have been
        // taken from this column.
        exec(QStringLiteral("UPDATE Pub_CJGroup SET RelKey = ',5' WHERE ID = 9"));
        loadTop();
        // Only the root is opened. Group 9 holds a placeholder until it is expanded, and 11 is not
        // in the tree yet.
        tree->Node(QStringLiteral("1K"))->SetExpanded(true);
    }
    void select(const char *key) { tree->SetSelectedItem(tree->Node(QString::fromLatin1(key))); }
};

TEST_P(GroupEditing, FirstAddAsksForTheGroupAndItCanBeRenamed)
{
    // An empty tree: the group asked for becomes the first top row, as a loaded top row is.
    answer(QStringLiteral("酒水"), QStringLiteral("01"), false);
    mdlIndex::IndexAdd(*tree, db(), 0);
    ASSERT_EQ(count(), 1);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJGroup"));
    EXPECT_EQ(rs->Text(QStringLiteral("Name")), QStringLiteral("酒水"));
    EXPECT_EQ(rs->Text(QStringLiteral("Code")), QStringLiteral("01"));
    EXPECT_EQ(rs->Number(QStringLiteral("ParentID")), 0);
    ASSERT_EQ(tree->Count(), 1);
    EXPECT_EQ(tree->Node(1)->Key(), rs->Text(QStringLiteral("ID")) + QLatin1Char('K'));
    // The tag is the level, counted from 1 at the top; a group added below the root gets 2 in a
    // later test.
    EXPECT_EQ(tree->Node(1)->Tag.toInt(), 1);
    answer(QStringLiteral("饮品"));
    // The empty name stands for no table whose rows would have to follow the new group name.
    mdlIndex::IndexReName(*tree, db(), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_CJGroup")).toString(), QStringLiteral("饮品"));
    EXPECT_EQ(tree->Node(1)->Text(), QStringLiteral("饮品"));

    // A dialog closed without a name writes nothing.
    tree->Clear();
    exec(QStringLiteral("DELETE FROM Pub_CJGroup"));
    // A blank alone counts as no name.
    answer(QStringLiteral(" "));
    mdlIndex::IndexAdd(*tree, db(), 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("分组名称不能为空！"));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(tree->Count(), 0);
}

// Mode 2 adds a top row even though the selected group 7 is a child. The new row takes OrderNo 2
// after the root's 1, and the root keeps its number.
TEST_P(GroupEditing, AFurtherTopRowGoesLastAmongTheTopRows)
{
    standardTree();
    select("7K");
    answer(QStringLiteral("豪华间"), QStringLiteral("02"), false);
    mdlIndex::IndexAdd(*tree, db(), 2);
    EXPECT_EQ(count(QStringLiteral("Name = '豪华间' AND ParentID = 0 AND Code = '02' AND OrderNo = 2")), 1);
    ASSERT_NE(tree->SelectedItem(), nullptr);
    EXPECT_EQ(tree->SelectedItem()->Parent(), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT OrderNo FROM Pub_CJGroup WHERE ID = 1")).toInt(), 1);
}

// Each refusal is met with another node, mode or typed name, and afterwards the table must still
// hold its four rows.
TEST_P(GroupEditing, AddRefusalsWriteNothing)
{
    standardTree();
    struct Case
    {
        const char *selected;
        int mode;
        QString typed;
        QString message;
    };
    const std::vector<Case> cases{
        {"1K", 0, QString(), QStringLiteral("该节点为根节点，不能增加同级节点！")},
        {"7K", 0, QStringLiteral("   "), QStringLiteral("分组名称不能为空！")},
        {"7K", 1, QStringLiteral("果汁"), QStringLiteral("分组[果汁]已经存在，请重新输入！")}, // in another branch
    };
    for (const Case &c : cases) {
        select(c.selected);
        // A null text marks the case refused before any dialog opens. An answer prepared there
        // would be left waiting for a later dialog. The blank text is not null, so it is typed.
        if (!c.typed.isNull())
            answer(c.typed);
        mdlIndex::IndexAdd(*tree, db(), c.mode);
        EXPECT_EQ(dialogs.lastMessage(), c.message) << c.selected;
        EXPECT_EQ(count(), 4);
    }
    EXPECT_EQ(tree->Count(), 4); // 1, 7, 9 and the placeholder under 9
}

// The new group gets its path from its parent's RelKey plus its own ID, and the siblings are
// numbered afresh from 0: 9 goes from 3 to 0, 7 from 5 to 1, and the new one gets 2.
TEST_P(GroupEditing, AddTakesThePathAndRenumbersTheSiblings)
{
    standardTree();
    select("7K");
    // The blanks around the name are there to be trimmed; the next query looks for the bare name.
    answer(QStringLiteral("  糕点 "), QStringLiteral("G1"), false);
    mdlIndex::IndexAdd(*tree, db(), 0);
    const int id = value(QStringLiteral("SELECT ID FROM Pub_CJGroup WHERE Name = '糕点'")).toInt();
    // The highest ID was 11. The queries below have 12 written into them, so going on with another
    // ID would make no sense.
    ASSERT_EQ(id, 12);
    // The root has no path, so the new one consists of the group's own ID.
    EXPECT_EQ(value(QStringLiteral("SELECT RelKey FROM Pub_CJGroup WHERE ID = 12")).toString(), QStringLiteral(",12"));
    EXPECT_EQ(value(QStringLiteral("SELECT Code FROM Pub_CJGroup WHERE ID = 12")).toString(), QStringLiteral("G1"));
    // siblings in tree order: 9 (OrderNo 3), 7 (5), then the new one
    EXPECT_EQ(value(QStringLiteral("SELECT OrderNo FROM Pub_CJGroup WHERE ID = 9")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT OrderNo FROM Pub_CJGroup WHERE ID = 7")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT OrderNo FROM Pub_CJGroup WHERE ID = 12")).toInt(), 2);
    TreeNode *node = tree->SelectedItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Key(), QStringLiteral("12K"));
    EXPECT_EQ(node->Parent()->Key(), QStringLiteral("1K"));
    EXPECT_EQ(node->Tag.toInt(), 2);

    // under a parent whose RelKey holds a path; its sub-groups load first
    select("9K");
    answer(QStringLiteral("汽水"));
    mdlIndex::IndexAdd(*tree, db(), 1);
    // The parent's ",5" followed by ",13".
    EXPECT_EQ(value(QStringLiteral("SELECT RelKey FROM Pub_CJGroup WHERE ID = 13")).toString(), QStringLiteral(",5,13"));
    EXPECT_EQ(childKeys(tree->Node(QStringLiteral("9K"))), (QStringList{QStringLiteral("11K"), QStringLiteral("13K")}));
}

// Goes from refusal to failure to success on the same tree: a group with sub-groups, a missing
// right, a database error halfway, and at last the delete that goes through.
TEST_P(GroupEditing, DeleteRefusalsAndFailuresChangeNothing)
{
    standardTree();
    // One item in each group, so the final delete can show that only the items of group 7 are
    // moved.
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID) VALUES (1, 'A', 'a', 7), (2, 'B', 'b', 9)"));
    select("9K");
    // Group 9 is refused although it was never expanded and its child 11 is not shown in the tree.
    mdlIndex::IndexDelete(*tree, db(), QStringLiteral("Pub_CJB"), true, false);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("不能删除此目录,请先删除该目录的子目录!\r\r"));

    // Takes away right 4 of 1034, the one deleting needs; renaming, moving and hiding are tested
    // against right 3.
    deny(1034, 4);
    select("7K");
    mdlIndex::IndexDelete(*tree, db(), QStringLiteral("Pub_CJB"), true, false);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("没有对该操作的权限")));
    EXPECT_EQ(count(), 4);
    // Lifts the denial, so the next refusal can only come from the database.
    gdicUserPerm.Clear();

    // the goods update fails: group, node and goods stay
    if (engine() == testkit::SQLite) {
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open, so the group
        // stays only if the delete itself is rolled back.
        exec(QStringLiteral("CREATE TRIGGER no_move BEFORE UPDATE ON Pub_CJB BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    } else {
        // PostgreSQL wants the trigger body as a function of its own.
        exec(QStringLiteral("CREATE FUNCTION no_move() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'locked'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER no_move BEFORE UPDATE ON Pub_CJB FOR EACH ROW EXECUTE FUNCTION no_move()"));
    }
    mdlIndex::IndexDelete(*tree, db(), QStringLiteral("Pub_CJB"), true, false);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("locked")));
    EXPECT_EQ(count(QStringLiteral("ID = 7")), 1);
    EXPECT_NE(tree->Node(QStringLiteral("7K")), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT GroupID FROM Pub_CJB WHERE ID = 1")).toInt(), 7);

    // PostgreSQL names triggers per table and needs the table to drop one; SQLite takes the name
    // alone.
    exec(engine() == testkit::SQLite ? QStringLiteral("DROP TRIGGER no_move")
                                     : QStringLiteral("DROP TRIGGER no_move ON Pub_CJB"));
    mdlIndex::IndexDelete(*tree, db(), QStringLiteral("Pub_CJB"), true, false);
    EXPECT_EQ(count(QStringLiteral("ID = 7")), 0);
    EXPECT_EQ(tree->Node(QStringLiteral("7K")), nullptr);
    // The items of a deleted group are kept and fall back to group 0.
    EXPECT_EQ(value(QStringLiteral("SELECT GroupID FROM Pub_CJB WHERE ID = 1")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT GroupID FROM Pub_CJB WHERE ID = 2")).toInt(), 9);
}

// A new name must be free in the whole tree, and the items of the group get it too. They are found
// by GroupID and not by the old name.
TEST_P(GroupEditing, RenameRefusesATakenNameAndRowsFollowByGroup)
{
    standardTree();
    exec(QStringLiteral("ALTER TABLE Pub_CJB ADD GroupName VARCHAR(50)"));
    // Row 1 is in group 7 but carries an outdated name, while row 2 is in group 9 and carries 7's
    // name. An update that went by name would change the wrong one.
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID, GroupName) VALUES"
                        " (1, 'A', 'a', 7, '旧名'), (2, 'B', 'b', 9, '食品')"));
    select("7K");
    // This is the name of group 9.
    answer(QStringLiteral("饮料"));
    mdlIndex::IndexReName(*tree, db(), QStringLiteral("Pub_CJB"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("分组[饮料]已经存在，请重新输入！"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_CJGroup WHERE ID = 7")).toString(), QStringLiteral("食品"));

    answer(QStringLiteral("点心"), QStringLiteral("D"), false);
    mdlIndex::IndexReName(*tree, db(), QStringLiteral("Pub_CJB"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_CJGroup WHERE ID = 7")).toString(), QStringLiteral("点心"));
    EXPECT_EQ(value(QStringLiteral("SELECT Code FROM Pub_CJGroup WHERE ID = 7")).toString(), QStringLiteral("D"));
    EXPECT_EQ(tree->Node(QStringLiteral("7K"))->Text(), QStringLiteral("点心"));
    EXPECT_EQ(value(QStringLiteral("SELECT GroupName FROM Pub_CJB WHERE ID = 1")).toString(), QStringLiteral("点心"));
    EXPECT_EQ(value(QStringLiteral("SELECT GroupName FROM Pub_CJB WHERE ID = 2")).toString(), QStringLiteral("食品"));

    // the prompt keeps the part up to the first dot
    tree->Node(QStringLiteral("7K"))->SetText(QStringLiteral("01.点心"));
    // This rename asks through an input prompt and not the code-and-name dialog, and its answer
    // too must be ready beforehand.
    dialogs.answerInput(QStringLiteral("糕点"));
    mdlIndex::IndexReNameEx(*tree, db(), QString());
    EXPECT_EQ(dialogs.shown().last().prompt, QStringLiteral("请输入目录 [点心] 的新名称："));
    // The part up to the dot stays in the node, while the table receives only the new name.
    EXPECT_EQ(tree->Node(QStringLiteral("7K"))->Text(), QStringLiteral("01.糕点"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_CJGroup WHERE ID = 7")).toString(), QStringLiteral("糕点"));
}

// IndexMoveEx moves among the siblings, -1 up and 1 down. IndexMove changes the level, 0 under the
// previous sibling and 1 out behind the parent. Each step starts from where the last one left the
// node.
TEST_P(GroupEditing, MovesKeepSubtreesAndWriteTheTable)
{
    standardTree();
    TreeNode *drinks = tree->Node(QStringLiteral("9K"));
    // Loads 11 into the tree, so the moves have a real subtree to take along.
    drinks->SetExpanded(true);
    // 9 is first: it cannot move up; down it goes after 7
    select("9K");
    mdlIndex::IndexMoveEx(*tree, db(), -1);
    EXPECT_EQ(childKeys(tree->Node(QStringLiteral("1K"))), (QStringList{QStringLiteral("9K"), QStringLiteral("7K")}));
    mdlIndex::IndexMoveEx(*tree, db(), 1);
    EXPECT_EQ(childKeys(tree->Node(QStringLiteral("1K"))), (QStringList{QStringLiteral("7K"), QStringLiteral("9K")}));
    // A move numbers the siblings from 0 in their new order, so the old 5 and 3 become 0 and 1.
    EXPECT_EQ(value(QStringLiteral("SELECT OrderNo FROM Pub_CJGroup WHERE ID = 9")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT OrderNo FROM Pub_CJGroup WHERE ID = 7")).toInt(), 0);
    EXPECT_EQ(childKeys(tree->Node(QStringLiteral("9K"))), QStringList{QStringLiteral("11K")});
    EXPECT_EQ(tree->SelectedItem()->Key(), QStringLiteral("9K"));

    // in: under the previous sibling 7, with its child
    mdlIndex::IndexMove(*tree, db(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM Pub_CJGroup WHERE ID = 9")).toInt(), 7);
    EXPECT_EQ(tree->Node(QStringLiteral("9K"))->Parent()->Key(), QStringLiteral("7K"));
    EXPECT_EQ(tree->Node(QStringLiteral("11K"))->Parent()->Key(), QStringLiteral("9K"));
    // The list names children before their parents, so the chain 1, 7, 9, 11 comes out from the
    // deepest up.
    EXPECT_EQ(mdlIndex::GetNodeChildIndexS(tree->Node(QStringLiteral("1K"))), QStringLiteral("11,9,7,1"));
    // out twice: after 7, then after the top row with ParentID 0
    mdlIndex::IndexMove(*tree, db(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM Pub_CJGroup WHERE ID = 9")).toInt(), 1);
    EXPECT_EQ(childKeys(tree->Node(QStringLiteral("1K"))), (QStringList{QStringLiteral("7K"), QStringLiteral("9K")}));
    mdlIndex::IndexMove(*tree, db(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM Pub_CJGroup WHERE ID = 9")).toInt(), 0);
    // childKeys() with no node lists the top rows.
    EXPECT_EQ(childKeys(nullptr), (QStringList{QStringLiteral("1K"), QStringLiteral("9K")}));

    deny(1034, 3);
    select("7K");
    mdlIndex::IndexMove(*tree, db(), 1);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("需要有分组管理修改权限")));
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM Pub_CJGroup WHERE ID = 7")).toInt(), 1);
}

// Two separate refusals: without right 3 of 1034 a group cannot be hidden, and with the right
// restored the root still cannot.
TEST_P(GroupEditing, HideNeedsTheRenameRight)
{
    standardTree();
    select("7K");
    deny(1034, 3);
    mdlIndex::IndexHide(*tree, db(), QString(), 1);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("没有对该操作的权限")));
    EXPECT_NE(tree->Node(QStringLiteral("7K")), nullptr);
    gdicUserPerm.Clear();
    select("1K");
    mdlIndex::IndexHide(*tree, db(), QString(), 1);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("根目录不能隐藏！"));
}

// The effect becomes 2 with the node highlighted where a drop is allowed, and 0 with no highlight
// where it is not.
TEST_P(GroupEditing, DropFeedbackOverTheTree)
{
    standardTree();
    // A top node with key 0, added by hand because standardTree() has none; nothing may be dropped
    // on it.
    tree->Add(static_cast<TreeNode *>(nullptr), TreeView::tvwChild, QStringLiteral("0K"), QStringLiteral("未分组"));
    // The tree needs a size and has to be shown, or the node rectangles used below would not be
    // usable positions.
    tree->resize(300, 300);
    tree->show();
    // Group 7 is the selected node, which is why it is refused as a target.
    select("7K");
    FlexGrid grid;
    // Three rows with one fixed: row 0 is the heading, rows 1 and 2 hold data.
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetRow(1);
    const auto over = [this](const char *key) {
        const QPoint at = tree->visualItemRect(tree->Node(QString::fromLatin1(key))).center();
        return at;
    };
    struct Case
    {
        const char *key;
        int gridRow;
        int effect;
    };
    // Group 1 appears twice to separate target from source: it is refused while the grid stands on
    // heading row 0 and accepted on row 2. The last case is an accepted one, so a highlight is
    // left for the check after the loop.
    for (const Case &c : {Case{"9K", 1, 2}, Case{"7K", 1, 0}, Case{"0K", 1, 0}, Case{"1K", 0, 0}, Case{"1K", 2, 2}}) {
        grid.SetRow(c.gridRow);
        // A value the call does not use, so that an expected 0 has to be written by it.
        int effect = -1;
        const QPoint at = over(c.key);
        mdlIndex::IndexDragOver(*tree, at.x(), at.y(), effect, &grid);
        EXPECT_EQ(effect, c.effect) << c.key << " " << c.gridRow;
        EXPECT_EQ(tree->DropHighlight(), c.effect == 2 ? tree->Node(QString::fromLatin1(c.key)) : nullptr) << c.key;
    }
    // no drag recorded: effect and highlight stay
    int effect = -1;
    const QPoint at = over("9K");
    mdlIndex::IndexDragOver(*tree, at.x(), at.y(), effect, nullptr);
    EXPECT_EQ(effect, -1);
    // Still the node of the last case, although the pointer is now over 9.
    EXPECT_EQ(tree->DropHighlight(), tree->Node(QStringLiteral("1K")));
}

INSTANTIATE_ENGINES(GroupEditing);

} // namespace
