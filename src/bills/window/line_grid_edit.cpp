/*
 * Connects the grid's rows and cells to the line routines that know nothing of a grid. The edit
 * wrappers fetch the row's record, call the routine of the same name with the record and the
 * column key, and write the outcome back to the row. The totals wrappers collect the lines of the
 * visible rows, while a header value goes to hidden rows too. Goods edits are undone and logged
 * when a step throws; the fee, voucher and room wrappers let an exception pass to their caller.
 */
#include "bills/window/line_grid_edit.h"

#include "bills/lines/fee_rows.h"
#include "bills/lines/line_discounts.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "grid/pop_pickers.h"
#include "platform/grid/flexgrid.h"

#include <exception>

namespace mdlLineEdit {

namespace {

// Whether the column shows a member of the row's goods line (then the line is the cell).
bool showsLine(const FlexGrid &grid, int col)
{
    // A grid with no bound records has no line columns, and column 0 never counts as one.
    const RecordColumns *columns = grid.Model().BoundRecords();
    return columns && col > 0 && columns->Field(grid.ColKey(col)) >= 0;
}

LineCell cellOf(FlexGrid &grid, int row, int col)
{
    LineCell cell;
    cell.Key = grid.ColKey(col);
    cell.Shown = grid.TextMatrix(row, col);
    // A list set on the grid as a whole wins over the column's own list.
    cell.ComboList = grid.ComboList().isEmpty() ? grid.ColComboList(col) : grid.ComboList();
    cell.ShowsBookStock = grid.ColIndex(u"QMAmount") >= 0;
    return cell;
}

// The lines of the data rows that carry one, top to bottom, with their rows.
MtlLines rowLines(const FlexGrid &grid, QList<int> &rows)
{
    // Both lists grow together, so lines[i] always belongs to rows[i]; UpdateMtlPrice relies on
    // this to find the row of a changed line.
    MtlLines lines;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (auto line = grid.RowObject<clsMtl>(r)) {
            rows << r;
            lines.push_back(std::move(line));
        }
    return lines;
}

} // namespace

MtlLines VisibleGridLines(const FlexGrid &grid)
{
    MtlLines lines;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!grid.RowHidden(r))
            if (auto line = grid.RowObject<clsMtl>(r))
                lines.push_back(std::move(line));
    return lines;
}

bool GoodsBeforeEdit(FlexGrid &grid, int row, int col)
{
    // When the row's line cannot be had or the check throws, the error is logged and the cell
    // still opens.
    try {
        return GoodsBeforeEdit(*mdlMtl::RowLine(grid.Model(), row), grid.ColKey(col));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("grdPage_BeforeEdit"), {}, 0,
                             QString::fromUtf8(e.what()));
        return true;
    }
}

EditResult GoodsValidateEdit(FlexGrid &grid, int row, int col, QString &text, const LineEditBill &bill)
{
    std::shared_ptr<clsMtl> line = mdlMtl::RowLine(grid.Model(), row);
    LineCell cell = cellOf(grid, row, col);
    // The picker is handed over as a callback, run only if the routine wants a code chosen. It
    // selects the cell first, and it refers to the grid, so it must not outlive this call.
    cell.PickCode = [&grid, row, col, shown = cell.Shown](QString &code) {
        grid.Select(row, col);
        return mdlGridEx::ShowPopCodeList(grid, code, shown);
    };
    // What the row held, to put back when a step fails half-way.
    const std::shared_ptr<clsMtl> before = line;
    // The routine may change the line in place or put another object in its pointer. So the old
    // object is held in `before` and its values are copied here; undoing needs both.
    const clsMtl saved = *line;
    const QString entered = text;
    try {
        const EditResult result = mdlLineEdit::GoodsValidateEdit(line, cell, text, bill);
        // A replaced line has to be bound to the row before anything below reads the row again.
        // This happens even when the result is not Applied.
        if (line != before)
            mdlMtl::UpdateMtlToGrid(grid.Model(), line, row, false);
        if (result != EditResult::Applied)
            return result;
        // A column of the line takes the entry when the grid writes it; other columns keep text.
        if (!showsLine(grid, col))
            grid.SetTextMatrix(row, col, text);
        mdlMtl::UpdateTailGridByRow(grid.Model(), row);
        return EditResult::Applied;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("grdPage_ValidateEdit"),
                             QStringLiteral("row %1").arg(row), 0, QString::fromUtf8(e.what()));
        *before = saved;
        // The old object, with its old values, is bound to the row again, which also drops a
        // replacement made before the failure.
        mdlMtl::UpdateMtlToGrid(grid.Model(), before, row, true);
        if (!showsLine(grid, col))
            grid.SetTextMatrix(row, col, cell.Shown);
        // The routine takes the text by reference and may have altered it, so the caller gets back
        // what was typed.
        text = entered;
        return EditResult::Refused;
    }
}

EditResult FeeValidateEdit(FlexGrid &grid, int row, int col, QString &text)
{
    auto fee = mdlLineGrid::RowFee(grid.Model(), row);
    if (!fee) {
        // A fee made here stays apart from the row until SetRowFee below, so a refused or
        // unchanged entry leaves the row without a fee line.
        fee = std::make_shared<clsFee>();
        FeeFromLine(mdlLineGrid::LineOfRow(grid.Model(), row), *fee);
    }
    const EditResult result = FeeValidateEdit(*fee, grid.ColKey(col), text);
    if (result != EditResult::Applied)
        return result;
    grid.SetTextMatrix(row, col, text);
    mdlLineGrid::SetRowFee(grid.Model(), row, fee);
    return result;
}

EditResult VoucherValidateEdit(FlexGrid &grid, int row, int col, const QString &text)
{
    KeyedLine line = mdlLineGrid::LineOfRow(grid.Model(), row);
    const EditResult result = VoucherValidateEdit(line, grid.ColKey(col), text);
    // The line is written back whatever the result was, and the result only goes to the caller.
    mdlLineGrid::WriteLine(grid.Model(), row, line);
    // The cell itself takes the entry even where another column shares its key.
    grid.SetTextMatrix(row, col, text);
    return result;
}

EditResult RoomValidateEdit(FlexGrid &grid, int row, int col, const QString &text)
{
    const auto room = grid.RowObject<clsHotel>(row);
    if (!room) {
        mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("grdPage_ValidateEdit"),
                             QStringLiteral("row %1").arg(row), 0, QStringLiteral("房间行没有房间记录"));
        return EditResult::Unchanged;
    }
    const EditResult result = RoomValidateEdit(*room, cellOf(grid, row, col), text);
    if (result != EditResult::Applied)
        return result;
    // The room's values are laid over the row's present line, so one entry can refresh several
    // cells of the row.
    KeyedLine shown = mdlLineGrid::LineOfRow(grid.Model(), row);
    room->SerialGridRow(true, shown);
    mdlLineGrid::WriteLine(grid.Model(), row, shown);
    return result;
}

void CalcOrderMtlPrice(const FlexGrid &grid, clsOrder &order, const HeaderFields &fields)
{
    // A sum counts as shown when its column exists in the grid: with SumP and SumJF but no SumHK
    // the flags are true, false, true.
    ShownSums shown;
    shown.SumP = grid.ColIndex(u"SumP") >= 0;
    shown.SumHK = grid.ColIndex(u"SumHK") >= 0;
    shown.SumJF = grid.ColIndex(u"SumJF") >= 0;
    CalcOrderMtlPrice(VisibleGridLines(grid), shown, order, fields);
}

void CalcOrderFeePrice(const FlexGrid &grid, clsOrder &order, const QString &fieldName, const HeaderFields &fields)
{
    // Fee totals are taken from the lines as the rows hold them, leaving out hidden rows.
    KeyedLines lines;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!grid.RowHidden(r))
            lines.push_back(mdlLineGrid::LineOfRow(grid.Model(), r));
    CalcOrderFeePrice(lines, order, fieldName, fields);
}

void UpdateMtlPrice(FlexGrid &grid, const QString &strField, double dValue, const QString &agioList)
{
    if (grid.ColIndex(strField) < 0)
        return;
    QList<int> rows;
    const MtlLines lines = rowLines(grid, rows);
    // The routine returns indexes into `lines`, not grid rows. With one fixed row and no line in
    // row 2, the lines come from rows 1 and 3, so index 1 updates row 3.
    for (const int i : UpdateMtlPrice(lines, strField, dValue, agioList))
        mdlMtl::UpdateMtlToGrid(grid.Model(), lines[size_t(i)], rows[i], true);
}

} // namespace mdlLineEdit
