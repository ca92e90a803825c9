/*
 * Fills the detail grid in one of two ways. Code rows are attached to the grid's rows as records
 * of the shared AntiCodeColumns, and CodeRowsOfGrid reads them back from there; approval steps are
 * written as cell text. Both fills first cut the grid to its fixed rows, so what it listed before
 * is gone.
 */
#include "bills/window/code_detail.h"

#include "bills/model/code_columns.h"
#include "core/error_log.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/vb_error.h"

namespace mdlLineEdit {

namespace {

void setCell(FlexGridModel &grid, int row, QStringView key, const QString &text)
{
    // A key the grid has no column for is skipped without a log entry.
    if (const int col = grid.ColIndex(key); col >= 0)
        grid.SetTextMatrix(row, col, text);
}

// A new last row whose "BillCode" cell is the bill's number.
int appendRow(FlexGridModel &grid, const QString &billCode)
{
    // The old row count is the index of the new row.
    const int row = grid.Rows();
    grid.SetRows(row + 1);
    setCell(grid, row, u"BillCode", billCode);
    return row;
}

} // namespace

void BindCodeRows(FlexGridModel &grid)
{
    // Nothing happens when the shared columns are already bound, so the call can be repeated.
    if (grid.BoundRecords() != AntiCodeColumns::Shared().get())
        grid.BindRecords(AntiCodeColumns::Shared(), true);
}

mdlJxc::AntiCodeRows CodeRowsOfGrid(const FlexGridModel &grid)
{
    mdlJxc::AntiCodeRows rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        // A row without a record still adds an entry, so entry i belongs to grid row FixedRows() +
        // i.
        const auto code = AntiCodeColumns::RowOf(grid.RowData(row));
        rows.append(code ? *code : mdlJxc::AntiCodeRow{});
    }
    return rows;
}

bool FillCodeRows(FlexGridModel &grid, const mdlJxc::AntiCodeRows &rows, const QString &billCode)
{
    // The old rows go before the columns are checked, so a false return leaves only the fixed
    // rows.
    grid.SetRows(grid.FixedRows());
    for (const QStringView key : {u"BillCode", u"CLCode", u"BarCode", u"AntiCode", u"Amount"}) {
        if (grid.ColIndex(key) < 0) {
            mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("LoadDetail"), billCode, VbErr::DbFailure,
                                 QStringLiteral("明细表格缺少列：") + key.toString());
            return false;
        }
    }
    // Binding comes before the rows are added, so that the records are set on a grid already bound
    // to their columns.
    BindCodeRows(grid);
    for (const mdlJxc::AntiCodeRow &code : rows) {
        const int row = appendRow(grid, billCode);
        grid.SetRowData(row, AntiCodeColumns::RecordOf(code));
    }
    return true;
}

void FillAuthSteps(FlexGridModel &grid, const mdlJxc::AuthSteps &steps, const QString &billCode)
{
    grid.SetRows(grid.FixedRows());
    for (const mdlJxc::AuthStep &step : steps) {
        const int row = appendRow(grid, billCode);
        setCell(grid, row, u"AuthMan", step.AuthMan);
        setCell(grid, row, u"AuthTime", step.AuthTime);
        // The opinion and the result only where the grid shows them after its first column.
        if (grid.ColIndex(u"AuthCont") > 0)
            setCell(grid, row, u"AuthCont", step.AuthCont);
        if (grid.ColIndex(u"AuthResult") > 0)
            setCell(grid, row, u"AuthResult", step.AuthResult);
    }
}

} // namespace mdlLineEdit
