/*
 * Moves the values of a bill header between a clsOrder and the controls of its input fields, in
 * both directions. The lower-cased FieldName of a control is looked up in one name table, and the
 * resulting Key picks the case that shows or reads it; names outside the table go to the order's
 * extension objects. Saving walks the fields in list order and stops at the first refusal, then
 * applies rules that depend on the order type. Some cases use members that other cases set, so the
 * order of the fields matters. The mdlJxc functions at the end are the entry points that accept
 * null pointers and let no std::exception out.
 */
#include "bills/window/order_controls.h"

#include "bills/model/cls_order.h"
#include "bills/model/order_values.h"
#include "bills/engine/row_lookups.h"
#include "core/globals.h"
#include "fields/cmb_lists.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QLineEdit>

#include <exception>

namespace {

// Selects the case in showField and readField. Plain stands for the whole group of text members in
// plainFields(), while the other values have handling of their own. A new value needs a name in
// keys() and a case in both switches.
enum class Key {
    Code, Plain, InAccount, OutAccount, SKMode, SKType, FKType, TKType, JSType, InOutType, ChangeType,
    AgioType, MemGrade, TotalPrice, TotalSumHK, YHMoney, RealSFMoney, YUSFK, Cess, Agio, TotalJF,
    SFKTimeLimit, ZZCXType, BillMan, AuthMan, EmpCode, EmpMan, Vender, Customer, InCK, OutCK,
    BillDate, AuthDate, SFKDate, JHDate, DHDate
};

// Header fields that are shown and read back as plain text of the member of the same name.
const QHash<QString, QString clsOrder::*> &plainFields()
{
    // Built once, on the first call, and shared afterwards. The names must be lower case because
    // both walks lower-case FieldName before the lookup.
    static const QHash<QString, QString clsOrder::*> map = [] {
        using O = clsOrder;
        const std::pair<const char *, QString O::*> list[] = {
            {"oldcode", &O::OldCode}, {"htcode", &O::HTCode}, {"projname", &O::ProjName},
            {"relbillcode", &O::RelBillCode}, {"checkcode", &O::CheckCode}, {"moneytype", &O::MoneyType},
            {"shtype", &O::SHType}, {"invoicetype", &O::InvoiceType}, {"branch", &O::Branch},
            {"sktypet", &O::SKTypeT}, {"fktypet", &O::FKTypeT}, {"tktypet", &O::TKTypeT},
            {"fkmode", &O::FKMode}, {"bgman", &O::BGMan}, {"ysman", &O::YSMan}, {"remark", &O::Remark},
            {"customercode", &O::CustomerCode}, {"linkman", &O::LinkMan}, {"linkcall", &O::LinkCall},
            {"corpaddress", &O::CorpAddress}, {"corpfax", &O::CorpFax}, {"headship", &O::HeadShip},
            {"jhaddress", &O::JHAddress}, {"indepartment", &O::InDepartMent},
            {"outdepartment", &O::OutDepartMent}, {"ddstate", &O::DDState}, {"custom1", &O::Custom1},
            {"custom2", &O::Custom2}, {"custom3", &O::Custom3}, {"custom4", &O::Custom4},
            {"custom5", &O::Custom5}, {"custom6", &O::Custom6}, {"custom7", &O::Custom7},
            {"custom8", &O::Custom8}, {"custom9", &O::Custom9}, {"custom10", &O::Custom10},
        };
        QHash<QString, QString O::*> m;
        for (const auto &[name, member] : list)
            m.insert(QString::fromLatin1(name), member);
        return m;
    }();
    return map;
}

// Maps a lower-case field name to its Key. A name missing here is not an error: showField and
// readField hand such a field to the extension objects.
const QHash<QString, Key> &keys()
{
    static const QHash<QString, Key> map = [] {
        QHash<QString, Key> m;
        const std::pair<const char *, Key> list[] = {
            {"code", Key::Code}, {"inaccount", Key::InAccount}, {"outaccount", Key::OutAccount},
            {"skmode", Key::SKMode}, {"sktype", Key::SKType}, {"fktype", Key::FKType},
            {"tktype", Key::TKType}, {"jstype", Key::JSType}, {"inouttype", Key::InOutType},
            {"changetype", Key::ChangeType}, {"agiotype", Key::AgioType}, {"memgrade", Key::MemGrade},
            {"totalprice", Key::TotalPrice}, {"totalsumhk", Key::TotalSumHK}, {"yhmoney", Key::YHMoney},
            {"realsfmoney", Key::RealSFMoney}, {"yusfk", Key::YUSFK}, {"cess", Key::Cess},
            {"agio", Key::Agio}, {"totaljf", Key::TotalJF}, {"sfktimelimit", Key::SFKTimeLimit},
            {"zzcxtype", Key::ZZCXType}, {"billman", Key::BillMan}, {"authman", Key::AuthMan},
            {"empcode", Key::EmpCode}, {"empman", Key::EmpMan}, {"vender", Key::Vender},
            {"customer", Key::Customer}, {"inck", Key::InCK}, {"outck", Key::OutCK},
            {"billdate", Key::BillDate}, {"authdate", Key::AuthDate}, {"sfkdate", Key::SFKDate},
            {"jhdate", Key::JHDate}, {"dhdate", Key::DHDate},
        };
        for (const auto &[name, key] : list)
            m.insert(QString::fromLatin1(name), key);
        // Runs after the special names, and insert replaces an existing entry, so a name placed in
        // both tables would be treated as Plain. It also guarantees that a Plain name has a member
        // in plainFields(), which the cases rely on when they dereference the looked-up member
        // pointer.
        for (auto it = plainFields().cbegin(); it != plainFields().cend(); ++it)
            m.insert(it.key(), Key::Plain);
        return m;
    }();
    return map;
}

// Decides which control types take part in showing and saving. A field of another type is skipped
// by both walks and does not reach the extension objects either.
bool processed(const ControlItem &item)
{
    switch (item.ControlType) {
    case CtrlType::TextBox:
    case CtrlType::ComboBox:
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
    case CtrlType::PictureBox:
        return true;
    default:
        return false;
    }
}

// The entry the user has chosen: the current entry while the box shows its text, otherwise the
// entry whose text the box shows; -1 for a text that is no entry.
int chosenEntry(const QComboBox &cmb)
{
    // The current index alone is not enough, since typing into an editable box can leave it
    // behind. With entry 2 "A" current and "B" typed, the texts differ and the search returns the
    // entry "B"; typing "Bx" gives -1 if no entry has that text. Checking the current entry first
    // also keeps the right one when two entries share a text.
    const int i = cmb.currentIndex();
    if (i >= 0 && cmb.itemText(i) == cmb.currentText())
        return i;
    return cmb.findText(cmb.currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// An index of -1, or an entry whose data is no number, gives 0.
int entryData(const QComboBox &cmb, int index)
{
    return cmb.itemData(index).toInt();
}

// Selects the first entry carrying the code. Without a match the box keeps its current entry, so
// the caller gets no sign that the code is not in the list.
void selectByData(QComboBox *cmb, int data)
{
    if (!cmb)
        return;
    for (int i = 0; i < cmb->count(); ++i) {
        if (entryData(*cmb, i) == data) {
            cmb->setCurrentIndex(i);
            return;
        }
    }
}

void selectByText(QComboBox *cmb, const QString &text)
{
    if (!cmb)
        return;
    // The match is exact and case-sensitive, as in chosenEntry. A text that is no entry leaves the
    // selection alone.
    if (const int i = cmb->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0)
        cmb->setCurrentIndex(i);
}

// A text shown in a field; a list field also selects the entry of that text.
void showText(ControlItem &item, const QString &text)
{
    // The selection comes first so that the text set afterwards is the final word, also when it
    // matches no entry.
    if (item.cmbBox)
        selectByText(item.cmbBox, text);
    item.SetText(text);
}

// An empty or unreadable date leaves the picker at the value it already has, so a picker may show
// a date the order does not hold.
void showDate(ControlItem &item, const QString &member)
{
    if (member.isEmpty() || !item.dtp)
        return;
    bool ok = false;
    const QDateTime d = vb::CDate(member, &ok);
    if (ok && d.isValid())
        item.dtp->setDateTime(d);
}

// The rate in `column` of the row of `table` whose ID the chosen list entry carries: the lenient
// number of that column; `missing` without the row; the lenient number of the entry's text when
// the row cannot be read.
double entryRate(const QString &table, int id, const QString &column, double missing, const QString &fallback)
{
    // Three outcomes are kept apart: a row found gives its column, no row gives `missing`, and an
    // exception gives the number read from `fallback`. For AgioType, `missing` is 1; for MemGrade
    // it is the number read from the shown text.
    try {
        DbTool *db = nullptr;
        const auto rs = mdlJxc::GetTableRsByID(id, db, table);
        if (!rs || rs->IsEOF())
            return missing;
        return OrderValues::LenientNumber(OrderValues::ValueText(rs->Field(column)));
    } catch (const std::exception &) {
        return OrderValues::LenientNumber(fallback);
    }
}

// An invalid lookup result becomes an empty code, so assigning it clears the code held before.
QString codeOf(const QVariant &value)
{
    return value.isValid() ? value.toString() : QString();
}

void warn(const QString &text)
{
    ui::Tell(text, ui::vbOKOnly | ui::vbExclamation, gstrAppTitle);
}

// A refused field: its message, the focus to it, and the walk ends.
bool refuse(ControlItem &item, const QString &text)
{
    // The return value is fixed at false so that a case in readField can report and end the walk
    // in one statement.
    warn(text);
    item.SetFocus();
    return false;
}

// Offers a field unknown to keys() to both extension objects, the one in mcSCD first. Each needs
// its flag set and its pointer present; `load` is true for showing and false for reading back.
void extensionHooks(clsOrder &o, ControlItem &item, bool load)
{
    if (o.HasSCD && o.mcSCD)
        o.mcSCD->SerialCtrlItem(item, load);
    if (o.HasCW && o.mCW)
        o.mCW->SerialCtrlItem(item, load);
}

// Names the lists that showField fills on demand before it selects an entry. ChangeType and
// ZZCXType belong here although codedMember has no member for them.
bool isCodedList(Key k)
{
    switch (k) {
    case Key::SKType:
    case Key::FKType:
    case Key::TKType:
    case Key::JSType:
    case Key::InOutType:
    case Key::ZZCXType:
    case Key::ChangeType:
        return true;
    default:
        return false;
    }
}

// Returns null for a key outside these five. The callers dereference the result unchecked, so a
// key added to their case labels must be added here too.
int *codedMember(clsOrder &o, Key k)
{
    switch (k) {
    case Key::SKType: return &o.SKType;
    case Key::FKType: return &o.FKType;
    case Key::TKType: return &o.TKType;
    case Key::JSType: return &o.JSType;
    case Key::InOutType: return &o.InOutType;
    default: return nullptr;
    }
}

// As with codedMember, the callers dereference the result unchecked, so their case labels must
// stay within these six keys.
double *numberMember(clsOrder &o, Key k)
{
    switch (k) {
    case Key::TotalPrice: return &o.TotalPrice;
    case Key::TotalSumHK: return &o.TotalSumHK;
    case Key::YUSFK: return &o.YUSFK;
    case Key::Cess: return &o.Cess;
    case Key::Agio: return &o.Agio;
    case Key::TotalJF: return &o.TotalJF;
    default: return nullptr;
    }
}

// Shows one field. `items` is passed along because the member grade also writes into another
// field, and `o` is not const because that same case changes the order's Agio.
void showField(clsOrder &o, ControlItems &items, ControlItem &item, const QString &name)
{
    const auto it = keys().constFind(name);
    if (it == keys().cend()) {
        extensionHooks(o, item, true);
        return;
    }
    const Key k = *it;
    // Must come before the switch, which can select only entries that are already in the box. The
    // loaded mark is set only once the list has entries, so a fill that brought nothing is tried
    // again at the next showing.
    if (isCodedList(k) && item.cmbBox && !item.IsLoadList) {
        mdlSystem::LoadCmbList(item.cmbBox, name, true, o.InOutType);
        if (item.cmbBox->count() > 0)
            item.IsLoadList = true;
    }
    switch (k) {
    case Key::Code:
        break; // the bill window shows the number itself
    case Key::Plain:
        item.SetText(o.*plainFields().value(name));
        break;
    case Key::InAccount:
        item.SetText(o.InAccount);
        break;
    case Key::OutAccount:
        item.SetText(o.OutAccount);
        break;
    case Key::SKMode:
        item.SetText(o.SKMode);
        selectByText(item.cmbBox, o.SKMode);
        break;
    case Key::SKType:
    case Key::FKType:
    case Key::TKType:
    case Key::JSType:
    case Key::InOutType:
        selectByData(item.cmbBox, *codedMember(o, k));
        break;
    case Key::ChangeType:
        selectByText(item.cmbBox, o.ChangeType);
        break;
    case Key::AgioType:
        showText(item, o.AgioType);
        break;
    case Key::MemGrade: {
        QComboBox *cmb = item.cmbBox;
        if (!cmb)
            break;
        // Selecting finds the grade's entry; setting the edit text afterwards keeps the order's
        // own grade visible in an editable box even when the list has no such entry.
        selectByText(cmb, o.MemGrade);
        cmb->setEditText(o.MemGrade);
        const int i = chosenEntry(*cmb);
        // The member-grade list is filled from Mem_Grade, so its entries carry Mem_Grade IDs and
        // the rate is that grade's Agio.
        const QString shown = cmb->currentText();
        // Showing the grade overwrites the order's Agio. An agio field later in the list therefore
        // shows the new rate, while one earlier has already shown the old. If no entry matches,
        // the shown text itself is read as the rate.
        o.Agio = i >= 0 ? entryRate(QStringLiteral("Mem_Grade"), entryData(*cmb, i), QStringLiteral("Agio"),
                                    OrderValues::LenientNumber(shown), shown)
                        : OrderValues::LenientNumber(shown);
        if (ControlItem *rate = items.GetItem(QStringLiteral("YHAgio"))) {
            rate->SetText(OrderValues::NumberText(o.Agio));
            if (rate->txtBox)
                rate->txtBox->setEnabled(false);
        }
        // The grade is fixed while the header is edited, and readField accordingly does not read
        // it back.
        cmb->setEnabled(false);
        break;
    }
    case Key::TotalPrice:
    case Key::TotalSumHK:
    case Key::YUSFK:
    case Key::Cess:
    case Key::Agio:
    case Key::TotalJF:
        item.SetText(OrderValues::NumberText(*numberMember(o, k)));
        break;
    case Key::YHMoney:
        item.SetText(OrderValues::NumberText(o.YHMoney()));
        break;
    case Key::RealSFMoney:
        if (item.txtBox)
            item.txtBox->setText(OrderValues::NumberText(o.RealSFMoney));
        break;
    case Key::SFKTimeLimit:
        item.SetText(QString::number(o.SFKTimeLimit));
        break;
    case Key::ZZCXType:
        if (item.cmbBox) {
            // The value is reduced to two entries: 0 selects entry 0, and a value such as 3
            // selects entry 1. The count check leaves a shorter list as it is.
            const int i = o.ZZCXType != 0 ? 1 : 0;
            if (i < item.cmbBox->count())
                item.cmbBox->setCurrentIndex(i);
        }
        break;
    case Key::BillMan:
        if (item.txtBox)
            item.txtBox->setText(o.BillMan);
        break;
    case Key::AuthMan:
        if (item.txtBox)
            item.txtBox->setText(o.AuthMan);
        break;
    case Key::EmpCode:
        item.SetText(o.EmpCode);
        break;
    case Key::EmpMan:
        showText(item, o.EmpMan);
        break;
    case Key::Vender:
        showText(item, o.Vender);
        break;
    case Key::Customer:
        showText(item, o.Customer);
        break;
    case Key::InCK:
        // An out-bound in/out bill keeps its warehouse in OutCK but edits it in this field.
        showText(item, o.OrderType() == 55 && o.InOutType == -1 ? o.OutCK : o.InCK);
        break;
    case Key::OutCK:
        showText(item, o.OutCK);
        break;
    case Key::BillDate:
        showDate(item, o.BillDate);
        break;
    case Key::AuthDate:
        showDate(item, o.AuthDate);
        break;
    case Key::SFKDate:
        showDate(item, o.JHDate);
        break;
    case Key::JHDate:
        showDate(item, o.JHDate);
        break;
    case Key::DHDate:
        showDate(item, o.DHDate);
        break;
    }
}

// Reads one field back; false when its check refuses the header.
bool readField(clsOrder &o, ControlItem &item, const QString &name)
{
    const auto it = keys().constFind(name);
    if (it == keys().cend()) {
        extensionHooks(o, item, false);
        return true;
    }
    const Key k = *it;
    // The order is changed field by field, so a refusal does not undo the fields read before it.
    switch (k) {
    // These keys are shown but not taken from their own controls. EmpCode, for example, is derived
    // from the employee in the EmpMan case.
    case Key::Code:
    case Key::MemGrade:
    case Key::AuthMan:
    case Key::EmpCode:
    case Key::BillDate:
    case Key::AuthDate:
    case Key::SFKDate:
        break;
    case Key::Plain:
        o.*plainFields().value(name) = item.Text();
        break;
    case Key::InAccount:
        // The account is stored before the check, so a refused empty account is already in the
        // order. The check uses the TKType held at this moment; a tktype field further down the
        // list has not been read yet.
        o.InAccount = item.Text();
        if (o.InAccount.isEmpty() && o.TKType != 0)
            return refuse(item, QStringLiteral("请选择收款帐户！"));
        break;
    case Key::OutAccount:
        o.OutAccount = item.Text();
        if (o.OutAccount.isEmpty() && o.TKType != 0)
            return refuse(item, QStringLiteral("请选择付款帐户！"));
        break;
    case Key::SKMode:
        o.SKMode = item.Text();
        break;
    case Key::SKType:
    case Key::FKType:
    case Key::TKType:
    case Key::JSType: {
        if (!item.cmbBox)
            break;
        const int i = chosenEntry(*item.cmbBox);
        // These four types need a real list entry, since the order stores the entry's code. Typed
        // text that matches none is refused with the message for its key.
        if (i < 0) {
            const QString text = k == Key::SKType   ? QStringLiteral("请选择收款类型")
                                 : k == Key::FKType ? QStringLiteral("请选择付款类型")
                                 : k == Key::TKType ? QStringLiteral("请选择退款类型")
                                                    : QStringLiteral("请选择结算类型");
            return refuse(item, text);
        }
        *codedMember(o, k) = entryData(*item.cmbBox, i);
        // The settlement type is kept twice, as the code and as the text shown.
        if (k == Key::JSType)
            o.JSTypeEx = item.Text();
        break;
    }
    case Key::InOutType:
        if (item.cmbBox) {
            // Unlike the types above, a text that is no entry is accepted and the order keeps its
            // former direction, which SaveControls later uses for order type 55.
            if (const int i = chosenEntry(*item.cmbBox); i >= 0)
                o.InOutType = entryData(*item.cmbBox, i);
        }
        break;
    case Key::ChangeType:
        if (!item.cmbBox)
            break;
        if (chosenEntry(*item.cmbBox) < 0)
            return refuse(item, QStringLiteral("请选择变动类型"));
        o.ChangeType = item.cmbBox->currentText();
        break;
    case Key::AgioType: {
        if (!item.cmbBox)
            break;
        const int i = chosenEntry(*item.cmbBox);
        // No matching entry is not refused: the rate becomes 1 and AgioType keeps its former text.
        // An agio field read later replaces the rate set here.
        if (i < 0) {
            o.Agio = 1;
            break;
        }
        o.AgioType = item.cmbBox->currentText();
        o.Agio = entryRate(QStringLiteral("Pub_TypeDetail"), entryData(*item.cmbBox, i), QStringLiteral("Agio"), 1,
                           o.AgioType);
        break;
    }
    case Key::TotalPrice:
    case Key::TotalSumHK:
        OrderValues::StrictNumber(item.Text(), *numberMember(o, k));
        break;
    case Key::YHMoney: {
        // Goes through a local because YHMoney is set by a method, which is called only when the
        // strict reading succeeds.
        double d = 0;
        if (OrderValues::StrictNumber(item.Text(), d))
            o.SetYHMoney(d);
        break;
    }
    case Key::RealSFMoney:
        o.RealSFMoney = OrderValues::LenientNumber(item.Text());
        break;
    case Key::YUSFK:
    case Key::Cess:
    case Key::Agio:
    case Key::TotalJF:
        *numberMember(o, k) = OrderValues::LenientNumber(item.Text());
        break;
    case Key::SFKTimeLimit:
        OrderValues::LenientWhole(item.Text(), o.SFKTimeLimit);
        break;
    case Key::ZZCXType:
        if (item.cmbBox)
            o.ZZCXType = chosenEntry(*item.cmbBox);
        break;
    case Key::BillMan:
        // The operator signed in is recorded, whatever the control shows.
        o.BillMan = gstrUserName;
        break;
    case Key::EmpMan: {
        o.EmpMan = item.Text();
        // A chosen entry is looked up by its ID, which tells apart employees who share a name. A
        // typed name has no ID and is looked up by the name itself.
        const int i = item.cmbBox ? chosenEntry(*item.cmbBox) : -1;
        o.EmpCode = codeOf(i >= 0 ? mdlJxc::GetValueByName(entryData(*item.cmbBox, i), QStringLiteral("RS_Employee"),
                                                           QStringLiteral("Code"))
                                  : mdlJxc::GetValueByNameEx(o.EmpMan, QStringLiteral("RS_Employee"),
                                                             QStringLiteral("Code")));
        break;
    }
    case Key::Vender:
        o.Vender = item.Text();
        // The code is derived anew from the vendor's name at each save and replaces the former
        // CustomerCode.
        o.CustomerCode =
            codeOf(mdlJxc::GetValueByNameEx(o.Vender, QStringLiteral("Pub_Vender"), QStringLiteral("Code")));
        break;
    case Key::Customer: {
        const QString text = item.Text();
        if (text.isEmpty())
            return refuse(item, QStringLiteral("请选择客户！"));
        o.Customer = text;
        // Here a code already present is kept, for instance one just read from a customercode
        // field, and the name lookup serves only to fill an empty one. A changed customer name
        // alone does not replace the code.
        if (o.CustomerCode.isEmpty())
            o.CustomerCode =
                codeOf(mdlJxc::GetValueByNameEx(o.Customer, QStringLiteral("Pub_Customer"), QStringLiteral("Code")));
        break;
    }
    case Key::InCK:
    case Key::OutCK: {
        // Checked before storing, so a refusal leaves the order's former warehouse in place.
        const QString text = item.Text();
        if (text.isEmpty())
            return refuse(item, QStringLiteral("请选择仓库！"));
        (k == Key::InCK ? o.InCK : o.OutCK) = text;
        break;
    }
    case Key::JHDate:
    case Key::DHDate:
        // Only the date part is stored. Without a date picker the member stays as it was.
        if (item.dtp)
            (k == Key::JHDate ? o.JHDate : o.DHDate) = vb::DateText(item.dtp->date());
        break;
    }
    return true;
}

} // namespace

namespace OrderControls {

// The result carries meaning when saving; loading returns true even if single fields could not be
// shown.
bool SerilaControl(clsOrder &order, bool bLoad, ControlItems &mCtrlItems)
{
    return bLoad ? LoadControls(order, mCtrlItems) : SaveControls(order, mCtrlItems);
}

bool LoadControls(clsOrder &order, ControlItems &mCtrlItems)
{
    // A copy: filling a list may not change which fields there are, but a field's events may.
    const QList<ControlItem *> items = mCtrlItems.Items();
    for (ControlItem *item : items) {
        if (!item || !processed(*item))
            continue;
        // A field that cannot show its value is left as it is; the others are still shown.
        try {
            showField(order, mCtrlItems, *item, item->FieldName.toLower());
        } catch (const std::exception &) {
        }
    }
    return true;
}

// Reads the fields in list order, then applies the rules of the order type. False means the header
// was refused, but the order may already hold new values, so a caller must not take it as
// unchanged.
bool SaveControls(clsOrder &order, ControlItems &mCtrlItems)
{
    const QList<ControlItem *> items = mCtrlItems.Items();
    for (ControlItem *item : items) {
        if (!item || !processed(*item))
            continue;
        // Starts as true so that a field whose reading throws does not refuse the header; the walk
        // goes on to the next one.
        bool accepted = true;
        try {
            accepted = readField(order, *item, item->FieldName.toLower());
        } catch (const std::exception &) {
        }
        // Leaves before the order type rules, so warehouses and accounts are not yet adjusted or
        // compared.
        if (!accepted)
            return false;
    }
    switch (order.OrderType()) {
    case 47:
        // Comes after the walk so that it overrides an amount read from a totalprice field.
        order.TotalPrice = 0;
        break;
    case 55:
        // Undoes the swap made in showField, where an out-bound bill edits its warehouse in the
        // InCK field. With InOutType -1 and "A" in that field, OutCK becomes "A" and InCK is
        // emptied. With 1, InCK stays and OutCK is emptied. This needs the final InOutType, so it
        // cannot move into the walk.
        if (order.InOutType == -1) {
            order.OutCK = order.InCK;
            order.InCK.clear();
        } else if (order.InOutType == 1) {
            order.OutCK.clear();
        }
        break;
    case 57:
        // Two empty warehouses also count as equal and are refused.
        if (order.OutCK == order.InCK) {
            warn(QStringLiteral("调入仓库同调出仓库相同，请重新选择！"));
            return false;
        }
        break;
    case 58:
        // Both members end up with the same warehouse, and InCK wins. With InCK "A" and OutCK "B"
        // both become "A"; with InCK empty and OutCK "B" both become "B".
        if (!order.InCK.isEmpty())
            order.OutCK = order.InCK;
        if (!order.OutCK.isEmpty())
            order.InCK = order.OutCK;
        break;
    case 62:
        // As with the warehouses, two empty accounts are equal and refused.
        if (order.OutAccount == order.InAccount) {
            warn(QStringLiteral("转入帐户跟转出帐户不能相同，请重新选择！"));
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace OrderControls

namespace mdlJxc {

// A null pointer makes this a no-op, so nothing is shown and nothing is reported.
void LoadOrderControls(ControlItems *items, clsOrder *order)
{
    if (!items || !order)
        return;
    try {
        OrderControls::SerilaControl(*order, true, *items);
    } catch (const std::exception &) {
        // Showing a header is best effort: a field that cannot take its value keeps its own.
    }
}

// False covers a null pointer, a refused header and an exception alike. A refusal has already told
// the user why; the other two give no message here.
bool SerialOrderControlsSave(ControlItems *items, clsOrder *order)
{
    if (!items || !order)
        return false;
    try {
        return OrderControls::SaveControls(*order, *items);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace mdlJxc
