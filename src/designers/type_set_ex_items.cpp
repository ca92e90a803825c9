// The editing side of the two-level type settings window: cells of the group and item grids
// written back, the group and item toolbars, the pop-up commands, adding, moving and deleting
// groups and items, and regenerating a payroll account set's items.

#include "designers/dlg_type_set_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/text_utils.h"
#include "core/transaction_run.h"
#include "designers/type_settings_store.h"
#include "export/grid_export.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_delete.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "shell/frm_main.h"
#include "users/right_check.h"

#include <QLabel>

// ---- editing cells ----

void dlgTypeSetEx::grdPage_BeforeEdit(int, int col, bool &cancel)
{
    auto *grid = qobject_cast<FlexGrid *>(sender());
    if (!grid)
        return;
    if (mstrTableName.isEmpty() || grid->ColKey(col).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
        cancel = true;
        return;
    }
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 3))
        cancel = true;
}

void dlgTypeSetEx::grdLeft_BeforeEdit(int row, int col, bool &cancel)
{
    // An employee listed under its group is shown, not edited here.
    if (mstrTableGroup.isEmpty() || grdLeft->ColKey(col).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
        || isEmployeeRow(row)) {
        cancel = true;
        return;
    }
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 3))
        cancel = true;
}

void dlgTypeSetEx::grdPage_ValidateEdit(int row, int col, bool &)
{
    if (auto *grid = qobject_cast<FlexGrid *>(sender()))
        writeTypedCell(*grid, row, col, mstrTableName, true);
}

void dlgTypeSetEx::grdLeft_ValidateEdit(int row, int col, bool &)
{
    if (isEmployeeRow(row))
        return;
    writeTypedCell(*grdLeft, row, col, mstrTableGroup, false);
}

// Writes the edited text of (row, col) into `table`; on a refusal or a failure the cell keeps
// what is stored and the user is told why. An unchanged cell writes nothing.
bool dlgTypeSetEx::writeTypedCell(FlexGrid &grid, int row, int col, const QString &table, bool items)
{
    if (table.isEmpty() || !mDbAdo)
        return false;
    const QString typed = grid.EditText();
    const QString old = grid.TextMatrix(row, col);
    if (typed == old)
        return false;
    const QString key = grid.ColKey(col);
    const std::optional<QVariant> value = mdlTypeSetEx::CellValue(typed, grid.ColDataType(col));
    if (!value) {
        ui::MsgBox(mdlTypeSetEx::NotANumberText(grid.TextMatrix(0, col)), ui::vbExclamation);
        grid.SetEditText(old);
        return false;
    }
    QList<QPair<QString, QVariant>> cells{{key, *value}};
    // A code of the payroll sheet names its item after the sheet's column.
    const int nameCol = grid.ColIndex(u"Name");
    const bool withName = items && key == QLatin1String("Code") && mdicCodes.contains(typed) && nameCol > 0;
    if (withName)
        cells.append({QStringLiteral("Name"), mdicCodes.value(typed)});
    const QString why = mdlTypeSetEx::WriteCells(*mDbAdo, table, rowID(grid, row), cells);
    if (!why.isEmpty()) {
        mdlFile::WriteErrLog(this, items ? QStringLiteral("grdPage_ValidateEdit") : QStringLiteral("grdLeft_ValidateEdit"),
                             table + QLatin1Char('.') + key, 0, why);
        ui::MsgBox(QStringLiteral("保存失败，没有做任何修改：") + why, ui::vbExclamation);
        grid.SetEditText(old);
        return false;
    }
    if (withName)
        grid.SetTextMatrix(row, nameCol, mdicCodes.value(typed));
    return true;
}

// ---- adding ----

// Adds a row to `table` (an item of the current group, or a group) and shows it; with `same`
// the item takes the code and name that follow the row above. One transaction; the new row,
// or -1 when nothing was added.
int dlgTypeSetEx::addRow(FlexGrid &grid, const QString &table, bool items, bool same)
{
    if (table.isEmpty() || !mDbAdo)
        return -1;
    int row = -1;
    QString code, name;
    QString why;
    mdlJxc::RunFailure failure;
    const bool done = mdlJxc::RunInTransaction(*mDbAdo, [&](DbTool &db) {
        row = mdlSystem::GridFillFromTable(grid, 6, db, table, items ? QStringLiteral("ObjID") : QString(),
                                           items ? QVariant(mlngCurTypeID) : QVariant());
        if (!same)
            return;
        const int above = row - 1;
        const int codeCol = grid.ColIndex(u"Code");
        const int nameCol = grid.ColIndex(u"Name");
        if (above >= grid.FixedRows()) {
            if (codeCol > 0)
                code = mdlString::SplitCodeNum(grid.TextMatrix(above, codeCol));
            if (nameCol > 0)
                name = mdlString::SplitCodeNum(grid.TextMatrix(above, nameCol));
        }
        QList<QPair<QString, QVariant>> cells;
        if (codeCol > 0)
            cells.append({QStringLiteral("Code"), code});
        if (nameCol > 0)
            cells.append({QStringLiteral("Name"), name});
        why = mdlTypeSetEx::WriteCells(db, table, rowID(grid, row), cells);
        if (!why.isEmpty())
            throw mdlJxc::AlreadyLogged{};
    }, &failure);
    if (!done) {
        if (row >= grid.FixedRows() && row < grid.Rows())
            grid.RemoveItem(row);
        ui::MsgBox(QStringLiteral("增加失败，没有做任何修改：") + (why.isEmpty() ? failure.Text : why), ui::vbExclamation);
        return -1;
    }
    if (same) {
        if (const int col = grid.ColIndex(u"Code"); col > 0)
            grid.SetTextMatrix(row, col, code);
        if (const int col = grid.ColIndex(u"Name"); col > 0)
            grid.SetTextMatrix(row, col, name);
    }
    if (const int col = grid.ColIndex(u"State"); col > 0 && items)
        grid.SetTextMatrix(row, col, QStringLiteral("0"));
    const int first = grid.ColIndex(u"Code");
    grid.Select(row, first > 0 ? first : grid.FixedCols());
    return row;
}

void dlgTypeSetEx::addItem(bool same)
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 2))
        return;
    addRow(*ItemGrid(), mstrTableName, true, same);
}

void dlgTypeSetEx::addGroup()
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 2))
        return;
    addRow(*grdLeft, mstrTableGroup, false, false);
}

// ---- deleting ----

void dlgTypeSetEx::deleteItems()
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 4) || mstrTableName.isEmpty() || !mDbAdo)
        return;
    FlexGrid &grid = *ItemGrid();
    if (grid.Row() < grid.FixedRows())
        return;
    QList<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        rows << grid.SelectedRow(i);
    if (!rows.contains(grid.Row()))
        rows << grid.Row();
    const int stateCol = grid.ColIndex(u"State");
    const int codeCol = grid.ColIndex(u"Code");
    const int nameCol = grid.ColIndex(u"Name");
    const bool payroll = mdlTypeSetEx::IsPayrollKind(mstrTypeCode);
    for (const int row : rows) {
        if (row < grid.FixedRows())
            continue;
        QString why;
        if (stateCol > 0 && mdlTypeSetEx::IsOccupiedState(grid.TextMatrix(row, stateCol)))
            why = mdlTypeSetEx::OccupiedRefusal(nameCol > 0 ? grid.TextMatrix(0, nameCol) : QString());
        else if (payroll && codeCol > 0 && mdlTypeSetEx::IsFixedPayrollField(grid.TextMatrix(row, codeCol)))
            why = mdlTypeSetEx::FixedFieldRefusal(grid.TextMatrix(row, codeCol), nameCol > 0 ? grid.TextMatrix(row, nameCol) : QString());
        if (!why.isEmpty()) {
            ui::MsgBox(why, ui::vbExclamation);
            return;
        }
    }
    mdlGridEx::GridDelFromDB(grid, *mDbAdo, mstrTableName, false, false, 0);
}

void dlgTypeSetEx::deleteGroups()
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 4) || mstrTableGroup.isEmpty() || mstrTableName.isEmpty() || !mDbAdo)
        return;
    if (grdLeft->Row() < grdLeft->FixedRows())
        return;
    mdlGridEx::GridDelFromDBEx(*grdLeft, *mDbAdo, mstrTableGroup, mstrTableName, false);
    // The items shown belong to a group that may be gone: the current row's group is listed.
    const int row = grdLeft->Row();
    mlngCurTypeID = row >= grdLeft->FixedRows() ? rowID(*grdLeft, row) : 0;
    LoadGridInfo(mlngCurTypeID);
}

void dlgTypeSetEx::deleteTreeGroup()
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 4) || mstrTableGroup.isEmpty() || mstrTableName.isEmpty() || !mDbAdo)
        return;
    TreeNode *node = treeGroup->SelectedItem();
    if (!node)
        return;
    const qint64 id = mdlIndex::NodeID(node);
    if (mdlTypeSetEx::HasSubGroups(*mDbAdo, mstrTableGroup, id)) {
        ui::MsgBox(mdlTypeSetEx::SubGroupRefusal(), ui::vbExclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("确定要删除[") + node->Text() + QStringLiteral("]及其所有项目吗？"),
                   ui::vbQuestion | ui::vbOKCancel)
        != ui::vbOK)
        return;
    const QString why = mdlTypeSetEx::DeleteGroupWithItems(*mDbAdo, mstrTableGroup, mstrTableName, id);
    if (!why.isEmpty()) {
        ui::MsgBox(why == mdlTypeSetEx::SubGroupRefusal() ? why : QStringLiteral("删除失败，没有做任何修改：") + why,
                   ui::vbExclamation);
        return;
    }
    treeGroup->Remove(node);
    if (id == mlngCurTypeID) {
        mlngCurTypeID = 0;
        ItemGrid()->SetRows(ItemGrid()->FixedRows());
    }
}

// ---- moving, exporting, columns ----

void dlgTypeSetEx::moveRow(FlexGrid &grid, const QString &table, int moveType)
{
    if (table.isEmpty() || !mDbAdo || grid.Row() < grid.FixedRows())
        return;
    mdlJxc::RunFailure failure;
    if (!mdlJxc::RunInTransaction(*mDbAdo, [&](DbTool &db) { mdlGridEx::ProcGridMove(grid, moveType, true, &db, table); },
                                  &failure))
        ui::MsgBox(QStringLiteral("保存顺序失败：") + failure.Text, ui::vbExclamation);
}

void dlgTypeSetEx::exportGrid(FlexGrid &grid)
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
        return;
    mdlIO::ProcExport(this, grid, windowTitle());
}

void dlgTypeSetEx::showColumns(FlexGrid &grid, int gridType)
{
    QWidget *owner = frmMain::instance();
    dlgGridSet dialog(owner ? owner : this);
    dialog.Init(&grid, gridType, 0, nullptr);
    dialog.exec();
}

// ---- toolbars and pop-up commands ----

namespace {

int moveTypeOf(const QString &key)
{
    if (key == QLatin1String("first") || key == QLatin1String("top"))
        return 4;
    if (key == QLatin1String("up"))
        return 2;
    if (key == QLatin1String("down"))
        return 3;
    if (key == QLatin1String("last") || key == QLatin1String("bottom"))
        return 5;
    return 0;
}

} // namespace

void dlgTypeSetEx::tbrGroup_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    try {
        if (k == QLatin1String("exit")) {
            close();
        } else if (mlngShowType != 0) {
            if ((k == QLatin1String("groupadd") || k == QLatin1String("add") || k == QLatin1String("groupaddchild")
                 || k == QLatin1String("addchild"))
                && !mdlSystem::IsOperDeniedMsg(mlngMsgID, 2) && mDbAdo)
                mdlIndex::IndexAdd(*treeGroup, *mDbAdo, k.endsWith(QLatin1String("child")) ? 1 : 0);
            else if ((k == QLatin1String("groupedit") || k == QLatin1String("edit")) && mDbAdo
                     && !mdlSystem::IsOperDeniedMsg(mlngMsgID, 3))
                mdlIndex::IndexReName(*treeGroup, *mDbAdo, QString());
            else if (k == QLatin1String("delete") || k == QLatin1String("del") || k == QLatin1String("groupdel"))
                deleteTreeGroup();
        } else if (k == QLatin1String("add")) {
            addGroup();
        } else if (k == QLatin1String("delete") || k == QLatin1String("del")) {
            deleteGroups();
        } else if (const int move = moveTypeOf(k); move != 0) {
            moveRow(*grdLeft, mstrTableGroup, move);
        } else if (k == QLatin1String("export") || k == QLatin1String("excel")) {
            exportGrid(*grdLeft);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrGroup_ButtonClick"), key, e.Number, e.Text);
    }
}

void dlgTypeSetEx::tbrTop_ButtonClick(const QString &key)
{
    try {
        if (key == QLatin1String("Add"))
            addItem(false);
        else if (key == QLatin1String("AddSame") && mintPanel == 0)
            addItem(true);
        else if (key == QLatin1String("Delete"))
            deleteItems();
        else if (const int move = moveTypeOf(key.toLower()); move != 0)
            moveRow(*ItemGrid(), mstrTableName, move);
        else if (key == QLatin1String("Export") || key == QLatin1String("Excel"))
            exportGrid(*ItemGrid());
        else if (key == QLatin1String("Exit"))
            close();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), key, e.Number, e.Text);
    }
}

void dlgTypeSetEx::CmdBars_Execute(int id)
{
    try {
        switch (id) {
        case 1: addItem(false); break;
        case 3: deleteItems(); break;
        case 4: AutoFillGrid(); break;
        case 5: showColumns(*ItemGrid(), mlngGridType); break;
        case 11: addGroup(); break;
        case 12: deleteGroups(); break;
        case 14: showColumns(*grdLeft, mlngGridTypeG); break;
        default: break;
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("CmdBars_Execute"), QString::number(id), e.Number, e.Text);
    }
}

// ---- payroll account-set items ----

void dlgTypeSetEx::AutoFillGrid()
{
    if (!mDbAdo || !gDbSys || mstrTableName.isEmpty())
        return;
    if (mlngCurTypeID == 0) {
        ui::MsgBox(QStringLiteral("请先选择工资帐套！"), ui::vbExclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("确定要重新生成帐套数据吗，新生成的将会覆盖当前的工资帐套！单击确定继续，单击取消退出"),
                   ui::vbQuestion | ui::vbOKCancel)
        != ui::vbOK)
        return;
    const QString why = mdlTypeSetEx::RegenerateItems(*mDbAdo, *gDbSys, mstrTableName, mlngGridTypeC, mlngCurTypeID);
    if (!why.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("AutoFillGrid"), QString::number(mlngGridTypeC), 0, why);
        ui::MsgBox(QStringLiteral("生成失败，原有的项目没有改变：") + why, ui::vbExclamation);
        return;
    }
    LoadGridInfo(mlngCurTypeID);
}
