#pragma once
// The default ORDER BY of a grid kind and the drop-down value lists of coded columns.

#include <QString>

class FlexGrid;

namespace mdlGridEx {

// " Order By " and the kind's sort columns (GridDisp.SqlNo > 0, with their SortMode); without
// any: " Order By ID" (" Order By P.ID" with prefix P) when `flag`, else "". The list is kept in
// the cached layout with the prefix of the call that built it.
QString GetGridSortSql(int lGridType, bool flag, const QString &prefix = {});

// The built-in value list of a column key ("Sex" gives "男|女"); empty for keys without one.
QString BuiltInComboList(const QString &key);
// Gives each coded column its value list ("|" in front, so the user may also type); `editEntry`
// appends the entry that opens the dictionary editor.
void InitGridComboList(FlexGrid &grid, int lGridType = 0, bool editEntry = false);

} // namespace mdlGridEx
