// The header fields of the bill window: built from the kind's field rows, their keys, clicks
// and pickers, the partner records copied into them, and the goods lines typed into the grid.

#include "bills/window/order_header_fields.h"

#include "bills/window/dlg_order.h"
#include "bills/editing/bill_editor.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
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
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "users/data_scope.h"

#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <exception>

// Moves partner and goods values between the header's fields on screen, the bill object and the
// partner tables. `InitDynamicControl` has to run first: it creates the fields and connects their
// signals to the handlers here, which ignore events until `State().loaded` is set, so filling a
// header does not mark the bill changed. A button notes its target in `State().pickField` before a
// picker opens, and `SetControlText` reads it when the choice comes back. Partner choices end in
// `UpdateCtrlByCustomer` or `UpdateCtrlByVender`, which search by the name on the bill, so that
// name must be set before the call.
OrderHeaderFields::OrderHeaderFields(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
}

void OrderHeaderFields::InitDynamicControl()
{
    try {
        // Cleared before the new rows are read, so a kind without field rows ends with an empty
        // header and not with the fields of the kind shown before.
        if (mWin.CtrlItems())
            mWin.CtrlItems()->Clear();
        auto rs = mdlOrderFields::OpenOrderListFields(mHost.State().kindID);
        if (!rs || rs->RecordCount() == 0)
            return;
        // Replacing the set destroys the former one, and Qt drops its connections with it, so a
        // rebuild does not leave handlers connected twice.
        mHost.FieldsSlot() = std::make_unique<ControlItems>();
        mWin.CtrlItems()->SetForm(&mWin, mWin.frameLine);
        connect(mWin.CtrlItems(), &ControlItems::Click, this, [this](ControlItem *item) { mCtrlItems_Click(item); });
        // Typing in a header field changes the bill.
        connect(mWin.CtrlItems(), &ControlItems::Change, this, [this](ControlItem *) {
            if (mHost.State().loaded)
                mHost.State().changed = true;
        });
        connect(mWin.CtrlItems(), &ControlItems::KeyPress, this,
                [this](ControlItem *item, int &key) { mCtrlItems_KeyPress(item, key); });
        connect(mWin.CtrlItems(), &ControlItems::UpClick, this, [this](ControlItem *item) { mCtrlItems_UpClick(item); });
        connect(mWin.CtrlItems(), &ControlItems::DownClick, this, [this](ControlItem *item) { mCtrlItems_DownClick(item); });
        connect(mWin.CtrlItems(), &ControlItems::GotFocus, this, [this](ControlItem *item) {
            if (mHost.State().loaded && item)
                mdlControl::CtrlItems_GotFocus(*mWin.CtrlItems(), *item, 0);
        });
        // A header field over several rows (a long remark) takes one of the frame's three remark
        // boxes; without them such a field was left out.
        for (int i = 0; i < 3; ++i) {
            // The boxes belong to the frame and outlive a rebuild of the fields; the search by
            // name keeps a second build from adding three more.
            const QString name = QStringLiteral("txtRemark_%1").arg(i);
            if (!mWin.frameLine->findChild<QPlainTextEdit *>(name))
                (new QPlainTextEdit(mWin.frameLine))->setObjectName(name);
        }
        // The boxes must be handed over before `InitControls` creates the fields that use them.
        mWin.CtrlItems()->SetRemarkTextBox(mWin.frameLine, 3);
        mdlControl::InitControls(*mWin.CtrlItems(), *rs);
        // A required header field reads "*" before its title.
        for (ControlItem *item : mWin.CtrlItems()->Items()) {
            // The mark is moved, not added: "Name*" becomes "*Name", while a caption without a
            // trailing star stays as it is.
            ControlItem *label = item->NotNull == 1 ? mWin.CtrlItems()->GetLableItem(item->FieldName) : nullptr;
            auto *caption = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
            if (caption && caption->text().endsWith(QLatin1Char('*')))
                caption->setText(QLatin1Char('*') + caption->text().chopped(1));
        }
        // The frame is as tall as its lowest field.
        int bottom = 0;
        for (ControlItem *item : mWin.CtrlItems()->Items())
            bottom = std::max(bottom, item->TwipsRect.bottom());
        // Positions are in twips, with 120 added as a margin below the lowest field. At 96 dpi (15
        // twips to the pixel) a bottom of 1380 gives 1500 twips, or 100 pixels.
        mWin.frameLine->setMinimumHeight(vb::TwipsToPixelsY(bottom + 120));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InitDynamicControl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// This changes what the field shows and does not write the bill object, so a caller that needs
// both sets the bill's member itself.
void OrderHeaderFields::setField(const QString &name, const QString &text)
{
    if (!mWin.CtrlItems())
        return;
    if (ControlItem *item = mWin.CtrlItems()->GetItem(name))
        item->SetText(text);
}

void OrderHeaderFields::spinField(ControlItem *item, int step)
{
    if (!mHost.State().loaded || !item)
        return;
    try {
        if (item->ControlType == CtrlType::UpDown && mWin.CtrlItems()) {
            // The up-down and its number field share a field name, and the lookup by that name
            // yields the field to change. An empty field counts as 0, so one step up shows 1 and
            // one step down shows -1; no lower bound is applied here.
            if (ControlItem *field = mWin.CtrlItems()->GetItem(item->FieldName))
                field->SetText(vb::NumText(vb::Val(field->Text()) + step));
        }
    } catch (const std::exception &) {
    }
    mHost.State().changed = true;
}

void OrderHeaderFields::mCtrlItems_Click(ControlItem *item)
{
    if (!mHost.State().loaded || !item || !mWin.CtrlItems())
        return;
    try {
        const QString name = item->FieldName.toLower();
        if (item->ControlType == CtrlType::ComboBox) {
            // The entry "...置空" means "make empty". It is turned into an empty text before the
            // branches below read the field, otherwise the caption itself would be stored as a
            // partner's name.
            if (item->cmbBox && item->cmbBox->currentText().trimmed() == QStringLiteral("...置空"))
                item->SetText(QString());
            if (name == QLatin1String("vender")) {
                if (!mWin.Order())
                    return;
                mWin.Order()->Vender = item->Text();
                mWin.Order()->CustomerCode = mdlJxc::GetValueByNameEx(mWin.Order()->Vender, QStringLiteral("Pub_Vender"),
                                                               QStringLiteral("Code"))
                                           .toString();
                UpdateCtrlByVender();
            } else if (name == QLatin1String("customer")) {
                if (!mWin.Order())
                    return;
                // Lines taken over from a related order do not outlive a change of customer:
                // cutting the grid to its fixed rows drops them all. The comparison has to come
                // before the new name is stored below, and picking the same customer again keeps
                // the lines.
                if (item->Text() != mWin.Order()->Customer && mWin.Order()->HasRelOrder)
                    mWin.grdPage->SetRows(mWin.grdPage->FixedRows());
                mWin.Order()->Customer = item->Text();
                UpdateCtrlByCustomer();
            } else if (name == QLatin1String("inck") || name == QLatin1String("outck")) {
                // A warehouse is taken as it is: the save checks the lines against it.
            } else if (name != QLatin1String("inouttype") && name != QLatin1String("agio")
                       && name != QLatin1String("member") && name != QLatin1String("realsfmoney")
                       && name != QLatin1String("ydsd")) {
                // Other combo fields get the shared click handling; those named in the conditions
                // above do without it and merely mark the bill changed.
                mdlControl::CtrlItems_Click(*mWin.CtrlItems(), *item);
            }
            mHost.State().changed = true;
            return;
        }
        // The front desk is asked before the general buttons, because the partner code button
        // further down would open the partner picker where a member is wanted.
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(mWin); desk && item->ControlType == CtrlType::Button) {
            // At the front desk the card number's button picks a member, and the new room's of a
            // change of room one of the free rooms.
            if (name == QLatin1String("customercode")) {
                // Noted before the picker opens: `SetControlText` recognises a member choice by
                // this field name.
                mHost.State().pickField = item->FieldName;
                desk->PickMember();
                return;
            }
            if (name == QLatin1String("code") && desk->MsgID() == mdlHotelDesk::OpChangeRoom) {
                desk->PickFreeSeat(*item);
                return;
            }
        }
        if (item->ControlType == CtrlType::Button && name == QLatin1String("customercode")) {
            // The partner code has no dictionary: its button picks the partner itself.
            const QString partner = partnerField();
            const mdlControl::FieldPickers &pickers = mdlControl::Pickers();
            // The picker is a replaceable function and may be unset, in which case the button does
            // nothing.
            const auto &pick = partner == QLatin1String("Vender") ? pickers.ShowVenderPick : pickers.ShowCustomerPick;
            if (!partner.isEmpty() && pick) {
                // The target is the partner's name field and not the code field that was clicked,
                // so the choice runs through the vender or customer branch of `SetControlText`,
                // which fills name, code and contact fields together.
                mHost.State().pickField = partner;
                const ControlItem *label = mWin.CtrlItems()->GetLableItem(partner);
                const auto *caption = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
                pick(&mWin, 0, caption ? caption->text() : QString());
            }
            return;
        }
        if (item->ControlType == CtrlType::Button && name == QLatin1String("clcode")) {
            // The header's goods (an assembly bill's product) is chosen in the goods window.
            mHost.State().pickField = name;
            mHost.ShowGoodsChooser(nullptr, true);
            return;
        }
        if (item->ControlType == CtrlType::Button) {
            // The target is stored before the shared handler opens a picker, since the answer
            // itself carries no field name. The mixed spelling does no harm: `SetControlText`
            // compares in lower case.
            if (name == QLatin1String("vender") || name == QLatin1String("customer"))
                mHost.State().pickField = name == QLatin1String("vender") ? QStringLiteral("Vender") : QStringLiteral("Customer");
            else if (name == QLatin1String("empman") || name == QLatin1String("htcode") || name == QLatin1String("projname"))
                mHost.State().pickField = name;
            else if (name == QLatin1String("oldcode"))
                mHost.State().pickField = QStringLiteral("OldCode");
            mdlControl::CtrlItems_Click(*mWin.CtrlItems(), *item);
        }
        mHost.State().changed = true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("mCtrlItems_Click"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderHeaderFields::SetControlText(const QString &sCode, const QString &sText, qint64 lngID)
{
    Q_UNUSED(lngID);
    try {
        // A member picked at the front desk fills the guest by the card number.
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(mWin);
            desk && mHost.State().pickField.compare(QLatin1String("customercode"), Qt::CaseInsensitive) == 0) {
            setField(mHost.State().pickField, sCode);
            desk->UpdateByCustomerCode(sCode);
            return;
        }
        // The field shows the choice even when no bill is open; the branches below then need the
        // bill.
        setField(mHost.State().pickField, sText);
        const QString kind = mHost.State().pickField.toLower();
        if (!mWin.Order())
            return;
        if (kind == QLatin1String("vender")) {
            mWin.Order()->Vender = sText;
            mWin.Order()->CustomerCode =
                mdlJxc::GetValueByNameEx(mWin.Order()->Vender, QStringLiteral("Pub_Vender"), QStringLiteral("Code")).toString();
            UpdateCtrlByVender();
        } else if (kind == QLatin1String("customer")) {
            mWin.Order()->Customer = sText;
            // The code is set here although `UpdateCtrlByCustomer` also looks it up, because that
            // method returns at once when `glngSoft22Mode` is 1.
            mWin.Order()->CustomerCode =
                mdlJxc::GetValueByNameEx(mWin.Order()->Customer, QStringLiteral("Pub_Customer"), QStringLiteral("Code")).toString();
            UpdateCtrlByCustomer();
        } else if (kind == QLatin1String("empman")) {
            // Choosing an employee also brings the telephone number into custom3, found by name. A
            // header without that field is left as it is.
            setField(QStringLiteral("custom3"),
                     mdlJxc::GetValueByNameEx(sText, QStringLiteral("RS_Employee"), QStringLiteral("Tel")).toString());
        } else if (kind == QLatin1String("oldcode")) {
            // An old bill is known by its code, so the code replaces the text put into the field
            // above.
            mWin.Order()->OldCode = sCode;
            setField(mHost.State().pickField, mWin.Order()->OldCode);
        }
    } catch (const std::exception &) {
    }
}

// Handles Enter (13) in text, combo and date fields. Returning early leaves the focus in the
// field; reaching the end moves to the next field and marks the bill changed.
void OrderHeaderFields::mCtrlItems_KeyPress(ControlItem *item, int &keyAscii)
{
    if (!mHost.State().loaded || !item || keyAscii != 13)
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
        // Without a database connection the typed name is left as it stands and Enter moves on.
        if ((name == QLatin1String("customer") || name == QLatin1String("vender")) && gDbData) {
            const bool customer = name == QLatin1String("customer");
            const QString table = customer ? QStringLiteral("Pub_Customer") : QStringLiteral("Pub_Vender");
            // A table name cannot be bound as a parameter, so it goes through `SqlName` while the
            // name and code are bound values.
            const SqlName partners = SqlName::Checked(table);
            const QString groups = customer ? QStringLiteral("Pub_CusGroup") : QStringLiteral("Pub_VenGroup");
            // The condition limits the partners to the groups in the user's data scope. Its text
            // is appended straight after the name test.
            const SqlCondition scope = mdlSystem::GetDataScope(groups, QStringLiteral("GroupID"));
            const QString text = item->Text();
            // Placeholders are filled in order, so the typed name comes first and the scope's
            // values after it, as in the statement.
            auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Name = ?"), {partners}) + scope.Text,
                                             QVariantList{text} + scope.Values);
            if (!rs)
                return;
            if (rs->RecordCount() == 0) {
                // Part of a code, name or short name: the pop-up list offers the matches.
                QString code = text, picked;
                QWidget *anchor = item->cmbBox ? static_cast<QWidget *>(item->cmbBox) : item->mCtrl.data();
                // `code` goes in as the typed text and comes back as the chosen partner's code,
                // which the next query uses; `picked` is the text for the field. Closing the list
                // without a choice ends the handling with the bill untouched.
                if (!anchor || !mdlGridEx::ShowPopCodeListByTextBoxEx(*anchor, code, table, picked))
                    return;
                item->SetText(picked);
                rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Code = ?"), {partners}), {code});
                if (!rs)
                    return;
            }
            // A customer's record also sets the bill's Agio; a vender's does not.
            if (customer)
                UpdateCtrlByRs(*rs);
            else
                takeVender(*rs);
        }
        // An unknown partner code keeps the focus here so that it can be corrected.
        if (name == QLatin1String("customercode") && !takePartnerByCode(*item))
            return;
        if (name == QLatin1String("clcode") || name == QLatin1String("custom10"))
            HeaderGoodsByCode(*item);
        if (!HeaderValueToLines(name, *item))
            return;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("mCtrlItems_KeyPress"), {}, 0, QString::fromUtf8(e.what()));
    }
    // An exception is logged and then arrives here as well, so a failed lookup does not hold the
    // user in the field.
    mHost.FocusNext();
    mHost.State().changed = true;
}

QString OrderHeaderFields::partnerField() const
{
    if (!mWin.CtrlItems())
        return {};
    const bool vender = mWin.CtrlItems()->GetItem(QStringLiteral("Vender")) != nullptr;
    const bool customer = mWin.CtrlItems()->GetItem(QStringLiteral("Customer")) != nullptr;
    if (vender && customer) {
        // Both on one header: the code's own caption says whose code it is.
        const ControlItem *label = mWin.CtrlItems()->GetLableItem(QStringLiteral("CustomerCode"));
        const auto *caption = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
        // A caption containing "供应商" (supplier) gives Vender; any other caption, or none, gives
        // Customer.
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
    // With no partner field or no bill there is nothing to look up. True lets Enter carry on as in
    // an ordinary field.
    if (partner.isEmpty() || !mWin.Order())
        return true;
    const bool customer = partner == QLatin1String("Customer");
    // The editor puts the partner on the bill, so the code below reads name and Agio back from the
    // bill and not from the typed text.
    const BillEditResult taken = mWin.Editor().TakePartnerByCode(customer, item.Text());
    if (!taken.Done) {
        mHost.Tell(taken);
        return false;
    }
    if (customer) {
        setField(QStringLiteral("Customer"), mWin.Order()->Customer);
        UpdateCtrlByCustomer();
        // The editor may have set the bill's Agio along with the customer, so a header that has
        // the field shows the bill's present value.
        if (mWin.CtrlItems() && mWin.CtrlItems()->GetItem(QStringLiteral("Agio")))
            setField(QStringLiteral("Agio"), vb::NumText(mWin.Order()->Agio));
        mHost.State().changed = true;
    } else {
        UpdateCtrlByVender();
        setField(QStringLiteral("Vender"), mWin.Order()->Vender);
    }
    return true;
}

void OrderHeaderFields::takeVender(Recordset &rs)
{
    // An empty result leaves the bill's present supplier in place.
    if (rs.RecordCount() == 0 || !mWin.Order())
        return;
    rs.MoveFirst();
    mWin.Order()->CustomerCode = rs.Text(QStringLiteral("Code"));
    mWin.Order()->Vender = rs.Text(QStringLiteral("Name"));
    mWin.Order()->JHAddress = rs.Text(QStringLiteral("HomeAddress"));
    // The name needs no `setField` here: the field already shows it, either typed or put there
    // from the pop-up list.
    UpdateCtrlByVender();
}

void OrderHeaderFields::UpdateCtrlByRs(Recordset &rs)
{
    if (rs.RecordCount() == 0 || !mWin.Order())
        return;
    rs.MoveFirst();
    mWin.Order()->CustomerCode = rs.Text(QStringLiteral("Code"));
    mWin.Order()->Customer = rs.Text(QStringLiteral("Name"));
    mWin.Order()->JHAddress = rs.Text(QStringLiteral("HomeAddress"));
    // A blank YHAgio becomes 0, which the goods chooser of the line grid treats as 1 when it makes
    // a line.
    mWin.Order()->Agio = vb::Val(rs.Text(QStringLiteral("YHAgio")));
    setField(QStringLiteral("Customer"), mWin.Order()->Customer);
    // Called after the name is on the bill, because the record is searched by that name.
    UpdateCtrlByCustomer();
    if (mWin.CtrlItems() && mWin.CtrlItems()->GetItem(QStringLiteral("Agio")))
        setField(QStringLiteral("Agio"), vb::NumText(mWin.Order()->Agio));
    mHost.State().changed = true;
}

void OrderHeaderFields::UpdateCtrlByCustomer()
{
    // In mode 1 a change of customer leaves the contact fields and the partner code alone.
    if (glngSoft22Mode == 1 || !mWin.Order())
        return;
    auto rs = mdlJxc::GetRsByName(mWin.Order()->Customer, QStringLiteral("Pub_Customer"));
    // A name without a record clears nothing: the contact fields keep what they showed before.
    if (!rs || rs->RecordCount() == 0)
        return;
    mWin.Order()->CustomerCode =
        mdlJxc::GetValueByNameEx(mWin.Order()->Customer, QStringLiteral("Pub_Customer"), QStringLiteral("Code")).toString();
    rs->MoveFirst();
    // Each pair reads header field, then table column, and the two names may differ: LinkCall is
    // filled from Phone.
    const std::pair<const char *, const char *> map[] = {
        {"JHAddress", "CorpAddress"}, {"LinkMan", "LinkMan"}, {"LinkCall", "Phone"},  {"Custom1", "CrmCust1"},
        {"Custom2", "CrmCust2"},      {"EmpMan", "BillMan"},  {"CorpFax", "CorpFax"}, {"CustomerCode", "Code"}};
    for (const auto &[field, column] : map) {
        // A pair takes effect when the table has the column and the header has the field;
        // otherwise it is skipped. An empty column still counts and blanks the field, replacing
        // what was typed there.
        if (rs->HasField(QLatin1String(column)))
            setField(QLatin1String(field), rs->Text(QLatin1String(column)));
    }
}

void OrderHeaderFields::UpdateCtrlByVender()
{
    // Unlike the customer's version this one does not depend on `glngSoft22Mode`.
    if (!mWin.Order())
        return;
    auto rs = mdlJxc::GetRsByName(mWin.Order()->Vender, QStringLiteral("Pub_Vender"));
    if (!rs || rs->RecordCount() == 0)
        return;
    mWin.Order()->CustomerCode =
        mdlJxc::GetValueByNameEx(mWin.Order()->Vender, QStringLiteral("Pub_Vender"), QStringLiteral("Code")).toString();
    rs->MoveFirst();
    // Field first, then column, as for customers, but the telephone comes from CorpTel here.
    const std::pair<const char *, const char *> map[] = {{"LinkMan", "LinkMan"},     {"LinkCall", "CorpTel"},
                                                         {"HeadShip", "HeadShip"},   {"CorpFax", "CorpFax"},
                                                         {"CorpAddress", "CorpAddress"}, {"CustomerCode", "Code"}};
    for (const auto &[field, column] : map) {
        if (rs->HasField(QLatin1String(column)))
            setField(QLatin1String(field), rs->Text(QLatin1String(column)));
    }
}

void OrderHeaderFields::TakeHeaderGoods(const clsMtl &goods)
{
    // Takes a copy, so later changes to the caller's goods do not reach the header's.
    // `SetHeaderGoods` by contrast shares the object it is given.
    mHeaderGoods = std::make_shared<clsMtl>(goods);
}
