/*
 * Moves rows between two grids in both directions. The forward move pairs the columns by key,
 * copies the selected rows across and leaves each new row a note of its source row number. The
 * backward move reads that note to unhide the source row, then deletes the copy. A VbError ends a
 * move midway and is logged; rows handled before it stay moved.
 */
#include "grid/grid_select_move.h"

#include "core/error_log.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/vb_error.h"

namespace mdlSystem {

// A blank key pairs with nothing, and columns missing from `dst` are dropped.
QList<QPair<int, int>> MatchingColumns(const FlexGrid &src, const FlexGrid &dst)
{
    QList<QPair<int, int>> cols;
    for (int c = src.FixedCols(); c < src.Cols(); ++c) {
        const QString key = src.ColKey(c);
        const int at = key.isEmpty() ? -1 : dst.ColIndex(key);
        if (at > 0)
            cols.append({c, at});
    }
    return cols;
}

QList<int> SelectedRowList(const FlexGrid &grid)
{
    QList<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        rows << grid.SelectedRow(i);
    return rows;
}

void GridSelSrcToDst(FlexGrid &pick, FlexGrid &chosen, bool all, bool remove)
{
    try {
        const QList<QPair<int, int>> cols = MatchingColumns(pick, chosen);
        const QList<int> rows = SelectedRowList(pick);
        const int pickCode = pick.ColIndex(u"Code");
        const int chosenCode = chosen.ColIndex(u"Code");
        // Walking backwards means that, in an ascending list, removing row 7 leaves the numbers of
        // rows still to come, such as 4, unchanged.
        for (int i = int(rows.size()) - 1; i >= 0; --i) {
            const int row = rows.at(i);
            const QString code = pickCode >= 0 ? pick.TextMatrix(row, pickCode) : QString();
            const int found = chosenCode >= 0 && !code.isEmpty() ? chosen.FindRow(code, chosen.FixedRows(), chosenCode) : -1;
            if (found > 0) {
                chosen.SetRowHidden(found, false);
                if (remove)
                    pick.RemoveItem(row);
                continue;
            }
            // A row at outline level 0 is no leaf, so a flat grid needs `all`.
            const bool leaf = pick.RowOutlineLevel(row) != 0 && pick.GetNode(row).Children() == 0;
            if (!leaf && !all)
                continue;
            chosen.SetRows(chosen.Rows() + 1);
            const int added = chosen.Rows() - 1;
            for (const auto &[from, to] : cols)
                chosen.SetTextMatrix(added, to, pick.TextMatrix(row, from));
            // GridSelSrcToDstEx reads this number back. It fits as long as pick rows are hidden
            // rather than removed, since hidden rows keep their index.
            chosen.SetCell(flex::CellData, added, 1, row);
            if (remove)
                pick.RemoveItem(row);
            else
                pick.SetRowHidden(row, true);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlgGridEx"), QStringLiteral("GridSelSrcToDst"), QString(), e.Number, e.Text);
    }
}

void GridSelSrcToDstEx(FlexGrid &chosen, FlexGrid &pick)
{
    try {
        const QList<int> rows = SelectedRowList(chosen);
        for (int i = int(rows.size()) - 1; i >= 0; --i) {
            const int row = rows.at(i);
            const int from = chosen.Cell(flex::CellData, row, 1).toInt();
            pick.SetRowHidden(from, false);
            chosen.RemoveItem(row);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlgGridEx"), QStringLiteral("GridSelSrcToDst"), QString(), e.Number, e.Text);
    }
}

} // namespace mdlSystem
