/*
 * Assembles the SQL of a list as text with ? marks plus the values to bind, kept in the same
 * order. SearchSql, NavigateSql, DuplicateSql and the ID functions each produce a condition,
 * DataScope produces the restriction by rights, and LoadSql joins such pieces with the list's
 * source, extra condition and order. Identifiers cannot be bound, so names taken from the state or
 * a caller pass through CheckedName first. A non-empty condition stops LoadSql from adding the
 * selected group itself, so the builders of conditions decide on the group.
 */
#include "lists/list_query.h"

#include "grid/grid_sort.h"
#include "shell/list_state.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "users/data_scope.h"
#include "users/right_check.h"

#include <QStringList>

namespace mdlList {

namespace {

QString groupColumn(const ListState &s)
{
    return s.mstrParentKey.isEmpty() ? QStringLiteral("GroupID") : s.mstrParentKey;
}

// The selected group and its sub-groups, as a condition piece with its IDs bound; empty
// without a group.
SqlCondition groupPiece(const ListState &s)
{
    // LoadSql and IdInListSql append this text straight after a finished condition, so the piece
    // has to carry its own leading connective.
    SqlCondition piece;
    const SqlInList ids = SqlInList::WholeNumbers(s.mstrNodeIndexs);
    if (!ids.IsEmpty())
        piece.Add(SqlName::Fill(QStringLiteral("%1 In ("), {CheckedName(groupColumn(s))}) + ids.Marks + QLatin1Char(')'), ids.Values);
    return piece;
}

// The fields and directions of an order the grid's sort gave (" Order By [M.]A [Desc],..."),
// followed by the ID; empty when a piece is anything else.
QVector<mdlGridEx::PageKey> sortKeys(const QString &order)
{
    // For " Order By M.Code Desc,Name" the keys are Code descending, Name ascending, then ID
    // ascending.
    QString list = order.trimmed();
    const QString head = QStringLiteral("Order By ");
    if (!list.startsWith(head, Qt::CaseInsensitive))
        return {};
    list = list.mid(head.size());
    QVector<mdlGridEx::PageKey> keys;
    for (const QString &piece : list.split(QLatin1Char(','))) {
        const QStringList words = piece.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // One unreadable piece discards all keys, because keys for only part of the order would
        // describe a different order from the statement's.
        if (words.isEmpty() || words.size() > 2)
            return {};
        const QString name = words.at(0).section(QLatin1Char('.'), -1);
        if (words.at(0).count(QLatin1Char('.')) > 1 || !SqlName::IsValid(name))
            return {};
        bool descending = false;
        if (words.size() == 2) {
            if (words.at(1).compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words.at(1).compare(QLatin1String("Asc"), Qt::CaseInsensitive) != 0)
                return {};
        }
        keys.append({name, descending});
    }
    keys.append({QStringLiteral("ID"), false});
    return keys;
}

} // namespace

SqlName CheckedName(const QString &name)
{
    return SqlName::Checked(name, QStringLiteral("名称不合法："));
}

QString IdList(const QString &text)
{
    // Rebuilds the list from the parsed values, so the result holds only what WholeNumbers
    // accepted; no values give an empty string.
    QStringList ids;
    for (const QVariant &id : SqlInList::WholeNumbers(text).Values)
        ids << id.toString();
    return ids.join(QLatin1Char(','));
}

SqlCondition DataScope(const ListState &s)
{
    // This grid kind is filtered through mlngMsgID and skips the tests below, approval mode
    // included. Further down, an empty result means the rows are not restricted.
    if (s.mlngGridType == 6082)
        return mdlSystem::GetBillManFilter(s.mlngMsgID);
    if (s.mlngAuthState == 1 || s.mstrTableGroup.isEmpty())
        return {};
    if (mdlSystem::GetGroupPermID(s.mstrTableGroup) == 0)
        return {};
    return mdlSystem::GetDataScope(s.mstrTableGroup, groupColumn(s), 0, 0);
}

ListStatement LoadSql(const ListState &s, const SqlCondition &condition, const SqlCondition &scope, int limit)
{
    ListStatement st;
    QString alias;
    QString head;
    // A view wins over the table and is read as it stands; the join is built only for a list with
    // a group table and no view.
    if (s.mstrTableGroup.isEmpty() || !s.mstrViewName.isEmpty()) {
        const QString &source = s.mstrViewName.isEmpty() ? s.mstrTableName : s.mstrViewName;
        head = SqlName::Fill(QStringLiteral("Select * From %1"), {CheckedName(source)});
    } else {
        // The joined rows are read as one derived table, so that conditions and orders may name
        // the list's columns without telling the two tables apart.
        const bool byObject = s.mstrTGField.compare(QLatin1String("ObjID"), Qt::CaseInsensitive) == 0;
        const QString link = s.mstrTGField.isEmpty() ? QStringLiteral("GroupID") : s.mstrTGField;
        head = QStringLiteral("Select * From (Select G.Code As ") + (byObject ? QStringLiteral("ObjCode") : QStringLiteral("GroupCode"))
               + QStringLiteral(", G.Name As ") + (byObject ? QStringLiteral("ObjName") : QStringLiteral("GroupName"))
               + SqlName::Fill(QStringLiteral(", M.* From %1 M Left Join %2 G On G.ID = M.%3) M"),
                               {CheckedName(s.mstrTableName), CheckedName(s.mstrTableGroup), CheckedName(link)});
        alias = QStringLiteral("M");
    }

    QString where;
    if (!condition.IsEmpty()) {
        where = condition.Text.trimmed();
        // A condition such as "and Age > ?" becomes " 1=1 and Age > ?", so that it can follow
        // Where.
        if (where.startsWith(QLatin1String("and")))
            where = QStringLiteral(" 1=1 ") + where;
        st.Values += condition.Values;
    } else {
        const SqlCondition group = groupPiece(s);
        where = QStringLiteral("1=1") + group.Text;
        st.Values += group.Values;
    }
    // Values are bound by position, so each piece adds its text and its values at the same step:
    // condition or group, extra condition, scope. Moving one without the other would bind values
    // to the wrong marks.
    if (!s.mstrSqlCont.IsEmpty()) {
        where += QStringLiteral(" and ") + SqlCondition::WithoutLeadingAnd(s.mstrSqlCont.Text);
        st.Values += s.mstrSqlCont.Values;
    }
    where += scope.Text;
    st.Values += scope.Values;

    // The derived table's alias stands before its columns.
    const auto column = [&alias](const QString &name) {
        // The name becomes part of the template itself, so pass only fixed names, as the calls
        // below do with ID and ParentID.
        return alias.isEmpty() ? name : SqlName::Fill(QStringLiteral("%1.") + name, {CheckedName(alias)});
    };
    st.Sql = head + QStringLiteral(" Where ") + where;
    if (s.mlngShowTree != 0)
        st.Sql += QStringLiteral(" And ") + column(QStringLiteral("ParentID")) + QStringLiteral("=0 ");
    // Taken before the order and limit, which bind nothing, so st.Values fits both statements.
    st.Unordered = st.Sql;
    if (limit > 0) {
        st.Sql += QStringLiteral(" Order By ") + column(QStringLiteral("ID")) + QStringLiteral(" desc LIMIT ") + QString::number(limit);
    } else {
        // The grid's sort always ends in an order (the ID when the layout names none).
        const QString order = mdlGridEx::GetGridSortSql(s.mlngGridType, true, alias);
        st.Sql += order;
        // The ID settles the order of rows that are equal in the sort fields, so that page borders
        // stay definite; sortKeys ends in the same key.
        st.PageTail = QStringLiteral(", ") + column(QStringLiteral("ID"));
        st.PageKeys = sortKeys(order);
    }
    return st;
}

SqlCondition SearchSql(const ListState &s, const SearchBar &bar)
{
    SqlCondition c;
    if (bar.SearchMode == 0) {
        if (bar.Key.isEmpty())
            return c;
        // A bound without a time is widened to the whole day: 3 May to 3 May becomes 00:00:00 to
        // 23:59:59 of that day.
        const QDateTime start = bar.StartHasTime ? bar.Start : QDateTime(bar.Start.date(), QTime(0, 0, 0));
        const QDateTime end = bar.EndHasTime ? bar.End : QDateTime(bar.End.date(), QTime(23, 59, 59));
        c.Text = SqlName::Fill(QStringLiteral(" %1 >= ? And %1 <= ? "), {CheckedName(bar.Key)});
        c.Values = {start, end};
    } else {
        const QString text = bar.ValueText;
        // The entry "所有" means all, so it adds no comparison, just like an empty text; the group
        // can still be added below.
        if (text.isEmpty() || text == QStringLiteral("所有"))
            ;
        else if (bar.Numeric || bar.Key.compare(QLatin1String("memcardtype"), Qt::CaseInsensitive) == 0) {
            QVariant code = bar.ValueCode;
            if (!code.isValid()) {
                // A typed value that is no entry of the list is taken as the code itself when it
                // is a number; otherwise there is nothing to compare with.
                bool ok = false;
                // A typed "12" is compared as the number 12, while "abc" leaves the code invalid
                // and adds no condition.
                const double n = text.trimmed().toDouble(&ok);
                if (ok)
                    code = n;
            }
            if (code.isValid()) {
                c.Text = SqlName::Fill(QStringLiteral("%1 = ?"), {CheckedName(bar.Key)});
                c.Values = {code};
            }
        } else {
            c.Text = Dialect::LikeClause(SqlName::Fill(QStringLiteral("%1"), {CheckedName(bar.Key)}));
            // The outer % signs go on after escaping, so that they stay wildcards.
            c.Values = {QLatin1Char('%') + Dialect::LikeEscape(text) + QLatin1Char('%')};
        }
    }
    if (s.mlngShowSelGroup == 1)
        c.Append(groupPiece(s));
    return c;
}

SqlCondition NavigateSql(const ListState &s, const QString &column, const QString &text, bool leaf)
{
    SqlCondition c;
    if (leaf) {
        QString col = column;
        if (col.compare(QLatin1String("department"), Qt::CaseInsensitive) == 0) {
            const QString table = s.mstrTableName.toLower();
            if (table == QLatin1String("equipment"))
                col = QStringLiteral("UseDepartMent");
            else if (table == QLatin1String("rs_employee"))
                col = QStringLiteral("NewDepartMent");
        }
        c.Text = SqlName::Fill(QStringLiteral("%1 = ?"), {CheckedName(col)});
        c.Values = {text};
    } else {
        // Not left empty: given an empty condition LoadSql would add the selected group, while 1=1
        // keeps all groups unless mlngSqlUnion is 1.
        c.Text = QStringLiteral("1=1");
    }
    if (s.mlngSqlUnion == 1)
        c.Append(groupPiece(s));
    return c;
}

SqlCondition DuplicateSql(const QString &field, const QString &table)
{
    SqlCondition c;
    // With codes A, A and B both A rows match. The count runs over the whole table, not just the
    // selected group, and rows with a null field do not match, since In is not true for null.
    c.Text = SqlName::Fill(QStringLiteral("(%1 In (SELECT %1 FROM %2 Tmp GROUP BY %1 HAVING Count(*)>1))"),
                           {CheckedName(field), CheckedName(table)});
    return c;
}

SqlCondition IdInSql(const QString &ids)
{
    SqlCondition c;
    const SqlInList list = SqlInList::WholeNumbers(ids);
    // An empty ID list has to give no rows; leaving the condition out would list everything
    // instead.
    c.Text = list.IsEmpty() ? QStringLiteral("1=0") : QStringLiteral("ID In (") + list.Marks + QStringLiteral(" )");
    c.Values = list.Values;
    return c;
}

SqlCondition IdInListSql(const ListState &s, const QString &ids)
{
    SqlCondition c = IdInSql(ids);
    const SqlCondition group = groupPiece(s);
    // The group narrows the IDs further, and its marks follow theirs, so its values are appended
    // last too.
    c.Text += group.Text;
    c.Values += group.Values;
    return c;
}

} // namespace mdlList
