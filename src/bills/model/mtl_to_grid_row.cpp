/*
 * Turns one goods line into the cells of one grid row, in two passes that meet through the row's
 * data object. UpdateMtlToGrid binds the line to the row, writes the descriptive, quantity and
 * price cells and paints the marks; UpdateTailGridByRow takes the line back from the row and
 * rewrites the figures derived from it. The second pass can also run alone, but the row must then
 * already carry its line. Both write through RowWriter, which finds a column by its key and leaves
 * out steps that fail with an expected error number. A VbError that is not skipped ends the
 * routine and goes to the log, not to the caller.
 */
#include "bills/model/mtl_to_grid_row.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <functional>

namespace mdlMtl {

namespace {

const QString kModule = QStringLiteral("mdlMtl");
// Rows not stored yet and edited rows.
const QColor kMarkColour(128, 228, 58);

using Value = std::function<QString()>;

QString real(double v)
{
    return vb::NumText(v);
}

QString whole(int v)
{
    return QString::number(v);
}

// Writes the cells of one row by key; the value is computed only when the grid has the column,
// so a member without a column is never read (PerJS changes JS when it is read).
class RowWriter
{
public:
    // The grid is held by reference, so a writer must not outlive it. The skippable number comes
    // on top of BadIndex; a routine that needs no second one passes BadIndex again.
    RowWriter(FlexGridModel &grid, int row, int skippable) : mGrid(grid), mRow(row), mSkippable(skippable) {}

    // Column 0 counts as absent too: it holds the line number and is written by position, not by
    // key.
    bool has(const char16_t *key) const { return mGrid.ColIndex(QStringView(key)) > 0; }

    void put(const char16_t *key, const Value &value) const
    {
        const int col = mGrid.ColIndex(QStringView(key));
        if (col <= 0)
            return;
        // The value is computed inside the step, so an error raised while the member is read is
        // filtered by the same rule as one raised while the cell is written.
        step([&] { mGrid.SetTextMatrix(mRow, col, value()); });
    }

    // Runs one step; a cell or row beyond the grid (and the routine's other skippable error)
    // skips just that step.
    template <class F>
    void step(F &&f) const
    {
        // Exceptions other than VbError pass through here and through the two routines as well,
        // since those also catch VbError alone.
        try {
            f();
        } catch (const VbError &e) {
            if (e.Number != VbErr::BadIndex && e.Number != mSkippable)
                throw;
        }
    }

private:
    FlexGridModel &mGrid;
    const int mRow;
    const int mSkippable;
};

// The last column is cut to the grid: asked for columns 0 to 3 in a grid of three columns, it
// paints 0 to 2 and does not fail on the missing one.
void paint(FlexGridModel &grid, int row, int lastCol, const QColor &colour)
{
    grid.SetCell(flex::CellBackColor, row, 0, row, std::min(lastCol, grid.Cols() - 1), colour);
}

} // namespace

bool UpdateMtlToGrid(FlexGridModel &grid, const std::shared_ptr<clsMtl> &line, int row, bool tail)
{
    if (!line)
        return false;
    clsMtl &m = *line;
    const RowWriter w(grid, row, VbErr::BadIndex);
    try {
        w.step([&] { grid.SetRowObject(row, line); });
        // Numbers count from the first row below the fixed ones: with 2 fixed rows, row 2 gets 2 -
        // 2 + 1 = 1.
        w.step([&] { grid.SetTextMatrix(row, 0, whole(row - grid.FixedRows() + 1)); });

        w.put(u"ID", [&] { return whole(m.ID); });
        w.put(u"OrderNo", [&] { return whole(m.OrderNo); });
        w.put(u"MtlType", [&] { return whole(m.MtlType); });
        w.put(u"Code", [&] { return m.Code; });
        w.put(u"CodeEx", [&] { return m.CodeEx; });
        w.put(u"BarCode", [&] { return m.BarCode; });
        w.put(u"Color", [&] { return m.Color; });
        w.put(u"SizeEx", [&] { return m.SizeEx; });
        w.put(u"PinPai", [&] { return m.PinPai; });
        w.put(u"PiHao", [&] { return m.PiHao; });
        w.put(u"FCode", [&] { return m.FCode; });
        w.put(u"PosCode", [&] { return m.PosCode; });
        w.put(u"EmpMan", [&] { return m.EmpMan; });
        w.put(u"MoneyType", [&] { return m.MoneyType; });
        w.put(u"SName", [&] { return m.sName; });
        w.put(u"Name", [&] { return m.name; });
        w.put(u"CLCode", [&] { return m.Code; });
        w.put(u"CLName", [&] { return m.name; });
        w.put(u"GroupName", [&] { return m.GroupName; });
        w.put(u"ProductArea", [&] { return m.ProductArea; });
        w.put(u"Unit", [&] { return m.Unit; });
        w.put(u"XHType", [&] { return m.XHType; });
        w.put(u"Amount", [&] { return real(m.Amount()); });
        w.put(u"AmountExec", [&] { return real(m.AmountExec); });
        w.put(u"PDAmount", [&] { return real(m.PDAmount); });
        // The remaining book stock follows from the count and the difference on the line.
        w.put(u"QMAmount", [&] { return real(m.PDAmount - m.Amount()); });
        w.put(u"OriginPrice", [&] { return real(m.OriginPrice()); });
        w.put(u"CJPrice", [&] { return real(m.CJPrice()); });
        w.put(u"RateType", [&] { return whole(m.RateType); });
        // Unrounded here. When the tail follows it overwrites this cell with 4 decimals, so
        // 12.345678 ends as 12.3457; without the tail the full figure stays.
        w.put(u"Price", [&] { return real(m.Price()); });
        w.put(u"Price1", [&] { return real(m.Price1); });
        w.put(u"Price2", [&] { return real(m.Price2); });
        w.put(u"Agio", [&] { return real(m.Agio()); });
        w.put(u"AgioFlag", [&] { return whole(m.AgioFlag); });
        w.put(u"CostPrice", [&] { return real(m.CostPrice); });
        w.put(u"BuyPrice", [&] { return real(m.BuyPrice); });
        w.put(u"SalePrice", [&] { return real(m.SalePrice); });
        w.put(u"JF", [&] { return real(m.JF); });
        w.put(u"Remark", [&] { return m.Remark; });
        w.put(u"Memos", [&] { return m.Memos; });
        w.put(u"UseDate", [&] { return whole(m.UseDate); });
        w.put(u"XFDate", [&] { return m.XFDate; });
        w.put(u"ColorGroupID", [&] { return whole(m.ColorGroupID); });
        w.put(u"SizeGroupID", [&] { return whole(m.SizeGroupID); });
        w.put(u"JS", [&] { return real(m.JS); });
        // Must stay after the JS cell: reading PerJS changes JS, so swapping the two would change
        // what the JS column shows.
        w.put(u"PerJS", [&] { return real(m.PerJS()); });
        w.put(u"FZUnit", [&] { return m.FZUnit(); });
        w.put(u"UBAmount", [&] { return real(m.UBAmount()); });
        w.put(u"UAmount1", [&] { return real(m.UAmount1()); });
        w.put(u"UAmount2", [&] { return real(m.UAmount2()); });
        w.put(u"CusVal1", [&] { return real(m.CusVal1); });
        w.put(u"CusVal2", [&] { return real(m.CusVal2); });
        w.put(u"CusVal3", [&] { return real(m.CusVal3); });
        w.put(u"CusText1", [&] { return m.CusText1; });
        w.put(u"CusText2", [&] { return m.CusText2; });
        w.put(u"CusText3", [&] { return m.CusText3; });
        w.put(u"CusText4", [&] { return m.CusText4; });
        w.put(u"CusText5", [&] { return m.CusText5; });
        w.put(u"XQDate", [&] { return m.XQDate; });
        w.put(u"SJJHDate", [&] { return m.SJJHDate; });
        w.put(u"RelBillCode", [&] { return m.RelBillCode; });
        w.put(u"RelBillDate", [&] { return m.RelBillDate; });
        w.put(u"RelOrderType", [&] { return whole(m.RelOrderType); });

        // Marks, later ones over earlier ones; a colour once painted stays until the owner clears it.
        const QColor &mark = kMarkColour;
        // The three tests are independent and their order decides the result: an unsaved line with
        // Amount -2 is first green and then grey in columns 0 to 3, and if it is also edited the
        // whole row ends green.
        if (!m.IsSaved)
            w.step([&] { paint(grid, row, 3, mark); });
        if (m.TDFlag != 0 || m.Amount() < 0)
            w.step([&] { paint(grid, row, 3, QGuiApplication::palette().color(QPalette::Dark)); });
        if (m.EditFlag == 1)
            w.step([&] { paint(grid, row, grid.Cols() - 1, mark); });
    } catch (const VbError &e) {
        // Cells written before the error keep their new text, so a false result can leave a row
        // partly updated.
        mdlFile::WriteErrLog(kModule, QStringLiteral("UpdateMtlToGrid"), QString(), e.Number, e.Text);
        return false;
    }
    // Outside the try block because the tail logs its own errors; the result is still true when
    // the tail broke off.
    if (tail)
        UpdateTailGridByRow(grid, row);
    return true;
}

void UpdateTailGridByRow(FlexGridModel &grid, int row)
{
    // In this routine a value that raises ItemNotFound costs just its own cell, which keeps its
    // former text while the rest are still written.
    const RowWriter w(grid, row, VbErr::ItemNotFound);
    try {
        std::shared_ptr<clsMtl> line;
        w.step([&] { line = grid.RowObject<clsMtl>(row); });
        // Reached both when the row has no line and when reading it was skipped, because a skipped
        // step leaves the pointer null.
        if (!line)
            throw VbError(VbErr::NoObject, QStringLiteral("对象变量或 With 块变量未设置"));
        clsMtl &m = *line;

        w.put(u"Amount", [&] { return real(m.Amount()); });
        // The split has to run before the unit cells are written, since they show its outcome. It
        // stands outside a step, so an error in it ends the routine. Without a UBAmount column no
        // split is made, and UAmount1 and UAmount2 show what the line already holds.
        if (w.has(u"UBAmount")) {
            m.CalcFJAmount();
            w.put(u"UBAmount", [&] { return real(m.UBAmount()); });
        }
        w.put(u"UAmount1", [&] { return real(m.UAmount1()); });
        w.put(u"UAmount2", [&] { return real(m.UAmount2()); });
        w.put(u"UPrice1", [&] { return real(m.UPrice1()); });
        w.put(u"Agio", [&] { return real(m.Agio()); });
        w.put(u"Cess", [&] { return real(m.Cess); });
        w.put(u"OriginPrice", [&] { return real(m.OriginPrice()); });
        w.put(u"CostPrice", [&] { return real(m.CostPrice); });
        w.put(u"CJPrice", [&] { return real(m.CJPrice()); });
        w.put(u"Price", [&] { return real(vb::Round(m.Price(), 4)); });
        // SumCess and SumP are rounded to the money decimals, so with glngMoneyLen at 2 a sum of
        // 10.126 shows as 10.13. The sums below them are written as the line gives them.
        w.put(u"SumCess", [&] { return real(vb::Round(m.SumCess(), glngMoneyLen)); });
        w.put(u"SumP", [&] { return real(vb::Round(m.SumP(), glngMoneyLen)); });
        w.put(u"SumJF", [&] { return real(m.SumJF()); });
        w.put(u"SumYH", [&] { return real(m.SumYH()); });
        w.put(u"SumHK", [&] { return real(m.SumHK()); });
        w.put(u"SumPEx", [&] { return real(m.SumPEx()); });
        w.put(u"SumLR", [&] { return real(m.SumLR()); });
        w.put(u"SumLRRate", [&] { return real(m.SumLRRate()); });
        w.put(u"SumCost", [&] { return real(m.SumCost()); });

        // Batch numbers that begin with their production date (yyyymmdd) give the expiry date.
        if (m.PiHao.size() > 7) {
            // At least 8 characters are needed for the three parts: "20240315A7" gives
            // "2024-03-15". A batch such as "AB123456" gives "AB12-34-56", which is no date, and
            // then ExpDate keeps its value.
            const QString made = m.PiHao.mid(0, 4) + u'-' + m.PiHao.mid(4, 2) + u'-' + m.PiHao.mid(6, 2);
            bool ok = false;
            const QDateTime madeAt = vb::CDate(made, &ok);
            if (ok)
                m.ExpDate = vb::DateText(vb::DateAdd(u'm', m.UseDate, madeAt).date());
            // This also tests an expiry date the line had before, when the batch number gave none.
            // Text that does not read as a date ends the routine before the ExpDate cell is
            // rewritten.
            const QDateTime expires = vb::CDate(m.ExpDate, &ok);
            if (!ok)
                throw VbError(VbErr::TypeMismatch, QStringLiteral("类型不匹配"));
            if (expires.date() < QDate(1901, 1, 1))
                m.ExpDate.clear();
        }
        // With a batch number of 7 characters or fewer the line's ExpDate is shown untouched.
        w.put(u"ExpDate", [&] { return m.ExpDate; });
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("UpdateTailGridByRow"), QString::number(row), e.Number, e.Text);
    }
}

} // namespace mdlMtl
