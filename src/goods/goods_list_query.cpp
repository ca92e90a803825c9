/*
 * Turns search-bar input into a bound SQL condition and assembles the statement that loads the
 * goods list. The result of GetSearchSql fits GoodsListParts::Condition, which BuildGoodsListSql
 * appends after "Where 1=1". Text and values grow side by side, so parameters must be added in the
 * order their question marks appear in the statement.
 */
#include "goods/goods_list_query.h"

#include "platform/db/dialect.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <optional>

namespace mdlMtl {

namespace {

// A date shown without its time stands for a whole day.
QString dayStart(const QString &text)
{
    const QString t = text.trimmed();
    // Length decides: "2024-01-05" has 10 characters and gets a time, while "2024-01-05 08:30" has
    // 16 and stays as typed.
    return t.size() < 12 ? t + QStringLiteral(" 00:00:00") : t;
}

QString dayEnd(const QString &text)
{
    const QString t = text.trimmed();
    return t.size() < 12 ? t + QStringLiteral(" 23:59:59") : t;
}

} // namespace

SqlCondition GetSearchSql(const GoodsSearch &search)
{
    SqlCondition cond;
    const QString key = search.FieldKey.trimmed();
    const std::optional<SqlName> column = SqlName::From(key);
    if (!column)
        return cond;
    if (search.FindType == 0) {
        // Both bounds are inclusive, so the same date at both ends covers that day from 00:00:00
        // to 23:59:59.
        cond.Add(SqlName::Fill(QStringLiteral("%1 >= ? And %1 <= ?"), {*column}),
                 {dayStart(search.StartText), dayEnd(search.EndText)});
        return cond;
    }
    const QString text = search.ValueText;
    if (text.isEmpty())
        return cond;
    if (search.FromList) {
        if (text == QStringLiteral("所有"))
            return cond;
        if (key.compare(QStringLiteral("memcardtype"), Qt::CaseInsensitive) == 0) {
            cond.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {*column}), {search.ListData});
            return cond;
        }
    }
    // The value is escaped before the outer percent signs are added, which leaves those two as the
    // wildcards.
    cond.Add(Dialect::LikeClause(SqlName::Fill(QStringLiteral("%1"), {*column})),
             {QStringLiteral("%") + Dialect::LikeEscape(text) + QStringLiteral("%")});
    return cond;
}

GoodsListQuery BuildGoodsListSql(const GoodsListParts &parts)
{
    GoodsListQuery q;
    const SqlName view = SqlName::From(parts.View).value_or(SqlName::Checked(QStringLiteral("v_Pub_CJB")));
    bool allWhole = false;
    SqlInList nodes = SqlInList::WholeNumbers(parts.NodeIndexs, &allWhole);
    if (!allWhole)
        nodes = {}; // a malformed group list filters nothing
    if (parts.ShowCK) {
        // Only goods with a stock limit in a warehouse the user sees; the search does not apply.
        QString stock = QStringLiteral(" (DownAmount<>0 Or UpAmount<>0) ");
        if (!parts.UserCKList.isEmpty()) {
            // A run length equal to the list size keeps all names in one run, so front() holds
            // them all; the emptiness check above guarantees that a run exists.
            const SqlInList names = SqlInList::Runs(parts.UserCKList, parts.UserCKList.size()).front();
            stock = QStringLiteral(" ( DownAmount<>0 Or UpAmount<>0 )  And  CKName In (") + names.Marks + QStringLiteral(")");
            q.Params += names.Values;
        }
        QString group;
        if (!nodes.IsEmpty()) {
            group = QStringLiteral(" GroupID In(") + nodes.Marks + QStringLiteral(")");
            // Group values follow the warehouse names because the stock subquery comes first in
            // the statement.
            q.Params += nodes.Values;
        } else if (parts.NodeChildCount > 20) {
            // With no usable group list and more than 20 child nodes, the empty Sql tells the
            // caller not to load.
            return {};
        } else {
            group = QStringLiteral("1=1");
        }
        q.Sql = QStringLiteral("SELECT C.*, J.CLCode FROM v_PubCJB AS C INNER JOIN (Select CLCode From JXC_CKCJB "
                               " Where ") +
                stock + QStringLiteral(" Group By CLCode ) AS J ON C.Code = J.CLCode Where ") + group;
    } else {
        q.Sql = SqlName::Fill(QStringLiteral("Select * From %1 Where 1=1"), {view});
        // A search takes precedence over the selected group, but the scope below still narrows
        // either one.
        if (!parts.Condition.IsEmpty()) {
            q.Sql += parts.Condition.Text;
            q.Params = parts.Condition.Values;
        } else if (!nodes.IsEmpty()) {
            q.Sql += QStringLiteral(" and GroupID In(") + nodes.Marks + QStringLiteral(")");
            q.Params += nodes.Values;
        }
        q.Sql += parts.Scope.Text;
        q.Params += parts.Scope.Values;
    }
    if (!parts.SortSql.trimmed().isEmpty())
        q.Sql += QLatin1Char(' ') + parts.SortSql.trimmed();
    return q;
}

} // namespace mdlMtl
