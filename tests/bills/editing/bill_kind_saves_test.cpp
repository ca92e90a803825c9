// What each kind of goods bill keeps when saved through the bill editor, on both engines: every
// seeded kind with goods lines keeps its line, a price adjustment moves the sale price and no
// stock, cash bills are paid in full and a requirement knows when all its lines are shared out.

#include "bills/engine/average_cost_fixture.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_tables.h"
#include "bills/model/cls_mtl.h"
#include "platform/db/recordset.h"
#include "yes_feedback.h"

namespace {

class BillKindSavesTest : public AverageCostTest
{
protected:
    void SetUp() override
    {
        AverageCostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice, SalePrice) VALUES (1, 'A', 'A', 0, 10)"));
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice, SalePrice) VALUES (2, 'B', 'B', 0, 8)"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1)"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001', '客户甲')"));
        ui::SetFeedback(&feedback);
    }

    void TearDown() override
    {
        ui::SetFeedback(nullptr);
        AverageCostTest::TearDown();
    }

    // A new bill of `kind` from warehouse W, with one line per goods, quantity and price; the
    // caller saves it.
    void fill(BillEditor &editor, int kind, std::initializer_list<std::pair<const char *, double>> lines, double price)
    {
        ASSERT_TRUE(editor.OpenKind(kind)) << kind;
        ASSERT_TRUE(editor.NewBill().Done) << kind;
        ASSERT_TRUE(editor.EditHeader([](clsOrder &o) {
            o.InCK = QStringLiteral("W");
            o.OutCK = QStringLiteral("W");
            o.CustomerCode = QStringLiteral("C001");
            o.Customer = QStringLiteral("客户甲");
            o.Vender = QStringLiteral("供应商甲");
        }));
        int i = 0;
        for (const auto &[goods, quantity] : lines) {
            const BillEditResult added = editor.AddLineByCode(QLatin1String(goods));
            ASSERT_TRUE(added.Done) << kind << ": " << added.Notice.Text.toStdString();
            ASSERT_TRUE(editor.SetLineQuantity(i, quantity).Done) << kind;
            ASSERT_TRUE(editor.SetLinePrice(i, price).Done) << kind;
            editor.Document().Line(i)->PriceNew = price;
            ++i;
        }
    }

    // Stock of `goods` at hand in W, brought in by a purchase receipt.
    void stockUp(const char *goods, double quantity)
    {
        BillEditor receipt;
        fill(receipt, 31, {{goods, quantity}}, 1);
        const BillEditResult saved = receipt.Save();
        ASSERT_TRUE(saved.Done) << saved.Notice.Text.toStdString();
    }

    double stock(const QString &goods)
    {
        return db().Scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JXC_CKCJB WHERE CKName = 'W' AND CLCode = ?"),
                           {goods})
            .toDouble();
    }

    double salePrice(const QString &goods)
    {
        return db().Scalar(QStringLiteral("SELECT SalePrice FROM Pub_CJB WHERE Code = ?"), {goods}).toDouble();
    }

    QString header(const QString &column, const QString &table, const QString &code)
    {
        return scalarText(QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?").arg(column, table), {code});
    }

    YesFeedback feedback;
};

// Every seeded kind whose lines are goods lines keeps the line it was saved with.
TEST_P(BillKindSavesTest, EverySeededGoodsKindKeepsItsLine)
{
    stockUp("A", 100);
    auto rs = gDbSys->OpenRecordset(
        QStringLiteral("SELECT ID FROM OrderList WHERE ChildGridType > 0 AND IsHide = 0 ORDER BY ID"));
    ASSERT_TRUE(rs);
    QList<int> kinds;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        kinds << int(rs->Number(QStringLiteral("ID")));
    int tried = 0;
    for (const int kind : kinds) {
        const QString lineTable = mdlJxc::GetOrderDetailTable(kind);
        if (lineTable != QLatin1String("JXC_IOCKCJB") && lineTable != QLatin1String("JXC_OrderCJB"))
            continue;
        ++tried;
        BillEditor editor;
        fill(editor, kind, {{"A", 1}}, 2);
        const BillEditResult saved = editor.Save();
        ASSERT_TRUE(saved.Done) << kind << ": " << saved.Notice.Text.toStdString();
        BillEditor reopened;
        ASSERT_TRUE(reopened.OpenKind(kind));
        ASSERT_TRUE(reopened.Load(editor.Document().Header().Code).Done) << kind;
        ASSERT_EQ(reopened.Document().LineCount(), 1) << kind;
        EXPECT_EQ(reopened.Document().Line(0)->Code, QStringLiteral("A")) << kind;
        EXPECT_DOUBLE_EQ(reopened.Document().Line(0)->Amount(), 1) << kind;
    }
    EXPECT_GT(tried, 10) << "the seeded goods kinds were found";
}

// A price adjustment gives its goods the new sale price and moves no stock; a refused price
// write leaves nothing of the bill stored.
TEST_P(BillKindSavesTest, PriceAdjustmentMovesTheSalePriceOnly)
{
    constexpr int kPriceAdjustment = 54;
    stockUp("A", 7);
    ASSERT_DOUBLE_EQ(salePrice(QStringLiteral("A")), 10);

    BillEditor editor;
    fill(editor, kPriceAdjustment, {{"A", 5}}, 12);
    const BillEditResult saved = editor.Save();
    ASSERT_TRUE(saved.Done) << saved.Notice.Text.toStdString();
    EXPECT_DOUBLE_EQ(salePrice(QStringLiteral("A")), 12);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 7);
    const QString code = editor.Document().Header().Code;
    BillEditor reopened;
    ASSERT_TRUE(reopened.OpenKind(kPriceAdjustment));
    ASSERT_TRUE(reopened.Load(code).Done);
    ASSERT_EQ(reopened.Document().LineCount(), 1);
    EXPECT_EQ(reopened.Document().Line(0)->Code, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(reopened.Document().Line(0)->Amount(), 5);
    EXPECT_DOUBLE_EQ(reopened.Document().Line(0)->PriceNew, 12);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IOType = 0"), {code}), 1);

    // An edit to 15 moves the price again and keeps one line.
    reopened.Document().Line(0)->PriceNew = 15;
    reopened.MarkChanged();
    ASSERT_TRUE(reopened.Save().Done);
    EXPECT_DOUBLE_EQ(salePrice(QStringLiteral("A")), 15);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 1);

    if (engine() == testkit::SQLite) {
        exec(QStringLiteral("CREATE TRIGGER t_price BEFORE UPDATE OF SalePrice ON Pub_CJB WHEN NEW.Code = 'B' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION f_price() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "IF NEW.Code = 'B' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$"));
        exec(QStringLiteral("CREATE TRIGGER t_price BEFORE UPDATE OF SalePrice ON Pub_CJB FOR EACH ROW "
                            "EXECUTE FUNCTION f_price()"));
    }
    const int bills = count(QStringLiteral("SELECT count(*) FROM JXC_IOCK"));
    const int lines = count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB"));
    BillEditor refused;
    fill(refused, kPriceAdjustment, {{"A", 1}, {"B", 1}}, 20);
    const BillEditResult failed = refused.Save();
    EXPECT_FALSE(failed.Done);
    EXPECT_TRUE(failed.Notice.Text.startsWith(QStringLiteral("保存失败"))) << failed.Notice.Text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")), bills);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), lines);
    EXPECT_DOUBLE_EQ(salePrice(QStringLiteral("A")), 15) << "the first line's price went back too";
}

// The header state a save works out: a cash bill paid in full, a requirement shared out once no
// line is left without whom it went to (a line never given one counts as not shared out).
TEST_P(BillKindSavesTest, HeaderStateFollowsTheLines)
{
    stockUp("A", 10);
    const struct
    {
        int kind;
        const char *table;
        const char *column;
        std::initializer_list<const char *> sharedTo; // per line, nullptr leaves it unset
        const char *expected;
    } cases[] = {
        {36, "JXC_IOCK", "YSFMoney", {nullptr}, "300"},
        {44, "JXC_IOCK", "YSFMoney", {nullptr}, "300"},
        {7, "JXC_Order", "DDState", {"张三", nullptr}, ""},
        {7, "JXC_Order", "DDState", {"张三", "  "}, ""},
        {7, "JXC_Order", "DDState", {"张三", "李四"}, "已分"},
    };
    for (const auto &c : cases) {
        BillEditor editor;
        if (c.kind == 7)
            fill(editor, c.kind, {{"A", 1}, {"B", 1}}, 150);
        else
            fill(editor, c.kind, {{"A", 2}}, 150);
        int i = 0;
        for (const char *to : c.sharedTo) {
            if (to)
                editor.Document().Line(i)->CusText5 = QString::fromUtf8(to);
            ++i;
        }
        const BillEditResult saved = editor.Save();
        ASSERT_TRUE(saved.Done) << c.kind << ": " << saved.Notice.Text.toStdString();
        const QString code = editor.Document().Header().Code;
        const QString stored = header(QLatin1String(c.column), QLatin1String(c.table), code);
        if (c.kind == 7)
            EXPECT_EQ(stored, QString::fromUtf8(c.expected)) << c.kind;
        else
            EXPECT_DOUBLE_EQ(stored.toDouble(), QString::fromUtf8(c.expected).toDouble()) << c.kind;
    }
}

INSTANTIATE_ENGINES(BillKindSavesTest);

} // namespace
