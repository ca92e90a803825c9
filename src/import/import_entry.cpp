/*
 * Opens the import dialog for its different targets and copies whole tables in from a chosen
 * SQLite file. The openers share one path: get the single dialog, creating it if needed, set it up
 * for the target, then show it, so a dialog that is already open changes target in place. The
 * table copy does without the dialog and goes from file choice through checks, a log entry and a
 * possible question to one transaction. The registration at the end ties these functions to the
 * commands of the list windows.
 */
#include "import/import_entry.h"

#include "users/login_records.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "export/copy_table.h"
#include "export/grid_export.h"
#include "import/dlg_imp_data.h"
#include "shell/list_window.h"
#include "shell/list_services.h"
#include "users/cls_prop.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

namespace mdlIO {

namespace {

// The QPointer turns null by itself when the dialog is destroyed, for instance along with its
// owner, so the next request builds a new dialog instead of using a dangling pointer.
QPointer<dlgImpData> &Loaded()
{
    static QPointer<dlgImpData> dialog;
    return dialog;
}

dlgImpData *Dialog(QWidget *frmP)
{
    if (!Loaded()) {
        // The owner is the window one level above the caller's, if there is one: a request from a
        // dialog over the main window makes the main window the owner, so the import dialog is not
        // destroyed with the caller. An existing dialog keeps its first owner, whatever frmP is.
        QWidget *owner = frmP ? frmP->window() : nullptr;
        if (owner && owner->parentWidget())
            owner = owner->parentWidget()->window();
        Loaded() = new dlgImpData(owner);
    }
    return Loaded();
}

dlgImpData *Show(dlgImpData *dialog)
{
    // Another modal window blocks input to modeless ones, so the dialog must be modal to be usable
    // above it. The flag is set before show() because Qt does not apply it to a visible window.
    // Either way show() returns at once, without waiting for the user.
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != dialog) {
        dialog->setModal(true);
        dialog->show();
    } else {
        dialog->show();
    }
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace

dlgImpData *OpenImportDialog()
{
    return Loaded();
}

dlgImpData *ProcImport(QWidget *frmP, int lngParentID, int lngGridType, const QString &strTableGroup,
                       const QString &strTable, FlexGrid *grid, const QString &strCaption)
{
    dlgImpData *d = Dialog(frmP);
    d->Init(frmP, lngParentID, lngGridType, strTableGroup, strTable, grid, strCaption, 0);
    return Show(d);
}

dlgImpData *ProcImportProp(QWidget *frmP, int lngParentID, int lngGridType, const QString &strTableGroup,
                           const QString &strTable, FlexGrid *grid, const QString &strCaption)
{
    dlgImpData *d = Dialog(frmP);
    d->Init(frmP, lngParentID, lngGridType, strTableGroup, strTable, grid, strCaption, 2);
    return Show(d);
}

dlgImpData *ProcImportPropEx(QWidget *frmP, int lngGridType, const QString &strTable)
{
    dlgImpData *d = Dialog(frmP);
    d->InitTree(frmP, lngGridType, strTable);
    return Show(d);
}

dlgImpData *GridImportMtl(QWidget *frmP, FlexGrid *grid, int lngGridType, const QString &strTable, int lObjID,
                          std::function<void(const LineBatches &rows, bool byCode, int insertMode, bool checkDup)> take)
{
    dlgImpData *d = Dialog(frmP);
    d->InitEx(frmP, grid, lngGridType, strTable, lObjID, QString());
    // Passed on even when `take` is empty, since the reused dialog may have been given a function
    // by an earlier caller.
    d->SetLineImport(std::move(take));
    return Show(d);
}

void ProcImportTable(const QString &tableGroup, const QString &table, const QString &propTables)
{
    const QString path = ui::GetOpenFile(QStringLiteral("Access数据库"),
                                         QStringLiteral("数据库文件(*.mdb;*.sys)|*.mdb;*.sys|所有文件(*.*)|*.*"), gstrDftPathWork);
    if (path.isEmpty() || !gDbData)
        return;
    QFile file(path);
    // The content decides, not the file extension: an SQLite file begins with these 15 characters
    // and a zero byte. The explicit length of 16 keeps that zero in the comparison, and a shorter
    // file fails it.
    const bool isDatabase = file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
    file.close();
    DbTool source;
    source.DBType = DbTool::SQLite;
    source.Source = path;
    if (!isDatabase || !source.Open() || !source.HasTable(table)) {
        ui::MsgBox(QStringLiteral("不是有效的mdb文件，无法导入！"), ui::vbOKOnly);
        return;
    }
    // Logged ahead of the question below, so an import that the user then declines has its entry
    // too.
    mdlJxc::AddLogInfoEx(QStringLiteral("ProcImportTable"), QStringLiteral("导入操作"),
                         QStringLiteral("导入") + tableGroup + QLatin1Char('|') + table, 0);
    if (!tableGroup.isEmpty()
        && ui::MsgBox(QStringLiteral("此次导入操作将删除现有的左边分组信息和主表信息,操作是不可逆的，建议先备份数据库之后再执行此操作,单击确定开始导入！"),
                      ui::vbQuestion | ui::vbOKCancel)
               != ui::vbOK)
        return;
    QString error;
    ui::WaitCursor wait;
    // The group table and the main table land together or not at all.
    Transaction trans(*gDbData);
    // The chain stops at the first failure, so the main table is not tried once the group table
    // has failed, and `error` keeps the text of the step that failed.
    const bool copied = trans.IsActive()
                        && (tableGroup.isEmpty() || CopyTable(CopyAppend, source, *gDbData, tableGroup, {}, &error))
                        && CopyTable(CopyAppend, source, *gDbData, table, propTables, &error);
    if (!copied || !trans.Commit()) {
        // A failed start or commit leaves `error` empty, so the database's own message is shown
        // instead.
        ui::MsgBox(error.isEmpty() ? gDbData->LastError() : error, ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("导入完成！"), ui::vbInformation);
}

} // namespace mdlIO

void RegisterImportExport()
{
    mdlList::ListServices &s = mdlList::Services();
    // The services capture nothing and ask the list at each call, so one registration serves every
    // list window with its current tables and selection.
    s.ProcExport = [](ListWindow &list, bool chosenColumns) {
        if (chosenColumns) {
            mdlIO::ProcExportEx(list.Widget(), *list.MainGrid(), list.Widget()->windowTitle());
            return;
        }
        const mdlIO::ExportTables tables{list.GetTableGroup(), list.GetTableName(), list.GetTablePropList()};
        mdlIO::ProcExport(list.Widget(), *list.MainGrid(), list.Widget()->windowTitle(), &tables);
    };
    s.ProcImport = [](ListWindow &list) {
        // A negative group index, meaning no group, is passed as parent 0.
        mdlIO::ProcImport(list.Widget(), list.mCurGroupIndex < 0 ? 0 : list.mCurGroupIndex, list.GetGridTye(), list.GetTableGroup(),
                          list.GetTableName(), list.MainGrid(), list.Widget()->windowTitle());
    };
    s.ProcExportGrid = [](ListWindow &list, FlexGrid &grid, const QString &caption) { mdlIO::ProcExportEx(list.Widget(), grid, caption); };
    s.ProcImportProp = [](ListWindow &list, const clsProp &prop) {
        // The list's own table goes in the group position and the property's table is the target,
        // so the current record becomes the owner of the imported rows.
        mdlIO::ProcImportProp(list.Widget(), list.mlngCurObjID > 0 ? list.mlngCurObjID : 0, prop.GridType, list.GetTableName(),
                              prop.TableName, list.MainGrid(), prop.TabCaption);
    };
    s.ProcImportTable = [](ListWindow &list, bool withGroup) {
        // Without the group, the empty name skips both the group copy and the question in
        // ProcImportTable.
        mdlIO::ProcImportTable(withGroup ? list.GetTableGroup() : QString(), list.GetTableName(), list.GetTablePropList());
    };
}
