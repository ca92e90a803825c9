/*
 * Moves rows within a grid and keeps the numbers in column 0, the "OrderNo" cells and the stored
 * OrderNo in step. The methods that store run their updates through RunInTransaction, where an
 * exception thrown in the callback makes the whole run fail. Numbers are written to the grid only
 * after that run has succeeded. ProcGridMove moves outline nodes and leaves the numbering to
 * RefreshOrderNo, while GridGotoPos and GridGotoPosEx share moveToPosition for plain rows.
 * UpdateOrderByField lets the database do the sorting and leaves the grid alone.
 */
#include "grid/grid_row_order.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/transaction_run.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/wait_cursor.h"

#include <optional>

namespace mdlGridEx {

bool RefreshOrderNo(FlexGrid &grid, int firstRow, int lastRow, bool save, DbTool *db, QString table)
{
    Progress::On(QStringLiteral("正在更新 序号"));
    if (table.isEmpty() && grid.Rows() > 1 && grid.Cols() > 1)
        table = grid.Cell(flex::CellData, 1, 1).toString();
    const int first = firstRow == 0 ? grid.FixedRows() : firstRow;
    const int last = lastRow == 0 ? grid.Rows() - 1 : lastRow;
    // For a single row the difference is 0, and qMax keeps the divisor at 1, so that row gives
    // 100.
    const auto step = [&](int r) { Progress::Value(int((r - first + 1) * 100 / qMax(1, last - first))); };
    const std::optional<SqlName> name = SqlName::From(table);
    bool ok = true;
    // A database and a valid table name are required only for saving; plain renumbering works
    // without either.
    if (save && (!db || !name)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("RefreshOrderNo"), table, 5,
                             QStringLiteral("无效的表名"));
        ok = false;
    } else if (save) {
        // All rows or none: the numbers shown must be the ones stored.
        const int idCol = grid.ColIndex(u"ID");
        const QString sql = SqlName::Fill(QStringLiteral("Update %1 Set OrderNo = ? Where ID = ?"), {*name});
        mdlJxc::RunFailure failure;
        ok = mdlJxc::RunInTransaction(*db, [&](DbTool &d) {
            for (int r = first; r <= last; ++r) {
                // The row data wins over the cell. A row that has an ID in neither place counts as
                // having no record: it is skipped without failing the run, and still gets its
                // number in column 0.
                qint64 id = grid.RowData(r).toLongLong();
                if (id == 0 && idCol >= 0)
                    id = qint64(vb::Round(vb::Val(grid.TextMatrix(r, idCol))));
                // Throwing is what leaves the loop and makes RunInTransaction report failure, so
                // the rows updated before this one are not kept.
                if (id != 0 && !d.Execute(sql, {r, id}))
                    mdlJxc::ThrowDbFailure(d);
                step(r);
            }
        }, &failure);
        if (!ok)
            mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("RefreshOrderNo"), table, 0, failure.Text);
    }
    if (ok) {
        for (int r = first; r <= last; ++r) {
            grid.SetTextMatrix(r, 0, QString::number(r));
            // When saving, the first loop has already reported progress for these rows.
            if (!save)
                step(r);
        }
    }
    Progress::Off();
    return ok;
}

namespace {

const QString kModule = QStringLiteral("mdlGridEx");

// Where the current row goes for a position word; -1 for a word that moves nothing.
int targetRow(const FlexGrid &grid, const QString &position)
{
    const QString word = position.toLower();
    const int first = grid.FixedRows();
    const int last = grid.Rows() - 1;
    if (word == QStringLiteral("first") || word == QStringLiteral("top"))
        return first;
    // The clamp keeps the row inside the data rows: with one fixed row and row 1 current, "up"
    // gives max(1, 0) = 1.
    if (word == QStringLiteral("pre") || word == QStringLiteral("up"))
        return qMax(first, grid.Row() - 1);
    if (word == QStringLiteral("next") || word == QStringLiteral("down"))
        return qMin(last, grid.Row() + 1);
    if (word == QStringLiteral("last") || word == QStringLiteral("bottom"))
        return last;
    return -1;
}

void moveToPosition(FlexGrid &grid, const QString &position)
{
    const int target = targetRow(grid, position);
    // Catches the -1 of an unknown word, a grid without data rows, where "last" lies above the
    // first data row, and a current row among the fixed rows.
    if (target < grid.FixedRows() || grid.Row() < grid.FixedRows())
        return;
    grid.SetRowPosition(grid.Row(), target);
    // The moved row now has the index `target`, so it has to be made current again there.
    grid.SetRow(target);
    grid.ShowCell(target, grid.Col() < 0 ? 0 : grid.Col());
    if (target >= grid.BottomRow())
        grid.SetTopRow(target);
}

} // namespace

void RefreshGridRowByRs(FlexGrid *grid, Recordset &rs, int row)
{
    // Without a current record there is nothing to read, so the row is left alone.
    if (!grid || rs.RecordCount() < 1 || rs.IsEOF() || rs.IsBOF())
        return;
    // Holds one field index for each grid column, negative where no field belongs to it. Such
    // cells get their present text back, because the whole row is written in one call below.
    const QVector<int> bound = BindColumns(*grid, rs);
    QStringList cells;
    cells.reserve(grid->Cols());
    for (int c = 0; c < grid->Cols(); ++c) {
        QString text = grid->TextMatrix(row, c);
        if (bound.value(c, -1) >= 0) {
            text = CellText(rs.Field(bound.at(c)));
            // Boolean text becomes a number: "True" gives "-1", while "False" and empty text give
            // "0".
            if (grid->ColDataType(c) == flex::TypeBoolean)
                text = vb::NumText(vb::Val(text == QStringLiteral("True") ? QStringLiteral("-1") : text));
        }
        cells.append(text);
    }
    grid->SetRowCells(row, 0, cells);
}

void GridDelNoChild(FlexGrid &grid)
{
    // Runs bottom up so that a removal does not shift rows still to be checked. Only level 0 is
    // tested, so a childless row deeper in the tree stays.
    for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r)
        if (grid.RowOutlineLevel(r) == 0 && grid.GetNode(r).Children() == 0)
            grid.RemoveItem(r);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, 0, QString::number(r));
}

void ProcGridMove(FlexGrid &grid, int moveType, bool save, DbTool *db, const QString &table)
{
    ui::WaitCursor wait;
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    const int current = grid.Row();
    const int first = grid.FixedRows();
    // First guess at the rows to renumber; `from` stays -1 when the node cannot move, which skips
    // the move below. With row 5 current, up gives 4 to 5 and down gives 5 to 6.
    int from = -1, to = -1;
    switch (moveType) {
    case flex::MoveUp:
        if (current > first)
            from = current - 1, to = current;
        break;
    case flex::MoveDown:
        // A node that is already the last among its siblings has nowhere to go down to.
        if (current != grid.GetNode(current).GetNode(flex::NodeLastSibling).Row())
            from = current, to = current + 1;
        break;
    case flex::MoveFirst:
        from = first, to = current;
        break;
    case flex::MoveLast:
        from = current, to = grid.Rows() - 1;
        break;
    default:
        break;
    }
    if (from >= first && current >= first) {
        // The moved row is found again by a mark kept with its column-0 cell.
        const QVariant saved = grid.Cell(flex::CellData, current, 0);
        // The new row number cannot be worked out from the old one, since a sibling that is passed
        // may bring child rows with it.
        grid.SetCell(flex::CellData, current, 0, QStringLiteral("\x01moving"));
        grid.GetNode(current).Move(moveType);
        int moved = current;
        for (int r = first; r < grid.Rows(); ++r)
            if (grid.Cell(flex::CellData, r, 0).toString() == QStringLiteral("\x01moving"))
                moved = r;
        // The cell's own data returns before anything else uses the row, so the temporary mark
        // does not outlive the move.
        grid.SetCell(flex::CellData, moved, 0, saved);
        // The range widens to where the node really landed. A childless row 8 moved up past a
        // sibling at row 4 with three children lands on 4, so 7 to 8 becomes 4 to 8.
        RefreshOrderNo(grid, qMin(from, moved), qMax(to, moved), save, db, table);
        grid.SetRow(moved);
        grid.SetRowSel(moved);
    } else if (moveType == flex::MoveFirst || moveType == flex::MoveLast) {
        grid.SetRowSel(grid.Row());
    }
    grid.SetRedraw(redraw);
}

bool GridGotoPos(FlexGrid &grid, const QString &position, DbTool &db, const QString &table)
{
    // The move has to come first, because the loop below stores each row's index as its new order.
    moveToPosition(grid, position);
    Progress::On(QStringLiteral("正在进行新的排序，请稍后！"));
    const int idCol = grid.ColIndex(u"ID");
    const int orderCol = grid.ColIndex(u"OrderNo");
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(db, [&](DbTool &d) {
        // Checked inside the callback so that a bad name takes the same path as a failed
        // statement: logged, with false returned.
        const SqlName name = SqlName::Checked(table, QStringLiteral("无效的表名："));
        const QString sql = SqlName::Fill(QStringLiteral("Update %1 Set OrderNo = ? Where ID = ?"), {name});
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (idCol < 0 || orderCol < 0)
                throw VbError(381, QStringLiteral("找不到列 ID 或 OrderNo"));
            bool isNumber = false;
            const double id = grid.TextMatrix(r, idCol).trimmed().toDouble(&isNumber);
            if (!isNumber)
                throw VbError(13, QStringLiteral("类型不匹配"));
            if (!d.Execute(sql, {r, qint64(vb::Round(id))}))
                throw VbError(0, d.LastError());
        }
    }, &failure);
    if (ok) {
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            grid.SetTextMatrix(r, orderCol, QString::number(r));
    } else {
        mdlFile::WriteErrLog(kModule, QStringLiteral("GridGotoPos"), QString(), failure.Number, failure.Text);
    }
    Progress::Off();
    return ok;
}

bool GridGotoPosEx(FlexGrid &grid, const QString &position)
{
    moveToPosition(grid, position);
    GridSetRowNum(grid);
    return true;
}

void GridSetRowNum(FlexGrid &grid)
{
    // Counts from the first data row: with two fixed rows, row 2 shows 1, whereas RefreshOrderNo
    // would show 2.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, 0, QString::number(r - grid.FixedRows() + 1));
}

bool UpdateOrderByField(FlexGrid *grid, const QString &table, const QString &field)
{
    if (!grid || grid->Rows() <= grid->FixedRows() || !gDbData)
        return false;
    try {
        const SqlName tableName = SqlName::Checked(table, QStringLiteral("无效的名称："));
        const SqlName fieldName = SqlName::Checked(field, QStringLiteral("无效的名称："));
        const int idCol = grid->ColIndex(u"ID");
        // Errors raised in this block end in the one catch below, which logs them and returns
        // false.
        if (idCol < 0)
            throw VbError(381, QStringLiteral("找不到列 ID"));
        QList<qint64> rowIds;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            rowIds << qint64(vb::Round(vb::Val(grid->TextMatrix(r, idCol))));
        // The IDs travel as bound values; only their placeholder marks become part of the SQL
        // text.
        const SqlInList ids = SqlInList::WholeNumbers(rowIds);
        // The database sorts the grid's records by the field, and the order of this result is the
        // order that gets stored.
        const auto rs = gDbData->OpenRecordset(
            SqlName::Fill(QStringLiteral("Select ID From %1 Where ID In (") + ids.Marks + QStringLiteral(")  Order By %2"),
                          {tableName, fieldName}),
            ids.Values);
        if (!rs)
            throw VbError(3709, gDbData->LastError());
        const QString sql = SqlName::Fill(QStringLiteral("Update %1 Set OrderNo = ? Where ID = ?"), {tableName});
        mdlJxc::RunFailure failure;
        if (!mdlJxc::RunInTransaction(*gDbData, [&](DbTool &d) {
                int counter = 0;
                // If the sorted IDs are 3, 9, 7, they receive OrderNo 1, 2, 3. The counter rises
                // before use, so numbering starts at 1.
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                    if (!d.Execute(sql, {++counter, qint64(vb::Val(rs->Text(QStringLiteral("ID"))))}))
                        throw VbError(0, d.LastError());
            }, &failure))
            throw VbError(failure.Number, failure.Text);
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("UpdateOrderByField"), QString(), e.Number, e.Text);
        return false;
    }
}

} // namespace mdlGridEx
