// The property area of the list window: the two tab strips, the pages of the current record
// (detail text, grid of related rows or bills, attachments, remark) and their commands.

#include "lists/dlg_customer.h"

#include "bills/engine/order_tables.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/progress.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_sort.h"
#include "grid/grid_sum_rows.h"
#include "list_rules/grid_edit.h"
#include "list_rules/list_tabs.h"
#include "platform/db/sql_name.h"
#include "shell/designer_window.h"
#include "shell/list_services.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "records/attach/attachment_panel.h"
#include "records/attach/record_photo.h"
#include "records/ops/attachment_store.h"
#include "records/ops/detail_text.h"
#include "records/ops/record_delete.h"
#include "records/rollups/update_rel_table_data.h"
#include "shell/attachment_open.h"
#include "users/right_check.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>
#include <tuple>

namespace {

// Shows the pages belonging to the current list record and runs the commands on them. InitTabProp
// reads the page definitions and builds the upper strip when there is one; InitTabPropEx then
// builds the lower strip and opens its start page. A chosen page goes through LoadProp, which on
// request lays out the controls with LoadPropDisp and then fills them by the page's ControlType.
// The definitions sit in mColProp, mcurPropPage indexes them, and mlngCurObjID names the record
// the pages belong to. Toolbar commands pass through ProcProp, which checks the permission and a
// selected list row before it branches on the same ControlType.
const QString kForm = QStringLiteral("dlgCustomer");

// Strip heights in twips: one strip or both.
constexpr int kStripTwips = 350;

// Gives 0 when the grid has no ID column, or when the row is a fixed row or lies outside the grid.
// Callers read 0 as "no record", so they need no range check of their own.
int idOfRow(const FlexGrid &grid, int row)
{
    const int col = grid.ColIndex(u"ID");
    if (col < 0 || row < grid.FixedRows() || row >= grid.Rows())
        return 0;
    return int(vb::Val(grid.TextMatrix(row, col)));
}

// A row set positioned on its first row (when it has one).
std::unique_ptr<Recordset> firstRow(std::unique_ptr<Recordset> rs)
{
    // A null from a failed open is passed through and an empty set stays at its end, so callers
    // have to test both the pointer and IsEOF before they read a field.
    if (rs && rs->RecordCount() > 0)
        rs->MoveFirst();
    return rs;
}

// The column is found by its key, not its caption. A missing column, a fixed row and a row out of
// range all give an empty text, which the caller cannot tell from an empty cell.
QString cellOf(const FlexGrid &grid, int row, const char16_t *key)
{
    const int col = grid.ColIndex(key);
    if (col < 0 || row < grid.FixedRows() || row >= grid.Rows())
        return {};
    return grid.TextMatrix(row, col);
}

} // namespace

// ---- the controls ----

void dlgCustomer::addPropButton(const char *caption, const char *key, const char *tip)
{
    QAction *a = tbrPropEx->addAction(QString::fromUtf8(caption));
    // The toolbar owns an action it creates from a text, so findChild on tbrPropEx finds it by
    // this name. LoadPropDisp shows and hides the buttons that way, and buildPicPage hangs its
    // menu on "Find"; a changed key has to be changed there and in tbrPropEx_ButtonClick too.
    a->setObjectName(QString::fromLatin1(key));
    // An empty tip falls back to the caption, as for "更名". The pointer is dereferenced, so a
    // caller passes "" and not null.
    a->setToolTip(QString::fromUtf8(*tip ? tip : caption));
    const QString k = QString::fromLatin1(key);
    connect(a, &QAction::triggered, this, [this, k] { tbrPropEx_ButtonClick(k); });
}

void dlgCustomer::tbrTab_ButtonClick()
{
    WinCmdMsg(1150);
}

// Builds the area from top to bottom: strips, toolbar, pages. The signals are connected last, when
// the widgets that the handlers touch exist and the pages have been added, so nothing fires during
// construction.
void dlgCustomer::buildPropArea(QWidget *pane)
{
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    propStripBand = new QWidget(pane);
    auto *band = new QHBoxLayout(propStripBand);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    auto *strips = new QVBoxLayout;
    strips->setContentsMargins(0, 0, 0, 0);
    strips->setSpacing(0);
    band->addLayout(strips, 1);
    // Beside the tab strips: the settings of the tab pages.
    tbrTab = makeToolBar(QStringLiteral("tbrTab"));
    QAction *tabSet = tbrTab->addAction(QString());
    tabSet->setObjectName(QStringLiteral("Set"));
    tabSet->setToolTip(QStringLiteral("显示隐藏 属性页面 设置"));
    tabSet->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(tabSet, &QAction::triggered, this, [this] { tbrTab_ButtonClick(); });
    band->addWidget(tbrTab, 0, Qt::AlignTop);
    TabPropM = new QTabBar(propStripBand);
    TabPropM->setObjectName(QStringLiteral("TabPropM"));
    TabPropM->setExpanding(false);
    TabPropEx = new QTabBar(propStripBand);
    TabPropEx->setObjectName(QStringLiteral("TabPropEx"));
    TabPropEx->setExpanding(false);
    TabPropEx->setContextMenuPolicy(Qt::CustomContextMenu);
    strips->addWidget(TabPropM);
    strips->addWidget(TabPropEx);
    v->addWidget(propStripBand);

    auto *toolRow = new QWidget(pane);
    toolRow->setObjectName(QStringLiteral("propToolBand"));
    auto *tools = new QHBoxLayout(toolRow);
    tools->setContentsMargins(0, 0, 0, 0);
    // The toolbar has to be filled before the page loop below, because buildPicPage looks up the
    // "Find" action in it and attaches the browse menu. Built later, the button would simply have
    // no menu.
    tbrPropEx = makeToolBar(QStringLiteral("tbrPropEx"));
    addPropButton("增加", "Add", "增加记录");
    addPropButton("修改", "Edit", "修改记录");
    addPropButton("更名", "ReName", "");
    addPropButton("删除", "Delete", "删除记录");
    addPropButton("查看", "Find", "点击查看大图");
    addPropButton("导入", "Import", "");
    addPropButton("导出", "Export", "导出到Excel");
    addPropButton("设计", "Design", "设计输入框形式");
    tools->addWidget(tbrPropEx);
    chkShowPropSum = new QCheckBox(QStringLiteral("显示汇总"), toolRow);
    tools->addWidget(chkShowPropSum);
    tools->addStretch(1);
    v->addWidget(toolRow);

    TabProp = new QTabWidget(pane);
    TabProp->setObjectName(QStringLiteral("TabProp"));
    // The page follows the tab's kind; the container shows no tabs of its own.
    TabProp->tabBar()->hide();
    TabProp->setDocumentMode(true);
    // The position of a page in TabProp is the ControlType of a definition: LoadPropDisp passes
    // that number straight to setCurrentIndex. Numbers without controls here still get an empty
    // widget, since leaving one out would shift the pages after it.
    for (int page = 0; page < 9; ++page) {
        QWidget *w = nullptr;
        switch (page) {
        case 4: {
            auto *elcProp = new QSplitter(Qt::Horizontal, TabProp);
            txtDetail = new QPlainTextEdit(elcProp);
            txtDetail->setObjectName(QStringLiteral("txtDetail"));
            txtDetail->setReadOnly(true);
            txtDetailEx = new QPlainTextEdit(elcProp);
            txtDetailEx->setObjectName(QStringLiteral("txtDetailEx"));
            txtDetailEx->setReadOnly(true);
            w = elcProp;
            break;
        }
        case 5: {
            // The splitter has two panes: pane 0 holds grdProp above its sum row, pane 1 the child
            // grid. LoadPropDisp and leaveGridPage address the panes by these positions when they
            // set and read the child width.
            elcGrid = new QSplitter(Qt::Horizontal, TabProp);
            elcGrid->setObjectName(QStringLiteral("elcGrid"));
            auto *left = new QSplitter(Qt::Vertical, elcGrid);
            grdProp = new FlexGrid(left);
            grdProp->setObjectName(QStringLiteral("grdProp"));
            grdPropSum = new FlexGrid(left);
            grdPropSum->setObjectName(QStringLiteral("grdPropSum"));
            grdPropSum->setVisible(false);
            grdPropEx = new FlexGrid(elcGrid);
            grdPropEx->setObjectName(QStringLiteral("grdPropEx"));
            // Extra width goes to the left pane when the window grows, so that the child grid can
            // keep the width stored for it.
            elcGrid->setStretchFactor(0, 1);
            w = elcGrid;
            break;
        }
        case 2: {
            auto *elcCommon = new QWidget(TabProp);
            elcCommon->setObjectName(QStringLiteral("elcCommon"));
            auto *common = new QVBoxLayout(elcCommon);
            common->setContentsMargins(2, 2, 2, 2);
            tbrProp = new QToolBar(elcCommon);
            tbrProp->setObjectName(QStringLiteral("tbrProp"));
            tbrProp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            for (const auto &[key, caption, tip] : {std::tuple{"Open", "打开", "选择图片文件"}, std::tuple{"Preview", "预览", "预览"}}) {
                QAction *a = tbrProp->addAction(QString::fromUtf8(caption));
                a->setObjectName(QString::fromLatin1(key));
                a->setToolTip(QString::fromUtf8(tip));
                const QString k = QString::fromLatin1(key);
                connect(a, &QAction::triggered, this, [this, k] { tbrProp_ButtonClick(k); });
            }
            common->addWidget(tbrProp);
            picPhoto = new QLabel(elcCommon);
            picPhoto->setObjectName(QStringLiteral("picPhoto"));
            picPhoto->setFrameShape(QFrame::StyledPanel);
            picPhoto->setAlignment(Qt::AlignCenter);
            // The sizes are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, which makes
            // the frame 160 by 200 pixels; loadPhoto scales the picture to this size.
            picPhoto->setFixedSize(vb::TwipsToPixelsX(2400), vb::TwipsToPixelsY(3000));
            common->addWidget(picPhoto);
            common->addStretch(1);
            w = elcCommon;
            break;
        }
        case 6: w = buildPicPage(); break;
        case 7:
            rtfProp = new QTextEdit(TabProp);
            rtfProp->setObjectName(QStringLiteral("rtfProp"));
            // Saving takes the text with toPlainText, so pasted formatting would be lost anyway;
            // refusing it here keeps what is seen equal to what is stored.
            rtfProp->setAcceptRichText(false);
            rtfProp->installEventFilter(this);
            w = rtfProp;
            break;
        default: w = new QWidget(TabProp); w->setObjectName(QStringLiteral("frameProp%1").arg(page));
        }
        TabProp->addTab(w, QString::number(page));
    }
    v->addWidget(TabProp, 1);

    // Removing, adding and selecting tabs in code also emits currentChanged. mPropBuilding marks
    // such phases, so that a page is loaded for the user's choice and not for each step of a
    // rebuild.
    connect(TabPropM, &QTabBar::currentChanged, this, [this](int index) {
        if (!mPropBuilding)
            TabPropM_Switch(index);
    });
    connect(TabPropEx, &QTabBar::currentChanged, this, [this](int index) {
        if (!mPropBuilding)
            TabPropEx_Switch(index);
    });
    connect(TabPropEx, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(6); });
    // Fills the child grid for the row the cursor moved to. A move within the same row changes
    // only the column and needs no new query.
    connect(grdProp, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow == oldRow)
            return;
        const clsProp *prop = CurrentProp();
        if (!prop || newRow < grdProp->FixedRows())
            return;
        // The child rows are found through the code and the ID of the new row. An empty statement
        // means there is nothing to query, and the child grid is then left as it is.
        const mdlListTabs::PageStatement st =
            mdlListTabs::ChildRowsSql(*prop, cellOf(*grdProp, newRow, u"Code"), idOfRow(*grdProp, newRow));
        if (st.Sql.isEmpty() || !mDbAdo)
            return;
        // The old child rows go before the query runs. If it fails, the grid is empty and does not
        // show the children of the row left behind.
        grdPropEx->SetRows(grdPropEx->FixedRows());
        if (auto rs = mDbAdo->OpenReadOnly(st.Sql, st.Values))
            mdlGridEx::LoadGridByRs(*grdPropEx, *rs, true, 0, true);
        else
            mdlFile::WriteErrLog(this, QStringLiteral("grdProp_AfterRowColChange"), st.Sql, VbErr::DbFailure, mDbAdo->LastError());
    });
    // The page grids are read-only: their rows change through the page's commands. Relation pages
    // are the exception: the cells their layout marks editable are written to the relation row.
    connect(grdProp, &FlexGrid::BeforeEdit, this, [this](int, int col, bool &cancel) { cancel = !relCellEditable(col); });
    connect(grdProp, &FlexGrid::ValidateEdit, this, &dlgCustomer::grdProp_ValidateEdit);
    connect(grdPropEx, &FlexGrid::BeforeEdit, this, [](int, int, bool &cancel) { cancel = true; });
    // A double click does the same as the "Edit" button, including its permission check in
    // ProcProp.
    connect(grdProp, &FlexGrid::DblClick, this, [this] { ProcProp(3); });
    // The sum row is a separate grid below this one, so its columns stay under theirs only if each
    // width change is copied across. Column 0 is left out.
    connect(grdProp, &FlexGrid::AfterUserResize, this, [this](int, int col) {
        if (col > 0 && col < grdPropSum->Cols())
            grdPropSum->SetColWidth(col, grdProp->ColWidth(col));
    });
    connect(chkShowPropSum, &QCheckBox::toggled, this, [this](bool on) {
        // loadGridPage computes the sums only while this flag is 1. Switching the box on therefore
        // has to sum the rows already loaded, or the row would stay stale until the next load.
        mlngShowPropSum = on ? 1 : 0;
        grdPropSum->setVisible(on);
        if (on)
            mdlGridEx::GridSumRow(*grdProp, *grdPropSum);
    });
}

// ---- the strips ----

void dlgCustomer::InitTabProp()
{
    if (!gDbSys)
        return;
    mlngPropSet = mdlListTabs::PropSetOf(mlngSoftID, mlngPropID);
    mlngHasTabPropM = 0;
    mColPropM = mdlListTabs::ReadTabPropM(*gDbSys, mlngPropSet);
    const int strip = vb::TwipsToPixelsY(kStripTwips);
    // Without upper tabs the band shrinks to one strip, and the lower strip is read with 0 in
    // place of an upper tab's TabData.
    if (mColPropM.isEmpty()) {
        TabPropM->setVisible(false);
        propStripBand->setFixedHeight(strip);
        InitTabPropEx(0);
        return;
    }
    mlngHasTabPropM = 1;
    {
        // The upper strip is emptied and refilled with its handler muted. The start tab is opened
        // explicitly at the end of the method.
        mPropBuilding = true;
        while (TabPropM->count() > 0)
            TabPropM->removeTab(0);
        for (const clsProp &p : std::as_const(mColPropM)) {
            const int i = TabPropM->addTab(p.TabCaption);
            TabPropM->setTabVisible(i, p.TabVisible);
            // TabPropM_Switch reads this value back and passes it to InitTabPropEx, where it
            // selects the lower pages belonging to the upper tab.
            TabPropM->setTabData(i, p.TabData);
        }
        TabPropM->setCurrentIndex(0);
        mPropBuilding = false;
    }
    TabPropM->setVisible(true);
    propStripBand->setFixedHeight(2 * strip);
    // The start tab is remembered separately for each mlngSoftID. The stored number may come from
    // a strip with more tabs: with 3 tabs now, a stored 5 falls back to 0.
    int start = mdlReg::GetRegSetting(QStringLiteral("CurTabPropM") + QString::number(mlngSoftID), 0).toInt();
    if (start < 0 || start >= TabPropM->count())
        start = 0;
    // A hidden start tab hands over to its right neighbour. The last tab has none and is kept.
    if (!TabPropM->isTabVisible(start) && start + 1 < TabPropM->count())
        ++start;
    // The lower strip of the start tab is built at once, also when it is the first tab.
    TabPropM->setProperty("curTab", -1);
    TabPropM_Switch(start);
}

void dlgCustomer::TabPropM_Switch(int newTab)
{
    // Qt reports index -1 when a strip loses its last tab; there is no page to open then.
    if (mlngHasTabPropM <= 0 || newTab < 0)
        return;
    // The "curTab" property remembers the tab last handled. It stops a second run for the same
    // tab, and InitTabProp sets it to -1 to force a run even for tab 0.
    if (newTab == TabPropM->property("curTab").toInt())
        return;
    TabPropM->setProperty("curTab", newTab);
    // When InitTabProp calls this method, the strip may still stand on another tab. It is moved
    // here under mPropBuilding, so that the move does not call this method again.
    if (TabPropM->currentIndex() != newTab) {
        mPropBuilding = true;
        TabPropM->setCurrentIndex(newTab);
        mPropBuilding = false;
    }
    const int data = TabPropM->tabData(newTab).toInt();
    // An upper tab without a positive TabData has no lower pages to read. The lower captions are
    // blanked but the tabs stay, so no currentChanged is emitted and no page is loaded.
    if (data <= 0) {
        for (int i = 0; i < TabPropEx->count(); ++i)
            TabPropEx->setTabText(i, QString());
        return;
    }
    InitTabPropEx(data);
}

// Replaces the set of lower pages and opens the start page. ObjID is the TabData of the upper tab,
// or 0 when there is no upper strip. The assignment to mColProp ends the life of pointers obtained
// earlier from CurrentProp.
void dlgCustomer::InitTabPropEx(int ObjID)
{
    if (!gDbSys)
        return;
    QVector<clsProp> pages = mdlListTabs::ReadTabPropEx(*gDbSys, mstrTabPropTable, mlngPropSet, ObjID, mstrPropIDList);
    if (pages.isEmpty()) {
        // The strip keeps its tabs, but they open nothing.
        mColProp.clear();
        return;
    }
    // Reads back the child grid widths that leaveGridPage stored, before the definitions are taken
    // over; LoadPropDisp later sizes the splitter from this field.
    for (clsProp &p : pages)
        p.GridChildWidth = mdlListTabs::StoredChildWidth(p, p.GridChildWidth);
    mColProp = pages;
    int start = mdlReg::GetRegSetting(QStringLiteral("CurTabPropEx") + QString::number(mlngSoftID), 0).toInt();
    if (start < 0 || start >= mColProp.size())
        start = 0;
    // The same rule as for the upper strip: a hidden start page moves on by one, except at the end
    // of the list.
    if (!mColProp.at(start).TabVisible && start + 1 < mColProp.size())
        ++start;
    // mColProp already holds the new pages while the strip still has the old tabs. Without the
    // flag, removing the tabs would load new pages under old indexes.
    mPropBuilding = true;
    while (TabPropEx->count() > 0)
        TabPropEx->removeTab(0);
    for (const clsProp &p : std::as_const(mColProp)) {
        const int i = TabPropEx->addTab(p.TabCaption);
        TabPropEx->setTabVisible(i, p.TabVisible);
    }
    TabPropEx->setCurrentIndex(start);
    mPropBuilding = false;
    // The handler was muted, so it did not record the page. The index is set by hand before the
    // first load, because the page methods find their definition through it.
    mcurPropPage = start;
    LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, true);
}

void dlgCustomer::TabPropEx_Switch(int newTab)
{
    if (newTab == mcurPropPage)
        return;
    // This has to come before LoadProp, which lays out the shared grids for the new page.
    // Afterwards the column widths the user set on the old page would be gone.
    leaveGridPage(mcurPropPage);
    // If no record is current yet, the list's current row supplies it. idOfRow may still give 0,
    // and a grid page then opens empty.
    if (mlngCurObjID <= 0 && grdPage->Row() >= grdPage->FixedRows())
        mlngCurObjID = idOfRow(*grdPage, grdPage->Row());
    mcurPropPage = newTab;
    if (mcurPropPage < 0)
        return;
    // Init is true because the controls are shared between pages: another definition can need
    // other columns, buttons and widths even when the ControlType is the same.
    LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, true);
}

// Saves the layout of a grid page before another page takes over its grids. Page numbers out of
// range and other control types are ignored, so it can be called with -1.
void dlgCustomer::leaveGridPage(int page)
{
    if (page < 0 || page >= mColProp.size())
        return;
    clsProp &prop = mColProp[page];
    if (prop.ControlType != 5)
        return;
    if (prop.GridType != 0)
        mdlGridEx::SaveGridColWidth(*grdProp, prop.GridType);
    if (prop.GridChild != 0) {
        mdlGridEx::SaveGridColWidth(*grdPropEx, prop.GridChild);
        // prop refers to the entry in mColProp, so the new width also counts when the page is
        // reopened in this session. It is kept in twips: at 96 dpi, 200 pixels become 3000.
        prop.GridChildWidth = vb::PixelsToTwipsX(elcGrid->sizes().value(1));
        QString error;
        // A width that cannot be stored is only logged; it does not keep the user from changing
        // the page.
        if (!mdlListTabs::StoreChildWidth(*gDbSys, prop, prop.GridChildWidth, &error))
            mdlFile::WriteErrLog(this, QStringLiteral("TabPropEx_Switch"), prop.TabCaption, VbErr::DbFailure, error);
    }
}

// Gives null when no page is open. The pointer leads into mColProp and becomes invalid when
// InitTabPropEx replaces the list, so code that calls out or reloads should work on a copy, as
// ProcProp does.
const clsProp *dlgCustomer::CurrentProp() const
{
    if (mcurPropPage < 0 || mcurPropPage >= mColProp.size())
        return nullptr;
    return &mColProp.at(mcurPropPage);
}

// ---- the pages ----

void dlgCustomer::LoadPropDisp(const clsProp &prop)
{
    try {
        const int band = vb::TwipsToPixelsY(kStripTwips);
        QWidget *toolRow = tbrPropEx->parentWidget();
        if (prop.ControlType == 5) {
            mdlGridEx::InitGridByType(*grdProp, prop.GridType, true, 0);
            // The sum grid uses the same layout as the grid above it, so their columns match one
            // to one. It is then cut down to a single row without a header.
            mdlGridEx::InitGridByType(*grdPropSum, prop.GridType, false, 0);
            grdPropSum->SetFixedRows(0);
            grdPropSum->SetRows(1);
            mdlGridEx::InitGridComboList(*grdProp, prop.GridType);
            // Only relation pages edit cells in place.
            grdProp->SetEditable(mdlListEdit::IsRelPage(prop.TabData) ? flex::EditKeyboardMouse : flex::EditNone);
            QList<int> sizes = elcGrid->sizes();
            // The total is read before the panes change and is shared out anew. With 1000 pixels
            // and a stored 3000 twips at 96 dpi, the child gets 200 and the left pane 800. A child
            // wider than the total still leaves the left pane 1 pixel.
            const int total = sizes.value(0) + sizes.value(1);
            if (prop.GridChild != 0) {
                mdlGridEx::InitGridByType(*grdPropEx, prop.GridChild, true, 0);
                mdlGridEx::InitGridComboList(*grdPropEx, prop.GridChild);
                const int child = vb::TwipsToPixelsX(prop.GridChildWidth > 0 ? prop.GridChildWidth : 4000);
                grdPropEx->setVisible(true);
                elcGrid->setSizes({std::max(total - child, 1), child});
            } else {
                grdPropEx->setVisible(false);
            }
            grdPropSum->setVisible(mlngShowPropSum == 1);
        }
        // Control types up to 3 and type 7 get the toolbar regardless of HasToolBar, because they
        // save through its "Edit" button. For the others the definition decides.
        toolRow->setVisible(prop.HasToolBar || prop.ControlType <= 3 || prop.ControlType == 7);
        if (toolRow->isVisible())
            toolRow->setFixedHeight(std::max(band, toolRow->sizeHint().height()));
        auto show = [this](const char *key, bool on) {
            if (QAction *a = tbrPropEx->findChild<QAction *>(QString::fromLatin1(key)))
                a->setVisible(on);
        };
        // The buttons are shared by the pages, so what a former page left behind is reset first:
        // the attachment page shows these two, and the remark page renames "Edit".
        show("ReName", false);
        show("Find", false);
        if (QAction *edit = tbrPropEx->findChild<QAction *>(QStringLiteral("Edit")))
            edit->setText(QStringLiteral("修改"));
        // Import, export and design depend on functions the surrounding program may not supply.
        // Their buttons are offered only when the function is there.
        const bool imports = bool(mdlList::Services().ProcImportProp);
        const bool designs = mdlNav::DesignerAvailable();
        switch (prop.ControlType) {
        case 0:
        case 1:
        case 2:
        case 3:
            show("Add", false);
            show("Edit", true);
            show("Delete", false);
            show("Export", false);
            show("Design", designs);
            if (prop.ControlType == 0)
                InitDynamicControl();
            break;
        case 5:
            show("Add", true);
            show("Edit", true);
            show("Delete", true);
            show("Import", imports && (prop.GridType == 3034 || prop.GridType == 3004));
            show("Export", bool(mdlList::Services().ProcExportGrid));
            show("Design", designs);
            chkShowPropSum->setVisible(true);
            break;
        case 6:
            show("Add", true);
            show("Edit", true);
            show("Delete", true);
            show("Import", false);
            show("Export", false);
            show("Design", false);
            show("Find", true);
            show("ReName", glngImgBrowMode == 0);
            chkShowPropSum->setVisible(false);
            break;
        case 7:
            show("Add", false);
            show("Edit", true);
            show("Delete", false);
            show("Import", false);
            show("Export", false);
            show("Design", false);
            chkShowPropSum->setVisible(false);
            // On the remark page this button saves the text, since ProcProp leads control type 7
            // to rtfProp_Validate for whichever operation is asked.
            if (QAction *edit = tbrPropEx->findChild<QAction *>(QStringLiteral("Edit")))
                edit->setText(QStringLiteral("保存修改"));
            break;
        default: break;
        }
        if (prop.HasToolBar)
            picPageDisp();
        // A type without a page in TabProp leaves the page shown before in place.
        if (prop.ControlType >= 0 && prop.ControlType < TabProp->count())
            TabProp->setCurrentIndex(prop.ControlType);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadPropDisp"), QString(), e.Number, e.Text);
    }
}

// Reads the record and fills one page with it. Init true also lays the controls out for the page
// and is needed when the page changes; false refills the present layout, as after a command. ObjID
// 0 stands for no record.
void dlgCustomer::LoadProp(int TabIndex, qint64 ObjID, bool Init)
{
    if (!mDbAdo)
        return;
    try {
        // The record is read anew on each call, also after a command, because the pages below take
        // their Code, Name and Remark from mAdoRs. A table name cannot be a bound parameter, so it
        // has to pass SqlName::From before it enters the text; the ID is bound.
        if (const std::optional<SqlName> table = SqlName::From(mstrTableName))
            mAdoRs = firstRow(mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {*table}), {ObjID}));
        if (TabIndex < 0 || TabIndex >= mColProp.size())
            return;
        clsProp &prop = mColProp[TabIndex];
        // The cell editing handlers test this value to recognise a relation page.
        mcurPropType = prop.TabData;
        // The layout comes before the data, because it creates the columns the rows are loaded
        // into.
        if (Init)
            LoadPropDisp(prop);
        // The check follows the layout, so a page the user may not read still opens, but nothing
        // is loaded into it.
        if (mdlSystem::IsOperDenied(mdlSystem::GetPropPermID(prop), 1))
            return;
        switch (prop.ControlType) {
        case 4: {
            std::unique_ptr<Recordset> rs;
            if (const std::optional<SqlName> view = SqlName::From(mstrViewName))
                rs = firstRow(mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {*view}), {ObjID}));
            // The view is preferred. The table's row stands in when the view has no valid name or
            // cannot be opened, but not when the view opens and holds no such record.
            const Recordset *row = rs ? rs.get() : mAdoRs.get();
            mdlDoc::DetailText text;
            // ViewName is used here as the name of a column of the record. If it is "Kind" and the
            // record holds "A" there, the row of the page's table whose Name is "A" is shown, in
            // the page's own layout rather than the list's.
            if (const std::optional<SqlName> propTable = SqlName::From(prop.TableName); !prop.ViewName.isEmpty() && propTable) {
                // The record's column names a row of the page's table, which is shown instead.
                if (!row || row->IsEOF() || !row->HasField(prop.ViewName))
                    return;
                auto named = firstRow(mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where Name = ?"), {*propTable}),
                                                            {row->Text(prop.ViewName)}));
                mdlDoc::FillDetailInfo(named.get(), prop.GridType, text);
            } else {
                mdlDoc::FillDetailInfo(row, mlngGridType, text);
            }
            txtDetail->setPlainText(text.First);
            txtDetailEx->setPlainText(text.Second);
            break;
        }
        case 0: LoadCtrlItems(); break;
        case 2: loadPhoto(ObjID); break;
        case 5: loadGridPage(prop, ObjID); break;
        case 6: loadPicPage(prop, ObjID); break;
        case 7: {
            // Not every list table has a Remark column; the editor is then emptied, so that it
            // does not keep the text of the previous record.
            const bool has = mAdoRs && !mAdoRs->IsEOF() && mAdoRs->HasField(QStringLiteral("Remark"));
            const QSignalBlocker block(rtfProp);
            rtfProp->setPlainText(has ? mAdoRs->Text(QStringLiteral("Remark")) : QString());
            // Text put in by the program does not count as a change. From here on the modified
            // flag tells of the user's typing.
            rtfProp->document()->setModified(false);
            break;
        }
        default: break;
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), QString(), e.Number, e.Text);
    }
}

// Relies on mAdoRs holding the record of objID, so it is to be reached through LoadProp, which
// reads that row first.
void dlgCustomer::loadGridPage(clsProp &prop, qint64 objID)
{
    // Both grids are emptied before anything can fail or return, so the rows of the previous
    // record are never left under the new one.
    grdProp->SetRows(grdProp->FixedRows());
    grdPropEx->SetRows(grdPropEx->FixedRows());
    if (objID == 0)
        return;
    const QString code = mAdoRs && !mAdoRs->IsEOF() && mAdoRs->HasField(QStringLiteral("Code")) ? mAdoRs->Text(QStringLiteral("Code")) : QString();
    const QString name = mAdoRs && !mAdoRs->IsEOF() && mAdoRs->HasField(QStringLiteral("Name")) ? mAdoRs->Text(QStringLiteral("Name")) : QString();
    // The page's definition decides how its rows are tied to the record, so the ID, the code and
    // the name are all handed over. A column the record lacks is passed as an empty text.
    mdlListTabs::PageStatement st = mdlListTabs::GridPageSql(*mDbAdo, prop, objID, code, name, mlngGridType);
    if (st.Sql.isEmpty())
        return;
    // The sort text is appended to the statement, so what GridPageSql returns has to end where an
    // ordering may follow.
    st.Sql += mdlGridEx::GetGridSortSql(prop.GridType, true);
    auto rs = mDbAdo->OpenReadOnly(st.Sql, st.Values);
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), st.Sql, VbErr::DbFailure, mDbAdo->LastError());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdProp, *rs, true, 0, true);
    if (mlngShowPropSum == 1)
        mdlGridEx::GridSumRow(*grdProp, *grdPropSum);
}

// Decides for a whole column, not a single cell. It needs a relation page, a column listed as
// editable for the layout, and permission for operation 3.
bool dlgCustomer::relCellEditable(int col) const
{
    const clsProp *prop = CurrentProp();
    if (!prop || prop->ControlType != 5 || !mdlListEdit::IsRelPage(mcurPropType) || !gDbSys)
        return false;
    const QString key = grdProp->ColKey(col);
    // ValidateEdit finds the relation row by the ID in the grid, so this column must not change.
    if (key.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return false;
    // The lookup uses the lower-case key, so the list of editable columns has to be in lower case
    // as well.
    return mdlListEdit::EditableColumns(*gDbSys, prop->GridType).contains(key.toLower())
           && !mdlSystem::IsOperDenied(mdlSystem::GetPropPermID(*prop), 3);
}

// Writes the changed cell to its relation row at once; there is no later save step. When the write
// succeeds, the plain return lets the grid accept the entry.
void dlgCustomer::grdProp_ValidateEdit(int row, int col, bool &cancel)
{
    if (!mdlListEdit::IsRelPage(mcurPropType) || !mDbAdo)
        return;
    const QString key = grdProp->ColKey(col);
    QString error;
    if (mdlListEdit::WriteRelCell(*mDbAdo, idOfRow(*grdProp, row), key, grdProp->EditText(), &error))
        return;
    if (mdlListEdit::IsRelDateColumn(key)) {
        // Not a date: the cell stays in edit.
        cancel = true;
        return;
    }
    // The row keeps its value, so the cell does too.
    mdlFile::WriteErrLog(this, QStringLiteral("grdProp_ValidateEdit"), key, VbErr::DbFailure, error);
    // The grid has not taken over the edit yet, so TextMatrix still gives the old value. Put into
    // the editor, it is what the grid accepts, and the user is not held in the cell.
    grdProp->SetEditText(grdProp->TextMatrix(row, col));
    ui::MsgBox(QStringLiteral("保存失败：") + error, ui::vbExclamation);
}

void dlgCustomer::loadPhoto(qint64 objID)
{
    // The picture and its path are cleared first, since several returns follow. Otherwise a record
    // without a photo would show the previous one, and "Preview" would open it.
    picPhoto->clear();
    picPhoto->setProperty("path", QString());
    const QString table = photoTable();
    const std::optional<SqlName> name = SqlName::From(table);
    if (objID <= 0 || !name || !mDbAdo->HasTable(table))
        return;
    // A record can have several photo rows; the one with the highest ID is taken. Of rows 4 and 9,
    // row 9 is shown.
    const QVariant id = mDbAdo->Scalar(SqlName::Fill(QStringLiteral("Select ID From %1 Where ObjID = ? Order By ID Desc"), {*name}), {objID});
    if (!id.isValid())
        return;
    QString path;
    QString message;
    if (!mdlDraw::AttachFileToOpen(*mDbAdo, table, id.toLongLong(), gstrDftPathPhoto, path, message)) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), table, VbErr::DbFailure, message);
        return;
    }
    const QImage image(path);
    // The picture is fitted into the frame without distortion: in a frame of 160 by 200, a square
    // one of 800 by 800 becomes 160 by 160.
    if (!image.isNull())
        picPhoto->setPixmap(QPixmap::fromImage(image.scaled(picPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The path is kept even if Qt cannot decode the file, so "Preview" can still hand it to the
    // system's own program.
    picPhoto->setProperty("path", path);
}

void dlgCustomer::tbrProp_ButtonClick(const QString &key)
{
    // Both buttons need a loaded row of the main list as the current one; without it the click
    // does nothing.
    if (grdPage->Row() < grdPage->FixedRows() || grdPage->Row() >= grdPage->LoadedRows() || !mDbAdo)
        return;
    if (key == QLatin1String("Open")) {
        // The photo rows live in a table of their own, never in the list's table.
        const QString table = photoTable();
        if (!SqlTypes::IsIdentifier(table) || !mDbAdo->HasTable(table)) {
            ui::MsgBox(QStringLiteral("没有保存图片的数据表[") + table + QStringLiteral("]，不能设置图片！"), ui::vbExclamation);
            return;
        }
        mdlDraw::SetObjPic(*picPhoto, *mDbAdo, table, QStringLiteral("ContB"), QStringLiteral("ObjID"), mlngCurObjID);
    } else if (key == QLatin1String("Preview")) {
        // In the file-server mode's grid the current attachment row is shown at its web address.
        if (glngImgBrowMode == 2 && glngImgSaveMode != 0) {
            try {
                mdlSystem::GetFileURLParts(*grdPropPic);
            } catch (const VbError &e) {
                mdlFile::WriteErrLog(this, QStringLiteral("tbrProp_ButtonClick"), key, e.Number, e.Text);
            }
            return;
        }
        // loadPhoto leaves this property empty when the record has no photo, and the button then
        // does nothing.
        const QString path = picPhoto->property("path").toString();
        if (!path.isEmpty())
            ui::ShellOpen(path);
    }
}

// Saves the remark of the current record. It does nothing without a record or a current list row,
// so text typed with none selected is not written anywhere.
void dlgCustomer::rtfProp_Validate()
{
    if (!mDbAdo || mlngCurObjID <= 0 || grdPage->Row() < grdPage->FixedRows())
        return;
    QString error;
    if (!mdlListTabs::SaveRemark(*mDbAdo, mstrTableName, mlngCurObjID, rtfProp->toPlainText(), &error)) {
        ui::MsgBox(QStringLiteral("备注保存失败：") + error, ui::vbExclamation);
        // The document stays marked as modified, because its text has not reached the database.
        return;
    }
    rtfProp->document()->setModified(false);
}

// ---- the page commands ----

void dlgCustomer::tbrPropEx_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    try {
        // The buttons are turned into the operation numbers ProcProp works with: 2 adds, 3 edits,
        // 4 deletes. Renaming is also a 3; on the attachment page procPicProp makes a rename of
        // it.
        if (k == QLatin1String("add"))
            ProcProp(2);
        else if (k == QLatin1String("edit") || k == QLatin1String("rename"))
            ProcProp(3);
        else if (k == QLatin1String("delete"))
            ProcProp(4);
        else if (k == QLatin1String("find"))
            WinCmdMsg(1131);
        else if (k == QLatin1String("import")) {
            const clsProp *prop = CurrentProp();
            if (prop && mdlList::Services().ProcImportProp)
                mdlList::Services().ProcImportProp(*this, *prop);
        } else if (k == QLatin1String("export")) {
            if (CurrentProp() && mdlList::Services().ProcExportGrid)
                mdlList::Services().ProcExportGrid(*this, *grdProp, CurrentProp()->TabCaption);
        } else if (k == QLatin1String("design")) {
            if (CurrentProp())
                showDesigner(CurrentProp()->GridType);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrPropEx_ButtonClick"), key, e.Number, e.Text);
    }
}

// Works out which bill the page is to open for the current list row. It gives false without a
// message when the page has no bill type, so the caller shows a message only if there is one.
// message may be null.
bool dlgCustomer::PropBillFor(int oper, mdlListTabs::PropBill &bill, QString *message) const
{
    const clsProp *prop = CurrentProp();
    if (!prop || prop->OrderType == 0)
        return false;
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->LoadedRows()) {
        if (message)
            *message = QStringLiteral("没有选择主表内容！");
        return false;
    }
    const int propRow = grdProp->Row();
    const bool onPropRow = propRow >= grdProp->FixedRows() && propRow < grdProp->Rows();
    // Only an edit names an existing bill. When adding, or with no row current, the code stays
    // empty, and ProcProp uses that to drop an edit without a target.
    const QString billCode = oper == 3 && onPropRow ? cellOf(*grdProp, propRow, u"Code") : QString();
    const int rowType = onPropRow ? int(vb::Val(cellOf(*grdProp, propRow, u"OrderType"))) : 0;
    bill = mdlListTabs::BillFor(prop->OrderType, idOfRow(*grdPage, row), cellOf(*grdPage, row, u"Code"),
                                cellOf(*grdPage, row, u"Name"), billCode, rowType);
    bill.RoleID = mdlSystem::GetObjIDByOrderType(bill.OpenType);
    // These two types may have no function of their own; the permission of the page then takes its
    // place. For the others 0 remains and the bill is refused below.
    if (bill.RoleID == 0 && (bill.OpenType == 46 || bill.OpenType == 47))
        bill.RoleID = mdlSystem::GetPropPermID(*prop);
    if (bill.RoleID == 0) {
        if (message)
            *message = QStringLiteral("该单据类型没有对应的功能，不能打开！");
        return false;
    }
    return true;
}

// Runs one operation on the current page: 2 adds, 3 edits, 4 deletes. It tests the page's
// permission first, then that the list has a current record, and only then branches by control
// type.
void dlgCustomer::ProcProp(int oper)
{
    const clsProp *current = CurrentProp();
    if (!current || !mDbAdo)
        return;
    // A copy, not the pointer: the services called below and the reloads may replace mColProp
    // while this method is still using the definition.
    const clsProp prop = *current;
    const int permID = mdlSystem::GetPropPermID(prop);
    if (mdlSystem::IsOperDeniedMsg(permID, oper))
        return;
    try {
        if (grdPage->Row() < grdPage->FixedRows() || grdPage->Row() >= grdPage->LoadedRows() || mlngCurObjID <= 0) {
            ui::MsgBox(QStringLiteral("没有选择主表内容！"), ui::vbExclamation);
            return;
        }
        switch (prop.ControlType) {
        case 5:
            if (oper == 2 || oper == 3) {
                // A page with an OrderType lists bills, which open in their own window; any other
                // grid page goes to the record editor.
                if (prop.OrderType != 0) {
                    mdlListTabs::PropBill bill;
                    QString message;
                    if (!PropBillFor(oper, bill, &message)) {
                        if (!message.isEmpty())
                            ui::MsgBox(message, ui::vbExclamation);
                        return;
                    }
                    // There is no bill under the cursor to edit. The method leaves quietly,
                    // without reloading the page.
                    if (oper == 3 && bill.Code.isEmpty())
                        return;
                    if (mdlList::Services().OpenPropBill)
                        mdlList::Services().OpenPropBill(*this, bill);
                } else if (mdlList::Services().PropAddEdit) {
                    if (oper == 3 && grdProp->Row() < grdProp->FixedRows())
                        return;
                    mdlList::Services().PropAddEdit(*this, oper, prop, mlngCurObjID);
                }
                // The reload uses Init false: the rows may have changed but the layout has not,
                // and the columns keep the widths set by the user.
                LoadProp(mcurPropPage, mlngCurObjID, false);
            } else if (oper == 4) {
                const QVector<qint64> ids = selectedIDs(*grdProp);
                if (ids.isEmpty())
                    return;
                // Bills go through their own service, which checks each one, and deletePropBills
                // asks the user itself. This branch therefore ends before the question and the
                // transaction below.
                if (prop.OrderType != 0) {
                    deletePropBills(ids);
                    LoadProp(mcurPropPage, mlngCurObjID, false);
                    if (mlngShowPropSum == 1)
                        mdlGridEx::GridSumRow(*grdProp, *grdPropSum);
                    RefreshCurRow();
                    break;
                }
                if (ui::MsgBox(QStringLiteral("确实要删除选定的%1条记录吗？删除后数据将不可恢复！").arg(ids.size()),
                               ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
                    return;
                mdlDoc::DelRequest request;
                request.GridType = prop.GridType;
                request.Table = prop.TableName;
                // A bill page deletes its bills with their lines (by BillCode), a record page its
                // rows with their child rows.
                request.TableSub = prop.OrderType != 0 ? mdlJxc::GetOrderDetailTable(mdlListTabs::LoadOrderType(prop.OrderType))
                                                       : prop.ChildTableName;
                request.HasCode = grdProp->ColIndex(u"Code") >= 0;
                // The selection holds only IDs, so each row is looked up again for its code. A row
                // that is not found is still passed on, with an empty code.
                for (qint64 id : ids) {
                    const int r = grdProp->FindRow(QString::number(id), grdProp->FixedRows(), grdProp->ColIndex(u"ID"), false, true);
                    request.Records.push_back({id, r >= 0 ? cellOf(*grdProp, r, u"Code") : QString(), {}});
                }
                QString error;
                Transaction tx(*mDbAdo);
                mdlDoc::NewOrderNos orderNos;
                // Each step runs only if the one before succeeded, so Commit is reached only after
                // both the deletion and the update of the related tables have returned true.
                bool ok = mdlDoc::ObjectDelRecords(request, orderNos, error);
                ok = ok && mdlControl::UpdateRelTableData(*mDbAdo, nullptr, prop.TableName, int(mlngCurObjID), 0,
                                                          QDateTime::currentDateTime(), &error);
                ok = ok && tx.Commit();
                if (!ok) {
                    // A failed commit leaves error empty; the connection's own message is shown
                    // instead.
                    ui::MsgBox(QStringLiteral("删除失败：") + (error.isEmpty() ? mDbAdo->LastError() : error), ui::vbExclamation);
                    return;
                }
                LoadProp(mcurPropPage, mlngCurObjID, false);
            }
            if (mlngShowPropSum == 1)
                mdlGridEx::GridSumRow(*grdProp, *grdPropSum);
            // What the page wrote may change the record's own totals.
            RefreshCurRow();
            break;
        case 6: procPicProp(oper); break;
        case 7: rtfProp_Validate(); break;
        case 0:
        case 1:
        case 2:
        case 3: SaveCtrlItems(); break;
        default: break;
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcProp"), QString(), e.Number, e.Text);
    }
}

// Removes the bills of the selected rows through the service. Its third argument chooses the pass:
// true only checks whether a bill may go, false deletes it.
void dlgCustomer::deletePropBills(const QVector<qint64> &ids)
{
    const clsProp *prop = CurrentProp();
    const auto &remove = mdlList::Services().DeletePropBill;
    if (!prop || !remove)
        return;
    const int loadType = mdlListTabs::LoadOrderType(prop->OrderType);
    QStringList codes;
    for (qint64 id : ids) {
        const int r = grdProp->FindRow(QString::number(id), grdProp->FixedRows(), grdProp->ColIndex(u"ID"), false, true);
        // The service knows bills by their code, so the IDs are translated first. IDs without a
        // row in the grid drop out, and the question below counts what is left.
        if (r >= 0)
            codes.append(cellOf(*grdProp, r, u"Code"));
    }
    // Every bill is checked before any goes, so one refused bill keeps the whole selection.
    QString message;
    for (const QString &code : codes) {
        if (!remove(loadType, code, true, message)) {
            ui::MsgBox(message, ui::vbExclamation);
            return;
        }
    }
    // The question comes after the checks, so the user does not confirm a deletion that would be
    // refused. If the second of three bills is refused, its message appears and none is deleted.
    if (codes.isEmpty()
        || ui::MsgBox(QStringLiteral("确实要删除选定的%1条记录吗？删除后数据将不可恢复！").arg(codes.size()),
                      ui::vbYesNo | ui::vbQuestion)
               != ui::vbYes)
        return;
    // The bills go one by one with no transaction around the loop. If the third of five fails, the
    // first two are already gone and the rest stay; ProcProp reloads the page afterwards in either
    // case.
    for (const QString &code : codes) {
        if (!remove(loadType, code, false, message)) {
            ui::MsgBox(QStringLiteral("删除失败：") + message, ui::vbExclamation);
            return;
        }
    }
}

// Collects the IDs of the selected rows in selection order, each once. Header rows and rows
// without an ID give 0 and are left out.
QVector<qint64> dlgCustomer::selectedIDs(const FlexGrid &grid) const
{
    QVector<qint64> ids;
    for (int i = 0; i < grid.SelectedRows(); ++i) {
        const int id = idOfRow(grid, grid.SelectedRow(i));
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    // With no usable selection the current row counts as selected, so commands work without
    // marking a row first. The result is empty only if that row has no ID either.
    if (ids.isEmpty() && grid.Row() >= grid.FixedRows()) {
        const int id = idOfRow(grid, grid.Row());
        if (id > 0)
            ids << id;
    }
    return ids;
}

// Copies the selected rows of the page to the records selected in the main list. It takes
// permission for operation 2, since the targets gain rows.
void dlgCustomer::PropPropCopy()
{
    const clsProp *prop = CurrentProp();
    if (!prop || prop->ControlType != 5 || !mDbAdo)
        return;
    if (mdlSystem::IsOperDeniedMsg(mdlSystem::GetPropPermID(*prop), 2))
        return;
    const QVector<qint64> sources = selectedIDs(*grdProp);
    const QVector<qint64> targets = selectedIDs(*grdPage);
    if (sources.isEmpty() || targets.isEmpty())
        return;
    ui::WaitCursor wait;
    Progress::On(QStringLiteral("开始拷贝属性内容"));
    int copied = 0;
    QString error;
    const bool ok = mdlListTabs::PropCopy(*mDbAdo, prop->TableName, sources, targets, mlngCurObjID, &copied, &error);
    // The progress display is closed before the result is looked at, so neither message box
    // appears with it still open.
    Progress::Off();
    if (!ok) {
        ui::MsgBox(QStringLiteral("拷贝失败：") + error, ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("拷贝成功!"), ui::vbInformation);
}
