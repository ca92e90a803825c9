// The bill editor driven without any widget, on both engines: a purchase receipt is made, changed,
// saved, read again, edited and voided, and the stock and moving-average cost follow each step.

#include "bills/engine/average_cost_fixture.h"

#include "bills/editing/bill_editor.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "yes_feedback.h"
#include "core/globals.h"
#include "core/progress.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"
#include "platform/sys/runtime.h"

#include <QCoreApplication>

#include <functional>

namespace {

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
        gdicUserPerm = savedPerms;
        ui::SetFeedback(nullptr);
        AverageCostTest::TearDown();
    }

    // The rights of command kCommand are `permString` (one character per operation, "A" allows
    // it), and the editor's commands run under that command.
    void allow(BillEditor &editor, const char *permString)
    {
        gdicUserPerm.Clear();
        clsPerm perm;
        perm.UserID = glngPermUserID;
        perm.MsgID = kCommand;
        perm.PermString = QLatin1String(permString);
        gdicUserPerm.Set(perm.Key(), perm);
        editor.SetMsgID(kCommand);
    }
    static constexpr int kCommand = 9071;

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

    // A stored purchase order from the supplier with these lines (their prices aside); its number.
    QString storedOrder(std::initializer_list<Line> lines)
    {
        BillEditor order;
        if (!order.OpenKind(1) || !order.NewBill().Done) {
            ADD_FAILURE() << "no purchase order";
            return {};
        }
        order.EditHeader([](clsOrder &o) {
            o.CustomerCode = QStringLiteral("V001");
            o.Vender = QStringLiteral("供应商甲");
        });
        for (const Line &l : lines) {
            expectDone(order.AddLineByCode(QLatin1String(l.goods)));
            expectDone(order.SetLineQuantity(order.Document().LineCount() - 1, l.quantity));
        }
        expectDone(order.Save());
        return order.Document().Header().Code;
    }

    static void expectDone(const BillEditResult &result)
    {
        EXPECT_TRUE(result.Done) << result.Notice.Text.toStdString();
    }

    // `result` done or not, with `message` in what it says (nothing said for an empty one).
    static void expectResult(const BillEditResult &result, bool done, const char16_t *message)
    {
        EXPECT_EQ(result.Done, done);
        const QString text = QString::fromUtf16(message);
        EXPECT_TRUE(text.isEmpty() ? result.Notice.Text.isEmpty() : result.Notice.Text.contains(text))
            << result.Notice.Text.toStdString();
    }

    double stock(const QString &goods)
    {
        return db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = 'W' AND CLCode = ?"), {goods})
            .toDouble();
    }

    YesFeedback feedback;
    const vb::OrderedDict<clsPerm> savedPerms = gdicUserPerm;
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

// Under average costing a receipt with a later stock bill keeps its stored lines: an edit stores
// its header alone and says so; under fixed costing, or once the later bill is gone, the edit
// stores its lines as well.
TEST_P(BillEditorTest, AnEditBehindALaterStockBillStoresItsHeaderAlone)
{
    const struct
    {
        int calcType;
        bool headerOnly;
    } cases[] = {{1, true}, {0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.calcType);
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
        glngGoodsPriceCalcType = 1;
        BillEditor first;
        fill(first, {{"A", 10, 3}});
        expectDone(first.Save());
        const QString code = first.Document().Header().Code;
        BillEditor later;
        fill(later, {{"B", 1, 1}});
        expectDone(later.Save());
        const QString laterCode = later.Document().Header().Code;
        glngGoodsPriceCalcType = c.calcType;

        expectDone(first.SetLineQuantity(0, 30));
        ASSERT_TRUE(first.EditHeader([](clsOrder &o) { o.Remark = QStringLiteral("改过"); }));
        const BillEditResult saved = first.Save();
        expectDone(saved);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {code}).toString(),
                  QStringLiteral("改过"));
        const double kept = c.headerOnly ? 10 : 30;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), kept);
        EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT SUM(Amount) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code})
                             .toDouble(),
                         kept);
        // The header's total is that of the lines it keeps, and so is the document.
        EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalPrice FROM JXC_IOCK WHERE Code = ?"), {code}).toDouble(),
                         kept * 3);
        ASSERT_EQ(first.Document().LineCount(), 1);
        EXPECT_DOUBLE_EQ(first.Document().Line(0)->Amount(), kept);
        if (c.headerOnly) {
            EXPECT_TRUE(saved.Notice.Text.startsWith(QStringLiteral("已保存主表部分内容，商品出入库信息无法保存！\n")))
                << saved.Notice.Text.toStdString();
            EXPECT_TRUE(saved.Notice.Text.contains(laterCode));
            EXPECT_EQ(saved.Notice.Style & 0x70, ui::vbExclamation);
        } else {
            EXPECT_EQ(saved.Notice.Text, QStringLiteral("保存或修改单据成功！"));
        }
        EXPECT_EQ(first.Document().State(), BillState::Stored);
    }

    // The later bill gone, the lines are stored again.
    glngGoodsPriceCalcType = 1;
    BillEditor editor;
    fill(editor, {{"A", 2, 3}});
    expectDone(editor.Save());
    BillEditor last;
    fill(last, {{"B", 1, 1}});
    expectDone(last.Save());
    BillEditor stale;
    ASSERT_TRUE(stale.OpenKind(kPurchaseReceipt));
    expectDone(stale.Load(editor.Document().Header().Code));
    expectDone(editor.SetLineQuantity(0, 4));
    EXPECT_TRUE(editor.Save().Notice.Text.startsWith(QStringLiteral("已保存主表部分内容")));
    // A second workstation that read the bill before that header was stored cannot store its own.
    ASSERT_TRUE(stale.EditHeader([](clsOrder &o) { o.Remark = QStringLiteral("旧的"); }));
    const BillEditResult refused = stale.Save();
    EXPECT_FALSE(refused.Done);
    EXPECT_TRUE(refused.Notice.Text.startsWith(QStringLiteral("保存失败"))) << refused.Notice.Text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Remark = '旧的'")), 0);
    expectDone(last.Delete());
    expectDone(editor.SetLineQuantity(0, 4));
    const BillEditResult again = editor.Save();
    expectDone(again);
    EXPECT_EQ(again.Notice.Text, QStringLiteral("保存或修改单据成功！"));
    EXPECT_DOUBLE_EQ(editor.Document().Line(0)->Amount(), 4);
}

// An executed bill is neither edited nor deleted, each refusal telling how to go on; it can be voided.
TEST_P(BillEditorTest, AnExecutedBillTellsHowToChangeOrDeleteIt)
{
    BillEditor editor;
    fill(editor, {{"A", 2, 3}});
    expectDone(editor.Save());
    expectDone(editor.SetExecuted(1));
    const struct
    {
        const char *name;
        std::function<BillEditResult()> command;
        const char16_t *refusal;
    } cases[] = {
        {"edit", [&] { return editor.Save(); }, u"该单据已经执行，无法修改或删除，请先点击【操作】-【反执行】！\n"},
        {"delete", [&] { return editor.Delete(); }, u"该单据已经执行，无法修改或删除，请先反执行！\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BillEditResult r = c.command();
        EXPECT_FALSE(r.Done);
        EXPECT_EQ(r.Notice.Text, QString::fromUtf16(c.refusal));
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 2);
    }
    expectDone(editor.Void());
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 0);
}

// The line check before a save shows its progress: its text, then each line's share, then off.
TEST_P(BillEditorTest, TheLineCheckShowsItsProgress)
{
    struct Recorder : Progress::Display
    {
        QStringList calls;
        void SetProgressOn(const QString &text) override { calls << QStringLiteral("on ") + text; }
        void SetProgressValue(int value) override { calls << QString::number(value); }
        void SetProgressStep(int) override {}
        int GetProgressValue() const override { return 0; }
        void SetProgressOff(const QString &) override { calls << QStringLiteral("off"); }
    } recorder;
    Progress::Register(&recorder);
    BillEditor editor;
    fill(editor, {{"A", 1, 1}, {"B", 2, 1}, {"C", 3, 1}});
    const BillEditResult saved = editor.Save();
    Progress::Unregister(&recorder);
    expectDone(saved);
    const qsizetype at = recorder.calls.indexOf(QStringLiteral("on 开始检验数据！"));
    ASSERT_GE(at, 0) << recorder.calls.join(u',').toStdString();
    EXPECT_EQ(recorder.calls.mid(at, 5), QStringList({QStringLiteral("on 开始检验数据！"), QStringLiteral("33"),
                                                      QStringLiteral("66"), QStringLiteral("100"), QStringLiteral("off")}));
}

// Outgoing lines are checked against their stock whatever the stock reminder says: a limit warns
// (the line is marked) and the bill is stored; negative stock, where it is not allowed, is
// refused, with the reminder before the save, without it by the save, each saying why.
TEST_P(BillEditorTest, OutgoingLinesAreCheckedWhateverTheReminderSays)
{
    const int savedTip = glngAutoCKTip, savedZero = glngAllowZeroKC;
    {
        BillEditor receipt;
        fill(receipt, {{"A", 100, 3}});
        expectDone(receipt.Save());
    }
    exec(QStringLiteral("UPDATE JXC_CKCJB SET DownAmount = 99 WHERE CLCode = 'A'"));
    const struct
    {
        int reminder;
        int allowNegative;
        double quantity;
        bool done;
        const char16_t *said;
    } cases[] = {
        {1, 1, 2, true, u"中下限是99"},
        {0, 1, 2, true, u"中下限是99"},
        {1, 0, 500, false, u"将出现负库存"},
        {0, 0, 500, false, u"将出现负库存"},
    };
    double left = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.reminder << "/" << c.quantity);
        glngAutoCKTip = c.reminder;
        glngAllowZeroKC = c.allowNegative;
        BillEditor issue;
        ASSERT_TRUE(issue.OpenKind(41));
        ASSERT_TRUE(issue.NewBill().Done);
        ASSERT_TRUE(issue.EditHeader([](clsOrder &o) { o.OutCK = QStringLiteral("W"); }));
        expectDone(issue.AddLineByCode(QStringLiteral("A")));
        expectDone(issue.SetLineQuantity(0, c.quantity));
        feedback.Clear();
        const BillEditResult saved = issue.Save();
        EXPECT_EQ(saved.Done, c.done) << saved.Notice.Text.toStdString();
        QStringList said;
        for (const ui::Notice &n : feedback.Notices())
            said << n.Text;
        EXPECT_TRUE(said.join(u'|').contains(QString::fromUtf16(c.said))) << said.join(u'|').toStdString();
        if (c.done) {
            left -= c.quantity;
            EXPECT_EQ(issue.Document().Line(0)->KCFlag, -1);
        }
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), left);
    }
    glngAutoCKTip = savedTip;
    glngAllowZeroKC = savedZero;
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

// Stepping through the kind's stored bills by ID, the save offered before leaving a changed
// bill, and the execution and reference flags with their refusals.
TEST_P(BillEditorTest, NavigationAndFlagsOnTheStoredBills)
{
    QStringList codes;
    for (double quantity : {1.0, 2.0, 3.0}) {
        BillEditor maker;
        fill(maker, {{"A", quantity, 2}});
        expectDone(maker.Save());
        codes << maker.Document().Header().Code;
    }
    BillEditor editor;
    ASSERT_TRUE(editor.OpenKind(kPurchaseReceipt));
    const struct
    {
        int direction;
        int shown; // index into codes, -1 for a refusal that keeps the bill shown
        const char *refusal;
    } steps[] = {{2, 0, ""}, {2, 1, ""}, {3, 2, ""}, {2, -1, "已经是最后项了"}, {1, 1, ""},
                 {0, 0, ""}, {1, -1, "已经是最前项了"}};
    QString shown;
    for (const auto &step : steps) {
        const BillEditResult r = editor.Navigate(step.direction);
        EXPECT_EQ(r.Done, step.shown >= 0) << step.direction;
        EXPECT_EQ(r.Notice.Text.toStdString(), step.refusal);
        if (step.shown >= 0)
            shown = codes[step.shown];
        EXPECT_EQ(editor.Document().Header().Code, shown) << step.direction << " stays on the bill shown when refused";
    }
    EXPECT_EQ(editor.Document().LineCount(), 1);

    // A changed bill is saved first (the feedback answers Yes), then left.
    expectDone(editor.Navigate(3));
    expectDone(editor.SetLineQuantity(0, 5));
    feedback.Clear();
    expectDone(editor.Navigate(0));
    ASSERT_FALSE(feedback.Notices().isEmpty());
    EXPECT_EQ(feedback.Notices().first().Text, QStringLiteral("单据已经改变，是否保存新单据?"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 1 + 2 + 5);
    EXPECT_EQ(editor.Document().Header().Code, codes[0]);

    // A view's input refused stops a save before anything is stored.
    editor.SetCollector([](BillDocument &, BillEditResult &result) {
        result = BillEditResult::Refused(QStringLiteral("必填项为空"));
        return false;
    });
    expectDone(editor.SetLineQuantity(0, 9));
    EXPECT_EQ(editor.Save().Notice.Text, QStringLiteral("必填项为空"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 8);
    editor.SetCollector(nullptr);
    expectDone(editor.Load(codes[2]));

    BillEditor stale;
    ASSERT_TRUE(stale.OpenKind(kPurchaseReceipt));
    expectDone(stale.Load(codes[2]));
    const auto flags = [&] {
        return db().Scalar(QStringLiteral("SELECT COALESCE(FlagE, 0) * 10 + COALESCE(FlagF, 0) FROM JXC_IOCK WHERE Code = ?"),
                           {codes[2]})
            .toInt();
    };
    const struct
    {
        bool executed; // else the reference flag
        int flag;
        const char *notice;
        bool done;
        int stored;
    } writes[] = {{true, 1, "单据执行成功！", true, 10},
                  {true, 1, "已经执行不能再执行！", false, 10},
                  {false, 1, "单据引用成功！", true, 11},
                  {false, 1, "已经引用不能再引用！", false, 11},
                  {true, 0, "单据反执行成功！", true, 1},
                  {false, 0, "单据反引用成功！", true, 0}};
    for (const auto &w : writes) {
        const BillEditResult r = w.executed ? editor.SetExecuted(w.flag) : editor.SetReferenced(w.flag);
        EXPECT_EQ(r.Done, w.done) << w.notice;
        EXPECT_EQ(r.Notice.Text.toStdString(), w.notice);
        EXPECT_EQ(flags(), w.stored) << w.notice;
    }
    // The editor that read the bill before those writes is refused and keeps its flag.
    const BillEditResult late = stale.SetExecuted(1);
    EXPECT_FALSE(late.Done);
    EXPECT_TRUE(late.Notice.Text.endsWith(QStringLiteral("请重新打开后再修改！"))) << late.Notice.Text.toStdString();
    EXPECT_EQ(stale.Document().Header().FlagE, 0);
    EXPECT_EQ(flags(), 0);

    // Nothing comes after a new bill, and a new bill has no flags to write.
    expectDone(editor.NewBill());
    const BillEditResult none = editor.Navigate(2);
    EXPECT_FALSE(none.Done);
    EXPECT_TRUE(none.Notice.Text.isEmpty());
    EXPECT_FALSE(editor.SetExecuted(1).Done);
    EXPECT_EQ(editor.Document().Header().ID, 0);
}

// Lines taken from source bills: the open lines of a purchase order as new receipt lines, and a
// receipt's open amount as a payment's settlement line.
TEST_P(BillEditorTest, SourceBillsGiveNewLinesOfTheBillBeingEntered)
{
    const QString po = storedOrder({{"A", 5, 2}, {"B", 3, 4}});

    BillEditor receipt;
    fill(receipt, {});
    const QString code = receipt.Document().Header().Code;
    const MtlLines lines = receipt.SourceGoodsLines(po, 1, 0, -5);
    ASSERT_EQ(lines.size(), 2u);
    const struct
    {
        const char *goods;
        double open;
    } expected[] = {{"A", 5}, {"B", 3}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const clsMtl &line = *lines[i];
        EXPECT_EQ(line.Code, QLatin1String(expected[i].goods));
        EXPECT_DOUBLE_EQ(line.Amount(), expected[i].open);
        EXPECT_DOUBLE_EQ(line.UnAmountExec, expected[i].open);
        EXPECT_DOUBLE_EQ(line.AmountExec, 0);
        EXPECT_EQ(line.RelBillCode, po);
        EXPECT_EQ(line.RelOrderType, 1);
        EXPECT_EQ(line.BillCode, code);
        EXPECT_LT(line.ID, -5) << "a temporary ID below the bill's own";
    }
    EXPECT_NE(lines[0]->ID, lines[1]->ID);
    EXPECT_EQ(receipt.Document().LineCount(), 0) << "the lines are not in the bill until taken";
    const qint64 second =
        db().Scalar(QStringLiteral("SELECT ID FROM JXC_OrderCJB WHERE BillCode = ? AND CLCode = 'B'"), {po}).toLongLong();
    const MtlLines one = receipt.SourceGoodsLines(po, 1, second, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->Code, QStringLiteral("B"));

    // A stored receipt of 20 into a payment: open 20, the amount of this payment left empty.
    BillEditor stored;
    fill(stored, {{"A", 4, 5}});
    expectDone(stored.Save());
    BillEditor pay;
    ASSERT_TRUE(pay.OpenKind(71));
    ASSERT_TRUE(pay.NewBill().Done);
    const KeyedLines fees = pay.SourceFeeLines(stored.Document().Header().Code, 31);
    ASSERT_EQ(fees.size(), 1u);
    EXPECT_EQ(fees[0].Text(u"RelBillCode"), stored.Document().Header().Code);
    EXPECT_DOUBLE_EQ(vb::Val(fees[0].Text(u"WSFMoney")), 20);
    EXPECT_TRUE(fees[0].Text(u"BCSFMoney").isEmpty());
    ASSERT_TRUE(fees[0].Fee);
    EXPECT_EQ(fees[0].Fee->RelOrderType, 31);
    EXPECT_DOUBLE_EQ(fees[0].Fee->WSFMoney, 20);
    EXPECT_EQ(fees[0].Fee->BillCode, pay.Document().Header().Code);
    EXPECT_TRUE(pay.SourceFeeLines(QStringLiteral("NOPE"), 31).empty());
}

TEST_P(BillEditorTest, SourceBillsAreTakenOnceByTheEditorsRules)
{
    const QString po = storedOrder({{"A", 1, 0}, {"B", 1, 0}});
    const qint64 lineB =
        db().Scalar(QStringLiteral("SELECT ID FROM JXC_OrderCJB WHERE BillCode = ? AND CLCode = 'B'"), {po}).toLongLong();

    // A receipt of goods C with the empty line left for typing; every source line goes before it.
    BillEditor receipt;
    fill(receipt, {{"C", 1, 1}});
    expectDone(receipt.InsertBlankLine());
    ASSERT_FALSE(receipt.Document().Header().HasRelOrder);
    const auto codes = [&] {
        QStringList list;
        for (const auto &line : receipt.Document().GoodsLines())
            list << line->Code + QLatin1Char('|') + line->RelBillCode;
        return list;
    };
    const struct
    {
        const char *what;
        std::function<BillEditResult()> command;
        bool done;
        const char16_t *message;
        QStringList lines;
    } cases[] = {
        {"the open lines of the order", [&] { return receipt.TakeSourceLines(po, 1); }, true, u"",
         {"C|", "A|" + po, "B|" + po, "|"}},
        {"the same order again", [&] { return receipt.TakeSourceLines(po, 1); }, false, u"不能重复引用单据！",
         {"C|", "A|" + po, "B|" + po, "|"}},
        {"a line of goods on the bill already", [&] { return receipt.TakeSourceLines(po, 1, QStringLiteral("B"), lineB); },
         false, u"不能重复引用商品资料！", {"C|", "A|" + po, "B|" + po, "|"}},
        {"that line once its goods left the bill", [&] {
             expectDone(receipt.RemoveLine(2));
             return receipt.TakeSourceLines(po, 1, QStringLiteral("B"), lineB);
         },
         true, u"", {"C|", "A|" + po, "B|" + po, "|"}},
        {"a production line", [&] { return receipt.TakeProductionLine(QStringLiteral("A"), 2, QStringLiteral("MO-1"), 4701); },
         true, u"", {"C|", "A|" + po, "B|" + po, "A|MO-1", "|"}},
        {"a production line of no goods",
         [&] { return receipt.TakeProductionLine(QStringLiteral("ZZ"), 2, QStringLiteral("MO-2"), 4701); }, false, u"",
         {"C|", "A|" + po, "B|" + po, "A|MO-1", "|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectResult(c.command(), c.done, c.message);
        EXPECT_EQ(codes(), c.lines);
    }
    const BillDocument &doc = receipt.Document();
    EXPECT_TRUE(doc.Header().HasRelOrder);
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_DOUBLE_EQ(doc.Line(3)->Amount(), 2);
    // Temporary IDs below the receipt's own line (-1), none twice, each new.
    QList<qint64> ids;
    for (int i = 1; i <= 3; ++i) {
        const auto line = doc.Line(i);
        EXPECT_LT(line->ID, -1);
        EXPECT_FALSE(ids.contains(line->ID));
        EXPECT_FALSE(line->IsSaved);
        EXPECT_EQ(line->BillCode, doc.Header().Code);
        ids << line->ID;
    }

    // A stored receipt into a payment: its settlement line once.
    BillEditor storedReceipt;
    fill(storedReceipt, {{"A", 4, 5}});
    expectDone(storedReceipt.Save());
    const QString stored = storedReceipt.Document().Header().Code;
    BillEditor pay;
    ASSERT_TRUE(pay.OpenKind(71));
    ASSERT_TRUE(pay.NewBill().Done);
    expectResult(pay.TakeSourceFeeLines(stored, 31), true, u"");
    expectResult(pay.TakeSourceFeeLines(stored, 31), false, u"不能重复引用单据！");
    ASSERT_EQ(pay.Document().FeeLines().size(), 1u);
    EXPECT_EQ(pay.Document().FeeLines()[0].Text(u"RelBillCode"), stored);
    EXPECT_TRUE(pay.Document().IsChanged());
    // A goods bill keeps no settlement lines; a payment no goods lines.
    expectResult(receipt.TakeSourceFeeLines(stored, 31), false, u"此类单据没有费用或凭证明细！");
    expectResult(pay.TakeSourceLines(po, 1), false, u"此类单据没有商品明细！");
}

TEST_P(BillEditorTest, APartnerCodeFillsTheHeaderOrIsRefused)
{
    exec(QStringLiteral("UPDATE Pub_Vender SET HomeAddress = '南街2号' WHERE ID = 1"));
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name, HomeAddress, YHAgio) "
                        "VALUES (1, 'C001', '客户乙', '北街1号', 0.9)"));
    struct Case
    {
        bool customer;
        const char *code;
        bool done;
        const char16_t *message; // the refusal, "" when taken
        const char16_t *code_;   // the header afterwards: partner code, name, address, discount
        const char16_t *name;
        const char16_t *address;
        double agio;
    };
    const Case cases[] = {
        {false, " V001 ", true, u"", u"V001", u"供应商甲", u"南街2号", 1},
        {true, "C001", true, u"", u"C001", u"客户乙", u"北街1号", 0.9},
        // A supplier's code is no customer's, and an unknown code changes nothing.
        {true, "V001", false, u"没有编号为【V001】的客户，请检查编号，或点击“…”选择客户。", u"K0", u"旧名", u"旧址", 1},
        {false, "X9", false, u"没有编号为【X9】的供应商，请检查编号，或点击“…”选择供应商。", u"K0", u"旧名", u"旧址", 1},
        {true, "  ", true, u"", u"K0", u"旧名", u"旧址", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        BillEditor editor;
        ASSERT_TRUE(editor.OpenKind(kPurchaseReceipt));
        ASSERT_TRUE(editor.NewBill().Done);
        ASSERT_TRUE(editor.EditHeader([](clsOrder &o) {
            o.CustomerCode = QStringLiteral("K0");
            o.Customer = o.Vender = QStringLiteral("旧名");
            o.JHAddress = QStringLiteral("旧址");
            o.Agio = 1;
        }));
        int headerShown = 0;
        QObject::connect(&editor, &BillEditor::headerChanged, [&] { ++headerShown; });
        const BillEditResult taken = editor.TakePartnerByCode(c.customer, QLatin1String(c.code));
        EXPECT_EQ(taken.Done, c.done);
        EXPECT_EQ(taken.Notice.Text, QString::fromUtf16(c.message));
        const clsOrder &o = editor.Document().Header();
        EXPECT_EQ(o.CustomerCode, QString::fromUtf16(c.code_));
        EXPECT_EQ(c.customer ? o.Customer : o.Vender, QString::fromUtf16(c.name));
        EXPECT_EQ(o.JHAddress, QString::fromUtf16(c.address));
        EXPECT_DOUBLE_EQ(o.Agio, c.agio);
        EXPECT_EQ(headerShown, c.done && QString::fromLatin1(c.code).trimmed().size() > 0 ? 1 : 0);
    }
}

TEST_P(BillEditorTest, AScannedCodeGivesItsGoodsAndQuantity)
{
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6901' WHERE Code = 'A'"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice, SalePrice) VALUES (10, '01234', '秤品', 2, 2)"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice, SalePrice) VALUES (11, '01235', '无价品', 0, 0)"));
    BillEditor editor;
    ASSERT_TRUE(editor.OpenKind(kPurchaseReceipt));
    struct Case
    {
        const char *mode; // the scale barcode layout ("" the default)
        const char *code;
        double quantity;
        bool done;
        const char16_t *message;
        const char *goods; // the goods, its quantity and barcode when found
        double amount;
        const char *barCode;
    };
    const Case cases[] = {
        {"", "6901", 2, true, u"", "A", 2, "6901"},
        // Flag, goods code, weight in hundredths, check digit.
        {"", "2101234012505", 1, true, u"", "01234", 12.5, "2101234012505"},
        // Flag, goods code, money in hundredths: the quantity the money buys.
        {"FFWWWWWEEEEEC", "2101234003005", 1, true, u"", "01234", 1.5, "2101234003005"},
        {"FFWWWWWEEEEEC", "2101235003005", 1, false, u"条码[2101235003005]的商品没有单价，无法换算数量！", "", 0, ""},
        {"", "999", 1, false, u"条码[999]没有对应的商品！", "", 0, ""},
        {"", "", 1, false, u"", "", 0, ""},
    };
    const QString savedMode = gstrBarCodeMode;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        gstrBarCodeMode = QLatin1String(c.mode);
        clsMtl goods;
        const BillEditResult found = editor.ScannedGoods(QLatin1String(c.code), c.quantity, goods);
        EXPECT_EQ(found.Done, c.done);
        EXPECT_EQ(found.Notice.Text, QString::fromUtf16(c.message));
        if (!c.done)
            continue;
        EXPECT_EQ(goods.Code, QLatin1String(c.goods));
        EXPECT_DOUBLE_EQ(goods.Amount(), c.amount);
        EXPECT_EQ(goods.BarCode, QLatin1String(c.barCode));
    }
    gstrBarCodeMode = savedMode;
}

TEST_P(BillEditorTest, LineCommandsActOnTheDocument)
{
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6901' WHERE Code = 'A'"));
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6902' WHERE Code = 'B'"));
    BillEditor editor;
    fill(editor, {{"C", 1, 7}});
    int linesShown = 0;
    QObject::connect(&editor, &BillEditor::linesChanged, [&] { ++linesShown; });

    // Scanning: a new code adds its goods as the last line, the same code again counts it up.
    struct Scan
    {
        const char *code;
        double quantity;
        bool done;
        const char16_t *message;
        int row;
        int lines;
    };
    const Scan scans[] = {
        {"6901", 2, true, u"", 1, 2},
        {"6902", 1, true, u"", 2, 3},
        {"6901", 3, true, u"", 1, 3},
        {"999", 1, false, u"条码[999]没有对应的商品！", -1, 3},
    };
    for (const Scan &s : scans) {
        SCOPED_TRACE(s.code);
        int row = -1;
        const BillEditResult taken = editor.TakeScanned(QLatin1String(s.code), s.quantity, &row);
        EXPECT_EQ(taken.Done, s.done);
        EXPECT_EQ(taken.Notice.Text, QString::fromUtf16(s.message));
        EXPECT_EQ(row, s.row);
        EXPECT_EQ(editor.Document().LineCount(), s.lines);
    }
    ASSERT_EQ(editor.Document().LineCount(), 3);
    EXPECT_EQ(editor.Document().Line(1)->Code, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(editor.Document().Line(1)->Amount(), 5);
    EXPECT_DOUBLE_EQ(editor.Document().Header().TotalPrice,
                     7 + editor.Document().Line(1)->SumP() + editor.Document().Line(2)->SumP());
    EXPECT_EQ(linesShown, 3);

    // A blank line goes where it is put; several lines go at once, whatever order they are named in.
    expectDone(editor.InsertBlankLine(1));
    ASSERT_EQ(editor.Document().LineCount(), 4);
    EXPECT_TRUE(editor.Document().Line(1)->Code.isEmpty());
    EXPECT_EQ(editor.Document().Line(2)->Code, QStringLiteral("A"));
    expectDone(editor.RemoveLines({2, 1, 2}));
    ASSERT_EQ(editor.Document().LineCount(), 2);
    EXPECT_EQ(editor.Document().Line(0)->Code, QStringLiteral("C"));
    EXPECT_EQ(editor.Document().Line(1)->Code, QStringLiteral("B"));
    EXPECT_FALSE(editor.RemoveLines({0, 5}).Done) << "a line that is not there keeps them all";
    EXPECT_EQ(editor.Document().LineCount(), 2);
    // A refused confirmation takes none; then they go.
    EXPECT_FALSE(editor.RemoveLines({1}, [] { return false; }).Done);
    EXPECT_EQ(editor.Document().LineCount(), 2);

    // A scanned goods put at a place: an empty line there takes it, another line moves down.
    expectDone(editor.InsertBlankLine(1));
    int row = -1;
    expectDone(editor.TakeScanned(QStringLiteral("6901"), 2, &row, 1));
    EXPECT_EQ(row, 1);
    ASSERT_EQ(editor.Document().LineCount(), 3);
    EXPECT_EQ(editor.Document().Line(1)->Code, QStringLiteral("A"));
    EXPECT_EQ(editor.Document().Line(2)->Code, QStringLiteral("B"));
    expectDone(editor.RemoveLines({1}, [] { return true; }));
    expectDone(editor.TakeScanned(QStringLiteral("6901"), 2, &row, 0));
    EXPECT_EQ(row, 0);
    ASSERT_EQ(editor.Document().LineCount(), 3);
    EXPECT_EQ(editor.Document().Line(1)->Code, QStringLiteral("C"));

    // What is saved is what the commands left.
    expectDone(editor.Save());
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 1);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 2);
}

// A line's quantity follows the per-unit codes handed in: the first line of each goods named
// counts the units of its codes (goods codes exact, with case); a goods without a line or without
// codes, and a bill that takes no changes, behave as the rows say.
TEST_P(BillEditorTest, ALineCountsTheUnitsOfItsCodes)
{
    BillEditor editor;
    fill(editor, {{"A", 9, 11}, {"B", 1, 2}, {"A", 5, 1}});
    const auto code = [](const char *goods, const char *antiCode, double units) {
        return mdlJxc::AntiCodeRow{QLatin1String(goods), QString(), QLatin1String(antiCode), units};
    };
    const mdlJxc::AntiCodeRows three{code("A", "F1", 1), code("A", "F2", 3), code("a", "F3", 1), code("C", "F4", 7)};
    struct Case
    {
        const char *what;
        mdlJxc::AntiCodeRows codes;
        QStringList goods;
        int row;
        double a, b, secondA;
    };
    const Case cases[] = {
        {"the first line of A sums its codes", three, {"A"}, 0, 4, 1, 5},
        {"goods without a line change none", three, {"C", "x"}, -1, 4, 1, 5},
        {"a code of no units counts none", {code("A", "F1", 1), code("A", "F2", 0)}, {"A"}, 0, 1, 1, 5},
        {"a goods whose codes all went counts 0", {code("A", "F1", 2)}, {"B", "A"}, 0, 2, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int row = -2;
        expectDone(editor.CountLinesByCodes(c.codes, c.goods, &row));
        EXPECT_EQ(row, c.row);
        const BillDocument &doc = editor.Document();
        ASSERT_EQ(doc.LineCount(), 3);
        EXPECT_DOUBLE_EQ(doc.Line(0)->Amount(), c.a);
        EXPECT_DOUBLE_EQ(doc.Line(1)->Amount(), c.b);
        EXPECT_DOUBLE_EQ(doc.Line(2)->Amount(), c.secondA);
        EXPECT_DOUBLE_EQ(doc.Line(0)->SumP(), c.a * 11);
        EXPECT_DOUBLE_EQ(doc.Header().TotalPrice, c.a * 11 + c.b * 2 + c.secondA);
        EXPECT_EQ(doc.CodeRows().size(), c.codes.size());
    }

    // The codes are stored with the bill; an audited bill takes no count.
    editor.SetKeepsCodes(true);
    const mdlJxc::AntiCodeRows kept = three + mdlJxc::AntiCodeRows{code("B", "F5", 2)};
    expectDone(editor.CountLinesByCodes(kept, {"A", "B"}));
    expectDone(editor.Save());
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 9);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 2);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJBAnti WHERE BillCode = ?"),
                          {editor.Document().Header().Code})
                  .toInt(),
              5);
    expectDone(editor.Audit(1));
    int row = -2;
    EXPECT_FALSE(editor.CountLinesByCodes({code("A", "F1", 8)}, {"A"}, &row).Done);
    EXPECT_EQ(row, -1);
    EXPECT_DOUBLE_EQ(editor.Document().Line(0)->Amount(), 4);
    EXPECT_EQ(editor.Document().CodeRows().size(), kept.size());
}

// Goods handed in from outside the lines (the goods window, the quick input, a bill of materials,
// a batch number) become lines by the editor's rules; an audited bill takes none of them.
TEST_P(BillEditorTest, GoodsHandedInBecomeLinesByTheEditorsRules)
{
    exec(QStringLiteral("UPDATE Pub_CJB SET CostPrice = 6, SalePrice = 11, Price1 = 10, Price2 = 9, AgioFlag = 1 "
                        "WHERE Code = 'A'"));
    exec(QStringLiteral("UPDATE Pub_CJB SET CostPrice = 4, SalePrice = 8, AgioFlag = 0 WHERE Code = 'B'"));
    exec(QStringLiteral("INSERT INTO SC_BOM (ID, ParentCode, Code, OrderNo, Amount) VALUES (1, 'P', 'A', 1, 2)"));
    exec(QStringLiteral("INSERT INTO SC_BOM (ID, ParentCode, Code, OrderNo, Amount) VALUES (2, 'P', 'B', 2, 1)"));
    // The goods as the goods window hands them over: with the goods' own ID and prices.
    const auto goods = [](const char *code, int id, double cost, double sale, double quantity) {
        clsMtl g;
        g.ID = id;
        g.Code = QLatin1String(code);
        g.name = QLatin1String(code);
        g.CostPrice = cost;
        g.SalePrice = sale;
        g.Price1 = 10;
        g.SetAmount(quantity);
        return g;
    };
    clsMtl batched = goods("A", 1, 6, 11, 5);
    batched.PiHao = QStringLiteral("20260001");
    clsMtl product = goods("P", 9, 0, 0, 2);

    BillEditor editor;
    fill(editor, {{"C", 1, 7}});
    struct Case
    {
        const char *what;
        std::function<BillEditResult(int *row)> command;
        bool done;
        const char16_t *message;
        int row;
        QStringList codes; // the goods of the lines afterwards
    };
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
    const Case cases[] = {
        {"after the first line", [&](int *row) { return editor.TakeGoods(1, goods("A", 1, 6, 11, 2), true, row); }, true,
         u"", 1, {C, A}},
        {"the same goods without a new row adds nothing",
         [&](int *row) { return editor.TakeGoods(0, goods("A", 1, 6, 11, 2), false, row); }, true, u"", -1, {C, A}},
        {"the same goods on a new row", [&](int *row) { return editor.TakeGoods(-1, batched, true, row); }, true, u"", 2,
         {C, A, A}},
        {"replaced", [&](int *row) { *row = 1; return editor.ReplaceGoods(1, goods("B", 2, 4, 8, 3)); }, true, u"", 1,
         {C, B, A}},
        {"nothing to replace", [&](int *) { return editor.ReplaceGoods(7, goods("B", 2, 4, 8, 3)); }, false,
         u"没有可供替换的行！", -1, {C, B, A}},
        {"typed into the quick input", [&](int *row) { return editor.TakeTypedGoods(QStringLiteral(" C "), 3, 8, QString(), 0, row); },
         true, u"", 0, {C, C, B, A}},
        {"typed code of no goods", [&](int *row) { return editor.TakeTypedGoods(QStringLiteral("NOPE"), 1, 1, QString(), 0, row); },
         false, u"商品编码[NOPE]没有对应的商品！", -1, {C, C, B, A}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int row = -1;
        const BillEditResult r = c.command(&row);
        EXPECT_EQ(r.Done, c.done);
        EXPECT_EQ(r.Notice.Text, QString::fromUtf16(c.message));
        EXPECT_EQ(row, c.row);
        QStringList codes;
        for (const auto &line : editor.Document().GoodsLines())
            codes << line->Code;
        EXPECT_EQ(codes, c.codes);
    }
    const BillDocument &doc = editor.Document();
    // A receipt starts at the cost price, without discount whatever the goods' flag, as a new line.
    const auto typed = doc.Line(0), replaced = doc.Line(2), taken = doc.Line(3);
    EXPECT_DOUBLE_EQ(taken->OriginPrice(), 6);
    EXPECT_DOUBLE_EQ(taken->Agio(), 1);
    EXPECT_EQ(taken->AgioFlag, 1);
    EXPECT_EQ(taken->ID, -1);
    EXPECT_EQ(taken->PiHao, QStringLiteral("20260001"));
    EXPECT_EQ(replaced->ID, -1) << "not the goods' own ID";
    EXPECT_DOUBLE_EQ(replaced->OriginPrice(), 4);
    EXPECT_DOUBLE_EQ(typed->Amount(), 3);
    EXPECT_DOUBLE_EQ(typed->OriginPrice(), 8);
    EXPECT_DOUBLE_EQ(doc.Header().TotalPrice, 7 + 3 * 8 + replaced->SumP() + taken->SumP());

    // A bill of materials: its components for the goods' quantity become the lines.
    const int shownBefore = doc.LineCount();
    expectDone(editor.ExpandGoods(goods("Q", 10, 0, 0, 1)));
    EXPECT_EQ(doc.LineCount(), shownBefore) << "goods without components leave the lines";
    expectDone(editor.ExpandGoods(product));
    ASSERT_EQ(doc.LineCount(), 2);
    EXPECT_EQ(doc.Line(0)->Code, A);
    EXPECT_DOUBLE_EQ(doc.Line(0)->Amount(), 4);
    EXPECT_EQ(doc.Line(1)->Code, B);
    EXPECT_DOUBLE_EQ(doc.Line(1)->Amount(), 2);
    EXPECT_LT(doc.Line(1)->ID, 0);
    // The batch goes in with the next save.
    expectDone(editor.TakeGoods(-1, batched));
    expectDone(editor.Save());
    EXPECT_DOUBLE_EQ(stock(A), 4 + 5);

    // An audited bill takes none of them.
    expectDone(editor.Audit(1));
    const QString locked = QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!");
    EXPECT_EQ(editor.TakeGoods(-1, goods("C", 3, 1, 1, 1)).Notice.Text, locked);
    EXPECT_EQ(editor.ReplaceGoods(0, goods("C", 3, 1, 1, 1)).Notice.Text, locked);
    EXPECT_EQ(editor.ExpandGoods(product).Notice.Text, locked);
    EXPECT_EQ(editor.TakeBatch(QStringLiteral("20260001"), {}).Notice.Text, locked);
    EXPECT_EQ(editor.TakeTypedGoods(C, 1, 1, QString()).Notice.Text, locked);
    EXPECT_EQ(doc.LineCount(), 3);

    // A sales issue: a scanned batch number gives the goods received under it, at the position
    // scanned before it, at the sale price the setting names; once only.
    BillEditor issue;
    ASSERT_TRUE(issue.OpenKind(41));
    ASSERT_TRUE(issue.NewBill().Done);
    int row = -1;
    glngDftPriceType = 1;
    expectDone(issue.TakeBatch(QStringLiteral("20260001"), QStringLiteral("A010203"), -1, &row));
    glngDftPriceType = 0;
    ASSERT_EQ(row, 0);
    const auto sold = issue.Document().Line(0);
    EXPECT_EQ(sold->Code, A);
    EXPECT_EQ(sold->PosCode, QStringLiteral("A010203"));
    EXPECT_DOUBLE_EQ(sold->OriginPrice(), 10);
    EXPECT_EQ(sold->ID, -1);
    const BillEditResult again = issue.TakeBatch(QStringLiteral("20260001"), {});
    EXPECT_FALSE(again.Done);
    EXPECT_TRUE(again.Notice.Text.isEmpty()) << "a batch on the bill already says nothing";
    EXPECT_EQ(issue.TakeBatch(QStringLiteral("20269999"), {}).Notice.Text, QStringLiteral("批号[20269999]没有入库记录！"));
    EXPECT_EQ(issue.Document().LineCount(), 1);

    // A stocktake counts a goods taken without a quantity at the stock of the header's warehouse.
    BillEditor count;
    ASSERT_TRUE(count.OpenKind(56));
    ASSERT_TRUE(count.NewBill().Done);
    ASSERT_TRUE(count.EditHeader([](clsOrder &o) { o.InCK = QStringLiteral("W"); }));
    expectDone(count.TakeGoods(-1, goods("A", 1, 6, 11, 0)));
    EXPECT_DOUBLE_EQ(count.Document().Line(0)->PDAmount, 9);
}

// Fee lines come, change and go by the editor's commands: where they are put, under every key of
// the layout with an empty fee of the bill, the totals following an edit and a removal; the
// rights of the line commands, an audited bill and a goods bill refuse them, the lines as they
// were.
TEST_P(BillEditorTest, FeeLineCommandsActOnTheDocument)
{
    constexpr int kPurchasePayment = 71;
    BillEditor editor;
    ASSERT_TRUE(editor.OpenKind(kPurchasePayment));
    ASSERT_TRUE(editor.NewBill().Done);
    ASSERT_TRUE(editor.EditHeader([](clsOrder &o) {
        o.CustomerCode = QStringLiteral("V001");
        o.Vender = QStringLiteral("供应商甲");
    }));
    KeyedLines given(2);
    given[0].Append(QStringLiteral("BCSFMoney"), QStringLiteral("50"));
    given[0].Append(QStringLiteral("Remark"), QStringLiteral("a"));
    given[1].Append(QStringLiteral("BCSFMoney"), QStringLiteral("25.5"));
    given[1].Append(QStringLiteral("Remark"), QStringLiteral("b"));
    expectDone(editor.SetFeeLines(given));
    const auto remarks = [&editor] {
        QStringList texts;
        for (const KeyedLine &line : editor.Document().FeeLines())
            texts << line.Text(u"Remark");
        return texts.join(QLatin1Char(','));
    };

    struct Step
    {
        const char *what;
        const char *permString;
        std::function<BillEditResult()> run;
        bool done;
        const char16_t *message;
        const char *remarks;
        double total;
    };
    const auto no = [] { return false; };
    const auto yes = [] { return true; };
    const auto pay = [](const char *money) {
        return [money](KeyedLine &line) { line.SetText(u"BCSFMoney", QLatin1String(money)); };
    };
    const Step steps[] = {
        {"an edit needs no right to add or delete", "AXAX", [&] { return editor.EditFeeLine(0, pay("60")); }, true, u"", "a,b", 85.5},
        {"an edit of a line not there", "AAAA", [&] { return editor.EditFeeLine(2, pay("1")); }, false, u"没有这一行！", "a,b", 85.5},
        {"after the first", "AAAA", [&] { return editor.InsertFeeLine(1); }, true, u"", "a,,b", 85.5},
        {"appended", "AAAA", [&] { return editor.InsertFeeLine(); }, true, u"", "a,,b,", 85.5},
        {"past the end appends", "AAAA", [&] { return editor.InsertFeeLine(9); }, true, u"", "a,,b,,", 85.5},
        {"several at once", "AAAA", [&] { return editor.RemoveFeeLines({4, 1, 4}); }, true, u"", "a,b,", 85.5},
        {"one not there keeps all", "AAAA", [&] { return editor.RemoveFeeLines({0, 7}); }, false, u"没有这一行！", "a,b,", 85.5},
        {"not confirmed", "AAAA", [&] { return editor.RemoveFeeLines({0}, no); }, false, u"", "a,b,", 85.5},
        {"no right to add", "AXAA", [&] { return editor.InsertFeeLine(0); }, false, u"没有对该操作的权限", "a,b,", 85.5},
        {"no right to delete", "AAAX", [&] { return editor.RemoveFeeLines({0}, yes); }, false, u"没有对该操作的权限", "a,b,", 85.5},
        {"confirmed, the totals follow", "AAAA", [&] { return editor.RemoveFeeLines({0, 2}, yes); }, true, u"", "b", 25.5},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        allow(editor, step.permString);
        const BillEditResult result = step.run();
        expectResult(result, step.done, step.message);
        EXPECT_EQ(remarks(), QLatin1String(step.remarks));
        EXPECT_DOUBLE_EQ(editor.Document().Header().TotalPrice, step.total);
        if (step.done && QByteArray(step.what).startsWith("after")) {
            const KeyedLine &blank = editor.Document().FeeLines().at(1);
            EXPECT_TRUE(blank.Has(u"RelBillCode")) << "every key of the layout is there";
            ASSERT_TRUE(blank.Fee);
            EXPECT_EQ(blank.Fee->BillCode, editor.Document().Header().Code);
        }
    }
    editor.SetMsgID(0);

    // An audited bill keeps its lines.
    expectDone(editor.Save());
    expectDone(editor.Audit(1));
    for (const BillEditResult &refused :
         {editor.InsertFeeLine(), editor.RemoveFeeLines({0}, yes), editor.EditFeeLine(0, pay("9"))}) {
        EXPECT_FALSE(refused.Done);
        EXPECT_EQ(refused.Notice.Text, QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!"));
    }
    EXPECT_EQ(editor.Document().FeeLines().size(), 1u);

    // A goods bill keeps no keyed lines.
    BillEditor receipt;
    fill(receipt, {{"A", 1, 2}});
    EXPECT_EQ(receipt.InsertFeeLine().Notice.Text, QStringLiteral("此类单据没有费用或凭证明细！"));
    EXPECT_FALSE(receipt.RemoveFeeLines({0}).Done);
    EXPECT_EQ(receipt.Document().LineCount(), 1);
}

// A stocktake counts the book stock of its warehouse: its lines come from the stock there and take
// the stock again after it moved, a count typed in making the difference; without a warehouse or
// the right to add lines nothing changes, nor on an audited bill or a bill of another kind.
TEST_P(BillEditorTest, AStocktakeTakesTheBookStockOfItsWarehouse)
{
    constexpr int kStocktake = 56;
    // The count takes the stock moved before the moment it runs.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    BillEditor receipt;
    fill(receipt, {{"A", 2, 3}, {"B", 5, 1}});
    ASSERT_TRUE(receipt.SetBillDate(before));
    expectDone(receipt.Save());

    BillEditor count;
    ASSERT_TRUE(count.OpenKind(kStocktake));
    ASSERT_TRUE(count.NewBill().Done);
    const auto counted = [&count] {
        QStringList out;
        for (const auto &line : count.Document().GoodsLines())
            out << line->Code + QLatin1Char('=') + vb::NumText(line->QMAmount) + QLatin1Char('/') + vb::NumText(line->PDAmount)
                       + QLatin1Char('/') + vb::NumText(line->Amount());
        return out.join(QLatin1Char(','));
    };
    const auto take = [&count] { return count.TakeStocktake(); };
    const auto refresh = [&count] { return count.RefreshBookStock(); };
    struct Step
    {
        const char *what;
        const char *warehouse;
        const char *permString;
        std::function<BillEditResult()> run;
        bool done;
        const char16_t *message;
        const char *lines;
    };
    const Step steps[] = {
        {"no warehouse", "", "AAAA", take, false, u"请选择要盘点的仓库！", ""},
        {"no warehouse to refresh", "", "AAAA", refresh, false, u"请选择要盘点的仓库！", ""},
        {"no right to add lines", "W", "AXAA", take, false, u"没有对该操作的权限", ""},
        {"counted at the book stock", "W", "AAAA", take, true, u"", "A=2/2/0,B=5/5/0"},
        {"a warehouse without stock", "V", "AAAA", take, true, u"", ""},
        {"the first again", "W", "AAAA", take, true, u"", "A=2/2/0,B=5/5/0"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        allow(count, step.permString);
        ASSERT_TRUE(count.EditHeader([&step](clsOrder &o) { o.InCK = QLatin1String(step.warehouse); }));
        const BillEditResult result = step.run();
        expectResult(result, step.done, step.message);
        EXPECT_EQ(counted(), QLatin1String(step.lines));
    }
    count.SetMsgID(0);

    // A count typed in, then stock moved: the book stock follows, the count stays.
    count.Document().Line(0)->PDAmount = 1;
    BillEditor more;
    fill(more, {{"A", 4, 3}});
    ASSERT_TRUE(more.SetBillDate(before));
    expectDone(more.Save());
    expectDone(count.RefreshBookStock());
    EXPECT_EQ(counted(), QStringLiteral("A=6/1/-5,B=5/5/0"));

    // An audited bill and a bill of another kind keep their lines.
    expectDone(receipt.Audit(1));
    EXPECT_EQ(receipt.TakeStocktake().Notice.Text, QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!"));
    for (const BillEditResult &other : {more.TakeStocktake(), more.RefreshBookStock()}) {
        EXPECT_FALSE(other.Done);
        EXPECT_TRUE(other.Notice.Text.isEmpty());
    }
    EXPECT_EQ(receipt.Document().LineCount(), 2);
    EXPECT_EQ(more.Document().LineCount(), 1);
}

// Many lines at once: an entry or a discount for the lines named, batch numbers for every line
// counting on from the other bills of the type; a key of no goods column, a line not there, an
// unanswered discount and an audited bill change nothing.
TEST_P(BillEditorTest, ManyLinesTakeAnEntryADiscountOrBatchNumbers)
{
    BillEditor editor;
    fill(editor, {{"A", 1, 10}, {"B", 1, 10}, {"C", 1, 10}});
    const auto shown = [](const BillEditor &e) {
        QStringList out;
        for (const auto &line : e.Document().GoodsLines())
            out << vb::NumText(line->Amount()) + QLatin1Char('@') + vb::NumText(line->Agio()) + QLatin1Char('#') + line->PiHao;
        return out.join(QLatin1Char(','));
    };
    struct Step
    {
        const char *what;
        const char *answer;
        std::function<BillEditResult()> run;
        bool done;
        const char16_t *message;
        const char *lines;
        double total;
    };
    const Step steps[] = {
        {"an entry for two lines", "", [&] { return editor.EditLines({2, 0, 2}, QStringLiteral("Amount"), QStringLiteral("5")); },
         true, u"", "5@1#,1@1#,5@1#", 110},
        {"a key of no goods column", "", [&] { return editor.EditLines({1}, QStringLiteral("NoSuchColumn"), QStringLiteral("1")); },
         false, u"", "5@1#,1@1#,5@1#", 110},
        {"a line not there", "", [&] { return editor.EditLines({1, 7}, QStringLiteral("Amount"), QStringLiteral("9")); },
         false, u"没有这一行！", "5@1#,1@1#,5@1#", 110},
        {"no line to discount", "0.5", [&] { return editor.DiscountLines({}); }, false, u"请选择要打折的数据行！", "5@1#,1@1#,5@1#", 110},
        {"a discount answered 0", "0", [&] { return editor.DiscountLines({0}); }, false, u"", "5@1#,1@1#,5@1#", 110},
        {"a discount", "0.5", [&] { return editor.DiscountLines({1}); }, true, u"", "5@1#,1@0.5#,5@1#", 105},
        {"the first batch numbers of the type", "", [&] { return editor.NumberBatches(); }, true, u"",
         "5@1#00000001,1@0.5#00000002,5@1#00000003", 105},
        {"its own numbers do not count", "", [&] { return editor.NumberBatches(); }, true, u"",
         "5@1#00000001,1@0.5#00000002,5@1#00000003", 105},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        feedback.InputAnswer = QLatin1String(step.answer);
        expectResult(step.run(), step.done, step.message);
        EXPECT_EQ(shown(editor), QLatin1String(step.lines));
        EXPECT_DOUBLE_EQ(editor.Document().Header().TotalPrice, step.total);
    }
    feedback.InputAnswer.reset();
    expectDone(editor.Save());

    // The next bill counts on from the stored numbers; an audited bill keeps its lines.
    BillEditor next;
    fill(next, {{"A", 1, 10}});
    expectDone(next.NumberBatches());
    EXPECT_EQ(shown(next), QStringLiteral("1@1#00000004"));
    expectDone(editor.Audit(1));
    for (const BillEditResult &refused : {editor.EditLines({0}, QStringLiteral("Amount"), QStringLiteral("9")),
                                          editor.DiscountLines({0}), editor.NumberBatches()}) {
        EXPECT_FALSE(refused.Done);
        EXPECT_EQ(refused.Notice.Text, QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!"));
    }
    EXPECT_EQ(shown(editor), QStringLiteral("5@1#00000001,1@0.5#00000002,5@1#00000003"));
}

TEST_P(BillEditorTest, ImportedRowsBecomeLinesByTheEditorsRules)
{
    BillEditor editor;
    fill(editor, {{"A", 1, 10}});
    const auto row = [](std::initializer_list<std::pair<const char *, const char *>> cells) {
        QHash<QString, QString> out;
        for (const auto &[key, text] : cells)
            out.insert(QLatin1String(key), QLatin1String(text));
        return out;
    };
    const auto shown = [&editor] {
        QStringList out;
        for (const auto &line : editor.Document().GoodsLines())
            out << line->Code + QLatin1Char('=') + vb::NumText(line->Amount()) + QLatin1Char('@') + vb::NumText(line->Price())
                       + QLatin1Char('/') + line->Remark;
        return out.join(QLatin1Char(','));
    };
    const BillEditor::ImportedRows byCode{row({{"CLCode", "b"}, {"Amount", "2"}, {"Price", "4"}, {"Remark", "r"}}),
                                          row({{"CLCode", "ZZ"}, {"Amount", "9"}}),
                                          row({{"CLCode", " C "}, {"Amount", "3"}})};
    struct Step
    {
        const char *what;
        const char *permString;
        BillEditor::ImportedRows rows;
        bool byCode;
        bool checkDup;
        int index;
        bool done;
        const char16_t *message;
        QList<int> missing;
        const char *lines;
    };
    const Step steps[] = {
        {"no right to add", "AXAA", byCode, true, false, -1, false, u"没有对该操作的权限", {}, "A=1@10/"},
        {"by code, an unknown code named and left out", "AAAA", byCode, true, false, 0, true,
         u"成功导入2条记录!\r以下编码 ZZ 在系统中的基本商品资料不存在，无法导入!", {1}, "B=2@4/r,C=3@0/,A=1@10/"},
        {"a code the bill holds refused", "AAAA", {row({{"CLCode", "A"}, {"Amount", "5"}})}, true, true, -1, true,
         u"成功导入0条记录!\r以下编码 A 已经存在，不能重复导入!", {}, "B=2@4/r,C=3@0/,A=1@10/"},
        {"cell by cell, appended", "AAAA", {row({{"Amount", "6"}, {"Remark", "x"}})}, false, false, -1, true,
         u"成功导入1条记录!", {}, "B=2@4/r,C=3@0/,A=1@10/,=6@0/x"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        allow(editor, step.permString);
        QList<int> missing;
        const quint64 before = gDbData->Statements();
        const BillEditResult result = editor.TakeImportedLines(step.rows, step.byCode, step.checkDup, step.index, &missing);
        expectResult(result, step.done, step.message);
        EXPECT_EQ(missing, step.missing);
        EXPECT_EQ(shown(), QLatin1String(step.lines));
        if (step.done && step.byCode) {
            EXPECT_EQ(gDbData->Statements() - before, 1u) << "the goods of all codes in one query";
        }
    }
    // A row taken cell by cell has a temporary ID of its own; the totals count every line.
    EXPECT_LT(editor.Document().Line(3)->ID, 0);
    EXPECT_DOUBLE_EQ(editor.Document().Header().TotalPrice, 18);

    // The stored bill keeps the imported lines; once audited it takes no more.
    editor.SetMsgID(0);
    ASSERT_TRUE(editor.RemoveLine(3).Done);
    expectDone(editor.Save());
    expectDone(editor.Audit(1));
    const BillEditResult locked = editor.TakeImportedLines(byCode, true, false);
    expectResult(locked, false, u"已经审核或者执行的单据,不能再做增加删除操作!");
    EXPECT_EQ(editor.Document().LineCount(), 3);
}

INSTANTIATE_ENGINES(BillEditorTest);

} // namespace
