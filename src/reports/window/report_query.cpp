/*
 * Assembles report statements as text with their bound values and hands them back without running
 * them. ComposeRptSql cuts the definition's SELECT into parts, extends the where part and joins
 * the parts again; PageQuery and FirstPageCounted then build on such a query. Each step appends
 * its values behind the earlier ones, so Params must stay in the order of the question marks.
 */
#include "reports/window/report_query.h"

#include "platform/db/sql_name.h"
#include "users/data_scope.h"

#include <array>

namespace mdlRpt {

namespace {

// Removes trailing semicolons even with blanks between them: "select 1 ; ;" becomes "select 1".
// The callers put more text behind the query, which a semicolon would cut off.
QString withoutSemicolons(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

} // namespace

QString MainTableOf(const QString &lowerQuery)
{
    const qsizetype from = lowerQuery.indexOf(QLatin1String("from"));
    if (from < 0)
        return {};
    // Skips the four letters of "from" and the one character after it: "select * from htb where
    // a=1" leaves "htb where a=1", and the next blank ends the name.
    const QString rest = lowerQuery.mid(from + 5);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    return (blank < 0 ? rest : rest.left(blank)).trimmed();
}

SqlCondition GetRptScopeFilter(const QString &table)
{
    static constexpr std::array kScoped{"pub_customer", "equipment", "member", "htb", "rs_employee", "pub_cjb"};
    const QString lower = table.toLower();
    for (const char *t : kScoped) {
        if (lower == QLatin1String(t))
            return mdlSystem::GetDataScope(lower, QStringLiteral("GroupID"));
    }
    return {};
}

RptQuery ComposeRptSql(const QString &sqlQuery, const SqlCondition &condition, const QString &sortSql,
                       const SqlCondition &scope)
{
    const QString q = withoutSemicolons(sqlQuery).toLower();
    QString body = q;
    QString order;
    // The parts are cut from the end forwards, each search looking at what the previous cut left.
    // "select a from t where b=1 group by a order by a" gives the order " order by a", the group "
    // group by a", the where part "where b=1 " and the body "select a from t ".
    if (const qsizetype at = q.indexOf(QLatin1String("order by")); at >= 0) {
        body = q.left(at);
        order = QLatin1Char(' ') + q.mid(at);
    }
    if (!sortSql.isEmpty())
        order = QLatin1Char(' ') + sortSql;
    QString group;
    if (const qsizetype at = body.indexOf(QLatin1String("group by")); at >= 0) {
        group = QLatin1Char(' ') + body.mid(at);
        body = body.left(at);
    }
    QString where;
    if (const qsizetype at = body.indexOf(QLatin1String("where")); at >= 0) {
        where = body.mid(at);
        body = body.left(at);
    }
    SqlCondition c = condition;
    // The scope goes behind the condition, so its values also come after the condition's.
    c.Append(scope);
    if (!c.IsEmpty()) {
        // The text starts with "and", so it can follow an existing where part directly; without
        // one, "1=1" gives that "and" something to follow.
        const QString text = c.Text.trimmed();
        if (!where.isEmpty())
            where = where.trimmed() + QLatin1Char(' ') + text + QLatin1Char(' ');
        else
            where = QStringLiteral(" Where 1=1 ") + text + QLatin1Char(' ');
    }
    return {body + where + group + order, c.Values};
}

RptQuery PageQuery(const RptQuery &query, int page, int pageSize)
{
    QVariantList params = query.Params;
    // Page 3 at 50 rows binds the limit 50 and the offset 100. The product is taken in 64 bits, so
    // a high page number does not overflow int.
    params << pageSize << qint64(page - 1) * pageSize;
    return {withoutSemicolons(query.Sql) + QStringLiteral(" LIMIT ? OFFSET ?"), params};
}

QString CountColumn()
{
    return QStringLiteral("virel_rpt_rows");
}

RptQuery FirstPageCounted(const RptQuery &query, int pageSize)
{
    // The page size is bound last because its question mark stands behind the whole inner query.
    // The window count is taken before LIMIT cuts the rows, so it covers the full result; an empty
    // result has no row to carry a count.
    QVariantList params = query.Params;
    params << pageSize;
    // Materialized, so that the limit does not make the engine plan the report's own query for its
    // first rows: the count reads all of them anyway.
    return {QStringLiteral("WITH rpt_page AS MATERIALIZED (") + withoutSemicolons(query.Sql)
                + SqlName::Fill(QStringLiteral(") SELECT rpt_page.*, COUNT(*) OVER () AS %1 FROM rpt_page LIMIT ?"),
                                {SqlName::Checked(CountColumn())}),
            params};
}

int PageCountOf(int count, int pageSize)
{
    if (pageSize <= 0 || count <= 0)
        return 0;
    // A started page counts as a whole one: 101 rows at 50 give 2 + 1 = 3 pages.
    return count / pageSize + (count % pageSize > 0 ? 1 : 0);
}

QString PageInfoText(int curPage, int pageCount, int count)
{
    QString text = QStringLiteral("当前页[%1]共[%2]页").arg(curPage).arg(pageCount);
    if (count >= 0)
        text += QStringLiteral("：共[%1]条记录").arg(count);
    return text;
}

} // namespace mdlRpt
