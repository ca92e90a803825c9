// Every seeded kind, through the bill window on both engines: its header filled as a user would,
// one line typed, saved with the window's own button, and the bill opened again in a new window
// with that line. Goods kinds by goods code and quantity; fee, settlement and voucher kinds by an
// amount and a text, which also survive the reopened bill being saved again.

#include "bill_window_fixture.h"

#include "bills/engine/order_tables.h"
#include "bills/model/bill_document.h"
#include "bills/model/cls_mtl.h"
#include "platform/sys/runtime.h"

namespace {

class BillKindWindowSaves : public BillWindowTest
{
protected:
    // Bills the windows of a test are opened on; they outlive those windows.
    std::vector<std::shared_ptr<clsOrder>> keep;

    void SetUp() override
    {
        BillWindowTest::SetUp();
        // A bank account beside the seeded cash.
        exec(QStringLiteral("INSERT INTO Pub_Bank (ID, Code, Name, BankAccount, OrderNo) VALUES (8702, '02', '工商银行', '', 2)"));
    }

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
        // Money moves between two different accounts.
        ControlItem *out = field(w, QStringLiteral("OutAccount")), *in = field(w, QStringLiteral("InAccount"));
        for (ControlItem *account : {out, in}) {
            if (!account || !account->cmbBox)
                continue;
            mdlControl::CtrlItems_GotFocus(*w.CtrlItems(), *account, 0);
            const int count = account->cmbBox->count();
            ASSERT_GT(count, 1) << "accounts to choose from";
            account->cmbBox->setCurrentIndex(account == out ? count - 2 : count - 1);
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
        // Production kinds keep goods lines of their own tables.
        if (lineTable != QLatin1String("JXC_IOCKCJB") && lineTable != QLatin1String("JXC_OrderCJB")
            && !lineTable.startsWith(QLatin1String("SC_")))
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

TEST_P(BillKindWindowSaves, EverySeededFeeSettlementAndVoucherKindSavesALineAndReopensWithIt)
{
    // The amount column and the text column each kind's lines are typed into, first found.
    const QStringList amountKeys{QStringLiteral("BCSFMoney"), QStringLiteral("DebitMoney"), QStringLiteral("Money"),
                                 QStringLiteral("Amount")};
    const QStringList textKeys{QStringLiteral("FeeName"), QStringLiteral("CertMemo"), QStringLiteral("Remark")};
    const QStringList kinds = rows(*gDbSys, QStringLiteral("SELECT ID FROM OrderList WHERE ChildGridType > 0 AND IsHide = 0 "
                                                           "AND COALESCE(TableName, '') = '' ORDER BY ID"));
    QList<int> tried;
    for (const QString &id : kinds) {
        const int kind = int(id.toDouble());
        const BillLineKind lineKind = BillDocument::LineKindOf(kind);
        if ((lineKind != BillLineKind::Fee && lineKind != BillLineKind::Voucher) || mdlJxc::GetOrderDetailTable(kind).isEmpty())
            continue;
        SCOPED_TRACE(kind);
        tried << kind;
        dlgOrder *w = open(kind, 0);
        fill(*w);
        FlexGrid &g = *w->grdPage;
        const auto columnOf = [](FlexGrid &grid, const QStringList &keys) {
            for (const QString &key : keys)
                if (const int col = grid.ColIndex(key); col > 0)
                    return col;
            return -1;
        };
        const int amountCol = columnOf(g, amountKeys), textCol = columnOf(g, textKeys);
        ASSERT_GT(amountCol, 0) << "an amount column";
        ASSERT_GT(textCol, 0) << "a text column";
        const QString amountKey = g.ColKey(amountCol), textKey = g.ColKey(textCol);
        // A voucher balances: its debit line has a credit line of the same amount below it.
        const bool voucher = lineKind == BillLineKind::Voucher;
        const QString creditKey = QStringLiteral("CreditMoney");
        ASSERT_TRUE(!voucher || g.ColIndex(creditKey) > 0) << "a credit column";
        const auto typeAmount = [&](dlgOrder &on, const QString &amount) {
            FlexGrid &h = *on.grdPage;
            on.TypeCell(h.FixedRows(), h.ColIndex(amountKey), amount);
            if (voucher)
                on.TypeCell(h.FixedRows() + 1, h.ColIndex(creditKey), amount);
        };
        w->TypeCell(g.FixedRows(), textCol, QStringLiteral("办公用品"));
        if (voucher)
            w->TypeCell(g.FixedRows() + 1, textCol, QStringLiteral("办公用品"));
        typeAmount(*w, QStringLiteral("40"));
        const auto expected = [voucher](const QString &line) { return voucher ? QStringList{line, line} : QStringList{line}; };

        // The lines as a reopened window shows them: text and amount, blank rows passed over.
        const auto reopen = [&](const QString &code) {
            auto stored = std::make_shared<clsOrder>();
            stored->Code = code;
            stored->SetOrderType(kind);
            keep.push_back(stored);
            return open(kind, 0, stored.get());
        };
        const auto shown = [&](dlgOrder &again) {
            FlexGrid &h = *again.grdPage;
            QStringList out;
            const int a = h.ColIndex(amountKey), t = h.ColIndex(textKey), c = voucher ? h.ColIndex(creditKey) : -1;
            for (int r = h.FixedRows(); r < h.Rows(); ++r) {
                const double amount = vb::Val(h.TextMatrix(r, a)) + (c > 0 ? vb::Val(h.TextMatrix(r, c)) : 0);
                if (!h.TextMatrix(r, t).isEmpty() || amount != 0)
                    out << h.TextMatrix(r, t) + QLatin1Char('|') + QString::number(amount);
            }
            return out;
        };
        const auto save = [&](dlgOrder &on, const QString &reported) {
            const qsizetype before = messages().size();
            on.ButtonClick(QStringLiteral("Save"));
            EXPECT_GT(messages().size(), before);
            EXPECT_EQ(messages().value(messages().size() - 1), reported)
                << messages().mid(before).join(QLatin1Char('|')).toStdString();
            return on.Order()->Code;
        };
        const QString code = save(*w, QStringLiteral("已经成功保存到数据库中!"));
        ASSERT_FALSE(code.isEmpty());
        dlgOrder *again = reopen(code);
        ASSERT_EQ(shown(*again), expected(QStringLiteral("办公用品|40")));

        // Saved again with only its amount changed, the line keeps its text.
        typeAmount(*again, QStringLiteral("50"));
        save(*again, QStringLiteral("保存或修改单据成功！"));
        EXPECT_EQ(shown(*reopen(code)), expected(QStringLiteral("办公用品|50")));
        windows.clear();
    }
    EXPECT_TRUE(tried.contains(61) && tried.contains(71) && tried.contains(81) && tried.contains(5101))
        << "the fee, settlement and voucher kinds were found";
}

INSTANTIATE_ENGINES(BillKindWindowSaves);

} // namespace
