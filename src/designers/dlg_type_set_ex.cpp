/*
 * Shows the groups of one kind of type settings and, for the chosen group, its item rows in an
 * editable grid. Init reads the kind (table names, grid types, code list) from the system database
 * and has to run before the first show, because setVisible checks the right and then runs
 * Form_Load on what Init stored. mlngShowType picks the layout: 0 lists groups in a grid above the
 * items, other values show a tree beside them. Choosing a group, by hand or through
 * selectLastGroup, stores its ID in mlngCurTypeID and passes it to LoadGridInfo. Closing saves the
 * window position, the splitter and that group for the next opening.
 */
#include "designers/dlg_type_set_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "designers/type_settings_store.h"
#include "fields/metadata_lookups.h"
#include "fields/trees/group_trees.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_tree.h"
#include "grid/grid_sort.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/tree_view.h"
#include "shell/shell_services.h"
#include "users/right_check.h"
#include "window_kit/form_helpers.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The buttons of the three toolbars, in order: key and caption.
const std::pair<const char *, const char *> kButtons[]{
    {"Add", "增加"},     {"GroupAddChild", "下级"}, {"AddSame", "类似"}, {"Edit", "修改"},
    {"Delete", "删除"},  {"Export", "导出"},        {"Top", "顶部"},     {"Up", "向上"},
    {"Down", "向下"},    {"Bottom", "底部"},        {"Save", "保存"},    {"PrintPreview", "打印"},
    {"Cancel", "取消"},  {"Set", "设置"},           {"Exit", "退出"}};

// The value lists of the item columns, by column key.
const std::pair<const char *, const char *> kItemLists[]{
    {"TypeF", "|#2;文本项目|#0;工资项目|#1;计算项目|#-1;所得税项目"},
    {"State", "|#0;可供|#1;开单|#2;预订|#3;整理清洁|#4;维修|#5;保留|#6;停用"},
    {"DataType", "#0;自动型|#8;字符串|#5;数字型|#11;布尔型|#7;日期型"},
    {"Alignment", "#1;左对齐|#4;居中|#7;右对齐"}};

// The window keeps the command id whose rights govern it.
constexpr int kRightsID = 1246;

} // namespace

// Builds the widgets of both layouts at once; Form_Load later hides the half that mlngShowType
// does not use. Signals are connected here, before any rows exist, so handlers can already run
// while the first rows load.
dlgTypeSetEx::dlgTypeSetEx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgTypeSetEx"));
    setWindowTitle(QStringLiteral("类型设置"));
    // Closing destroys the window, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(678, 442);

    tbrGroup = makeToolbar(QStringLiteral("tbrGroup"), false, mGroupButtons, &dlgTypeSetEx::tbrGroup_ButtonClick);
    GroupButton(QStringLiteral("GroupAddChild"))->setToolTip(QStringLiteral("增加子结点"));
    GroupButton(QStringLiteral("Export"))->setToolTip(QStringLiteral("导出到Excel"));
    // Both buttons stay hidden until Form_Load knows whether the groups form a tree on show.
    for (const char *key : {"GroupAddChild", "Edit"})
        GroupButton(QString::fromLatin1(key))->setVisible(false);

    grdLeft = new FlexGrid(this);
    grdLeft->setObjectName(QStringLiteral("grdLeft"));
    grdLeft->SetEditable(flex::EditKeyboardMouse);
    grdLeft->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdLeft, &FlexGrid::AfterRowColChange, this, &dlgTypeSetEx::grdLeft_AfterRowColChange);
    connect(grdLeft, &FlexGrid::AfterCollapse, this, &dlgTypeSetEx::grdLeft_AfterCollapse);
    connect(grdLeft, &FlexGrid::BeforeEdit, this, &dlgTypeSetEx::grdLeft_BeforeEdit);
    connect(grdLeft, &FlexGrid::ValidateEdit, this, &dlgTypeSetEx::grdLeft_ValidateEdit);
    connect(grdLeft, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(1); });

    treeGroup = new TreeView(this);
    treeGroup->setObjectName(QStringLiteral("treeGroup"));
    treeGroup->setHeaderHidden(true);
    connect(treeGroup, &TreeView::NodeClick, this, &dlgTypeSetEx::treeGroup_NodeClick);
    connect(treeGroup, &TreeView::Expand, this, &dlgTypeSetEx::treeGroup_Expand);
    treeGroup->hide();

    auto *groupPanel = new QWidget(this);
    auto *groupLayout = new QVBoxLayout(groupPanel);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    groupLayout->addWidget(tbrGroup);
    groupLayout->addWidget(grdLeft, 1);
    groupLayout->addWidget(treeGroup, 1);

    // Index 0 is the set for the bottom panel and has the AddSame button; index 1 is the set for
    // the right panel and lacks it. Both toolbars call the same handler.
    for (int i = 0; i < 2; ++i) {
        const QString suffix = QString::number(i);
        tbrTop[i] = makeToolbar(QStringLiteral("tbrTop") + suffix, i == 0, mItemButtons[i], &dlgTypeSetEx::tbrTop_ButtonClick);
        grdPage[i] = makeItemGrid(QStringLiteral("grdPage") + suffix);
    }
    for (const char *key : {"GroupAddChild", "Edit"}) {
        // The button maps are keyed in lower case, hence toLower; a key in its written case would
        // find nothing and give a null action.
        mItemButtons[0].value(QString::fromLatin1(key).toLower())->setVisible(false);
        mItemButtons[1].value(QString::fromLatin1(key).toLower())->setVisible(false);
    }

    mRightPanel = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(mRightPanel);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(tbrTop[1]);
    rightLayout->addWidget(grdPage[1], 1);

    lblMsg = new QLabel(QStringLiteral("说明："), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setStyleSheet(QStringLiteral("color: blue;"));

    mBottomPanel = new QWidget(this);
    auto *bottomLayout = new QVBoxLayout(mBottomPanel);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(2);
    bottomLayout->addWidget(tbrTop[0]);
    bottomLayout->addWidget(grdPage[0], 1);
    bottomLayout->addWidget(lblMsg);

    // The horizontal splitter sits inside the vertical one. Hiding mRightPanel therefore leaves
    // groups above items, and hiding mBottomPanel leaves groups beside items, without moving any
    // widget.
    elcTop = new QSplitter(Qt::Horizontal, this);
    elcTop->setObjectName(QStringLiteral("elcTop"));
    elcTop->addWidget(groupPanel);
    elcTop->addWidget(mRightPanel);
    elcTop->setStretchFactor(1, 1);

    elcMain = new QSplitter(Qt::Vertical, this);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    elcMain->addWidget(elcTop);
    elcMain->addWidget(mBottomPanel);
    elcMain->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(elcMain, 1);
}

dlgTypeSetEx::~dlgTypeSetEx() = default;

// Creates one action per kButtons entry, files it in `buttons` under its lower-case key and calls
// `handler` with the key as written: GroupAddChild is stored as "groupaddchild" but reported as
// "GroupAddChild". The keys hidden at the end must exist in kButtons, since the looked-up action
// is used without a null check.
QToolBar *dlgTypeSetEx::makeToolbar(const QString &name, bool withAddSame, QHash<QString, QAction *> &buttons,
                                    void (dlgTypeSetEx::*handler)(const QString &))
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const auto &[key, caption] : kButtons) {
        const QString k = QString::fromLatin1(key);
        if (k == QLatin1String("AddSame") && !withAddSame)
            continue;
        QAction *action = bar->addAction(QString::fromUtf8(caption));
        action->setObjectName(k);
        buttons.insert(k.toLower(), action);
        // The key is captured by value because the action outlives this loop pass.
        connect(action, &QAction::triggered, this, [this, handler, k] { (this->*handler)(k); });
    }
    // Buttons without an action in this window are not offered.
    for (const char *key : {"Save", "PrintPreview", "Cancel", "Set"})
        buttons.value(QString::fromLatin1(key).toLower())->setVisible(false);
    mdlSystem::InitDlgIcons(bar);
    return bar;
}

// Both item grids come from here and share their edit handlers; only one of them is on show, as
// Form_Load hides the panel of the other.
FlexGrid *dlgTypeSetEx::makeItemGrid(const QString &name)
{
    auto *grid = new FlexGrid(this);
    grid->setObjectName(name);
    grid->SetEditable(flex::EditKeyboardMouse);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &FlexGrid::BeforeEdit, this, &dlgTypeSetEx::grdPage_BeforeEdit);
    connect(grid, &FlexGrid::ValidateEdit, this, &dlgTypeSetEx::grdPage_ValidateEdit);
    connect(grid, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(0); });
    return grid;
}

// ---- set-up ----

void dlgTypeSetEx::Init(int typeID, DbTool *db, int showType)
{
    // The display mode and connection are stored even when the kind cannot be read. The kind
    // itself comes from gDbSys, while group and item rows are later read through mDbAdo, which
    // falls back to gDbData.
    mlngShowType = showType;
    mDbAdo = db ? db : gDbData.get();
    if (!gDbSys)
        return;
    try {
        const mdlTypeSetEx::TypeKind kind = mdlTypeSetEx::ReadTypeKind(*gDbSys, typeID);
        // An unknown type ID leaves the earlier fields as they were. On a new window the table
        // names are then still empty, and loadGroups and LoadGridInfo return without a query.
        if (!kind.Found)
            return;
        mlngTypeID = typeID;
        mstrTypeCode = kind.Code;
        mstrTypeName = kind.Name;
        mstrTableName = kind.TableName;
        mstrTableGroup = kind.TableGroup;
        mlngGridType = kind.GridType;
        mlngGridTypeG = kind.GridTypeG;
        mlngGridTypeC = kind.GridTypeC;
        vb::OrderedDict<clsCalcParm> codes;
        mstrCodeList = mdlSystem::LoadGridDispList(mlngGridTypeC, codes, QStringLiteral("Key"));
        // A bare "|" holds no entries, so it counts as no list for the Code column.
        if (mstrCodeList == QLatin1String("|"))
            mstrCodeList.clear();
        // Cleared first, so that a second Init does not keep codes of the previous kind. The
        // dictionary is read by position from 1 to Count, not from 0.
        mdicCodes.clear();
        for (qsizetype i = 1; i <= codes.Count(); ++i) {
            if (const clsCalcParm *code = codes.At(i))
                mdicCodes.insert(code->Key, code->name);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Init"), QString::number(typeID), e.Number, e.Text);
    }
}

void dlgTypeSetEx::SetParm(int showType)
{
    // Call this before the first show: Form_Load chooses the panels once from this value, while
    // the group handlers and the closing code keep testing it and expect it to match the panels on
    // show.
    mlngShowType = showType;
}

void dlgTypeSetEx::SetMsgID(int msgID)
{
    mlngMsgID = msgID;
}

// ---- opening and closing ----

void dlgTypeSetEx::setVisible(bool visible)
{
    // Only the first show passes through the right check and Form_Load; later shows and every hide
    // go straight to QDialog.
    if (visible && !mLoaded) {
        // Without the right to open it the window never shows.
        if (mRefused || mdlSystem::IsOperDeniedMsg(kRightsID, 1)) {
            // Remembered so that another attempt to show the window, before deleteLater takes
            // effect, is turned away without repeating the check.
            mRefused = true;
            mUnloaded = true;
            deleteLater();
            return;
        }
        // Set before the base call, so a nested setVisible cannot start a second load.
        mLoaded = true;
        QDialog::setVisible(true);
        Form_Load();
        return;
    }
    QDialog::setVisible(visible);
}

void dlgTypeSetEx::Form_Load()
{
    // The order of steps matters: columns are set up before rows are loaded, combo lists are
    // attached by column key and so need the columns, and the last group is chosen at the end
    // because that needs the group rows.
    mlngMsgID = kRightsID;
    const bool tree = mlngShowType != 0;
    // This is the index into the item grids and toolbars: 1 for the right panel, 0 for the bottom
    // one.
    mintPanel = tree ? 1 : 0;
    for (FlexGrid *grid : grdPage)
        mdlGridEx::InitGridByType(*grid, mlngGridType, true, 0);
    grdLeft->setVisible(!tree);
    treeGroup->setVisible(tree);
    mRightPanel->setVisible(tree);
    mBottomPanel->setVisible(!tree);
    GroupButton(QStringLiteral("GroupAddChild"))->setVisible(tree);
    GroupButton(QStringLiteral("Edit"))->setVisible(tree);
    // Moving and exporting groups is offered only when they are listed in the grid.
    for (const char *key : {"Top", "Up", "Down", "Bottom", "Export"})
        GroupButton(QString::fromLatin1(key))->setVisible(!tree);
    if (!tree)
        mdlGridEx::InitGridByType(*grdLeft, mlngGridTypeG, true, 0);
    loadGroups();

    for (FlexGrid *grid : grdPage) {
        const auto setList = [grid](const QString &key, const QString &list) {
            // The same lists are tried on every grid kind; a key that does not resolve to a column
            // past 0 is skipped.
            if (const int col = grid->ColIndex(key); col > 0)
                grid->SetColComboList(col, list);
        };
        setList(QStringLiteral("Code"), mstrCodeList);
        for (const auto &[key, list] : kItemLists)
            setList(QString::fromLatin1(key), QString::fromUtf8(list));
    }
    // A failure here costs only the combo lists of the group grid: it is logged and the window
    // goes on opening.
    try {
        mdlGridEx::InitGridComboList(*grdLeft, mlngGridTypeG, false);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QStringLiteral("InitGridComboList"), e.Number, e.Text);
    }

    // The label lies in the bottom panel, so this hint is seen only when mlngShowType is 0.
    if (mdlTypeSetEx::IsPayrollKind(mstrTypeCode))
        lblMsg->setText(QStringLiteral("注意:ID,EmpID,CurMonQJDays,CQDays,EmpCode,EmpName,Sum,SJ,YFGZ等字段不能删除\n"
                                       "首次做工资帐套可以在下方点击右键利用自动填充数据功能！"));
    else
        lblMsg->setText(QStringLiteral("注意:ID,Code,Name等系统字段不要删除！"));
    setWindowTitle(mstrTypeName.isEmpty() ? QStringLiteral("类型设置") : mstrTypeName);
    // Position and splitter are stored by grid type, so kinds that share a grid type share them;
    // the last group is stored by type ID instead.
    mdlReg::LoadFormPosEx(this, QString::number(mlngGridType));
    restoreLayout();
    selectLastGroup();
}

void dlgTypeSetEx::loadGroups()
{
    // Fills the group side in one of three ways: the tree widget, the grid as an outline when the
    // group table has a ParentID column, or the grid as a plain list.
    if (!mDbAdo || mstrTableGroup.isEmpty())
        return;
    try {
        if (mlngShowType != 0) {
            // The table name travels in Tag, as LoadIndex takes the tree but no table argument;
            // set it before the call.
            treeGroup->Tag = mstrTableGroup;
            bool showCode = false;
            mdlIndex::LoadIndex(*treeGroup, *mDbAdo, nullptr, 0, showCode, QString());
            mdlIndex::ExpandNode(*treeGroup);
        } else if (groupsAreATree()) {
            // Groups that form a tree list their top level; each row opens to what lies under it.
            mdlGridEx::LoadGridBySQL(*grdLeft, *mDbAdo,
                                     SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = 0 Order By OrderNo"),
                                                   {SqlName::Checked(mstrTableGroup)}),
                                     true, 0, true);
            grdLeft->SetOutlineCol(1);
            grdLeft->SetOutlineBar(flex::OutlineBarSimple);
            // Runs from the bottom up because each placeholder pushes the rows below it down by
            // one. With groups in rows 1 to 3, the placeholder of row 3 becomes row 4 and rows 1
            // and 2 keep their numbers; going downwards, the loop would meet placeholders as if
            // they were groups.
            for (int row = grdLeft->Rows() - 1; row >= grdLeft->FixedRows(); --row) {
                grdLeft->SetRowOutlineLevel(row, 0);
                grdLeft->SetIsSubtotal(row, true);
                // Row data tells the kinds of row apart: a group's numeric ID here, -1 for a
                // placeholder, and text such as "E12" for an employee. The selection and expand
                // handlers depend on this.
                grdLeft->SetRowData(row, rowID(*grdLeft, row));
                addGroupPlaceholder(row);
            }
        } else {
            mdlGridEx::LoadGridBySQL(*grdLeft, *mDbAdo,
                                     SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {SqlName::Checked(mstrTableGroup)}),
                                     true, 0, true);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), mstrTableGroup, e.Number, e.Text);
    }
}

QString dlgTypeSetEx::lastGroupSetting() const
{
    // One setting per kind: type ID 12 gives "dlgTypeSetExObjID12". Reading and saving both go
    // through here, so the names cannot drift apart.
    return QStringLiteral("dlgTypeSetExObjID") + QString::number(mlngTypeID);
}

// The group used last in this kind is chosen again while it exists; otherwise the first one.
void dlgTypeSetEx::selectLastGroup()
{
    const qint64 last = mdlReg::GetRegSetting(lastGroupSetting(), 0).toLongLong();
    if (mlngShowType != 0) {
        // Tree nodes are keyed by ID plus "K", so group 15 is looked up as "15K". The fallback to
        // the first row further down belongs to the grid layout only; here, without a matching
        // node, no group is chosen.
        TreeNode *node = last > 0 ? treeGroup->Node(QString::number(last) + QLatin1Char('K')) : nullptr;
        if (node) {
            treeGroup->SetSelectedItem(node);
            treeGroup_NodeClick(node);
        }
        return;
    }
    int row = -1;
    const int idCol = grdLeft->ColIndex(u"ID");
    // In an outline only the top level is loaded at this point, so a remembered sub-group is not
    // found and the first row is taken instead. Without an ID column the search is skipped.
    for (int r = grdLeft->FixedRows(); idCol > 0 && r < grdLeft->Rows(); ++r) {
        if (rowID(*grdLeft, r) == last) {
            row = r;
            break;
        }
    }
    if (row < 0 && grdLeft->Rows() > grdLeft->FixedRows())
        row = grdLeft->FixedRows();
    if (row < 0)
        return;
    const int oldRow = grdLeft->Row();
    grdLeft->SetRow(row);
    // Loading the rows may have made this row current already: its items are loaded anyway.
    if (oldRow == row)
        grdLeft_AfterRowColChange(-1, 0, row, grdLeft->Col());
}

void dlgTypeSetEx::restoreLayout()
{
    // Tree and grid layouts use different endings, W0 and H1, so neither overwrites the other's
    // splitter position: grid type 8003 in the tree layout gives "dlgTypeSetExelcMain8003W0".
    // Form_Unload builds the same names and must be changed together with this.
    const QString key = QStringLiteral("dlgTypeSetExelcMain") + QString::number(mlngGridType);
    int state = 1;
    if (mlngShowType != 0)
        mdlControl::RegLoadSaveElasticPos(key + QStringLiteral("W0"), elcTop, 5, 0, state);
    else
        mdlControl::RegLoadSaveElasticPos(key + QStringLiteral("H1"), elcMain, 4, 1, state);
}

void dlgTypeSetEx::closeEvent(QCloseEvent *event)
{
    // Saved before the base class handles the event, because that hides the dialog, and the sizes
    // are to be read while it is still on screen.
    Form_Unload();
    QDialog::closeEvent(event);
}

void dlgTypeSetEx::Form_Unload()
{
    // Saves once at most, and not at all for a window that was never loaded, whose empty state
    // would otherwise replace the stored settings.
    if (mUnloaded || !mLoaded)
        return;
    mUnloaded = true;
    mdlReg::SaveFormPosEx(this, QString::number(mlngGridType));
    mdlReg::SaveRegSetting(lastGroupSetting(), mlngCurTypeID);
    const QString key = QStringLiteral("dlgTypeSetExelcMain") + QString::number(mlngGridType);
    if (mlngShowType != 0)
        mdlControl::RegSaveElasticPos(key + QStringLiteral("W0"), elcTop, 5, 0, 1);
    else
        mdlControl::RegSaveElasticPos(key + QStringLiteral("H1"), elcMain, 4, 1, 1);
}

// ---- choosing a group ----

qint64 dlgTypeSetEx::rowID(const FlexGrid &grid, int row)
{
    // Answers 0 when there is no ID column, when the row is fixed or out of range, and when the
    // cell is empty, as in a placeholder row. Callers can thus pass a row without checking it
    // first.
    const int col = grid.ColIndex(u"ID");
    if (col <= 0 || row < grid.FixedRows() || row >= grid.Rows())
        return 0;
    return qint64(vb::Val(grid.TextMatrix(row, col)));
}

void dlgTypeSetEx::grdLeft_AfterRowColChange(int oldRow, int, int newRow, int)
{
    // Ignores moves within a row, fixed rows, moves made by the loaders, employees and
    // placeholders. Employees need their own test because "E12" converts to 0, which is not
    // negative. Callers that want a reload of the current row pass -1 as the old row to get past
    // the first test.
    if (oldRow == newRow || newRow < grdLeft->FixedRows() || mlngShowType != 0 || mOpeningGroup || isEmployeeRow(newRow)
        || grdLeft->RowData(newRow).toInt() < 0)
        return;
    mlngCurTypeID = rowID(*grdLeft, newRow);
    LoadGridInfo(mlngCurTypeID);
}

bool dlgTypeSetEx::groupsAreATree() const
{
    // The table decides: groups form a tree when it has a ParentID column, and a ParentID of 0
    // then marks the top level.
    return mDbAdo && !mstrTableGroup.isEmpty() && mDbAdo->HasColumn(mstrTableGroup, QStringLiteral("ParentID"));
}

namespace {
// The hidden first child of a group row not opened yet.
constexpr int kUnopened = -1;
// Employee rows carry this text before their ID as row data: they are no groups.
const QString kEmployeeMark = QStringLiteral("E");
} // namespace

void dlgTypeSetEx::addGroupPlaceholder(int row)
{
    // Gives the group a child so that it can be opened before its real children are read. A result
    // not below `row` means nothing was inserted, and the group is left as it is.
    const int mark = mdlSystem::GridInsertRowAt(*grdLeft, flex::NodeFirstChild, row);
    if (mark <= row)
        return;
    grdLeft->SetRowHeight(mark, 2);
    grdLeft->SetRowData(mark, kUnopened);
    // Collapsing may come back through grdLeft_AfterCollapse, which ignores it because it acts on
    // the expanded state alone.
    grdLeft->SetIsCollapsed(row, flex::OutlineCollapsed);
}

bool dlgTypeSetEx::isEmployeeRow(int row) const
{
    // Group IDs are stored as numbers and employee marks as text, so the type is tested before the
    // prefix.
    const QVariant data = grdLeft->RowData(row);
    return data.typeId() == QMetaType::QString && data.toString().startsWith(kEmployeeMark);
}

void dlgTypeSetEx::grdLeft_AfterCollapse(int row, int state)
{
    // Loads the children of a group the first time it is opened: the placeholder goes, sub-groups
    // come in, then the employees whose GroupID matches. Later openings find a real first child
    // and leave the rows alone.
    if (mlngShowType != 0 || !mDbAdo || row < grdLeft->FixedRows() || row >= grdLeft->Rows()
        || state != flex::OutlineExpanded || isEmployeeRow(row))
        return;
    try {
        // Only a row not opened before loads: its first child is still the placeholder.
        if (grdLeft->GetNode(row).Children() < 1)
            return;
        const int first = grdLeft->GetNodeRow(row, flex::NodeFirstChild);
        if (first <= row || grdLeft->RowData(first).toInt() >= 0 || isEmployeeRow(first))
            return;
        // The loaders move the current row as they insert: the group opened becomes current
        // once they are done.
        mOpeningGroup = true;
        // Runs on every way out from here, including the early returns and a VbError. The flag is
        // cleared before SetRow, or grdLeft_AfterRowColChange would ignore the move; if the row is
        // already current, the handler is called directly. The row number stays valid because
        // children are inserted below it.
        const auto done = qScopeGuard([this, row] {
            mOpeningGroup = false;
            const int old = grdLeft->Row();
            grdLeft->SetRow(row);
            if (old == row)
                grdLeft_AfterRowColChange(-1, 0, row, grdLeft->Col());
        });
        grdLeft->RemoveItem(first);
        if (groupsAreATree())
            mdlGridEx::LoadGridIndex(*grdLeft, *mDbAdo, mstrTableGroup, row);
        // The employees follow the sub-groups; a fresh placeholder lets the loader place them.
        if (!mDbAdo->HasColumn(QStringLiteral("RS_Employee"), QStringLiteral("GroupID")))
            return;
        // Counted before the new placeholder goes in, so that the difference taken after loading
        // covers the employees alone.
        const int before = grdLeft->GetNode(row).Children();
        const int mark = mdlSystem::GridInsertRowAt(*grdLeft, flex::NodeFirstChild, row);
        if (mark <= row)
            return;
        grdLeft->SetRowData(mark, kUnopened);
        mdlGridEx::LoadGridChild(*grdLeft, *mDbAdo, QStringLiteral("RS_Employee"), row, QStringLiteral("GroupID"));
        // The rows the loader appended are employees: marked, so that they are neither edited
        // as groups nor taken for the current group.
        int child = grdLeft->GetNodeRow(row, flex::NodeLastChild);
        // Walks back from the last child over as many siblings as were added. With 2 sub-groups
        // and 3 employees, 5 - 2 = 3 rows are marked and the walk stops short of the sub-groups.
        // The test against `row` ends it when no sibling is left.
        for (int n = grdLeft->GetNode(row).Children() - before; n > 0 && child > row; --n) {
            grdLeft->SetRowData(child, kEmployeeMark + QString::number(rowID(*grdLeft, child)));
            child = grdLeft->GetNodeRow(child, flex::NodePreviousSibling);
        }
        grdLeft->SetIsCollapsed(row, flex::OutlineExpanded);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdLeft_AfterCollapse"), mstrTableGroup, e.Number, e.Text);
    }
}

void dlgTypeSetEx::treeGroup_NodeClick(TreeNode *node)
{
    if (!node)
        return;
    const qint64 id = mdlIndex::NodeID(node);
    // A second click on the current group keeps the rows already shown; if the grid is empty, the
    // group is read again.
    if (id == mlngCurTypeID && ItemGrid()->Rows() > ItemGrid()->FixedRows())
        return;
    mlngCurTypeID = id;
    LoadGridInfo(id);
}

void dlgTypeSetEx::treeGroup_Expand(TreeNode *node)
{
    if (!mDbAdo || !node)
        return;
    // LoadIndex needs a variable for this argument; its value is not used afterwards. Passing the
    // node loads beneath it, where loadGroups passes null to start at the root.
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *mDbAdo, node, 0, showCode, QString());
}

void dlgTypeSetEx::LoadGridInfo(qint64 groupID)
{
    if (!mDbAdo || mstrTableName.isEmpty())
        return;
    try {
        // Items belong to a group through ObjID. SQL cannot take a table name as a bound value, so
        // the name goes through SqlName::Checked; the ID is an integer and is appended as digits.
        // Group 15 ends the query with "Where ObjID=15 Order By OrderNo".
        mdlGridEx::LoadGridBySQL(*ItemGrid(), *mDbAdo,
                                 SqlName::Fill(QStringLiteral("Select * From %1 Where ObjID="), {SqlName::Checked(mstrTableName)})
                                     + QString::number(groupID) + QStringLiteral(" Order By OrderNo"),
                                 true, 0, true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadGridInfo"), QString::number(groupID), e.Number, e.Text);
    }
}

// ---- pop-up menus ----

QList<int> dlgTypeSetEx::PopupMenuIds(int menu) const
{
    // Menu 1 belongs to the group grid, any other value to the items. The two use separate ids
    // even for equal captions (11 and 1 are both "增加"), so the id alone tells CmdBars_Execute
    // which side is meant.
    if (menu == 1)
        return {11, 12, 14};
    QList<int> ids{1, 3, 5};
    // Appended last, so for this grid type the menu reads 1, 3, 5, 4.
    if (mlngGridType == 8003)
        ids << 4;
    return ids;
}

void dlgTypeSetEx::ShowPopupMenu(int menu)
{
    // Each id that PopupMenuIds can return needs a caption here; one without would show as a blank
    // entry.
    static const QHash<int, QString> captions{{1, QStringLiteral("增加")},      {3, QStringLiteral("删除")},
                                              {4, QStringLiteral("自动填充数据")}, {5, QStringLiteral("显示隐藏列")},
                                              {11, QStringLiteral("增加")},     {12, QStringLiteral("删除")},
                                              {14, QStringLiteral("显示隐藏列")}};
    QMenu popup(this);
    for (const int id : PopupMenuIds(menu)) {
        if (id == 4 || id == 5 || id == 14)
            popup.addSeparator();
        popup.addAction(captions.value(id))->setData(id);
    }
    // exec waits for the choice and gives null when the menu is dismissed, in which case no
    // command runs.
    if (QAction *chosen = popup.exec(QCursor::pos()))
        CmdBars_Execute(chosen->data().toInt());
}
