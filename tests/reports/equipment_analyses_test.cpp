// The equipment and contract reports on both engines: the equipment statistics of a period, the
// in/out registrations of fixed assets and stock materials with their running balances, and the
// receipt and payment plan of contracts by month; each in the user's own work tables, run and
// printed through the report window of the rental and equipment editions.
#include "report_fixture.h"
#include "report_preview.h"

#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/report/rpt_control.h"
#include "platform/sys/runtime.h"
#include "platform/ui/tree_view.h"
#include "printing/frm_preview.h"
#include "reports/analysis/equipment_analyses.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/window/frm_report.h"
#include "testkit/report_templates.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>

#include <memory>

namespace {

// Shared ground for the tests below. The small helpers write source rows into the data database,
// and a test then either calls a report's builder directly through build() and reads its row set
// with rowsOf(), or drives the same report through an frmReport window. Being TEST_P, the tests
// run against whichever engines the last line of the file instantiates.
class EquipmentAnalyses : public ReportTest
{
protected:
    void SetUp() override
    {
        // The base class must come first: the registration and rights set up below build on what
        // it prepares.
        ReportTest::SetUp();
        // A fatal assertion or a skip inside the base SetUp merely returns from that function, so
        // it has to be asked for here. Without this check the code below would go on with a
        // fixture that is only half prepared.
        if (HasFatalFailure() || IsSkipped())
            return;
        // FindAnalysis can hand out a builder only after this registration, both for build() and
        // for the windows opened by the tests.
        mdlRpt::RegisterEquipmentAnalyses();
        // Puts the groups 6120 and 4139 in front of the report index that most window tests pass
        // to frmReport::Init. The plan reports 6032 and 6036 are opened with the index "38"
        // instead and do not use this string.
        gstrRptStrIndex = QStringLiteral("6120,4139,") + gstrRptStrIndex;
        // Grants the group numbers as well as the reports under them, since the tree of the window
        // is expected to hold nodes for these reports.
        allowReports({6120, 4139, 38, 6032, 6036, 6065, 6122, 5117, 6097, 4140, 4141, 4142, 4143, 4144, 4145, 4146});
    }
    void TearDown() override
    {
        // Undoes the registration of SetUp before the base class takes down its own part, so that
        // the next test registers into an empty list.
        mdlRpt::ClearAnalyses();
        ReportTest::TearDown();
    }

    // Returns the ID of the new row, which the tests pass on as ObjID to tie days, costs,
    // registrations, plans and payments to their asset or contract.
    int row(const QString &table, const QVariantMap &values) { return addRow(table, values); }
    // The literals hold Chinese text in UTF-8, so they must not go through fromLatin1, which would
    // turn each byte into a character of its own.
    static QString t(const char *text) { return QString::fromUtf8(text); }
    // Needs the full form with seconds; any other text gives an invalid date and time rather than
    // an error. The seconds matter because many tests place rows exactly on the edge of a period.
    static QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), u"yyyy-MM-dd HH:mm:ss"); }

    // What one builder call left behind. It owns the row set, so the rows stay readable as long as
    // the Run lives; an empty status is what the tests take as success, and message carries the
    // text of a refusal.
    struct Run {
        std::unique_ptr<Recordset> rs;
        vb::OrderedDict<QString> values;
        QString status, message;
    };
    // Runs one report's builder without a window. The dates are passed on as given, so a caller
    // who wants the whole last day has to write 23:59:59 himself.
    Run build(int gridType, const char *from, const char *to, const QString &project = {}, const SqlCondition &fields = {})
    {
        Run out;
        mdlRpt::AnalysisRun run;
        run.GridType = gridType;
        run.Fields = fields;
        run.ProjectName = project;
        // The builder delivers its row set and print values through these pointers into the local
        // result, while status and message come back in the run itself and are copied after the
        // call.
        run.Rs = &out.rs;
        run.RptValues = &out.values;
        run.Start = at(from);
        run.End = at(to);
        const mdlRpt::AnalysisBuilder *builder = mdlRpt::FindAnalysis(gridType);
        // An ASSERT cannot be used in a function that returns a value, so a missing builder is
        // recorded here and the call is skipped below. The result then has an empty status and no
        // row set, but the test has already failed.
        EXPECT_NE(builder, nullptr);
        if (builder)
            (*builder)(run);
        out.status = run.Status;
        out.message = run.Message;
        return out;
    }

    // The rows of a row set, each as column (lower case) → value.
    static QList<QVariantMap> rowsOf(Recordset *rs)
    {
        // A null row set gives an empty list, just like one without rows, so callers need not
        // check the pointer first. Where the difference matters, as for the refused plans, the
        // test looks at rs itself.
        QList<QVariantMap> out;
        if (!rs)
            return out;
        // Starts from the first row wherever the builder left the cursor, and leaves it at the
        // end.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            QVariantMap m;
            // The keys are lowered here and the asked name is lowered in num() and text(), so a
            // test finds a column whatever case the engine reports its name in.
            for (int i = 0; i < rs->FieldCount(); ++i)
                m.insert(rs->FieldName(i).toLower(), rs->Value(rs->FieldName(i)));
            out << m;
        }
        return out;
    }
    // A null value reads as 0, and so does a column that the row set does not have.
    static double num(const QVariantMap &m, const char *column) { return m.value(QString::fromLatin1(column).toLower()).toDouble(); }
    static QString text(const QVariantMap &m, const char *column) { return m.value(QString::fromLatin1(column).toLower()).toString(); }

    // The purchase date, the employee and the vendor are the same for every asset made here,
    // because the registration test expects them joined with underscores in the column MemoF.
    int asset(const char *code, const char *name, const char *model)
    {
        return row(QStringLiteral("EquipMent"), {{QStringLiteral("Code"), t(code)},
                                                 {QStringLiteral("Name"), t(name)},
                                                 {QStringLiteral("XHType"), t(model)},
                                                 {QStringLiteral("EmpMan"), t("张三")},
                                                 {QStringLiteral("Vender"), t("甲公司")},
                                                 {QStringLiteral("BuyDate"), QStringLiteral("2024-01-05 00:00:00")}});
    }
    // Quantities are given as positive numbers; whether a line adds or takes away is decided by
    // the type io, 入库 for in and 出库 for out. The default state is the finished approval that the
    // reports count, and a test passes another one to get a line they must leave out.
    void registration(int assetID, const char *type, const char *io, double amount, double price, const char *when,
                      const char *state = "办理审结")
    {
        row(QStringLiteral("Equip_ZCIO"), {{QStringLiteral("ObjID"), assetID},
                                           {QStringLiteral("EquipType"), t(type)},
                                           {QStringLiteral("ZCIOType"), t(io)},
                                           {QStringLiteral("AmountEx"), amount},
                                           {QStringLiteral("Price"), price},
                                           {QStringLiteral("BillDate"), QString::fromLatin1(when)},
                                           {QStringLiteral("AuthStatus"), t(state)}});
    }

    // The total is written both as the price and as the amount still open, and paid() does not
    // reduce the latter. The name is 合同 followed by the code, which the plan test reads back as
    // HTName. The category's name is the same for all contracts, so categories differ by their
    // code alone.
    int contract(const char *code, const char *project, const char *category, const char *vender, double total,
                 const char *signedOn)
    {
        return row(QStringLiteral("HTB"), {{QStringLiteral("Code"), t(code)},
                                           {QStringLiteral("Name"), t("合同") + t(code)},
                                           {QStringLiteral("XMName"), t(project)},
                                           {QStringLiteral("GCLBCode"), t(category)},
                                           {QStringLiteral("GCLB"), t("土建")},
                                           {QStringLiteral("Vender"), t(vender)},
                                           {QStringLiteral("TotalPrice"), total},
                                           {QStringLiteral("SumWSFMoney"), total},
                                           {QStringLiteral("BillDate"), QString::fromLatin1(signedOn)}});
    }
    // A planned amount with its due date, which decides the month column and the ten-day part it
    // falls in.
    void plan(int contractID, double amount, const char *due)
    {
        row(QStringLiteral("HT_SFJH"), {{QStringLiteral("ObjID"), contractID},
                                        {QStringLiteral("YSMoney"), amount},
                                        {QStringLiteral("YSDate"), QString::fromLatin1(due)}});
    }
    // An amount really paid. It goes into a table of its own and leaves the contract row as it
    // was.
    void paid(int contractID, double amount, const char *when)
    {
        row(QStringLiteral("HT_SFB"), {{QStringLiteral("ObjID"), contractID},
                                       {QStringLiteral("SSMoney"), amount},
                                       {QStringLiteral("SSDate"), QString::fromLatin1(when)}});
    }
    // The name has to match the contracts' XMName, since the project reports divide the contract
    // sums by the areas given here.
    void project(const char *name, double started, double startedHeated)
    {
        row(QStringLiteral("HT_XMB"), {{QStringLiteral("Name"), t(name)},
                                       {QStringLiteral("GCKGJZMJ"), started},
                                       {QStringLiteral("GCKGJRMJ"), startedHeated}});
    }
    // Gives -1 when the query yields no row set, so a missing table cannot be mistaken for an
    // empty one, which counts 0. The table name is pasted into the statement and must come from
    // the test itself.
    int count(const QString &table)
    {
        auto rs = dataDb().OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
        return rs && !rs->IsEOF() ? int(rs->Number(QStringLiteral("N"))) : -1;
    }

    // Contract K1 of project 一期 (category 02, 1000) with plans of March to June 2024 and K2 of
    // 一期 (category 01, 500) signed in April.
    void contractsOfSpring()
    {
        const int k1 = contract("K1", "一期", "02", "乙公司", 1000, "2024-03-05 09:00:00");
        // The first three plans sit on the edges of the ten-day parts of March: the last second of
        // the 10th belongs to the first part, the first instant of the 11th to the second, and the
        // 31st to the third. They give 100, 200 and 300, together 600 for the month.
        plan(k1, 100, "2024-03-10 23:59:59");
        plan(k1, 200, "2024-03-11 00:00:00");
        plan(k1, 300, "2024-03-31 18:00:00");
        plan(k1, 400, "2024-04-15 00:00:00");
        plan(k1, 500, "2024-05-31 12:00:00");
        // The first instant after a period ending on 31 May. If it were counted, the sum of K1
        // would be 2100 instead of 1500.
        plan(k1, 600, "2024-06-01 00:00:00");
        // One payment in the last second of March and one in the first instant of April: the
        // figure for the first month must be 70, not 150.
        paid(k1, 70, "2024-03-31 23:59:59");
        paid(k1, 80, "2024-04-01 00:00:00");
        // K2 has the lower category code and is signed in April, inside the period but after its
        // first month, so its amount must not show up as signed in that first month.
        const int k2 = contract("K2", "一期", "01", "丙公司", 500, "2024-04-02 09:00:00");
        plan(k2, 50, "2024-04-20 00:00:00");
        project("一期", 100, 40);
    }

};

TEST_P(EquipmentAnalyses, StatisticsShowThisRunsSumsOfAssetsWithIncome)
{
    // Asset a gets income and costs, asset b merely running hours, so b shows what the report does
    // with an asset that earned nothing.
    const int a = asset("E1", "挖掘机", "X1");
    const int b = asset("E2", "吊车", "Y1");
    // The first day of the range counts from its first instant; the day after the range not.
    row(QStringLiteral("Equip_Days"), {{QStringLiteral("ObjID"), a}, {QStringLiteral("LJYZHours"), 8}, {QStringLiteral("YZMoney"), 600},
                                       {QStringLiteral("DateN"), QStringLiteral("2024-03-01 00:00:00")},
                                       {QStringLiteral("MonthN"), QStringLiteral("2024-03-01 00:00:00")}});
    row(QStringLiteral("Equip_Days"), {{QStringLiteral("ObjID"), a}, {QStringLiteral("LJYZHours"), 2.5}, {QStringLiteral("YZMoney"), 400},
                                       {QStringLiteral("DateN"), QStringLiteral("2024-03-31 20:00:00")},
                                       {QStringLiteral("MonthN"), QStringLiteral("2024-03-31 20:00:00")}});
    row(QStringLiteral("Equip_Days"), {{QStringLiteral("ObjID"), a}, {QStringLiteral("LJYZHours"), 5}, {QStringLiteral("YZMoney"), 900},
                                       {QStringLiteral("DateN"), QStringLiteral("2024-04-01 00:00:00")},
                                       {QStringLiteral("MonthN"), QStringLiteral("2024-04-01 00:00:00")}});
    // No YZMoney is given for this day, which leaves the crane without income.
    row(QStringLiteral("Equip_Days"), {{QStringLiteral("ObjID"), b}, {QStringLiteral("LJYZHours"), 3},
                                       {QStringLiteral("DateN"), QStringLiteral("2024-03-02 00:00:00")},
                                       {QStringLiteral("MonthN"), QStringLiteral("2024-03-02 00:00:00")}});
    row(QStringLiteral("Equip_FY"), {{QStringLiteral("ObjID"), a}, {QStringLiteral("ZJF"), 1000}, {QStringLiteral("WXF"), 200},
                                     {QStringLiteral("TJDate"), QStringLiteral("2024-03-15 00:00:00")}});

    Run r = build(6122, "2024-03-01 00:00:00", "2024-03-31 23:59:59");
    ASSERT_EQ(r.status, QString());
    QList<QVariantMap> rows = rowsOf(r.rs.get());
    ASSERT_EQ(rows.size(), 1); // the crane earned nothing
    EXPECT_EQ(text(rows[0], "Code"), QStringLiteral("E1"));
    // The two days within March add up: 8 + 2.5 hours and 600 + 400 of income. The 5 hours and 900
    // of 1 April stay out.
    EXPECT_DOUBLE_EQ(num(rows[0], "LJYZHours"), 10.5);
    EXPECT_DOUBLE_EQ(num(rows[0], "InMoney"), 1000);
    // The costs are ZJF plus WXF, 1000 + 200. The result is then 1000 - 1200 = -200, and its share
    // of the income -200 / 1000 = -0.2.
    EXPECT_DOUBLE_EQ(num(rows[0], "OutMoney"), 1200);
    EXPECT_DOUBLE_EQ(num(rows[0], "YKMoney"), -200);
    EXPECT_DOUBLE_EQ(num(rows[0], "PerYK"), -0.2);
    // The crane is missing from the report, yet its 3 hours stand in the asset table: the run
    // writes its sums into EquipMent for assets without income too, and leaves them out when it
    // picks the rows.
    auto crane = dataDb().OpenRecordset(QStringLiteral("SELECT LJYZHours FROM EquipMent WHERE ID = ?"), {b});
    ASSERT_TRUE(crane && !crane->IsEOF());
    EXPECT_DOUBLE_EQ(crane->Number(QStringLiteral("LJYZHours")), 3);

    // Another range shows only what it holds; an empty one nothing.
    r = build(6122, "2024-04-01 00:00:00", "2024-04-30 23:59:59");
    ASSERT_EQ(r.status, QString());
    rows = rowsOf(r.rs.get());
    ASSERT_EQ(rows.size(), 1);
    // Because the sums are kept in the asset table, a second run has to replace those of the
    // first. Left standing, March would make this 1900 and the costs below 1200.
    EXPECT_DOUBLE_EQ(num(rows[0], "InMoney"), 900);
    EXPECT_DOUBLE_EQ(num(rows[0], "OutMoney"), 0);
    r = build(6122, "2024-06-01 00:00:00", "2024-06-30 23:59:59");
    ASSERT_EQ(r.status, QString());
    // In a month without any rows the old sums must be gone as well, otherwise the excavator would
    // still appear with its income of April.
    EXPECT_TRUE(rowsOf(r.rs.get()).isEmpty());
}

// The total row of the statistics shows the total profit over the total income, not a sum of the
// rows' shares: -200 of 1000 and 2000 of 3000 give 1800 of 4000.
TEST_P(EquipmentAnalyses, TheStatisticsTotalRowSharesTheTotalProfitOverTheTotalIncome)
{
    const struct {
        const char *code;
        double income, costs;
    } assets[] = {{"E1", 1000, 1200}, {"E2", 3000, 1000}};
    for (const auto &c : assets) {
        const int id = asset(c.code, "挖掘机", "X1");
        row(QStringLiteral("Equip_Days"), {{QStringLiteral("ObjID"), id}, {QStringLiteral("YZMoney"), c.income},
                                           {QStringLiteral("DateN"), QStringLiteral("2024-03-05 00:00:00")},
                                           {QStringLiteral("MonthN"), QStringLiteral("2024-03-05 00:00:00")}});
        row(QStringLiteral("Equip_FY"), {{QStringLiteral("ObjID"), id}, {QStringLiteral("ZJF"), c.costs},
                                         {QStringLiteral("TJDate"), QStringLiteral("2024-03-15 00:00:00")}});
    }
    // The total row belongs to the grid of the window and not to the row set, so this test goes
    // through frmReport instead of build().
    auto w = std::make_unique<frmReport>();
    w->Init(6122, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w->show();
    // The nodes of the tree are keyed by the report number followed by K.
    TreeNode *node = w->treeGroup->Node(QStringLiteral("6122K"));
    ASSERT_NE(node, nullptr);
    w->treeGroup->SetSelectedItem(node);
    w->dtpStart[0]->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    w->dtpEnd[0]->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
    w->LoadRsToGrid(6122);
    ASSERT_EQ(w->Status(), QString());
    const FlexGrid &g = *w->grdPage;
    // Two assets and the total row, which is the last one.
    ASSERT_EQ(g.Rows() - g.FixedRows(), 3);
    const int total = g.Rows() - 1;
    EXPECT_EQ(g.TextMatrix(total, g.ColIndex(u"Code")), QStringLiteral("合计："));
    EXPECT_DOUBLE_EQ(vb::Val(g.TextMatrix(total, g.ColIndex(u"YKMoney"))), 1800);
    // 1800 / 4000 = 0.45. Adding the shares of the rows would give about 0.467, close enough to be
    // overlooked on screen, hence the exact figure.
    EXPECT_DOUBLE_EQ(vb::Val(g.TextMatrix(total, g.ColIndex(u"PerYK"))), 0.45);
    // The row of the first asset keeps its own share; only the total row is worked out anew.
    EXPECT_DOUBLE_EQ(vb::Val(g.TextMatrix(g.FixedRows(), g.ColIndex(u"PerYK"))), -0.2);
}

TEST_P(EquipmentAnalyses, RegistrationsRunTheirBalancePerNameAndModelOrOverAllFixedAssets)
{
    // The lines come as +10 and -4 for model A, then +5 for model B, at a price of 10. Report 6097
    // starts again at model B and ends at 5, while 5117 carries the 6 on and ends at 11. The
    // values follow in the same way: 100, 60, then 50 or 110.
    const struct {
        int report;
        const char *type, *other;
        QList<double> amounts, values;
    } cases[] = {{6097, "库存物资", "固定资产", {10, 6, 5}, {100, 60, 50}},
                 {5117, "固定资产", "库存物资", {10, 6, 11}, {100, 60, 110}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        // The first case also registers a line of the other type, which is exactly the type the
        // second case counts. Left in the table, its 8 pieces would appear there as a further
        // line.
        exec(dataDb(), QStringLiteral("DELETE FROM Equip_ZCIO"));
        const int a = asset("A1", "钢管", "A");
        const int b = asset("B1", "钢管", "B");
        registration(a, c.type, "入库", 10, 10, "2024-03-01 00:00:00");
        registration(a, c.type, "出库", 4, 10, "2024-03-31 23:59:59");
        registration(b, c.type, "入库", 5, 10, "2024-03-15 00:00:00");
        // This line and the three after it must all stay out: one not yet approved, one of the
        // other type, one at the first instant after the period and one in the last second before
        // it. The earlier one does not enter as an opening balance either, or model B would stand
        // at 14 instead of 5 in report 6097.
        registration(b, c.type, "入库", 7, 10, "2024-03-16 00:00:00", "正在审批");
        registration(b, c.other, "入库", 8, 10, "2024-03-16 00:00:00");
        registration(b, c.type, "入库", 9, 10, "2024-04-01 00:00:00");
        registration(b, c.type, "入库", 9, 10, "2024-02-29 23:59:59");
        const Run r = build(c.report, "2024-03-01 00:00:00", "2024-03-31 23:59:59");
        ASSERT_EQ(r.status, QString());
        const QList<QVariantMap> rows = rowsOf(r.rs.get());
        ASSERT_EQ(rows.size(), 3);
        QList<double> amounts, values;
        for (const QVariantMap &m : rows) {
            amounts << num(m, "Amount3");
            values << num(m, "SumP3");
        }
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(text(rows[0], "NameX"), t("钢管_A"));
        EXPECT_EQ(text(rows[0], "MemoF"), t("2024-01-05 00:00:00_张三_甲公司"));
        // The second line is the issue: 4 pieces at 10 give 40 as the value going out.
        EXPECT_DOUBLE_EQ(num(rows[1], "SumP2"), 40);
    }
    // Nothing registered in the period: no lines.
    const Run none = build(6097, "2025-01-01 00:00:00", "2025-01-31 23:59:59");
    ASSERT_EQ(none.status, QString());
    EXPECT_TRUE(rowsOf(none.rs.get()).isEmpty());

    // A user who may see department 4 only sees the registrations of its assets.
    const int seen = asset("C1", "钢管", "C");
    // All other assets go to department 7. Among them is the B1 of the last case, which still has
    // an approved stock line of 8 pieces in March, so a single row below proves that the
    // restriction works.
    exec(dataDb(), QStringLiteral("UPDATE EquipMent SET GroupID = CASE WHEN ID = ? THEN 4 ELSE 7 END"), {seen});
    registration(seen, "库存物资", "入库", 3, 10, "2024-03-20 00:00:00");
    // Removes whatever the user already has for this role, so that the row inserted next alone
    // decides what he may see.
    exec(dataDb(), QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 1 AND RoleID = 150014"));
    exec(dataDb(), QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString) VALUES (1, 150014, '|4|')"));
    // From here on the rights are those of user 1, whose permission row has just been written.
    glngPermUserID = 1;
    const Run scoped = build(6097, "2024-03-01 00:00:00", "2024-03-31 23:59:59");
    ASSERT_EQ(scoped.status, QString());
    const QList<QVariantMap> rows = rowsOf(scoped.rs.get());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0], "NameX"), t("钢管_C"));
}

// A name's runs: the lines in the report's order (name and model without letter case, then date)
// with the balance starting again wherever the exact text of name and model changes. Names that
// differ only in case (of an ASCII letter or another), in a trailing space, missing or empty names
// and models, other models.
TEST_P(EquipmentAnalyses, RegistrationBalancesRunPerExactNameInTheCaseBlindOrder)
{
    // A null string, as opposed to the empty one used further down in the table. The two print
    // alike and are expected to share one run: the lines _Z 13, 14 and 15 alternate between them
    // and still add up to 42.
    const QVariant none{QMetaType(QMetaType::QString)};
    const struct {
        QVariant name, model;
    } assets[] = {{t("钢管"), QStringLiteral("a")},
                  {t("钢管"), QStringLiteral("A")},
                  {QStringLiteral("pipe"), QStringLiteral("X")},
                  {QStringLiteral("PIPE"), QStringLiteral("x")},
                  {t("钢管 "), QStringLiteral("a")},
                  {t("钢管"), QStringLiteral("a ")},
                  {none, QStringLiteral("Z")},
                  {QStringLiteral(""), QStringLiteral("Z")},
                  {QStringLiteral("B"), none},
                  {QStringLiteral("B"), QStringLiteral("")},
                  {t("钢管"), QStringLiteral("B")},
                  {t("阀门É"), QStringLiteral("1")},
                  {t("阀门é"), QStringLiteral("1")}};
    // Each line: the asset (index above), taken in or issued, its quantity (one of its own), the day.
    const struct {
        int asset;
        bool in;
        int amount, day;
    } lines[] = {{0, true, 1, 1},    {0, true, 2, 2},    {1, true, 3, 3},    {0, true, 4, 4},    {1, true, 5, 5},
                 {1, false, 6, 6},   {2, true, 7, 7},    {3, true, 8, 8},    {3, true, 9, 9},    {2, true, 10, 10},
                 {4, true, 11, 11},  {5, true, 12, 12},  {6, true, 13, 13},  {7, true, 14, 14},  {6, true, 15, 15},
                 {8, true, 16, 16},  {9, true, 17, 17},  {10, true, 18, 18}, {4, false, 19, 19},
                 {11, true, 20, 20}, {12, true, 21, 21}, {12, true, 22, 22}, {11, false, 23, 23}};
    // The lines as shown: name and model, quantity, balance after the line (quantity; value at 1.5).
    const struct {
        int report;
        const char *type;
        QStringList shown;
    } cases[] = {{6097, "库存物资",
                  {t("_Z|13|13|19.5"), t("_Z|14|27|40.5"), t("_Z|15|42|63"), t("阀门É_1|20|20|30"),
                   t("阀门é_1|21|21|31.5"), t("阀门é_1|22|43|64.5"), t("阀门É_1|23|-23|-34.5"), t("钢管 _a|11|11|16.5"),
                   t("钢管 _a|19|-8|-12"), t("钢管_a|1|1|1.5"), t("钢管_a|2|3|4.5"), t("钢管_A|3|3|4.5"),
                   t("钢管_a|4|4|6"), t("钢管_A|5|5|7.5"), t("钢管_A|6|-1|-1.5"), t("钢管_a |12|12|18"),
                   t("钢管_B|18|18|27"), t("B_|16|16|24"), t("B_|17|33|49.5"), t("pipe_X|7|7|10.5"),
                   t("PIPE_x|8|8|12"), t("PIPE_x|9|17|25.5"), t("pipe_X|10|10|15")}},
                 {5117, "固定资产",
                  {t("_Z|13|13|19.5"), t("_Z|14|27|40.5"), t("_Z|15|42|63"), t("阀门É_1|20|62|93"),
                   t("阀门é_1|21|83|124.5"), t("阀门é_1|22|105|157.5"), t("阀门É_1|23|82|123"), t("钢管 _a|11|93|139.5"),
                   t("钢管 _a|19|74|111"), t("钢管_a|1|75|112.5"), t("钢管_a|2|77|115.5"), t("钢管_A|3|80|120"),
                   t("钢管_a|4|84|126"), t("钢管_A|5|89|133.5"), t("钢管_A|6|83|124.5"), t("钢管_a |12|95|142.5"),
                   t("钢管_B|18|113|169.5"), t("B_|16|129|193.5"), t("B_|17|146|219"), t("pipe_X|7|153|229.5"),
                   t("PIPE_x|8|161|241.5"), t("PIPE_x|9|170|255"), t("pipe_X|10|180|270")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        exec(dataDb(), QStringLiteral("DELETE FROM Equip_ZCIO"));
        // The assets are removed too, so that every case starts with just the thirteen of the
        // table, coded E0 to E12 after their index.
        exec(dataDb(), QStringLiteral("DELETE FROM EquipMent"));
        QList<int> ids;
        for (const auto &a : assets)
            ids << row(QStringLiteral("EquipMent"), {{QStringLiteral("Code"), QStringLiteral("E%1").arg(ids.size())},
                                                     {QStringLiteral("Name"), a.name},
                                                     {QStringLiteral("XHType"), a.model}});
        // The day is padded to two digits to make a valid date. The pointer from qPrintable lives
        // until the end of this call, which is long enough because registration() copies the text
        // into a string.
        for (const auto &l : lines)
            registration(ids[l.asset], c.type, l.in ? "入库" : "出库", l.amount, 1.5,
                         qPrintable(QStringLiteral("2024-03-%1 08:00:00").arg(l.day, 2, 10, QLatin1Char('0'))));
        const Run r = build(c.report, "2024-03-01 00:00:00", "2024-03-31 23:59:59");
        ASSERT_EQ(r.status, QString());
        QStringList shown;
        for (const QVariantMap &m : rowsOf(r.rs.get()))
            shown << QStringLiteral("%1|%2|%3|%4").arg(text(m, "NameX")).arg(num(m, "AmountEx")).arg(num(m, "Amount3")).arg(
                         num(m, "SumP3"));
        // Both lists are joined into one text, so a single comparison covers content and order and
        // a failure prints them whole.
        EXPECT_EQ(shown.join(QStringLiteral("; ")).toStdString(), c.shown.join(QStringLiteral("; ")).toStdString());
    }
}

TEST_P(EquipmentAnalyses, ContractPlanFillsTheMonthsTenDayPartsAndFirstMonthOfThePeriod)
{
    // The period below is March to May, so YSFM1 to YSFM3 stand for these months and the later
    // month columns have to stay at 0.
    contractsOfSpring();
    const Run r = build(4140, "2024-03-01 00:00:00", "2024-05-31 23:59:59");
    ASSERT_EQ(r.status, QString());
    ASSERT_EQ(r.message, QString());
    const QList<QVariantMap> rows = rowsOf(r.rs.get());
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap &k1 = rows[0];
    EXPECT_EQ(text(k1, "Code"), QStringLiteral("K1"));
    EXPECT_EQ(text(k1, "HTName"), t("合同K1"));
    // The months of K1 are 600, 400 and 500, together 1500, which exceeds the contract's 1000 by
    // 500 and so leaves -500 open. The YSFD columns split the first month alone, and the two Cur
    // columns also look at March alone: 70 paid and 1000 signed, although the period runs to May.
    const struct {
        const char *column;
        double value;
    } figures[] = {{"YSFM1", 600}, {"YSFM2", 400}, {"YSFM3", 500}, {"YSFM4", 0},        {"SumYSFM", 1500},
                   {"SumWSFMJ", -500}, {"YSFD1", 100}, {"YSFD2", 200}, {"YSFD3", 300}, {"CurSFKMoney", 70},
                   {"CurQDMoney", 1000}, {"SumGD1", 1000}, {"SumGD2", 0}, {"SumGD5", -500}};
    for (const auto &f : figures) {
        SCOPED_TRACE(f.column);
        EXPECT_DOUBLE_EQ(num(k1, f.column), f.value);
    }
    EXPECT_DOUBLE_EQ(num(rows[1], "YSFM2"), 50);
    // K2 was signed on 2 April, which lies within the period but not in its first month.
    EXPECT_DOUBLE_EQ(num(rows[1], "CurQDMoney"), 0);

    // Per project, with its areas and prices; 4143 sets the price of each category.
    const Run p = build(4143, "2024-03-01 00:00:00", "2024-05-31 23:59:59");
    ASSERT_EQ(p.status, QString());
    const QList<QVariantMap> projects = rowsOf(p.rs.get());
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(text(projects[0], "XMName"), t("一期"));
    EXPECT_EQ(num(projects[0], "OrderNO"), 1);
    // Both contracts together: 1500 of K1 and 50 of K2.
    EXPECT_DOUBLE_EQ(num(projects[0], "SumYSFM"), 1550);
    // The contract totals over the area of the project: (1000 + 500) / 100 = 15. The share 40 /
    // 100 gives the 0.4 of the next column.
    EXPECT_DOUBLE_EQ(num(projects[0], "DFPrice"), 15);
    EXPECT_DOUBLE_EQ(num(projects[0], "KSDBL"), 0.4);
    EXPECT_DOUBLE_EQ(num(projects[0], "KSPrice"), 15 * 1.6);
    // One price per category, numbered by its code: 01 is K2 with 500 / 100 = 5, and 02 is K1 with
    // 1000 / 100 = 10.
    EXPECT_DOUBLE_EQ(num(projects[0], "Price1"), 5);
    EXPECT_DOUBLE_EQ(num(projects[0], "Price2"), 10);

    // A condition of the window applies to the plans as well as the contracts.
    SqlCondition fields;
    // This vendor has K2 only. Were the condition applied to the contracts but not to the plans,
    // the amounts of K1 could slip into the sum, which has to be 50.
    fields.Add(QStringLiteral("Vender = ?"), {t("丙公司")});
    const Run v = build(4144, "2024-03-01 00:00:00", "2024-05-31 23:59:59", {}, fields);
    ASSERT_EQ(v.status, QString());
    const QList<QVariantMap> venders = rowsOf(v.rs.get());
    ASSERT_EQ(venders.size(), 1);
    EXPECT_DOUBLE_EQ(num(venders[0], "SumYSFM"), 50);
}

// A project and a supplier written in two cases are one project and one supplier, on both engines:
// one row, with the sums and the category price of both contracts.
TEST_P(EquipmentAnalyses, ContractPlanTakesSpellingsDifferingOnlyInCaseAsOne)
{
    // Project and vendor differ from those of the second contract by the case of one Latin letter
    // each, while the category is the same. Only the letter case can therefore split the row.
    const int k1 = contract("K1", "A区", "01", "Y公司", 1000, "2024-03-05 09:00:00");
    plan(k1, 100, "2024-03-10 00:00:00");
    const int k2 = contract("K2", "a区", "01", "y公司", 500, "2024-03-06 09:00:00");
    plan(k2, 50, "2024-03-20 00:00:00");
    // The areas are entered under one spelling only and must serve the contracts of both.
    project("A区", 100, 40);
    for (const int report : {4142, 4143, 4144}) {
        SCOPED_TRACE(report);
        const Run r = build(report, "2024-03-01 00:00:00", "2024-05-31 23:59:59");
        ASSERT_EQ(r.status, QString());
        const QList<QVariantMap> rows = rowsOf(r.rs.get());
        ASSERT_EQ(rows.size(), 1);
        // The plans of both spellings, 100 + 50.
        EXPECT_DOUBLE_EQ(num(rows[0], "SumYSFM"), 150);
        // (1000 + 500) / 100 = 15. If the second spelling were lost, the price would be 10.
        if (report == 4143)
            EXPECT_DOUBLE_EQ(num(rows[0], "Price1"), 15);
    }
}

TEST_P(EquipmentAnalyses, ContractPlanRefusesAMissingProjectAndLongPeriodsAndKeepsUsersApart)
{
    contractsOfSpring();
    // Leaves one project row in the work table of user 1, whose number forms the end of the
    // table's name. This known content is what the refusals below are measured against.
    ASSERT_EQ(build(4142, "2024-03-01 00:00:00", "2024-03-31 23:59:59").status, QString());
    ASSERT_EQ(count(QStringLiteral("HT_SFJHEx001")), 1);
    // The two reports for a single project are refused without one. The third case runs from 1
    // March to 1 March of the next year, which touches a thirteenth month although it exceeds the
    // year by one day at most.
    const struct {
        int report;
        const char *from, *to, *project, *message;
    } refusals[] = {{4141, "2024-03-01 00:00:00", "2024-03-31 23:59:59", "", "还未选定项目，请先选择项目!"},
                    {4145, "2024-03-01 00:00:00", "2024-03-31 23:59:59", "", "还未选定项目，请先选择项目!"},
                    {4140, "2024-03-01 00:00:00", "2025-03-01 00:00:00", "", "统计期间不能超过12个月，请重新选择统计期间！"}};
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.report);
        const Run r = build(c.report, c.from, c.to, t(c.project));
        EXPECT_EQ(r.message, t(c.message));
        // A refusal gives a message and no row set, and it has to come before the work table is
        // touched: the single row of the earlier run must still be there.
        EXPECT_EQ(r.rs, nullptr);
        EXPECT_EQ(count(QStringLiteral("HT_SFJHEx001")), 1);
    }
    // With a project, 4141 hands the project's row to the print values.
    const Run withProject = build(4141, "2024-03-01 00:00:00", "2024-03-31 23:59:59", t("一期"));
    ASSERT_EQ(withProject.status, QString());
    // The print values are looked up by the column's name in lower case; the 100 is the area
    // entered by contractsOfSpring().
    ASSERT_NE(withProject.values.Item(QStringLiteral("gckgjzmj")), nullptr);
    EXPECT_EQ(vb::Val(*withProject.values.Item(QStringLiteral("gckgjzmj"))), 100);

    // A second user computes in his own table.
    glngUserID = 2;
    ASSERT_EQ(build(4140, "2024-03-01 00:00:00", "2024-03-31 23:59:59").status, QString());
    // Report 4140 has one row per contract, K1 and K2.
    EXPECT_EQ(count(QStringLiteral("HT_SFJHEx002")), 2);
    EXPECT_EQ(count(QStringLiteral("HT_SFJHEx001")), 2); // 4141's rows: one per category and vendor
}

// The reports are offered with the administrator's right to run them in the rental and equipment
// editions.
TEST_P(EquipmentAnalyses, ReportsAreOfferedInTheRentalAndEquipmentEditions)
{
    // Edition 14 is the counterexample, in which none of these reports may appear in the tree.
    for (const int edition : {14, 89, 95}) {
        SCOPED_TRACE(edition);
        testkit::EditionRun run(edition);
        ASSERT_TRUE(run.ok());
        // The rights are read again after the edition has changed, since both the tree and
        // CheckRptPerm below are judged for the edition just set.
        mdlSystem::InitUserPerm();
        const bool offered = edition != 14;
        frmReport w;
        w.Init(0, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        // Loads the form directly; the window is never shown, as only the content of its tree
        // matters here.
        w.Form_Load();
        for (const int id : {6120, 6122, 5117, 6097, 6065, 4139, 4140, 4143, 4146}) {
            SCOPED_TRACE(id);
            // Checked both ways: the node has to exist in the two editions that offer the reports
            // and has to be absent in the other.
            EXPECT_EQ(w.treeGroup->Node(QString::number(id) + QLatin1Char('K')) != nullptr, offered);
            if (offered) {
                EXPECT_TRUE(mdlSystem::CheckRptPerm(id));
            }
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

// Each report opened in the report window, run, shown and previewed through its template.
TEST_P(EquipmentAnalyses, EachReportRunsAndPrintsThroughTheReportWindow)
{
    // The preview fills a template for each report, so nothing below makes sense if they could not
    // be installed.
    ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
    contractsOfSpring();
    const int a = asset("A1", "钢管", "A");
    // One line of each type, so that the stock report and the fixed asset report both have exactly
    // one registration to show.
    registration(a, "库存物资", "入库", 10, 10, "2024-03-01 00:00:00");
    registration(a, "固定资产", "入库", 2, 500, "2024-03-02 00:00:00");
    row(QStringLiteral("Equip_Days"), {{QStringLiteral("ObjID"), a}, {QStringLiteral("LJYZHours"), 8}, {QStringLiteral("YZMoney"), 600},
                                       {QStringLiteral("DateN"), QStringLiteral("2024-03-01 00:00:00")},
                                       {QStringLiteral("MonthN"), QStringLiteral("2024-03-01 00:00:00")}});
    // For each report: the title expected on the printed sheet, a column with the text of its
    // first row, the project to choose (empty for none) and the least number of rows. It is a
    // lower bound because the grid may add rows of its own, such as a total.
    const struct {
        int id;
        const char *title, *key, *firstCell, *project;
        int rows;
    } reports[] = {{6122, "设备统计", "Code", "A1", "", 1},
                   {5117, "固定资产登记分析", "NameX", "钢管_A", "", 1},
                   {6097, "库存物资登记分析", "NameX", "钢管_A", "", 1},
                   {4140, "合同收付计划(按合同)", "Code", "K1", "", 2},
                   {4141, "项目收付计划(按类别单位)", "XMName", "一期", "一期", 2},
                   {4142, "项目收付计划(按项目)", "XMName", "一期", "", 1},
                   {4143, "项目单方造价", "XMName", "一期", "", 1},
                   {4144, "项目收付计划(按单位)", "XMName", "一期", "", 2},
                   {4145, "项目收付明细(按类别单位)", "XMName", "一期", "一期", 2},
                   {4146, "项目收付汇总", "XMName", "一期", "", 1}};
    for (const auto &rep : reports) {
        SCOPED_TRACE(rep.id);
        // A new window for every report, so that no dates, fields or columns carry over from the
        // one before.
        auto w = std::make_unique<frmReport>();
        w->Init(rep.id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        w->resize(1200, 600);
        w->show();
        TreeNode *node = w->treeGroup->Node(QString::number(rep.id) + QLatin1Char('K'));
        ASSERT_NE(node, nullptr);
        w->treeGroup->SetSelectedItem(node);
        EXPECT_EQ(w->GridType(), rep.id);
        w->dtpStart[0]->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        w->dtpEnd[0]->setDateTime(QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
        // Reports 4141 and 4145 refuse to run without a project. It is entered in the window's own
        // field, found by its FieldKey property, so the way from the field to the builder is
        // tested as well.
        if (*rep.project) {
            QComboBox *field = nullptr;
            for (QComboBox *box : w->cmbField) {
                if (box->property("FieldKey").toString() == QLatin1String("XMName"))
                    field = box;
            }
            ASSERT_NE(field, nullptr);
            field->setEditText(t(rep.project));
        }
        w->LoadRsToGrid(rep.id);
        EXPECT_EQ(w->Status(), QString());
        // A refusal would come up as a message, so an empty list shows that the run went through
        // without one.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        const FlexGrid &g = *w->grdPage;
        ASSERT_GT(g.Rows(), g.FixedRows());
        EXPECT_EQ(g.TextMatrix(g.FixedRows(), g.ColIndex(QString::fromLatin1(rep.key))), t(rep.firstCell));
        EXPECT_GE(g.Rows() - g.FixedRows(), rep.rows);
        // Both reports have twelve month columns, of which a period from March to May uses three.
        // Column n stands for month n + 2, so YSFM1 is captioned with March.
        if (rep.id == 4140 || rep.id == 4144) {
            // Three months from March: their columns captioned with year and month, the rest hidden.
            for (int n = 1; n <= 12; ++n) {
                SCOPED_TRACE(n);
                const int col = g.ColIndex(QStringLiteral("YSFM%1").arg(n));
                ASSERT_GT(col, 0);
                EXPECT_EQ(g.ColHidden(col), n > 3);
                if (n <= 3) {
                    EXPECT_EQ(g.TextMatrix(0, col), QStringLiteral("付款计划\r2024年%1月").arg(n + 2));
                }
            }
        }
        frmPreview *preview = ShootAndPreview(*w, rep.id);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        ASSERT_NE(preview, nullptr);
        // The title is read from the finished sheet, which shows that the right template was
        // opened and filled.
        EXPECT_EQ(preview->ExcelRpt().Report().Sheet().Text(2, 1), t(rep.title));
        ShootPreview(*preview, rep.id);
        // Closed before the next report opens its own preview.
        preview->close();
    }
}

// A period across the year end counts its months on into the next year.
TEST_P(EquipmentAnalyses, MonthsAcrossTheYearEndAreCaptionedWithTheirOwnYear)
{
    // The plans fall in the first, third and fourth month of the period. December has none and
    // must still keep its column, showing 0.
    const int k = contract("K9", "二期", "01", "丁公司", 900, "2024-11-05 00:00:00");
    plan(k, 10, "2024-11-20 00:00:00");
    plan(k, 20, "2025-01-10 00:00:00");
    plan(k, 30, "2025-02-28 00:00:00");
    frmReport w;
    w.Init(4140, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w.show();
    w.treeGroup->SetSelectedItem(w.treeGroup->Node(QStringLiteral("4140K")));
    w.dtpStart[0]->setDateTime(QDateTime(QDate(2024, 11, 1), QTime(0, 0)));
    w.dtpEnd[0]->setDateTime(QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59)));
    w.LoadRsToGrid(4140);
    EXPECT_EQ(w.Status(), QString());
    const FlexGrid &g = *w.grdPage;
    ASSERT_GT(g.Rows(), g.FixedRows());
    // The month after December 2024 is captioned as January 2025: the number starts again at 1 and
    // the year goes up with it.
    const char *captions[] = {"付款计划\r2024年11月", "付款计划\r2024年12月", "付款计划\r2025年1月", "付款计划\r2025年2月"};
    const double figures[] = {10, 0, 20, 30};
    // Goes one column past the period, so the first unused month is checked to be hidden.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const int col = g.ColIndex(QStringLiteral("YSFM%1").arg(n));
        EXPECT_EQ(g.ColHidden(col), n > 4);
        if (n <= 4) {
            EXPECT_EQ(g.TextMatrix(0, col), t(captions[n - 1]));
            EXPECT_EQ(vb::Val(g.TextMatrix(g.FixedRows(), col)), figures[n - 1]);
        }
    }
}

// Commands 1203 and 1204 open the plan group on their plan report, which lists the plans that
// need doing with their asset and state.
TEST_P(EquipmentAnalyses, PlanReportsListThePlansThatNeedDoing)
{
    const int a = asset("E1", "挖掘机", "X1");
    const struct {
        int report;
        const char *table;
    } cases[] = {{6032, "Equip_WXJH"}, {6036, "Equip_JYJH"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        // Of the four states, 2 and 7 are expected in the list with their names, while P2 and P3
        // must not appear among its first two rows.
        const struct {
            const char *code;
            int state;
        } plans[] = {{"P1", 2}, {"P2", 6}, {"P3", 0}, {"P4", 7}};
        for (const auto &p : plans) {
            // The digit of the code makes the day, from 2024-01-11 for P1 to 2024-01-14 for P4, so
            // the order by date and the order by code agree.
            row(QString::fromLatin1(c.table), {{QStringLiteral("ObjID"), a},
                                               {QStringLiteral("Code"), QString::fromLatin1(p.code)},
                                               {QStringLiteral("JHState"), p.state},
                                               {QStringLiteral("DateN"), QStringLiteral("2024-01-1%1 00:00:00").arg(p.code[1])}});
        }
        auto w = std::make_unique<frmReport>();
        // Here the index holds group 38 alone, and no node is selected afterwards: Init has to
        // open the given report by itself, which the check of GridType below confirms.
        w->Init(c.report, QStringLiteral("AnlyList"), QStringLiteral("38"), true);
        w->SetClickSql();
        w->resize(1100, 500);
        w->show();
        ASSERT_NE(w->treeGroup->Node(QString::number(c.report) + QLatin1Char('K')), nullptr);
        EXPECT_EQ(w->GridType(), c.report);
        w->LoadRsToGrid(c.report);
        EXPECT_EQ(w->Status(), QString());
        // Only the first two rows are compared, which leaves room for rows the grid may add below
        // them.
        EXPECT_EQ(column(*w->grdPage, QStringLiteral("Code")).mid(0, 2), (QStringList{QStringLiteral("P1"), QStringLiteral("P4")}));
        EXPECT_EQ(column(*w->grdPage, QStringLiteral("JHStateName")).mid(0, 2),
                  (QStringList{t("已过期计划"), t("超过运转小时")}));
        EXPECT_EQ(column(*w->grdPage, QStringLiteral("EquipName")).value(0), t("挖掘机"));
        // Pictures are taken only if the environment variable names a directory. Pending events
        // are handled first so that the grid is painted before it is grabbed.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QCoreApplication::processEvents();
            w->grab().save(dir + QStringLiteral("/report_%1.png").arg(c.report));
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

} // namespace

// Without this line the TEST_P bodies above would have no parameters and would not run. It may
// stand outside the unnamed namespace because the fixture is still visible in the rest of this
// file.
INSTANTIATE_ENGINES(EquipmentAnalyses);
