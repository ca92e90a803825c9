/*
 * Works on the rows of one grid: it selects and sums them, opens cells for editing, inserts, hides
 * and removes. Routines that insert a row read the current row's height beforehand and give it to
 * the new row, since the insertion can change which row is current. Removal goes through
 * askDeleteRows, which selects the rows under chosen nodes before it collects the list;
 * GridAskDeleteRows hands that list out, while GridDeleteRows takes the rows from the grid.
 * GridFillFromTable is the one routine here that works on a database.
 */
#include "grid/grid_row_helpers.h"

#include "core/error_log.h"
#include "core/new_ids.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace mdlSystem {

namespace {

// Copies the selected row numbers into a list, so that callers can change the selection or remove
// rows while they walk it.
QList<int> selectedRows(const FlexGrid &grid)
{
    QList<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        rows.append(grid.SelectedRow(i));
    return rows;
}

// Adds what Val reads from the front of each cell: "12.5 kg" adds 12.5, while empty or non-numeric
// text adds 0. A key that names no column gives 0.
double sumCol(const FlexGrid &grid, const QString &key, bool withNodes)
{
    const int col = grid.ColIndex(key);
    if (col < 0)
        return 0;
    double sum = 0;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (withNodes || !grid.IsSubtotal(r))
            sum += vb::Val(grid.TextMatrix(r, col));
    return sum;
}

// Returns 0 when no row or row 0 is current, which the callers take as no height to copy.
int currentHeight(const FlexGrid &grid)
{
    return grid.Row() <= 0 ? 0 : grid.RowHeight(grid.Row());
}

} // namespace

void GridSelectAll(QWidget *control)
{
    if (auto *grid = qobject_cast<FlexGrid *>(control)) {
        if (grid->AllowSelection() && grid->Rows() > grid->FixedRows())
            grid->Select(grid->FixedRows(), grid->FixedCols(), grid->Rows() - 1, grid->Cols() - 1);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->selectAll();
    } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
        text->selectAll();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
    }
}

void GridSelChildRows(FlexGrid &grid, bool select)
{
    // The walk runs over a copy because GridSelNodeChildren changes the selection it was taken
    // from.
    for (const int row : selectedRows(grid))
        GridSelNodeChildren(grid, row, select);
}

// Goes down the outline depth first: each child gets the flag, then its own children are visited
// by the same method. The starting row keeps its flag, and a row that is no node or has no
// children ends the descent.
void GridSelNodeChildren(FlexGrid &grid, int row, bool select)
{
    if (!grid.IsSubtotal(row))
        return;
    const FlexGridNode node = grid.GetNode(row);
    if (!node.IsValid() || node.Children() < 1)
        return;
    for (int child = grid.GetNodeRow(row, flex::NodeFirstChild); child > 0;
         child = grid.GetNodeRow(child, flex::NodeNextSibling)) {
        grid.SetIsSelected(child, select);
        GridSelNodeChildren(grid, child, select);
    }
}

void SelectGridByCol(FlexGrid &grid, const QString &mode, const QString &key)
{
    try {
        const int col = grid.ColIndex(key);
        // A missing column is raised as an error so that the catch below logs it; the caller sees
        // no exception from it.
        if (col < 0 || col >= grid.Cols())
            throw VbError(381, QStringLiteral("找不到列 ") + key);
        // A mode that matches none of the three words leaves the column unchanged.
        const QString m = mode.toLower();
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (m == QStringLiteral("selall"))
                grid.SetTextMatrix(r, col, QStringLiteral("True"));
            else if (m == QStringLiteral("unselall"))
                grid.SetTextMatrix(r, col, QStringLiteral("False"));
            else if (m == QStringLiteral("unsel"))
                grid.SetTextMatrix(r, col, vb::CBool(grid.TextMatrix(r, col)) ? QStringLiteral("False")
                                                                                 : QStringLiteral("True"));
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("SelectGridByCol"), QString(), e.Number, e.Text);
    }
}

double GridSumCol(const FlexGrid &grid, const QString &key)
{
    return sumCol(grid, key, false);
}

double GridSumColEx(const FlexGrid &grid, const QString &key)
{
    return sumCol(grid, key, true);
}

void GridKeyPressNum(QWidget *control, int keyCode, Qt::KeyboardModifiers shift)
{
    auto *grid = qobject_cast<FlexGrid *>(control);
    if (!grid)
        return;
    if (keyCode == 8 || (keyCode == 46 && shift == Qt::NoModifier)) {
        grid->EditCell();
        // Clearing follows EditCell because the edit text belongs to the editor which that call
        // opens.
        grid->SetEditText(QString());
    }
}

void GridKeyDownClear(QWidget *control, int key, Qt::KeyboardModifiers shift)
{
    const int code = key == Qt::Key_Backspace ? 8 : key == Qt::Key_Delete ? 46 : 0;
    // Masking drops the keypad modifier, which Qt sets for a keypad Delete and which would fail
    // the NoModifier test in GridKeyPressNum. Ctrl+Delete keeps its Control bit and is ignored
    // there.
    if (code != 0)
        GridKeyPressNum(control, code, shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

int GridInsertRow(FlexGrid *grid, bool after)
{
    if (!grid)
        return 0;
    if (grid->Row() < 0)
        grid->SetRow(0);
    const int height = currentHeight(*grid);
    int position;
    // With row 5 current the new row becomes 6 when `after` is set; otherwise it becomes 5 and the
    // old row moves down to 6.
    if (grid->Rows() != grid->FixedRows() && grid->Row() >= grid->FixedRows()) {
        position = after ? grid->Row() + 1 : grid->Row();
    } else {
        position = grid->FixedRows();
        // A heading row painted in the tool-tip colour stays first among the data rows.
        if (grid->Rows() > grid->FixedRows() && grid->Cols() > 1
            && grid->Cell(flex::CellBackColor, grid->FixedRows(), 1, grid->FixedRows(), grid->Cols() - 1).value<QColor>()
                   == FlexGrid::FromOleColor(0x80000018LL))
            position = grid->FixedRows() + 1;
    }
    grid->AddItem(QString(), position);
    grid->SetRow(position);
    if (height != 0)
        grid->SetRowHeight(position, height);
    return position;
}

int GridInsertRowAt(FlexGrid &grid, int relation, int row)
{
    // AddNode below needs a data row as its anchor, so the first one is made current when no row
    // is.
    if (grid.Row() < 0 && grid.FixedRows() < grid.Rows())
        grid.SetRow(grid.FixedRows());
    if (row == 0)
        row = grid.Row();
    const int height = currentHeight(grid);
    int result;
    if (grid.Rows() > grid.FixedRows() && grid.Row() >= grid.FixedRows()) {
        result = grid.GetNode(row).AddNode(relation, QString()).Row();
    } else {
        // With no data row to attach to, the new row becomes a level 0 node itself, so later calls
        // have a node to build on.
        grid.AddItem(QString(), grid.FixedRows());
        grid.SetIsSubtotal(grid.FixedRows(), true);
        grid.SetRowOutlineLevel(grid.FixedRows(), 0);
        result = grid.FixedRows();
    }
    if (height != 0 && result >= 0)
        grid.SetRowHeight(result, height);
    return result;
}

void GridHideCol(FlexGrid &grid, const QString &key, bool hide)
{
    const int col = grid.ColIndex(key);
    // A key without a column gives a negative index and fails this test too.
    if (col > 0)
        grid.SetColHidden(col, hide);
}

namespace {

// The question of GridDeleteRows; nothing when none is asked.
std::optional<QList<int>> askDeleteRows(FlexGrid &grid, const QString &caption, int listCol)
{
    // An absent result means that no question was asked, while an empty list means that the user
    // declined.
    if (grid.Editable() == flex::EditNone || grid.SelectedRows() < 1)
        return std::nullopt;
    if (grid.Row() < grid.FixedRows()) {
        ui::MsgBox(QStringLiteral("请选定要删除的行！"), ui::vbExclamation);
        return std::nullopt;
    }
    // Taken before the child rows are selected, so the message lists the rows that were picked and
    // not those added below them.
    const QList<int> shown = selectedRows(grid);
    QString list;
    // Ten selected rows give eight lines followed by the "..." line.
    for (int i = 0; i < shown.size() && i < 8; ++i) {
        const int r = shown.at(i);
        if (listCol != 0) {
            list += grid.TextMatrix(r, listCol);
        } else {
            QStringList cells;
            for (int c = 1; c < grid.Cols(); ++c)
                cells.append(grid.TextMatrix(r, c));
            list += cells.join(QLatin1Char('\t'));
        }
        list += QChar(13);
    }
    if (shown.size() > 8)
        list += QStringLiteral("...") + QChar(13);
    const QString heading = caption.isEmpty() ? QStringLiteral("删除下列行：") + QString(25, QLatin1Char(' '))
                                              : caption + QString(9, QLatin1Char(' '));
    // The child rows must be selected before the answer is handled, because the second
    // selectedRows call reads them from the selection.
    GridSelChildRows(grid, true);
    QList<int> rows;
    if (ui::MsgBox(heading + QChar(13) + QChar(13) + list, ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
        rows = selectedRows(grid);
    grid.SetRowSel(grid.Row());
    grid.setFocus();
    return rows;
}

} // namespace

QList<int> GridAskDeleteRows(FlexGrid &grid, const QString &caption, int listCol)
{
    return askDeleteRows(grid, caption, listCol).value_or(QList<int>());
}

bool GridDeleteRows(FlexGrid &grid, const QString &caption, int listCol)
{
    const std::optional<QList<int>> rows = askDeleteRows(grid, caption, listCol);
    if (!rows)
        return false;
    // Runs bottom up because removing a row shifts those below it: with rows 3 and 5, taking 3
    // first would turn 5 into 4.
    for (int i = int(rows->size()) - 1; i >= 0; --i)
        grid.RemoveItem(rows->at(i));
    if (!rows->isEmpty())
        grid.SetRowSel(grid.Row());
    return !rows->isEmpty();
}

int GridFillFromTable(FlexGrid &grid, int relation, DbTool &db, const QString &table, const QString &field,
                      const QVariant &value, int row)
{
    // The name goes into SQL text, so it is checked before an ID is requested or the table is
    // opened.
    const SqlName name = SqlName::Checked(table, QStringLiteral("无效的表名: "));
    const int id = mdlIndex::GetNewID(db, table);
    // The condition is true for no record, so the recordset opens empty and serves only to add the
    // new one.
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where 1=-1"), {name}));
    if (!rs)
        throw VbError(3709, db.LastError());
    // A current row of -1 counts as 0 here, which makes the stored OrderNo 1; row 4 gives OrderNo
    // 5.
    if (row == 0)
        row = qMax(0, grid.Row());
    const int height = currentHeight(grid);
    rs->AddNew();
    rs->SetValue(QStringLiteral("ID"), id);
    rs->SetValue(QStringLiteral("OrderNo"), row + 1);
    if (!field.isEmpty())
        rs->SetValue(field, value);
    rs->Update();
    int newRow = -1;
    if (grid.Rows() > grid.FixedRows() && grid.Row() >= grid.FixedRows()) {
        newRow = grid.GetNode(row).AddNode(relation, QString()).Row();
        // When AddNode yields no usable row, one is appended at the end so that the stored record
        // still appears in the grid.
        if (newRow < 1) {
            grid.SetRows(grid.Rows() + 1);
            newRow = grid.Rows() - 1;
        }
    } else {
        grid.AddItem(QString(), grid.FixedRows());
        grid.SetIsSubtotal(grid.FixedRows(), true);
        grid.SetRowOutlineLevel(grid.FixedRows(), 0);
        newRow = grid.FixedRows();
    }
    if (height != 0)
        grid.SetRowHeight(newRow, height);
    // Check boxes start as "False" so that those without a field in the record are not left empty;
    // the refresh below then overwrites the bound ones.
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
        if (grid.ColDataType(c) == flex::TypeBoolean)
            grid.SetTextMatrix(newRow, c, QStringLiteral("False"));
    mdlGridEx::RefreshGridRowByRs(&grid, *rs, newRow);
    // RefreshOrderNo looks for the record's ID in the row data first, so the row can be renumbered
    // even when the grid has no ID column.
    grid.SetRowData(newRow, id);
    grid.SetTextMatrix(newRow, 0, QString::number(newRow));
    if (const int idCol = grid.ColIndex(u"ID"); idCol > 0)
        grid.SetTextMatrix(newRow, idCol, QString::number(id));
    return newRow;
}

} // namespace mdlSystem
