/*
 * Turns the settings of the bill query window into one SELECT text with ? marks and a parallel
 * list of values. BuildQuery writes the table, kind and period, then appends what SqlContent
 * returns, so each value keeps the place of its mark. Table and column names cannot be bound, so
 * they pass through SqlName before they enter the text. A refused name or number travels up in
 * Statement::Error, and the caller has to test Ok() before running anything.
 */
#include "bills/settle/bill_query_sql.h"

#include "platform/db/dialect.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QDateTime>

#include <optional>

namespace BillQuery {

namespace {

// A typed number in full: leading and trailing blanks allowed, nothing else.
bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

QString refusedNumber(const QString &field)
{
    return QStringLiteral("条件[") + field + QStringLiteral("]只能输入数字，请重新输入！");
}

} // namespace

bool IsNumericField(const QString &fieldName)
{
    // The name is lowered before the lookup, so "InvoiceType" matches; a new entry has to be
    // written in lower case or it will not be found.
    static const QStringList kNumeric{QStringLiteral("fktpe"),        QStringLiteral("sktpe"),
                                      QStringLiteral("tktype"),       QStringLiteral("sfktimelimit"),
                                      QStringLiteral("agio"),         QStringLiteral("cess"),
                                      QStringLiteral("inouttype"),    QStringLiteral("invoicetype"),
                                      QStringLiteral("zzcxtype")};
    return kNumeric.contains(fieldName.toLower());
}

QString PeriodStart(const QString &text)
{
    // The length tells the two forms apart: yyyy-MM-dd has 10 characters and gets a time, a text
    // with date and time has 19 and passes unchanged.
    return text.size() < 12 ? text + QStringLiteral(" 00:00:00") : text;
}

QString PeriodEnd(const QString &text)
{
    // BuildQuery compares with <=, so the last second of the day keeps the bills of the end date
    // itself in the list.
    return text.size() < 12 ? text + QStringLiteral(" 23:59:59") : text;
}

Statement SqlContent(const QueryParams &p)
{
    Statement s;
    if (p.AuditIndex == 1)
        s.Sql += QStringLiteral(" And CheckFlag>0");
    else if (p.AuditIndex == 2)
        s.Sql += QStringLiteral(" And CheckFlag=0");
    const QString maker = p.Maker;
    if (!maker.isEmpty() && maker != QStringLiteral("所有")) {
        s.Sql += QStringLiteral(" And BillMan=?");
        s.Values << maker;
    }
    if (!p.Code.isEmpty()) {
        s.Sql += QStringLiteral(" And Code=?");
        s.Values << p.Code.trimmed();
    }
    // A bill of 100 with YSFMoney 60 and YTMoney 40 leaves 0 and drops out; with YTMoney 30 it
    // leaves 10 and stays.
    if (p.Table.compare(QStringLiteral("JXC_IOCK"), Qt::CaseInsensitive) == 0 && p.OnlyUnpaid)
        s.Sql += QStringLiteral(" And (TotalPrice-YSFMoney-YTMoney)>0");
    // The switch swaps one set for the other: ticked, the list holds just the rows with FlagE -1,
    // not those rows in addition to the rest.
    s.Sql += p.ShowVoided ? QStringLiteral(" And FlagE=-1") : QStringLiteral(" And FlagE>-1");
    if (!p.UsePanel)
        return s;
    for (const PanelField &f : p.Panel) {
        if (f.ControlKind == PanelField::Other || f.Value.isEmpty())
            continue;
        // The field name becomes part of the SQL text, so one that SqlName refuses ends the build.
        // The conditions gathered so far stay in s.Sql, and BuildQuery drops them.
        const std::optional<SqlName> field = SqlName::From(f.FieldName);
        if (!field) {
            s.Error = QStringLiteral("无效的条件字段：") + f.FieldName;
            return s;
        }
        const bool numeric = IsNumericField(f.FieldName);
        if (numeric && f.ControlKind == PanelField::Combo) {
            // A list on a number field compares the chosen entry; nothing chosen adds nothing.
            if (!f.ItemData.isValid() || f.ItemData.isNull())
                continue;
            double v = 0;
            if (!readNumber(f.ItemData.toString(), v)) {
                s.Error = refusedNumber(f.FieldName);
                return s;
            }
            s.Sql += SqlName::Fill(QStringLiteral(" And %1=?"), {*field});
            s.Values << v;
        } else if (numeric) {
            double v = 0;
            if (!readNumber(f.Value, v)) {
                s.Error = refusedNumber(f.FieldName);
                return s;
            }
            s.Sql += SqlName::Fill(QStringLiteral(" And %1=?"), {*field});
            s.Values << v;
        } else {
            // The typed text is escaped before the outer % signs are added; the other way round,
            // the escaping would reach the wildcards that make this a "contains" search.
            s.Sql += QStringLiteral(" And ") + Dialect::LikeClause(SqlName::Fill(QStringLiteral("%1"), {*field}));
            s.Values << QStringLiteral("%") + Dialect::LikeEscape(f.Value) + QStringLiteral("%");
        }
    }
    return s;
}

Statement BuildQuery(const QueryParams &p)
{
    Statement s;
    const std::optional<SqlName> table = SqlName::From(p.Table);
    if (!table) {
        s.Error = QStringLiteral("无效的单据表：") + p.Table;
        return s;
    }
    s.Sql = SqlName::Fill(QStringLiteral("Select * From %1 Where OrderType=? And BillDate>=? And BillDate<=?"), {*table});
    s.Values << p.OrderType << PeriodStart(p.Start) << PeriodEnd(p.End);
    const Statement more = SqlContent(p);
    if (!more.Ok()) {
        // Nothing of a refused statement may run.
        return Statement{{}, {}, more.Error};
    }
    s.Sql += more.Sql;
    // Appended in the same step as the SQL text, after kind, start and end, because the marks are
    // matched to values by position alone.
    s.Values += more.Values;
    if (p.Ordered)
        s.Sql += QStringLiteral(" Order By CustomerCode, Customer, Vender, BillDate");
    return s;
}

QString PageOrder(const QueryParams &p)
{
    return QStringLiteral(" Order By ") + PageOrderFields(p).join(QStringLiteral(", "));
}

QStringList PageOrderFields(const QueryParams &p)
{
    if (p.Ordered)
        return {QStringLiteral("CustomerCode"), QStringLiteral("Customer"), QStringLiteral("Vender"),
                QStringLiteral("BillDate"), QStringLiteral("ID")};
    return {QStringLiteral("BillDate"), QStringLiteral("ID")};
}

} // namespace BillQuery
