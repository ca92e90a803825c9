// The stocktaking bill's line menu in the bill window on both engines: "自动盘点" fills the lines
// with the book stock of the bill's warehouse and replaces them when run again.

#include "bill_window_fixture.h"

#include "bills/model/bill_document.h"

class GoodsExtraStocktake : public BillWindowTest
{
protected:
    // Picks `name` in the warehouse list of the stocktaking bill's header.
    static void pickWarehouse(dlgOrder &w, const QString &name)
    {
        ControlItem *ck = field(w, QStringLiteral("InCK"));
        ASSERT_NE(ck, nullptr);
        ASSERT_NE(ck->cmbBox, nullptr);
        mdlControl::CtrlItems_GotFocus(*w.CtrlItems(), *ck, 0);
        const int i = ck->cmbBox->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        ck->cmbBox->setCurrentIndex(i);
    }

    // The stocktaking items (33, 34) of the line grid's pop-up menu.
    static QStringList stocktakeItems(const dlgOrder &w)
    {
        QStringList out;
        for (const auto &item : w.LineCommands().LinePopupItems())
            if (item.id == 33 || item.id == 34)
                out << item.caption;
        return out;
    }

    // The bill's goods lines as "code=counted quantity".
    static QStringList lines(const dlgOrder &w)
    {
        QStringList out;
        for (const auto &line : w.Document().GoodsLines())
            if (line && !line->Code.isEmpty())
                out << line->Code + QLatin1Char('=') + QString::number(line->PDAmount);
        return out;
    }
};

INSTANTIATE_ENGINES(GoodsExtraStocktake);

TEST_P(GoodsExtraStocktake, TheStocktakingBillFillsWithTheBookStockOfItsWarehouse)
{
    const QString logBefore = home.log(); // what setting up the grid layouts wrote
    addStockBill(1, QStringLiteral("RK1"), 31, QString(), QStringLiteral("2024-03-01"));
    addStockLine(1, QStringLiteral("RK1"), QStringLiteral("G01"), 1, 8);
    addStockLine(2, QStringLiteral("RK1"), QStringLiteral("G02"), 1, 3);
    addStockLine(3, QStringLiteral("RK1"), QStringLiteral("G03"), 1, 5, {{QStringLiteral("CKName"), QStringLiteral("分仓")}});

    dlgOrder &other = *open(41, 1084);
    EXPECT_TRUE(stocktakeItems(other).isEmpty());

    dlgOrder &w = *open(56, 1382);
    EXPECT_EQ(stocktakeItems(w), (QStringList{QStringLiteral("自动盘点"), QStringLiteral("计算当前库存")}));

    ASSERT_NE(field(w, QStringLiteral("InCK")), nullptr);
    field(w, QStringLiteral("InCK"))->SetText(QString());
    w.LineCommands().CmdExecute(33);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择要盘点的仓库！"));
    EXPECT_TRUE(lines(w).isEmpty());

    pickWarehouse(w, QStringLiteral("总仓"));
    w.LineCommands().CmdExecute(33);
    EXPECT_EQ(lines(w), (QStringList{QStringLiteral("G01=8"), QStringLiteral("G02=3")}));
    EXPECT_TRUE(w.Changed());

    // The lines show book, counted and difference; a count typed in makes the difference.
    FlexGrid &g = *w.grdPage;
    const int row = g.FixedRows(), book = g.ColIndex(u"QMAmount"), counted = g.ColIndex(u"PDAmount"),
              difference = g.ColIndex(u"Amount");
    ASSERT_GT(book, 0);
    ASSERT_GT(counted, book);
    ASSERT_GT(difference, counted);
    EXPECT_EQ(g.TextMatrix(0, book), QStringLiteral("账面数量"));
    EXPECT_EQ(g.TextMatrix(0, counted), QStringLiteral("盘点数量"));
    EXPECT_EQ(g.TextMatrix(0, difference), QStringLiteral("盈亏数量"));
    EXPECT_EQ(g.TextMatrix(row, book), QStringLiteral("8"));
    w.TypeCell(row, counted, QStringLiteral("5"));
    EXPECT_EQ(g.TextMatrix(row, difference), QStringLiteral("-3"));
    ASSERT_NE(g.RowObject<clsMtl>(row), nullptr);
    EXPECT_DOUBLE_EQ(g.RowObject<clsMtl>(row)->Amount(), -3);
    // A picture of the lines for a look at their layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/stocktake.png"));
    }

    // Run again on the other warehouse: its lines replace the first ones.
    pickWarehouse(w, QStringLiteral("分仓"));
    w.LineCommands().CmdExecute(33);
    EXPECT_EQ(lines(w), QStringList{QStringLiteral("G03=5")});
    EXPECT_EQ(home.log(), logBefore) << home.log().toStdString();
}
