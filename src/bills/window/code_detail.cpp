#include "bills/window/code_detail.h"

#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "core/error_log.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

namespace mdlLineEdit {

namespace {

QString cell(const FlexGridModel &grid, int row, QStringView key)
{
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

void setCell(FlexGridModel &grid, int row, QStringView key, const QString &text)
{
    if (const int col = grid.ColIndex(key); col >= 0)
        grid.SetTextMatrix(row, col, text);
}

// A new last row whose "BillCode" cell is the bill's number.
int appendRow(FlexGridModel &grid, const QString &billCode)
{
    const int row = grid.Rows();
    grid.SetRows(row + 1);
    setCell(grid, row, u"BillCode", billCode);
    return row;
}

} // namespace

void DetailValidateEdit(FlexGrid &detail, FlexGrid &lines, int row, int col, const QString &text)
{
    if (detail.ColKey(col) != QLatin1String("Amount"))
        return;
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
        line->SetAmount(sum);
        mdlMtl::AttachLine(lines.Model(), line, row, true);
        return;
    }
}

bool CodeRowsOfGrid(const FlexGridModel &grid, mdlJxc::AntiCodeRows &rows, QString &bad)
{
    rows.clear();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        // The quantity is stored as a number; a cell the column cannot take refuses the rows.
        const QString amountText = cell(grid, row, u"Amount").trimmed();
        bool isNumber = amountText.isEmpty();
        const double amount = isNumber ? 0 : amountText.toDouble(&isNumber);
        if (!isNumber) {
            bad = amountText;
            return false;
        }
        rows.append({cell(grid, row, u"CLCode"), cell(grid, row, u"BarCode"), cell(grid, row, u"AntiCode"), amount});
    }
    return true;
}

bool FillCodeRows(FlexGridModel &grid, const mdlJxc::AntiCodeRows &rows, const QString &billCode)
{
    grid.SetRows(grid.FixedRows());
    for (const QStringView key : {u"BillCode", u"CLCode", u"BarCode", u"AntiCode", u"Amount"}) {
        if (grid.ColIndex(key) < 0) {
            mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("LoadDetail"), billCode, VbErr::DbFailure,
                                 QStringLiteral("明细表格缺少列：") + key.toString());
            return false;
        }
    }
    for (const mdlJxc::AntiCodeRow &code : rows) {
        const int row = appendRow(grid, billCode);
        setCell(grid, row, u"CLCode", code.CLCode);
        setCell(grid, row, u"BarCode", code.BarCode);
        setCell(grid, row, u"AntiCode", code.AntiCode);
        setCell(grid, row, u"Amount", vb::NumText(code.Amount));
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
