// The two-level type settings window on a fresh install: the commands that open it, its rights,
// payroll account sets and their regenerated items, the guards of deleting items, stepping codes
// with "类似", writing cells back, the area tree, and what it remembers per kind.

#include "designers/designers_fixture.h"

#include "core/mdl_reg.h"
#include "designers/designers_registration.h"
#include "designers/dlg_type_set_ex.h"
#include "designers/type_settings_store.h"
#include "fields/field_clicks.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "platform/sys/runtime.h"
#include "users/users_globals.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>

namespace {

// Opens dlgTypeSetEx through the navigation commands, as a menu would, and works its toolbars,
// popup commands, grids and tree. Results are checked in the data database with value(), in the
// system database with sysValue(), and in the messages recorded by dialogs. run() keeps the opened
// window in ex, and a test that opens another one deletes the previous window first. SetUp
// registers the designer windows, and TearDown deletes the window before it empties that
// registration. TypeSetExRooms adds a kind of its own, whose tables and column definitions must
// exist before the window opens.
class TypeSetEx : public DesignersTest
{
protected:
    void SetUp() override
    {
        DesignersTest::SetUp();
        // Nothing may be registered when the base fixture was skipped or failed, as its databases
        // may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlReg::Reset();
        RegisterDesignerWindows();
    }
    void TearDown() override
    {
        // The window goes first, while the navigation services and the databases it may use still
        // exist.
        if (ex)
            delete ex.data();
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        // The registry, the services and this hook live outside the fixture, so they would carry
        // over into the next test if left filled.
        mdlControl::Pickers().ShowTypeSet = {};
        mdlReg::Reset();
        DesignersTest::TearDown();
    }

    // The window a type command opened, or null.
    dlgTypeSetEx *run(int id)
    {
        mdlNav::WinCmdMsg(id);
        // Lets events queued by the command run before the window is looked up.
        QCoreApplication::processEvents();
        // The cast yields null both when no window is registered under the name and when it has
        // another class, so callers test one result.
        ex = qobject_cast<dlgTypeSetEx *>(mdlNav::LoadedSharedWindow(QStringLiteral("dlgTypeSetEx")));
        // Keeps the window alive after close(); the tests delete it themselves when they need a
        // new one.
        if (ex)
            ex->setAttribute(Qt::WA_DeleteOnClose, false);
        return ex.data();
    }

    // The payroll account-set window with one set "工资一" chosen.
    dlgTypeSetEx &payrollWithSet()
    {
        dlgTypeSetEx *w = run(1303);
        EXPECT_NE(w, nullptr);
        w->tbrGroup_ButtonClick(QStringLiteral("Add"));
        FlexGrid &groups = *w->grdLeft;
        // Add appends the new set, so it is the last row. It is named first and then selected,
        // which makes it the set that CurTypeID() reports.
        const int row = groups.Rows() - 1;
        type(groups, row, "Name", QStringLiteral("工资一"));
        groups.SetRow(row);
        return *w;
    }

    QVariant sysValue(const QString &sql) { return gDbSys->Scalar(sql); }
    // Items point to their account set through ObjID.
    int items(qint64 setID) { return value(QStringLiteral("Select Count(*) From GZ_ZTDetail Where ObjID = ?"), {setID}).toInt(); }

    QPointer<dlgTypeSetEx> ex;
};

TEST_P(TypeSetEx, TheTypeCommandsAreAvailableWhereTheirKindIsDefined)
{
    for (const int id : {1303, 1355, 1357, 1218})
        EXPECT_TRUE(mdlNav::IsAvailable(id)) << id;
    for (const auto &[id, caption] :
         {std::pair{1303, "帐套设置"}, std::pair{1355, "银行代发设置"}, std::pair{1357, "地区设置"}, std::pair{1218, "餐桌设置"}}) {
        dlgTypeSetEx *w = run(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(caption));
        // Of the four kinds, the areas alone use the tree; the others list their groups in a grid.
        EXPECT_EQ(w->IsTreeMode(), id == 1357);
        w->close();
        // The window is looked up by a shared name, so the old one must be gone before the next
        // command runs.
        delete ex.data();
    }
}

TEST_P(TypeSetEx, WithoutTheOpenRightNoWindowShows)
{
    deny(1246, 1);
    EXPECT_EQ(run(1303), nullptr);
    // Completes a deletion the refused window may have queued, so that the lookup below sees the
    // final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdlNav::LoadedSharedWindow(QStringLiteral("dlgTypeSetEx")), nullptr);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户") + gstrUserName
                                         + QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                                          "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
}

TEST_P(TypeSetEx, TheAreaTreeListsTheCitiesOfAProvince)
{
    dlgTypeSetEx *w = run(1357);
    ASSERT_NE(w, nullptr);
    TreeView &tree = *w->treeGroup;
    // A node key is the group's ID followed by K, so 1K is the AreaGroup row with ID 1.
    TreeNode *china = tree.Node(QStringLiteral("1K"));
    ASSERT_NE(china, nullptr);
    EXPECT_EQ(china->Text(), QStringLiteral("中国"));
    TreeNode *beijing = tree.Node(QStringLiteral("2K"));
    ASSERT_NE(beijing, nullptr);
    EXPECT_EQ(beijing->Text(), QStringLiteral("北京市"));
    EXPECT_EQ(beijing->Parent(), china);
    w->treeGroup_NodeClick(beijing);
    FlexGrid &g = *w->ItemGrid();
    // In tree mode the items are shown in the second page's grid, so tests go through ItemGrid()
    // instead of naming a grid.
    EXPECT_EQ(&g, w->grdPage[1]);
    const int row = rowOf(g, "City", QStringLiteral("北京"));
    // Row 0 is the header, so a found city has to lie below it.
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(g, row, "PostCode"), QStringLiteral("100000"));
    // The area kind has no button for adding a similar item, though plain Add is there.
    EXPECT_EQ(w->ItemButton(QStringLiteral("AddSame")), nullptr);
    EXPECT_NE(w->ItemButton(QStringLiteral("Add")), nullptr);
}

TEST_P(TypeSetEx, ATreeGroupIsDeletedWithItsItemsButNotWithSubGroups)
{
    dlgTypeSetEx *w = run(1357);
    ASSERT_NE(w, nullptr);
    TreeView &tree = *w->treeGroup;
    // China has provinces below it, so the deletion is refused and the row stays in AreaGroup.
    tree.SetSelectedItem(tree.Node(QStringLiteral("1K")));
    w->tbrGroup_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("不能删除此目录,请先删除该目录的子目录!"));
    EXPECT_TRUE(sysValue(QStringLiteral("Select ID From AreaGroup Where ID = 1")).isValid());

    tree.SetSelectedItem(tree.Node(QStringLiteral("2K")));
    // The same command is run twice on a group without sub-groups: Cancel leaves the row alone,
    // and OK removes the group, its cities and its tree node.
    dialogs.answerMessage(ui::vbCancel);
    w->tbrGroup_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("确定要删除[北京市]及其所有项目吗？"));
    EXPECT_TRUE(sysValue(QStringLiteral("Select ID From AreaGroup Where ID = 2")).isValid());
    dialogs.answerMessage(ui::vbOK);
    w->tbrGroup_ButtonClick(QStringLiteral("Delete"));
    EXPECT_FALSE(sysValue(QStringLiteral("Select ID From AreaGroup Where ID = 2")).isValid());
    EXPECT_EQ(sysValue(QStringLiteral("Select Count(*) From AreaCity Where ObjID = 2")).toInt(), 0);
    EXPECT_EQ(tree.Node(QStringLiteral("2K")), nullptr);
    // The cities of another province survive, which shows that the deletion is limited to the
    // chosen group.
    EXPECT_GT(sysValue(QStringLiteral("Select Count(*) From AreaCity Where ObjID = 3")).toInt(), 0);
}

TEST_P(TypeSetEx, ThePayrollNoteAndTheFillCommand)
{
    dlgTypeSetEx *w = run(1303);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblMsg->text(), QStringLiteral("注意:ID,EmpID,CurMonQJDays,CQDays,EmpCode,EmpName,Sum,SJ,YFGZ等字段不能删除\n"
                                                 "首次做工资帐套可以在下方点击右键利用自动填充数据功能！"));
    // Menu 0 belongs to the items and menu 1 to the groups. Among the ids used in these tests, 1
    // adds and 3 deletes an item, 4 fills a set, 11 adds and 12 deletes a group.
    EXPECT_EQ(w->PopupMenuIds(0), (QList<int>{1, 3, 5, 4}));
    EXPECT_EQ(w->PopupMenuIds(1), (QList<int>{11, 12, 14}));
    // Without a chosen set nothing is deleted.
    exec(QStringLiteral("Insert Into GZ_ZTDetail (ID, ObjID, Code, Name) Values (900, 0, 'JJ', '奖金')"));
    // With no set chosen the current ID could be taken as 0, so the item stored under ObjID 0
    // would be lost if the command went on to delete.
    w->CmdBars_Execute(4);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请先选择工资帐套！"));
    EXPECT_EQ(items(0), 1);
}

TEST_P(TypeSetEx, FillingASetMakesOneItemPerSheetColumn)
{
    // A sheet of three columns: the text column GZDate, the same key in other letters, and a wage.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Update TypeList Set GridTypeCmb = 9801 Where ID = 21")));
    // The first two keys differ only in case. GZDate is treated as text and gzdate as a wage, so
    // the test fails if keys are compared without regard to case.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "Insert Into GridDisp (GridType, OrderNo, Key, Caption, Width) Values "
        "(9801, 1, 'GZDate', '工资日期', 900), (9801, 2, 'gzdate', '日期二', 900), (9801, 3, 'JBGZ', '基本工资', 900)")));
    dlgTypeSetEx &w = payrollWithSet();
    const qint64 set = w.CurTypeID();
    ASSERT_GT(set, 0);
    // No answer is prepared here, and the expected items show that the question then counts as
    // confirmed.
    w.CmdBars_Execute(4);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("确定要重新生成帐套数据吗，新生成的将会覆盖当前的工资帐套！单击确定继续，单击取消退出"));
    // Checks the stored items in OrderNo order and the reloaded grid. It is used after both fills,
    // so three items the second time, not six, prove that the old ones were replaced.
    const auto check = [&] {
        EXPECT_EQ(items(set), 3);
        const auto rs = db().OpenRecordset(QStringLiteral("Select * From GZ_ZTDetail Where ObjID = ? Order By OrderNo"), {set});
        ASSERT_TRUE(rs);
        struct Want { const char *code; const char *name; int alignment; const char *format; int dataType; };
        // The text column gets alignment 1, no format and data type 0; both other columns get
        // alignment 7, two decimals and data type 5.
        for (const Want &want : {Want{"GZDate", "工资日期", 1, "", 0}, Want{"gzdate", "日期二", 7, "0.00", 5},
                                 Want{"JBGZ", "基本工资", 7, "0.00", 5}}) {
            ASSERT_FALSE(rs->IsEOF());
            EXPECT_EQ(rs->Text(QStringLiteral("Code")), QString::fromLatin1(want.code));
            EXPECT_EQ(rs->Text(QStringLiteral("Name")), QString::fromUtf8(want.name));
            EXPECT_EQ(rs->Number(QStringLiteral("Alignment")), want.alignment) << want.code;
            EXPECT_EQ(rs->Text(QStringLiteral("Format")), QString::fromLatin1(want.format)) << want.code;
            EXPECT_EQ(rs->Number(QStringLiteral("DataType")), want.dataType) << want.code;
            // The sheet's width is not copied as it is: 900 is stored as 1005, which is 105 more.
            EXPECT_EQ(rs->Number(QStringLiteral("Width")), 1005);
            rs->MoveNext();
        }
        EXPECT_EQ(w.ItemGrid()->Rows() - w.ItemGrid()->FixedRows(), 3);
    };
    check();
    w.CmdBars_Execute(4);
    check();
    // Cancel keeps the items.
    exec(QStringLiteral("Update GZ_ZTDetail Set Name = '改过' Where Code = 'JBGZ'"));
    // Holds for one question: the fill after this one is carried out again without a new answer.
    dialogs.answerMessage(ui::vbCancel);
    w.CmdBars_Execute(4);
    EXPECT_EQ(value(QStringLiteral("Select Name From GZ_ZTDetail Where Code = 'JBGZ'")).toString(), QStringLiteral("改过"));
    // A failure midway keeps them too: the third item's insert fails.
    exec(QStringLiteral("Create Unique Index ix_test_zt_code On GZ_ZTDetail (Name)"));
    // Set 77 now owns the name of the third column, which is free because that item was renamed
    // above. The fill therefore gets past the first two columns and breaks the unique index on the
    // third.
    exec(QStringLiteral("Insert Into GZ_ZTDetail (ID, ObjID, Code, Name) Values (900, 77, 'X', '基本工资')"));
    w.CmdBars_Execute(4);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("生成失败，原有的项目没有改变："))) << dialogs.lastMessage().toStdString();
    // Three items, one still bearing its changed name, mean that the old set was restored as a
    // whole and not rebuilt in part.
    EXPECT_EQ(items(set), 3);
    EXPECT_EQ(value(QStringLiteral("Select Name From GZ_ZTDetail Where Code = 'JBGZ' And ObjID = ?"), {set}).toString(),
              QStringLiteral("改过"));
}

TEST_P(TypeSetEx, FixedPayrollFieldsAreNotDeleted)
{
    const qint64 set = 1;
    // The set and its items are stored before the window opens, so they are part of what it loads.
    exec(QStringLiteral("Insert Into GZ_ZTB (ID, Name, OrderNo) Values (1, '工资一', 1)"));
    exec(QStringLiteral("Insert Into GZ_ZTDetail (ID, ObjID, Code, Name, OrderNo) Values (501, 1, 'gzDays', '计薪天数', 1), "
                        "(502, 1, 'JJ', '奖金', 2)"));
    dlgTypeSetEx *opened = run(1303);
    ASSERT_NE(opened, nullptr);
    dlgTypeSetEx &w = *opened;
    FlexGrid &g = *w.ItemGrid();
    ASSERT_EQ(g.Rows() - g.FixedRows(), 2);
    const QString refusal = QStringLiteral("字段[gzDays]计薪天数不能删除！\r如果不想显示，可以取消显示钩钩!");
    // The toolbar button and the popup command must apply the same guard, so both are tried on the
    // same row.
    for (const bool popup : {false, true}) {
        g.SetRow(rowOf(g, "Code", QStringLiteral("gzDays")));
        popup ? w.CmdBars_Execute(3) : w.tbrTop_ButtonClick(QStringLiteral("Delete"));
        EXPECT_EQ(dialogs.lastMessage(), refusal) << popup;
        EXPECT_EQ(items(set), 2);
    }
    // An ordinary item of the same set can be deleted, so the guard depends on the field's code
    // and not on the set.
    g.SetRow(rowOf(g, "Code", QStringLiteral("JJ")));
    w.CmdBars_Execute(3);
    EXPECT_EQ(items(set), 1);
}

// A kind of rooms with an occupancy state, as the hospitality kinds keep them.
class TypeSetExRooms : public TypeSetEx
{
protected:
    void SetUp() override
    {
        TypeSetEx::SetUp();
        // The check is repeated at this level, because the return inside TypeSetEx::SetUp() does
        // not stop this method.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("Create Table T_RoomKind (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), OrderNo INTEGER DEFAULT 0)"));
        // State has no default, so a row can hold NULL there, which the deletion test relies on.
        exec(QStringLiteral("Create Table T_Room (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER DEFAULT 0, Code VARCHAR(50), "
                            "Name VARCHAR(50), OrderNo INTEGER DEFAULT 0, State INTEGER, Width INTEGER DEFAULT 0)"));
        // The single group becomes the current one, and new rooms are stored under its ID 1.
        exec(QStringLiteral("Insert Into T_RoomKind (ID, Name, OrderNo) Values (1, '标间', 1)"));
        // In place of the kind the system database brings under this number.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Delete From TypeList Where ID = 79")));
        // Command 1218 opens kind 79. The row ties the items to column set 9802 and the groups to
        // 9803, both of which are defined just below.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
            "Insert Into TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG, GridTypeCmb) Values "
            "(79, 'FJ', '房间设置', 'T_Room', 'T_RoomKind', 9802, 9803, 8004)")));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
            "Insert Into GridDisp (GridType, OrderNo, Key, Caption, Width, DataType) Values "
            "(9802, 1, 'ID', '编号', 600, 3), (9802, 2, 'Code', '房间号', 900, 8), (9802, 3, 'Name', '房间名称', 900, 8), "
            "(9802, 4, 'State', '状态', 900, 3), (9802, 5, 'Width', '宽', 900, 3), "
            "(9803, 1, 'ID', '编号', 600, 3), (9803, 2, 'Name', '类别', 900, 8)")));
        // Column definitions are held in memory, so they are emptied and read again; otherwise
        // sets 9802 and 9803 would be unknown when the window opens.
        mdlGridEx::gcolGridDisp().clear();
        mdlGridEx::InitGridDispFromDB();
    }

    dlgTypeSetEx &rooms()
    {
        dlgTypeSetEx *w = run(1218);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    int roomCount() { return value(QStringLiteral("Select Count(*) From T_Room")).toInt(); }
};

TEST_P(TypeSetExRooms, OccupiedItemsAreNotDeleted)
{
    // Three states to tell apart: 2 is occupied, NULL is treated as occupied too, and 0 is free.
    exec(QStringLiteral("Insert Into T_Room (ID, ObjID, Code, Name, OrderNo, State) Values "
                        "(1, 1, 'A01', '房间1', 1, 2), (2, 1, 'A02', '房间2', 2, NULL), (3, 1, 'A03', '房间3', 3, 0)"));
    dlgTypeSetEx &w = rooms();
    FlexGrid &g = *w.ItemGrid();
    ASSERT_EQ(g.Rows() - g.FixedRows(), 3);
    for (const char *code : {"A01", "A02"}) {
        g.SetRow(rowOf(g, "Code", QString::fromLatin1(code)));
        w.tbrTop_ButtonClick(QStringLiteral("Delete"));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("该房间已处于占用状态，无法删除！")) << code;
    }
    EXPECT_EQ(roomCount(), 3);
    g.SetRow(rowOf(g, "Code", QStringLiteral("A03")));
    // Counting the messages shows that the free room raises exactly one, the question, with no
    // refusal before or after it.
    const qsizetype asked = dialogs.shown().size();
    w.CmdBars_Execute(3);
    EXPECT_EQ(dialogs.shown().size(), asked + 1) << "the confirmation";
    EXPECT_EQ(roomCount(), 2);
}

TEST_P(TypeSetExRooms, AddSameStepsTheCodeAndNameOfTheRowAbove)
{
    dlgTypeSetEx &w = rooms();
    FlexGrid &g = *w.ItemGrid();
    // In an empty grid the new row gets empty texts.
    w.tbrTop_ButtonClick(QStringLiteral("AddSame"));
    ASSERT_EQ(g.Rows() - g.FixedRows(), 1);
    EXPECT_EQ(value(QStringLiteral("Select Code From T_Room")).toString(), QString());
    // A new room starts with state 0 and not NULL, so it counts as free and can be deleted again.
    EXPECT_EQ(cell(g, g.Row(), "State"), QStringLiteral("0"));
    struct Case { const char *code; const char *name; const char *nextCode; const char *nextName; };
    // The number at the end is stepped and its leading zero kept within the width: A09 becomes
    // A10, and 房间9 grows to 房间10. A text without a number, such as AB, is not extended but gives
    // plain 1.
    for (const Case &c : {Case{"A09", "房间9", "A10", "房间10"}, Case{"AB", "大厅", "1", "1"}}) {
        // The last row is the one added in the previous round, so the typed texts stand directly
        // above the next new row.
        const int row = g.Rows() - 1;
        type(g, row, "Code", QString::fromUtf8(c.code));
        type(g, row, "Name", QString::fromUtf8(c.name));
        w.tbrTop_ButtonClick(QStringLiteral("AddSame"));
        const int added = g.Rows() - 1;
        EXPECT_EQ(g.Row(), added);
        EXPECT_EQ(cell(g, added, "Code"), QString::fromUtf8(c.nextCode));
        EXPECT_EQ(cell(g, added, "Name"), QString::fromUtf8(c.nextName));
        // The ID is taken from the grid and used to read the table, which proves that the shown
        // row and the stored row are the same one.
        const qint64 id = qint64(vb::Val(cell(g, added, "ID")));
        EXPECT_EQ(value(QStringLiteral("Select Code From T_Room Where ID = ?"), {id}).toString(), QString::fromUtf8(c.nextCode));
        EXPECT_EQ(value(QStringLiteral("Select Name From T_Room Where ID = ?"), {id}).toString(), QString::fromUtf8(c.nextName));
        EXPECT_EQ(value(QStringLiteral("Select ObjID From T_Room Where ID = ?"), {id}).toInt(), 1);
    }
}

TEST_P(TypeSetExRooms, CellsAreWrittenAsTypedAndRefusedOnesPutBack)
{
    exec(QStringLiteral("Insert Into T_Room (ID, ObjID, Code, Name, OrderNo, State, Width) Values (1, 1, 'A01', '房间1', 1, 0, 5)"));
    dlgTypeSetEx &w = rooms();
    FlexGrid &g = *w.ItemGrid();
    const int row = rowOf(g, "Code", QStringLiteral("A01"));
    ASSERT_GT(row, 0);
    // A code that is a column of the payroll sheet names the row after it.
    type(g, row, "Code", QStringLiteral("YFGZ"));
    // The name is filled in without being typed, and it has to reach the table as well as the
    // cell.
    EXPECT_EQ(cell(g, row, "Name"), QStringLiteral("应发工资"));
    EXPECT_EQ(value(QStringLiteral("Select Name From T_Room Where ID = 1")).toString(), QStringLiteral("应发工资"));
    // The apostrophe checks that a typed text is passed to the database as a value.
    type(g, row, "Name", QStringLiteral("O'Neil"));
    EXPECT_EQ(value(QStringLiteral("Select Name From T_Room Where ID = 1")).toString(), QStringLiteral("O'Neil"));
    type(g, row, "Width", QStringLiteral("12"));
    EXPECT_EQ(value(QStringLiteral("Select Width From T_Room Where ID = 1")).toInt(), 12);
    // A text in a number column is refused and the cell keeps what is stored.
    type(g, row, "Width", QStringLiteral("abc"));
    // The message names the column by its caption, 宽, and not by its key Width.
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("[宽]必须输入数字！"));
    EXPECT_EQ(cell(g, row, "Width"), QStringLiteral("12"));
    EXPECT_EQ(value(QStringLiteral("Select Width From T_Room Where ID = 1")).toInt(), 12);
    // A failed write puts the cell back and says why; an unchanged cell writes nothing.
    exec(QStringLiteral("Delete From T_Room Where ID = 1"));
    // The record is now gone from under the open grid, so a write would fail with a message.
    // Typing the same name again adds none, hence the comparison with the old text comes before
    // the write.
    const qsizetype shown = dialogs.shown().size();
    type(g, row, "Name", QStringLiteral("O'Neil"));
    EXPECT_EQ(dialogs.shown().size(), shown);
    type(g, row, "Name", QStringLiteral("新名"));
    // An update that finds no record counts as a failure, and the cell returns to the last stored
    // name.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败，没有做任何修改："))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(g, row, "Name"), QStringLiteral("O'Neil"));
}

TEST_P(TypeSetExRooms, EachActionNeedsItsRight)
{
    exec(QStringLiteral("Insert Into T_Room (ID, ObjID, Code, Name, OrderNo, State) Values (1, 1, 'A01', '房间1', 1, 0)"));
    dlgTypeSetEx &w = rooms();
    FlexGrid &g = *w.ItemGrid();
    const QString refusal = mdlSystem::PermRefusalText();
    // Right 2 under 1246 covers adding: a plain item, a similar item and a group are all refused.
    deny(1246, 2);
    w.CmdBars_Execute(1);
    w.tbrTop_ButtonClick(QStringLiteral("AddSame"));
    w.CmdBars_Execute(11);
    EXPECT_EQ(dialogs.lastMessage(), refusal);
    // The message check sees the last refusal alone, so the counts are what prove that none of the
    // three commands added a row.
    EXPECT_EQ(roomCount(), 1);
    EXPECT_EQ(value(QStringLiteral("Select Count(*) From T_RoomKind")).toInt(), 1);
    // Right 4 covers deleting, for items and for groups alike.
    deny(1246, 4);
    g.SetRow(rowOf(g, "Code", QStringLiteral("A01")));
    w.CmdBars_Execute(3);
    w.CmdBars_Execute(12);
    EXPECT_EQ(roomCount(), 1);
    EXPECT_EQ(value(QStringLiteral("Select Count(*) From T_RoomKind")).toInt(), 1);
    // Right 3 covers editing a cell. The refused text must not reach the table.
    deny(1246, 3);
    type(g, rowOf(g, "Code", QStringLiteral("A01")), "Name", QStringLiteral("新名"));
    EXPECT_EQ(dialogs.lastMessage(), refusal);
    EXPECT_EQ(value(QStringLiteral("Select Name From T_Room Where ID = 1")).toString(), QStringLiteral("房间1"));
}

TEST_P(TypeSetEx, EachKindKeepsItsGroupSizeAndSplitter)
{
    // A general setting named ObjID exists before the window opens. It must still read 71K
    // afterwards, so the window has to remember its group under a key of its own.
    mdlReg::SaveRegSetting(QStringLiteral("ObjID"), QStringLiteral("71K"));
    exec(QStringLiteral("Insert Into GZ_ZTB (ID, Name, OrderNo) Values (1, '一', 1), (2, '二', 2)"));
    dlgTypeSetEx *w = run(1303);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurTypeID(), 1) << "the first set without a remembered one";
    w->grdLeft->SetRow(rowOf(*w->grdLeft, "Name", QStringLiteral("二")));
    EXPECT_EQ(w->CurTypeID(), 2);
    w->resize(760, 520);
    w->elcMain->setSizes({200, 300});
    // The splitter fits the requested 200 and 300 to the height it has, so the real size is read
    // back for the later comparison.
    const int upper = w->elcMain->sizes().at(1);
    w->close();
    // Forces the next command to build a new window, which can know the group and sizes from the
    // saved settings alone.
    delete ex.data();
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ObjID"), QString()).toString(), QStringLiteral("71K"));

    w = run(1303);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurTypeID(), 2);
    EXPECT_EQ(w->size(), QSize(760, 520));
    // Dividing the height again may round differently, so a difference of two pixels is allowed.
    EXPECT_NEAR(w->elcMain->sizes().at(1), upper, 2);
}

// Groups that form a tree, shown flat: a group row opens to its sub-groups and its employees;
// an employee under a group is neither edited as a group nor taken for the current group.
TEST_P(TypeSetEx, AGroupRowOpensToItsSubGroupsAndEmployees)
{
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG, GridTypeCmb)"
                                               " VALUES (90, 'YGFZ', '员工分组', 'GZ_ZTDetail', 'RS_EmpGroup', 8003, 8007, 0)")));
    // One employee belongs to the top group 1 and one to its sub-group 2, so each level has both
    // kinds of children to show.
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, OrderNo, Code, Name) VALUES (10, 1, 1, 'E10', '张三'), (11, 2, 1, 'E11', '李四')"));
    // The window is built and initialised directly with kind 90 instead of through a command.
    // Storing it in ex leaves its deletion to TearDown.
    ex = new dlgTypeSetEx;
    ex->setAttribute(Qt::WA_DeleteOnClose, false);
    ex->Init(90, gDbData.get(), 0);
    ex->show();
    FlexGrid &g = *ex->grdLeft;
    // The names of the rows directly under `row` (the top level for -1), placeholders left out.
    const auto under = [&g](int row) {
        QStringList names;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            const int parent = g.GetNodeRow(r, flex::NodeParent);
            // A top-level row reports a parent index below the first data row, while for other
            // rows the parent must match exactly. Rows with negative data or a height of 2 are
            // placeholders and are left out.
            if ((row < 0 ? parent < g.FixedRows() : parent == row) && g.RowData(r).toInt() >= 0 && g.RowHeight(r) != 2)
                names << g.TextMatrix(r, g.ColIndex(u"Name"));
        }
        return names;
    };
    const auto open = [&g](int row) {
        g.SetIsCollapsed(row, flex::OutlineExpanded);
        // The signal is raised by hand once the row is expanded, so the window's handler finds the
        // row already open.
        emit g.AfterCollapse(row, flex::OutlineExpanded);
    };
    ASSERT_EQ(under(-1), QStringList{QStringLiteral("所有部门")});
    // This index stays valid throughout, since opened rows put their children below their parent.
    const int top = rowOf(g, "Name", QStringLiteral("所有部门"));
    open(top);
    EXPECT_EQ(under(top), (QStringList{QStringLiteral("业务部门"), QStringLiteral("管理部门"), QStringLiteral("张三")}));
    EXPECT_EQ(ex->CurTypeID(), 1);
    // Looked up after the top row was opened, because the sub-group's row is not there before.
    const int sub = rowOf(g, "Name", QStringLiteral("业务部门"));
    open(sub);
    EXPECT_EQ(under(sub), (QStringList{QStringLiteral("销售组"), QStringLiteral("采购组"), QStringLiteral("李四")}));
    // Opening the sub-group moves the current group from 1 to 2, without the test selecting a row.
    EXPECT_EQ(ex->CurTypeID(), 2);
    // Opening a row again loads nothing twice.
    const int rows = g.Rows();
    open(top);
    EXPECT_EQ(g.Rows(), rows);

    const int employee = rowOf(g, "Name", QStringLiteral("张三"));
    g.SetRow(employee);
    // 张三 has ID 10 and stands under group 1, but selecting the row changes the current group to
    // neither: it stays 2.
    EXPECT_EQ(ex->CurTypeID(), 2);
    type(g, employee, "Name", QStringLiteral("王五"));
    // Employee and group IDs come from different tables, so a careless write would go to a group
    // with ID 10. Both the ID and the typed name are searched for.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RS_EmpGroup WHERE ID = 10 OR Name = '王五'")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM RS_Employee WHERE ID = 10")).toString(), QStringLiteral("张三"));
    // The edit on an employee row is ignored silently, with no refusal or error shown during the
    // whole test.
    EXPECT_EQ(dialogs.shown().size(), 0);
}

INSTANTIATE_ENGINES(TypeSetEx);
INSTANTIATE_ENGINES(TypeSetExRooms);

} // namespace
