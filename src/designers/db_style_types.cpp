// The style designer's type list (the types of one category, edited in place) and the print
// templates of the selected type.

#include "designers/dlg_db_style.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "grid/grid_delete.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

void dlgDBStyle::LoadTableList()
{
    ui::WaitCursor wait;
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbSys)
        return;
    QString sql = QStringLiteral("SELECT * FROM ") + mstrListTable;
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
    static const char16_t *const kCells[] = {u"ID",       u"ParentID",  u"GridType", u"tblName",     u"Caption",
                                             u"ParentPath", u"Rows",    u"Cols",     u"RowHeight",   u"ColWidth",
                                             u"lblWidth", u"AutoCode",  u"DateField", u"PreCode",    u"Format",
                                             u"RptFileName", u"SpaceColWidth", u"SpaceRowHeight"};
    int current = -1;
    mbFilling = true;
    for (bool more = rs->MoveFirst() && !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
        const int row = grdPage->Rows();
        grdPage->SetRows(row + 1);
        const qint64 id = qint64(vb::Val(rs->Text(QStringLiteral("ID"))));
        grdPage->SetRowData(row, id);
        for (const char16_t *key : kCells) {
            const QString column = QString::fromUtf16(key);
            const int col = grdPage->ColIndex(column);
            if (col >= 0 && rs->HasField(column))
                grdPage->SetTextMatrix(row, col, rs->Text(column));
        }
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
        LoadFieldCmbList(mlngFieldGridType);
        LoadFieldGrid(mlngObjID);
        LoadRptList(mlngObjID);
    }
}

void dlgDBStyle::grdPage_AfterRowColChange(int oldRow, int newRow)
{
    if (mbFilling || newRow == oldRow)
        return;
    if (newRow >= grdPage->FixedRows() && newRow < grdPage->Rows()) {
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

void dlgDBStyle::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    // Choosing a group's entry form changes no definition.
    const QString key = cellKey(*grdPage, col);
    if (mblnGroupMode || row < grdPage->FixedRows() || mdlDesign::KindOfTypeColumn(key) == mdlDesign::TypeColumn::Locked) {
        cancel = true;
        return;
    }
    if (key.compare(QLatin1String("RptFileName"), Qt::CaseInsensitive) == 0)
        grdPage->SetColComboList(col, QStringLiteral("..."));
}

void dlgDBStyle::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(cancel);
    if (!gDbSys || row < grdPage->FixedRows())
        return;
    mlngObjID = grdPage->RowData(row).toInt();
    const QString key = cellKey(*grdPage, col);
    QString error;
    if (mdlDesign::WriteTypeCell(*gDbSys, mstrListTable, mlngObjID, key, grdPage->EditText(), &error))
        return;
    // Nothing was stored, so the cell shows what is.
    mdlFile::WriteErrLog(this, QStringLiteral("grdPage_ValidateEdit"), key, VbErr::DbFailure, error);
    grdPage->SetEditText(grdPage->TextMatrix(row, col));
    showFailure(error);
}

void dlgDBStyle::grdPage_CellButtonClick(int row, int col)
{
    if (!gDbSys || row < grdPage->FixedRows()
        || cellKey(*grdPage, col).compare(QLatin1String("RptFileName"), Qt::CaseInsensitive) != 0)
        return;
    const QString path = mdlFile::ShowOpenDlg(QString(), QStringLiteral("tab"), false, gstrDftPathRpt);
    mlngObjID = grdPage->RowData(row).toInt();
    const QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty())
        return;
    QString error;
    if (!mdlDesign::WriteTypeCell(*gDbSys, mstrListTable, mlngObjID, QStringLiteral("RptFileName"), name, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPage_CellButtonClick"), path, VbErr::DbFailure, error);
        showFailure(error);
        return;
    }
    grdPage->SetTextMatrix(row, col, name);
}

// ---- the print templates ----

void dlgDBStyle::LoadRptList(int id)
{
    grdProp->SetRows(grdProp->FixedRows());
    if (!gDbSys || mstrRptTable.isEmpty() || !SqlTypes::IsIdentifier(mstrRptTable))
        return;
    if (auto rs = gDbSys->OpenReadOnly(QStringLiteral("SELECT * FROM ") + mstrRptTable + QStringLiteral(" WHERE ObjID = ? ORDER BY OrderNo"), {id}))
        mdlGridEx::LoadGridByRs(*grdProp, *rs, true, 0, true);
    // The toolbar works on the current row: the first one to start with.
    if (grdProp->Rows() > grdProp->FixedRows())
        grdProp->SetRow(grdProp->FixedRows());
}

void dlgDBStyle::tbrTop_ButtonClick(const QString &key)
{
    if (!gDbSys || !SqlTypes::IsIdentifier(mstrRptTable))
        return;
    const QString k = key.toLower();
    try {
        if (k == QLatin1String("add")) {
            if (mlngObjID != 0) {
                const int row = mdlSystem::GridFillFromTable(*grdProp, 6, *gDbSys, mstrRptTable, QStringLiteral("ObjID"), mlngObjID, 0);
                if (row >= grdProp->FixedRows())
                    grdProp->SetRow(row);
            }
        } else if (k == QLatin1String("delete")) {
            mdlGridEx::GridDelFromDB(*grdProp, *gDbSys, mstrRptTable, false);
        } else if (k == QLatin1String("first") || k == QLatin1String("top")) {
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
    if (typeRow >= 0 && pathCol >= 0 && !grdPage->TextMatrix(typeRow, pathCol).isEmpty())
        folder = QDir(folder).filePath(grdPage->TextMatrix(typeRow, pathCol));
    // The templates of a type lie in its folder under the report folder, always as ".tab".
    const QString target = QDir(folder).filePath(name + QStringLiteral(".tab"));
    if (QDir::cleanPath(target) != QDir::cleanPath(chosen)) {
        if (!QDir().mkpath(folder)) {
            mdlFile::WriteErrLog(this, QStringLiteral("grdProp_CellButtonClick"), folder, 76, folder);
            return;
        }
        if (QFile::exists(target)) {
            ui::MsgBox(QStringLiteral("[") + folder + QStringLiteral("]路径下已经存在文件[") + name
                           + QStringLiteral("],新的文件将会替换原来的文件"),
                       ui::vbInformation);
            QFile::remove(target);
        }
        if (!QFile::copy(chosen, target)) {
            mdlFile::WriteErrLog(this, QStringLiteral("grdProp_CellButtonClick"), target, 76, chosen);
            return;
        }
    }
    const qint64 id = qint64(vb::Val(grdProp->TextMatrix(row, grdProp->ColIndex(u"ID"))));
    if (!gDbSys->Execute(QStringLiteral("UPDATE ") + mstrRptTable + QStringLiteral(" SET FileName = ? WHERE ID = ?"), {name, id})) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdProp_CellButtonClick"), name, VbErr::DbFailure, gDbSys->LastError());
        showFailure(gDbSys->LastError());
        return;
    }
    grdProp->SetTextMatrix(row, col, name);
}
