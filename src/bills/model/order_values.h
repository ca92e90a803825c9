#pragma once
// The number readings of a bill header's exchange with rows and entry fields. The lenient rule
// takes the number a text begins with; the strict rule takes the whole text or fails, and a
// failed reading leaves the target as it was.

#include <QString>
#include <QVariant>

namespace OrderValues {

// The number the text begins with ("." as decimal point, blanks skipped); 0 when none.
double LenientNumber(const QString &text);
// The lenient number rounded half to even; false (target kept) when it is beyond 32 bits.
bool LenientWhole(const QString &text, int &target);
// The whole text as a number; false (target kept) for empty or non-numeric text.
bool StrictNumber(const QString &text, double &target);
// The strict number rounded half to even; false (target kept) on failure or beyond 32 bits.
bool StrictWhole(const QString &text, int &target);

// A text for a text column of a row: an empty one goes out as "" (a null QString would be bound
// as Null).
QVariant TextColumn(const QString &text);
// A whole-number column read from text: the leading number, halves to even; beyond 32 bits throws
// VbError 6 (overflow).
int WholeColumn(const QString &text);

// A value for a column of ADO type `adoType`: in a date column a text that reads as a date
// ("2024-3-5", "2024/3/5 10:00", vb::CDate) goes in as that moment, since the row writer takes
// only the ISO spellings; every other value is returned as it is.
QVariant ColumnValue(int adoType, QVariant value);

// A stored value as text: Null gives "", numbers their plain text (up to 15 significant digits),
// dates "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss".
QString ValueText(const QVariant &value);
// A number as it shows in an entry field: up to 15 significant digits, no grouping.
QString NumberText(double value);

} // namespace OrderValues
