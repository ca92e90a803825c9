#pragma once
// The query of a report that carries its own SQL: the definition's SELECT completed with the
// window's conditions, the signed-in user's data scope and the grid kind's sort order, and the
// counting and paging of its result.
#include "platform/db/sql_condition.h"

#include <QString>
#include <QVariantList>

namespace mdlRpt {

struct RptQuery {
    QString Sql;
    QVariantList Params;
};

// The main table of a lower-cased query: the word after its first "from".
QString MainTableOf(const QString &lowerQuery);

// The data-scope condition of the main table for the signed-in user (" and GroupID IN (?,?,?)"
// with the group IDs), for the six grouped tables; empty for any other table or no limit.
SqlCondition GetRptScopeFilter(const QString &table);

// Composes the query: the definition's text in lower case, its where part extended by the
// condition and the scope, its group part, then the grid kind's order (`sortSql`, " Order By ...")
// in place of its own when there is one. The condition's and then the scope's values follow in
// Params.
RptQuery ComposeRptSql(const QString &sqlQuery, const SqlCondition &condition, const QString &sortSql,
                       const SqlCondition &scope = {});

// The statement that reads one page (1-based) of a query.
RptQuery PageQuery(const RptQuery &query, int page, int pageSize);

// The first page of a query with the row count of the whole result in the column
// CountColumn() of every row: one statement where counting and paging would read it twice.
RptQuery FirstPageCounted(const RptQuery &query, int pageSize);
QString CountColumn();

// The number of pages of `count` rows at `pageSize` rows a page (0 rows: 0 pages).
int PageCountOf(int count, int pageSize);

// "当前页[1]共[2]页：共[1000]条记录" after a run; without the count after a page turn.
QString PageInfoText(int curPage, int pageCount, int count = -1);

} // namespace mdlRpt
