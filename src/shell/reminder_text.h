#pragma once
// The placeholders of a start-page reminder (table SysInitInfo): "[me]" the logged-in user's
// name, "[today]" today, "[tipdate]" today plus the reminder's days ahead, "[tipdays]" those days.
// They are matched exactly (case-sensitive), wherever they occur.
//
// In the count query a placeholder becomes a bound value, never SQL text: written bare, or as a
// whole text literal ('[me]', #[today]#), it becomes one parameter; inside a longer literal
// ('%[me]%') the literal is cut around it and joined to the parameter with ||. Dates are bound
// as dates. The "#" date delimiters of the query become "'" on both engines.
// In the condition text handed to the opened window a placeholder becomes text: the user's name
// with its quotes doubled, dates as yyyy-MM-dd, the days as a whole number; "#" stays.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace ReminderText {

struct Values
{
    QString userName;
    QDate today;
    int tipDays = 0;
};

struct BoundQuery
{
    QString sql;
    QVariantList params;
};

// The days ahead of a reminder read from its TipDays text: the leading number (empty gives 0),
// rounded to a whole number with halves to the even neighbour.
int TipDays(const QString &text);

BoundQuery BindQuery(const QString &query, const Values &values);
QString FillCondition(const QString &condition, const Values &values);

} // namespace ReminderText
