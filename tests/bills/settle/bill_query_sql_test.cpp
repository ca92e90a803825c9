// The bill query statement: what the user set becomes SQL text with bound values, and the
// statement finds the right bills on both engines.

#include "bills/query/bill_query_fixture.h"
#include "bills/settle/bill_query_sql.h"

namespace {

// The seeded bills sit on the edges of a March 2026 query for type 41: just inside and just
// outside the period, voided, unaudited, of another type, or with a name holding LIKE wildcards. A
// case therefore shows a wrong condition as an extra or missing code. Adding a bill here changes
// the expected lists of several cases and the count of 8 in the refusal test.
class BillQueryStatement : public BillQueryTest
{
protected:
    void SetUp() override
    {
        BillQueryTest::SetUp();
        // A skip or fatal assertion inside the base SetUp only returns from that function, so it
        // has to be asked for here before any bill is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        addBill(1, QStringLiteral("X01"), 41, QStringLiteral("客户乙"), QStringLiteral("2026-03-01 00:00:00"), 100,
                {{QStringLiteral("Agio"), 0.9}});
        // X02 lies on the last second of March and X03 on the first of April, so together they pin
        // the upper bound of the period. X06 does the same for the lower bound, one second before
        // March begins.
        addBill(2, QStringLiteral("X02"), 41, QStringLiteral("客户乙"), QStringLiteral("2026-03-31 23:59:59"), 200,
                {{QStringLiteral("CheckFlag"), 0}, {QStringLiteral("BillMan"), QStringLiteral("O'Neil")}});
        addBill(3, QStringLiteral("X03"), 41, QStringLiteral("客户乙"), QStringLiteral("2026-04-01 00:00:00"), 300);
        addBill(4, QStringLiteral("X04"), 41, QStringLiteral("客户乙"), QStringLiteral("2026-03-15 10:00:00"), 400,
                {{QStringLiteral("FlagE"), -1}});
        addBill(5, QStringLiteral("P05"), 31, QStringLiteral("供应商甲"), QStringLiteral("2026-03-10 00:00:00"), 500);
        addBill(6, QStringLiteral("X06"), 41, QStringLiteral("客户_100%"), QStringLiteral("2026-02-28 23:59:59"), 600);
        addBill(7, QStringLiteral("X07"), 41, QStringLiteral("客户_100%"), QStringLiteral("2026-03-20 09:00:00"), 700,
                {{QStringLiteral("CheckFlag"), 0}});
        // X08 is the bait for unescaped wildcards: in a pattern "%_100%%" the "_" would match "A"
        // and the "%" would match "x", and X08 would be listed beside X07.
        addBill(8, QStringLiteral("X08"), 41, QStringLiteral("客户A100x"), QStringLiteral("2026-03-21 09:00:00"), 800);
    }

    // The codes the statement lists, in its order.
    QStringList codes(const BillQuery::Statement &st)
    {
        QStringList out;
        auto rs = db().OpenRecordset(st.Sql, st.Values);
        // A failed statement comes back as a one-entry list, so the comparison with the expected
        // codes fails and prints the database error instead of looking like an empty result.
        if (!rs)
            return {QStringLiteral("failed: ") + db().LastError()};
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << rs->Text(QStringLiteral("Code"));
        return out;
    }
};

BillQuery::QueryParams march(int type = 41)
{
    // The period is given as plain days; BuildQuery has to bind them as 00:00:00 of the first and
    // 23:59:59 of the last day, which the cases check.
    BillQuery::QueryParams p;
    p.Table = QStringLiteral("JXC_IOCK");
    p.OrderType = type;
    p.Start = QStringLiteral("2026-03-01");
    p.End = QStringLiteral("2026-03-31");
    return p;
}

// With the default data the QVariant is invalid, which for a Combo field stands for a list in
// which no entry was chosen.
BillQuery::PanelField panelField(const QString &name, const QString &value, int kind = BillQuery::PanelField::Text,
                            const QVariant &data = {})
{
    return BillQuery::PanelField{name, kind, value, data};
}

// Each case starts from march(), lets set change it, and names the SQL tail, the values bound
// after the three of the period, and the codes found.
struct StatementCase {
    const char *name;
    std::function<void(BillQuery::QueryParams &)> set;
    const char *conditions; // the text after the period, "" for none
    QVariantList extraValues;
    QStringList found;      // sorted
};

TEST_P(BillQueryStatement, ConditionsBecomeTextWithBoundValuesAndFindTheirBills)
{
    const QString base = QStringLiteral("Select * From JXC_IOCK Where OrderType=? And BillDate>=? And BillDate<=?");
    // The texts also fix the order of the parts: audit, maker, number and unpaid conditions come
    // before the FlagE test, panel fields after it, and Order By last. The placeholders are
    // positional, so moving a condition in the builder means moving its value as well.
    const std::vector<StatementCase> cases{
        {"audited", [](auto &p) { p.AuditIndex = 1; }, " And CheckFlag>0 And FlagE>-1", {},
         {"X01", "X08"}},
        {"unaudited", [](auto &p) { p.AuditIndex = 2; }, " And CheckFlag=0 And FlagE>-1", {}, {"X02", "X07"}},
        {"voided only", [](auto &p) { p.ShowVoided = true; }, " And FlagE=-1", {}, {"X04"}},
        {"maker with an apostrophe", [](auto &p) { p.Maker = QStringLiteral("O'Neil"); },
         " And BillMan=? And FlagE>-1", {QStringLiteral("O'Neil")}, {"X02"}},
        {"maker 所有 is no condition", [](auto &p) { p.Maker = QStringLiteral("所有"); }, " And FlagE>-1", {},
         {"X01", "X02", "X07", "X08"}},
        {"number trimmed", [](auto &p) { p.Code = QStringLiteral("  x07 "); }, " And Code=? And FlagE>-1",
         {QStringLiteral("x07")}, {"X07"}},
        {"unpaid switch", [](auto &p) { p.OnlyUnpaid = true; }, " And (TotalPrice-YSFMoney-YTMoney)>0 And FlagE>-1", {},
         {"X01", "X02", "X07", "X08"}},
        {"numeric panel field", [](auto &p) { p.UsePanel = true; p.Panel = {panelField(QStringLiteral("Agio"), QStringLiteral("0.9"))}; },
         " And FlagE>-1 And Agio=?", {0.9}, {"X01"}},
        {"panel text matches literally",
         [](auto &p) { p.UsePanel = true; p.Panel = {panelField(QStringLiteral("Customer"), QStringLiteral("_100%"))}; },
         " And FlagE>-1 And Customer LIKE ? ESCAPE '\\'", {QStringLiteral("%\\_100\\%%")}, {"X07"}},
        {"a numeric list without a chosen entry adds nothing",
         [](auto &p) { p.UsePanel = true; p.Panel = {panelField(QStringLiteral("InvoiceType"), QStringLiteral("9"), BillQuery::PanelField::Combo)}; },
         " And FlagE>-1", {}, {"X01", "X02", "X07", "X08"}},
        {"panel ignored while hidden",
         [](auto &p) { p.Panel = {panelField(QStringLiteral("Customer"), QStringLiteral("zzz"))}; }, " And FlagE>-1", {},
         {"X01", "X02", "X07", "X08"}},
        {"ordered for settlement", [](auto &p) { p.Ordered = true; p.AuditIndex = 1; },
         " And CheckFlag>0 And FlagE>-1 Order By CustomerCode, Customer, Vender, BillDate", {}, {"X01", "X08"}},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.name);
        BillQuery::QueryParams p = march();
        c.set(p);
        const BillQuery::Statement st = BillQuery::BuildQuery(p);
        ASSERT_TRUE(st.Ok()) << st.Error.toStdString();
        EXPECT_EQ(st.Sql, base + QString::fromUtf8(c.conditions));
        // Type, start and end are bound first because their placeholders stand in the base text; a
        // case's own values follow in the order of its conditions.
        QVariantList values{41, QStringLiteral("2026-03-01 00:00:00"), QStringLiteral("2026-03-31 23:59:59")};
        values += c.extraValues;
        EXPECT_EQ(st.Values, values);
        QStringList found = codes(st);
        // Without an Order By an engine may return the rows in any order, so both sides are
        // compared sorted. The sequence of the ordered case is checked through its SQL text alone.
        found.sort();
        QStringList expected;
        for (const QString &code : c.found)
            expected << code;
        EXPECT_EQ(found, expected);
    }
}

TEST_P(BillQueryStatement, ATypedNumberThatIsNoNumberIsRefusedBeforeAnythingRuns)
{
    // The first two texts begin with a valid number, so a conversion that stopped at the first bad
    // character would accept them as 0 and 1. Refusal means an error and also an empty statement,
    // leaving the caller nothing to run.
    for (const QString &typed : {QStringLiteral("0 or 1=1"), QStringLiteral("1;DELETE FROM JXC_IOCK"), QStringLiteral("abc")}) {
        BillQuery::QueryParams p = march();
        p.UsePanel = true;
        p.Panel = {panelField(QStringLiteral("Agio"), typed)};
        const BillQuery::Statement st = BillQuery::BuildQuery(p);
        EXPECT_FALSE(st.Ok()) << typed.toStdString();
        EXPECT_TRUE(st.Sql.isEmpty());
    }
    // A column name cannot be bound and has to stand in the SQL text, so a panel name that is not
    // a plain name must be refused even though its value is harmless.
    BillQuery::QueryParams p = march();
    p.UsePanel = true;
    p.Panel = {panelField(QStringLiteral("Customer) OR (1"), QStringLiteral("x"))};
    EXPECT_FALSE(BillQuery::BuildQuery(p).Ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK")), 8);
}

// These two functions work on text alone, so the test needs no engine. The end matters most: with
// BillDate<=? a bare 2026-03-31 read as midnight would lose the bills of the last day, such as
// X02.
TEST(BillQueryPeriod, ADateWithoutTimeCoversTheWholeDayAndATimeIsKept)
{
    EXPECT_EQ(BillQuery::PeriodStart(QStringLiteral("2026-03-01")), QStringLiteral("2026-03-01 00:00:00"));
    EXPECT_EQ(BillQuery::PeriodEnd(QStringLiteral("2026-03-31")), QStringLiteral("2026-03-31 23:59:59"));
    EXPECT_EQ(BillQuery::PeriodStart(QStringLiteral("2026-03-01 08:30:00")), QStringLiteral("2026-03-01 08:30:00"));
    EXPECT_EQ(BillQuery::PeriodEnd(QStringLiteral("2026-03-31 23:59:58")), QStringLiteral("2026-03-31 23:59:58"));
}

INSTANTIATE_ENGINES(BillQueryStatement);

} // namespace
