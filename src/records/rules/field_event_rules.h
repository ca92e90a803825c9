#pragma once
// What the record dialog derives while the user types: periods and dates from other fields,
// money totals and products, and the range checks when the focus leaves a field. The rules are
// keyed by the field's name, so they serve every record type that has a field of that name.
//
// A rule that cannot complete (a required field missing, a strict number or a date that is not
// one) throws VbError; what it wrote before stays, as it did on screen.

#include <QString>

namespace mdlRecords {

class FieldValues;

// The field kinds the rules tell apart.
enum class FieldKind { Text, List, Date, Check, Button };

// The Change rules of `field` (any case).
void FieldChanged(FieldValues &values, const QString &field, FieldKind kind);

// The Enter rules of `field`: products and totals. True when the field has one (otherwise the
// shared Enter handling of the field layer applies).
bool FieldEntered(FieldValues &values, const QString &field);

// The rules when the focus leaves `field`: "" to let it go, otherwise the refusal to show (the
// focus then stays). `hasParentRow` tells whether the owning record's row is at hand.
QString FieldLeft(FieldValues &values, const QString &field, bool hasParentRow = false);

// The list that picks the owner of a record of type `gridType` ("objid" button): 2 customers
// (types 2001-2998), 3 members (3001-3998), 4247 contracts (4001-4999), 5011 assets (5001-6999),
// 7 employees (7001-7998); 0 outside these ranges, where there is no owner to pick.
int OwnerPickerList(int gridType);

// The date `months` after `date`, as a date field writes it; throws VbError when `date` is none.
QString AddMonthsText(const QString &date, int months);
// Whole days from `from` to `to` (negative when `to` is earlier); throws VbError on a non-date.
qint64 DaysBetween(const QString &from, const QString &to);

} // namespace mdlRecords
