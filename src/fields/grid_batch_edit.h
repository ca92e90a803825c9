#pragma once
// Batch edit of a list: one column of every selected row set to one value, in the grid and in the
// list's table.

#include <QString>
#include <QVariant>

class FlexGrid;
class dlgInput;

namespace mdlGridEx {

// Asks (input dialog, batch-edit mode, grid kind from the grid's tag) for a column and a value,
// then sets that column of the selected rows with BatchEditRows. With permID above 0 a user
// refused the edit right (operation 3) of that command is told so and nothing is asked.
// Cancel changes nothing; a failure is logged and changes nothing.
void GridBatchEdit(FlexGrid &grid, const QString &table, const QString &groupTable, int permID = 0);

// Fills the dialog's field list with one entry "key|heading" per data column (hidden ones too),
// the heading from the last fixed row, and restores the remembered choice.
void FillBatchFields(const FlexGrid &grid, dlgInput &dialog);

// The value a batch edit stores for `field` from the dialog's value list: for the coded fields
// (htsftype, groupid, objid, mtltype, colorgroupid, sizegroupid, permid) the item data of an entry
// after the first that is chosen as shown; otherwise the text.
QVariant BatchValue(const QString &field, const dlgInput &dialog);

// Stores `value` in column `field` of the rows of `table` (gDbData) whose IDs the selected rows
// show, in one transaction, then shows `shownText` in their cells. A numeric column takes the
// value's leading number (a text that is no number stores 0). The table and the column must be
// the set's own; anything that fails is logged and leaves both table and grid unchanged. True
// when the rows were stored.
bool BatchEditRows(FlexGrid &grid, const QString &table, const QString &field, const QVariant &value,
                   const QString &shownText);

} // namespace mdlGridEx
