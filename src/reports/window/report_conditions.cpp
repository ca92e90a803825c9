/*
 * Builds the WHERE condition of a report from the state of its window. DateCondition covers the
 * period frame and GetSqlFields the condition fields; GetSqlWhere joins them, period first, or
 * drops both when the month frame holds no valid month. A column name must pass SqlName::From
 * before it enters the SQL text, and user input travels as bound values, so placeholders and
 * values have to stay in the same order. Today's date and the user's rights come in through the
 * arguments.
 */
#include "reports/window/report_conditions.h"

#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "reports/work/report_periods.h"

#include <QHash>

#include <optional>

namespace mdlRpt {

namespace {

// Escapes the text before the outer percent signs are added, so those two stay wildcards: "pump"
// becomes "%pump%".
QString like(const QString &text)
{
    return QLatin1Char('%') + Dialect::LikeEscape(text) + QLatin1Char('%');
}

// A whole-year window of anniversaries: (month × 100 + day) of the column between today's and
// the day N days ahead, over the turn of the year when it falls inside.
void anniversary(SqlCondition &out, const SqlName &column, int days, const QDate &today, int dbType)
{
    if (days >= 365) {
        out.Add(SqlName::Fill(QStringLiteral("%1 IS NOT NULL"), {column}));
        return;
    }
    const QDate last = today.addDays(days);
    const QString name = SqlName::Fill(QStringLiteral("%1"), {column});
    const QString md = QStringLiteral("(%1 * 100 + %2)").arg(Dialect::Month(dbType, name), Dialect::Day(dbType, name));
    const int from = today.month() * 100 + today.day();
    const int to = last.month() * 100 + last.day();
    // From 10 March, 30 days give BETWEEN 310 AND 409. From 20 December they end on 19 January, so
    // the test becomes >= 1220 OR <= 119; a BETWEEN with these bounds would match nothing.
    if (last.year() == today.year())
        out.Add(md + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
    else
        out.Add(QStringLiteral("(") + md + QStringLiteral(" >= ? OR ") + md + QStringLiteral(" <= ?)"), {from, to});
}

} // namespace

// The lookup is case-sensitive, so the key must already be in lower case. A key without an entry
// comes back unchanged.
QString BaseFieldName(const QString &lowerKey)
{
    static const QHash<QString, QString> kBase{
        {QStringLiteral("lrman"), QStringLiteral("empman")},      {QStringLiteral("reqman"), QStringLiteral("empman")},
        {QStringLiteral("bxman"), QStringLiteral("empman")},      {QStringLiteral("lyman"), QStringLiteral("empman")},
        {QStringLiteral("newbgman"), QStringLiteral("bgman")},    {QStringLiteral("linkman"), QStringLiteral("bgman")},
        {QStringLiteral("newaddress"), QStringLiteral("address")}, {QStringLiteral("newteam"), QStringLiteral("useteam")},
        {QStringLiteral("oldteam"), QStringLiteral("useteam")},   {QStringLiteral("jsdw"), QStringLiteral("vender")},
        {QStringLiteral("fbvender"), QStringLiteral("vender")},   {QStringLiteral("factory"), QStringLiteral("vender")},
        {QStringLiteral("wxdepartment"), QStringLiteral("department")},
        {QStringLiteral("jsdepartment"), QStringLiteral("department")},
        {QStringLiteral("indepartment"), QStringLiteral("department")},
        {QStringLiteral("outdepartment"), QStringLiteral("department")},
        {QStringLiteral("usedepartment"), QStringLiteral("department")},
        {QStringLiteral("newdepartment"), QStringLiteral("department")},
        {QStringLiteral("olddepartment"), QStringLiteral("department")},
        {QStringLiteral("newprojname"), QStringLiteral("projname")}, {QStringLiteral("oldprojname"), QStringLiteral("projname")},
        {QStringLiteral("jyknowledge"), QStringLiteral("knowledge")},
    };
    return kBase.value(lowerKey, lowerKey);
}

// The text is not trimmed, so a single blank counts as a real condition.
bool IsAllText(const QString &text)
{
    return text.isEmpty() || text == QStringLiteral("所有");
}

// The order of the tests matters: data type first, then the keys with a rule of their own, then
// the general text match. A field adds at most one condition.
SqlCondition GetSqlFields(const QVector<ConditionField> &fields, const FieldsContext &context, QString *warning)
{
    SqlCondition out;
    for (const ConditionField &f : fields) {
        // The LikeClause calls below take the raw key, so a key rejected here must be skipped
        // before reaching them.
        const std::optional<SqlName> column = SqlName::From(f.Key);
        if (!f.Visible || IsAllText(f.Text) || !column)
            continue;
        const QString &k = f.Key;
        const QString &t = f.Text;
        const QString lower = k.toLower();
        if (f.DataType == AdoType::Integer || f.DataType == AdoType::Double) {
            // Numeric fields compare the ID of the chosen entry, not the shown text; without an ID
            // they add no condition.
            if (f.ItemData)
                out.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {*column}), {*f.ItemData});
            continue;
        }
        if (f.DataType == AdoType::Boolean)
            continue;
        if (lower == QLatin1String("groupid")) {
            if (f.ItemData)
                out.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {*column}), {*f.ItemData});
            continue;
        }
        // The same text is bound twice, to find the rows whose range encloses it: "A150" matches a
        // row from "A100" to "A199".
        if (context.AutoCalcCMtlAmount == 1 && lower == QLatin1String("barcode")) {
            out.Add(QStringLiteral("CusText1 <= ? and CusText2 >= ?"), {t, t});
            continue;
        }
        if (lower == QLatin1String("outdepartment")) {
            QString dept = t;
            // The condition is still added, with the user's own department in place of the
            // requested one, and the warning reports the swap. This key is matched by LIKE
            // whatever SqlLike says.
            if (!context.MayAdminister && !context.CurDept.isEmpty() && t != context.CurDept) {
                if (warning)
                    *warning = QStringLiteral("没有对该操作的权限，只能查看自己部门的操作情况！");
                dept = context.CurDept;
            }
            out.Add(Dialect::LikeClause(k), {like(dept)});
            continue;
        }
        // "a;b" becomes two LIKE tests bound to "%a%" and "%b%". The parentheses keep the OR from
        // spreading to the conditions around it.
        if (t.contains(QLatin1Char(';'))) {
            QStringList alternatives;
            QVariantList values;
            for (const QString &part : t.split(QLatin1Char(';'))) {
                alternatives << Dialect::LikeClause(k);
                values << like(part);
            }
            out.Add(QStringLiteral("(") + alternatives.join(QStringLiteral(" or ")) + QStringLiteral(")"), values);
            continue;
        }
        if (context.SqlLike == 1)
            out.Add(Dialect::LikeClause(k), {like(t)});
        else
            out.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {*column}), {t});
    }
    // Belongs to no field, so it is added once after the loop. Amount 10 with AmountExec 4 stays
    // in the result; 10 with 10 drops out.
    if (context.ShowUnExec == 1
        && (context.AnlyType == 202 || context.AnlyType == 218 || context.AnlyType == 310))
        out.Add(QStringLiteral("Amount-AmountExec>0"));
    return out;
}

// An unusable DateCode gives an empty condition with dropAll false, so the field conditions still
// apply. quarterChosen is written only when the quarter had to be replaced.
SqlCondition DateCondition(const PeriodInput &p, bool *dropAll, int *quarterChosen)
{
    if (dropAll)
        *dropAll = false;
    SqlCondition out;
    const QString &d = p.DateCode;
    const std::optional<SqlName> date = SqlName::From(d);
    if (!date)
        return out;
    auto range = [&out, &date](const QString &start, const QString &end) {
        out.Add(SqlName::Fill(QStringLiteral("%1 >= ?"), {*date}), {start});
        out.Add(SqlName::Fill(QStringLiteral("%1 <= ?"), {*date}), {end});
    };
    switch (p.Frame) {
    case 1: {
        // Without a valid month the caller is told to discard the field conditions too.
        if (!p.Period || *p.Period < 1 || *p.Period > 12) {
            if (dropAll)
                *dropAll = true;
            return out;
        }
        const Period m = MonthOfYear(p.Year, *p.Period);
        range(DateText(m.Start.date()), DateText(m.End.date()));
        break;
    }
    case 6: {
        // A missing or invalid quarter falls back to the one of today's month, but within the year
        // of the frame; quarterChosen lets the caller show it.
        int quarter = p.Period.value_or(0);
        if (quarter < 1 || quarter > 4) {
            quarter = GetSeasonOfMonth(p.Today.month());
            if (quarterChosen)
                *quarterChosen = quarter;
        }
        const Period q = QuarterOfYear(p.Year, quarter);
        range(DateText(q.Start.date()), DateText(q.End.date()));
        break;
    }
    case 3:
        // The column is compared as year × 100 + month, so March 2024 is 202403 and the numbers
        // sort correctly across years.
        out.Add(SqlName::Fill(QStringLiteral("%1 >= ?"), {*date}), {p.Start.date().year() * 100 + p.Start.date().month()});
        out.Add(SqlName::Fill(QStringLiteral("%1 <= ?"), {*date}), {p.End.date().year() * 100 + p.End.date().month()});
        break;
    case 5:
        out.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {*date}), {p.Year});
        break;
    case 0:
    case 2:
    case 4: {
        const Period r = DayRange(p.Start, p.End, p.DayTimeStart);
        const QString lower = d.toLower();
        const int n = p.TipDays == 0 ? 30 : p.TipDays;
        // These two columns count from today; the picked start and end dates play no part.
        if (lower == QLatin1String("birthday") || lower == QLatin1String("comday")) {
            anniversary(out, *date, n, p.Today, p.DBType);
        } else if (lower == QLatin1String("enddate") || lower == QLatin1String("bydaten")
                   || lower == QLatin1String("wxdaten")) {
            // There is no lower bound, so dates already past stay in the result. With the period
            // ending on 10 June and 30 days, everything up to 10 July matches, whether or not
            // IsTip is set.
            out.Add(SqlName::Fill(QStringLiteral("%1 <= ?"), {*date}), {DateTimeText(r.End.addDays(n))});
        } else if (p.IsTip == 1) {
            range(DateTimeText(r.Start), DateTimeText(r.End.addDays(n)));
        } else {
            range(DateTimeText(r.Start), DateTimeText(r.End));
        }
        break;
    }
    default:
        break;
    }
    return out;
}

SqlCondition GetSqlWhere(const PeriodInput &period, const SqlCondition &fields, bool *dropAll, int *quarterChosen)
{
    bool drop = false;
    SqlCondition out = DateCondition(period, &drop, quarterChosen);
    if (dropAll)
        *dropAll = drop;
    // An empty condition is returned here even when fields were filled in.
    if (drop)
        return {};
    out.Append(fields);
    return out;
}

QString GetSqlXMName(const QVector<ConditionField> &fields)
{
    QString name;
    for (const ConditionField &f : fields) {
        // If several visible fields carry this key, the last one with a real text wins.
        if (f.Visible && f.Key.compare(QLatin1String("xmname"), Qt::CaseInsensitive) == 0 && !IsAllText(f.Text))
            name = f.Text;
    }
    return name;
}

} // namespace mdlRpt
