/*
 * Runs the goods window: a tree of groups, the goods list of the chosen group, and below it the
 * pictures, stock, prices and components of the current goods. A click on a node sets
 * mCurGroupIndex and mstrNodeIndexs, LoadMainRSToGrid turns them into the list query, rowLine
 * gives the clsMtl of a row and LoadProp fills the shown page from it. Tree and list go through
 * Data(), which is an opened goods-library file or the account set, while the property pages read
 * and write mdlIndex::DataDb(). Init has to run before the window is shown, because Form_Load,
 * started by showEvent, reads the mode and the calling window. In mode 1 the window is a picker
 * that hands goods to its caller through GoodsPickTarget.
 */
#include "goods_window/frm_goods.h"

#include "bills/linegrid/goods_rows.h"
#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "goods/goods_lookups.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "export/grid_export.h"
#include "fields/dlg_input.h"
#include "fields/grid_batch_edit.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "goods/bom.h"
#include "import/import_entry.h"
#include "goods/goods_edits.h"
#include "goods/goods_library.h"
#include "goods/goods_pictures.h"
#include "goods/goods_list_query.h"
#include "goods/goods_master.h"
#include "goods/stock_checks.h"
#include "goods_window/goods_form.h"
#include "shell/goods_window_services.h"
#include "goods_window/pop_parms.h"
#include "goods_window/prop_pages.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_delete.h"
#include "grid/grid_layouts.h"
#include "grid/grid_pinyin.h"
#include "shell/nav_registry.h"
#include "shell/perm_target.h"
#include "shell/dictionary_target.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "grid/grid_sort.h"
#include "grid/keyed_toolbar.h"
#include "fields/dlg_adv_sql.h"
#include "printing/frm_preview.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/wait_cursor.h"
#include "users/data_scope.h"
#include "users/right_check.h"
#include "users/users_globals.h"
#include "window_kit/form_pos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("Pub_CJB");
const QString kGroupTable = QStringLiteral("Pub_CJGroup");
const QString kView = QStringLiteral("v_Pub_CJB");
// Serves as the window's objectName, as the prefix of its settings keys (keyName gives
// "frmGoodsShowCode") and as the mark by which a picker sees that its caller is another goods
// window. After a change of the text, the settings stored under the old keys are no longer found.
const QString kName = QStringLiteral("frmGoods");

// One entry of a popup menu. PopupItems and showPopupMenu recognise a separator by its null
// caption, not by its id, so a separator needs nullptr there.
struct PopupItem {
    const char16_t *caption;
    // The command number, passed unchanged to ProcPopupCmd when the entry is chosen; the same
    // number in two menus runs the same case.
    int id;
};

// The popup menus by kind; an id of 0 is a separator.
const QVector<QVector<PopupItem>> &popupKinds()
{
    // The position in this list is the menu's kind: 0 goods list, 1 group tree, 2 goods list of a
    // picker, 3 price page, 4 component page, 5 stock page. The right-click handlers pass these
    // positions as plain numbers, so a new menu belongs at the end.
    static const QVector<QVector<PopupItem>> kinds{
        {{u"增加货品", 1060}, {u"修改货品", 1061}, {u"删除货品", 1062}, {nullptr, 0}, {u"批量修改", -2}, {nullptr, 0},
         {u"显示隐藏列", 8}, {u"自定义排列顺序", 1155}, {nullptr, 0}, {u"生成拼音码", 1092}, {nullptr, 0},
         {u"查找编码相同", 9}, {nullptr, 0}, {u"查找名称相同", 10}, {nullptr, 0}, {u"同步名称型号规格", 12},
         {u"同步单位", 13}, {nullptr, 0}, {u"按照当前排序生产新序号", 18}},
        {{u"增加分组", 1035}, {u"增加子分组", 1036}, {u"修改分组名称", 1038}, {u"删除分组", 1037}, {nullptr, 0},
         {u"上移", 1041}, {u"下移", 1042}, {nullptr, 0}, {u"查看权限设置", 1034}, {nullptr, 0}, {u"显示编码", 14},
         {nullptr, 0}, {u"显示所有", 15}},
        {{u"插入商品", 1}, {u"替换商品", 2}, {nullptr, 0}, {u"显示隐藏列", 8}},
        {{u"增加价格", 1124}, {u"删除", 1126}, {u"显示隐藏列", 1127}, {u"设置为当前缺省价格", 1125}},
        {{u"增加", 1124}, {u"删除", 1126}, {u"显示隐藏列", 1127}, {nullptr, 0}, {u"按编码重新排序", 17}},
        {{u"重算并刷新库存", 11}, {u"显示隐藏列", 1127}},
    };
    return kinds;
}

QAction *addButton(QToolBar *bar, const QString &key, const QString &caption)
{
    // QToolBar::addAction makes the bar the parent of the action, which lets Form_Load find
    // "ReCode" with findChild by its object name. The key is stored as data too, because buildUi
    // looks for "Set" that way.
    QAction *a = bar->addAction(caption);
    a->setObjectName(key);
    a->setData(key);
    return a;
}

QString keyName(const QString &key)
{
    return kName + key;
}

} // namespace

// Builds widgets and connections only. Settings, grid layouts and data wait for Form_Load, so that
// Init can still set the mode and the caller between construction and the first show.
frmGoods::frmGoods(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("商品管理(注意 商品编码不能相同)"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    buildUi();
    resize(1100, 720);
}

frmGoods::~frmGoods() = default;

DbTool &frmGoods::Data()
{
    // ProcOpenDBFile sets mFileDb; from then on the tree, the list and the goods commands that ask
    // Data() work on the file. Code that must reach the account set even then calls
    // mdlIndex::DataDb() directly.
    if (mFileDb)
        return *mFileDb;
    return mdlIndex::DataDb();
}

// Prepares the window for one opening. Mode 1 makes it a picker: other popup menu, double click
// hands the goods to `parent`, and the list opens at `goods` when given. Form_Unload puts the mode
// back to -1, so a window object shown again needs a new Init.
void frmGoods::Init(int mode, QWidget *parent, clsMtl *goods)
{
    mlngType = mode;
    mfrmParent = parent;
    // The goods is copied, so the caller's object may end right after the call; ShowMtlPick passes
    // the address of a local variable.
    mcCurMtl = goods ? std::make_shared<clsMtl>(*goods) : nullptr;
    // Cleared on each Init, so a caller that wants its picks delivered through SetMtl has to set
    // it to 1 after Init, not before.
    mlngEditTextBox = 0;
}

// ---------------------------------------------------------------- layout

void frmGoods::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop0"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QList<QPair<QString, QString>> buttons{
        {QStringLiteral("Add"), QStringLiteral("增加")},       {QStringLiteral("AddSame"), QStringLiteral("类似")},
        {QStringLiteral("Edit"), QStringLiteral("修改")},      {QStringLiteral("Delete"), QStringLiteral("删除")},
        {QStringLiteral("Top"), QStringLiteral("顶部")},       {QStringLiteral("Up"), QStringLiteral("向上")},
        {QStringLiteral("Down"), QStringLiteral("向下")},      {QStringLiteral("Bottom"), QStringLiteral("底部")},
        {QStringLiteral("Import"), QStringLiteral("导入")},    {QStringLiteral("Export"), QStringLiteral("导出")},
        {QStringLiteral("Set"), QStringLiteral("设置")},       {QStringLiteral("ReCode"), QStringLiteral("重编")},
        {QStringLiteral("Exit"), QStringLiteral("退出")}};
    // `key = key` gives each handler its own copy of the text. The button list is local to buildUi
    // and no longer exists when a button is pressed.
    for (const auto &[key, caption] : buttons)
        connect(addButton(tbrTop, key, caption), &QAction::triggered, this, [this, key = key] { tbrTop_ButtonClick(key); });
    // The dictionary editor is offered once it is part of the program.
    for (QAction *a : tbrTop->actions())
        if (a->data().toString() == QLatin1String("Set"))
            a->setEnabled(mdlNav::IsRegistered(QStringLiteral("dlgTypeSet")));
    tbrTop->addSeparator();
    chkShowCK = new QCheckBox(QStringLiteral("仅显示仓库商品"), tbrTop);
    tbrTop->addWidget(chkShowCK);
    connect(chkShowCK, &QCheckBox::toggled, this, &frmGoods::chkShowCK_Click);
    root->addWidget(tbrTop);

    elcMain = new QSplitter(Qt::Horizontal, this);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    root->addWidget(elcMain, 1);

    auto *left = new QWidget(elcMain);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *tbrGroup = new QToolBar(left);
    tbrGroup->setObjectName(QStringLiteral("tbrGroup"));
    tbrGroup->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QList<QPair<QString, int>> groupButtons{{QStringLiteral("同级"), 1035},
                                                  {QStringLiteral("下级"), 1036},
                                                  {QStringLiteral("修改"), 1038},
                                                  {QStringLiteral("删除"), 1037}};
    // The group buttons send the numbers of the tree's popup menu, so button and menu entry run
    // the same case of ProcPopupCmd.
    for (const auto &[caption, id] : groupButtons)
        connect(tbrGroup->addAction(caption), &QAction::triggered, this, [this, id = id] { ProcPopupCmd(id); });
    auto *openMenu = new QMenu(tbrGroup);
    connect(openMenu->addAction(QStringLiteral("另存为商品库")), &QAction::triggered, this,
            [this] { tbrGroup_ButtonMenuClick(QStringLiteral("save")); });
    connect(openMenu->addAction(QStringLiteral("导入商品库")), &QAction::triggered, this,
            [this] { tbrGroup_ButtonMenuClick(QStringLiteral("impmtl")); });
    QAction *open = tbrGroup->addAction(QStringLiteral("打开"));
    open->setMenu(openMenu);
    connect(open, &QAction::triggered, this, [this] { ProcOpenDBFile(); });
    leftLayout->addWidget(tbrGroup);
    treeGroup = new TreeView(left);
    treeGroup->setObjectName(QStringLiteral("treeGroup"));
    treeGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    leftLayout->addWidget(treeGroup, 1);
    connect(treeGroup, &TreeView::NodeClick, this, [this](TreeNode *n) { treeGroup_NodeClick(n); });
    connect(treeGroup, &TreeView::Expand, this, [this](TreeNode *n) {
        bool showCode = mlngShowCode != 0;
        // Group rights belong to the account set. For an opened library file the permission text
        // goes in empty, in line with reloadTree, which leaves mstrGroupPerm empty for a file.
        mdlIndex::LoadIndex(*treeGroup, Data(), n, 0, showCode, mFileDb ? QString() : mstrGroupPerm);
    });
    connect(treeGroup, &QWidget::customContextMenuRequested, this, [this] { treeGroup_MouseDown(Qt::RightButton); });

    elcRight = new QSplitter(Qt::Vertical, elcMain);
    elcRight->setObjectName(QStringLiteral("elcRight0"));
    auto *listPane = new QWidget(elcRight);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(buildSearchBar());
    grdPage = new FlexGrid(listPane);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetSelectionMode(flex::SelectionListBox);
    listLayout->addWidget(grdPage, 1);
    connect(grdPage, &FlexGrid::AfterRowColChange, this, &frmGoods::grdPage_AfterRowColChange);
    // Mouse and drag events arrive at the viewports, not at the widgets around them, so
    // eventFilter is installed there. The tree's viewport also has to accept drops, otherwise Qt
    // sends it no drag events and goods could not be moved to a group.
    grdPage->viewport()->installEventFilter(this);
    treeGroup->viewport()->setAcceptDrops(true);
    treeGroup->viewport()->installEventFilter(this);
    connect(grdPage, &FlexGrid::DblClick, this, &frmGoods::grdPage_DblClick);
    // mlngType is read at the moment of the click, not fixed here: buildUi runs in the
    // constructor, before Init has set the mode.
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            showPopupMenu(mlngType == 1 ? 2 : 0);
    });
    elcRight->addWidget(listPane);
    // buildProps needs grdPage to exist already, since handlers connected there ask it for the
    // current row.
    elcRight->addWidget(buildProps());
    elcRight->setStretchFactor(0, 3);
    elcRight->setStretchFactor(1, 2);
    elcMain->addWidget(left);
    elcMain->addWidget(elcRight);
    elcMain->setStretchFactor(0, 1);
    elcMain->setStretchFactor(1, 4);
    left->setMinimumWidth(200);
    elcMain->setSizes({230, 870});
    elcRight->setSizes({420, 280});
}

QWidget *frmGoods::buildSearchBar()
{
    auto *bar = new QWidget(this);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 2, 2, 2);
    h->addWidget(new QLabel(QStringLiteral("查询字段"), bar));
    cmbField = new QComboBox(bar);
    cmbField->setObjectName(QStringLiteral("cmbField"));
    cmbField->setMinimumWidth(110);
    h->addWidget(cmbField);
    // `activated` comes only when the user picks an entry. Setting the index from code does not
    // raise it, which is why Form_Load calls cmbField_Click itself after restoring the last field.
    connect(cmbField, &QComboBox::activated, this, [this] { cmbField_Click(); });

    // The date range and the value frame share one place in the bar; cmbField_Click shows one and
    // hides the other according to the data type of the chosen field.
    frameSql0 = new QWidget(bar);
    auto *h0 = new QHBoxLayout(frameSql0);
    h0->setContentsMargins(0, 0, 0, 0);
    h0->addWidget(new QLabel(QStringLiteral("起始日期："), frameSql0));
    dtpStart = new QDateEdit(frameSql0);
    dtpStart->setCalendarPopup(true);
    dtpStart->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    h0->addWidget(dtpStart);
    h0->addWidget(new QLabel(QStringLiteral("终止日期："), frameSql0));
    dtpEnd = new QDateEdit(frameSql0);
    dtpEnd->setCalendarPopup(true);
    dtpEnd->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    h0->addWidget(dtpEnd);
    h->addWidget(frameSql0);

    frameSql1 = new QWidget(bar);
    auto *h1 = new QHBoxLayout(frameSql1);
    h1->setContentsMargins(0, 0, 0, 0);
    h1->addWidget(new QLabel(QStringLiteral("请选择查询条件"), frameSql1));
    cmbValue = new QComboBox(frameSql1);
    cmbValue->setEditable(true);
    cmbValue->setMinimumWidth(140);
    h1->addWidget(cmbValue);
    // Shares the place with cmbValue. Which of the two is visible also decides where GetSearchSql
    // takes the value from, so their visibility is part of the search and not just looks.
    txtValue = new QLineEdit(frameSql1);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    txtValue->setMinimumWidth(140);
    txtValue->hide();
    h1->addWidget(txtValue);
    h->addWidget(frameSql1);
    connect(txtValue, &QLineEdit::returnPressed, this, &frmGoods::txtValue_KeyPress);

    auto *find = new QPushButton(QStringLiteral("查询"), bar);
    find->setObjectName(QStringLiteral("Find"));
    // Buttons in a QDialog are auto-default. Left so, Enter in txtValue would press this button
    // besides raising returnPressed, and the query would run twice.
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, [this] { LoadMainRSToGrid(GetSearchSql()); });
    h->addWidget(find);
    auto *advanced = new QPushButton(QStringLiteral("高级查询"), bar);
    advanced->setObjectName(QStringLiteral("AdvSql"));
    advanced->setAutoDefault(false);
    connect(advanced, &QPushButton::clicked, this, [this] { tbrTop_ButtonClick(QStringLiteral("AdvSql")); });
    h->addWidget(advanced);
    h->addStretch(1);
    frameSql0->hide();
    return bar;
}

// Builds the lower pane with the pictures at the left and the tabs at the right. Tab 0 is stock, 1
// prices and 2 components, and grdProp and dtPick use the same indexes; LoadProp, the popup
// commands and the export rely on that match. Tab 3 has no grid.
QWidget *frmGoods::buildProps()
{
    auto *pane = new QSplitter(Qt::Horizontal, this);
    auto *pic = new QWidget(pane);
    auto *picLayout = new QVBoxLayout(pic);
    picLayout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("图片信息"), pic);
    caption->setStyleSheet(QStringLiteral("background:#dde6f3; padding:2px;"));
    picLayout->addWidget(caption);
    auto *tbrPropEx = new QToolBar(pic);
    tbrPropEx->setObjectName(QStringLiteral("tbrPropEx"));
    tbrPropEx->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QList<QPair<QString, QString>> picButtons{{QStringLiteral("Add"), QStringLiteral("增加")},
                                                   {QStringLiteral("Rename"), QStringLiteral("更名")},
                                                   {QStringLiteral("Delete"), QStringLiteral("删除")},
                                                   {QStringLiteral("Find"), QStringLiteral("查看")}};
    for (const auto &[key, cap] : picButtons)
        connect(addButton(tbrPropEx, key, cap), &QAction::triggered, this, [this, key = key] { tbrPropEx_ButtonClick(key); });
    picLayout->addWidget(tbrPropEx);
    lstProp = new QListWidget(pic);
    lstProp->setObjectName(QStringLiteral("lstProp"));
    lstProp->setViewMode(QListView::IconMode);
    lstProp->setIconSize(QSize(64, 64));
    lstProp->setResizeMode(QListView::Adjust);
    picLayout->addWidget(lstProp, 1);
    connect(lstProp, &QListWidget::itemDoubleClicked, this, [this] { tbrPropEx_ButtonClick(QStringLiteral("Find")); });

    TabProp = new QTabWidget(pane);
    TabProp->setObjectName(QStringLiteral("TabProp"));
    for (int i = 0; i < 3; ++i) {
        // Created without a parent; the layout or tab widget each grid is put into further down
        // takes it over.
        grdProp[i] = new FlexGrid;
        grdProp[i]->setObjectName(QStringLiteral("grdProp%1").arg(i));
        grdProp[i]->SetEditable(flex::EditKeyboardMouse);
        connect(grdProp[i], &FlexGrid::BeforeEdit, this,
                [this, i](int r, int c, bool &cancel) { grdProp_BeforeEdit(i, r, c, cancel); });
        connect(grdProp[i], &FlexGrid::ValidateEdit, this,
                [this, i](int r, int c, bool &cancel) { grdProp_ValidateEdit(i, r, c, cancel); });
        connect(grdProp[i], &FlexGrid::StartEdit, this,
                [this, i](int r, int c, bool &cancel) { grdProp_StartEdit(i, r, c, cancel); });
        // The picker is a child of its grid, because grdProp_StartEdit places it with the
        // coordinates of CellRect. It stays hidden until then, and the event filter lets Enter,
        // Escape and the loss of focus close it.
        dtPick[i] = new QDateEdit(grdProp[i]);
        dtPick[i]->setObjectName(QStringLiteral("dtPick%1").arg(i));
        dtPick[i]->setCalendarPopup(true);
        dtPick[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dtPick[i]->hide();
        dtPick[i]->installEventFilter(this);
        connect(dtPick[i], &QDateEdit::dateChanged, this, [this, i] { dtPick_Change(i); });
        // The cell button comes from the "..." list that Form_Load gives the Code column of the
        // component page; the other two grids have no such column set.
        if (i == 2)
            connect(grdProp[i], &FlexGrid::CellButtonClick, this, [this, i](int r, int) { grdProp_BeforeMouseDown(i, r); });
        connect(grdProp[i], &FlexGrid::MouseDown, this,
                [this, i](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { grdProp_MouseDown(i, b); });
    }
    auto *page0 = new QWidget;
    auto *v0 = new QVBoxLayout(page0);
    v0->setContentsMargins(0, 0, 0, 0);
    chkShowPiHao = new QCheckBox(QStringLiteral("按照批号显示库存"), page0);
    v0->addWidget(chkShowPiHao);
    v0->addWidget(grdProp[0], 1);
    connect(chkShowPiHao, &QCheckBox::toggled, this, &frmGoods::chkShowPiHao_Click);
    TabProp->addTab(page0, QStringLiteral("库存信息"));
    TabProp->addTab(grdProp[1], QStringLiteral("价格信息"));

    auto *page2 = new QWidget;
    auto *v2 = new QVBoxLayout(page2);
    v2->setContentsMargins(0, 0, 0, 0);
    // The page's toolbar. "Edit", "Find", "FindTree", "Set", "OK", "Select", "Exit" and the print
    // menu's "dftrpt" have nothing to do on this page: they exist under their keys but stay hidden.
    tbrProp = mdlGridEx::MakeKeyedToolBar(
        page2, QStringLiteral("tbrProp"),
        {{u"增加", "Add"},     {u"修改", "Edit"},    {u"删除", "Delete"},   {u"导入", "Import"},
         {u"导出", "Export"},  {u"顶部", "Top"},     {u"向上", "Up"},       {u"向下", "Down"},
         {u"底部", "Bottom"},  {u"保存", "Save"},    {u"审核", "Audit"},    {u"查看", "Find"},
         {u"查看树形", "FindTree"}, {u"设置", "Set"}, {u"打印", "PrintPreview"}, {u"确定", "OK"},
         {u"选择", "Select"},  {u"退出", "Exit"}},
        [this](const QString &key) { tbrProp_ButtonClick(key); });
    // The buttons are hidden, not left out, so a lookup by key still finds an action for each of
    // them.
    for (const char *idle : {"Edit", "Find", "FindTree", "Set", "OK", "Select", "Exit"})
        mdlGridEx::KeyedButton(tbrProp, idle)->setVisible(false);
    mdlGridEx::KeyedButton(tbrProp, "Export")->setToolTip(QStringLiteral("导出到Excel"));
    QAction *print = mdlGridEx::KeyedButton(tbrProp, "PrintPreview");
    auto *printMenu = new QMenu(tbrProp);
    printMenu->setObjectName(QStringLiteral("mnuPropPrint"));
    for (const auto &[key, cap] : {std::pair{"printset", u"报表设置"}, std::pair{"dftrpt", u"设置缺省报表"}}) {
        QAction *item = printMenu->addAction(QString::fromUtf16(cap));
        item->setObjectName(QLatin1String(key));
        item->setData(QLatin1String(key));
    }
    printMenu->actions().constLast()->setVisible(false);
    connect(printMenu, &QMenu::triggered, this, [this](QAction *a) { tbrProp_ButtonMenuClick(a->data().toString()); });
    print->setMenu(printMenu);
    v2->addWidget(tbrProp);
    auto *status = new QHBoxLayout;
    lblFlag = new QLabel(QStringLiteral("未审核"), page2);
    lblFlag->setStyleSheet(QStringLiteral("color: blue; font-size: 16pt;"));
    status->addWidget(lblFlag);
    // Holds the addresses of the member pointers, so that one loop can create the four boxes and
    // store each in its own member, where showAuditState and SaveBOM fill them.
    const QList<QPair<QString, QLineEdit **>> boxes{{QStringLiteral("操作员"), &txtBillMan},
                                                   {QStringLiteral("制单日期"), &txtBillDate},
                                                   {QStringLiteral("审核人"), &txtAuthMan},
                                                   {QStringLiteral("审核日期"), &txtAuthDate}};
    for (const auto &[label, box] : boxes) {
        status->addWidget(new QLabel(label, page2));
        *box = new QLineEdit(page2);
        (*box)->setReadOnly(true);
        status->addWidget(*box);
    }
    v2->addLayout(status);
    v2->addWidget(grdProp[2], 1);
    TabProp->addTab(page2, QStringLiteral("物料结构(BOM)"));
    // LoadProp has no branch for this tab: choosing it refreshes only the picture list.
    TabProp->addTab(new QWidget, QStringLiteral("进出信息"));
    // Connected after the tabs are in place, because QTabWidget already reports a change when the
    // first tab is added, and that would start a page load in the middle of the build.
    connect(TabProp, &QTabWidget::currentChanged, this, [this](int tab) { TabProp_Switch(mlngCurTab, tab); });
    pane->addWidget(pic);
    pane->addWidget(TabProp);
    pane->setStretchFactor(0, 1);
    pane->setStretchFactor(1, 4);
    pane->setSizes({170, 700});
    return pane;
}

// ---------------------------------------------------------------- load and unload

void frmGoods::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent can come several times during one opening. mLoaded keeps the load to the first of
    // them; Form_Unload clears it on closing, so the next opening loads afresh.
    if (!mLoaded)
        Form_Load();
}

void frmGoods::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

// Loads the window in an order that matters: the settings first, since the tree needs
// mlngShowCode; then tabs and grid layouts, since the list needs its columns; then tree, search
// fields and first list; then the last used tab; the rights of the command at the end, so that the
// restored tab cannot bring up a page they take away.
void frmGoods::Form_Load()
{
    mLoaded = true;
    mlngShowCode = int(vb::Val(mdlReg::GetRegSetting(keyName(QStringLiteral("ShowCode")), 1).toString()));
    mlngExpandAll = int(vb::Val(mdlReg::GetRegSetting(keyName(QStringLiteral("ExpandAll")), 0).toString()));
    mlngShowCK = int(vb::Val(mdlReg::GetRegSetting(keyName(QStringLiteral("ShowCK")), 0).toString()));
    chkShowCK->setChecked(mlngShowCK == 1);
    // The stock page always opens by warehouse.
    chkShowPiHao->setChecked(false);
    chkShowPiHao->hide();
    // Set here as well, because setChecked reports no change when the box is already clear, and
    // chkShowPiHao_Click would then not run.
    mlngShowPiHao = 0;
    // A failure to build the view does not keep the window from opening; the list then reads the
    // view as it stands in the database.
    try {
        mdlSystem::CreateGroupView(Data(), kGroupTable, kTable, kView, QStringLiteral("GroupID"));
    } catch (const VbError &) {
    }
    // A picker keeps its position separately for each calling window. Form_Unload makes the same
    // distinction, and the two have to stay alike for a position to be found again.
    if (mfrmParent)
        mdlReg::LoadFormPosEx(this, mfrmParent->objectName());
    else
        mdlReg::LoadFormPos(this);

    // Tabs are hidden, not removed, so that the indexes 0 to 3 used throughout keep their meaning.
    if (mlngSCBOM == 1) {
        TabProp->setTabVisible(0, false);
        TabProp->setTabVisible(1, false);
        TabProp->setCurrentIndex(2);
    }
    // With this flag there is no component page, and LoadProp skips reading the components as
    // well. It comes after the block above, so its choice of tab 0 is the one that stays when both
    // apply.
    if (glngSoftFlag == 1) {
        TabProp->setTabVisible(2, false);
        TabProp->setCurrentIndex(0);
    }

    // Re-coding is offered once the record operations are part of the program.
    if (QAction *recode = tbrTop->findChild<QAction *>(QStringLiteral("ReCode")))
        recode->setEnabled(bool(GoodsWindowServices::ReCodeGrid()));

    // 4 is the layout number of the goods list. The same number picks its search fields from
    // GridDisp, its sort text in LoadMainRSToGrid and its column settings in ProcPopupCmd, so
    // these places have to change together.
    mdlGridEx::InitGridByType(*grdPage, 4, true, 0);
    grdPage->SetEditable(flex::EditNone);
    // Each "#number;text" pair shows the text for a stored number. The grid cannot be edited, so
    // the list serves display only.
    if (const int c = grdPage->ColIndex(u"MtlType"); c >= 0)
        grdPage->SetColComboList(c, QStringLiteral("|#0;一般商品类|#1;人工服务类|#2;房间包房类|#3;菜品类(经营性)|#7;费用杂费类"));
    // The same right is asked again by command 8 before it opens the column settings, where a
    // hidden column could be switched on.
    if (const int c = grdPage->ColIndex(u"CostPrice"); c >= 0 && mdlSystem::IsOperDenied(1245, 5))
        grdPage->SetColHidden(c, true);
    mdlGridEx::InitGridByType(*grdProp[0], 21, true, 0);
    mdlGridEx::InitGridByType(*grdProp[1], 22, true, 0);
    mdlGridEx::InitGridByType(*grdProp[2], 154, true, 0);
    grdProp[2]->SetSortOnHeaderClick(true);
    // "..." puts a button into the cell; its click is connected to grdProp_BeforeMouseDown, which
    // lets the user choose a component.
    if (const int c = grdProp[2]->ColIndex(u"Code"); c >= 0)
        grdProp[2]->SetColComboList(c, QStringLiteral("..."));

    reloadTree();
    // Needed before the first list is loaded, because LoadMainRSToGrid fills the page named by
    // mlngCurTab. The tab blocks above may already have moved the current tab away from 0.
    mlngCurTab = TabProp->currentIndex();
    // A small tree opens unfolded: with 24 nodes it is expanded, with 25 it is not.
    if (treeGroup->Count() < 25)
        mdlIndex::ExpandNode(*treeGroup);

    // The query fields of the goods list.
    cmbField->clear();
    // Each entry carries its Key and DataType as a two-part list. GetSearchSql takes part 0 as the
    // field to search, and cmbField_Click looks at part 1 to choose between date boxes and a
    // value. Without the system database the box stays empty.
    if (gDbSys) {
        const auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT Caption, Key, DataType FROM GridDisp WHERE "
                                                             "GridType = 4 AND SQLFlag = 1 AND IsHidden = 0 ORDER BY OrderNo"));
        if (rs) {
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                cmbField->addItem(rs->Text(QStringLiteral("Caption")),
                                  QStringList{rs->Text(QStringLiteral("Key")), rs->Text(QStringLiteral("DataType"))});
        }
    }
    const int field = int(vb::Val(mdlReg::GetRegSetting(keyName(QStringLiteral("cmbField")), 0).toString()));
    if (cmbField->count() > 0) {
        // The stored index may no longer fit the fields, since the user can change which columns
        // are visible. With 5 fields a stored 7 falls back to entry 0, and so does -1, the index
        // saved from an empty box.
        cmbField->setCurrentIndex(field >= 0 && field < cmbField->count() ? field : 0);
        cmbField_Click();
    }
    dtpStart->setDate(QDate::currentDate().addDays(-365));
    dtpEnd->setDate(QDate::currentDate());

    bool located = false;
    if (mlngType == 1 && mcCurMtl) {
        // FindPos returns nothing. When it finds the group it calls treeGroup_NodeClick, which
        // changes mCurGroupIndex and loads the list, so a changed index tells that the goods'
        // group is open.
        const int before = mCurGroupIndex;
        FindPos(*mcCurMtl, QStringLiteral("Code"), false);
        located = mCurGroupIndex != before;
    }
    // Without a goods to locate the window opens on its top group with every goods listed, as
    // the list windows do, so a first look never finds an empty list.
    if (!located) {
        // treeGroup_NodeClick ignores a click on the group already shown. -1 makes sure the top
        // node counts as new and its list is loaded.
        mCurGroupIndex = -1;
        if (TreeNode *top = treeGroup->Count() > 0 ? treeGroup->Node(1) : nullptr) {
            treeGroup->SetSelectedItem(top);
            treeGroup_NodeClick(top);
        } else {
            LoadMainRSToGrid();
        }
    }

    const int tab = int(vb::Val(mdlReg::GetRegSetting(keyName(QStringLiteral("TabPropCurTab")), 0).toString()));
    // A stored tab that does not exist or is hidden in this opening is passed over. Otherwise
    // setCurrentIndex raises currentChanged, and TabProp_Switch loads the page for the current
    // row.
    if (tab >= 0 && tab < TabProp->count() && TabProp->isTabVisible(tab))
        TabProp->setCurrentIndex(tab);

    // Applies only to a window opened with a command number. Without right 6 the component tab
    // goes, and when it was the current one the stock tab takes its place; without right 3 the
    // component toolbar and the property grids are disabled.
    if (mlngMsgID != 0) {
        if (mdlSystem::IsOperDenied(mlngMsgID, 6)) {
            TabProp->setTabVisible(2, false);
            if (TabProp->currentIndex() == 2)
                TabProp->setCurrentIndex(0);
        }
        if (mdlSystem::IsOperDenied(mlngMsgID, 3)) {
            tbrProp->setEnabled(false);
            for (FlexGrid *g : grdProp)
                g->setEnabled(false);
        }
    }
}

void frmGoods::Form_Unload()
{
    // A window that never ran Form_Load has not read its settings; storing its fields now would
    // overwrite what the last opening saved.
    if (!mLoaded)
        return;
    if (mfrmParent)
        mdlReg::SaveFormPosEx(this, mfrmParent->objectName());
    else
        mdlReg::SaveFormPos(this);
    mdlReg::SaveRegSetting(keyName(QStringLiteral("ShowCode")), mlngShowCode);
    mdlReg::SaveRegSetting(keyName(QStringLiteral("ExpandAll")), mlngExpandAll);
    mdlReg::SaveRegSetting(keyName(QStringLiteral("ShowCK")), mlngShowCK);
    mdlReg::SaveRegSetting(keyName(QStringLiteral("ShowPiHao")), mlngShowPiHao);
    mdlReg::SaveRegSetting(keyName(QStringLiteral("TabPropCurTab")), TabProp->currentIndex());
    mdlReg::SaveRegSetting(keyName(QStringLiteral("cmbField")), cmbField->currentIndex());
    // Back to "no group" and "no mode", so that the next opening does not take the old group for
    // the one shown and skip its list.
    mCurGroupIndex = -1;
    mlngType = -1;
    mLoaded = false;
}

// Empties the tree and loads its first level anew. The permission text is kept in mstrGroupPerm
// because the Expand handler loads deeper levels later and must pass the same text. "all" becomes
// an empty text, the value that is also passed for a library file, so that no list of groups is
// handed to LoadIndex.
void frmGoods::reloadTree()
{
    treeGroup->Clear();
    treeGroup->Tag = kGroupTable;
    mstrGroupPerm.clear();
    if (!mFileDb) {
        try {
            mstrGroupPerm = mdlSystem::GetObjPermString(mdlSystem::GetGroupPermID(kGroupTable), 0);
        } catch (const VbError &) {
        }
        if (mstrGroupPerm == QLatin1String("all"))
            mstrGroupPerm.clear();
    }
    bool showCode = mlngShowCode != 0;
    mdlIndex::LoadIndex(*treeGroup, Data(), nullptr, 0, showCode, mstrGroupPerm);
}

QString frmGoods::selectedNodeText() const
{
    TreeNode *n = treeGroup->SelectedItem();
    return n ? n->Text() : QString();
}

// ---------------------------------------------------------------- tree, list and search

void frmGoods::treeGroup_NodeClick(TreeNode *node)
{
    if (!node)
        return;
    const int id = int(mdlIndex::NodeID(node));
    // A second click on the shown group does not load again. Code that needs the load to happen
    // sets mCurGroupIndex to -1 first, as Form_Load and ProcOpenDBFile do.
    if (id == mCurGroupIndex)
        return;
    mCurGroupIndex = id;
    // Kept in a member, not passed on, so that a later query from the search bar stays within the
    // chosen group. For a top-level node it is emptied and the search covers every group.
    mstrNodeIndexs = mdlIndex::GetNodeChildIndexS(node);
    // A top-level node lists every goods.
    if (!node->Parent())
        mstrNodeIndexs.clear();
    LoadMainRSToGrid();
}

// Gathers group, search condition, user scope, warehouse filter and sort order into
// GoodsListParts, lets BuildGoodsListSql make the statement with its bound values and loads the
// result into the list. Without a condition it lists the whole group. Answers false when no
// statement could be built, with the old rows left standing, or when the load fails.
bool frmGoods::LoadMainRSToGrid(const SqlCondition &condition)
{
    ui::BusyScope busy;
    mdlMtl::GoodsListParts parts;
    parts.View = kView;
    parts.Condition = condition;
    parts.NodeIndexs = mstrNodeIndexs;
    // The data scope describes users of the account set and their groups; a library file has
    // neither, so its goods are listed without one.
    if (!mFileDb) {
        try {
            parts.Scope = mdlSystem::GetDataScope(kGroupTable, QStringLiteral("GroupID"), 0, 0);
        } catch (const VbError &) {
        }
    }
    parts.ShowCK = mlngShowCK == 1;
    if (TreeNode *n = treeGroup->SelectedItem())
        parts.NodeChildCount = n->Children();
    parts.UserCKList = gstrUserCKList;
    parts.SortSql = mdlGridEx::GetGridSortSql(4, true);
    const auto query = mdlMtl::BuildGoodsListSql(parts);
    if (query.Sql.isEmpty())
        return false;
    const bool ok = mdlMtl::LoadMtlListToGrid(grdPage->Model(), Data(), query.Sql, query.Params);
    if (grdPage->Rows() > grdPage->FixedRows()) {
        // The first goods becomes current and its page is loaded right here.
        // grdPage_AfterRowColChange alone would not do: when the row was 1 before the load and is
        // 1 again, it sees no change and would leave the page of the former goods standing.
        grdPage->SetRow(grdPage->FixedRows());
        mcCurMtl = rowLine(*grdPage, grdPage->Row(), true);
        LoadProp(mlngCurTab, mcCurMtl);
    } else {
        mcCurMtl.reset();
    }
    return ok;
}

SqlCondition frmGoods::GetSearchSql() const
{
    mdlMtl::GoodsSearch s;
    const QStringList data = cmbField->currentData().toStringList();
    s.FieldKey = data.value(0);
    s.FindType = mlngFindType;
    s.StartText = dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"));
    s.EndText = dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    // While the window is hidden, isVisible is false for both boxes; the second half of the test
    // then chooses the text box. Once the window is shown, it is the box that cmbField_Click left
    // visible.
    if (txtValue->isVisible() || !cmbValue->isVisible()) {
        s.ValueText = txtValue->text();
    } else {
        s.FromList = true;
        s.ValueText = cmbValue->currentText();
        // An entry without data, such as the first one that stands for no restriction, gives 0
        // here.
        s.ListData = cmbValue->currentData().toInt();
    }
    return mdlMtl::GetSearchSql(s);
}

// Sets up the search bar for the chosen field. DataType 7 shows the two dates and sets
// mlngFindType to 0; other types show a value box and set it to 1. GetSearchSql passes
// mlngFindType on, so the boxes on screen and the condition built from them stay in step.
void frmGoods::cmbField_Click()
{
    const QStringList data = cmbField->currentData().toStringList();
    const QString key = data.value(0);
    cmbValue->clear();
    cmbValue->addItem(QStringLiteral("所有"));
    if (data.value(1).toInt() == 7) {
        frameSql0->show();
        frameSql1->hide();
        mlngFindType = 0;
        return;
    }
    frameSql0->hide();
    frameSql1->show();
    mlngFindType = 1;
    // Fields typed freely take a text box; fields with a list take the list.
    int style = 0;
    if (gDbSys) {
        // Looks up the input style of the field in the field list of grid type 4. A field not
        // found there counts as style 0 and gets the free text box.
        const QVariant v = gDbSys->Scalar(QStringLiteral("SELECT F.Style FROM DBTblList AS L INNER JOIN DBTblField AS F ON "
                                                         "L.ID = F.ObjID WHERE L.GridType = 4 AND F.Code = ?"),
                                          {key});
        style = v.isValid() ? v.toInt() : 0;
    }
    txtValue->setVisible(style == 0);
    cmbValue->setVisible(style != 0);
    txtValue->clear();
}

void frmGoods::ProcAdvSearch()
{
    try {
        // The row the dialog takes its column types from stays for later searches.
        const int row = grdPage->Row();
        // Reads the current goods once as a sample row. A later call finds mAdoRsFind set and uses
        // it again, whatever row is current by then, since the dialog needs the columns and not
        // the values.
        if (!mAdoRsFind && row >= grdPage->FixedRows() && row < grdPage->Rows()) {
            if (auto line = rowLine(*grdPage, row, false))
                mAdoRsFind = Data().OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {line->ID});
        }
        // The condition matches no row, but the recordset still has the columns with their types.
        // So the dialog also works on an empty list.
        if (!mAdoRsFind)
            mAdoRsFind = Data().OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE 1 = 0"));
        dlgAdvSql dialog(this);
        dialog.Init(4, mlngMsgID, mAdoRsFind.get(), kGroupTable);
        dialog.exec();
        if (dialog.mRet != 1)
            return;
        SqlCondition condition = dialog.mstrSqlCont;
        // The leading blank keeps the condition from running into the word before it when it is
        // joined to a statement.
        if (!condition.Text.startsWith(QLatin1Char(' ')))
            condition.Text.prepend(QLatin1Char(' '));
        LoadMainRSToGrid(condition);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAdvSearch"), QString(), e.Number, e.Description());
    }
}

// Opens the group of a goods and puts the list on its row. Only "Code" is supported as key;
// another key or an empty code returns at once. `showMsg` governs only the message for a goods
// that is not in the database: a group missing from the tree ends the search silently.
void frmGoods::FindPos(const clsMtl &goods, const QString &key, bool showMsg)
{
    if (goods.Code.isEmpty() || key != QLatin1String("Code"))
        return;
    const QVariant group = Data().Scalar(
        QStringLiteral("SELECT G.ID FROM Pub_CJB AS C INNER JOIN Pub_CJGroup AS G ON C.GroupID = G.ID WHERE C.Code = ?"),
        {goods.Code});
    if (!group.isValid()) {
        if (showMsg)
            ui::Tell(QStringLiteral("没有可查询的数据！"), ui::vbExclamation);
        return;
    }
    // Tree nodes are keyed by the group's ID followed by K: group 12 is node "12K".
    TreeNode *node = treeGroup->Node(group.toString() + QLatin1Char('K'));
    if (!node)
        return;
    treeGroup->SetSelectedItem(node);
    treeGroup_NodeClick(node);
    // Runs even when treeGroup_NodeClick skipped the load because the group was already open; the
    // rows are there in that case too.
    FindGridRow(*grdPage, QStringLiteral("Code"), goods.Code);
}

// Makes the row whose cell in column `key` matches `text` current and scrolls it into view.
// Answers false and leaves the current row alone when the column does not exist or the search ends
// without a data row.
bool frmGoods::FindGridRow(FlexGrid &grid, const QString &key, const QString &text)
{
    const int col = grid.ColIndex(key);
    if (col < 0)
        return false;
    const int row = grid.FindRow(text, grid.FixedRows(), col, false, true);
    if (row < grid.FixedRows())
        return false;
    grid.SetRow(row);
    grid.ShowCell(row, col);
    return true;
}

// Gives the goods behind a grid row. A line already attached to the row is returned as it is,
// without a database read; otherwise a list row is read from the view by its ID. Null comes back
// only for a row outside the data rows. With `attach` the new line stays on the row, which a
// caller needs when it changes the line and expects to find the change later; without it, the line
// lives only as long as the caller holds it.
std::shared_ptr<clsMtl> frmGoods::rowLine(FlexGrid &grid, int row, bool attach)
{
    if (row < grid.FixedRows() || row >= grid.Rows())
        return nullptr;
    if (auto line = grid.RowObject<clsMtl>(row))
        return line;
    auto line = std::make_shared<clsMtl>();
    // A goods row of the list is read whole from its goods row; a row without one gives an empty
    // line (rows of the other grids carry their lines).
    const int idCol = &grid == grdPage ? grid.ColIndex(u"ID") : -1;
    // A missing column or an empty cell gives 0, and with 0 no query is sent: the caller gets an
    // empty line whose ID has to be checked before use.
    const int id = idCol >= 0 ? int(vb::Val(grid.TextMatrix(row, idCol))) : 0;
    const auto rs = id > 0 ? Data().OpenRecordset(QStringLiteral("SELECT * FROM v_Pub_CJB WHERE ID = ?"), {id}) : nullptr;
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        line->Serial(true, *rs);
        line->IsSaved = true;
    }
    if (attach)
        grid.SetRowObject(row, line);
    return line;
}

void frmGoods::tbrGroup_ButtonMenuClick(const QString &key)
{
    if (key.compare(QLatin1String("save"), Qt::CaseInsensitive) == 0)
        ProcSaveDBFile();
    else if (key.compare(QLatin1String("impmtl"), Qt::CaseInsensitive) == 0)
        ProcImpMtlFile();
}

void frmGoods::chkShowCK_Click(bool checked)
{
    // Taken by the next load of the list.
    mlngShowCK = checked ? 1 : 0;
}

void frmGoods::chkShowPiHao_Click(bool checked)
{
    // Takes effect at the next LoadProp of the stock page, where 1 selects the batch layout 93 in
    // place of the warehouse layout 21.
    mlngShowPiHao = checked ? 1 : 0;
}

void frmGoods::treeGroup_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        showPopupMenu(1);
}

void frmGoods::grdProp_MouseDown(int page, Qt::MouseButton button)
{
    // Turns the page index into a menu kind: stock page 0 gives 5, price page 1 gives 3, component
    // page 2 gives 4.
    if (button == Qt::RightButton)
        showPopupMenu(page == 0 ? 5 : page == 1 ? 3 : 4);
}

void frmGoods::txtValue_KeyPress()
{
    LoadMainRSToGrid(GetSearchSql());
}

// Answers true for the keys that close the picker, and eventFilter then swallows them. Passed on,
// Escape would reach the dialog, which closes on it.
bool frmGoods::dtPick_KeyDown(int page, int key)
{
    // The date stays as picked: Escape does not put the old one back.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    HideDatePicker(page);
    return true;
}

void frmGoods::dtPick_LostFocus(int page)
{
    // The calendar taking the focus keeps the picker open.
    if (!dtPick[page]->calendarWidget() || !dtPick[page]->calendarWidget()->isVisible())
        HideDatePicker(page);
}

void frmGoods::grdPage_AfterRowColChange(int oldRow, int, int newRow, int)
{
    // Row 0 is the heading, and a move within the same row changes nothing on the page, so neither
    // leads to a load.
    if (newRow <= 0 || newRow >= grdPage->Rows() || newRow == oldRow)
        return;
    // Not attached: walking through a long list with the arrow keys would otherwise leave a goods
    // object on each row passed.
    mcCurMtl = rowLine(*grdPage, newRow, false);
    LoadProp(mlngCurTab, mcCurMtl);
}

// ---------------------------------------------------------------- moving goods to a group

bool frmGoods::eventFilter(QObject *watched, QEvent *event)
{
    // Handles three sources: the date pickers (closing keys and focus), the list's viewport (start
    // of a drag) and the tree's viewport (target of a drag). True means the event ends here; the
    // rest goes on to QDialog.
    for (int page = 0; page < 3; ++page) {
        if (watched != dtPick[page])
            continue;
        if (event->type() == QEvent::KeyPress && dtPick_KeyDown(page, static_cast<QKeyEvent *>(event)->key()))
            return true;
        // The event still goes on to the picker afterwards, because the widget itself has to learn
        // that it lost the focus.
        if (event->type() == QEvent::FocusOut)
            dtPick_LostFocus(page);
        return QDialog::eventFilter(watched, event);
    }
    if (watched == grdPage->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            // mDragStart at (-1, -1) means that no drag is pending. A press on an unselected row
            // sets it so, which leaves dragging over unselected rows to the grid's own selection.
            const int row = grdPage->rowAt(e->pos().y());
            // A press on a selected row may start dragging the selection onto a group.
            mDragStart = e->button() == Qt::LeftButton && row >= 0 && grdPage->IsSelected(row) ? e->pos() : QPoint(-1, -1);
        } else if (event->type() == QEvent::MouseMove && mDragStart.x() >= 0) {
            auto *e = static_cast<QMouseEvent *>(event);
            // The drag starts once the path across plus the path down reaches the system's
            // distance: with a distance of 10, a move of 6 right and 4 down is enough. Smaller
            // moves still count as a click.
            if ((e->buttons() & Qt::LeftButton) &&
                (e->pos() - mDragStart).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before exec, which runs its own event loop until the drop; a mouse move
                // handled afterwards must not start a second drag from the old point.
                mDragStart = QPoint(-1, -1);
                auto *drag = new QDrag(grdPage);
                auto *mime = new QMimeData;
                // The content is not read at the drop. The tree goes by the event's source, and
                // treeGroup_OLEDragDrop takes the goods from the selection of the list.
                mime->setData(QStringLiteral("application/x-virel-goods-rows"), QByteArray::number(quintptr(this)));
                drag->setMimeData(mime);
                drag->exec(Qt::MoveAction);
                return true;
            }
        }
    } else if (watched == treeGroup->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so one handler can
            // judge both.
            treeGroup_OLEDragOver(*static_cast<QDropEvent *>(event));
            return true;
        }
        if (event->type() == QEvent::DragLeave) {
            treeGroup->SetDropHighlight(nullptr);
            return false;
        }
        if (event->type() == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(event);
            // The highlighted node is the target, not the node under the pointer, because
            // treeGroup_OLEDragOver highlights only nodes that may take the goods. The highlight
            // is removed before the move, which can show messages.
            TreeNode *node = treeGroup->DropHighlight();
            treeGroup->SetDropHighlight(nullptr);
            if (e->source() == grdPage && node) {
                e->acceptProposedAction();
                treeGroup_OLEDragDrop(node);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepts a drag only from this window's own list, so goods from a second goods window are turned
// away, and only over a node other than the selected group and the top node "0K". A refused
// position also clears the highlight, which leaves a drop there without a target.
void frmGoods::treeGroup_OLEDragOver(QDropEvent &e)
{
    TreeNode *node = treeGroup->HitTest(int(e.position().x()), int(e.position().y()));
    const bool ok = e.source() == grdPage && node && node != treeGroup->SelectedItem() && node->Key() != QLatin1String("0K");
    treeGroup->SetDropHighlight(ok ? node : nullptr);
    if (ok)
        e.acceptProposedAction();
    else
        e.ignore();
}

bool frmGoods::treeGroup_OLEDragDrop(TreeNode *target)
{
    if (!target || target == treeGroup->SelectedItem() || target->Key() == QLatin1String("0K"))
        return false;
    // Moving goods to another group counts as a change of the goods and asks for right 3, the one
    // ProcEditMtl asks for.
    if (refuse(3))
        return false;
    QVector<mdlVersion::ShownRow> ids;
    for (int i = 0; i < grdPage->SelectedRows(); ++i) {
        // Each goods goes with the Version it had when its line was read. Rows without a stored
        // goods have ID 0 and are left out.
        if (auto line = rowLine(*grdPage, grdPage->SelectedRow(i), false); line && line->ID > 0)
            ids.append({line->ID, line->Version});
    }
    if (ids.isEmpty())
        return false;
    QString message;
    // On a failure the message is shown and neither tree nor list changes, so the user still has
    // the selection.
    if (!mdlMtl::MoveMtlsToGroup(Data(), ids, int(mdlIndex::NodeID(target)), message)) {
        ui::Tell(message, ui::vbExclamation);
        return false;
    }
    // The target group is listed with the goods moved into it.
    treeGroup->SetSelectedItem(target);
    // The target differs from the group shown before, so the click is not skipped and the list is
    // read again with the moved goods in it.
    treeGroup_NodeClick(target);
    return true;
}

// ---------------------------------------------------------------- popup menus and commands

QStringList frmGoods::PopupItems(int kind) const
{
    // Gives a menu as texts of the form "caption|id", the first entry of kind 0 ending in "|1060",
    // with "-" for a separator. An unknown kind gives an empty list.
    QStringList out;
    if (kind < 0 || kind >= popupKinds().size())
        return out;
    for (const PopupItem &item : popupKinds().at(kind))
        out << (item.caption ? QString::fromUtf16(item.caption) + QLatin1Char('|') + QString::number(item.id)
                             : QStringLiteral("-"));
    return out;
}

void frmGoods::showPopupMenu(int kind)
{
    // The menu is built anew at each call, so the check marks of 14 and 15 follow the present
    // values of mlngShowCode and mlngExpandAll. exec returns null when the user closes the menu
    // without a choice, and nothing is run.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("Popup"));
    for (const PopupItem &item : popupKinds().value(kind)) {
        if (!item.caption) {
            menu.addSeparator();
            continue;
        }
        QAction *a = menu.addAction(QString::fromUtf16(item.caption));
        a->setData(item.id);
        if (item.id == 14 || item.id == 15) {
            a->setCheckable(true);
            a->setChecked(item.id == 14 ? mlngShowCode != 0 : mlngExpandAll != 0);
        }
    }
    if (QAction *chosen = menu.exec(QCursor::pos()))
        ProcPopupCmd(chosen->data().toInt());
}

int frmGoods::permID() const
{
    // A picker opened without a command answers to the goods command's rights.
    return mlngMsgID != 0 ? mlngMsgID : 1245;
}

// Shows the refusal itself and answers true when the user lacks the right, so a caller only has to
// return. In this window 2 stands for adding, 3 for changing and moving, 4 for deleting, 5 for the
// audit, 6 for import and re-coding, 7 for export and print.
bool frmGoods::refuse(int oper)
{
    return mdlSystem::IsOperDeniedMsg(permID(), oper);
}

// Runs a command by its number, from the popup menus and from the group toolbar alike. An
// exception of any command ends here in the error log, so it does not travel into Qt's event
// handling.
void frmGoods::ProcPopupCmd(int id)
{
    try {
        switch (id) {
        case 1060:
            if (!refuse(2))
                ProcAddMtl(2);
            break;
        case 1061: ProcEditMtl(); break;
        case 1062: ProcDelMtlInfo(); break;
        case -2:
            if (!refuse(3))
                BatchEdit();
            break;
        case 1092: mdlSystem::BuildPYCode(*grdPage, kTable); break;
        case 9: FindSameMtl(QStringLiteral("Code")); break;
        case 10: FindSameMtl(QStringLiteral("Name")); break;
        case 12: UpdateMtlIO(false); break;
        case 13: UpdateMtlIO(true); break;
        case 18:
            // Covers the data rows from the first below the heading to the last, in the order in
            // which the list now shows them.
            mdlGridEx::RefreshOrderNo(*grdPage, grdPage->FixedRows(), grdPage->Rows() - 1, true, &Data(), kTable);
            break;
        case 1035: mdlIndex::IndexAdd(*treeGroup, Data(), 0); break;
        case 1036: mdlIndex::IndexAddEx(*treeGroup, Data(), 1); break;
        case 1038: mdlIndex::IndexReName(*treeGroup, Data(), QString()); break;
        case 1037: mdlIndex::IndexDelete(*treeGroup, Data(), kTable, true, false); break;
        case 1041: mdlIndex::IndexMoveEx(*treeGroup, Data(), 0); break;
        case 1042: mdlIndex::IndexMoveEx(*treeGroup, Data(), 1); break;
        case 14:
            // The tree has to be loaded again because the choice goes into LoadIndex, where the
            // nodes get their captions.
            mlngShowCode = mlngShowCode != 0 ? 0 : 1;
            reloadTree();
            break;
        case 15: mlngExpandAll = mlngExpandAll != 0 ? 0 : 1; break;
        case 1: ProcInsertMtl(); break;
        case 2: ProcReplaceMtl(); break;
        case 1124:
            if (mcPropMtl && !mcPropMtl->Code.isEmpty()) {
                DbTool &db = mdlIndex::DataDb();
                QString message;
                // The new ID and the insert share one transaction. The lambda gives them a scope
                // of their own: a failed insert returns before Commit, and the transaction is over
                // by the time the message is shown and the page reloaded.
                const bool ok = [&] {
                    Transaction t(db);
                    const int newId = mdlIndex::GetNewID(db, QStringLiteral("Pub_CJPrice"));
                    if (!db.Execute(QStringLiteral("INSERT INTO Pub_CJPrice (ID, Code, OrderNo) VALUES (?, ?, ?)"),
                                    {newId, mcPropMtl->Code, grdProp[1]->Row() + 1}))
                        return false;
                    return t.Commit();
                }();
                if (!ok)
                    ui::Tell(QStringLiteral("保存失败：") + db.LastError(), ui::vbExclamation);
                LoadProp(1, mcPropMtl);
            }
            break;
        case 1126:
            // The same number acts by page. A price is deleted from the database at once, while a
            // component only leaves the grid and is gone from the database after the next SaveBOM.
            if (mlngCurTab == 1)
                mdlGridEx::GridDelFromDB(*grdProp[1], mdlIndex::DataDb(), QStringLiteral("Pub_CJPrice"), true);
            else if (mlngCurTab == 2 && grdProp[2]->Row() >= grdProp[2]->FixedRows())
                grdProp[2]->RemoveItem(grdProp[2]->Row());
            break;
        case 1125: SetDftPrice(); break;
        case 8:
            if (mdlSystem::IsOperDenied(1245, 5)) {
                ui::Tell(QStringLiteral("必须有商品审核权限才能设置显示隐藏列等操作,请联系管理员开通此权限!"), ui::vbExclamation);
                break;
            }
            showGridSet(*grdPage, 4, 0);
            break;
        case 1155: showGridSet(*grdPage, 4, 1); break;
        case 1127:
            // Each page opens the settings of its own layout. The stock page has two, so
            // mlngPropGridType, set by LoadProp, tells which one the grid is showing.
            if (mlngCurTab == 1)
                showGridSet(*grdProp[1], 22, 0);
            else if (mlngCurTab == 2)
                showGridSet(*grdProp[2], 154, 0);
            else
                showGridSet(*grdProp[0], mlngPropGridType == 93 ? 93 : 21, 0);
            break;
        case 1034:
            if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
                ui::Tell(mdlSystem::PermRefusalText(), ui::vbExclamation);
                break;
            }
            {
                QWidget *rights = mdlNav::NewWindow(QStringLiteral("dlgPerm"),
                                                    window()->parentWidget() ? window()->parentWidget() : this);
                // The rights window is reached only through the PermTarget interface. When the
                // window does not offer it, nothing is opened.
                if (auto *perm = mdlNav::As<PermTarget>(rights)) {
                    perm->SetGroupSet(kGroupTable);
                    mdlNav::ShowWindow(rights, true);
                }
            }
            break;
        case 17:
            // The stored components take the order of their codes and the page shows them so.
            if (mcPropMtl && !mcPropMtl->Code.isEmpty()) {
                QString message;
                if (mdlMtl::ReorderBOMByCode(mdlIndex::DataDb(), mcPropMtl->Code, message))
                    LoadProp(mlngCurTab, mcPropMtl);
                else
                    ui::Tell(message, ui::vbExclamation);
            }
            break;
        case 11: ProcReCalcCK(); break;
        default: break;
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPopupCmd"), QString(), e.Number, e.Description());
    }
}

QStringList frmGoods::BatchFields() const
{
    // Only what the user sees and what the goods row holds; a code changes through the record
    // form, which carries it into everything that names the goods.
    QStringList fields;
    // The fields come from the list but are written to the goods table, so a column that only the
    // view has, for instance from the group table, must not be offered. The columns are taken from
    // the same database the list shows.
    const QStringList columns = mFileDb ? mFileDb->Columns(kTable) : mdlIndex::DataDb().Columns(kTable);
    // The last fixed row holds the captions. Each entry reads "key|caption"; BatchEdit cuts the
    // key off again at the bar.
    const int header = grdPage->FixedRows() - 1;
    for (int c = grdPage->FixedCols(); c < grdPage->Cols(); ++c) {
        const QString key = grdPage->ColKey(c);
        if (key.isEmpty() || grdPage->ColHidden(c) || key.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 ||
            key.compare(QStringLiteral("Code"), Qt::CaseInsensitive) == 0 || !columns.contains(key, Qt::CaseInsensitive))
            continue;
        fields << key + QLatin1Char('|') + (header >= 0 ? grdPage->TextMatrix(header, c) : QString());
    }
    return fields;
}

void frmGoods::showGridSet(FlexGrid &grid, int gridType, int showSortSettings)
{
    // The column settings stay open beside the window, without a modal loop.
    auto *set = new dlgGridSet(window()->parentWidget() ? window()->parentWidget() : this);
    set->setAttribute(Qt::WA_DeleteOnClose);
    set->Init(&grid, gridType, showSortSettings, nullptr);
    set->show();
}

void frmGoods::BatchEdit()
{
    dlgInput dialog(this);
    dialog.Init(3, grdPage->Tag(), kGroupTable);
    // The dialog's own fields are replaced by those of this list. RegLoadCmbField follows the
    // fill, so that it works on the final entries.
    dialog.cmbField->clear();
    dialog.cmbField->addItems(BatchFields());
    dialog.RegLoadCmbField();
    dialog.exec();
    if (dialog.mRet != 1)
        return;
    const QString field = dialog.cmbField->currentText().section(QLatin1Char('|'), 0, 0);
    // The text becomes a column name in the update, so it has to be one of the offered entries to
    // the letter; other text ends the command without a change.
    if (!BatchFields().contains(dialog.cmbField->currentText()))
        return;
    mdlGridEx::BatchEditRows(*grdPage, kTable, field, mdlGridEx::BatchValue(field, dialog), dialog.cmbEdit->currentText());
}

// Runs a toolbar button by its key, compared in lower case; "AdvSql" comes from the search bar.
// Each branch that changes or hands out data asks for its right here or in the method it calls,
// before it shows a dialog.
void frmGoods::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    try {
        if (k == QLatin1String("add")) {
            if (!refuse(2))
                ProcAddMtl(2);
        } else if (k == QLatin1String("addsame")) {
            if (!refuse(2))
                ProcAddMtl(8);
        } else if (k == QLatin1String("edit")) {
            ProcEditMtl();
        } else if (k == QLatin1String("delete")) {
            ProcDelMtlInfo();
        } else if (k == QLatin1String("top") || k == QLatin1String("bottom") || k == QLatin1String("up") ||
                   k == QLatin1String("down")) {
            mdlGridEx::GridGotoPos(*grdPage, k, Data(), kTable);
        } else if (k == QLatin1String("set")) {
            if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
                ui::Tell(mdlSystem::PermRefusalText(), ui::vbExclamation);
                return;
            }
            if (QWidget *editor = mdlNav::SharedWindow(QStringLiteral("dlgTypeSet"), window()->parentWidget())) {
                if (auto *t = mdlNav::As<DictionaryTarget>(editor))
                    t->Init(QString(), &mdlIndex::DataDb(), QStringLiteral("Pub_TypeDetail"), true);
                mdlNav::ShowWindow(editor);
            }
        } else if (k == QLatin1String("import")) {
            if (!refuse(6))
                mdlIO::ProcImport(this, mCurGroupIndex < 0 ? 0 : mCurGroupIndex, 4, QStringLiteral("Pub_CJGroup"), kTable,
                                  grdPage, QStringLiteral("商品资料"));
        } else if (k == QLatin1String("export")) {
            if (!refuse(7))
                mdlIO::ProcExportExcel(this, *grdPage);
        } else if (k == QLatin1String("find")) {
            LoadMainRSToGrid(GetSearchSql());
        } else if (k == QLatin1String("advsql")) {
            ProcAdvSearch();
        } else if (k == QLatin1String("recode")) {
            // Holds a function that another module registers. It may be empty, in which case
            // Form_Load has disabled the button and the test below does nothing. The export is
            // handed along as a callback for the re-coding to call.
            const auto &reCode = GoodsWindowServices::ReCodeGrid();
            if (reCode && !refuse(6))
                reCode(*grdPage, kTable, [this] { mdlIO::ProcExportExcel(this, *grdPage); });
        } else if (k == QLatin1String("exit")) {
            close();
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), QString(), e.Number, e.Description());
    }
}

// Adds a goods through the record form: `oper` 2 starts with an empty form, 8 with the goods of
// the current row as a pattern. An ID of 0 or less from the form means that nothing was stored.
// The new goods is read back from the view, so that the row shows what the database holds and not
// what was typed.
void frmGoods::ProcAddMtl(int oper)
{
    const int group = mCurGroupIndex < 0 ? 0 : mCurGroupIndex;
    std::shared_ptr<clsMtl> from = oper == 8 ? rowLine(*grdPage, grdPage->Row(), false) : nullptr;
    const int id = GoodsForm::Run(this, Data(), oper, group, from ? from->ID : 0);
    if (id <= 0)
        return;
    // The new goods joins the list after the current row.
    const auto rs = Data().OpenRecordset(QStringLiteral("SELECT * FROM v_Pub_CJB WHERE ID = ?"), {id});
    if (!rs || rs->RecordCount() == 0)
        return;
    auto line = std::make_shared<clsMtl>();
    line->Serial(true, *rs);
    line->IsSaved = true;
    const int row = mdlSystem::GridInsertRow(grdPage, true);
    mdlMtl::UpdateMtlToGrid(grdPage->Model(), line, row, false);
    grdPage->SetRow(row);
    mcCurMtl = line;
}

void frmGoods::ProcEditMtl()
{
    if (refuse(3))
        return;
    const int row = grdPage->Row();
    auto line = rowLine(*grdPage, row, true);
    if (!line || line->ID <= 0)
        return;
    // A goods that bills already name needs two more steps before the form opens: the user's
    // confirmation and right 5. Goods without bills go straight to the form with right 3 alone.
    if (mdlMtl::IsMtlInBills(Data(), line->Code)) {
        const int answer = ui::Tell(
            QStringLiteral("该商品已经有出入库记录，不能再修改商品信息,修改后库存汇总将会产生问题！\r"
                           "如果一定要修改该商品信息系统建议删除出入库资料中有关该商品资料信息再出库！\r"
                           "管理员权限将可以对此修改，一定要修改该商品资料吗？"),
            ui::vbOKCancel + ui::vbQuestion);
        if (answer != ui::vbOK)
            return;
        if (mdlSystem::IsOperDenied(permID(), 5)) {
            ui::Tell(QStringLiteral("您需要商品资料审核权限，才能执行此操作！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"),
                     ui::vbExclamation);
            return;
        }
    }
    if (GoodsForm::Run(this, Data(), 3, mCurGroupIndex < 0 ? 0 : mCurGroupIndex, line->ID) <= 0)
        return;
    // Read back from the view after the form has saved, so that list row, mcCurMtl and the
    // property page all show the stored values. When the goods can no longer be read, they stay as
    // they were.
    const auto rs = Data().OpenRecordset(QStringLiteral("SELECT * FROM v_Pub_CJB WHERE ID = ?"), {line->ID});
    if (!rs || rs->RecordCount() == 0)
        return;
    auto fresh = std::make_shared<clsMtl>();
    fresh->Serial(true, *rs);
    fresh->IsSaved = true;
    mdlMtl::UpdateMtlToGrid(grdPage->Model(), fresh, row, false);
    mcCurMtl = fresh;
    LoadProp(mlngCurTab, fresh);
}

void frmGoods::ProcDelMtlInfo()
{
    if (refuse(4))
        return;
    QString question = QStringLiteral("是否删除下列行？删除后数据将不可恢复：");
    QVector<int> rows;
    // ShowDelMsg asks with the selected rows and gives their numbers back in `rows`; a refusal
    // ends the command before anything is touched.
    if (!mdlGridEx::ShowDelMsg(*grdPage, question, rows))
        return;
    QVector<mdlVersion::ShownRow> ids;
    for (const int r : rows) {
        if (auto line = rowLine(*grdPage, r, false))
            ids.append({line->ID, line->Version});
    }
    QString message;
    // The database comes first and the grid second, so a refused deletion leaves the list as it
    // was.
    if (!mdlMtl::DeleteMtls(Data(), ids, message)) {
        ui::Tell(message, ui::vbExclamation);
        return;
    }
    // Rows are removed from the bottom up, because each removal moves the rows below it. With rows
    // 3 and 5, taking 3 away first would turn 5 into 4 and the wrong goods would leave the list.
    std::sort(rows.begin(), rows.end());
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        grdPage->RemoveItem(rows.at(i));
}

bool frmGoods::UpdateMtlIO(bool unitOnly)
{
    if (mdlSystem::IsOperDenied(permID(), 6)) {
        ui::Tell(QStringLiteral("需要有商品资料执行权限才能执行此操作，管理员可以在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"),
                 ui::vbExclamation);
        return false;
    }
    // Setting the units to one cannot be undone, so it asks twice, the second time under another
    // title; the sync of names and specifications asks once.
    if (unitOnly) {
        if (ui::Tell(QStringLiteral("执行此同步操作将会把当前选定的商品出入库记录中的单位同步为同一种类型的单位，如果有的商品涉及多单位出库，切勿执行此操作！\r"
                                    "执行此操作将可以避免汇总时候出现同一个编码出现多个汇总的情况，确定执行此操作吗?"),
                     ui::vbOKCancel + ui::vbQuestion, ui::AppTitle()) != ui::vbOK)
            return false;
        if (ui::Tell(QStringLiteral("因为执行此操作将是不可逆转的操作，涉及多单位出入库记录的将被同步成一个单位！请认真考虑是否执行此操作，确认要同步点击确定执行此操作，如果还没想好请先取消！"),
                     ui::vbOKCancel + ui::vbQuestion, QStringLiteral("再次确认是否同步单位")) != ui::vbOK)
            return false;
    } else if (ui::Tell(QStringLiteral("执行此同步操作将会把当前选定的商品出入库记录中的名称、型号规格等内容同步为当前商品的名称、型号规格！\r"
                                       "执行此操作将可以避免汇总时候出现同一个编码出现多个汇总的情况，确定执行此操作吗?"),
                        ui::vbOKCancel + ui::vbQuestion, ui::AppTitle()) != ui::vbOK) {
        return false;
    }
    ui::BusyScope busy;
    QVector<std::shared_ptr<clsMtl>> lines;
    for (int i = 0; i < grdPage->SelectedRows(); ++i)
        lines << rowLine(*grdPage, grdPage->SelectedRow(i), true);
    QString message;
    // Works on the account set even while a library file is open, since the stock movements of the
    // goods are stored there.
    mdlMtl::SyncMtlIO(mdlIndex::DataDb(), lines, unitOnly, message);
    ui::Tell(message, ui::vbExclamation);
    return false;
}

// Recounts the stock of the current goods in each warehouse listed on the stock page. All rows
// share one transaction: when the third of five warehouses fails, the first two are not kept
// either. The page is read again in both cases, so it shows what is stored.
void frmGoods::ProcReCalcCK()
{
    if (!mcCurMtl)
        return;
    QString failure;
    DbTool &db = mdlIndex::DataDb();
    const int col = grdProp[0]->ColIndex(u"CKName");
    try {
        Transaction t(db);
        // A copy, because UpdateCKKCRow leaves the counted stock of each warehouse in the line,
        // and mcCurMtl should not end up with the figure of the last one.
        clsMtl line = *mcCurMtl;
        for (int r = grdProp[0]->FixedRows(); col >= 0 && r < grdProp[0]->Rows(); ++r)
            mdlMtl::UpdateCKKCRow(grdProp[0]->TextMatrix(r, col), line);
        if (!t.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcReCalcCK"), QString(), e.Number, e.Description());
        ui::Tell(QStringLiteral("重算库存失败：") + e.Description(), ui::vbExclamation);
    }
    LoadProp(0, mcCurMtl);
}

void frmGoods::FindSameMtl(const QString &field)
{
    // A column name cannot be a bound value, so it goes into the text through SqlName; anything
    // but "Name" becomes "Code". The inner query finds the values that occur more than once, and
    // the outer one lists all their rows: a code held by two goods shows both, a unique one shows
    // none. The chosen group plays no part.
    const SqlName f = SqlName::Checked(field == QLatin1String("Name") ? QStringLiteral("Name") : QStringLiteral("Code"));
    mdlMtl::LoadMtlListToGrid(grdPage->Model(), Data(),
                            SqlName::Fill(QStringLiteral("SELECT * FROM v_Pub_CJB WHERE %1 IN (SELECT %1 FROM v_Pub_CJB GROUP BY %1 "
                                                         "HAVING COUNT(*) > 1)"),
                                          {f}));
}

// Makes the cost and sale price of the current price row the goods' own prices. The list row is
// refreshed only after the database has taken them, and a layout without one of the two price
// columns ends the command without a change.
void frmGoods::SetDftPrice()
{
    auto line = rowLine(*grdPage, grdPage->Row(), true);
    FlexGrid &prices = *grdProp[1];
    if (!line || prices.Row() < prices.FixedRows())
        return;
    const int costCol = prices.ColIndex(u"CostPrice");
    const int saleCol = prices.ColIndex(u"SalePrice");
    if (costCol < 0 || saleCol < 0)
        return;
    const double cost = vb::Val(prices.TextMatrix(prices.Row(), costCol));
    const double sale = vb::Val(prices.TextMatrix(prices.Row(), saleCol));
    QString message;
    if (!mdlMtl::SetDftPrice(Data(), *line, cost, sale, message)) {
        ui::Tell(message, ui::vbExclamation);
        return;
    }
    mdlMtl::UpdateMtlToGrid(grdPage->Model(), line, grdPage->Row(), false);
}

void frmGoods::InsertMtl(clsMtl &line)
{
    // The caller's interface has no result, so a refusal is seen only through the message of
    // InsertMtlRow and through line.ID keeping its value.
    InsertMtlRow(line);
}

// Stores a goods handed in from outside as a new one and adds it to the list. A code that exists
// already is refused with a message. A line without a group goes into the group shown, or into 0
// when none is chosen. On success `line` receives the new ID.
bool frmGoods::InsertMtlRow(clsMtl &line)
{
    if (Data().Scalar(QStringLiteral("SELECT ID FROM Pub_CJB WHERE Code = ?"), {line.Code}).isValid()) {
        ui::Tell(QStringLiteral("编码") + line.Code + QStringLiteral("已经存在，请重新输入!"));
        return false;
    }
    line.GroupName = selectedNodeText();
    if (line.GroupID == 0)
        line.GroupID = mCurGroupIndex < 0 ? 0 : mCurGroupIndex;
    // The row gets an object of its own, so later changes by the caller to its line do not reach
    // the list.
    auto stored = std::make_shared<clsMtl>(line);
    mdlMtl::AddEditMtl(*stored);
    // The line may come in with the ID of the goods it was copied from. Only a different ID above
    // 0 shows that a new goods was stored.
    if (stored->ID <= 0 || stored->ID == line.ID)
        return false;
    line.ID = stored->ID;
    const int row = mdlSystem::GridInsertRow(grdPage, true);
    return mdlMtl::UpdateMtlToGrid(grdPage->Model(), stored, row, false);
}

// ---------------------------------------------------------------- picking

void frmGoods::grdPage_DblClick()
{
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->Rows())
        return;
    // Outside a picker, or without a calling window, a double click opens the goods for editing.
    if (!mfrmParent || mlngType != 1) {
        ProcEditMtl();
        return;
    }
    auto line = rowLine(*grdPage, row, true);
    if (!line)
        return;
    // The line's current sale price is recorded as its original price before the caller receives
    // the goods.
    line->SetOriginPrice(line->SalePrice);
    // Null when the calling window does not take goods; the double click then has no effect.
    auto *target = dynamic_cast<GoodsPickTarget *>(mfrmParent.data());
    if (!target)
        return;
    // Three ways to deliver: SetMtl when the caller asked for a single goods through
    // mlngEditTextBox, InsertMtlBom when the caller is itself a goods window and wants a
    // component, InsertMtl for the rest.
    if (mlngEditTextBox == 1)
        target->SetMtl(*line);
    else if (mfrmParent->objectName() == kName)
        target->InsertMtlBom(*line);
    else
        target->InsertMtl(*line);
}

void frmGoods::ProcInsertMtl()
{
    auto *target = dynamic_cast<GoodsPickTarget *>(mfrmParent.data());
    if (!target) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcInsertMtl"), QString(), VbErr::NoObject,
                             QStringLiteral("没有调用窗口"));
        return;
    }
    // The selected goods go over one by one in grid order of the selection. A refusal by the
    // caller for one of them does not stop the next.
    for (int i = 0; i < grdPage->SelectedRows(); ++i) {
        auto line = rowLine(*grdPage, grdPage->SelectedRow(i), true);
        if (!line)
            continue;
        if (mfrmParent->objectName() == kName)
            target->InsertMtlBom(*line);
        else
            target->InsertMtl(*line);
    }
    // The caller's rows are numbered once after the last goods instead of after each; a caller
    // without a grid returns null here.
    if (FlexGrid *grid = target->PickGrid())
        mdlGridEx::GridSetRowNum(*grid);
}

void frmGoods::ProcReplaceMtl()
{
    auto *target = dynamic_cast<GoodsPickTarget *>(mfrmParent.data());
    // One goods can replace only one line, so the first selected row counts, or the current row
    // when nothing is selected.
    const int row = grdPage->SelectedRows() > 0 ? grdPage->SelectedRow(0) : grdPage->Row();
    auto line = rowLine(*grdPage, row, true);
    if (!target || !line) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcReplaceMtl"), QString(), VbErr::NoObject,
                             QStringLiteral("没有调用窗口或商品"));
        return;
    }
    target->ReplaceMtl(*line);
}

// ---------------------------------------------------------------- property pages

void frmGoods::LoadProp(int tab, const std::shared_ptr<clsMtl> &line)
{
    // Records the goods whose page is shown; adding a price, the picture buttons and the
    // reordering of components work on it. A null line empties the three grids and the pictures,
    // so nothing of the former goods stays visible. Otherwise only the page `tab` is read, and the
    // others follow when TabProp_Switch opens them.
    mcPropMtl = line;
    if (!line) {
        for (FlexGrid *g : grdProp)
            g->SetRows(g->FixedRows());
        lstProp->clear();
        return;
    }
    try {
        if (tab == 0 && mlngShowPiHao == 1) {
            mlngPropGridType = 93;
            mstrPropRptName = QStringLiteral("批号信息");
            mdlGridEx::InitGridByType(*grdProp[0], 93, true, 0);
            FillPropGrid(*grdProp[0], mdlIndex::DataDb(), 0, line->Code);
        } else if (tab == 0) {
            // The grid is laid out again only when it comes back from the batch layout; on a plain
            // change of goods the columns stay as they are.
            if (mlngPropGridType == 93)
                mdlGridEx::InitGridByType(*grdProp[0], 21, true, 0);
            mlngPropGridType = 21;
            loadStockPage(*line);
        } else if (tab == 1) {
            mlngPropGridType = 22;
            FillPropGrid(*grdProp[1], mdlIndex::DataDb(), 1, line->Code);
        } else if (tab == 2 && glngSoftFlag != 1) {
            mlngPropGridType = 154;
            // Also the name of the print template: ProcPrintPreview builds the file name from it.
            mstrPropRptName = QStringLiteral("物料结构清单");
            FlexGrid &g = *grdProp[2];
            // Emptied before the query, so that a failing read leaves an empty page and not the
            // components of another goods.
            g.SetRows(g.FixedRows());
            const auto rs = mdlIndex::DataDb().OpenRecordset(
                QStringLiteral("SELECT * FROM SC_BOM WHERE ParentCode = ? ORDER BY OrderNo, ID"), {line->Code});
            // The start clause moves to the first record only when there is one, and the middle
            // clause ends the loop at once for a null recordset, so an empty structure needs no
            // branch of its own.
            for (rs && rs->RecordCount() > 0 && rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext()) {
                auto part = std::make_shared<clsMtl>();
                part->Serial(true, *rs);
                g.SetRows(g.Rows() + 1);
                mdlMtl::UpdateMtlToGrid(g.Model(), part, g.Rows() - 1, true);
            }
            // Takes its values from mcCurMtl, not from `line`, so a caller that changes goods has
            // to set mcCurMtl before it calls LoadProp.
            showAuditState();
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), QString(), e.Number, e.Description());
    }
    loadPictures();
}

void frmGoods::loadStockPage(const clsMtl &line)
{
    FillStockGrid(*grdProp[0], mdlIndex::DataDb(), line.Code);
}

void frmGoods::loadPictures()
{
    lstProp->clear();
    // Pictures are kept in the account set under the ID of its goods. While a library file is open
    // the IDs come from that file and could belong to quite different goods there, so the list
    // stays empty.
    if (!mcPropMtl || mcPropMtl->ID <= 0 || mFileDb)
        return;
    for (const auto &p : mdlMtl::ReadMtlPictures(mdlIndex::DataDb(), mcPropMtl->ID)) {
        QPixmap thumb;
        thumb.loadFromData(p.Content);
        auto *item = new QListWidgetItem(p.FileName, lstProp);
        // Content that is not a readable image still gets an entry with its name, only without a
        // thumbnail, so it can be renamed or deleted.
        if (!thumb.isNull())
            item->setIcon(QIcon(thumb.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // The picture's ID travels with the entry; the rename, delete and view commands read it
        // back from here.
        item->setData(Qt::UserRole, p.ID);
    }
}

void frmGoods::tbrPropEx_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    QListWidgetItem *item = lstProp->currentItem();
    const int id = item ? item->data(Qt::UserRole).toInt() : 0;
    QString message;
    DbTool &db = mdlIndex::DataDb();
    if (k == QLatin1String("add")) {
        const int owner = mcPropMtl ? mcPropMtl->ID : 0;
        if (owner <= 0) {
            ui::Tell(QStringLiteral("无主项目或者主属性，无法增加图片"), ui::vbExclamation);
            return;
        }
        const QStringList paths = ui::Say().OpenFileNames(
            QStringLiteral("选择图片"), QStringLiteral("图片文件(*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif|所有文件(*.*)|*.*"),
            gstrDftPathPhoto, QString(), true);
        QList<mdlMtl::PictureFile> files;
        for (const QString &path : paths) {
            bool cancelled = false;
            const QString name = ui::Say().Input(QStringLiteral("请输入图片名称"), ui::AppTitle(),
                                                 QFileInfo(path).completeBaseName(), &cancelled);
            // Cancelling the name does not drop the file: it is added under its own name without
            // the extension, "box" for box.png.
            files.append({path, cancelled ? QFileInfo(path).completeBaseName() : name});
        }
        if (files.isEmpty())
            return;
        if (!mdlMtl::AddMtlPictures(db, owner, files, message))
            ui::Tell(message, ui::vbExclamation);
    } else if (k == QLatin1String("rename")) {
        if (!item)
            return;
        bool cancelled = false;
        const QString name = ui::Say().Input(QStringLiteral("请输入图片名称"), ui::AppTitle(), item->text(), &cancelled);
        if (cancelled || name.isEmpty())
            return;
        if (!mdlMtl::RenameMtlPicture(db, id, name, message))
            ui::Tell(message, ui::vbExclamation);
    } else if (k == QLatin1String("delete")) {
        if (!item || ui::Tell(QStringLiteral("确实要删除选定的图片信息？"), ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
            return;
        if (!mdlMtl::DeleteMtlPicture(db, id, message))
            ui::Tell(message, ui::vbExclamation);
    } else if (k == QLatin1String("find") || k == QLatin1String("edit")) {
        if (!item || !mcPropMtl)
            return;
        // The content is read again from the database and matched by ID, since the list keeps only
        // thumbnails. It is then written to a folder for temporary files and opened with the
        // program the system has for it.
        for (const auto &p : mdlMtl::ReadMtlPictures(db, mcPropMtl->ID)) {
            if (p.ID != id)
                continue;
            const QString file = mdlMtl::PictureFileToOpen(p, QDir(QDir::tempPath()).filePath(QStringLiteral("virel-pictures")));
            if (!file.isEmpty())
                ui::Say().Launch(file);
        }
        // Viewing changes nothing, so it leaves before the reload at the end. The changing
        // commands reach that reload after a failure too, and the list then shows what is really
        // stored.
        return;
    } else {
        return;
    }
    loadPictures();
}

void frmGoods::TabProp_Switch(int oldTab, int newTab)
{
    if (oldTab == newTab)
        return;
    // Stored even when no row is current, so that the next goods chosen is loaded into the page
    // now open.
    mlngCurTab = newTab;
    const int row = grdPage->Row();
    if (row >= grdPage->FixedRows() && row < grdPage->Rows())
        LoadProp(mlngCurTab, rowLine(*grdPage, row, false));
}

// Decides before the editor opens. On the stock page only the two limits and the three dates may
// be typed, since the other columns are results. The component page is closed to edits while the
// goods is audited; the price page has no restriction here.
void frmGoods::grdProp_BeforeEdit(int page, int, int col, bool &cancel)
{
    if (page == 0) {
        const QString key = grdProp[0]->ColKey(col);
        static const QStringList editable{QStringLiteral("UpAmount"), QStringLiteral("DownAmount"),
                                          QStringLiteral("BeginDate"), QStringLiteral("BuildDate"),
                                          QStringLiteral("EndDate")};
        if (!editable.contains(key, Qt::CaseInsensitive))
            cancel = true;
    } else if (page == 2 && mcCurMtl && mcCurMtl->CheckFlag == 1) {
        cancel = true;
    }
}

// Takes over the text of a finished edit, each page in its own way: limits and prices are written
// to the database at once, and a failure sets `cancel` to refuse the text; component cells only
// change the line of the row and wait for SaveBOM.
void frmGoods::grdProp_ValidateEdit(int page, int row, int col, bool &cancel)
{
    if (grdPage->Row() < grdPage->FixedRows() || grdPage->Row() >= grdPage->Rows())
        return;
    FlexGrid &g = *grdProp[page];
    const QString key = g.ColKey(col);
    QString message;
    if (page == 0) {
        if (key.compare(QStringLiteral("UpAmount"), Qt::CaseInsensitive) != 0 &&
            key.compare(QStringLiteral("DownAmount"), Qt::CaseInsensitive) != 0)
            return;
        // The typed text is turned into a valid limit and written back to the editor, so the cell
        // shows the very number that is stored.
        const double v = mdlMtl::LimitValue(g.EditText());
        g.SetEditText(vb::NumText(v));
        const QString warehouse = g.TextMatrix(row, g.ColIndex(u"CKName"));
        // The limit goes to every selected goods for the warehouse of the edited row: with three
        // goods selected and 50 typed, all three get 50 there. Without a selection it goes to the
        // current goods.
        QStringList codes;
        for (int i = 0; i < grdPage->SelectedRows(); ++i) {
            if (auto line = rowLine(*grdPage, grdPage->SelectedRow(i), false))
                codes << line->Code;
        }
        if (codes.isEmpty() && mcCurMtl)
            codes << mcCurMtl->Code;
        if (!mdlMtl::SetStockLimit(mdlIndex::DataDb(), warehouse, codes, key, v, message)) {
            ui::Tell(message, ui::vbExclamation);
            cancel = true;
        }
    } else if (page == 1) {
        const int id = int(vb::Val(g.TextMatrix(row, g.ColIndex(u"ID"))));
        const QString text = g.EditText();
        if (text == g.TextMatrix(row, col))
            return;
        // Tells SetPriceCell whether the column holds a number or a text, as the grid's layout
        // defines it.
        const int type = g.ColDataType(col);
        const bool numeric = type == flex::TypeDouble || type == flex::TypeLong || type == flex::TypeInteger ||
                             type == flex::TypeSingle || type == flex::TypeCurrency;
        if (!mdlMtl::SetPriceCell(mdlIndex::DataDb(), id, key, text, numeric, message)) {
            ui::Tell(message, ui::vbExclamation);
            cancel = true;
        }
    } else if (page == 2) {
        // Attached, because the changes below live only in this object until SaveBOM collects the
        // lines of all rows.
        auto line = rowLine(g, row, true);
        if (!line)
            return;
        const QString text = g.EditText();
        if (key.compare(QStringLiteral("Code"), Qt::CaseInsensitive) == 0) {
            const QString code = text.trimmed();
            // A component may appear once in the structure. The edited row itself is left out of
            // the comparison, and an empty code is no duplicate, so several blank rows can stand
            // side by side.
            for (int r = g.FixedRows(); r < g.Rows(); ++r) {
                if (r != row && g.TextMatrix(r, col) == code && !code.isEmpty()) {
                    ui::Tell(QStringLiteral("编码【") + code + QStringLiteral("】 已经存在！请重新输入!"), ui::vbExclamation);
                    cancel = true;
                    return;
                }
            }
            // A goods cannot be its own component, which would make the structure contain itself.
            if (mcCurMtl && mcCurMtl->Code == code) {
                ui::Tell(QStringLiteral("编码【") + code + QStringLiteral("】 跟主编码相同，请重新选择!"), ui::vbExclamation);
                cancel = true;
                return;
            }
            // A new code replaces the whole row with the goods found for it, and the amount starts
            // at 1 again. The editor then gets the code of that goods, so that finishing the edit
            // does not write the typed text over it.
            auto found = std::make_shared<clsMtl>(mdlMtl::GetMtlFromDBByCode(code, 0, QString()));
            found->SetAmount(1);
            mdlMtl::UpdateMtlToGrid(g.Model(), found, row, true);
            g.SetEditText(found->Code);
        } else if (key.compare(QStringLiteral("Amount"), Qt::CaseInsensitive) == 0) {
            line->SetAmount(vb::Val(text));
        } else if (key.compare(QStringLiteral("BarCode"), Qt::CaseInsensitive) == 0) {
            line->BarCode = text;
        } else if (key.compare(QStringLiteral("Remark"), Qt::CaseInsensitive) == 0) {
            line->Remark = text;
        } else if (key.compare(QStringLiteral("CodeEx"), Qt::CaseInsensitive) == 0) {
            line->CodeEx = text;
        }
    }
}

void frmGoods::grdProp_StartEdit(int page, int row, int col, bool &cancel)
{
    FlexGrid &g = *grdProp[page];
    // Only the stock and price pages pick dates this way; the component page keeps the plain
    // editor.
    if (page > 1 || g.ColDataType(col) != flex::TypeDate)
        return;
    // Dates are picked from a calendar over the cell instead of typed.
    cancel = true;
    QDateEdit *pick = dtPick[page];
    // The cell is remembered on the picker itself, where dtPick_Change reads it. By then the
    // grid's current cell need not be the one the picker was opened for.
    pick->setProperty("row", row);
    pick->setProperty("col", col);
    // The first ten characters are the date, so a time behind it does no harm. A cell without a
    // readable date starts the calendar at today.
    const QDate shown = QDate::fromString(g.TextMatrix(row, col).left(10), QStringLiteral("yyyy-MM-dd"));
    {
        // Setting the start date would raise dateChanged. If the picker is still visible from
        // another cell, dtPick_Change would take that for a choice of the user and write the date
        // into the new cell.
        const QSignalBlocker quiet(pick);
        pick->setDate(shown.isValid() ? shown : vb::Clock::Today());
    }
    // Over the cell, widened to show a whole date when the column is narrower.
    QRect over = g.CellRect(row, col);
    over.setWidth(std::max(over.width(), pick->sizeHint().width()));
    pick->setGeometry(over);
    pick->show();
    pick->raise();
    pick->setFocus();
}

// Stores a picked date. The cell is changed first and gets its old text back when the database
// refuses, so that grid and table agree at the end. A change while the picker is hidden, or to the
// date already shown, is ignored.
void frmGoods::dtPick_Change(int page)
{
    QDateEdit *pick = dtPick[page];
    if (!pick->isVisible())
        return;
    FlexGrid &g = *grdProp[page];
    const int row = pick->property("row").toInt(), col = pick->property("col").toInt();
    if (row < g.FixedRows() || row >= g.Rows() || col < 0 || col >= g.Cols())
        return;
    const QString before = g.TextMatrix(row, col);
    const QString text = pick->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (text == before.left(10))
        return;
    g.SetTextMatrix(row, col, text);
    // Nothing is written while the list has no current goods.
    if (grdPage->Row() < grdPage->FixedRows() || grdPage->Row() >= grdPage->Rows())
        return;
    const int idCol = g.ColIndex(u"ID");
    const int id = idCol >= 0 ? int(vb::Val(g.TextMatrix(row, idCol))) : 0;
    QString message;
    // A row without an ID has nothing to store the date in. It takes the same way out as a failed
    // write, and as no message was filled in, the general text is shown.
    if (id <= 0 || !mdlMtl::SetPropDate(mdlIndex::DataDb(), page, id, g.ColKey(col), pick->date(), message)) {
        g.SetTextMatrix(row, col, before);
        // Closed before the message appears, since the message takes the focus and the picker
        // would otherwise react to losing it.
        HideDatePicker(page);
        ui::Tell(message.isEmpty() ? QStringLiteral("该列不能修改！") : message, ui::vbExclamation);
    }
}

void frmGoods::HideDatePicker(int page)
{
    // The visibility test ends a second call, which can come from the focus change while the
    // picker is being closed. The focus goes back to the grid so that the keyboard keeps working
    // there.
    if (page >= 0 && page < 3 && dtPick[page]->isVisible()) {
        dtPick[page]->hide();
        grdProp[page]->setFocus();
    }
}

void frmGoods::showAuditState()
{
    // The audit state of mcCurMtl governs the component page: it locks the grid, turns the audit
    // button into its opposite and fills the names and dates. Without a current goods the page
    // counts as not audited and the boxes are empty.
    const bool audited = mcCurMtl && mcCurMtl->CheckFlag != 0;
    grdProp[2]->setEnabled(!audited);
    for (QAction *a : tbrProp->actions()) {
        // Found by its key, since the caption is what changes here; the key, and so the branch in
        // tbrProp_ButtonClick, stays the same.
        if (a->data().toString() == QLatin1String("Audit"))
            a->setText(audited ? QStringLiteral("反审") : QStringLiteral("审核"));
    }
    lblFlag->setText(audited ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    txtBillMan->setText(mcCurMtl ? mcCurMtl->BillMan : QString());
    txtBillDate->setText(mcCurMtl ? mcCurMtl->BillDate : QString());
    txtAuthMan->setText(mcCurMtl ? mcCurMtl->AuthMan : QString());
    txtAuthDate->setText(mcCurMtl ? mcCurMtl->AuthDate : QString());
}

// Audits the component structure with `flag` 1 and takes the audit back with 0; both need right 5.
// AuditMtl works on mcCurMtl itself, so showAuditState can show the result without another read,
// and it chooses the icon that goes with its message.
void frmGoods::ProcAudit(int flag)
{
    if (refuse(5))
        return;
    if (!mcCurMtl)
        return;
    QString message;
    int icon = ui::vbExclamation;
    mdlMtl::AuditMtl(mdlIndex::DataDb(), *mcCurMtl, flag, gstrUserName, glngAuditSame == 1, message, icon);
    showAuditState();
    if (!message.isEmpty())
        ui::Tell(message, icon);
}

// Runs a button of the component toolbar. Adding, deleting and importing change only the grid and
// are refused while the goods is audited; "Save" writes the grid to the database.
void frmGoods::tbrProp_ButtonClick(const QString &key)
{
    FlexGrid &g = *grdProp[2];
    const bool audited = mcCurMtl && mcCurMtl->CheckFlag == 1;
    if (key == QLatin1String("Add")) {
        if (audited) {
            ui::Tell(QStringLiteral("已经审核不能再增加"));
            return;
        }
        const int row = mdlSystem::GridInsertRow(&g, true);
        auto line = std::make_shared<clsMtl>();
        // A new component starts with an amount of 1, the same as one that is picked or typed by
        // code.
        line->SetAmount(1);
        g.SetRowObject(row, line);
        mdlGridEx::GridSetRowNum(g);
    } else if (key == QLatin1String("Delete")) {
        if (audited) {
            ui::Tell(QStringLiteral("已经审核不能再删除"));
            return;
        }
        // Asks "删除下列行：" with the selected rows; the structure changes with the next save.
        if (mdlSystem::GridDeleteRows(g, QString(), 0))
            mdlGridEx::GridSetRowNum(g);
    } else if (key == QLatin1String("Top")) {
        mdlGridEx::GridGotoPosEx(g, QStringLiteral("first"));
    } else if (key == QLatin1String("Up")) {
        mdlGridEx::GridGotoPosEx(g, QStringLiteral("pre"));
    } else if (key == QLatin1String("Down")) {
        mdlGridEx::GridGotoPosEx(g, QStringLiteral("next"));
    } else if (key == QLatin1String("Bottom")) {
        mdlGridEx::GridGotoPosEx(g, QStringLiteral("bottom"));
    } else if (key == QLatin1String("Audit")) {
        if (mcCurMtl)
            ProcAudit(mcCurMtl->CheckFlag == 1 ? 0 : 1);
    } else if (key == QLatin1String("Save")) {
        SaveBOM();
    } else if (key == QLatin1String("PrintPreview")) {
        ProcPrintPreview(0);
    } else if (key == QLatin1String("Export") || key == QLatin1String("Excel")) {
        // The export takes the page that is open. The tab index is held between 0 and 2 because
        // there are three grids: tab 3 exports grid 2.
        const int page = std::clamp(mlngCurTab, 0, 2);
        mdlIO::ProcExport(this, *grdProp[page], TabProp->tabText(page));
    } else if (key == QLatin1String("Import")) {
        if (audited) {
            ui::Tell(QStringLiteral("已经审核不能再增加"));
            return;
        }
        // Components come in as lines of the grid and are stored with the next save.
        mdlIO::GridImportMtl(this, &g, 154, QString(), -1);
    }
}

void frmGoods::tbrProp_ButtonMenuClick(const QString &key)
{
    // Both open the template of the page for design.
    const QString k = key.toLower();
    if (k == QLatin1String("printset") || k == QLatin1String("rptdesign"))
        ProcPrintPreview(1);
}

bool frmGoods::SaveBOM()
{
    const int row = grdPage->Row();
    // Attached, because a successful save sets the editor's name and date in this object, and the
    // list row and mcCurMtl should both carry them.
    auto parent = rowLine(*grdPage, row, true);
    if (!parent) {
        ui::Tell(QStringLiteral("表格上方还未选择货品！"), ui::vbExclamation);
        return false;
    }
    FlexGrid &g = *grdProp[2];
    QVector<std::shared_ptr<clsMtl>> lines;
    // Rows without an object get an empty line here, so the list has one entry per grid row and
    // positions can be traced back to rows.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        lines << rowLine(g, r, true);
    QString message;
    const bool ok = mdlMtl::SaveBOM(mdlIndex::DataDb(), lines, g.FixedRows(), *parent, gstrUserName, message);
    // After a failure the grid keeps its lines as they were entered, and the user can correct them
    // and save again. The message is shown in both cases.
    if (ok) {
        txtBillMan->setText(parent->BillMan);
        txtBillDate->setText(parent->BillDate);
        mcCurMtl = parent;
    }
    ui::Tell(message, ui::vbExclamation);
    return ok;
}

// Opens the template of the shown page, with `viewType` 0 as a preview and 1 for design. The file
// name comes from mstrPropRptName, which LoadProp sets, so a page has to be loaded before. Without
// the template file nothing is opened.
void frmGoods::ProcPrintPreview(int viewType)
{
    try {
        // Emptied first, since the dictionary is a member and would carry over entries from the
        // last print.
        mdicPrintParm.Clear();
        if (refuse(7))
            return;
        DbTool &db = mdlIndex::DataDb();
        if (const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Sys_Info"))) {
            // The company data become print parameters named "l_" plus the code in lower case: a
            // row with the code Tel is known to the template as l_tel.
            for (; !rs->IsEOF(); rs->MoveNext())
                mdicPrintParm.Set(QStringLiteral("l_") + rs->Text(QStringLiteral("Code")).toLower(),
                                  rs->Text(QStringLiteral("Cont")));
        }
        const QString file = QDir(gstrDftPathRpt).filePath(QStringLiteral("仓库管理/") +
                                                           QFileInfo(mstrPropRptName).completeBaseName() +
                                                           QStringLiteral(".tab"));
        if (!QFileInfo::exists(file)) {
            ui::Tell(QStringLiteral("报表文件[") + QDir::toNativeSeparators(file) +
                         QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"),
                     ui::vbExclamation);
            return;
        }
        const int row = grdPage->Row();
        mcPropMtl = rowLine(*grdPage, row, false);
        // mAdoRsFind is shared with ProcAdvSearch. After a print it holds the printed goods, which
        // serves there as well, since the dialog only needs the columns of the goods table.
        if (mcPropMtl)
            mAdoRsFind = db.OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {mcPropMtl->ID});
        // The goods row is the master; the components of the shown goods, in their order, the
        // detail. Without components of the page the master serves as both.
        Recordset *master = mlngPropGridType > 0 ? mAdoRsFind.get() : nullptr;
        Recordset *detail = master;
        // The recordsets are members because the preview gets bare pointers to them and show
        // returns at once; as locals they would be gone while the preview still reads them.
        mPrintDetail.reset();
        if (master && mlngCurTab == 2 && mcPropMtl) {
            mPrintDetail = db.OpenRecordset(QStringLiteral("SELECT * FROM SC_BOM WHERE ParentCode = ? ORDER BY OrderNo, ID"),
                                            {mcPropMtl->Code});
            if (mPrintDetail)
                detail = mPrintDetail.get();
        }
        // A preview that is still open is filled again instead of opening a second one. Closing it
        // deletes the window.
        if (!mPreview) {
            mPreview = new frmPreview(this);
            mPreview->setAttribute(Qt::WA_DeleteOnClose);
            mPreview->setWindowModality(Qt::ApplicationModal);
        }
        mPreview->Init(viewType, file, &db, master, detail);
        if (viewType == 0)
            mPreview->SetDirectToPrint(0);
        mPreview->SetParms(&mdicPrintParm, QString(), nullptr);
        mPreview->show();
        mPreview->raise();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPrintPreview"), QString(), e.Number, e.Description());
    }
}

frmPreview *frmGoods::PreviewWindow() const
{
    return mPreview;
}

// Lets the user choose the goods of a component row from the button in its Code cell. Only a new
// row can be chosen for: a line marked as saved keeps its goods, and an audited structure is
// closed.
void frmGoods::grdProp_BeforeMouseDown(int page, int row)
{
    if (page != 2)
        return;
    FlexGrid &g = *grdProp[2];
    const int col = g.ColIndex(u"Code");
    if (row < g.FixedRows() || row >= g.Rows() || col < 0 || (mcCurMtl && mcCurMtl->CheckFlag == 1))
        return;
    auto line = rowLine(g, row, true);
    if (!line || line->IsSaved)
        return;
    g.SetRow(row);
    QString value;
    // Three answers are possible: an empty value clears the row, "Find" opens the goods window as
    // a picker, and anything else is the code of the chosen goods. False means the choice was
    // given up and the row stays.
    if (!mdlGridEx::ShowPopEditor(g, col, QStringLiteral("请选择商品"), value, 2))
        return;
    if (value.isEmpty()) {
        mdlMtl::UpdateMtlToGrid(g.Model(), std::make_shared<clsMtl>(), row, true);
    } else if (value == QLatin1String("Find")) {
        ShowMtlPick(g);
    } else {
        auto found = std::make_shared<clsMtl>(mdlMtl::GetMtlFromDBByCode(value, 0, QString()));
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (g.TextMatrix(r, col) == found->Code) {
                ui::Tell(QStringLiteral("编码【") + found->Code + QStringLiteral("】 已经存在！请重新选择!"), ui::vbExclamation);
                return;
            }
        }
        if (mcCurMtl && mcCurMtl->Code == found->Code) {
            ui::Tell(QStringLiteral("编码【") + found->Code + QStringLiteral("】 跟主编码相同，请重新选择!"), ui::vbExclamation);
            return;
        }
        // The chosen goods replaces the whole row, and its amount starts at 1.
        found->SetAmount(1);
        mdlMtl::UpdateMtlToGrid(g.Model(), found, row, true);
    }
    g.SetIsSelected(row, true);
}

// Opens a second goods window in mode 1 with this one as the caller. It is not modal, so the
// method returns at once; the picks come later through InsertMtlBom.
void frmGoods::ShowMtlPick(FlexGrid &grid)
{
    const auto line = rowLine(grid, grid.Row(), false);
    auto *picker = new frmGoods(window()->parentWidget() ? window()->parentWidget() : this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowFlag(Qt::Window, true);
    clsMtl goods = line ? *line : clsMtl();
    // Given a line, the picker tries to open at its group. A row without a code leaves FindPos
    // nothing to look for, and the picker starts at its top group.
    picker->Init(1, this, line ? &goods : nullptr);
    picker->show();
}

// Receives a component from a picker. Refuses, with a message, a code that the structure already
// has and the goods the structure belongs to. The accepted goods is added as a row of the grid and
// reaches the database with the next save.
bool frmGoods::InsertMtlBom(clsMtl &line)
{
    FlexGrid &g = *grdProp[2];
    const int col = g.ColIndex(u"Code");
    for (int r = g.FixedRows(); col >= 0 && r < g.Rows(); ++r) {
        if (g.TextMatrix(r, col) == line.Code) {
            ui::Tell(QStringLiteral("编码【") + line.Code + QStringLiteral("】 已经存在！请重新选择!"), ui::vbExclamation);
            return false;
        }
    }
    if (mcCurMtl && mcCurMtl->Code == line.Code) {
        ui::Tell(QStringLiteral("编码【") + line.Code + QStringLiteral("】 跟主编码相同，请重新选择!"), ui::vbExclamation);
        return false;
    }
    // A copy, because `line` belongs to a row of the picker's list and setting its amount would
    // change it there.
    auto part = std::make_shared<clsMtl>(line);
    part->SetAmount(1);
    const int row = mdlSystem::GridInsertRow(&g, true);
    return mdlMtl::UpdateMtlToGrid(g.Model(), part, row, true);
}

// ---------------------------------------------------------------- goods-library files

void frmGoods::ProcOpenDBFile()
{
    const QString path = ui::Say().OpenFileNames(QStringLiteral("商品价格文件"),
                                                  QStringLiteral("电子表格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*"),
                                                  mdlSystem::DataFolder(), QStringLiteral("mtl"), false)
                             .value(0);
    auto file = mdlMtl::OpenMtlFile(path);
    // A file that cannot be opened or is not a goods library leaves the window on the database it
    // had.
    if (!file || !mdlMtl::IsGoodsLibrary(*file))
        return;
    mFileDb = std::move(file);
    mstrOpenFile = path;
    // The list reads the view and not the table, so the view has to exist in the file before a
    // group is opened.
    mdlSystem::CreateGroupView(*mFileDb, kGroupTable, kTable, kView, QStringLiteral("GroupID"));
    // Group IDs of the file can equal those of the former database. Without -1, a click on a group
    // with the same number would be taken for the one already shown and load nothing.
    mCurGroupIndex = -1;
    reloadTree();
}

void frmGoods::ProcSaveDBFile()
{
    const QString path = ui::Say().SaveFileName(QStringLiteral("另存为..."),
                                                 QStringLiteral("电子表格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*"),
                                                 gstrDftPathOutput, QStringLiteral("导出商品库.mtl"), QStringLiteral("mtl"));
    if (path.isEmpty())
        return;
    // Keeps the export from writing over the library it reads from. Canonical paths make two
    // spellings of one file equal, but they are empty for a file that does not exist. The first
    // test covers that: for a new file with no library open, both sides would be empty and would
    // count as the same file.
    if (mdlMtl::OpenMtlFile(path) && QFileInfo(path).canonicalFilePath() == QFileInfo(mstrOpenFile).canonicalFilePath()) {
        ui::Tell(QStringLiteral("不能保存到当前打开的商品库文件！"), ui::vbExclamation);
        return;
    }
    ui::BusyScope busy;
    QString message;
    // Exports what the window shows as its database: the opened library, or the account set when
    // none is open.
    mdlMtl::ExportGoodsLibrary(Data(), path, QDir(mdlSystem::DataFolder()).filePath(QStringLiteral("qxMtl.mtl")),
                               message);
    ui::Tell(message, ui::vbExclamation);
}

void frmGoods::ProcImpMtlFile()
{
    // The import replaces data of all users, so it asks for the same two rights as the dictionary
    // and permission windows, and for a confirmation after the file is chosen.
    if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
        ui::Tell(QStringLiteral("需要有管理员操作权限才能执行此操作，在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"),
                 ui::vbExclamation);
        return;
    }
    const QString path = ui::Say().OpenFileNames(QStringLiteral("商品价格文件"),
                                                  QStringLiteral("电子表格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*"),
                                                  gstrDftPathOutput, QStringLiteral("mtl"), false)
                             .value(0);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (ui::Tell(QStringLiteral("导入商品库将替换当前所有的商品分组、商品资料和物料清单，确定导入吗？"),
                 ui::vbOKCancel + ui::vbQuestion) != ui::vbOK)
        return;
    ui::BusyScope busy;
    QString message;
    mdlMtl::ImportGoodsLibrary(Data(), path, mstrOpenFile, message);
    ui::Tell(message, ui::vbExclamation);
}
