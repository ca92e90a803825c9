/*
 * Checks how a goods' component list in SC_BOM is searched for loops, saved, and expanded into the
 * lines of a grid. component() writes rows straight to the table, past SaveBOM, so a test can
 * store structures that a save would refuse. line() builds the in-memory lines that SaveBOM and
 * UpdateMtlToGrid take. A refused save reports loops in the same wording as BomLoops. Goods rows
 * have to exist before a test looks at the maker or at a component's cost, since both are kept in
 * Pub_CJB.
 */
#include "goods/bom.h"

#include "bills/linegrid/goods_rows.h"
#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "goods/goods_fixture.h"
#include "platform/grid/flexgrid_model.h"

#include <memory>

class Bom : public GoodsTest
{
protected:
    void component(int id, const QString &parent, const QString &code, double amount = 1, int orderNo = 0)
    {
        insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), id}, {QStringLiteral("ParentCode"), parent},
                                          {QStringLiteral("Code"), code}, {QStringLiteral("Amount"), amount},
                                          {QStringLiteral("OrderNo"), orderNo}});
    }

    static std::shared_ptr<clsMtl> line(const QString &code, double amount = 1)
    {
        auto l = std::make_shared<clsMtl>();
        l->Code = code;
        l->SetAmount(amount);
        return l;
    }

    // A line grid with the columns a bill's grid shows.
    static void lineGrid(FlexGridModel &grid)
    {
        grid.SetCols(5);
        grid.SetFixedRows(1);
        // The row count includes the fixed header, so the grid starts without lines and its first
        // line is row 1.
        grid.SetRows(1);
        const char *keys[] = {"", "Code", "Amount", "OriginPrice", "Name"};
        for (int c = 0; c < 5; ++c)
            grid.SetColKey(c, QString::fromLatin1(keys[c]));
    }
};

INSTANTIATE_ENGINES(Bom);

// Each case asks what would happen if P were given the edited components on top of the stored
// rows. The wording leaves out the item directly before the repeated one: with C->D and D->P
// stored, adding C to P reads P->C->P, without D. A loop lying wholly below P, such as C->D->C, is
// reported too, and codes are compared whole, so AC12 does not match 12.
TEST_P(Bom, LoopsAreFoundAtAnyDepthAndWordedAlongTheirPath)
{
    struct Case {
        const char *name;
        QList<QStringList> stored; // parent, component
        QStringList edited;
        // Each loop begins with \r, so several loops are simply strung together.
        QString loops;
    } cases[] = {
        {"none", {{"C", "D"}}, {"C"}, ""},
        {"direct", {{"C", "P"}}, {"C"}, "\rP->P"},
        {"deeper", {{"C", "D"}, {"D", "P"}}, {"C"}, "\rP->C->P"},
        {"below", {{"C", "D"}, {"D", "C"}}, {"C"}, "\rP->C->C"},
        {"suffix is no loop", {{"AC12", "12"}}, {"AC12"}, ""},
        {"itself", {}, {"P"}, "\rP->P"},
        {"two", {{"C", "P"}, {"E", "P"}}, {"C", "E"}, "\rP->P\rP->P"},
    };
    for (const Case &c : cases) {
        // The cases share one table, so rows of an earlier case would add loops to the next;
        // clearing it also lets the IDs start at 1 again.
        exec(QStringLiteral("DELETE FROM SC_BOM"));
        int id = 0;
        for (const QStringList &s : c.stored)
            component(++id, s.at(0), s.at(1));
        EXPECT_EQ(mdlMtl::BomLoops(db(), c.edited, QStringLiteral("P")), c.loops) << c.name;
    }
}

TEST_P(Bom, SaveRefusesACycleAndWritesNothing)
{
    addGoods(1, QStringLiteral("P"));
    addGoods(2, QStringLiteral("C"));
    // C already contains P, so putting C into P closes the circle.
    component(1, QStringLiteral("C"), QStringLiteral("P"));
    clsMtl parent;
    parent.ID = 1;
    parent.Code = QStringLiteral("P");
    QString message;
    EXPECT_FALSE(mdlMtl::SaveBOM(db(), {line(QStringLiteral("C"))}, 1, parent, QStringLiteral("Admin"), message));
    EXPECT_EQ(message, QStringLiteral("\rP->P该物料清单存在循环引用问题！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SC_BOM WHERE ParentCode = 'P'")), 0);
    // The maker is stored on the goods row, not in SC_BOM, so this shows that the refusal comes
    // before that write as well.
    EXPECT_TRUE(scalarText(QStringLiteral("SELECT BillMan FROM Pub_CJB WHERE ID = 1")).isEmpty());
}

TEST_P(Bom, FirstSaveSetsTheMakerAndRenumbersTheLines)
{
    addGoods(1, QStringLiteral("P"));
    addGoods(2, QStringLiteral("X"));
    addGoods(3, QStringLiteral("Y"));
    // A component from an earlier list. Saving replaces the whole list, so this row must be gone
    // and the count below is 2, not 3.
    component(7, QStringLiteral("P"), QStringLiteral("old"));
    clsMtl parent;
    parent.ID = 1;
    parent.Code = QStringLiteral("P");
    QString message;
    // The order of the list decides OrderNo: Y comes first and gets 1 although its goods ID is
    // higher.
    ASSERT_TRUE(mdlMtl::SaveBOM(db(), {line(QStringLiteral("Y"), 5), line(QStringLiteral("X"), 2)}, 1, parent,
                                QStringLiteral("甲"), message))
        << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("已经成功保存！"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM SC_BOM WHERE ParentCode = 'P' AND OrderNo = 1")), QStringLiteral("Y"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM SC_BOM WHERE ParentCode = 'P' AND OrderNo = 2")), QStringLiteral("X"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SC_BOM")), 2);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BillMan FROM Pub_CJB WHERE ID = 1")), QStringLiteral("甲"));
    // The caller's object receives the maker too, and the second save is made with that same
    // object.
    EXPECT_EQ(parent.BillMan, QStringLiteral("甲"));
    // A later save by another user keeps the maker.
    ASSERT_TRUE(mdlMtl::SaveBOM(db(), {line(QStringLiteral("X"))}, 1, parent, QStringLiteral("乙"), message));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BillMan FROM Pub_CJB WHERE ID = 1")), QStringLiteral("甲"));
}

TEST_P(Bom, ExpandingALineGivesItsComponentsAtCostAfterTheOtherLines)
{
    addGoods(1, QStringLiteral("P"));
    addGoods(2, QStringLiteral("X"), {{QStringLiteral("CostPrice"), 4.0}});
    addGoods(3, QStringLiteral("Y"), {{QStringLiteral("CostPrice"), 1.5}});
    addGoods(4, QStringLiteral("N"));
    component(1, QStringLiteral("P"), QStringLiteral("X"), 2, 1);
    component(2, QStringLiteral("P"), QStringLiteral("Y"), 5, 2);
    // No goods has this code, so the component gives no line when P is expanded.
    component(3, QStringLiteral("P"), QStringLiteral("gone"), 9, 3);
    FlexGridModel grid;
    lineGrid(grid);
    // The header plus two lines: P in row 1 and N in row 2.
    grid.SetRows(3);
    mdlMtl::UpdateMtlToGrid(grid, line(QStringLiteral("P"), 3), 1, false);
    mdlMtl::UpdateMtlToGrid(grid, line(QStringLiteral("N"), 1), 2, false);
    mdlMtl::ExpandBOM(db(), grid);
    ASSERT_EQ(grid.Rows(), 4);
    // P's amount of 3 multiplies each component: X is 2 x 3 = 6 and Y is 5 x 3 = 15, priced at
    // their CostPrice. P's own line disappears, and N, which has no components, moves up to the
    // first line.
    struct Row { const char *code; double amount, price; } rows[] = {{"N", 1, 0}, {"X", 6, 4}, {"Y", 15, 1.5}};
    for (int i = 0; i < 3; ++i) {
        const auto l = grid.RowObject<clsMtl>(i + 1);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Code, QString::fromLatin1(rows[i].code));
        EXPECT_DOUBLE_EQ(l->Amount(), rows[i].amount) << rows[i].code;
        if (i > 0)
            EXPECT_DOUBLE_EQ(l->OriginPrice(), rows[i].price) << rows[i].code;
    }

    FlexGridModel one;
    lineGrid(one);
    clsMtl p;
    p.Code = QStringLiteral("P");
    p.SetAmount(2);
    // Here the parent is passed in rather than read from a grid line, and its components are added
    // to the grid. The new lines count down from ID -1, and Y's amount is 5 x 2 = 10.
    mdlMtl::ExpandBOMEx(db(), one, p);
    ASSERT_EQ(one.Rows(), 3);
    EXPECT_EQ(one.RowObject<clsMtl>(1)->ID, -1);
    EXPECT_EQ(one.RowObject<clsMtl>(2)->ID, -2);
    EXPECT_DOUBLE_EQ(one.RowObject<clsMtl>(2)->Amount(), 10);
    clsMtl none;
    none.Code = QStringLiteral("N");
    mdlMtl::ExpandBOMEx(db(), one, none);
    // A goods without components leaves the grid as it was.
    EXPECT_EQ(one.Rows(), 3);
}
