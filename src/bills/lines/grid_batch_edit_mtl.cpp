/*
 * Puts one value into a chosen column of the selected goods rows. GridBatchEditMtl gets column and
 * value from the dialog and passes them to BatchEditLines, which writes through the grid cells.
 */
#include "bills/lines/grid_batch_edit_mtl.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "fields/dlg_input.h"
#include "fields/grid_batch_edit.h"
#include "bills/linegrid/line_grid.h"
#include "platform/grid/flexgrid.h"

#include <QComboBox>

namespace mdlGridEx {

bool BatchEditLines(FlexGrid &grid, const QString &key, const QString &text)
{
    const int col = grid.ColIndex(key);
    // Refuses column 0 as well as a key the grid lacks.
    if (col < 1)
        return false;
    for (int i = 0; i < grid.SelectedRows(); ++i) {
        const int row = grid.SelectedRow(i);
        if (row < grid.FixedRows() || row >= grid.Rows())
            continue;
        // The record is looked up before the cell is written. Rows handled earlier keep the new
        // entry when the edit stops here.
        if (!grid.RowObject<clsMtl>(row)) {
            mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridBatchEditMtl"), QString(), 91,
                                 QStringLiteral("row %1 carries no goods line").arg(row));
            return false;
        }
        // The cell is the line's: the entry goes into the line.
        grid.SetTextMatrix(row, col, text);
    }
    return true;
}

void GridBatchEditMtl(FlexGrid &grid, int gridType)
{
    dlgInput dialog(grid.window());
    dialog.Init(3, QString::number(gridType), QString());
    FillBatchFields(grid, dialog);
    dialog.exec();
    if (dialog.mRet != 1)
        return;
    // The field list may carry more after a bar; the part before the first bar is the column key.
    BatchEditLines(grid, dialog.cmbField->currentText().section(QLatin1Char('|'), 0, 0), dialog.cmbEdit->currentText());
}

} // namespace mdlGridEx
