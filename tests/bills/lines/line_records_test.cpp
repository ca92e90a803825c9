// The line routines of a bill on its records alone, without any grid: an entry in a goods, fee or
// voucher column, one entry for many lines, header values pushed into the lines and the totals.

#include "bills/engine/unit_fixture.h"
#include "bills/lines/bill_totals.h"
#include "bills/lines/line_batch_edit.h"
#include "bills/lines/line_cell_edit.h"
#include "bills/lines/line_discounts.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "fields/units_currencies.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QDir>

#include <functional>
#include <map>

namespace {

using mdlLineEdit::EditResult;

// Price and discount are set before the quantity, and the discount of 1 makes the line total plain
// quantity times price: goodsLine(3, 120) is three boxes at 120 each, or 360.
std::shared_ptr<clsMtl> goodsLine(double amount, double price)
{
    auto line = std::make_shared<clsMtl>();
    line->Code = QStringLiteral("G01");
    line->Unit = QStringLiteral("箱");
    line->SetOriginPrice(price);
    line->SetAgio(1);
    line->SetAmount(amount);
    return line;
}

// The unit table is a global that the line routines read, so the fixture swaps in its own and puts
// the old one back. Messages go to scripted dialogs, which give the queued answers and record what
// was asked. The temporary program folder holds the log that one test reads back.
class LineRecords : public testing::Test
{
protected:
    void SetUp() override
    {
        // The batch edit test looks for an entry in the program's log, so the folder for it is
        // made before any routine runs.
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Log")));
        savedUnits = gdicUnitTran;
        gdicUnitTran.Clear();
        // A unit is stored under "K" plus its name. One 箱 counts as 12 个, and 个 is its own base
        // unit with a factor of 1, so a change from 箱 to 个 multiplies the quantity by 12 and
        // divides the price by 12.
        gdicUnitTran.Add(QStringLiteral("K箱"), MakeUnit(QStringLiteral("箱"), QStringLiteral("个"), 12));
        gdicUnitTran.Add(QStringLiteral("K个"), MakeUnit(QStringLiteral("个"), QStringLiteral("个"), 1));
    }
    void TearDown() override { gdicUnitTran = savedUnits; }

    testkit::ProgramFolder program;
    ui::ScriptedDialogs dialogs;
    vb::OrderedDict<clsUnit> savedUnits;
};

TEST_F(LineRecords, GoodsEntriesChangeTheLineOnly)
{
    // One entry typed into one cell: shown is the cell before the edit, typed the new text,
    // answers the replies queued for any question, and after checks the record once the edit is
    // done.
    struct Case
    {
        const char *name;
        QString key;
        QString shown;
        QString typed;
        int operType;
        std::vector<int> answers;
        EditResult result;
        QString text; // what the column is to show
        std::function<void(const clsMtl &)> after;
        bool showsBookStock = false;
        bool fromSource = false; // the line comes from an order with 5 still open
    };
    // An entry equal to the shown text is Unchanged and leaves IsSaved alone. Any other accepted
    // entry is written to the line, and the text is rewritten to what the column should show.
    const std::vector<Case> cases{
        {"what the column shows already", QStringLiteral("Amount"), QStringLiteral("3"), QStringLiteral("3"), 2, {},
         EditResult::Unchanged, QStringLiteral("3"), [](const clsMtl &m) { EXPECT_TRUE(m.IsSaved); }},
        {"quantity with a unit word", QStringLiteral("Amount"), QStringLiteral("3"), QStringLiteral("12箱"), 2, {},
         EditResult::Applied, QStringLiteral("12"),
         [](const clsMtl &m) {
             // Only the leading number of "12箱" counts, so the quantity is 12 and the cell text
             // loses the unit word. With OperType 2 the line is no longer saved, but EditFlag
             // stays 0.
             EXPECT_DOUBLE_EQ(m.Amount(), 12);
             EXPECT_FALSE(m.IsSaved);
             EXPECT_EQ(m.EditFlag, 0);
         }},
        {"on a stored bill the line counts as edited", QStringLiteral("Remark"), QString(), QStringLiteral(" 急 "), 3, {},
         EditResult::Applied, QStringLiteral("急"),
         [](const clsMtl &m) {
             // The blanks around the remark are trimmed. OperType 3 is what sets EditFlag to 1
             // here, where the case above with type 2 left it at 0.
             EXPECT_EQ(m.Remark, QStringLiteral("急"));
             EXPECT_EQ(m.EditFlag, 1);
         }},
        {"more than the source has open, No", QStringLiteral("Amount"), QStringLiteral("3"), QStringLiteral("8"), 2,
         {ui::vbNo}, EditResult::Refused, QStringLiteral("8"),
         [](const clsMtl &m) {
             // The source has 5 open and 8 was typed, so a question comes up. The answer No
             // refuses the entry, and the line keeps both its quantity of 3 and its saved flag.
             EXPECT_DOUBLE_EQ(m.Amount(), 3);
             EXPECT_TRUE(m.IsSaved);
         },
         false, true},
        {"boxes to pieces", QStringLiteral("Unit"), QStringLiteral("箱"), QStringLiteral(" 个"), 2, {}, EditResult::Applied,
         QStringLiteral("个"),
         [](const clsMtl &m) {
             // 3 × 12 = 36 pieces at 120 / 12 = 10 each, so the line is still worth 360. The blank
             // before the typed unit does not keep it from being found.
             EXPECT_DOUBLE_EQ(m.Amount(), 36);
             EXPECT_DOUBLE_EQ(m.OriginPrice(), 10);
         }},
        {"counted against the book stock", QStringLiteral("PDAmount"), QString(), QStringLiteral("5"), 2, {},
         EditResult::Applied, QStringLiteral("5"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), -2); }, true},
        {"counted without the book stock shown", QStringLiteral("PDAmount"), QString(), QStringLiteral("5"), 2, {},
         EditResult::Applied, QStringLiteral("5"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), 3); }},
    };
    // Each case gets a new line, bill and cell, so no flag or quantity carries over. Only the
    // dialogs are shared, which is why a case queues just the answers it uses up.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto line = goodsLine(3, 120);
        line->IsSaved = true; // as read, so an applied entry shows in the flag
        if (c.fromSource) {
            line->RelBillCode = QStringLiteral("XSDD1");
            line->UnAmountExec = 5;
        }
        // A count of 10 with a quantity of 3 stands for a book stock of 10 - 3 = 7. A new count of
        // 5 then gives 5 - 7 = -2 when the book stock is shown; otherwise the quantity stays 3.
        line->PDAmount = 10; // a book stock of 7
        // This copies the pointer, not the record. The comparison after the call therefore tells
        // whether the edit swapped in another record; it says nothing about changed values.
        const auto before = line;
        for (const int a : c.answers)
            dialogs.answerMessage(a);
        LineEditBill bill;
        bill.OrderType = 41;
        bill.OperType = c.operType;
        mdlLineEdit::LineCell cell;
        cell.Key = c.key;
        cell.Shown = c.shown;
        cell.ShowsBookStock = c.showsBookStock;
        QString text = c.typed;
        EXPECT_EQ(mdlLineEdit::GoodsValidateEdit(line, cell, text, bill), c.result);
        EXPECT_EQ(line, before); // no goods code typed: the same record
        // After a refusal the text is not compared, so the text given in a refused case has no
        // effect.
        if (c.result != EditResult::Refused)
            EXPECT_EQ(text, c.text);
        c.after(*line);
    }
}

TEST_F(LineRecords, StoredLinesOpenOnlyTheirFreeColumns)
{
    clsMtl line;
    // The same key is tried on a new and on a stored line, with IsSaved as the only difference.
    // Price and goods code close once the line is stored, while the computed total and the goods
    // name are closed in both states.
    const std::map<QString, std::pair<bool, bool>> opens{
        // key: new line, stored line
        {QStringLiteral("Price"), {true, false}},  {QStringLiteral("CLCode"), {true, false}},
        {QStringLiteral("SumP"), {false, false}},  {QStringLiteral("CLName"), {false, false}},
        {QStringLiteral("Remark"), {true, true}},  {QStringLiteral("Agio"), {true, true}},
        {QStringLiteral("Amount"), {true, true}},
    };
    for (const auto &[key, open] : opens) {
        line.IsSaved = false;
        EXPECT_EQ(mdlLineEdit::GoodsBeforeEdit(line, key), open.first) << key.toStdString();
        line.IsSaved = true;
        EXPECT_EQ(mdlLineEdit::GoodsBeforeEdit(line, key), open.second) << key.toStdString();
    }
    // The loop found Amount open in both states, so the refusal that follows comes from MtlType
    // alone.
    line.MtlType = 2; // a room
    EXPECT_FALSE(mdlLineEdit::GoodsBeforeEdit(line, QStringLiteral("Amount")));
}

TEST_F(LineRecords, FeeAndVoucherLinesTakeTheirEntries)
{
    clsFee fee;
    fee.RelBillCode = QStringLiteral("CG1");
    // 100 is still unsettled on the related bill. An entry of 100.01 goes over it by a cent and is
    // refused with a message, leaving the amount at 0; 60 fits.
    fee.WSFMoney = 100;
    QString text = QStringLiteral("100.01");
    EXPECT_EQ(mdlLineEdit::FeeValidateEdit(fee, QStringLiteral("BCSFMoney"), text), EditResult::Refused);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("本次收付金额不能大于未收付的金额")});
    EXPECT_DOUBLE_EQ(fee.BCSFMoney, 0);
    // The currency word is dropped: "60元" is stored as 60, and the text handed back is "60".
    text = QStringLiteral("60元");
    EXPECT_EQ(mdlLineEdit::FeeValidateEdit(fee, QStringLiteral("BCSFMoney"), text), EditResult::Applied);
    EXPECT_DOUBLE_EQ(fee.BCSFMoney, 60);
    EXPECT_EQ(text, QStringLiteral("60"));

    KeyedLine voucher;
    voucher.Append(QStringLiteral("SubCode"), QStringLiteral("1001"));
    voucher.Append(QStringLiteral("DebitMoney"), QString());
    voucher.Append(QStringLiteral("CreditMoney"), QStringLiteral("80"));
    // An empty debit entry must not wipe the other side, so the credit of 80 survives.
    mdlLineEdit::VoucherValidateEdit(voucher, QStringLiteral("debitmoney"), QString());
    EXPECT_EQ(voucher.Text(u"CreditMoney"), QStringLiteral("80"));
    // A debit that holds an amount clears the credit, because a voucher line carries its amount on
    // one side only.
    mdlLineEdit::VoucherValidateEdit(voucher, QStringLiteral("DebitMoney"), QStringLiteral("50"));
    EXPECT_EQ(voucher.Text(u"DebitMoney"), QStringLiteral("50"));
    EXPECT_EQ(voucher.Text(u"CreditMoney"), QString());
}

TEST_F(LineRecords, OneEntryForManyLinesStopsAtAMissingLine)
{
    // The null pointer stands between good lines, so the test can tell lines handled before the
    // gap from those after it.
    const MtlLines lines{goodsLine(1, 10), goodsLine(1, 10), nullptr, goodsLine(1, 10)};
    EXPECT_TRUE(mdlLineEdit::BatchEditLines({lines[0], lines[1]}, QStringLiteral("Amount"), QStringLiteral("5")));
    EXPECT_DOUBLE_EQ(lines[1]->Amount(), 5);
    // The edit is not undone when it meets the missing line: the lines before it already hold 8,
    // the one after it still holds 1, and the result is false.
    EXPECT_FALSE(mdlLineEdit::BatchEditLines(lines, QStringLiteral("Amount"), QStringLiteral("8")));
    EXPECT_DOUBLE_EQ(lines[1]->Amount(), 8);
    EXPECT_DOUBLE_EQ(lines[3]->Amount(), 1);
    EXPECT_TRUE(program.log().contains(QStringLiteral("GridBatchEditMtl")));
    // A computed column takes no entry; a key no goods column has changes nothing.
    EXPECT_TRUE(mdlLineEdit::BatchEditLines({lines[0]}, QStringLiteral("SumP"), QStringLiteral("99")));
    EXPECT_DOUBLE_EQ(lines[0]->SumP(), 80); // 8 × 10 from the edit before
    // An unknown key gives false, whereas the computed column above gave true without changing
    // anything. A caller can tell the two apart by the result.
    EXPECT_FALSE(mdlLineEdit::BatchEditLines({lines[0]}, QStringLiteral("NoSuchColumn"), QStringLiteral("1")));
}

TEST_F(LineRecords, HeaderValuesAndTotalsWorkOnTheLines)
{
    const MtlLines lines{goodsLine(3, 10), nullptr, goodsLine(4, 5)};
    // The factor 2 doubles each quantity, 3 to 6 and 4 to 8. The result lists the positions of the
    // changed lines, so the null line at 1 is skipped without shifting the index of the last one.
    EXPECT_EQ(mdlLineEdit::UpdateMtlPrice(lines, QStringLiteral("Amount"), 2, QString()), (std::vector<int>{0, 2}));
    EXPECT_DOUBLE_EQ(lines[0]->Amount(), 6);
    EXPECT_DOUBLE_EQ(lines[2]->Amount(), 8);
    EXPECT_FALSE(lines[2]->IsSaved);

    lines[2]->SetAgio(0.5); // 8 × 5 × 0.5 = 20 after discount, 40 before
    // A small map plays the header form: only the names in it exist as fields, and show writes
    // into it. The callbacks hold it by reference, so it must outlive them.
    std::map<QString, QString> shown{{QStringLiteral("TotalPrice"), {}}, {QStringLiteral("TotalSumHK"), {}}};
    mdlLineEdit::HeaderFields fields;
    fields.has = [&shown](const QString &n) { return shown.count(n) > 0; };
    fields.text = [&shown](const QString &n) { return shown.count(n) ? shown.at(n) : QString(); };
    fields.show = [&shown](const QString &n, const QString &t) { shown[n] = t; };
    struct Case
    {
        mdlLineEdit::ShownSums sums;
        double total, beforeDiscount;
    };
    // The lines give 6 × 10 = 60 and 20 after discount, 80 in all, and 60 + 40 = 100 before it.
    // With the second flag off, the sum before discount falls back to the total of 80; with the
    // first off, the total is 0.
    for (const Case &c : {Case{{true, true, true}, 80, 100}, Case{{true, false, true}, 80, 80},
                          Case{{false, true, true}, 0, 100}}) {
        // A new order for each case keeps the totals of the case before from passing for a result.
        clsOrder order;
        order.SetOrderType(41);
        mdlLineEdit::CalcOrderMtlPrice(lines, c.sums, order, fields);
        EXPECT_DOUBLE_EQ(order.TotalPrice, c.total);
        EXPECT_DOUBLE_EQ(order.TotalSumHK, c.beforeDiscount);
        EXPECT_EQ(shown[QStringLiteral("TotalSumHK")], QString::number(c.beforeDiscount));
    }
}

} // namespace
