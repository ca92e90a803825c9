// The stock analyses on both engines over a small set of stock bills: the ledger in its grid
// kinds and options, the detail ledger, stock by month and structure, purchases against sales,
// the book stock of a stocktaking bill, and the frame they share (per-user work tables with
// figures defaulting to 0, merging, per-run views, the conduct on errors).
#include "report_fixture.h"

#include "bills/model/cls_mtl.h"
#include "fields/units_currencies.h"
#include "grid/grid_layouts.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/stock_registration.h"
#include "reports/work/stock_stocktaking.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/window/frm_report.h"

#include <QDateTimeEdit>

#include <QHash>

#include <memory>
#include <utility>
#include <vector>

namespace {

// One bill line as a test writes it. The amount is given unsigned and ioType carries the
// direction, 1 into the warehouse and -1 out of it, so a sale of 3 is {"A", "G1", "个", 3, -1}.
struct Line {
    const char *ck;
    const char *code;
    const char *unit;
    double amount;
    int ioType;
    // Nearly every expected sum in the tests rests on this default: a stock value is the quantity
    // times 5, such as 12 pieces making 60. A changed default breaks those figures.
    double cost = 5;
    double price = 0;
};

// Every test writes its bills first, prepares a run with run(), changes options on the reference
// it gets back, and then calls go(). Results are read from rs through rows(), or from the grid's
// last row through gridTotal().
class StockAnalysis : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before anything is registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlRpt::RegisterStockAnalyses();
        // The stocktake reads its book stock as of now, so the clock stands still at 10:00 on 30
        // June 2024. Moving it shifts which bills the stocktaking tests count.
        vb::Clock::SetFixed(QDateTime(QDate(2024, 6, 30), QTime(10, 0)));
    }
    void TearDown() override
    {
        mdlRpt::ClearAnalyses();
        ReportTest::TearDown();
    }

    // One stock bill with its lines.
    void bill(int type, const QString &date, std::initializer_list<Line> lines)
    {
        // The counter gives each bill its ID and its code (B1, B2 and so on), which ties the lines
        // to their bill. Line IDs run on across bills, so no two lines of a test share one.
        ++bills;
        const QString code = QStringLiteral("B%1").arg(bills);
        exec(dataDb(), QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, BillDate) VALUES (?, ?, ?, ?)"),
             {bills, code, type, date + QStringLiteral(" 09:00:00")});
        for (const Line &l : lines) {
            ++lineIds;
            // SumP is the amount times the cost price and stays positive for outgoing lines too;
            // the sale price does not enter it. Three pieces sold at cost 5 and price 8 are stored
            // with a SumP of 15.
            exec(dataDb(), QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CKName, CLCode, CLName, Unit, Amount, IOType,"
                                          " CostPrice, Price, SumP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {lineIds, code, QString::fromUtf8(l.ck), QString::fromUtf8(l.code), QString::fromUtf8(l.code) + QStringLiteral("名"),
                  QString::fromUtf8(l.unit), l.amount, l.ioType, l.cost, l.price, l.amount * l.cost});
        }
    }

    // Goods G1 in warehouse A: 10 received before March; in March received 6, returned 2 to the
    // supplier, sold 3, 1 returned by the customer, 4 moved to warehouse B.
    void acceptanceSet()
    {
        bill(31, QStringLiteral("2024-02-10"), {{"A", "G1", "个", 10, 1}});
        bill(31, QStringLiteral("2024-03-05"), {{"A", "G1", "个", 6, 1}});
        bill(33, QStringLiteral("2024-03-06"), {{"A", "G1", "个", 2, -1}});
        bill(41, QStringLiteral("2024-03-10"), {{"A", "G1", "个", 3, -1, 5, 8}});
        bill(42, QStringLiteral("2024-03-12"), {{"A", "G1", "个", 1, 1, 5, 8}});
        // A transfer is one bill with two lines, out of A and into B. Over all warehouses it
        // cancels out, per warehouse it counts as 4 out and 4 in.
        bill(57, QStringLiteral("2024-03-15"), {{"A", "G1", "个", 4, -1}, {"B", "G1", "个", 4, 1}});
    }

    // Prepares a run over March 2024 without starting it. The returned reference is the member
    // that go() reads, so options set on it, as in run(73).QMShowZero = 1, take effect.
    mdlRpt::AnalysisRun &run(int gridType)
    {
        grid = std::make_unique<FlexGrid>();
        mdlGridEx::InitGridByType(*grid, gridType, true, 0);
        // Resetting the whole run keeps options and conditions of an earlier run in the same test
        // from leaking into this one.
        last = {};
        last.GridType = gridType;
        last.Grid = grid.get();
        // The run gets only the address of the fixture's recordset, so what an analysis puts there
        // is what rows() later reads.
        last.Rs = &rs;
        last.Start = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        // The period closes at the last second of the day, since bills carry a time: one dated 31
        // March at 09:00 still belongs to it.
        last.End = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        last.Year = 2024;
        last.GroupColumns = QStringLiteral("CLCode,Unit,CLName,XHType ");
        last.ShowZJValue = 1;
        last.Totals = true;
        return last;
    }
    // Looks the builder up by grid kind and runs it on the prepared run. A failing ASSERT leaves
    // only this function, not the test that called it, so the tests still check the number of rows
    // before they index into them.
    void go()
    {
        const mdlRpt::AnalysisBuilder *b = mdlRpt::FindAnalysis(last.GridType);
        ASSERT_NE(b, nullptr);
        (*b)(last);
        // An analysis reports its errors as text in Status, so an empty Status is the sign of
        // success.
        ASSERT_TRUE(last.Status.isEmpty()) << last.Status.toStdString();
    }

    // The result rows by their first columns' text, each a map of lower-case column → number text.
    QList<QHash<QString, QString>> rows()
    {
        QList<QHash<QString, QString>> out;
        if (!rs)
            return out;
        // Reading starts at the first row whatever the position was, and leaves the recordset at
        // its end.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            QHash<QString, QString> r;
            for (int i = 0; i < rs->FieldCount(); ++i)
                r.insert(rs->FieldName(i).toLower(), rs->Text(rs->FieldName(i)));
            // PostgreSQL folds unquoted column names to lower case and SQLite keeps them as
            // written, so lower-case keys let one test read both engines.
            out << r;
        }
        return out;
    }
    // Takes the column name in any case. A column that is missing from the row reads as 0, just
    // like a stored zero.
    static double num(const QHash<QString, QString> &row, const char *col) { return row.value(QString::fromLatin1(col).toLower()).toDouble(); }

    // The grid's last row, read by column key.
    double gridTotal(const char *key) const
    {
        return grid->TextMatrix(grid->Rows() - 1, grid->ColIndex(QString::fromLatin1(key))).remove(QLatin1Char(',')).toDouble();
    }

    std::unique_ptr<FlexGrid> grid;
    std::unique_ptr<Recordset> rs;
    // Holds plain pointers to grid and rs above, which the fixture owns. They stay valid until the
    // next run() makes a new grid and points the run at it.
    mdlRpt::AnalysisRun last;
    int bills = 0, lineIds = 0;
};

TEST_P(StockAnalysis, LedgerCountsReturnsOnTheirSideAndLeavesTransfersOut)
{
    // Kind 73 keeps one row per goods over all warehouses. Incoming is 6 received less 2 returned
    // to the supplier, 4; outgoing is 3 sold less 1 returned by the customer, 2. Closing is 10 + 4
    // - 2 = 12, worth 60, and the 4 moved to B appear on neither side.
    acceptanceSet();
    run(73);
    go();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1);
    const struct {
        const char *col;
        double value;
    } cases[] = {{"QCAmount", 10},   {"QCSumPrice", 50},    {"BQAmountIn", 4}, {"BQSumPriceIn", 20}, {"BQAmountOut", 2},
                 {"BQSumPriceOut", 10}, {"BQAmount", 2}, {"BQSumPrice", 10}, {"QMAmount", 12},    {"QMSumPrice", 60}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(num(r[0], c.col), c.value) << c.col;
    EXPECT_EQ(r[0].value(QStringLiteral("clcode")), QStringLiteral("G1"));
}

TEST_P(StockAnalysis, LedgerPerWarehouseCountsTransfersAndTotals)
{
    acceptanceSet();
    // Per warehouse the transfer does count. A has 4 in and 3 - 1 + 4 = 6 out, so 10 + 4 - 6 = 8
    // remain; B has 4 in and keeps 4. The totals therefore show 8 in and 6 out against 4 and 2 in
    // kind 73, with the same closing stock of 12.
    run(74);
    go();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    const struct {
        const char *ck;
        double qc, in, out, qm;
    } cases[] = {{"A", 10, 4, 6, 8}, {"B", 0, 4, 0, 4}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r[i].value(QStringLiteral("ckname")), QString::fromUtf8(cases[i].ck));
        EXPECT_DOUBLE_EQ(num(r[i], "QCAmount"), cases[i].qc) << cases[i].ck;
        EXPECT_DOUBLE_EQ(num(r[i], "BQAmountIn"), cases[i].in) << cases[i].ck;
        EXPECT_DOUBLE_EQ(num(r[i], "BQAmountOut"), cases[i].out) << cases[i].ck;
        EXPECT_DOUBLE_EQ(num(r[i], "QMAmount"), cases[i].qm) << cases[i].ck;
    }
    EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, mdlGridEx::SumLabelCol(*grid)), QStringLiteral("合计："));
    EXPECT_DOUBLE_EQ(gridTotal("QCAmount"), 10);
    EXPECT_DOUBLE_EQ(gridTotal("BQAmountIn"), 8);
    EXPECT_DOUBLE_EQ(gridTotal("BQAmountOut"), 6);
    EXPECT_DOUBLE_EQ(gridTotal("QMAmount"), 12);
}

TEST_P(StockAnalysis, ZeroClosingOptionDropsOnlyExactZeros)
{
    // G2 closes at 5 - 5 = 0, G3 at 5.001 - 5 = 0.001 and G4 at 1. With the option on only G2 may
    // go; a comparison that rounds to two decimals would lose G3 as well.
    bill(31, QStringLiteral("2024-03-02"), {{"A", "G2", "个", 5, 1}, {"A", "G3", "个", 5.001, 1}, {"A", "G4", "个", 1, 1}});
    bill(41, QStringLiteral("2024-03-03"), {{"A", "G2", "个", 5, -1}, {"A", "G3", "个", 5, -1}});
    for (int option : {0, 1}) {
        run(73).QMShowZero = option;
        go();
        QStringList codes;
        for (const auto &row : rows())
            codes << row.value(QStringLiteral("clcode"));
        EXPECT_EQ(codes, option ? QStringList({QStringLiteral("G3"), QStringLiteral("G4")})
                                : QStringList({QStringLiteral("G2"), QStringLiteral("G3"), QStringLiteral("G4")}));
    }
}

TEST_P(StockAnalysis, UnitMergeTurnsBoxesIntoPieces)
{
    // The unit table is global, so it is copied here and put back right after the run, before the
    // first ASSERT that could end the test early and leave the box unit to later tests.
    const auto saved = gdicUnitTran;
    clsUnit box;
    box.name = QStringLiteral("箱");
    box.BaseUnit = QStringLiteral("个");
    // One box holds 12 pieces, so 2 boxes and 5 loose pieces merge into one row of 2 × 12 + 5 = 29
    // pieces.
    box.dXS = 12;
    gdicUnitTran.Add(QStringLiteral("K箱"), box);
    bill(31, QStringLiteral("2024-03-02"), {{"A", "G1", "箱", 2, 1}, {"A", "G1", "个", 5, 1}});
    run(76);
    go();
    gdicUnitTran = saved;
    const auto r = rows();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("unit")), QStringLiteral("个"));
    EXPECT_DOUBLE_EQ(num(r[0], "SumQMAmount"), 29);
    EXPECT_DOUBLE_EQ(num(r[0], "SumBQAmountIn"), 29);
}

// One goods written "g1" and "G1", in a warehouse written "A" and "a": the stock row holds them
// as one, and so does every analysis of the movements, on both engines.
TEST_P(StockAnalysis, KeysDifferingOnlyInCaseMakeOneGoods)
{
    bill(31, QStringLiteral("2024-02-10"), {{"A", "g1", "个", 10, 1}});
    bill(31, QStringLiteral("2024-03-05"), {{"a", "G1", "个", 6, 1}});
    bill(41, QStringLiteral("2024-03-10"), {{"A", "g1", "个", 3, -1, 5, 8}});

    // The ledger, per warehouse too; purchases against sales; stock by month; stock structure.
    const struct {
        int kind;
        // The ledgers open at 10 and close at 10 + 6 - 3 = 13, worth 65. Purchases against sales
        // leaves February out and values sales at the sale price: 6 bought, 3 sold for 3 × 8 = 24.
        // By month, February stands at 10 and March at 13. As the only goods it has 100 percent of
        // the structure.
        std::vector<std::pair<const char *, double>> figures;
    } cases[] = {
        {73, {{"QCAmount", 10}, {"BQAmountIn", 6}, {"BQAmountOut", 3}, {"QMAmount", 13}, {"QMSumPrice", 65}}},
        {74, {{"QCAmount", 10}, {"BQAmountIn", 6}, {"BQAmountOut", 3}, {"QMAmount", 13}, {"QMSumPrice", 65}}},
        {65, {{"QCAmount", 6}, {"QMAmount", 3}, {"QMSumPrice", 24}}},
        {72, {{"Amount2", 10}, {"Amount3", 13}, {"Sum12", 65}}},
        {71, {{"SumAmount", 13}, {"PerAmount", 100}, {"SumPrice", 65}}},
    };
    for (const auto &c : cases) {
        run(c.kind);
        go();
        const auto r = rows();
        EXPECT_EQ(r.size(), 1) << c.kind;
        // Skips to the next kind instead of ending the test, so one failing analysis does not hide
        // the results of the others.
        if (r.size() != 1)
            continue;
        for (const auto &[col, value] : c.figures)
            EXPECT_DOUBLE_EQ(num(r[0], col), value) << c.kind << " " << col;
    }

    // The detail ledger, also per warehouse: one opening and one closing row around the movements.
    for (const int kind : {413, 405}) {
        run(kind);
        go();
        // The detail ledger hands back a statement with its values instead of filling the
        // recordset. Opening it into rs lets rows() read it like the other results.
        rs = dataDb().OpenReadOnly(last.ResultSql, last.ResultParams);
        ASSERT_TRUE(rs) << dataDb().LastError().toStdString();
        QStringList shown;
        for (const auto &row : rows())
            shown << row.value(QStringLiteral("ordercaption")) + QString::number(num(row, "Amount"));
        // Movement rows have no caption, so they show as a bare signed amount, while the opening
        // and closing rows carry theirs. Splitting by case would give a second pair of edge rows.
        EXPECT_EQ(shown, QStringList({QStringLiteral("期初10"), QStringLiteral("6"), QStringLiteral("-3"), QStringLiteral("期末13")}))
            << kind;
    }

    // The stocktake counts the goods once, with its whole book stock.
    const mdlRpt::StocktakeResult taken = mdlRpt::AnlyPDCKCJB(QStringLiteral("A"));
    ASSERT_TRUE(taken.Ok) << taken.Message.toStdString();
    ASSERT_EQ(taken.Lines.size(), 1u);
    EXPECT_DOUBLE_EQ(taken.Lines[0].QMAmount, 13);
}

TEST_P(StockAnalysis, LedgerPerGoodsGroupAndWithPrices)
{
    // Goods hang on their group through GroupID, so G1 and G2 fall under 101 and G3 under 102.
    // Kind 423 sums per group, 1 + 2 = 3 and 4; kind 420 keeps one row per goods and adds the sale
    // price and group name from these tables.
    exec(dataDb(), QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name) VALUES (101, 0, 'T1', '饮料'), (102, 0, 'T2', '零食')"));
    exec(dataDb(), QStringLiteral("INSERT INTO Pub_CJB (ID, GroupID, Code, Name, CostPrice, SalePrice) VALUES"
                                  " (1, 101, 'G1', '可乐', 5, 8), (2, 101, 'G2', '雪碧', 5, 8), (3, 102, 'G3', '薯片', 3, 6)"));
    bill(31, QStringLiteral("2024-03-02"), {{"A", "G1", "个", 1, 1}, {"A", "G2", "个", 2, 1}, {"A", "G3", "个", 4, 1}});
    run(423);
    go();
    auto r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value(QStringLiteral("groupname")), QStringLiteral("饮料"));
    EXPECT_DOUBLE_EQ(num(r[0], "SumQMAmount"), 3);
    EXPECT_EQ(r[1].value(QStringLiteral("groupname")), QStringLiteral("零食"));
    EXPECT_DOUBLE_EQ(num(r[1], "SumQMAmount"), 4);

    run(420);
    go();
    r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[2].value(QStringLiteral("clcode")), QStringLiteral("G3"));
    EXPECT_DOUBLE_EQ(num(r[2], "SalePrice"), 6);
    EXPECT_EQ(r[2].value(QStringLiteral("groupname")), QStringLiteral("零食"));
}

TEST_P(StockAnalysis, FieldConditionNarrowsTheLedger)
{
    acceptanceSet();
    bill(31, QStringLiteral("2024-03-02"), {{"A", "G2", "个", 1, 1}});
    // The value is written "g2" while the goods is stored as "G2", so the condition has to match
    // without regard to case on both engines.
    run(73).Fields.Add(QStringLiteral("CLCode = ?"), {QStringLiteral("g2")});
    go();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("clcode")), QStringLiteral("G2"));
}

// The condition's value reaches the keys and the period's movements alike: the other goods keep
// neither their edges nor their movements.
TEST_P(StockAnalysis, FieldConditionNarrowsTheDetailLedger)
{
    acceptanceSet();
    bill(31, QStringLiteral("2024-01-20"), {{"A", "G2", "个", 2, 1}});
    // Both goods stand on one bill, so the condition must pick lines and not whole bills. G2 opens
    // with the 2 of January, loses 1 and closes at 1.
    bill(41, QStringLiteral("2024-03-02"), {{"A", "G2", "个", 1, -1}, {"A", "G1", "个", 1, -1}});
    run(413).Fields.Add(QStringLiteral("CLCode = ?"), {QStringLiteral("g2")});
    go();
    rs = dataDb().OpenReadOnly(last.ResultSql, last.ResultParams);
    ASSERT_TRUE(rs) << dataDb().LastError().toStdString();
    QStringList shown;
    for (const auto &row : rows())
        shown << row.value(QStringLiteral("clcode")) + row.value(QStringLiteral("ordercaption")) + QString::number(num(row, "Amount"));
    EXPECT_EQ(shown, QStringList({QStringLiteral("G2期初2"), QStringLiteral("G2-1"), QStringLiteral("G2期末1")}));
}

TEST_P(StockAnalysis, DetailLedgerListsOpeningMovementsAndClosing)
{
    acceptanceSet();
    run(413);
    go();
    ASSERT_FALSE(last.ResultSql.isEmpty());
    rs = dataDb().OpenReadOnly(last.ResultSql, last.ResultParams);
    ASSERT_TRUE(rs) << dataDb().LastError().toStdString();
    const auto r = rows();
    QStringList captions;
    QList<double> amounts;
    for (const auto &row : r) {
        captions << row.value(QStringLiteral("ordercaption"));
        amounts << num(row, "Amount");
    }
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(captions.first(), QStringLiteral("期初"));
    EXPECT_EQ(captions.last(), QStringLiteral("期末"));
    // Outgoing movements are negative, and the transfer shows as two rows, -4 and 4. The closing
    // row is the opening plus all movements: 10 + 6 - 2 - 3 + 1 - 4 + 4 = 12.
    EXPECT_EQ(amounts, QList<double>({10, 6, -2, -3, 1, -4, 4, 12}));
    EXPECT_DOUBLE_EQ(num(r.first(), "SumP"), 50);
    EXPECT_EQ(r[1].value(QStringLiteral("billdate")).left(10), QStringLiteral("2024-03-05"));
}

TEST_P(StockAnalysis, DetailLedgerDropsGoodsWithoutMovementsOnRequest)
{
    bill(31, QStringLiteral("2024-02-01"), {{"A", "G1", "个", 3, 1}, {"A", "G2", "个", 3, 1}});
    bill(41, QStringLiteral("2024-03-04"), {{"A", "G2", "个", 1, -1}});
    for (int option : {0, 1}) {
        // A value of 1 leaves out goods that did not move in the period. G1 then loses its opening
        // and closing rows, and of five rows the three of G2 remain: opening, sale and closing.
        run(413).ShowZero = option;
        go();
        rs = dataDb().OpenReadOnly(last.ResultSql, last.ResultParams);
        ASSERT_TRUE(rs);
        QStringList codes;
        for (const auto &row : rows())
            codes << row.value(QStringLiteral("clcode")) + row.value(QStringLiteral("ordercaption"));
        EXPECT_EQ(codes.size(), option ? 3 : 5);
        EXPECT_EQ(codes.first(), option ? QStringLiteral("G2期初") : QStringLiteral("G1期初"));
    }
}

// The ledger is written in its order and read in the order of its IDs: the rows must come as the
// ledger's sort terms order them (codes of either case and in Chinese, two units, several goods
// and warehouses on one day), per goods key and per warehouse.
TEST_P(StockAnalysis, DetailLedgerRowsComeInLedgerOrder)
{
    bill(31, QStringLiteral("2024-02-01"), {{"A", "g10", "个", 5, 1}, {"B", "G2", "箱", 2, 1}, {"A", "商品", "个", 1, 1}});
    bill(31, QStringLiteral("2024-03-04"), {{"B", "G10", "个", 3, 1}, {"A", "G2", "个", 4, 1}, {"A", "a1", "个", 1, 1}});
    bill(41, QStringLiteral("2024-03-04"), {{"A", "g10", "个", 2, -1}, {"B", "G2", "箱", 1, -1}});
    bill(57, QStringLiteral("2024-03-20"), {{"A", "商品", "个", 1, -1}, {"B", "商品", "个", 1, 1}});
    bill(42, QStringLiteral("2024-03-31"), {{"A", "G2", "个", 1, 1}});
    // Colours, which are sort terms of the rows (not of the goods key) when the ledger shows them.
    exec(dataDb(), QStringLiteral("UPDATE JXC_IOCKCJB SET Color = CASE WHEN ID % 3 = 0 THEN '红' WHEN ID % 3 = 1 THEN 'Blue' ELSE 'blue' END"));
    const struct {
        int grid;
        int sizeColor;
        const char *order;
    } cases[] = {{413, 0, "CLCode,Unit,RowKind,BillDate,OrderType"},
                 {405, 0, "CKName,CLCode,Unit,RowKind,BillDate,OrderType"},
                 {413, 1, "CLCode,Unit,Color,SizeEx,RowKind,BillDate,OrderType"}};
    for (const auto &c : cases) {
        run(c.grid).ShowSizeColor = c.sizeColor;
        go();
        // Turns each row into one text of its fields, so two readings can be compared as lists. A
        // statement that fails to open gives an empty list, which the row counts below catch.
        const auto read = [this](const QString &sql) {
            QStringList out;
            auto rs = dataDb().OpenReadOnly(sql);
            for (; rs && !rs->IsEOF(); rs->MoveNext())
                out << QStringList({rs->Text(QStringLiteral("CKName")), rs->Text(QStringLiteral("CLCode")), rs->Text(QStringLiteral("Unit")),
                                    rs->Text(QStringLiteral("Color")),
                                    rs->Text(QStringLiteral("RowKind")), rs->Text(QStringLiteral("BillDate")).left(10),
                                    rs->Text(QStringLiteral("OrderType")), rs->Text(QStringLiteral("Amount"))})
                           .join(QLatin1Char('|'));
            return out;
        };
        const QStringList shown = read(last.ResultSql);
        // Takes the fourth word of the result statement as the work table's name, as in SELECT *
        // FROM table. It relies on the statement starting in just that form.
        const QString table = last.ResultSql.section(QLatin1Char(' '), 3, 3);
        // Eight bill lines fall in March, and each must come back as one movement row, which is
        // what RowKind 1 stands for in this pattern.
        EXPECT_EQ(shown.filter(QStringLiteral("|1|2024-03")).size(), 8) << c.grid;
        // Five pairs of goods and unit with an opening and a closing row each, plus the eight
        // movements, make 18. A split by warehouse or colour can only add edge rows.
        EXPECT_GE(shown.size(), 18) << c.grid;
        // Sorts the same table by the ledger's own terms, with ID deciding between equal rows. The
        // lists agree only if the IDs were given out in that order.
        EXPECT_EQ(shown, read(QStringLiteral("SELECT * FROM %1 ORDER BY %2,ID").arg(table, QLatin1String(c.order)))) << c.grid;
    }
}

TEST_P(StockAnalysis, StockByMonthCarriesTheYearForward)
{
    bill(31, QStringLiteral("2023-12-20"), {{"A", "G1", "个", 100, 1}});
    bill(31, QStringLiteral("2024-01-10"), {{"A", "G1", "个", 10, 1}});
    bill(41, QStringLiteral("2024-03-10"), {{"A", "G1", "个", 3, -1}});
    run(72);
    go();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1);
    for (int m = 1; m <= 12; ++m) {
        // The 100 pieces of December 2023 stay out, as the count starts with the year. January and
        // February stand at 10; the March sale leaves 7, which carries on through December, even
        // past the fixed clock's June.
        const double expected = m < 3 ? 10 : 7;
        EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("amount%1").arg(m)).toDouble(), expected) << m;
        EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("sum%1").arg(m)).toDouble(), expected * 5) << m;
    }
    // One goods row and the totals row follow the fixed rows.
    EXPECT_EQ(grid->Rows(), grid->FixedRows() + 2);
    EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, mdlGridEx::SumLabelCol(*grid)), QStringLiteral("合计："));
    EXPECT_DOUBLE_EQ(gridTotal("Amount12"), 7);
}

TEST_P(StockAnalysis, StockStructureSharesOfAllYears)
{
    bill(31, QStringLiteral("2023-12-20"), {{"A", "G1", "个", 10, 1}});
    bill(31, QStringLiteral("2024-01-10"), {{"A", "G1", "个", 30, 1}, {"A", "G2", "个", 60, 1}});
    run(71);
    go();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    // The quantity counts only the year's own movements, 30 for G1, while the share is taken of
    // the stock of all years: 10 + 30 + 60 = 100. G1 therefore has 30 percent and G2 60, and the
    // shares need not add up to 100.
    EXPECT_DOUBLE_EQ(num(r[0], "SumAmount"), 30);
    EXPECT_DOUBLE_EQ(num(r[0], "PerAmount"), 30);
    EXPECT_DOUBLE_EQ(num(r[1], "PerPrice"), 60);
}

TEST_P(StockAnalysis, PurchasesAgainstSales)
{
    acceptanceSet();
    bill(31, QStringLiteral("2024-03-01"), {{"A", "G2", "个", 3, 1}});
    run(65);
    go();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    const struct {
        const char *col;
        // Purchases are net of returns, 6 - 2 = 4 for 20, and sales likewise, 3 - 1 = 2 at price 8
        // for 16. The BQ figures are sales less purchases, -2 and -4. The ratios are 2 / 4 = 0.5
        // and -4 / 16 = -0.25; G2, never sold, gets 0 instead of a division by zero.
        double g1, g2;
    } cases[] = {{"QCAmount", 4, 3},   {"QCSumPrice", 20, 15}, {"QMAmount", 2, 0},      {"QMSumPrice", 16, 0},
                 {"BQAmount", -2, -3}, {"BQSumPrice", -4, -15}, {"BQCusVal1", 0.5, 0}, {"BQCusVal2", -0.25, 0}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(num(r[0], c.col), c.g1) << c.col;
        EXPECT_DOUBLE_EQ(num(r[1], c.col), c.g2) << c.col;
    }
}

TEST_P(StockAnalysis, StocktakingBookStockOfTheWarehouse)
{
    acceptanceSet();
    bill(41, QStringLiteral("2024-06-30"), {{"A", "G1", "个", 1, -1}}); // 09:00 today, before the call at 10:00
    bill(41, QStringLiteral("2024-07-01"), {{"A", "G1", "个", 1, -1}}); // after the call
    // A warehouse name of blanks alone counts as no choice and is answered with the message.
    EXPECT_EQ(mdlRpt::AnlyPDCKCJB(QStringLiteral("  ")).Message, QStringLiteral("请选择要盘点的仓库！"));
    const struct {
        const char *ck;
        double qm;
    } cases[] = {{"A", 7}, {"B", 4}};
    for (const auto &c : cases) {
        const mdlRpt::StocktakeResult result = mdlRpt::AnlyPDCKCJB(QString::fromUtf8(c.ck));
        ASSERT_TRUE(result.Ok) << result.Message.toStdString();
        ASSERT_EQ(result.Lines.size(), 1u) << c.ck;
        EXPECT_DOUBLE_EQ(result.Lines[0].QMAmount, c.qm) << c.ck;
        // The counted quantity starts out equal to the book stock, so the difference held in
        // Amount() is 0 until someone enters another count.
        EXPECT_DOUBLE_EQ(result.Lines[0].PDAmount, c.qm) << c.ck;
        EXPECT_EQ(result.Lines[0].Mtl->Code, QStringLiteral("G1"));
        EXPECT_EQ(result.Lines[0].Mtl->ID, -1);
        EXPECT_DOUBLE_EQ(result.Lines[0].Mtl->Amount(), 0);
    }
}

TEST_P(StockAnalysis, StocktakingLinesCarryTheBookAndCountedQuantity)
{
    acceptanceSet();
    // Turns the stocktake's result into bill lines that carry both quantities themselves. Without
    // the later sales of the test above, A still holds its 8.
    const MtlLines lines = mdlRpt::CountedLines(mdlRpt::AnlyPDCKCJB(QStringLiteral("A")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Code, QStringLiteral("G1"));
    EXPECT_DOUBLE_EQ(lines[0]->QMAmount, 8);
    EXPECT_DOUBLE_EQ(lines[0]->PDAmount, 8);
    EXPECT_DOUBLE_EQ(lines[0]->Amount(), 0);
}

TEST_P(StockAnalysis, UsersWorkInTablesOfTheirOwn)
{
    acceptanceSet();
    bill(31, QStringLiteral("2024-03-02"), {{"A", "G2", "个", 1, 1}});
    run(73);
    go();
    // The second run differs in its user and its condition, so a shared work table would leave the
    // first user with one row instead of two.
    glngUserID = 2;
    run(73).Fields.Add(QStringLiteral("CLCode = ?"), {QStringLiteral("G2")});
    go();
    glngUserID = 1;
    // The table name is the base name, the user number in three digits and a closing 1. The base
    // table itself must stay empty, since it serves as the pattern only.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Anly_CKCJB0011")).toInt(), 2);
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Anly_CKCJB0021")).toInt(), 1);
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Anly_CKCJB")).toInt(), 0);
}

TEST_P(StockAnalysis, WorkTablesDefaultFiguresToZeroAndMerge)
{
    DbTool &db = dataDb();
    QString r, p;
    ASSERT_NO_THROW(r = mdlRpt::Frame::MakeWorkTable(db, QStringLiteral("Anly_CKCJB"), QStringLiteral("7")));
    ASSERT_NO_THROW(p = mdlRpt::Frame::MakeWorkTable(db, QStringLiteral("Anly_CKCJB"), QStringLiteral("8")));
    // The last argument becomes the end of the name after the three-digit user number, so tables 7
    // and 8 of user 1 stand side by side.
    EXPECT_EQ(r, QStringLiteral("Anly_CKCJB0017"));
    exec(db, QStringLiteral("INSERT INTO %1 (CLCode, Unit, XHType, QCAmount) VALUES ('G1', '个', '', 3)").arg(r));
    exec(db, QStringLiteral("INSERT INTO %1 (CLCode, Unit, XHType, BQAmountIn) VALUES ('G1', '个', '', 4), ('G2', '个', '', 5)").arg(p));
    const QStringList keys{QStringLiteral("CLCode"), QStringLiteral("Unit"), QStringLiteral("XHType")};
    // G1 is in both tables, so its row keeps the opening 3 and takes over the incoming 4. G2 is
    // only in the second, so it is added as a new row with 5, its other figures at 0 and not null.
    ASSERT_NO_THROW(mdlRpt::Frame::MergeInto(db, r, p, keys, {QStringLiteral("BQAmountIn")}));
    auto rows = db.OpenReadOnly(QStringLiteral("SELECT CLCode, QCAmount, BQAmountIn, QMAmount FROM %1 ORDER BY CLCode").arg(r));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(rows->Number(QStringLiteral("QCAmount")), 3);
    EXPECT_DOUBLE_EQ(rows->Number(QStringLiteral("BQAmountIn")), 4);
    EXPECT_FALSE(rows->Value(QStringLiteral("QMAmount")).isNull());
    EXPECT_DOUBLE_EQ(rows->Number(QStringLiteral("QMAmount")), 0);
    rows->MoveNext();
    EXPECT_DOUBLE_EQ(rows->Number(QStringLiteral("BQAmountIn")), 5);
    EXPECT_FALSE(rows->Value(QStringLiteral("QCAmount")).isNull());
}

// Names cannot be sent as values, so they are checked before being joined. One bad name refuses
// the whole list: added SQL, letters outside the plain ASCII names, or a name qualified with a
// dot. No database is needed, so this is a plain TEST.
TEST(WorkTableNames, AColumnListIsCheckedWholeBeforeItEntersAStatement)
{
    const struct {
        QStringList columns;
        const char *separator;
        const char *expected; // nullptr: refused
    } cases[] = {
        {{QStringLiteral("CLCode"), QStringLiteral("Unit")}, ",", "CLCode,Unit"},
        {{QStringLiteral("CLCode"), QStringLiteral("XHType")}, ", ", "CLCode, XHType"},
        {{QStringLiteral("CLCode"), QStringLiteral("Unit) FROM Pub_User --")}, ",", nullptr},
        {{QStringLiteral("CLCode"), QStringLiteral("商品")}, ",", nullptr},
        {{QStringLiteral("a.CLCode")}, ",", nullptr},
    };
    for (const auto &c : cases) {
        if (c.expected) {
            EXPECT_EQ(mdlRpt::Frame::NameList(c.columns, QString::fromLatin1(c.separator)), QString::fromLatin1(c.expected));
        } else {
            EXPECT_THROW(mdlRpt::Frame::NameList(c.columns, QString::fromLatin1(c.separator)), VbError)
                << c.columns.join(u'|').toStdString();
        }
    }
}

TEST_P(StockAnalysis, RunViewsAndWritesGoAfterAnError)
{
    QString failure;
    const bool ok = mdlRpt::Frame::Conduct(
        QStringLiteral("Test"), QStringLiteral("测试"),
        [](DbTool &db) {
            // The view and the work table are both made before the error is thrown, and the check
            // inside proves the view was there, so their absence afterwards means they were
            // removed.
            mdlRpt::Frame::RunView view(db, QStringLiteral("t_cjP"), QStringLiteral("SELECT CLCode FROM v_cjkc"));
            mdlRpt::Frame::MakeWorkTable(db, QStringLiteral("Anly_CKCJB"), QStringLiteral("9"));
            EXPECT_TRUE(db.ViewExists(view.Name()));
            throw VbError(5, QStringLiteral("坏了"));
        },
        &failure);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(failure.contains(QStringLiteral("坏了")));
    // The view's name also ends in the three-digit user number, here 001.
    EXPECT_FALSE(dataDb().ViewExists(QStringLiteral("t_cjP001")));
    EXPECT_FALSE(dataDb().TableExists(QStringLiteral("Anly_CKCJB0019")));
}

TEST_P(StockAnalysis, AFailedRunSaysSoInTheStatusLine)
{
    // The builder is called directly because go() treats any text in Status as a failure, and here
    // the text is the expected result: the error must not leave the builder as an exception.
    run(72).Year = 0;
    (*mdlRpt::FindAnalysis(72))(last);
    EXPECT_TRUE(last.Status.contains(QStringLiteral("请输入统计年份"))) << last.Status.toStdString();
}

TEST_P(StockAnalysis, ReportWindowRunsTheLedgersFromItsDefinitions)
{
    acceptanceSet();
    // Collects a column's texts below the fixed rows, the totals row included. A key the grid does
    // not know gives an empty list.
    const auto column = [](const FlexGrid &g, const char *key) {
        QStringList out;
        const int col = g.ColIndex(QString::fromLatin1(key));
        for (int r = g.FixedRows(); col >= 0 && r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    };
    for (int id : {74, 413}) {
        auto w = std::make_unique<frmReport>();
        w->Init(id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        w->Form_Load();
        // Sets the same period as run(), so the window must show the figures the direct runs gave:
        // 8 and 4, with 12 in the totals row.
        w->dtpStart[0]->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        w->dtpEnd[0]->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        w->LoadRsToGrid(id);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(w->Status().isEmpty()) << w->Status().toStdString();
        if (id == 74) {
            EXPECT_EQ(column(*w->grdPage, "CKName"), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("合计：")}));
            EXPECT_EQ(column(*w->grdPage, "QMAmount"), QStringList({QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("12")}));
        } else {
            const QStringList captions = column(*w->grdPage, "OrderCaption");
            ASSERT_GE(captions.size(), 8);
            EXPECT_EQ(captions.first(), QStringLiteral("期初"));
            // The opening row and six movements fill places 0 to 6, so the closing row stands at
            // 7. It is not looked for at the end, as the grid may hold further rows after it.
            EXPECT_EQ(captions.at(7), QStringLiteral("期末"));
        }
    }
}

// Runs each TEST_P above once per engine; without it they would have no parameter to run with.
INSTANTIATE_ENGINES(StockAnalysis);

} // namespace
