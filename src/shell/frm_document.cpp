/*
 * Shows the workbench, a child window of the main frame with a banner, page tabs, two icon lists,
 * a report list and reminder labels. A tab chooses a page number, kept in mcurPage, and the lists
 * are refilled from it; a click on an icon becomes a command number that goes to the main window
 * or to the dispatcher. A minute timer reruns the reminder queries and rewrites the labels.
 * BuildControls makes the controls once, Load fills them and Form_Unload stores the state, with
 * m_loaded and m_unloading keeping these steps from running twice or out of turn.
 */
#include "shell/frm_document.h"

#include "core/error_log.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/function_icons.h"
#include "shell/icon_list.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "shell/reminder_text.h"
#include "shell/shell_globals.h"
#include "shell/shell_services.h"
#include "shell/side_tab_style.h"
#include "shell/workbench_lists.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The page number is stored as the tab's data, so pages are looked up by number and a row may move
// without harm to saved settings. The caption's first character is drawn on the tab's icon over
// the colour, written as 0xRRGGBB.
struct PageTab
{
    const char16_t *caption;
    int page;
    QRgb color;
};

// The page tabs as designed; the edition keeps its own pages when the window loads.
constexpr PageTab kPageTabs[]{
    // the front-desk editions' own pages, which only their editions show
    {u"客房管理", 121, 0xa0522d}, {u"餐桌管理", 122, 0xa0522d}, {u"娱乐管理", 124, 0xa0522d},
    // the rental and equipment editions' own page
    {u"设备管理", 6120, 0x6b7f3a},
    {u"采购管理", 1, 0x2f6fbf},   {u"销售管理", 2, 0x2e9d5b},   {u"仓库管理", 3, 0xd9851c},
    {u"生产管理", 4, 0x9a6b3f},   {u"现金银行", 5, 0xb88a12},   {u"固定资产", 6, 0x6b7f3a},
    {u"经营分析", 107, 0x8050b0}, {u"人事管理", 7, 0xb5505e},   {u"工资管理", 8, 0xb5505e},
    // approvals, for the editions that name the page
    {u"审批管理", 110, 0x3f5fa8},
    {u"基本资料", 108, 0x1f8a8f}, {u"系统维护", 109, 0x556677},
};

// The pages an edition whose row names none shows: the designed ones without personnel and
// payroll.
constexpr int kDefaultPages[]{1, 2, 3, 4, 5, 6, 107, 108, 109};

// Design sizes (twips) of the window and its columns.
constexpr int kWindowWidth = 14952;
constexpr int kWindowHeight = 8472;
// A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel: the banner is about 94 pixels high
// and the tab column (3036) about 202 wide.
constexpr int kBannerHeight = 1416;
constexpr int kTabColumnWidth = 3036;
constexpr int kReportColumnWidth = 3204;
constexpr int kRelatedHeight = 1812;

// Carried as the data of the pop-up's action; CmdBars_Execute ignores other numbers.
constexpr int kDragModeItem = 3;
const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);

QFont bannerFont(double points, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// List keys are a number with a letter behind it. Val reads the leading digits and stops at the
// letter, so "1703K" gives 1703; a key without leading digits gives 0.
int commandOf(const QString &key)
{
    return int(vb::CLng(vb::Val(key)));
}

// The text of a count as the label shows it.
QString countText(const QVariant &value)
{
    // A null count gives an empty text, so the reminder then reads "caption[]" rather than showing
    // a zero that was not counted.
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::Double)
        return vb::NumText(value.toDouble());
    return value.toString();
}

} // namespace

frmDocument::frmDocument(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDocument"));
    setWindowTitle(QStringLiteral("导航窗口"));
    setWindowIcon(FunctionIcons::Tile(QStringLiteral("导"), QColor(0x2f, 0x6f, 0xbf)));
    BuildControls();
}

frmDocument::~frmDocument() = default;

void frmDocument::BuildControls()
{
    auto *elcMain = new QVBoxLayout(this);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    elcMain->setContentsMargins(2, 2, 2, 2);
    elcMain->setSpacing(2);

    // ---- banner ----
    Image1 = new QFrame(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(vb::TwipsToPixelsY(kBannerHeight));
    Image1->setStyleSheet(QStringLiteral("#Image1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                         "stop:0 #f4f8ff, stop:0.6 #dce8fa, stop:1 #c4d8f4); "
                                         "border: 1px solid #a9c0e0; }"));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    auto *banner = new QHBoxLayout(Image1);
    banner->setContentsMargins(0, 0, 0, 0);
    banner->setSpacing(0);

    auto *logo = new QLabel(Image1);
    // The logo is as wide as the tab column below it, and FrameTip as wide as the report column,
    // so the banner's parts line up with the body.
    logo->setFixedWidth(vb::TwipsToPixelsX(kTabColumnWidth));
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(FunctionIcons::Tile(QStringLiteral("V"), QColor(0x2f, 0x6f, 0xbf)).pixmap(64, 64));
    banner->addWidget(logo);

    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(4, 6, 4, 6);
    lblTitle = new QLabel(gstrCorpName, Image1);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = bannerFont(21.6, true, false);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    lblTitle->setFont(titleFont);
    setTextColor(lblTitle, Qt::black);
    lblSlogan = new QLabel(QStringLiteral("进销存管理 · 生意尽在掌握"), Image1);
    lblSlogan->setObjectName(QStringLiteral("lblSlogan"));
    lblSlogan->setFont(bannerFont(15.6, false, true));
    setTextColor(lblSlogan, kLinkBlue);
    titles->addWidget(lblTitle);
    titles->addWidget(lblSlogan);
    banner->addLayout(titles);

    lblUrl = new QLabel(QStringLiteral("关于我们"), Image1);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    lblUrl->setFont(bannerFont(21.6, true, false));
    lblUrl->setCursor(Qt::PointingHandCursor);
    lblUrl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblUrl->setContentsMargins(16, 8, 0, 0);
    setTextColor(lblUrl, kLinkBlue);
    lblUrl->installEventFilter(this);
    banner->addWidget(lblUrl);
    banner->addStretch(1);

    FrameTip = new QFrame(Image1);
    FrameTip->setObjectName(QStringLiteral("FrameTip"));
    FrameTip->setFixedWidth(vb::TwipsToPixelsX(kReportColumnWidth));
    FrameTip->setMouseTracking(true);
    FrameTip->installEventFilter(this);
    auto *tips = new QVBoxLayout(FrameTip);
    tips->setContentsMargins(4, 2, 4, 2);
    tips->setSpacing(0);
    // The labels start hidden; LoadInfo shows as many as there are reminders. Their number comes
    // from the array's size, so the loops here and in the event filter follow a change of it.
    for (int i = 0; i < int(lblTip.size()); ++i) {
        lblTip[i] = new QLabel(FrameTip);
        lblTip[i]->setObjectName(QStringLiteral("lblTip%1").arg(i));
        lblTip[i]->setCursor(Qt::PointingHandCursor);
        lblTip[i]->installEventFilter(this);
        lblTip[i]->hide();
        tips->addWidget(lblTip[i]);
    }
    tips->addStretch(1);
    banner->addWidget(FrameTip);
    elcMain->addWidget(Image1);

    // ---- page tabs, icon lists, reports ----
    auto *body = new QHBoxLayout;
    body->setSpacing(2);

    TabMain = new QTabWidget(this);
    TabMain->setObjectName(QStringLiteral("TabMain"));
    TabMain->setTabPosition(QTabWidget::West);
    TabMain->setDocumentMode(true);
    TabMain->setUsesScrollButtons(true);
    TabMain->setIconSize(QSize(24, 24));
    TabMain->setFixedWidth(vb::TwipsToPixelsX(kTabColumnWidth));
    m_tabStyle = new SideTabStyle;
    // QWidget::setStyle does not take ownership, so the style is made a child of TabMain and goes
    // with it.
    m_tabStyle->setParent(TabMain);
    TabMain->tabBar()->setStyle(m_tabStyle);
    // The tabs are added before currentChanged is connected; the first addTab changes the current
    // index and would otherwise start a page switch before the lists exist.
    for (const PageTab &tab : kPageTabs) {
        const QString caption = QString::fromUtf16(tab.caption);
        const int index = TabMain->addTab(new QWidget, FunctionIcons::Tile(caption.left(1), QColor(tab.color)), caption);
        TabMain->tabBar()->setTabData(index, tab.page);
    }
    // The tabs only choose the page; the page's lists stand beside them.
    if (auto *pages = TabMain->findChild<QStackedWidget *>())
        pages->hide();
    // The signal carries only the new index, so the previous one is remembered in m_lastTab for
    // TabMain_Switch, which needs it to know whether a page is being left.
    connect(TabMain, &QTabWidget::currentChanged, this, [this](int index) {
        const int old = m_lastTab;
        m_lastTab = index;
        TabMain_Switch(old, index);
    });
    body->addWidget(TabMain);

    auto *icons = new QVBoxLayout;
    icons->setSpacing(2);
    lstNav = new IconList(this);
    lstNav->setObjectName(QStringLiteral("lstNav"));
    lstRelFunc = new IconList(this);
    lstRelFunc->setObjectName(QStringLiteral("lstRelFunc"));
    lstRelFunc->setFixedHeight(vb::TwipsToPixelsY(kRelatedHeight));
    // Item views get their mouse events on the viewport, so the filter is installed there and not
    // on the list itself.
    for (IconList *list : {lstNav, lstRelFunc}) {
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemClicked, this, &frmDocument::IconList_ItemClick);
    }
    icons->addWidget(lstNav, 1);
    icons->addWidget(lstRelFunc);
    body->addLayout(icons, 1);

    C1Elastic1 = new QFrame(this);
    C1Elastic1->setObjectName(QStringLiteral("C1Elastic1"));
    C1Elastic1->setFixedWidth(vb::TwipsToPixelsX(kReportColumnWidth));
    C1Elastic1->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto *reports = new QVBoxLayout(C1Elastic1);
    reports->setContentsMargins(1, 1, 1, 1);
    reports->setSpacing(0);
    auto *heading = new QLabel(QStringLiteral("相关报表"), C1Elastic1);
    heading->setObjectName(QStringLiteral("lblRptHeading"));
    heading->setContentsMargins(6, 4, 6, 4);
    heading->setStyleSheet(QStringLiteral("background: #dce8fa; font-weight: bold;"));
    reports->addWidget(heading);
    lstRpt = new QListWidget(C1Elastic1);
    lstRpt->setObjectName(QStringLiteral("lstRpt"));
    lstRpt->setIconSize(QSize(16, 16));
    lstRpt->setMouseTracking(true);
    lstRpt->setFrameShape(QFrame::NoFrame);
    lstRpt->viewport()->installEventFilter(this);
    connect(lstRpt, &QListWidget::itemClicked, this, &frmDocument::lstRpt_ItemClick);
    reports->addWidget(lstRpt, 1);
    body->addWidget(C1Elastic1);
    elcMain->addLayout(body, 1);

    // Only prepared here, to fire every 60 seconds; Load starts it and Form_Unload stops it.
    timUpdate = new QTimer(this);
    timUpdate->setObjectName(QStringLiteral("timUpdate"));
    timUpdate->setInterval(60000);
    connect(timUpdate, &QTimer::timeout, this, &frmDocument::timUpdate_Timer);
}

// Keeps one live workbench per area: a visible one that is not unloading is activated and
// returned, otherwise a new one is made. Gives nullptr without an area.
frmDocument *frmDocument::Open(QMdiArea *area)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        auto *doc = qobject_cast<frmDocument *>(sub->widget());
        if (doc && !sub->isHidden() && !doc->m_unloading) {
            area->setActiveSubWindow(sub);
            return doc;
        }
    }
    auto *doc = new frmDocument;
    // A child window without a maximise button; it goes with its frame.
    QMdiSubWindow *sub = area->addSubWindow(doc, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                     | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(0, 0, vb::TwipsToPixelsX(kWindowWidth), vb::TwipsToPixelsY(kWindowHeight));
    // Loaded before it is shown, so the show event finds m_loaded set and does not load a second
    // time.
    doc->Load();
    sub->show();
    area->setActiveSubWindow(sub);
    return doc;
}

// Only stores the values. Load reads mcurPage when the navigation is hidden, so a call made after
// Load does not refill the lists by itself.
void frmDocument::Init(int lngPage, int lngShowNav)
{
    mcurPage = lngPage;
    mlngHideNav = lngShowNav;
}

// Runs once until Form_Unload clears m_loaded. The order matters: the tabs are cut down first,
// then the current tab is chosen, and only then are the lists filled for its page.
void frmDocument::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;

    // The edition's pages: those its row names, or the designed ones without personnel, payroll and
    // the front-desk pages.
    {
        // Removing tabs can change the current one; with the signals blocked this starts no page
        // switch while the set of tabs is still incomplete.
        const QSignalBlocker block(TabMain);
        mdlSoftParm::SetDocSoftID(TabMain);
        // A setting of "1, 2,108" gives the pages 1, 2 and 108. An entry that is not a number
        // becomes 0, a page no row of kPageTabs has; with no entries at all kDefaultPages decides.
        QList<int> pages;
        for (const QString &page : gstrStrPageIndex.split(QLatin1Char(','), Qt::SkipEmptyParts))
            pages.append(page.trimmed().toInt());
        const auto offered = [&pages](int page) {
            return pages.isEmpty() ? std::find(std::begin(kDefaultPages), std::end(kDefaultPages), page) != std::end(kDefaultPages)
                                   : pages.contains(page);
        };
        // Runs backwards because a removal shifts the later indexes down. removeTab leaves the
        // page widget alive, so it is deleted separately.
        for (int i = TabMain->count() - 1; i >= 0; --i) {
            if (!offered(PageOfTab(i))) {
                QWidget *page = TabMain->widget(i);
                TabMain->removeTab(i);
                delete page;
            }
        }
    }

    lstNav->SetTag(QStringLiteral("ListViewPos"));
    lstRelFunc->SetTag(QStringLiteral("ListRelViewPos"));

    // The page that was current when the workbench last closed; its number, not its tab's place,
    // is kept, because another edition shows other tabs. A page this edition does not show opens
    // the first tab.
    {
        // Blocked so that the explicit switch below does the first load exactly once, also when
        // the index is unchanged and no signal would come.
        const QSignalBlocker block(TabMain);
        TabMain->setCurrentIndex(qMax(0, TabOfPage(int(vb::CLng(vb::Val(mdlReg::GetRegSetting(QStringLiteral("CurTab"), 0).toString()))))));
    }
    m_lastTab = TabMain->currentIndex();
    // An old index of -1 means that no page is being left, so no icon places are saved.
    TabMain_Switch(-1, m_lastTab);

    mdlControl::SetFormProp(lstNav, false);
    mdlControl::SetFormProp(lstRelFunc, false);

    // Without tabs TabMain_Switch returns at once, so the lists are filled here, from the page
    // number already in mcurPage.
    if (HideNav()) {
        TabMain->hide();
        mdlSystem::LoadNavList(lstNav, mcurPage);
        mdlSystem::LoadRelFuncList(lstRelFunc, mcurPage);
        mdlSystem::LoadRptList(lstRpt, mcurPage);
        MarkAvailable(lstNav);
        MarkAvailable(lstRelFunc);
        MarkReportsAvailable();
    }

    // The label shows a fixed caption; the address travels in its Tag property, where the event
    // filter reads it on a press.
    lblUrl->setProperty("Tag", gstrURL);
    QFont linkFont = lblUrl->font();
    linkFont.setUnderline(true);
    lblUrl->setFont(linkFont);

    FrameTip->hide();

    setWindowTitle(QStringLiteral("导航窗口"));
    mdlReg::LoadFormPos(this);

    timUpdate->start();
    // The timer's first tick comes a minute later, so the reminders are read once straight away.
    LoadInfo();

    mdlReg::ApplyFormLan(TabMain, QStringLiteral("Nav") + objectName() + TabMain->objectName(), windowTitle());
    FitTabExtent();
}

// Gives 0 for an index outside the tabs, such as the -1 of a tab widget without a current tab.
// TabMain_Switch takes page 0 as no page and saves nothing for it.
int frmDocument::PageOfTab(int index) const
{
    if (index < 0 || index >= TabMain->count())
        return 0;
    return TabMain->tabBar()->tabData(index).toInt();
}

// Gives -1 when no tab carries the page; a caller that needs a valid index must handle that, as
// Load does with qMax.
int frmDocument::TabOfPage(int page) const
{
    for (int i = 0; i < TabMain->count(); ++i) {
        if (PageOfTab(i) == page)
            return i;
    }
    return -1;
}

QString frmDocument::TipParam(int index) const
{
    return index >= 0 && index < int(mstrTipParam.size()) ? mstrTipParam[index] : QString();
}

// ---- commands ----

void frmDocument::WinCmdMsg(int iMsgID)
{
    mdlNav::WinCmdMsg(iMsgID, this);
}

void frmDocument::WinCmdMsg(int iMsgID, const QString &wParam, const QString &lParam)
{
    mdlNav::WinCmdMsg(iMsgID, wParam, lParam, this);
}

// ---- pages ----

void frmDocument::TabMain_Switch(int oldIndex, int newIndex)
{
    if (newIndex == oldIndex || newIndex == -1 || HideNav())
        return;
    // Icon places are kept only when the user leaves a page on which he may drag them.
    if (oldIndex != -1 && mbCanDrag && mcurPage != 0) {
        // mcurPage still names the page being left, so both saves must come before it is set to
        // the new one. Otherwise the old page's places would be stored under the new page.
        mdlSystem::SaveListViewPos(lstNav, mcurPage);
        mdlSystem::SaveListViewPos(lstRelFunc, mcurPage);
    }
    mcurPage = PageOfTab(newIndex);
    LoadPageLists();
}

// The marking comes last because it goes over the items present in the lists; items added after it
// would keep the state they were created with.
void frmDocument::LoadPageLists()
{
    mdlSystem::LoadRptList(lstRpt, mcurPage);
    mdlSystem::LoadListViewPos(lstNav, mcurPage);
    mdlSystem::LoadListViewPos(lstRelFunc, mcurPage);
    // Both icons go when the first of them is present; a page with only 1704K keeps it. Deleting a
    // list item also takes it out of its list, and deleting a null pointer does nothing.
    if (lstNav->FindKey(QStringLiteral("1703K"))) {
        for (const QString &key : {QStringLiteral("1703K"), QStringLiteral("1704K")})
            delete lstNav->FindKey(key);
    }
    MarkAvailable(lstNav);
    MarkAvailable(lstRelFunc);
    MarkReportsAvailable();
}

namespace {

// A command the dispatcher has no case for but the main window acts on itself (the equipment
// plans and records): an icon of it runs the main window's action.
frmMain *ownCommandWindow(int id)
{
    // The dispatcher comes first: a number it has a case for is never taken over by the main
    // window. The result is also nullptr while there is no main window.
    if (mdlNav::HasCase(id))
        return nullptr;
    frmMain *main = frmMain::instance();
    return main && main->OffersOwnCommand(id) ? main : nullptr;
}

} // namespace

// An icon is enabled when either route can run it, the dispatcher or the main window.
// IconList_ItemClick chooses between the same two routes, so a new route has to be added in both
// places.
void frmDocument::MarkAvailable(IconList *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const int id = commandOf(IconList::Key(item));
        const bool available = mdlNav::IsAvailable(id) || ownCommandWindow(id);
        item->setFlags(available ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
}

// Reports share one service, so they are enabled or disabled together. The state is taken when the
// lists are loaded; a service set later shows from the next page load on.
void frmDocument::MarkReportsAvailable()
{
    const bool available = bool(mdlNav::GetServices().ShowReport);
    for (int i = 0; i < lstRpt->count(); ++i) {
        QListWidgetItem *item = lstRpt->item(i);
        item->setFlags(available ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
}

// In drag mode a click belongs to moving icons and starts no command.
void frmDocument::IconList_ItemClick(QListWidgetItem *item)
{
    if (!item || mbCanDrag || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const int id = commandOf(IconList::Key(item));
    if (frmMain *main = ownCommandWindow(id)) {
        main->RunIconCommand(id, item->text());
        return;
    }
    WinCmdMsg(id, QString(), QString());
}

void frmDocument::lstRpt_ItemClick(QListWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    ShowRpt(commandOf(item->data(Qt::UserRole).toString()));
}

void frmDocument::ShowRpt(int reportID)
{
    if (const auto &showReport = mdlNav::GetServices().ShowReport)
        showReport(reportID, true);
}

// ---- drag mode ----

void frmDocument::ShowPopupMenu(int mode)
{
    // The menu is rebuilt each time so that its check mark shows the present mbCanDrag. popup()
    // returns at once, so the menu must outlive this call; it is kept in m_popup and deleted on
    // the next opening.
    delete m_popup;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("Popup"));
    if (mode == 0) {
        QAction *drag = m_popup->addAction(QStringLiteral("设置为拖动模式"));
        drag->setData(kDragModeItem);
        drag->setCheckable(true);
        drag->setChecked(mbCanDrag);
    }
    connect(m_popup, &QMenu::triggered, this, [this](QAction *action) { CmdBars_Execute(action->data().toInt()); });
    m_popup->popup(QCursor::pos());
}

void frmDocument::CmdBars_Execute(int id)
{
    if (id != kDragModeItem)
        return;
    // The flag is turned over here and not read from the action's check mark; both lists then
    // receive the same new state.
    mbCanDrag = !mbCanDrag;
    mdlControl::SetFormProp(lstNav, mbCanDrag);
    mdlControl::SetFormProp(lstRelFunc, mbCanDrag);
    // Icons stand where they were stored while the user may move them.
    mdlSystem::RestoreListViewPos(lstNav);
    mdlSystem::RestoreListViewPos(lstRelFunc);
}

// ---- reminders ----

void frmDocument::timUpdate_Timer()
{
    LoadInfo();
}

// The command number is kept as text in the Tag property, from which the event filter reads it
// back on a press. The index must lie within lblTip, as the caller checks.
void frmDocument::ShowTipLabel(int index, const QString &text, int msgID)
{
    QLabel *label = lblTip[index];
    label->setText(text);
    label->setProperty("Tag", QString::number(msgID));
    label->show();
}

// Row i of the query fills label i and stores its condition in mstrTipParam[i]; a press on the
// label later brings the two together again. It runs on each timer tick, so it starts from a clean
// set of labels.
void frmDocument::LoadInfo()
{
    const auto logError = [this](int number, const QString &text) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadInfo"), QString(), number, text);
    };
    // Hiding them all first removes reminders whose rows have gone since the last run. After an
    // early return below none is shown.
    for (QLabel *label : lblTip) {
        label->hide();
        QFont font = label->font();
        font.setPointSize(12);
        font.setUnderline(true);
        label->setFont(font);
        setTextColor(label, kLinkBlue);
    }

    if (!gDbSys) {
        logError(91, {});
        return;
    }
    // The fixed order by ID keeps a reminder on the same label from one run to the next while the
    // rows stay the same.
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM SysInitInfo WHERE IsTip = 1 AND TypeID IN (")
                                          + QString::number(glngSoftID) + QStringLiteral(") ORDER BY ID"));
    if (!rs) {
        logError(3001, gDbSys->LastError());
        return;
    }
    int i = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++i) {
        // The handler is inside the loop: an error in one row is logged and the next row still
        // runs. The index advances as well, so the failed row leaves its label hidden and the
        // others keep their places.
        try {
            const QString caption = rs->Text(QStringLiteral("Caption"));
            const ReminderText::Values values{gstrUserName, vb::Clock::Today(),
                                              ReminderText::TipDays(rs->Text(QStringLiteral("TipDays")))};
            // The query's parameters go to OpenStored beside its SQL, whereas the condition
            // becomes finished text that is passed on with the command when the label is pressed.
            const ReminderText::BoundQuery query = ReminderText::BindQuery(rs->Text(QStringLiteral("SqlQuery")), values);
            const QString condition = ReminderText::FillCondition(rs->Text(QStringLiteral("wParam")), values);
            const int msgID = int(vb::CLng(rs->Number(QStringLiteral("MsgID"))));
            const QString rowKey = QStringLiteral("row ") + rs->Text(QStringLiteral("ID"));

            // Rows beyond the labels still count; their label (and condition) cannot be kept.
            if (i < int(mstrTipParam.size())) {
                mstrTipParam[i] = condition;
            } else if (!m_reported.contains(rowKey + QStringLiteral(" condition"))) {
                // The timer comes back every minute, so what has been reported is remembered under
                // the row's ID and is not logged again on each tick.
                m_reported << rowKey + QStringLiteral(" condition");
                logError(9, {});
            }

            QString count;
            // The reminder's SQL comes from the system database: it runs as one read-only query.
            const auto counted = gDbData ? gDbData->OpenStored(query.sql, query.params) : nullptr;
            if (!counted) {
                // Remembered by the SQL text, so the message box does not return each minute and
                // two rows with the same query report it once. The label is still shown, with an
                // empty count.
                if (!m_reported.contains(query.sql)) {
                    m_reported << query.sql;
                    const QString reason = gDbData ? gDbData->LastError() : mdlFile::ErrorDescription(91);
                    logError(3001, reason);
                    ui::MsgBox(QStringLiteral("系统设置错误，详细信息：") + query.sql + QStringLiteral("\r") + reason,
                               ui::vbOKOnly, gstrAppTitle);
                }
            } else if (!counted->IsEOF() && counted->FieldCount() > 0) {
                // Only the first field of the first row counts; a query that returns no rows
                // leaves the brackets empty.
                count = countText(counted->Field(0));
            }

            if (i < int(lblTip.size())) {
                // A caption "Orders" with a count of 3 becomes "Orders[3]".
                ShowTipLabel(i, caption + QLatin1Char('[') + count + QLatin1Char(']'), msgID);
            } else if (!m_reported.contains(rowKey)) {
                m_reported << rowKey;
                logError(9, {});
            }
        } catch (const VbError &e) {
            logError(e.Number, e.Text);
        }
    }
}

// ---- close ----

void frmDocument::Unload()
{
    // The flag must be set before closing, because closeEvent refuses a close without it while the
    // main window stays open. The sub-window frame, when there is one, is closed rather than the
    // content, and its close passes through this widget's closeEvent.
    m_unloading = true;
    bool closed = false;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        closed = frame->close();
    else
        closed = close();
    // After a refused close the flag is taken back, so that Open can find the window again and the
    // user's own close is refused as before.
    if (!closed)
        m_unloading = false;
}

void frmDocument::closeEvent(QCloseEvent *event)
{
    // Two closes are let through: the one of the whole program and the one asked for by Unload.
    // Others, such as the window's close button, get the message and leave the window open.
    if (gblnMainClosing || m_unloading) {
        Form_Unload();
        event->accept();
        return;
    }
    ui::MsgBox(QStringLiteral("主窗体还未关闭，工作台不能关闭!"), ui::vbExclamation, gstrAppTitle);
    event->ignore();
}

void frmDocument::Form_Unload()
{
    // A second close event finds m_loaded cleared and does not save again.
    if (!m_loaded)
        return;
    timUpdate->stop();
    // The page number is stored and not the tab index: on the default tabs page 107 is at index 6,
    // but elsewhere it may stand at another.
    mdlReg::SaveRegSetting(QStringLiteral("CurTab"), PageOfTab(TabMain->currentIndex()));
    mdlReg::SaveFormPos(this);
    m_loaded = false;
}

// ---- events ----

void frmDocument::showEvent(QShowEvent *event)
{
    // Covers a window shown by another way than Open. The second condition keeps a show event
    // during unloading from loading everything again.
    if (!m_loaded && !m_unloading)
        Load();
    QWidget::showEvent(event);
}

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitTabExtent();
}

void frmDocument::FitTabExtent()
{
    // The tabs are as wide as the column that holds them.
    const int extent = TabMain->isHidden() ? 0 : TabMain->width();
    // Called on every resize; without this return the tab bar would be laid out anew even when its
    // width is unchanged.
    if (extent == m_tabStyle->TabExtent())
        return;
    m_tabStyle->SetTabExtent(extent);
    // The style's extent changes without the tab bar knowing; a StyleChange event makes it work
    // out its tab sizes again.
    QEvent changed(QEvent::StyleChange);
    QApplication::sendEvent(TabMain->tabBar(), &changed);
}

void frmDocument::SetLinkColor(bool hot)
{
    setTextColor(lblUrl, hot ? kLinkRed : kLinkBlue);
}

// One filter serves the list viewports, the link, the banner, the tip frame and the reminder
// labels. It returns true only for presses it has fully handled, on the link and the reminders;
// the rest goes on to the control.
bool frmDocument::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (QListView *list : {static_cast<QListView *>(lstNav), static_cast<QListView *>(lstRelFunc),
                                static_cast<QListView *>(lstRpt)}) {
            // The lists are handled first and leave the function here, so their events never reach
            // the link and reminder branches. A right press on lstNav opens the menu, yet the list
            // still gets the press.
            if (watched != list->viewport())
                continue;
            if (type == QEvent::MouseMove)
                mdlControl::SetListHandCursor(list, int(mouse->buttons()), int(mouse->modifiers()),
                                              mouse->position().toPoint().x(), mouse->position().toPoint().y());
            else if (list == lstNav && mouse->button() == Qt::RightButton)
                ShowPopupMenu(0);
            return QWidget::eventFilter(watched, event);
        }
    }
    if (watched == lblUrl) {
        if (type == QEvent::Enter)
            SetLinkColor(true);
        else if (type == QEvent::Leave)
            SetLinkColor(false);
        else if (type == QEvent::MouseButtonPress) {
            QString address = lblUrl->property("Tag").toString();
            mdlSystem::GoWebURL(address);
            return true;
        }
    } else if (watched == Image1 && (type == QEvent::MouseMove || type == QEvent::Enter)) {
        // The banner turns the link back to blue as well, in addition to the label's own Leave.
        SetLinkColor(false);
    } else if (watched == FrameTip && (type == QEvent::MouseMove || type == QEvent::Enter)) {
        for (QLabel *label : lblTip)
            setTextColor(label, kLinkBlue);
    } else if (type == QEvent::MouseButtonPress) {
        for (int i = 0; i < int(lblTip.size()); ++i) {
            if (watched == lblTip[i]) {
                // The label's Tag gives the command and its index the condition. Both arrays are
                // read with the same index, so mstrTipParam needs at least as many entries as
                // lblTip.
                WinCmdMsg(int(vb::CLng(vb::Val(lblTip[i]->property("Tag").toString()))), QStringLiteral("HideNav"),
                          mstrTipParam[i]);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
