/*
 * Carries quantities from the code grid to the goods grid. An accepted Amount entry is written to
 * its cell, then the codes of the same goods are added up again from the grid, and the sum goes
 * into the line record, from which the row is redrawn.
 */
#include "bills/lines/code_detail.h"

#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

void DetailValidateEdit(FlexGrid &detail, FlexGrid &lines, int row, int col, const QString &text)
{
    if (detail.ColKey(col) != QLatin1String("Amount"))
        return;
    // The cell has to be written before the sum, which reads the grid and not the entry.
    detail.SetTextMatrix(row, col, vb::NumText(vb::Val(text)));
    const int code = detail.ColIndex(u"CLCode");
    if (code >= 0)
        UpdateMtlAmountByDetail(detail, lines, detail.TextMatrix(row, code));
}

void UpdateMtlAmountByDetail(const FlexGrid &detail, FlexGrid &lines, const QString &code)
{
    const int detailCode = detail.ColIndex(u"CLCode"), amount = detail.ColIndex(u"Amount");
    if (detailCode < 0 || amount < 0)
        return;
    double sum = 0;
    for (int r = detail.FixedRows(); r < detail.Rows(); ++r)
        if (detail.TextMatrix(r, detailCode) == code)
            sum += vb::Val(detail.TextMatrix(r, amount));
    // The goods of a line is its record's: some layouts key the goods column "Code".
    for (int row = lines.FixedRows(); row < lines.Rows(); ++row) {
        auto line = lines.RowObject<clsMtl>(row);
        if (!line || line->Code != code)
            continue;
        // The sum replaces the old quantity: codes of 2 and 3 give 5, whatever the line held.
        line->SetAmount(sum);
        mdlMtl::AttachLine(lines.Model(), line, row, true);
        return;
    }
}

} // namespace mdlLineEdit
