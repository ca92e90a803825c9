// The entry side of the dictionary editor: editing cells of the entries grid and writing them
// back, the report-file and colour buttons, the toolbar, adding, moving and deleting entries.

#include "designers/dlg_type_set.h"


#include "grid/color_settings.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/text_utils.h"
#include "export/grid_export.h"
#include "designers/dictionary_store.h"
#include "fields/sys_combo_lists.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/tree_search.h"
#include "goods/stock_checks.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_delete.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "import/import_entry.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "users/data_scope.h"
#include "users/right_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isNumberType(int type)
{
    return type == flex::TypeInteger || type == flex::TypeLong || type == flex::TypeSingle || type == flex::TypeDouble
           || type == flex::TypeCurrency;
}

bool isWholeType(int type)
{
    return type == flex::TypeInteger || type == flex::TypeLong;
}

bool isCodedColumn(const QString &key)
{
    return key == QLatin1String("ChangeType") || key == QLatin1String("InOutType");
}

} // namespace

qint64 dlgTypeSet::rowID(int row) const
{
    const int col = grdPage->ColIndex(u"ID");
    if (col > 0 && !grdPage->TextMatrix(row, col).isEmpty())
        return qint64(vb::Val(grdPage->TextMatrix(row, col)));
    return grdPage->RowData(row).toLongLong();
}

bool dlgTypeSet::isWarehouses() const
{
    return mstrTableName.compare(QLatin1String("JXC_CK"), Qt::CaseInsensitive) == 0;
}

// Warehouses feed the bills' warehouse lists and the stock texts: they are read again at once.
void dlgTypeSet::afterEntriesChanged()
{
    if (!isWarehouses() || !gDbData)
        return;
    try {
        mdlMtl::InitCKInfo();
        mdlSystem::InitUserCKList();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("afterEntriesChanged"), mstrTableName, e.Number, e.Text);
    }
}

// ---- editing the grid ----

void dlgTypeSet::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    const QString field = grdPage->ColKey(col).toLower();
    if (field == QLatin1String("issys"))
        cancel = true;
    if (field == QLatin1String("forecolor") || field == QLatin1String("backcolor"))
        grdPage->SetComboList(QStringLiteral("..."));
    if (mlngReadMode == 1)
        cancel = true;
    mEditOld = grdPage->TextMatrix(row, col);
}

bool dlgTypeSet::writeCell(int row, int col, const QVariant &value, qint64 objID)
{
    if (!mDbAdo)
        return false;
    const QString field = grdPage->ColKey(col);
    const qint64 id = rowID(row);
    QString why;
    if (field == QLatin1String("Name") && mlngGridType == 12) {
        const QString initials = mdlString::GetPYCode(value.toString());
        why = mdlTypeSet::WriteName(*mDbAdo, mstrTableName, id, value.toString(), initials);
        if (why.isEmpty()) {
            if (const int sname = grdPage->ColIndex(u"SName"); sname > 0)
                grdPage->SetTextMatrix(row, sname, initials);
        }
    } else {
        why = mdlTypeSet::WriteCell(*mDbAdo, mstrTableName, field, value, id, objID);
    }
    if (!why.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPage_ValidateEdit"), mstrTableName + QLatin1Char('.') + field, 0, why);
        ui::MsgBox(QStringLiteral("保存失败，没有做任何修改：") + why, ui::vbExclamation);
        return false;
    }
    afterEntriesChanged();
    return true;
}

void dlgTypeSet::grdPage_ValidateEdit(int row, int col, bool &)
{
    if (mstrTableName.isEmpty())
        return;
    const QString typed = grdPage->EditText();
    if (typed == grdPage->TextMatrix(row, col))
        return;
    const QString field = grdPage->ColKey(col);
    if (isCodedColumn(field))
        return;
    QVariant value;
    const int type = grdPage->ColDataType(col);
    if (isNumberType(type)) {
        // The leading number of the text; nothing or no number at all is 0. A list's choice
        // arrives as its item's value.
        const double number = vb::Val(typed);
        const QString text = isWholeType(type) ? QString::number(qint64(number)) : QString::number(number, 'g', 15);
        value = isWholeType(type) ? QVariant(qint64(number)) : QVariant(number);
        grdPage->SetEditText(text);
        if (text == grdPage->TextMatrix(row, col))
            return;
    } else {
        value = typed;
    }
    if (!writeCell(row, col, value))
        grdPage->SetEditText(grdPage->TextMatrix(row, col)); // the cell keeps what is stored
}

void dlgTypeSet::grdPage_AfterEdit(int row, int col)
{
    const QString field = grdPage->ColKey(col);
    if (mstrTableName.isEmpty() || !isCodedColumn(field))
        return;
    const QString now = grdPage->TextMatrix(row, col);
    if (now == mEditOld)
        return;
    if (!writeCell(row, col, qint64(vb::Val(now)), dictionaryID()))
        grdPage->SetTextMatrix(row, col, mEditOld);
}

void dlgTypeSet::grdPage_CellButtonClick(int row, int col)
{
    if (mstrTableName.isEmpty())
        return;
    const QString field = grdPage->ColKey(col).toLower();
    try {
        if (field == QLatin1String("filename"))
            chooseReportFile(row, col);
        else if (field == QLatin1String("forecolor") || field == QLatin1String("backcolor"))
            pickColor(row, col);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPage_CellButtonClick"), field, e.Number, e.Text);
    }
}

void dlgTypeSet::chooseReportFile(int row, int col)
{
    const QString chosen = ui::GetOpenFile(QStringLiteral("打开"),
                                           QStringLiteral("报表文件(*.tab)|*.tab|报表文件(*.rpt)|*.rpt|所有文件(*.*)|*.*"),
                                           gstrDftPathRpt, QString(), QStringLiteral("tab"));
    // The templates of a dictionary live in a folder named after its group (or itself).
    const TreeNode *node = treeNavigate->SelectedItem();
    QString group = node ? (node->Parent() ? node->Parent()->Text() : node->Text()) : QString();
    group.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    if (group == QLatin1String("..") || group == QLatin1String("."))
        group.clear();
    const QString folder = QDir(gstrDftPathRpt).filePath(group);
    QDir().mkpath(folder);
    if (chosen.isEmpty())
        return;
    const QString base = QFileInfo(chosen).completeBaseName();
    const QString target = QDir(folder).filePath(base + QStringLiteral(".tab"));
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(chosen).absoluteFilePath()) {
        if (QFile::exists(target)) {
            ui::MsgBox(QLatin1Char('[') + folder + QStringLiteral("]路径下已经存在文件[") + base
                           + QStringLiteral("],新的文件将会替换原来的文件"),
                       ui::vbInformation);
            QFile::remove(target);
        }
        if (!QFile::copy(chosen, target)) {
            ui::MsgBox(QStringLiteral("复制报表文件失败：") + target, ui::vbExclamation);
            return;
        }
    }
    const QString old = grdPage->TextMatrix(row, col);
    grdPage->SetTextMatrix(row, col, base);
    if (!writeCell(row, col, base))
        grdPage->SetTextMatrix(row, col, old);
}

void dlgTypeSet::pickColor(int row, int col)
{
    const QString old = grdPage->TextMatrix(row, col);
    const QVariant oldFore = grdPage->Cell(flex::CellForeColor, row, col);
    const QVariant oldBack = grdPage->Cell(flex::CellBackColor, row, col);
    qint64 color = 0;
    // Cancel keeps the colour; any colour chosen, black included, is stored as chosen.
    if (!mdlColor::PickGridColor(*grdPage, row, col, color))
        return;
    grdPage->SetTextMatrix(row, col, QString::number(color));
    grdPage->SetCell(flex::CellForeColor, row, col, FlexGrid::FromOleColor(color));
    if (!writeCell(row, col, color)) {
        grdPage->SetTextMatrix(row, col, old);
        grdPage->SetCell(flex::CellForeColor, row, col, oldFore);
        grdPage->SetCell(flex::CellBackColor, row, col, oldBack);
        return;
    }
    // Lists coloured by this dictionary read its colours anew.
    mdlGridEx::ClearDicColorCache();
}

// ---- the toolbar ----

void dlgTypeSet::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    const bool tree = mlngGridShowTree == 1;
    try {
        if (k == QLatin1String("add"))
            tree ? WinCmdMsg(9) : ProcType(2);
        else if (k == QLatin1String("edit"))
            tree ? WinCmdMsg(13) : ProcType(3);
        else if (k == QLatin1String("delete"))
            tree ? WinCmdMsg(14) : ProcType(4);
        else if (k == QLatin1String("first") || k == QLatin1String("top"))
            tree ? WinCmdMsg(11) : moveRow(4);
        else if (k == QLatin1String("up"))
            tree ? WinCmdMsg(11) : moveRow(2);
        else if (k == QLatin1String("down"))
            tree ? WinCmdMsg(12) : moveRow(3);
        else if (k == QLatin1String("last") || k == QLatin1String("bottom"))
            tree ? WinCmdMsg(12) : moveRow(5);
        else if (k == QLatin1String("import"))
            ProcImport();
        else if ((k == QLatin1String("export") || k == QLatin1String("excel")) && !tree)
            ProcExport();
        else if (k == QLatin1String("left") && tree && gDbData)
            mdlIndex::IndexMove(*treeRight, *gDbData, 1);
        else if (k == QLatin1String("right") && tree && gDbData)
            mdlIndex::IndexMove(*treeRight, *gDbData, -1);
        else if (k == QLatin1String("ok")) {
            if (!tree)
                mstrNavIndex = mdlIndex::GetSelectNodeIndex(*treeNavigate);
            ModalResult = 1;
            hide();
        } else if (k == QLatin1String("select")) {
            ModalResult = 1;
            hide();
        } else if (k == QLatin1String("exit")) {
            if (!tree)
                mdlSystem::InitSysParms();
            close();
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), key, e.Number, e.Text);
    }
}

void dlgTypeSet::ProcImport()
{
    if (mlngReadMode == 1 || mstrCurKey.isEmpty())
        return;
    // Entries of a list dictionary belong to the dictionary's row; a tree dictionary takes rows
    // into its own table.
    if (mlngGridShowTree == 1)
        mdlIO::ProcImportPropEx(this, mlngGridType, mstrTableName);
    else
        mdlIO::ProcImportProp(this, int(dictionaryID()), mlngGridType, mstrTableGroup, mstrTableName, grdPage,
                              QStringLiteral("导入"));
}

void dlgTypeSet::ProcExport()
{
    // The entries as the grid shows them, under the dictionary's caption; the export right is
    // operation 7 of the window's command.
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
        return;
    mdlIO::ProcExport(this, *grdPage, windowTitle());
}

void dlgTypeSet::tbrTop_ButtonMenuClick(const QString &key)
{
    if (!gDbData)
        return;
    if (key == QLatin1String("Add"))
        IndexAddDlg(*treeRight, *gDbData, 0);
    else if (key == QLatin1String("AddChild"))
        IndexAddDlg(*treeRight, *gDbData, 1);
}

void dlgTypeSet::moveRow(int moveType)
{
    if (mstrTableName.isEmpty() || !mDbAdo || grdPage->Row() < grdPage->FixedRows())
        return;
    if (mlngMsgID > 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 3))
        return;
    Transaction trans(*mDbAdo);
    mdlGridEx::ProcGridMove(*grdPage, moveType, true, mDbAdo, mstrTableName);
    if (!trans.Commit()) {
        const QString why = mDbAdo->LastError();
        trans.Rollback();
        ui::MsgBox(QStringLiteral("保存顺序失败：") + why, ui::vbExclamation);
    }
}

// ---- adding and deleting ----

void dlgTypeSet::ProcType(int oper)
{
    if (mlngGridShowTree == 1) {
        ProcTypeEx(oper, 0);
        return;
    }
    try {
        if (mlngMsgID > 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, oper))
            return;
        if (mstrTableName.isEmpty() || !mDbAdo)
            return;
        if (oper == 2) {
            const bool linked = mdlTypeSet::IsDetailTable(mstrTableName) || mbTypeListMode;
            QString why;
            int row = -1;
            {
                Transaction trans(*mDbAdo);
                try {
                    row = mdlSystem::GridFillFromTable(*grdPage, 6, *mDbAdo, mstrTableName,
                                                       linked ? QStringLiteral("ObjID") : QString(),
                                                       linked ? QVariant(dictionaryID()) : QVariant(), 0);
                    const qint64 id = rowID(row);
                    if (!mDbAdo->Scalar(SqlName::Fill(QStringLiteral("Select ID From %1 Where ID = ?"), {SqlName::Checked(mstrTableName)}), {id}).isValid()
                        || !mdlGridEx::RefreshOrderNo(*grdPage, 0, 0, true, mDbAdo, mstrTableName) || !trans.Commit())
                        why = mDbAdo->LastError();
                } catch (const VbError &e) {
                    why = e.Text;
                }
                if (!why.isEmpty())
                    trans.Rollback();
            }
            if (!why.isEmpty()) {
                if (row >= grdPage->FixedRows() && row < grdPage->Rows())
                    grdPage->RemoveItem(row);
                ui::MsgBox(QStringLiteral("增加失败，没有做任何修改：") + why, ui::vbExclamation);
                return;
            }
            const int first = grdPage->ColIndex(isWarehouses() ? u"Name" : u"Code");
            grdPage->Select(row, first > 0 ? first : grdPage->FixedCols());
            afterEntriesChanged();
        } else if (oper == 4) {
            if (grdPage->Row() < grdPage->FixedRows() || IsNotCanDel(*grdPage, dictionaryID()))
                return;
            mdlGridEx::GridDelFromDB(*grdPage, *mDbAdo, mstrTableName, false, false, 0);
            afterEntriesChanged();
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcType"), QString::number(oper), e.Number, e.Text);
    }
}

void dlgTypeSet::ProcTypeEx(int oper, int lAddType)
{
    if (mdlSystem::IsOperDeniedMsg(1182, oper) || !mDbAdo)
        return;
    if (oper == 2)
        IndexAddDlg(*treeRight, *mDbAdo, lAddType);
    else if (oper == 4)
        mdlIndex::IndexDelete(*treeRight, *mDbAdo, QString(), true, true);
}

bool dlgTypeSet::IsNotCanDel(FlexGrid &grid, qint64 lCurTypeID)
{
    if (!mDbAdo)
        return false;
    // Every selected row is examined, not only the current one.
    QList<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        rows << grid.SelectedRow(i);
    if (rows.isEmpty() || !rows.contains(grid.Row()))
        rows << grid.Row();
    const int nameCol = grid.ColIndex(u"Name");
    for (const int row : rows) {
        if (row < grid.FixedRows() || nameCol <= 0)
            continue;
        const QString name = grid.TextMatrix(row, nameCol);
        QString why;
        if (lCurTypeID == 86 && !mbTypeListMode)
            why = mdlTypeSet::KeeperRefusal(*mDbAdo, name);
        else if (isWarehouses() && !name.isEmpty()) {
            if (const QString use = mdlTypeSet::WarehouseUse(*mDbAdo, name); !use.isEmpty())
                why = mdlTypeSet::WarehouseUsedText(name, use);
        }
        if (!why.isEmpty()) {
            ui::MsgBox(why, ui::vbExclamation);
            return true;
        }
    }
    return false;
}
