/*
 * Builds the pop-up of a grid cell and hands its answer back. ShowPopEditor places the dialog,
 * lets Init set it up for a mode, blocks in exec and copies ResultText out only when ModalResult
 * is 1. Confirm works out ResultText from mMode and closes through finish. In the goods chooser a
 * click on a group sets mGroupID and runs LoadMtlList; its first row goes to afterRowChange, and
 * LoadProp fills the property page in view. The constructor reads the remembered settings and
 * Form_Unload writes them back.
 */
#include "goods_window/pop_parms.h"
#include "goods_window/prop_pages.h"

#include "bills/linegrid/goods_rows.h"
#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "core/soft_parm.h"
#include "fields/trees/group_trees.h"
#include "goods/goods_edits.h"
#include "goods/goods_list_query.h"
#include "goods/goods_master.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "users/data_scope.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString key(const char *word)
{
    return QStringLiteral("popParms") + QLatin1String(word);
}

int setting(const char *word, int dft)
{
    return int(vb::Val(mdlReg::GetRegSetting(key(word), dft).toString()));
}

} // namespace

popParms::popParms(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("popParms"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("#popParms { border: 1px solid #808080; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    lblTil = new QLabel(QStringLiteral("提示！"), this);
    top->addWidget(lblTil, 1);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Emptying counts as a choice: the result is 1 with an empty text, unlike cancelling (2),
    // which leaves the caller's value alone.
    connect(bar->addAction(QStringLiteral("置空")), &QAction::triggered, this, [this] {
        ResultText.clear();
        finish(1);
    });
    // The word Find travels in ResultText like a goods code, so a caller has to test for it before
    // using the answer as a code.
    connect(bar->addAction(QStringLiteral("查找")), &QAction::triggered, this, [this] {
        ResultText = QStringLiteral("Find");
        finish(1);
    });
    connect(bar->addAction(QStringLiteral("确定")), &QAction::triggered, this, &popParms::Confirm);
    connect(bar->addAction(QStringLiteral("取消")), &QAction::triggered, this, [this] { finish(2); });
    top->addWidget(bar);
    layout->addLayout(top);

    txtParm = new QLineEdit(this);
    txtParm->hide();
    layout->addWidget(txtParm);
    lstParm = new QListWidget(this);
    lstParm->hide();
    layout->addWidget(lstParm);
    connect(lstParm, &QListWidget::itemClicked, this, &popParms::lstParm_Click);

    mGoodsPane = new QWidget(this);
    auto *goods = new QHBoxLayout(mGoodsPane);
    goods->setContentsMargins(0, 0, 0, 0);
    treeGroup = new TreeView(mGoodsPane);
    treeGroup->setMaximumWidth(220);
    goods->addWidget(treeGroup);
    mSplit = new QSplitter(Qt::Vertical, mGoodsPane);
    auto *listPane = new QWidget(mSplit);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto *checks = new QHBoxLayout;
    chkShowProp = new QCheckBox(QStringLiteral("显示属性"), listPane);
    chkShowCK = new QCheckBox(QStringLiteral("仅显示仓库商品"), listPane);
    checks->addWidget(chkShowProp);
    checks->addWidget(chkShowCK);
    checks->addStretch(1);
    listLayout->addLayout(checks);
    grdPage = new FlexGrid(listPane);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    listLayout->addWidget(grdPage, 1);
    TabProp = new QTabWidget(mSplit);
    const char16_t *captions[] = {u"库存信息", u"价格信息", u"BOM信息"};
    // The page order matters: LoadProp and the stored TabPropCurTab go by index, 0 stock, 1
    // prices, 2 bill of materials. The grids need no parent here because addTab hands them to the
    // tab widget.
    for (int i = 0; i < 3; ++i) {
        grdProp[i] = new FlexGrid;
        TabProp->addTab(grdProp[i], QString::fromUtf16(captions[i]));
    }
    mSplit->addWidget(listPane);
    mSplit->addWidget(TabProp);
    goods->addWidget(mSplit, 1);
    layout->addWidget(mGoodsPane, 1);
    mGoodsPane->hide();

    connect(treeGroup, &TreeView::NodeClick, this, &popParms::treeGroup_NodeClick);
    connect(treeGroup, &TreeView::Expand, this, [this](TreeNode *n) {
        bool showCode = true;
        SqlCondition scope;
        try {
            scope = mdlSystem::GetDataScope(QStringLiteral("Pub_CJGroup"), QStringLiteral("ID"), 0, 0);
        } catch (const VbError &) {
        }
        mdlIndex::LoadIndex(*treeGroup, mdlIndex::DataDb(), n, 0, showCode, QString(), scope);
    });
    connect(grdPage, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) { afterRowChange(oldRow, newRow); });
    connect(grdPage, &FlexGrid::DblClick, this, &popParms::Confirm);
    connect(chkShowProp, &QCheckBox::toggled, this, &popParms::chkShowProp_Click);
    // Pages are filled on demand: changing the page loads it for the current goods row, and
    // afterRowChange later uses mCurTab to refill the page in view.
    connect(TabProp, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == mCurTab)
            return;
        mCurTab = tab;
        const int r = grdPage->Row();
        if (r >= grdPage->FixedRows() && r < grdPage->Rows()) {
            if (auto line = grdPage->RowObject<clsMtl>(r))
                LoadProp(mCurTab, *line);
        }
    });

    // Loading: the remembered settings.
    mGridHeight = setting("GridHeight", 1500);
    // mGridHeight must be set by now, since checking the box emits toggled, which runs
    // chkShowProp_Click at once.
    chkShowProp->setChecked(setting("ShowProp", 1) == 1);
    chkShowCK->setChecked(setting("ShowCK", 0) == 1);
    const int tab = setting("TabPropCurTab", 0);
    if (glngSoftFlag == 1)
        TabProp->setTabVisible(2, false);
    // A stored page counts only when in range and visible: a stored 2 is ignored while the bill of
    // materials page is hidden. mCurTab then follows the widget.
    if (tab >= 0 && tab < 3 && TabProp->isTabVisible(tab))
        TabProp->setCurrentIndex(tab);
    mCurTab = TabProp->currentIndex();
}

popParms::~popParms()
{
    Form_Unload();
}

void popParms::Form_Unload()
{
    // ShowPopEditor calls this and the destructor calls it again; the flag turns the second call
    // into nothing.
    if (mUnloaded)
        return;
    mUnloaded = true;
    mdlReg::SaveRegSetting(key("ShowProp"), chkShowProp->isChecked() ? 1 : 0);
    mdlReg::SaveRegSetting(key("ShowCK"), chkShowCK->isChecked() ? 1 : 0);
    // Kept in twips, 15 to the pixel: a pane of 100 pixels is stored as 1500. A collapsed pane is
    // 1 pixel, so 15, and is not stored; the earlier height survives.
    const int height = mSplit->sizes().value(1) * 15;
    if (chkShowProp->isChecked() && height > 15)
        mdlReg::SaveRegSetting(key("GridHeight"), height);
    mdlReg::SaveRegSetting(key("TabPropCurTab"), TabProp->currentIndex());
}

// The property pane as tall as remembered while "显示属性" is on, else collapsed.
void popParms::chkShowProp_Click()
{
    const int total = std::max(mSplit->height(), 200);
    // The list above keeps at least 60 pixels. With a splitter of 400 and mGridHeight 1500 the
    // pane gets min(340, 100) = 100 and the list 300; with 200 and 3000 it gets min(140, 200) =
    // 140 and the list 60.
    const int prop = chkShowProp->isChecked() ? std::min(total - 60, mGridHeight / 15) : 1;
    mSplit->setSizes({total - prop, prop});
}

void popParms::Init(const QString &title, const QString &result, int mode)
{
    lblTil->setText(title);
    mMode = mode;
    if (mode == 0) {
        txtParm->setText(result);
        txtParm->show();
        txtParm->selectAll();
        txtParm->setFocus();
        resize(320, 70);
    } else if (mode == 1 || mode == 3) {
        lstParm->clear();
        // In mode 3 a piece is a number, a blank and a text: "3 Box,7 Bag" shows Box and Bag and
        // keeps 3 and 7 in UserRole, so picking Bag answers "7". A piece without a blank keeps 0.
        // In mode 1 the piece is shown whole, blanks included.
        for (const QString &piece : result.split(QLatin1Char(','))) {
            auto *item = new QListWidgetItem(lstParm);
            const int blank = piece.indexOf(QLatin1Char(' '));
            if (mode == 3 && blank >= 0) {
                item->setText(piece.mid(blank + 1));
                item->setData(Qt::UserRole, int(vb::CLng(vb::Val(piece.left(blank)))));
            } else {
                item->setText(piece);
                item->setData(Qt::UserRole, 0);
            }
        }
        if (lstParm->count() > 0)
            lstParm->setCurrentRow(0);
        lstParm->show();
        resize(240, 200);
    } else if (mode == 2) {
        treeGroup->Tag = QStringLiteral("Pub_CJGroup");
        mdlGridEx::InitGridByType(*grdPage, 4, true, 0);
        if (const int c = grdPage->ColIndex(u"CostPrice"); c >= 0 && mdlSystem::IsOperDenied(1245, 5))
            grdPage->SetColHidden(c, true);
        grdPage->SetFixedRows(1);
        mdlGridEx::InitGridByType(*grdProp[0], 21, true, 0);
        mdlGridEx::InitGridByType(*grdProp[1], 22, true, 0);
        mdlGridEx::InitGridByType(*grdProp[2], 154, true, 0);
        // The tree shows only the groups the user may see.
        SqlCondition scope;
        try {
            scope = mdlSystem::GetDataScope(QStringLiteral("Pub_CJGroup"), QStringLiteral("ID"), 0, 0);
        } catch (const VbError &) {
        }
        bool showCode = true;
        mdlIndex::LoadIndex(*treeGroup, mdlIndex::DataDb(), nullptr, 0, showCode, QString(), scope);
        if (treeGroup->Count() < 20)
            mdlIndex::ExpandNode(*treeGroup);
        mGoodsPane->show();
        resize(760, 480);
        chkShowProp_Click();
    }
}

void popParms::finish(int result)
{
    // Set before the dialog closes, because ShowPopEditor decides by ModalResult and not by the
    // return of exec. QDialog::done is named outright, so the override below is not entered on
    // this path.
    ModalResult = result;
    hide();
    QDialog::done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void popParms::done(int result)
{
    // A close by the window system counts as cancelling.
    if (ModalResult == 0)
        ModalResult = 2;
    QDialog::done(result);
}

void popParms::Confirm()
{
    if (mMode == 0) {
        ResultText = txtParm->text().trimmed();
    } else if (mMode == 3) {
        // No current item, or an item numbered 0, answers an empty text and still counts as
        // chosen; mode 1 stays open when no item is current.
        QListWidgetItem *item = lstParm->currentItem();
        const int n = item ? item->data(Qt::UserRole).toInt() : 0;
        ResultText = n == 0 ? QString() : QString::number(n);
    } else if (mMode == 1) {
        QListWidgetItem *item = lstParm->currentItem();
        if (!item)
            return;
        ResultText = item->text();
    } else if (mMode == 2) {
        const int r = grdPage->Row();
        const int col = grdPage->ColIndex(u"Code");
        if (r < grdPage->FixedRows() || r >= grdPage->Rows() || col < 0)
            return; // no goods row: the chooser stays open
        ResultText = grdPage->TextMatrix(r, col);
    }
    finish(1);
}

void popParms::keyPressEvent(QKeyEvent *event)
{
    // Both keys are used up here; passed on, QDialog would take Return as a press of its default
    // button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Confirm();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        finish(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

void popParms::treeGroup_NodeClick(TreeNode *node)
{
    if (!node)
        return;
    const int id = int(mdlIndex::NodeID(node));
    if (id == mGroupID)
        return;
    // Stored before the load because LoadMtlList takes the group from this field.
    mGroupID = id;
    LoadMtlList();
}

void popParms::LoadMtlList()
{
    QString sql;
    QVariantList params;
    if (chkShowCK->isChecked()) {
        // Groups 0 and 1 set no group filter, here or in the plain queries below; a group 7 goes
        // in as "7".
        mdlMtl::GoodsListParts parts;
        parts.ShowCK = true;
        if (mGroupID != 0 && mGroupID != 1)
            parts.NodeIndexs = QString::number(mGroupID);
        if (TreeNode *n = treeGroup->SelectedItem())
            parts.NodeChildCount = n->Children();
        parts.UserCKList = gstrUserCKList;
        parts.SortSql = QStringLiteral("Order By C.Code");
        const auto q = mdlMtl::BuildGoodsListSql(parts);
        if (q.Sql.isEmpty())
            return;
        sql = q.Sql;
        params = q.Params;
    } else if (mGroupID != 0 && mGroupID != 1) {
        // Finds the goods filed directly under the group, not those of its subgroups.
        sql = QStringLiteral("SELECT * FROM Pub_CJB WHERE GroupID = ? ORDER BY Code");
        params << mGroupID;
    } else {
        // 0 becomes 1, so a later click on node 1 finds its list already loaded and returns early
        // in treeGroup_NodeClick.
        mGroupID = 1;
        sql = QStringLiteral("SELECT * FROM Pub_CJB ORDER BY Code");
    }
    mdlMtl::LoadMtlListToGrid(grdPage->Model(), mdlIndex::DataDb(), sql, params);
    if (grdPage->Rows() > grdPage->FixedRows()) {
        // After a reload the current row number can be the same as before, so afterRowChange is
        // called directly, with 0 as the old row to get past its test for an unchanged row.
        grdPage->SetRow(grdPage->FixedRows());
        afterRowChange(0, grdPage->FixedRows());
    }
}

void popParms::afterRowChange(int oldRow, int newRow)
{
    if (newRow <= 0 || newRow >= grdPage->Rows() || newRow == oldRow)
        return;
    const auto line = grdPage->RowObject<clsMtl>(newRow);
    // A row without a goods object loads the page with a default clsMtl, so the previous goods'
    // figures do not stay on it.
    LoadProp(mCurTab, line ? *line : clsMtl());
}

void popParms::LoadProp(int tab, const clsMtl &line)
{
    // Page 0 comes from FillStockGrid, not from the batch query FillPropGrid has for tab 0. Page 2
    // is skipped under the same flag that hides it.
    if (tab == 0)
        FillStockGrid(*grdProp[0], mdlIndex::DataDb(), line.Code);
    else if (tab == 1 || (tab == 2 && glngSoftFlag != 1))
        FillPropGrid(*grdProp[tab], mdlIndex::DataDb(), tab, line.Code);
}

namespace mdlGridEx {

bool ShowPopEditor(FlexGrid &grid, int col, const QString &title, QString &value, int mode)
{
    grid.SetCol(col);
    popParms pop(grid.window());
    const QRect cell = grid.CellRect(grid.Row(), col);
    // The cell rectangle is relative to the viewport, hence the mapping through it; the window's
    // top left corner lands on the cell's bottom left.
    pop.move(grid.viewport()->mapToGlobal(cell.bottomLeft()));
    pop.Init(title, value, mode);
    pop.exec();
    const bool chosen = pop.ModalResult == 1;
    if (chosen)
        value = pop.ResultText;
    pop.Form_Unload();
    return chosen;
}

} // namespace mdlGridEx
