// The assembly and dismantling bill in the bill window, on both engines: the product typed into
// the header brings its components onto the lines, the save stores it beside them and moves the
// stock of both, and the bill opened again shows the product in its header, its price fixed.

#include "bill_window_fixture.h"

#include "platform/sys/runtime.h"

namespace {

constexpr int kAssembly = 58;
constexpr int kAssemblyCommand = 1092;

class AssemblyWindowTest : public BillWindowTest
{
protected:
    double stock(const char *goods)
    {
        return db().Scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JXC_CKCJB WHERE CLCode = ?"),
                           {QLatin1String(goods)})
            .toDouble();
    }
};

TEST_P(AssemblyWindowTest, TheProductIsTypedInTheHeaderSavedAndShownAgain)
{
    glngAllowZeroKC = 1;
    exec(QStringLiteral("INSERT INTO SC_BOM (ID, ParentCode, Code, Amount, OrderNo) VALUES "
                        "(1, 'G05', 'G01', 2, 1), (2, 'G05', 'G02', 1, 2)"));
    dlgOrder *w = open(kAssembly, kAssemblyCommand);
    ControlItem *kind = field(*w, QStringLiteral("ZZCXType"));
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->cmbBox, nullptr);
    EXPECT_EQ(kind->cmbBox->currentText(), QStringLiteral("组装单"));
    ControlItem *ck = field(*w, QStringLiteral("InCK"));
    ASSERT_NE(ck, nullptr);
    mdlControl::CtrlItems_GotFocus(*w->CtrlItems(), *ck, 0);
    ck->cmbBox->setCurrentIndex(ck->cmbBox->findText(QStringLiteral("总仓")));

    ControlItem *code = field(*w, QStringLiteral("CLCode"));
    ASSERT_NE(code, nullptr);
    code->SetText(QStringLiteral("G05"));
    pressEnter(*code);
    EXPECT_EQ(field(*w, QStringLiteral("CLName"))->Text(), QStringLiteral("商品G05"));
    EXPECT_EQ(field(*w, QStringLiteral("Amount"))->Text(), QStringLiteral("1"));
    FlexGrid &g = *w->grdPage;
    ASSERT_EQ(g.Rows(), g.FixedRows() + 2) << "the components came onto the lines";
    // The components' prices make the product's: 2 × 10 + 1 × 5 for one product.
    const int price = g.ColIndex(u"Price");
    w->TypeCell(g.FixedRows(), price, QStringLiteral("10"));
    w->TypeCell(g.FixedRows() + 1, price, QStringLiteral("5"));
    EXPECT_EQ(field(*w, QStringLiteral("Price"))->Text(), QStringLiteral("25"));

    ControlItem *note = field(*w, QStringLiteral("Remark"));
    ASSERT_NE(note, nullptr) << "the remark below the product";
    note->SetText(QStringLiteral("先装底座"));
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    const QString bill = w->Order()->Code;
    EXPECT_EQ(rows(db(),
                   QStringLiteral("SELECT CLCode, Amount, IOType, IsZZCX, CKName FROM JXC_IOCKCJB WHERE BillCode = ? "
                                  "ORDER BY IsZZCX, CLCode"),
                   {bill}),
              (QStringList{QStringLiteral("G01|2.0000|-1.0000|0.0000|总仓"), QStringLiteral("G02|1.0000|-1.0000|0.0000|总仓"),
                           QStringLiteral("G05|1.0000|1.0000|1.0000|总仓")}));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CJPrice FROM JXC_IOCKCJB WHERE BillCode = ? AND IsZZCX = 1"), {bill}),
              QStringList{QStringLiteral("25.0000")});
    EXPECT_EQ(stock("G05"), 1);
    EXPECT_EQ(stock("G01"), -2);
    EXPECT_EQ(stock("G02"), -1);

    auto stored = std::make_unique<clsOrder>();
    stored->Code = bill;
    stored->SetOrderType(kAssembly);
    dlgOrder *again = open(kAssembly, kAssemblyCommand, stored.get());
    EXPECT_EQ(field(*again, QStringLiteral("CLCode"))->Text(), QStringLiteral("G05"));
    EXPECT_EQ(field(*again, QStringLiteral("CLName"))->Text(), QStringLiteral("商品G05"));
    EXPECT_EQ(field(*again, QStringLiteral("Unit"))->Text(), QStringLiteral("个"));
    EXPECT_EQ(field(*again, QStringLiteral("Amount"))->Text(), QStringLiteral("1"));
    EXPECT_EQ(field(*again, QStringLiteral("Price"))->Text(), QStringLiteral("25"));
    EXPECT_FALSE(field(*again, QStringLiteral("Price"))->Enabled());
    FlexGrid &h = *again->grdPage;
    EXPECT_EQ(h.Rows(), h.FixedRows() + 2) << "the product is not one of the lines";
    EXPECT_FALSE(again->Changed());
    // The remark over the fourth and fifth header rows is there and keeps its text.
    ControlItem *remark = field(*again, QStringLiteral("Remark"));
    ASSERT_NE(remark, nullptr);
    EXPECT_TRUE(remark->mCtrl && remark->mCtrl->isVisible());
    EXPECT_EQ(remark->Text(), QStringLiteral("先装底座"));
    // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QApplication::processEvents();
        again->grab().save(dir + QStringLiteral("/assembly_bill.png"));
    }

    // Saved again unchanged, the bill keeps one product row.
    again->ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IsZZCX = 1"), {bill}), 1);
    EXPECT_EQ(stock("G05"), 1);
    windows.clear();
}

INSTANTIATE_ENGINES(AssemblyWindowTest);

} // namespace
