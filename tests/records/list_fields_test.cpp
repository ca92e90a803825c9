// The list window's field page on fresh template databases, both engines: the record type's entry
// fields show the current record, "修改" stores what was changed in one transaction, and "设计"
// opens the style designer on the list's record type.

#include "records/record_ops_fixture.h"

#include "designers/dlg_db_style.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "lists/dlg_customer.h"
#include "shell/list_services.h"
#include "testkit/when_modal.h"
#include "shell/nav_registry.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Opens the customer list on a page of entry fields and checks what the fields show, what a save
// writes and who may save or design. The fixture adds the page definition and two customers before
// a window exists; the tests then move the main grid's row, read or fill the fields through
// mCtrlItems, send the save command and read the table back. The field helpers need the page to
// have been opened with showFields first, because that is what builds the fields. Rights and the
// database refusal are set only after the page is up, so they meet the save and not the opening.
class ListFields : public RecordOpsTest
{
protected:
    void SetUp() override
    {
        RecordOpsTest::SetUp();
        // An ASSERT or a skip in the base set-up leaves only that function, so this check is what
        // keeps the inserts below from running on a database that was not prepared.
        if (HasFatalFailure() || IsSkipped())
            return;
        // A page of the record's entry fields on the customer list, after its four pages.
        sysExec(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabCaption, TabVisible, TabData, GridType, "
                               "HasToolBar, TableName, ControlType, OrderType) VALUES "
                               "(9301, 2, 0, 9, '基本资料', 1, 0, 2601, 1, 'Pub_Customer', 0, 0)"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, OrderNo, Code, Name, Phone, LinkMan) VALUES "
                            "(1, 2, 1, 'C1', '甲', '111', '张三'), (2, 4, 2, 'C2', '乙', '222', '李四')"));
    }
    void TearDown() override
    {
        // Done for each test, so a factory registered by a test that stopped at an ASSERT does not
        // reach the next one.
        mdlNav::UnregisterWindow(QStringLiteral("dlgDBStyle"));
        RecordOpsTest::TearDown();
    }
    // Opens the field page on record `id`.
    static void showFields(dlgCustomer &w, qint64 id)
    {
        // The row comes first, so the page opens on the wanted record. Index 4 is the page added
        // in SetUp, behind the four pages 0 to 3.
        w.grdPage->SetRow(rowOf(*w.grdPage, id));
        w.TabPropEx->setCurrentIndex(4);
    }
    static QString field(const dlgCustomer &w, const char *name)
    {
        const ControlItem *item = w.mCtrlItems ? w.mCtrlItems->GetItem(QString::fromLatin1(name)) : nullptr;
        return item ? item->Text() : QStringLiteral("<none>");
    }
    static void setField(dlgCustomer &w, const char *name, const QString &text)
    {
        // mCtrlItems must not be null here, so the tests assert it before they call this. The
        // ASSERT below ends only this helper; the calling test goes on.
        ControlItem *item = w.mCtrlItems->GetItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->SetText(text);
    }
    QVariant stored(const char *column, int id)
    {
        // A column name cannot be bound, so it is put into the text and only the ID is a value.
        // Pass fixed names.
        return data().Scalar(QStringLiteral("SELECT %1 FROM Pub_Customer WHERE ID = ?").arg(QLatin1String(column)), {id});
    }
};

TEST_P(ListFields, ThePageShowsTheCurrentRecordInItsEntryFields)
{
    auto w = open(2);
    showFields(*w, 1);
    // The page definition has ControlType 0, and TabProp shows the page with that index.
    EXPECT_EQ(w->TabProp->currentIndex(), 0);
    ASSERT_NE(w->mCtrlItems, nullptr);
    EXPECT_EQ(field(*w, "Name"), QStringLiteral("甲"));
    EXPECT_EQ(field(*w, "Phone"), QStringLiteral("111"));
    ControlItem *group = w->mCtrlItems->GetItem(QStringLiteral("GroupID"));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->cmbBox, nullptr);
    // The combo box carries the group's ID as item data, so the ID is compared and not the
    // caption.
    EXPECT_EQ(group->cmbBox->currentData().toInt(), 2);
    // The page follows the main grid's row; the fields are built once.
    ControlItems *items = w->mCtrlItems;
    // Only the row moves here. `group`, fetched above, is used again below, which works only while
    // the fields are not rebuilt.
    w->grdPage->SetRow(rowOf(*w->grdPage, 2));
    EXPECT_EQ(w->mCtrlItems, items);
    EXPECT_EQ(field(*w, "Name"), QStringLiteral("乙"));
    EXPECT_EQ(field(*w, "LinkMan"), QStringLiteral("李四"));
    EXPECT_EQ(group->cmbBox->currentData().toInt(), 4);
    // The page offers "修改" and, with a designer, "设计".
    auto visible = [&](const char *key) {
        // The button's key is its object name. A button that is not there counts as not visible.
        QAction *a = w->tbrPropEx->findChild<QAction *>(QString::fromLatin1(key));
        return a && a->isVisible();
    };
    EXPECT_TRUE(visible("Edit"));
    EXPECT_FALSE(visible("Add"));
    EXPECT_FALSE(visible("Delete"));
}

TEST_P(ListFields, EditStoresTheChangedFieldsOfTheCurrentRecordOnly)
{
    auto w = open(2);
    showFields(*w, 1);
    ASSERT_NE(w->mCtrlItems, nullptr);
    setField(*w, "Phone", QStringLiteral("0571-888"));
    setField(*w, "LinkMan", QStringLiteral("王'五"));
    w->WinCmdMsg(1125);
    EXPECT_EQ(stored("Phone", 1).toString(), QStringLiteral("0571-888"));
    EXPECT_EQ(stored("LinkMan", 1).toString(), QStringLiteral("王'五"));
    EXPECT_EQ(stored("Name", 1).toString(), QStringLiteral("甲"));
    EXPECT_EQ(stored("GroupID", 1).toInt(), 2);
    EXPECT_EQ(stored("Phone", 2).toString(), QStringLiteral("222"));
    // The grid row shows what was stored.
    const int row = rowOf(*w->grdPage, 1);
    const int phone = w->grdPage->ColIndex(u"Phone");
    if (phone >= 0)
        EXPECT_EQ(w->grdPage->TextMatrix(row, phone), QStringLiteral("0571-888"));

    // A group the field's list lacks (outside the list, say) is kept, not stored as none.
    exec(QStringLiteral("UPDATE Pub_Customer SET GroupID = 999 WHERE ID = 2"));
    // The move from record 1 to record 2 comes after the update, so the fields are filled when the
    // stored group is already 999.
    showFields(*w, 2);
    w->grdPage->SetRow(rowOf(*w->grdPage, 2));
    setField(*w, "Phone", QStringLiteral("333"));
    w->WinCmdMsg(1125);
    EXPECT_EQ(stored("Phone", 2).toString(), QStringLiteral("333"));
    EXPECT_EQ(stored("GroupID", 2).toInt(), 999);
}

TEST_P(ListFields, ARefusedSaveWritesNothingAndSaysWhy)
{
    auto w = open(2);
    showFields(*w, 1);
    ASSERT_NE(w->mCtrlItems, nullptr);
    failOn(QStringLiteral("Pub_Customer"), QStringLiteral("UPDATE"));
    setField(*w, "Phone", QStringLiteral("999"));
    w->WinCmdMsg(1125);
    EXPECT_EQ(stored("Phone", 1).toString(), QStringLiteral("111"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("refused by test"))) << dialogs.lastMessage().toStdString();
}

TEST_P(ListFields, EditNeedsTheListsEditRight)
{
    auto w = open(2);
    showFields(*w, 1);
    ASSERT_NE(w->mCtrlItems, nullptr);
    perm(1242, QStringLiteral("AA"));
    // Each position of the permission string stands for one operation: "AA" reaches operations 1
    // and 2, and saving needs the third.
    setField(*w, "Phone", QStringLiteral("999"));
    w->WinCmdMsg(1125);
    EXPECT_EQ(stored("Phone", 1).toString(), QStringLiteral("111"));
    EXPECT_FALSE(dialogs.lastMessage().isEmpty());
}

TEST_P(ListFields, DesignOpensTheDesignerOnTheRecordTypeOfTheListOrThePage)
{
    QList<int> opened;
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new dlgDBStyle(owner); });
    auto closeOn = [&opened] {
        // Has to be armed before the designer is opened: a modal window holds the opening call
        // until it is closed, so nothing after that call could close it.
        testkit::WhenModal<dlgDBStyle>([&opened](dlgDBStyle *d) {
            opened << d->GetSelObj();
            d->tbrToolBar_ButtonClick(QStringLiteral("Close"));
        });
    };
    auto w = open(2);
    QAction *top = w->ToolButton(QStringLiteral("Design"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isEnabled());
    closeOn();
    w->tbrTop_ButtonClick(QStringLiteral("Design"));
    showFields(*w, 1);
    QAction *page = w->tbrPropEx->findChild<QAction *>(QStringLiteral("Design"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    closeOn();
    page->trigger();
    EXPECT_EQ(opened, (QList<int>{2601, 2601}));
    // Without operation 6 on the list the designer stays shut.
    perm(1242, QStringLiteral("AAAAA"));
    // closeOn is not armed this time, and the count staying at 2 shows that no designer came up.
    w->tbrTop_ButtonClick(QStringLiteral("Design"));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("您没有权限执行此项操作，需要获得相应的操作执行权限！"));
}

} // namespace

INSTANTIATE_ENGINES(ListFields);
