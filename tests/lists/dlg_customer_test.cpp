// The list window on fresh template databases, both engines: opening from its commands, loading
// with the group, navigation, search and data-scope filters, the duplicate finder, the menus,
// the rights of its commands, the member-card states, the picker hand-back and the panes.

#include "lists_fixture.h"
#include "picker_caller.h"

#include "core/mdl_reg.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_layouts.h"
#include "grid/grid_sum_rows.h"
#include "window_kit/form_helpers.h"
#include "lists/dlg_customer.h"
#include "lists/list_query.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "core/text_utils.h"
#include "fields/dlg_input.h"
#include "shell/nav_dispatch.h"
#include "shell/recorded_object_adds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>

#include <memory>

namespace {

// Rows are seeded with customer() or plain SQL before open() shows the window, because showing it
// starts the load. Tests then drive the window through its public handlers and commands, as
// search() does for the search bar, and read the outcome with column() from the grid or with
// Scalar() from the database. Business rows are in data(), while the list definitions and saved
// positions are read through gDbSys.
class ListWindow : public ListTest
{
protected:
    // The order matters: setUp runs after Init and SetMsgID and before show(), so the switches it
    // sets already govern the first load. A msgID of 0 leaves the ID as Init set it, which the
    // picker tests use together with a parent that receives the rows.
    std::unique_ptr<dlgCustomer> open(int softID, int msgID, const std::function<void(dlgCustomer &)> &setUp = {},
                                      QWidget *parent = nullptr)
    {
        auto w = std::make_unique<dlgCustomer>();
        w->Init(softID, parent);
        if (msgID)
            w->SetMsgID(msgID);
        if (setUp)
            setUp(*w);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Gives the cells in display order, so comparing with a list also checks the sorting. A
    // missing column yields an empty list, the same as a grid without rows.
    static QStringList column(const dlgCustomer &w, const char16_t *key)
    {
        QStringList out;
        const int col = w.grdPage->ColIndex(key);
        for (int r = w.grdPage->FixedRows(); col >= 0 && r < w.grdPage->Rows(); ++r)
            out << w.grdPage->TextMatrix(r, col);
        return out;
    }
    // The customer type follows the ID: odd ones are 批发客户 and even ones 零售客户, which the colour
    // tests rely on. Without a date a null of string type is bound, so LastRelDate stays empty and
    // date searches skip the row.
    void customer(int id, int group, const QString &code, const QString &name, const QVariant &date = {},
                  const QString &mobile = {})
    {
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name, LastRelDate, Mobile, CusType) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, group, code, name, date.isValid() ? date : QVariant(QMetaType(QMetaType::QString)), mobile,
              id % 2 ? QStringLiteral("批发客户") : QStringLiteral("零售客户")});
    }
    // Chooses the query field by caption, types `value` and presses Enter.
    static void search(dlgCustomer &w, const QString &field, const QString &value)
    {
        // The caption must exist in the box: findText gives -1 otherwise, which clears the
        // selection. The click handler is then called directly, so that the window takes over the
        // chosen field before the value is entered.
        w.cmbField->setCurrentIndex(w.cmbField->findText(field));
        w.cmbField_Click();
        w.cmbValue->setEditText(value);
        w.cmbValue_KeyPress(13);
    }
};

TEST_P(ListWindow, CustomerListOpensFromItsCommandWithTreesAndRows)
{
    // The three groups are picked for the filter: C001 is in group 2 itself, C002 in its sub-group
    // 4, and C003 in group 3, which the remembered group leaves out.
    customer(1, 2, QStringLiteral("C001"), QStringLiteral("华东商贸"));
    customer(2, 4, QStringLiteral("C002"), QStringLiteral("本地五金"));
    customer(3, 3, QStringLiteral("C003"), QStringLiteral("零售门市"));
    EXPECT_TRUE(mdlNav::IsAvailable(1242));
    EXPECT_TRUE(mdlNav::IsAvailable(1243));
    EXPECT_TRUE(mdlNav::IsAvailable(1244));
    EXPECT_TRUE(mdlNav::IsAvailable(1704));
    // The asset list has its definition; lists of other editions have none here.
    EXPECT_TRUE(mdlNav::IsAvailable(1714));
    EXPECT_FALSE(mdlNav::IsAvailable(1206));
    // The approval lists are defined in every fresh set.
    EXPECT_TRUE(mdlNav::IsAvailable(1431));

    // The command creates the window itself and hands nothing back, so the test has to look for it
    // among the visible top-level windows.
    mdlNav::WinCmdMsg(1242);
    QCoreApplication::processEvents();
    dlgCustomer *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = qobject_cast<dlgCustomer *>(top); list && list->isVisible())
            w = list;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户资料"));
    EXPECT_EQ(w->mlngMsgID, 1242);
    EXPECT_NE(w->treeGroup->Node(QStringLiteral("1K")), nullptr);
    ASSERT_NE(w->treeNavigate->Node(QStringLiteral("2601K")), nullptr);
    EXPECT_EQ(w->treeNavigate->Node(QStringLiteral("2601K"))->Children(), 5);
    // The remembered group 2 (批发客户) with its sub-groups is loaded.
    EXPECT_EQ(column(*w, u"Code"), QStringList({QStringLiteral("C001"), QStringLiteral("C002")}));
    EXPECT_GT(w->cmbField->count(), 3);

    // C003 is found although group 2 was the loaded one: a search covers the whole list unless the
    // "仅显示选定组" box is ticked.
    search(*w, QStringLiteral("名称"), QStringLiteral("零售"));
    EXPECT_EQ(column(*w, u"Code"), QStringList{QStringLiteral("C003")});
    EXPECT_EQ(home.log(), QString());
    w->close();
    QCoreApplication::processEvents();
}

TEST_P(ListWindow, WithoutNavigationTheNewestFiftyElseTheCallersCondition)
{
    // IDs and codes run in opposite directions, ID 1 having K099 and ID 60 having K040. Odd IDs go
    // to group 3, which gives the 30 rows expected from the condition below.
    for (int i = 1; i <= 60; ++i)
        customer(i, i % 2 ? 3 : 2, QStringLiteral("K%1").arg(100 - i, 3, 10, QLatin1Char('0')), QStringLiteral("客户%1").arg(i));
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    const QStringList ids = column(*w, u"ID");
    // With 60 customers the limit of 50 keeps IDs 60 down to 11, newest first.
    ASSERT_EQ(ids.size(), 50);
    EXPECT_EQ(ids.first(), QStringLiteral("60"));
    EXPECT_EQ(ids.last(), QStringLiteral("11"));

    // The supplier list reads its table joined to the groups, also with the limit.
    exec(QStringLiteral("INSERT INTO Pub_Vender (ID, GroupID, Code, Name) VALUES (1, 2, 'V1', '甲厂'), (2, 0, 'V2', '乙厂')"));
    auto vendors = open(1, 1243, [](dlgCustomer &l) { l.SetShowNav(false); });
    // Supplier 2 has group 0, which matches no group, and is still listed with an empty group
    // name. An inner join to the groups would lose it.
    EXPECT_EQ(column(*vendors, u"ID"), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(column(*vendors, u"GroupName"), QStringList({QString(), QStringLiteral("生产厂家")}));

    auto cont = open(2, 1242, [](dlgCustomer &l) {
        l.SetShowNav(false);
        l.SetSqlCont(SqlCondition{QStringLiteral("GroupID = ?"), {3}});
    });
    // With a condition from the caller the rows come in order of code and not newest first.
    const QStringList codes = column(*cont, u"Code");
    EXPECT_EQ(codes.size(), 30);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));

    // A condition that starts with "and" gets " 1=1 " in front.
    ListState s;
    s.mstrTableName = QStringLiteral("Pub_Customer");
    // LoadSql only builds the statement here, so the value bound to the condition does not matter;
    // the check is on the text.
    const auto st = mdlList::LoadSql(s, SqlCondition{QStringLiteral(" and Name = ?"), {1}}, {}, 0);
    EXPECT_TRUE(st.Sql.contains(QStringLiteral("Where  1=1 and Name = ?"))) << st.Sql.toStdString();
    // A table name cannot be bound as a parameter and becomes part of the statement's text, so
    // LoadSql throws for one that is not a plain name.
    s.mstrTableName = QStringLiteral("Pub_Customer; DELETE FROM Sys_Users");
    EXPECT_THROW(mdlList::LoadSql(s, {}, {}, 0), VbError);
}

TEST_P(ListWindow, CaptionsByModeAndTheDefaultCommandId)
{
    struct Case { int auth; int brow; QString caption; };
    // Browse mode wins when approval is set as well, and an approval state of -1 adds nothing to
    // the caption.
    for (const Case &c : {Case{1, 0, QStringLiteral("客户资料[审批]")}, Case{0, 1, QStringLiteral("客户资料[查看]")},
                          Case{1, 1, QStringLiteral("客户资料[查看]")}, Case{-1, 0, QStringLiteral("客户资料")}}) {
        auto w = open(2, 1242, [&c](dlgCustomer &l) {
            l.SetShowNav(false);
            l.SetAuthState(c.auth);
            l.SetBrowState(c.brow);
        });
        EXPECT_EQ(w->windowTitle(), c.caption);
    }
    exec(QStringLiteral("SELECT 1"));
    // Empties the command ID in the customer list's definition. In the window below SetMsgID comes
    // before Init, the reverse of open(), and the ID ends up as the default 1133 instead of the
    // 1242 passed in.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE DBTblList SET MsgID = NULL WHERE ID = 2601")));
    auto w = std::make_unique<dlgCustomer>();
    w->SetMsgID(1242);
    w->Init(2, nullptr);
    w->SetShowNav(false);
    w->show();
    EXPECT_EQ(w->mlngMsgID, 1133);
}

TEST_P(ListWindow, GroupsFilterWithTheirSubGroupsAndTheDataScope)
{
    // Builds a chain of 13 under 12 under the top group 1, so that choosing 12 has to bring in the
    // rows of 13 as well.
    exec(QStringLiteral("INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (12, 1, '12', '十二组', 9), (13, 12, '13', '十三组', 1)"));
    customer(1, 12, QStringLiteral("A1"), QStringLiteral("十二甲"));
    customer(2, 13, QStringLiteral("A2"), QStringLiteral("十三乙"));
    customer(3, 5, QStringLiteral("A3"), QStringLiteral("五丙"));
    customer(4, 0, QStringLiteral("A4"), QStringLiteral("无组丁"));
    customer(5, 3, QStringLiteral("A5"), QStringLiteral("三戊"));
    auto w = open(2, 1242);
    TreeNode *group = w->treeGroup->Node(QStringLiteral("12K"));
    ASSERT_NE(group, nullptr);
    w->treeGroup_NodeClick(group);
    EXPECT_EQ(column(*w, u"Code"), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    // The same group again does not reload.
    exec(QStringLiteral("DELETE FROM Pub_Customer WHERE ID = 2"));
    w->treeGroup_NodeClick(group);
    // Two rows although A2 is gone from the table: the grid still holds the earlier load, which
    // proves that the second click read nothing.
    EXPECT_EQ(column(*w, u"Code").size(), 2);
    // The only top-level group clears the filter.
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("1K")));
    // A1, A3, A4 and A5 remain. A4 belongs to no group and appears only because the filter is
    // dropped altogether; a filter on group 1 and its sub-groups would miss it.
    EXPECT_EQ(column(*w, u"Code").size(), 4);
    EXPECT_TRUE(w->mstrNodeIndexs.isEmpty());

    // A user whose group right lists 12 and 5 sees the rows of 12, 5 and 0 only.
    exec(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString) VALUES (1, 120014, '|12|5|')"));
    auto scoped = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    // The order is not what is tested here, so the codes are sorted before the comparison. A5 in
    // group 3 is missing because the right does not list its group, while A4 with group 0 stays.
    QStringList codes = column(*scoped, u"Code");
    codes.sort();
    EXPECT_EQ(codes, QStringList({QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("A4")}));
    PickerCaller caller;
    // The picker is opened without a command ID and is still held to the same three rows, so the
    // data scope does not depend on how the list was opened.
    auto picker = open(2, 0, [](dlgCustomer &l) { l.SetShowNav(false); }, &caller);
    EXPECT_EQ(column(*picker, u"Code").size(), 3);
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ListWindow, ClosingRemembersTheGroupTheSwitchesAndTheQueryField)
{
    customer(1, 3, QStringLiteral("R1"), QStringLiteral("零售甲"));
    customer(2, 2, QStringLiteral("W1"), QStringLiteral("批发乙"));
    {
        // The block closes and destroys the first window before the next one opens, so what the
        // second shows can come only from what was saved. Group 3 is chosen because a fresh
        // database starts on group 2, which would show W1 instead.
        auto w = open(2, 1242);
        w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("3K")));
        w->chkShowSelGroup->setChecked(true);
        w->cmbField->setCurrentIndex(1);
        w->close();
    }
    auto again = open(2, 1242);
    EXPECT_EQ(again->mCurGroupIndex, 3);
    EXPECT_EQ(column(*again, u"Code"), QStringList{QStringLiteral("R1")});
    EXPECT_TRUE(again->chkShowSelGroup->isChecked());
    EXPECT_EQ(again->cmbField->currentIndex(), 1);
}

TEST_P(ListWindow, SearchBarConditionsAreBound)
{
    exec(QStringLiteral("INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (12, 1, '12', '十二组', 9), (13, 12, '13', '十三组', 1)"));
    customer(1, 12, QStringLiteral("D1"), QStringLiteral("一月末"), QStringLiteral("2024-01-31 23:59:59"));
    customer(2, 13, QStringLiteral("D2"), QStringLiteral("二月初"), QStringLiteral("2024-02-01 00:00:00"));
    customer(3, 3, QStringLiteral("D3"), QStringLiteral("O'Brien"), QStringLiteral("2024-01-01 00:00:00"));
    customer(4, 3, QStringLiteral("D4"), QStringLiteral("折扣5%店"));
    customer(5, 3, QStringLiteral("D5"), QStringLiteral("折扣55店"));
    customer(6, 3, QStringLiteral("D6"), QStringLiteral("甲_乙"));
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });

    w->cmbField->setCurrentIndex(w->cmbField->findText(QStringLiteral("最近往来")));
    w->cmbField_Click();
    EXPECT_TRUE(w->FrameSql0->isVisibleTo(w.get()));
    w->dtpStart->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // The end is picked as midnight of 31 January, yet D1 at 23:59:59 that day must be found: the
    // end day counts in full. D2, one second later, must not be.
    w->dtpEnd->setDateTime(QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    QStringList codes = column(*w, u"Code");
    codes.sort();
    EXPECT_EQ(codes, QStringList({QStringLiteral("D1"), QStringLiteral("D3")}));

    // The search button offers the date ranges once a field is chosen.
    QAction *find = w->ToolButton(QStringLiteral("Find"));
    ASSERT_NE(find->menu(), nullptr);
    EXPECT_EQ(find->menu()->actions().size(), 13);
    // Choosing a range both fills the date boxes and runs the search. D4 to D6 have no date and
    // stay out even of the widest range.
    w->tbrTop_ButtonMenuClick(QStringLiteral("alldate"));
    EXPECT_EQ(w->dtpStart->dateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    codes = column(*w, u"Code");
    codes.sort();
    EXPECT_EQ(codes, QStringList({QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")}));

    // Typed characters are taken literally. As a wildcard "5%" would also find D5 (折扣55店) and "_"
    // would find everything, while the quote in O'Brien must not end the SQL text. The word 所有 is
    // the exception and lifts the condition.
    struct Case { const char *value; QStringList codes; };
    for (const Case &c : {Case{"O'Brien", {QStringLiteral("D3")}}, Case{"5%", {QStringLiteral("D4")}},
                          Case{"_", {QStringLiteral("D6")}}, Case{"所有", {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("D4"), QStringLiteral("D5"), QStringLiteral("D6")}}}) {
        search(*w, QStringLiteral("名称"), QString::fromUtf8(c.value));
        codes = column(*w, u"Code");
        codes.sort();
        EXPECT_EQ(codes, c.codes) << c.value;
    }

    // "仅显示选定组" keeps the search inside group 12 and its sub-group 13.
    auto grouped = open(2, 1242);
    grouped->treeGroup_NodeClick(grouped->treeGroup->Node(QStringLiteral("12K")));
    grouped->chkShowSelGroup->setChecked(true);
    // 月 occurs in D1 (group 12) and D2 (its sub-group 13). 店 occurs only in D4 and D5, both in
    // group 3, so the same search within the chosen group finds nothing.
    search(*grouped, QStringLiteral("名称"), QStringLiteral("月"));
    codes = column(*grouped, u"Code");
    codes.sort();
    EXPECT_EQ(codes, QStringList({QStringLiteral("D1"), QStringLiteral("D2")}));
    search(*grouped, QStringLiteral("名称"), QStringLiteral("店"));
    EXPECT_TRUE(column(*grouped, u"Code").isEmpty());
    EXPECT_EQ(home.log(), QString());
}

// The member row stores the card type's ID while the user types its name. The search has to turn
// 银卡卡 into 902 before comparing, otherwise no row would match.
TEST_P(ListWindow, NumericColumnsMatchTheEntrysCode)
{
    exec(QStringLiteral("INSERT INTO Mem_CardType (ID, Name, OrderNo) VALUES (901, '金卡卡', 91), (902, '银卡卡', 92)"));
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, GroupID, MemCardType) VALUES (1, 'M1', '张三', 2, 901), (2, 'M2', '李四', 2, 902)"));
    auto w = open(3, 1704, [](dlgCustomer &l) { l.SetShowNav(false); });
    search(*w, QStringLiteral("卡类型"), QStringLiteral("银卡卡"));
    EXPECT_EQ(column(*w, u"Code"), QStringList{QStringLiteral("M2")});
}

TEST_P(ListWindow, EmployeesByDepartmentDuplicatesAndNavigationRights)
{
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (901, 1, '销售部', 1), (902, 1, '采购部', 2)"));
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, Code, Name, NewDepartMent, Mobile) VALUES "
                        "(1, 2, 'E1', '甲', '销售部', '139'), (2, 2, 'E2', '乙', '采购部', '139'), "
                        "(3, 2, 'E3', '丙', '销售部', '137'), (4, 2, 'E4', '丁', '财务部', '136'), (5, 2, 'E5', '戊', '', '137')"));
    auto w = open(7, 1244);
    TreeNode *sales = nullptr;
    TreeNode *branch = w->treeNavigate->Node(QStringLiteral("1K"));
    ASSERT_NE(branch, nullptr);
    // Walks the branch's children and finds the department by its caption, so the test does not
    // depend on how the keys of the entries are built.
    for (TreeNode *n = branch->Child(); n; n = n->Next())
        if (n->Text() == QStringLiteral("销售部"))
            sales = n;
    ASSERT_NE(sales, nullptr);
    w->treeNavigate_NodeClick(sales);
    EXPECT_EQ(column(*w, u"Code"), QStringList({QStringLiteral("E1"), QStringLiteral("E3")}));

    // The duplicates are by mobile number: 139 is shared by E1 and E2, 137 by E3 and E5, and E4's
    // 136 is unique. E2 and E5 are outside the department chosen above, so the search covers the
    // whole list.
    w->WinCmdMsg(1147);
    EXPECT_EQ(column(*w, u"Code"), QStringList({QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E5")}));

    // With the right withdrawn the command must stop at one message and leave the stored
    // navigation choice at "1,2".
    perm(1073, QStringLiteral("XXXXXXXXXX"));
    w->WinCmdMsg(1123);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("没有对该操作的权限")));
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT StrNavIndex FROM DBTblList WHERE ID = 2607")).toString(), QStringLiteral("1,2"));

    // A stored choice rebuilds the tree; one the definition cannot take keeps the old choice.
    EXPECT_TRUE(w->StoreNavIndex(QStringLiteral("2,x")));
    // The part that is not a number is dropped and the rest is stored, so "2,x" becomes "2" and
    // the tree loses its branch 1K.
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT StrNavIndex FROM DBTblList WHERE ID = 2607")).toString(), QStringLiteral("2"));
    EXPECT_EQ(w->treeNavigate->Node(QStringLiteral("1K")), nullptr);
    // With the definition row gone there is nothing to store the choice in. StoreNavIndex must
    // then return false, say so, and keep both the old choice and its tree.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM DBTblList WHERE ID = 2607")));
    EXPECT_FALSE(w->StoreNavIndex(QStringLiteral("1")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("导航显示设置未能保存，仍使用原来的设置！"));
    EXPECT_EQ(w->mstrNavIndex, QStringLiteral("2"));
    EXPECT_NE(w->treeNavigate->Node(QStringLiteral("2K")), nullptr);
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ListWindow, ApprovalCaptionsOfTheNavigationSwitchBatchSubmit)
{
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, OrderNo, ParentID) VALUES (2692, 'ZZState', '流程状态', 1, 0)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (911, 2692, '未提交/未通过', 1), (912, 2692, '等待办理', 2)"));
    // Makes the approval state the list's only navigation branch. The entries' keys join the
    // type's and the detail's ID, 2692 and 911 giving "2692K911C".
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE DBTblList SET StrNavIndex = '2692' WHERE ID = 2607")));
    auto w = open(7, 1244, [](dlgCustomer &l) { l.SetNeedAuth(1); });
    QAction *submit = w->ToolButton(QStringLiteral("BatchSubmit"));
    ASSERT_NE(submit, nullptr);
    // Batch submit belongs to records not yet submitted or sent back. It is therefore hidden
    // before an entry is chosen, shown under 未提交/未通过 and hidden again under 等待办理.
    EXPECT_FALSE(submit->isVisible());
    w->treeNavigate_NodeClick(w->treeNavigate->Node(QStringLiteral("2692K911C")));
    EXPECT_TRUE(submit->isVisible());
    w->treeNavigate_NodeClick(w->treeNavigate->Node(QStringLiteral("2692K912C")));
    EXPECT_FALSE(submit->isVisible());
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ListWindow, MenusFollowTheListAndTheMode)
{
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    std::unique_ptr<QMenu> menu(w->BuildPopupMenu(1));
    QStringList captions;
    QStringList groups;
    // Holds the caption before the current one, or "|" after a separator. That lets the loop note
    // the first caption of each section in groups; the very first entry follows no separator and
    // is not noted.
    QString previous;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            previous = QStringLiteral("|");
            continue;
        }
        captions << a->text();
        if (previous == QLatin1String("|"))
            groups << a->text();
        previous = a->text();
    }
    ASSERT_GE(captions.size(), 10);
    EXPECT_EQ(captions.mid(0, 10), QStringList({QStringLiteral("增加"), QStringLiteral("复制增加"), QStringLiteral("删除"),
                                                QStringLiteral("删除名称为空的记录"), QStringLiteral("自定义排列顺序"),
                                                QStringLiteral("提醒显示"), QStringLiteral("重新编码"), QStringLiteral("发送Email"),
                                                QStringLiteral("显示隐藏列"), QStringLiteral("显示隐藏属性")}));
    EXPECT_EQ(captions.mid(10), QStringList({QStringLiteral("生成拼音码"), QStringLiteral("导出选定字段"),
                                             QStringLiteral("按照当前排序生产新序号"), QStringLiteral("查找编码相同"),
                                             QStringLiteral("查找条形码相同"), QStringLiteral("查找名称相同"), QStringLiteral("批量修改")}));
    EXPECT_EQ(groups, QStringList({QStringLiteral("删除"), QStringLiteral("显示隐藏列"), QStringLiteral("查找编码相同"),
                                   QStringLiteral("批量修改")}));

    // The member list has a submenu of its own for checking data, which shows that the menu
    // depends on the list and not just on the mode.
    auto members = open(3, 1704, [](dlgCustomer &l) { l.SetShowNav(false); });
    std::unique_ptr<QMenu> memberMenu(members->BuildPopupMenu(1));
    QMenu *check = nullptr;
    for (QAction *a : memberMenu->actions())
        if (a->text() == QStringLiteral("检查数据"))
            check = a->menu();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->actions().size(), 5);

    auto browse = open(2, 1242, [](dlgCustomer &l) {
        l.SetShowNav(false);
        l.SetBrowState(1);
        l.SetShowProp(false);
    });
    std::unique_ptr<QMenu> browseMenu(browse->BuildPopupMenu(1));
    // What the mode does not run is greyed, not left out.
    const auto items = [](const QMenu &m, bool enabled) {
        QStringList texts;
        for (QAction *a : m.actions())
            if (!a->isSeparator() && a->isEnabled() == enabled)
                texts << a->text();
        return texts;
    };
    EXPECT_TRUE(items(*browseMenu, false).contains(QStringLiteral("增加")));
    EXPECT_TRUE(items(*browseMenu, true).contains(QStringLiteral("显示隐藏列")));
    EXPECT_TRUE(items(*browseMenu, false).contains(QStringLiteral("显示隐藏属性")));
    // Enabled and greyed entries together must equal the working list's menu, so an entry dropped
    // in browse mode would be noticed even if no check names it.
    EXPECT_EQ(items(*browseMenu, true).size() + items(*browseMenu, false).size(), captions.size());
    // The group menu keeps both moves; the navigation menu runs nothing.
    std::unique_ptr<QMenu> groupMenu(browse->BuildPopupMenu(0));
    EXPECT_EQ(items(*groupMenu, true), QStringList({QStringLiteral("增加分组"), QStringLiteral("增加子分组"), QStringLiteral("删除分组"),
                                                    QStringLiteral("重命名分组"), QStringLiteral("分组上移"), QStringLiteral("分组下移")}));
    EXPECT_TRUE(items(*groupMenu, false).contains(QStringLiteral("查看权限设置")));
    std::unique_ptr<QMenu> navMenu(browse->BuildPopupMenu(8));
    // The menu has entries and none of them can be run; the second check rules out a menu that is
    // merely empty.
    EXPECT_EQ(items(*navMenu, true), QStringList());
    EXPECT_FALSE(items(*navMenu, false).isEmpty());
}

TEST_P(ListWindow, TheTabSettingsButtonAndTheProjectHistorySearch)
{
    for (int id : {1, 2, 3})
        customer(id, 2, QStringLiteral("C%1").arg(id), QStringLiteral("客户%1").arg(id));
    // Customer 2 is linked to 一号工程 only by a 入库 line, so a search by that project must give 1 and
    // 3. Its 出库 line is for 二号工程 and is what the last search finds.
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ProjName, ZCIOType, AmountEx) VALUES (1, 1, '一号工程', '出库', 1),"
                        " (2, 3, '一号工程', '出库', 1), (3, 2, '二号工程', '出库', 1), (4, 2, '一号工程', '入库', 1)"));
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    ASSERT_NE(w->tbrTab, nullptr);
    ASSERT_EQ(w->tbrTab->actions().size(), 1);
    QAction *set = w->tbrTab->actions().first();
    EXPECT_EQ(set->objectName(), QStringLiteral("Set"));
    EXPECT_EQ(set->toolTip(), QStringLiteral("显示隐藏 属性页面 设置"));
    set->trigger();
    QCoreApplication::processEvents();
    bool settingsShown = false;
    // The window is recognised by its class name through the meta-object, which needs no header
    // for its type.
    for (QWidget *top : QApplication::topLevelWidgets())
        settingsShown = settingsShown || (top->isVisible() && top->inherits("dlgPropSet"));
    EXPECT_TRUE(settingsShown) << "the tab pages' settings";

    const auto ids = [&w] {
        QStringList out;
        for (int r = w->grdPage->FixedRows(); r < w->grdPage->Rows(); ++r)
            out << w->grdPage->TextMatrix(r, w->grdPage->ColIndex(u"ID"));
        out.sort();
        return out;
    };
    // The assets issued to the project named in the search value; without a name, a warning.
    w->cmbValue->setEditText(QString());
    // The count is taken first because only the one message caused by the empty project name
    // matters. The list itself must stay as it was, with its three rows.
    const qsizetype asked = dialogs.messages().size();
    w->tbrTop_ButtonClick(QStringLiteral("FindProjIO"));
    ASSERT_EQ(dialogs.messages().size(), asked + 1);
    EXPECT_EQ(ids().size(), 3);
    w->cmbValue->setEditText(QStringLiteral("一号工程"));
    w->tbrTop_ButtonClick(QStringLiteral("FindProjIO"));
    EXPECT_EQ(ids(), QStringList({"1", "3"}));
    w->cmbValue->setEditText(QStringLiteral("二号工程"));
    w->tbrTop_ButtonMenuClick(QStringLiteral("FindProjIO"));
    EXPECT_EQ(ids(), QStringList({"2"}));
}

TEST_P(ListWindow, BatchModifyAndExportNeedTheirRights)
{
    gstrUserName = QStringLiteral("王五");
    perm(1133, QStringLiteral("AAAAAXAAAA"));
    auto w = std::make_unique<dlgCustomer>();
    w->Init(2, nullptr);
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE DBTblList SET MsgID = 0 WHERE ID = 2601")));
    // The command ID is cleared before and after show(), so it is certainly 0 when the command
    // runs. The command must then fall back to 1133, the ID whose rights were limited above,
    // before it checks them.
    w->mlngMsgID = 0;
    w->SetShowNav(false);
    w->show();
    w->mlngMsgID = 0;
    w->WinCmdMsg(-2);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户王五需要有客户资料操作【执行】权限,才能批量修改数据！\r\r"
                                                    "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
    EXPECT_EQ(w->mlngMsgID, 1133);

    perm(1249, QStringLiteral("XXXXXXXXXX"));
    w->tbrTop_ButtonClick(QStringLiteral("export"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("用户王五需要有操作员管理权限,才能导出数据！")));
    // For the menu entry the number of dialogs is compared, not their text: one more must appear
    // than after the button.
    const qsizetype shown = dialogs.shown().size();
    w->tbrTop_ButtonMenuClick(QStringLiteral("export"));
    EXPECT_EQ(dialogs.shown().size(), shown + 1);
}

TEST_P(ListWindow, MemberCardStatesAskForThePassword)
{
    // M1 is already blocked and M2 is usable with a password, which is stored in encoded form as
    // the program compares it.
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, GroupID, UseFlag, Pwd) VALUES (1, 'M1', '张三', 2, '不可用', ''), (2, 'M2', '李四', 2, '可用', ?)"),
         {mdlString::EnCodePwd(QStringLiteral("8888"))});
    auto w = open(3, 1704, [](dlgCustomer &l) { l.SetShowNav(false); });
    // Must be called before the command. The command waits in a modal dialog with its own event
    // loop, and the queued timer fires inside that loop to fill in the text and confirm. The text
    // is captured by value because the timer runs after this function has returned. If no input
    // dialog is open by then, nothing happens.
    const auto answer = [](const QString &text) {
        QTimer::singleShot(0, [text] {
            if (auto *input = qobject_cast<dlgInput *>(QApplication::activeModalWidget())) {
                input->txtEdit->setText(text);
                input->cmdOK_Click();
            }
        });
    };
    const QStringList codes = column(*w, u"Code");
    const int flag = w->grdPage->ColIndex(u"UseFlag");
    // The position in the column list is counted without the header rows, so they are added back
    // to get the grid row.
    w->grdPage->SetRow(w->grdPage->FixedRows() + int(codes.indexOf(QStringLiteral("M1"))));
    answer(QString()); // the administrator's own (empty) password
    w->WinCmdMsg(20031);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("该卡已经挂失!"));

    const int row = w->grdPage->FixedRows() + int(codes.indexOf(QStringLiteral("M2")));
    w->grdPage->SetRow(row);
    answer(QStringLiteral("1234"));
    w->WinCmdMsg(20031);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("密码错误，请重新输入！"));
    // A wrong password must leave the state alone in both the grid and the table; after the right
    // one, both must change together.
    EXPECT_EQ(w->grdPage->TextMatrix(row, flag), QStringLiteral("可用"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT UseFlag FROM Member WHERE ID = 2")).toString(), QStringLiteral("可用"));

    answer(QStringLiteral("8888"));
    w->WinCmdMsg(20031);
    EXPECT_EQ(w->grdPage->TextMatrix(row, flag), QStringLiteral("不可用"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT UseFlag FROM Member WHERE ID = 2")).toString(), QStringLiteral("不可用"));
}

// "会员卡换卡" edits the current member through the card-change record, and only on the member list.
TEST_P(ListWindow, CardChangeEditsTheCurrentMember)
{
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, GroupID, UseFlag) VALUES (1, 'M1', '张三', 2, '可用')"));
    // Collects the arguments of requests to open a record, so the test can look at what the
    // command asked for. It has to exist before the command runs.
    RecordedObjectAdds adds;
    QList<mdlNav::ObjectAddArgs> &opened = adds.opened;
    auto members = open(3, 1704, [](dlgCustomer &l) { l.SetShowNav(false); });
    EXPECT_TRUE(members->CommandAvailable(20033));
    members->grdPage->SetRow(members->grdPage->FixedRows());
    members->WinCmdMsg(20033);
    ASSERT_EQ(opened.size(), 1);
    // The value 3 is the edit operation, as in the double-click test below, so the command changes
    // the current member and adds no new one.
    EXPECT_EQ(opened[0].OperType, 3);
    EXPECT_EQ(opened[0].GridKind, 3008);
    EXPECT_EQ(opened[0].Table, QStringLiteral("Member"));
    EXPECT_EQ(opened[0].Grid, members->grdPage);
    auto customers = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    EXPECT_FALSE(customers->CommandAvailable(20033));
}

TEST_P(ListWindow, PickerHandsTheChosenRowsBackInOrder)
{
    for (int i = 1; i <= 4; ++i)
        customer(i, 2, QStringLiteral("P%1").arg(i), QStringLiteral("客户%1").arg(i));
    PickerCaller caller;
    auto w = open(2, 0, [](dlgCustomer &l) { l.SetShowNav(false); }, &caller);
    ASSERT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 4);
    const int first = w->grdPage->FixedRows();
    // The rows are selected out of order, third, first and fourth, to show that the hand-back
    // follows the grid's own order of selected rows.
    w->grdPage->SetRow(first + 2);
    w->grdPage->SetIsSelected(first + 2, true);
    w->grdPage->SetIsSelected(first, true);
    w->grdPage->SetIsSelected(first + 3, true);
    QStringList expected;
    // The expected lines, code, name and ID joined by "|", are collected before the command runs,
    // because handing rows back removes them from the grid: of the four rows one is left.
    for (int i = 0; i < w->grdPage->SelectedRows(); ++i) {
        const int r = w->grdPage->SelectedRow(i);
        expected << w->grdPage->TextMatrix(r, w->grdPage->ColIndex(u"Code")) + QLatin1Char('|')
                        + w->grdPage->TextMatrix(r, w->grdPage->ColIndex(u"Name")) + QLatin1Char('|')
                        + w->grdPage->TextMatrix(r, w->grdPage->ColIndex(u"ID"));
    }
    ASSERT_EQ(expected.size(), 3);
    w->WinCmdMsg(1145);
    EXPECT_EQ(caller.received, expected);
    EXPECT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 1);
    EXPECT_FALSE(w->isVisible());

    caller.received.clear();
    auto multi = open(2, 0, [](dlgCustomer &l) {
        l.SetShowNav(false);
        l.SetMulInsert(1);
    }, &caller);
    // No row is selected explicitly here, so the current row alone is handed back. With
    // SetMulInsert(1) the window stays open for further picks instead of hiding.
    multi->grdPage->SetRow(multi->grdPage->FixedRows());
    multi->WinCmdMsg(1145);
    EXPECT_EQ(caller.received.size(), 1);
    EXPECT_TRUE(multi->isVisible());
}

// Panes the window does not show leave no bare splitter grip behind: every visible handle lies
// between two panes that have room, with the navigation and property panes shown or not.
TEST_P(ListWindow, PanesItDoesNotShowLeaveNoGripStrip)
{
    // Lists the visible splitter handles that touch a pane of size 0. A pane can count as visible
    // and still have no room, so visibility alone would not find the strip.
    const auto bareGrips = [](const dlgCustomer &w) {
        QStringList bare;
        for (const QSplitter *s : w.findChildren<QSplitter *>()) {
            if (!s->isVisibleTo(&w))
                continue;
            const QList<int> sizes = s->sizes();
            int before = -1; // the nearest visible pane before the handle
            for (int i = 0; i < s->count(); ++i) {
                if (!s->widget(i)->isVisibleTo(&w))
                    continue;
                // QSplitter's handle i lies before widget i. Hidden panes are skipped without
                // moving "before" on, so with the middle one of three hidden, the third pane's
                // handle is judged against the first pane.
                if (before >= 0 && s->handle(i)->isVisibleTo(&w) && (sizes.at(before) == 0 || sizes.at(i) == 0))
                    bare << s->objectName() + QLatin1Char('/') + QString::number(i);
                before = i;
            }
        }
        return bare;
    };
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        auto w = open(2, 1242, [shown](dlgCustomer &l) {
            l.SetShowNav(shown);
            l.SetShowProp(shown);
        });
        EXPECT_EQ(bareGrips(*w), QStringList());
        EXPECT_EQ(w->TabNav->isVisibleTo(w.get()), shown);
    }
}

TEST_P(ListWindow, PropertyPaneFoldsAndKeepsItsHeight)
{
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    // The key under which the height is saved joins the window's class, the list definition's ID
    // and the splitter's name.
    const QString name = QStringLiteral("dlgCustomer2601elcRight");
    QList<int> sizes = w->elcRight->sizes();
    // Moves the difference between the two panes so that the total stays the same: a pane of 200
    // brought to 120 gives 80 to its neighbour. It has to come before the next line, which
    // overwrites the size it uses.
    sizes[1] -= 120 - sizes[2];
    sizes[2] = 120;
    w->elcRight->setSizes(sizes);
    // Read back because the splitter may adjust the sizes it was given to the panes' minimums. The
    // variable hides the fixture's open() for the rest of this test.
    const int open = w->elcRight->sizes().at(2);
    ASSERT_GE(open, 21);
    w->WinCmdMsg(1158);
    EXPECT_EQ(w->mlngElcState, 0);
    EXPECT_EQ(w->elcRight->sizes().at(2), 0);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Height FROM RegPostion WHERE Name = ?"), {name}).toInt(), open);
    w->WinCmdMsg(1158);
    EXPECT_EQ(w->mlngElcState, 1);
    EXPECT_EQ(w->elcRight->sizes().at(2), open);
    // A nearly closed pane is never remembered: the older height stays.
    sizes = w->elcRight->sizes();
    sizes[1] += sizes[2] - 10;
    sizes[2] = 10;
    w->elcRight->setSizes(sizes);
    // Folds the pane while it is 10 pixels high. Storing that would make it reopen as a sliver, so
    // the saved height must still be the earlier one.
    w->WinCmdMsg(1158);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Height FROM RegPostion WHERE Name = ?"), {name}).toInt(), open);
}

// Double-clicks: a picker hands the row back, a working list opens the row's record to edit
// (to approve in an approval list), browse mode opens nothing.
TEST_P(ListWindow, DoubleClickOpensTheRowsRecord)
{
    customer(1, 2, QStringLiteral("C001"), QStringLiteral("华东商贸"));
    QList<mdlNav::ObjectAddArgs> opened;
    // Works on a copy of the current services, so that only the opening of records is replaced and
    // the others stay as they were.
    mdlNav::Services services = mdlNav::GetServices();
    services.ObjectAddEdit = [&](const mdlNav::ObjectAddArgs &args) {
        opened << args;
        return 2;
    };
    mdlNav::SetServices(services);
    // A working list opens the record with operation 3 (edit), an approval list with 5 (approve),
    // and browse mode opens nothing.
    const struct
    {
        int authState;
        int browse;
        int oper; // 0 nothing opens
    } cases[] = {{0, 0, 3}, {1, 0, 5}, {0, 1, 0}};
    for (const auto &c : cases) {
        opened.clear();
        auto w = open(2, 1242, [&](dlgCustomer &l) {
            l.SetShowNav(true);
            l.SetAuthState(c.authState);
            l.SetBrowState(c.browse);
        });
        ASSERT_GT(w->grdPage->Rows(), w->grdPage->FixedRows());
        w->grdPage->SetRow(w->grdPage->FixedRows());
        // The handler is called directly, so the current row set just before stands in for the row
        // under the mouse.
        w->grdPage_DblClick();
        if (c.oper == 0) {
            EXPECT_TRUE(opened.isEmpty()) << c.browse;
            continue;
        }
        ASSERT_EQ(opened.size(), 1) << c.authState;
        EXPECT_EQ(opened[0].OperType, c.oper);
        EXPECT_EQ(opened[0].Grid, w->grdPage);
        EXPECT_EQ(opened[0].Table, QStringLiteral("Pub_Customer"));
        EXPECT_EQ(opened[0].PermID, 1242);
    }
    PickerCaller caller;
    opened.clear();
    // The picker has to report the row to its caller and leave the record service alone, so both
    // are checked.
    auto picker = open(2, 0, [](dlgCustomer &l) { l.SetShowNav(false); }, &caller);
    picker->grdPage->SetRow(picker->grdPage->FixedRows());
    picker->grdPage_DblClick();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(caller.received.size(), 1);
}

// The permission window on the list's groups is for administrators only.
TEST_P(ListWindow, GroupRightsRefuseOthersThanAdministrators)
{
    // The name is set because the refusal quotes it, and the right is withdrawn so that this user
    // does not pass as an administrator.
    gstrUserName = QStringLiteral("王五");
    perm(1073, QStringLiteral("XXXXXXXXXX"));
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    w->WinCmdMsg(1034);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户王五没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                                    "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
}

// Rows take the colour their customer type has in the dictionary; the current row shows its
// record as stored once re-read.
TEST_P(ListWindow, RowsColouredByTypeAndTheCurrentRowReread)
{
    customer(1, 2, QStringLiteral("C001"), QStringLiteral("华东商贸")); // 批发客户
    customer(2, 2, QStringLiteral("C002"), QStringLiteral("本地五金")); // 零售客户
    // The stored colour has red in its lowest byte, so 255 stands for pure red and the check below
    // expects QColor(255, 0, 0).
    exec(QStringLiteral("UPDATE Pub_TypeDetail SET BackColor = 255 WHERE ObjID = 2601 AND Name = '批发客户'"));
    // Colours are cached across windows. Clearing before the window opens makes the new one count,
    // and clearing at the end keeps the red out of later tests.
    mdlGridEx::ClearDicColorCache();
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    const int code = w->grdPage->ColIndex(u"Code");
    int wholesale = -1, retail = -1;
    for (int r = w->grdPage->FixedRows(); r < w->grdPage->Rows(); ++r)
        (w->grdPage->TextMatrix(r, code) == QLatin1String("C001") ? wholesale : retail) = r;
    ASSERT_GE(wholesale, 0);
    ASSERT_GE(retail, 0);
    EXPECT_EQ(w->grdPage->Cell(flex::CellBackColor, wholesale, code).value<QColor>(), QColor(255, 0, 0));
    // A cell without a colour of its own gives an invalid QColor, which differs from one painted
    // white.
    EXPECT_FALSE(w->grdPage->Cell(flex::CellBackColor, retail, code).value<QColor>().isValid());
    // A picture of the window for a look at it: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QCoreApplication::processEvents();
        w->grab().save(dir + QStringLiteral("/customer_list_colours.png"));
    }

    exec(QStringLiteral("UPDATE Pub_Customer SET Name = '华东商贸二部' WHERE ID = 1"));
    // RefreshCurRow reads the current row again, so the changed customer has to be made current
    // first. The other row is checked to make sure the record was not written over it.
    w->grdPage->SetRow(wholesale);
    w->RefreshCurRow();
    EXPECT_EQ(w->grdPage->TextMatrix(wholesale, w->grdPage->ColIndex(u"Name")), QStringLiteral("华东商贸二部"));
    EXPECT_EQ(w->grdPage->TextMatrix(retail, w->grdPage->ColIndex(u"Name")), QStringLiteral("本地五金"));
    mdlGridEx::ClearDicColorCache();
}

// A list longer than its first page shows that page, then the rest as it scrolls, every row
// once in the list's order and coloured by its type like the first.
TEST_P(ListWindow, ALongListPagesInAsItScrolls)
{
    constexpr int kCustomers = 450;
    QStringList codes;
    // 37 and 450 have no common factor, so the formula gives each ID from 1 to 450 once, in
    // scattered order: 38, 75, 112 and so on. The codes are padded to four digits so that sorting
    // them as text agrees with sorting by number.
    for (int i = 1; i <= kCustomers; ++i) {
        // Stored out of the list's order (by code).
        const int id = (i * 37) % kCustomers + 1;
        customer(id, 2, QStringLiteral("K%1").arg(id, 4, 10, QLatin1Char('0')), QStringLiteral("客户%1").arg(id));
        codes << QStringLiteral("K%1").arg(id, 4, 10, QLatin1Char('0'));
    }
    codes.sort();
    exec(QStringLiteral("UPDATE Pub_TypeDetail SET BackColor = 255 WHERE ObjID = 2601 AND Name = '批发客户'"));
    mdlGridEx::ClearDicColorCache();
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    // Without navigation the window opens with just the newest fifty, so the whole list is asked
    // for here.
    ASSERT_TRUE(w->LoadData({}, 0));
    FlexGrid &g = *w->grdPage;
    const int fixed = g.FixedRows();
    ASSERT_GT(g.LoadedRows(), fixed);
    EXPECT_LT(g.LoadedRows(), fixed + kCustomers) << "the first page only";
    EXPECT_TRUE(g.HasMoreRows());
    // Moving to another row (its record shown in the pages) reads no more of the list.
    g.SetRow(fixed + 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.HasMoreRows());
    // The bound on the turns makes a list that stops paging fail at the check below instead of
    // looping for ever. The scroll maximum is read anew on each turn, as it grows with the rows
    // that arrive.
    for (int turn = 0; turn < kCustomers && g.HasMoreRows(); ++turn) {
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(g.HasMoreRows());
    const int code = g.ColIndex(u"Code");
    QStringList shown;
    for (int r = fixed; r < g.LoadedRows(); ++r) {
        shown << g.TextMatrix(r, code);
        // Odd IDs are wholesale customers (customer()), coloured on every page.
        const bool wholesale = int(vb::Val(g.TextMatrix(r, g.ColIndex(u"ID")))) % 2 == 1;
        EXPECT_EQ(g.Cell(flex::CellBackColor, r, code).value<QColor>().isValid(), wholesale) << r;
    }
    // Equality with the sorted codes covers three faults at once: a row repeated at a page border,
    // one left out, and one out of order.
    EXPECT_EQ(shown, codes);
    EXPECT_EQ(home.log(), QString());
    mdlGridEx::ClearDicColorCache();
}

// Customers another workstation adds or deletes while the list pages in: each that stayed
// shows exactly once, in the list's order.
TEST_P(ListWindow, CustomersChangedWhileTheListPagesInNeitherRepeatNorSkipOthers)
{
    constexpr int kCustomers = 450;
    // Spreads the codes over the whole order: ID 1 gives K0037 and ID 28 gives K0036. Customers
    // added later therefore fall before as well as after the rows already read. Codes stay unique
    // up to 1000 IDs, since 37 and 1000 share no factor.
    const auto code = [](int id) { return QStringLiteral("K%1").arg((id * 37) % 1000, 4, 10, QLatin1Char('0')); };
    QStringList staying;
    QList<int> doomed;
    for (int id = 1; id <= kCustomers; ++id) {
        customer(id, 2, code(id), QStringLiteral("客户%1").arg(id));
        // Every fifth customer will be deleted, 90 of the 450, and the other 360 must all show up
        // in the end.
        if (id % 5 == 0)
            doomed << id;
        else
            staying << code(id);
    }
    staying.sort();
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    ASSERT_TRUE(w->LoadData({}, 0));
    FlexGrid &g = *w->grdPage;
    ASSERT_TRUE(g.HasMoreRows());
    // Before each further page two customers go, the lowest and the highest ID still marked, and
    // two new ones come, starting with 451 and 452. Paging that counted rows from the start would
    // shift with these changes and repeat or skip others.
    for (int added = kCustomers + 1; g.HasMoreRows(); added += 2) {
        for (int i = 0; i < 2 && !doomed.isEmpty(); ++i)
            exec(QStringLiteral("DELETE FROM Pub_Customer WHERE ID = ?"), {i == 0 ? doomed.takeFirst() : doomed.takeLast()});
        for (int id = added; id < added + 2; ++id)
            customer(id, 2, code(id), QStringLiteral("客户%1").arg(id));
        g.Model().FetchMoreRows();
    }
    const int codeCol = g.ColIndex(u"Code");
    QSet<QString> seen;
    QStringList shown;
    for (int r = g.FixedRows(); r < g.LoadedRows(); ++r) {
        const QString c = g.TextMatrix(r, codeCol);
        EXPECT_FALSE(seen.contains(c)) << c.toStdString() << " shown twice";
        seen.insert(c);
        // Added and deleted customers may or may not be seen, depending on when their page was
        // read; for them only repetition is ruled out. Those that stayed must match in full and in
        // order.
        if (staying.contains(c))
            shown << c;
    }
    EXPECT_EQ(shown, staying);
    EXPECT_EQ(home.log(), QString());
}

// The total row of a list longer than its first page comes just after the first rows show, from
// one statement over the whole list, as a recount of every row gives it; a list loaded again
// before it comes shows its own total, never the earlier load's.
TEST_P(ListWindow, ALongListsTotalRowComesAfterItsFirstRowsAndBelongsToItsOwnLoad)
{
    constexpr int kCustomers = 450;
    for (int id = 1; id <= kCustomers; ++id)
        customer(id, 2, QStringLiteral("K%1").arg(id, 4, 10, QLatin1Char('0')), QStringLiteral("客户%1").arg(id));
    // The column settings are stored per grid type, so a first window is opened just to learn the
    // type before the settings are changed.
    int gridType = 0;
    {
        auto probe = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
        gridType = probe->mlngGridType;
    }
    // The IDs are the summed column; the total row is on from the window's saved settings.
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE GridDisp SET DataType = 3 WHERE GridType = ? AND Key = 'ID'"), {gridType}));
    // The column settings are held in memory as well; without clearing them the window would still
    // use the old data type and the ID column would not be summed.
    mdlGridEx::gcolGridDisp().clear();
    mdlReg::SaveRegSetting(QStringLiteral("dlgCustomerchkShowSum"), 1);
    auto w = open(2, 1242, [](dlgCustomer &l) { l.SetShowNav(false); });
    // The window has taken over the setting when it opened, so it is switched off at once and does
    // not carry over to later windows.
    mdlReg::SaveRegSetting(QStringLiteral("dlgCustomerchkShowSum"), 0);
    ASSERT_TRUE(w->chkShowSum->isChecked());
    FlexGrid &g = *w->grdPage;
    FlexGrid &sum = *w->grdSum;
    const int id = g.ColIndex(u"ID");
    ASSERT_GT(id, 0);
    ASSERT_TRUE(mdlGridEx::IsSumCol(g, id));
    const int label = mdlGridEx::SumLabelCol(g);
    // The sum of 1 to n, so the whole list totals 450 * 451 / 2 = 101475 and the first ten IDs
    // total 55.
    const auto idsUpTo = [](int n) { return QString::number(n * (n + 1) / 2); };
    const SqlCondition all{QStringLiteral("ID > ?"), {0}};
    const SqlCondition tenFirst{QStringLiteral("ID <= ?"), {10}};
    const SqlCondition afterHundred{QStringLiteral("ID > ?"), {100}};

    ASSERT_TRUE(w->LoadData(all, 0));
    ASSERT_TRUE(g.HasMoreRows());
    // The total is fetched from the event loop, so directly after LoadData the cell is still empty
    // and processEvents() brings it.
    EXPECT_EQ(sum.TextMatrix(0, id), QString()) << "the first rows come before the total";
    QCoreApplication::processEvents();
    EXPECT_EQ(sum.TextMatrix(0, id), idsUpTo(kCustomers));
    EXPECT_EQ(sum.TextMatrix(0, label), QStringLiteral("合计："));
    EXPECT_TRUE(g.HasMoreRows()) << "the total reads no rows into the list";
    // The same as every row read in and recounted.
    g.Model().FetchAllRows();
    // The row is copied before GridSumRow overwrites it. The recount works on the rows held by the
    // grid, which is why the remaining ones were fetched first.
    QStringList aggregate, recounted;
    for (int c = 0; c < sum.Cols(); ++c)
        aggregate << sum.TextMatrix(0, c);
    mdlGridEx::GridSumRow(g, sum);
    for (int c = 0; c < sum.Cols(); ++c)
        recounted << sum.TextMatrix(0, c);
    EXPECT_EQ(aggregate, recounted);

    // Loaded again before the total comes: a short list totals its rows at once, a long one gets
    // the total of its own statement.
    ASSERT_TRUE(w->LoadData(all, 0));
    // No events are processed between the two loads, so the first one's total is still outstanding
    // when the second begins.
    ASSERT_TRUE(w->LoadData(tenFirst, 0));
    EXPECT_FALSE(g.HasMoreRows());
    EXPECT_EQ(sum.TextMatrix(0, id), idsUpTo(10));
    QCoreApplication::processEvents();
    // Events have now run. Had the abandoned load still delivered its total, the cell would read
    // 101475 in place of 55.
    EXPECT_EQ(sum.TextMatrix(0, id), idsUpTo(10)) << "the earlier load's total came after";
    ASSERT_TRUE(w->LoadData(all, 0));
    ASSERT_TRUE(w->LoadData(afterHundred, 0));
    ASSERT_TRUE(g.HasMoreRows());
    QCoreApplication::processEvents();
    // The IDs 101 to 450 sum to 101475 - 5050 = 96425. Here both loads were long, so a mix-up of
    // their pending totals would show as 101475.
    EXPECT_EQ(sum.TextMatrix(0, id), QString::number(kCustomers * (kCustomers + 1) / 2 - 100 * 101 / 2));
    EXPECT_EQ(home.log(), QString()) << home.log().toUtf8().toStdString();
    // The window remembers its switches when it closes, so the box is cleared first.
    w->chkShowSum->setChecked(false);
}

// Runs the tests above once for each engine the macro supplies; without it the TEST_P bodies would
// not execute.
INSTANTIATE_ENGINES(ListWindow);

} // namespace

