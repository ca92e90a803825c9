#pragma once
// An account set and a system database from the templates on both engines, with ten goods, a
// warehouse, a customer and a supplier, the bill window registered and dialogs answered by
// script. Helpers open the window of a kind, fill its header, type lines and read the
// database back as rows of text.

#include "goods/goods_fixture.h"
#include "testkit/refuse_writes.h"

#include "bills/window/bill_windows.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_cell_pickers.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_printing.h"
#include "bills/window/order_sources.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_toolbar.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_focus.h"
#include "grid/grid_layouts.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/feedback.h"
#include "platform/ui/dialog_feedback.h"
#include "shell/nav_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <memory>
#include <vector>

class BillWindowTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        if (HasFatalFailure())
            return;
        mdlGridEx::InitGridDispFromDB();
        ui::SetFeedback(&feedback);
        saved = {glngAllowZeroKC, glngAutoCKTip, glngGoodsPriceCalcType, glngOnlySeeMe, glngDelState};
        savedAudit = gstrAuditCaption;
        savedUnAudit = gstrUnAuditCaption;
        glngAllowZeroKC = 0;
        glngAutoCKTip = 1;
        glngGoodsPriceCalcType = 1;
        glngOnlySeeMe = 0;
        glngDelState = 0;
        gstrAuditCaption = QStringLiteral("审核");
        gstrUnAuditCaption = QStringLiteral("反审");
        RegisterBillWindows();
        seed();
    }

    void TearDown() override
    {
        windows.clear();
        mdlNav::ClearRegistry();
        ui::SetFeedback(nullptr);
        glngAllowZeroKC = saved[0];
        glngAutoCKTip = saved[1];
        glngGoodsPriceCalcType = saved[2];
        glngOnlySeeMe = saved[3];
        glngDelState = saved[4];
        gstrAuditCaption = savedAudit;
        gstrUnAuditCaption = savedUnAudit;
        GoodsTest::TearDown();
    }

    // Ten goods G01..G10 at sale price 10 + n, a warehouse, a customer and a supplier.
    void seed()
    {
        for (int i = 1; i <= 10; ++i)
            addGoods(i, QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')),
                     {{QStringLiteral("SalePrice"), 10.0 + i}, {QStringLiteral("Unit"), QStringLiteral("个")}});
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1), (2, '分仓', 2)"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name, LinkMan, Phone, CorpAddress) "
                            "VALUES (1, 'C001', '客户乙', '王五', '0571-1234', '西湖路1号')"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
    }

    // A window of kind `kind` on a new bill (or on `order`), shown, under command `msgID`.
    dlgOrder *open(int kind, int msgID, clsOrder *order = nullptr)
    {
        auto w = std::make_unique<dlgOrder>();
        w->Init(order, kind, 0, 0, QString());
        w->SetMsgID(msgID);
        w->show();
        windows.push_back(std::move(w));
        return windows.back().get();
    }

    static ControlItem *field(dlgOrder &w, const QString &name)
    {
        return w.CtrlItems() ? w.CtrlItems()->GetItem(name) : nullptr;
    }

    // Enter in a header field, as typed.
    static void pressEnter(ControlItem &item)
    {
        QWidget *target = item.cmbBox ? static_cast<QWidget *>(item.cmbBox) : item.mCtrl.data();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &enter);
    }

    // The customer by name and Enter, the warehouse from its list.
    void fillHeader(dlgOrder &w, const QString &customer = QStringLiteral("客户乙"), const QString &warehouse = QStringLiteral("总仓"))
    {
        ControlItem *c = field(w, QStringLiteral("Customer"));
        ASSERT_NE(c, nullptr);
        c->SetText(customer);
        pressEnter(*c);
        ControlItem *ck = field(w, QStringLiteral("OutCK"));
        ASSERT_NE(ck, nullptr);
        ASSERT_NE(ck->cmbBox, nullptr);
        // The list fills when it first takes the focus.
        mdlControl::CtrlItems_GotFocus(*w.CtrlItems(), *ck, 0);
        const int i = ck->cmbBox->findText(warehouse);
        ASSERT_GE(i, 0) << warehouse.toStdString();
        ck->cmbBox->setCurrentIndex(i);
    }

    // Goods code and quantity typed into the next free rows.
    static void typeLines(dlgOrder &w, const std::vector<std::pair<QString, double>> &lines)
    {
        FlexGrid &g = *w.grdPage;
        const int code = g.ColIndex(u"CLCode"), amount = g.ColIndex(u"Amount");
        int row = g.FixedRows();
        while (row < g.Rows() && g.RowObject<clsMtl>(row))
            ++row;
        for (const auto &[goods, qty] : lines) {
            w.TypeCell(row, code, goods);
            w.TypeCell(row, amount, QString::number(qty));
            ++row;
        }
    }

    // Rows of a query as "a|b|c" texts, numbers rounded to 4 places.
    static QStringList rows(DbTool &on, const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        auto rs = on.OpenRecordset(sql, params);
        if (!rs)
            return {QStringLiteral("query failed: ") + on.LastError()};
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Field(i);
                bool isNumber = false;
                const double d = v.toDouble(&isNumber);
                cells << (isNumber && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 4) : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // A trigger that refuses every `event` ("INSERT", "UPDATE") on `table` whose new row meets
    // `condition` (written with NEW.), as a failing statement inside a save.
    void refuse(const QString &name, const QString &event, const QString &table, const QString &condition)
    {
        QString error;
        ASSERT_TRUE(testkit::RefuseWrites(db(), engine(), name, event, table, condition, &error)) << error.toStdString();
    }

    QStringList messages() const { return dialogs.messages(); }

    ui::DialogFeedback feedback;
    std::vector<std::unique_ptr<dlgOrder>> windows;

private:
    std::array<int, 5> saved{};
    QString savedAudit, savedUnAudit;
};
