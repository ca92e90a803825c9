// The rules a bill document keeps without any store: which lines a bill type keeps, where a bill
// stands and which changes it takes, its totals and the lines a save stores.

#include "bills/model/bill_document.h"

#include "bills/model/cls_mtl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The name is filled with the code, so a line counts as naming goods unless a test clears both.
std::shared_ptr<clsMtl> goods(const QString &code, double quantity, double price)
{
    auto line = std::make_shared<clsMtl>();
    line->Code = code;
    line->name = code;
    line->SetAmount(quantity);
    line->UpdatePrice(price);
    return line;
}

TEST(BillDocument, LineKindFollowsTheBillType)
{
    // The cases sit on both sides of each border. Goods run up to 59, fees from 61 to 4699, goods
    // again from 4701 to 5099, and vouchers begin at 5101; the border numbers 60, 4700 and 5100
    // keep no lines at all.
    const struct
    {
        int type;
        BillLineKind kind;
    } cases[] = {
        {1, BillLineKind::Goods},    {31, BillLineKind::Goods},   {59, BillLineKind::Goods},
        {60, BillLineKind::None},    {61, BillLineKind::Fee},     {81, BillLineKind::Fee},
        {4699, BillLineKind::Fee},   {4700, BillLineKind::None},  {4701, BillLineKind::Goods},
        {5099, BillLineKind::Goods}, {5100, BillLineKind::None},  {5101, BillLineKind::Voucher},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BillDocument::LineKindOf(c.type), c.kind) << c.type;
        // The kind asked of a document must agree with the static rule for its type.
        EXPECT_EQ(BillDocument(c.type).LineKind(), c.kind) << c.type;
    }
}

TEST(BillDocument, StateFollowsStoringChangesAuditAndVoid)
{
    BillDocument doc(31);
    EXPECT_EQ(doc.State(), BillState::New);
    EXPECT_TRUE(doc.InsertLine(-1, goods(QStringLiteral("A"), 1, 2)));
    EXPECT_EQ(doc.State(), BillState::New) << "a new bill stays new while it is filled";
    doc.MarkStored();
    EXPECT_EQ(doc.State(), BillState::Stored);
    // The first change after storing turns the state to Edited, and storing again resets it. The
    // same kind of change on a new bill leaves it New.
    EXPECT_TRUE(doc.RemoveLine(0));
    EXPECT_EQ(doc.State(), BillState::Edited);
    doc.MarkStored();

    // The flags are written straight into the header, and the state follows at once without a call
    // in between. An audited bill refuses goods lines and code rows alike.
    doc.Header().CheckFlag = 1;
    EXPECT_EQ(doc.State(), BillState::Audited);
    EXPECT_FALSE(doc.InsertLine(-1, goods(QStringLiteral("B"), 1, 2)));
    EXPECT_FALSE(doc.ReplaceCodeRows({{QStringLiteral("B"), {}, QStringLiteral("X1"), 1}}));
    doc.Header().CheckFlag = 0;

    doc.Header().FlagE = 1; // executed
    EXPECT_FALSE(doc.CanChange());
    // Line A was removed earlier, so a count of 0 shows that the refused insert of B left nothing
    // behind.
    EXPECT_EQ(doc.LineCount(), 0);

    doc.Header().FlagE = -1;
    // Voiding shows in the state, and a refused insert must not move it on to Edited.
    EXPECT_EQ(doc.State(), BillState::Voided);
    EXPECT_FALSE(doc.InsertLine(-1, goods(QStringLiteral("B"), 1, 2)));
    EXPECT_EQ(doc.State(), BillState::Voided);
}

TEST(BillDocument, LinesGoOnlyToTheirKindAndAtTheirPlace)
{
    BillDocument receipt(31);
    EXPECT_FALSE(receipt.AppendFeeLine(KeyedLine()));
    EXPECT_FALSE(receipt.InsertLine(0, nullptr));
    // Position -1 appends, and 5 lies past the end of a single line, so C is appended as well. B
    // at position 1 then pushes C to 2, giving A, B, C.
    ASSERT_TRUE(receipt.InsertLine(-1, goods(QStringLiteral("A"), 1, 1)));
    ASSERT_TRUE(receipt.InsertLine(5, goods(QStringLiteral("C"), 1, 1)));
    ASSERT_TRUE(receipt.InsertLine(1, goods(QStringLiteral("B"), 1, 1)));
    EXPECT_EQ(receipt.Line(0)->Code, QStringLiteral("A"));
    EXPECT_EQ(receipt.Line(1)->Code, QStringLiteral("B"));
    EXPECT_EQ(receipt.Line(2)->Code, QStringLiteral("C"));
    // Reading past the end gives null and removing there gives false; neither is an error.
    EXPECT_EQ(receipt.Line(3), nullptr);
    EXPECT_FALSE(receipt.RemoveLine(3));

    BillDocument payment(71);
    EXPECT_FALSE(payment.InsertLine(-1, goods(QStringLiteral("A"), 1, 1)));
    EXPECT_TRUE(payment.AppendFeeLine(KeyedLine()));
    EXPECT_EQ(payment.FeeLines().size(), 1u);
}

TEST(BillDocument, TotalsAndTidyingReadTheLines)
{
    BillDocument doc(47);
    auto discounted = goods(QStringLiteral("A"), 2, 10);
    // The list price goes up to 12.5 and the deal price is put back to 10. Two pieces then make 20
    // in the total and 25 before discount, and the points come to 2 × 3 = 6.
    discounted->SetOriginPrice(12.5);
    discounted->SetCJPrice(10);
    discounted->JF = 3;
    doc.InsertLine(-1, discounted);
    doc.InsertLine(-1, goods(QStringLiteral("B"), 0, 4));
    // This line has a quantity but neither code nor name, so only the rule about naming goods can
    // remove it. Its price of 0 keeps it out of the totals.
    auto unnamed = goods(QString(), 5, 0);
    unnamed->name.clear();
    doc.InsertLine(-1, unnamed);
    doc.SumGoodsTotals();
    EXPECT_DOUBLE_EQ(doc.Header().TotalPrice, 20);
    EXPECT_DOUBLE_EQ(doc.Header().TotalSumHK, 25);
    EXPECT_DOUBLE_EQ(doc.Header().TotalJF, 6);
    BillDocument plain(31);
    plain.InsertLine(-1, goods(QStringLiteral("A"), 2, 10));
    plain.SumGoodsTotals();
    EXPECT_DOUBLE_EQ(plain.Header().TotalSumHK, plain.Header().TotalPrice) << "without list prices the total counts";

    // With false only the line without goods goes, and B stays despite its quantity of 0. The
    // default call then removes B too, leaving A.
    doc.TidyGoodsLines(false);
    ASSERT_EQ(doc.LineCount(), 2) << "a line naming no goods goes";
    doc.TidyGoodsLines();
    ASSERT_EQ(doc.LineCount(), 1) << "a line of quantity 0 goes";
    EXPECT_EQ(doc.Line(0)->Code, QStringLiteral("A"));
}

} // namespace
