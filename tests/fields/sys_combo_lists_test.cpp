// Loading the drop-down definitions and the unit and currency tables of an account set.
#include "fields_fixture.h"

#include "fields/sys_combo_lists.h"
#include "fields/units_currencies.h"

namespace {

// Checks the loaders that copy definition tables into global dictionaries, and the lookup of an id
// by its code. A test changes the rows, runs InitSysComboList or InitSysParms, and then reads the
// globals they filled. Those globals outlive a single test, so TearDown empties the dictionaries
// and puts the base currency and the sub-version back before the base class cleans up.
class SysComboLists : public FieldsTest
{
protected:
    void TearDown() override
    {
        gdicTypeList.Clear();
        gdicUnitTran.Clear();
        gdicMoneyTran.Clear();
        // UnitsAndCurrencies leaves "美元" here, which a later test would otherwise start with.
        gstrBaseMoney = QStringLiteral("人民币");
        glngSubVer = 0;
        FieldsTest::TearDown();
    }
};

TEST_P(SysComboLists, DefinitionsLowestIdWinsAndNotDropDownByVersion)
{
    // The two codes differ only in case and the higher ID goes in first, so neither spelling nor
    // insertion order can explain why row 150 wins.
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName) VALUES (200, 'Color', 'a', 'Code', 'FZ_Color')"));
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName) VALUES (150, 'COLOR', 'b', '', '')"));
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, NotDropDown) VALUES (151, 'Hidden', 'c', 1)"));

    struct Case
    {
        int dbVer;
        bool hiddenListed;
    };
    // The same rows are loaded under two versions: at 15 the row with NotDropDown is left out, at
    // 12 it is listed.
    for (const Case c : {Case{15, false}, Case{12, true}}) {
        exec(QStringLiteral("UPDATE Sys_DBInfo SET DBVer = ?"), {c.dbVer});
        // An entry that is in no table must be gone after the load, which shows that the
        // dictionary is emptied first.
        gdicTypeList.Add(QStringLiteral("stale"), {});
        mdlSystem::InitSysComboList(*gDbData);
        EXPECT_EQ(glngDBVer, c.dbVer);
        EXPECT_FALSE(gdicTypeList.Exists(QStringLiteral("stale")));
        const clsCalcParm *color = gdicTypeList.Item(QStringLiteral("color"));
        ASSERT_TRUE(color);
        EXPECT_EQ(color->name, QString()); // row 150, not 200
        // Row 150 has an empty DataField and still yields "ID" as the key; row 200 would have
        // given "Code".
        EXPECT_EQ(color->Key, QStringLiteral("ID"));
        EXPECT_EQ(color->Func, QStringLiteral("null"));
        EXPECT_EQ(gdicTypeList.Exists(QStringLiteral("hidden")), c.hiddenListed) << c.dbVer;
        EXPECT_EQ(gdicTypeList.Item(QStringLiteral("ckset"))->name, QStringLiteral("JXC_CK"));
        EXPECT_EQ(glngSubVer, 6);
    }
}

TEST_P(SysComboLists, UnitsAndCurrencies)
{
    // the template's base currency
    mdlSystem::InitSysParms();
    EXPECT_EQ(gstrBaseMoney, QStringLiteral("人民币"));
    // Entries are keyed by "K" followed by the name.
    ASSERT_TRUE(gdicMoneyTran.Item(QStringLiteral("K人民币")));

    // an empty table: no currencies, the base currency all the same
    exec(QStringLiteral("DELETE FROM Sys_MoneyTran"));
    // Set to another currency first, so the check below proves that the load writes the default
    // and does not just leave the old value.
    gstrBaseMoney = QStringLiteral("美元");
    mdlSystem::InitSysParms();
    EXPECT_EQ(gdicMoneyTran.Count(), 0);
    EXPECT_EQ(gstrBaseMoney, QStringLiteral("人民币"));

    // OrderNo runs against ID here: row 2 is read first and row 1 last, so the base currency
    // becomes the "美元" of row 1.
    exec(QStringLiteral("INSERT INTO Sys_MoneyTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (1, '港币', '美元', 0.128, 2)"));
    exec(QStringLiteral("INSERT INTO Sys_MoneyTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (2, '欧元', '欧元', 1, 1)"));
    exec(QStringLiteral("DELETE FROM Sys_UnitTran"));
    // Both rows have the same name, so they share the key "K箱". The first in order stays, with
    // factor 24 and not 12.
    exec(QStringLiteral("INSERT INTO Sys_UnitTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (1, '箱', '个', 24, 1)"));
    exec(QStringLiteral("INSERT INTO Sys_UnitTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (2, '箱', '件', 12, 2)"));
    mdlSystem::InitSysParms();
    EXPECT_EQ(gstrBaseMoney, QStringLiteral("美元")); // the last row in OrderNo order
    const clsUnit *box = gdicUnitTran.Item(QStringLiteral("K箱"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->BaseUnit, QStringLiteral("个")); // a name listed twice keeps its first row
    EXPECT_DOUBLE_EQ(box->dXS, 24);
    EXPECT_EQ(gdicUnitTran.Count(), 1);

    // a second load holds exactly the rows of that load
    exec(QStringLiteral("DELETE FROM Sys_UnitTran"));
    mdlSystem::InitSysParms();
    EXPECT_EQ(gdicUnitTran.Count(), 0);
    EXPECT_EQ(gdicMoneyTran.Count(), 2);
}

// The code is matched without regard to case. An unknown code, a table that does not exist and a
// text that is no table name all give 0.
TEST_P(SysComboLists, RsByCode)
{
    struct Case
    {
        QString code;
        QString table;
        int id;
    };
    const std::vector<Case> cases{
        {QStringLiteral("SFKMode"), QStringLiteral("Pub_TypeList"), 83},
        {QStringLiteral("sfkmode"), QStringLiteral("Pub_TypeList"), 83},
        {QStringLiteral("x' OR '1'='1"), QStringLiteral("Pub_TypeList"), 0},
        {QStringLiteral("SFKMode"), QStringLiteral("No_Such_Table"), 0},
        {QStringLiteral("SFKMode"), QStringLiteral("Pub_TypeList; DROP TABLE Sys_Users"), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::GetRsByCode(c.code, c.table), c.id) << c.code.toStdString() << " " << c.table.toStdString();
}

INSTANTIATE_ENGINES(SysComboLists);

} // namespace
