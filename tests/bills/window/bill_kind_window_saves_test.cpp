// Every seeded kind whose lines are goods lines, through the bill window on both engines: its
// header filled as a user would, one line typed, saved with the window's own button, and the
// bill opened again in a new window with that line.

#include "bill_window_fixture.h"

#include "bills/engine/order_tables.h"
#include "bills/model/cls_mtl.h"

namespace {

class BillKindWindowSaves : public BillWindowTest
{
protected:
    // The header as a user fills it: partners by name, warehouses from their lists (a transfer
    // into the other one), every other required list its first entry.
    void fill(dlgOrder &w)
    {
        for (ControlItem *item : w.CtrlItems()->Items()) {
            const QString name = item->FieldName.toLower();
            if (item->ControlType == CtrlType::Label || item->ControlType == CtrlType::Button || !item->Enabled())
                continue;
            if (name == QLatin1String("customer") || name == QLatin1String("vender")) {
                item->SetText(name == QLatin1String("customer") ? QStringLiteral("客户乙") : QStringLiteral("供应商甲"));
                pressEnter(*item);
            } else if (item->cmbBox && (name == QLatin1String("inck") || name == QLatin1String("outck")
                                        || name == QLatin1String("ckname") || item->NotNull == 1)) {
                mdlControl::CtrlItems_GotFocus(*w.CtrlItems(), *item, 0);
                const bool other = name == QLatin1String("inck") && field(w, QStringLiteral("OutCK"));
                int at = item->cmbBox->findText(other ? QStringLiteral("分仓") : QStringLiteral("总仓"));
                if (at < 0 && item->cmbBox->currentText().isEmpty() && item->cmbBox->count() > 0)
                    at = item->cmbBox->itemText(0).isEmpty() && item->cmbBox->count() > 1 ? 1 : 0;
                if (at >= 0)
                    item->cmbBox->setCurrentIndex(at);
            }
        }
    }
};

TEST_P(BillKindWindowSaves, EverySeededGoodsKindSavesALineAndReopensWithIt)
{
    glngAllowZeroKC = 1;
    // The kinds the program offers; the front desk's name tables of their own.
    const QStringList kinds = rows(*gDbSys, QStringLiteral("SELECT ID FROM OrderList WHERE ChildGridType > 0 AND IsHide = 0 "
                                                           "AND COALESCE(TableName, '') = '' ORDER BY ID"));
    int tried = 0;
    for (const QString &id : kinds) {
        const int kind = int(id.toDouble());
        const QString lineTable = mdlJxc::GetOrderDetailTable(kind);
        if (lineTable != QLatin1String("JXC_IOCKCJB") && lineTable != QLatin1String("JXC_OrderCJB"))
            continue;
        SCOPED_TRACE(kind);
        ++tried;
        dlgOrder *w = open(kind, 0);
        fill(*w);
        if (ControlItem *product = field(*w, QStringLiteral("CLCode"))) {
            product->SetText(QStringLiteral("G05"));
            pressEnter(*product);
        }
        typeLines(*w, {{QStringLiteral("G01"), 3}});
        FlexGrid &g = *w->grdPage;
        if (const int newPrice = g.ColIndex(u"PriceNew"); newPrice > 0)
            w->TypeCell(g.FixedRows(), newPrice, QStringLiteral("15"));
        const qsizetype before = messages().size();
        w->ButtonClick(QStringLiteral("Save"));
        ASSERT_GT(messages().size(), before);
        ASSERT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!")) << messages().mid(before).join(QLatin1Char('|')).toStdString();
        const QString code = w->Order()->Code;
        ASSERT_FALSE(code.isEmpty());

        auto stored = std::make_unique<clsOrder>();
        stored->Code = code;
        stored->SetOrderType(kind);
        dlgOrder *again = open(kind, 0, stored.get());
        FlexGrid &h = *again->grdPage;
        QStringList shown;
        for (int r = h.FixedRows(); r < h.Rows(); ++r)
            if (const auto line = h.RowObject<clsMtl>(r))
                shown << line->Code + QLatin1Char('|') + QString::number(line->Amount());
        EXPECT_EQ(shown, QStringList{QStringLiteral("G01|3")});
        windows.clear();
    }
    EXPECT_GT(tried, 20) << "the seeded goods kinds were found";
}

INSTANTIATE_ENGINES(BillKindWindowSaves);

} // namespace
