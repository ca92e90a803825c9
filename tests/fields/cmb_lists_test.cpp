// Drop-down lists filled from a field name: fixed lists, warehouses by the user's rights, and
// dictionaries of the account set.
#include "fields_fixture.h"

#include "fields/cmb_lists.h"
#include "fields/list_codes.h"
#include "core/mdl_reg.h"
#include "platform/sys/clock.h"

namespace {

class CmbLists : public FieldsTest
{
};

TEST_P(CmbLists, FixedLists)
{
    struct Case
    {
        QString field;
        int context;
        std::vector<Item> items;
        int selected;
    };
    // Each Item pairs an entry's text with its item data, and selected is the index expected after
    // the fill, -1 for none. For ZCIOType the -1 beside 出库 is therefore data, while the last -1 is
    // an index. Data need not be unique: three of the action entries share 2, so it cannot always
    // tell entries apart.
    const std::vector<Case> cases{
        {QStringLiteral("agioflag"), 0, {{QStringLiteral("1 不启用打折"), 0}, {QStringLiteral("0 启用打折"), 1}}, 0},
        {QStringLiteral("ZCIOType"), 0, {{QStringLiteral("出库"), -1}, {QStringLiteral("入库"), 1}}, -1},
        {QStringLiteral("PeriodUnit"), 6060, {{QStringLiteral("小时"), 0}, {QStringLiteral("公里"), 0}}, 0},
        {QStringLiteral("mtltype"), 0,
         {{QStringLiteral("一般商品类"), 0}, {QStringLiteral("菜品类(经营性)"), 3}, {QStringLiteral("费用类"), 7}}, 0},
        {QStringLiteral("action"), 0,
         {{QStringLiteral("Login"), 1}, {QStringLiteral("增加操作"), 2}, {QStringLiteral("修改操作"), 2}, {QStringLiteral("删除操作"), 2}}, -1},
    };
    for (const Case &c : cases) {
        // A new combo box for each case keeps entries, selection and the Tag property from
        // carrying over.
        QComboBox cmb;
        mdlSystem::LoadCmbList(&cmb, c.field, true, c.context);
        EXPECT_EQ(itemsOf(cmb), c.items) << c.field.toStdString();
        EXPECT_EQ(cmb.currentIndex(), c.selected) << c.field.toStdString();
        EXPECT_FALSE(cmb.property("Tag").isValid()) << c.field.toStdString(); // no dictionary of that code
    }

    // The context decides the list: the same field that gave two entries under 6060 gives five
    // under 0, with 日 selected.
    QComboBox period;
    mdlSystem::LoadCmbList(&period, QStringLiteral("periodunit"), true, 0);
    EXPECT_EQ(period.count(), 5);
    EXPECT_EQ(period.currentText(), QStringLiteral("日"));

    // The A and B variants and every casing must give the same list. Hours run from 0 to 24
    // inclusive, which makes 25 entries, and the item data is the hour itself.
    for (const QString &name : {QStringLiteral("pointtimeb"), QStringLiteral("PointTimeB"), QStringLiteral("POINTTIMEA")}) {
        QComboBox hours;
        mdlSystem::LoadCmbList(&hours, name, true, 0);
        ASSERT_EQ(hours.count(), 25) << name.toStdString();
        EXPECT_EQ(itemsOf(hours).front(), (Item{QStringLiteral("00:00:00"), 0}));
        EXPECT_EQ(itemsOf(hours).back(), (Item{QStringLiteral("24:00:00"), 24}));
        EXPECT_EQ(hours.currentIndex(), -1);
    }

    // The year list starts at the current year, so the clock is fixed to allow literal values:
    // 2026 to 2038 inclusive is 13 entries.
    vb::FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QComboBox years;
    mdlSystem::LoadCmbList(&years, QStringLiteral("TJYear"), true, 0);
    ASSERT_EQ(years.count(), 13);
    EXPECT_EQ(itemsOf(years).front(), (Item{QStringLiteral("2026"), 2026}));
    EXPECT_EQ(itemsOf(years).back(), (Item{QStringLiteral("2038"), 2038}));
}

TEST_P(CmbLists, FixedListFollowedByDictionaryAndOldFirstEntrySelected)
{
    // The code is stored in lower case but the list is asked for as JCFlag, so the lookup has to
    // get past the difference in case.
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, OrderNo) VALUES (90, 'jcflag', 'x', 90)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (900, 90, '表扬', 1)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (901, 90, '警告', 2)"));
    QComboBox cmb;
    cmb.addItem(QStringLiteral("所有"));
    // Qt selects the first entry added to an empty combo box. The selection is cleared so that the
    // index 0 checked below can only come from the fill.
    cmb.setCurrentIndex(-1);
    mdlSystem::LoadCmbList(&cmb, QStringLiteral("JCFlag"), false, 0);
    // With false as the third argument the entry already there stays in front. The fixed entries
    // follow with data 1, -1 and -2, then the dictionary rows in OrderNo order with their IDs 900
    // and 901 as data. Tag holds the ID of the dictionary, 90.
    const std::vector<Item> expected{{QStringLiteral("所有"), 0},   {QStringLiteral("奖励"), 1},   {QStringLiteral("惩罚"), -1},
                                     {QStringLiteral("请假"), -2},  {QStringLiteral("表扬"), 900}, {QStringLiteral("警告"), 901}};
    EXPECT_EQ(itemsOf(cmb), expected);
    EXPECT_EQ(cmb.currentIndex(), 0);
    EXPECT_EQ(cmb.property("Tag").toString(), QStringLiteral("90"));
}

TEST_P(CmbLists, Dictionaries)
{
    struct Case
    {
        QString field;
        int context;
        std::vector<Item> items;
        int selected;
        // An empty string also matches a Tag that was never set, because an invalid QVariant
        // converts to an empty string. The "0" expected for LinkMan is a Tag that was set.
        QString tag;
    };
    const std::vector<Case> cases{
        // shared list code, first entry selected
        {QStringLiteral("SKMode"), 0,
         {{QStringLiteral("现金"), 10}, {QStringLiteral("银行转帐"), 11}, {QStringLiteral("支票"), 12}}, 0, QStringLiteral("83")},
        {QStringLiteral("sfkmode"), 0,
         {{QStringLiteral("现金"), 10}, {QStringLiteral("银行转帐"), 11}, {QStringLiteral("支票"), 12}}, 0, QStringLiteral("83")},
        {QStringLiteral("IDClass"), 0, {{QStringLiteral("身份证"), 13}, {QStringLiteral("护照"), 14}}, -1, QStringLiteral("6")},
        // item data from Data
        {QStringLiteral("MemCertType"), 0,
         {{QStringLiteral("身份证"), 1}, {QStringLiteral("护照"), 2}, {QStringLiteral("驾驶证"), 3}}, -1, QStringLiteral("12")},
        // the bill's in/out type picks the kinds; a query fill restores the remembered entry (none: 0)
        {QStringLiteral("ChangeType"), -1, {{QStringLiteral("盘亏出库"), 24}, {QStringLiteral("其他出库"), 25}}, 0, QString()},
        // "LinkMan" is its own dictionary, not that of "bgman"
        {QStringLiteral("LinkMan"), 0, {}, -1, QStringLiteral("0")},
        // a name with neither a source nor a dictionary
        {QStringLiteral("NoSuchField"), 0, {}, -1, QString()},
        // a quote in a name is only a value
        {QStringLiteral("x' OR '1'='1"), 0, {}, -1, QString()},
    };
    for (const Case &c : cases) {
        QComboBox cmb;
        // The old entry must be gone after the fill, even for the names that yield no entries at
        // all.
        cmb.addItem(QStringLiteral("old"));
        mdlSystem::LoadCmbList(&cmb, c.field, true, c.context);
        EXPECT_EQ(itemsOf(cmb), c.items) << c.field.toStdString();
        EXPECT_EQ(cmb.currentIndex(), c.selected) << c.field.toStdString();
        EXPECT_EQ(cmb.property("Tag").toString(), c.tag) << c.field.toStdString();
    }

    QComboBox all;
    // Context 0 lifts the in/out filter: four kinds are listed, where -1 gave only the two
    // outgoing ones.
    mdlSystem::LoadCmbList(&all, QStringLiteral("changetype"), true, 0);
    EXPECT_EQ(all.count(), 4);
    mdlSystem::LoadCmbList(nullptr, QStringLiteral("unit")); // no control: nothing happens
}

TEST_P(CmbLists, WarehousesFollowTheUsersRights)
{
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1)"));
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (2, '门店', 2)"));
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (3, '北仓', 3)"));
    addUser(30, QStringLiteral("clerk"));
    // Both user IDs are set to the clerk's 30, the same ID that the permission rows below are
    // written for.
    glngUserID = 30;
    glngPermUserID = 30;
    gstrUserName = QStringLiteral("clerk");

    const std::vector<Item> all{{QStringLiteral("总仓"), 1}, {QStringLiteral("门店"), 2}, {QStringLiteral("北仓"), 3}};
    const std::vector<Item> limited{{QStringLiteral("总仓"), 1}, {QStringLiteral("北仓"), 3}};
    for (const QString &field : {QStringLiteral("inck"), QStringLiteral("OutCK"), QStringLiteral("CKName"), QStringLiteral("ckset")}) {
        // The grant of the round before would still limit the first fill, so it is deleted first.
        // A user without a permission row sees all warehouses.
        exec(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30"));
        QComboBox open;
        mdlSystem::LoadCmbList(&open, field, true, 0);
        EXPECT_EQ(itemsOf(open), all) << field.toStdString();

        // The list holds the IDs 1 and 3 between bars, so 门店 with ID 2 drops out and the other two
        // keep their order.
        grant(30, 102014, QStringLiteral("|1|3|"));
        QComboBox cmb;
        cmb.addItem(QStringLiteral("所有"));
        mdlSystem::LoadCmbList(&cmb, field, false, 0); // emptied all the same
        EXPECT_EQ(itemsOf(cmb), limited) << field.toStdString();
        EXPECT_EQ(cmb.currentIndex(), 0);
    }
}

TEST_P(CmbLists, ListCodes)
{
    struct Case
    {
        QString field;
        int id;
    };
    // Several field names can lead to one dictionary, as OutDepartment and pzdepartment both give
    // 1, and casing does not matter for the lookup of ckname.
    const std::vector<Case> cases{
        {QStringLiteral("OutDepartment"), 1}, {QStringLiteral("pzdepartment"), 1}, {QStringLiteral("FKMode"), 83},
        {QStringLiteral("InAccount"), 82},    {QStringLiteral("ckname"), 71},       {QStringLiteral("LinkMan"), 18},
        {QStringLiteral("Custom2"), 22},      {QStringLiteral("ChangeType"), 72},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::GetCmbListCode(c.field), c.id) << c.field.toStdString();
    EXPECT_EQ(mdlSystem::CmbListCodeOf(QStringLiteral("AccountName")), QStringLiteral("AccountName"));
    // None of the lookups so far may have asked the user anything, since a question appears only
    // for a missing dictionary.
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // none yet: Cancel adds nothing and asks again next time; OK adds one below the smallest ID
    const QString field = QStringLiteral("Fav'Color");
    // The answer is queued before the call because the question is asked inside GetCmbListCode.
    // The quote in the field name shows that it is handled as a value in the lookup, in the
    // message and in the insert.
    dialogs.answerMessage(ui::vbCancel);
    EXPECT_EQ(mdlSystem::GetCmbListCode(field), 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统中不存在 字段 【Fav'Color】的下拉内容！单击确定将会自动添加下拉内容"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeList WHERE Code = ?"), {field}).toInt(), 0);

    // Removing the low IDs makes the next one predictable: the smallest left is 6, so the new
    // dictionary gets 6 - 1 = 5.
    exec(QStringLiteral("DELETE FROM Pub_TypeList WHERE ID < 5"));
    dialogs.answerMessage(ui::vbOK);
    EXPECT_EQ(mdlSystem::GetCmbListCode(field), 5); // below the smallest ID, 6
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Pub_TypeList WHERE ID = 5"));
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->Text(QStringLiteral("Code")), field);
    EXPECT_EQ(rs->Text(QStringLiteral("Name")), field);
    EXPECT_EQ(rs->Number(QStringLiteral("GridType")), 12);
    // Two questions have been shown by now, so the list cannot be checked for being empty. Its
    // size is compared before and after the third lookup instead.
    const int asked = dialogs.shown().size();
    EXPECT_EQ(mdlSystem::GetCmbListCode(field), 5);
    EXPECT_EQ(dialogs.shown().size(), asked); // found without asking
}

TEST_P(CmbLists, TablesByVersionUserAndRememberedSelection)
{
    // The set's departments, in place of the head office a fresh set starts with.
    exec(QStringLiteral("DELETE FROM Sys_UGroup"));
    exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Code, Name, OrderNo) VALUES (7, 0, '01', '销售部', 1)"));
    exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Code, Name, OrderNo) VALUES (8, 0, '02', '采购部', 2)"));
    // Dictionary 1 is emptied too, so that its single entry, with ID 300, cannot be mistaken for
    // the groups 7 and 8 that serve from version 15 on.
    exec(QStringLiteral("DELETE FROM Pub_TypeDetail WHERE ObjID = 1"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (300, 1, '财务部', 1)"));
    for (const QString &field : {QStringLiteral("DepartMent"), QStringLiteral("DEPARTMENT"), QStringLiteral("InDepartment")}) {
        glngDBVer = 15; // user groups are the departments
        QComboBox groups;
        mdlSystem::LoadCmbList(&groups, field, true, 0);
        EXPECT_EQ(itemsOf(groups), (std::vector<Item>{{QStringLiteral("销售部"), 7}, {QStringLiteral("采购部"), 8}})) << field.toStdString();
        EXPECT_FALSE(groups.property("Tag").isValid());

        glngDBVer = 14; // the dictionary whose code matches the name as passed
        QComboBox dict;
        mdlSystem::LoadCmbList(&dict, field, true, 0);
        // No dictionary has the code InDepartment, so its list stays empty at version 14. This
        // differs from GetCmbListCode, which maps the similar OutDepartment to dictionary 1.
        if (field == QLatin1String("InDepartment")) {
            EXPECT_EQ(dict.count(), 0);
        } else {
            EXPECT_EQ(itemsOf(dict), (std::vector<Item>{{QStringLiteral("财务部"), 300}})) << field.toStdString();
            EXPECT_EQ(dict.property("Tag").toString(), QStringLiteral("1"));
        }
    }

    // the signed-in user's name stands in an editable list of users
    gstrUserName = QStringLiteral("Admin");
    QComboBox billman;
    billman.setEditable(true);
    mdlSystem::LoadCmbList(&billman, QStringLiteral("BillMan"), true, 0);
    EXPECT_EQ(itemsOf(billman), (std::vector<Item>{{QStringLiteral("Admin"), 1}}));
    EXPECT_EQ(billman.currentText(), QStringLiteral("Admin"));

    // a query fill restores the selection remembered for form + combo box; past the end: the last
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1)"));
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (2, '门店', 2)"));
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (3, '北仓', 3)"));
    QWidget form;
    // The setting's key is the form's object name followed by that of the combo box, dlgOrder +
    // cmbInCK, so both names have to be set before the fill.
    form.setObjectName(QStringLiteral("dlgOrder"));
    auto *ck = new QComboBox(&form);
    ck->setObjectName(QStringLiteral("cmbInCK"));
    struct Case
    {
        QVariant stored;
        int selected;
    };
    // Three warehouses give the indexes 0 to 2. A stored 1 is used as it is, 9 is cut back to 2,
    // and both -4 and a null value end at 0.
    for (const Case &c : {Case{1, 1}, Case{9, 2}, Case{-4, 0}, Case{QVariant(), 0}}) {
        mdlReg::SaveRegSetting(QStringLiteral("dlgOrdercmbInCK"), c.stored);
        // The same combo box is filled again in each round, so the expected index has to come from
        // the stored value and not from the selection left by the round before.
        mdlSystem::LoadCmbList(ck, QStringLiteral("InCK"), true, 0);
        EXPECT_EQ(ck->currentIndex(), c.selected) << c.stored.toString().toStdString();
    }
}

INSTANTIATE_ENGINES(CmbLists);

} // namespace
