/*
 * Toggles, clears and steps between row marks, which exist twice: as MarkF in the table and as a
 * picture in the row's column 0. Toggling takes the table's value as the truth and redraws the
 * picture from it. Stepping looks at the pictures alone and runs no query.
 */
#include "grid/grid_mark_rows.h"

#include "grid/grid_row_mark.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QPixmap>

#include <cmath>
#include <optional>

namespace mdlGridEx {

namespace {

// Row data that is not a positive number falls back to the text of the ID column; 0 means neither
// gave an ID.
qint64 rowRecordID(const FlexGrid &grid, int row)
{
    bool ok = false;
    const qint64 id = grid.RowData(row).toLongLong(&ok);
    if (ok && id > 0)
        return id;
    const int col = grid.ColIndex(u"ID");
    return col < 0 ? 0 : std::llround(vb::Val(grid.TextMatrix(row, col)));
}

bool hasMark(const FlexGrid &grid, int row)
{
    return !grid.Cell(flex::CellPicture, row, 0).value<QPixmap>().isNull();
}

} // namespace

void ReloadGridRowByID(FlexGrid &grid, DbTool &db, const QString &table)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (grid.Rows() <= grid.FixedRows() || !name || !db.HasColumn(table, QStringLiteral("MarkF")))
        return;
    for (int i = 0; i < grid.SelectedRows(); ++i) {
        const int row = grid.SelectedRow(i);
        if (row < grid.FixedRows())
            return;
        const qint64 id = rowRecordID(grid, row);
        auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT MarkF FROM %1 WHERE ID = ?"), {*name}), {id});
        if (!rs)
            continue;
        int mark = 0;
        if (!rs->IsEOF()) {
            // Only 1 counts as marked: 1 becomes 0, while 0 or 2 becomes 1.
            mark = rs->Number(QStringLiteral("MarkF")) == 1 ? 0 : 1;
            Transaction trans(db);
            if (!db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET MarkF = ? WHERE ID = ?"), {*name}), {mark, id})
                || !trans.Commit())
                continue;
        }
        // Reached only after a commit, or with 0 when the record no longer exists, which removes a
        // leftover picture.
        SetGridRowMark(grid, row, mark);
    }
}

// The update has no WHERE, so records not shown in the grid lose their marks too.
void ClearMarkF(FlexGrid &grid, DbTool &db, const QString &table)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (grid.Rows() <= grid.FixedRows() || !name)
        return;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (hasMark(grid, r))
            SetGridRowMark(grid, r, 0);
    }
    db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET MarkF = 0"), {*name}));
}

void GridSetRow(FlexGrid &grid, int direction)
{
    if (grid.Rows() <= grid.FixedRows())
        return;
    const int current = grid.Row();
    int found = -1;
    // No wrap-around: with marks on rows 3 and 7 and row 5 current, 1 goes to 3 and 2 to 7; from
    // 7, 2 stays put.
    if (direction == 1) {
        for (int r = current - 1; r >= grid.FixedRows() && found < 0; --r)
            found = hasMark(grid, r) ? r : -1;
    } else if (direction == 2 && current >= grid.FixedRows()) {
        for (int r = current + 1; r < grid.Rows() && found < 0; ++r)
            found = hasMark(grid, r) ? r : -1;
    }
    if (found < 0)
        return;
    grid.SetRow(found);
    grid.ShowCell(found, std::max(grid.Col(), 0));
}

} // namespace mdlGridEx
