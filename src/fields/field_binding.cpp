/*
 * Copies values between the controls of a form and the current record of a recordset, in either
 * direction. SerialAdoRs walks the items and hands each to LoadField, which chooses by control
 * type, or to SaveField, which also converts the text to suit the column's type. A field without a
 * column is passed over so that one form can hold extra controls. Other VbErrors stop the walk,
 * show a message naming the field, are logged and give false; fields handled before that keep
 * their new values.
 */
#include "fields/field_binding.h"

#include "core/error_log.h"
#include "fields/combo_sources.h"
#include "fields/control_items.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>

namespace mdlControl {

namespace {


// Stands for "no date" in a date picker. LoadField shows it for an empty or unreadable date and
// SaveField turns it back into an empty value, so a genuine 1901-01-01 is stored as empty too.
const QDate kEmptyDate(1901, 1, 1);

enum class Kind { Numeric, Date, Boolean, Text };

// Sorts ADO type numbers into the four conversions SaveField knows: 3 gives Numeric, 135 gives
// Date, and 202, which no range covers, falls through to Text.
Kind KindOfColumn(int adoType)
{
    if (adoType == AdoType::Boolean)
        return Kind::Boolean;
    if (adoType == 7 || (adoType >= 133 && adoType <= 135))
        return Kind::Date;
    if ((adoType >= 2 && adoType <= 6) || adoType == 14 || (adoType >= 16 && adoType <= 21) || adoType == 131)
        return Kind::Numeric;
    return Kind::Text;
}

int ColumnIndex(const Recordset &rs, const QString &name)
{
    const int i = rs.FieldIndex(name);
    // SerialAdoRs recognises this error number and carries on with the next item, so a missing
    // column does not end the walk.
    if (i < 0)
        throw VbError(VbErr::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                     "requested name or ordinal."));
    return i;
}

void LoadField(ControlItems &items, Recordset &rs, ControlItem &item, QString &value)
{
    // Looked up before the control is touched; value is an output so that the error log can show
    // what was being loaded.
    const int col = ColumnIndex(rs, item.FieldName);
    value = rs.Text(rs.FieldName(col));
    switch (item.ControlType) {
    case CtrlType::TextBox:
        item.SetText(value);
        break;
    case CtrlType::ComboBox:
        SerialComboValue(true, rs, item, value);
        break;
    case CtrlType::DatePicker: {
        bool ok = false;
        const QDateTime d = vb::CDate(value, &ok);
        item.SetValue(ok && d.isValid() ? d : QDateTime(kEmptyDate.startOfDay()));
        break;
    }
    case CtrlType::CheckBox: {
        bool ok = false;
        // An empty column counts as unticked. Text that CBool cannot read raises 13, which ends
        // the whole load.
        const bool on = vb::CBool(value.isEmpty() ? QStringLiteral("False") : value, &ok);
        if (!ok)
            throw VbError(13, QStringLiteral("Type mismatch"));
        item.SetValue(on ? 1 : 0);
        break;
    }
    default:
        break;
    }
    // The LZDate control can be used only while the state is "离职"; forms without that control skip
    // this.
    if (item.FieldName.toLower() == QLatin1String("zzstate"))
        if (ControlItem *lz = items.GetItem(QStringLiteral("LZDate")))
            lz->SetEnabled(value == QStringLiteral("离职"));
}

void SaveField(Recordset &rs, ControlItem &item, QString &value)
{
    switch (item.ControlType) {
    case CtrlType::TextBox:
        value = item.Text().trimmed();
        break;
    case CtrlType::ComboBox:
        value = SerialComboValue(false, rs, item, item.Text());
        break;
    case CtrlType::DatePicker:
        value = item.Text();
        break;
    case CtrlType::CheckBox:
        value = item.Text().trimmed();
        break;
    default:
        // Buttons, labels and up-downs hold nothing to store, so they leave before the column
        // lookup.
        return;
    }
    const int col = ColumnIndex(rs, item.FieldName);
    QVariant stored;
    switch (KindOfColumn(rs.FieldType(col))) {
    case Kind::Numeric:
        stored = vb::Val(value);
        break;
    case Kind::Date: {
        bool ok = false;
        const QDateTime d = vb::CDate(value, &ok);
        // For an empty, unreadable or placeholder date, stored stays an invalid QVariant and no
        // date is written.
        if (ok && d.isValid() && d.date() != kEmptyDate)
            stored = d;
        break;
    }
    case Kind::Boolean: {
        bool ok = false;
        const bool b = value.isEmpty() ? false : vb::CBool(value, &ok);
        // ok is still false when the text was empty, so the emptiness is tested again to let an
        // empty value pass as false.
        if (!value.isEmpty() && !ok)
            throw VbError(13, QStringLiteral("Type mismatch"));
        stored = b;
        break;
    }
    case Kind::Text:
        stored = value;
        break;
    }
    if (!rs.SetValue(col, stored))
        throw VbError(3265, QStringLiteral("The column could not be written"));
}

} // namespace

// Names that are neither loaded nor saved, whatever their letter case.
bool IsNoSerialField(const QString &fieldName)
{
    const QString n = fieldName.toLower();
    return n == QLatin1String("pwdex") || n == QLatin1String("oldpwd") || n == QLatin1String("groupname") ||
           n == QLatin1String("objname");
}

bool SerialAdoRs(ControlItems *items, Recordset *rs, bool load, const QStringList &shownOnly)
{
    // Saving also fills a row being added, which is not yet among the recordset's rows.
    if (!items || !rs || ((load || !rs->IsEditing()) && (rs->IsEOF() || rs->IsBOF())))
        return false;
    // Declared outside the try so that the handler can name the field and value at fault.
    QString field;
    QString value;
    try {
        // Items are numbered from 1 to Count inclusive.
        for (int i = 1; i <= items->Count(); ++i) {
            ControlItem *item = items->Item(i);
            if (!item)
                continue;
            field = item->FieldName;
            value.clear();
            // shownOnly matters only when saving: its fields are still loaded and displayed, but
            // never written back.
            if (IsNoSerialField(field) || (!load && shownOnly.contains(field, Qt::CaseInsensitive)))
                continue;
            // Saving needs no such test, because SaveField returns at once for these types.
            if (load && (item->ControlType == CtrlType::Button || item->ControlType == CtrlType::UpDown ||
                         item->ControlType == CtrlType::Label))
                continue;
            // The inner try confines a missing column to its own item; any other error is thrown
            // on to the outer handler.
            try {
                if (load)
                    LoadField(*items, *rs, *item, value);
                else
                    SaveField(*rs, *item, value);
            } catch (const VbError &e) {
                if (e.Number != VbErr::ItemNotFound && e.Number != VbErr::BadIndex)
                    throw;
                // A field without a column: shown empty, saved nowhere.
                if (load) {
                    if (item->ControlType == CtrlType::TextBox)
                        item->SetText(QString());
                    else if (item->ControlType == CtrlType::DatePicker)
                        item->SetValue(QDateTime(kEmptyDate.startOfDay()));
                    else if (item->ControlType == CtrlType::CheckBox)
                        item->SetValue(0);
                }
            }
            field.clear();
        }
    } catch (const VbError &e) {
        ui::MsgBox(QStringLiteral("字段【") + field +
                       QStringLiteral("】设计数据类型设置可能有问题，请检查一下设计样式里面该字段对应的Style！"),
                   ui::vbExclamation);
        mdlFile::WriteErrLog(QStringLiteral("mdlControl"), QStringLiteral("SerialAdoRs"),
                             QStringLiteral("sField=") + field + QStringLiteral(" sValue=") + value, e.Number, e.Text);
        return false;
    }
    return true;
}

} // namespace mdlControl
