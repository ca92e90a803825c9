/*
 * Asks in a modal dialog for a column and a value, and returns both without writing the cells
 * itself.
 */
#include "bills/window/grid_batch_edit_mtl.h"

#include "fields/dlg_input.h"
#include "fields/grid_batch_edit.h"
#include "platform/grid/flexgrid.h"

#include <QComboBox>

namespace mdlGridEx {

bool GridBatchEditMtl(FlexGrid &grid, int gridType, QString &key, QString &text)
{
    dlgInput dialog(grid.window());
    dialog.Init(3, QString::number(gridType), QString());
    FillBatchFields(grid, dialog);
    dialog.exec();
    if (dialog.mRet != 1)
        return false;
    // The key ends at the first bar; a choice without one is taken whole.
    key = dialog.cmbField->currentText().section(QLatin1Char('|'), 0, 0);
    text = dialog.cmbEdit->currentText();
    return true;
}

} // namespace mdlGridEx
