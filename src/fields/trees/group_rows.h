#pragma once
// How the rows of a data table follow the groups of a group tree when a group is renamed or
// deleted.

#include <QString>
#include <QStringList>

namespace mdlIndex {

struct GroupRows
{
    // The rows' column that holds their group's ID.
    QString Column = QStringLiteral("GroupID");
    // Further tables whose rows follow the same groups through the same column.
    QStringList Tables;
    // True: a group that rows still hold is refused on delete instead of emptied; their kind is
    // named by `RowNoun` in the refusal. Used where a row without a group is of no use (a seat
    // without a type has no page on the board and no price class).
    bool KeepUsed = false;
    QString RowNoun;
};

} // namespace mdlIndex
