#include "bills/window/grid_batch_edit_mtl.h"

#include "bills/lines/line_batch_edit.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "core/error_log.h"
#include "fields/dlg_input.h"
#include "fields/grid_batch_edit.h"
#include "platform/grid/flexgrid.h"

#include <QComboBox>

namespace mdlGridEx {

bool BatchEditLines(FlexGrid &grid, const QString &key, const QString &text)
{
    const int col = grid.ColIndex(key);
    if (col < 1)
        return false;
    QList<int> rows;
    MtlLines lines;
    for (int i = 0; i < grid.SelectedRows(); ++i) {
        const int row = grid.SelectedRow(i);
        if (row < grid.FixedRows() || row >= grid.Rows())
            continue;
        rows << row;
        lines.push_back(grid.RowObject<clsMtl>(row));
    }
    bool done = true;
    if (MtlColumns::Shared()->Field(key) >= 0) {
        done = mdlLineEdit::BatchEditLines(lines, key, text);
    } else {
        // A column of stored text only: the cells take the entry, up to a row without its line.
        for (size_t i = 0; i < lines.size() && done; ++i) {
            done = lines[i] != nullptr;
            if (done)
                grid.SetTextMatrix(rows[int(i)], col, text);
            else
                mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridBatchEditMtl"), QString(), 91,
                                     QStringLiteral("row %1 carries no goods line").arg(rows[int(i)]));
        }
    }
    for (const int row : rows)
        grid.Model().RecordsChanged(row, row);
    return done;
}

void GridBatchEditMtl(FlexGrid &grid, int gridType)
{
    dlgInput dialog(grid.window());
    dialog.Init(3, QString::number(gridType), QString());
    FillBatchFields(grid, dialog);
    dialog.exec();
    if (dialog.mRet != 1)
        return;
    BatchEditLines(grid, dialog.cmbField->currentText().section(QLatin1Char('|'), 0, 0), dialog.cmbEdit->currentText());
}

} // namespace mdlGridEx
