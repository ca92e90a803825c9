/*
 * Checks how goods are found by code, barcode, batch or anti code, which price a new line starts
 * with, and what stays untouched when nothing is found. GoodsLookups is the common base; two
 * fixtures derived from it seed sales history or barcoded stock lines before each of their tests.
 * The price tests steer GetMtlFromDBByCode through the global glngDftPriceType, which GoodsTest
 * sets to 0 before a test and restores afterwards. Many case tables mix in values holding quotes
 * or SQL text, which must find nothing or match literally.
 */
#include "goods/goods_lookups.h"

#include "goods/goods_fixture.h"
#include "platform/sys/vb_error.h"

// Adds nothing to GoodsTest; it gives the simple lookups a suite name and serves as the base of
// the two seeded fixtures below.
class GoodsLookups : public GoodsTest
{
};

INSTANTIATE_ENGINES(GoodsLookups);

TEST_P(GoodsLookups, CodeExistsOnlyForAStoredCode)
{
    addGoods(1, QStringLiteral("A001"));
    addGoods(2, QStringLiteral("O'Neil"));
    // Case is ignored, but the whole code must match: "a001" finds A001 and the prefix "A00" does
    // not. The last value would be true for every row if it were pasted into the statement.
    const struct {
        const char *code;
        bool exists;
    } cases[] = {
        {"A001", true}, {"a001", true}, {"A00", false}, {"", false}, {"O'Neil", true}, {"' OR '1'='1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlMtl::GetMtlNameByCode(QString::fromUtf8(c.code)), c.exists) << c.code;
}

TEST_P(GoodsLookups, AgioFlagIsTheStoredFlagRoundedHalfToEven)
{
    struct Case {
        const char *code;
        // A typed null still counts as valid, so FN is stored with an empty flag, while FX is
        // never added. Both must read as 0.
        QVariant stored; // invalid: no such goods
        int expected;
    };
    QList<Case> cases{{"F1", 1, 1}, {"F0", 0, 0}, {"FN", QVariant(QMetaType::fromType<int>()), 0}, {"FX", {}, 0}};
    // Only a file account set keeps a fraction in a whole-number column.
    if (engine() == testkit::SQLite)
        cases += QList<Case>{{"F15", 1.5, 2}, {"F25", 2.5, 2}, {"F35", 3.5, 4}};
    int id = 0;
    for (const auto &c : cases) {
        if (c.stored.isValid())
            addGoods(++id, QString::fromLatin1(c.code), {{QStringLiteral("AgioFlag"), c.stored}});
    }
    for (const auto &c : cases)
        EXPECT_EQ(mdlMtl::GetAgioFlag(QString::fromLatin1(c.code)), c.expected) << c.code;
}

// Goods G1 (sale price 10, price 1 12, price 2 0, cost 6) in group 饮料, and sales of it:
// 李四 bought it in 个 on 3-01 at 9, on 3-05 at 8 (deal price 7.2, bill type 44) and on 3-09 at 5
// on a voided line; 张三 bought it only in 箱; a purchase from 李四 is newer than all sales.
class GoodsByCode : public GoodsLookups
{
protected:
    void SetUp() override
    {
        GoodsLookups::SetUp();
        // A skip or fatal failure in the parent's SetUp just returns from that function, so it has
        // to be checked again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The group row is what lets the lookup turn GroupID 5 into the group name 饮料.
        insert(QStringLiteral("Pub_CJGroup"), {{QStringLiteral("ID"), 5}, {QStringLiteral("Name"), QStringLiteral("饮料")}});
        addGoods(1, QStringLiteral("G1"),
                 {{QStringLiteral("GroupID"), 5},   {QStringLiteral("Unit"), QStringLiteral("个")},
                  {QStringLiteral("SalePrice"), 10}, {QStringLiteral("Price1"), 12},
                  {QStringLiteral("Price2"), 0},     {QStringLiteral("CostPrice"), 6},
                  {QStringLiteral("BarCode"), QStringLiteral("690001")}});
        // The headers carry customer and date, and the lines below refer to them by bill code.
        // Finding the newest sale to a customer therefore needs both.
        addStockBill(1, QStringLiteral("S1"), 41, QStringLiteral("李四"), QStringLiteral("2026-03-01"));
        addStockBill(2, QStringLiteral("S2"), 44, QStringLiteral("李四"), QStringLiteral("2026-03-05"));
        addStockBill(3, QStringLiteral("S3"), 41, QStringLiteral("李四"), QStringLiteral("2026-03-09"));
        addStockBill(4, QStringLiteral("S4"), 41, QStringLiteral("张三"), QStringLiteral("2026-03-05"));
        addStockBill(5, QStringLiteral("P1"), 31, QStringLiteral("李四"), QStringLiteral("2026-03-20"));
        const QString unit = QStringLiteral("Unit");
        addStockLine(11, QStringLiteral("S1"), QStringLiteral("G1"), -1, 1,
                     {{unit, QStringLiteral("个")}, {QStringLiteral("Price"), 9}, {QStringLiteral("CJPrice"), 9}});
        // Price and deal price differ on this line alone, so a mix-up of 8 and 7.2 would show in
        // the results.
        addStockLine(12, QStringLiteral("S2"), QStringLiteral("G1"), -1, 1,
                     {{unit, QStringLiteral("个")}, {QStringLiteral("Price"), 8}, {QStringLiteral("CJPrice"), 7.2}});
        // This would be the newest sale to 李四, and 5 would come back if the voided mark in
        // EditFlag were ignored.
        addStockLine(13, QStringLiteral("S3"), QStringLiteral("G1"), -1, 1,
                     {{unit, QStringLiteral("个")}, {QStringLiteral("Price"), 5}, {QStringLiteral("CJPrice"), 5},
                      {QStringLiteral("EditFlag"), -1}});
        // The price 99 would surface for 张三 if the unit were not compared.
        addStockLine(14, QStringLiteral("S4"), QStringLiteral("G1"), -1, 1,
                     {{unit, QStringLiteral("箱")}, {QStringLiteral("Price"), 99}, {QStringLiteral("CJPrice"), 99}});
        // A later date but the opposite IOType: counted by mistake, it would give 3 as the last
        // sale price.
        addStockLine(15, QStringLiteral("P1"), QStringLiteral("G1"), 1, 1,
                     {{unit, QStringLiteral("个")}, {QStringLiteral("Price"), 3}, {QStringLiteral("CJPrice"), 3}});
    }
};

// Tests of GoodsLookups are not inherited by a derived fixture, and each TEST_P suite needs its
// own instantiation to run.
INSTANTIATE_ENGINES(GoodsByCode);

TEST_P(GoodsByCode, StartingPriceFollowsBusinessAndPriceSetting)
{
    // Business 2 starts from a selling price picked by the setting: 0 the sale price, 1 Price1, 2
    // Price2, 3 the customer's last sale. The picked price also replaces SalePrice, so setting 1
    // turns 10 into 12 in every column. Businesses 0 and 1 start from the cost 6 and leave
    // SalePrice at 10. An unset Price2 is taken as 0 and does not fall back, whereas a missing
    // last sale does fall back to 10.
    const struct {
        int business;
        int priceType;
        const char *customer;
        double salePrice, originPrice, cjPrice;
    } cases[] = {
        {2, 0, "", 10, 10, 10},
        {2, 1, "", 12, 12, 12},
        {2, 2, "", 0, 0, 0},               // price 2 not set
        {2, 3, "", 10, 10, 10},            // no customer: the goods' own sale price
        {2, 3, "张三", 10, 10, 10},        // bought only in another unit
        {2, 3, "王五", 10, 10, 10},        // never bought it
        {2, 3, "李四", 8, 8, 7.2},         // the newest sale counts; voided lines and purchases do not
        {2, 7, "李四", 10, 10, 10},        // an unknown setting: the sale price
        {1, 3, "李四", 10, 6, 6},          // purchases start from the cost price
        {0, 1, "", 10, 6, 6},
    };
    for (const auto &c : cases) {
        // The lookup reads this global itself, so it must be set before the call.
        glngDftPriceType = c.priceType;
        const QString customer = QString::fromUtf8(c.customer);
        const clsMtl m = mdlMtl::GetMtlFromDBByCode(QStringLiteral("G1"), c.business, customer, QStringLiteral("Code"));
        const auto where = QStringLiteral("business %1, setting %2, %3").arg(c.business).arg(c.priceType).arg(customer).toStdString();
        EXPECT_EQ(m.Code, QStringLiteral("G1")) << where;
        // The result is a new line and not the stored goods: its ID is -1, although G1 has ID 1 in
        // the goods master.
        EXPECT_EQ(m.ID, -1) << where;
        EXPECT_EQ(m.MoneyType, QStringLiteral("人民币")) << where;
        EXPECT_EQ(m.GroupName, QStringLiteral("饮料")) << where;
        EXPECT_DOUBLE_EQ(m.SalePrice, c.salePrice) << where;
        EXPECT_DOUBLE_EQ(m.OriginPrice(), c.originPrice) << where;
        EXPECT_DOUBLE_EQ(m.CJPrice(), c.cjPrice) << where;
    }
}

TEST_P(GoodsByCode, OtherColumnsAndMissingGoods)
{
    const struct {
        const char *value;
        const char *column;
        // The expected code is the stored one, so searching "g1" must return "G1" and not the text
        // that was typed.
        const char *code; // "" not found
    } cases[] = {
        {"690001", "BarCode", "G1"},
        {"g1", "Code", "G1"},
        {"G2", "Code", ""},
        {"G1'--", "Code", ""},
        {"G1", "Code = Code OR Code", ""}, // not a column name
    };
    for (const auto &c : cases) {
        const clsMtl m = mdlMtl::GetMtlFromDBByCode(QString::fromUtf8(c.value), 2, {}, QString::fromUtf8(c.column));
        EXPECT_EQ(m.Code, QString::fromUtf8(c.code)) << c.value;
        // A caller recognises a miss by the empty Code. The other fields then keep the values of a
        // fresh clsMtl, such as ID 0 and a discount factor of 1.
        if (m.Code.isEmpty()) {
            // Untouched: no price rule, no currency, not marked new.
            EXPECT_EQ(m.ID, 0) << c.value;
            EXPECT_EQ(m.MoneyType, QString()) << c.value;
            EXPECT_DOUBLE_EQ(m.Agio(), 1) << c.value;
        }
    }
}

TEST_P(GoodsByCode, LastPriceLeavesOutTheLinesOwnRowAndRaisesFailures)
{
    clsMtl line = mdlMtl::GetMtlFromDBByCode(QStringLiteral("G1"), 2, {}, QStringLiteral("Code"));
    line.ID = 12; // re-pricing the stored line of the newest sale: the sale before it counts
    mdlMtl::GetLastPrice(QStringLiteral("李四"), line);
    EXPECT_DOUBLE_EQ(line.SalePrice, 9);
    EXPECT_DOUBLE_EQ(line.OriginPrice(), 9);
    EXPECT_DOUBLE_EQ(line.CJPrice(), 9);

    // Last prices are read through this view, so dropping it makes the query fail and shows how
    // each caller handles that.
    exec(QStringLiteral("DROP VIEW v_cjio"));
    // Called directly, the failure reaches the caller as a VbError and is not passed off as "no
    // earlier sale".
    EXPECT_THROW(mdlMtl::GetLastPrice(QStringLiteral("李四"), line), VbError);
    // Inside the lookup by code the failure is swallowed and the sale price stays.
    glngDftPriceType = 3;
    // With the view in place this call would give 8 for 李四. Now it must still return the goods, at
    // the sale price of 10.
    const clsMtl m = mdlMtl::GetMtlFromDBByCode(QStringLiteral("G1"), 2, QStringLiteral("李四"), QStringLiteral("Code"));
    EXPECT_EQ(m.Code, QStringLiteral("G1"));
    EXPECT_DOUBLE_EQ(m.OriginPrice(), 10);
}

// Per-unit barcodes on stock lines: U1 received and issued, U2 received only, U3 issued only.
class GoodsByBarCode : public GoodsLookups
{
protected:
    void SetUp() override
    {
        GoodsLookups::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString bar = QStringLiteral("BarCode");
        addStockLine(1, QStringLiteral("R1"), QStringLiteral("G1"), 1, 1,
                     {{bar, QStringLiteral("U1")}, {QStringLiteral("PiHao"), QStringLiteral("20260115A")},
                      {QStringLiteral("CJPrice"), 4.5}, {QStringLiteral("CusText1"), QStringLiteral("红")},
                      {QStringLiteral("ObjID"), 70}});
        addStockLine(2, QStringLiteral("R1"), QStringLiteral("G2"), 1, 1, {{bar, QStringLiteral("U2")}});
        addStockLine(3, QStringLiteral("I1"), QStringLiteral("G1"), -1, 1, {{bar, QStringLiteral("U1")}});
        addStockLine(4, QStringLiteral("I1"), QStringLiteral("G3"), -1, 2, {{bar, QStringLiteral("U'3")}});
        // Records an anti code for a line, tied to it by bill code, goods code and barcode
        // together.
        const auto anti = [this](const char *bill, const char *goods, const char *barCode, const char *code) {
            insert(QStringLiteral("JXC_IOCKCJBAnti"),
                   {{QStringLiteral("BillCode"), QString::fromLatin1(bill)}, {QStringLiteral("CLCode"), QString::fromLatin1(goods)},
                    {QStringLiteral("BarCode"), QString::fromLatin1(barCode)}, {QStringLiteral("AntiCode"), QString::fromLatin1(code)},
                    {QStringLiteral("Amount"), 1}});
        };
        anti("R1", "G1", "U1", "AC-IN");
        anti("I1", "G3", "U'3", "AC-OUT");
    }
};

INSTANTIATE_ENGINES(GoodsByBarCode);

TEST_P(GoodsByBarCode, SumsOfABarcode)
{
    // Amounts are summed with the sign of their direction: U'3 was issued as one line of 2, which
    // gives -2 both for direction -1 and on hand. U1 gives 1 and -1 by direction and 0 together. A
    // direction or barcode without lines sums to 0.
    const struct {
        const char *barCode;
        int direction;
        double inDirection, onHand;
    } cases[] = {
        {"U1", 1, 1, 0},   // received once and issued once
        {"U1", -1, -1, 0},
        {"U2", 1, 1, 1},
        {"U2", -1, 0, 1},
        {"U'3", -1, -2, -2},
        {"U9", 1, 0, 0},
    };
    for (const auto &c : cases) {
        const QString bar = QString::fromLatin1(c.barCode);
        EXPECT_DOUBLE_EQ(mdlMtl::GetSumAmountByBarCode(bar, QStringLiteral("JXC_IOCKCJB"), c.direction), c.inDirection)
            << c.barCode << " " << c.direction;
        EXPECT_DOUBLE_EQ(mdlMtl::GetSumAmountByBarCodeEx(bar, QStringLiteral("JXC_IOCKCJB")), c.onHand) << c.barCode;
    }
    EXPECT_DOUBLE_EQ(mdlMtl::GetSumAmountByBarCodeEx(QStringLiteral("U1"), QStringLiteral("JXC_IOCKCJB x")), 0);
}

TEST_P(GoodsByBarCode, LineByBarcodeOrBatch)
{
    // Table and column names become part of the statement, so a name with an extra ";" or ")"
    // finds nothing, even where the value itself exists. A line that is found keeps its stored id,
    // unlike the lookup by code, which returns -1.
    const struct {
        const char *value;
        const char *table;
        const char *column; // "" the barcode lookup
        const char *code;   // "" not found
        int id;
    } cases[] = {
        {"U2", "JXC_IOCKCJB", "", "G2", 2},
        {"U9", "JXC_IOCKCJB", "", "", 0},
        {"U2", "JXC_IOCKCJB;", "", "", 0},
        {"20260115A", "JXC_IOCKCJB", "PiHao", "G1", 1},
        {"20260115B", "JXC_IOCKCJB", "PiHao", "", 0},
        {"20260115A", "JXC_IOCKCJB", "PiHao)", "", 0},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        const clsMtl m = column.isEmpty() ? mdlMtl::GetMtlFromDBByBarCode(value, table)
                                          : mdlMtl::GetMtlFromDBByField(value, table, column);
        EXPECT_EQ(m.Code, QString::fromLatin1(c.code)) << c.value << " " << c.column;
        EXPECT_EQ(m.ID, c.id) << c.value << " " << c.column;
        // The base currency is filled in on a hit and left empty on a miss.
        EXPECT_EQ(m.MoneyType, m.Code.isEmpty() ? QString() : QStringLiteral("人民币")) << c.value;
    }
    const clsMtl batch = mdlMtl::GetMtlFromDBByField(QStringLiteral("20260115A"), QStringLiteral("JXC_IOCKCJB"),
                                                     QStringLiteral("PiHao"));
    EXPECT_EQ(batch.name, QStringLiteral("商品G1"));
    EXPECT_DOUBLE_EQ(batch.Amount(), 1);
    EXPECT_DOUBLE_EQ(batch.CJPrice(), 4.5);
}

TEST_P(GoodsByBarCode, AntiCodeFindsOnlyStockInLines)
{
    // Each code that can be found is tried with and without a line passed in, because the lookup
    // has to create the line in one case and fill the given one in the other.
    const struct {
        const char *code;
        bool givenLine;
        const char *goods; // "" not found
    } cases[] = {
        {"AC-IN", false, "G1"},
        {"AC-IN", true, "G1"},
        {"AC-OUT", false, ""}, // recorded only on a stock-out line
        {"AC-NONE", true, ""},
    };
    for (const auto &c : cases) {
        // The lookup writes the barcode back through this argument; the starting text shows
        // whether a miss leaves it alone.
        QString barCode = QStringLiteral("before");
        std::shared_ptr<clsMtl> line;
        if (c.givenLine) {
            line = std::make_shared<clsMtl>();
            line->Remark = QStringLiteral("kept");
        }
        // The shared pointer is passed by reference and may be replaced, so the raw address is
        // kept to compare identity. It is null when no line was given, and a miss must then leave
        // it null.
        const clsMtl *given = line.get();
        const QString goods = mdlMtl::GetMtlCodeByAntiCode(QString::fromLatin1(c.code), barCode, line);
        EXPECT_EQ(goods, QString::fromLatin1(c.goods)) << c.code;
        if (goods.isEmpty()) {
            EXPECT_EQ(barCode, QStringLiteral("before")) << c.code;
            EXPECT_EQ(line.get(), given) << c.code;
            continue;
        }
        EXPECT_EQ(barCode, QStringLiteral("U1")) << c.code;
        ASSERT_TRUE(line) << c.code;
        if (given) {
            EXPECT_EQ(line.get(), given) << c.code;
            // The given line is filled in place: a remark set beforehand survives, while the
            // fields checked below take the values of the receipt line on R1.
            EXPECT_EQ(line->Remark, QStringLiteral("kept")) << c.code;
        }
        EXPECT_EQ(line->Code, QStringLiteral("G1")) << c.code;
        EXPECT_EQ(line->name, QStringLiteral("商品G1")) << c.code;
        EXPECT_EQ(line->BillCode, QStringLiteral("R1")) << c.code;
        EXPECT_EQ(line->CusText1, QStringLiteral("红")) << c.code;
        EXPECT_EQ(line->ObjID, 70) << c.code;
    }
}
