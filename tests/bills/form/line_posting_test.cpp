// Storing a bill's goods lines from its grid and posting them, with the goods subsystem's own
// grid reading and stock recount: stored rows, IDs, line numbers, stock rows, cost, transfers, and
// what a failure leaves behind.

#include "bills/linegrid/line_grid.h"
#include "bills/engine/average_cost_fixture.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/line_save.h"
#include "bills/model/bill_lines.h"
#include "bills/engine/order_store.h"
#include "bills/engine/stock_posting.h"
#include "core/progress.h"
#include "platform/grid/flexgrid.h"

#include <QDir>

#include <memory>
#include <vector>

namespace {

// Drives bill lines from a grid through mdlMtl::TidyGridLines and mdlJxc::SaveMtls into the
// database, then checks the result with plain SQL. A test lists Row values, the fixture turns them
// into a grid whose rows hold clsMtl objects, and a bill head is stored for them to belong to.
// Saving writes IDs, line numbers and costs back into those objects, so saving the same grid again
// starts from what the last save left there. Stored lines have to be deleted before each resave,
// because kept IDs are inserted again. Row is filled by position, so the order of its fields
// matters to the tests.
struct Row
{
    QString goods;
    double qty;
    int id = -1;          // -1: a new line
    double cjPrice = 0;   // deal price before tax
    double cess = 0;      // tax rate in per cent
    double cost = 0;
    bool asObject = true; // false: only the cells are filled
    QString rel = {};
};

// Records the progress calls, so that a test can compare the whole sequence afterwards. Steps are
// ignored, and the current value is the last one recorded, or 0 before the first.
class ProgressLog : public Progress::Display
{
public:
    void SetProgressOn(const QString &text) override { texts << text; }
    void SetProgressValue(int value) override { values << value; }
    void SetProgressStep(int) override {}
    int GetProgressValue() const override { return values.isEmpty() ? 0 : values.last(); }
    void SetProgressOff(const QString &) override { ++offs; }
    QStringList texts;
    QList<int> values;
    int offs = 0;
};

// Adds to the average-cost fixture the goods, grids, bill heads and queries that these tests
// share. Each test runs once per engine.
class LinePosting : public AverageCostTest
{
protected:
    void SetUp() override
    {
        AverageCostTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here. Without this the insert below would run although the base had not
        // finished its setup.
        if (IsSkipped() || HasFatalFailure())
            return;
        // G1 starts with cost 2, the figure the cost tests work from and expect to get back; G2
        // starts with cost 0.
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (1, 'G1', '商品一', 2), (2, 'G2', '商品二', 0)"));
    }

    void TearDown() override
    {
        // The display is a member of the fixture, so it must be taken off before the fixture is
        // destroyed, or Progress would keep a pointer to a dead object. This runs for every test,
        // whether or not it registered the display.
        Progress::Unregister(&progress);
        AverageCostTest::TearDown();
    }

    // A goods grid as the bill window has it: one caption row, the row-number column, "Code", "Amount".
    std::unique_ptr<FlexGrid> grid(const std::vector<Row> &rows, bool amountColumn = true)
    {
        auto g = std::make_unique<FlexGrid>();
        // Column 0 is the row-number column. Without an Amount column the quantity can reach the
        // save only through a row's object.
        g->SetCols(amountColumn ? 3 : 2);
        g->SetFixedRows(1);
        g->SetRows(1 + int(rows.size()));
        g->SetColKey(1, QStringLiteral("Code"));
        if (amountColumn)
            g->SetColKey(2, QStringLiteral("Amount"));
        // As in the bill window: a typed row's cells go into its own new line.
        mdlMtl::BindGoodsLines(g->Model());
        // Row i of the list becomes grid row i + 1, below the caption row.
        for (int i = 0; i < int(rows.size()); ++i) {
            const Row &r = rows[size_t(i)];
            g->SetTextMatrix(i + 1, 1, r.goods);
            if (amountColumn)
                g->SetTextMatrix(i + 1, 2, QString::number(r.qty));
            // Such a row keeps whatever line the binding above made from its cells, which is how
            // the tests cover a row that was only typed.
            if (!r.asObject)
                continue;
            // The object carries what the grid has no column for: ID, tax, prices and source bill.
            // It takes the place of any line the cells produced.
            auto m = std::make_shared<clsMtl>();
            m->Code = r.goods;
            m->ID = r.id;
            m->SetAmount(r.qty);
            m->Cess = r.cess;
            m->SetCJPrice(r.cjPrice);
            m->CostPrice = r.cost;
            m->RelBillCode = r.rel;
            // A source type is set only together with a source bill code; a line without one gets
            // 0.
            m->RelOrderType = r.rel.isEmpty() ? 0 : 2;
            g->SetRowObject(i + 1, m);
        }
        return g;
    }

    // Makes a bill and stores its head row directly, without going through mdlJxc::AddOrder. The
    // object and the row get the same ID from a counter, so each bill of a test has its own. Lines
    // are tied to the head by its code, so codes must differ within a test.
    clsOrder bill(const QString &code, int type, int inOut, const QString &inCK = QStringLiteral("W"),
                  const QString &outCK = QStringLiteral("W"))
    {
        clsOrder o;
        o.SetOrderType(type);
        o.Code = code;
        o.InOutType = inOut;
        o.InCK = inCK;
        o.OutCK = outCK;
        o.OrderCaption = QStringLiteral("单据%1").arg(type);
        o.ID = ++lastBillId;
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, InOutType, InCK, OutCK) VALUES (?, ?, ?, ?, ?, ?)"),
             {o.ID, code, type, inOut, inCK, outCK});
        return o;
    }

    // The bill window's save of the lines: delete the stored ones, then append the grid's.
    bool save(clsOrder &o, FlexGrid &g, int sign, const QString &warehouse, int newIdFlag = 0)
    {
        // Frees the IDs of the bill's lines, so that lines which keep theirs can be inserted again
        // without a clash.
        EXPECT_TRUE(db().Execute(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = ?"), {o.Code}));
        // A copy is handed over, so the caller's warehouse text stays as it was whatever SaveMtls
        // does with its argument.
        QString w = warehouse;
        return mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(g.Model()), sign, w, newIdFlag);
    }

    // Stored IDs of a bill's lines in line order.
    QList<int> storedIds(const QString &code, int ioType = 0)
    {
        // An ioType of 0 returns lines of both directions; -1 or 1 picks one side of a transfer.
        // The value is bound twice, once for the test against 0 and once for the comparison. A
        // query that fails gives an empty list, which then fails the caller's comparison.
        QList<int> ids;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT ID FROM JXC_IOCKCJB WHERE BillCode = ? AND (? = 0 OR IOType = ?)"
                                                          " ORDER BY OrderNo"),
                                           {code, ioType, ioType});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            ids << rs->Value(QStringLiteral("ID")).toInt();
        return ids;
    }

    // Reads the IDs that the save wrote into the grid's objects. Every row below the caption must
    // have an object, since none is checked for null.
    static QList<int> objectIds(const FlexGrid &g)
    {
        QList<int> ids;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            ids << g.RowObject<clsMtl>(r)->ID;
        return ids;
    }

    double stock(const QString &warehouse, const QString &goods)
    {
        return db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = ? AND CLCode = ?"), {warehouse, goods})
            .toDouble();
    }

    // Every stock row holds the sum of its movements, and there is one row per pair.
    void expectStockMatchesMovements()
    {
        // A stock row whose movements are all gone must hold 0, which is what COALESCE compares it
        // with. The small tolerance allows for sums of fractional amounts.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB K WHERE ABS(K.Amount - COALESCE((SELECT SUM(V.Amount*V.IOType)"
                                       " FROM v_cjkc V WHERE V.CKName = K.CKName AND V.CLCode = K.CLCode), 0)) > 1e-9")),
                  0);
        // The opposite direction: a warehouse and goods pair that has movements but no stock row
        // would slip past the first query.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT CKName, CLCode FROM v_cjkc) P WHERE NOT EXISTS"
                                       " (SELECT 1 FROM JXC_CKCJB K WHERE K.CKName = P.CKName AND K.CLCode = P.CLCode)")),
                  0);
    }

    ProgressLog progress;
};

TEST_P(LinePosting, TidiesTheGridStoresAndPostsEachLine)
{
    struct Case
    {
        const char *name;
        bool amountColumn;
        int storedLines;
        double stockG2; // of the zero-quantity line and the cells-only line
    };
    // With the column, the line of quantity 0 is dropped and the cells-only line brings 3, so G1
    // and one G2 remain and G2 stands at -3. Without it, the zero line stays and the cells-only
    // line has no quantity to read, so three lines are stored and G2 stays at 0. The row without
    // goods goes in both cases.
    const Case cases[] = {{"with an Amount column", true, 2, -3}, {"without one", false, 3, 0}};
    int n = 0;
    for (const Case &c : cases) {
        const QString code = QStringLiteral("CK%1").arg(++n);
        // Each case has its own warehouse, so the stock figures of one do not add to the other's.
        const QString warehouse = QStringLiteral("仓库%1").arg(n);
        clsOrder o = bill(code, 41, -1, {}, warehouse);
        auto g = grid({{QStringLiteral("G1"), 2},
                       {QString(), 5},                    // no goods: removed
                       {QStringLiteral("G2"), 0},          // quantity 0
                       {QStringLiteral("G2"), 3, -1, 0, 0, 0, false}}, // read from its cells
                      c.amountColumn);
        ASSERT_TRUE(save(o, *g, -1, warehouse)) << c.name;
        // Tidying removes the dropped rows from the grid itself, not just from what is stored.
        ASSERT_EQ(g->Rows() - g->FixedRows(), c.storedLines) << c.name;
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const auto m = g->RowObject<clsMtl>(r);
            ASSERT_TRUE(m) << c.name;
            // With one caption row, the grid row index equals the line number counted from 1, so
            // this also shows that removed rows leave no gap in the numbering.
            EXPECT_EQ(m->OrderNo, r) << c.name;
            EXPECT_EQ(m->IOType, -1);
            EXPECT_EQ(m->CKName, warehouse);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IOType = -1 AND CKName = ?"
                                       " AND AmountExec = 0"),
                        {code, warehouse}),
                  c.storedLines)
            << c.name;
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CLCode FROM JXC_IOCKCJB WHERE BillCode = ? AND OrderNo = 1"), {code}),
                  QStringLiteral("G1"));
        EXPECT_DOUBLE_EQ(stock(warehouse, QStringLiteral("G1")), -2) << c.name;
        EXPECT_DOUBLE_EQ(stock(warehouse, QStringLiteral("G2")), c.stockG2) << c.name;
    }
    expectStockMatchesMovements();
}

TEST_P(LinePosting, LinesKeepTheirIdsUntilOneDrawsANewOne)
{
    clsOrder o = bill(QStringLiteral("CK1"), 41, -1);
    auto g = grid({{QStringLiteral("G1"), 1}, {QStringLiteral("G2"), 2}, {QStringLiteral("G1"), 3}});
    // Lines of another bill, taking IDs in between.
    const auto otherLine = [&](int id) {
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, CKName) VALUES (?, 'OTHER', 'G9', 1, 1, 'X')"),
             {id});
    };
    // New lines are numbered from the highest ID in the whole table, not within the bill, so 40
    // here leads to 41, 42 and 43.
    otherLine(40);
    ASSERT_TRUE(save(o, *g, -1, QStringLiteral("W")));
    EXPECT_EQ(objectIds(*g), (QList<int>{41, 42, 43}));
    EXPECT_EQ(storedIds(o.Code), (QList<int>{41, 42, 43}));

    // The objects now carry real IDs, so nothing new is drawn and the rows return under the same
    // ones.
    ASSERT_TRUE(save(o, *g, -1, QStringLiteral("W"))) << "saved again unchanged";
    EXPECT_EQ(storedIds(o.Code), (QList<int>{41, 42, 43}));
    EXPECT_EQ(g->RowObject<clsMtl>(1)->PreID, 41);

    // A new line between stored ones: it and every line below draw new IDs.
    g->InsertRows(2, 1);
    auto fresh = std::make_shared<clsMtl>();
    fresh->Code = QStringLiteral("G2");
    fresh->ID = -1;
    fresh->SetAmount(4);
    g->SetRowObject(2, fresh);
    g->SetTextMatrix(2, 1, QStringLiteral("G2"));
    // Moves the highest ID to 50, which makes redrawn IDs easy to tell from kept ones: 41 stays
    // above the new line, while the new line and the former 42 and 43 become 51, 52 and 53.
    otherLine(50);
    ASSERT_TRUE(save(o, *g, -1, QStringLiteral("W")));
    EXPECT_EQ(storedIds(o.Code), (QList<int>{41, 51, 52, 53}));

    int flag = 1;
    QString w = QStringLiteral("W");
    int sign = -1;
    // SaveMtls is called directly to pass the flag, so the delete that save() would do has to be
    // done here. With flag 1 even lines that have an ID draw a new one, counted on from 60.
    exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = ?"), {o.Code});
    otherLine(60);
    ASSERT_TRUE(mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(g->Model()), sign, w, flag));
    EXPECT_EQ(storedIds(o.Code), (QList<int>{61, 62, 63, 64})) << "new-ID flag 1";

    // Only -1 marks a line as new; 0 counts as an ID already given and is stored as it is.
    auto zero = grid({{QStringLiteral("G1"), 1, 0}});
    clsOrder other = bill(QStringLiteral("CK2"), 41, -1);
    int keep = 0;
    ASSERT_TRUE(mdlJxc::SaveMtls(other, mdlMtl::TidyGridLines(zero->Model()), sign, w, keep));
    EXPECT_EQ(storedIds(other.Code), QList<int>{0}) << "ID 0 stays with flag 0";
    EXPECT_EQ(keep, 0);
    // G1 went out with 1 and 3 on the first bill and 1 on the second. Earlier saves of the first
    // bill add nothing, because stock follows the lines stored now.
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("W"), QStringLiteral("G1")), -1 - 3 - 1);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("W"), QStringLiteral("G2")), -2 - 4);
}

TEST_P(LinePosting, TransferIsStoredOutOfOneWarehouseAndIntoTheOther)
{
    clsOrder o = bill(QStringLiteral("DB1"), 57, -1, QStringLiteral("B"), QStringLiteral("A"));
    auto g = grid({{QStringLiteral("G1"), 5}, {QStringLiteral("G2"), 2}});
    for (int pass = 0; pass < 2; ++pass) { // saved, then saved again
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = ?"), {o.Code});
        // The outbound half goes first and keeps the IDs the objects carry. In the second pass
        // those are the inbound IDs of the first pass, free again after the delete.
        int flag = 0;
        int sign = -1;
        QString w = o.OutCK;
        ASSERT_TRUE(mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(g->Model()), sign, w, flag));
        // Must be read before the inbound save, which overwrites the IDs in the same objects.
        const QList<int> outIds = objectIds(*g);
        sign = 1;
        w = o.InCK;
        // The objects now hold the IDs of the outbound rows just stored, so the inbound rows need
        // new ones or they would clash.
        flag = 1;
        ASSERT_TRUE(mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(g->Model()), sign, w, flag));
        EXPECT_EQ(storedIds(o.Code, -1), outIds);
        EXPECT_EQ(storedIds(o.Code, 1), objectIds(*g));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IOType = -1 AND CKName = 'A'"),
                        {o.Code}),
                  2);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IOType = 1 AND CKName = 'B'"),
                        {o.Code}),
                  2);
        // The figures are the same in both passes: a resave replaces the movement, so A stays at
        // -5 rather than going to -10.
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("G1")), -5) << pass;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("B"), QStringLiteral("G1")), 5) << pass;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("B"), QStringLiteral("G2")), 2) << pass;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB")), 4);
    expectStockMatchesMovements();
}

TEST_P(LinePosting, ReceiptCostSurvivesResaveAndIsRestoredByDeleteOrVoid)
{
    // Opening stock of 5 pieces of G1, which the receipts below are averaged with at the starting
    // cost of 2.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, CKName) VALUES (1, 'QC', 'G1', 5, 1, 'W')"));
    struct Undo
    {
        const char *name;
        bool voided;
    };
    for (const Undo &u : {Undo{"delete", false}, Undo{"void", true}}) {
        clsOrder o = bill(QStringLiteral("RK-%1").arg(QLatin1String(u.name)), 31, 1);
        // 10 at 3 including 10% tax (deal price 3 / 1.1): the line's cost is its tax-inclusive price.
        auto g = grid({{QStringLiteral("G1"), 4, -1, 3 / 1.1, 10}, {QStringLiteral("G1"), 6, -1, 3 / 1.1, 10}});
        ASSERT_TRUE(save(o, *g, 1, QStringLiteral("W"))) << u.name;
        EXPECT_NEAR(g->RowObject<clsMtl>(1)->CostPrice, 3, 1e-12);
        const double after = cost();
        // The receipt brings (4 + 6) * 3 = 30 and the opening stock 5 * 2 = 10, so 40 over 15
        // pieces gives about 2.667.
        EXPECT_NEAR(after, (30 + 5 * 2) / 15.0, 1e-12) << u.name;
        ASSERT_TRUE(save(o, *g, 1, QStringLiteral("W"))) << u.name;
        // Averaging the receipt in on top of its own result would give (40 + 30) / 25 = 2.8, so an
        // unchanged cost shows that it counts once.
        EXPECT_DOUBLE_EQ(cost(), after) << "saved again: " << u.name;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("W"), QStringLiteral("G1")), 15);

        ASSERT_TRUE(u.voided ? mdlJxc::VoidOrder(o) : mdlJxc::DelOrder(o)) << u.name;
        // Runs after the bill is deleted or voided, so the recount no longer finds its lines. Cost
        // 2 and stock 5 are back afterwards, which is also the state the next round starts from.
        ASSERT_TRUE(mdlJxc::UpdateOrderStock(o, mdlMtl::TidyGridLines(g->Model()))) << u.name;
        EXPECT_DOUBLE_EQ(cost(), 2) << u.name;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("W"), QStringLiteral("G1")), 5) << u.name;
        expectStockMatchesMovements();
    }

    // A sales return brings goods in at the cost its lines carry, and moves no cost.
    clsOrder back = bill(QStringLiteral("XT1"), 42, 1);
    // The deal price of 9 differs from the line's cost of 1.5 on purpose: the stored cost must be
    // the 1.5, and G1's own cost must stay at 2.
    auto g = grid({{QStringLiteral("G1"), 1, -1, 9, 0, 1.5}});
    ASSERT_TRUE(save(back, *g, 1, QStringLiteral("W")));
    EXPECT_DOUBLE_EQ(scalarText(QStringLiteral("SELECT CostPrice FROM JXC_IOCKCJB WHERE BillCode = 'XT1'")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(cost(), 2);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("W"), QStringLiteral("G1")), 6);
}

TEST_P(LinePosting, ProgressAndSourceBillsAndAnEmptyGrid)
{
    Progress::Register(&progress);
    clsOrder o = bill(QStringLiteral("CK1"), 41, -1);
    auto g = grid({{QStringLiteral("G1"), 1, -1, 0, 0, 0, true, QStringLiteral("SO-1")},
                   {QStringLiteral("G2"), 1, -1, 0, 0, 0, true, QStringLiteral("SO-1")},
                   {QStringLiteral("G1"), 1}});
    ASSERT_TRUE(save(o, *g, -1, QStringLiteral("W")));
    EXPECT_EQ(progress.texts, QStringList{QStringLiteral("开始保存属性表数据")});
    // One value per stored line, as a rounded percentage: 1 of 3 is 33, 2 of 3 is 67, 3 of 3 is
    // 100.
    EXPECT_EQ(progress.values, (QList<int>{33, 67, 100}));
    EXPECT_EQ(progress.offs, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'CK1' AND RelBillCode = 'SO-1'")), 2);

    // A grid with just its caption row is a valid save that stores nothing, not a failure.
    auto empty = grid({});
    clsOrder none = bill(QStringLiteral("CK2"), 41, -1);
    EXPECT_TRUE(save(none, *empty, -1, QStringLiteral("W")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'CK2'")), 0);
}

TEST_P(LinePosting, AFailingLineLeavesNothingOfTheSave)
{
    clsOrder o = bill(QStringLiteral("CK1"), 41, -1);
    // Two lines claiming one stored ID: the second cannot be stored.
    auto g = grid({{QStringLiteral("G1"), 1, 7}, {QStringLiteral("G2"), 1, 7}});
    {
        Transaction trans(*gDbData);
        ASSERT_TRUE(trans.IsActive());
        // A change made by the caller before the save. Its absence at the end shows that the
        // failed save takes the caller's earlier work down with it.
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("UPDATE JXC_IOCK SET Remark = 'x' WHERE Code = 'CK1'")));
        int sign = -1;
        int flag = 0;
        QString w = QStringLiteral("W");
        EXPECT_FALSE(mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(g->Model()), sign, w, flag));
        // The caller cannot commit what is left after a failed save; the transaction is given up
        // when the block ends.
        EXPECT_FALSE(trans.Commit()) << "the caller's transaction is doomed";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Remark = 'x'")), 0);
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlJXCSaveMtls(cOrder)"))) << home.log().toStdString();
}

} // namespace

// GoogleTest expands parameterised tests at start-up, so the tests defined below this line run on
// each engine as well.
INSTANTIATE_ENGINES(LinePosting);

TEST_P(LinePosting, ANewBillAndItsLinesTakeTheKeysAfterTheHighestStoredOnes)
{
    // A bill and a line stored with high keys, then deleted: their keys are free again.
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType) VALUES (90, 'TOP', 41)"));
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, CKName) VALUES (90, 'TOP', 'G9', 1, 1, 'X')"));
    // Goes through AddOrder, which has to choose the bill's ID and write it back into the object;
    // the fixture's bill() would set its own.
    const auto newBill = [&](const QString &code) {
        clsOrder o;
        o.SetOrderType(41);
        o.Code = code;
        o.InOutType = -1;
        o.OutCK = QStringLiteral("W");
        EXPECT_TRUE(mdlJxc::AddOrder(db(), o, mdlJxc::SupplierDate::ByCaller)) << db().LastError().toStdString();
        return o;
    };
    clsOrder first = newBill(QStringLiteral("N1"));
    EXPECT_EQ(first.ID, 91);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM JXC_IOCK WHERE Code = 'N1'")).toInt(), 91);
    auto g = grid({{QStringLiteral("G1"), 1}, {QStringLiteral("G2"), 2}});
    ASSERT_TRUE(save(first, *g, -1, QStringLiteral("W")));
    EXPECT_EQ(objectIds(*g), (QList<int>{91, 92}));
    EXPECT_EQ(storedIds(first.Code), (QList<int>{91, 92}));

    // Removes the high bill and N1 together, so the highest stored key drops back below 90. A
    // counter that only ever goes up would continue after 91 instead.
    exec(QStringLiteral("DELETE FROM JXC_IOCK WHERE ID >= 90"));
    exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE ID >= 90"));
    const int top = db().Scalar(QStringLiteral("SELECT COALESCE(max(ID), 0) FROM JXC_IOCK")).toInt();
    // Makes sure the high keys are really gone; otherwise the next check could pass without
    // showing that they are reused.
    ASSERT_LT(top, 90);
    clsOrder second = newBill(QStringLiteral("N2"));
    EXPECT_EQ(second.ID, top + 1);
    auto h = grid({{QStringLiteral("G1"), 3}});
    ASSERT_TRUE(save(second, *h, -1, QStringLiteral("W")));
    // Read after the save, so the new bill's own line is left out to get the highest ID there was
    // before it.
    const int lineTop = db().Scalar(QStringLiteral("SELECT COALESCE(max(ID), 0) FROM JXC_IOCKCJB WHERE BillCode <> 'N2'")).toInt();
    EXPECT_EQ(storedIds(second.Code), QList<int>{lineTop + 1});
    EXPECT_EQ(objectIds(*h), QList<int>{lineTop + 1});
}

// A bill's new lines go in a few statements of several rows each: every line gets the ID the
// engine gave its row, one after another, also across statements and after the highest stored
// row was deleted.
TEST_P(LinePosting, ManyNewLinesKeepTheIdsTheEngineGaveThem)
{
    int k = 0;
    for (const int n : {2, 16, 17, 40, 70, 130}) {
        SCOPED_TRACE(n);
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, CKName) VALUES (?, 'OTHER', 'G9', 1, 1, 'X')"),
             {5000 + n});
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE ID = ?"), {5000 + n});
        std::vector<Row> rows;
        // Quantity i + 1 is different for each line and so identifies it later. Goods alternate,
        // and price and tax are zero on every third and every fifth line, so rows with and without
        // those values mix within a statement.
        for (int i = 0; i < n; ++i)
            rows.push_back({i % 2 ? QStringLiteral("G1") : QStringLiteral("G2"), double(i + 1), -1, i % 3 ? 5.0 : 0.0,
                            i % 5 ? 13.0 : 0.0});
        auto g = grid(rows);
        clsOrder o = bill(QStringLiteral("M%1").arg(++k), 41, -1);
        ASSERT_TRUE(save(o, *g, -1, QStringLiteral("W")));
        const QList<int> stored = storedIds(o.Code);
        ASSERT_EQ(stored.size(), n);
        EXPECT_EQ(objectIds(*g), stored);
        // The first ID is left open; what matters is that the rest follow it without a gap.
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(stored[i], stored[0] + i);
        // Read in ID order, amounts and line numbers must run 1, 2, 3 and so on. Comparing the IDs
        // alone would not show two lines that had swapped their contents.
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT ID, Amount, OrderNo FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY ID"), {o.Code});
        int i = 0;
        for (; rs && !rs->IsEOF(); rs->MoveNext(), ++i) {
            EXPECT_EQ(rs->Number(QStringLiteral("Amount")), double(i + 1));
            EXPECT_EQ(rs->Number(QStringLiteral("OrderNo")), double(i + 1));
        }
        // Also catches a query that failed, in which case the loop above would have checked
        // nothing.
        EXPECT_EQ(i, n);
    }
    expectStockMatchesMovements();
}

// A line that fails in the middle of a statement of several rows leaves none of the bill's lines
// nor its stock, and the same connection saves the bill afterwards.
TEST_P(LinePosting, ALineFailingInsideAStatementLeavesNothingAndTheConnectionGoesOn)
{
    for (const int n : {10, 16, 40}) {
        SCOPED_TRACE(n);
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({i % 2 ? QStringLiteral("G1") : QStringLiteral("G2"), 1, 100 + i});
        // For n = 10 the line at index 5 gets 101 instead of 105, the ID already held by index 1,
        // so good lines stand both before and after the failing one.
        rows[size_t(n / 2)].id = 101; // clashes with row 1
        auto g = grid(rows);
        clsOrder o = bill(QStringLiteral("C%1").arg(n), 41, -1);
        int sign = -1, flag = 0;
        QString w = QStringLiteral("W");
        EXPECT_FALSE(mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(g->Model()), sign, w, flag));
        // No transaction was opened here, so one left open by the failed save would catch the next
        // save on this connection.
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB")), 0);
        // Same shape, no clash: stored, on the same connection.
        rows[size_t(n / 2)].id = 100 + n / 2;
        // A new grid, so that nothing the failed save may have written into the old objects
        // carries over.
        auto h = grid(rows);
        flag = 0;
        ASSERT_TRUE(mdlJxc::SaveMtls(o, mdlMtl::TidyGridLines(h->Model()), sign, w, flag)) << db().LastError().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), n);
        // Both tables are emptied because the next size uses IDs from 100 again and counts the
        // rows of the whole table.
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
    }
}
