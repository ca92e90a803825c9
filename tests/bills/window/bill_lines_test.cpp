// The line grid of the bill window on both engines: typing into goods, fee and voucher cells (one
// case table per line kind), the bill totals, group discounts, the price dialog, batch numbers,
// the pop-up menus as data, the colour and size groups, and the window's own paths: a typed code
// through the pop-up list, adding and deleting lines, goods taken in from the goods window.

#include "bills/window/bill_window_fixture.h"

#include "bills/engine/fz_groups.h"
#include "bills/engine/unit_fixture.h"
#include "bills/lines/auto_batch.h"
#include "bills/lines/bill_totals.h"
#include "bills/window/line_grid_edit.h"
#include "bills/lines/line_discounts.h"
#include "bills/lines/line_menus.h"
#include "bills/model/bill_document.h"
#include "bills/model/cls_fee.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/window/dlg_price.h"
#include "bills/window/grid_date_picker.h"
#include "core/soft_parm.h"
#include "fields/field_clicks.h"
#include "fields/units_currencies.h"
#include "goods/goods_lookups.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_sum_rows.h"
#include "grid/pop_bill_code.h"
#include "platform/sys/runtime.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

// A grid with the given column keys (column 0 the line number) and `rows` empty data rows.
void shape(FlexGrid &grid, const QStringList &keys, int rows)
{
    // Key number c of the list lands in column c + 1, so the third key of a three-key list is
    // column 3. Tests that pass a bare column number to the edit rules count on that, and
    // reordering a key list moves their target.
    grid.SetCols(keys.size() + 1);
    grid.SetFixedRows(1);
    // One heading row is fixed, so data begins at row 1. That is the row putGoods fills and the
    // row most rule tests pass in.
    grid.SetRows(1 + rows);
    for (int c = 0; c < keys.size(); ++c)
        grid.SetColKey(c + 1, keys[c]);
    grid.SetEditable(flex::EditKeyboardMouse);
}

} // namespace

// Fixture for the line tests: on top of the window fixture it fixes the unit conversions and adds
// three goods, so that prices, factors and search hits are known numbers. The unit dictionary and
// the zero-stock switch are globals shared by the whole process, so it keeps their earlier values
// and puts them back when the test ends. Helpers that need no window let the edit rules run on a
// bare grid.
class BillLinesTest : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, not this one.
        // Without the check the code below would go on to add goods to a database that may not be
        // there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both globals are copied before the first change to them. Clearing the dictionary first
        // would leave TearDown with nothing but an empty one to put back.
        savedUnits = gdicUnitTran;
        savedAllowZero = glngAllowZeroKC;
        gdicUnitTran.Clear();
        // Entries are keyed "K" plus the unit word and carry a base unit and a factor to it. With
        // 箱 at 12 个 and 个 at 1, two boxes convert to 24 pieces, and a price of 120 a box to 10 a
        // piece. A word without an entry, such as 桶, shares no base with them.
        gdicUnitTran.Add(QStringLiteral("K箱"), MakeUnit(QStringLiteral("箱"), QStringLiteral("个"), 12));
        gdicUnitTran.Add(QStringLiteral("K个"), MakeUnit(QStringLiteral("个"), QStringLiteral("个"), 1));
        // Goods whose codes differ only in their tenth character, and one found by "ab".
        addGoods(21, QStringLiteral("ABCDEFGHI1"), {{QStringLiteral("SalePrice"), 7.0}, {QStringLiteral("Unit"), QStringLiteral("个")}});
        // Both codes begin with ABCDEFGHI, so a comparison cut off after nine characters would
        // take one for the other. The prices, 7 and 8, show which of the two a line really
        // received.
        addGoods(22, QStringLiteral("ABCDEFGHI2"), {{QStringLiteral("SalePrice"), 8.0}, {QStringLiteral("Unit"), QStringLiteral("个")}});
        // The code P23 does not contain "ab", only the name does. A pop-up list that offers these
        // goods for "ab" must therefore have looked further than the code.
        addGoods(23, QStringLiteral("P23"), {{QStringLiteral("Name"), QStringLiteral("ab果汁")}, {QStringLiteral("SalePrice"), 5.0},
                                            {QStringLiteral("Unit"), QStringLiteral("个")}});
    }

    void TearDown() override
    {
        // The globals outlive the fixture object, so the next test would otherwise convert units
        // with this test's factors and keep its zero-stock setting.
        gdicUnitTran = savedUnits;
        glngAllowZeroKC = savedAllowZero;
        BillWindowTest::TearDown();
    }

    // Header values handed to the goods edit rule in place of a real bill. They are the same for
    // all cases of the table, so a difference in outcome can come only from the line and the
    // entry. Kind 41 with direction -1 is an outgoing bill, which is why the over-quantity
    // question speaks of 出库数量.
    static LineEditBill salesIssue()
    {
        LineEditBill bill;
        bill.OrderType = 41;
        bill.BusinessType = 2;
        bill.InOutType = -1;
        bill.OperType = 2;
        bill.Code = QStringLiteral("XS1");
        return bill;
    }

    // A goods line of `code` (from the goods master) in row 1 of the grid.
    static std::shared_ptr<clsMtl> putGoods(FlexGrid &grid, const QString &code, double amount)
    {
        // The grid row keeps this very object, not a copy. Tests use that: changing the returned
        // line later, for example its IsSaved flag, is at once visible to rules that read the
        // row's record. The cells are different, they show a change only after UpdateMtlToGrid has
        // run again.
        auto line = std::make_shared<clsMtl>(mdlMtl::GetMtlFromDBByCode(code, 2, QString()));
        line->SetAmount(amount);
        mdlMtl::UpdateMtlToGrid(grid.Model(), line, 1, true);
        return line;
    }

    // Values SetUp found in the two globals, held until TearDown.
    vb::OrderedDict<clsUnit> savedUnits;
    int savedAllowZero = 0;
};

INSTANTIATE_ENGINES(BillLinesTest);

// ---- goods lines ----

TEST_P(BillLinesTest, GoodsCellsTakeTheirEntriesByColumn)
{
    using mdlLineEdit::EditResult;
    // One typed entry and everything it may touch: the rule's result, the cell text, the line
    // record and the message shown. The question defaults to empty, and the loop reads empty as
    // "no message may appear", so a case that should ask must name its full text.
    struct Case
    {
        const char *name;
        QString key;
        std::function<void(clsMtl &)> before; // the line before the entry
        QString typed;
        // Queued before the entry is typed, one per expected message box. An answer that is not
        // used up fails the case as well.
        std::vector<int> answers;             // message-box answers in order
        EditResult result;
        QString cell;                         // what the cell shows afterwards
        std::function<void(const clsMtl &)> after;
        QString question = {};
    };
    // Asked when two units have no base in common, here because 桶 is not in the dictionary. The
    // two carriage returns are part of the compared text. The No and Yes cases share it.
    const QString noBase = QStringLiteral("不支持单位箱 到 桶换算，确信要更改吗？\r\r 您可以到系统设置中设置单位换算规则！");
    // Two rows hide some arithmetic. For the stocktake, a count of 10 with a difference of 3 means
    // a book quantity of 7, so counting 5 gives 5 - 7 = -2 as the line's quantity. For the
    // tax-inclusive price, 117 at a rate of 17 percent is 117 / 1.17 = 100 before tax.
    const std::vector<Case> cases{
        {"the cell's own text", QStringLiteral("Amount"), {}, QStringLiteral("3"), {}, EditResult::Unchanged,
         QStringLiteral("3"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), 3); }},
        {"quantity with a unit word", QStringLiteral("Amount"), {}, QStringLiteral("12箱"), {}, EditResult::Applied,
         QStringLiteral("12"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), 12); }},
        {"quantity of letters only", QStringLiteral("Amount"), {}, QStringLiteral("abc"), {}, EditResult::Applied,
         QStringLiteral("0"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), 0); }},
        {"the tenth character differs", QStringLiteral("CLCode"), {}, QStringLiteral("ABCDEFGHI2"), {},
         EditResult::Applied, QStringLiteral("ABCDEFGHI2"),
         [](const clsMtl &m) {
             // Another code brings other goods, not just another text: the quantity falls from the
             // 3 set before to 1, and the price becomes the new goods' own 8.
             EXPECT_EQ(m.Code, QStringLiteral("ABCDEFGHI2"));
             EXPECT_DOUBLE_EQ(m.Amount(), 1);
             EXPECT_DOUBLE_EQ(m.OriginPrice(), 8);
         }},
        {"an unknown code with the pop-up closed", QStringLiteral("CLCode"), {}, QStringLiteral("NOSUCH"), {},
         EditResult::Unchanged, QString(), [](const clsMtl &m) { EXPECT_TRUE(m.Code.isEmpty()); }},
        {"box of 12 to pieces", QStringLiteral("Unit"),
         [](clsMtl &m) {
             // The money of the line must survive the change of unit: 2 boxes at 120 and 24 pieces
             // at 10 both come to 240. Quantity is multiplied by 12 and price divided by 12.
             m.Unit = QStringLiteral("箱");
             m.SetAmount(2);
             m.SetOriginPrice(120);
         },
         QStringLiteral("个"), {}, EditResult::Applied, QStringLiteral("个"),
         [](const clsMtl &m) {
             EXPECT_DOUBLE_EQ(m.Amount(), 24);
             EXPECT_DOUBLE_EQ(m.OriginPrice(), 10);
         }},
        {"no common base, No", QStringLiteral("Unit"), [](clsMtl &m) { m.Unit = QStringLiteral("箱"); },
         QStringLiteral("桶"), {ui::vbNo}, EditResult::Refused, QStringLiteral("箱"),
         [](const clsMtl &m) { EXPECT_EQ(m.Unit, QStringLiteral("箱")); }, noBase},
        {"no common base, Yes", QStringLiteral("Unit"), [](clsMtl &m) { m.Unit = QStringLiteral("箱"); },
         QStringLiteral("桶"), {ui::vbYes}, EditResult::Applied, QStringLiteral("桶"),
         [](const clsMtl &m) {
             // With no factor to convert by, Yes swaps the unit word and leaves the quantity at
             // the 3 it had.
             EXPECT_EQ(m.Unit, QStringLiteral("桶"));
             EXPECT_DOUBLE_EQ(m.Amount(), 3);
         },
         noBase},
        {"more than the source has open, No", QStringLiteral("Amount"),
         [](clsMtl &m) {
             // The open quantity is checked because the line names a source bill. 8 is more than
             // the 5 still open, so the rule asks, and No leaves the earlier quantity of 3 in both
             // the line and the cell.
             m.RelBillCode = QStringLiteral("XSDD1");
             m.UnAmountExec = 5;
         },
         QStringLiteral("8"), {ui::vbNo}, EditResult::Refused, QStringLiteral("3"),
         [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), 3); },
         QStringLiteral("您输入的出库数量[8]已超出该订单的未执行数量[5]您确认保存吗？")},
        {"exactly what the source has open", QStringLiteral("Amount"),
         [](clsMtl &m) {
             // The limit itself is allowed: 5 of 5 open raises no question, so neither an answer
             // nor a question is given for this case.
             m.RelBillCode = QStringLiteral("XSDD1");
             m.UnAmountExec = 5;
         },
         QStringLiteral("5"), {}, EditResult::Applied, QStringLiteral("5"),
         [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), 5); }},
        {"counted 5 of a book 7", QStringLiteral("PDAmount"), [](clsMtl &m) { m.PDAmount = 10; }, QStringLiteral("5"), {},
         EditResult::Applied,
         QStringLiteral("5"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.Amount(), -2); }},
        {"remark is trimmed", QStringLiteral("Remark"), {}, QStringLiteral("  加急 "), {}, EditResult::Applied,
         QStringLiteral("加急"), [](const clsMtl &m) { EXPECT_EQ(m.Remark, QStringLiteral("加急")); }},
        {"tax-inclusive price", QStringLiteral("Price"), [](clsMtl &m) { m.Cess = 17; }, QStringLiteral("117"), {},
         EditResult::Applied, QStringLiteral("117"), [](const clsMtl &m) { EXPECT_DOUBLE_EQ(m.CJPrice(), 100); }},
    };
    const QStringList keys{QStringLiteral("CLCode"), QStringLiteral("CLName"), QStringLiteral("Unit"),
                           QStringLiteral("Amount"), QStringLiteral("QMAmount"), QStringLiteral("PDAmount"),
                           QStringLiteral("Price"), QStringLiteral("OriginPrice"), QStringLiteral("SumP"),
                           QStringLiteral("Remark")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Grid and line are built anew for each case, so an entry, a unit or a source bill from
        // one case cannot leak into the next.
        FlexGrid grid;
        shape(grid, keys, 1);
        auto line = putGoods(grid, QStringLiteral("ABCDEFGHI1"), 3);
        // Many cases leave this function empty, and calling an empty std::function throws. The
        // refresh after it is needed because the change was made to the line record alone: in the
        // box-to-pieces case the cell would still read 个, the very text about to be typed, and the
        // entry would count as unchanged.
        if (c.before)
            c.before(*line);
        mdlMtl::UpdateMtlToGrid(grid.Model(), line, 1, true);
        for (const int a : c.answers)
            dialogs.answerMessage(a);
        // The message list keeps growing through all cases. Remembering its length here lets the
        // check below look at this case's messages alone.
        const qsizetype said = messages().size();
        QString text = c.typed;
        const int col = grid.ColIndex(c.key);
        // The text goes in by reference and may come back altered: "12箱" returns as "12" and the
        // remark without its blanks. The rule changes the line record itself but leaves the typed
        // cell to its caller.
        EXPECT_EQ(mdlLineEdit::GoodsValidateEdit(grid, 1, col, text, salesIssue()), c.result);
        // A refused entry is not stored, so the cell must still show the old text. An unchanged
        // one is stored too, which matters for the unknown code: its text comes back empty, and
        // the cell ends up empty like the line's code.
        if (c.result != EditResult::Refused)
            grid.SetTextMatrix(1, col, text); // the grid stores what the rule left
        EXPECT_EQ(grid.TextMatrix(1, col), c.cell);
        c.after(*grid.RowObject<clsMtl>(1));
        const QStringList asked = messages().mid(said);
        // The lists are compared whole, so an extra message fails a case just as a missing one
        // does.
        EXPECT_EQ(asked, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(dialogs.unanswered(), 0);
    }
}

TEST_P(BillLinesTest, StoredLinesOpenOnlyTheirFreeCells)
{
    FlexGrid grid;
    shape(grid, {QStringLiteral("CLCode"), QStringLiteral("CLName"), QStringLiteral("Amount"), QStringLiteral("Price"),
                 QStringLiteral("Remark"), QStringLiteral("SumP"), QStringLiteral("Agio")},
          1);
    auto line = putGoods(grid, QStringLiteral("G01"), 1);
    // Asks whether the cell of row 1 under this key may be opened for editing. Nothing is typed,
    // so the calls do not influence one another.
    const auto opens = [&grid](const char16_t *key) {
        return mdlLineEdit::GoodsBeforeEdit(grid, 1, grid.ColIndex(QString::fromUtf16(key)));
    };
    EXPECT_TRUE(opens(u"Price"));
    EXPECT_TRUE(opens(u"CLCode"));
    // The line amount and the goods name are closed even on a new line, before the stored flag
    // plays a part.
    EXPECT_FALSE(opens(u"SumP"));
    EXPECT_FALSE(opens(u"CLName"));
    // Set on the record the grid row holds, so the rule sees it without a refresh of the cells.
    // From here on, code and price are closed, while remark, discount and quantity stay open.
    line->IsSaved = true;
    EXPECT_FALSE(opens(u"Price"));
    EXPECT_FALSE(opens(u"CLCode"));
    EXPECT_TRUE(opens(u"Remark"));
    EXPECT_TRUE(opens(u"Agio"));
    EXPECT_TRUE(opens(u"Amount"));
    EXPECT_FALSE(opens(u"SumP"));
    // The line is still marked as stored, so the quantity that was open a moment ago closes
    // because of the type alone.
    line->MtlType = 2; // a room
    EXPECT_FALSE(opens(u"Amount"));
}

// ---- fee and voucher lines ----

TEST_P(BillLinesTest, FeeAndVoucherCellsFollowTheirRules)
{
    using mdlLineEdit::EditResult;
    // A fee entry against an unpaid amount of 100: the source bill it settles, the typed text, and
    // the amount the fee record holds afterwards.
    struct Case
    {
        const char *name;
        QString source;
        QString typed;
        EditResult result;
        double paid;
        QString message;
    };
    // The three cases pin the limit from both sides: 100 of 100 passes, 100.01 is refused, and the
    // same 100.01 passes when no source bill is named. The unpaid amount is 100 in all three, so
    // the source bill is what switches the limit on.
    const std::vector<Case> fees{
        {"the whole unpaid amount", QStringLiteral("CG1"), QStringLiteral("100"), EditResult::Applied, 100, {}},
        {"a cent more", QStringLiteral("CG1"), QStringLiteral("100.01"), EditResult::Refused, 0,
         QStringLiteral("本次收付金额不能大于未收付的金额")},
        {"no source bill", QString(), QStringLiteral("100.01"), EditResult::Applied, 100.01, {}},
    };
    for (const Case &c : fees) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        shape(grid, {QStringLiteral("RelBillCode"), QStringLiteral("WSFMoney"), QStringLiteral("BCSFMoney")}, 1);
        auto fee = std::make_shared<clsFee>();
        fee->RelBillCode = c.source;
        fee->WSFMoney = 100;
        grid.SetRowObject<clsFee>(1, fee);
        const qsizetype said = messages().size();
        QString text = c.typed;
        // Column 3 is BCSFMoney, the third key given to shape. After a refusal the record still
        // holds 0, because the amount is written only once the entry has passed.
        EXPECT_EQ(mdlLineEdit::FeeValidateEdit(grid, 1, 3, text), c.result);
        EXPECT_DOUBLE_EQ(grid.RowObject<clsFee>(1)->BCSFMoney, c.paid);
        EXPECT_EQ(messages().mid(said), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }

    FlexGrid voucher;
    shape(voucher, {QStringLiteral("SubCode"), QStringLiteral("DebitMoney"), QStringLiteral("CreditMoney")}, 1);
    voucher.SetTextMatrix(1, 3, QStringLiteral("80"));
    // An empty debit entry must not wipe the credit side, so 80 stays. A real debit of 50 does
    // clear it, since a voucher line carries its amount on one side. Unlike the goods rule, the
    // voucher rule writes the cell itself: the test never stores the 50.
    mdlLineEdit::VoucherValidateEdit(voucher, 1, 2, QString());
    EXPECT_EQ(voucher.TextMatrix(1, 3), QStringLiteral("80"));
    mdlLineEdit::VoucherValidateEdit(voucher, 1, 2, QStringLiteral("50"));
    EXPECT_EQ(voucher.TextMatrix(1, 2), QStringLiteral("50"));
    EXPECT_EQ(voucher.TextMatrix(1, 3), QString());
}

// ---- totals ----

TEST_P(BillLinesTest, TotalsFollowTheVisibleLines)
{
    // Stands in for the header of a window. A field exists for the totals code if its name is a
    // key here, so the four names decide which header boxes it can fill.
    std::map<QString, QString> shown{{QStringLiteral("TotalPrice"), {}}, {QStringLiteral("TotalSumHK"), {}},
                                     {QStringLiteral("YHMoney"), {}},    {QStringLiteral("RealSFMoney"), {}}};
    // The totals code reaches the header through these three functions alone, which lets it run
    // here with a plain map. They capture the map by reference, so the map has to live as long as
    // they are used.
    mdlLineEdit::HeaderFields fields;
    fields.has = [&shown](const QString &n) { return shown.count(n) > 0; };
    fields.text = [&shown](const QString &n) { return shown.count(n) ? shown.at(n) : QString(); };
    fields.show = [&shown](const QString &n, const QString &t) { shown[n] = t; };

    FlexGrid goods;
    shape(goods, {QStringLiteral("SumP")}, 3);
    int row = 1;
    // With a price of 1 and a discount of 1, a line's money equals its quantity, so the totals can
    // be read straight from these numbers.
    for (const double amount : {30, 70, 500}) {
        auto line = std::make_shared<clsMtl>();
        line->SetOriginPrice(1);
        line->SetAgio(1);
        line->SetAmount(amount);
        mdlMtl::UpdateMtlToGrid(goods.Model(), line, row++, false);
    }
    // The third line holds 500. Counting it would give 600 in place of 100, so the result shows
    // that a hidden row is left out.
    goods.SetRowHidden(3, true);
    clsOrder order;
    order.SetOrderType(41);
    mdlLineEdit::CalcOrderMtlPrice(goods, order, fields);
    EXPECT_DOUBLE_EQ(order.TotalPrice, 100);
    EXPECT_DOUBLE_EQ(order.TotalSumHK, 100);
    EXPECT_EQ(shown[QStringLiteral("TotalPrice")], QStringLiteral("100"));
    EXPECT_EQ(shown[QStringLiteral("TotalSumHK")], QStringLiteral("100"));

    FlexGrid fee;
    shape(fee, {QStringLiteral("BCSFMoney")}, 2);
    // Only cell texts are set and no fee records are put on the rows, so the sum of 100 has to
    // come from the cells.
    fee.SetTextMatrix(1, 1, QStringLiteral("40"));
    fee.SetTextMatrix(2, 1, QStringLiteral("60"));
    clsOrder receipt;
    receipt.SetOrderType(61);
    receipt.Agio = 0.9;
    // The third argument names the header field that was changed. For the discount the sum of the
    // lines stays 100, the total becomes 100 × 0.9 = 90, and the difference of 10 is shown as
    // YHMoney.
    mdlLineEdit::CalcOrderFeePrice(fee, receipt, QStringLiteral("Agio"), fields);
    EXPECT_DOUBLE_EQ(receipt.TotalSumHK, 100);
    EXPECT_DOUBLE_EQ(receipt.TotalPrice, 90);
    EXPECT_EQ(shown[QStringLiteral("YHMoney")], QStringLiteral("10"));
    EXPECT_EQ(shown[QStringLiteral("RealSFMoney")], QStringLiteral("90"));
    EXPECT_DOUBLE_EQ(receipt.RealSFMoney, 90);
    // A line changed after that: the plain sum, no discount amount.
    mdlLineEdit::CalcOrderFeePrice(fee, receipt, QString(), fields);
    EXPECT_DOUBLE_EQ(receipt.TotalPrice, 100);
    EXPECT_EQ(shown[QStringLiteral("YHMoney")], QStringLiteral("0"));
}

// ---- discounts and the price dialog ----

TEST_P(BillLinesTest, GroupDiscountsMatchWholeEntries)
{
    // Pairs of group and rate, joined by a colon and separated by semicolons. A group that is not
    // listed takes the general rate, 0.95 here. 食 is the start of 食品, so a plain text search would
    // wrongly give it 0.8, and the empty group must not match an entry either.
    const QString list = QStringLiteral("饮料:0.9;食品:0.8");
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("食品"), 0.8}, {QStringLiteral("饮料"), 0.9}, {QStringLiteral("食"), 0.95}, {QString(), 0.95}};
    for (const auto &[group, agio] : cases) {
        clsMtl line;
        line.GroupName = group;
        mdlLineEdit::UpdateMtlAgio(line, 0.95, list);
        EXPECT_DOUBLE_EQ(line.Agio(), agio) << group.toStdString();
    }

    FlexGrid grid;
    shape(grid, {QStringLiteral("CLCode"), QStringLiteral("Amount"), QStringLiteral("Agio")}, 2);
    putGoods(grid, QStringLiteral("G01"), 3);
    // putGoods writes to row 1 only, so the line for row 2 is built by hand in the same way.
    auto second = std::make_shared<clsMtl>(mdlMtl::GetMtlFromDBByCode(QStringLiteral("G02"), 2, QString()));
    second->SetAmount(4);
    mdlMtl::UpdateMtlToGrid(grid.Model(), second, 2, true);
    // For the quantity column the value is a factor, not a new quantity: 3 becomes 6 and 4 becomes
    // 8 over all lines. The change also leaves IsSaved false, so the lines count as not yet
    // stored.
    mdlLineEdit::UpdateMtlPrice(grid, QStringLiteral("Amount"), 2, QString());
    EXPECT_DOUBLE_EQ(grid.RowObject<clsMtl>(1)->Amount(), 6);
    EXPECT_DOUBLE_EQ(second->Amount(), 8);
    EXPECT_FALSE(second->IsSaved);
    // A column the grid lacks changes nothing.
    mdlLineEdit::UpdateMtlPrice(grid, QStringLiteral("Cess"), 17, QString());
    EXPECT_DOUBLE_EQ(second->Cess, 0);

    // The discount of chosen lines: the grid's row records, never its text.
    QString message;
    bool changed = false;
    // With no line chosen the call fails before asking for a rate, and its reason comes back
    // through the parameter instead of a message box.
    EXPECT_FALSE(mdlLineEdit::ProcBacthEdit(MtlLines{}, message, changed));
    EXPECT_EQ(message, QStringLiteral("请选择要打折的数据行！"));
    // The rate is asked for in an input box while the call runs, so the answer has to be queued
    // first. Row 2 alone is passed in, hence row 1 keeps its discount of 1.
    dialogs.answerInput(QStringLiteral("0.5"));
    EXPECT_TRUE(mdlLineEdit::ProcBacthEdit(MtlLines{grid.RowObject<clsMtl>(2)}, message, changed));
    EXPECT_TRUE(changed);
    EXPECT_DOUBLE_EQ(second->Agio(), 0.5);
    EXPECT_DOUBLE_EQ(grid.RowObject<clsMtl>(1)->Agio(), 1);
}

TEST_P(BillLinesTest, PriceDialogRecomputesTheCopyOnly)
{
    // Quantity 2 at a list price of 10 and a discount of 0.9 gives the opening price of 9. The
    // dialog works on its own copy, so this object is also the proof at the end that nothing was
    // written back.
    clsMtl line;
    line.name = QStringLiteral("商品G01");
    line.SetAmount(2);
    line.SetOriginPrice(10);
    line.SetAgio(0.9);
    dlgPrice dialog;
    dialog.Init(line);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("材料单价"));
    EXPECT_EQ(dialog.txtCJPrice->text(), QStringLiteral("9"));
    // An entered final price keeps the list price and moves the discount: 8 / 10 = 0.8, and the
    // amount becomes 8 × 2 = 16.
    dialog.Enter(dialog.txtCJPrice, QStringLiteral("8"));
    EXPECT_EQ(dialog.txtAgio->text(), QStringLiteral("0.8"));
    EXPECT_EQ(dialog.txtHK->text(), QStringLiteral("16"));
    // The rate is set on the dialog's copy, not on the caller's line. With 17 percent, a
    // tax-inclusive 117 leads back to 100 before tax.
    dialog.mcMtl.Cess = 17;
    dialog.Enter(dialog.txtPrice, QStringLiteral("117"));
    EXPECT_EQ(dialog.txtCJPrice->text(), QStringLiteral("100"));
    // Zero is a valid price and must come through as a plain 0 in the list price, whatever the
    // discount was derived from before.
    dialog.Enter(dialog.txtCJPrice, QStringLiteral("0"));
    EXPECT_EQ(dialog.txtOriginPrice->text(), QStringLiteral("0"));
    // Cancel reports 2, and the caller's line still has 9 and 10 after all the entries above.
    dialog.cmdCancel->click();
    EXPECT_EQ(dialog.mRet, 2);
    EXPECT_DOUBLE_EQ(line.CJPrice(), 9);
    EXPECT_DOUBLE_EQ(line.OriginPrice(), 10);
}

// ---- batch numbers ----

TEST_P(BillLinesTest, BatchNumbersCountOnFromTheOtherBills)
{
    // Four stored lines on two bills with the numbers 41, 7, none and 90. The greatest, 90,
    // belongs to G01, yet G02 and G03 continue from it as well: the count runs over all goods
    // together, not per goods, and a line without a number does no harm.
    addStockBill(1, QStringLiteral("CG1"), 31, QString());
    addStockLine(1, QStringLiteral("CG1"), QStringLiteral("G01"), 1, 1, {{QStringLiteral("PiHao"), QStringLiteral("00000041")}});
    addStockLine(2, QStringLiteral("CG1"), QStringLiteral("G02"), 1, 1, {{QStringLiteral("PiHao"), QStringLiteral("00000007")}});
    addStockLine(3, QStringLiteral("CG1"), QStringLiteral("G03"), 1, 1);
    addStockBill(2, QStringLiteral("CG2"), 31, QString());
    addStockLine(4, QStringLiteral("CG2"), QStringLiteral("G01"), 1, 1, {{QStringLiteral("PiHao"), QStringLiteral("00000090")}});
    // "自动生成唯一码" of a new receipt: its lines count on from the greatest number of the others,
    // and a second run gives them the same numbers.
    dlgOrder *w = open(31, 1056);
    typeLines(*w, {{QStringLiteral("G01"), 1}, {QStringLiteral("G02"), 1}, {QStringLiteral("G03"), 1}});
    // After the first round the bill's own lines hold 91 to 93. If they were counted too, the
    // second round would begin at 94, so equal results show that the bill leaves itself out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w->LineCommands().CmdExecute(15);
        QStringList numbers;
        // Lines without a goods code are passed over, as the window may hold blank ones that are
        // not part of the expected list.
        for (const auto &line : w->Document().GoodsLines())
            if (!line->Code.isEmpty())
                numbers << line->PiHao;
        EXPECT_EQ(numbers, (QStringList{QStringLiteral("00000091"), QStringLiteral("00000092"), QStringLiteral("00000093")}));
        EXPECT_TRUE(w->Changed());
    }
}

// ---- menus ----

TEST_P(BillLinesTest, LineMenusAreTheirItemsInOrder)
{
    using mdlLineEdit::PopupItem;
    const auto item = [](const char16_t *caption, int id, bool group = false) {
        return PopupItem{QString::fromUtf16(caption), id, group, true};
    };
    const QList<PopupItem> top{item(u"增加", 1060), item(u"删除", 1062), item(u"批量修改", 1061), item(u"查找", 1262, true),
                               item(u"显示隐藏列", 1261)};
    // The expected menus are built on one another, as the real ones differ by a few entries: a
    // receipt is the sales menu plus one entry at its end. The lists are compared in order, so a
    // new entry has to be added here at its exact place.
    QList<PopupItem> sales = top;
    sales << item(u"上移", 31, true) << item(u"下移", 32) << item(u"按照编码重新排序", 38);
    QList<PopupItem> receipt = sales;
    receipt << item(u"自动生成唯一码", 15);
    QList<PopupItem> edition0 = top;
    edition0 << item(u"展开物料清单(BOM)", 14) << item(u"上移", 31, true) << item(u"下移", 32)
             << item(u"按照编码重新排序", 38);
    QList<PopupItem> stocktake = top;
    stocktake << item(u"自动盘点", 33, true) << item(u"计算当前库存", 34) << item(u"上移", 31, true) << item(u"下移", 32);
    QList<PopupItem> kind9 = top;
    kind9 << item(u"上移", 31, true) << item(u"下移", 32);
    // The first argument is the menu kind, the number LineMenuKind returns, and the third is the
    // bill kind. Bill kind 31 adds the batch number entry, a last argument of 0 adds the bill of
    // materials, and menu kind 9 offers the stocktaking entries for bill kind 56 but not for 41.
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(0, 1, 41, 1), sales);
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(0, 1, 31, 1), receipt);
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(0, 1, 41, 0), edition0);
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(9, 1, 56, 1), stocktake);
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(9, 1, 41, 1), kind9);
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(1, 2, 61, 1),
              (QList<PopupItem>{item(u"增加", 11), item(u"删除", 12), item(u"查找", 13, true), item(u"显示隐藏列", 1261)}));
    EXPECT_EQ(mdlLineEdit::PopupMenuItems(6, 1, 2105, 1, nullptr, false), QList<PopupItem>());
    clsMtl dish;
    dish.MtlType = 3;
    const QList<PopupItem> hotel = mdlLineEdit::PopupMenuItems(6, 1, 2105, 1, &dish);
    // The fifth entry is read by index below, so a shorter list has to stop the test here.
    ASSERT_GE(hotel.size(), 5);
    EXPECT_EQ(hotel[4].caption, QStringLiteral("停止计时"));
    // The entry stays in its place and is merely disabled, so the positions of the entries after
    // it do not depend on the type of the line.
    EXPECT_FALSE(hotel[4].enabled);
    clsMtl room;
    room.MtlType = 2;
    // A stopped line turns the same fifth entry from stopping the clock into starting it again.
    room.StopJS = 1;
    const QList<PopupItem> roomMenu = mdlLineEdit::PopupMenuItems(6, 1, 2105, 1, &room);
    EXPECT_EQ(roomMenu[4].caption, QStringLiteral("重新计时"));
    EXPECT_TRUE(roomMenu.contains(item(u"修改数量", 1202)));
    // The command is looked at before the layout: layout 28 gives 9 under command 1084, but 1163
    // answers 7 for it. A layout the function does not know falls back to 0, the goods menu.
    EXPECT_EQ(mdlLineEdit::LineMenuKind(1163, 28), 7);
    EXPECT_EQ(mdlLineEdit::LineMenuKind(1084, 28), 9);
    EXPECT_EQ(mdlLineEdit::LineMenuKind(1084, 157), 1);
    EXPECT_EQ(mdlLineEdit::LineMenuKind(1084, 12345), 0);
}

// ---- colour and size groups ----

TEST_P(BillLinesTest, ColourGroupsLoadInTheirOrderWithTheirMembers)
{
    // With no groups stored, the list is entirely empty. The leading "#0" entry for "no group"
    // appears only once there is a group to choose.
    mdlJxc::LoadFZGroups();
    EXPECT_EQ(gstrColorGroupList, QString());
    EXPECT_EQ(gdicColorGroup.Count(), 0);

    // The rows go in out of order, so the expected list cannot come from the order of insertion.
    // Group 7 gets no members below and must still be listed.
    exec(QStringLiteral("INSERT INTO FZ_ColorGroup (ID, Name, OrderNo) VALUES (5, 'B', 2), (3, 'A', 1), (7, '空', 3)"));
    exec(QStringLiteral("INSERT INTO FZ_Color (ID, Code, Name, OrderNo) VALUES (12, 'R', '红', 2), (13, 'W', '白', 1)"));
    // Each pair is a group and one of its members. Colour 99 does not exist, so group 5 has two
    // relations but a single usable member. Colour 12 belongs to two groups at once.
    exec(QStringLiteral("INSERT INTO FZ_ColorRel (ObjID, ID) VALUES (3, 12), (3, 13), (5, 12), (5, 99)"));
    exec(QStringLiteral("INSERT INTO FZ_SizeGroup (ID, Name, OrderNo) VALUES (4, '童装', 1)"));
    exec(QStringLiteral("INSERT INTO FZ_Size (ID, Code, Name, OrderNo) VALUES (8, 'S', '小', 1)"));
    exec(QStringLiteral("INSERT INTO FZ_SizeRel (ObjID, ID) VALUES (4, 8)"));
    mdlJxc::LoadFZGroups();
    EXPECT_EQ(gstrColorGroupList, QStringLiteral("#0;无颜色组设置|#3;A|#5;B|#7;空"));
    EXPECT_EQ(gstrSizeGroupList, QStringLiteral("#0;无尺寸组设置|#4;童装"));
    // These dictionaries put the "K" behind the id. A group without members still has an entry of
    // its own with a count of 0, otherwise the lookups below would follow a null pointer.
    ASSERT_NE(gdicColorGroup.Item(QStringLiteral("3K")), nullptr);
    const mdlJxc::FZMemberDic &first = *gdicColorGroup.Item(QStringLiteral("3K"));
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(first.KeyAt(1), QStringLiteral("13K")); // members in their own order
    const clsCalcParm *red = first.Item(QStringLiteral("12K"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Key, QStringLiteral("12K"));
    EXPECT_EQ(red->Code, QStringLiteral("R"));
    EXPECT_EQ(red->name, QStringLiteral("红"));
    EXPECT_EQ(gdicColorGroup.Item(QStringLiteral("5K"))->Count(), 1); // the missing member drops out
    EXPECT_EQ(gdicColorGroup.Item(QStringLiteral("7K"))->Count(), 0);
    // The size columns of the line grids see the sizes.
    ASSERT_TRUE(mdlGridEx::gdicSizeGroup().contains(QStringLiteral("K4")));
    // For the grids the "K" stands in front of the id, for groups and sizes alike. K8 is also the
    // key a size column gets in the line grid.
    EXPECT_EQ(mdlGridEx::gdicSizeGroup()[QStringLiteral("K4")].value(0).Key, QStringLiteral("K8"));
    // The loaded groups are globals, so empty tables and one more load bring them back to nothing
    // for the next test. It also shows that a load replaces the old entries and does not add to
    // them.
    exec(QStringLiteral("DELETE FROM FZ_ColorRel"));
    exec(QStringLiteral("DELETE FROM FZ_ColorGroup"));
    exec(QStringLiteral("DELETE FROM FZ_SizeRel"));
    exec(QStringLiteral("DELETE FROM FZ_SizeGroup"));
    mdlJxc::LoadFZGroups();
    EXPECT_TRUE(mdlGridEx::gdicSizeGroup().isEmpty());
}

// ---- the window ----

TEST_P(BillLinesTest, TypedCodeThroughThePopUpListIsSavedAndReopened)
{
    glngAllowZeroKC = 1;
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    // Set before the goods are entered, because a new line takes its discount from the header at
    // that moment. It is the 0.9 in the totals below.
    w->Order()->Agio = 0.9;
    FlexGrid &g = *w->grdPage;
    const int row = g.FixedRows(), code = g.ColIndex(u"CLCode"), amount = g.ColIndex(u"Amount");
    ASSERT_GT(code, 0);
    ASSERT_GT(amount, 0);
    QStringList offered;
    // The handler must be in place before the code is typed: TypeCell does not return until the
    // modal list has been closed.
    testkit::WhenModal<popBillCode>([&offered](popBillCode *p) {
        const int c = p->grdPage->ColIndex(u"Code");
        // "ab" may fit other goods too, so all offered rows are read and the current row is set to
        // P23 wherever it stands. Relying on the first row would tie the test to the sort order.
        for (int r = p->grdPage->FixedRows(); r < p->grdPage->Rows(); ++r) {
            offered << p->grdPage->TextMatrix(r, c);
            if (offered.last() == QLatin1String("P23"))
                p->grdPage->SetRow(r);
        }
        // 13 is the Enter key, which takes the current row and closes the list.
        p->Form_KeyPress(13);
    });
    w->TypeCell(row, code, QStringLiteral("ab"));
    EXPECT_TRUE(offered.contains(QStringLiteral("P23")));
    auto line = g.RowObject<clsMtl>(row);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Code, QStringLiteral("P23"));
    EXPECT_EQ(g.TextMatrix(row, code), QStringLiteral("P23"));
    EXPECT_DOUBLE_EQ(line->Amount(), 1);
    EXPECT_DOUBLE_EQ(line->Agio(), 0.9);
    // The same entry as in the rule table, now through the window: the unit word is dropped and
    // the total follows, 12 × 5 × 0.9 = 54.
    w->TypeCell(row, amount, QStringLiteral("12箱"));
    EXPECT_EQ(g.TextMatrix(row, amount), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(line->Amount(), 12);
    EXPECT_EQ(field(*w, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("54"));
    EXPECT_TRUE(w->Changed());

    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    const QString bill = w->Order()->Code;
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode, Amount, Agio FROM JXC_IOCKCJB WHERE BillCode = ?"), {bill}),
              QStringList{QStringLiteral("P23|12.0000|0.9000")});

    // Code and kind are enough, the window reads the rest from the database. The order object must
    // stay alive as long as a window is open on it.
    auto stored = std::make_unique<clsOrder>();
    stored->Code = bill;
    stored->SetOrderType(41);
    dlgOrder *again = open(41, 1084, stored.get());
    FlexGrid &h = *again->grdPage;
    ASSERT_GE(h.Rows(), h.FixedRows() + 1);
    // The column numbers come from the first window. They fit here because both windows show the
    // same bill kind with the same layout.
    EXPECT_EQ(h.TextMatrix(h.FixedRows(), code), QStringLiteral("P23"));
    EXPECT_EQ(vb::Val(h.TextMatrix(h.FixedRows(), amount)), 12);
    EXPECT_EQ(field(*again, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("54"));
    // The cell's own text again changes nothing; another quantity does.
    EXPECT_FALSE(again->Changed());
    again->TypeCell(h.FixedRows(), amount, h.TextMatrix(h.FixedRows(), amount));
    EXPECT_FALSE(again->Changed());
    // 10 × 5 × 0.9 = 45. The discount was stored with the line and is in force again after
    // reopening.
    again->TypeCell(h.FixedRows(), amount, QStringLiteral("10"));
    EXPECT_TRUE(again->Changed());
    EXPECT_EQ(field(*again, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("45"));
    again->close();
    // The windows go while the order they were opened on still exists, as it is a local that ends
    // with the test.
    windows.clear();
}

TEST_P(BillLinesTest, DeletedStoredLineLeavesOnlyWithTheSave)
{
    // No stock was brought in beforehand, so issuing G01 and G02 takes their stock below zero. The
    // save has to permit that.
    glngAllowZeroKC = 1;
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, {{QStringLiteral("G01"), 1}, {QStringLiteral("G02"), 2}});
    w->ButtonClick(QStringLiteral("Save"));
    const QString bill = w->Order()->Code;
    const QString lines = QStringLiteral("SELECT CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY CLCode");
    const QString stock = QStringLiteral("SELECT CLCode, Amount FROM JXC_CKCJB ORDER BY CLCode");
    // Snapshots of the bill's lines and of the whole stock table. Until a save happens, both must
    // read exactly the same.
    const QStringList storedLines = rows(db(), lines, {bill});
    const QStringList storedStock = rows(db(), stock);
    ASSERT_EQ(storedLines.size(), 2);
    windows.clear();

    // The order of the two passes matters. Closing without saving has to leave the bill complete,
    // because the second pass opens the same bill again and expects two lines.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "closed without saving");
        auto order = std::make_unique<clsOrder>();
        order->Code = bill;
        order->SetOrderType(41);
        dlgOrder *e = open(41, 1084, order.get());
        // Mode 3 is the one in which a stored bill can be changed. If the window did not open in
        // it, the Edit button has to be pressed first.
        if (e->OperType() != 3)
            e->ButtonClick(QStringLiteral("Edit"));
        FlexGrid &g = *e->grdPage;
        // Asked first: "no" keeps the line.
        g.Select(g.FixedRows(), 1);
        // The answer is queued before the call, since the question comes up inside it. The No
        // round runs first and must leave both the lines and the changed flag alone.
        dialogs.answerMessage(ui::vbNo);
        e->ProcAddDelMtl(4);
        EXPECT_EQ(g.Rows() - g.FixedRows(), 2);
        EXPECT_FALSE(e->Changed());
        g.Select(g.FixedRows(), 1);
        dialogs.answerMessage(ui::vbYes);
        e->ProcAddDelMtl(4);
        // The deleted first line is gone from the grid at once and G02 has moved up into its row,
        // while the database below still holds both lines.
        EXPECT_EQ(g.RowObject<clsMtl>(g.FixedRows())->Code, QStringLiteral("G02"));
        // The editor took the line away: its bill is the grid's.
        ASSERT_EQ(e->Document().LineCount(), 1);
        EXPECT_EQ(e->Document().Line(0), g.RowObject<clsMtl>(g.FixedRows()));
        EXPECT_TRUE(e->Changed());
        EXPECT_EQ(rows(db(), lines, {bill}), storedLines);
        if (save) {
            ASSERT_TRUE(e->ProcSaveOrder(false));
            EXPECT_EQ(rows(db(), lines, {bill}), QStringList{QStringLiteral("G02|2.0000")});
            EXPECT_NE(rows(db(), stock), storedStock);
            // Taking the line off the bill gives its quantity back: the stock returns from -1 to
            // 0, and the row stays in the table with that 0.
            EXPECT_EQ(rows(db(), QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G01'")),
                      QStringList{QStringLiteral("0.0000")});
        } else {
            // Closing a changed bill asks whether to save it. No must drop the deletion with the
            // window.
            dialogs.answerMessage(ui::vbNo);
            e->close();
            EXPECT_EQ(rows(db(), lines, {bill}), storedLines);
            EXPECT_EQ(rows(db(), stock), storedStock);
        }
        // Done inside the loop, before the order of this pass is destroyed at the end of the
        // block.
        windows.clear();
    }
}

// The totals row under the lines adds up the bill's own lines: after an edit it shows what the
// document holds, and the header total it computed.
TEST_P(BillLinesTest, TheTotalsRowIsTheDocumentsAfterAnEdit)
{
    glngAllowZeroKC = 1;
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, {{QStringLiteral("G01"), 1}, {QStringLiteral("G02"), 2}});
    ASSERT_TRUE(w->ProcSaveOrder(false));
    if (w->OperType() != 3)
        w->ButtonClick(QStringLiteral("Edit"));
    FlexGrid &g = *w->grdPage;
    const FlexGrid &sum = *w->grdSum;
    const int amount = sum.ColIndex(u"Amount"), money = sum.ColIndex(u"SumP");
    ASSERT_GT(amount, 0);
    ASSERT_GT(money, 0);
    // The second line goes from 2 to 5, which makes the expected quantity 1 + 5 = 6.
    w->TypeCell(g.FixedRows() + 1, g.ColIndex(u"Amount"), QStringLiteral("5"));

    const BillDocument &doc = w->Document();
    ASSERT_EQ(doc.LineCount(), 2);
    // Grid row and document line are one object. An edit in the grid therefore needs no copying
    // back before the totals are computed.
    EXPECT_EQ(doc.Line(1), g.RowObject<clsMtl>(g.FixedRows() + 1));
    double quantity = 0, total = 0;
    for (const auto &line : doc.GoodsLines()) {
        quantity += line->Amount();
        // Money is rounded per line and then added. Adding first and rounding once could differ in
        // the last digit, and the totals row must agree with the header total.
        total += vb::Round(line->SumP(), glngMoneyLen);
    }
    EXPECT_DOUBLE_EQ(quantity, 6);
    EXPECT_EQ(sum.TextMatrix(0, amount), vb::NumText(quantity));
    // The money cell is held against two sources, the sum computed here and the header's total. A
    // totals row that agreed with one of them only would show that grid and document had drifted
    // apart.
    EXPECT_EQ(sum.TextMatrix(0, money), vb::NumText(total));
    EXPECT_EQ(sum.TextMatrix(0, money), vb::NumText(w->Order()->TotalPrice));
    EXPECT_EQ(sum.TextMatrix(0, mdlGridEx::SumLabelCol(g)), QStringLiteral("合计："));
}

TEST_P(BillLinesTest, LinesOfAnAuditedBillNeitherComeNorGo)
{
    dlgOrder *w = open(41, 1084);
    // The flag is set on the open bill's order, without a stored audit. Both the adding and the
    // deleting call must look at it before doing anything, which gives the same message twice and
    // no change in rows.
    w->Order()->CheckFlag = 1;
    const int rowsBefore = w->grdPage->Rows();
    w->ProcAddDelMtl(2);
    w->ProcAddDelMtl(4);
    EXPECT_EQ(messages().mid(messages().size() - 2),
              QStringList(2, QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!")));
    EXPECT_EQ(w->grdPage->Rows(), rowsBefore);
}

TEST_P(BillLinesTest, GoodsFromTheGoodsWindowStartAtTheirPrice)
{
    // Every price is different, so the price a line starts with tells which field it was taken
    // from.
    clsMtl goods;
    goods.Code = QStringLiteral("G01");
    goods.name = QStringLiteral("商品G01");
    goods.Unit = QStringLiteral("个");
    goods.SalePrice = 11;
    goods.Price1 = 10;
    goods.Price2 = 9;
    goods.CostPrice = 6;
    goods.SetAmount(1);
    goods.AgioFlag = 1;
    // With price type 2 a sales issue starts at Price2, which is 9. A receipt ignores the setting
    // and starts at the cost price, 6.
    glngDftPriceType = 2;
    struct Case
    {
        int kind;
        double origin;
    };
    for (const Case c : {Case{41, 9}, Case{31, 6}}) {
        SCOPED_TRACE(c.kind);
        dlgOrder *w = open(c.kind, c.kind == 41 ? 1084 : 1056);
        w->InsertMtl(goods);
        // The document has the line; the grid shows it as the current row.
        ASSERT_EQ(w->Document().LineCount(), 1);
        const auto line = w->Document().Line(0);
        FlexGrid &g = *w->grdPage;
        EXPECT_EQ(g.RowObject<clsMtl>(g.Row()), line);
        EXPECT_EQ(g.TextMatrix(g.Row(), g.ColIndex(u"CLCode")), QStringLiteral("G01"));
        EXPECT_DOUBLE_EQ(line->OriginPrice(), c.origin);
        EXPECT_DOUBLE_EQ(line->Agio(), 1);
        // The new line has ID -1 while the caller's goods keeps 0, so the window works on its own
        // copy of what it is given.
        EXPECT_EQ(line->ID, -1);
    }
    // The same goods twice: two more lines right after the current one.
    dlgOrder *w = open(41, 1084);
    FlexGrid &g = *w->grdPage;
    clsMtl other = goods;
    other.Code = QStringLiteral("G02");
    // Each inserted line goes below the current one and becomes current itself. That is why the
    // three calls end up in the order they were made, and why the same goods twice gives two
    // lines, not one with a larger quantity.
    w->InsertMtl(other);
    w->InsertMtl(goods);
    w->InsertMtl(goods);
    const auto documentCodes = [w] {
        QStringList codes;
        for (const auto &l : w->Document().GoodsLines())
            codes << l->Code;
        return codes;
    };
    EXPECT_EQ(documentCodes(), (QStringList{QStringLiteral("G02"), QStringLiteral("G01"), QStringLiteral("G01")}));
    EXPECT_EQ(g.Rows() - g.FixedRows(), 3);
    EXPECT_EQ(goods.ID, 0); // the caller's goods stays as it was
    EXPECT_DOUBLE_EQ(w->Order()->TotalPrice, 3 * 9) << "the totals follow";

    // The goods window's replace puts other goods on the current line.
    g.SetRow(g.FixedRows());
    w->ReplaceMtl(goods);
    EXPECT_EQ(documentCodes(), (QStringList{QStringLiteral("G01"), QStringLiteral("G01"), QStringLiteral("G01")}));
    // Row 0 is the heading and holds no line, so there is nothing to replace and the user is told
    // so.
    g.SetRow(0);
    w->ReplaceMtl(goods);
    EXPECT_EQ(messages().last(), QStringLiteral("没有可供替换的行！"));
}

TEST_P(BillLinesTest, LineCommandsOfTheWindow)
{
    dlgOrder *receipt = open(31, 1056);
    const auto captions = [](const QList<mdlLineEdit::PopupItem> &items) {
        QStringList out;
        for (const auto &i : items)
            out << i.caption;
        return out;
    };
    const QStringList inReceipt = captions(receipt->LineCommands().LinePopupItems());
    // The last two captions are cut out by position, which needs a list of at least that length.
    ASSERT_GE(inReceipt.size(), 2);
    EXPECT_EQ(inReceipt.mid(inReceipt.size() - 2),
              (QStringList{QStringLiteral("按照编码重新排序"), QStringLiteral("自动生成唯一码")}));
    EXPECT_FALSE(inReceipt.contains(QStringLiteral("展开物料清单(BOM)")));
    dlgOrder *issue = open(41, 1084);
    EXPECT_FALSE(captions(issue->LineCommands().LinePopupItems()).contains(QStringLiteral("自动生成唯一码")));

    // Ids the window does not know do nothing.
    const int rowsBefore = issue->grdPage->Rows();
    const qsizetype said = messages().size();
    issue->LineCommands().CmdExecute(9);
    issue->LineCommands().CmdExecute(35);
    EXPECT_EQ(issue->grdPage->Rows(), rowsBefore);
    EXPECT_EQ(messages().size(), said);

    dlgOrder *count = open(56, 1382);
    ASSERT_NE(field(*count, QStringLiteral("InCK")), nullptr);
    // Emptied explicitly, as the header may have proposed a warehouse. Both the automatic count
    // and the current stock need one to work on.
    field(*count, QStringLiteral("InCK"))->SetText(QString());
    count->LineCommands().CmdExecute(33);
    EXPECT_EQ(messages().last(), QStringLiteral("请选择要盘点的仓库！"));
    count->LineCommands().CmdExecute(34);
    EXPECT_EQ(messages().last(), QStringLiteral("请选择要盘点的仓库！"));
    // The line toolbar.
    ASSERT_NE(issue->LineCommands().tbrProp, nullptr);
    QStringList keys;
    // Separators and hidden buttons are passed over. The key of a button is kept in the action's
    // data, so the check does not depend on captions.
    for (QAction *a : issue->LineCommands().tbrProp->actions())
        if (a->isVisible() && !a->isSeparator())
            keys << a->data().toString();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Add"), QStringLiteral("Delete"), QStringLiteral("Import"),
                                 QStringLiteral("Excel")}));
    // "Add" puts an empty line after the current one, at the header's discount, and makes it current.
    FlexGrid &g = *issue->grdPage;
    typeLines(*issue, {{QStringLiteral("G01"), 1}, {QStringLiteral("G02"), 2}});
    // Changed after the two lines were typed, so the 0.9 found on the blank line shows that a new
    // line reads the header's discount when it is added.
    issue->Order()->Agio = 0.9;
    g.SetRow(g.FixedRows());
    const int before = g.Rows();
    issue->LineCommands().tbrProp_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(g.Rows(), before + 1);
    EXPECT_EQ(g.Row(), g.FixedRows() + 1);
    const auto blank = g.RowObject<clsMtl>(g.FixedRows() + 1);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->Code.isEmpty());
    EXPECT_DOUBLE_EQ(blank->Agio(), 0.9);
    EXPECT_EQ(g.RowObject<clsMtl>(g.FixedRows() + 2)->Code, QStringLiteral("G02"));
    // The blank line exists in the document too and not just on the screen, at the same position
    // as in the grid.
    ASSERT_EQ(issue->Document().LineCount(), g.Rows() - g.FixedRows());
    EXPECT_EQ(issue->Document().Line(1), blank);
}

// Every seeded bill kind's line layout leads to the menu of its lines: goods lines the goods menu,
// the stocktaking lines theirs, fee lines the fee menu.
TEST_P(BillLinesTest, EverySeededKindGetsTheLineMenuOfItsLines)
{
    // Maps each seeded bill kind to the menu kind its lines should get. The two maps are compared
    // whole, so a newly seeded kind fails here until it is entered with its menu.
    std::map<int, int> expected;
    for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 33, 35, 36, 41, 42, 43, 44, 45, 46, 47, 51, 52, 53, 54, 55, 57, 58,
                         4701, 4702, 4703, 4704, 5101})
        expected[id] = 0;
    expected[56] = 9;
    for (const int id : {61, 62, 63, 64, 71, 81, 101, 2451, 2453, 4831, 4841, 4871, 4881})
        expected[id] = 1;
    // The front desk's kinds (they name tables of their own) take the menus of its commands.
    auto rs = gDbSys->OpenRecordset(
        QStringLiteral("SELECT ID, ChildGridType FROM OrderList WHERE COALESCE(TableName, '') = '' ORDER BY ID"));
    ASSERT_NE(rs, nullptr);
    std::map<int, int> seeded;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The way from kind to menu has two steps: the layout number of the kind leads to its base
        // layout, and that one to the menu. Command 1084 is used throughout because it has no menu
        // of its own to override the layout.
        const int grid = rs->Field(QStringLiteral("ChildGridType")).toInt();
        seeded[rs->Field(QStringLiteral("ID")).toInt()] =
            mdlLineEdit::LineMenuKind(1084, mdlLineEdit::LineGridBaseKind(*gDbSys, grid));
    }
    EXPECT_EQ(seeded, expected);
    // A hospitality command keeps its own menu whatever the layout.
    EXPECT_EQ(mdlLineEdit::LineMenuKind(1163, mdlLineEdit::LineGridBaseKind(*gDbSys, 90061)), 7);
}

TEST_P(BillLinesTest, FeeBillsOfferTheFeeLineMenuAndTakeATypedTotal)
{
    dlgOrder *w = open(61, 1100);
    const QList<mdlLineEdit::PopupItem> items = w->LineCommands().LinePopupItems();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().caption, QStringLiteral("增加"));
    EXPECT_EQ(items.first().id, 11);
    int fees = 0;
    // Rows without a fee record can stand in the grid, so records and rows are counted separately:
    // this counts records, the next helper counts rows.
    const auto countFees = [&] {
        fees = 0;
        for (int r = w->grdPage->FixedRows(); r < w->grdPage->Rows(); ++r)
            fees += mdlLineGrid::RowFee(w->grdPage->Model(), r) ? 1 : 0;
    };
    countFees();
    const int before = fees;
    // "增加" puts an empty fee line of the bill after the current one, "删除" takes the selected
    // lines once the user agrees: the bill's lines are what the grid shows.
    FlexGrid &g = *w->grdPage;
    const auto shown = [&g] { return std::size_t(g.Rows() - g.FixedRows()); };
    const std::size_t rowsBefore = shown();
    for (int i = 0; i < 3; ++i)
        w->LineCommands().CmdExecute(11);
    const KeyedLines &lines = w->Document().FeeLines();
    // Held by reference, so it follows the additions below. Rows and records both grow by three,
    // which shows that the new lines are fee lines and not bare rows.
    ASSERT_EQ(lines.size(), rowsBefore + 3);
    ASSERT_EQ(shown(), lines.size());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const KeyedLine &l) { return l.Fee != nullptr; }), before + 3);
    // Compared row by row, including rows without a fee, where both sides have to be null. Row
    // number less the heading rows is the index into the document.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        EXPECT_EQ(mdlLineGrid::RowFee(g.Model(), r), lines.at(std::size_t(r - g.FixedRows())).Fee);
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        // The last row is selected anew in each round, because a deletion can move the selection.
        // Of the three lines added, two are left after No and Yes.
        g.Select(g.Rows() - 1, 1);
        dialogs.answerMessage(answer);
        w->LineCommands().CmdExecute(12);
    }
    EXPECT_EQ(w->Document().FeeLines().size(), rowsBefore + 2) << "No kept the line, Yes took it";
    EXPECT_EQ(shown(), rowsBefore + 2);
    countFees();
    EXPECT_EQ(fees, before + 2);

    // Amounts typed into the lines make the total; a total typed into the header is the amount
    // paid, the lines' sum stays the amount before discount.
    const int money = g.ColIndex(u"BCSFMoney");
    ASSERT_GT(money, 0);
    // Looks for the first row that carries a fee record, as the entry rule writes to that record.
    // The assert also makes sure that there is a row below it for the second amount.
    int row = g.FixedRows();
    while (row < g.Rows() && !mdlLineGrid::RowFee(g.Model(), row))
        ++row;
    ASSERT_LT(row + 1, g.Rows());
    w->TypeCell(row, money, QStringLiteral("40"));
    w->TypeCell(row + 1, money, QStringLiteral("60"));
    ControlItem *total = field(*w, QStringLiteral("TotalPrice"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Text(), QStringLiteral("100"));
    total->SetText(QStringLiteral("90"));
    // Enter is what makes the typed total count. It overrides what is to be paid, 90, and leaves
    // the sum of the lines at 100, the difference being the discount.
    pressEnter(*total);
    EXPECT_DOUBLE_EQ(w->Order()->TotalPrice, 90);
    EXPECT_DOUBLE_EQ(w->Order()->TotalSumHK, 100);
    EXPECT_DOUBLE_EQ(w->Order()->RealSFMoney, 90);

    // An audited bill's fee lines neither come nor go.
    w->Order()->CheckFlag = 1;
    const std::size_t kept = shown();
    w->LineCommands().CmdExecute(11);
    g.Select(g.FixedRows(), 1);
    w->LineCommands().CmdExecute(12);
    EXPECT_EQ(messages().mid(messages().size() - 2),
              QStringList(2, QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!")));
    EXPECT_EQ(shown(), kept);
}

// The goods bills of every seeded layout take a typed goods code.
TEST_P(BillLinesTest, ReceiptLinesTakeATypedCode)
{
    glngAllowZeroKC = 1;
    dlgOrder *w = open(31, 1056);
    FlexGrid &g = *w->grdPage;
    ASSERT_GT(g.ColIndex(u"CLCode"), 0);
    // A negative index means the grid has no such column. The code column of the lines is keyed
    // CLCode, and typing helpers that looked for Code would find nothing.
    EXPECT_LT(g.ColIndex(u"Code"), 0);
    typeLines(*w, {{QStringLiteral("G03"), 2}});
    auto line = g.RowObject<clsMtl>(g.FixedRows());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Code, QStringLiteral("G03"));
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), g.ColIndex(u"CLName")), line->name);
    EXPECT_DOUBLE_EQ(line->Amount(), 2);
    // The total row adds up quantities and amounts, not unit prices or texts.
    const FlexGrid &sum = *w->grdSum;
    EXPECT_EQ(sum.TextMatrix(0, sum.ColIndex(u"Amount")), QStringLiteral("2"));
    EXPECT_EQ(sum.TextMatrix(0, sum.ColIndex(u"CLName")), QString());
    // A sum of unit prices has no meaning, so that cell must be empty, not 0.
    EXPECT_EQ(sum.TextMatrix(0, sum.ColIndex(u"Price")), QString());
    // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // Lets the pending layout and painting finish, otherwise the picture could show a
        // half-drawn window. The block runs only when the variable names a directory.
        QApplication::processEvents();
        w->grab().save(dir + QStringLiteral("/receipt_lines.png"));
    }
}

// A discount rate or tax rate typed into the header and confirmed with Enter reaches every line;
// the totals follow.
TEST_P(BillLinesTest, HeaderRatesReachEveryLine)
{
    glngAllowZeroKC = 1;
    // Adds a discount box and a tax box to the header of kind 41. It has to happen before the
    // window is opened for the two boxes to be there.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, "
        "ColCount, HasButton, DataType, DataFormat, IsLocked, \"NotNull\", CmbStyle, Name) VALUES "
        "(904190, 41, 0, 41, 'Agio', '折扣', 'Agio', 0, 5, 2, 1, 1, 0, 5, 0, 0, 0, 0, '折扣'), "
        "(904191, 41, 0, 41, 'Cess', '税率', 'Cess', 0, 5, 4, 1, 1, 0, 5, 0, 0, 0, 0, '税率')")))
        << gDbSys->LastError().toStdString();
    // One goods that takes a discount and one that does not. The flag must be set before the lines
    // are typed, since a line gets it from the goods at that moment.
    exec(QStringLiteral("UPDATE Pub_CJB SET AgioFlag = 1 WHERE Code = 'G01'"));
    exec(QStringLiteral("UPDATE Pub_CJB SET AgioFlag = 0 WHERE Code = 'G02'"));
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, {{QStringLiteral("G01"), 2}, {QStringLiteral("G02"), 1}});
    FlexGrid &g = *w->grdPage;
    const auto first = g.RowObject<clsMtl>(g.FixedRows());
    const auto second = g.RowObject<clsMtl>(g.FixedRows() + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    ControlItem *agio = field(*w, QStringLiteral("Agio"));
    ASSERT_NE(agio, nullptr);
    // Setting the text alone is like typing, the rate is carried to the lines when Enter confirms
    // it.
    agio->SetText(QStringLiteral("0.5"));
    pressEnter(*agio);
    EXPECT_DOUBLE_EQ(w->Order()->Agio, 0.5);
    EXPECT_DOUBLE_EQ(first->Agio(), 0.5);
    EXPECT_DOUBLE_EQ(second->Agio(), 1); // goods that take no discount
    EXPECT_EQ(field(*w, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("23")); // 2 × 11 × 0.5 + 12
    EXPECT_TRUE(w->Changed());

    ControlItem *cess = field(*w, QStringLiteral("Cess"));
    ASSERT_NE(cess, nullptr);
    cess->SetText(QStringLiteral("13"));
    pressEnter(*cess);
    // The sales issue's lines have no tax column: the rate stays in the header.
    EXPECT_DOUBLE_EQ(first->Cess, 0);
    EXPECT_EQ(field(*w, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("23"));
}

// A date cell of the lines opens the date picker instead of a text editor: a picked date goes
// into the cell and the line at once, Escape puts the old date back.
TEST_P(BillLinesTest, DateCellsAreEditedWithThePicker)
{
    glngAllowZeroKC = 1;
    dlgOrder *w = open(1, 1084);
    typeLines(*w, {{QStringLiteral("G01"), 1}});
    FlexGrid &g = *w->grdPage;
    const int row = g.FixedRows(), date = g.ColIndex(u"XQDate");
    ASSERT_GT(date, 0);
    ASSERT_EQ(g.ColDataType(date), flex::TypeDate);
    const auto line = g.RowObject<clsMtl>(row);
    ASSERT_NE(line, nullptr);
    // Kept for the end: Escape has to bring back exactly this text, after the picked date has
    // already been written.
    const QString before = g.TextMatrix(row, date);
    g.Select(row, date);
    // Asking the grid to edit opens the picker in place of its own editor, so the grid itself must
    // not report that it is editing.
    g.EditCell();
    ASSERT_NE(w->CellPickers().dtPick, nullptr);
    EXPECT_TRUE(w->CellPickers().dtPick->IsOpen());
    EXPECT_FALSE(g.IsEditing());
    // The change of date alone writes cell and line, without any confirmation. That is why Escape
    // later has something to undo in both places.
    w->CellPickers().dtPick->Editor()->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(g.TextMatrix(row, date), QStringLiteral("2026-12-01"));
    EXPECT_EQ(line->XQDate, QStringLiteral("2026-12-01"));
    EXPECT_FALSE(line->IsSaved);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the picker's own edit box, which is where a key goes while the picker is open.
    QApplication::sendEvent(w->CellPickers().dtPick->Editor(), &escape);
    EXPECT_FALSE(w->CellPickers().dtPick->IsOpen());
    EXPECT_EQ(g.TextMatrix(row, date), before);
    EXPECT_EQ(line->XQDate, before);
    // Other cells keep the grid's own editor.
    g.Select(row, g.ColIndex(u"Remark"));
    g.EditCell();
    EXPECT_TRUE(g.IsEditing());
    EXPECT_FALSE(w->CellPickers().dtPick->IsOpen());
}

// "编辑..." in a cell opens the column's dictionary; its choice becomes the entry, no choice an
// empty one.
TEST_P(BillLinesTest, TheDictionaryEntryOfACellChoosesFromTheDictionary)
{
    glngAllowZeroKC = 1;
    // The dictionary hook is global, and the function put in below refers to locals of this test.
    // Restoring it in a destructor covers the early return of a failed assert too, so no later
    // test can call into a finished one.
    struct Restore {
        decltype(mdlControl::Pickers().ShowTypeSet) saved = mdlControl::Pickers().ShowTypeSet;
        ~Restore() { mdlControl::Pickers().ShowTypeSet = saved; }
    } restore;
    QString asked;
    // Captured by reference, so switching it further down changes the answer of the hook already
    // installed.
    bool choose = true;
    mdlControl::Pickers().ShowTypeSet = [&](const mdlControl::DictionaryRequest &request) {
        asked = request.selector;
        mdlControl::DictionaryChoice choice;
        choice.accepted = choose;
        choice.name = choose ? QStringLiteral("加急") : QString();
        return choice;
    };
    dlgOrder *w = open(41, 1084);
    typeLines(*w, {{QStringLiteral("G01"), 1}});
    FlexGrid &g = *w->grdPage;
    const int row = g.FixedRows(), remark = g.ColIndex(u"Remark");
    const auto line = g.RowObject<clsMtl>(row);
    ASSERT_NE(line, nullptr);
    // Typed here with leading blanks and further down without. Both forms have to open the
    // dictionary and must not be stored as a remark.
    w->TypeCell(row, remark, QStringLiteral("      编辑..."));
    const qint64 dictionary =
        gDbData->Scalar(QStringLiteral("SELECT ID FROM Pub_TypeList WHERE Code = 'Remark'")).toLongLong();
    // The dictionary is asked for by its id followed by "K". The id is read from the table, so the
    // test does not depend on how the dictionaries were numbered.
    EXPECT_EQ(asked, QString::number(dictionary) + QLatin1Char('K'));
    EXPECT_EQ(line->Remark, QStringLiteral("加急"));
    EXPECT_EQ(g.TextMatrix(row, remark), QStringLiteral("加急"));
    choose = false;
    w->TypeCell(row, remark, QStringLiteral("编辑..."));
    // Leaving without a choice clears the remark. The earlier 加急 is not kept, and the typed entry
    // does not stay in the cell.
    EXPECT_EQ(line->Remark, QString());
    EXPECT_EQ(g.TextMatrix(row, remark), QString());
}

// The quick-input row's "..." button asks for one goods for that row: the pick fills its code,
// name and unit boxes and nothing else; the pick after it goes to the header again.
TEST_P(BillLinesTest, TheQuickInputButtonPicksIntoItsRow)
{
    dlgOrder *w = open(1, 1084);
    OrderSources &quick = w->Sources();
    ASSERT_NE(quick.cmdBrow, nullptr);
    ASSERT_NE(quick.txtCLName, nullptr);
    ASSERT_NE(quick.cmbUnit, nullptr);
    quick.cmdBrow->click(); // no goods window is registered here: only the pick is awaited
    // The flag marks that the next goods handed to the window belong to the quick-input row. It is
    // good for one pick: SetMtl sets it back to 0, and the pick after that is treated as the
    // header's.
    EXPECT_EQ(quick.mlngBrowFlag, 1);
    clsMtl goods;
    goods.Code = QStringLiteral("G05");
    goods.name = QStringLiteral("商品G05");
    goods.Unit = QStringLiteral("盒");
    // A quantity other than 1, so that it shows which way the goods took. The quick row leaves the
    // caller's object at 3, the header way sets it to 1.
    goods.SetAmount(3);
    const int rows = w->grdPage->Rows();
    w->SetMtl(goods);
    EXPECT_EQ(quick.txtCLCode->text(), QStringLiteral("G05"));
    EXPECT_EQ(quick.txtCLName->text(), QStringLiteral("商品G05"));
    EXPECT_EQ(quick.cmbUnit->currentText(), QStringLiteral("盒"));
    EXPECT_EQ(quick.mlngBrowFlag, 0);
    EXPECT_DOUBLE_EQ(goods.Amount(), 3);
    EXPECT_EQ(w->grdPage->Rows(), rows);
    // Emptied by hand, so a second pick that wrongly went to the quick row would be seen in the
    // box.
    quick.txtCLCode->clear();
    w->SetMtl(goods);
    EXPECT_EQ(quick.txtCLCode->text(), QString());
    EXPECT_DOUBLE_EQ(goods.Amount(), 1); // the header's goods starts at quantity 1
}

// The manual row adds the line it shows: the goods picked by "..." or found by Enter in the code
// box, at the typed quantity and price, in the unit of the unit box (changed or not); the row is
// emptied for the next goods.
TEST_P(BillLinesTest, TheQuickInputRowAddsTheGoodsItShows)
{
    // The event carries "\r" as its text, as a real Return key does, for handlers that look at the
    // character and not at the key code. It is handled before sendEvent returns.
    const auto enter = [](QWidget *box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &press);
    };
    dlgOrder *w = open(41, 1084);
    OrderSources &quick = w->Sources();
    FlexGrid &g = *w->grdPage;
    struct Case
    {
        QString code;
        bool picked;     // by "..." (else typed and Enter in the code box)
        QString unit;    // typed over the unit shown; empty keeps it
        QString wantUnit;
    };
    const Case cases[] = {
        {QStringLiteral("G05"), true, QString(), QStringLiteral("个")},
        {QStringLiteral("G06"), true, QStringLiteral("箱"), QStringLiteral("箱")},
        {QStringLiteral("G07"), false, QString(), QStringLiteral("个")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        if (c.picked) {
            quick.cmdBrow->click();
            clsMtl goods = mdlMtl::GetMtlFromDBByCode(c.code, 2, QString());
            w->SetMtl(goods);
        } else {
            quick.txtCLCode->setText(c.code);
            enter(quick.txtCLCode);
            // Enter in the code box looks the goods up and fills in the price. It is overwritten
            // with 9.5 below, before the line is added.
            EXPECT_EQ(quick.txtPrice->text(), QStringLiteral("17")); // the sale price of G07
        }
        EXPECT_EQ(quick.txtCLName->text(), QStringLiteral("商品") + c.code);
        EXPECT_EQ(quick.cmbUnit->currentText(), QStringLiteral("个"));
        // Puts a word into the edit part of the box without choosing an entry from its list, the
        // way a user types a unit. The line must take what the box shows.
        if (!c.unit.isEmpty())
            quick.cmbUnit->setEditText(c.unit);
        quick.txtAmount->setText(QStringLiteral("3"));
        quick.txtPrice->setText(QStringLiteral("9.5"));
        // Enter in the price box is what adds the line, so unit, quantity and price all have to be
        // filled in before it.
        enter(quick.txtPrice);
        // The line is searched by its code, as its row depends on the blank lines in the grid. The
        // codes of the cases differ, so a line from an earlier case cannot be mistaken for it.
        int row = -1;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (const auto line = g.RowObject<clsMtl>(r); line && line->Code == c.code)
                row = r;
        ASSERT_GE(row, 0);
        const auto line = g.RowObject<clsMtl>(row);
        EXPECT_EQ(line->name, QStringLiteral("商品") + c.code);
        EXPECT_EQ(line->Unit, c.wantUnit);
        EXPECT_DOUBLE_EQ(line->Amount(), 3);
        EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"CLName")), QStringLiteral("商品") + c.code);
        EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"Unit")), c.wantUnit);
        EXPECT_EQ(quick.txtCLCode->text(), QString());
        EXPECT_EQ(quick.txtCLName->text(), QString());
        EXPECT_EQ(quick.cmbUnit->currentText(), QString());
    }
    // A code typed anew drops the name and unit of the goods shown before.
    quick.cmdBrow->click();
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(QStringLiteral("G08"), 2, QString());
    w->SetMtl(goods);
    quick.txtCLCode->setFocus();
    // Sent as a key press, since it is the user's typing that has to drop the old name and unit.
    // They belong to G08 and would be wrong beside G089.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    QApplication::sendEvent(quick.txtCLCode, &typed);
    EXPECT_EQ(quick.txtCLCode->text(), QStringLiteral("G089"));
    EXPECT_EQ(quick.txtCLName->text(), QString());
    EXPECT_EQ(quick.cmbUnit->currentText(), QString());
}

TEST_P(BillLinesTest, TheTipShowsTheStockOfAGoodsName)
{
    dlgOrder *w = open(41, 1084);
    typeLines(*w, {{QStringLiteral("G01"), 2}});
    FlexGrid &g = *w->grdPage;
    const int row = g.FixedRows();
    // The tip follows the selected cell: it appears on the goods name and goes away as soon as
    // another column is selected.
    g.Select(row, g.ColIndex(u"CLName"));
    ASSERT_NE(w->LineCommands().lblTip, nullptr);
    EXPECT_TRUE(w->LineCommands().lblTip->isVisible());
    EXPECT_FALSE(w->LineCommands().lblTip->text().isEmpty());
    g.Select(row, g.ColIndex(u"Amount"));
    EXPECT_FALSE(w->LineCommands().lblTip->isVisible());
}

// Backspace, or Delete alone, opens an empty editor on a goods line's cell the user may change and
// leaves a cell he may not alone; "." is typed into the cell like any other character. The line's
// quantity stays what it was when the editor is left with Escape.
TEST_P(BillLinesTest, ClearingKeysOpenAnEmptyEditorAndAPointIsTyped)
{
    dlgOrder *w = open(41, 1084);
    typeLines(*w, {{QStringLiteral("G01"), 2}});
    FlexGrid &g = *w->grdPage;
    const int row = g.FixedRows();
    const auto line = g.RowObject<clsMtl>(row);
    ASSERT_NE(line, nullptr);
    ASSERT_DOUBLE_EQ(line->Amount(), 2);
    // One key on one column, with what should follow: whether an editor opens and the text it
    // starts with. The goods name stands for a cell the user may not change.
    struct Case
    {
        const char16_t *column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *text;
        bool editing;
        QString editText;
    };
    const Case cases[] = {{u"Amount", Qt::Key_Delete, Qt::NoModifier, "", true, QString()},
                          {u"Amount", Qt::Key_Backspace, Qt::NoModifier, "", true, QString()},
                          {u"Amount", Qt::Key_Period, Qt::NoModifier, ".", true, QStringLiteral(".")},
                          {u"Remark", Qt::Key_Delete, Qt::NoModifier, "", true, QString()},
                          {u"CLName", Qt::Key_Delete, Qt::NoModifier, "", false, QString()},
                          {u"CLName", Qt::Key_Backspace, Qt::NoModifier, "", false, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.column).toStdString() + " " + std::to_string(int(c.key)));
        const int col = g.ColIndex(c.column);
        ASSERT_GT(col, 0);
        // Row, column and focus are set for each case, because the Escape of the case before may
        // have left the grid in a different state.
        g.SetRow(row);
        g.SetCol(col);
        g.setFocus();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        QApplication::sendEvent(&g, &press);
        ASSERT_EQ(g.IsEditing(), c.editing);
        if (g.IsEditing()) {
            EXPECT_EQ(g.EditText(), c.editText);
            // Leaves the editor without taking over its text. After Delete the editor is empty, so
            // accepting it would turn the quantity into 0 and the checks below would fail.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(g.Editor(), &escape);
            QApplication::processEvents();
        }
        ASSERT_FALSE(g.IsEditing());
        EXPECT_DOUBLE_EQ(line->Amount(), 2);
        EXPECT_EQ(vb::Val(g.TextMatrix(row, g.ColIndex(u"Amount"))), 2);
    }
}

// "尺码显示" on the sales issue lays out the sizes of the current line's goods before the size
// column, on the lines with headings and on the totals without; on a line of goods without sizes
// and without a line it changes nothing. "显示尺码" is remembered for the next window.
TEST_P(BillLinesTest, TheSizeButtonShowsTheSizesOfTheCurrentLinesGoods)
{
    glngAllowZeroKC = 1;
    exec(QStringLiteral("INSERT INTO FZ_SizeGroup (ID, Name, OrderNo) VALUES (4, '童装', 1)"));
    exec(QStringLiteral("INSERT INTO FZ_Size (ID, Code, Name, OrderNo) VALUES (8, 'S', 'S', 1), (9, 'M', 'M', 2)"));
    exec(QStringLiteral("INSERT INTO FZ_SizeRel (ObjID, ID) VALUES (4, 8), (4, 9)"));
    // G01 gets the size group and G02 stays without one, which gives the test a line with sizes
    // and a line without.
    exec(QStringLiteral("UPDATE Pub_CJB SET SizeGroupID = 4 WHERE Code = 'G01'"));
    // The window takes the sizes from memory, not from the tables, so they must be loaded after
    // the rows are in and before the button is used.
    mdlJxc::LoadFZGroups();
    // The size groups are global and would show up in later tests. The guard clears them on a
    // failed assert as well.
    const auto restore = qScopeGuard([] { mdlGridEx::gdicSizeGroup().clear(); });
    dlgOrder *w = open(41, 1084);
    QAction *button = w->Sources().tbrRelOper->findChild<QAction *>(QStringLiteral("sizecols"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("尺码显示"));
    EXPECT_TRUE(w->Sources().chkGCLInPutType->isVisibleTo(w));
    typeLines(*w, {{QStringLiteral("G02"), 1}, {QStringLiteral("G01"), 5}});
    FlexGrid &g = *w->grdPage;
    const int before = g.Cols();
    // Collects visible headings that begin with 尺码. Before any sizes are laid out that is the
    // plain size column alone, afterwards the size columns take its place among the visible ones.
    const auto headings = [&g] {
        QStringList out;
        for (int c = g.FixedCols(); c < g.Cols(); ++c)
            if (!g.ColHidden(c) && g.TextMatrix(0, c).startsWith(QStringLiteral("尺码")))
                out << g.TextMatrix(0, c);
        return out;
    };
    // The two cases that change nothing come first. Once the sizes are laid out the columns stay,
    // so a case without sizes after that would no longer start from the plain grid.
    const struct
    {
        int row; // -1: the header row
        QStringList shown;
    } cases[] = {{-1, {QStringLiteral("尺码")}}, {0, {QStringLiteral("尺码")}}, {1, {QStringLiteral("尺码\rS"), QStringLiteral("尺码\rM")}}};
    for (const auto &c : cases) {
        g.SetRow(c.row < 0 ? 0 : g.FixedRows() + c.row);
        w->Sources().tbrRelOper_ButtonClick(QStringLiteral("sizecols"));
        EXPECT_EQ(headings(), c.shown) << c.row;
    }
    // Two sizes, two more columns: K8 and K9 stand directly before the size column, which keeps
    // its place in the grid although its plain heading is no longer shown.
    EXPECT_EQ(g.Cols(), before + 2);
    EXPECT_EQ(g.ColIndex(u"K9"), g.ColIndex(u"K8") + 1);
    EXPECT_EQ(g.ColIndex(u"SizeEx"), g.ColIndex(u"K9") + 1);
    const FlexGrid &sum = *w->grdSum;
    ASSERT_GT(sum.ColIndex(u"K8"), 0);
    EXPECT_EQ(sum.TextMatrix(0, sum.ColIndex(u"K8")), QString());

    // The switch is kept for the next window.
    w->Sources().chkGCLInPutType->setChecked(false);
    // Queued before close, which asks about the unsaved lines.
    dialogs.answerMessage(ui::vbNo); // the typed lines are not saved
    w->close();
    dlgOrder *again = open(41, 1084);
    EXPECT_FALSE(again->Sources().chkGCLInPutType->isChecked());
    // Kinds whose lines have no size column offer neither.
    dlgOrder *voucher = open(5101, 0);
    // The action is there on a voucher too and is merely hidden, so it is looked up and tested for
    // visibility, not for absence.
    EXPECT_FALSE(voucher->Sources().tbrRelOper->findChild<QAction *>(QStringLiteral("sizecols"))->isVisible());
}
