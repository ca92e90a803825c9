// The goods and stock tables of an account set and the stock-movement views over the bill lines:
// what a stock recount sums, what a void takes out, and the goods rows shared with a goods library.
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "testkit/testkit.h"

#include <QDateTime>

#include <map>
#include <utility>

namespace {

// Each test starts from an account set made from the "acct" template and runs once per database
// engine. The helpers fill the stock tables with known rows, so that the sums the views return can
// be worked out by hand.
class GoodsSchema : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }

    // A failed assertion in here leaves only this helper, so the calling test goes on and its
    // later checks can fail as a result. The message with the SQL text marks the first cause.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(db().Execute(sql, params)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }

    // A stock-bill header: number, bill type, customer, void flag.
    void addStockBill(int id, const QString &code, int type, const QString &customer, int flagE = 0)
    {
        // The caption and the date are derived from the arguments: id 2 with type 41 gives 单据41
        // and 2024-03-12 09:30:00. The day is 10 + id, so ids from 1 to 21 give a valid March
        // date.
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, OrderCaption, Customer, FlagE, BillDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, code, type, QStringLiteral("单据%1").arg(type), customer, flagE,
              QStringLiteral("2024-03-%1 09:30:00").arg(10 + id)});
    }

    // The sign of a movement is in ioType, 1 for goods coming in and -1 for goods going out, while
    // amount stays positive. An editFlag of -1 marks the line as voided.
    struct Line
    {
        int id;
        const char *bill;
        const char *ck;
        const char *goods;
        double amount;
        int ioType;
        int editFlag;
    };

    void addStockLine(const Line &l)
    {
        // Price, cost price and the related order DD001 are the same for all lines. Only the sum
        // follows the amount: 2 pieces give 2 * 11.7 = 23.4.
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CKName, CLCode, Unit, Amount, IOType, Price, "
                            "CJPrice, SumP, RelBillCode, EditFlag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {l.id, QString::fromUtf8(l.bill), QString::fromUtf8(l.ck), QString::fromUtf8(l.goods),
              QStringLiteral("个"), l.amount, l.ioType, 11.7, 10.0, l.amount * 11.7, QStringLiteral("DD001"),
              l.editFlag});
    }

    // The three bills the stock tests share: a receipt, a sales issue and a voided receipt, plus
    // two unnumbered bills and a line without a number.
    void addStockBills()
    {
        addStockBill(1, QStringLiteral("RK001"), 31, QString());
        addStockBill(2, QStringLiteral("XS001"), 41, QStringLiteral("华联超市"));
        addStockBill(3, QStringLiteral("RK002"), 31, QString(), -1);
        addStockBill(4, QString(), 31, QString());
        addStockBill(5, QString(), 31, QString());
        // G01 in 总仓 gets 10 in, 3 out and a voided receipt of 100. The voided amount is far larger
        // than the others, so a view that let it through would be off by an obvious 100.
        const Line lines[] = {
            {1, "RK001", "总仓", "G01", 10, 1, 0},  {2, "RK001", "总仓", "G02", 5, 1, 0},
            {3, "XS001", "总仓", "G01", 3, -1, 0},  {4, "XS001", "分仓", "G01", 2, -1, 0},
            {5, "RK002", "总仓", "G01", 100, 1, -1}, {6, "", "分仓", "G03", 4, 1, 0},
        };
        for (const Line &l : lines)
            addStockLine(l);
    }

    // A sum over no rows is null and comes back as 0, the same value a failed query would give.
    // The check of LastError tells the two apart.
    double scalar(const QString &sql, const QVariantList &params)
    {
        const QVariant v = db().Scalar(sql, params);
        EXPECT_TRUE(db().LastError().isEmpty()) << sql.toStdString() << ": " << db().LastError().toStdString();
        return v.toDouble();
    }

    // Returns the plan text, one line per row of the EXPLAIN result. The SQL has to carry its
    // values as literals, since no parameters are passed on. After a failed EXPLAIN the text is
    // empty and the failure is already reported here.
    QString planOf(const QString &sql)
    {
        // Both forms only plan the query and do not run it, so the plan can be read on an empty
        // table as well.
        const QString explain = engine() == testkit::SQLite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ");
        auto rs = db().OpenRecordset(explain + sql);
        EXPECT_TRUE(rs) << db().LastError().toStdString();
        QString plan;
        // SQLite puts the readable step in the last of several columns and PostgreSQL returns a
        // single column, so taking the last field serves both.
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            plan += rs->Field(rs->FieldCount() - 1).toString() + QLatin1Char('\n');
        return plan;
    }
};

TEST_P(GoodsSchema, StockMovementsLeaveOutVoidedLinesAndSumPerWarehouseAndGoods)
{
    addStockBills();

    // Per warehouse and goods the stock is Sum(Amount*IOType) of the lines that are not voided.
    std::map<std::pair<QString, QString>, double> stock;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT CKName, CLCode, Sum(Amount*IOType) AS SumAmount "
                                                "FROM v_cjkc GROUP BY CKName, CLCode"));
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    for (; !rs->IsEOF(); rs->MoveNext())
        stock[{rs->Text(QStringLiteral("CKName")), rs->Text(QStringLiteral("CLCode"))}] = rs->Number(QStringLiteral("SumAmount"));
    const std::map<std::pair<QString, QString>, double> expected = {
        {{QStringLiteral("总仓"), QStringLiteral("G01")}, 10 - 3},
        {{QStringLiteral("总仓"), QStringLiteral("G02")}, 5},
        {{QStringLiteral("分仓"), QStringLiteral("G01")}, -2},
        {{QStringLiteral("分仓"), QStringLiteral("G03")}, 4}, // counted once, not once per unnumbered bill
    };
    // Comparing whole maps also fails on a pair that is missing or one too many. The amounts are
    // small whole numbers, so comparing doubles exactly is fine.
    EXPECT_EQ(stock, expected);
    // Six lines less the voided one. The count would show a repeated line even where the repeats
    // happened to cancel out in a sum.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM v_cjkc"), {}), 5); // one row per line that counts

    // The recount of one pair (codes compare without case) and the cost step's stock of one goods
    // in every warehouse without the bill being saved.
    const QString recount = QStringLiteral("Select Sum(Amount*IOType) as SumAmount From v_cjkc Where CkName=? And CLCode=?");
    // 10 received less 3 issued, found although the goods code is given as g01.
    EXPECT_EQ(scalar(recount, {QStringLiteral("总仓"), QStringLiteral("g01")}), 7);
    // Without XS001 both issues of G01 drop out, 3 from 总仓 and 2 from 分仓, which leaves the receipt
    // of 10. The voided 100 stays out although its bill number passes the condition.
    EXPECT_EQ(scalar(QStringLiteral("Select Sum(Amount*IOType) From v_cjkc Where CLCode=? And BillCode<>?"),
                     {QStringLiteral("G01"), QStringLiteral("XS001")}),
              10);

    // Voiding the receipt takes its stock out; the line check's view agrees with the recount.
    exec(QStringLiteral("UPDATE JXC_IOCKCJB SET EditFlag = -1 WHERE BillCode = ?"), {QStringLiteral("RK001")});
    // Only the EditFlag of the lines was changed and the header of RK001 keeps FlagE 0, so the
    // flag on the line alone decides. What remains for this pair is the issue of 3.
    EXPECT_EQ(scalar(recount, {QStringLiteral("总仓"), QStringLiteral("G01")}), -3);
    // This view has to skip the voided 10 and the voided 100 as well, or it would not come to -3.
    EXPECT_EQ(scalar(QStringLiteral("Select Sum(Amount*IOType) From v_cjio Where CkName=? And CLCode=?"),
                     {QStringLiteral("总仓"), QStringLiteral("G01")}),
              -3);
}

TEST_P(GoodsSchema, StockLinesCarryTheirBillsColumns)
{
    addStockBills();
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM v_cjio WHERE ID = ?"), {4});
    ASSERT_TRUE(rs && rs->RecordCount() == 1) << db().LastError().toStdString();
    // BillCode, CkName, CLCode, Unit and RelBillCode come from the line, while Code, OrderCaption
    // and Customer come from the header.
    const std::pair<const char *, QString> texts[] = {
        {"BillCode", QStringLiteral("XS001")}, {"Code", QStringLiteral("XS001")},
        {"OrderCaption", QStringLiteral("单据41")}, {"Customer", QStringLiteral("华联超市")},
        {"CkName", QStringLiteral("分仓")},    {"CLCode", QStringLiteral("G01")},
        {"Unit", QStringLiteral("个")},        {"RelBillCode", QStringLiteral("DD001")},
    };
    for (const auto &[col, want] : texts)
        EXPECT_EQ(rs->Text(QString::fromLatin1(col)), want) << col;
    const std::pair<const char *, double> numbers[] = {
        {"ID", 4},      {"OrderType", 41}, {"Amount", 2},   {"IOType", -1},
        {"Price", 11.7}, {"CJPrice", 10},  {"SumP", 23.4}, {"FlagE", 0},
    };
    for (const auto &[col, want] : numbers)
        EXPECT_DOUBLE_EQ(rs->Number(QString::fromLatin1(col)), want) << col;
    // Bill 2 was dated by its id, so the day is 10 + 2 = 12.
    EXPECT_EQ(rs->Value(QStringLiteral("BillDate")).toDateTime(),
              QDateTime::fromString(QStringLiteral("2024-03-12 09:30:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    // The money returned against a bill sums the lines of one bill type that name it.
    EXPECT_NEAR(scalar(QStringLiteral("Select Sum(SumP) As YTMoneyEx From v_cjIO Where RelBillCode=? And OrderType=?"),
                       {QStringLiteral("DD001"), 31}),
                15 * 11.7, 1e-9);
    // A line of a missing bill still counts, with empty bill columns.
    auto orphan = db().OpenRecordset(QStringLiteral("SELECT * FROM v_cjkc WHERE ID = ?"), {6});
    ASSERT_TRUE(orphan && orphan->RecordCount() == 1);
    // The null comes from an outer join. With an inner join the line would vanish from the view
    // and the 4 pieces of G03 with it.
    EXPECT_TRUE(orphan->Value(QStringLiteral("OrderType")).isNull());
}

TEST_P(GoodsSchema, OrderLinesCarryTheirBillsStateVoidedOnesIncluded)
{
    // The two orders differ in FlagE, 1 against -1, so each line can be traced to the header it
    // got its state from.
    exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, OrderType, FlagE) VALUES (1, 'DD001', 2, 1), (2, 'DD002', 2, -1)"));
    exec(QStringLiteral("INSERT INTO JXC_OrderCJB (ID, BillCode, CLCode, Amount, EditFlag) "
                        "VALUES (7, 'DD001', 'G01', 5, 0), (8, 'DD002', 'G01', 6, -1)"));
    auto rs = db().OpenRecordset(QStringLiteral("SELECT ID, FlagE, OrderType FROM v_cjdd ORDER BY ID"));
    ASSERT_TRUE(rs && rs->RecordCount() == 2) << db().LastError().toStdString();
    EXPECT_EQ(rs->Number(QStringLiteral("ID")), 7);
    EXPECT_EQ(rs->Number(QStringLiteral("FlagE")), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->Number(QStringLiteral("ID")), 8);
    EXPECT_EQ(rs->Number(QStringLiteral("FlagE")), -1);
}

TEST_P(GoodsSchema, StockRowsAreOnePerWarehouseAndGoods)
{
    // The statement names no ID and no limits, so what the rows hold there comes from the table's
    // defaults.
    const QString add = QStringLiteral("INSERT INTO JXC_CKCJB (CKName, CLCode, Amount, GG) VALUES (?, ?, ?, '1')");
    exec(add, {QStringLiteral("总仓"), QStringLiteral("G01"), 7});
    exec(add, {QStringLiteral("分仓"), QStringLiteral("G01"), -2});
    struct Case
    {
        const char *ck;
        const char *goods;
    };
    // The first case repeats a stored pair exactly, the second only in another letter case. Both
    // have to be refused, or one pair could hold its stock in two rows.
    for (const Case &c : {Case{"总仓", "G01"}, Case{"总仓", "g01"}}) {
        EXPECT_FALSE(db().Execute(add, {QString::fromUtf8(c.ck), QString::fromUtf8(c.goods), 1})) << c.goods;
    }
    // Rows added without a key get one; limits start at 0 ("none").
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_CKCJB ORDER BY ID"));
    // Two rows are left, so the refused inserts added nothing. The order by ID returns them as
    // they were inserted, which needs generated keys that rise.
    ASSERT_TRUE(rs && rs->RecordCount() == 2) << db().LastError().toStdString();
    EXPECT_GT(rs->Number(QStringLiteral("ID")), 0);
    EXPECT_EQ(rs->Number(QStringLiteral("UpAmount")), 0);
    EXPECT_EQ(rs->Number(QStringLiteral("DownAmount")), 0);
    // Still the 7 of the first insert: a refused duplicate must not overwrite the stored amount.
    EXPECT_EQ(rs->Number(QStringLiteral("Amount")), 7);
    rs->MoveNext();
    EXPECT_EQ(rs->Text(QStringLiteral("CKName")), QStringLiteral("分仓"));
}

TEST_P(GoodsSchema, GoodsRowsRoundTripAndMatchTheGoodsLibrary)
{
    // The goods row below points at this group through GroupID 3, and the views take their
    // GroupName from it.
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name) VALUES (3, 0, '01', '饮料')"));
    // The condition is never true, so the recordset is empty but knows the columns. The row then
    // goes in by AddNew, SetValue and Update, in that order.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE 1=-1"));
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    rs->AddNew();
    // One value for each kind of column: whole number, fraction, text and date. The apostrophe in
    // CusText5 would break a statement that pasted the text in without escaping it.
    const std::pair<const char *, QVariant> values[] = {
        {"ID", 1},
        {"Code", QStringLiteral("G01")},
        {"Name", QStringLiteral("矿泉水 550ml")},
        {"GroupID", 3},
        {"MtlType", 7},
        {"Unit", QStringLiteral("瓶")},
        {"CostPrice", 1.25},
        {"SalePrice", 2.5},
        {"AgioFlag", 0},
        {"CusText5", QStringLiteral("O'Neil")},
        {"AuthDate", QDateTime::fromString(QStringLiteral("2024-03-15 08:30:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
    for (const auto &[col, v] : values)
        ASSERT_TRUE(rs->SetValue(QString::fromLatin1(col), v)) << col;
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

    for (const char *view : {"Pub_CJB", "v_PubCJB", "v_Pub_CJB"}) {
        // The code is asked for in lower case, so the table and both views also have to find G01
        // regardless of case.
        auto back = db().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(QString::fromLatin1(view)),
                                       {QStringLiteral("g01")});
        ASSERT_TRUE(back && back->RecordCount() == 1) << view << ": " << db().LastError().toStdString();
        for (const auto &[col, v] : values) {
            const QString name = QString::fromLatin1(col);
            if (v.typeId() == QMetaType::QString) {
                EXPECT_EQ(back->Text(name), v.toString()) << view << '.' << col;
            } else if (v.typeId() == QMetaType::QDateTime) {
                // The value is converted before the comparison, because an engine may hand a date
                // back as text.
                EXPECT_EQ(back->Value(name).toDateTime(), v.toDateTime()) << view << '.' << col;
            } else {
                EXPECT_DOUBLE_EQ(back->Number(name), v.toDouble()) << view << '.' << col;
            }
        }
        // The table itself holds only the GroupID, so the name is checked on the two views alone.
        if (QString::fromLatin1(view) != QLatin1String("Pub_CJB")) {
            EXPECT_EQ(back->Text(QStringLiteral("GroupName")), QStringLiteral("饮料")) << view;
        }
    }
    // The ID 2 is free, so the clash this insert aims at is the repeated code G01.
    EXPECT_FALSE(db().Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code) VALUES (2, 'G01')")));

    // Goods rows are copied between a goods library and an account set column by column.
    testkit::ScratchDb library(engine(), QStringLiteral("mtl"));
    ASSERT_TRUE(library.ok()) << library.error().toStdString();
    for (const char *t : {"Pub_CJGroup", "Pub_CJB", "SC_BOM", "Pub_CJPrice"}) {
        const QString table = QString::fromLatin1(t);
        // Joining the names compares their order as well as their spelling, apart from letter
        // case. A column added to one of the two templates has to be added to the other at the
        // same position; column types are not compared here.
        EXPECT_EQ(db().Columns(table).join(QLatin1Char(',')).toLower(),
                  library.db().Columns(table).join(QLatin1Char(',')).toLower())
            << t;
    }
}

TEST_P(GoodsSchema, RecountOfOneGoodsReadsOnlyItsLines)
{
    const QString recount = QStringLiteral("Select Sum(Amount*IOType) as SumAmount From v_cjkc "
                                           "Where CkName='仓库2' And CLCode='G0042'");
    // SQLite chooses the index from its built-in estimates without table statistics, so its plan
    // can be checked with no rows stored.
    if (engine() == testkit::SQLite) {
        EXPECT_TRUE(planOf(recount).contains(QStringLiteral("USING INDEX ix_JXC_IOCKCJB_CLCode_CKName"))) << planOf(recount).toStdString();
        return;
    }
    // A few thousand lines, so the planner has a reason to prefer an index.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CKName, CLCode, Amount, IOType) "
                        "SELECT g, 'RK' || (g / 10), '仓库' || (g % 5), 'G' || lpad(CAST(g % 500 AS TEXT), 4, '0'), 1, 1 "
                        "FROM generate_series(1, 5000) AS g"));
    // PostgreSQL plans from collected statistics. Without this step they could still describe the
    // table as it was before the 5000 inserts.
    exec(QStringLiteral("ANALYZE JXC_IOCKCJB"));
    exec(QStringLiteral("ANALYZE JXC_IOCK"));
    const QString plan = planOf(recount);
    EXPECT_TRUE(plan.contains(QStringLiteral("Index")) || plan.contains(QStringLiteral("Bitmap"))) << plan.toStdString();
    // PostgreSQL folds unquoted names to lower case, hence the spelling. Only the line table is
    // barred from a full scan; the header table is empty here and may be read whole.
    EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan on jxc_iockcjb"))) << plan.toStdString();
    // Goods repeat every 500 lines and warehouses every 5, so all ten lines of G0042 lie in 仓库2.
    // EditFlag was not set on them and no header exists, so the 10 also shows that such lines
    // count.
    EXPECT_EQ(scalar(recount, {}), 10); // g = 42, 542, ... 4542
}

// The stock line table keeps no index that repeats the leading columns of another: a look-up by
// number alone or by goods alone still goes through an index.
TEST_P(GoodsSchema, LineLookUpsByNumberOrGoodsAloneUseTheCompositeIndexes)
{
    // BillCode leads one composite index and CLCode the other. An index serves a look-up by its
    // leading column alone, so reordering the columns of either would break one of these two
    // queries.
    const QString byNumber = QStringLiteral("SELECT ID FROM JXC_IOCKCJB WHERE BillCode = 'XS001'");
    const QString byGoods = QStringLiteral("SELECT ID FROM JXC_IOCKCJB WHERE CLCode = 'G0042'");
    if (engine() == testkit::SQLite) {
        // The expected text starts at INDEX, so it matches whether SQLite reports a plain or a
        // covering index.
        EXPECT_TRUE(planOf(byNumber).contains(QStringLiteral("INDEX ix_JXC_IOCKCJB_BillCode_CLCode_CKName (BillCode=?)")))
            << planOf(byNumber).toStdString();
        EXPECT_TRUE(planOf(byGoods).contains(QStringLiteral("INDEX ix_JXC_IOCKCJB_CLCode_CKName (CLCode=?)")))
            << planOf(byGoods).toStdString();
        return;
    }
    // A number has at most ten lines here and a goods code exactly ten of 5000, few enough for an
    // index to pay off. XS001 itself is not among the numbers, which makes no difference to the
    // plan check.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CKName, CLCode, Amount, IOType) "
                        "SELECT g, 'RK' || (g / 10), '仓库' || (g % 5), 'G' || lpad(CAST(g % 500 AS TEXT), 4, '0'), 1, 1 "
                        "FROM generate_series(1, 5000) AS g"));
    exec(QStringLiteral("ANALYZE JXC_IOCKCJB"));
    for (const QString &sql : {byNumber, byGoods}) {
        const QString plan = planOf(sql);
        EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan"))) << plan.toStdString();
    }
}

// A goods bill sums its partner's payments of one kind: only the partner's own payments are read,
// however many payments of that kind the set holds.
TEST_P(GoodsSchema, PartnerPaymentSumReadsOnlyThePartnersPayments)
{
    // The index can answer the two equality conditions on code and type. Customer and FlagE are
    // then tested on the few rows it finds.
    const QString sum = QStringLiteral("SELECT Sum(TotalPrice) FROM JXC_SFB WHERE OrderType = 81 AND CustomerCode = 'KH0007'"
                                       " AND Customer = '客户7' AND FlagE > -1");
    if (engine() == testkit::SQLite) {
        EXPECT_TRUE(planOf(sum).contains(QStringLiteral("INDEX ix_JXC_SFB_CustomerCode_OrderType (CustomerCode=? AND OrderType=?)")))
            << planOf(sum).toStdString();
        return;
    }
    // All 5000 payments are of type 81, so the type narrows nothing down and only the customer
    // code makes the index worthwhile. KH0007 and 客户7 both come from g % 500 = 7, which holds for
    // g = 7, 507 up to 4507.
    exec(QStringLiteral("INSERT INTO JXC_SFB (ID, Code, OrderType, CustomerCode, Customer, TotalPrice, FlagE) "
                        "SELECT g, 'SK' || g, 81, 'KH' || lpad(CAST(g % 500 AS TEXT), 4, '0'), '客户' || (g % 500), 1, 0 "
                        "FROM generate_series(1, 5000) AS g"));
    exec(QStringLiteral("ANALYZE JXC_SFB"));
    const QString plan = planOf(sum);
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_jxc_sfb_customercode_ordertype"))) << plan.toStdString();
    // Ten payments of 1 each.
    EXPECT_EQ(scalar(sum, {}), 10);
}

// The tests above take the engine as a parameter, so they run only through this instantiation.
INSTANTIATE_ENGINES(GoodsSchema);

} // namespace
