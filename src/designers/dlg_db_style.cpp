/*
 * Shows the field definitions of bill types or table types in one dialog, with the type list on
 * top and tabs for the fields and the default reports below. A caller picks the kind through Init,
 * InitEx or InitTemplateMode, optionally adds a group with SetGroupType, and then shows the
 * dialog. The first show event runs Form_Load, which checks rights, lays out the grids and fills
 * the lists, so the setters have to come before it. A pick in the category box or navigation list
 * sets mlngSoftID and reloads the type list. Closing goes through done, which stores position and
 * column widths once.
 */
#include "designers/dlg_db_style.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/help_section.h"
#include "shell/nav_registry.h"
#include "shell/shell_services.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Serves both as the object name and as the front part of the registry key for the last open tab,
// so changing it loses the stored tab.
const QString kForm = QStringLiteral("dlgDBStyle");

// The key becomes the action's object name, which is how ToolButton finds it later. With an empty
// tip Qt falls back to the caption.
QAction *toolAction(QToolBar *bar, const char *key, const char *caption, const char *tip = "")
{
    QAction *action = bar->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(key));
    if (*tip)
        action->setToolTip(QString::fromUtf8(tip));
    return action;
}

} // namespace

// Builds the widgets and connections without touching the database, so the dialog can exist before
// its mode is known. Contents arrive with the first show.
dlgDBStyle::dlgDBStyle(QWidget *parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("数据字段设置"));
    // Sizes are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so 7200 gives a
    // height of 480.
    resize(vb::TwipsToPixelsX(12528), vb::TwipsToPixelsY(7200));

    auto *top = new QHBoxLayout;
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setMinimumWidth(vb::TwipsToPixelsX(2400));
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->hide();
    tbrToolBar = new QToolBar(this);
    tbrToolBar->setObjectName(QStringLiteral("tbrToolBar"));
    tbrToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const auto &[key, caption, tip] :
         {std::tuple{"PrintPreview", "预览", "预览窗体"}, std::tuple{"Add", "增加", ""}, std::tuple{"Delete", "删除", ""},
          std::tuple{"OK", "确定", "OK"}, std::tuple{"Help", "帮助", ""}, std::tuple{"Close", "关闭", "关闭窗口"}}) {
        QAction *action = toolAction(tbrToolBar, key, caption, tip);
        // The handler outlives this loop, so it keeps its own string of the key.
        const QString k = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this, [this, k] { tbrToolBar_ButtonClick(k); });
    }
    // "增加" and "删除" belong to the template set-up and do nothing of their own.
    for (const char *key : {"PrintPreview", "Add", "Delete"})
        ToolButton(QString::fromLatin1(key))->setVisible(false);
    mdlSystem::InitDlgIcons(tbrToolBar);
    tbrTop2 = new QToolBar(this);
    tbrTop2->setObjectName(QStringLiteral("tbrTop2"));
    tbrTop2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(toolAction(tbrTop2, "GridSet", "网格设置"), &QAction::triggered, this,
            [this] { tbrTop2_ButtonClick(QStringLiteral("GridSet")); });
    // Stays hidden until InitTemplateMode shows it.
    tbrTop2->hide();
    top->addWidget(cmbType);
    top->addWidget(lblMsg, 1);
    top->addStretch(0);
    top->addWidget(tbrTop2);
    top->addWidget(tbrToolBar);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("elcMain"));
    elcTop = new QSplitter(Qt::Horizontal, split);
    elcTop->setObjectName(QStringLiteral("elcTop"));
    lstNav = new QListWidget(elcTop);
    lstNav->setObjectName(QStringLiteral("lstNav"));
    lstNav->hide();
    connect(lstNav, &QListWidget::currentRowChanged, this, &dlgDBStyle::lstNav_Click);
    grdPage = new FlexGrid(elcTop);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);

    TabPropEx = new QTabWidget(split);
    TabPropEx->setObjectName(QStringLiteral("TabPropEx"));
    auto *fieldsPage = new QSplitter(Qt::Horizontal, TabPropEx);
    fieldsPage->setObjectName(QStringLiteral("elcProp"));
    grdField = new FlexGrid(fieldsPage);
    grdField->setObjectName(QStringLiteral("grdField"));
    grdField->SetEditable(flex::EditKeyboardMouse);
    // Without this policy Qt does not emit customContextMenuRequested, on which the field grid's
    // menu depends.
    grdField->setContextMenuPolicy(Qt::CustomContextMenu);
    grdPropEx = new FlexGrid(fieldsPage);
    grdPropEx->setObjectName(QStringLiteral("grdPropEx"));
    grdPropEx->SetEditable(flex::EditKeyboardMouse);
    grdPropEx->SetCols(3);
    // Only the heading row exists at first; property rows come once a field is loaded.
    grdPropEx->SetRows(1);
    grdPropEx->SetFixedRows(1);
    grdPropEx->SetFixedCols(1);
    for (const auto &[col, key, caption, width] : {std::tuple{0, "", "", 315}, std::tuple{1, "Code", "属性", 1575},
                                                   std::tuple{2, "Value", "值", 1725}}) {
        grdPropEx->SetColKey(col, QString::fromLatin1(key));
        grdPropEx->SetTextMatrix(0, col, QString::fromUtf8(caption));
        grdPropEx->SetColWidth(col, width);
    }
    // The sheet shows its three columns whole; the layout takes the rest.
    grdPropEx->setMinimumWidth(vb::TwipsToPixelsX(315 + 1575 + 1725) + grdPropEx->verticalScrollBar()->sizeHint().width() + 4);
    // Keeps the user from folding the property sheet to nothing with the splitter handle; its
    // minimum width then holds.
    fieldsPage->setCollapsible(1, false);
    fieldsPage->setStretchFactor(0, 3);
    fieldsPage->setStretchFactor(1, 1);
    TabPropEx->addTab(fieldsPage, QStringLiteral("字段信息"));
    auto *templates = new QWidget(TabPropEx);
    templates->setObjectName(QStringLiteral("C1Elastic1"));
    auto *tv = new QVBoxLayout(templates);
    tv->setContentsMargins(0, 0, 0, 0);
    tbrTop = new QToolBar(templates);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const auto &[key, caption, tip] :
         {std::tuple{"Add", "增加", ""}, std::tuple{"Delete", "删除", ""}, std::tuple{"Export", "导出", "导出到Excel"},
          std::tuple{"Top", "顶部", ""}, std::tuple{"Up", "向上", ""}, std::tuple{"Down", "向下", ""}, std::tuple{"Bottom", "底部", ""}}) {
        QAction *action = toolAction(tbrTop, key, caption, tip);
        const QString k = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
    }
    mdlSystem::InitDlgIcons(tbrTop);
    grdProp = new FlexGrid(templates);
    grdProp->setObjectName(QStringLiteral("grdProp"));
    grdProp->SetEditable(flex::EditKeyboardMouse);
    tv->addWidget(tbrTop);
    tv->addWidget(grdProp, 1);
    TabPropEx->addTab(templates, QStringLiteral("缺省报表"));
    // Extra height is shared 2 to 3: of 50 more pixels about 20 go to the type list and 30 to the
    // tabs.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    // The activated signal comes only from a pick by the user, not from setCurrentIndex, so
    // LoadCategoryList has to call LoadTableList itself.
    connect(cmbType, &QComboBox::activated, this, [this](int index) {
        mlngSoftID = cmbType->itemData(index).toInt();
        LoadTableList();
    });
    connect(grdPage, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) { grdPage_AfterRowColChange(oldRow, newRow); });
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgDBStyle::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgDBStyle::grdPage_ValidateEdit);
    connect(grdPage, &FlexGrid::CellButtonClick, this, &dlgDBStyle::grdPage_CellButtonClick);
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton) {
            QMenu *menu = BuildPopupMenu(0);
            if (!menu->isEmpty())
                menu->exec(QCursor::pos());
            // The menu is a child of the dialog, so without this each right click would leave one
            // more menu alive until the dialog goes.
            menu->deleteLater();
        }
    });
    connect(grdField, &FlexGrid::BeforeEdit, this, &dlgDBStyle::grdField_BeforeEdit);
    connect(grdField, &FlexGrid::ValidateEdit, this, &dlgDBStyle::grdField_ValidateEdit);
    connect(grdField, &FlexGrid::AfterEdit, this, &dlgDBStyle::grdField_AfterEdit);
    // The cell's data, not its text, carries the ID of the field. Column 0 and fixed rows are left
    // out, and the column key has to start with "Field".
    connect(grdField, &FlexGrid::AfterRowColChange, this, [this](int, int, int newRow, int newCol) {
        // A content cell shows its field's properties; a title cell leaves the sheet as it is.
        if (newRow >= grdField->FixedRows() && newCol > 0 && newCol < grdField->Cols()
            && grdField->ColKey(newCol).startsWith(QLatin1String("Field")))
            LoadFieldProp(grdField->Cell(flex::CellData, newRow, newCol).toLongLong());
    });
    connect(grdPropEx, &FlexGrid::BeforeEdit, this, &dlgDBStyle::grdPropEx_BeforeEdit);
    connect(grdPropEx, &FlexGrid::ValidateEdit, this, &dlgDBStyle::grdPropEx_ValidateEdit);
    connect(grdField, &QWidget::customContextMenuRequested, this, [this] {
        QMenu *menu = BuildPopupMenu(1);
        menu->exec(QCursor::pos());
        menu->deleteLater();
    });
    connect(grdProp, &FlexGrid::BeforeEdit, this, [this](int, int col, bool &cancel) {
        // Only the file name changes here, through its file dialog.
        cancel = cellKey(*grdProp, col).compare(QLatin1String("FileName"), Qt::CaseInsensitive) != 0;
        if (!cancel)
            grdProp->SetColComboList(col, QStringLiteral("..."));
    });
    connect(grdProp, &FlexGrid::CellButtonClick, this, &dlgDBStyle::grdProp_CellButtonClick);
}

// Searches the main tool bar only; tbrTop has its own "Add" and "Delete", which are not found
// here. An unknown key gives nullptr, and the callers use the result unchecked, so a key has to be
// one of those the constructor adds.
QAction *dlgDBStyle::ToolButton(const QString &key) const
{
    for (QAction *action : tbrToolBar->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

// Turns the dialog into the template set-up, with the grid groups as navigation. It calls InitEx
// itself and sets mblnShowNav, which Form_Load reads, so it has to run before the dialog is shown.
void dlgDBStyle::InitTemplateMode()
{
    InitEx(0, 0, QStringLiteral("DBTblDftRpt"));
    for (const char *key : {"Add", "Delete", "PrintPreview"})
        ToolButton(QString::fromLatin1(key))->setVisible(true);
    tbrTop2->show();
    lstNav->clear();
    if (gDbSys) {
        gDbSys->ReadRows(QStringLiteral("SELECT ID, Name FROM GridGroup ORDER BY OrderNo"), {}, [this](const QSqlQuery &q) {
            auto *item = new QListWidgetItem(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString(), lstNav);
            // The group's ID travels with the item, so lstNav_Click need not take it back out of
            // the "ID|Name" text.
            item->setData(Qt::UserRole, q.value(0).toInt());
            return true;
        });
    }
    mblnShowNav = true;
    layoutNavigation();
}

void dlgDBStyle::layoutNavigation()
{
    // The navigation list is in use only in the template set-up; otherwise it is folded away.
    lstNav->setVisible(mblnShowNav);
    // The list gets 2500 twips and the grid the rest; qMax keeps the grid's share at least 1 while
    // the splitter is still narrower than that.
    if (mblnShowNav)
        elcTop->setSizes({vb::TwipsToPixelsX(2500), qMax(1, elcTop->width() - vb::TwipsToPixelsX(2500))});
}

// Clearing the list reports row -1, which is ignored, as are selections made while mbFilling is
// set.
void dlgDBStyle::lstNav_Click(int index)
{
    const QListWidgetItem *item = index >= 0 ? lstNav->item(index) : nullptr;
    if (!item || mbFilling)
        return;
    // In this mode mlngSoftID holds a GridGroup ID instead of a SoftID from the category box.
    mlngSoftID = item->data(Qt::UserRole).toInt();
    LoadTableList();
}

// Opens the grid settings for the GridType of the selected row. The column is looked up by key
// because the layout decides where it stands, or whether it is there.
void dlgDBStyle::tbrTop2_ButtonClick(const QString &key)
{
    if (key != QLatin1String("GridSet"))
        return;
    const int row = currentDataRow(*grdPage);
    const int col = grdPage->ColIndex(u"GridType");
    if (row < 0 || col < 0) {
        ui::MsgBox(QStringLiteral("请选定要设置的表格！"), ui::vbExclamation);
        grdPage->setFocus();
        return;
    }
    dlgGridSet dialog(this);
    dialog.Init(nullptr, int(vb::Val(grdPage->TextMatrix(row, col))), 0, nullptr);
    dialog.exec();
}

void dlgDBStyle::previewForm()
{
    if (mstrTblName.isEmpty() || !gDbData)
        return;
    // The entry form as the type's fields lay it out, adding a record of its table.
    const auto &services = mdlNav::GetServices();
    // The shell supplies this function; while it has not been set, the preview does nothing.
    if (!services.ObjectAddEdit)
        return;
    mdlNav::ObjectAddArgs args;
    args.OperType = 2;
    args.GridKind = mlngObjID;
    args.ParentID = 1;
    args.Table = mstrTblName;
    services.ObjectAddEdit(args);
}

void dlgDBStyle::Init(int lngOrderType, int lngSoftID, const QString &strDftTblRptFile)
{
    setMode(114, lngOrderType, lngSoftID, strDftTblRptFile);
}

void dlgDBStyle::InitEx(int lngGridType, int lngSoftID, const QString &strDftTblRptFile)
{
    setMode(115, lngGridType, lngSoftID, strDftTblRptFile);
}

// Design type 114 works on OrderList and OrderField, 115 on DBTblList and DBTblField. The same
// number later selects the list's grid layout and the stored window position, so the two kinds
// keep separate settings.
void dlgDBStyle::setMode(int designType, int objID, int softID, const QString &rptTable)
{
    const bool bills = designType == 114;
    mlngDesignType = designType;
    mlngObjID = objID;
    mlngSoftID = softID;
    mstrListTable = bills ? QStringLiteral("OrderList") : QStringLiteral("DBTblList");
    mstrFieldTable = bills ? QStringLiteral("OrderField") : QStringLiteral("DBTblField");
    mstrRptTable = rptTable;
}

// Call this after Init or InitEx, since setMode overwrites mlngObjID. A selection of 12 replaces
// the ID given there; 0 leaves it in place.
void dlgDBStyle::SetGroupType(int lngGridType, int lngGridTypeSel, const QString &sGName)
{
    mblnGroupMode = true;
    mlngGroupGridType = lngGridType;
    if (lngGridTypeSel > 0)
        mlngObjID = lngGridTypeSel;
    mstrGroupName = sGName;
}

// A dialog can be shown more than once, and mbLoaded limits loading to the first time.
void dlgDBStyle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mbLoaded)
        return;
    mbLoaded = true;
    Form_Load();
}

// Grid layouts come before the lists, because the rows need their columns. A denial of either
// right ends the load before anything is read.
void dlgDBStyle::Form_Load()
{
    // The definitions drive every window of every user: administrators only.
    if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
        ui::MsgBox(QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"),
                   ui::vbExclamation);
        // Marks the dialog as unloaded so that Form_Unload stores nothing from a window that was
        // never filled.
        mbUnloaded = true;
        // Queued, because the show event is still running here; the dialog closes once control is
        // back in the event loop.
        QMetaObject::invokeMethod(this, [this] { QDialog::done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    if (!gDbSys)
        return;
    mdlGridEx::InitGridByType(*grdPage, mlngDesignType, true, 0);
    if (const int col = grdPage->ColIndex(u"Format"); col >= 0)
        grdPage->SetColComboList(col, mdlDesign::NumberFormatList());
    mdlGridEx::InitGridByType(*grdProp, 116, true, 0);
    if (mblnGroupMode) {
        cmbType->hide();
        lblMsg->show();
        LoadTableList();
        // Set after LoadTableList, so the text names mlngObjID as it stands once the list is
        // loaded.
        lblMsg->setText(QStringLiteral("请为分组【") + mstrGroupName + QStringLiteral("】选择录入界面格式【")
                        + QString::number(mlngObjID) + QStringLiteral("】"));
    } else {
        LoadCategoryList();
    }
    // The preview needs the table of the type shown.
    ToolButton(QStringLiteral("PrintPreview"))->setVisible(mblnShowNav || !mstrTblName.isEmpty());
    layoutNavigation();
    mdlReg::LoadFormPosEx(this, QString::number(mlngDesignType));
    const int page = mdlReg::GetRegSetting(kForm + QStringLiteral("TabPropEx"), 0).toInt();
    // A stored page that no longer fits, such as 5 with two tabs, falls back to the first.
    TabPropEx->setCurrentIndex(page >= 0 && page < TabPropEx->count() ? page : 0);
}

// Table types take their categories from SoftParm, bill types from a fixed list. The category of
// mlngObjID is then selected and its types loaded.
void dlgDBStyle::LoadCategoryList()
{
    cmbType->clear();
    if (mstrListTable.compare(QLatin1String("OrderList"), Qt::CaseInsensitive) != 0) {
        const QString sql = glngSoftID == 117 ? QStringLiteral("SELECT SoftID, Name FROM SoftParm WHERE SoftID = 7")
                                              : QStringLiteral("SELECT SoftID, Name FROM SoftParm ORDER BY SoftID");
        gDbSys->ReadRows(sql, {}, [this](const QSqlQuery &q) {
            cmbType->addItem(q.value(1).toString(), q.value(0).toInt());
            return true;
        });
        if (cmbType->count() == 0)
            return;
    } else {
        for (const auto &[caption, id] : {std::pair{"所有单据", 0}, std::pair{"进货管理", 1}, std::pair{"销售管理", 2},
                                          std::pair{"仓库管理", 3}, std::pair{"现金银行", 5}})
            cmbType->addItem(QString::fromUtf8(caption), id);
    }
    // The category follows the type to be shown.
    const QVariant category = gDbSys->Scalar(SqlName::Fill(QStringLiteral("SELECT SoftID FROM %1 WHERE ID = ?"), {SqlName::Checked(mstrListTable)}),
                                             {mlngObjID});
    if (category.isValid() && !category.isNull())
        mlngSoftID = category.toInt();
    // For a bill type with SoftID 5 this finds index 4, the fifth entry. An unknown category gives
    // -1, which clears the box and loads no types.
    const int index = cmbType->findData(mlngSoftID);
    cmbType->setCurrentIndex(index);
    if (index >= 0)
        LoadTableList();
}

void dlgDBStyle::tbrToolBar_ButtonClick(const QString &key)
{
    try {
        if (key == QLatin1String("OK")) {
            // mRet tells OK (1) from Close (2).
            mRet = 1;
            hide();
            HasSame();
            done(QDialog::Accepted);
        } else if (key == QLatin1String("Close")) {
            mRet = 2;
            done(QDialog::Rejected);
        } else if (key == QLatin1String("Help")) {
            mdlSystem::ShowHelpSection(this, QStringLiteral("designer"));
        } else if (key == QLatin1String("PrintPreview")) {
            previewForm();
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrToolBar_ButtonClick"), key, e.Number, e.Text);
    }
}

// Each entry passes its number to CmdBars_Execute, so both have to agree on the numbers. The
// caller shows the menu and disposes of it.
QMenu *dlgDBStyle::BuildPopupMenu(int kind)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Popup"));
    auto add = [&](int id, const char *caption) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { CmdBars_Execute(id); });
    };
    if (kind == 1) {
        add(5, "增加一行");
        add(4, "删除选定行");
        add(3, "删除选定字段");
        add(2, "自动填充");
    } else if (kind == 0) {
        add(1, "显示隐藏列");
        if (mblnGroupMode) {
            add(6, "增加录入界面样式");
            const int row = currentDataRow(*grdPage);
            // Deleting is offered only below the first data row and on an indented row: with one
            // fixed row, row 1 does not get it, row 2 at outline level 1 does.
            if (row > grdPage->FixedRows() && grdPage->RowOutlineLevel(row) > 0)
                add(7, "删除界面录入样式");
        }
    }
    return menu;
}

void dlgDBStyle::CmdBars_Execute(int id)
{
    switch (id) {
    case 1: {
        // The columns of the type list itself.
        dlgGridSet dialog(this);
        dialog.Init(grdPage, mlngDesignType, 0, nullptr);
        dialog.exec();
        break;
    }
    case 2: grdLeft(); break;
    case 6: ProcAddDelGridType(0); break;
    case 7: ProcAddDelGridType(1); break;
    case 3:
    // Both deletions share ProcDel, which receives the command number to tell selected fields (3)
    // from selected rows (4).
    case 4: ProcDel(id); break;
    case 5: ProcAdd(); break;
    default: break;
    }
}

// OK, Close and the window's close box all pass through here, so the layout is saved whichever way
// the dialog ends.
void dlgDBStyle::done(int result)
{
    // The close box leaves the result as it was.
    Form_Unload();
    QDialog::done(result);
}

// Does nothing for a dialog that was never shown, whose default sizes would otherwise replace the
// stored ones, nor on a second call.
void dlgDBStyle::Form_Unload()
{
    if (mbUnloaded || !mbLoaded)
        return;
    mbUnloaded = true;
    mdlReg::SaveFormPosEx(this, QString::number(mlngDesignType));
    mdlGridEx::SaveGridColWidth(*grdPage, mlngDesignType);
    mdlReg::SaveRegSetting(kForm + QStringLiteral("TabPropEx"), TabPropEx->currentIndex());
}

QString dlgDBStyle::cellKey(const FlexGrid &grid, int col) const
{
    return col >= 0 && col < grid.Cols() ? grid.ColKey(col) : QString();
}

// Gives -1 when the cursor is on a heading or outside the grid. With one fixed row and five rows
// in all, 1 to 4 are valid.
int dlgDBStyle::currentDataRow(const FlexGrid &grid) const
{
    const int row = grid.Row();
    return row >= grid.FixedRows() && row < grid.Rows() ? row : -1;
}

void dlgDBStyle::showFailure(const QString &error)
{
    ui::MsgBox(QStringLiteral("保存失败：") + error, ui::vbExclamation);
}
