// The style designer's layout grid: the selected type's entry form as rows of title/content
// column pairs ("标题n", "内容n"). A content cell shows "@" and the caption of the field placed
// there and keeps the ID of its stored row as cell data.

#include "designers/dlg_db_style.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/sys_combo_lists.h"
#include "grid/grid_delete.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/combo_list.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QHash>
#include <QPoint>
#include <QSqlQuery>

namespace {

// Goes by the column key rather than by even numbers, so a column that LoadFieldGrid gave no key
// counts as neither title nor content. Column 0 holds the row numbers.
bool isContentCol(const FlexGrid &grid, int col)
{
    return col > 0 && col < grid.Cols() && grid.ColKey(col).startsWith(QLatin1String("Field"));
}

bool isTitleCol(const FlexGrid &grid, int col)
{
    return col > 0 && col < grid.Cols() && grid.ColKey(col).startsWith(QLatin1String("Title"));
}

qint64 cellID(const FlexGrid &grid, int row, int col)
{
    // A cell without data reads as 0, which the callers take as "no stored row behind this cell".
    return grid.Cell(flex::CellData, row, col).toLongLong();
}

} // namespace

void dlgDBStyle::LoadFieldCmbList(int gridType)
{
    // Without a system database the choices are emptied, so none from an earlier type stay on
    // offer.
    mFieldChoices = gDbSys ? mdlDesign::LoadFieldChoices(*gDbSys, gridType) : mdlDesign::FieldChoices{};
}

void dlgDBStyle::LoadFieldGrid(int typeID)
{
    if (!gDbSys)
        return;
    mdlDesign::Layout layout;
    // Nothing has been touched yet at this point, so a failed load leaves the previous grid on
    // screen.
    if (!mdlDesign::LoadLayout(*gDbSys, mstrListTable, mstrFieldTable, typeID, layout))
        return;
    mstrTblName = layout.TblName;
    FlexGrid &g = *grdField;
    // Painting is held back during the rebuild; every path from here on has to reach the
    // SetRedraw(true) at the end.
    g.SetRedraw(false);
    // Cut down to the heading row first, so that texts and row IDs of the previously shown type do
    // not survive in the new grid.
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetCols(1 + std::max(layout.Cols, 0));
    g.SetRows(1 + std::max(layout.Rows, 0));
    // Pair n takes columns 2n-1 and 2n. The bound lets an odd count end on a title alone: with 3
    // layout columns Cols() is 4, n runs to 2, column 3 becomes a title and column 4 is left out.
    for (int n = 1; 2 * n < g.Cols() + 1; ++n) {
        if (2 * n - 1 < g.Cols()) {
            g.SetColKey(2 * n - 1, QStringLiteral("Title%1").arg(n));
            g.SetTextMatrix(0, 2 * n - 1, QStringLiteral("标题%1").arg(n));
            g.SetColWidth(2 * n - 1, 1200);
        }
        if (2 * n < g.Cols()) {
            g.SetColKey(2 * n, QStringLiteral("Field%1").arg(n));
            g.SetTextMatrix(0, 2 * n, QStringLiteral("内容%1").arg(n));
            g.SetColWidth(2 * n, 1800);
        }
    }
    g.SetColWidth(0, 400);
    for (const mdlDesign::PlacedField &f : std::as_const(layout.Fields)) {
        if (f.Row < 1)
            continue;
        // A field may lie below the stored row count; the grid grows to show it, so a field in row
        // 7 makes it 8 rows with the heading.
        if (f.Row >= g.Rows())
            g.SetRows(f.Row + 1);
        // f.Col is the content column and the title goes to its left. Below 2 the title would land
        // in the row-number column; a field past the last column is not shown.
        if (f.Col >= 2 && f.Col < g.Cols()) {
            g.SetTextMatrix(f.Row, f.Col - 1, f.Title);
            g.SetTextMatrix(f.Row, f.Col, f.Field);
            g.SetCell(flex::CellData, f.Row, f.Col, f.ID);
        }
        g.SetTextMatrix(f.Row, 0, QString::number(f.Row));
    }
    g.SetRedraw(true);
}

void dlgDBStyle::grdField_BeforeEdit(int row, int col, bool &cancel)
{
    if (row < grdField->FixedRows()) {
        cancel = true;
        return;
    }
    // The list is set at each edit because title and content cells offer different ones. Any other
    // column, the row numbers included, refuses the edit.
    if (isTitleCol(*grdField, col))
        grdField->SetComboList(mFieldChoices.TitleList());
    else if (isContentCol(*grdField, col))
        grdField->SetComboList(mFieldChoices.FieldList());
    else
        cancel = true;
}

// Writes each accepted edit to the database at once, so there is no separate save. A refused edit
// leaves cancel alone and puts the cell's present text back into the editor, so the edit ends with
// the old value.
void dlgDBStyle::grdField_ValidateEdit(int row, int col, bool &cancel)
{
    if (!gDbSys)
        return;
    FlexGrid &g = *grdField;
    const QString text = g.EditText().trimmed();
    QString error;
    if (isTitleCol(g, col)) {
        // A pair without a field has nothing to rename.
        const qint64 id = col + 1 < g.Cols() ? cellID(g, row, col + 1) : 0;
        if (id > 0 && !mdlDesign::RenameField(*gDbSys, mstrFieldTable, mlngObjID, id, g.EditText(), &error)) {
            g.SetEditText(g.TextMatrix(row, col));
            showFailure(error);
        }
        return;
    }
    if (!isContentCol(g, col))
        return;
    const qint64 id = cellID(g, row, col);
    // Clearing a content cell takes the field off the form. Its cell data is cleared as well, so
    // the next pick here passes 0 as the ID and not that of a deleted row.
    if (text.isEmpty()) {
        if (id > 0 && !mdlDesign::RemoveFieldByID(*gDbSys, mstrFieldTable, mlngObjID, id, &error)) {
            g.SetEditText(g.TextMatrix(row, col));
            showFailure(error);
            return;
        }
        g.SetCell(flex::CellData, row, col, QVariant());
        return;
    }
    // A picked item gives its GridDisp ID; a typed text must be one of the items' texts.
    bool coded = false;
    const qint64 picked = text.toLongLong(&coded);
    // A text that is a whole number is looked up only as an ID: "15" means the choice with ID 15,
    // even if some caption reads "15". Either lookup gives null when nothing matches.
    const mdlDesign::FieldChoice *choice = coded ? mFieldChoices.ByID(picked) : mFieldChoices.ByText(text);
    if (!choice) {
        // Only the listed columns can be placed: the cell keeps what it had.
        Q_UNUSED(cancel);
        g.SetEditText(g.TextMatrix(row, col));
        ui::MsgBox(QStringLiteral("请从列表中选择字段！"), ui::vbExclamation);
        return;
    }
    qint64 stored = 0;
    // Passes the cell's present ID along with the position and gets back in stored the ID to keep.
    // The grid is changed only after this succeeds.
    if (!mdlDesign::PlaceField(*gDbSys, mstrFieldTable, mlngObjID, row, col, id, *choice, choice->Caption, stored, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdField_ValidateEdit"), text, VbErr::DbFailure, error);
        g.SetEditText(g.TextMatrix(row, col));
        showFailure(error);
        return;
    }
    g.SetTextMatrix(row, col - 1, choice->Caption);
    // Set through the editor, not the cell, because the edit is still open and its text is what
    // the cell receives. The ID below has to go in with it: later renames and removals find the
    // stored row by it.
    g.SetEditText(QLatin1Char('@') + choice->Caption);
    g.SetCell(flex::CellData, row, col, stored);
    // The row may have been blank until now and so without a number.
    g.SetTextMatrix(row, 0, QString::number(row));
}

void dlgDBStyle::grdField_AfterEdit(int row, int col)
{
    FlexGrid &g = *grdField;
    // Rebuilds the text from the title cell, which validation has just filled, so the cell reads
    // "@" and the caption whatever text the edit left behind. Cells without a stored row are left
    // alone.
    if (isContentCol(g, col) && !g.TextMatrix(row, col).isEmpty() && cellID(g, row, col) > 0)
        g.SetTextMatrix(row, col, QLatin1Char('@') + g.TextMatrix(row, col - 1));
}

void dlgDBStyle::grdLeft()
{
    if (!gDbSys || mlngObjID == 0)
        return;
    if (ui::MsgBox(QStringLiteral("自动填充功能是根据当前列设置自动填充，生成录入界面，将会删除以前的录入样式!\r"
                                  "请慎重使用此功能，单击确定自动填充！"),
                   ui::vbOKCancel | ui::vbQuestion)
        != ui::vbOK)
        return;
    QString error;
    // Lets the layout routine ask whether a key has an entry in the global type list without
    // depending on that dictionary itself.
    const auto hasList = [](const QString &key) { return gdicTypeList.Exists(key); };
    if (!mdlDesign::AutoLayout(*gDbSys, mstrListTable, mstrFieldTable, mlngObjID, mlngFieldGridType, hasList, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdLeft"), {}, VbErr::DbFailure, error);
        showFailure(error);
        return;
    }
    // The cells still carry the IDs of the layout that was replaced, so the grid has to be read
    // again before any further edit.
    LoadFieldGrid(mlngObjID);
}

void dlgDBStyle::ProcAdd()
{
    const int row = currentDataRow(*grdField);
    if (row < 0 || !gDbSys)
        return;
    QString error;
    // The stored layout is changed first and the grid is then rebuilt from it, so a failure leaves
    // the two in agreement.
    if (!mdlDesign::InsertLayoutRow(*gDbSys, mstrFieldTable, mlngObjID, row, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAdd"), {}, VbErr::DbFailure, error);
        showFailure(error);
        return;
    }
    LoadFieldGrid(mlngObjID);
    // The new row is empty and stays shown even when no field lies below it.
    if (grdField->Rows() <= row)
        grdField->SetRows(row + 1);
    grdField->SetRow(row);
}

// Mode 3 removes the field of the current cell, mode 4 whole rows; any other mode does nothing. In
// both, the database is changed before the grid, so a failed delete leaves the grid as it was.
void dlgDBStyle::ProcDel(int mode)
{
    FlexGrid &g = *grdField;
    const int row = currentDataRow(g);
    if (row < 0 || !gDbSys)
        return;
    QString error;
    if (mode == 3) {
        int col = g.Col();
        // On a title cell the field meant is the one to its right: column 3 becomes 4. The check
        // below then drops the row-number column and a last title that has no content column.
        if (col % 2 == 1)
            ++col;
        if (col <= 0 || col >= g.Cols())
            return;
        if (!mdlDesign::RemoveFieldAt(*gDbSys, mstrFieldTable, mlngObjID, row, col, &error)) {
            showFailure(error);
            return;
        }
        g.SetTextMatrix(row, col, QString());
        g.SetCell(flex::CellData, row, col, QVariant());
        g.SetTextMatrix(row, col - 1, QString());
    } else if (mode == 4) {
        QString question;
        QVector<int> rows;
        // Leaves when the question is declined or no rows were chosen.
        if (!mdlGridEx::ShowDelMsg(g, question, rows) || rows.isEmpty())
            return;
        if (!mdlDesign::DeleteLayoutRows(*gDbSys, mstrFieldTable, mlngObjID, rows, &error)) {
            showFailure(error);
            return;
        }
        // Removed from the bottom up, because each removal shifts the rows below it: taking row 3
        // out first would turn row 5 into row 4, and the wrong row would go next.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int r : std::as_const(rows))
            if (r >= g.FixedRows() && r < g.Rows())
                g.RemoveItem(r);
        // Closes the gaps in the numbering; rows whose number cell is blank stay blank.
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 0).isEmpty())
                g.SetTextMatrix(r, 0, QString::number(r));
    }
}

// Looks for fields placed more than once, keeps the first in reading order and deletes the stored
// rows of the others, telling the user each time. True means at least one repeat was deleted. The
// grid's cells are not changed here, so it has to be reloaded to match.
bool dlgDBStyle::HasSame()
{
    if (!gDbSys)
        return false;
    const FlexGrid &g = *grdField;
    // Fields are told apart by the column they edit, so two columns sharing a caption both stay.
    QHash<qint64, QString> codes;
    gDbSys->ReadRows(SqlName::Fill(QStringLiteral("SELECT ID, Code FROM %1 WHERE ObjID = ?"), {SqlName::Checked(mstrFieldTable)}), {mlngObjID},
                     [&codes](const QSqlQuery &q) {
                         codes.insert(q.value(0).toLongLong(), q.value(1).toString());
                         return true;
                     });
    QHash<QString, QPoint> seen;
    bool removed = false;
    // The remark entry may be placed any number of times, so it is left out of the search for
    // repeats below.
    const QString remark = QLatin1Char('@') + mdlDesign::RemarkCaption();
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        // Content columns are the even ones, so titles are passed over.
        for (int c = 2; c < g.Cols(); c += 2) {
            const QString text = g.TextMatrix(r, c);
            if (text.isEmpty())
                continue;
            const qint64 id = cellID(g, r, c);
            QString error;
            // A cell whose ID has no stored row falls back on its own text, so it can still be
            // compared with others like it.
            const QString code = codes.value(id, text);
            if (code.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
                ui::MsgBox(QStringLiteral("ID不能放在设计录入界面！"));
                if (!mdlDesign::RemoveFieldByID(*gDbSys, mstrFieldTable, mlngObjID, id, &error))
                    mdlFile::WriteErrLog(this, QStringLiteral("HasSame"), text, VbErr::DbFailure, error);
            }
            if (text == remark)
                continue;
            const auto first = seen.constFind(code.toLower());
            if (first == seen.constEnd()) {
                // Keys are in lower case, so "Code" and "code" count as the same field. The point
                // holds the column as x and the row as y: a field at row 2, column 4 that turns up
                // again at row 5, column 2 keeps the first place and loses the second.
                seen.insert(code.toLower(), QPoint(c, r));
                continue;
            }
            ui::MsgBox(text + QStringLiteral(" 在第[%1行，第%2列]和第[%3行，第%4列]已经有该字段 重复选择使用了！")
                                  .arg(first->y())
                                  .arg(first->x())
                                  .arg(r)
                                  .arg(c),
                       ui::vbExclamation);
            if (mdlDesign::RemoveFieldByID(*gDbSys, mstrFieldTable, mlngObjID, id, &error))
                removed = true;
            else
                mdlFile::WriteErrLog(this, QStringLiteral("HasSame"), text, VbErr::DbFailure, error);
        }
    }
    return removed;
}

// ---- the field property sheet ----

void dlgDBStyle::LoadFieldProp(qint64 id)
{
    FlexGrid &g = *grdPropEx;
    // Emptied before the checks, so an ID of 0 leaves only the heading and not the properties of
    // the field shown before.
    g.SetRows(g.FixedRows());
    if (!gDbSys || id <= 0)
        return;
    const QVector<mdlDesign::FieldProp> props = mdlDesign::LoadFieldProps(*gDbSys, mstrFieldTable, id);
    g.SetRows(g.FixedRows() + int(props.size()));
    for (int i = 0; i < props.size(); ++i) {
        g.SetTextMatrix(g.FixedRows() + i, 1, props.at(i).Name);
        g.SetTextMatrix(g.FixedRows() + i, 2, props.at(i).Value);
    }
}

void dlgDBStyle::grdPropEx_BeforeEdit(int row, int col, bool &cancel)
{
    // A heading row has no property, so its name is taken as empty. Only the value column can be
    // edited, and only for properties the design rules allow.
    const QString name = row >= grdPropEx->FixedRows() ? grdPropEx->TextMatrix(row, 1) : QString();
    if (col != 2 || !mdlDesign::FieldPropEditable(name)) {
        cancel = true;
        return;
    }
    // Set for every property, so the list of the one edited before does not carry over.
    grdPropEx->SetComboList(mdlDesign::FieldPropList(name));
}

// Takes the field's ID from the value column of the first data row, so the sheet must keep the ID
// as its first property. A failed write restores the old text in the editor.
void dlgDBStyle::grdPropEx_ValidateEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(cancel);
    FlexGrid &g = *grdPropEx;
    if (!gDbSys || col != 2 || row < g.FixedRows())
        return;
    // The field is the one whose ID heads the sheet.
    const qint64 id = qint64(vb::Val(g.TextMatrix(g.FixedRows(), 2)));
    const QString name = g.TextMatrix(row, 1);
    // For a property with a list this is the item's code, which is what gets stored; the caption
    // is put into the editor only afterwards. A plain number is shown cut to its whole part, so
    // "12.7" reads 12, while a title stays as typed.
    const QString value = g.EditText();
    QString error;
    if (!mdlDesign::WriteFieldProp(*gDbSys, mstrFieldTable, id, name, value, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPropEx_ValidateEdit"), name, VbErr::DbFailure, error);
        g.SetEditText(g.TextMatrix(row, col));
        showFailure(error);
        return;
    }
    // The cell shows what was stored: a code by its caption, a number as the number.
    if (const QString list = mdlDesign::FieldPropList(name); !list.isEmpty())
        g.SetEditText(ComboList(list).TextOf(value));
    else if (name.compare(QLatin1String("Title"), Qt::CaseInsensitive) != 0)
        g.SetEditText(QString::number(qint64(vb::Val(value))));
}
