// The attachment page of the list window: the thumbnails of the record's files, or, when the
// files lie on the file server, their gallery page and their rows. Which of these the user browses
// with is the setting "ImgBrowMode", shared by every list window and written at once.

#include "lists/dlg_customer.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/grid_layouts.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/web_view.h"
#include "records/attach/attachment_panel.h"
#include "records/attach/gallery_view.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The pages of the picture strip.
enum PicPage { kThumbnails = 0, kWebPage = 1, kGrid = 2 };

const QString kSwitchToGrid = QStringLiteral("请切换预览模式为列表模式执行此操作！");

} // namespace

QWidget *dlgCustomer::buildPicPage()
{
    TabPropPic = new QTabWidget(TabProp);
    TabPropPic->setObjectName(QStringLiteral("TabPropPic"));
    TabPropPic->setTabPosition(QTabWidget::South);
    TabPropPic->setDocumentMode(true);
    attPanel = new AttachmentPanel(TabPropPic);
    attPanel->setObjectName(QStringLiteral("elcPic"));
    // The page's own toolbar is the property toolbar above it.
    attPanel->tbrPropEx->hide();
    WebBrowser1 = new WebView(TabPropPic);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    grdPropPic = new FlexGrid(TabPropPic);
    grdPropPic->setObjectName(QStringLiteral("grdPropPic"));
    TabPropPic->addTab(attPanel, QStringLiteral("传统模式"));
    TabPropPic->addTab(WebBrowser1, QStringLiteral("预览模式"));
    TabPropPic->addTab(grdPropPic, QStringLiteral("列表模式"));
    TabPropPic->setProperty("curTab", int(kThumbnails));
    connect(TabPropPic, &QTabWidget::currentChanged, this, &dlgCustomer::TabPropPic_Switch);
    connect(grdPropPic, &FlexGrid::DblClick, this, [this] { WinCmdMsg(1131); });
    connect(grdPropPic, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton)
            ShowPopupMenu(10);
    });

    // The drop-down of "查看" chooses how the page shows the server's files.
    if (QAction *find = tbrPropEx->findChild<QAction *>(QStringLiteral("Find"))) {
        auto *menu = new QMenu(this);
        for (const auto &[key, caption] : {std::pair{"FindHttp", "网页模式浏览"}, std::pair{"FindGrid", "表格式浏览"}}) {
            QAction *a = menu->addAction(QString::fromUtf8(caption));
            a->setObjectName(QString::fromLatin1(key));
            const QString k = QString::fromLatin1(key);
            connect(a, &QAction::triggered, this, [this, k] { tbrPropEx_ButtonMenuClick(k); });
        }
        find->setMenu(menu);
        if (auto *b = qobject_cast<QToolButton *>(tbrPropEx->widgetForAction(find)))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return TabPropPic;
}

void dlgCustomer::picPageDisp()
{
    // The page is chosen here, not by the user: the browse mode stays as it is.
    const QSignalBlocker block(TabPropPic);
    int page = kThumbnails;
    if (glngImgSaveMode != 0) {
        TabPropPic->setTabVisible(kThumbnails, false);
        TabPropPic->setTabVisible(kWebPage, true);
        TabPropPic->setTabVisible(kGrid, true);
        TabPropPic->tabBar()->setVisible(true);
        page = glngImgBrowMode == 1 ? kWebPage : kGrid;
    } else {
        TabPropPic->setTabVisible(kThumbnails, true);
        TabPropPic->tabBar()->setVisible(false);
    }
    TabPropPic->setCurrentIndex(page);
    TabPropPic->setProperty("curTab", page);
}

void dlgCustomer::loadPicPage(const clsProp &prop, qint64 objID)
{
    const QString table = SqlTypes::IsIdentifier(prop.TableName) ? prop.TableName : QString();
    attPanel->SetOwner(mDbAdo, table, objID, 0, QString::number(prop.ID));
    if (glngImgSaveMode == 0 || table.isEmpty())
        return;
    mdlGridEx::InitGridByType(*grdPropPic, mlngGridTypePic, true, 0);
    if (objID == 0) {
        grdPropPic->SetRows(grdPropPic->FixedRows());
        return;
    }
    mdlDraw::LoadHttpPic(*WebBrowser1, *grdPropPic, *mDbAdo, table, objID, glngImgBrowMode,
                         prop.GridType != 0 ? prop.GridType : mlngGridTypePic);
}

void dlgCustomer::TabPropPic_Switch(int newTab)
{
    if (newTab < 0 || newTab == TabPropPic->property("curTab").toInt())
        return;
    TabPropPic->setProperty("curTab", newTab);
    glngImgBrowMode = newTab;
    mdlReg::SaveRegSetting(QStringLiteral("ImgBrowMode"), glngImgBrowMode);
    if (newTab == kWebPage)
        LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, false);
}

void dlgCustomer::tbrPropEx_ButtonMenuClick(const QString &key)
{
    try {
        if (key == QLatin1String("FindHttp"))
            glngImgBrowMode = 1;
        else if (key == QLatin1String("FindGrid"))
            glngImgBrowMode = 3;
        else
            return;
        mdlReg::SaveRegSetting(QStringLiteral("ImgBrowMode"), glngImgBrowMode);
        LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrPropEx_ButtonMenuClick"), key, e.Number, e.Text);
    }
}

void dlgCustomer::ViewPropFile()
{
    // The rows of the file server are shown in the grid; its current row's file is fetched.
    if (glngImgSaveMode != 0 && TabPropPic->currentIndex() == kGrid) {
        mdlDraw::OpenServerFile(*grdPropPic);
        return;
    }
    attPanel->ListViewOpenPic();
}

void dlgCustomer::procPicProp(int oper)
{
    if (glngImgSaveMode != 1) {
        if (oper == 2)
            attPanel->ListViewAddPic();
        else if (oper == 3)
            attPanel->ListViewRenamePic();
        else if (oper == 4)
            attPanel->ListViewDelPic();
        return;
    }
    // The file server's rows are changed on the server; here only the grid mode names its row.
    if (oper == 2) {
        mdlDraw::FtpAddFile(*grdPropPic);
        if (TabPropPic->currentIndex() == kWebPage)
            LoadProp(mcurPropPage, mlngCurObjID, false);
    } else if (oper == 3 || oper == 4) {
        if (glngImgBrowMode != 2) {
            ui::MsgBox(kSwitchToGrid, ui::vbExclamation);
            return;
        }
        if (oper == 3)
            mdlDraw::FtpEditFile(*grdPropPic);
        else
            mdlDraw::FtpDelFile(*grdPropPic);
    }
}
