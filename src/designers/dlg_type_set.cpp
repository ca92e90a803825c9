/*
 * Maintains dictionaries, with a navigation tree on the left and the entries in a grid or a second
 * tree on the right. A caller prepares the window with Init or InitEx, adds options such as
 * SetMsgID, SetParm, SetReadMode or SetParentInfo, and then shows it; loading waits for the show
 * so that Form_Load sees the complete set-up. Menu choices are turned into numbers that WinCmdMsg
 * carries out. Closing runs Form_Unload, which stores the layout and refreshes lists built from
 * the entries, whereas accepting a choice only hides the window with ModalResult 1.
 */
#include "designers/dlg_type_set.h"

#include "core/error_log.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "designers/dictionary_store.h"
#include "fields/member_grades.h"
#include "fields/sys_combo_lists.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "fields/trees/tree_search.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/perm_target.h"
#include "shell/shell_services.h"
#include "users/right_check.h"
#include "users/users_globals.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The toolbar, in order: key and caption.
const std::pair<const char *, const char *> kButtons[]{
    {"Add", "增加"},   {"Edit", "修改"},   {"Delete", "删除"},         {"Import", "导入"},  {"Export", "导出"},
    {"Top", "顶部"},   {"Left", "向左"},   {"Right", "向右"},          {"Up", "向上"},      {"Down", "向下"},
    {"Bottom", "底部"}, {"Save", "保存"},  {"PrintPreview", "打印"},   {"Cancel", "取消"},  {"Set", "设置"},
    {"OK", "确定"},    {"Select", "选择"}, {"Exit", "退出"}};

} // namespace

dlgTypeSet::dlgTypeSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgTypeSet"));
    setWindowTitle(QStringLiteral("类别维护"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 480);

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const auto &[key, caption] : kButtons) {
        QAction *action = tbrTop->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        action->setObjectName(k);
        // Buttons are filed under the lower-case key, so "PrintPreview" is stored as
        // "printpreview", while the click handler receives the spelling from kButtons.
        mButtons.insert(k.toLower(), action);
        connect(action, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
    }
    Button(QStringLiteral("Export"))->setToolTip(QStringLiteral("导出到Excel"));
    // The drop-down of Add: a node beside the selected one, or under it.
    mAddMenu = new QMenu(this);
    for (const auto &[key, caption] : {std::pair{"Add", "增加同级"}, std::pair{"AddChild", "增加下级"}}) {
        QAction *item = mAddMenu->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        item->setObjectName(k);
        connect(item, &QAction::triggered, this, [this, k] { tbrTop_ButtonMenuClick(k); });
    }
    mAddButton = qobject_cast<QToolButton *>(tbrTop->widgetForAction(Button(QStringLiteral("Add"))));
    // These start hidden. Form_Load brings back "OK" when the navigation has check boxes, and
    // decides there about "Select" as well.
    for (const char *key : {"Save", "PrintPreview", "Cancel", "Set", "OK"})
        setButtonVisible(QString::fromLatin1(key), false);
    mdlSystem::InitDlgIcons(tbrTop);

    treeNavigate = new TreeView(this);
    treeNavigate->setObjectName(QStringLiteral("treeNavigate"));
    treeNavigate->setHeaderHidden(true);
    treeNavigate->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeNavigate, &TreeView::NodeClick, this, &dlgTypeSet::treeNavigate_NodeClick);
    connect(treeNavigate, &TreeView::Expand, this, &dlgTypeSet::treeNavigate_Expand);
    // The number tells ShowPopupMenu which control was clicked: 0 is the grid, 2 the navigation
    // tree and 3 the right-hand tree.
    connect(treeNavigate, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(2); });

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgTypeSet::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgTypeSet::grdPage_ValidateEdit);
    connect(grdPage, &FlexGrid::AfterEdit, this, &dlgTypeSet::grdPage_AfterEdit);
    connect(grdPage, &FlexGrid::CellButtonClick, this, &dlgTypeSet::grdPage_CellButtonClick);
    // Records that the user changed a width, so that Form_Unload does not write column widths
    // nobody touched.
    connect(grdPage, &FlexGrid::AfterUserResize, this, [this](int, int) { mbColWidthChanged = true; });
    // A double click accepts the row only in pick mode and only on a data row; header rows lie
    // below FixedRows() and are ignored.
    connect(grdPage, &FlexGrid::DblClick, this, [this] {
        if (mbPickMode && grdPage->Row() >= grdPage->FixedRows())
            WinCmdMsg(7);
    });
    connect(grdPage, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(0); });

    treeRight = new TreeView(this);
    treeRight->setObjectName(QStringLiteral("treeRight"));
    treeRight->setHeaderHidden(true);
    treeRight->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeRight, &TreeView::Expand, this, &dlgTypeSet::treeRight_Expand);
    connect(treeRight, &TreeView::DblClick, this, &dlgTypeSet::treeRight_DblClick);
    connect(treeRight, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(3); });
    // The right-hand tree shares its pane with grdPage and starts hidden, leaving the grid the
    // whole space.
    treeRight->hide();

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(grdPage);
    rightLayout->addWidget(treeRight);

    elcMain = new QSplitter(Qt::Horizontal, this);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    elcMain->addWidget(treeNavigate);
    elcMain->addWidget(right);
    elcMain->setStretchFactor(1, 1);
    elcMain->setSizes({200, 560});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tbrTop);
    layout->addWidget(elcMain, 1);
}

dlgTypeSet::~dlgTypeSet() = default;

dlgTypeSet::RecordAddDialog &dlgTypeSet::addDialog()
{
    // One dialog hook shared by all windows of this class. A local static is created on first use,
    // so SetRecordAddDialog may be called early in start-up whatever the order in which other
    // statics are built.
    static RecordAddDialog dialog;
    return dialog;
}

void dlgTypeSet::SetRecordAddDialog(RecordAddDialog dialog)
{
    addDialog() = std::move(dialog);
}

// ---- set-up ----

void dlgTypeSet::Init(const QString &strKey, DbTool *db, const QString &strTableName, bool bShowNav)
{
    // An empty key reopens the dictionary remembered under "ObjID", which Form_Unload writes on
    // closing.
    mstrCurKey = strKey.isEmpty() ? mdlReg::GetRegSetting(QStringLiteral("ObjID"), QString()).toString() : strKey;
    mbShowNav = bShowNav;
    mstrTableName = strTableName;
    mstrCondition.clear();
    mstrTableGroup = QStringLiteral("Pub_TypeList");
    // Without a database from the caller the data database is used. The pointer is not owned and
    // may still be null, which Form_Load checks.
    mDbAdo = db ? db : gDbData.get();
    // The two mode flags are reset because InitEx may have set them on the same window earlier.
    // Pick mode, read mode and the message number are not touched here, so a reused window keeps
    // them.
    mbTypeListMode = false;
    mbReportIndex = false;
    ModalResult = 2;
    reloadWhenShown();
}

// Makes the next display load afresh. For a hidden window clearing mLoaded is enough, because
// showEvent then calls Form_Load.
void dlgTypeSet::reloadWhenShown()
{
    mLoaded = false;
    // A window already on screen is shown again without a show event: it loads once the caller
    // has made the rest of its set-up calls.
    if (isVisible()) {
        // The flag is tested again when the queued call runs: after two set-up calls in a row two
        // calls are waiting, the first loads and the second finds mLoaded set. With this as the
        // context object, a call still waiting is dropped if the window is destroyed.
        QMetaObject::invokeMethod(this, [this] {
            if (!mLoaded) {
                mLoaded = true;
                Form_Load();
            }
        }, Qt::QueuedConnection);
    }
}

// A number above 0 adds a second rights check in Form_Load: denial of part 1 refuses the window,
// denial of part 3 only makes the grid read-only. With 0 neither check is made.
void dlgTypeSet::SetMsgID(int lMsgID)
{
    mlngMsgID = lMsgID;
}

// With bShowCheck the navigation gets check boxes, ticked at loading from strNavIndex, and the
// "OK" button appears. It has to be called before Form_Load runs, which is the only reader of
// bShowCheck here.
void dlgTypeSet::SetParm(bool bShowCheck, const QString &strNavIndex)
{
    mbShowCheck = bShowCheck;
    mstrNavIndex = strNavIndex;
    ModalResult = 2;
}

void dlgTypeSet::SetReadMode()
{
    // Form_Load turns this into a grid without editing and hides "Add", "Edit" and "Delete", so it
    // must be set before the window loads.
    mlngReadMode = 1;
}

// Sets the window up from a row of TypeList in the system database instead of from a dictionary
// key. Without that database or without the row it returns early, and the names, grid type and
// mode flags stay as they were.
void dlgTypeSet::InitEx(int lTypeID, const QString &strCu)
{
    mDbAdo = gDbSys.get();
    // Safe to request this early, because on a visible window the load is only queued and runs
    // after the rest of this method.
    reloadWhenShown();
    if (!gDbSys)
        return;
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From TypeList Where ID = ?"), {lTypeID});
    if (!rs || rs->IsEOF())
        return;
    mstrTypeName = rs->Text(QStringLiteral("Name"));
    mstrTableName = rs->Text(QStringLiteral("TableName"));
    mstrTableGroup = rs->Text(QStringLiteral("TableGroup"));
    // Val reads a leading number and gives 0 for empty or non-numeric text, so a missing grid type
    // arrives as 0.
    mlngGridType = int(vb::Val(rs->Text(QStringLiteral("GridType"))));
    mbShowNav = true;
    mbTypeListMode = true;
    // Only this type takes strCu as the current key; for the others the argument is ignored and
    // mstrCurKey stays unchanged.
    if (lTypeID == 28) {
        mbReportIndex = true;
        mstrCurKey = strCu;
    }
    mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, 0);
    ModalResult = 2;
}

void dlgTypeSet::SetParentInfo(QWidget *frmParent, ControlItem *contItem)
{
    // Pick mode adds the "Select" button, the "选择" menu entry and acceptance by double click.
    // Form_Load reads it for the button, so it belongs before the window is shown.
    mbPickMode = true;
    mfrmParent = frmParent;
    mCtrlItem = contItem;
}

// ---- opening and closing ----

void dlgTypeSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mLoaded) {
        // Set before loading, so that another show event arriving while Form_Load shows a message
        // does not start a second load.
        mLoaded = true;
        Form_Load();
    }
}

void dlgTypeSet::Form_Load()
{
    // A refusal closes the window before anything is loaded; a modal caller reads ModalResult 2.
    if (mdlSystem::IsOperDeniedMsg(1182, 1) || (mlngMsgID > 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 1))) {
        mUnloaded = true; // nothing was loaded, so nothing is saved either
        // Closing is queued because this usually runs inside the show event, which has to finish
        // first.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (!mDbAdo) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Both conditions must hold: the right to edit is not denied and read mode is off. With
    // mlngMsgID 0 no right is asked for, so only read mode can lock the grid.
    const bool canEdit = !(mlngMsgID > 0 && mdlSystem::IsOperDenied(mlngMsgID, 3)) && mlngReadMode != 1;
    grdPage->SetEditable(canEdit ? flex::EditKeyboardMouse : flex::EditNone);
    mlngShowCode = mdlReg::GetRegSetting(QStringLiteral("dlgTypeSetShowCode"), 1).toInt();
    // Position and size are kept per dictionary, as the current key is part of the lookup;
    // Form_Unload saves with the same key.
    mdlReg::LoadFormPosEx(this, mstrCurKey);
    SetToolbarByTree(mdlIndex::KeyID(mstrCurKey));
    loadNavigation();

    TreeNode *found = nullptr;
    // The click handler is called directly so that the right side follows the selection without
    // waiting for a real click. With navigation shown and the key not in the tree, nothing is
    // selected.
    if (IsKeyInTree(&found)) {
        treeNavigate->SetSelectedItem(found);
        treeNavigate_NodeClick(found);
    } else if (!mbShowNav) {
        const qint64 id = mdlIndex::KeyID(mstrCurKey);
        LoadTypeListInfo(id);
        try {
            // Without navigation the tree may lack the current key, so a single node is made for
            // it and the same click handler can do the loading. A VbError from here is logged and
            // the window stays open.
            TreeNode *node = treeNavigate->Add(nullptr, TreeView::tvwLast, mstrCurKey, mstrTypeName, 1, 2);
            if (mlngGridType == 0)
                mlngGridType = 12;
            treeNavigate->SetSelectedItem(node);
            treeNavigate_NodeClick(node);
        } catch (const VbError &e) {
            mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), mstrCurKey, e.Number, e.Text);
        }
    }
    if (mbShowCheck) {
        // Check boxes are switched on before the ticks are restored from mstrNavIndex.
        treeNavigate->SetCheckboxes(true);
        mdlIndex::GetSelectNodeIndexEx(*treeNavigate, mstrNavIndex);
        setButtonVisible(QStringLiteral("OK"), true);
    }
    setButtonVisible(QStringLiteral("Select"), mbPickMode);
    if (mlngReadMode == 1) {
        for (const char *key : {"Add", "Edit", "Delete"})
            setButtonVisible(QString::fromLatin1(key), false);
    }
    // The navigation pane keeps its width per dictionary; without the navigation it is folded away.
    if (mbShowNav) {
        int state = 1;
        mdlControl::RegLoadSaveElasticPos(QStringLiteral("dlgTypeSetelcMain") + mstrCurKey, elcMain, 5, 0, state);
    } else {
        // Gives the tree a single pixel and the entries the rest, for example 1 and 559 at a width
        // of 560. qMax keeps the second size positive while the splitter has no real width yet.
        elcMain->setSizes({1, qMax(1, elcMain->width() - 1)});
    }
}

// Finds the first node whose key equals mstrCurKey, ignoring case. Nodes are numbered from 1. When
// nothing matches, *found is left untouched, so the caller starts it at nullptr.
bool dlgTypeSet::IsKeyInTree(TreeNode **found) const
{
    for (int i = 1; i <= treeNavigate->Count(); ++i) {
        TreeNode *node = treeNavigate->Node(i);
        if (node->Key().compare(mstrCurKey, Qt::CaseInsensitive) == 0) {
            *found = node;
            return true;
        }
    }
    return false;
}

void dlgTypeSet::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void dlgTypeSet::Form_Unload()
{
    // Runs its body once, and not at all after a refused load, which sets the flag beforehand so
    // that an empty window does not overwrite the stored layout.
    if (mUnloaded)
        return;
    mUnloaded = true;
    mdlReg::SaveFormPosEx(this, mstrCurKey);
    // The remembered dictionary is a dictionary's key; the node of a TypeList row is none.
    if (!mbTypeListMode)
        mdlReg::SaveRegSetting(QStringLiteral("ObjID"), mstrCurKey);
    mdlReg::SaveRegSetting(QStringLiteral("dlgTypeSetShowCode"), mlngShowCode);
    // With navigation the splitter position is saved under the name Form_Load reads it by. Without
    // it the column widths are saved instead, and only if the grid type is known and the user
    // resized a column.
    if (mbShowNav)
        mdlControl::RegSaveElasticPos(QStringLiteral("dlgTypeSetelcMain") + mstrCurKey, elcMain, 5, 0, 1);
    else if (mlngGridType > 0 && mbColWidthChanged)
        mdlGridEx::SaveGridColWidth(*grdPage, mlngGridType);
    // Entries may have changed: the member discount types and the drop-down lists read afresh.
    if (gDbData) {
        mdlSystem::InitYHType();
        mdlSystem::InitSysComboList(*gDbData);
    }
}

void dlgTypeSet::setButtonVisible(const QString &key, bool visible)
{
    // A key without a button is ignored, so callers need not check first.
    if (QAction *action = Button(key))
        action->setVisible(visible);
}

// ---- commands ----

bool dlgTypeSet::adminDenied()
{
    // Denial of either right counts as refused. The message is shown here, so callers only have to
    // stop when the result is true.
    if (!mdlSystem::IsOperDenied(1073, 1) && !mdlSystem::IsOperDenied(1249, 1))
        return false;
    ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation);
    return true;
}

// Carries out a command by number, for the popup menus and for the grid's double click. Numbers
// without a case do nothing. A VbError from a command ends up in the error log and does not leave
// this method, so an event handler cannot be broken by it.
void dlgTypeSet::WinCmdMsg(int id, const QVariant &, const QVariant &)
{
    try {
        switch (id) {
        case 1: ProcType(2); break;
        case 2: ProcType(3); break;
        case 3: ProcType(4); break;
        case 4: {
            // Column settings are stored per grid type, so without one there is nothing to set.
            if (mlngGridType <= 0)
                break;
            dlgGridSet set(frmMain::instance());
            set.Init(grdPage, mlngGridType, 0, nullptr);
            set.exec();
            break;
        }
        case 1034:
            // Which user groups may use which entries (the warehouses).
            if (adminDenied())
                break;
            // The rights window is made by name and may come back null, in which case nothing
            // opens. The table is handed over before the window is shown.
            if (QWidget *rights = mdlNav::NewWindow(QStringLiteral("dlgPerm"), frmMain::instance())) {
                if (auto *perm = mdlNav::As<PermTarget>(rights))
                    perm->SetGroupSet(mstrTableName);
                mdlNav::ShowWindow(rights, true);
            }
            break;
        case 5: {
            if (adminDenied() || !gDbSys || !gDbData)
                break;
            int merged = 0;
            // An empty answer means the merge succeeded; a reason is only logged. The open tree is
            // not reloaded here, which is why the message asks the user to close and reopen the
            // window.
            const QString why = mdlTypeSet::MergeTypeList(*gDbSys, *gDbData, &merged);
            if (why.isEmpty())
                ui::MsgBox(QStringLiteral("更新成功,请先关闭该窗体然后重新打开查看更新效果！"), ui::vbInformation);
            else
                mdlFile::WriteErrLog(this, QStringLiteral("WinCmdMsg"), QStringLiteral("5"), 0, why);
            break;
        }
        case 6:
            if (gDbData)
                mdlIndex::IndexReName(*treeNavigate, *gDbData, QString());
            break;
        case 7:
            // The result is set before hiding, so it is already there when the caller goes on.
            // hide() sends no close event, so Form_Unload does not run at this point.
            ModalResult = 1;
            hide();
            break;
        // Switches between 1 and 0; Form_Unload stores the value for the next opening.
        case 8: mlngShowCode = mlngShowCode == 1 ? 0 : 1; break;
        // Commands 9 to 14 work on the right-hand tree and dereference mDbAdo, so they need a
        // loaded window; Form_Load closes one without a database. Commands 6, 1041 and 1042 work
        // on the navigation tree and use gDbData, with a null check. The last argument of
        // IndexAddDlg is 0 for a sibling and 1 for a child.
        case 9: IndexAddDlg(*treeRight, *mDbAdo, 0); break;
        case 10: IndexAddDlg(*treeRight, *mDbAdo, 1); break;
        case 11: mdlIndex::IndexMoveEx(*treeRight, *mDbAdo, 0); break;
        case 12: mdlIndex::IndexMoveEx(*treeRight, *mDbAdo, 1); break;
        case 13: IndexEdit(*treeRight, *mDbAdo, QString()); break;
        case 14:
            // The nodes are the entries themselves: no data rows follow them. A leaf goes after the
            // question, a node with children is refused, top-level entries are deletable.
            mdlIndex::IndexDelete(*treeRight, *mDbAdo, QString(), true, true);
            break;
        case 15: ProcSetTree(1); break;
        case 16: ProcSetTree(0); break;
        case 1041:
            if (gDbData)
                mdlIndex::IndexMoveEx(*treeNavigate, *gDbData, 0);
            break;
        case 1042:
            if (gDbData)
                mdlIndex::IndexMoveEx(*treeNavigate, *gDbData, 1);
            break;
        default: break;
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("WinCmdMsg"), QString::number(id), e.Number, e.Text);
    }
}

// Builds the menu for one control, waits for the choice and passes its number to WinCmdMsg. The
// numbers stored in the actions must therefore match the cases there.
void dlgTypeSet::ShowPopupMenu(int place)
{
    QMenu menu(this);
    const auto item = [&](const char *caption, int id) {
        QAction *a = menu.addAction(QString::fromUtf8(caption));
        a->setData(id);
        // The tick only shows the current state; the change itself happens in WinCmdMsg, as this
        // menu is thrown away after use.
        if (id == 8) {
            a->setCheckable(true);
            a->setChecked(mlngShowCode != 0);
        }
    };
    switch (place) {
    case 0:
        if (mbPickMode)
            item("选择", 7);
        item("增加", 1);
        item("删除", 3);
        menu.addSeparator();
        // Offered for this one table only, compared with exact case, and only when a rights window
        // is registered, so the entry does not lead nowhere.
        item("显示隐藏列", 4);
        if (mstrTableName == QLatin1String("JXC_CK") && mdlNav::IsRegistered(QStringLiteral("dlgPerm")))
            item("用户仓库权限设置", 1034);
        break;
    case 2:
        item("显示编码", 8);
        menu.addSeparator();
        item("重命名", 6);
        menu.addSeparator();
        item("上移", 1041);
        item("下移", 1042);
        break;
    case 3:
        item("增加同级", 9);
        item("增加下级", 10);
        item("删除", 14);
        item("修改", 13);
        menu.addSeparator();
        item("上移", 11);
        menu.addSeparator();
        item("下移", 12);
        break;
    // An unknown place returns before exec, so no empty menu pops up.
    default: return;
    }
    // exec gives null when the menu is dismissed, and then no command runs. The action belongs to
    // the local menu, so its number is read before the method ends.
    if (QAction *chosen = menu.exec(QCursor::pos()))
        WinCmdMsg(chosen->data().toInt());
}
