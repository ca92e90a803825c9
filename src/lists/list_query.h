#pragma once
// The statements of the list window, built without widgets: the list's own query with its group,
// navigation, search, caller and data-scope conditions, and the conditions of the search bar,
// the navigation tree and the duplicate finder.
//
// A condition is text with "?" placeholders and the values bound to them (SqlCondition); what a
// user typed or picked is always a value, never SQL text. Table and column names come from the
// list definitions and pass the identifier check; a name that fails it makes the builder throw
// VbError, so nothing runs.

#include "grid/grid_loading.h"
#include "platform/db/sql_condition.h"
#include "platform/db/sql_name.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

struct ListState;

namespace mdlList {

struct ListStatement
{
    QString Sql;
    QVariantList Values;
    // For a list read a page at a time: what follows Sql so that ties of the list's order are
    // broken by the row's ID (empty when Sql is limited already), and the same rows without any
    // order, for statements over all of them. Both take Values.
    QString PageTail;
    QString Unordered;
    // The order of Sql followed by PageTail as the result's fields (empty when it is not one of
    // plain fields), for reading the pages by key.
    QVector<mdlGridEx::PageKey> PageKeys;
};

// The statement of one load. `condition` replaces the group filter when it is not empty (one
// that starts with "and" gets " 1=1 " first); `scope` is the data-scope condition (empty: none);
// a `limit` above 0 lists only that many rows, the newest first.
ListStatement LoadSql(const ListState &s, const SqlCondition &condition, const SqlCondition &scope, int limit);

// The data-scope condition of a list: the user's group rights on its group table, when that
// table has group rights, or his own bills on an approval to-do list; empty otherwise.
SqlCondition DataScope(const ListState &s);

// Whole-number IDs of a comma list, rejoined; anything else is dropped.
QString IdList(const QString &text);

// What the search bar holds when a search starts.
struct SearchBar
{
    int SearchMode = 0;   // 0 date range, 1 value
    QString Key;          // the chosen field's column; "" = none chosen
    QDateTime Start;      // the date range
    QDateTime End;
    bool StartHasTime = false; // a picker that carries a time is used as it is
    bool EndHasTime = false;
    QString ValueText;    // the text of the value box
    QVariant ValueCode;   // the code (item data) of the chosen entry; invalid when none matches
    bool Numeric = false; // the column is numeric (or the member-card type): match by code
};

// The search bar's condition: a bound date range, a code match or a literal "contains" match;
// nothing for "所有" or an empty value; then, with "仅显示选定组", the selected group.
SqlCondition SearchSql(const ListState &s, const SearchBar &bar);

// A navigation leaf: the branch's column (Tag) equal to the leaf's text; "" column (a branch)
// gives "1=1". The department dictionary filters the departments of equipment and employees.
// With "导航自动组合分组查询" the selected group is added.
SqlCondition NavigateSql(const ListState &s, const QString &column, const QString &text, bool leaf);

// Rows whose `field` occurs more than once in `table` (the duplicate finder).
SqlCondition DuplicateSql(const QString &field, const QString &table);

// The rows of a chosen ID list ("ID In (…)").
SqlCondition IdInSql(const QString &ids);
// The rows of a chosen ID list among those a load without a condition reads: in the selected
// group and its sub-groups too.
SqlCondition IdInListSql(const ListState &s, const QString &ids);

// `name` for SqlName::Fill; throws VbError 5 unless it is a table or column name by its rule.
SqlName CheckedName(const QString &name);

} // namespace mdlList
