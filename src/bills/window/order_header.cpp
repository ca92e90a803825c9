// The header fields of the bill window: built from the kind's field rows, their keys, clicks
// and pickers, the partner records copied into them, and the goods lines typed into the grid.

#include "bills/window/order_header_fields.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_front_desk.h"

#include "bills/engine/order_store.h"
#include "bills/engine/row_lookups.h"
#include "bills/linegrid/line_grid.h"
#include "bills/engine/order_field_rows.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/cmb_lists.h"
#include "fields/control_items.h"
#include "fields/entry_fields.h"
#include "fields/field_clicks.h"
#include "fields/field_focus.h"
#include "goods/goods_lookups.h"
#include "grid/grid_sum_rows.h"
#include "grid/pop_pickers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "users/data_scope.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <exception>

OrderHeaderFields::OrderHeaderFields(dlgOrder &window)
    : QObject(&window), mWin(window)
{
}

void OrderHeaderFields::InitDynamicControl()
{
    try {
        if (mWin.mCtrlItems)
            mWin.mCtrlItems->Clear();
        auto rs = mdlOrderFields::OpenOrderListFields(mWin.mlngKindID);
        if (!rs || rs->RecordCount() == 0)
            return;
        mWin.mCtrlItems = std::make_unique<ControlItems>();
        mWin.mCtrlItems->SetForm(&mWin, mWin.frameLine);
        connect(mWin.mCtrlItems.get(), &ControlItems::Click, this, [this](ControlItem *item) { mCtrlItems_Click(item); });
        // Typing in a header field changes the bill.
        connect(mWin.mCtrlItems.get(), &ControlItems::Change, this, [this](ControlItem *) {
            if (mWin.mblnLoaded)
                mWin.mblnChanged = true;
        });
        connect(mWin.mCtrlItems.get(), &ControlItems::KeyPress, this,
                [this](ControlItem *item, int &key) { mCtrlItems_KeyPress(item, key); });
        connect(mWin.mCtrlItems.get(), &ControlItems::UpClick, this, [this](ControlItem *item) { mCtrlItems_UpDown(item, 1); });
        connect(mWin.mCtrlItems.get(), &ControlItems::DownClick, this,
                [this](ControlItem *item) { mCtrlItems_UpDown(item, -1); });
        connect(mWin.mCtrlItems.get(), &ControlItems::GotFocus, this, [this](ControlItem *item) {
            if (mWin.mblnLoaded && item)
                mdlControl::CtrlItems_GotFocus(*mWin.mCtrlItems, *item, 0);
        });
        mdlControl::InitControls(*mWin.mCtrlItems, *rs);
        // A required header field reads "*" before its title.
        for (ControlItem *item : mWin.mCtrlItems->Items()) {
            ControlItem *label = item->NotNull == 1 ? mWin.mCtrlItems->GetLableItem(item->FieldName) : nullptr;
            auto *caption = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
            if (caption && caption->text().endsWith(QLatin1Char('*')))
                caption->setText(QLatin1Char('*') + caption->text().chopped(1));
        }
        // The frame is as tall as its lowest field.
        int bottom = 0;
        for (ControlItem *item : mWin.mCtrlItems->Items())
            bottom = std::max(bottom, item->TwipsRect.bottom());
        mWin.frameLine->setMinimumHeight(vb::TwipsToPixelsY(bottom + 120));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InitDynamicControl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderHeaderFields::setField(const QString &name, const QString &text)
{
    if (!mWin.mCtrlItems)
        return;
    if (ControlItem *item = mWin.mCtrlItems->GetItem(name))
        item->SetText(text);
}

void OrderHeaderFields::mCtrlItems_UpDown(ControlItem *item, int step)
{
    if (!mWin.mblnLoaded || !item)
        return;
    try {
        if (item->ControlType == CtrlType::UpDown && mWin.mCtrlItems) {
            if (ControlItem *field = mWin.mCtrlItems->GetItem(item->FieldName))
                field->SetText(vb::NumText(vb::Val(field->Text()) + step));
        }
    } catch (const std::exception &) {
    }
    mWin.mblnChanged = true;
}

void OrderHeaderFields::mCtrlItems_Click(ControlItem *item)
{
    if (!mWin.mblnLoaded || !item || !mWin.mCtrlItems)
        return;
    try {
        const QString name = item->FieldName.toLower();
        if (item->ControlType == CtrlType::ComboBox) {
            if (item->cmbBox && item->cmbBox->currentText().trimmed() == QStringLiteral("...置空"))
                item->SetText(QString());
            if (name == QLatin1String("vender")) {
                if (!mWin.mOrder)
                    return;
                mWin.mOrder->Vender = item->Text();
                mWin.mOrder->CustomerCode = mdlJxc::GetValueByNameEx(mWin.mOrder->Vender, QStringLiteral("Pub_Vender"),
                                                               QStringLiteral("Code"))
                                           .toString();
                UpdateCtrlByVender();
            } else if (name == QLatin1String("customer")) {
                if (!mWin.mOrder)
                    return;
                if (item->Text() != mWin.mOrder->Customer && mWin.mOrder->HasRelOrder)
                    mWin.grdPage->SetRows(mWin.grdPage->FixedRows());
                mWin.mOrder->Customer = item->Text();
                UpdateCtrlByCustomer();
            } else if (name == QLatin1String("inck") || name == QLatin1String("outck")) {
                // A warehouse is taken as it is: the save checks the lines against it.
            } else if (name != QLatin1String("inouttype") && name != QLatin1String("agio")
                       && name != QLatin1String("member") && name != QLatin1String("realsfmoney")
                       && name != QLatin1String("ydsd")) {
                mdlControl::CtrlItems_Click(*mWin.mCtrlItems, *item);
            }
            mWin.mblnChanged = true;
            return;
        }
        if (item->ControlType == CtrlType::Button && name == QLatin1String("customercode")) {
            // The partner code has no dictionary: its button picks the partner itself.
            const QString partner = partnerField();
            const mdlControl::FieldPickers &pickers = mdlControl::Pickers();
            const auto &pick = partner == QLatin1String("Vender") ? pickers.ShowVenderPick : pickers.ShowCustomerPick;
            if (!partner.isEmpty() && pick) {
                mWin.mstrPickField = partner;
                const ControlItem *label = mWin.mCtrlItems->GetLableItem(partner);
                const auto *caption = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
                pick(&mWin, 0, caption ? caption->text() : QString());
            }
            return;
        }
        if (item->ControlType == CtrlType::Button) {
            if (name == QLatin1String("vender") || name == QLatin1String("customer"))
                mWin.mstrPickField = name == QLatin1String("vender") ? QStringLiteral("Vender") : QStringLiteral("Customer");
            else if (name == QLatin1String("empman") || name == QLatin1String("htcode") || name == QLatin1String("projname"))
                mWin.mstrPickField = name;
            else if (name == QLatin1String("oldcode"))
                mWin.mstrPickField = QStringLiteral("OldCode");
            mdlControl::CtrlItems_Click(*mWin.mCtrlItems, *item);
        }
        mWin.mblnChanged = true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("mCtrlItems_Click"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderHeaderFields::SetControlText(const QString &sCode, const QString &sText, qint64 lngID)
{
    Q_UNUSED(lngID);
    try {
        setField(mWin.mstrPickField, sText);
        const QString kind = mWin.mstrPickField.toLower();
        if (!mWin.mOrder)
            return;
        if (kind == QLatin1String("vender")) {
            mWin.mOrder->Vender = sText;
            mWin.mOrder->CustomerCode =
                mdlJxc::GetValueByNameEx(mWin.mOrder->Vender, QStringLiteral("Pub_Vender"), QStringLiteral("Code")).toString();
            UpdateCtrlByVender();
        } else if (kind == QLatin1String("customer")) {
            mWin.mOrder->Customer = sText;
            mWin.mOrder->CustomerCode =
                mdlJxc::GetValueByNameEx(mWin.mOrder->Customer, QStringLiteral("Pub_Customer"), QStringLiteral("Code")).toString();
            UpdateCtrlByCustomer();
        } else if (kind == QLatin1String("empman")) {
            setField(QStringLiteral("custom3"),
                     mdlJxc::GetValueByNameEx(sText, QStringLiteral("RS_Employee"), QStringLiteral("Tel")).toString());
        } else if (kind == QLatin1String("oldcode")) {
            mWin.mOrder->OldCode = sCode;
            setField(mWin.mstrPickField, mWin.mOrder->OldCode);
        }
    } catch (const std::exception &) {
    }
}

void OrderHeaderFields::mCtrlItems_KeyPress(ControlItem *item, int &keyAscii)
{
    if (!mWin.mblnLoaded || !item || keyAscii != 13)
        return;
    if (item->ControlType != CtrlType::TextBox && item->ControlType != CtrlType::ComboBox
        && item->ControlType != CtrlType::DatePicker)
        return;
    try {
        const QString name = item->FieldName.toLower();
        // At the front desk a card number names a member.
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(mWin); desk && name == QLatin1String("customercode")) {
            desk->UpdateByCustomerCode(item->Text());
            return;
        }
        if ((name == QLatin1String("customer") || name == QLatin1String("vender")) && gDbData) {
            const bool customer = name == QLatin1String("customer");
            const QString table = customer ? QStringLiteral("Pub_Customer") : QStringLiteral("Pub_Vender");
            const QString groups = customer ? QStringLiteral("Pub_CusGroup") : QStringLiteral("Pub_VenGroup");
            QString scope = mdlSystem::GetDataScopeFilter(groups, QStringLiteral("GroupID"));
            if (scope.trimmed().isEmpty())
                scope = QStringLiteral(" 1=1");
            const QString text = item->Text();
            auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Name = ? AND %2").arg(table, scope),
                                             {text});
            if (!rs)
                return;
            if (rs->RecordCount() == 0) {
                // Part of a code, name or short name: the pop-up list offers the matches.
                QString code = text, picked;
                QWidget *anchor = item->cmbBox ? static_cast<QWidget *>(item->cmbBox) : item->mCtrl.data();
                if (!anchor || !mdlGridEx::ShowPopCodeListByTextBoxEx(*anchor, code, table, picked))
                    return;
                item->SetText(picked);
                rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(table), {code});
                if (!rs)
                    return;
            }
            if (customer)
                UpdateCtrlByRs(*rs);
            else
                takeVender(*rs);
        }
        if (name == QLatin1String("customercode") && !takePartnerByCode(*item))
            return;
        if (name == QLatin1String("clcode") || name == QLatin1String("custom10"))
            HeaderGoodsByCode(*item);
        if (!HeaderValueToLines(name, *item))
            return;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("mCtrlItems_KeyPress"), {}, 0, QString::fromUtf8(e.what()));
    }
    mWin.focusNextChild();
    mWin.mblnChanged = true;
}

QString OrderHeaderFields::partnerField() const
{
    if (!mWin.mCtrlItems)
        return {};
    const bool vender = mWin.mCtrlItems->GetItem(QStringLiteral("Vender")) != nullptr;
    const bool customer = mWin.mCtrlItems->GetItem(QStringLiteral("Customer")) != nullptr;
    if (vender && customer) {
        // Both on one header: the code's own caption says whose code it is.
        const ControlItem *label = mWin.mCtrlItems->GetLableItem(QStringLiteral("CustomerCode"));
        const auto *caption = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
        return caption && caption->text().contains(QStringLiteral("供应商")) ? QStringLiteral("Vender")
                                                                              : QStringLiteral("Customer");
    }
    if (vender)
        return QStringLiteral("Vender");
    return customer ? QStringLiteral("Customer") : QString();
}

bool OrderHeaderFields::takePartnerByCode(const ControlItem &item)
{
    const QString partner = partnerField();
    const QString code = item.Text().trimmed();
    if (partner.isEmpty() || code.isEmpty() || !gDbData || !mWin.mOrder)
        return true;
    const bool customer = partner == QLatin1String("Customer");
    const QString table = customer ? QStringLiteral("Pub_Customer") : QStringLiteral("Pub_Vender");
    const QString groups = customer ? QStringLiteral("Pub_CusGroup") : QStringLiteral("Pub_VenGroup");
    QString scope = mdlSystem::GetDataScopeFilter(groups, QStringLiteral("GroupID"));
    if (scope.trimmed().isEmpty())
        scope = QStringLiteral(" 1=1");
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Code = ? AND %2").arg(table, scope), {code});
    if (!rs)
        return false;
    if (rs->RecordCount() == 0) {
        const QString who = customer ? QStringLiteral("客户") : QStringLiteral("供应商");
        ui::MsgBox(QStringLiteral("没有编号为【") + code + QStringLiteral("】的") + who + QStringLiteral("，请检查编号，或点击“…”选择")
                       + who + QStringLiteral("。"),
                   ui::vbExclamation, gstrAppTitle);
        return false;
    }
    if (customer) {
        UpdateCtrlByRs(*rs);
    } else {
        takeVender(*rs);
        setField(QStringLiteral("Vender"), mWin.mOrder->Vender);
    }
    return true;
}

void OrderHeaderFields::takeVender(Recordset &rs)
{
    if (rs.RecordCount() == 0 || !mWin.mOrder)
        return;
    rs.MoveFirst();
    mWin.mOrder->CustomerCode = rs.Text(QStringLiteral("Code"));
    mWin.mOrder->Vender = rs.Text(QStringLiteral("Name"));
    mWin.mOrder->JHAddress = rs.Text(QStringLiteral("HomeAddress"));
    UpdateCtrlByVender();
}

void OrderHeaderFields::UpdateCtrlByRs(Recordset &rs)
{
    if (rs.RecordCount() == 0 || !mWin.mOrder)
        return;
    rs.MoveFirst();
    mWin.mOrder->CustomerCode = rs.Text(QStringLiteral("Code"));
    mWin.mOrder->Customer = rs.Text(QStringLiteral("Name"));
    mWin.mOrder->JHAddress = rs.Text(QStringLiteral("HomeAddress"));
    mWin.mOrder->Agio = vb::Val(rs.Text(QStringLiteral("YHAgio")));
    setField(QStringLiteral("Customer"), mWin.mOrder->Customer);
    UpdateCtrlByCustomer();
    if (mWin.mCtrlItems && mWin.mCtrlItems->GetItem(QStringLiteral("Agio")))
        setField(QStringLiteral("Agio"), vb::NumText(mWin.mOrder->Agio));
    mWin.mblnChanged = true;
}

void OrderHeaderFields::UpdateCtrlByCustomer()
{
    if (glngSoft22Mode == 1 || !mWin.mOrder)
        return;
    auto rs = mdlJxc::GetRsByName(mWin.mOrder->Customer, QStringLiteral("Pub_Customer"));
    if (!rs || rs->RecordCount() == 0)
        return;
    mWin.mOrder->CustomerCode =
        mdlJxc::GetValueByNameEx(mWin.mOrder->Customer, QStringLiteral("Pub_Customer"), QStringLiteral("Code")).toString();
    rs->MoveFirst();
    const std::pair<const char *, const char *> map[] = {
        {"JHAddress", "CorpAddress"}, {"LinkMan", "LinkMan"}, {"LinkCall", "Phone"},  {"Custom1", "CrmCust1"},
        {"Custom2", "CrmCust2"},      {"EmpMan", "BillMan"},  {"CorpFax", "CorpFax"}, {"CustomerCode", "Code"}};
    for (const auto &[field, column] : map) {
        if (rs->HasField(QLatin1String(column)))
            setField(QLatin1String(field), rs->Text(QLatin1String(column)));
    }
}

void OrderHeaderFields::UpdateCtrlByVender()
{
    if (!mWin.mOrder)
        return;
    auto rs = mdlJxc::GetRsByName(mWin.mOrder->Vender, QStringLiteral("Pub_Vender"));
    if (!rs || rs->RecordCount() == 0)
        return;
    mWin.mOrder->CustomerCode =
        mdlJxc::GetValueByNameEx(mWin.mOrder->Vender, QStringLiteral("Pub_Vender"), QStringLiteral("Code")).toString();
    rs->MoveFirst();
    const std::pair<const char *, const char *> map[] = {{"LinkMan", "LinkMan"},     {"LinkCall", "CorpTel"},
                                                         {"HeadShip", "HeadShip"},   {"CorpFax", "CorpFax"},
                                                         {"CorpAddress", "CorpAddress"}, {"CustomerCode", "Code"}};
    for (const auto &[field, column] : map) {
        if (rs->HasField(QLatin1String(column)))
            setField(QLatin1String(field), rs->Text(QLatin1String(column)));
    }
}
