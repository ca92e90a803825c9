// The bill editor driven without any widget, on both engines: a purchase receipt is made, changed,
// saved, read again, edited and voided, and the stock and moving-average cost follow each step.

#include "bills/engine/average_cost_fixture.h"

#include "bills/editing/bill_editor.h"
#include "bills/model/cls_mtl.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"

#include <QCoreApplication>

namespace {

// Answers every question with Yes and keeps what was said.
class YesFeedback : public ui::QuietFeedback
{
public:
    int Message(const QString &text, int style, const QString &title) override
    {
        const int answer = QuietFeedback::Message(text, style, title);
        const int buttons = style & 7;
        return buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbYes : answer;
    }
};

constexpr int kPurchaseReceipt = 31; // the purchase receipt kind and its bill type

class BillEditorTest : public AverageCostTest
{
protected:
    void SetUp() override
    {
        AverageCostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        int id = 1;
        for (const char *code : {"A", "B", "C"})
            exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (?, ?, ?, 0)"),
                 {id++, QLatin1String(code), QLatin1String(code)});
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1)"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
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
        double price;
    };

    // A new receipt into warehouse W from the supplier with these lines, not yet saved.
    void fill(BillEditor &editor, std::initializer_list<Line> lines)
    {
        ASSERT_TRUE(editor.OpenKind(kPurchaseReceipt));
        ASSERT_TRUE(editor.NewBill().Done);
        ASSERT_TRUE(editor.EditHeader([](clsOrder &o) {
            o.InCK = QStringLiteral("W");
            o.CustomerCode = QStringLiteral("V001");
            o.Vender = QStringLiteral("供应商甲");
        }));
        int i = 0;
        for (const Line &l : lines) {
            const BillEditResult added = editor.AddLineByCode(QLatin1String(l.goods));
            ASSERT_TRUE(added.Done) << added.Notice.Text.toStdString();
            ASSERT_TRUE(editor.SetLineQuantity(i, l.quantity).Done);
            ASSERT_TRUE(editor.SetLinePrice(i, l.price).Done);
            ++i;
        }
    }

    static void expectDone(const BillEditResult &result)
    {
        EXPECT_TRUE(result.Done) << result.Notice.Text.toStdString();
    }

    double stock(const QString &goods)
    {
        return db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = 'W' AND CLCode = ?"), {goods})
            .toDouble();
    }

    YesFeedback feedback;
};

TEST_P(BillEditorTest, ReceiptMadeEditedAndVoidedMovesStockAndCost)
{
    ASSERT_STREQ(QCoreApplication::instance()->metaObject()->className(), "QCoreApplication");
    // Stock on hand first: 10 of A at 3.
    {
        BillEditor earlier;
        fill(earlier, {{"A", 10, 3}});
        expectDone(earlier.Save());
    }
    ASSERT_DOUBLE_EQ(stock(QStringLiteral("A")), 10);
    ASSERT_DOUBLE_EQ(cost(QStringLiteral("A")), 3);

    BillEditor editor;
    fill(editor, {{"A", 10, 6}, {"B", 4, 5}, {"C", 2, 7}});
    EXPECT_EQ(editor.Document().State(), BillState::New);
    int linesShown = 0;
    QObject::connect(&editor, &BillEditor::linesChanged, [&] { ++linesShown; });
    expectDone(editor.RemoveLine(1));
    EXPECT_EQ(linesShown, 1);
    ASSERT_EQ(editor.Document().LineCount(), 2);
    EXPECT_DOUBLE_EQ(editor.Document().Header().TotalPrice, 10 * 6 + 2 * 7);

    const BillEditResult saved = editor.Save();
    expectDone(saved);
    EXPECT_EQ(saved.Notice.Text, QStringLiteral("已经成功保存到数据库中!"));
    EXPECT_EQ(editor.Document().State(), BillState::Stored);
    const QString code = editor.Document().Header().Code;
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 20);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 0);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("C")), 2);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A")), 4.5);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("C")), 7);

    BillEditor reopened;
    ASSERT_TRUE(reopened.OpenKind(kPurchaseReceipt));
    expectDone(reopened.Load(code));
    ASSERT_EQ(reopened.Document().LineCount(), 2);
    EXPECT_EQ(reopened.Document().Line(0)->Code, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(reopened.Document().Line(0)->Amount(), 10);
    EXPECT_EQ(reopened.Document().Line(1)->Code, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(reopened.Document().Line(1)->Amount(), 2);
    EXPECT_EQ(reopened.Document().State(), BillState::Stored);

    expectDone(reopened.SetLineQuantity(0, 30));
    EXPECT_EQ(reopened.Document().State(), BillState::Edited);
    const BillEditResult edited = reopened.Save();
    expectDone(edited);
    EXPECT_EQ(edited.Notice.Text, QStringLiteral("保存或修改单据成功！"));
    EXPECT_EQ(reopened.Document().Header().Code, code);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 40);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A")), (10 * 3 + 30 * 6) / 40.0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 2);

    feedback.Clear();
    expectDone(reopened.Void());
    ASSERT_FALSE(feedback.Notices().isEmpty());
    EXPECT_TRUE(feedback.Notices().last().Text.contains(code)) << "the void is asked first";
    EXPECT_EQ(reopened.Document().State(), BillState::Voided);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 10);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("C")), 0);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A")), 3);
    EXPECT_FALSE(reopened.SetLineQuantity(0, 1).Done) << "a void bill takes no changes";
    EXPECT_EQ(reopened.Save().Notice.Text.toStdString(), "作废的单据不能修改！") << "nor a second save";
}

TEST_P(BillEditorTest, RefusalsLeaveTheBillAsItWas)
{
    BillEditor editor;
    fill(editor, {{"A", 2, 3}});
    const BillEditResult unknown = editor.AddLineByCode(QStringLiteral("NOPE"));
    EXPECT_FALSE(unknown.Done);
    EXPECT_TRUE(unknown.Notice.Text.contains(QStringLiteral("NOPE")));
    EXPECT_EQ(editor.Document().LineCount(), 1);
    EXPECT_FALSE(editor.Delete().Done) << "a bill never stored cannot be deleted";
    EXPECT_FALSE(editor.Void().Done);
    EXPECT_FALSE(editor.Audit(1).Done);

    expectDone(editor.Save());
    expectDone(editor.Audit(1));
    EXPECT_EQ(editor.Document().State(), BillState::Audited);
    EXPECT_FALSE(editor.AddLineByCode(QStringLiteral("B")).Done);
    EXPECT_FALSE(editor.RemoveLine(0).Done);
    EXPECT_FALSE(editor.Save().Done);
    EXPECT_FALSE(editor.Delete().Done);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 2);

    expectDone(editor.Audit(0));
    feedback.Clear();
    expectDone(editor.Delete());
    EXPECT_FALSE(editor.HasBill());
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 0);
}

// A payment keeps settlement lines by the keys of its line layout; they come back as stored.
TEST_P(BillEditorTest, PaymentLinesRoundTripByTheirLayoutKeys)
{
    constexpr int kPurchasePayment = 71;
    BillEditor editor;
    ASSERT_TRUE(editor.OpenKind(kPurchasePayment));
    ASSERT_TRUE(editor.NewBill().Done);
    EXPECT_FALSE(editor.AddLineByCode(QStringLiteral("A")).Done) << "a payment keeps no goods lines";
    ASSERT_TRUE(editor.EditHeader([](clsOrder &o) {
        o.CustomerCode = QStringLiteral("V001");
        o.Vender = QStringLiteral("供应商甲");
    }));
    const BillEditResult empty = editor.Save();
    EXPECT_FALSE(empty.Done);
    EXPECT_EQ(empty.Notice.Text.toStdString(), "付款金额不能为零！");

    KeyedLines lines(2);
    lines[0].Append(QStringLiteral("BCSFMoney"), QStringLiteral("50"));
    lines[0].Append(QStringLiteral("Remark"), QStringLiteral("订金"));
    lines[1].Append(QStringLiteral("BCSFMoney"), QStringLiteral("25.5"));
    expectDone(editor.SetFeeLines(lines));
    EXPECT_DOUBLE_EQ(editor.Document().Header().TotalPrice, 75.5);
    expectDone(editor.Save());

    BillEditor reopened;
    ASSERT_TRUE(reopened.OpenKind(kPurchasePayment));
    expectDone(reopened.LoadByID(editor.Document().Header().ID));
    const KeyedLines &read = reopened.Document().FeeLines();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_DOUBLE_EQ(vb::Val(read[0].Text(u"BCSFMoney")), 50);
    EXPECT_EQ(read[0].Text(u"Remark"), QStringLiteral("订金"));
    EXPECT_DOUBLE_EQ(vb::Val(read[1].Text(u"BCSFMoney")), 25.5);
    EXPECT_TRUE(read[0].Has(u"RelBillCode")) << "every key of the layout is there";
    ASSERT_TRUE(read[0].Fee);
    EXPECT_DOUBLE_EQ(reopened.Document().Header().TotalPrice, 75.5);
}

INSTANTIATE_ENGINES(BillEditorTest);

} // namespace
