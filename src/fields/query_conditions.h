#pragma once
// Condition fields of the advanced search: built from the query columns (GridDisp.SQLFlag 1) of a
// grid kind, and turned into a bound condition. Distances in twips.

#include "platform/db/sql_condition.h"

class ControlItems;
class Recordset;
class QWidget;

namespace mdlControl {

// Builds the condition fields of grid kind `gridType` into `items` on `frame` of `form`: two
// conditions per row, or one (layout 1). Errors are logged; fields made so far stay.
void InitDynamicControlSql(ControlItems *items, QWidget *form, QWidget *frame, int gridType, int layout = 2);
// The two builders, over the condition rows (positioned on the first; left at the end).
void InitControlsEx(ControlItems &items, Recordset &rs);
void InitControlsEx1(ControlItems &items, Recordset &rs);

// What the user entered, as a condition: number ranges and date ranges add the bounds that are
// set, lists add their choice ("所有" or nothing adds nothing), texts match exactly or, with
// `partial` 1, contain the text literally. `rs` tells numeric columns from text ones (a column it
// lacks counts as numeric); null counts every column as numeric.
SqlCondition GetSqlByCtrlItems(ControlItems &items, const Recordset *rs, int partial);

} // namespace mdlControl
