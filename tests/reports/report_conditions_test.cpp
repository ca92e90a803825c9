// Conditions of the report window turned into bound SQL, and the report's own query completed
// with them, on both engines.
#include "report_fixture.h"

#include "grid/grid_sort.h"
#include "platform/db/recordset.h"
#include "reports/window/report_conditions.h"
#include "reports/window/report_query.h"

namespace {

class ReportConditions : public ReportTest
{
protected:
    // The names the customer list gives for one condition field on Name.
    QStringList namesFor(const QString &text, int sqlLike, const QString &sort = {}, const SqlCondition &scope = {})
    {
        mdlRpt::ConditionField f;
        f.Visible = true;
        f.Key = QStringLiteral("Name");
        f.Text = text;
        f.DataType = 8;
        mdlRpt::FieldsContext c;
        c.SqlLike = sqlLike;
        const mdlRpt::RptQuery q = mdlRpt::ComposeRptSql(QStringLiteral("select * from pub_customer order by code"),
                                                         mdlRpt::GetSqlFields({f}, c), sort, scope);
        lastSql = q.Sql;
        QStringList names;
        const auto rs = gDbData->OpenReadOnly(q.Sql, q.Params);
        EXPECT_TRUE(rs) << gDbData->LastError().toStdString() << q.Sql.toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            names << rs->Text(QStringLiteral("Name"));
        return names;
    }
    QString lastSql;
};

TEST_P(ReportConditions, TextConditionsMatchWhatWasTyped)
{
    addCustomers();
    struct Case {
        QString text;
        int sqlLike;
        int rows;
    };
    const Case cases[] = {
        {QStringLiteral("公司"), 1, 2},
        {QStringLiteral("公司"), 0, 0},
        {QStringLiteral("甲公司"), 0, 1},
        {QStringLiteral("甲;丙"), 0, 2},
        {QStringLiteral("所有"), 1, 3},
        {QString(), 1, 3},
        {QStringLiteral("' OR '1'='1"), 1, 0},
        {QStringLiteral("' OR '1'='1"), 0, 0},
        {QStringLiteral("%"), 1, 0},
        {QStringLiteral("_"), 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(namesFor(c.text, c.sqlLike).size(), c.rows) << c.text.toStdString() << " like " << c.sqlLike;
    EXPECT_EQ(namesFor(QStringLiteral("所有"), 1).size(), 3);
    EXPECT_FALSE(lastSql.contains(QStringLiteral("where"), Qt::CaseInsensitive)) << lastSql.toStdString();
    // Nothing was changed by the typed texts.
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")).toInt(), 3);
}

TEST_P(ReportConditions, GridKindOrderAndDataScope)
{
    addCustomers();
    // The grid kind of the customer list sorts by name (pinyin): 丙, 甲, 乙.
    const QString sort = mdlGridEx::GetGridSortSql(9406, false);
    ASSERT_FALSE(sort.isEmpty());
    EXPECT_EQ(namesFor(QString(), 1, sort),
              (QStringList{QStringLiteral("丙商行"), QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
    EXPECT_FALSE(lastSql.contains(QStringLiteral("order by code")));
    EXPECT_EQ(namesFor(QStringLiteral("公司"), 1, sort), (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司")}));

    // A user limited to customer group 3 sees that group and the customers without one.
    exec(dataDb(), QStringLiteral("UPDATE Pub_Customer SET GroupID = 3 WHERE Code = 'C1'"));
    exec(dataDb(), QStringLiteral("UPDATE Pub_Customer SET GroupID = 5 WHERE Code = 'C2'"));
    exec(dataDb(), QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString) VALUES (?, 120014, '|3|')"),
         {glngPermUserID});
    const SqlCondition scope = mdlRpt::GetRptScopeFilter(mdlRpt::MainTableOf(QStringLiteral("select * from pub_customer")));
    EXPECT_EQ(scope.Text, QStringLiteral(" and GroupID IN (?,?)"));
    EXPECT_EQ(scope.Values, (QVariantList{qint64(3), qint64(0)}));
    EXPECT_TRUE(mdlRpt::GetRptScopeFilter(QStringLiteral("v_cjkc")).IsEmpty());
    EXPECT_EQ(namesFor(QString(), 1, sort, scope), (QStringList{QStringLiteral("丙商行"), QStringLiteral("甲公司")}));
    EXPECT_TRUE(lastSql.toLower().contains(QStringLiteral(" where 1=1 and groupid in (?,?)"))) << lastSql.toStdString();
}

INSTANTIATE_ENGINES(ReportConditions);

// The composition itself, without a database.
TEST(ReportQuery, WherePartsAndOrder)
{
    SqlCondition c;
    c.Add(QStringLiteral("Name = ?"), {QStringLiteral("x")});
    const mdlRpt::RptQuery q = mdlRpt::ComposeRptSql(
        QStringLiteral("Select A, Sum(B) From T Where Flag=1 Group By A Order By A;"), c, QStringLiteral("Order By B desc"), {});
    EXPECT_EQ(q.Sql, QStringLiteral("select a, sum(b) from t where flag=1 and Name = ?  group by a  Order By B desc"));
    EXPECT_EQ(q.Params, QVariantList{QStringLiteral("x")});
    EXPECT_EQ(mdlRpt::MainTableOf(QStringLiteral("select * from pub_customer where x=1")), QStringLiteral("pub_customer"));
    EXPECT_EQ(mdlRpt::MainTableOf(QStringLiteral("select 1")), QString());
    const mdlRpt::RptQuery page = mdlRpt::PageQuery(q, 3, 600);
    EXPECT_TRUE(page.Sql.endsWith(QStringLiteral(" LIMIT ? OFFSET ?")));
    EXPECT_EQ(page.Params.mid(1), (QVariantList{600, qint64(1200)}));
    EXPECT_EQ(mdlRpt::PageCountOf(1000, 600), 2);
    EXPECT_EQ(mdlRpt::PageCountOf(600, 600), 1);
    EXPECT_EQ(mdlRpt::PageCountOf(0, 600), 0);
}

TEST(ReportConditionText, PeriodsOfTheFrames)
{
    mdlRpt::PeriodInput p;
    p.DateCode = QStringLiteral("BillDate");
    p.Today = QDate(2024, 1, 17);
    p.Frame = 6;
    p.Year = 2024;
    p.Period = 2;
    SqlCondition c = mdlRpt::DateCondition(p);
    EXPECT_EQ(c.Values, (QVariantList{QStringLiteral("2024-04-01"), QStringLiteral("2024-06-30")}));
    p.Frame = 1;
    p.Period = 2;
    EXPECT_EQ(mdlRpt::DateCondition(p).Values, (QVariantList{QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29")}));
    // Frame 1 without a month drops every condition, the fields too.
    p.Period.reset();
    bool drop = false;
    SqlCondition fields;
    fields.Add(QStringLiteral("Name = ?"), {1});
    EXPECT_TRUE(mdlRpt::GetSqlWhere(p, fields, &drop).IsEmpty());
    EXPECT_TRUE(drop);
    // Frame 6 without a quarter takes today's.
    p.Frame = 6;
    int quarter = 0;
    EXPECT_EQ(mdlRpt::DateCondition(p, nullptr, &quarter).Values.first(), QVariant(QStringLiteral("2024-01-01")));
    EXPECT_EQ(quarter, 1);
    p.Frame = 0;
    p.Start = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    p.End = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
    p.DayTimeStart = QStringLiteral("08:00:00");
    EXPECT_EQ(mdlRpt::DateCondition(p).Values,
              (QVariantList{QStringLiteral("2024-01-01 08:00:00"), QStringLiteral("2024-01-31 08:00:00")}));
    // A reminder report looks its days ahead; a deadline column has only the upper bound.
    p.IsTip = 1;
    p.TipDays = 7;
    EXPECT_EQ(mdlRpt::DateCondition(p).Values.last(), QVariant(QStringLiteral("2024-02-07 08:00:00")));
    p.DateCode = QStringLiteral("EndDate");
    EXPECT_EQ(mdlRpt::DateCondition(p).Values, QVariantList{QStringLiteral("2024-02-07 08:00:00")});
    // No date column, or one that is not a plain name: no date condition.
    p.DateCode.clear();
    EXPECT_TRUE(mdlRpt::DateCondition(p).IsEmpty());
    p.DateCode = QStringLiteral("BillDate;drop");
    EXPECT_TRUE(mdlRpt::DateCondition(p).IsEmpty());
}

TEST(ReportConditionText, FieldRules)
{
    mdlRpt::FieldsContext c;
    auto field = [](const char *key, const QString &text, int type = 8, std::optional<qint64> item = {}) {
        mdlRpt::ConditionField f;
        f.Visible = true;
        f.Key = QString::fromLatin1(key);
        f.Text = text;
        f.DataType = type;
        f.ItemData = item;
        return f;
    };
    // Numbers and groups use the chosen entry; a hidden field or a bad key sets nothing.
    SqlCondition s = mdlRpt::GetSqlFields({field("GroupID", QStringLiteral("华东"), 8, 7), field("Qty", QStringLiteral("5"), 5),
                                           field("Bad Key", QStringLiteral("x"))},
                                          c);
    EXPECT_EQ(s.Values, QVariantList{7});
    mdlRpt::ConditionField hidden = field("Name", QStringLiteral("x"));
    hidden.Visible = false;
    EXPECT_TRUE(mdlRpt::GetSqlFields({hidden}, c).IsEmpty());
    // Only unexecuted quantities for reports 202, 218 and 310.
    c.ShowUnExec = 1;
    c.AnlyType = 202;
    EXPECT_TRUE(mdlRpt::GetSqlFields({}, c).Text.contains(QStringLiteral("Amount-AmountExec>0")));
    c.AnlyType = 201;
    EXPECT_TRUE(mdlRpt::GetSqlFields({}, c).IsEmpty());
    // A user limited to his department gets it instead of the one typed, and a warning.
    c.MayAdminister = false;
    c.CurDept = QStringLiteral("销售部");
    QString warning;
    s = mdlRpt::GetSqlFields({field("OutDepartment", QStringLiteral("采购部"))}, c, &warning);
    EXPECT_EQ(s.Values.first(), QVariant(QStringLiteral("%销售部%")));
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_EQ(mdlRpt::GetSqlXMName({field("XMName", QStringLiteral("一号工程")), field("XMName", QStringLiteral("所有"))}),
              QStringLiteral("一号工程"));
}

} // namespace
