// The money, amount and price analyses run from the report window on both engines: bank and cash
// accounts, receivables and payables with their ageing, money types, amounts by month, prices,
// period comparison and yearly sales, with the user's own work tables and per-run views.
#include "report_fixture.h"

#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "reports/analysis/money_analyses.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/window/frm_report.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace {

// Each test fills the data database through bill or line, opens a report window, sets the fields
// of one frame and calls LoadRsToGrid; the results are then read back from the window's grid. The
// grid belongs to the window, so the returned pointer has to stay alive while a reference to the
// grid is in use.
class MoneyAnalyses : public ReportTest
{
protected:
    // The base fixture is set up first and torn down last, so the registration of the analyses
    // lives inside the base environment. The registry is not a member of the fixture, which is why
    // TearDown has to empty it before the next test registers again.
    void SetUp() override
    {
        ReportTest::SetUp();
        mdlRpt::RegisterMoneyAnalyses();
    }
    void TearDown() override
    {
        mdlRpt::ClearAnalyses();
        ReportTest::TearDown();
    }

    // Init hands over the report number before Form_Load runs. The report itself is not run here:
    // the caller sets its fields between open and LoadRsToGrid.
    std::unique_ptr<frmReport> open(int id)
    {
        auto w = std::make_unique<frmReport>();
        w->Init(id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        w->Form_Load();
        return w;
    }

    // Runs report `id` over the days first..last (frame 0).
    std::unique_ptr<frmReport> runPeriod(int id, const QDate &first, const QDate &last)
    {
        auto w = open(id);
        w->dtpStart[0]->setDateTime(QDateTime(first, QTime(0, 0)));
        // The end is the last second of the day, so a bill dated 23:00 on the last day still
        // belongs to the period.
        w->dtpEnd[0]->setDateTime(QDateTime(last, QTime(23, 59, 59)));
        w->LoadRsToGrid(id);
        return w;
    }

    // Runs report `id` of a year frame for 2024.
    std::unique_ptr<frmReport> runYear(int id)
    {
        auto w = open(id);
        w->txtYear[5]->setValue(2024);
        w->LoadRsToGrid(id);
        return w;
    }

    // A bill header; the values name their columns.
    void bill(const QString &table, const QVariantMap &values)
    {
        // The counter is static and so runs on across tests and across the tables: the first bill
        // gets ID 1001, the next 1002, whichever table it goes to.
        static int id = 0;
        QStringList cols{QStringLiteral("ID")}, marks{QStringLiteral("?")};
        QVariantList params{++id + 1000};
        // Columns, placeholders and values grow together in the key order of the map, so they stay
        // aligned. A map with OrderType and TotalPrice gives "ID,OrderType,TotalPrice" with three
        // question marks. The names go into the SQL text as they are; only the values are bound.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        exec(dataDb(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), params);
    }

    // Filled by position, so the order of the fields matters. The fields from partner on have
    // defaults and may be left out from the end; to give a moneyType, a test must also spell out
    // partner and costPrice.
    struct Line {
        const char *date;
        int type;
        int ioType;
        double amount, price, sumP;
        const char *partner = "甲";
        double costPrice = 0;
        const char *moneyType = "人民币";
    };
    // One stock bill of one goods line of G1.
    void line(const Line &l)
    {
        static int n = 0;
        const QString code = QStringLiteral("B%1").arg(++n);
        // Types 41 to 48 put the partner into Customer, the others into Vender: 41 is stored with
        // a customer, 31 and 33 with a vendor.
        const bool sales = l.type >= 41 && l.type <= 48;
        bill(QStringLiteral("JXC_IOCK"), {{QStringLiteral("Code"), code},
                                           {QStringLiteral("OrderType"), l.type},
                                           {sales ? QStringLiteral("Customer") : QStringLiteral("Vender"), QString::fromUtf8(l.partner)},
                                           {QStringLiteral("BillDate"), QString::fromLatin1(l.date)}});
        // The price goes into both Price and CJPrice. SumP is stored as given and not worked out
        // from amount and price, so each caller must pass a matching sum. Amounts stay positive
        // for returns too; the direction is in IOType.
        exec(dataDb(), QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, CLName, XHType, Unit, CKName, IOType, Amount,"
                                      " Price, CJPrice, CostPrice, SumP, SumCess, MoneyType) VALUES (?, ?, 'G1', '商品一', '', '个', 'A', ?, ?, ?, ?, ?, ?, 0, ?)"),
             {n, code, l.ioType, l.amount, l.price, l.price, l.costPrice, l.sumP, QString::fromUtf8(l.moneyType)});
    }

    // The data row whose `key` column reads `text`; -1 when none does.
    static int rowOf(const FlexGrid &grid, const QString &key, const QString &text)
    {
        // A negative column index keeps the loop from starting, so an unknown column gives -1 just
        // like a missing text. With duplicates the first row wins.
        const int col = grid.ColIndex(key);
        for (int r = grid.FixedRows(); col >= 0 && r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, col) == text)
                return r;
        }
        return -1;
    }
    // Text that is not a number, an empty cell included, reads as 0. Tests that must tell an empty
    // cell from a zero look at TextMatrix instead.
    static double cell(const FlexGrid &grid, int row, const QString &key)
    {
        return grid.TextMatrix(row, grid.ColIndex(key)).toDouble();
    }
    // Counts what lies below the fixed rows, so a total row is included where the report has one.
    int dataRows(const FlexGrid &grid) const { return grid.Rows() - grid.FixedRows(); }
};

// Follows one account through the period: 1000 from February is the opening, 500 comes in, 200
// goes out, and 1000 + 500 - 200 closes at 1300.
TEST_P(MoneyAnalyses, BankAccountsShowOpeningInOutAndClosingOfThePeriod)
{
    // This second account has no movements. It must still get its own row, with zeros in the four
    // amounts.
    exec(dataDb(), QStringLiteral("INSERT INTO Pub_Bank (ID, Code, Name, BankAccount, OrderNo) VALUES (8702, '02', '工行', '6222', 2)"));
    // An empty account name marks the side that does not take part: a receipt leaves OutAccount
    // empty, a payment InAccount.
    const auto money = [this](const char *date, const char *in, const char *out, double total, int flagE = 0) {
        bill(QStringLiteral("JXC_SFB"), {{QStringLiteral("OrderType"), 63},
                                          {QStringLiteral("InAccount"), QString::fromUtf8(in)},
                                          {QStringLiteral("OutAccount"), QString::fromUtf8(out)},
                                          {QStringLiteral("TotalPrice"), total},
                                          {QStringLiteral("FlagE"), flagE},
                                          {QStringLiteral("BillDate"), QString::fromLatin1(date)}});
    };
    money("2024-02-20 09:00:00", "现金", "", 1000);
    money("2024-03-05 09:00:00", "现金", "", 500);
    money("2024-03-20 09:00:00", "", "现金", 200);
    money("2024-03-21 09:00:00", "", "现金", 999, -1); // voided: moves nothing
    money("2024-04-02 09:00:00", "现金", "", 70);       // after the period
    auto w = runPeriod(505, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const FlexGrid &g = *w->grdPage;
    // Two accounts and the total make three rows. The total exists only in the grid, as the user's
    // work table is expected to hold two rows further down. The assert stops the test before the
    // loop reads rows that are not there.
    ASSERT_EQ(dataRows(g), 3) << w->Status().toStdString();
    const struct {
        const char *account;
        double qc, in, out, qm;
    } expected[] = {{"现金", 1000, 500, 200, 1300}, {"工行", 0, 0, 0, 0}, {"合计：", 1000, 500, 200, 1300}};
    // Rows are read by position, so this also checks the order: the accounts first, the total
    // last.
    for (int i = 0; i < 3; ++i) {
        const int r = g.FixedRows() + i;
        SCOPED_TRACE(expected[i].account);
        EXPECT_EQ(g.TextMatrix(r, g.ColIndex(u"AccountName")), QString::fromUtf8(expected[i].account));
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("QCMoney")), expected[i].qc);
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("BQMoneyIn")), expected[i].in);
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("BQMoneyOut")), expected[i].out);
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("QMMoney")), expected[i].qm);
    }
    // The rows are the user's own; the template stays empty and its copy keeps the defaults.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Anly_BankSumByPeriod001")).toInt(), 2);
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Anly_BankSumByPeriod")).toInt(), 0);
    // Only the name is given, so both amounts of the new row are left to the column defaults of
    // the user's copy.
    exec(dataDb(), QStringLiteral("INSERT INTO Anly_BankSumByPeriod001 (AccountName) VALUES ('新')"));
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT QCMoney + QMMoney FROM Anly_BankSumByPeriod001 WHERE AccountName = '新'")).toDouble(), 0.0);
}

// The work table carries the user number padded to three digits, 001 and 007 here. The run of user
// 7 must fill only its own table and leave the 80 of the first user standing.
TEST_P(MoneyAnalyses, TwoUsersKeepTheirOwnWorkTables)
{
    bill(QStringLiteral("JXC_SFB"), {{QStringLiteral("OrderType"), 63}, {QStringLiteral("InAccount"), QStringLiteral("现金")},
                                      {QStringLiteral("TotalPrice"), 80}, {QStringLiteral("BillDate"), QStringLiteral("2024-03-02 00:00:00")}});
    // The window is dropped at once; what counts is the work table, which outlives it.
    runPeriod(505, QDate(2024, 3, 1), QDate(2024, 3, 31));
    glngUserID = 7;
    // With no accounts left the second run has nothing to list, and then even the total row is
    // missing: the grid has 0 data rows.
    exec(dataDb(), QStringLiteral("DELETE FROM Pub_Bank"));
    auto w = runPeriod(505, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(dataRows(*w->grdPage), 0);
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Anly_BankSumByPeriod007")).toInt(), 0);
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT BQMoneyIn FROM Anly_BankSumByPeriod001")).toDouble(), 80.0);
}

// The closing amount is the opening plus the bills less the payments: 800 + 500 - 600 = 700 for
// the customer 甲, and -100 + 300 - 0 = 200 for the vendor 丙, who was paid 100 in January before
// the first bill.
TEST_P(MoneyAnalyses, ReceivablesAndPayablesPerPartner)
{
    const auto due = [this](int type, const char *partnerColumn, const char *partner, const char *date, double total) {
        // Types from 70 up are payments and go to JXC_SFB, the lower ones are stock bills in
        // JXC_IOCK. The partner column is passed in, because customers and vendors are kept in
        // different columns.
        bill(type >= 70 ? QStringLiteral("JXC_SFB") : QStringLiteral("JXC_IOCK"),
             {{QStringLiteral("OrderType"), type}, {QString::fromLatin1(partnerColumn), QString::fromUtf8(partner)},
              {QStringLiteral("TotalPrice"), total}, {QStringLiteral("BillDate"), QString::fromLatin1(date)}});
    };
    due(41, "Customer", "甲", "2024-02-01 10:00:00", 800);
    due(41, "Customer", "甲", "2024-03-03 10:00:00", 500);
    due(81, "Customer", "甲", "2024-03-15 10:00:00", 600);
    due(42, "Customer", "乙", "2024-03-31 23:00:00", 50); // a return on the last evening
    due(31, "Vender", "丙", "2024-03-02 10:00:00", 300);
    due(71, "Vender", "丙", "2024-01-05 10:00:00", 100);

    struct Case {
        int report;
        const char *key, *partner;
        double qc, bq, bqsf, qm;
    };
    // The return of 50 counts as -50 in the period, so it lowers what the customer owes. It is
    // dated 23:00 on the last day and would drop out if the period ended at midnight of that day.
    const Case cases[] = {
        {83, "Customer", "甲", 800, 500, 600, 700},
        {83, "Customer", "乙", 0, -50, 0, -50},
        {84, "Vender", "丙", -100, 300, 0, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.partner);
        auto w = runPeriod(c.report, QDate(2024, 3, 1), QDate(2024, 3, 31));
        const FlexGrid &g = *w->grdPage;
        const int r = rowOf(g, QString::fromLatin1(c.key), QString::fromUtf8(c.partner));
        ASSERT_GE(r, 0) << w->Status().toStdString();
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("QCMoney")), c.qc);
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("BQMoney")), c.bq);
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("BQSFMoney")), c.bqsf);
        EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("QMMoney")), c.qm);
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, g.ColIndex(QString::fromLatin1(c.key))), QStringLiteral("合计："));
    }
    // The partner condition field narrows the rows.
    auto w = open(83);
    w->dtpStart[0]->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    w->dtpEnd[0]->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
    // The partner field has to be visible for this report before its text can serve as a
    // condition.
    ASSERT_FALSE(w->cmbField[0]->isHidden());
    // The name is typed into the edit text and not picked from the list. The total row stays below
    // the one partner that is left.
    w->cmbField[0]->setEditText(QStringLiteral("乙"));
    w->LoadRsToGrid(83);
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Customer")), (QStringList{QStringLiteral("乙"), QStringLiteral("合计：")}));
}

// The age is the number of days from the bill date plus its term to the fixed day, and the open
// amount is the total less what is settled: 1000 - 400 = 600 for 甲.
TEST_P(MoneyAnalyses, AgeingPutsEverySpanInOneBucketAndLeavesVoidedBillsOut)
{
    // Ages depend on today, so the clock is fixed. It stands at 15:00 while the customers' bills
    // are dated 18:00: counting full 24-hour spans would make the 31 days of 丁 only 30 and move it
    // from Days2 to Days1. The ages must be calendar days.
    vb::Clock::SetFixed(QDateTime(QDate(2024, 6, 30), QTime(15, 0)));
    const QDate today(2024, 6, 30);
    struct Case {
        const char *customer;
        int span; // days past due on 2024-06-30
        int term;
        double total, settled;
        int flagE;
        const char *bucket; // nullptr: no row
        double expected;
    };
    // Several spans sit on the edges of the buckets: 30 days is still Days1 and 31 is Days2, 731
    // is still Days8 and 732 is Days9. A bill that is not yet due goes into the first bucket.
    const Case cases[] = {
        {"甲", 90, 10, 1000, 400, 0, "Days4", 600}, // 2024-03-22 + 10 days
        {"乙", 30, 0, 100, 0, 0, "Days1", 100},
        {"丙", -10, 30, 100, 0, 0, "Days1", 100}, // not yet due
        {"丁", 31, 0, 100, 0, 0, "Days2", 100},
        {"戊", 40, 0, 100, 0, 0, "Days3", 100},
        {"己", 180, 0, 100, 0, 0, "Days5", 100},
        {"庚", 270, 0, 100, 0, 0, "Days6", 100},
        {"辛", 365, 5, 100, 0, 0, "Days7", 100},
        {"壬", 731, 0, 100, 0, 0, "Days8", 100},
        {"癸", 732, 0, 100, 100, 0, "Days9", 0}, // settled: 0, still a row
        {"子", 45, 0, 999, 0, -1, nullptr, 0},    // voided
    };
    for (const Case &c : cases) {
        // Works back from the wanted span: 90 days past due with a term of 10 puts the bill 100
        // days before 2024-06-30, on 2024-03-22. A span of -10 with a term of 30 gives 2024-06-10,
        // due only on 2024-07-10.
        const QDate billDate = today.addDays(-c.span - c.term);
        bill(QStringLiteral("JXC_IOCK"), {{QStringLiteral("OrderType"), 41}, {QStringLiteral("Customer"), QString::fromUtf8(c.customer)},
                                           {QStringLiteral("BillDate"), billDate.toString(u"yyyy-MM-dd") + QStringLiteral(" 18:00:00")},
                                           {QStringLiteral("SFKTimeLimit"), c.term}, {QStringLiteral("TotalPrice"), c.total},
                                           {QStringLiteral("YSFMoney"), c.settled}, {QStringLiteral("FlagE"), c.flagE}});
    }
    // A purchase receipt is a payable: vendors age on their own.
    bill(QStringLiteral("JXC_IOCK"), {{QStringLiteral("OrderType"), 31}, {QStringLiteral("Vender"), QStringLiteral("丑")},
                                       {QStringLiteral("BillDate"), QStringLiteral("2024-03-22 09:00:00")},
                                       {QStringLiteral("TotalPrice"), 250}, {QStringLiteral("YSFMoney"), 50}});
    // The receipt has no term and is 100 days old on the fixed day, which falls into Days5 with
    // 250 - 50 = 200. The period passed is January, before the receipt, and the row must appear
    // all the same.
    auto payables = runPeriod(82, QDate(2024, 1, 1), QDate(2024, 1, 31));
    ASSERT_EQ(dataRows(*payables->grdPage), 1) << payables->Status().toStdString();
    EXPECT_EQ(column(*payables->grdPage, QStringLiteral("Vender")), QStringList{QStringLiteral("丑")});
    EXPECT_EQ(column(*payables->grdPage, QStringLiteral("Days5")), QStringList{QStringLiteral("200")});

    auto w = runPeriod(81, QDate(2024, 1, 1), QDate(2024, 1, 31)); // the period changes nothing
    const FlexGrid &g = *w->grdPage;
    // Eleven customers less the voided one. The ageing report has no total row that would add to
    // the count.
    EXPECT_EQ(dataRows(g), 10) << w->Status().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.customer);
        const int r = rowOf(g, QStringLiteral("Customer"), QString::fromUtf8(c.customer));
        if (!c.bucket) {
            EXPECT_EQ(r, -1);
            continue;
        }
        ASSERT_GE(r, 0);
        for (int k = 1; k <= 9; ++k) {
            const QString key = QStringLiteral("Days%1").arg(k);
            const QString text = g.TextMatrix(r, g.ColIndex(key));
            // The other eight buckets must be empty text and not a written 0, so the text itself
            // is checked there.
            if (key == QLatin1String(c.bucket))
                EXPECT_EQ(text.toDouble(), c.expected) << text.toStdString();
            else
                EXPECT_TRUE(text.isEmpty()) << key.toStdString() << "=" << text.toStdString();
        }
    }
}

// Sums in a listed money type are multiplied by its rate and added to those of the base: 100 * 7 +
// 50 = 750 for 甲.
TEST_P(MoneyAnalyses, MoneyTypesAddUpInTheBaseMoneyType)
{
    exec(dataDb(), QStringLiteral("INSERT INTO Sys_MoneyTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (2, '美元', '人民币', 7, 0)"));
    line({"2024-03-05 10:00:00", 31, 1, 1, 100, 100, "甲", 0, "美元"});
    line({"2024-03-06 10:00:00", 31, 1, 1, 50, 50, "甲", 0, "人民币"});
    line({"2024-03-07 10:00:00", 31, 1, 2, 5, 10, "乙", 0, "欧元"}); // not in the list: its own base
    auto w = runPeriod(210, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const FlexGrid &g = *w->grdPage;
    // One row for each vendor and the total. The two lines of 甲 fall into one row because both end
    // up in the same base money type.
    ASSERT_EQ(dataRows(g), 3) << w->Status().toStdString();
    const int r = rowOf(g, QStringLiteral("Vender"), QStringLiteral("甲"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(g.TextMatrix(r, g.ColIndex(u"MoneyType")), QStringLiteral("人民币"));
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("SumPriceEx")), 750);
    // The quantities are converted with the amounts.
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("SumAmountEx")), 8);
    const int other = rowOf(g, QStringLiteral("Vender"), QStringLiteral("乙"));
    ASSERT_GE(other, 0);
    EXPECT_EQ(g.TextMatrix(other, g.ColIndex(u"MoneyType")), QStringLiteral("欧元"));
    EXPECT_DOUBLE_EQ(cell(g, other, QStringLiteral("SumPriceEx")), 10);
}

// A return is stored with a positive amount and taken off by the report: March is 10 - 2 = 8
// pieces for 100 - 20 = 80. With the 5 pieces for 50 in July the year comes to 13 and 130.
TEST_P(MoneyAnalyses, AmountsByMonthNetTheReturnsAndEndWithATotal)
{
    line({"2024-03-05 10:00:00", 31, 1, 10, 10, 100});
    line({"2024-03-06 10:00:00", 33, -1, 2, 10, 20});
    line({"2024-07-01 10:00:00", 31, 1, 5, 10, 50});
    line({"2024-07-02 10:00:00", 41, -1, 4, 30, 120}); // a sale: not a purchase
    line({"2023-12-31 10:00:00", 31, 1, 9, 10, 90});   // another year
    auto w = runYear(52);
    const FlexGrid &g = *w->grdPage;
    // All lines are of the goods G1, so there is one row for it and the total, and both must show
    // the same yearly sum.
    ASSERT_EQ(dataRows(g), 2) << w->Status().toStdString();
    const int r = g.FixedRows();
    EXPECT_EQ(g.TextMatrix(r, g.ColIndex(u"CLCode")), QStringLiteral("G1"));
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("Amount3")), 8);
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("Sum3")), 80);
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("Amount7")), 5);
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("Sum7")), 50);
    // A month without movement stays empty. The cell helper would read it as 0 and hide the
    // difference.
    EXPECT_TRUE(g.TextMatrix(r, g.ColIndex(u"Amount4")).isEmpty());
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("Amount")), 13);
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("TotalPrice")), 130);
    EXPECT_EQ(column(g, QStringLiteral("CLCode")).last(), QStringLiteral("合计："));
    EXPECT_DOUBLE_EQ(cell(g, r + 1, QStringLiteral("TotalPrice")), 130);

    // The sales side counts the issue.
    auto sales = runYear(62);
    EXPECT_DOUBLE_EQ(cell(*sales->grdPage, sales->grdPage->FixedRows(), QStringLiteral("Amount7")), 4);
}

// The average is that of the line prices, (10 + 20) / 2 = 15. Weighted by the amounts 1 and 100 it
// would be about 19.9, so the large second line tells the two apart. The return at 50 would
// otherwise be the highest price.
TEST_P(MoneyAnalyses, PricesNameThePartnersAndLeaveNoViews)
{
    line({"2024-03-05 10:00:00", 31, 1, 1, 10, 10, "甲"});
    line({"2024-03-06 10:00:00", 31, 1, 100, 20, 2000, "乙"});
    line({"2024-03-07 10:00:00", 33, -1, 1, 50, 50, "丙"}); // a return does not count
    auto w = runPeriod(51, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const FlexGrid &g = *w->grdPage;
    ASSERT_EQ(dataRows(g), 1) << w->Status().toStdString();
    const int r = g.FixedRows();
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("MaxPrice")), 20);
    EXPECT_EQ(g.TextMatrix(r, g.ColIndex(u"MaxVender")), QStringLiteral("乙"));
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("MinPrice")), 10);
    EXPECT_EQ(g.TextMatrix(r, g.ColIndex(u"MinVender")), QStringLiteral("甲"));
    EXPECT_DOUBLE_EQ(cell(g, r, QStringLiteral("AvgPrice")), 15);
    // The views are made for a run under the user's number and must be gone once it ends, or they
    // would be left behind in the database.
    for (const char *view : {"t_cjP001", "t_cjIO001", "t_cjSum001"})
        EXPECT_FALSE(dataDb().ViewExists(QString::fromLatin1(view))) << view;

    // A failing run leaves no view either, and says so.
    mdlRpt::AnalysisRun run;
    // This run calls the analysis directly instead of through the window, and only borrows the
    // window's grid; the window must therefore outlive the run.
    run.Grid = w->grdPage;
    run.Start = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    run.End = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
    // The unknown column makes the SQL fail, which is the way to reach the cleanup after an error.
    run.GroupColumns = QStringLiteral("CLCode,NoSuchColumn");
    mdlRpt::AnlyIOPrice(run, 1);
    EXPECT_TRUE(run.Status.startsWith(QStringLiteral("统计没有完成"))) << run.Status.toStdString();
    for (const char *view : {"t_cjP001", "t_cjIO001", "t_cjSum001"})
        EXPECT_FALSE(dataDb().ViewExists(QString::fromLatin1(view))) << view;
}

// Compares March with February: the amount rises from 10 to 15, which is 5 or 50 per cent, and the
// sum from 100 to 180, which is 80 or 80 per cent.
TEST_P(MoneyAnalyses, PeriodComparisonAgainstThePeriodBefore)
{
    line({"2024-02-10 10:00:00", 31, 1, 10, 10, 100});
    line({"2024-03-10 10:00:00", 31, 1, 15, 12, 180});
    line({"2024-04-01 00:00:00", 31, 1, 99, 1, 99}); // the month after
    // Set before the window is opened. The type matches the index of the year and period fields
    // used below, 1 here and 6 for the quarters.
    exec(sysDb(), QStringLiteral("UPDATE AnlyList SET SqlConType = 1 WHERE ID = 53"));
    auto w = open(53);
    w->txtYear[1]->setValue(2024);
    // With no period chosen the run must ask for one.
    w->cmbPeriod[1]->setCurrentIndex(-1);
    w->LoadRsToGrid(53);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择时期"));

    // The period is looked up by its item data, so the test does not depend on the position of
    // March in the list.
    w->cmbPeriod[1]->setCurrentIndex(w->cmbPeriod[1]->findData(3));
    w->LoadRsToGrid(53);
    const FlexGrid &g = *w->grdPage;
    ASSERT_EQ(dataRows(g), 2) << w->Status().toStdString();
    const struct {
        const char *key;
        double value;
    } expected[] = {{"PreAmount", 10}, {"SumAmount", 15},  {"IncAmount", 5},     {"PerAmount", 50},
                    {"PreSumPrice", 100}, {"SumPrice", 180}, {"IncSumPrice", 80}, {"PerSumPrice", 80}};
    for (const auto &e : expected)
        EXPECT_DOUBLE_EQ(cell(g, g.FixedRows(), QString::fromLatin1(e.key)), e.value) << e.key;
    EXPECT_EQ(column(g, QStringLiteral("CLCode")).last(), QStringLiteral("合计："));
    // The total row shows its ratios in per cent like the rows.
    EXPECT_DOUBLE_EQ(cell(g, g.Rows() - 1, QStringLiteral("PerAmount")), 50);
    // With a single goods row the total's ratios equal those of the row, again 50 and 80.
    EXPECT_DOUBLE_EQ(cell(g, g.Rows() - 1, QStringLiteral("PerSumPrice")), 80);

    // The second quarter against the first, by the seeded quarter frame.
    exec(sysDb(), QStringLiteral("UPDATE AnlyList SET SqlConType = 6 WHERE ID = 53"));
    // A new window is opened after the change of type. The first quarter holds 10 + 15 = 25 and
    // the second the 99 of April 1, which the month comparison had to leave out.
    auto q = open(53);
    q->txtYear[6]->setValue(2024);
    q->cmbPeriod[6]->setCurrentIndex(q->cmbPeriod[6]->findData(2));
    q->LoadRsToGrid(53);
    EXPECT_DOUBLE_EQ(cell(*q->grdPage, q->grdPage->FixedRows(), QStringLiteral("PreAmount")), 25);
    EXPECT_DOUBLE_EQ(cell(*q->grdPage, q->grdPage->FixedRows(), QStringLiteral("SumAmount")), 99);
}

// The gain is the sales sum less the cost: 300 - 200 = 100 in March and 400 - 250 = 150 in April,
// up by 50 or 50 per cent.
TEST_P(MoneyAnalyses, YearlySalesShowTheGainAgainstTheMonthBefore)
{
    line({"2024-03-10 10:00:00", 41, -1, 1, 300, 300, "甲", 200});
    line({"2024-04-10 10:00:00", 41, -1, 1, 400, 400, "甲", 250});
    auto w = runYear(64);
    const FlexGrid &g = *w->grdPage;
    // Each month gets a row, with or without sales, and there is no total. April is therefore
    // three rows below the first data row.
    ASSERT_EQ(dataRows(g), 12) << w->Status().toStdString();
    const int april = g.FixedRows() + 3;
    EXPECT_EQ(g.TextMatrix(april, g.ColIndex(u"Month")), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(cell(g, april, QStringLiteral("SumGain")), 150);
    EXPECT_DOUBLE_EQ(cell(g, april, QStringLiteral("IncSumGain")), 50);
    EXPECT_DOUBLE_EQ(cell(g, april, QStringLiteral("PerSumGain")), 50);
    EXPECT_DOUBLE_EQ(cell(g, april - 1, QStringLiteral("SumPrice")), 300);
    // May falls from 150 to nothing.
    EXPECT_DOUBLE_EQ(cell(g, april + 1, QStringLiteral("IncSumGain")), -150);
    EXPECT_DOUBLE_EQ(cell(g, april + 1, QStringLiteral("PerSumGain")), -100);
    // The window also keeps the rows as a recordset, with the same twelve records as the grid.
    ASSERT_NE(w->Result(), nullptr);
    EXPECT_EQ(w->Result()->RecordCount(), 12);
}

TEST_P(MoneyAnalyses, AfterSalesServicesDueByTheReminderHorizon)
{
    // A table of just the columns the analysis reads stands in for the service records here.
    exec(dataDb(), QStringLiteral("DROP TABLE IF EXISTS Crm_SaleSvc"));
    exec(dataDb(), QStringLiteral("CREATE TABLE Crm_SaleSvc (ID INTEGER NOT NULL PRIMARY KEY, AZDate TIMESTAMP, BYDate1 TIMESTAMP,"
                                  " BYPeriod1 INTEGER DEFAULT 0, BYDate2 TIMESTAMP, BYPeriod2 INTEGER DEFAULT 0)"));
    exec(dataDb(), QStringLiteral("CREATE VIEW v_Crm_SaleSvc AS SELECT * FROM Crm_SaleSvc"));
    // Today is 2024-01-17; with 30 reminder days the horizon is 2024-02-16.
    const struct {
        int id;
        const char *start, *last;
        int months;
        bool listed;
    } cases[] = {
        {1, "2023-06-01 00:00:00", nullptr, 6, true},                  // never served: due 2023-12-01
        {2, "2023-10-01 00:00:00", "2023-09-01 00:00:00", 6, false},   // served before its start: due 2024-04-01
        {3, "2023-01-01 00:00:00", "2023-08-16 00:00:00", 6, true},    // due on the horizon
        {4, "2023-01-01 00:00:00", "2023-08-17 00:00:00", 6, false},   // due the day after
    };
    // A missing last date is bound as NULL, not as an empty text, to stand for a service that
    // never took place.
    for (const auto &c : cases)
        exec(dataDb(), QStringLiteral("INSERT INTO Crm_SaleSvc (ID, AZDate, BYDate1, BYPeriod1) VALUES (?, ?, ?, ?)"),
             {c.id, QString::fromLatin1(c.start), c.last ? QVariant(QString::fromLatin1(c.last)) : QVariant(), c.months});
    // The window only lends its grid here; its own report is not run.
    auto w = open(505);
    std::unique_ptr<Recordset> rows;
    mdlRpt::AnalysisRun run;
    run.Grid = w->grdPage;
    // The analysis hands its records back through this pointer, so rows is declared before the run
    // and read after it.
    run.Rs = &rows;
    // Zero does not mean a horizon of today: case 3 falls due 30 days ahead and must still be
    // listed.
    run.TipDays = 0;
    // The call writes as well as reads: a last date that is missing or lies before the start is
    // raised to the start. That concerns cases 1 and 2, hence the count of 2 at the end, while 3
    // and 4 keep their later dates.
    mdlRpt::AnlyCrmWX(run, QStringLiteral("BYDate1"), QStringLiteral("BYPeriod1"));
    ASSERT_TRUE(rows) << run.Status.toStdString();
    QList<int> listed;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        listed << rows->Value(QStringLiteral("ID")).toInt();
    // Sorted because only the set of IDs is checked, not the order the analysis returns them in.
    std::sort(listed.begin(), listed.end());
    QList<int> expected;
    for (const auto &c : cases) {
        if (c.listed)
            expected << c.id;
    }
    EXPECT_EQ(listed, expected);
    // The last service dates were brought up to the start dates.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Crm_SaleSvc WHERE BYDate1 = AZDate")).toInt(), 2);
}

// The user added here already has a log row in March and must not get a second one; the other
// users get one filler row each.
TEST_P(MoneyAnalyses, UsersWithoutOperationsGetAnEmptyLogRowOfTheMonth)
{
    exec(dataDb(), QStringLiteral("INSERT INTO Sys_Users (ID, Code, Name) VALUES (901, '901', '张三')"));
    exec(dataDb(), QStringLiteral("INSERT INTO Sys_Log (LoginUserName, TJYear, TJMonth, FlagL, OccurTime) VALUES ('张三', 2024, 3, 1, '2024-03-02 09:00:00')"));
    const auto rows = [this](const char *where) {
        return dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE ") + QString::fromLatin1(where)).toInt();
    };
    // Counted after the insert, so the new user is included.
    const int users = dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Sys_Users")).toInt();
    // Month 0 is accepted and returns true, but writes no rows.
    EXPECT_TRUE(mdlRpt::InitUserOper(2024, 0));
    EXPECT_EQ(rows("TJMonth = 0 AND TJYear = 2024"), 0);
    // The second pass must add nothing: the count stays at one row for each user.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(mdlRpt::InitUserOper(2024, 3));
        EXPECT_EQ(rows("TJYear = 2024 AND TJMonth = 3"), users) << run;
    }
    // Filler rows are dated to the first moment of the month. The existing row of March 2 keeps
    // its own time, so one fewer than the number of users match.
    EXPECT_EQ(rows("TJYear = 2024 AND TJMonth = 3 AND OccurTime = '2024-03-01 00:00:00'"), users - 1);
}

} // namespace

// Supplies the engines as the parameter of the suite. The TEST_P bodies above only run through
// such an instantiation, each of them once for each engine.
INSTANTIATE_ENGINES(MoneyAnalyses);
