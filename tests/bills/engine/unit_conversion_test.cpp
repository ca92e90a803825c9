// Conversions between units and between currencies, answered from the loaded dictionaries.

#include "bills/engine/unit_conversion.h"
#include "bills_fixture.h"
#include "unit_fixture.h"

#include "fields/sys_combo_lists.h"
#include "fields/units_currencies.h"
#include "platform/sys/vb_error.h"

namespace {

clsUnit unit(const QString &name, const QString &base, double factor)
{
    return MakeUnit(name, base, factor);
}

// Empties both dictionaries for one test and puts the program's back afterwards.
class UnitConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedUnits = gdicUnitTran;
        savedMoney = gdicMoneyTran;
        gdicUnitTran.Clear();
        gdicMoneyTran.Clear();
    }
    void TearDown() override
    {
        gdicUnitTran = savedUnits;
        gdicMoneyTran = savedMoney;
    }
    static void define(const QString &name, const QString &base, double factor)
    {
        gdicUnitTran.Add(QStringLiteral("K") + name, unit(name, base, factor));
    }

    vb::OrderedDict<clsUnit> savedUnits, savedMoney;
};

struct RateCase
{
    const char *from;
    const char *to;
    double rate;
};

void expectRates(std::initializer_list<RateCase> cases)
{
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(mdlJxc::GetUnitRate(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.rate)
            << c.from << " -> " << c.to;
}

TEST_F(UnitConversion, UnitsOfOneBaseConvertByTheirFactors)
{
    define(QStringLiteral("箱"), QStringLiteral("个"), 12);
    define(QStringLiteral("盒"), QStringLiteral("个"), 6);
    expectRates({{"箱", "个", 12}, {"个", "箱", 1.0 / 12}, {"箱", "盒", 2}, {"盒", "箱", 0.5},
                 {"箱", "千克", 0}, {"千克", "千克", 1}, {"千克", "个", 0}});

    QString base;
    EXPECT_DOUBLE_EQ(mdlJxc::GetBaseUnit(QStringLiteral("箱"), base), 12);
    EXPECT_EQ(base, QStringLiteral("个"));
    EXPECT_DOUBLE_EQ(mdlJxc::GetBaseUnit(QStringLiteral("千克"), base), 1);
    EXPECT_EQ(base, QStringLiteral("千克"));
}

TEST_F(UnitConversion, UndefinedNamesConvertOnlyToThemselves)
{
    // Nothing loaded yet.
    expectRates({{"箱", "箱", 1}, {"箱", "个", 0}, {"", "", 1}});
    // Letter case makes another unit.
    define(QStringLiteral("KG"), QStringLiteral("G"), 1000);
    expectRates({{"KG", "G", 1000}, {"kg", "G", 0}, {"kg", "KG", 0}});
}

TEST_F(UnitConversion, OnlyOneLevelIsFollowed)
{
    define(QStringLiteral("箱"), QStringLiteral("盒"), 2);
    define(QStringLiteral("盒"), QStringLiteral("个"), 6);
    // Two units whose base units are both empty still share a base.
    define(QStringLiteral("A"), QString(), 2);
    define(QStringLiteral("B"), QString(), 8);
    // 箱 names 盒 as its base, but 盒 itself has base 个: the base texts differ, so not even 箱 -> 盒.
    expectRates({{"箱", "个", 0}, {"箱", "盒", 0}, {"盒", "个", 6}, {"A", "B", 0.25}, {"B", "A", 4}});
}

TEST_F(UnitConversion, ATargetStoredWithFactorZeroRaisesDivisionByZero)
{
    define(QStringLiteral("包"), QStringLiteral("个"), 0);
    try {
        mdlJxc::GetUnitRate(QStringLiteral("个"), QStringLiteral("包"));
        FAIL() << "no error raised";
    } catch (const VbError &e) {
        EXPECT_EQ(e.Number, 11);
    }
    EXPECT_DOUBLE_EQ(mdlJxc::GetUnitRate(QStringLiteral("包"), QStringLiteral("个")), 0);
}

TEST_F(UnitConversion, CurrenciesUseTheirOwnDictionary)
{
    gdicMoneyTran.Add(QStringLiteral("K美元"), unit(QStringLiteral("美元"), QStringLiteral("人民币"), 7.1));
    define(QStringLiteral("美元"), QStringLiteral("箱"), 3); // a unit of the same name does not count
    QString base;
    EXPECT_DOUBLE_EQ(mdlJxc::GetBaseUnitEx(QStringLiteral("美元"), base), 7.1);
    EXPECT_EQ(base, QStringLiteral("人民币"));
    EXPECT_DOUBLE_EQ(mdlJxc::GetBaseUnitEx(QStringLiteral("人民币"), base), 1);
    EXPECT_EQ(base, QStringLiteral("人民币"));
}

// The dictionaries as an opened account set loads them from its tables.
class UnitTables : public BillsTest
{
protected:
    void TearDown() override
    {
        gdicUnitTran.Clear();
        gdicMoneyTran.Clear();
        BillsTest::TearDown();
    }
};

TEST_P(UnitTables, ConversionsReadTheLoadedTables)
{
    exec(QStringLiteral("DELETE FROM Sys_UnitTran"));
    exec(QStringLiteral("INSERT INTO Sys_UnitTran (ID, Name, BaseUnit, XS, OrderNo) VALUES "
                        "(1, '箱', '个', 12, 1), (2, '盒', '个', 6, 2)"));
    exec(QStringLiteral("INSERT INTO Sys_MoneyTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (2, '港币', '人民币', 0.9, 2)"));
    mdlSystem::InitSysParms();
    expectRates({{"箱", "个", 12}, {"个", "箱", 1.0 / 12}, {"箱", "盒", 2}, {"箱", "千克", 0}});
    QString base;
    EXPECT_DOUBLE_EQ(mdlJxc::GetBaseUnitEx(QStringLiteral("港币"), base), 0.9);
    EXPECT_EQ(base, QStringLiteral("人民币"));
}

INSTANTIATE_ENGINES(UnitTables);

} // namespace
