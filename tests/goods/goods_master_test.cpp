/*
 * Saves goods lines and reads them back by SQL, once for each database engine the suite is set up
 * for. One part writes through mdlMtl into the goods master Pub_CJB or into a table named by the
 * caller, then compares the clsMtl in memory with the stored row. The other part seeds three goods
 * and loads them into a FlexGrid, watching the row objects, the cell texts and the progress bar.
 * Failures are provoked inside the database, and the log in the home folder shows whether a call
 * took its error path.
 */
#include "goods/goods_master.h"

#include "bills/linegrid/goods_rows.h"
#include "bills/model/cls_mtl.h"
#include "goods/goods_fixture.h"
#include "platform/grid/flexgrid.h"
#include "testkit/progress_probe.h"

#include <QList>

#include <memory>

class GoodsMaster : public GoodsTest
{
protected:
    // A goods line as the goods window fills it for a new goods.
    static clsMtl goods(const QString &code, double salePrice)
    {
        // The ID is not set here, so a test that cares about the key has to assign it before
        // saving.
        clsMtl m;
        m.Code = code;
        m.name = QStringLiteral("名称") + code;
        m.Unit = QStringLiteral("个");
        m.SalePrice = salePrice;
        m.CostPrice = 2.5;
        m.CheckFlag = 1;
        m.AuthMan = QStringLiteral("Admin");
        return m;
    }

    QString goodsField(const QString &code, const QString &column)
    {
        // A placeholder can stand for a value but not for a column name, so the column goes into
        // the text itself. Pass only fixed names; the code stays a bound value.
        return scalarText(QStringLiteral("SELECT %1 FROM Pub_CJB WHERE Code = ?").arg(column), {code});
    }
};

INSTANTIATE_ENGINES(GoodsMaster);

TEST_P(GoodsMaster, AddEditMtlAddsUnderTheNextIdAndUpdatesByCode)
{
    const struct {
        const char *code;
        int idBefore;
        double salePrice;
        int expectedId; // the row's ID, which the line ends with
        int rows;
    } steps[] = {
        {"N1", 0, 8, 1, 1},    // an empty goods master starts at 1
        {"N2", 0, 9, 2, 2},
        {"N1", 77, 8.5, 1, 2}, // the stored goods keeps its key, whatever ID the line carries
    };
    // The steps share one table and must run in this order. The third finds the N1 stored by the
    // first: its price goes from 8 to 8.5, the count stays 2, and the 77 on the line gives way to
    // the stored ID 1.
    for (const auto &s : steps) {
        clsMtl m = goods(QString::fromLatin1(s.code), s.salePrice);
        m.ID = s.idBefore;
        mdlMtl::AddEditMtl(m);
        EXPECT_EQ(m.ID, s.expectedId) << s.code;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Pub_CJB")), s.rows) << s.code;
        EXPECT_EQ(count(QStringLiteral("SELECT ID FROM Pub_CJB WHERE Code = ?"), {m.Code}), s.expectedId) << s.code;
        EXPECT_DOUBLE_EQ(goodsField(m.Code, QStringLiteral("SalePrice")).toDouble(), s.salePrice) << s.code;
    }
    EXPECT_EQ(goodsField(QStringLiteral("N1"), QStringLiteral("Name")), QStringLiteral("名称N1"));
    EXPECT_EQ(goodsField(QStringLiteral("N1"), QStringLiteral("CheckFlag")), QStringLiteral("1"));
    EXPECT_EQ(goodsField(QStringLiteral("N1"), QStringLiteral("AuthMan")), QStringLiteral("Admin"));
    // An empty log shows that none of the three saves went through error handling; otherwise its
    // text is printed with the failure.
    EXPECT_TRUE(home.log().isEmpty()) << home.log().toStdString();
}

TEST_P(GoodsMaster, AddEditMtlFailureStoresNothingAndKeepsTheId)
{
    // The insert has to be refused by the database itself. On SQLite a trigger aborts each insert
    // into the table; elsewhere a CHECK does it, which the price of -1 below breaks.
    exec(engine() == testkit::SQLite ? QStringLiteral("CREATE TRIGGER no_goods BEFORE INSERT ON Pub_CJB"
                                                      " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     : QStringLiteral("ALTER TABLE Pub_CJB ADD CONSTRAINT no_cheap CHECK (SalePrice >= 0)"));
    clsMtl m = goods(QStringLiteral("N1"), -1);
    m.ID = 5;
    mdlMtl::AddEditMtl(m);
    // The table is empty, so a successful insert would have given ID 1. Finding 5 shows that no
    // new ID stays on the line after a refused insert.
    EXPECT_EQ(m.ID, 5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Pub_CJB")), 0);
    EXPECT_EQ(home.log().count(QStringLiteral("clsMtl.AddEditMtl()")), 1) << home.log().toStdString();
}

TEST_P(GoodsMaster, AddEditRsMtlWritesTheColumnsTheTableHas)
{
    // A goods tab of a record: no UpAmount and no CustomerID column; Price1 is not one of the
    // written columns.
    exec(QStringLiteral("CREATE TABLE Cus_Goods (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50),"
                        " Unit VARCHAR(20), SalePrice DOUBLE PRECISION, JF DOUBLE PRECISION, DefaultCK VARCHAR(20),"
                        " AgioFlag INTEGER, Price1 DOUBLE PRECISION DEFAULT 0,"
                        " CHECK (SalePrice IS NULL OR SalePrice >= 0))"));
    // ID 4 is the highest key, so the next new row must get 5. The price stays null, which the
    // CHECK allows.
    exec(QStringLiteral("INSERT INTO Cus_Goods (ID, Code, Name) VALUES (4, 'E1', 'old')"));
    const struct {
        const char *code;
        int idBefore;
        double salePrice;
        bool ok;
        int idAfter;  // the line's ID after the call
        int storedId; // 0: no row
    } cases[] = {
        {"E1", 9, 3, true, 9, 4},   // an existing row keeps its key; the line's ID is left alone
        {"N1", 0, 5, true, 5, 5},   // a new row: highest ID plus one, taken by the line
        {"N2", 7, -1, false, 7, 0}, // refused by the table: nothing stored, the ID given back
    };
    for (const auto &c : cases) {
        clsMtl m = goods(QString::fromLatin1(c.code), c.salePrice);
        m.ID = c.idBefore;
        // These two have values but no column in Cus_Goods. A statement naming them would fail, so
        // the successful cases show that they are left out.
        m.UpAmount = 50;
        m.CustomerID = 3;
        // Price1 does have a column, with default 0. Reading back 0 instead of 99 shows that
        // neither the insert nor the update writes it.
        m.Price1 = 99;
        m.JF = 0.5;
        m.DefaultCK = QStringLiteral("总仓");
        m.AgioFlag = 0;
        EXPECT_EQ(mdlMtl::AddEditRsMtl(m, QStringLiteral("Cus_Goods")), c.ok) << c.code;
        EXPECT_EQ(m.ID, c.idAfter) << c.code;
        EXPECT_EQ(count(QStringLiteral("SELECT ID FROM Cus_Goods WHERE Code = ?"), {m.Code}), c.storedId) << c.code;
        if (!c.ok)
            continue;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Cus_Goods WHERE Code = ?"), {m.Code});
        // A fatal check, because the lines below read from rs; it ends the whole test, not just
        // this case.
        ASSERT_TRUE(rs && rs->RecordCount() == 1) << c.code;
        EXPECT_EQ(rs->Text(QStringLiteral("Name")), m.name) << c.code;
        EXPECT_EQ(rs->Text(QStringLiteral("Unit")), QStringLiteral("个")) << c.code;
        EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("SalePrice")), c.salePrice) << c.code;
        EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("JF")), 0.5) << c.code;
        EXPECT_EQ(rs->Text(QStringLiteral("DefaultCK")), QStringLiteral("总仓")) << c.code;
        EXPECT_EQ(rs->Number(QStringLiteral("AgioFlag")), 0) << c.code;
        EXPECT_EQ(rs->Number(QStringLiteral("Price1")), 0) << c.code;
    }
    // Only N2 failed so far, hence one entry. The count is taken before the next call, which is
    // refused as well.
    EXPECT_EQ(home.log().count(QStringLiteral("clsMtl.AddEditRsMtl()")), 1) << home.log().toStdString();
    clsMtl m = goods(QStringLiteral("N3"), 1);
    // The table argument must be a bare name: with a clause and a comment mark behind it the call
    // returns false.
    EXPECT_FALSE(mdlMtl::AddEditRsMtl(m, QStringLiteral("Cus_Goods WHERE 1=1 --")));
}

using testkit::ProgressProbe;

// Adds three stored goods and a grid to the goods helpers. The cases of one test share the grid,
// so shape() has to run before each load.
class GoodsGridLoad : public GoodsMaster
{
protected:
    void SetUp() override
    {
        GoodsMaster::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the seeding would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 1; i <= 3; ++i)
            addGoods(i, QStringLiteral("L%1").arg(i), {{QStringLiteral("SalePrice"), i * 1.5}});
    }

    // A goods grid showing Code, Name and SalePrice, with `fixedRows` caption rows and some old
    // data rows.
    void shape(int fixedRows)
    {
        grid.SetCols(4);
        // Two data rows are left over from before the load. Three goods must replace them, so a
        // load that appended would end with five.
        grid.SetRows(fixedRows + 2);
        grid.SetFixedRows(fixedRows);
        grid.SetColKey(1, QStringLiteral("Code"));
        grid.SetColKey(2, QStringLiteral("Name"));
        grid.SetColKey(3, QStringLiteral("SalePrice"));
        grid.SetTextMatrix(fixedRows, 1, QStringLiteral("old"));
    }

    FlexGrid grid;
    // Collects what a load reports as progress: its texts, its percentages and whether the bar is
    // still shown.
    ProgressProbe progress;
};

INSTANTIATE_ENGINES(GoodsGridLoad);

TEST_P(GoodsGridLoad, OneStoredLinePerRowWithProgress)
{
    const struct {
        int fixedRows;
        // Each value is the grid row index against the three goods, rounded and capped. With one
        // caption row, rows 1, 2 and 3 give 33, 67 and 100; with two, rows 2, 3 and 4 give 67, 100
        // and a 133 cut to 100.
        QList<int> progress;
    } cases[] = {
        {1, {33, 67, 100}},
        {2, {67, 100, 100}}, // the row index runs ahead of the count; the bar stops at 100
    };
    for (const auto &c : cases) {
        shape(c.fixedRows);
        ASSERT_TRUE(mdlMtl::LoadMtlRsToGrid(grid.Model(), db(), QStringLiteral("SELECT * FROM v_Pub_CJB ORDER BY Code")))
            << c.fixedRows;
        EXPECT_EQ(progress.texts.last(), QStringLiteral("正在加载分部分项数据到网格"));
        // The whole list is compared, so the second load must not carry over values from the
        // first.
        EXPECT_EQ(progress.values, c.progress) << c.fixedRows;
        // The bar and the batch state must both be off again when the load returns; the next test
        // asks the same of the empty and the failing query.
        EXPECT_FALSE(progress.shown);
        EXPECT_FALSE(grid.Model().Batch());
        ASSERT_EQ(grid.Rows(), c.fixedRows + 3);
        for (int i = 0; i < 3; ++i) {
            const int r = c.fixedRows + i;
            const auto line = grid.RowObject<clsMtl>(r);
            // Stops the test before a row without a goods object is dereferenced.
            ASSERT_TRUE(line) << r;
            EXPECT_TRUE(line->IsSaved) << r;
            EXPECT_EQ(line->Code, QStringLiteral("L%1").arg(i + 1)) << r;
            EXPECT_DOUBLE_EQ(line->SalePrice, (i + 1) * 1.5) << r;
            EXPECT_EQ(grid.TextMatrix(r, 1), line->Code) << r;
        }
    }
}

TEST_P(GoodsGridLoad, NoRowOrAFailedQueryLeavesNoDataRows)
{
    const struct {
        const char *sql;
        // Both queries return false, so only the log tells an empty result from an error. The
        // empty one must come first, because the log is shared and an entry once written stays
        // there.
        bool logged;
    } cases[] = {
        {"SELECT * FROM v_Pub_CJB WHERE Code = 'none'", false},
        {"SELECT * FROM v_Pub_CJBX", true}, // misspelt
    };
    for (const auto &c : cases) {
        shape(1);
        EXPECT_FALSE(mdlMtl::LoadMtlRsToGrid(grid.Model(), db(), QString::fromLatin1(c.sql))) << c.sql;
        // shape(1) made three rows. Only the caption row may remain, so the old data is cleared
        // even when the query fails.
        EXPECT_EQ(grid.Rows(), 1) << c.sql;
        EXPECT_FALSE(grid.Model().Batch()) << c.sql;
        EXPECT_FALSE(progress.shown) << c.sql;
        EXPECT_EQ(home.log().contains(QStringLiteral("mdlMtlLoadMtlRsToGrid()")), c.logged) << c.sql;
    }
}
