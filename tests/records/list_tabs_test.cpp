// The list window's second half on fresh template databases, both engines: the property tabs of
// the edition lists and their pages, in-place editing of the main grid, appending blank records,
// rows dropped on a group, the group toolbar, page commands and asset scrapping.

#include "records/record_ops_fixture.h"
#include "records/records_fixture.h"
#include "shell/recorded_object_adds.h"

#include "bills/window/bill_windows.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_status_panel.h"
#include "core/edit_versions.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "designers/dlg_db_style.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/metadata_lookups.h"
#include "shell/nav_registry.h"
#include "fields/trees/group_trees.h"
#include "grid/grid_layouts.h"
#include "list_rules/equip_scrap.h"
#include "list_rules/grid_edit.h"
#include "list_rules/list_tabs.h"
#include "lists/dlg_customer.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/web_view.h"
#include "records/attach/attachment_panel.h"
#include "records/dialog/record_rollup_hook.h"
#include "records/dialog/record_save_hooks.h"
#include "testkit/when_modal.h"

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Exercises the list window and the rule functions under it, then compares the window, its
// messages and the tables. The first tests call mdlListTabs and mdlListEdit directly; the later
// ones open a dlgCustomer, send it commands, clicks or keys and read the database back.
// Definitions that shape a window, such as tab pages and grid layouts, are stored before the
// window opens, and answers to message boxes or handlers for modal windows are queued before the
// command that needs them. Services and global settings are shared between tests, so a changed one
// has to be put back.
class ListTabs : public RecordOpsTest
{
protected:
    void SetUp() override
    {
        RecordOpsTest::SetUp();
        // A fatal failure or a skip ends only the base function, so without this return the set-up
        // would go on after it.
        if (HasFatalFailure() || IsSkipped())
            return;
        RegisterRecordDialog();
    }
    void TearDown() override
    {
        // The scrapping test installs a lambda that refers to its own local variables. Those are
        // gone once the test returns, so the callback must not stay in the shared services, even
        // if the test stopped at an ASSERT.
        mdlList::Services().PropAddEdit = nullptr;
        mdlList::Services().ScrapForm = nullptr;
        mdlNav::UnregisterWindow(QStringLiteral("dlgDBStyle"));
        RecordOpsTest::TearDown();
    }
    void customer(int id, int group, const QString &code, const QString &name)
    {
        // OrderNo is filled with the record's ID, so customers made with rising IDs also stand in
        // that order. The test that appends a blank record between two of them relies on it.
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, OrderNo, Code, Name) VALUES (?, ?, ?, ?, ?)"),
             {id, group, id, code, name});
    }
    void bill(int id, int type, int objID, const QString &code, const QString &customerCode = {},
              const QString &customer = {}, const QString &oldCode = {})
    {
        // A bill can point to its partner by owner ID, by code and name together, or by the old
        // code alone. The defaulted parameters leave empty what a test does not use.
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, ObjID, Code, CustomerCode, Customer, OldCode) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, type, objID, code, customerCode, customer, oldCode});
    }
    QList<qint64> ids(const QString &sql, const QVariantList &values = {})
    {
        // The statement has to return a column named ID. The IDs keep the order of the statement,
        // so a comparison with a fixed list needs an ORDER BY. No recordset and no rows both give
        // an empty list.
        QList<qint64> out;
        auto rs = data().OpenRecordset(sql, values);
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << qint64(rs->Number(QStringLiteral("ID")));
        return out;
    }
    // Types `text` into the open editor and presses Enter.
    static void type(FlexGrid &grid, const QString &text)
    {
        // The grid must already be in edit with a line edit as its editor. sendEvent delivers the
        // Return press and release at once, while processEvents lets queued work finish before the
        // caller looks at the table. The ASSERT ends only this helper, not the test.
        auto *editor = qobject_cast<QLineEdit *>(grid.Editor());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();
    }
    static QStringList captions(const QTabBar &bar)
    {
        QStringList out;
        for (int i = 0; i < bar.count(); ++i)
            out << bar.tabText(i);
        return out;
    }
};

// ---- the definitions and statements ----

TEST_P(ListTabs, EditionListsHaveTheirPagesAndNoUpperStrip)
{
    // Captions and kinds are listed in tab order. attachTable is compared only on pages of kind 6,
    // and billType only where it is not 0, so the employee list, which has neither bills nor an
    // expected bill type, skips that check.
    struct Case {
        int set;
        QStringList captions;
        QList<int> kinds;
        QString attachTable;
        int billType;
    } cases[] = {
        {2, {"详细资料", "往来单据", "附件", "备注"}, {4, 5, 6, 7}, "Pub_CustomerFJ", 48},
        {1, {"详细资料", "往来单据", "附件", "备注"}, {4, 5, 6, 7}, "Pub_VenderFJ", 31},
        {3, {"详细资料", "储值记录", "消费单据", "积分单据", "积分兑换", "备注"}, {4, 5, 5, 5, 5, 7}, "", 48},
        {7, {"详细资料", "附件"}, {4, 6}, "RS_EmployeeFJ", 0},
    };
    for (const Case &c : cases) {
        // An empty result here is what leaves the window without its upper strip. The pages are
        // then read with 0 as the group, which is the ObjID of pages that belong to no strip
        // entry.
        EXPECT_TRUE(mdlListTabs::ReadTabPropM(*gDbSys, c.set).isEmpty()) << c.set;
        const QVector<clsProp> pages = mdlListTabs::ReadTabPropEx(*gDbSys, QStringLiteral("TabPropInfo"), c.set, 0, {});
        QStringList got;
        QList<int> kinds;
        for (const clsProp &p : pages) {
            got << p.TabCaption;
            kinds << p.ControlType;
            // The key is the tab index with a K behind it: the page with index 2 has the key 2K.
            EXPECT_EQ(p.Key(), QString::number(p.TabIndex) + QLatin1Char('K'));
            if (p.ControlType == 6) {
                EXPECT_EQ(p.TableName, c.attachTable);
                EXPECT_TRUE(data().HasTable(p.TableName)) << p.TableName.toStdString();
            }
            if (p.ControlType == 5) {
                EXPECT_TRUE(data().HasTable(p.TableName)) << p.TableName.toStdString();
                EXPECT_GT(p.GridType, 0);
            }
        }
        EXPECT_EQ(got, c.captions) << c.set;
        EXPECT_EQ(kinds, c.kinds) << c.set;
        if (c.billType) {
            // The page checked is the third one for set 3, 消费单据, because 储值记录 stands before it.
            // For the other lists with bills it is the second, 往来单据.
            EXPECT_EQ(pages.at(c.set == 3 ? 2 : 1).OrderType, c.billType) << c.set;
        }
    }
    // A second argument other than 0 is taken as the set, as 9 is for list 2, and 0 falls back to
    // the list's own number. List 4213 differs: its 5 becomes 34.
    EXPECT_EQ(mdlListTabs::PropSetOf(4213, 5), 34);
    EXPECT_EQ(mdlListTabs::PropSetOf(2, 0), 2);
    EXPECT_EQ(mdlListTabs::PropSetOf(2, 9), 9);
}

TEST_P(ListTabs, BillPagesListTheRecordsBillsOfTheirTypes)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("华东商贸"));
    // Each bill tests one way of matching customer 1. B1, B3, B4 and B8 match by owner ID, B2 by
    // code and name, B7 by the old code. B5 has the right code but another name, and B6 another
    // owner, so neither may turn up in a result.
    bill(1, 48, 1, QStringLiteral("B1"));
    bill(2, 41, 0, QStringLiteral("B2"), QStringLiteral("C1"), QStringLiteral("华东商贸"));
    bill(3, 44, 1, QStringLiteral("B3"));
    bill(4, 31, 1, QStringLiteral("B4"));
    bill(5, 41, 0, QStringLiteral("B5"), QStringLiteral("C1"), QStringLiteral("别家"));
    bill(6, 41, 2, QStringLiteral("B6"));
    bill(7, 51, 0, QStringLiteral("B7"), {}, {}, QStringLiteral("C1"));
    bill(8, 51, 1, QStringLiteral("B8"));
    clsProp page;
    page.TableName = QStringLiteral("JXC_IOCK");
    // A page type can stand for several bill types. 48 also takes 41 and 44, so it finds bills 1,
    // 2 and 3; 44 alone finds only bill 3. 3651 reads the bills stored as 51, hence the same two
    // rows for both.
    struct Case {
        int type;
        QList<qint64> expected;
    } cases[] = {{48, {1, 2, 3}}, {31, {4}}, {3651, {7, 8}}, {51, {7, 8}}, {44, {3}}};
    for (const Case &c : cases) {
        page.OrderType = c.type;
        const auto st = mdlListTabs::GridPageSql(data(), page, 1, QStringLiteral("C1"), QStringLiteral("华东商贸"), 2601);
        EXPECT_EQ(ids(st.Sql + QStringLiteral(" ORDER BY ID"), st.Values), c.expected) << c.type;
    }
    // A partner name with a quote is a value, not SQL.
    page.OrderType = 48;
    // Owner 9 and this code match no bill, so a row coming back would mean that the quote had
    // ended the literal and the OR had become part of the condition.
    const auto st = mdlListTabs::GridPageSql(data(), page, 9, QStringLiteral("x' OR '1'='1"), QStringLiteral("x"), 2601);
    EXPECT_TRUE(ids(st.Sql, st.Values).isEmpty());
    // Plain pages read their table by owner, without the raw bytes.
    clsProp plain;
    plain.TableName = QStringLiteral("Pub_CustomerFJ");
    // The call also writes the columns it chose into the page's SqlFieldList, so the page cannot
    // be const and the list is examined only afterwards.
    const auto pst = mdlListTabs::GridPageSql(data(), plain, 1, {}, {}, 2601);
    EXPECT_FALSE(plain.SqlFieldList.contains(QStringLiteral("ContB"), Qt::CaseInsensitive));
    EXPECT_TRUE(plain.SqlFieldList.contains(QStringLiteral("FileName"), Qt::CaseInsensitive));
    EXPECT_TRUE(data().OpenRecordset(pst.Sql, pst.Values));
    // A page table that is no plain name reads nothing.
    clsProp bad;
    bad.TableName = QStringLiteral("JXC_IOCK; DROP TABLE Pub_Customer");
    bad.OrderType = 48;
    EXPECT_TRUE(mdlListTabs::GridPageSql(data(), bad, 1, {}, {}, 2601).Sql.isEmpty());
    // A plain page whose table has a column that is no plain name is refused, not read.
    exec(QStringLiteral("CREATE TABLE Pub_OddPage (ID INTEGER, ObjID INTEGER, \"Odd Col\" VARCHAR(10))"));
    clsProp odd;
    odd.TableName = QStringLiteral("Pub_OddPage");
    // The two bad names end differently: a bad table name gives an empty statement, while a bad
    // column found in an existing table throws. A caller has to be ready for both.
    EXPECT_THROW(mdlListTabs::GridPageSql(data(), odd, 1, {}, {}, 2601), VbError);
}

TEST_P(ListTabs, NewBillsTakeThePartnerByTheirType)
{
    // type is the page's bill type and rowType the type of the chosen row, 0 for no row. The row's
    // type wins: a page of 48 with a row of 44 loads and opens 44, and without a row it stays 48.
    // For 3651 the two results part: it loads as 51 but opens as 3651.
    struct Case {
        int type;
        int rowType;
        int load, openAs;
        const char *vender, *customer, *oldCode;
    } cases[] = {
        {33, 0, 33, 33, "华东商贸", "", ""},   {41, 0, 41, 41, "", "华东商贸", ""}, {51, 0, 51, 51, "", "", "C1"},
        {3651, 0, 51, 3651, "", "", "C1"},     {48, 44, 44, 44, "", "华东商贸", ""}, {48, 0, 48, 48, "", "华东商贸", ""},
    };
    for (const Case &c : cases) {
        // The partner's name goes to Vender for type 33 and to Customer for 41 and 48. Types 51
        // and 3651 carry no name and put the code into OldCode. The owner ID and the partner's
        // code are passed on whatever the type.
        const auto b = mdlListTabs::BillFor(c.type, 5, QStringLiteral("C1"), QStringLiteral("华东商贸"), {}, c.rowType);
        EXPECT_EQ(b.LoadType, c.load) << c.type;
        EXPECT_EQ(b.OpenType, c.openAs) << c.type;
        EXPECT_EQ(b.Vender, QString::fromUtf8(c.vender)) << c.type;
        EXPECT_EQ(b.Customer, QString::fromUtf8(c.customer)) << c.type;
        EXPECT_EQ(b.OldCode, QString::fromUtf8(c.oldCode)) << c.type;
        EXPECT_EQ(b.ObjID, 5);
        EXPECT_EQ(b.CustomerCode, QStringLiteral("C1"));
    }
}

TEST_P(ListTabs, ChildWidthIsStoredForItsOwnTabOnly)
{
    // Both tabs have the same child grid 2691 and the same width 100. An update that looked for
    // the child grid and not for the tab's ID would change 9002 as well, and the second check
    // below would see 2500.
    sysExec(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabCaption, GridChild, ControlType, GridChildWidth) "
                           "VALUES (9001, 90, 0, 1, 'A', 2691, 5, 100), (9002, 91, 0, 1, 'B', 2691, 5, 100)"));
    auto pages = mdlListTabs::ReadTabPropEx(*gDbSys, QStringLiteral("TabPropInfo"), 90, 0, {});
    ASSERT_EQ(pages.size(), 1);
    QString error;
    ASSERT_TRUE(mdlListTabs::StoreChildWidth(*gDbSys, pages[0], 2500, &error)) << error.toStdString();
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT GridChildWidth FROM TabPropInfo WHERE ID = 9001")).toInt(), 2500);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT GridChildWidth FROM TabPropInfo WHERE ID = 9002")).toInt(), 100);
    // Tabs made from record definitions keep their width in the settings store.
    clsProp fromList;
    fromList.Source = QStringLiteral("DBTblList");
    fromList.ID = 2601;
    // With this Source the ID names a record definition and not a row of TabPropInfo, so the width
    // is read back through StoredChildWidth. The definition itself must come through the call as
    // one row.
    ASSERT_TRUE(mdlListTabs::StoreChildWidth(*gDbSys, fromList, 1800));
    EXPECT_EQ(mdlListTabs::StoredChildWidth(fromList, 0), 1800);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT COUNT(*) FROM DBTblList WHERE ID = 2601")).toInt(), 1);
}

TEST_P(ListTabs, CopyingTabRowsIsOneTransactionWithConsecutiveIDs)
{
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, Code, JFValue) VALUES (?, 1, ?, ?)"), {i, QStringLiteral("P%1").arg(i), i * 10});
    // This row belongs to another owner but holds the highest ID, so the copies have to be
    // numbered from 21 and not from 4.
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, Code) VALUES (20, 7, 'other')"));
    int copied = 0;
    QString error;
    ASSERT_TRUE(mdlListTabs::PropCopy(data(), QStringLiteral("Mem_Pay"), {1, 2, 3}, {1, 2, 3, 4}, 1, &copied, &error))
        << error.toStdString();
    // Three rows go to the owners 1 to 4, but owner 1 is the source and gets no copy of its own
    // rows: 3 rows times 3 owners makes 9, with the IDs 21 to 29.
    EXPECT_EQ(copied, 9);
    EXPECT_EQ(ids(QStringLiteral("SELECT ID FROM Mem_Pay WHERE ID > 20 ORDER BY ID")),
              (QList<qint64>{21, 22, 23, 24, 25, 26, 27, 28, 29}));
    for (int owner = 2; owner <= 4; ++owner)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Mem_Pay WHERE ObjID = ? AND JFValue IN (10, 20, 30)"), {owner}), 3);
    // A refused insert leaves no copy behind.
    failOn(QStringLiteral("Mem_Pay"), QStringLiteral("INSERT"));
    EXPECT_FALSE(mdlListTabs::PropCopy(data(), QStringLiteral("Mem_Pay"), {1, 2}, {5, 6}, 1, &copied, &error));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Mem_Pay WHERE ObjID IN (5, 6)")), 0);
}

// ---- in-place editing ----

TEST_P(ListTabs, CellsOpenOnlyWhereTheRulesAdmit)
{
    // The set holds the column keys in lower case, so a lookup has to be in lower case too. With
    // "Name" the negative checks below would pass without testing anything.
    const auto editable = mdlListEdit::EditableColumns(*gDbSys, 2601);
    EXPECT_TRUE(editable.contains(QStringLiteral("phone")) && editable.contains(QStringLiteral("email")));
    EXPECT_FALSE(editable.contains(QStringLiteral("name")) || editable.contains(QStringLiteral("id"))
                 || editable.contains(QStringLiteral("groupname")));
    // An ordinary column opens only when all three flags are true, as the first three Phone rows
    // show by dropping one at a time. ID and GroupName stay shut even then. The approval columns
    // ignore the flags and follow the lock text alone: "True" and "是" shut them, an empty text and
    // "False" leave them open.
    struct Case {
        const char *key, *lock;
        bool working, main, may, open;
    } cases[] = {
        {"Phone", "", true, true, true, true},       {"Phone", "", true, true, false, false},
        {"Phone", "", false, true, true, false},     {"Name", "", true, false, true, false},
        {"ID", "", true, true, true, false},         {"GroupName", "", true, true, true, false},
        {"@AuthPass", "True", true, false, false, false}, {"@AuthPass", "", false, false, false, true},
        {"@AuthNoPass", "是", true, false, false, false}, {"@AuthNote", "False", true, false, false, true},
    };
    for (const Case &c : cases) {
        mdlListEdit::EditCell cell;
        cell.Key = QString::fromLatin1(c.key);
        cell.LockText = QString::fromUtf8(c.lock);
        cell.WorkingList = c.working;
        cell.MainColumn = c.main;
        cell.MayEdit = c.may;
        EXPECT_EQ(mdlListEdit::CellEditable(cell), c.open) << c.key << " " << c.lock;
    }
}

TEST_P(ListTabs, EditedCellsAreWrittenByIDWithTheirConversions)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, Code, Name) VALUES (3, 'E3', '员工')"));
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, MemCardType) VALUES (4, 'M4', '会员', 1)"));
    QString error;
    EXPECT_TRUE(mdlListEdit::WriteCell(data(), QStringLiteral("Pub_Customer"), 1, QStringLiteral("Phone"),
                                       QStringLiteral("0571-'8888"), {}, &error));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("0571-'8888"));
    // Text that is no date is refused for a date column, and the field stays null; nothing is
    // stored in its place.
    EXPECT_FALSE(mdlListEdit::WriteCell(data(), QStringLiteral("RS_Employee"), 3, QStringLiteral("Birthday"), QStringLiteral("abc"), {}));
    EXPECT_TRUE(data().Scalar(QStringLiteral("SELECT Birthday FROM RS_Employee WHERE ID = 3")).isNull());
    EXPECT_TRUE(mdlListEdit::WriteCell(data(), QStringLiteral("RS_Employee"), 3, QStringLiteral("Birthday"), QStringLiteral("1990-05-06"), {}));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Birthday FROM RS_Employee WHERE ID = 3")).toDate(), QDate(1990, 5, 6));
    // The cell shows the caption 金卡, but the value handed over beside it, 3, is what the table
    // receives.
    EXPECT_TRUE(mdlListEdit::WriteCell(data(), QStringLiteral("Member"), 4, QStringLiteral("MemCardType"), QStringLiteral("金卡"), 3));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT MemCardType FROM Member WHERE ID = 4")).toInt(), 3);
    EXPECT_TRUE(mdlListEdit::WriteCell(data(), QStringLiteral("Member"), 4, QStringLiteral("@AuthPass"), QStringLiteral("True"), {}));
    // A column name cannot be bound as a value, so a key that is no plain name has to be turned
    // down before it becomes part of the statement. The approval key with its @ in the call before
    // is accepted.
    EXPECT_FALSE(mdlListEdit::WriteCell(data(), QStringLiteral("Pub_Customer"), 1, QStringLiteral("Phone = 1 --"), QStringLiteral("x"), {}));
    failOn(QStringLiteral("Pub_Customer"), QStringLiteral("UPDATE"));
    EXPECT_FALSE(mdlListEdit::WriteCell(data(), QStringLiteral("Pub_Customer"), 1, QStringLiteral("Phone"), QStringLiteral("1"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused by test"))) << error.toStdString();
}

TEST_P(ListTabs, GridEditsWriteOnceAndARefusalRestoresTheCell)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    auto w = open(2);
    const int row = rowOf(*w->grdPage, 1);
    ASSERT_GE(row, 0);
    const int phone = w->grdPage->ColIndex(u"Phone");
    const int idCol = w->grdPage->ColIndex(u"ID");
    const int groupName = w->grdPage->ColIndex(u"GroupName");
    bool cancel = false;
    // cancel goes in by reference and is set to false before each call, so a refusal left over
    // from the previous call cannot be mistaken for an answer to this one.
    w->grdPage_BeforeEdit(row, phone, cancel);
    EXPECT_FALSE(cancel);
    cancel = false;
    w->grdPage_BeforeEdit(row, idCol, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    w->grdPage_BeforeEdit(row, groupName, cancel);
    EXPECT_TRUE(cancel);
    w->grdPage->SetRow(row);
    w->grdPage->SetCol(phone);
    w->grdPage->EditCell();
    ASSERT_TRUE(w->grdPage->IsEditing());
    // The Return sent by type ends the edit, and the grid's own handlers do the writing. The test
    // calls no save function, so this covers the whole way from the key to the table.
    type(*w->grdPage, QStringLiteral("88990011"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("88990011"));

    // A statement the database refuses leaves table and cell as they were and says why.
    failOn(QStringLiteral("Pub_Customer"), QStringLiteral("UPDATE"));
    w->grdPage->EditCell();
    ASSERT_TRUE(w->grdPage->IsEditing());
    // The cell has to return to 88990011, the value last stored. Neither the refused 555 nor the
    // empty phone the list was loaded with would be right.
    type(*w->grdPage, QStringLiteral("555"));
    EXPECT_EQ(w->grdPage->TextMatrix(row, phone), QStringLiteral("88990011"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("88990011"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("refused by test")));

    // Without operation 3 of the window's command, in a picker or in browse mode nothing opens.
    perm(1242, QStringLiteral("AA"));
    cancel = false;
    w->grdPage_BeforeEdit(row, phone, cancel);
    EXPECT_TRUE(cancel);
    // Taking the permissions away again leaves browse mode, and after it the picker, as the reason
    // for the refusals that follow.
    gdicUserPerm.Clear();
    auto browse = open(2, [](dlgCustomer &l) { l.SetBrowState(1); });
    cancel = false;
    browse->grdPage_BeforeEdit(rowOf(*browse->grdPage, 1), phone, cancel);
    EXPECT_TRUE(cancel);
    // Declared before the picker, so it is destroyed after it; the caller must exist as long as a
    // window that was given it. Passing a caller to Init is what makes the list a picker.
    QWidget caller;
    auto picker = std::make_unique<dlgCustomer>();
    picker->Init(2, &caller);
    picker->show();
    QCoreApplication::processEvents();
    cancel = false;
    picker->grdPage_BeforeEdit(rowOf(*picker->grdPage, 1), picker->grdPage->ColIndex(u"Phone"), cancel);
    EXPECT_TRUE(cancel);
}

// Backspace or Delete opens an empty editor on a cell the list lets the user change, and
// nothing on one it does not; Enter moves on; a column width the user sets reaches the totals row.
TEST_P(ListTabs, ClearingKeysOpenAnEmptyEditorAndWidthsReachTheTotals)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    exec(QStringLiteral("UPDATE Pub_Customer SET Phone = '123' WHERE ID = 1"));
    auto w = open(2);
    FlexGrid &g = *w->grdPage;
    const int row = rowOf(g, 1);
    ASSERT_GE(row, 0);
    // The period and the ID column are the counter-examples: a key that does not clear must not
    // open the editor, and a clearing key must not open a column that is closed to the user.
    struct Case
    {
        const char16_t *column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool editing;
    };
    const Case cases[] = {{u"Phone", Qt::Key_Delete, Qt::NoModifier, true},
                          {u"Phone", Qt::Key_Backspace, Qt::NoModifier, true},
                          {u"Phone", Qt::Key_Period, Qt::NoModifier, false},
                          {u"ID", Qt::Key_Delete, Qt::NoModifier, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.column).toStdString() + " " + std::to_string(int(c.key)));
        const int col = g.ColIndex(c.column);
        ASSERT_GE(col, 0);
        g.SetRow(row);
        g.SetCol(col);
        g.setFocus();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        QApplication::sendEvent(&g, &press);
        EXPECT_EQ(g.IsEditing(), c.editing);
        if (g.IsEditing()) {
            EXPECT_EQ(g.EditText(), QString());
            // Escape gives up the empty editor. The phone must still be 123 afterwards, since
            // opening the editor alone may write nothing, and the next case needs a grid that is
            // out of edit.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(g.Editor(), &escape);
            QApplication::processEvents();
        }
        ASSERT_FALSE(g.IsEditing());
        EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("123"));
    }
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("123"));

    // The totals row lays out the list's kind without the columns the list adds: its columns
    // are found by key.
    // Enter moves as the user's setting says: to the next column, or from the last visible
    // column to the start of the next row.
    const int savedEnter = glngKeyEnter;
    // Sent to the grid itself and not to an editor, because no cell is in edit here and Enter is
    // meant to move the current cell.
    const auto enter = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&g, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&g, &release);
        QApplication::processEvents();
    };
    customer(2, 2, QStringLiteral("C2"), QStringLiteral("乙"));
    // Reloads the list so that the customer just inserted gets a row. The step to the next row,
    // tested below, needs at least two of them.
    w->LoadData({}, 0);
    const int first = g.FixedRows();
    ASSERT_GE(g.Rows() - first, 2);
    // Hidden columns are left out when looking for the two ends of a row. The ASSERT after the
    // loop makes sure there are at least two visible columns, without which a move to the right
    // could not be seen.
    int lastVisible = -1, firstVisible = -1;
    for (int c = g.FixedCols(); c < g.Cols(); ++c)
        if (!g.ColHidden(c)) {
            lastVisible = c;
            if (firstVisible < 0)
                firstVisible = c;
        }
    ASSERT_GT(lastVisible, firstVisible);
    // With 2, Enter from the first visible column stays in the row and goes right. With 0, set
    // further down, Enter on the last visible column goes to the row below and to a column further
    // left.
    glngKeyEnter = 2;
    g.SetRow(first);
    g.SetCol(firstVisible);
    enter();
    EXPECT_EQ(g.Row(), first);
    EXPECT_GT(g.Col(), firstVisible);
    glngKeyEnter = 0;
    g.SetCol(lastVisible);
    // Remembered because the step down must use the row that is already there; the row count may
    // not grow.
    const int rows = g.Rows();
    enter();
    EXPECT_EQ(g.Row(), first + 1);
    EXPECT_LT(g.Col(), lastVisible);
    EXPECT_EQ(g.Rows(), rows);
    glngKeyEnter = savedEnter;

    // The two grids do not have the same columns, so Name is looked up in each by its key. An
    // index from one grid could point to another column in the other.
    const int name = g.ColIndex(u"Name"), sumName = w->grdSum->ColIndex(u"Name");
    ASSERT_GT(name, 0);
    ASSERT_GT(sumName, 0);
    // The extra 700 makes sure that the new width differs from the one the totals row has, so an
    // unchanged totals row cannot pass.
    g.SetColWidth(name, w->grdSum->ColWidth(sumName) + 700);
    // The signal is emitted by hand, as the width was set by a call and not by a user's drag. The
    // totals row takes over the width in answer to it.
    emit g.AfterUserResize(-1, name);
    EXPECT_EQ(w->grdSum->ColWidth(sumName), g.ColWidth(name));
    const int sumFirst = w->grdSum->ColWidth(0);
    g.SetColWidth(0, sumFirst + 300);
    emit g.AfterUserResize(-1, 0);
    EXPECT_EQ(w->grdSum->ColWidth(0), sumFirst) << "the row-number column is the totals row's own";
}

// The commands other windows send by number: the asset receipt and issue forms under their own
// commands, the record marks of the list's table, and the card change told whose card it is.
TEST_P(ListTabs, CommandsByNumberOpenTheirFormsAndMarkTheRecords)
{
    // Collects the arguments of the forms that commands ask for. The list is emptied before each
    // command, so a size of 1 means that this command asked for exactly one form.
    RecordedObjectAdds adds;
    // The marks are kept where a list's table has their column.
    exec(QStringLiteral("ALTER TABLE Pub_Customer ADD COLUMN MarkF INTEGER"));
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    customer(2, 2, QStringLiteral("C2"), QStringLiteral("乙"));
    auto w = open(2);
    struct Case
    {
        int command, kind, perm;
    };
    // Commands 18 and 19 lead to the same grid kind and permission; 17 has its own. All three add
    // to the same table, without a grid and with parent 0, so the new record is not tied to the
    // list's current row.
    const Case cases[] = {{17, 6073, 1813}, {18, 6027, 1814}, {19, 6027, 1814}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        adds.opened.clear();
        ASSERT_TRUE(w->CommandAvailable(c.command));
        w->WinCmdMsg(c.command);
        ASSERT_EQ(adds.opened.size(), 1);
        const mdlNav::ObjectAddArgs &a = adds.opened[0];
        EXPECT_EQ(a.OperType, 2);
        EXPECT_EQ(a.GridKind, c.kind);
        EXPECT_EQ(a.Table, QStringLiteral("Equip_IOM"));
        EXPECT_EQ(a.PermID, c.perm);
        EXPECT_EQ(a.Grid, nullptr);
        EXPECT_EQ(a.ParentID, 0);
    }

    FlexGrid &g = *w->grdPage;
    const auto marks = [&] {
        return data().Scalar(QStringLiteral("SELECT count(*) FROM Pub_Customer WHERE MarkF = 1")).toInt();
    };
    g.SetRow(rowOf(g, 2));
    // The row is made current and selected as well, because the marking command works on the
    // selection and the ASSERT below counts it.
    g.SetIsSelected(rowOf(g, 2), true);
    ASSERT_EQ(g.SelectedRows(), 1);
    w->WinCmdMsg(1069);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT MarkF FROM Pub_Customer WHERE ID = 2")).toInt(), 1);
    EXPECT_EQ(marks(), 1);
    exec(QStringLiteral("UPDATE Pub_Customer SET MarkF = 1 WHERE ID = 1"));
    // Record 1 was marked directly in the table and its row is not selected. A count of 0
    // therefore shows that this command clears the marks of the whole table and not only those of
    // the selected rows.
    w->WinCmdMsg(1068);
    EXPECT_EQ(marks(), 0);

    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, GroupID, UseFlag) VALUES (1, 'M1', '张三丰', 2, '可用')"));
    auto members = open(3, [](dlgCustomer &l) { l.SetShowNav(false); });
    FlexGrid &m = *members->grdPage;
    // The data rows begin at FixedRows(), so one less is the last header row.
    m.SetRow(m.FixedRows() - 1);
    EXPECT_EQ(members->GetDetailInfo(), QString()) << "a header row is no record";
    m.SetRow(rowOf(m, 1));
    adds.opened.clear();
    // The form gets the same text that GetDetailInfo gives for the current row, so the row has to
    // be chosen before the command is sent.
    members->WinCmdMsg(20033);
    ASSERT_EQ(adds.opened.size(), 1);
    EXPECT_TRUE(adds.opened[0].Detail.contains(QStringLiteral("张三丰"))) << adds.opened[0].Detail.toStdString();
    EXPECT_EQ(adds.opened[0].Detail, members->GetDetailInfo());
}

// "导出" of a page exports what the page shows: a grid page its rows, an attachment page the list
// of its files; the command sent by number exports the page grid whatever the page.
TEST_P(ListTabs, APagesExportTakesTheGridThePageShows)
{
    customer(9, 2, QStringLiteral("C9"), QStringLiteral("九号"));
    auto w = open(2);
    w->grdPage->SetRow(rowOf(*w->grdPage, 9));
    QList<const FlexGrid *> exported;
    QStringList captions;
    // A reference to the shared callback, so the assignment below replaces the one the window
    // really calls. It has to be set back before the local lists the lambda writes to go out of
    // scope.
    auto &export_ = mdlList::Services().ProcExportGrid;
    const auto saved = export_;
    export_ = [&](ListWindow &, FlexGrid &grid, const QString &caption) {
        exported << &grid;
        captions << caption;
    };
    // The counters let one page of kind 5 and one page of another kind through and skip the rest.
    // The checks after the loop make sure that both sorts were met, as a loop that tested nothing
    // would otherwise pass.
    int grids = 0, others = 0;
    for (int tab = 0; tab < w->TabPropEx->count(); ++tab) {
        w->TabPropEx->setCurrentIndex(tab);
        const clsProp *prop = w->CurrentProp();
        if (!prop || (prop->ControlType == 5 ? grids : others) > 0)
            continue;
        SCOPED_TRACE(prop->TabCaption.toStdString());
        (prop->ControlType == 5 ? grids : others) += 1;
        exported.clear();
        captions.clear();
        ASSERT_TRUE(w->CommandAvailable(1129));
        w->WinCmdMsg(1129);
        w->WinCmdMsg(1052);
        // Two exports were made: 1129 takes the grid that belongs to the page, 1052 takes grdProp
        // in either case. On a page of kind 5 both entries are therefore the same grid.
        const FlexGrid *shown = prop->ControlType == 5 ? w->grdProp : w->grdPropPic;
        EXPECT_EQ(exported, (QList<const FlexGrid *>{shown, w->grdProp}));
        EXPECT_EQ(captions, (QStringList{prop->TabCaption, prop->TabCaption}));
    }
    export_ = saved;
    EXPECT_GT(grids, 0);
    EXPECT_GT(others, 0);
}

// A list row read before another workstation saved its record: the list neither writes a cell of
// it nor deletes it, and names that change; a row read after edits as often as the user likes.
TEST_P(ListTabs, ARowShownBeforeAnotherSaveIsNeitherEditedNorDeleted)
{
    // The refusal quotes the moment of the other save to the second, so the clock has to stand
    // still before the record is claimed.
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    customer(2, 2, QStringLiteral("C2"), QStringLiteral("乙"));
    auto w = open(2);
    FlexGrid &grid = *w->grdPage;
    const int phone = grid.ColIndex(u"Phone");
    ASSERT_GT(phone, 0);
    // A second connection to the same database plays the other workstation. The window is already
    // open, so its row still shows the version from before that save.
    auto other = testkit::ConnectAgain(data());
    ASSERT_TRUE(other);
    const QString savedUser = gstrUserName;
    gstrUserName = QStringLiteral("甲");
    // The claim succeeds from version 0 and records who saved. The user name is changed around it
    // so that the refusal names 甲, and set back before the list acts.
    ASSERT_EQ(mdlVersion::ClaimRow(*other, QStringLiteral("Pub_Customer"), 1, 0, mdlVersion::Kind::Record).Outcome,
              mdlVersion::Claim::Done);
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE Pub_Customer SET Phone = '111' WHERE ID = 1")));
    gstrUserName = savedUser;
    const QString refusal = QStringLiteral("记录已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！");

    // Goes the way of a user: makes the cell current, opens the editor, types and presses Enter.
    // The row is looked up by ID on each call, as it may have moved.
    const auto edit = [&](int id, const QString &text) {
        grid.SetRow(rowOf(grid, id));
        grid.SetCol(phone);
        grid.EditCell();
        ASSERT_TRUE(grid.IsEditing());
        type(grid, text);
    };
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"cell", [&] { edit(1, QStringLiteral("555")); }},
        {"delete", [&] {
             // Selects record 1 alone and clears the selection of the other rows, so the refusal
             // cannot come from a second record. The Yes is queued for the question that deleting
             // asks.
             for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
                 grid.SetIsSelected(r, r == rowOf(grid, 1));
             dialogs.answerMessage(ui::vbYes);
             w->WinCmdMsg(1137);
         }},
    };
    for (const auto &[name, act] : actions) {
        SCOPED_TRACE(name);
        // Both actions end with the same text. Without comparing the number of messages, the
        // second could pass on the message the first one left behind.
        const qsizetype shown = dialogs.messages().size();
        act();
        EXPECT_GT(dialogs.messages().size(), shown);
        EXPECT_EQ(dialogs.lastMessage(), refusal);
        EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("111"));
        EXPECT_GE(rowOf(grid, 1), 0);
        // The phone was empty when the list was read. It must still be: not the 555 that was
        // typed, and not the 111 the other workstation stored.
        EXPECT_EQ(grid.TextMatrix(rowOf(grid, 1), phone), QString());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Operation = ?"), {QStringLiteral("删除")}), 0);
    // Rows dropped on a group move only from the versions their rows show.
    const QVector<qint64> shown{0, 0};
    // `shown` lists versions in the order of the IDs 2 and 1. Record 2 is still at version 0 and
    // could move on its own, but record 1 is not, and one stale row keeps both where they are.
    QString error;
    EXPECT_FALSE(mdlListEdit::MoveToGroup(data(), QStringLiteral("Pub_Customer"), {}, 5, {2, 1}, &error, &shown));
    EXPECT_EQ(error, refusal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE GroupID = 5")), 0);

    // The row the list read after no change writes twice: the row keeps the version it wrote.
    edit(2, QStringLiteral("222"));
    edit(2, QStringLiteral("333"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Phone FROM Pub_Customer WHERE ID = 2")).toString(), QStringLiteral("333"));
    // count simply reads a number here. Each write raises the version by one, so two edits lead
    // from 0 to 2. If the row had kept 0 after the first, the second would have been refused like
    // those of record 1.
    EXPECT_EQ(count(QStringLiteral("SELECT Version FROM Pub_Customer WHERE ID = 2")), 2);
}

TEST_P(ListTabs, DateCellsArePickedAndWrittenOnEnterOnly)
{
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, Code, Name) VALUES (3, 0, 'E3', '员工')"));
    auto w = open(7, [](dlgCustomer &l) { l.SetShowNav(false); });
    const int row = rowOf(*w->grdPage, 3);
    const int col = w->grdPage->ColIndex(u"Birthday");
    ASSERT_GE(row, 0);
    ASSERT_GT(col, 0);
    auto key = [&](int k) {
        // The key goes to the date picker, because that widget, and not an editor of the grid,
        // holds the input while a date cell is open.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w->dtPick, &press);
    };
    w->grdPage->SetRow(row);
    w->grdPage->SetCol(col);
    w->grdPage->EditCell();
    // A date cell opens dtPick, and the grid itself does not go into edit. Code that asks only
    // IsEditing would take the cell for closed.
    ASSERT_TRUE(w->dtPick->isVisible());
    EXPECT_FALSE(w->grdPage->IsEditing());
    w->dtPick->setDate(QDate(1988, 8, 8));
    // A date has already been chosen when Escape is pressed. It must be dropped, leaving both the
    // table and the cell empty.
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->dtPick->isVisible());
    EXPECT_TRUE(data().Scalar(QStringLiteral("SELECT Birthday FROM RS_Employee WHERE ID = 3")).isNull());
    EXPECT_EQ(w->grdPage->TextMatrix(row, col), QString());

    w->grdPage->EditCell();
    ASSERT_TRUE(w->dtPick->isVisible());
    w->dtPick->setDate(QDate(1990, 5, 6));
    key(Qt::Key_Return);
    EXPECT_FALSE(w->dtPick->isVisible());
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Birthday FROM RS_Employee WHERE ID = 3")).toDate(), QDate(1990, 5, 6));
    EXPECT_EQ(w->grdPage->TextMatrix(row, col), QStringLiteral("1990-05-06"));
}

TEST_P(ListTabs, ApprovalTicksFollowTheLockAndTheSelectAllRow)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    auto w = open(2);
    FlexGrid &g = *w->grdPage;
    // The customer list is given three approval columns at its end. With Cols() already raised by
    // three, they are the last three indexes: pass, noPass and lock.
    g.SetCols(g.Cols() + 3);
    const int pass = g.Cols() - 3, noPass = g.Cols() - 2, lock = g.Cols() - 1;
    g.SetColKey(pass, QStringLiteral("@AuthPass"));
    g.SetColKey(noPass, QStringLiteral("@AuthNoPass"));
    g.SetColKey(lock, QStringLiteral("@IsLock"));
    g.SetRows(g.FixedRows() + 3);
    // Each row starts with noPass ticked, so the change to False further down can only come from
    // the tick in pass, which excludes it.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        g.SetTextMatrix(r, noPass, QStringLiteral("True"));
    g.SetTextMatrix(g.FixedRows() + 2, lock, QStringLiteral("True"));
    bool cancel = false;
    w->grdPage_BeforeEdit(g.FixedRows() + 2, pass, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    w->grdPage_BeforeEdit(g.FixedRows() + 1, pass, cancel);
    EXPECT_FALSE(cancel);
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer"));
    // The first data row acts as the select-all row. Its tick is set by hand and the handler that
    // follows an edit is called directly; the tick then has to reach the row below as well, and to
    // clear noPass in both.
    g.SetTextMatrix(g.FixedRows(), pass, QStringLiteral("True"));
    w->grdPage_AfterEdit(g.FixedRows(), pass);
    for (int r = g.FixedRows(); r < g.FixedRows() + 2; ++r) {
        EXPECT_EQ(g.TextMatrix(r, pass), QStringLiteral("True")) << r;
        EXPECT_EQ(g.TextMatrix(r, noPass), QStringLiteral("False")) << r;
    }
    // Two of the three rows were only added to the grid. Ticking them may not turn them into
    // customers.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), before);
}

// ---- appending blank records ----

TEST_P(ListTabs, InsertKeysAppendABlankRecordInTheCurrentGroup)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    customer(2, 2, QStringLiteral("C2"), QStringLiteral("乙"));
    auto w = open(2, [](dlgCustomer &l) { l.SetShowNav(true); });
    // A node's key is the group's ID with a K behind it. The click makes group 2 the current one,
    // and that is the group a new record is put into.
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("2K")));
    ASSERT_EQ(w->mCurGroupIndex, 2);
    w->grdPage->SetRow(rowOf(*w->grdPage, 1));
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer"));
    // Insert with Shift or Alt must do nothing. The count is compared before Ctrl+Insert is sent,
    // so one of them adding a record would not be hidden by the next step.
    w->grdPage_KeyDownEx(Qt::Key_Insert, Qt::ShiftModifier);
    w->grdPage_KeyDownEx(Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), before);
    w->grdPage_KeyDownEx(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), before + 1);
    // The new record takes the next ID, 3, and the current group. It goes straight below the
    // current row, so the stored order becomes 1, 3, 2 and not 1, 2, 3.
    EXPECT_EQ(count(QStringLiteral("SELECT GroupID FROM Pub_Customer WHERE ID = 3")), 2);
    EXPECT_EQ(rowOf(*w->grdPage, 3), rowOf(*w->grdPage, 1) + 1);
    EXPECT_EQ(ids(QStringLiteral("SELECT ID FROM Pub_Customer ORDER BY OrderNo")), (QList<qint64>{1, 3, 2}));

    // Down on the last row appends only with the setting.
    const int saved = glngKeyDownAppend;
    glngKeyDownAppend = 0;
    // Down appends only from the last row, so that row is made current first. With the setting at
    // 0 the count must stay, with 1 it grows by one.
    w->grdPage->SetRow(w->grdPage->Rows() - 1);
    w->grdPage_KeyDownEx(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), before + 1);
    glngKeyDownAppend = 1;
    w->grdPage_KeyDownEx(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), before + 2);
    glngKeyDownAppend = saved;

    // Without operation 2 nothing is appended.
    perm(1242, QStringLiteral("A"));
    // The permission string has one position, which covers operation 1 only. Adding is the second,
    // so Insert must leave the count as it is.
    w->grdPage_KeyDownEx(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), before + 2);
}

// ---- groups ----

TEST_P(ListTabs, RowsDroppedOnAPermittedGroupMoveTogether)
{
    // Group 12 is the target of the drop and is empty. The three customers start in group 5, so a
    // move shows as 3 in one group and none in the other.
    exec(QStringLiteral("INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (12, 1, '09', '重点客户', 9)"));
    for (int i = 1; i <= 3; ++i)
        customer(i, 5, QStringLiteral("C%1").arg(i), QStringLiteral("客户%1").arg(i));
    auto w = open(2, [](dlgCustomer &l) { l.SetShowNav(true); });
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("2K")));
    // The user may put records into groups 12 and 5 only.
    exec(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString) VALUES (1, ?, '|12|5|')"), {120000 + glngSoftID});
    ASSERT_NE(w->treeGroup->Node(QStringLiteral("5K")), nullptr);
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("5K")));
    ASSERT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 3);
    w->grdPage->Select(w->grdPage->FixedRows(), 1, w->grdPage->Rows() - 1, 1);

    // Four drops that must be refused, each for its own reason: a grid that is not the list's,
    // group 2 which is not in the user's list of groups, group 5 where the records already are,
    // and the first node of the tree, which is the root.
    FlexGrid goods;
    EXPECT_FALSE(w->treeGroup_DragDrop(&goods, w->treeGroup->Node(QStringLiteral("12K"))));
    EXPECT_FALSE(w->treeGroup_DragDrop(w->grdPage, w->treeGroup->Node(QStringLiteral("2K"))));
    EXPECT_FALSE(w->treeGroup_DragDrop(w->grdPage, w->treeGroup->Node(QStringLiteral("5K"))));
    EXPECT_FALSE(w->treeGroup_DragDrop(w->grdPage, w->treeGroup->Node(1)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE GroupID = 5")), 3);
    // The text "all" and an empty text both admit group 2, which the stored list of 12 and 5 did
    // not.
    EXPECT_TRUE(mdlListEdit::GroupPermitted(QStringLiteral("all"), 2));
    EXPECT_TRUE(mdlListEdit::GroupPermitted(QString(), 2));

    // After the drop the window goes along with the records: group 12 becomes the current one and
    // the grid shows its three rows.
    ASSERT_TRUE(w->treeGroup_DragDrop(w->grdPage, w->treeGroup->Node(QStringLiteral("12K"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE GroupID = 12")), 3);
    EXPECT_EQ(w->mCurGroupIndex, 12);
    EXPECT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 3);
}

TEST_P(ListTabs, GroupToolbarGuardsTheRootAndMovesRecordsOfADeletedGroup)
{
    customer(1, 4, QStringLiteral("C1"), QStringLiteral("甲"));
    auto w = open(2, [](dlgCustomer &l) { l.SetShowNav(true); });
    // Node takes a position as well as a key; position 1 is the root. It has no siblings, so
    // adding a group on its level is refused.
    w->treeGroup->SetSelectedItem(w->treeGroup->Node(1));
    w->tbrGroup_ButtonClick(QStringLiteral("GroupAdd"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("该节点为根节点，不能增加同级节点！"));
    TreeNode *leaf = w->treeGroup->Node(QStringLiteral("4K"));
    ASSERT_NE(leaf, nullptr);
    w->treeGroup->SetSelectedItem(leaf);
    // The answer has to be waiting before the button is pressed, because the question is asked
    // inside that call.
    dialogs.answerMessage(ui::vbYes);
    w->tbrGroup_ButtonClick(QStringLiteral("GroupDel"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("确实要删除分组：\r\r本地批发吗？删除后该分组所属的信息将会转移到所有分组下！"));
    // Deleting the group must not delete its customer. The record moves to group 0, and only the
    // group's own row disappears.
    EXPECT_EQ(count(QStringLiteral("SELECT GroupID FROM Pub_Customer WHERE ID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CusGroup WHERE ID = 4")), 0);
}

TEST_P(ListTabs, GroupsTakeTheEntryStyleChosenInTheDesigner)
{
    // Two styles have 2601, the list's own type, as their parent. The third belongs to another
    // table and has no parent, so the designer must not offer it for a group of this list.
    sysExec(QStringLiteral("INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName) VALUES "
                           "(9301, 2, 2601, 9301, '批发样式', '批发样式', 'Pub_Customer'), "
                           "(9302, 2, 2601, 9302, '零售样式', '零售样式', 'Pub_Customer'), "
                           "(9303, 2, 0, 9303, '其他', '其他', 'Pub_Vender')"));
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new dlgDBStyle(owner); });
    auto w = open(2, [](dlgCustomer &l) { l.SetShowNav(true); });
    // Selecting the node does not replace the click: the tree's selection is set, and then the
    // handler a click would run is called by hand.
    auto choose = [&](const char *node) {
        TreeNode *n = w->treeGroup->Node(QString::fromLatin1(node));
        w->treeGroup->SetSelectedItem(n);
        w->treeGroup_NodeClick(n);
    };
    // The designer: the list's styles only, the group's type chosen first.
    auto pick = [](int type, QString *status = nullptr) {
        // The rows carry their type as row data, so the wanted style is found by number and made
        // current before OK. A type of 0 or less closes without choosing. The handler runs later,
        // inside the command, so the string behind `status` must still exist then.
        testkit::WhenModal<dlgDBStyle>([type, status](dlgDBStyle *d) {
            if (status)
                *status = d->lblMsg->text();
            for (int r = d->grdPage->FixedRows(); r < d->grdPage->Rows(); ++r)
                if (d->grdPage->RowData(r).toInt() == type)
                    d->grdPage->SetRow(r);
            d->tbrToolBar_ButtonClick(type > 0 ? QStringLiteral("OK") : QStringLiteral("Close"));
        });
    };
    auto types = [this] {
        // Puts all groups into one text, such as "1=0 2=0", so a single comparison also shows that
        // the groups not meant were left alone.
        QStringList out;
        auto rs = data().OpenRecordset(QStringLiteral("SELECT ID, GridType FROM Pub_CusGroup ORDER BY ID"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << QStringLiteral("%1=%2").arg(rs->Text(QStringLiteral("ID")), rs->Text(QStringLiteral("GridType")));
        return out.join(QLatin1Char(' '));
    };
    EXPECT_TRUE(w->CommandAvailable(1903));

    choose("5K");
    QString status;
    pick(9302, &status);
    w->WinCmdMsg(1903);
    EXPECT_EQ(status, QStringLiteral("请为分组【外地批发】选择录入界面格式【2601】"));
    EXPECT_EQ(types(), QStringLiteral("1=0 2=0 3=0 4=0 5=9302"));
    EXPECT_EQ(mdlSystem::GetGridTypeByID(QStringLiteral("Pub_CusGroup"), 5).toInt(), 9302);
    // The designer lists the list's type and its styles, not other types.
    testkit::WhenModal<dlgDBStyle>([](dlgDBStyle *d) {
        ASSERT_EQ(d->grdPage->Rows() - d->grdPage->FixedRows(), 3);
        EXPECT_EQ(d->grdPage->RowData(d->grdPage->FixedRows()).toInt(), 2601);
        EXPECT_EQ(d->grdPage->RowOutlineLevel(d->grdPage->FixedRows() + 1), 1);
        EXPECT_EQ(d->GetSelObj(), 9302);
        d->tbrToolBar_ButtonClick(QStringLiteral("Close"));
    });
    // This time the designer is closed without OK, so the groups' types have to be the same as
    // before.
    w->WinCmdMsg(1903);
    EXPECT_EQ(types(), QStringLiteral("1=0 2=0 3=0 4=0 5=9302"));

    // A branch: the group and its sub-groups.
    choose("2K");
    pick(9301);
    // Groups 4 and 5 lie under group 2 and take its style, and group 5 loses the 9302 it was given
    // before. Groups 1 and 3 lie outside the branch and keep 0.
    w->WinCmdMsg(1904);
    EXPECT_EQ(types(), QStringLiteral("1=0 2=9301 3=0 4=9301 5=9301"));

    // No group filter: every group, after the user said so.
    choose("1K");
    pick(9302);
    dialogs.answerMessage(ui::vbNo);
    w->WinCmdMsg(1904);
    EXPECT_EQ(types(), QStringLiteral("1=0 2=9301 3=0 4=9301 5=9301"));
    pick(9302);
    dialogs.answerMessage(ui::vbYes);
    // With Yes the groups 1 and 3, which the branch did not reach, change too. The No before it
    // had to leave all five as they were.
    w->WinCmdMsg(1904);
    EXPECT_EQ(types(), QStringLiteral("1=9302 2=9302 3=9302 4=9302 5=9302"));

    // Only administrators choose.
    perm(1249, QStringLiteral("N"));
    // No handler for the designer is armed here; the command has to end with the message about the
    // missing right.
    choose("3K");
    w->WinCmdMsg(1903);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户") + gstrUserName
                                         + QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                                          "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
    EXPECT_EQ(types(), QStringLiteral("1=9302 2=9302 3=9302 4=9302 5=9302"));
}

TEST_P(ListTabs, AStyleAddedWhileChoosingAGroupsFormIsChosenAndLaysOutGridsAtOnce)
{
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new dlgDBStyle(owner); });
    auto w = open(2, [](dlgCustomer &l) { l.SetShowNav(true); });
    TreeNode *group = w->treeGroup->Node(QStringLiteral("5K"));
    ASSERT_NE(group, nullptr);
    w->treeGroup->SetSelectedItem(group);
    w->treeGroup_NodeClick(group);
    int added = 0;
    // The style is made inside the modal designer, so its number is noted there, and OK then
    // chooses the style that was just added.
    testkit::WhenModal<dlgDBStyle>([&added](dlgDBStyle *d) {
        d->CmdBars_Execute(6);
        added = d->GetSelObj();
        d->tbrToolBar_ButtonClick(QStringLiteral("OK"));
    });
    w->WinCmdMsg(1903);
    // The first style under a type gets the type's number with 01 behind it: 2601 becomes 260101.
    ASSERT_EQ(added, 260101);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT ParentID FROM DBTblList WHERE ID = 260101")).toInt(), 2601);
    EXPECT_EQ(mdlSystem::GetGridTypeByID(QStringLiteral("Pub_CusGroup"), 5).toInt(), 260101);
    // The style's grid kind has the base type's columns, without the program being started again.
    FlexGrid base, style;
    mdlGridEx::InitGridByType(base, 2601, true, 0);
    mdlGridEx::InitGridByType(style, 260101, true, 0);
    // Two grids without columns would also be equal, so the base grid must have some before the
    // comparison says anything.
    ASSERT_GT(base.Cols(), 2);
    EXPECT_EQ(style.Cols(), base.Cols());
    // The same number of columns does not prove the same columns, so the keys are compared one by
    // one.
    for (int c = 0; c < base.Cols(); ++c)
        EXPECT_EQ(style.ColKey(c), base.ColKey(c)) << c;
    EXPECT_EQ(style.TextMatrix(0, style.ColIndex(u"Name")), base.TextMatrix(0, base.ColIndex(u"Name")));
}

// ---- the window's tabs ----

TEST_P(ListTabs, CustomerAddedShowsItsPagesAndKeepsItsRemark)
{
    auto w = open(2);
    EXPECT_FALSE(w->TabPropM->isVisible());
    EXPECT_EQ(captions(*w->TabPropEx), (QStringList{"详细资料", "往来单据", "附件", "备注"}));
    // Fills in and confirms the record dialog. It is armed before the command, because the dialog
    // is modal and the command returns only once it is closed.
    testkit::WhenModal<dlgInputEx>([](dlgInputEx *d) {
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("新客户"));
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    w->WinCmdMsg(1134);
    const qint64 id = data().Scalar(QStringLiteral("SELECT ID FROM Pub_Customer WHERE Name = '新客户'")).toLongLong();
    ASSERT_GT(id, 0);
    const int row = rowOf(*w->grdPage, id);
    ASSERT_GE(row, 0);
    w->grdPage->SetRow(row);
    // Both bills are stored before the bill page is opened. Types 48 and 41 both belong to a page
    // of type 48, so it has to show two rows.
    bill(1, 48, int(id), QStringLiteral("XS001"));
    bill(2, 41, int(id), QStringLiteral("XS002"));

    w->TabPropEx->setCurrentIndex(0);
    // TabPropEx is the strip of captions and TabProp holds the page for each kind. The captions 0
    // to 3 of this list therefore show the pages 4 to 7.
    EXPECT_EQ(w->TabProp->currentIndex(), 4);
    EXPECT_TRUE(w->txtDetail->toPlainText().contains(QStringLiteral("新客户"))) << w->txtDetail->toPlainText().toStdString();
    w->TabPropEx->setCurrentIndex(1);
    EXPECT_EQ(w->TabProp->currentIndex(), 5);
    EXPECT_EQ(w->grdProp->Rows() - w->grdProp->FixedRows(), 2);
    w->TabPropEx->setCurrentIndex(2);
    EXPECT_EQ(w->TabProp->currentIndex(), 6);
    EXPECT_EQ(w->attPanel->Table(), QStringLiteral("Pub_CustomerFJ"));
    EXPECT_EQ(w->attPanel->OwnerID(), id);
    w->TabPropEx->setCurrentIndex(3);
    EXPECT_EQ(w->TabProp->currentIndex(), 7);
    w->rtfProp->setFocus();
    w->rtfProp->setPlainText(QStringLiteral("月结三十天"));
    // The text was set from code, so the document is marked as changed by hand. The remark is then
    // stored when the field loses the focus, which the event below stands for; no button is
    // pressed.
    w->rtfProp->document()->setModified(true);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->rtfProp, &out);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Remark FROM Pub_Customer WHERE ID = ?"), {id}).toString(),
              QStringLiteral("月结三十天"));

    // Closing and opening again restores the query field, the group and the page.
    w->cmbField->setCurrentIndex(2);
    ASSERT_NE(w->treeGroup->Node(QStringLiteral("4K")), nullptr);
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("4K")));
    w->close();
    auto again = open(2, [](dlgCustomer &l) { l.SetShowNav(true); });
    // This is a new window object, so field 2, group 4 and page 3 can only come from what the
    // first window kept when it was closed.
    EXPECT_EQ(again->cmbField->currentIndex(), 2);
    EXPECT_EQ(again->mCurGroupIndex, 4);
    ASSERT_NE(again->treeGroup->SelectedItem(), nullptr);
    EXPECT_EQ(again->treeGroup->SelectedItem()->Text(), QStringLiteral("本地批发"));
    EXPECT_EQ(again->TabPropEx->currentIndex(), 3);
    EXPECT_EQ(again->TabProp->currentIndex(), 7);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("2601TabNav")).toInt(), 0);
}

// A payment added on a member's stored-value page shows in the member's row at once: the balance
// the save recounted, without reloading the list.
TEST_P(ListTabs, APaymentAddedOnAMembersPageShowsInItsRowAtOnce)
{
    exec(QStringLiteral("INSERT INTO Member (ID, GroupID, Code, Name, TotalJE) VALUES (1, 2, 'M001', '张三', 0), "
                        "(2, 2, 'M002', '李四', 0)"));
    // The program recounts the member's totals after every saved record.
    mdlRecords::RegisterRecordRollups();
    // The hook is registered for the whole program and not for this test. The guard removes it on
    // each way out, including an early return by an ASSERT.
    const auto unhook = qScopeGuard([] { mdlRecords::RemoveRecordSaveHook(QStringLiteral("rollups")); });
    auto w = open(3);
    const int row = rowOf(*w->grdPage, 1);
    ASSERT_GE(row, 0);
    w->grdPage->SetRow(row);
    // The page is found by its caption and not by a fixed index. indexOf gives -1 for a missing
    // caption, which the ASSERT catches.
    const int page = int(captions(*w->TabPropEx).indexOf(QStringLiteral("储值记录")));
    ASSERT_GE(page, 0);
    w->TabPropEx->setCurrentIndex(page);
    const int balance = w->grdPage->ColIndex(u"TotalJE");
    ASSERT_GE(balance, 0);
    EXPECT_EQ(vb::Val(w->grdPage->TextMatrix(row, balance)), 0);
    testkit::WhenModal<dlgInputEx>([](dlgInputEx *d) {
        d->SetFieldText(QStringLiteral("JFValue"), QStringLiteral("300"));
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
        // A dialog that could not save stays open and would hold the command below for ever, so
        // the failure is reported and the dialog closed from here.
        if (d->isVisible()) {
            ADD_FAILURE() << "not saved";
            d->reject();
        }
    });
    w->WinCmdMsg(1124);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT TotalJE FROM Member WHERE ID = 1")).toDouble(), 300);
    EXPECT_EQ(w->grdProp->Rows() - w->grdProp->FixedRows(), 1);
    // Compared as a number, so the way the cell formats the amount does not matter. The row index
    // is still the one from before, as the list is not loaded again.
    EXPECT_EQ(vb::Val(w->grdPage->TextMatrix(row, balance)), 300);
    EXPECT_EQ(vb::Val(w->grdPage->TextMatrix(rowOf(*w->grdPage, 2), balance)), 0) << "the other member's row stays";
}

// A member bill opened from the member's page of bills shows the member's grade, amount and
// points and is saved with the member and the grade; the member's other bills stay as they are.
TEST_P(ListTabs, AMemberBillFromTheMembersPageCarriesTheMemberAndGrade)
{
    RegisterBillWindows();
    exec(QStringLiteral("INSERT INTO Member (ID, GroupID, Code, Name, MemGrade, TotalJE, TotalJF) VALUES "
                        "(1, 2, 'M001', '张三', '金卡', 500, 120), (2, 2, 'M002', '李四', '普通', 0, 0)"));
    bill(1, 46, 1, QStringLiteral("HYJF001"), QStringLiteral("M001"), QStringLiteral("张三"));
    auto w = open(3);
    const int row = rowOf(*w->grdPage, 1);
    ASSERT_GE(row, 0);
    w->grdPage->SetRow(row);
    const int page = int(captions(*w->TabPropEx).indexOf(QStringLiteral("积分单据")));
    ASSERT_GE(page, 0);
    w->TabPropEx->setCurrentIndex(page);
    ASSERT_EQ(w->grdProp->Rows() - w->grdProp->FixedRows(), 1);
    QString shown, grade, saved;
    QStringList messages;
    int kind = 0;
    // Hides the fixture's member of the same name for the rest of this test, so the messages
    // gathered below are those of this object.
    ui::ScriptedDialogs dialogs;
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1)"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, GroupID, Code, Name, Unit, SalePrice) VALUES (1, 0, 'G01', '商品甲', '个', 10)"));
    testkit::WhenModal<dlgOrder>([&](dlgOrder *d) {
        // What the window shows is copied into local variables, because the checks run after it
        // has been closed.
        shown = d->Status().lblFlag->text();
        kind = d->Order() ? d->Order()->OrderType() : 0;
        grade = d->Order() ? d->Order()->MemGrade : QString();
        // The warehouse the points bill's goods would leave, as the clerk picks it.
        if (ControlItem *store = d->CtrlItems() ? d->CtrlItems()->GetItem(QStringLiteral("OutCK")) : nullptr)
            store->SetText(QStringLiteral("总仓"));
        // One goods line: the points of a sale.
        FlexGrid &g = *d->grdPage;
        d->TypeCell(g.FixedRows(), g.ColIndex(u"CLCode"), QStringLiteral("G01"));
        d->TypeCell(g.FixedRows(), g.ColIndex(u"Amount"), QStringLiteral("2"));
        d->ButtonClick(QStringLiteral("Save"));
        messages = dialogs.messages();
        // An ID above 0 means that the bill was stored. Otherwise the code stays empty, and the
        // ASSERT further down prints the messages that tell why.
        saved = d->Order() && d->Order()->ID > 0 ? d->Order()->Code : QString();
        d->close();
    });
    w->ProcProp(2);
    EXPECT_EQ(kind, 46);
    EXPECT_EQ(shown, QStringLiteral("客户：张三 等级:金卡 可用金额:500 可用积分:120"));
    EXPECT_EQ(grade, QStringLiteral("金卡"));
    ASSERT_FALSE(saved.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    // The member already has the bill HYJF001. A different code shows that a new bill was added
    // and the old one was not opened and overwritten.
    EXPECT_NE(saved, QStringLiteral("HYJF001"));
    auto rs = data().OpenRecordset(QStringLiteral("SELECT OrderType, ObjID, Customer, CustomerCode, MemGrade FROM JXC_IOCK WHERE Code = ?"),
                                   {saved});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->Text(QStringLiteral("OrderType")), QStringLiteral("46"));
    EXPECT_EQ(rs->Text(QStringLiteral("ObjID")), QStringLiteral("1"));
    EXPECT_EQ(rs->Text(QStringLiteral("Customer")), QStringLiteral("张三"));
    EXPECT_EQ(rs->Text(QStringLiteral("CustomerCode")), QStringLiteral("M001"));
    EXPECT_EQ(rs->Text(QStringLiteral("MemGrade")), QStringLiteral("金卡"));
    // The old bill was stored without a grade. It must not take over the 金卡 that went into the new
    // one.
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT MemGrade FROM JXC_IOCK WHERE Code = 'HYJF001'")).toString(), QString());
}

TEST_P(ListTabs, FileServerModeShowsTheRowsAndTheirGalleryAndWritesNothing)
{
    // The members copy the three global settings when the object is made, and the destructor
    // writes them back on each way out of the test, also after an ASSERT. It therefore has to be
    // created before the first setting is changed.
    struct Restore
    {
        int mode = glngImgSaveMode;
        int browse = glngImgBrowMode;
        QString server = gstrServerHTTP;
        ~Restore()
        {
            glngImgSaveMode = mode;
            glngImgBrowMode = browse;
            gstrServerHTTP = server;
        }
    } restore;
    gstrServerHTTP = QStringLiteral("files.local/");
    glngImgBrowMode = 2;
    customer(9, 2, QStringLiteral("C9"), QStringLiteral("九号"));
    exec(QStringLiteral("INSERT INTO Pub_CustomerFJ (ID, ObjID, FileName, FilePath, FileExt, FileLength) "
                        "VALUES (1, 9, 'front', 'docs', 'JPG', 10)"));
    auto w = open(2);
    // This command turns on file server mode, seen in glngImgSaveMode becoming 1. It is sent
    // before the attachment page is opened, so that the page comes up in that mode.
    w->WinCmdMsg(21);
    EXPECT_EQ(glngImgSaveMode, 1);
    const int row = rowOf(*w->grdPage, 9);
    ASSERT_GE(row, 0);
    w->grdPage->SetRow(row);
    w->TabPropEx->setCurrentIndex(2);
    // In this mode the grid of file rows is in front, the first of the inner tabs is hidden and
    // the attachment panel is out of sight.
    EXPECT_EQ(w->TabPropPic->currentWidget(), w->grdPropPic);
    EXPECT_FALSE(w->TabPropPic->isTabVisible(0));
    EXPECT_FALSE(w->attPanel->isVisibleTo(w.get()));
    EXPECT_EQ(w->grdPropPic->Rows() - w->grdPropPic->FixedRows(), 1);
    // The gallery is a local page that the web view is pointed at, so the test reads that file and
    // needs no server. The picture's address in it is put together from the server, FilePath,
    // FileName and FileExt of the row.
    QFile page(w->WebBrowser1->source().toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("http://files.local/docs/front.JPG")));

    // Nothing is written to the server or the rows: add says so, edit and delete want a row first.
    w->ProcProp(2);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件服务器模式不支持上传、更名或删除服务器上的文件，请在文件服务器上操作！"));
    // Row 0 is the header, so deleting first asks for a row. Only with a real row chosen does the
    // message about the mode appear: the row is checked before the mode.
    w->grdPropPic->SetRow(0);
    w->ProcProp(4);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要删除的行！"));
    w->grdPropPic->SetRow(1);
    w->ProcProp(4);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件服务器模式不支持上传、更名或删除服务器上的文件，请在文件服务器上操作！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CustomerFJ")), 1);
}

TEST_P(ListTabs, UpperStripGroupsThePagesAndBillPagesShowTheirLines)
{
    // A strip entry and its pages are joined by number: the TabData 50 of 资料 is the ObjID of the
    // page defined next. 空组 has no page of its own.
    sysExec(QStringLiteral("INSERT INTO TabPropM (ID, SoftID, OrderNo, TabCaption, TabVisible, TabData) VALUES "
                           "(1, 2, 1, '资料', 1, 50), (2, 2, 2, '空组', 1, 0)"));
    sysExec(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabCaption, TabData, GridType, GridChild, "
                           "HasToolBar, TableName, GridChildWidth, ControlType, OrderType) VALUES "
                           "(9101, 2, 50, 1, '出库单', 7, 2691, 2691, 1, 'JXC_IOCK', 2000, 5, 41)"));
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    bill(5, 41, 1, QStringLiteral("CK01"));
    // Two of the three lines belong to bill CK01. The third, for CK02, must not appear, so the
    // lower grid has to show 2 rows.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode) VALUES (1, 'CK01'), (2, 'CK01'), (3, 'CK02')"));
    auto w = open(2);
    EXPECT_TRUE(w->TabPropM->isVisibleTo(w.get()));
    EXPECT_EQ(captions(*w->TabPropEx), QStringList{"出库单"});
    ASSERT_EQ(w->grdProp->Rows() - w->grdProp->FixedRows(), 1);
    // Making a bill's row current is what fills the lower grid with the lines of that bill.
    w->grdProp->SetRow(w->grdProp->FixedRows());
    EXPECT_EQ(w->grdPropEx->Rows() - w->grdPropEx->FixedRows(), 2);
    // A group without pages empties the captions.
    w->TabPropM->setCurrentIndex(1);
    // The caption bar keeps a single tab without text; it does not end up with no tabs.
    EXPECT_EQ(captions(*w->TabPropEx), QStringList{QString()});
}

// "执行此计划" on a page of plans adds the record that carries out the chosen plan row: a repair
// for a maintenance plan, related to that row and owned by the list's current record.
TEST_P(ListTabs, CarryingOutAPlanAddsItsRecord)
{
    // The layout for kind 9202 is stored before the page that refers to it by GridType, and both
    // before the window is opened, so that the page has columns to show.
    sysExec(QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) "
                           "VALUES (9202, 'Equip_WXJH', '维修计划', 300, 1, 0, 0)"));
    sysExec(QStringLiteral(
        "INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, "
        "SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES "
        "(9202, 1, 'ID', '编号', '编号', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0), "
        "(9202, 2, 'Name', '计划', '计划', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0)"));
    sysExec(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabCaption, TabVisible, TabData, GridType, "
                           "HasToolBar, TableName, ControlType, OrderType) VALUES "
                           "(9103, 2, 0, 9, '维修计划', 1, 9, 9202, 1, 'Equip_WXJH', 5, 0)"));
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    exec(QStringLiteral("INSERT INTO Equip_WXJH (ID, ObjID, Name) VALUES (31, 1, '季度保养')"));
    RecordedObjectAdds adds;
    QList<mdlNav::ObjectAddArgs> &opened = adds.opened;
    auto w = open(2);
    w->grdPage->SetRow(rowOf(*w->grdPage, 1));
    const int page = int(captions(*w->TabPropEx).indexOf(QStringLiteral("维修计划")));
    ASSERT_GE(page, 0);
    w->TabPropEx->setCurrentIndex(page);
    FlexGrid &g = *w->grdProp;
    ASSERT_EQ(g.Rows() - g.FixedRows(), 1);
    // The plan to carry out is the current row of the page's grid, and the owner is the current
    // row of the main grid. Both have to be set before the command is sent.
    g.SetRow(g.FixedRows());
    EXPECT_TRUE(w->CommandAvailable(1044));
    w->WinCmdMsg(1044);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].OperType, 2);
    EXPECT_EQ(opened[0].GridKind, 6003);
    EXPECT_EQ(opened[0].Table, QStringLiteral("Equip_WX"));
    // The two IDs have different tasks: RelatedID 31 is the plan that is carried out, ParentID 1
    // the customer who owns it. The record goes to Equip_WX, while the plan stays in Equip_WXJH.
    EXPECT_EQ(opened[0].RelatedID, 31);
    EXPECT_EQ(opened[0].ParentID, 1);
    // The new record is told whose plan it carries out.
    EXPECT_TRUE(opened[0].Detail.contains(QStringLiteral("甲"))) << opened[0].Detail.toStdString();
}

TEST_P(ListTabs, RelationPagesWriteEditedCellsToTheirRow)
{
    sysExec(QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) "
                           "VALUES (9201, 'CRM_RelInfo', '联系记录', 300, 1, 0, 0)"));
    // EditType decides which cells open later on: RelContent and NextRelDate are marked tpEdit, ID
    // and RelMan tpRead.
    sysExec(QStringLiteral(
        "INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, "
        "SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES "
        "(9201, 1, 'ID', '编号', '编号', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0), "
        "(9201, 2, 'RelContent', '内容', '内容', 2000, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0), "
        "(9201, 3, 'NextRelDate', '下次联系', '下次联系', 1100, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0), "
        "(9201, 4, 'RelMan', '联系人', '联系人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0)"));
    sysExec(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabCaption, TabVisible, TabData, GridType, "
                           "HasToolBar, TableName, ControlType, OrderType) VALUES "
                           "(9102, 2, 0, 9, '联系记录', 1, 9, 9201, 1, 'CRM_RelInfo', 5, 0)"));
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    // Record 8 belongs to another customer. It must not appear on the page and must keep its text
    // when record 7 is edited.
    exec(QStringLiteral("INSERT INTO CRM_RelInfo (ID, ObjID, RelContent, RelMan) VALUES (7, 1, '首次拜访', '张三'), (8, 2, '其他', '李四')"));
    bill(1, 48, 1, QStringLiteral("XS01"));
    auto w = open(2);
    w->grdPage->SetRow(rowOf(*w->grdPage, 1));
    w->TabPropEx->setCurrentIndex(4);
    FlexGrid &g = *w->grdProp;
    ASSERT_EQ(g.Rows() - g.FixedRows(), 1);
    const int row = g.FixedRows();
    g.SetRow(row);
    // Returns whether the cell opened. When it did, the editor is still open afterwards, and the
    // text is then given with type.
    auto edit = [&](const char16_t *key) {
        g.SetCol(g.ColIndex(key));
        g.EditCell();
        return g.IsEditing();
    };
    auto stored = [this](const char *column) {
        return data().Scalar(QStringLiteral("SELECT %1 FROM CRM_RelInfo WHERE ID = 7").arg(QLatin1String(column)));
    };
    // Only the cells the page layout marks editable open; never the ID.
    EXPECT_FALSE(edit(u"ID"));
    EXPECT_FALSE(edit(u"RelMan"));
    ASSERT_TRUE(edit(u"RelContent"));
    type(g, QStringLiteral("回访'满意"));
    EXPECT_EQ(stored("RelContent").toString(), QStringLiteral("回访'满意"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT RelContent FROM CRM_RelInfo WHERE ID = 8")).toString(), QStringLiteral("其他"));
    // A date column refuses what is not a date and stays in edit; a date is stored as one.
    ASSERT_TRUE(edit(u"NextRelDate"));
    type(g, QStringLiteral("abc"));
    // The refused text leaves the editor open, so the next text goes into the same editor without
    // opening the cell again. That holds only as long as the refusal does not end the edit.
    EXPECT_TRUE(g.IsEditing());
    EXPECT_TRUE(stored("NextRelDate").isNull());
    type(g, QStringLiteral("2026-12-20"));
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(stored("NextRelDate").toDate(), QDate(2026, 12, 20));
    // A refused statement restores the cell and says why.
    failOn(QStringLiteral("CRM_RelInfo"), QStringLiteral("UPDATE"));
    ASSERT_TRUE(edit(u"RelContent"));
    type(g, QStringLiteral("丢失"));
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"RelContent")), QStringLiteral("回访'满意"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("refused by test")));
    // Without operation 3 on the page nothing opens.
    perm(19201, QStringLiteral("AA"));
    EXPECT_FALSE(edit(u"RelContent"));
    // Other pages stay read-only.
    w->TabPropEx->setCurrentIndex(1);
    ASSERT_EQ(g.Rows() - g.FixedRows(), 1);
    // The row is a real bill, so the closed cell below is due to the page being read-only and not
    // to a missing row.
    g.SetRow(g.FixedRows());
    EXPECT_FALSE(edit(u"Code"));
}

TEST_P(ListTabs, TheCommonPageKeepsThePhotoInATableOfItsOwn)
{
    // The page has ControlType 2 and names no table, yet the photo is expected in RS_EmployeePic,
    // a table of its own beside the list's RS_Employee.
    sysExec(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabCaption, TabVisible, TabData, GridType, "
                           "HasToolBar, TableName, ControlType, OrderType) VALUES "
                           "(9103, 7, 0, 9, '照片', 1, 0, 0, 0, '', 2, 0)"));
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, Code, Name) VALUES (3, 0, 'E3', '员工'), (4, 0, 'E4', '员工乙')"));
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    // A small picture is made on the spot in a temporary folder, so the test needs no file of its
    // own.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString chosen = QDir(sources.path()).filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(img.save(chosen));

    auto w = open(7, [](dlgCustomer &l) { l.SetShowNav(false); });
    ASSERT_GE(rowOf(*w->grdPage, 3), 0);
    w->grdPage->SetRow(rowOf(*w->grdPage, 3));
    // The added page has a high order number and so comes last, whatever number of pages the list
    // already has.
    w->TabPropEx->setCurrentIndex(w->TabPropEx->count() - 1);
    EXPECT_EQ(w->TabProp->currentIndex(), 2);
    EXPECT_TRUE(w->picPhoto->pixmap().isNull());
    dialogs.answerFile(chosen);
    w->tbrProp_ButtonClick(QStringLiteral("Open"));
    // One picture row for employee 3 and still two employees: the photo must not be written by
    // adding or replacing a record of the list.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RS_EmployeePic WHERE ObjID = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RS_Employee")), 2);
    EXPECT_FALSE(w->picPhoto->pixmap().isNull());
    // A second picture replaces the first; the other record keeps none.
    dialogs.answerFile(chosen);
    w->tbrProp_ButtonClick(QStringLiteral("Open"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RS_EmployeePic")), 1);

    // The page shows the record's stored photo and previews its file.
    w->grdPage->SetRow(rowOf(*w->grdPage, 4));
    // Employee 4 has no photo, so the picture of employee 3 has to disappear and must not stay
    // from the row before.
    EXPECT_TRUE(w->picPhoto->pixmap().isNull());
    w->grdPage->SetRow(rowOf(*w->grdPage, 3));
    EXPECT_FALSE(w->picPhoto->pixmap().isNull());
    // The picture also carries the path of the file it is shown from. The preview needs that file
    // on disk, and the test only looks at the recorded request to open it.
    const QString path = w->picPhoto->property("path").toString();
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    w->tbrProp_ButtonClick(QStringLiteral("Preview"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, ui::DialogKind::Shell);
}

TEST_P(ListTabs, PageCommandsNeedAMainRowAndCopyToTheSelectedRecords)
{
    auto w = open(3);
    // Removes all data rows from the grid, so there is no current member for the page command to
    // work on.
    w->grdPage->SetRows(w->grdPage->FixedRows());
    w->TabPropEx->setCurrentIndex(1);
    w->WinCmdMsg(1124);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有选择主表内容！"));
    w->close();

    for (int i = 1; i <= 4; ++i)
        exec(QStringLiteral("INSERT INTO Member (ID, GroupID, Code, Name) VALUES (?, 2, ?, ?)"), {i, QStringLiteral("M%1").arg(i),
                                                                                                 QStringLiteral("会员%1").arg(i)});
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, Code) VALUES (?, 1, ?)"), {i, QStringLiteral("P%1").arg(i)});
    auto m = open(3);
    m->grdPage->SetRow(rowOf(*m->grdPage, 1));
    m->TabPropEx->setCurrentIndex(1);
    ASSERT_EQ(m->grdProp->Rows() - m->grdProp->FixedRows(), 3);
    // Two selections are needed: the rows of the page say what is copied, the rows of the main
    // grid say to whom. All three payments and all four members are chosen.
    m->grdProp->Select(m->grdProp->FixedRows(), 1, m->grdProp->Rows() - 1, 1);
    m->grdPage->Select(m->grdPage->FixedRows(), 1, m->grdPage->Rows() - 1, 1);
    m->WinCmdMsg(14);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("拷贝成功!"));
    // Member 1 is the source and is passed over, so 3 payments for 3 other members add 9 to the 3
    // that were there, which makes 12.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Mem_Pay")), 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Mem_Pay WHERE ObjID = 1")), 3);
    // Deleting tab rows runs the member's roll-up in the same transaction.
    m->grdProp->Select(m->grdProp->FixedRows(), 1);
    m->grdProp->SetRow(m->grdProp->FixedRows());
    dialogs.answerMessage(ui::vbYes);
    m->WinCmdMsg(1126);
    // One of member 1's three payments was chosen, so two are left. The answer to the question was
    // queued before the command.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Mem_Pay WHERE ObjID = 1")), 2);
}

TEST_P(ListTabs, ARecordWithBillsIsNotDeleted)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    customer(2, 2, QStringLiteral("C2"), QStringLiteral("乙"));
    customer(3, 2, QStringLiteral("C3"), QStringLiteral("丙"));
    bill(1, 41, 1, QStringLiteral("XS01"));
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode) VALUES (1, 'XS01')"));
    // Bills by the partner's code and name count as well as by owner.
    bill(2, 44, 0, QStringLiteral("XS02"), QStringLiteral("C2"), QStringLiteral("乙"));
    // A supplier's bill whose owner ID happens to be customer 3's is not customer 3's.
    bill(3, 31, 3, QStringLiteral("CG01"));
    auto w = open(2);
    struct Case {
        qint64 id;
        const char *name;
    };
    // Customer 1 is held by a bill with its owner ID, customer 2 by a bill that only carries the
    // code and name. Both ways have to stop the deletion.
    for (const Case &c : {Case{1, "甲"}, Case{2, "乙"}}) {
        SCOPED_TRACE(c.id);
        const int row = rowOf(*w->grdPage, c.id);
        ASSERT_GE(row, 0);
        // The row is selected and made current, so the command sees the same record whichever of
        // the two it goes by.
        w->grdPage->Select(row, 1);
        w->grdPage->SetRow(row);
        w->WinCmdMsg(1137);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("[%1]在“往来单据”中已有单据，不能删除！").arg(QString::fromUtf8(c.name)));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE ID = ?"), {c.id}), 1);
    }
    // Several rows: one with bills keeps them all.
    w->grdPage->Select(rowOf(*w->grdPage, 1), 1, rowOf(*w->grdPage, 3), 1);
    // Customer 3 could be deleted alone, but the rows 1 to 3 are treated as one request, so all
    // three stay. Bills and bill lines are counted too, since a deletion that stopped halfway
    // might have taken some of them.
    w->WinCmdMsg(1137);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB")), 1);

    // A record without bills goes; the supplier's bill stays.
    const int row = rowOf(*w->grdPage, 3);
    w->grdPage->Select(row, 1);
    w->grdPage->SetRow(row);
    dialogs.answerMessage(ui::vbYes);
    w->WinCmdMsg(1137);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE ID = 3")), 0);
    // The supplier's bill has 3 as its owner, the number of the deleted customer. A clean-up that
    // looked at the number alone and not at the bill type would have removed it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE ID = 3")), 1);
}

TEST_P(ListTabs, EmailNeedsAddresses)
{
    customer(1, 2, QStringLiteral("C1"), QStringLiteral("甲"));
    customer(2, 2, QStringLiteral("C2"), QStringLiteral("乙"));
    auto w = open(2);
    // All rows are selected and none has an address, so the command has to stop with its message.
    w->grdPage->Select(w->grdPage->FixedRows(), 1, w->grdPage->Rows() - 1, 1);
    w->WinCmdMsg(1149);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("在选定的用户中没有Email，请重新选择！"));
    // Empty entries are skipped and leave no gap, so the result has one semicolon between two
    // addresses and not two.
    EXPECT_EQ(mdlListEdit::MailAddresses({QStringLiteral("a@x.cn"), QString(), QStringLiteral("b@y.cn")}),
              QStringLiteral("a@x.cn;b@y.cn"));
}

TEST_P(ListTabs, ScrappingCopiesTheSavedAssetOnce)
{
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, OriginValue, BuyDate) VALUES (7, 'EQ7', '车床', 12000, ?)"),
         {QDateTime(QDate(2020, 3, 1), QTime(0, 0))});
    QString error;
    ASSERT_TRUE(mdlListEdit::CopyToEquipBF(data(), 7, &error)) << error.toStdString();
    // The name is changed between the two copies. One row with the new name shows that the second
    // copy replaced the first; it was neither added beside it nor skipped.
    exec(QStringLiteral("UPDATE EquipMent SET Name = '旧车床' WHERE ID = 7"));
    ASSERT_TRUE(mdlListEdit::CopyToEquipBF(data(), 7, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Equip_BF WHERE ID = 7")), 1);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Name FROM Equip_BF WHERE ID = 7")).toString(), QStringLiteral("旧车床"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT OriginValue FROM Equip_BF WHERE ID = 7")).toDouble(), 12000.0);
    // There is no asset 99, so there is nothing to copy and the call reports false.
    EXPECT_FALSE(mdlListEdit::CopyToEquipBF(data(), 99, &error));

    // In the window: no current asset asks for one; a cancelled form writes nothing.
    exec(QStringLiteral("DELETE FROM Equip_BF"));
    // An asset list on the scrapping kind's own definition, with a layout of its own.
    sysExec(QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows) VALUES (5010, 'EquipMent', '资产', 300, 1)"));
    sysExec(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, Width, DataType, IsHidden) VALUES "
                           "(5010, 1, 'ID', 'ID', 600, 3, 1), (5010, 2, 'Code', '编码', 1000, 8, 0), (5010, 3, 'Name', '名称', 1000, 8, 0)"));
    // The grid layouts are held in memory. Rows added to GridDisp count only after the collection
    // has been emptied and read in again, and that has to happen before the list is opened.
    mdlGridEx::gcolGridDisp().clear();
    mdlGridEx::InitGridDispFromDB();
    int saved = 2;
    int asked = 0;
    // Takes the place of the scrapping form. `saved` is read by reference on each call, so
    // changing it later changes the answer: 2 is the cancelled form, 1 the one that was saved.
    mdlList::Services().ScrapForm = [&](ListWindow &, qint64 id) {
        EXPECT_EQ(id, 7);
        ++asked;
        return saved;
    };
    auto w = std::make_unique<dlgCustomer>();
    w->InitEx(5010, QStringLiteral("DBTblList"), nullptr);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->GetTableName(), QStringLiteral("EquipMent"));
    EXPECT_TRUE(w->CommandAvailable(1151));
    // Takes the data rows away so that no asset is current. LoadData brings them back after the
    // message has been checked.
    w->grdPage->SetRows(w->grdPage->FixedRows());
    w->WinCmdMsg(1151);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要报废的资产设备！"));
    w->LoadData({}, 0);
    w->grdPage->SetRow(rowOf(*w->grdPage, 7));
    w->WinCmdMsg(1151);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Equip_BF")), 0);
    saved = 1;
    // Sent twice on purpose: scrapping the same asset again must leave one copy and not two.
    w->WinCmdMsg(1151);
    w->WinCmdMsg(1151);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Equip_BF WHERE ID = 7")), 1);

    // A refused insert keeps the earlier copy.
    failOn(QStringLiteral("Equip_BF"), QStringLiteral("INSERT"));
    // A copy already exists at this point. The call must not leave the table without it when the
    // insert is refused, so removing the old row and inserting the new one have to stand or fall
    // together.
    EXPECT_FALSE(mdlListEdit::CopyToEquipBF(data(), 7, &error));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Equip_BF WHERE ID = 7")), 1);
}

// Tests written with TEST_P run only for the parameters of an instantiation, so without this line
// none of the ListTabs tests would be run.
INSTANTIATE_ENGINES(ListTabs);

} // namespace
