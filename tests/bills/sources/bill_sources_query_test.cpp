// The statements of the source-bill picker on both engines: which source bills each opener and
// condition lists, run against real rows, with every typed value bound (a quote, "%" or "_" in a
// name matches only itself, a condition text never becomes SQL).

#include "bills/engine/bills_fixture.h"

#include "bills/sources/rel_order_query.h"
#include "platform/db/recordset.h"

namespace {

using BillSources::FieldCondition;
using BillSources::RelOrderRequest;

// One row of the picker test. opener and rel become the request's types, where a rel of 0 leaves
// the source kind to the opener; like switches the field conditions to LIKE. With yyCheck 1 the
// unaudited PO4 disappears from the receipt's list.
struct Case
{
    const char *name;
    int opener;
    int rel;
    QString vender;
    QString customer;
    QList<FieldCondition> conditions;
    bool like;
    int yyCheck;
    QStringList codes; // listed, in ID order
};

// Data type and item data keep their defaults, so the condition is tested by its typed text. The
// number tests below set them by hand.
FieldCondition cond(const QString &key, const QString &text)
{
    FieldCondition c;
    c.key = key;
    c.text = text;
    return c;
}

} // namespace

// The vendor names come in pairs that differ only in the last character, "50%_" and "50%x". An
// unescaped "_" would match both, so a lost escape shows as one code too many. The orders also
// differ in audit flag, reference flag and date, one reason each for being listed or left out.
class BillSourcesQueryTest : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Purchase orders (1), purchase plans (4) and a sales order (2); PO3 is referenced already.
        const struct
        {
            int id;
            const char *code;
            int type;
            QString vender;
            int checkFlag;
            int flagF;
            const char *date;
        } orders[] = {
            {1, "PO1", 1, QStringLiteral("O'Brien 50%_"), 1, 0, "2020-01-05 09:00:00"},
            {2, "PO2", 1, QStringLiteral("O'Brien 50%x"), 1, 0, "2026-03-01 09:00:00"},
            {3, "PO3", 1, QStringLiteral("O'Brien 50%_"), 1, 1, "2026-03-01 09:00:00"},
            {4, "PO4", 1, QStringLiteral("O'Brien 50%_"), 0, 0, "2026-03-02 09:00:00"},
            {5, "PL1", 4, QStringLiteral("abc"), 1, 0, "2026-03-03 09:00:00"},
            {6, "PL2", 4, QStringLiteral("xbz"), 1, 0, "2026-03-04 09:00:00"},
            {7, "PL3", 4, QStringLiteral("xyz"), 1, 0, "2026-03-05 09:00:00"},
            {8, "PL4", 4, QStringLiteral("O'Brien 50%_"), 1, 0, "2026-03-06 09:00:00"},
            {9, "PL5", 4, QStringLiteral("O'Brien 50%x"), 1, 0, "2026-03-07 09:00:00"},
        };
        // The rows are inserted with bound values because a vendor name holds an apostrophe, which
        // would end a quoted SQL text.
        for (const auto &o : orders)
            exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, OrderType, Vender, CheckFlag, FlagF, FlagE, BillDate, BillMan) "
                                "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'Admin')"),
                 {o.id, QString::fromLatin1(o.code), o.type, o.vender, o.checkFlag, o.flagF, QString::fromLatin1(o.date)});
        // The sales order has a customer and no vendor, the reverse of the rows above, so only an
        // opener that filters by customer can be expected to list it.
        exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, OrderType, Customer, FlagF, BillDate) "
                            "VALUES (10, 'SO1', 2, '客户乙', 0, '2026-03-01 09:00:00')"));
    }

    QStringList run(const BillSources::RelOrderQuery &q)
    {
        QStringList out;
        auto rs = db().OpenRecordset(q.sql, q.params);
        // The error text becomes the only entry, so a failed statement never passes as an empty
        // list, which several cases expect.
        if (!rs)
            return {QStringLiteral("failed: ") + db().LastError()};
        // MoveFirst's result is not needed here: on an empty recordset IsEOF ends the loop before
        // a row is read.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << rs->Text(QStringLiteral("Code"));
        return out;
    }
};

INSTANTIATE_ENGINES(BillSourcesQueryTest);

// Each case goes the whole way: GetFieldSql turns the typed conditions into text and values,
// BuildRelOrderQuery sets them into the opener's statement, and run() lists the codes.
TEST_P(BillSourcesQueryTest, EachOpenerAndConditionListsItsSourcesWithTypedValuesBound)
{
    const QString obrien = QStringLiteral("O'Brien 50%_");
    // For "a;b", PL1 (abc) and PL2 (xbz) match directly, PL4 and PL5 match through the capital B
    // of O'Brien, so case must not count, and PL3 (xyz) has neither letter. A key that is no plain
    // column name is dropped with its value, and all five plans remain.
    const Case cases[] = {
        // A receipt lists its vendor's unreferenced orders whatever their date.
        {"receipt", 31, 0, obrien, {}, {}, false, 0, {"PO1", "PO4"}},
        {"receipt audited only", 31, 0, obrien, {}, {}, false, 1, {"PO1"}},
        {"receipt other vendor", 31, 0, QStringLiteral("O'Brien 50%x"), {}, {}, false, 0, {"PO2"}},
        {"quote in a condition", 31, 0, obrien, {}, {cond(QStringLiteral("Code"), QStringLiteral("x' or '1'='1"))}, false, 0, {}},
        {"quote in a like condition", 31, 0, obrien, {}, {cond(QStringLiteral("Code"), QStringLiteral("x' or '1'='1"))}, true, 0, {}},
        // Plans carry no vendor filter; "a;b" lists vendors containing a or b.
        {"either of two", 31, 4, {}, {}, {cond(QStringLiteral("Vender"), QStringLiteral("a;b"))}, false, 0,
         {"PL1", "PL2", "PL4", "PL5"}},
        {"like escapes % and _", 31, 4, {}, {}, {cond(QStringLiteral("Vender"), QStringLiteral("50%_"))}, true, 0, {"PL4"}},
        {"exact without like", 31, 4, {}, {}, {cond(QStringLiteral("Vender"), QStringLiteral("abc"))}, false, 0, {"PL1"}},
        {"all adds nothing", 31, 4, {}, {}, {cond(QStringLiteral("Vender"), QStringLiteral("所有"))}, false, 0,
         {"PL1", "PL2", "PL3", "PL4", "PL5"}},
        {"key that is no name", 31, 4, {}, {}, {cond(QStringLiteral("Vender=1 or 1"), QStringLiteral("abc"))}, false, 0,
         {"PL1", "PL2", "PL3", "PL4", "PL5"}},
        {"issue from sales orders", 41, 0, {}, QStringLiteral("客户乙"), {}, false, 0, {"SO1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RelOrderRequest r;
        r.openerType = c.opener;
        r.relOrderType = c.rel;
        r.vender = c.vender;
        r.customer = c.customer;
        r.yyCheck = c.yyCheck;
        r.dbVer = 15;
        BillSources::FieldSqlContext ctx;
        ctx.sqlLike = c.like;
        r.condition = BillSources::GetFieldSql(c.conditions, ctx);
        // GetFieldSql may begin its text with " And ", and the request takes the condition without
        // it. The prefix is five characters long, so " And Code=?" becomes "Code=?"; an empty text
        // stays as it is.
        if (r.condition.text.startsWith(QLatin1String(" And ")))
            r.condition.text = r.condition.text.mid(5);
        const BillSources::RelOrderQuery q = BillSources::BuildRelOrderQuery(r);
        ASSERT_TRUE(q.known);
        // No value is spelled into the statement (the escape character of LIKE aside).
        EXPECT_FALSE(QString(q.sql).remove(QStringLiteral(" ESCAPE '\\'")).contains(QLatin1Char('\''))) << q.sql.toStdString();
        // Values are matched to placeholders by position, so one too many or too few would shift
        // all that follow.
        EXPECT_EQ(q.sql.count(QLatin1Char('?')), q.params.size()) << q.sql.toStdString();
        // The codes are compared unsorted, so the statement itself has to deliver them in ID
        // order.
        EXPECT_EQ(run(q), c.codes);
    }
}

// Besides its SQL the query tells the picker which table and lines to read, which grid to show and
// which type to keep. This table pins those answers for each pair of opener and source type.
TEST_P(BillSourcesQueryTest, SourceKindsKeepTheirTypeTablesAndLineLists)
{
    struct Kind
    {
        int opener, rel;
        const char *table, *lines;
        // kept is the source type the query settles on, relAfter the one the request continues
        // with. For opener 31 with rel 0 the kept type is 1 while the request stays at 0; opener
        // 71 moves on to 31.
        int lineGrid, kept, relAfter;
    } kinds[] = {
        {31, 0, "JXC_Order", "JXC_OrderCJB", 120, 1, 0},
        {33, 0, "JXC_IOCK", "JXC_IOCKCJB", 120, 31, 0},
        {71, 0, "JXC_IOCK", "JXC_IOCKCJB", 120, 31, 31}, // a payment keeps asking for receipts
        {71, 101, "JXC_SQD", "v_JXC_SQDetail", 37, 101, 101},
        {51, 11, "JXC_Order", "JXC_OrderCJB", 120, 11, 11},
        {4702, 4701, "SC_JHD", "", 0, 0, 4701},
        {4702, 0, "JXC_OrderCJB", "", 0, 0, 0},
        {4703, 0, "SC_YSD", "", 0, 0, 0},
        {4704, 0, "SC_JGD", "", 0, 0, 0},
    };
    for (const Kind &k : kinds) {
        // Both types go into one number for the trace: opener 71 with source 101 shows as 710101.
        SCOPED_TRACE(k.opener * 10000 + k.rel);
        RelOrderRequest r;
        r.openerType = k.opener;
        r.relOrderType = k.rel;
        // Vendor and customer are both filled in, so each opener finds a value for whichever of
        // them it filters by.
        r.vender = QStringLiteral("V");
        r.customer = QStringLiteral("车间一");
        r.yyCheck = 1;
        r.dbVer = 15;
        r.billMan = QStringLiteral("Admin");
        r.condition = BillSources::GetFindSql(QStringLiteral("BillDate"), QDate(2026, 1, 1), QDate(2026, 12, 31), {});
        // The date condition is taken away again for these two tables, and their statements run
        // without it.
        if (k.table == QLatin1String("SC_YSD") || k.table == QLatin1String("JXC_OrderCJB"))
            r.condition = {}; // the joins name their date through an alias
        const BillSources::RelOrderQuery q = BillSources::BuildRelOrderQuery(r);
        ASSERT_TRUE(q.known);
        EXPECT_EQ(q.sourceTable, QString::fromLatin1(k.table));
        EXPECT_EQ(q.lineTable, QString::fromLatin1(k.lines));
        EXPECT_EQ(q.lineGridType, k.lineGrid);
        EXPECT_EQ(q.keptType, k.kept);
        EXPECT_EQ(q.relOrderType, k.relAfter);
        // Every statement runs on both engines.
        EXPECT_TRUE(db().OpenRecordset(q.sql, q.params) != nullptr) << q.sql.toStdString() << db().LastError().toStdString();
    }
    // An opener that is not recognised gives known == false instead of a statement, so callers
    // have to check it before using the SQL.
    RelOrderRequest none;
    none.openerType = 56;
    EXPECT_FALSE(BillSources::BuildRelOrderQuery(none).known);
    // Here the source is named by relTable. A table name cannot be bound, so only a plain name may
    // enter the SQL text: the one with a second statement behind it is refused, Pub_CJB alone is
    // accepted. Nothing is run in either case.
    none.openerType = -1;
    none.relTable = QStringLiteral("Pub_CJB; DELETE FROM Pub_CJB");
    EXPECT_FALSE(BillSources::BuildRelOrderQuery(none).known);
    none.relTable = QStringLiteral("Pub_CJB");
    EXPECT_TRUE(BillSources::BuildRelOrderQuery(none).known);
}

TEST_P(BillSourcesQueryTest, TheDateRangeCoversWholeDaysAndNumbersNeedAnEntryOfTheirList)
{
    // The group name is one that does not exist, so there is nothing it could be resolved to.
    FieldCondition group = cond(QStringLiteral("GroupID"), QStringLiteral("不存在的组"));
    FieldCondition number = cond(QStringLiteral("CheckFlag"), QStringLiteral("1"));
    number.dataType = 3;
    // chosen differs from number only in having an entry of its list. The typed text stays "1"
    // while the item data is 0, so the bound value tells which of the two was used.
    FieldCondition chosen = number;
    chosen.hasItemData = true;
    chosen.itemData = 0;
    // A number or group that is no entry of its list tests nothing; an entry tests its item data.
    EXPECT_TRUE(BillSources::GetFieldSql({group, number}, {}).text.isEmpty());
    const BillSources::SqlPart part = BillSources::GetFieldSql({chosen}, {});
    // The value is the 0 of the item data, not the 1 of the text.
    EXPECT_EQ(part.params, QVariantList{qint64(0)});

    RelOrderRequest r;
    r.openerType = 31;
    r.relOrderType = 4;
    // PL1 to PL3 are dated 3, 4 and 5 March at 09:00 and PL4 the day after. PL3 is only found if
    // the end date reaches past midnight of 5 March.
    r.condition = BillSources::GetFindSql(QStringLiteral("BillDate"), QDate(2026, 3, 3), QDate(2026, 3, 5), {});
    r.condition.text = r.condition.text.trimmed();
    EXPECT_EQ(run(BillSources::BuildRelOrderQuery(r)), (QStringList{"PL1", "PL2", "PL3"}));
    // The same range with CheckFlag tested against 0 finds nothing, as every seeded plan has a
    // CheckFlag of 1. This shows that the extra part is joined to the date condition, and its
    // value bound after the dates.
    r.condition = BillSources::GetFindSql(QStringLiteral("BillDate"), QDate(2026, 3, 3), QDate(2026, 3, 5), part);
    EXPECT_EQ(run(BillSources::BuildRelOrderQuery(r)), QStringList{});
    // Without a date column there is no condition at all.
    EXPECT_TRUE(BillSources::GetFindSql(QString(), QDate(2026, 3, 3), QDate(2026, 3, 5), part).text.isEmpty());
}
