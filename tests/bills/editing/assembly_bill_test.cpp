// An assembly and dismantling bill through the bill editor, on both engines: the product is
// stored beside its components and both move stock in one save, edit, audit and void; a bill
// reopened names its product again; dismantling runs the other way and needs the product on hand.

#include "bills/engine/average_cost_fixture.h"

#include "bills/editing/bill_editor.h"
#include "bills/model/cls_mtl.h"
#include "yes_feedback.h"

namespace {

constexpr int kAssembly = 58;

class AssemblyBillTest : public AverageCostTest
{
protected:
    void SetUp() override
    {
        AverageCostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice, SalePrice) VALUES (1, 'A', '零件A', 0, 0), "
                            "(2, 'B', '零件B', 0, 0), (3, 'P', '成品P', 0, 0)"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1)"));
        ui::SetFeedback(&feedback);
    }

    void TearDown() override
    {
        ui::SetFeedback(nullptr);
        AverageCostTest::TearDown();
    }

    struct Line
    {
        const char *goods;
        double quantity;
    };

    // A new bill of `kind` in warehouse W with these lines at price 1.
    void fill(BillEditor &editor, int kind, std::initializer_list<Line> lines, int zzcxType = 0)
    {
        ASSERT_TRUE(editor.OpenKind(kind));
        ASSERT_TRUE(editor.NewBill().Done);
        ASSERT_TRUE(editor.EditHeader([&](clsOrder &o) {
            o.InCK = QStringLiteral("W");
            o.ZZCXType = zzcxType;
        }));
        int i = 0;
        for (const Line &l : lines) {
            ASSERT_TRUE(editor.AddLineByCode(QLatin1String(l.goods)).Done);
            ASSERT_TRUE(editor.SetLineQuantity(i, l.quantity).Done);
            ASSERT_TRUE(editor.SetLinePrice(i, 1).Done);
            ++i;
        }
    }

    // Stock of A 10 and B 5 in W, brought in by a purchase receipt.
    void stockUp()
    {
        BillEditor receipt;
        fill(receipt, 31, {{"A", 10}, {"B", 5}});
        const BillEditResult saved = receipt.Save();
        ASSERT_TRUE(saved.Done) << saved.Notice.Text.toStdString();
    }

    // One P from 2 A and 1 B (dismantled with `zzcxType` 1); the bill's number, empty when refused.
    QString assemble(double products, int zzcxType, BillEditResult *outcome = nullptr)
    {
        BillEditor editor;
        fill(editor, kAssembly, {{"A", 2 * products}, {"B", products}}, zzcxType);
        EXPECT_TRUE(editor.SetProduct(QStringLiteral("P"), products, 4).Done);
        const BillEditResult saved = editor.Save();
        if (outcome)
            *outcome = saved;
        return saved.Done ? editor.Document().Header().Code : QString();
    }

    QList<double> stocks()
    {
        QList<double> on;
        for (const char *goods : {"P", "A", "B"})
            on << db().Scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JXC_CKCJB WHERE CKName = 'W' AND CLCode = ?"),
                              {QLatin1String(goods)})
                      .toDouble();
        return on;
    }

    YesFeedback feedback;
};

TEST_P(AssemblyBillTest, AssemblingBringsTheProductInAndTakesItsPartsOut)
{
    stockUp();
    const QString code = assemble(1, 0);
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(stocks(), (QList<double>{1, 8, 4}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IsZZCX = 1 AND CLCode = 'P' "
                                   "AND IOType = 1 AND CKName = 'W'"),
                    {code}),
              1);

    // Reopened, the product is the bill's header goods, not one of its lines.
    BillEditor reopened;
    ASSERT_TRUE(reopened.OpenKind(kAssembly));
    ASSERT_TRUE(reopened.Load(code).Done);
    ASSERT_TRUE(reopened.Document().Product());
    EXPECT_EQ(reopened.Document().Product()->Code, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(reopened.Document().Product()->Amount(), 1);
    EXPECT_DOUBLE_EQ(reopened.Document().Product()->CJPrice(), 4);
    EXPECT_EQ(reopened.Document().LineCount(), 2);

    // An edit to two products keeps one product row and moves the stock by the difference.
    ASSERT_TRUE(reopened.SetLineQuantity(0, 4).Done);
    ASSERT_TRUE(reopened.SetLineQuantity(1, 2).Done);
    ASSERT_TRUE(reopened.SetProduct(QStringLiteral("P"), 2, 4).Done);
    const BillEditResult edited = reopened.Save();
    ASSERT_TRUE(edited.Done) << edited.Notice.Text.toStdString();
    EXPECT_EQ(stocks(), (QList<double>{2, 6, 3}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IsZZCX = 1"), {code}), 1);

    // Audited, the stock stays; taken back and voided, it is as before the bill.
    ASSERT_TRUE(reopened.Audit(1).Done);
    EXPECT_EQ(stocks(), (QList<double>{2, 6, 3}));
    ASSERT_TRUE(reopened.Audit(0).Done);
    const BillEditResult voided = reopened.Void();
    ASSERT_TRUE(voided.Done) << voided.Notice.Text.toStdString();
    EXPECT_EQ(stocks(), (QList<double>{0, 10, 5}));
}

TEST_P(AssemblyBillTest, DismantlingNeedsTheProductOnHand)
{
    stockUp();
    const int lines = count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB"));
    BillEditResult refused;
    EXPECT_TRUE(assemble(1, 1, &refused).isEmpty());
    EXPECT_FALSE(refused.Done);
    EXPECT_TRUE(refused.Notice.Text.contains(QStringLiteral("商品[P]"))) << refused.Notice.Text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), lines);
    EXPECT_EQ(stocks(), (QList<double>{0, 10, 5}));

    BillEditResult outcome;
    ASSERT_FALSE(assemble(1, 0, &outcome).isEmpty()) << outcome.Notice.Text.toStdString();
    const QString code = assemble(1, 1, &outcome);
    ASSERT_FALSE(code.isEmpty()) << outcome.Notice.Text.toStdString();
    EXPECT_EQ(stocks(), (QList<double>{0, 10, 5}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IsZZCX = 1 AND IOType = -1"),
                    {code}),
              1);
}

TEST_P(AssemblyBillTest, AProductCodeOfNoGoodsIsRefused)
{
    BillEditor editor;
    fill(editor, kAssembly, {{"A", 1}});
    const BillEditResult refused = editor.SetProduct(QStringLiteral("X9"), 1, 1);
    EXPECT_FALSE(refused.Done);
    EXPECT_TRUE(refused.Notice.Text.contains(QStringLiteral("X9")));
    EXPECT_FALSE(editor.Document().Product());
}

INSTANTIATE_ENGINES(AssemblyBillTest);

} // namespace
