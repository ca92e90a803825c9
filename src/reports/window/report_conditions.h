#pragma once
// The condition text of a report run: the period of the shown frame and the six condition fields
// turned into a SQL condition with bound values. Nothing a user typed becomes SQL text: texts are
// bound (a quote, "%" or "_" matches itself), and a column name from the grid layout or the
// report definition is used only when it is a plain name.
//
// The routines read plain values, so they run without the window; the window gathers them from
// its controls (frmReport::ConditionInput).
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace mdlRpt {

// One condition field as the window shows it.
struct ConditionField {
    bool Visible = false;
    QString Key;                    // the grid column key (the box's Tag)
    QString Text;                   // the box's text
    std::optional<qint64> ItemData; // the selected list entry's item data, when one is selected
    int DataType = 0;               // data type of the report grid's column of that key
};

// What the field conditions read besides the fields.
struct FieldsContext {
    int SqlLike = 1;    // fuzzy search
    int ShowUnExec = 0; // only unexecuted quantities
    int AnlyType = 0;   // report ID
    int AutoCalcCMtlAmount = 0;
    bool MayAdminister = true; // operation 1 of both 1073 and 1249
    QString CurDept;           // the user's department
};

// The period of the shown frame.
struct PeriodInput {
    int Frame = -1;       // mlngSqlConType
    QDateTime Start, End; // the pickers of frames 0, 2, 3, 4
    int Year = 0;         // the year box of frames 1, 5, 6
    std::optional<int> Period; // the month (frame 1) or quarter (frame 6) chosen; none selected
    QString DateCode;
    int TipDays = 30;
    int IsTip = 0;
    QString DayTimeStart;
    QDate Today;
    int DBType = 0; // the account set's engine, for the anniversary window
};

// The field conditions, each beginning with " and ". `warning` receives the refusal text when a
// user who may see only his own department named another one (the condition then uses his).
SqlCondition GetSqlFields(const QVector<ConditionField> &fields, const FieldsContext &context,
                          QString *warning = nullptr);

// The date condition of the frame followed by the field conditions. `dropAll` is set (and the
// result empty) for frame 1 without a chosen month. `quarterChosen` receives the quarter that
// frame 6 took for today when none was chosen.
SqlCondition GetSqlWhere(const PeriodInput &period, const SqlCondition &fields, bool *dropAll = nullptr,
                         int *quarterChosen = nullptr);

// The date part alone.
SqlCondition DateCondition(const PeriodInput &period, bool *dropAll = nullptr, int *quarterChosen = nullptr);

// The project name typed into the last visible "xmname" field ("" for none or "所有").
QString GetSqlXMName(const QVector<ConditionField> &fields);

// The key whose picker a field shares (lower case): "lrman" gives "empman", "fbvender" "vender".
QString BaseFieldName(const QString &lowerKey);

// Whether a field sets no condition: "所有" or an empty text.
bool IsAllText(const QString &text);

} // namespace mdlRpt
