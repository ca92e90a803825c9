/*
 * Checks how one bill line, clsMtl, behaves in memory and then against database rows. The plain
 * tests call its setters in sequence and follow how list price, discount, deal price, tax,
 * quantity and auxiliary units recompute one another. The row tests go through Serial, where true
 * loads the current row into the line and false puts the line into the row, which the recordset's
 * Update then stores. Loading applies columns in row order with the same knock-on effects as the
 * setters, so column order is part of the expected result. Default dates come from a fixed clock,
 * set before a line is created.
 */
#include "bills/model/cls_mtl.h"

#include "bills/engine/bills_fixture.h"

#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "bills/engine/scratch_table_test.h"
#include "testkit/testkit.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Has no milliseconds, so the text forms compared below, such as 2024-03-15 08:30:05, stand for
// the whole moment.
const QDateTime kNow(QDate(2024, 3, 15), QTime(8, 30, 5));

// ---- Prices ---------------------------------------------------------------------------------

TEST(ClsMtl, NewLineStartsWithoutDiscountAndDatedNow)
{
    // The clock has to be fixed before the line is built, because a new line takes XFDate and
    // XQDate from it. Built the other way round, the two date checks would depend on the real
    // time.
    vb::FixedClock clock(kNow);
    const clsMtl m;
    // The discount is a multiplier, so 1 means full price and 0.9 means ninety per cent of the
    // list price.
    EXPECT_EQ(m.Agio(), 1);
    EXPECT_EQ(m.AgioFlag, 1);
    EXPECT_EQ(m.CJPrice(), 0);
    EXPECT_EQ(m.OriginPrice(), 0);
    EXPECT_EQ(m.Price(), 0);
    EXPECT_EQ(m.SumP(), 0);
    EXPECT_EQ(m.XFDate, QStringLiteral("2024-03-15 08:30:05"));
    EXPECT_EQ(m.XQDate, QStringLiteral("2024-03-15"));
    EXPECT_TRUE(m.Code.isEmpty());
    EXPECT_EQ(m.ID, 0);
}

// Each step starts from the state the previous one left, so the order of the calls matters.
// Setting the list price or the discount recomputes the deal price, while setting the deal price
// recomputes the discount against the list price.
TEST(ClsMtl, PriceSettersKeepTheModelConsistent)
{
    clsMtl m;
    m.SetOriginPrice(100);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 100);
    m.SetAgio(0.9);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 90);
    m.Cess = 25;
    // The tax rate is a percentage on top of the deal price: 90 x (1 + 25 / 100) = 112.5.
    EXPECT_DOUBLE_EQ(m.Price(), 112.5);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 90); // the tax rate leaves the deal price alone
    // With a list price present the discount gives way: 80 / 100 = 0.8, and the list price stays
    // at 100.
    m.SetCJPrice(80);
    EXPECT_DOUBLE_EQ(m.Agio(), 0.8);
    EXPECT_DOUBLE_EQ(m.OriginPrice(), 100);
    // A deal price of zero clears the list price but keeps the discount at 0.8. The next deal
    // price then has no list price to be compared with, so the list price is derived instead: 40 /
    // 0.8 = 50.
    m.SetCJPrice(0);
    EXPECT_EQ(m.OriginPrice(), 0);
    EXPECT_DOUBLE_EQ(m.Agio(), 0.8);
    m.SetCJPrice(40);
    EXPECT_DOUBLE_EQ(m.OriginPrice(), 50);
    EXPECT_DOUBLE_EQ(m.Agio(), 0.8);
}

// A discount of 0 is handled in two ways. The deal price treats it as no discount and takes the
// list price, 50, but the line amount still multiplies by the stored 0. A sum built from the deal
// price alone would give 3 x 50 = 150 here.
TEST(ClsMtl, ZeroDiscountCountsAsNoneButZeroesTheLineAmount)
{
    clsMtl m;
    m.SetAgio(0);
    m.SetOriginPrice(50);
    m.SetAmount(3);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 50);
    EXPECT_EQ(m.Agio(), 0);
    EXPECT_EQ(m.SumP(), 0);
}

// SetPrice works back from the tax-inclusive price, 125 / 1.25 = 100, and with no discount the
// list price follows to 100. Once a deal price exists the call is ignored, and Price() goes on
// being derived from it: 50 x 1.25 = 62.5.
TEST(ClsMtl, TaxInclusivePriceSetsTheDealPriceOnlyWhileItIsZero)
{
    clsMtl m;
    m.Cess = 25;
    m.SetPrice(125);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 100);
    EXPECT_DOUBLE_EQ(m.OriginPrice(), 100);

    clsMtl priced;
    priced.Cess = 25;
    priced.SetCJPrice(50);
    priced.SetPrice(125);
    EXPECT_DOUBLE_EQ(priced.CJPrice(), 50);
    EXPECT_DOUBLE_EQ(priced.Price(), 62.5);
    priced.UpdatePrice(125); // the unconditional form
    EXPECT_DOUBLE_EQ(priced.CJPrice(), 100);
}

// At a rate of -100 the divisor 1 + Cess / 100 becomes 0, and the error carries number 11, the
// Visual Basic code for division by zero. SetPrice fails the same way while the deal price is 0,
// but returns before dividing once one is set.
TEST(ClsMtl, TaxRateOfMinusHundredIsADivisionByZero)
{
    clsMtl m;
    m.Cess = -100;
    try {
        m.UpdatePrice(10);
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.Number, 11);
    }
    EXPECT_THROW(m.SetPrice(10), VbError);
    m.SetCJPrice(5);
    EXPECT_NO_THROW(m.SetPrice(10)); // no price is due while the deal price is set
}

// ---- Auxiliary units ------------------------------------------------------------------------

TEST(ClsMtl, UnitTextGivesTheFactors)
{
    clsMtl m;
    // The text is split at the equals signs into a unit name, the first factor and the second
    // factor. A further part, the 9 here, has no effect on either factor.
    m.SetFZUnit(QStringLiteral("箱=12=144=9"));
    EXPECT_EQ(m.mdUXS1, 12);
    EXPECT_EQ(m.mdUXS2, 144);
    m.SetFZUnit(QString()); // ignored
    EXPECT_EQ(m.FZUnit(), QStringLiteral("箱=12=144=9"));
    EXPECT_EQ(m.mdUXS1, 12);
    // A factor is read by its leading number, so the space before the 6 and the unit sign after it
    // do no harm. The second factor is not reset by a shorter text and keeps 144 from the earlier
    // one.
    m.SetFZUnit(QStringLiteral("盒= 6个")); // two parts: only the first factor
    EXPECT_EQ(m.mdUXS1, 6);
    EXPECT_EQ(m.mdUXS2, 144);
}

// The quantity is first rounded to a whole number, with halves going to the even neighbour, and
// then divided by the larger factor, then the smaller one. For 300 with factors 12 and 144 that
// gives 2 with 12 left over, then 1 with 0 left over. A count whose factor is missing or zero is
// not touched.
TEST(ClsMtl, SplitsTheQuantityIntoUnits)
{
    const struct {
        const char *fz;
        double amount;
        double u2, u1, ub; // expected UAmount2, UAmount1, UBAmount
    } cases[] = {
        {"x=12=144", 144, 1, 0, 0},
        {"x=12=144", 150, 1, 0, 6},
        {"x=12=144", 300, 2, 1, 0},
        {"x=12=144", -150, -1, 0, -6}, // remainders take the dividend's sign
        {"x=12", 30.5, 9, 2, 6},       // 30.5 rounds to the even 30
        {"x=12", 31.5, 9, 2, 8},       // 31.5 rounds to the even 32
        {"x=12", 30, 9, 2, 6},         // no second factor: UAmount2 keeps its 9
        {"x=0=144", 150, 1, 7, 0},     // no first factor: UAmount1 keeps its 7, the rest is dropped
    };
    for (const auto &c : cases) {
        clsMtl m;
        // The counts start at 9 and 7 so that a count the split leaves alone can be told from one
        // it sets to 0. They are put into the fields directly, without going through the setters.
        m.mdUAmount2 = 9;
        m.mdUAmount1 = 7;
        m.SetFZUnit(QString::fromUtf8(c.fz));
        m.SetAmount(c.amount);
        m.CalcFJAmount();
        EXPECT_DOUBLE_EQ(m.UAmount2(), c.u2) << c.fz << " " << c.amount;
        EXPECT_DOUBLE_EQ(m.UAmount1(), c.u1) << c.fz << " " << c.amount;
        EXPECT_DOUBLE_EQ(m.UBAmount(), c.ub) << c.fz << " " << c.amount;
        EXPECT_DOUBLE_EQ(m.Amount(), c.amount); // the split never changes the quantity
    }
}

// A factor of 0.3 is not zero, so it is not skipped as a missing one would be, but it rounds to 0
// before the division and raises error 11. A quantity of 3e9 does not fit a 32-bit whole number,
// whose limit is 2147483647, and raises error 6, overflow.
TEST(ClsMtl, SplitFailsOnFactorsThatRoundToZeroAndOnHugeQuantities)
{
    clsMtl m;
    m.SetFZUnit(QStringLiteral("x=0.3"));
    m.SetAmount(10);
    try {
        m.CalcFJAmount();
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.Number, 11);
    }
    clsMtl big;
    big.SetFZUnit(QStringLiteral("x=12"));
    big.SetAmount(3e9);
    try {
        big.CalcFJAmount();
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.Number, 6);
    }
}

// Setting the second count is what triggers the recalculation: 1 x 144 + 2 x 12 + 3 = 171. The
// first count and the rest therefore have to be in place before it, or the quantity is computed
// without them.
TEST(ClsMtl, SecondUnitCountRecomputesTheQuantity)
{
    clsMtl m;
    m.SetFZUnit(QStringLiteral("x=12=144"));
    m.SetAmount(7);
    m.SetUAmount1(2);
    m.SetUBAmount(3);
    EXPECT_EQ(m.Amount(), 7); // first count and rest alone change nothing
    m.SetUAmount2(1);
    EXPECT_DOUBLE_EQ(m.Amount(), 144 + 24 + 3);

    clsMtl plain; // without a unit text the count is only stored
    plain.SetAmount(7);
    plain.SetUAmount2(1);
    EXPECT_EQ(plain.Amount(), 7);
    EXPECT_EQ(plain.UAmount2(), 1);
}

// A price per auxiliary unit is stored as a deal price per base unit: 120 / 12 = 10, and 288 / 144
// = 2. UPrice1 reads back by multiplying, 10 x 12. Without a factor there is nothing to divide by
// and the call leaves the deal price at 0.
TEST(ClsMtl, PricesPerAuxiliaryUnit)
{
    clsMtl m;
    m.SetUPrice1(120); // no factor yet: nothing changes
    m.SetUPrice2(120);
    EXPECT_EQ(m.CJPrice(), 0);
    m.SetFZUnit(QStringLiteral("x=12=144"));
    m.SetUPrice1(120);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 10);
    EXPECT_DOUBLE_EQ(m.UPrice1(), 120);
    m.SetUPrice2(288);
    EXPECT_DOUBLE_EQ(m.CJPrice(), 2);
}

TEST(ClsMtl, PackagesGuardTheirDivisor)
{
    clsMtl m;
    m.SetAmount(24);
    // A line that was not given a JS is divided by 1, and JS reads 1 after the call. With JS at 6
    // the result is 24 / 6 = 4.
    EXPECT_EQ(m.PerJS(), 24);
    EXPECT_EQ(m.JS, 1);
    m.JS = 6;
    EXPECT_EQ(m.PerJS(), 4);

    clsMtl fee;
    // For this MtlType both the result and JS end at 0, although the line has a quantity.
    fee.MtlType = 7;
    fee.SetAmount(24);
    EXPECT_EQ(fee.PerJS(), 0);
    EXPECT_EQ(fee.JS, 0);
}

// ---- Warnings, sums, texts ------------------------------------------------------------------

TEST(ClsMtl, StockLimitWarnings)
{
    // A limit of 0 means that no limit is set, so a stock of -50 passes when both are 0. Stock
    // exactly on a limit gives no text either, and then KCFlag keeps its earlier value, here 5.
    // The upper text reports the excess, 120 - 100 = 20, while the lower text reports the stock
    // itself.
    const struct {
        double up, down, stock;
        const char *text;
        int flag; // KCFlag after, starting from 5
    } cases[] = {
        {100, 0, 120, "商品[A01]在仓库 [总仓]中上限是100新库存将超过20", 1},
        {100, 0, 100, "", 5},
        {0, 10, 2.5, "商品[A01]在仓库 [总仓]中下限是10新库存量2.5", -1},
        {0, 10, 10, "", 5},
        {0, 0, -50, "", 5},
        {100, 10, 5, "商品[A01]在仓库 [总仓]中下限是10新库存量5", -1},
    };
    for (const auto &c : cases) {
        clsMtl m;
        m.Code = QStringLiteral("A01");
        m.UpAmount = c.up;
        m.DownAmount = c.down;
        m.CurCkSumAmount = c.stock;
        m.KCFlag = 5;
        EXPECT_EQ(m.GetWarnMsg(QStringLiteral("总仓")), QString::fromUtf8(c.text)) << c.stock;
        EXPECT_EQ(m.KCFlag, c.flag) << c.stock;
    }
}

TEST(ClsMtl, LineSums)
{
    clsMtl m;
    m.SetAmount(4);
    m.SetOriginPrice(100);
    m.SetAgio(0.9);
    m.Cess = 10;
    m.CostPrice = 80;
    m.JF = 2;
    m.CusVal1 = 1;
    m.CusVal2 = 2;
    m.CusVal3 = 3;
    m.PriceNew = 120;
    // The deal price is 90, so with 10 per cent tax the price is 99 and SumP is 4 x 99 = 396.
    // SumHK uses the list price, 4 x 100, and SumYH is the difference of the two, 4. SumPEx adds
    // the three CusVal amounts, 396 + 1 + 2 + 3.
    EXPECT_DOUBLE_EQ(m.Price(), 99);
    EXPECT_DOUBLE_EQ(m.SumHK(), 400);
    EXPECT_DOUBLE_EQ(m.SumP(), 396);
    EXPECT_DOUBLE_EQ(m.SumPEx(), 402);
    EXPECT_DOUBLE_EQ(m.SumJF(), 8);
    EXPECT_NEAR(m.SumYH(), 4, 1e-9);
    // Tax is 4 x 90 x 10 per cent = 36. SumLR is 396 less the cost of 320, and its rate is taken
    // on the cost: 76 / 320 = 23.75 per cent. SumDiffPrice compares PriceNew with the
    // tax-inclusive price: (120 - 99) x 4 = 84.
    EXPECT_DOUBLE_EQ(m.SumCess(), 36);
    EXPECT_DOUBLE_EQ(m.SumLR(), 76);
    EXPECT_NEAR(m.SumLRRate(), 23.75, 1e-9);
    EXPECT_DOUBLE_EQ(m.SumCost(), 320);
    EXPECT_DOUBLE_EQ(m.SumDiffPrice(), 84);
    // Without a cost the rate has no divisor, and 0 is returned.
    m.CostPrice = 0;
    EXPECT_EQ(m.SumLRRate(), 0);

    // A new line sum changes the quantity and not the price: 198 / 99 = 2. A line with price 0
    // cannot be divided that way and keeps its quantity of 3.
    m.UpdateSumP(198);
    EXPECT_DOUBLE_EQ(m.Amount(), 2);
    clsMtl unpriced;
    unpriced.SetAmount(3);
    unpriced.UpdateSumP(50);
    EXPECT_EQ(unpriced.Amount(), 3);
}

TEST(ClsMtl, CellTipText)
{
    clsMtl m;
    m.Code = QStringLiteral("A01");
    m.name = QStringLiteral("螺丝");
    m.SalePrice = 2.5;
    EXPECT_EQ(m.GetCellText(), QStringLiteral("A01\r\n螺丝\r\n价格:2.5"));
}

// ---- Copies ---------------------------------------------------------------------------------

TEST(ClsMtl, CloneCopiesTheChosenFieldsAndEndsWithTheSourcePrices)
{
    clsMtl src;
    src.ID = 12;
    src.Code = QStringLiteral("A01");
    src.name = QStringLiteral("螺丝");
    src.DefaultCK = QStringLiteral("总仓");
    src.SetFZUnit(QStringLiteral("x=12=144"));
    src.SetUAmount1(1);
    src.SetUBAmount(5);
    src.SetAmount(150);
    src.SetOriginPrice(100);
    // The discount of 0.9 does not last: the deal price set next replaces it with 80 / 100 = 0.8,
    // which is the value the copy must show.
    src.SetAgio(0.9);
    src.SetCJPrice(80);
    src.Cess = 13;
    src.XFDate = QStringLiteral("2020-01-02 03:04:05");
    // Fields that stay behind.
    src.ObjID = 3;
    src.CKName = QStringLiteral("分仓");
    src.IOType = -1;
    src.JF = 2;
    src.RelOrderType = 7;

    const clsMtl c = src.Clone();
    EXPECT_EQ(c.ID, 12);
    EXPECT_EQ(c.Code, src.Code);
    EXPECT_EQ(c.name, src.name);
    EXPECT_EQ(c.DefaultCK, src.DefaultCK);
    EXPECT_EQ(c.FZUnit(), src.FZUnit());
    EXPECT_EQ(c.mdUXS2, 144);
    // The rest count was 5 in the source but is not copied, whereas the unit text and its factors
    // are.
    EXPECT_EQ(c.UBAmount(), 0);
    EXPECT_EQ(c.Amount(), 150);
    EXPECT_DOUBLE_EQ(c.CJPrice(), 80);
    EXPECT_DOUBLE_EQ(c.OriginPrice(), 100);
    EXPECT_DOUBLE_EQ(c.Agio(), 0.8);
    EXPECT_EQ(c.Cess, 13);
    EXPECT_EQ(c.XFDate, src.XFDate);
    EXPECT_EQ(c.ObjID, 0);
    EXPECT_TRUE(c.CKName.isEmpty());
    EXPECT_EQ(c.IOType, 0);
    EXPECT_EQ(c.JF, 0);
    EXPECT_EQ(c.RelOrderType, 0);

    clsMtl noDeal; // deal price 0: list price 0, the discount kept
    noDeal.SetOriginPrice(100);
    noDeal.SetAgio(0.8);
    noDeal.SetCJPrice(0);
    const clsMtl c2 = noDeal.Clone();
    EXPECT_EQ(c2.CJPrice(), 0);
    EXPECT_EQ(c2.OriginPrice(), 0);
    EXPECT_DOUBLE_EQ(c2.Agio(), 0.8);

    clsMtl noList; // no list price: derived from the deal price and the rate
    noList.SetAgio(0.5);
    // The two prices are put into the fields directly, since SetCJPrice would already have derived
    // a list price in the source. The copy then has to work it out for itself: 40 / 0.5 = 80.
    noList.mOriginPrice = 0;
    noList.mCJPrice = 40;
    const clsMtl c3 = noList.Clone();
    EXPECT_DOUBLE_EQ(c3.CJPrice(), 40);
    EXPECT_DOUBLE_EQ(c3.OriginPrice(), 80);
    EXPECT_DOUBLE_EQ(c3.Agio(), 0.5);
}

// ---- Row exchange ---------------------------------------------------------------------------

class MtlRowExchange : public ScratchTableTest
{
protected:
    // An assertion that fails here ends SetUp before the base fixture has run, and the test body
    // is then skipped. The Log folder is in place before any row is exchanged.
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Log")));
        ScratchTableTest::SetUp();
    }
    // Loads the first row of `sql` into a new line.
    clsMtl loaded(const QString &sql)
    {
        clsMtl m;
        const auto rs = open(sql);
        // If the query cannot be opened, the line comes back as newly built, so the caller's value
        // checks fail without a null row set being used.
        if (rs)
            m.Serial(true, *rs);
        return m;
    }

    testkit::ProgramFolder program;
    // As a member, the clock is already fixed when the test body creates its first line.
    vb::FixedClock clock{kNow};
};

// Column defaults show what was written and what was not. Remark starts as 'x' and must be
// replaced by an empty text, while Extra and CustomerID keep their defaults because the save does
// not carry them.
TEST_F(MtlRowExchange, SaveWritesEachColumnByItsRule)
{
    exec(QStringLiteral(
        "CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, BillCode CITEXT, OrderNo INTEGER, CLCode CITEXT, "
        "Code CITEXT, CLName CITEXT, Name CITEXT, FZUnit CITEXT, UAmount1 DOUBLE PRECISION, "
        "UBAmount DOUBLE PRECISION, UAmount2 DOUBLE PRECISION, Amount DOUBLE PRECISION, UPrice1 DOUBLE PRECISION, "
        "OriginPrice DOUBLE PRECISION, Agio DOUBLE PRECISION, CJPrice DOUBLE PRECISION, Cess DOUBLE PRECISION, "
        "Price DOUBLE PRECISION, SumP DOUBLE PRECISION, SumCess DOUBLE PRECISION, SumPEx DOUBLE PRECISION, "
        "JF DOUBLE PRECISION, SumJF DOUBLE PRECISION, CusVal1 DOUBLE PRECISION, SNLen DOUBLE PRECISION, "
        "AuthDate TIMESTAMP, BillDate TIMESTAMP, RelBillDate TIMESTAMP, ExpDate TIMESTAMP, XQDate TIMESTAMP, "
        "SJJHDate TIMESTAMP, XFDate TIMESTAMP, CustomerID INTEGER DEFAULT 0, Extra CITEXT DEFAULT 'keep', "
        "Remark CITEXT DEFAULT 'x')"));
    clsMtl m;
    m.ID = 5;
    m.BillCode = QStringLiteral("XS1");
    m.OrderNo = 2;
    m.Code = QStringLiteral("A01");
    m.name = QStringLiteral("螺丝");
    m.SetFZUnit(QStringLiteral("箱=12=144"));
    m.SetUAmount1(1);
    m.SetUBAmount(2);
    m.SetUAmount2(0);
    // The quantity is set after the second count because that setter can recompute it. The stored
    // Amount is therefore 10, whatever the counts of 1 x 12 + 2 would add up to.
    m.SetAmount(10);
    m.SetOriginPrice(100);
    m.SetAgio(0.9);
    m.Cess = 10;
    m.JF = 2;
    m.CusVal1 = 3;
    m.SNLen = QStringLiteral("8位");
    m.RelBillDate = QStringLiteral("not a date");
    m.ExpDate = QStringLiteral("soon");
    m.XQDate.clear();
    m.XFDate = QStringLiteral("bad");
    m.CustomerID = 9; // no column carries it

    auto rs = open(QStringLiteral("SELECT * FROM L"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    m.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

    const auto row = open(QStringLiteral("SELECT * FROM L WHERE ID = 5"));
    ASSERT_TRUE(row && row->RecordCount() == 1);
    // Missing or unreadable dates are treated by column. ExpDate becomes Null, as do the unset
    // AuthDate and BillDate. RelBillDate and XFDate take the current date and time, XQDate takes
    // the current date, and SJJHDate takes 1901-01-01. A timestamp at midnight reads back as text
    // without its time.
    const struct {
        const char *column;
        QString text;
    } texts[] = {
        {"BillCode", QStringLiteral("XS1")},      {"CLCode", QStringLiteral("A01")},
        {"Code", QStringLiteral("A01")},          {"CLName", QStringLiteral("螺丝")},
        {"Name", QStringLiteral("螺丝")},         {"FZUnit", QStringLiteral("箱=12=144")},
        {"AuthDate", QString()},                  {"BillDate", QString()},
        {"RelBillDate", QStringLiteral("2024-03-15 08:30:05")},
        {"ExpDate", QString()},                   {"XQDate", QStringLiteral("2024-03-15")},
        {"SJJHDate", QStringLiteral("1901-01-01")},
        {"XFDate", QStringLiteral("2024-03-15 08:30:05")},
        {"Extra", QStringLiteral("keep")},
    };
    for (const auto &t : texts)
        EXPECT_EQ(row->Text(QString::fromLatin1(t.column)), t.text) << t.column;
    EXPECT_TRUE(row->Value(QStringLiteral("AuthDate")).isNull());
    EXPECT_TRUE(row->Value(QStringLiteral("ExpDate")).isNull());
    EXPECT_FALSE(row->Value(QStringLiteral("Remark")).isNull()); // an empty text, not Null
    EXPECT_EQ(row->Text(QStringLiteral("Remark")), QString());
    // The derived columns are computed while saving: UPrice1 is 90 x 12 = 1080, SumP is 10 x 99 =
    // 990, SumCess is 10 x 9 = 90 and SumPEx is 990 + 3. SNLen is a text in the line, and its
    // leading number, 8, goes into the numeric column.
    const struct {
        const char *column;
        double value;
    } numbers[] = {
        {"OrderNo", 2},   {"UAmount1", 1}, {"UBAmount", 2}, {"UAmount2", 0},   {"Amount", 10},
        {"UPrice1", 1080}, {"OriginPrice", 100}, {"Agio", 0.9}, {"CJPrice", 90}, {"Cess", 10},
        {"Price", 99},    {"SumP", 990},   {"SumCess", 90}, {"SumPEx", 993},  {"JF", 2},
        {"SumJF", 20},    {"CusVal1", 3},  {"SNLen", 8},    {"CustomerID", 0},
    };
    for (const auto &n : numbers)
        EXPECT_DOUBLE_EQ(row->Number(QString::fromLatin1(n.column)), n.value) << n.column;
    // The save mends the consumption date in the record too; the source date stays as it was.
    EXPECT_EQ(m.XFDate, QStringLiteral("2024-03-15 08:30:05"));
    EXPECT_EQ(m.RelBillDate, QStringLiteral("not a date"));
    // Dates that are replaced or stored as Null do not count as errors, so nothing is logged for
    // them.
    EXPECT_TRUE(program.log().isEmpty()) << program.log().toStdString();
}

TEST_F(MtlRowExchange, RoundTripKeepsTheLine)
{
    // The column order suits loading. Amount follows the unit counts, so the stored quantity has
    // the last word over the one recomputed from them, and CJPrice follows OriginPrice and Agio,
    // so the deal price is kept.
    exec(QStringLiteral(
        "CREATE TABLE JXC_IOCKCJB (ID INTEGER NOT NULL PRIMARY KEY, BillCode CITEXT, CLCode CITEXT, "
        "CLName CITEXT, Unit CITEXT, FZUnit CITEXT, UAmount1 DOUBLE PRECISION, UBAmount DOUBLE PRECISION, "
        "UAmount2 DOUBLE PRECISION, Amount DOUBLE PRECISION, OriginPrice DOUBLE PRECISION, "
        "Agio DOUBLE PRECISION, CJPrice DOUBLE PRECISION, Cess DOUBLE PRECISION, Price DOUBLE PRECISION, "
        "IOType INTEGER, EditFlag INTEGER, BillDate TIMESTAMP, PiHao CITEXT)"));
    clsMtl m;
    m.ID = 7;
    m.BillCode = QStringLiteral("RK1");
    m.Code = QStringLiteral("A01");
    m.name = QStringLiteral("螺丝");
    m.Unit = QStringLiteral("个");
    m.SetFZUnit(QStringLiteral("箱=12=144"));
    m.SetAmount(150);
    // Splits 150 into one unit of 144 and a rest of 6, the counts expected back after loading.
    m.CalcFJAmount();
    m.SetOriginPrice(3);
    m.SetCJPrice(2.7);
    m.Cess = 13;
    m.IOType = -1;
    m.EditFlag = -1;
    m.BillDate = QStringLiteral("2024-03-01 10:00:00");
    m.PiHao = QStringLiteral("B7");
    auto rs = open(QStringLiteral("SELECT * FROM JXC_IOCKCJB"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    m.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

    const clsMtl back = loaded(QStringLiteral("SELECT * FROM JXC_IOCKCJB"));
    EXPECT_EQ(back.ID, 7);
    EXPECT_EQ(back.BillCode, m.BillCode);
    EXPECT_EQ(back.Code, m.Code);
    EXPECT_EQ(back.name, m.name);
    EXPECT_EQ(back.Unit, m.Unit);
    EXPECT_EQ(back.Amount(), 150);
    EXPECT_EQ(back.UAmount2(), 1);
    EXPECT_EQ(back.UBAmount(), 6);
    EXPECT_DOUBLE_EQ(back.OriginPrice(), 3);
    EXPECT_DOUBLE_EQ(back.CJPrice(), 2.7);
    EXPECT_DOUBLE_EQ(back.Agio(), 0.9);
    EXPECT_DOUBLE_EQ(back.Price(), m.Price());
    EXPECT_EQ(back.IOType, -1);
    EXPECT_EQ(back.EditFlag, -1);
    EXPECT_EQ(back.BillDate, m.BillDate);
    EXPECT_EQ(back.PiHao, m.PiHao);
}

TEST_F(MtlRowExchange, EachRowSetOfALineTableIsWrittenByItsOwnFields)
{
    // One table as a bill's lines are kept, then another of as many columns in another order,
    // lacking some, with others of other types, and the first again: each line is written by
    // the fields of the set it goes through.
    exec(QStringLiteral("CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, BillCode CITEXT, Amount DOUBLE PRECISION, "
                        "Remark CITEXT, BillDate TIMESTAMP)"));
    exec(QStringLiteral("CREATE TABLE Q (BillDate CITEXT, Amount CITEXT, Remark DOUBLE PRECISION DEFAULT 4, "
                        "ID INTEGER NOT NULL PRIMARY KEY, Extra INTEGER DEFAULT 7)"));
    auto p = open(QStringLiteral("SELECT * FROM P"));
    auto q = open(QStringLiteral("SELECT * FROM Q"));
    ASSERT_TRUE(p && q);
    // The equal number of columns is a condition of the test: the two row sets must not be
    // distinguishable by their field count. Field positions remembered from P and used on Q would
    // put values into the wrong columns.
    ASSERT_EQ(p->FieldCount(), q->FieldCount());
    const auto save = [](Recordset &rs, int id, double amount) {
        clsMtl m;
        m.ID = id;
        m.BillCode = QStringLiteral("XS1");
        m.SetAmount(amount);
        m.Remark = QStringLiteral("3");
        m.BillDate = QStringLiteral("2024-03-01 10:00:00");
        rs.AddNew();
        m.Serial(false, rs);
        return rs.Update();
    };
    ASSERT_TRUE(save(*p, 1, 10)) << db().LastError().toStdString();
    ASSERT_TRUE(save(*q, 2, 20)) << db().LastError().toStdString();
    ASSERT_TRUE(save(*p, 3, 30)) << db().LastError().toStdString();
    ASSERT_TRUE(save(*q, 4, 40)) << db().LastError().toStdString();

    for (const int id : {1, 3}) {
        const auto row = open(QStringLiteral("SELECT * FROM P WHERE ID = %1").arg(id));
        ASSERT_TRUE(row && row->RecordCount() == 1);
        EXPECT_EQ(row->Text(QStringLiteral("BillCode")), QStringLiteral("XS1"));
        EXPECT_EQ(row->Number(QStringLiteral("Amount")), 10.0 * id);
        EXPECT_EQ(row->Text(QStringLiteral("Remark")), QStringLiteral("3"));
        EXPECT_EQ(row->Value(QStringLiteral("BillDate")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    }
    for (const int id : {2, 4}) {
        const auto row = open(QStringLiteral("SELECT * FROM Q WHERE ID = %1").arg(id));
        ASSERT_TRUE(row && row->RecordCount() == 1);
        // The same line values are converted to each column's type. In Q the quantity and the date
        // arrive as text and the remark "3" as a number, while BillCode has no column and is
        // passed over.
        EXPECT_EQ(row->Text(QStringLiteral("Amount")), QString::number(10 * id));
        EXPECT_EQ(row->Number(QStringLiteral("Remark")), 3.0);
        EXPECT_EQ(row->Text(QStringLiteral("BillDate")), QStringLiteral("2024-03-01 10:00:00"));
        EXPECT_EQ(row->Number(QStringLiteral("Extra")), 7.0);
    }
    EXPECT_TRUE(program.log().isEmpty()) << program.log().toStdString();
}

// A whole-number field rounds halves to the even neighbour, so 12.5 gives 12, 13.5 gives 14 and
// -2.5 gives -2. Text after the number is ignored, exponents are understood, and Null or text
// without a leading number gives 0.
TEST_F(MtlRowExchange, LoadReadsNumbersByTheirLeadingNumber)
{
    exec(QStringLiteral("CREATE TABLE N (K INTEGER, OrderNo TEXT, JS TEXT, Amount DOUBLE PRECISION)"));
    const struct {
        QVariant orderNo;
        int whole;
        QVariant js;
        double amount;
    } cases[] = {
        {QStringLiteral("12.5"), 12, QStringLiteral("2.5kg"), 2.5},
        {QStringLiteral("13.5"), 14, QStringLiteral(" 3"), 3},
        {QStringLiteral("7abc"), 7, QStringLiteral("abc"), 0},
        {QStringLiteral("abc"), 0, QVariant(), 0},
        {QVariant(), 0, QStringLiteral("-1.25"), -1.25},
        {QStringLiteral(" -2.5"), -2, QStringLiteral("1e2"), 100},
    };
    int k = 0;
    for (const auto &c : cases)
        exec(QStringLiteral("INSERT INTO N (K, OrderNo, JS, Amount) VALUES (?, ?, ?, ?)"),
             {k++, c.orderNo, c.js, 0.1 + 0.2});
    // Sorting by K returns the rows in the order of the cases, which the loop relies on as it
    // steps through both together. K itself is not selected.
    const auto rs = open(QStringLiteral("SELECT OrderNo, JS, Amount FROM N ORDER BY K"));
    ASSERT_TRUE(rs);
    for (const auto &c : cases) {
        clsMtl m;
        m.Serial(true, *rs);
        EXPECT_EQ(m.OrderNo, c.whole) << c.orderNo.toString().toStdString();
        EXPECT_DOUBLE_EQ(m.JS, c.amount) << c.js.toString().toStdString();
        // The comparison has to be exact. EXPECT_DOUBLE_EQ tolerates a few units in the last place
        // and would also accept the unrounded sum.
        EXPECT_EQ(m.Amount(), 0.3); // the 15-digit text of 0.30000000000000004
        rs->MoveNext();
    }
}

TEST_F(MtlRowExchange, PriceColumnsApplyInTheRowsOrder)
{
    // Each column acts like its setter on what is already loaded. For CJPrice, OriginPrice, Agio
    // the deal price goes from 80 to 100 when the list price arrives and to 90 when the discount
    // does. For OriginPrice, Agio, CJPrice it goes 100, 90, 80, and the last step turns the
    // discount into 0.8.
    const struct {
        const char *columns; // in table order, with the values 100 / 0.9 / 80 by name
        double cj, agio, origin;
    } cases[] = {
        // Deal price last: it stays, the discount follows it.
        {"OriginPrice, Agio, CJPrice", 80, 0.8, 100},
        {"Agio, OriginPrice, CJPrice", 80, 0.8, 100},
        // Deal price first: replaced by list price x discount.
        {"CJPrice, OriginPrice, Agio", 90, 0.9, 100},
        {"OriginPrice, CJPrice, Agio", 90, 0.9, 100},
        // No list price: derived from the deal price and the discount.
        {"Agio, CJPrice", 80, 0.9, 80 / 0.9},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString table = QStringLiteral("P%1").arg(n++);
        const QString cols = QString::fromLatin1(c.columns);
        // The table is created with its columns in the order of the case, so that SELECT *
        // delivers them in that order.
        QStringList defs;
        for (const QString &col : cols.split(QStringLiteral(", ")))
            defs << col + QStringLiteral(" DOUBLE PRECISION");
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
        QStringList values;
        for (const QString &col : cols.split(QStringLiteral(", ")))
            values << (col == QLatin1String("OriginPrice") ? QStringLiteral("100")
                       : col == QLatin1String("Agio")      ? QStringLiteral("0.9")
                                                           : QStringLiteral("80"));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols, values.join(QStringLiteral(", "))));
        const clsMtl m = loaded(QStringLiteral("SELECT * FROM ") + table);
        EXPECT_DOUBLE_EQ(m.CJPrice(), c.cj) << c.columns;
        EXPECT_DOUBLE_EQ(m.Agio(), c.agio) << c.columns;
        EXPECT_DOUBLE_EQ(m.OriginPrice(), c.origin) << c.columns;
    }
}

TEST_F(MtlRowExchange, UnitColumnsApplyInTheRowsOrder)
{
    exec(QStringLiteral("CREATE TABLE U (FZUnit CITEXT, UAmount1 DOUBLE PRECISION, UBAmount DOUBLE PRECISION, "
                        "UAmount2 DOUBLE PRECISION, Amount DOUBLE PRECISION)"));
    exec(QStringLiteral("INSERT INTO U VALUES ('箱=12=144', 1, 5, 1, 999)"));
    // Loading UAmount2 recomputes the quantity from whatever has been read before it. With the
    // unit text and both other counts known that is 1 x 144 + 1 x 12 + 5 = 161. Read straight
    // after the unit text it is 144, and read before the unit text the count is merely stored.
    const struct {
        const char *select;
        double amount;
    } cases[] = {
        {"SELECT FZUnit, UAmount1, UBAmount, UAmount2, Amount FROM U", 999}, // the stored quantity wins
        {"SELECT Amount, FZUnit, UAmount1, UBAmount, UAmount2 FROM U", 161}, // recomputed 12 + 5 + 144
        {"SELECT FZUnit, UAmount2, UAmount1, UBAmount FROM U", 144},         // later counts do not enter
        {"SELECT UAmount1, UBAmount, UAmount2, FZUnit FROM U", 0},           // no unit text yet
    };
    for (const auto &c : cases) {
        const clsMtl m = loaded(QString::fromLatin1(c.select));
        EXPECT_DOUBLE_EQ(m.Amount(), c.amount) << c.select;
        EXPECT_EQ(m.UAmount1(), 1) << c.select;
        EXPECT_EQ(m.UBAmount(), 5) << c.select;
    }
}

TEST_F(MtlRowExchange, GoodsCodeAndNameColumns)
{
    exec(QStringLiteral("CREATE TABLE C (CLCode CITEXT, Code CITEXT, Name CITEXT, CLName CITEXT)"));
    exec(QStringLiteral("INSERT INTO C VALUES ('A', 'B', 'x', 'y')"));
    // The two pairs follow different rules. CLCode wins over Code in either order, and Code is
    // used when CLCode is absent. For the names, whichever of Name and CLName comes later in the
    // row wins.
    const struct {
        const char *select;
        const char *code, *name;
    } cases[] = {
        {"SELECT CLCode, Code, Name, CLName FROM C", "A", "y"},
        {"SELECT Code, CLCode, CLName, Name FROM C", "A", "x"},
        {"SELECT Code, Name FROM C", "B", "x"},
        {"SELECT code AS CODE, clname AS ClName FROM C", "B", "y"}, // any letter case
    };
    for (const auto &c : cases) {
        const clsMtl m = loaded(QString::fromLatin1(c.select));
        EXPECT_EQ(m.Code, QString::fromLatin1(c.code)) << c.select;
        EXPECT_EQ(m.name, QString::fromLatin1(c.name)) << c.select;
    }
}

// Loading a Null overwrites old values with an empty text or 0, and the discount becomes 0, not
// the 1 of a new line. Dates stay empty, since the clock fills them in when saving, not when
// loading. The unit text is the exception: an empty one is ignored, so the old text and its
// factors remain.
TEST_F(MtlRowExchange, NullRowLoadsEmptyTextsAndZeros)
{
    exec(QStringLiteral("CREATE TABLE Z (ID INTEGER, CLCode CITEXT, Amount DOUBLE PRECISION, "
                        "OriginPrice DOUBLE PRECISION, Agio DOUBLE PRECISION, CJPrice DOUBLE PRECISION, "
                        "RelBillDate TIMESTAMP, XFDate TIMESTAMP, XQDate TIMESTAMP, FZUnit CITEXT)"));
    exec(QStringLiteral("INSERT INTO Z (ID) VALUES (NULL)"));
    clsMtl m;
    m.ID = 4;
    m.Code = QStringLiteral("old");
    m.SetAmount(3);
    m.SetOriginPrice(10);
    m.SetFZUnit(QStringLiteral("箱=12=144"));
    const auto rs = open(QStringLiteral("SELECT * FROM Z"));
    ASSERT_TRUE(rs);
    m.Serial(true, *rs);
    EXPECT_EQ(m.ID, 0);
    EXPECT_TRUE(m.Code.isEmpty());
    EXPECT_EQ(m.Amount(), 0);
    EXPECT_EQ(m.Agio(), 0);
    EXPECT_EQ(m.CJPrice(), 0);
    EXPECT_EQ(m.OriginPrice(), 0);
    EXPECT_TRUE(m.RelBillDate.isEmpty());
    EXPECT_TRUE(m.XFDate.isEmpty());
    EXPECT_TRUE(m.XQDate.isEmpty());
    EXPECT_EQ(m.FZUnit(), QStringLiteral("箱=12=144"));
    EXPECT_EQ(m.mdUXS1, 12);
    // A zero discount still prices as none.
    m.SetOriginPrice(50);
    EXPECT_EQ(m.CJPrice(), 50);
}

// PreID, CustomerID, KCFlag and QMAmount exist both in the line and in the table, yet Serial
// exchanges them in neither direction. A save that finds no column of its own must not even put
// the row into editing.
TEST_F(MtlRowExchange, ColumnsItDoesNotKnowAreLeftAlone)
{
    exec(QStringLiteral("CREATE TABLE X (K INTEGER NOT NULL PRIMARY KEY, Foo CITEXT, PreID INTEGER, "
                        "CustomerID INTEGER, KCFlag INTEGER, QMAmount DOUBLE PRECISION)"));
    exec(QStringLiteral("INSERT INTO X VALUES (1, 'foo', 2, 3, 4, 5)"));
    clsMtl m;
    m.Code = QStringLiteral("A01");
    m.PreID = 8;
    m.CustomerID = 9;
    m.KCFlag = 1;
    m.QMAmount = 6;
    const auto rs = open(QStringLiteral("SELECT * FROM X"));
    ASSERT_TRUE(rs);
    m.Serial(true, *rs);
    EXPECT_EQ(m.Code, QStringLiteral("A01"));
    EXPECT_EQ(m.PreID, 8);
    EXPECT_EQ(m.CustomerID, 9);
    EXPECT_EQ(m.KCFlag, 1);
    EXPECT_EQ(m.QMAmount, 6);
    m.Serial(false, *rs);
    EXPECT_FALSE(rs->IsEditing()); // not one column was written
    EXPECT_TRUE(program.log().isEmpty());
}

TEST_F(MtlRowExchange, RefusedColumnIsLoggedAndTheOthersStillWritten)
{
    exec(QStringLiteral("CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, BillDate TIMESTAMP, OrderNo INTEGER, "
                        "CLCode INTEGER, Remark CITEXT)"));
    exec(QStringLiteral("INSERT INTO R VALUES (1, '2020-01-01 00:00:00', 0, 5, '')"));
    clsMtl m;
    m.ID = 1;
    // Unlike RelBillDate or ExpDate, an unreadable BillDate is not replaced or emptied. It is
    // handed to the column and refused with error 13, type mismatch, so the row keeps its 2020
    // date. The code "A01" is refused by the integer column in the same way.
    m.BillDate = QStringLiteral("yesterday");
    m.OrderNo = 3;
    m.Code = QStringLiteral("A01");
    m.Remark = QStringLiteral("r");
    auto rs = open(QStringLiteral("SELECT * FROM R"));
    ASSERT_TRUE(rs);
    m.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

    const auto row = open(QStringLiteral("SELECT * FROM R"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(QStringLiteral("BillDate")), QStringLiteral("2020-01-01"));
    EXPECT_EQ(row->Number(QStringLiteral("CLCode")), 5);
    EXPECT_EQ(row->Number(QStringLiteral("OrderNo")), 3);
    EXPECT_EQ(row->Text(QStringLiteral("Remark")), QStringLiteral("r"));
    const QString log = program.log();
    // Each log entry ends with one line break, so two breaks mean one entry for each refused
    // column and none for the others.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("clsMtl.Serial(sFiled=BillDate) Err(13):可能是数据库字段长度不够类型不匹配")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("(sFiled=CLCode) Err(13)"))) << log.toStdString();
}

// With no current row, reading a value raises error 3021. It is logged for Foo as well, a column
// the line does not use, so the value is read before the column name is considered. The line keeps
// what it held.
TEST_F(MtlRowExchange, UnreadableValuesAreLoggedByColumn)
{
    exec(QStringLiteral("CREATE TABLE E (CLCode CITEXT, Foo CITEXT)"));
    clsMtl m;
    m.Code = QStringLiteral("A01");
    const auto rs = open(QStringLiteral("SELECT * FROM E")); // no row to stand on
    ASSERT_TRUE(rs);
    m.Serial(true, *rs);
    EXPECT_EQ(m.Code, QStringLiteral("A01"));
    const QString log = program.log();
    EXPECT_TRUE(log.contains(QStringLiteral("clsMtl.Serial(sFiled=CLCode) Err(3021):可能是数据库字段长度不够")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("(sFiled=Foo) Err(3021)"))) << log.toStdString();
}

// Line dates on the account-set template's line table, where the date columns are typed.
using MtlDates = BillsTest;

TEST_P(MtlDates, DatesInEitherSpellingAreStored)
{
    vb::FixedClock clock{kNow};
    struct Case { QString text; QDateTime stored; };
    const std::vector<Case> cases = {
        {QStringLiteral("2024-3-5"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {QStringLiteral("2024/3/5 10:00"), QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
    };
    int id = 0;
    for (const Case &c : cases) {
        // The condition 1 = 2 matches no row, so the row set brings only the columns needed for
        // adding one.
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_OrderCJB WHERE 1 = 2"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->AddNew();
        clsMtl m;
        m.ID = ++id;
        m.BillCode = QStringLiteral("XS1");
        // Month and day have one digit and the separators differ, and a time may be absent, in
        // which case midnight is stored. These texts are readable dates, so the clock's moment
        // must not take their place.
        m.RelBillDate = m.XFDate = m.ExpDate = c.text;
        m.Serial(false, *rs);
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

        auto back = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_OrderCJB WHERE ID = ?"), {id});
        ASSERT_TRUE(back && !back->IsEOF());
        for (const char *column : {"RelBillDate", "XFDate", "ExpDate"})
            EXPECT_EQ(back->Value(QString::fromLatin1(column)).toDateTime(), c.stored)
                << column << " " << c.text.toStdString();
        EXPECT_EQ(m.XFDate, c.text); // a date as typed is kept
    }
    EXPECT_TRUE(home.log().isEmpty()) << home.log().toStdString();
}

// A line without dates is dated by the clock as its text reads: the clock's own date and time to
// the second, whatever zone the moment was taken in.
TEST_P(MtlDates, MissingDatesAreTheClocksTextReadBack)
{
    // The milliseconds must be dropped and not rounded: 23:59:58.750 is stored as 23:59:58. The
    // first moment is in UTC and the second in local time, and both must keep the date and time
    // they show, without conversion between zones.
    const QDateTime moments[] = {QDateTime(QDate(2025, 11, 30), QTime(23, 59, 58, 750), Qt::UTC),
                                 QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1, 5))};
    int id = 100;
    for (const QDateTime &moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODateWithMs).toStdString());
        // The clock lives for one pass of the loop and is fixed before the line is built, so each
        // moment dates its own line.
        vb::FixedClock clock{moment};
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_OrderCJB WHERE 1 = 2"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->AddNew();
        clsMtl m;
        m.ID = ++id;
        m.BillCode = QStringLiteral("XS1");
        m.RelBillDate.clear();
        m.XFDate = QStringLiteral("later");
        m.XQDate.clear();
        m.SJJHDate.clear();
        m.Serial(false, *rs);
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

        // The expected moment goes through the same text form as the line, which removes the
        // milliseconds and the zone. Comparing with the moment itself would fail on both.
        const QString written = vb::DateTimeText(moment);
        EXPECT_EQ(m.XFDate, written);
        auto back = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_OrderCJB WHERE ID = ?"), {id});
        ASSERT_TRUE(back && !back->IsEOF());
        const struct
        {
            const char *column;
            QDateTime stored;
        } expected[] = {{"RelBillDate", vb::CDate(written)},
                        {"XFDate", vb::CDate(written)},
                        {"XQDate", vb::CDate(vb::DateText(moment.date()))},
                        {"SJJHDate", QDateTime(QDate(1901, 1, 1), QTime(0, 0))}};
        for (const auto &e : expected) {
            EXPECT_EQ(back->Value(QString::fromLatin1(e.column)).toDateTime(), e.stored) << e.column;
            // The row set used for saving must show the same values as the row read back, so code
            // that goes on using it after Update sees what the table holds.
            EXPECT_EQ(rs->Value(QString::fromLatin1(e.column)).toDateTime(), e.stored) << e.column;
        }
    }
    EXPECT_TRUE(home.log().isEmpty()) << home.log().toStdString();
}

// Parameterised tests run only when they are instantiated, so both MtlDates tests depend on this
// line.
INSTANTIATE_ENGINES(MtlDates);

} // namespace
