/*
 * Shows the records of one list definition in a grid, with trees to filter by, a search bar,
 * totals and property pages. The constructor only builds the controls; Init or InitEx then sets
 * the definition, and the first show runs Form_Load, which restores settings and layout through
 * InitDisp and may load rows. Group clicks, navigation clicks, searches and lookups all end in
 * LoadData, which empties the grid, reads the rows and brings totals and property pages into line.
 * The mode members decide which panes and buttons appear. Closing passes through done, which
 * stores the settings once, and only after a completed load.
 */
#include "lists/dlg_customer.h"

#include "core/account_parms.h"
#include "core/error_log.h"
#include "platform/db/sql_name.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/progress.h"
#include "fields/cmb_lists.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_layouts.h"
#include "grid/grid_key_enter.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_sort.h"
#include "grid/grid_sum_rows.h"
#include "list_rules/daily_recalc.h"
#include "list_rules/grid_edit.h"
#include "lists/date_range_menu.h"
#include "lists/list_definition.h"
#include "lists/list_query.h"
#include "shell/designer_window.h"
#include "shell/list_services.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/wait_cursor.h"
#include "users/data_scope.h"
#include "users/user_rights.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"
#include "workflow/list_approval.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Besides naming the dialog, this text begins most of its setting keys and all its pane names.
// With another text the choices users have stored would no longer be found.
const QString kForm = QStringLiteral("dlgCustomer");

// `dft` counts only when the store hands it back for a missing setting; a stored text that is no
// number reads as 0, not as `dft`.
int setting(const QString &name, int dft)
{
    return mdlReg::GetRegSetting(name, dft).toInt();
}

QCheckBox *checkBox(const char *caption, QWidget *parent)
{
    return new QCheckBox(QString::fromUtf8(caption), parent);
}

} // namespace

// Nothing here may depend on the list: its type, table and modes are set by Init or InitEx after
// construction, so everything that needs them waits for the first show.
dlgCustomer::dlgCustomer(QWidget *parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowFlags(windowFlags() | Qt::Window | Qt::WindowMinMaxButtonsHint);
    buildControls();
    resize(1000, 640);
}

dlgCustomer::~dlgCustomer() = default;

// ---- the controls ----

QToolBar *dlgCustomer::makeToolBar(const QString &name)
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

// The buttons of all the tbrTop bars report to the same handler by key, so a key has to tell the
// command by itself, whatever bar it sits on. `tip` may be empty, and the caption then serves as
// the tip, but it must not be null, as its first character is read.
QAction *dlgCustomer::addButton(QToolBar *bar, const char *caption, const char *key, const char *tip, bool visible)
{
    QAction *a = bar->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString::fromUtf8(*tip ? tip : caption));
    a->setVisible(visible);
    const QString k = QString::fromLatin1(key);
    connect(a, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
    return a;
}

void dlgCustomer::addMenuItem(QAction *button, const char *caption, const char *key)
{
    // The first entry creates the button's menu and later entries join it, so calls for one button
    // can follow each other in the order the entries should appear.
    QMenu *menu = button->menu();
    if (!menu) {
        menu = new QMenu(this);
        button->setMenu(menu);
    }
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(key));
    const QString k = QString::fromLatin1(key);
    connect(a, &QAction::triggered, this, [this, k] { tbrTop_ButtonMenuClick(k); });
}

// Creates the controls once, before any definition is known. The order in which panes join their
// splitters matters: layoutPanes, paneLayoutLeft and the stored pane positions address them by
// index. All four tbrTop bars must exist when this ends, because ToolButton and applyModeButtons
// walk the whole array without a null test.
void dlgCustomer::buildControls()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(2);

    // The top band: the main toolbar and, at its right end, the print templates.
    toolBand = new QWidget(this);
    auto *band = new QHBoxLayout(toolBand);
    band->setContentsMargins(0, 0, 0, 0);
    tbrTop[1] = makeToolBar(QStringLiteral("tbrTop1"));
    addButton(tbrTop[1], "增加", "Add");
    addButton(tbrTop[1], "类似", "AddLike", "增加相似记录");
    addButton(tbrTop[1], "修改", "Edit", "修改记录");
    addButton(tbrTop[1], "删除", "Delete");
    addButton(tbrTop[1], "删空", "DelNull", "删除姓名为空");
    tbrTop[1]->addSeparator();
    addButton(tbrTop[1], "首项", "First", "", false);
    addButton(tbrTop[1], "前项", "Pre", "", false);
    addButton(tbrTop[1], "下项", "Next", "", false);
    addButton(tbrTop[1], "末项", "Last", "", false);
    addButton(tbrTop[1], "顶部", "Top");
    addButton(tbrTop[1], "向上", "Up");
    addButton(tbrTop[1], "向下", "Down");
    addButton(tbrTop[1], "底部", "Bottom");
    // The separator gets a name so that applyModeButtons can hide it together with the import
    // button, through the same showButton call that serves the buttons.
    tbrTop[1]->addSeparator()->setObjectName(QStringLiteral("impSep"));
    addButton(tbrTop[1], "导入", "Import");
    addButton(tbrTop[1], "导出", "Export", "导出到Excel");
    addButton(tbrTop[1], "取消", "Cancel", "", false);
    addButton(tbrTop[1], "审核", "Audit", "", false);
    addButton(tbrTop[1], "反审", "UnAudit", "", false);
    tbrTop[1]->addSeparator();
    addButton(tbrTop[1], "设置", "Set", "", false);
    addButton(tbrTop[1], "设计", "Design");
    addButton(tbrTop[1], "退出", "Exit");
    band->addWidget(tbrTop[1], 1);

    tbrTop[0] = makeToolBar(QStringLiteral("tbrTop0"));
    cmbFile = new QComboBox(tbrTop[0]);
    cmbFile->setObjectName(QStringLiteral("cmbFile"));
    cmbFile->setMinimumWidth(120);
    // A widget on a toolbar is shown and hidden through the action that addWidget returns. The
    // name lets LoadRptFileList find that action later.
    tbrTop[0]->addWidget(cmbFile)->setObjectName(QStringLiteral("cmbFileItem"));
    addButton(tbrTop[0], "批量提交", "BatchSubmit", "对当前表格内容自定义排序顺序", false);
    addButton(tbrTop[0], "排序设置", "SearchOrder");
    addButton(tbrTop[0], "重新编码", "ReCode", "按一定规律重新编码");
    addMenuItem(addButton(tbrTop[0], "打印", "PrintPreview"), "报表设置", "PrintSet");
    band->addWidget(tbrTop[0]);
    top->addWidget(toolBand);

    // The body: navigation on the left, the list on the right.
    elcMain = new QSplitter(Qt::Horizontal, this);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    elcMain->setChildrenCollapsible(true);
    top->addWidget(elcMain, 1);

    TabNav = new QTabWidget(elcMain);
    TabNav->setObjectName(QStringLiteral("TabNav"));
    auto *navPage = new QWidget(TabNav);
    auto *navLayout = new QVBoxLayout(navPage);
    navLayout->setContentsMargins(0, 0, 0, 0);
    elcLeft = new QSplitter(Qt::Vertical, navPage);
    elcLeft->setObjectName(QStringLiteral("elcLeft"));
    tbrGroup = makeToolBar(QStringLiteral("tbrGroup"));
    for (const auto &[caption, key] : {std::pair{"增加同级", "GroupAdd"}, std::pair{"增加下级", "GroupAddChild"},
                                       std::pair{"修改", "GroupEdit"}, std::pair{"删除", "GroupDel"}}) {
        QAction *a = tbrGroup->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(key));
        const QString k = QString::fromLatin1(key);
        connect(a, &QAction::triggered, this, [this, k] { tbrGroup_ButtonClick(k); });
    }
    elcLeft->addWidget(tbrGroup);
    treeGroup = new TreeView(elcLeft);
    treeGroup->setObjectName(QStringLiteral("treeGroup"));
    treeGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    elcLeft->addWidget(treeGroup);
    auto *navBox = new QWidget(elcLeft);
    auto *navBoxLayout = new QVBoxLayout(navBox);
    navBoxLayout->setContentsMargins(0, 0, 0, 0);
    chkSqlUnion = checkBox("导航自动组合分组查询", navBox);
    navBoxLayout->addWidget(chkSqlUnion);
    treeNavigate = new TreeView(navBox);
    treeNavigate->setObjectName(QStringLiteral("treeNavigate"));
    treeNavigate->setContextMenuPolicy(Qt::CustomContextMenu);
    navBoxLayout->addWidget(treeNavigate, 1);
    elcLeft->addWidget(navBox);
    navLayout->addWidget(elcLeft);
    TabNav->addTab(navPage, QStringLiteral("导航模式"));
    auto *condPage = new QWidget(TabNav);
    auto *condLayout = new QVBoxLayout(condPage);
    chkSelType = checkBox("模糊查询", condPage);
    condLayout->addWidget(chkSelType);
    tbrTop[3] = makeToolBar(QStringLiteral("tbrTop3"));
    addButton(tbrTop[3], "按选定条件查询", "AdvSqlFind");
    condLayout->addWidget(tbrTop[3]);
    condLayout->addStretch(1);
    TabNav->addTab(condPage, QStringLiteral("查询条件"));
    elcMain->addWidget(TabNav);

    elcRight = new QSplitter(Qt::Vertical, elcMain);
    elcRight->setObjectName(QStringLiteral("elcRight"));
    elcRight->setChildrenCollapsible(true);

    // The search bar.
    auto *searchBar = new QWidget(elcRight);
    auto *bar = new QHBoxLayout(searchBar);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->addWidget(new QLabel(QStringLiteral("查询字段"), searchBar));
    cmbField = new QComboBox(searchBar);
    cmbField->setObjectName(QStringLiteral("cmbField"));
    cmbField->setMinimumWidth(110);
    bar->addWidget(cmbField);
    FrameSql0 = new QWidget(searchBar);
    auto *dates = new QHBoxLayout(FrameSql0);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("起始日期"), FrameSql0));
    dtpStart = new QDateTimeEdit(FrameSql0);
    dtpStart->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpStart->setCalendarPopup(true);
    dates->addWidget(dtpStart);
    dates->addWidget(new QLabel(QStringLiteral("终止日期"), FrameSql0));
    dtpEnd = new QDateTimeEdit(FrameSql0);
    dtpEnd->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpEnd->setCalendarPopup(true);
    dates->addWidget(dtpEnd);
    bar->addWidget(FrameSql0);
    FrameSql1 = new QWidget(searchBar);
    auto *values = new QHBoxLayout(FrameSql1);
    values->setContentsMargins(0, 0, 0, 0);
    values->addWidget(new QLabel(QStringLiteral("查询条件"), FrameSql1));
    cmbValue = new QComboBox(FrameSql1);
    cmbValue->setObjectName(QStringLiteral("cmbValue"));
    cmbValue->setEditable(true);
    // Typed search texts must not become entries: GetSearchSql treats a text found among the
    // entries as a chosen value and takes its stored code.
    cmbValue->setInsertPolicy(QComboBox::NoInsert);
    cmbValue->setMinimumWidth(150);
    values->addWidget(cmbValue);
    txtValue = new QLineEdit(FrameSql1);
    txtValue->setVisible(false);
    values->addWidget(txtValue);
    bar->addWidget(FrameSql1);
    FrameSql0->setVisible(false);
    tbrTop[2] = makeToolBar(QStringLiteral("tbrTop2"));
    QAction *find = addButton(tbrTop[2], "查询", "Find");
    // The search button's menu is rebuilt with the date ranges once a field is chosen.
    find->setMenu(new QMenu(this));
    find->menu()->addAction(QStringLiteral("高级查询"))->setObjectName(QStringLiteral("AdvSql"));
    // One connection on the menu itself, not one on each entry: the entries are thrown away when
    // InitTbrDateMenu refills this menu, and the new ones then reach the handler with no further
    // wiring.
    connect(find->menu(), &QMenu::triggered, this, [this](QAction *item) { tbrTop_ButtonMenuClick(item->objectName()); });
    addButton(tbrTop[2], "高级", "AdvSql", "高级查询");
    addButton(tbrTop[2], "历史工程", "FindProjIO");
    bar->addWidget(tbrTop[2]);
    // The arrow opens the menu while a click on the button's face still runs the plain search.
    if (auto *b = qobject_cast<QToolButton *>(tbrTop[2]->widgetForAction(find)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    chkShowSum = checkBox("显示汇总", searchBar);
    bar->addWidget(chkShowSum);
    chkShowSelGroup = checkBox("仅显示选定组", searchBar);
    bar->addWidget(chkShowSelGroup);
    bar->addStretch(1);
    // The bar is a pane of the vertical splitter; the fixed height keeps the splitter from
    // stretching it when the panes below are resized.
    searchBar->setFixedHeight(searchBar->sizeHint().height());
    elcRight->addWidget(searchBar);

    elcGridEx = new QSplitter(Qt::Vertical, elcRight);
    elcGridEx->setObjectName(QStringLiteral("elcGridEx"));
    grdPage = new FlexGrid(elcGridEx);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdSum = new FlexGrid(elcGridEx);
    grdSum->setObjectName(QStringLiteral("grdSum"));
    elcGridEx->addWidget(grdPage);
    elcGridEx->addWidget(grdSum);
    elcRight->addWidget(elcGridEx);
    elcGridEx->setStretchFactor(0, 1);
    elcGridEx->setStretchFactor(1, 0);
    // Under a shown totals grid the totals carry the horizontal scrolling of both.
    grdSum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The two bars drive each other. This comes to rest because setValue emits valueChanged only
    // when the value really changes.
    connect(grdSum->horizontalScrollBar(), &QScrollBar::valueChanged, grdPage->horizontalScrollBar(), &QScrollBar::setValue);
    connect(grdPage->horizontalScrollBar(), &QScrollBar::valueChanged, grdSum->horizontalScrollBar(), &QScrollBar::setValue);

    propPane = new QWidget(elcRight);
    buildPropArea(propPane);
    elcRight->addWidget(propPane);
    // Pane 0 is the search bar, pane 1 the grid with its totals, pane 2 the property pages. The
    // search bar alone is kept from being dragged shut.
    elcRight->setCollapsible(0, false);
    elcMain->addWidget(elcRight);
    elcMain->setStretchFactor(1, 1);
    elcMain->setSizes({230, 770});
    elcRight->setSizes({30, 420, 160});
    elcGridEx->setSizes({400, 0});
    elcLeft->setSizes({0, 260, 200});

    // Events.
    connect(treeGroup, &TreeView::NodeClick, this, &dlgCustomer::treeGroup_NodeClick);
    connect(treeGroup, &TreeView::Expand, this, &dlgCustomer::treeGroup_Expand);
    connect(treeNavigate, &TreeView::NodeClick, this, &dlgCustomer::treeNavigate_NodeClick);
    connect(treeGroup, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(mfrmParent ? 11 : 0); });
    connect(treeNavigate, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(8); });
    // A window opened from another one gets a different context menu than a list that stands
    // alone; the group tree makes the same distinction.
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton)
            ShowPopupMenu(mfrmParent ? 5 : 1);
    });
    connect(grdPage, &FlexGrid::DblClick, this, &dlgCustomer::grdPage_DblClick);
    grdPage->SetEditable(flex::EditKeyboardMouse);
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgCustomer::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::StartEdit, this, &dlgCustomer::grdPage_StartEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgCustomer::grdPage_ValidateEdit);
    dtPick = new QDateTimeEdit(grdPage);
    dtPick->setObjectName(QStringLiteral("dtPick"));
    dtPick->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtPick->setCalendarPopup(true);
    dtPick->hide();
    dtPick->installEventFilter(this);
    connect(grdPage, &FlexGrid::AfterEdit, this, &dlgCustomer::grdPage_AfterEdit);
    connect(grdPage, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) { grdPage_AfterRowColChange(oldRow, newRow); });
    connect(grdPage, &FlexGrid::KeyDown, this, [this](int &key, Qt::KeyboardModifiers shift) {
        // Backspace, or Delete alone, opens the cell's editor empty (where the cell may be edited).
        mdlSystem::GridKeyDownClear(grdPage, key, shift);
        grdPage_KeyDownEx(key, shift);
    });
    // Enter moves on as the user's setting says.
    connect(grdPage, &FlexGrid::KeyUp, this, [this](int &key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        const int rows = grdPage->Rows();
        mdlGridEx::GridKeyEnter(*grdPage, glngKeyEnter);
        // The empty line a grid of goods lines gains at its end would be no record here.
        if (grdPage->Rows() > rows) {
            grdPage->SetRows(rows);
            grdPage->SetRow(rows - 1);
        }
    });
    // The totals row keeps the widths the user gives the list's columns.
    connect(grdPage, &FlexGrid::AfterUserResize, this, [this](int, int col) {
        // The column is looked up by key, since the two grids need not agree on positions at every
        // moment. Column 0 and keys unknown to the totals are left alone.
        const int sumCol = col > 0 ? grdSum->ColIndex(grdPage->ColKey(col)) : -1;
        if (sumCol > 0)
            grdSum->SetColWidth(sumCol, grdPage->ColWidth(col));
    });
    // Rows leave the grid by dragging onto a group of the tree.
    grdPage->viewport()->installEventFilter(this);
    treeGroup->viewport()->installEventFilter(this);
    // Without this the viewport would get no drag and drop events, and the event filter installed
    // above would have nothing to act on.
    treeGroup->viewport()->setAcceptDrops(true);
    // `activated` fires only for a choice made by the user. Code that sets the index itself, as
    // InitDisp does, has to call cmbField_Click afterwards.
    connect(cmbField, qOverload<int>(&QComboBox::activated), this, [this] { cmbField_Click(); });
    connect(cmbValue->lineEdit(), &QLineEdit::returnPressed, this, [this] { cmbValue_KeyPress(13); });
    // These boxes mirror their state into the members that Form_Unload stores. `toggled` also
    // fires when code changes a box, so InitDisp can set a box from a member without the two
    // drifting apart.
    connect(chkSelType, &QCheckBox::toggled, this, [this](bool on) { mlngSelType = on ? 1 : 0; });
    connect(chkShowSelGroup, &QCheckBox::toggled, this, [this](bool on) { mlngShowSelGroup = on ? 1 : 0; });
    connect(chkSqlUnion, &QCheckBox::toggled, this, [this](bool on) { mlngSqlUnion = on ? 1 : 0; });
    connect(chkShowSum, &QCheckBox::toggled, this, [this](bool on) {
        mlngShowSum = on ? 1 : 0;
        grdSum->setVisible(on);
        layoutPanes();
        // The setting is read before the grid has its columns: the load totals the rows then.
        if (on && mbLoaded) {
            syncSumCols();
            mdlGridEx::GridSumRow(*grdPage, *grdSum);
        }
    });
    connect(cmbFile, qOverload<int>(&QComboBox::activated), this, [this] { mstrRptFileName = cmbFile->currentText(); });
    // A click on a tab of the navigation pane never switches its page.
    connect(TabNav, &QTabWidget::currentChanged, this, [this](int index) {
        // mNavTab holds the page that is meant to show, so any other index is put back. The
        // blocker keeps the correction from calling this handler again.
        if (index != mNavTab) {
            const QSignalBlocker block(TabNav);
            TabNav->setCurrentIndex(mNavTab);
        }
    });
}

// ---- definition ----

void dlgCustomer::Init(int lType, QWidget *frm)
{
    // The opener is kept because the context menus and the key of the window position depend on
    // it; the definition itself learns only whether there is one.
    mfrmParent = frm;
    mdlList::Init(*this, lType, frm != nullptr);
}

// Like Init, for a list whose table the caller names. The name is copied first, so whatever
// happens to it during the set-up cannot reach the caller's string.
void dlgCustomer::InitEx(int lType, const QString &strTable, QWidget *frm)
{
    mfrmParent = frm;
    QString table = strTable;
    mdlList::InitEx(*this, lType, table, frm != nullptr);
}

void dlgCustomer::SetSqlCont(const QString &strCont)
{
    // A condition text from the program's own callers; values travel with SetSqlCont(SqlCondition).
    mstrSqlCont = SqlCondition{strCont, {}};
}

// ---- loading the window ----

void dlgCustomer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mFormLoaded) {
        // A window gets a show event each time it is shown again. The flag is set before the load,
        // so a further show event during a slow Form_Load cannot start a second one.
        mFormLoaded = true;
        Form_Load();
    }
}

// mbLoaded stays false until everything has worked. Until then the totals box adds up nothing, and
// Form_Unload stores nothing, so a load that broke off halfway cannot overwrite the user's
// settings with values that were never restored.
void dlgCustomer::Form_Load()
{
    mbLoaded = false;
    // A borrowed pointer: gDbData keeps the ownership. It may be null here, in which case LoadData
    // tries once more when rows are wanted.
    mDbAdo = gDbData.get();
    // Ages, years of service and lease states follow today's date: recomputed once a day before
    // the rows are read. A refused run is logged and the rows load as they are stored.
    if (mDbAdo)
        mdlSystem::AutoCalcAll(*mDbAdo, mstrTableName, false);
    try {
        InitDisp();
        treeNavigate->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (mDbAdo && !mstrTableGroup.isEmpty()) {
            const int permID = mdlSystem::GetGroupPermID(mstrTableGroup);
            if (permID != 0)
                mdlSystem::InitUserRptPerm(permID, glngUserID);
        }
        // A list with nothing to navigate by (no groups, no navigation entries) shows its rows at once;
        // so does a list without groups whose opener asks for all its rows beside the navigation.
        if (!mbShowNav || (mstrTableGroup.isEmpty() && (treeNavigate->Count() == 0 || mlngLoadAll == 1))) {
            // The group filter travels in this member and not in the condition, so it has to be
            // emptied for a load that is to cover all groups. A condition set by the opener is
            // loaded with limit 0; without one the limit passed on is 50.
            mstrNodeIndexs.clear();
            LoadData({}, mstrSqlCont.IsEmpty() ? 50 : 0);
        }
        mbLoaded = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString(), e.Number, e.Text);
    }
}

// Restores the window in an order that later steps rely on: settings first, then the grid's
// columns, then the totals laid out after them, then the search fields, the property pages and the
// trees, and last the window position, the buttons and the panes. Loading the group tree can
// already load rows, so the columns must be complete by then. A VbError thrown in here ends the
// whole load in Form_Load.
void dlgCustomer::InitDisp()
{
    setWindowTitle(mdlList::ModeCaption(*this));
    mstrFieldCrypt = mdlSystem::GetParm(QString::number(mlngGridType) + QStringLiteral("fieldcrypt"), QString());
    mlngShowSum = setting(kForm + QStringLiteral("chkShowSum"), 0);
    mlngShowPropSum = setting(kForm + QStringLiteral("chkShowPropSum"), 0);
    mlngSqlUnion = setting(kForm + QStringLiteral("chkSqlUnion"), 0);
    // Tree display is dropped when GetTableKind refuses the table. This has to happen before the
    // first load, as LoadData reads the switch to choose between paging and reading whole.
    if (!mdlDoc::GetTableKind(mstrTableName))
        mlngShowTree = 0;
    chkShowSum->setChecked(mlngShowSum == 1);
    chkSqlUnion->setChecked(mlngSqlUnion == 1);
    mlngShowSelGroup = setting(kForm + QString::number(mlngSoftID) + QStringLiteral("chkShowSelGroup"), 0);
    mlngSelType = setting(kForm + QStringLiteral("chkSelType"), 1);
    chkShowSelGroup->setChecked(mlngShowSelGroup == 1);
    chkSelType->setChecked(mlngSelType == 1);
    // Set by hand because `toggled` stays silent when the box already had the stored state: with a
    // stored 0 the unchecked box never fires, and the totals grid would remain visible.
    grdSum->setVisible(mlngShowSum == 1);

    if (mlngMsgID == 0)
        mlngMsgID = 1133;
    mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, mlngMsgID);
    // Lists that approve in batches tick their rows in columns of their own.
    if (mlngAuthBatch == 1)
        mdlGridEx::GridAddAuthCols(*grdPage, mlngAuthState == 1 ? 1 : 0);
    // Each row keeps, unseen, the version its record was read with: a delete or a cell written
    // from the list starts from the record the user saw, never over another workstation's change.
    // Only where the rows are read with it: a row showing no version could never be written.
    const QString &source = mstrViewName.isEmpty() ? mstrTableName : mstrViewName;
    if (mDbAdo && grdPage->ColIndex(u"Version") < 0 && SqlTypes::IsIdentifier(source)
        && mDbAdo->HasColumn(source, QStringLiteral("Version"))) {
        // The column goes to the end, so the defined columns keep their positions. The old count
        // is the new index: with 12 columns, 0 to 11, the version becomes column 12.
        const int col = grdPage->Cols();
        grdPage->SetCols(col + 1);
        grdPage->SetColKey(col, QStringLiteral("Version"));
        grdPage->SetColHidden(col, true);
    }
    mdlGridEx::InitGridByType(*grdSum, mlngGridType, false, mlngMsgID);
    // The totals are a single plain row. A heading row here would repeat the list's headings and
    // throw off the height layoutPanes works out from row 0.
    grdSum->SetFixedRows(0);
    grdSum->SetRows(1);
    // Only now does the list have its tick columns and its version column, and the totals grid
    // must have them too.
    syncSumCols();
    mdlGridEx::InitGridComboList(*grdPage, mlngGridType);
    if (gDbSys)
        mEditableCols = mdlListEdit::EditableColumns(*gDbSys, mlngGridType);
    grdPage->SetSortOnHeaderClick(true);
    // Whole rows, several at once: pickers hand back and commands act on the selected rows.
    grdPage->SetSelectionMode(flex::SelectionListBox);

    // The query fields: the grid kind's columns marked for searching.
    cmbField->clear();
    mQueryFields.clear();
    if (gDbSys) {
        if (auto rs = gDbSys->OpenRecordset(
                QStringLiteral("Select * From GridDisp Where GridType=? And SQLFlag = 1 Order By OrderNo"), {mlngGridType})) {
            // The recordset stands on its first row after opening, so that row is used before the
            // first MoveNext. An empty result ends the loop at once. The other read loops in this
            // window have the same shape.
            for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
                mQueryFields.push_back({rs->Text(QStringLiteral("Caption")), rs->Text(QStringLiteral("Key")),
                                        int(rs->Number(QStringLiteral("DataType")))});
                cmbField->addItem(mQueryFields.back().Caption, rs->Value(QStringLiteral("ID")));
            }
        }
    }
    const int field = setting(QString::number(mlngGridType) + QStringLiteral("cmbField"), 0);
    // The stored index can be -1, saved while the box was empty, or lie past the end once a
    // definition has fewer fields. In both cases no field is activated, and GetSearchSql returns
    // an empty condition until the user picks one.
    if (field >= 0 && field < cmbField->count()) {
        cmbField->setCurrentIndex(field);
        cmbField_Click();
    }
    const QDate today = QDate::currentDate();
    // The starting range is the last 365 days. Midnight is deliberate: GetSearchSql takes any
    // other time of day as an exact moment picked from the date menu.
    dtpStart->setDateTime(QDateTime(today.addDays(-365), QTime(0, 0)));
    dtpEnd->setDateTime(QDateTime(today, QTime(0, 0)));
    if (mbShowProp)
        InitTabProp();

    // Without a group tree there is no group to combine the navigation with, so the switch goes
    // off whatever the stored setting said.
    if (mlngHideTreeGroup == 1) {
        mlngSqlUnion = 0;
        chkSqlUnion->setChecked(false);
    }
    if (mbShowNav) {
        // Both trees must be filled before this method returns: Form_Load counts the navigation
        // nodes to decide whether the list has to load its rows unasked.
        treeGroup->Tag = mstrTableGroup;
        if (mlngHideTreeGroup != 1 && !mstrTableGroup.isEmpty() && mDbAdo)
            loadGroupTree();
        LoadNavigate();
    }
    // A stored page number outside the present tabs is pulled to the nearest one: with two tabs a
    // stored 5 becomes 1. The member is set before the tab is switched, since the tab handler
    // compares against it.
    mNavTab = std::clamp(setting(QString::number(mlngGridType) + QStringLiteral("TabNav"), 0), 0, TabNav->count() - 1);
    {
        const QSignalBlocker block(TabNav);
        TabNav->setCurrentIndex(mNavTab);
    }

    // The same list keeps one position for standing alone and another for each kind of opener.
    // Form_Unload builds this key again and must build it alike.
    const QString posKey = mfrmParent ? QString::number(mlngGridType) + mfrmParent->objectName() : QString::number(mlngGridType);
    mdlReg::LoadFormPosEx(this, posKey, false, 0, 0, 15000, 9600);
    toolBand->setVisible(mlngHideToolBarTop != 1);
    applyModeButtons();
    LoadRptFileList();
    // The panes come last: their sizes are shares of the window's final size, which is known only
    // after the position has been restored.
    layoutPanes();
}

// Loads the top of the group tree and goes back to the group used last. If the data scope cannot
// be determined the tree stays empty, rather than showing groups without the limit. The scope is
// kept in mGroupScope because deeper levels are read later, in treeGroup_Expand, and must obey the
// same limit.
void dlgCustomer::loadGroupTree()
{
    try {
        mGroupScope = mdlSystem::GetDataScope(mstrTableGroup, QStringLiteral("ID"), 0, 1);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitDisp"), mstrTableGroup, e.Number, e.Text);
        return;
    }
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *mDbAdo, nullptr, 0, showCode, QString(), mGroupScope);
    mdlIndex::ExpandNode(*treeGroup);
    mCurGroupIndex = setting(kForm + QStringLiteral("CurGroupIndex") + QString::number(mlngGridType), 2);
    TreeNode *node = treeGroup->Node(QString::number(mCurGroupIndex) + QLatin1Char('K'));
    // Reset before the click is simulated: treeGroup_NodeClick ignores a node whose ID equals
    // mCurGroupIndex, so with the stored number still in place the restored group would never load
    // its rows.
    mCurGroupIndex = -1;
    if (node) {
        treeGroup->SetSelectedItem(node);
        // A restored node with the same text as the first node counts as the whole tree, not as a
        // choice of group: its rows load only when mlngLoadAll asks for them. The same holds when
        // the stored group is not among the nodes loaded so far.
        TreeNode *root = treeGroup->Count() > 0 ? treeGroup->Node(1) : nullptr;
        if (root && node->Text() != root->Text())
            treeGroup_NodeClick(node);
        else if (mlngLoadAll == 1)
            LoadData({}, 0);
    } else if (mlngLoadAll == 1) {
        LoadData({}, 0);
    }
}

// Reads the next level when a node opens. loadSubtree depends on this: it opens nodes from code so
// that this handler fills them.
void dlgCustomer::treeGroup_Expand(TreeNode *node)
{
    if (!mDbAdo || !node)
        return;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *mDbAdo, node, 0, showCode, QString(), mGroupScope);
}

void dlgCustomer::LoadRptFileList()
{
    cmbFile->clear();
    if (gDbSys) {
        if (auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From DBTblDftRpt Where ObjID= ?"), {mlngGridType})) {
            for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF())
                cmbFile->addItem(rs->Text(QStringLiteral("FileName")));
        }
    }
    // The stored choice is an index, not a name, so it is checked against the present list. The
    // name it leads to is kept in mstrRptFileName even though the box and the print button are
    // hidden right after.
    const int index = setting(kForm + QStringLiteral("cmbFile") + QString::number(mlngGridType), 0);
    if (index >= 0 && index < cmbFile->count())
        cmbFile->setCurrentIndex(index);
    if (cmbFile->count() > 0)
        mstrRptFileName = cmbFile->currentText();
    showButton(0, "PrintPreview", false);
    cmbFile->setVisible(false);
    // The toolbar's action has its own visible state and would govern the box again, so it is
    // hidden along with it.
    if (QAction *item = tbrTop[0]->findChild<QAction *>(QStringLiteral("cmbFileItem")))
        item->setVisible(false);
}

// The comparison ignores case and takes in named separators. A key that matches nothing is passed
// over silently, so a misspelled key shows up only as a button that does not react.
void dlgCustomer::showButton(int bar, const char *key, bool visible)
{
    for (QAction *a : tbrTop[bar]->actions()) {
        if (a->objectName().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            a->setVisible(visible);
    }
}

// Searches bars 0 to 3 in order, each button before the entries of its menu, and returns the first
// match or null. With "AdvSql", which exists twice at first, the entry in the menu of "Find" is
// met before the button; once the date ranges have replaced that menu, the button is found.
QAction *dlgCustomer::ToolButton(const QString &key) const
{
    for (QToolBar *bar : tbrTop) {
        for (QAction *a : bar->actions()) {
            if (a->objectName().compare(key, Qt::CaseInsensitive) == 0)
                return a;
            if (QMenu *menu = a->menu()) {
                for (QAction *m : menu->actions())
                    if (m->objectName().compare(key, Qt::CaseInsensitive) == 0)
                        return m;
            }
        }
    }
    return nullptr;
}

// The modes are applied one after the other and can be set together, so a later block overrules an
// earlier one. With mlngAuthState 1 and mlngAuthBatch 1, "Audit" is first shown and then hidden
// again. Keep the order of the blocks when adding a mode.
void dlgCustomer::applyModeButtons()
{
    if (mlngAuthState == 1) {
        for (const char *k : {"Add", "AddLike", "Edit", "DelNull", "Delete", "Design", "Import", "Export", "impSep"})
            showButton(1, k, false);
        showButton(0, "ReCode", false);
        showButton(0, "SearchOrder", false);
        showButton(1, "Audit", true);
        showButton(0, "PrintPreview", false);
    }
    if (mlngAuthState == 2)
        showButton(1, "Audit", true);
    if (mlngAuthBatch == 1) {
        showButton(0, "BatchSubmit", true);
        for (const char *k : {"Audit", "First", "Pre", "Next", "Last"})
            showButton(1, k, false);
    }
    if (mlngBrowState >= 1) {
        for (const char *k : {"Add", "AddLike", "Edit", "DelNull", "Audit", "Design", "Import", "impSep"})
            showButton(1, k, false);
        showButton(0, "ReCode", false);
        showButton(0, "SearchOrder", false);
        showButton(0, "BatchSubmit", false);
        // Browsing allows taking data out, so this button comes back even where the approval mode
        // above has hidden it.
        showButton(1, "Export", true);
    }
    // Moving rows rewrites the stored order: not in browse mode.
    if (mlngBrowState >= 1 || mlngAuthState == 1) {
        for (const char *k : {"Top", "Up", "Down", "Bottom"})
            showButton(1, k, false);
    }
    showButton(2, "FindProjIO", mlngGridType == 6020);
    // Commands whose work is not there yet stay visible but cannot be run.
    for (QToolBar *bar : tbrTop) {
        for (QAction *a : bar->actions()) {
            // Built once and shared by all windows of this class. The keys are in lower case
            // because the button's name is lowered for the search. Buttons not listed here keep
            // the enabled state they were built with.
            static const QHash<QString, int> kCommand{
                {QStringLiteral("add"), 1134},       {QStringLiteral("addlike"), 1135}, {QStringLiteral("edit"), 1136},
                {QStringLiteral("delete"), 1137},    {QStringLiteral("delnull"), 1138}, {QStringLiteral("recode"), 1159},
                {QStringLiteral("import"), 1076},    {QStringLiteral("export"), 1075}, {QStringLiteral("searchorder"), 1155},
                {QStringLiteral("design"), 1182},
                {QStringLiteral("printpreview"), 1077}};
            const auto it = kCommand.constFind(a->objectName().toLower());
            if (it != kCommand.constEnd())
                a->setEnabled(*it != 1182 && CommandAvailable(*it));
            // The design button is switched off by the table above and then set here by
            // DesignerAvailable alone, so this test must stay behind the table's.
            if (a->objectName().compare(QLatin1String("design"), Qt::CaseInsensitive) == 0)
                a->setEnabled(mdlNav::DesignerAvailable());
        }
    }
}

// ---- panes ----

QString dlgCustomer::paneName(const char *panel) const
{
    // Each grid type remembers its own pane sizes: for type 12 and "elcRight" the name is
    // "dlgCustomer12elcRight". Loading and saving must both use it.
    return kForm + QString::number(mlngGridType) + QString::fromLatin1(panel);
}

// Divides the space anew after the modes are known and each time the totals are switched on or
// off. Panes shown take their stored positions; a pane not shown gives its space to the neighbour.
void dlgCustomer::layoutPanes()
{
    // A pane this window does not show is hidden, not only closed to nothing: a closed pane would
    // leave its splitter's grip as a bare strip at the window's edge.
    propPane->setVisible(mbShowProp);
    TabNav->setVisible(mbShowNav);
    QList<int> right = elcRight->sizes();
    if (mbShowProp) {
        mdlControl::RegLoadSaveElasticPos(paneName("elcRight"), elcRight, 4, 2, mlngElcState);
    } else {
        // The hidden pane's height goes to the grid so that the sum stays the same: 30, 420, 160
        // becomes 30, 580, 0.
        right = elcRight->sizes();
        right[1] += right[2];
        right[2] = 0;
        elcRight->setSizes(right);
    }
    if (mbShowNav) {
        int state = 1;
        mdlControl::RegLoadSaveElasticPos(paneName("elcMain"), elcMain, 5, 0, state);
    } else {
        QList<int> main = elcMain->sizes();
        main[1] += main[0];
        main[0] = 0;
        elcMain->setSizes(main);
    }
    grdPage->setHorizontalScrollBarPolicy(mlngShowSum == 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    QList<int> grid = elcGridEx->sizes();
    // The totals need their one row, the scroll bar beneath it and 4 pixels more. With a row of 20
    // and a bar of 16 that is 40, so a pair of 400 and 0 becomes 360 and 40. Without totals the
    // height is 0 and the list gets everything.
    const int sumHeight = mlngShowSum == 1 ? grdSum->rowHeight(0) + grdSum->horizontalScrollBar()->sizeHint().height() + 4 : 0;
    if (sumHeight > 0)
        grdSum->setFixedHeight(sumHeight);
    // In a window too low for the totals the difference would be negative; the list then gets 0.
    grid[0] = std::max(0, grid[0] + grid[1] - sumHeight);
    grid[1] = sumHeight;
    elcGridEx->setSizes(grid);
    paneLayoutLeft();
}

// Sets the heights of the left side: group toolbar, group tree, navigation. When the group tree is
// not wanted its height passes to the navigation, so 0, 260, 200 becomes 0, 0, 460, and no stored
// position is read, since that would open the closed pane again.
void dlgCustomer::paneLayoutLeft()
{
    QList<int> left = elcLeft->sizes();
    const bool noGroups = mlngNeedAuth == 1 || mlngHideTreeGroup == 1 || mstrTableGroup.isEmpty();
    left[0] = 0;
    tbrGroup->setVisible(false); // its pane stays closed: the groups' commands are on the tree's menu
    if (noGroups) {
        left[2] += left[1];
        left[1] = 0;
        elcLeft->setSizes(left);
        treeGroup->setVisible(false);
        chkSqlUnion->setVisible(mlngNeedAuth != 1 && mlngHideTreeGroup != 1 && !mstrTableGroup.isEmpty());
        return;
    }
    elcLeft->setSizes(left);
    int state = 1;
    // The approval modes are part of the name, so a list opened for approval does not disturb the
    // sizes it has otherwise. For mlngNeedAuth 0 and mlngAuthState 1 the name ends in "0N1S".
    const QString name = paneName("elcLeft") + QString::number(mlngNeedAuth) + QLatin1Char('N')
                         + QString::number(mlngAuthState) + QLatin1Char('S');
    mdlControl::RegLoadSaveElasticPos(name, elcLeft, 4, 1, state);
}

void dlgCustomer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
}

void dlgCustomer::done(int result)
{
    // Every way of closing ends here: the close button, Exit, a picker's hand-back.
    if (mFormLoaded && !mUnloaded) {
        // Marked before the work starts, so a second call of done while the settings are being
        // stored cannot store them twice. Storing comes before QDialog::done because that call
        // hides the window and reports the end to the opener.
        mUnloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

// Writes back what InitDisp and its helpers have read; each key has to be spelled exactly as it is
// there. After a failed load it writes nothing at all.
void dlgCustomer::Form_Unload()
{
    if (!mbLoaded)
        return;
    mdlReg::SaveRegSetting(kForm + QStringLiteral("chkShowSum"), mlngShowSum);
    mdlReg::SaveRegSetting(kForm + QStringLiteral("chkShowPropSum"), mlngShowPropSum);
    mdlReg::SaveRegSetting(kForm + QStringLiteral("chkSqlUnion"), mlngSqlUnion);
    mdlReg::SaveRegSetting(kForm + QString::number(mlngSoftID) + QStringLiteral("chkShowSelGroup"), mlngShowSelGroup);
    mdlReg::SaveRegSetting(kForm + QStringLiteral("chkSelType"), mlngSelType);
    mdlReg::SaveRegSetting(QString::number(mlngGridType) + QStringLiteral("cmbField"), cmbField->currentIndex());
    mdlReg::SaveRegSetting(QString::number(mlngGridType) + QStringLiteral("TabNav"), mNavTab);
    if (!mColProp.isEmpty()) {
        leaveGridPage(mcurPropPage);
        mdlReg::SaveRegSetting(QStringLiteral("CurTabPropEx") + QString::number(mlngSoftID), mcurPropPage);
    }
    // The remark may still hold typed text when the window closes. A document marked as modified
    // is handed to its validation step now, the last chance before the dialog ends.
    if (rtfProp->document()->isModified())
        rtfProp_Validate();
    // The value is -1 when no group was clicked or restored. Skipping it keeps the group stored by
    // an earlier window.
    if (mCurGroupIndex > 0)
        mdlReg::SaveRegSetting(kForm + QStringLiteral("CurGroupIndex") + QString::number(mlngGridType), mCurGroupIndex);
    if (cmbFile->count() > 0)
        mdlReg::SaveRegSetting(kForm + QStringLiteral("cmbFile") + QString::number(mlngGridType), cmbFile->currentIndex());
    if (mbShowNav)
        mdlControl::RegSaveElasticPos(paneName("elcMain"), elcMain, 5, 0, 1);
    if (mbShowProp)
        mdlControl::RegSaveElasticPos(paneName("elcRight"), elcRight, 4, 2, mlngElcState);
    // Stored only where the group tree had its pane. In the other cases that pane is closed, and
    // saving would replace the size the user once chose with nothing.
    if (mlngNeedAuth < 1 && mbShowNav && !mstrTableGroup.isEmpty() && mlngHideTreeGroup != 1)
        mdlControl::RegSaveElasticPos(paneName("elcLeft") + QString::number(mlngNeedAuth) + QLatin1Char('N')
                                          + QString::number(mlngAuthState) + QLatin1Char('S'),
                                      elcLeft, 4, 1, 1);
    const QString posKey = mfrmParent ? QString::number(mlngGridType) + mfrmParent->objectName() : QString::number(mlngGridType);
    mdlReg::SaveFormPosEx(this, posKey);
}

// ---- loading rows ----

bool dlgCustomer::LoadData(const SqlCondition &condition, int limit)
{
    // A second try for windows opened before the data set was there. Without a connection the
    // method returns false before it touches the rows on show.
    if (!mDbAdo)
        mDbAdo = gDbData.get();
    if (!mDbAdo)
        return false;
    ui::WaitCursor wait;
    // Each On needs its Off at the end of this method. No return may be placed in between, and
    // calls that can throw while reading belong inside the try.
    Progress::On(QStringLiteral("正在加载数据"));
    // Cleared first, so that a load that fails or finds nothing leaves no record of the former
    // list as the current one.
    mlngCurObjID = -1;
    // A total still to come was an earlier load's.
    mSumLater.Drop();
    // The old rows go before the new ones are read: after a failed load the list is empty and does
    // not show rows that no longer match the filter.
    grdPage->SetRows(grdPage->FixedRows());
    bool loaded = false;
    // Declared outside the try so that the log can name the statement. It is still empty when
    // building the statement was what failed.
    QString sql;
    // Both are copied into the deferred total further down, which runs after this method has
    // returned and its locals are gone.
    mdlGridEx::PagedQuery paged;
    mdlGridEx::PagedStart start;
    try {
        // The user's data scope is determined anew for each load, inside the try: if it cannot be
        // determined, the list stays empty instead of showing rows without that limit.
        const mdlList::ListStatement st = mdlList::LoadSql(*this, condition, mdlList::DataScope(*this), limit);
        sql = st.Sql;
        // A long list shows its first page at once and reads the rest as it scrolls, or as soon
        // as a command needs every row. A group tree and a batch approval work on the whole list.
        if (!st.PageTail.isEmpty() && mlngShowTree == 0 && mlngAuthBatch != 1) {
            paged.Sql = st.Sql + st.PageTail;
            paged.Unordered = st.Unordered;
            paged.Keys = st.PageKeys;
            paged.Values = st.Values;
            // Copied so that the colouring function does not hold on to the window: it is called
            // for later pages too, each time for just the rows that came in.
            const int gridType = mlngGridType;
            paged.OnRows = [gridType](FlexGrid &grid, int first, int last) {
                mdlGridEx::GridSetColor(grid, gridType, first, last);
            };
            start = mdlGridEx::LoadGridPaged(*grdPage, *mDbAdo, paged);
            // A false here is no error yet; the same statement without its page tail is tried
            // next, and only that failure is logged.
            loaded = start.Ok;
        }
        if (!loaded) {
            // Read whole: a list whose view lacks the columns of the page order still lists.
            const auto rs = mDbAdo->OpenReadOnly(st.Sql, st.Values);
            if (!rs) {
                mdlFile::WriteErrLog(this, QStringLiteral("LoadData"), st.Sql, VbErr::DbFailure, mDbAdo->LastError());
            } else {
                mdlGridEx::LoadGridByRs(*grdPage, *rs, true, 0, mlngShowTree != 0);
                mdlGridEx::GridSetColor(*grdPage, mlngGridType);
                loaded = true;
            }
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadData"), sql, e.Number, e.Text);
    }
    if (loaded) {
        // The settings window may have laid the list's columns out again.
        if (mlngShowSum == 1)
            syncSumCols();
        // The total of a list still paging in comes from one statement over its rows, just after
        // its first rows show; should the statement fail, the rows in are totalled.
        if (mlngShowSum == 1 && start.Ok && start.More)
            mSumLater.Start(
                this, *grdSum,
                [this, paged, start] { return mDbAdo && mdlGridEx::GridSumRowBySql(*grdPage, *grdSum, *mDbAdo, paged, start); },
                [this] { mdlGridEx::GridSumRow(*grdPage, *grdSum); });
        else if (mlngShowSum == 1)
            mdlGridEx::GridSumRow(*grdPage, *grdSum);
        if (grdPage->LoadedRows() > grdPage->FixedRows()) {
            // FixedRows is the index of the first data row: with one heading row that is row 1.
            // Selecting it gives commands and property pages a current record right away.
            grdPage->SetRow(grdPage->FixedRows());
            grdPage->ShowCell(grdPage->FixedRows(), grdPage->FixedCols());
            const int idCol = grdPage->ColIndex(u"ID");
            // A list without an ID column keeps -1, and the property pages are then loaded for
            // record 0.
            if (idCol >= 0)
                mlngCurObjID = grdPage->TextMatrix(grdPage->FixedRows(), idCol).toInt();
        }
        if (mlngAuthBatch == 1) {
            // Handed over as a variable, and whatever row number stands in it after the call is
            // selected; the row chosen above need not remain the current one.
            int current = grdPage->Row();
            mdlDoc::SaveAuthInfoOneEx(mlngAuthState, grdPage->Model(), mstrNavNodeText, current,
                                      FlexGrid::FromOleColor(0x80000018));
            grdPage->SetRow(current);
        }
        // The pages show the new current row.
        LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, false);
    }
    Progress::Off();
    return loaded;
}

// ---- group tree ----

void dlgCustomer::loadSubtree(TreeNode *node)
{
    // The sub-groups of a node are read when it first opens; a group filter needs all of them.
    const bool wasOpen = node->Expanded();
    // Opening the node lets treeGroup_Expand read its children, so the loop below has to come
    // after it. Before that, Child() would not yet lead to the real sub-groups.
    node->SetExpanded(true);
    for (TreeNode *child = node->Child(); child; child = child->Next())
        if (!child->Key().endsWith(QStringLiteral("\rT")))
            loadSubtree(child);
    // Nodes that were shut are shut again, so collecting the groups does not unfold the tree
    // before the user's eyes. Top nodes stay open.
    if (!wasOpen && node->Parent())
        node->SetExpanded(false);
}

// Filters the list by the clicked group and its sub-groups. A second click on the current group
// does nothing, which saves a reload but also means that it cannot serve as a refresh. The empty
// condition passed on drops any search made before.
void dlgCustomer::treeGroup_NodeClick(TreeNode *node)
{
    if (!node)
        return;
    const int id = int(mdlIndex::NodeID(node));
    if (id == mCurGroupIndex)
        return;
    mCurGroupIndex = id;
    loadSubtree(node);
    mstrNodeIndexs = mdlIndex::GetNodeChildIndexS(node);
    // A top node without a named sibling after it stands for all groups, so the filter is removed
    // instead of listing each group. Where another named top node follows, the clicked one keeps
    // its own filter.
    if (!node->Parent()) {
        const TreeNode *next = node->Next();
        if (!next || next->Text().isEmpty())
            mstrNodeIndexs.clear();
    }
    LoadData({}, 0);
}

// ---- navigation tree ----

void dlgCustomer::LoadNavigate()
{
    // The stored list of IDs becomes markers and bound values, so its text never enters the
    // statement. With no number in it the navigation tree stays empty.
    const SqlInList ids = SqlInList::WholeNumbers(mstrNavIndex);
    if (ids.IsEmpty() || !mDbAdo)
        return;
    auto rs = mDbAdo->OpenRecordset(QStringLiteral("Select * From Pub_TypeList Where ID In (") + ids.Marks
                                        + QStringLiteral(")  Order By ParentID, OrderNo"),
                                    ids.Values);
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadNavigate"), QString(), VbErr::DbFailure, mDbAdo->LastError());
        return;
    }
    // Emptied only after the read has succeeded, so a failed read leaves the tree as it was.
    treeNavigate->Clear();
    for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
        const QString key = rs->Text(QStringLiteral("ID")) + QLatin1Char('K');
        // Keys must be unique in the tree; a repeated ID keeps its first branch.
        if (treeNavigate->HasKey(key))
            continue;
        TreeNode *branch = treeNavigate->Add(nullptr, TreeView::tvwLast, key, rs->Text(QStringLiteral("Name")), 1);
        const QString source = rs->Text(QStringLiteral("tblName")).trimmed();
        QString statement;
        QVariantList values;
        // The source decides where the branch gets its entries: none means the dictionary's own
        // details, two known texts have fixed statements, and anything else must be a single name
        // of an existing table or view. As the source is text from the database, it reaches a
        // statement only after that check.
        if (source.isEmpty()) {
            mdlIndex::LoadIndexChild(*treeNavigate, *mDbAdo, QStringLiteral("Pub_TypeDetail"), QStringLiteral("ObjID"), branch,
                                     false, QStringLiteral("Name"));
        } else if (source.compare(QLatin1String("HTB Where SBIOType<>1"), Qt::CaseInsensitive) == 0) {
            if (mDbAdo->HasTable(QStringLiteral("HTB"))) {
                // These entries are records with groups of their own, so the user's data scope
                // applies to them as well; its values travel along to LoadIndexChild.
                const SqlCondition scope = mdlSystem::GetDataScope(QStringLiteral("HTB"), QStringLiteral("GroupID"), 0, 0);
                statement = QStringLiteral("Select * from HTB Where SBIOType<>1") + scope.Text;
                values = scope.Values;
            }
        } else if (source.compare(QLatin1String("Equip_TypeX"), Qt::CaseInsensitive) == 0) {
            if (mDbAdo->HasTable(source))
                statement = QStringLiteral("Select * from Equip_TypeX Where Data<>1 order by OrderNo");
        } else if (const std::optional<SqlName> name = SqlName::From(source);
                   name && (mDbAdo->HasTable(source) || mDbAdo->ViewExists(source))) {
            statement = SqlName::Fill(QStringLiteral("Select * from %1"), {*name});
        }
        if (!statement.isEmpty()) {
            mdlIndex::LoadIndexChild(*treeNavigate, *mDbAdo, statement, QStringLiteral("ObjID"), branch, false,
                                     QStringLiteral("Name"), QString(), values);
        } else if (!source.isEmpty() && !mLoggedSources.contains(source)) {
            // A dictionary whose source is no table of the set gets no values.
            mLoggedSources.insert(source);
            mdlFile::WriteErrLog(this, QStringLiteral("LoadNavigate"), source, VbErr::ItemNotFound,
                                 QStringLiteral("导航字典的数据表不存在"));
        }
        // The code is the column that the entries below this branch filter by;
        // treeNavigate_NodeClick reads it from the parent of the clicked entry.
        branch->Tag = rs->Text(QStringLiteral("Code"));
    }
    mdlIndex::ExpandNode(*treeNavigate);
}

void dlgCustomer::treeNavigate_NodeClick(TreeNode *node)
{
    if (!node)
        return;
    // Entries have keys ending in "C", the branches made in LoadNavigate end in "K". Only an entry
    // has a column to filter by; for a branch the column stays empty.
    const bool leaf = node->Key().endsWith(QLatin1Char('C'));
    const QString column = leaf && node->Parent() ? node->Parent()->Tag.toString() : QString();
    SqlCondition condition;
    try {
        condition = mdlList::NavigateSql(*this, column, node->Text(), leaf);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("treeNavigate_NodeClick"), column, e.Number, e.Text);
        // Leaving here keeps the rows, the remembered node text and the buttons of the former
        // choice together.
        return;
    }
    // Set before the two calls that follow: UpdateUI compares it, and LoadData passes it on for
    // batch approvals.
    mstrNavNodeText = node->Text();
    UpdateUI();
    LoadData(condition, 0);
}

// Fits the batch submit button and its tick column to the chosen approval state. Only the three
// state names change the button; for any other node it stays as it was, while the tick column is
// hidden.
void dlgCustomer::UpdateUI()
{
    if (mlngNeedAuth != 1)
        return;
    const bool toSubmit = mstrNavNodeText == QStringLiteral("未提交/未通过");
    if (toSubmit || mstrNavNodeText == QStringLiteral("等待办理") || mstrNavNodeText == QStringLiteral("办理审结"))
        showButton(0, "BatchSubmit", toSubmit);
    const int col = grdPage->ColIndex(u"@AuthSubmit");
    if (col >= 0)
        grdPage->SetColHidden(col, !toSubmit);
    // A column just hidden or shown in the list must change in the totals too, or the sums would
    // slide under the wrong headings.
    syncSumCols();
}

void dlgCustomer::syncSumCols()
{
    // The totals are written by the list's column positions: the strip has the list's columns,
    // the tick columns and the unseen version the list adds to its layout included, so that each
    // total stands under its own heading.
    FlexGrid &sum = *grdSum;
    // After each pass columns 0 to c agree with the list. With the list ID, Name, Version and the
    // totals ID, Version, the pass for 1 finds no Name, appends it as column 2 and moves it to 1,
    // which leaves ID, Name, Version.
    for (int c = 0; c < grdPage->Cols(); ++c) {
        const QString key = grdPage->ColKey(c);
        if (c < sum.Cols() && sum.ColKey(c) == key)
            continue;
        int from = key.isEmpty() ? -1 : sum.ColIndex(key);
        // This covers a key not found (-1), a column without a key, and a match among the columns
        // already settled, as with a repeated key. Taking that match would tear apart what is in
        // order, so a new column is added.
        if (from < c) {
            from = sum.Cols();
            sum.SetCols(from + 1);
            sum.SetColKey(from, key);
        }
        sum.SetColPosition(from, c);
    }
    // Whatever the list does not have has been pushed to the right by now, so cutting the end
    // removes just the surplus.
    if (sum.Cols() > grdPage->Cols())
        sum.SetCols(grdPage->Cols());
    for (int c = 0; c < grdPage->Cols(); ++c) {
        sum.SetColHidden(c, grdPage->ColHidden(c));
        sum.SetColWidth(c, grdPage->ColWidth(c));
    }
}

// ---- search bar ----

void dlgCustomer::cmbField_Click()
{
    const int index = cmbField->currentIndex();
    if (index < 0)
        return;
    const QString caption = cmbField->itemText(index);
    // The definition is found by caption, so if two fields share a caption the first one counts.
    const auto field = std::find_if(mQueryFields.cbegin(), mQueryFields.cend(),
                                    [&caption](const QueryField &f) { return f.Caption == caption; });
    if (field != mQueryFields.cend()) {
        // The entry for "all" must be at position 0: GetSearchSql takes a stored code only from
        // later positions.
        cmbValue->clear();
        cmbValue->addItem(QStringLiteral("所有"));
        if (field->DataType == 7) {
            FrameSql0->setVisible(true);
            FrameSql1->setVisible(false);
            mlngSearchMode = 0;
        } else {
            mdlSystem::LoadCmbList(cmbValue, field->Key, false);
            FrameSql0->setVisible(false);
            FrameSql1->setVisible(true);
            mlngSearchMode = 1;
        }
        // The first field chosen fills the menu; further calls find the button marked and leave
        // it. A button that is not found comes as null, which the function accepts.
        mdlSystem::InitTbrDateMenu(ToolButton(QStringLiteral("Find")), field->DataType == 7 ? 0 : 1);
        // The key of the field that is really in force. GetSearchSql reads it from here and not
        // from the box, whose index can be set without any of the steps above.
        cmbField->setProperty("Tag", field->Key);
    }
    txtValue->setVisible(false);
    cmbValue->setVisible(true);
}

// Collects the state of the search bar and leaves the statement to mdlList::SearchSql. Without a
// field in force the condition is empty, and a load with it is not narrowed by the bar. It changes
// nothing in the window but can throw a VbError, so callers catch it.
SqlCondition dlgCustomer::GetSearchSql() const
{
    mdlList::SearchBar bar;
    bar.SearchMode = mlngSearchMode;
    bar.Key = cmbField->property("Tag").toString();
    if (bar.Key.isEmpty())
        return {};
    bar.Start = dtpStart->dateTime();
    bar.End = dtpEnd->dateTime();
    // A picker value with a time of day (a range from the date menu) is used as it is.
    bar.StartHasTime = bar.Start.time() != QTime(0, 0);
    bar.EndHasTime = bar.End.time() != QTime(0, 0);
    bar.ValueText = cmbValue->currentText();
    // Only an exact match counts as a chosen entry and brings its code along. A typed text that
    // matches nothing gives -1 and is searched as text alone.
    const int entry = cmbValue->findText(bar.ValueText, Qt::MatchExactly);
    if (entry > 0)
        bar.ValueCode = cmbValue->itemData(entry);
    // A field can be searchable without being a column of this grid; Numeric then keeps its
    // default.
    const int col = grdPage->ColIndex(bar.Key);
    if (col >= 0) {
        const int type = grdPage->ColDataType(col);
        bar.Numeric = type == 5 || type == 3;
    }
    return mdlList::SearchSql(*this, bar);
}

void dlgCustomer::cmbValue_KeyPress(int keyAscii)
{
    if (keyAscii != 13)
        return;
    // The condition is built before LoadData starts, so a search that cannot be expressed is
    // logged and leaves the present rows standing.
    try {
        LoadData(GetSearchSql(), 0);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmbValue_KeyPress"), QString(), e.Number, e.Text);
    }
}

void dlgCustomer::reloadAfterSearch(const SqlCondition &condition)
{
    ui::WaitCursor wait;
    LoadData(condition, 0);
}

void dlgCustomer::ProcFindSame(const QString &strField)
{
    try {
        // The field name becomes part of the statement's text, where no bound value can stand. It
        // therefore has to be a real column of the list's table before DuplicateSql gets it.
        if (!mDbAdo || !mDbAdo->HasColumn(mstrTableName, strField)) {
            mdlFile::WriteErrLog(this, QStringLiteral("ProcFindSame"), strField, VbErr::ItemNotFound,
                                 mdlFile::ErrorDescription(VbErr::ItemNotFound));
            return;
        }
        reloadAfterSearch(mdlList::DuplicateSql(strField, mstrTableName));
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcFindSame"), strField, e.Number, e.Text);
    }
}

void dlgCustomer::SetControlText(const QString &, const QString &sText, qint64)
{
    // The property page has first claim on the value; only when it does not take it is the
    // selection read as a search.
    if (SetFieldPageText(sText))
        return;
    // A project chosen for "历史工程": the assets issued to it.
    const QString field = mstrSelField.toLower();
    if (field == QLatin1String("projname") || field == QLatin1String("htcode"))
        LoadProjectAssets(sText);
}

void dlgCustomer::LoadProjectAssets(const QString &project)
{
    // A data set without this view has no issued assets to show, so the present rows stay and
    // nothing is logged.
    if (!mDbAdo || !mDbAdo->ViewExists(QStringLiteral("v_Equip_IODOut")))
        return;
    QStringList ids;
    if (auto rs = mDbAdo->OpenRecordset(QStringLiteral("Select ObjID From v_Equip_IODOut Where ProjName = ?"), {project})) {
        for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF())
            ids << rs->Text(QStringLiteral("ObjID"));
    }
    // A project without assets and a read that failed both arrive here with an empty list of IDs.
    LoadData(mdlList::IdInSql(ids.join(QLatin1Char(','))), 0);
}
