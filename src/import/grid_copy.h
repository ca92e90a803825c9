#pragma once
// Importing the selected rows of an import grid into a goods-line grid, by goods code or column
// by column (columns matched by key).

#include "import/line_batches.h"

#include <QHash>
#include <QList>
#include <QString>

class FlexGrid;

namespace mdlSystem {

// The selected rows of an import grid (their grid rows into `gridRows`), each its cells by column
// key; columns without a key are left out.
QList<QHash<QString, QString>> SelectedRowsByKey(const FlexGrid &src, QList<int> &gridRows);
// A row of an import grid that could not be imported: deselected and marked red.
void MarkRowRefused(FlexGrid &src, int row);

// Imports the selected rows of `src` into `dst` (appended, or inserted after the current row
// with insertMode 1 or more). byCode: each row becomes the goods line of its code (with its
// Amount, Price, Remark and XQDate); otherwise its cells are copied by key and the lines get
// temporary IDs below the smallest ID of `idTable` (-1 without one) and `objID`. Rows whose code
// the goods master lacks are deselected and marked red; with checkDup, codes the destination
// holds already are refused. Returns the summary for the window to show ("" when no row was
// selected or an error ended the import, which is logged).
QString GridCopySrcToDst(FlexGrid &src, FlexGrid &dst, bool byCode, const QString &idTable, int objID, int insertMode,
                         bool checkDup);
// The same for the selected rows of every batch, summed up once; the goods of each batch's codes
// are read in one query. A file that cannot be read to its end gives its message (the rows of
// the batches before it stay in `dst`).
QString GridCopySrcToDst(const mdlIO::LineBatches &batches, FlexGrid &dst, bool byCode, const QString &idTable, int objID,
                         int insertMode, bool checkDup);

} // namespace mdlSystem
