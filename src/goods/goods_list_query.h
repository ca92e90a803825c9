#pragma once
// The queries of the goods window's list: the search condition built from the search bar and the
// statement that lists goods by group, by condition or by warehouse limits. Typed texts and dates
// travel as bound values; a field key must be a plain column name.

#include "platform/db/sql_condition.h"

#include <QString>
#include <QStringList>

namespace mdlMtl {

// What the search bar holds when Find runs.
struct GoodsSearch {
    QString FieldKey;  // the query field's column key ("" = no field chosen)
    int FindType = 0;  // 0 date range, 1 value
    QString StartText; // the date range as shown: a date alone or a date and time
    QString EndText;
    QString ValueText;       // the typed or chosen value
    bool FromList = false;   // the value comes from the value list (its first item "所有" adds nothing)
    int ListData = 0;        // the chosen list item's number (fields keyed by a number)
};

// The condition of the search bar: empty when nothing is asked; otherwise one piece beginning
// with " and ". A date alone spans its whole day (" 00:00:00" to " 23:59:59"); a value matches
// anywhere in the field (LIKE, wildcards in the value taken literally); "memcardtype" matches the
// list item's number. A field key that is not a plain column name asks nothing.
SqlCondition GetSearchSql(const GoodsSearch &search);

// The parts of one list load.
struct GoodsListParts {
    QString View = QStringLiteral("v_Pub_CJB");
    SqlCondition Condition;  // a search; replaces the group filter
    QString NodeIndexs;      // the selected group and its sub-groups, "" = all (bound; a list that is
                             // not made of whole numbers filters nothing)
    SqlCondition Scope;      // the user's data scope on GroupID (empty = none)
    bool ShowCK = false;     // only goods with warehouse limits
    int NodeChildCount = 0;  // children of the selected tree node
    QStringList UserCKList;  // the warehouse names the user may see, empty = all
    QString SortSql;         // the layout's ORDER BY clause
};

struct GoodsListQuery {
    QString Sql;          // "" = do not load (the list keeps its rows)
    QVariantList Params;
};

// The statement of one list load.
GoodsListQuery BuildGoodsListSql(const GoodsListParts &parts);

} // namespace mdlMtl
