/*
 * Composes a web address from three cells of the grid's current row and hands it to the desktop; a
 * row or column that does not fit throws before anything is opened.
 */
#include "shell/attachment_open.h"

#include "core/date_presets.h"
#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "shell/shell_services.h"

namespace mdlSystem {

void GetFileURLParts(const FlexGrid &grid)
{
    const int row = grid.Row();
    // With one fixed row, row 0 (the headings) and row -1 both throw.
    if (row < grid.FixedRows() || row >= grid.Rows())
        throw VbError(3021, QStringLiteral("没有当前行"));
    const auto cell = [&grid, row](const char16_t *key) {
        const int col = grid.ColIndex(QStringView(key));
        if (col < 0)
            throw VbError(3265, QStringLiteral("没有列 ") + QString::fromUtf16(key));
        return grid.TextMatrix(row, col);
    };
    const QString path = cell(u"FilePath");
    const QString name = cell(u"FileName");
    const QString ext = cell(u"FileExt");
    QString address = GetFileURL(gstrServerHTTP, path, name, ext);
    GoWebURL(address);
}

} // namespace mdlSystem
