// The style designer's type list (the types of one category, edited in place) and the print
// templates of the selected type.

#include "designers/dlg_db_style.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "designers/entry_styles.h"
#include "grid/grid_layouts.h"
#include "users/right_check.h"
#include "export/grid_export.h"
#include "grid/grid_delete.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <memory>

// Fills the type list from mstrListTable, then loads the field list and print templates of the row
// whose ID equals mlngObjID. When no row matches, nothing is selected here, and mstrTblName,
// mlngFieldGridType and the other two grids keep their contents. A failed query leaves the header
// rows alone.
void dlgDBStyle::LoadTableList()
{
    ui::WaitCursor wait;
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbSys)
        return;
    QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1"), {SqlName::Checked(mstrListTable)});
    QVariantList values;
    if (mblnGroupMode) {
        // The base type and its entry-form styles.
        sql += QStringLiteral(" WHERE (GridType = ? OR ParentID = ?)");
        values = {mlngGroupGridType, mlngGroupGridType};
    } else if (glngSoftID == 117) {
        sql += QStringLiteral(" WHERE SoftID = ? AND ID = 7001");
        values = {mlngSoftID};
    } else {
        sql += QStringLiteral(" WHERE SoftID = ?");
        values = {mlngSoftID};
    }
    // ProcAddDelGridType takes the first data row as the base type, so in group mode this order
    // matters: the base must have a lower ID than its styles.
    sql += QStringLiteral(" ORDER BY ID");
    const int parentCol = grdPage->ColIndex(u"ParentID");
    if (parentCol >= 0) {
        grdPage->SetColHidden(parentCol, !mblnGroupMode);
        if (mblnGroupMode)
            grdPage->SetOutlineCol(parentCol);
    }
    auto rs = gDbSys->OpenReadOnly(sql, values);
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadTableList"), sql, VbErr::DbFailure, gDbSys->LastError());
        return;
    }
    // Grid columns and table fields are matched by these names. A name that the grid or the
    // recordset lacks is skipped, so the two need not have the same set.
    static const char16_t *const kCells[] = {u"ID",       u"Name",      u"ParentID",  u"GridType", u"tblName",     u"Caption",
                                             u"ParentPath", u"Rows",    u"Cols",     u"RowHeight",   u"ColWidth",
                                             u"lblWidth", u"AutoCode",  u"DateField", u"PreCode",    u"Format",
                                             u"RptFileName", u"SpaceColWidth", u"SpaceRowHeight"};
    int current = -1;
    // While this is set, grdPage_AfterRowColChange returns at once. Otherwise a row change raised
    // during the fill would load fields and templates for a half-built list.
    mbFilling = true;
    for (bool more = rs->MoveFirst() && !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
        const int row = grdPage->Rows();
        grdPage->SetRows(row + 1);
        const qint64 id = qint64(vb::Val(rs->Text(QStringLiteral("ID"))));
        // The handlers read the type's ID back from the row data, not from the ID cell, so a row
        // without it would make them work on the wrong type.
        grdPage->SetRowData(row, id);
        for (const char16_t *key : kCells) {
            const QString column = QString::fromUtf16(key);
            const int col = grdPage->ColIndex(column);
            if (col >= 0 && rs->HasField(column))
                grdPage->SetTextMatrix(row, col, rs->Text(column));
        }
        // One level of nesting is shown: an empty or zero ParentID gives level 0, while a ParentID
        // of 1200 gives level 1.
        grdPage->SetRowOutlineLevel(row, vb::Val(rs->Text(QStringLiteral("ParentID"))) > 0 ? 1 : 0);
        if (id == mlngObjID)
            current = row;
    }
    mbFilling = false;
    if (current >= 0) {
        grdPage->SetRow(current);
        grdPage->ShowCell(current, 0);
        mstrTblName = grdPage->TextMatrix(current, grdPage->ColIndex(u"tblName"));
        mlngFieldGridType = int(vb::Val(grdPage->TextMatrix(current, grdPage->ColIndex(u"GridType"))));
        // The details are loaded directly instead of being left to the row change, because the
        // handler ignores a change to the row that is already current.
        LoadFieldCmbList(mlngFieldGridType);
        LoadFieldGrid(mlngObjID);
        LoadRptList(mlngObjID);
    }
}

// Makes the new row the selected type and reloads what depends on it. A move within the same row
// does nothing. On a header row the three members keep the previous type, and its fields and
// templates are loaded again.
void dlgDBStyle::grdPage_AfterRowColChange(int oldRow, int newRow)
{
    if (mbFilling || newRow == oldRow)
        return;
    if (newRow >= grdPage->FixedRows() && newRow < grdPage->Rows()) {
        // mlngObjID, mstrTblName and mlngFieldGridType together describe the selected type. They
        // are set before the loads below, which are passed two of them.
        mlngObjID = grdPage->RowData(newRow).toInt();
        if (const int col = grdPage->ColIndex(u"tblName"); col >= 0)
            mstrTblName = grdPage->TextMatrix(newRow, col);
        if (const int col = grdPage->ColIndex(u"GridType"); col >= 0)
            mlngFieldGridType = int(vb::Val(grdPage->TextMatrix(newRow, col)));
        LoadFieldCmbList(mlngFieldGridType);
    }
    if (mblnGroupMode)
        lblMsg->setText(QStringLiteral("分组【") + mstrGroupName + QStringLiteral("】录入界面格式【") + QString::number(mlngObjID)
                        + QStringLiteral("】"));
    LoadFieldGrid(mlngObjID);
    LoadRptList(mlngObjID);
}

// Decides per column whether a cell may be edited: header rows and columns that KindOfTypeColumn
// calls Locked are refused. The "..." list turns the RptFileName cell into one with a button,
// whose click arrives in grdPage_CellButtonClick.
void dlgDBStyle::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    const QString key = cellKey(*grdPage, col);
    if (row < grdPage->FixedRows() || mdlDesign::KindOfTypeColumn(key) == mdlDesign::TypeColumn::Locked) {
        cancel = true;
        return;
    }
    if (key.compare(QLatin1String("RptFileName"), Qt::CaseInsensitive) == 0)
        grdPage->SetColComboList(col, QStringLiteral("..."));
}

// Stores the edited text at once, one cell per write. cancel is left untouched, so a failed write
// does not hold the user in the cell; the text is put back instead.
void dlgDBStyle::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(cancel);
    if (!gDbSys || row < grdPage->FixedRows())
        return;
    // The type is taken from the edited row, so the write goes to that row even if mlngObjID still
    // names another one.
    mlngObjID = grdPage->RowData(row).toInt();
    const QString key = cellKey(*grdPage, col);
    QString error;
    if (mdlDesign::WriteTypeCell(*gDbSys, mstrListTable, mlngObjID, key, grdPage->EditText(), &error))
        return;
    // Nothing was stored, so the cell shows what is.
    mdlFile::WriteErrLog(this, QStringLiteral("grdPage_ValidateEdit"), key, VbErr::DbFailure, error);
    // The edit is not yet committed, so TextMatrix still has the old text. Putting it into the
    // editor makes the coming commit change nothing.
    grdPage->SetEditText(grdPage->TextMatrix(row, col));
    showFailure(error);
}

// Lets the user pick a template file and stores its bare name: "D:/rpt/order.v2.tab" becomes
// "order.v2". The file itself is not copied, unlike in grdProp_CellButtonClick.
void dlgDBStyle::grdPage_CellButtonClick(int row, int col)
{
    if (!gDbSys || row < grdPage->FixedRows()
        || cellKey(*grdPage, col).compare(QLatin1String("RptFileName"), Qt::CaseInsensitive) != 0)
        return;
    const QString path = mdlFile::ShowOpenDlg(QString(), QStringLiteral("tab"), false, gstrDftPathRpt);
    mlngObjID = grdPage->RowData(row).toInt();
    const QString name = QFileInfo(path).completeBaseName();
    // An empty path gives an empty name, so leaving the dialog without a file keeps the stored
    // name.
    if (name.isEmpty())
        return;
    QString error;
    if (!mdlDesign::WriteTypeCell(*gDbSys, mstrListTable, mlngObjID, QStringLiteral("RptFileName"), name, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPage_CellButtonClick"), path, VbErr::DbFailure, error);
        showFailure(error);
        return;
    }
    // The cell follows the database, so after a failed write it still shows the stored name.
    grdPage->SetTextMatrix(row, col, name);
}

// ---- the print templates ----

void dlgDBStyle::LoadRptList(int id)
{
    // Emptied before the checks, so that the templates of the previous type do not stay on show
    // when the table name is invalid or the query fails.
    grdProp->SetRows(grdProp->FixedRows());
    const auto table = SqlName::From(mstrRptTable);
    if (!gDbSys || !table)
        return;
    if (auto rs = gDbSys->OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ObjID = ? ORDER BY OrderNo"), {*table}), {id}))
        mdlGridEx::LoadGridByRs(*grdProp, *rs, true, 0, true);
    // The toolbar works on the current row: the first one to start with.
    if (grdProp->Rows() > grdProp->FixedRows())
        grdProp->SetRow(grdProp->FixedRows());
}

// Runs the toolbar commands on the template grid. Keys are compared in lower case, some commands
// answer to two names, and an unknown key does nothing. A VbError is logged here and does not
// travel on into the event loop.
void dlgDBStyle::tbrTop_ButtonClick(const QString &key)
{
    if (!gDbSys || !SqlName::IsValid(mstrRptTable))
        return;
    const QString k = key.toLower();
    try {
        if (k == QLatin1String("add")) {
            if (mlngObjID != 0) {
                const int row = mdlSystem::GridFillFromTable(*grdProp, 6, *gDbSys, mstrRptTable, QStringLiteral("ObjID"), mlngObjID, 0);
                // A result below the first data row means there is no new row to select.
                if (row >= grdProp->FixedRows())
                    grdProp->SetRow(row);
            }
        } else if (k == QLatin1String("delete")) {
            mdlGridEx::GridDelFromDB(*grdProp, *gDbSys, mstrRptTable, false);
        } else if (k == QLatin1String("export") || k == QLatin1String("excel")) {
            mdlIO::ProcExport(this, *grdProp, windowTitle());
        } else if (k == QLatin1String("first") || k == QLatin1String("top")) {
            // The second argument picks the move: 4 to the top, 2 up, 3 down and 5 to the bottom.
            mdlGridEx::ProcGridMove(*grdProp, 4, true, gDbSys.get(), mstrRptTable);
        } else if (k == QLatin1String("up")) {
            mdlGridEx::ProcGridMove(*grdProp, 2, true, gDbSys.get(), mstrRptTable);
        } else if (k == QLatin1String("down")) {
            mdlGridEx::ProcGridMove(*grdProp, 3, true, gDbSys.get(), mstrRptTable);
        } else if (k == QLatin1String("last") || k == QLatin1String("bottom")) {
            mdlGridEx::ProcGridMove(*grdProp, 5, true, gDbSys.get(), mstrRptTable);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), key, e.Number, e.Text);
    }
}

// Puts the chosen template file into the type's folder and then stores its base name in the
// template row. The file comes first, so a row is not pointed at a template whose copy failed; if
// the update fails, the copied file stays and the cell keeps its old text.
void dlgDBStyle::grdProp_CellButtonClick(int row, int col)
{
    if (!gDbSys || row < grdProp->FixedRows() || cellKey(*grdProp, col).compare(QLatin1String("FileName"), Qt::CaseInsensitive) != 0)
        return;
    const QString chosen = mdlFile::ShowOpenDlg(QString(), QStringLiteral("tab"), false, gstrDftPathRpt);
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).completeBaseName();
    QString folder = gstrDftPathRpt;
    const int typeRow = currentDataRow(*grdPage);
    const int pathCol = grdPage->ColIndex(u"ParentPath");
    // Without a current type row or a ParentPath column this is empty, and the template goes
    // straight into the report folder.
    const QString sub = typeRow >= 0 && pathCol >= 0 ? grdPage->TextMatrix(typeRow, pathCol).trimmed() : QString();
    if (!sub.isEmpty()) {
        // The type's folder lies inside the report folder: no way up, no drive, no root.
        const QString unified = QString(sub).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Path parts are compared whole: "sales\2024" becomes "sales/2024" and passes, as does
        // "a..b", while "..\x", "C:\x" and "\x" are refused.
        if (unified.split(QLatin1Char('/')).contains(QStringLiteral("..")) || unified.contains(QLatin1Char(':'))
            || unified.startsWith(QLatin1Char('/'))) {
            ui::MsgBox(QStringLiteral("报表目录[") + sub + QStringLiteral("]必须位于报表文件夹之内！"), ui::vbExclamation);
            return;
        }
        folder = QDir(folder).filePath(unified);
    }
    // The templates of a type lie in its folder under the report folder, always as ".tab".
    const QString target = QDir(folder).filePath(name + QStringLiteral(".tab"));
    // A file picked from its own target place needs no copy. Going on would remove the target,
    // which is then also the source, before it could be copied.
    if (QDir::cleanPath(target) != QDir::cleanPath(chosen)) {
        if (!QDir().mkpath(folder)) {
            mdlFile::WriteErrLog(this, QStringLiteral("grdProp_CellButtonClick"), folder, 76, folder);
            return;
        }
        if (QFile::exists(target)) {
            if (ui::MsgBox(QStringLiteral("[") + folder + QStringLiteral("]路径下已经存在文件[") + name
                               + QStringLiteral("],新的文件将会替换原来的文件"),
                           ui::vbOKCancel | ui::vbInformation)
                != ui::vbOK)
                return;
            // QFile::copy does not overwrite an existing file, so the old one has to go first,
            // once the user has agreed.
            QFile::remove(target);
        }
        if (!QFile::copy(chosen, target)) {
            mdlFile::WriteErrLog(this, QStringLiteral("grdProp_CellButtonClick"), target, 76, chosen);
            return;
        }
    }
    const qint64 id = qint64(vb::Val(grdProp->TextMatrix(row, grdProp->ColIndex(u"ID"))));
    const auto table = SqlName::From(mstrRptTable);
    if (!table || !gDbSys->Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET FileName = ? WHERE ID = ?"), {*table}), {name, id})) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdProp_CellButtonClick"), name, VbErr::DbFailure, gDbSys->LastError());
        showFailure(gDbSys->LastError());
        return;
    }
    grdProp->SetTextMatrix(row, col, name);
}

// ---- entry-form styles ----

int dlgDBStyle::GenNewType(const QString &strTable, const QString &strType, QString *error)
{
    qint64 number = 0;
    // Zero stands for failure, and ProcAddDelGridType tests for it. strType is read as a number,
    // so text that does not begin with one gives base type 0.
    if (!gDbSys || !mdlDesign::AddStyle(*gDbSys, strTable, qint64(vb::Val(strType)), number, error))
        return 0;
    return int(number);
}

// Mode 0 adds a style to the group's base type; any other mode deletes the selected styles. Both
// work only in group mode and both need the two rights checked below.
void dlgDBStyle::ProcAddDelGridType(int mode)
{
    if (!gDbSys || !mblnGroupMode)
        return;
    if (mdlSystem::IsOperDenied(1249, 1) || mdlSystem::IsOperDenied(1073, 1)) {
        ui::MsgBox(QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"),
                   ui::vbExclamation);
        return;
    }
    FlexGrid &g = *grdPage;
    const int first = g.FixedRows();
    if (g.Rows() <= first)
        return;
    const int idCol = g.ColIndex(u"ID");
    const qint64 base = g.RowData(first).toLongLong();
    mdlGridEx::GridDispCache &layouts = mdlGridEx::gcolGridDisp();
    QString error;
    if (mode == 0) {
        const qint64 number = GenNewType(mstrListTable, QString::number(base), &error);
        if (number == 0) {
            mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelGridType"), QString::number(base), VbErr::DbFailure, error);
            ui::MsgBox(error, ui::vbExclamation);
            return;
        }
        // The new grid kind lays out grids at once, with the base kind's display options.
        auto disp = std::make_shared<clsGridDisp>();
        // If the base kind has no cached options, the new kind keeps the defaults of clsGridDisp.
        if (const auto from = layouts.value(mdlGridEx::GridDispKey(int(base)))) {
            disp->SetFixRows(from->GetFixRows());
            disp->SetWordWrap(from->GetWordWrap());
            disp->SetRowHeightMin(from->GetRowHeightMin());
        }
        layouts.insert(mdlGridEx::GridDispKey(int(number)), disp);
        const int row = g.Rows();
        g.SetRows(row + 1);
        // The new row starts as a copy of the base row, and then three cells are replaced. With
        // base 1200 and new number 1201 it ends with ParentID 1200, ID 1201 and GridType 1201.
        for (int c = g.FixedCols(); c < g.Cols(); ++c)
            g.SetTextMatrix(row, c, g.TextMatrix(first, c));
        for (const auto &[key, value] : {std::pair{u"ParentID", base}, std::pair{u"ID", number}, std::pair{u"GridType", number}})
            if (const int c = g.ColIndex(key); c >= 0)
                g.SetTextMatrix(row, c, QString::number(value));
        g.SetRowOutlineLevel(row, 1);
        g.SetRowData(row, number);
        // The row data must be set before the row becomes current, because
        // grdPage_AfterRowColChange takes mlngObjID from it.
        g.SetRow(row);
        g.ShowCell(row, 0);
        return;
    }
    const int current = currentDataRow(g);
    if (current < first)
        return;
    // The base type is not a style: a selection that takes it in is refused as a whole; the base
    // row alone does nothing.
    const int rowSel = g.RowSel() >= first ? g.RowSel() : current;
    // With the base in row 1, a selection from row 3 up to row 1 has minimum 1 and maximum 3, so
    // the message appears. Row 1 alone has maximum 1 and one selected row, so the method just
    // returns.
    if (g.IsSelected(first) || std::min(current, rowSel) <= first) {
        if (std::max(current, rowSel) > first || g.SelectedRows() > 1)
            ui::MsgBox(QStringLiteral("基本录入界面不能删除，请只选择录入界面样式！"), ui::vbExclamation);
        return;
    }
    QString question;
    QVector<int> rows;
    if (!mdlGridEx::ShowDelMsg(g, question, rows) || rows.isEmpty())
        return;
    // The rows to delete come from ShowDelMsg, not from the test above, so the base row is checked
    // for again in that list.
    if (rows.contains(first)) {
        ui::MsgBox(QStringLiteral("基本录入界面不能删除，请只选择录入界面样式！"), ui::vbExclamation);
        return;
    }
    // The last selected first, as the user listed them.
    std::reverse(rows.begin(), rows.end());
    // The IDs are collected while the row numbers still hold; the rows leave the grid only after
    // the database has let the styles go.
    QVector<qint64> styles;
    for (const int r : std::as_const(rows))
        styles << qint64(vb::Val(g.TextMatrix(r, idCol)));
    const QString groupTable =
        gDbSys->Scalar(SqlName::Fill(QStringLiteral("SELECT TableGroup FROM %1 WHERE ID = ?"), {SqlName::Checked(mstrListTable)}), {base})
            .toString();
    if (!mdlDesign::DeleteStyles(*gDbSys, mstrListTable, mstrFieldTable, mstrRptTable, styles, gDbData.get(), groupTable, base,
                                 &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelGridType"), {}, VbErr::DbFailure, error);
        showFailure(error);
        // The list is read again after a failure, so that the grid shows what the table holds.
        LoadTableList();
        return;
    }
    // The cached display options go with the styles; otherwise the shared cache would keep entries
    // for kinds that were deleted.
    for (const qint64 style : std::as_const(styles))
        layouts.remove(mdlGridEx::GridDispKey(int(style)));
    // Rows are removed from the bottom up, since each removal shifts the rows below it: taking out
    // row 3 first would turn row 5 into row 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int r : std::as_const(rows))
        g.RemoveItem(r);
    g.SetRow(first);
}
