#pragma once
// Tree grids: group rows that open to their sub-groups or items, loaded a level at a time.
// A group row's hidden first child marks what opening it loads: −2 sub-groups, −1 items.

#include <QString>

class DbTool;
class FlexGrid;

namespace mdlGridEx {

// Loads the top level of group table `strTable` (nodeRow −1) or the sub-groups of the group in
// `nodeRow`; a group opened before (its first child is a real row) loads nothing.
void LoadGridIndex(FlexGrid &grd, DbTool &db, const QString &strTable, int nodeRow = -1);
// Loads the items of `strTable` whose `strField` is the group's ID (and `strWhere`, a condition
// written by the caller's code) under the group in `nodeRow`, ordered by OrderNo.
void LoadGridChild(FlexGrid &grd, DbTool &db, const QString &strTable, int nodeRow, const QString &strField,
                   const QString &strWhere = {});
// Appends each row of `strGroupSql` as a level-0 node followed by its rows of `strDetailSql`
// whose `strDetailField` equals the group's `strGroupField` (quoted as text when `blnQuote`).
void LoadGridIndexEx(FlexGrid &grd, DbTool &db, const QString &strGroupSql, const QString &strDetailSql,
                     const QString &strDetailField, const QString &strGroupField, bool blnQuote);

} // namespace mdlGridEx
