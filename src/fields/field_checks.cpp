/*
 * Validates required fields, fills in an employee and computes a follow-up date, working on a
 * form's fields through ControlItems and its lookups by name. IsValidData reads every entry and
 * may move the focus, while the other two write results into neighbouring fields. SetEmpByCode
 * needs the open database in gDbData. CalcNextDate works from field texts alone and can throw
 * VbError to its caller.
 */
#include "fields/field_checks.h"

#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QLabel>

namespace mdlControl {

namespace {

// The interval a period unit counts in; a null QChar when the unit is unknown.
QChar datePart(const QString &unit)
{
    const QString u = unit.trimmed();
    if (u == QStringLiteral("年"))
        return QLatin1Char('y');
    if (u == QStringLiteral("月"))
        return QLatin1Char('m');
    if (u == QStringLiteral("日"))
        return QLatin1Char('d');
    if (u == QStringLiteral("小时"))
        return QLatin1Char('h');
    return {};
}

QString captionOf(const ControlItems &items, const ControlItem &item)
{
    // The cast gives null for a control that is no QLabel, and the field name is then used
    // instead.
    if (const ControlItem *label = items.GetLableItem(item.FieldName)) {
        if (const auto *l = qobject_cast<const QLabel *>(label->mCtrl.data()))
            return l->text();
    }
    return item.FieldName; // a field without a label still says which one is empty
}

} // namespace

bool IsValidData(ControlItems &items)
{
    for (int i = 1; i <= items.Count(); ++i) {
        ControlItem *const item = items.Item(i);
        // Item numbers start at 1. Only NotNull equal to 1 makes a field required.
        if (!item || item->NotNull != 1)
            continue;
        bool refused = false;
        if (item->ControlType == CtrlType::TextBox) {
            refused = item->Enabled() && item->Text().trimmed().isEmpty();
        } else if (item->ControlType == CtrlType::ComboBox) {
            const int index = item->cmbBox ? item->cmbBox->currentIndex() : -1;
            // A combo box is refused only if its text is blank and no row is selected, so a
            // selected row with a blank caption passes.
            refused = item->Enabled() && item->Text().trimmed().isEmpty() && index < 0;
        }
        if (!refused)
            continue;
        ui::MsgBox(captionOf(items, *item) + QStringLiteral("不能为空"), ui::vbExclamation);
        item->SetFocus(); // a hidden control keeps the focus where it is; the refusal stands
        return false;
    }
    return true;
}

bool SetEmpByCode(ControlItems &items, const QString &code)
{
    if (!gDbData)
        return false;
    auto rs = gDbData->OpenRecordset(QStringLiteral("Select * From RS_Employee Where Code=?"), {code});
    if (!rs || rs->IsEOF())
        return false;
    // Only the first matching row is used. With no match both fields keep their text, since the
    // return comes earlier.
    if (ControlItem *emp = items.GetItem(QStringLiteral("EmpMan")))
        emp->SetText(rs->Text(QStringLiteral("Name")));
    if (ControlItem *dept = items.GetItem(QStringLiteral("DepartMent")))
        dept->SetText(rs->Text(QStringLiteral("NewDepartMent")));
    return true;
}

void CalcNextDate(ControlItems &items)
{
    const ControlItem *last = items.GetItem(QStringLiteral("DateL"));
    const ControlItem *unit = items.GetItem(QStringLiteral("PeriodUnit"));
    const ControlItem *period = items.GetItem(QStringLiteral("Period"));
    ControlItem *next = items.GetItem(QStringLiteral("DateN"));
    // A missing field reads as an empty text, which the test below turns away.
    const QString lastText = last ? last->Text() : QString();
    const QChar part = datePart(unit ? unit->Text() : QString());
    const int count = period ? int(vb::CLng(vb::Val(period->Text()))) : 0;
    if (part.isNull() || !next || count <= 0 || !vb::IsDate(lastText))
        return;
    const QDateTime moment = vb::DateAdd(part, count, vb::CDate(lastText));
    if (!moment.isValid())
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    // A result at midnight is written without a time: 2024-03-01 plus 2 日 stays a plain date, plus
    // 5 小时 shows 05:00 as well.
    next->SetText(moment.time() == QTime(0, 0) ? vb::DateText(moment.date()) : vb::DateTimeText(moment));
}

} // namespace mdlControl
