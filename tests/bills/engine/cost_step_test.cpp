// The cost step of a new stock bill on a server, computed from the lines the save has just stored
// (their sums given as values where they come out the same in any order) leaves the very costs
// and cost-log rows the general step leaves, read and written row by row from what is stored.

#include "bills/engine/average_cost_fixture.h"

#include "bills/engine/cost_step.h"
#include "bills/engine/stock_posting.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/unprepared.h"

#include <QRegularExpression>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Line
{
    const char *goods;
    double amount;
    double cost;
};

struct Goods
{
    const char *code;
    double cost;
    double onHand; // in warehouse W before the bill
};

struct Case
{
    const char *name;
    int type;
    int inOut;
    std::vector<Goods> goods;
    std::vector<Line> lines;
    bool givenSums; // the lines' sums go to the server as values
};

// What the step left: each goods' cost and the bill's log rows in their order, all as the
// server's text of them, so two runs compare to the last bit.
struct Left
{
    QStringList costs;
    QStringList log;
    std::string text() const { return (costs.join(QStringLiteral("; ")) + QStringLiteral(" | ") + log.join(QStringLiteral("; "))).toStdString(); }
};

class CostStepTest : public AverageCostTest
{
protected:
    // Ten lines of ten goods, as a bill usually has, among a thousand goods.
    void prepareTenAmongAThousand()
    {
        static const char *const codes[] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"};
        Case bill{"ten lines", 31, 1, {}, {}, true};
        for (const char *code : codes) {
            bill.goods.push_back({code, 2, 3});
            bill.lines.push_back({code, 1, 4});
        }
        prepare(bill);
        exec(QStringLiteral("WITH RECURSIVE S(N) AS (SELECT 11 UNION ALL SELECT N + 1 FROM S WHERE N < 1000)"
                            " INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) SELECT N, 'X' || CAST(N AS VARCHAR(10)), 'X', 1 FROM S"));
    }

    // The goods, their stock, the bill's header and lines as stored, and its stock rows moved.
    void prepare(const Case &c)
    {
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_CostLog"));
        exec(QStringLiteral("DELETE FROM Pub_CJB"));
        int id = 0;
        for (const Goods &g : c.goods) {
            exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (?, ?, ?, ?)"),
                 {++id, QString::fromUtf8(g.code), QString::fromUtf8(g.code), g.cost});
            // Another warehouse holds some too: the step counts every warehouse.
            exec(QStringLiteral("INSERT INTO JXC_CKCJB (CLCode, CKName, Amount, GG) VALUES (?, 'W', ?, '1'), (?, 'W2', 2, '1')"),
                 {QString::fromUtf8(g.code), g.onHand, QString::fromUtf8(g.code)});
        }
        order = clsOrder();
        order.SetOrderType(c.type);
        order.Code = QStringLiteral("B1");
        order.InOutType = c.inOut;
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, InOutType) VALUES (1, 'B1', ?, ?)"), {c.type, c.inOut});
        lines.clear();
        for (const Line &l : c.lines) {
            auto m = std::make_unique<clsMtl>();
            m->Code = QString::fromUtf8(l.goods);
            m->SetAmount(l.amount);
            m->CostPrice = l.cost;
            m->IOType = c.inOut;
            m->CKName = QStringLiteral("W");
            exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, IOType, CKName, CLCode, Amount, CostPrice, EditFlag)"
                                " VALUES (?, 'B1', ?, 'W', ?, ?, ?, 0)"),
                 {int(lines.size()) + 1, c.inOut, m->Code, l.amount, l.cost});
            exec(QStringLiteral("UPDATE JXC_CKCJB SET Amount = Amount + ? WHERE CLCode = ? AND CKName = 'W'"),
                 {l.amount * c.inOut, m->Code});
            lines.push_back(std::move(m));
        }
    }

    std::vector<clsMtl *> linePointers() const
    {
        std::vector<clsMtl *> out;
        for (const auto &l : lines)
            out.push_back(l.get());
        return out;
    }

    Left left()
    {
        Left l;
        db().ReadValues(QStringLiteral("SELECT CAST(CostPrice AS TEXT) FROM Pub_CJB ORDER BY ID"), {}, [&](const DbRow &r) {
            l.costs << r.value(0).toString();
            return true;
        });
        db().ReadValues(QStringLiteral("SELECT CLCode || ' ' || CAST(OrderType AS TEXT) || ' ' || CAST(CostBefore AS TEXT) || ' '"
                                       " || CAST(CostAfter AS TEXT) || ' ' || CAST(MoveQty AS TEXT) || ' '"
                                       " || CAST(MoveValue AS TEXT) FROM JXC_CostLog WHERE BillCode = 'B1' ORDER BY ID"),
                        {}, [&](const DbRow &r) {
                            l.log << r.value(0).toString();
                            return true;
                        });
        return l;
    }

    clsOrder order;
    std::vector<std::unique_ptr<clsMtl>> lines;
};

TEST_P(CostStepTest, NewBillFromItsLinesLeavesWhatTheGeneralStepLeaves)
{
    if (engine() == testkit::SQLite)
        GTEST_SKIP() << "the one-statement step is a server's";
    const std::vector<Case> cases = {
        {"one goods on several lines", 31, 1, {{"G1", 2.5, 4}, {"G2", 7, 3}},
         {{"G1", 3, 2.5}, {"G2", 1, 8}, {"G1", 4, 7.25}, {"G1", 1.5, 3}}, true},
        {"nothing on hand", 31, 1, {{"G1", 6, 0}}, {{"G1", 5, 3.1}}, true},
        {"less than nothing on hand", 31, 1, {{"G1", 6, -7}}, {{"G1", 4, 2.2}, {"G1", 2, 1.3}}, true},
        {"on hand made zero by the bill", 31, 1, {{"G1", 5, -2}}, {{"G1", 1.5, 9}, {"G1", 0.5, 1}}, true},
        {"a purchase return", 33, -1, {{"G1", 4.5, 20}, {"G2", 1.25, 3}}, {{"G1", 3, 4.1}, {"G2", 1, 1.7}, {"G1", 2, 6.3}}, true},
        // Three values of one goods whose sum could depend on the order they are added in: the
        // server sums them as before.
        {"sums that depend on their order", 31, 1, {{"G1", 1.1, 3}}, {{"G1", 3, 0.1}, {"G1", 7, 0.3}, {"G1", 11, 1.1}}, false},
        // Lines naming one goods differently are grouped by the server as it compares codes.
        {"one goods named two ways", 31, 1, {{"G1", 2, 3}}, {{"G1", 2, 4}, {"g1", 1, 5}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c);
        mdlJxc::CostStep general(order, linePointers(), mdlJxc::StockUpdate::Kept);
        ASSERT_NO_THROW(general.Run(db()));
        const Left expected = left();
        ASSERT_EQ(expected.log.size(), qsizetype(c.goods.size()));

        prepare(c);
        mdlJxc::CostStep step(order, linePointers(), mdlJxc::StockUpdate::Kept);
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), {step.ReadNewBill(db())},
                                              [&](int, const QStringList &row) { step.Take(row); }))
            << db().LastError().toStdString();
        ASSERT_TRUE(step.QuickAppliesBeforeLines());
        const DbUnprepared::Statement quick = step.QuickFromLines(linePointers());
        EXPECT_EQ(!quick.sql.contains(QStringLiteral("JXC_IOCKCJB")), c.givenSums);
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), {quick})) << db().LastError().toStdString();
        const Left got = left();
        EXPECT_EQ(got.text(), expected.text());

        // The same from the stored lines, summed on the server.
        prepare(c);
        mdlJxc::CostStep stored(order, linePointers(), mdlJxc::StockUpdate::Kept);
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), {stored.ReadNewBill(db())},
                                              [&](int, const QStringList &row) { stored.Take(row); }));
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), {stored.QuickFromStoredLines()})) << db().LastError().toStdString();
        const Left summed = left();
        EXPECT_EQ(summed.text(), expected.text());
    }
}

// A bill of a few lines finds its goods' master rows through the code's index, however many goods
// the catalogue holds: not by reading (and on a server hashing the code of) every goods.
TEST_P(CostStepTest, TheBillsGoodsAreLookedUpByCodeWhateverTheCatalogue)
{
    prepareTenAmongAThousand();
    const bool server = db().DBType == DbTool::PostgreSQL;
    const auto plan = [&](const DbUnprepared::Statement &st) {
        QStringList text;
        const bool read = DbUnprepared::RunTogether(
            db(), {{(server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + st.sql, st.params}},
            [&](int, const QStringList &row) { text << row.last(); });
        EXPECT_TRUE(read) << db().LastError().toStdString();
        return text.join(QLatin1Char('\n'));
    };
    mdlJxc::CostStep step(order, linePointers(), mdlJxc::StockUpdate::Kept);
    QList<DbUnprepared::Statement> statements{step.ReadNewBill(db()), step.Read(db())};
    if (server)
        statements << step.QuickFromStoredLines();
    for (const DbUnprepared::Statement &st : statements) {
        const QString p = plan(st);
        SCOPED_TRACE(p.toStdString());
        if (server) {
            EXPECT_TRUE(p.contains(QStringLiteral("Index Scan using pub_cjb_code_key")));
            EXPECT_FALSE(p.contains(QStringLiteral("Seq Scan on pub_cjb g ")));
        } else {
            EXPECT_TRUE(p.contains(QStringLiteral("SEARCH G USING INDEX")));
            EXPECT_FALSE(p.contains(QRegularExpression(QStringLiteral("\\bSCAN G\\b"))));
        }
    }
}

// A bill saved again finds its own rows of the cost history through the bill, not by walking every
// cost-carrying bill its goods have had: a goods bought every day has thousands.
TEST_P(CostStepTest, TheBillsCostHistoryIsFoundByTheBillHoweverLongTheGoodsHistory)
{
    prepareTenAmongAThousand();
    exec(QStringLiteral("WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 3000)"
                        " INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter)"
                        " SELECT 'G' || CAST(N % 10 + 1 AS VARCHAR(10)), 'OLD' || CAST(N AS VARCHAR(10)), 31, 1, 1 FROM S"));
    exec(QStringLiteral("INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter) VALUES ('G1', 'B1', 31, 2, 3)"));
    const bool server = db().DBType == DbTool::PostgreSQL;
    if (server)
        exec(QStringLiteral("ANALYZE JXC_CostLog"));
    mdlJxc::CostStep step(order, linePointers(), mdlJxc::StockUpdate::Kept);
    const DbUnprepared::Statement read = step.Read(db());
    QStringList plan;
    ASSERT_TRUE(DbUnprepared::RunTogether(
        db(), {{(server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + read.sql, read.params}},
        [&](int, const QStringList &row) { plan << row.last(); }))
        << db().LastError().toStdString();
    const QString text = plan.join(QLatin1Char('\n'));
    SCOPED_TRACE(text.toStdString());
    // L is the bill's rows; the goods' latest row (A) is rightly found through the goods' index.
    if (server) {
        EXPECT_TRUE(text.contains(QStringLiteral("ix_jxc_costlog_billcode")));
        for (const QString &line : plan)
            if (line.contains(QStringLiteral("ix_jxc_costlog_clcode_id")))
                EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("on jxc_costlog a\\b")))) << line.toStdString();
    } else {
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("SEARCH L USING (COVERING )?INDEX ix_JXC_CostLog_BillCode\\b"))));
    }
}

// Under the settings a save runs with on a server, the step writes the goods' costs through their
// keys: with the planner's defaults, ten goods among a thousand were updated by hashing the whole
// catalogue, read on every receipt while its goods' locks were held.
TEST_P(CostStepTest, UnderTheSavesSettingsCostsAreWrittenThroughTheGoodsKeys)
{
    if (db().DBType != DbTool::PostgreSQL)
        GTEST_SKIP() << "the settings are the server's";
    prepareTenAmongAThousand();
    mdlJxc::CostStep step(order, linePointers(), mdlJxc::StockUpdate::Kept);
    const DbUnprepared::Statement quick = step.QuickFromStoredLines();
    // Run as a save runs it, then the plan it was kept with: the one every later save runs.
    Transaction trans(db(), mdlJxc::SaveSettings(db()));
    ASSERT_TRUE(trans.IsActive()) << db().LastError().toStdString();
    ASSERT_TRUE(DbUnprepared::RunTogether(db(), {quick})) << db().LastError().toStdString();
    const QString name = db().Scalar(QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE ?"
                                                    " ORDER BY prepare_time DESC, name DESC"),
                                     {QStringLiteral("%INSERT INTO JXC_CostLog%")})
                             .toString();
    ASSERT_FALSE(name.isEmpty());
    // The server takes no bound values for the statement EXPLAIN runs: the test's own values as
    // literals.
    QStringList values;
    for (const QVariant &v : quick.params) {
        if (v.isNull())
            values << QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QString)
            values << QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            values << v.toString();
    }
    QStringList plan;
    ASSERT_TRUE(DbUnprepared::RunTogether(
        db(), {{QStringLiteral("EXPLAIN EXECUTE %1(%2)").arg(name, values.join(QLatin1Char(','))), {}}},
        [&](int, const QStringList &row) { plan << row.last(); }))
        << db().LastError().toStdString();
    trans.Rollback();
    const QString text = plan.join(QLatin1Char('\n'));
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("Update on pub_cjb")));
    EXPECT_FALSE(text.contains(QStringLiteral("Seq Scan on pub_cjb")));
    // Each goods' stock rows are summed through the index, without a bitmap per goods.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Index (Only )?Scan using \\w+ on jxc_ckcjb"))));
    EXPECT_FALSE(text.contains(QStringLiteral("Seq Scan on jxc_ckcjb")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bitmap")));
}

} // namespace

INSTANTIATE_ENGINES(CostStepTest);
