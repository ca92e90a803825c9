// The dictionary side of the dictionary editor: the navigation tree, a dictionary's definition,
// loading its entries into the grid or the right tree, and switching it between flat and tree.

#include "designers/dlg_type_set.h"

#include "core/error_log.h"
#include "core/soft_parm.h"
#include "designers/dictionary_store.h"
#include "fields/trees/group_trees.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_sort.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

qint64 dlgTypeSet::dictionaryID() const
{
    return mdlIndex::KeyID(mstrCurKey);
}

void dlgTypeSet::loadNavigation()
{
    treeNavigate->Clear();
    treeNavigate->Tag = mstrTableGroup;
    DbTool *db = mDbAdo;
    // Without the navigation the tree holds only the one dictionary shown.
    if (!db || (!mbShowNav && !mbReportIndex))
        return;
    QString index;
    if (mbReportIndex)
        index = gstrRptStrIndex;
    else if (mbShowNav)
        index = gstrStrIndex;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeNavigate, *db, nullptr, 0, showCode, index);
    if (mbShowNav)
        mdlIndex::ExpandNode(*treeNavigate);
    if (mbReportIndex)
        openPathTo(mstrCurKey);
}

void dlgTypeSet::openPathTo(const QString &key)
{
    // A report deeper than the expanded groups: the groups above it open top down, so that the
    // window can select it.
    if (key.isEmpty() || treeNavigate->Node(key) || !mDbAdo)
        return;
    const auto table = SqlName::From(mstrTableGroup);
    if (!table)
        return;
    QList<qint64> path;
    qint64 id = mdlIndex::KeyID(key);
    for (int depth = 0; id > 0 && depth < 32 && !path.contains(id); ++depth) {
        path.prepend(id);
        const QVariant parent = mDbAdo->Scalar(SqlName::Fill(QStringLiteral("Select ParentID From %1 Where ID = ?"), {*table}), {id});
        if (!parent.isValid())
            return;
        id = parent.toLongLong();
    }
    for (const qint64 step : std::as_const(path)) {
        TreeNode *node = treeNavigate->Node(QString::number(step) + QLatin1Char('K'));
        if (!node)
            return;
        if (step != path.last())
            node->SetExpanded(true);
    }
}

void dlgTypeSet::treeNavigate_Expand(TreeNode *node)
{
    if (!mDbAdo || !node)
        return;
    bool showCode = mlngShowCode != 0;
    mdlIndex::LoadIndex(*treeNavigate, *mDbAdo, node, 0, showCode, QString());
}

void dlgTypeSet::treeNavigate_NodeClick(TreeNode *node)
{
    if (!node || !mDbAdo)
        return;
    try {
        const int oldGridType = mlngGridType;
        mstrCurKey = node->Key();
        SetToolbarByTree(dictionaryID());
        QString caption;
        if (mbTypeListMode) {
            caption = mstrTypeName + QLatin1Char('[') + node->Text() + QLatin1Char(']');
            mstrCondition.clear();
        } else {
            caption = node->Text();
            grdPage->SetRows(grdPage->FixedRows());
            // The definition is read on every load: a grid kind per node is not kept.
            if (mbColWidthChanged && oldGridType > 0) {
                mdlGridEx::SaveGridColWidth(*grdPage, oldGridType);
                mbColWidthChanged = false;
            }
            LoadTypeListInfo(dictionaryID());
        }
        loadEntries(caption);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("treeNavigate_NodeClick"), QStringLiteral("ndParent"), e.Number, e.Text);
    }
}

void dlgTypeSet::loadEntries(const QString &caption)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("类别维护") : caption);
    if (mlngGridShowTree != 0) {
        grdPage->hide();
        treeRight->show();
        loadRightTree();
        return;
    }
    treeRight->hide();
    grdPage->show();
    QVariantList params;
    const QString sql = mdlTypeSet::EntriesQuery(mstrTableName, mstrCondition, dictionaryID(), params, mbTypeListMode);
    if (sql.isEmpty())
        return;
    mdlGridEx::LoadGridBySQL(*grdPage, *mDbAdo, sql, params);
    const auto list = [&](const char *key, const char *items) {
        const int col = grdPage->ColIndex(QString::fromLatin1(key));
        if (col > 0)
            grdPage->SetColComboList(col, QString::fromUtf8(items));
    };
    list("ChangeType", "|#0;借入借出|#1;还入还出");
    list("InOutType", "|#1;入库类|#-1;出库类");
    list("FileName", "...");
    mdlGridEx::InitGridComboList(*grdPage, mlngGridType);
    paintColorColumns();
}

void dlgTypeSet::paintColorColumns()
{
    for (const char *key : {"BackColor", "ForeColor"}) {
        const int col = grdPage->ColIndex(QString::fromLatin1(key));
        if (col <= 0)
            continue;
        for (int row = grdPage->FixedRows(); row < grdPage->Rows(); ++row) {
            const QString text = grdPage->TextMatrix(row, col);
            const QColor color = text.trimmed().isEmpty() ? QColor() : FlexGrid::FromOleColor(qint64(vb::Val(text)));
            grdPage->SetCell(flex::CellForeColor, row, col, color);
            grdPage->SetCell(flex::CellBackColor, row, col, color);
        }
    }
}

namespace {

// The right tree's condition: a detail table lists the entries of the dictionary (its ID bound);
// another table takes the condition written in its type-list definition, as stored.
SqlCondition rightTreeCondition(bool detail, qint64 dictionary, const QString &stored)
{
    SqlCondition condition;
    if (detail) {
        condition.Add(QStringLiteral("objid = ?"), {dictionary});
        return condition;
    }
    if (const QString text = SqlCondition::WithoutLeadingAnd(stored); !text.isEmpty())
        condition.Add(text);
    return condition;
}

} // namespace

void dlgTypeSet::loadRightTree()
{
    treeRight->Clear();
    treeRight->Tag = mstrTableName;
    if (mstrTableName.isEmpty())
        return;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeRight, *mDbAdo, nullptr, 0, showCode, QString(),
                        rightTreeCondition(mdlTypeSet::IsDetailTable(mstrTableName), dictionaryID(), mstrCondition));
}

void dlgTypeSet::treeRight_Expand(TreeNode *node)
{
    if (!mDbAdo || !node || mstrTableName.isEmpty())
        return;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeRight, *mDbAdo, node, 0, showCode, QString(),
                        rightTreeCondition(mdlTypeSet::IsDetailTable(mstrTableName), dictionaryID(), mstrCondition));
}

void dlgTypeSet::LoadTypeListInfo(qint64 id)
{
    if (!mDbAdo)
        return;
    const mdlTypeSet::TypeListInfo info = mdlTypeSet::ReadTypeListInfo(*mDbAdo, id);
    if (info.Found) {
        mstrTypeName = info.TypeName;
        mstrTableName = info.TableName;
        mstrCondition = info.Condition;
        mlngGridType = info.GridType;
    }
    if (mlngGridType == 0)
        mlngGridType = 12;
    mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, 0);
    if (mstrTableName.isEmpty() && !info.Found)
        mstrTableName = QStringLiteral("Pub_TypeDetail");
}

void dlgTypeSet::SetToolbarByTree(qint64 id)
{
    // The items of a TypeList row are always a list: its navigation nodes are no dictionaries.
    if (mDbAdo && !mbTypeListMode) {
        bool failed = false;
        const int tree = mdlTypeSet::ReadIsTree(*mDbAdo, id, &failed);
        if (failed)
            mlngGridShowTree = 0;
        else if (tree < 0)
            return;
        else
            mlngGridShowTree = tree;
    }
    const bool isTree = mlngGridShowTree == 1;
    const bool writable = mlngReadMode != 1;
    setButtonVisible(QStringLiteral("Edit"), isTree && writable);
    for (const char *key : {"Top", "Bottom"})
        setButtonVisible(QString::fromLatin1(key), !isTree);
    // Entries come in through the import dialog; a flat list goes out through the export wizard.
    // The import writes into the account set; the items of a TypeList row live in the system
    // database, so they take no import.
    setButtonVisible(QStringLiteral("Import"), writable && !mbTypeListMode);
    setButtonVisible(QStringLiteral("Export"), !isTree);
    for (const char *key : {"Left", "Right"})
        setButtonVisible(QString::fromLatin1(key), isTree);
    const QList<QAction *> items = mAddMenu->actions();
    items.at(0)->setVisible(false);
    items.at(1)->setVisible(isTree);
    Button(QStringLiteral("Add"))->setMenu(isTree ? mAddMenu : nullptr);
    if (mAddButton)
        mAddButton->setPopupMode(isTree ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    if (isTree)
        treeRight->Clear();
}

void dlgTypeSet::ProcSetTree(int tree)
{
    if (!mDbAdo)
        return;
    const QString why = mdlTypeSet::SetTreeMode(*mDbAdo, dictionaryID(), tree);
    if (!why.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcSetTree"), mstrCurKey, 0, why);
        ui::MsgBox(QStringLiteral("设置失败：") + why, ui::vbExclamation);
        return;
    }
    SetGridShowTree(tree);
    // Shown at once: the toolbar and the entries follow the new form.
    if (TreeNode *node = treeNavigate->Node(mstrCurKey))
        treeNavigate_NodeClick(node);
}
