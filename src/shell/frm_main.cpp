/*
 * Builds and runs the program's main window: menus, toolbar, status bar and the work area that
 * holds the child windows. The constructor sets these up, publishes the window through gMain,
 * hands hooks to the core modules and finishes with MDIForm_Load. OpenFile then takes an account
 * set from connection through login and lock check to the workbench, and StopOpening puts the
 * shared globals back when a step fails. Two minute timers run beside this, one for reminders and
 * the daily page, one for the login check. Closing asks the user first, then sets gblnMainClosing
 * before the child windows are closed, because the workbench refuses to go without it.
 */
#include "shell/frm_main.h"

#include "core/account_sets.h"
#include "core/backup_restore.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "fields/sys_combo_lists.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "shell/caption_walker.h"
#include "shell/command_bars.h"
#include "shell/mdl_skin.h"
#include "shell/skin_framework.h"
#include "shell/frm_about.h"
#include "shell/frm_document.h"
#include "shell/shell_globals.h"
#include "shell/nav_registry.h"
#include "shell/backup_target.h"
#include "shell/shell_services.h"
#include "users/frm_login.h"
#include "users/login_records.h"
#include "users/user_rights.h"
#include "users/users_globals.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QPixmap>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The window that instance() returns: set in the constructor, set back to null in the destructor.
// Code that may run outside the window's lifetime has to test it for null.
frmMain *gMain = nullptr;

void leaveEventLoop(int code)
{
    QCoreApplication::exit(code);
}

// What EndRun calls. SetRunEnd can replace it, and an empty function there brings leaveEventLoop
// back, so the call in EndRun has a target.
std::function<void(int)> gRunEnd = leaveEventLoop;
// Optional step of OpenFile, run once the user's permissions are loaded; it is empty until
// SetFZGroupLoader is called, hence the test before the call.
std::function<void()> gFZGroupLoader;

// Property of a window that is being unloaded: the lookups pass over it until it is gone.
const char *const kUnloading = "unloading";

// One menu or toolbar entry as written in the tables of BuildCommandBars. The pointers refer to
// string literals and addButtons converts them; a null shortcut becomes an empty string there.
struct Command
{
    int id;
    const char16_t *caption;
    bool beginGroup = false;
    const char *shortcut = nullptr;
};

// The caption of the window: title and version (minor version and revision side by side).
QString versionCaption()
{
    return gstrAppTitle + QStringLiteral("V%1.%2%3").arg(App::Major).arg(App::Minor).arg(App::Revision);
}

// The first run opens large enough for the whole workbench, within the screen.
QSize firstSize()
{
    // The size is cut in each direction separately: on a screen with 1280 x 720 available it
    // becomes 1040 x 720. Without a primary screen the full 1040 x 740 stays.
    QSize size(1040, 740);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}

// Adds the commands in table order, so the order of the braces in BuildCommandBars is the order on
// the bar.
void addButtons(CommandBars &bars, QWidget *bar, std::initializer_list<Command> commands)
{
    for (const Command &c : commands)
        bars.AddButton(bar, c.id, QString::fromUtf16(c.caption), c.beginGroup,
                       c.shortcut ? QString::fromLatin1(c.shortcut) : QString());
}

// Toolbar pictures from the desktop's icon theme; where the theme has none, our own picture.
QString toolIconName(int id)
{
    // Each command placed on the standard toolbar has a case here. An id without one gives an
    // empty name, and BuildCommandBars then sets no icon, not even the drawn tile, so a new
    // toolbar command needs a case too.
    switch (id) {
    case 57635: return QStringLiteral("edit-cut");
    case 57634: return QStringLiteral("edit-copy");
    case 57637: return QStringLiteral("edit-paste");
    case 57603: return QStringLiteral("document-save");
    case 1041: return QStringLiteral("go-up");
    case 1042: return QStringLiteral("go-down");
    case 1069: return QStringLiteral("bookmark-new");
    case 1066: return QStringLiteral("go-previous");
    case 1067: return QStringLiteral("go-next");
    case 1068: return QStringLiteral("edit-clear");
    case 1094: return QStringLiteral("x-office-spreadsheet");
    case 1077: return QStringLiteral("edit-find");
    case 1029: return QStringLiteral("preferences-system");
    case 1021: return QStringLiteral("go-home");
    case 57664: return QStringLiteral("help-about");
    default: return {};
    }
}

// Our own picture of a command: the first character of its caption on a rounded blue tile,
// drawn large so that every icon size shows it sharp.
QIcon ownToolIcon(const QString &caption)
{
    QPixmap tile(64, 64);
    // A new pixmap has undefined contents; without this fill the margin of 4 pixels round the tile
    // and its rounded corners would show garbage.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x6e, 0xc8));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    QFont font = painter.font();
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, caption.left(1));
    // Painting has to end before the pixmap is copied into the icon, since a pixmap should not be
    // copied while a painter is still active on it.
    painter.end();
    return QIcon(tile);
}

} // namespace

// The order matters: the work area must exist before BuildCommandBars, which ties the window list
// and a signal to it, and both bars must exist before MDIForm_Load fills them in.
frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Virel进销存"));
    // Also the size a maximised window returns to where nothing maximises it (no window manager).
    resize(firstSize());

    m_skin = new SkinFramework(this);
    m_skin->setObjectName(QStringLiteral("SkinFramework"));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);

    BuildCommandBars();
    BuildStatusBar();

    m_timUpdate = new QTimer(this);
    m_timUpdate->setObjectName(QStringLiteral("timUpdate"));
    // Once a minute, but not started here: OpenFile starts it when an account set is open. The
    // other timer starts at once and its slot returns early until somebody is logged in.
    m_timUpdate->setInterval(60000);
    connect(m_timUpdate, &QTimer::timeout, this, &frmMain::timUpdate_Timer);
    m_timDog = new QTimer(this);
    m_timDog->setObjectName(QStringLiteral("timDog"));
    m_timDog->setInterval(60000);
    connect(m_timDog, &QTimer::timeout, this, &frmMain::timDog_Timer);
    m_timDog->start();
    connect(qApp, &QApplication::focusChanged, this, &frmMain::NoteFocus);

    gMain = this;
    Progress::Register(this);
    // Windows take their second-language captions through the walker from here on.
    mdlReg::RegisterCaptionWalker();
    // The hooks ask instance() when they run instead of capturing this, so OpenFile and
    // CloseActiveDoc do nothing once the window has been destroyed.
    mdlSystem::WzdHooks hooks;
    hooks.OpenFile = [] {
        if (frmMain *main = frmMain::instance())
            main->OpenFile();
    };
    mdlSystem::SetWzdHooks(std::move(hooks));

    // The backup and restore window joins through the window registry.
    mdlSystem::BackRestoreHooks backup;
    // The window comes from the registry by name and is addressed through the BackupTarget
    // interface, so this code needs no knowledge of its class. Init runs before ShowWindow, so the
    // database and the kind of operation are handed over before the window is shown.
    backup.ShowDialog = [](DbTool *db, int operType, int showMode) {
        frmMain *main = frmMain::instance();
        QWidget *w = mdlNav::SharedWindow(QStringLiteral("dlgBackRestore"), main);
        if (auto *target = mdlNav::As<BackupTarget>(w))
            target->Init(db, operType);
        mdlNav::ShowWindow(w, showMode == 1);
    };
    // The workbench is preferred when it is the current child; otherwise whichever child is active
    // is passed on.
    backup.CloseActiveDoc = [] {
        if (frmMain *main = frmMain::instance())
            main->CloseWorkbench(main->GetActiveDoc() ? main->GetActiveDoc() : main->ActiveChild());
    };
    mdlSystem::SetBackRestoreHooks(std::move(backup));

    MDIForm_Load();
}

frmMain::~frmMain()
{
    Progress::Unregister(this);
    // Cleared only if it still points here, so that destroying an older main window does not wipe
    // the pointer to a newer one.
    if (gMain == this)
        gMain = nullptr;
}

frmMain *frmMain::instance()
{
    return gMain;
}

bool frmMain::IsUnloading(const QWidget *window)
{
    // A null window counts as not unloading. The mark is set by UnloadDlg between a successful
    // close and the deferred deletion.
    return window && window->property(kUnloading).toBool();
}

void frmMain::SetRunEnd(std::function<void(int)> end)
{
    gRunEnd = end ? std::move(end) : std::function<void(int)>(leaveEventLoop);
}

void frmMain::SetFZGroupLoader(std::function<void()> loader)
{
    gFZGroupLoader = std::move(loader);
}

void frmMain::EndRun(int code)
{
    // With the default end this returns to the caller: QCoreApplication::exit merely tells the
    // event loop to stop, so statements after EndRun still run.
    gRunEnd(code);
}

// The menu bar is later fetched as Bar(1) and the standard toolbar as Bar(2), by InitMenuTheme and
// InitToolBarTherme. Popups that are looked up again, such as 1079 and 1025, carry an id; most of
// the others have 0.
void frmMain::BuildCommandBars()
{
    m_cmdBars = new CommandBars(this);
    m_cmdBars->setObjectName(QStringLiteral("CmdBars"));
    CommandBars &bars = *m_cmdBars;
    QMenuBar *menuBar = bars.MenuBar();

    QMenu *file = bars.AddPopup(menuBar, 0, QStringLiteral("文件(&F)"));
    addButtons(bars, file,
               {{1078, u"切换用户"}, {1073, u"用户设置"}, {1074, u"密码修改"}, {1076, u"导入数据"},
                {1075, u"导出数据"}, {1186, u"备份数据"}, {1187, u"恢复数据"}, {1188, u"压缩数据"},
                {1184, u"清空数据"}, {57602, u"退出(&C)", true}});

    QMenu *edit = bars.AddPopup(menuBar, 0, QStringLiteral("编辑(&E)"));
    // The keys are given here and left out of the toolbar, which repeats cut, copy and paste. Qt
    // treats a key shared by two active actions as ambiguous and triggers neither.
    addButtons(bars, edit,
               {{57635, u"剪切", false, "Ctrl+X"}, {57634, u"复制(&C)", false, "Ctrl+C"},
                {57637, u"粘贴(P)", false, "Ctrl+V"}, {1064, u"全选", false, "Ctrl+A"}});
    QMenu *bookmarks = bars.AddPopup(edit, 1065, QStringLiteral("书签"));
    addButtons(bars, bookmarks,
               {{1069, u"设置书签"}, {1066, u"上一书签"}, {1067, u"下一书签"}, {1068, u"清除所有书签"}});

    QMenu *view = bars.AddPopup(menuBar, 0, QStringLiteral("视图(&V)"));
    bars.AddToolBarList(view, QStringLiteral("工具条"));
    addButtons(bars, view, {{59393, u"状态条"}, {1142, u"显示隐藏列"}, {1158, u"显示隐藏属性"}});
    QMenu *iconSize = bars.AddPopup(view, 1099, QStringLiteral("工具条图标"));
    addButtons(bars, iconSize, {{1097, u"显示大图标"}, {1100, u"显示中等图标"}, {1103, u"显示小图标"}});
    addButtons(bars, view, {{1093, u"界面方案"}});

    QMenu *oper = bars.AddPopup(menuBar, 1079, QStringLiteral("操作"));
    addButtons(bars, oper,
               {{1035, u"增加分组"}, {1036, u"增加子分组"}, {1037, u"删除分组"}, {1038, u"重命名分组"},
                {1041, u"分组上移"}, {1042, u"分组下移"}});

    // The front desk of the hotel, dining and KTV editions: the seat board and its operations,
    // which the workbench hands to the dispatcher like its icons.
    if (glngSoftID == 21 || glngSoftID == 22 || glngSoftID == 24) {
        // glngSoftID is read once, while the bars are built, so it must hold the edition before
        // the main window is constructed; a later change does not add or remove this menu.
        QMenu *desk = bars.AddPopup(menuBar, 0, QStringLiteral("前台(&D)"));
        addButtons(bars, desk,
                   {{1255, u"前台营业"}, {1162, u"宾客开单", true}, {1163, u"宾客预定"}, {1164, u"增加消费"},
                    {1165, u"续退押金"}, {1166, u"宾客结账"}, {1167, u"合并账单", true}, {1168, u"拆分账单"},
                    {1171, u"更换房间"}, {1173, u"更改宾客登记信息"}, {1180, u"快餐外卖", true},
                    {1194, u"费用开支"}});
    }

    QMenu *tools = bars.AddPopup(menuBar, 1025, QStringLiteral("工具(&T)"));
    // MDIForm_Load changes this menu again through InitMenuTheme: 1160, 1027, 1104 and 1028 are
    // taken out and the user's own tools are appended.
    addButtons(bars, tools,
               {{1026, u"计算器"}, {1185, u"记事本"}, {1160, u"身份证验证"}, {1027, u"电话号码归属地"},
                {1104, u"邮编查询"}, {1030, u"万年历"}, {1028, u"IP地址查询"}, {1191, u"公司信息"},
                {1029, u"系统选项"}});

    QMenu *window = bars.AddPopup(menuBar, 0, QStringLiteral("窗口(&W)"));
    addButtons(bars, window, {{57650, u"层叠(&C)"}, {57651, u"平铺"}, {57649, u"排列图标"}});
    bars.AddWindowList(window, m_mdiArea, true);

    QMenu *help = bars.AddPopup(menuBar, 0, QStringLiteral("帮助(&H)"));
    addButtons(bars, help,
               {{1022, u"帮助手册"}, {1020, u"给我Email"}, {1021, u"访问主页"}, {1023, u"在线更新"},
                {1118, u"查看公告"}, {57664, u"关于", true}});

    QToolBar *standard = bars.AddToolBar(QStringLiteral("标准"));
    standard->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addButtons(bars, standard,
               {{57635, u"剪切"}, {57634, u"复制"}, {57637, u"粘贴"}, {57603, u"保存(&S)", true},
                {1041, u"上移", true}, {1042, u"下移"}, {1069, u"设置书签", true}, {1066, u"上一书签"},
                {1067, u"下一书签"}, {1068, u"清除所有书签"}, {1094, u"导出到Excel", true},
                {1077, u"统计查询"}, {1029, u"系统选项", true}, {1021, u"访问主页"}, {57664, u"关于"}});
    for (QAction *button : standard->actions()) {
        const QString name = toolIconName(CommandBars::Id(button));
        // The theme is asked first, and the drawn tile takes the first character of the button's
        // text, so the captions must already be in place when this loop runs.
        if (!name.isEmpty())
            button->setIcon(QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : ownToolIcon(button->text()));
    }

    // The bars are built in the command-bar theme the user chose last.
    m_cmdBars->SetVisualTheme(glngVisualTheme);

    connect(m_cmdBars, &CommandBars::Execute, this, &frmMain::CmdBars_Execute);
    connect(m_cmdBars, &CommandBars::Update, this, &frmMain::CmdBars_Update);
    // The signal also comes with a null window when the last child is deactivated, so the command
    // states are refreshed then as well.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, m_cmdBars, &CommandBars::UpdateControls);
}

// The labels are kept from index 0 in m_panels but named Panel1 to Panel5, the numbering that
// StatusPanel uses: Panel2 is m_panels[1].
void frmMain::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    // Panels 3 and 4 stay empty until an account set fills them.
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        m_panels.append(panel);
    }
    m_panels[0]->setMinimumWidth(160);
    bar->addWidget(m_panels[0], 1); // the text of the running operation
    bar->addWidget(m_panels[1]);    // support line, covered by the bar while an operation runs
    bar->addWidget(m_panels[2]);    // kind of account set
    bar->addWidget(m_panels[3], 1); // where the account set lives
    bar->addWidget(m_panels[4]);    // current user

    // A child of the status bar that is deliberately not added to its layout: it lies over the
    // second panel, and FitProgressBar sets its geometry by hand.
    m_pgbProgress = new QProgressBar(bar);
    m_pgbProgress->setObjectName(QStringLiteral("pgbProgress"));
    m_pgbProgress->setRange(0, 100);
    m_pgbProgress->setValue(0);
    m_pgbProgress->setTextVisible(false);
    m_pgbProgress->hide();
    // Both are watched because the bar takes its left edge and width from the panel but its height
    // from the status bar. The filters go in last, when m_pgbProgress, which eventFilter uses,
    // exists.
    m_panels[1]->installEventFilter(this);
    bar->installEventFilter(this);
}

void frmMain::MDIForm_Load()
{
    mdlSkin::InitSkin(this);
    const QSize first = firstSize();
    // The fallback place and size are given in twips, so the pixel size from firstSize is
    // multiplied; passing plain pixels would make the window far too small.
    mdlReg::LoadFormPos(this, false, 1000, 1000, first.width() * vb::TwipsPerPixel, first.height() * vb::TwipsPerPixel, 2);

    setWindowTitle(versionCaption() + QLatin1Char(' '));

    // The menus are changed before ApplyFormLan is given the bars, so the entries added here are
    // already present at that point.
    InitMenuTheme(m_cmdBars);
    InitToolBarTherme(m_cmdBars, 2);

    m_panels[1]->setText(QStringLiteral("技术支持电话：") + gstrTelePhone + QStringLiteral(" QQ:") + gstrQQ);
    m_panels[4]->setText(QStringLiteral("当前用户：") + gstrUserName);

    mdlReg::ApplyFormLan(m_cmdBars, m_cmdBars->objectName(), QStringLiteral("菜单"));
    m_cmdBars->UpdateControls();
}

void frmMain::InitMenuTheme(CommandBars *cmdBars)
{
    if (!cmdBars)
        return;
    const QWidget *menuBar = cmdBars->Bar(1);
    QAction *oper = CommandBars::FindControl(menuBar, 1079);
    QAction *tools = CommandBars::FindControl(menuBar, 1025);
    // Once 1079 is gone from the menu bar, a further call ends here, which keeps the user tools
    // and language commands from being added twice.
    if (!oper || !CommandBars::Popup(oper))
        return;
    CommandBars::RemoveControl(oper);

    QMenu *toolMenu = CommandBars::Popup(tools);
    if (!toolMenu)
        return;
    for (const int id : {1028, 1027, 1104, 1160})
        CommandBars::RemoveControl(CommandBars::FindControl(toolMenu, id));
    tools->setEnabled(true);

    // A user tool is "program|caption"; its id follows its place among the five settings.
    for (int n = 1; n <= 5; ++n) {
        // With the second setting "calc.exe|Sums" the menu gets "Sums" under id 1652, even if the
        // first setting is empty. Ids thus run from 1651 to 1655, and gaps are kept so that an id
        // still leads back to its setting.
        const QString &entry = gstrExternExe[n - 1];
        if (entry.isEmpty())
            continue;
        const QStringList fields = entry.split(QLatin1Char('|'));
        // An entry without "|" or with nothing after it has no caption to show and is passed over;
        // the program part is not checked here.
        if (fields.size() < 2 || fields.at(1).isEmpty())
            continue;
        cmdBars->AddButton(toolMenu, 1650 + n, fields.at(1));
    }

    if (gvarLanDebug == 1) {
        cmdBars->AddButton(toolMenu, 1902, QStringLiteral("语言翻译"));
        cmdBars->AddButton(toolMenu, 1905, QStringLiteral("切换为中英文"));
    }
}

void frmMain::InitToolBarTherme(CommandBars *commandBars, int lShowIconSize)
{
    if (!commandBars)
        return;
    auto *bar = qobject_cast<QToolBar *>(commandBars->Bar(2));
    // Stored before the toolbar is looked at, so the global takes the value even when there is no
    // toolbar or the value has no size below.
    glngShowIconSize = lShowIconSize;
    if (!bar)
        return;
    static constexpr std::array<int, 3> kPixels{16, 24, 32};
    // 0, 1 and 2 stand for 16, 24 and 32 pixels; MDIForm_Load passes 2. Any other number leaves
    // the icon size as it is instead of reading past the table.
    if (lShowIconSize >= 0 && lShowIconSize < static_cast<int>(kPixels.size()))
        bar->setIconSize(QSize(kPixels[lShowIconSize], kPixels[lShowIconSize]));
    bar->updateGeometry();
}

void frmMain::LoadCtrlFontAll()
{
    // LoadedForms puts the main window first, so its own fonts are reloaded too, as are those of
    // hidden windows.
    for (QWidget *form : LoadedForms())
        mdlReg::LoadCtrlFont(form);
}

QLabel *frmMain::StatusPanel(int index) const
{
    // Counts from 1: StatusPanel(5) is the label of the current user. Numbers outside 1 to 5 give
    // null.
    return index >= 1 && index <= m_panels.size() ? m_panels.at(index - 1) : nullptr;
}

// ---- progress ----

void frmMain::SetStatusText(const QString &text)
{
    m_panels[0]->setText(text);
}

void frmMain::PlaceProgressBar()
{
    QStatusBar *bar = statusBar();
    bar->show();
    // Qt lays widgets out lazily. Activating the layout now makes the panel's geometry current
    // before FitProgressBar reads it; otherwise the bar could be placed from an old position.
    if (QLayout *layout = bar->layout())
        layout->activate();
    FitProgressBar();
    m_pgbProgress->raise();
}

void frmMain::FitProgressBar()
{
    const QRect panel = m_panels[1]->geometry();
    m_pgbProgress->setGeometry(panel.left(), 0, panel.width(), statusBar()->height());
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The status bar lays its panels out again when it is shown or resized; the bar follows panel 2.
    if ((watched == m_panels[1] || watched == statusBar()) && m_pgbProgress->isVisibleTo(statusBar()) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        FitProgressBar();
    // The event is passed on in each case; the filter only reacts to it, and the panel and status
    // bar still handle their own move or resize.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::SetProgressOn(const QString &strProg)
{
    SetStatusText(strProg);
    PlaceProgressBar();
    m_pgbProgress->setValue(0);
    m_pgbProgress->show();
    // Lets the text and the empty bar be painted before the caller starts its long work. Other
    // waiting events may be handled as well, so slots can run before this returns.
    ui::DoEvents();
}

void frmMain::SetProgressValue(int lngProg)
{
    // The cap is needed because QProgressBar ignores a value outside its range: 130 would leave
    // the bar where it stood, whereas now it shows as full. A negative value is ignored in that
    // way.
    m_pgbProgress->setValue(lngProg < 100 ? lngProg : 100);
}

void frmMain::SetProgressStep(int lngStep)
{
    // Steps add to the value shown: 95 and a step of 10 would be 105 and becomes 100.
    const int next = m_pgbProgress->value() + lngStep;
    m_pgbProgress->setValue(next >= 100 ? 100 : next);
}

int frmMain::GetProgressValue() const
{
    return m_pgbProgress->value();
}

// The argument is not used; the status text is cleared whatever was passed. The value stays until
// the next SetProgressOn sets it to 0, so GetProgressValue still gives the last one.
void frmMain::SetProgressOff(const QString &)
{
    SetStatusText({});
    m_pgbProgress->hide();
}

// ---- window lookup ----

QWidget *frmMain::GetActiveDoc() const
{
    // Looks at the current child alone. Null can therefore mean that another child is in front of
    // an open workbench; frmDocument::Open deals with that by returning the one already there.
    const QMdiSubWindow *current = m_mdiArea->currentSubWindow();
    if (current && current->widget() && current->widget()->objectName() == QLatin1String("frmDocument"))
        return current->widget();
    return nullptr;
}

QList<QWidget *> frmMain::LoadedForms() const
{
    // The main window comes first, then windows below it, then top-level windows without a parent.
    // The const_cast is needed because the method is const while callers change the windows they
    // get.
    QList<QWidget *> forms{const_cast<frmMain *>(this)};
    const auto isForm = [](const QWidget *w) {
        if (w->property(kUnloading).toBool())
            return false;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            return false;
        // A form is either a window of its own or the content of a child-window frame. The frame
        // itself is neither, so a child is listed once, by its content. Visibility is not asked,
        // so loaded but hidden forms count.
        return w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()) != nullptr;
    };
    for (QWidget *w : findChildren<QWidget *>()) {
        if (isForm(w))
            forms.append(w);
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Windows that have a parent are left out here; without that test, a dialog owned by the
        // main window would be listed a second time.
        if (!w->parentWidget() && w != this && isForm(w))
            forms.append(w);
    }
    return forms;
}

QWidget *frmMain::GetActiveFormByName(const QString &sName) const
{
    // The first match wins. Forms marked as unloading are absent from the list, so a closed window
    // awaiting deletion is not found in place of a new one with the same name.
    for (QWidget *form : LoadedForms()) {
        if (form->objectName() == sName)
            return form;
    }
    return nullptr;
}

void frmMain::UnloadDlg(const QString &sDlgName)
{
    QWidget *form = GetActiveFormByName(sDlgName);
    if (!form)
        return;
    if (form == this) {
        // Goes through closeEvent, so the user is still asked and may refuse.
        close();
        return;
    }
    // A child window closes with its frame inside the work area.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        // A close can be refused, as the workbench does; then nothing is marked and the window
        // stays usable. After a successful close, frame and content are both marked, because
        // deleteLater acts only once control is back in the event loop and lookups may come before
        // that.
        if (frame->close()) {
            frame->setProperty(kUnloading, true);
            form->setProperty(kUnloading, true);
            frame->deleteLater();
        }
        return;
    }
    if (form->close()) {
        form->setProperty(kUnloading, true);
        form->deleteLater();
    }
}

// ---- opening an account set ----

void frmMain::OpenFile()
{
    // There are three ways in: no connection leads to the default account file and a login, a
    // connection without a user leads to the login alone, and a connection with a user name goes
    // straight on to the lock check.
    if (!gDbData) {
        // No account set is connected: the default account file serves, a file account set.
        gstrDBPwd.clear();
        glngDBType = 0;
        const QString templateName = TemplateData::FileName(QStringLiteral("acct"));
        if (glngRunInfo == 1) {
            // The template itself is the account set of the parent-folder layout.
            gstrDBSource = QDir(mdlSystem::DataFolder()).filePath(templateName);
        } else {
            gstrDBSource = mdlFile::AddPath(gstrDftPathWork, App::EXEName + QStringLiteral("Data.sys"));
            if (!QFileInfo::exists(gstrDBSource)) {
                QString error;
                // A failure is logged and the connection below is still tried, so it is
                // DBAdoConnect's result that decides whether opening goes on.
                if (!mdlSystem::DBMakeAccountSet(App::EXEName + QStringLiteral("Data"), gstrDBSource, nullptr, &error))
                    mdlFile::WriteErrLog(this, QStringLiteral("OpenFile"), gstrDBSource, 0, error);
            }
        }
        // DBAdoConnect has told the user why a connection failed.
        if (!mdlSystem::DBAdoConnect(gDbData) || !LoginToAccountSet()) {
            // Also reached when the connection worked but the login was not completed. The
            // connection is dropped then, so the next call begins again with the default account
            // file.
            StopOpening();
            return;
        }
    } else if (gstrUserName.isEmpty()) {
        // Connected, but nobody has logged in to it.
        if (!LoginToAccountSet()) {
            StopOpening();
            return;
        }
    }

    mdlSystem::GetDBVer(*gDbData);
    // An empty text means the user may go on; anything else is the reason shown. The check stands
    // after both login branches so that it covers a user who was already logged in.
    if (const QString refusal = mdlSystem::SysLockRefusal(glngUserID); !refusal.isEmpty()) {
        // Locked since the login, or entered by a road without the login dialog.
        ui::MsgBox(refusal, ui::vbExclamation, gstrAppTitle);
        // Must come before StopOpening, which drops the connection and sets the user id to 0.
        mdlSystem::UpdateLoginResult(0);
        StopOpening();
        return;
    }
    // The set's drop-down definitions, units, currencies and parameters reach their globals.
    mdlSystem::InitSysComboList(*gDbData);
    mdlSystem::InitUserPerm();
    if (gFZGroupLoader)
        gFZGroupLoader();
    // From here on timDog_Timer does its login check; until now it returned at once.
    mblnLoggedIn = true;
    m_openingStopped = false;

    if (gDbData->DBType != DbTool::SQLite) {
        m_panels[2]->setText(QStringLiteral("网络版"));
        m_panels[3]->setText(QStringLiteral("服务器[") + gDbData->Source + QStringLiteral("] 数据库[")
                             + gDbData->DatabaseName + QStringLiteral("]"));
    } else {
        m_panels[2]->setText(QStringLiteral("单机版"));
        m_panels[3]->setText(QDir::toNativeSeparators(gDbData->Source));
    }
    m_panels[4]->setText(QStringLiteral("当前用户：") + gstrUserName);
    setWindowTitle(versionCaption() + QLatin1Char('_') + gstrDBChineseName);
    // The workbench; an open one stays and no second one is made.
    if (!GetActiveDoc())
        frmDocument::Open(m_mdiArea);
    // Calling start on a running timer begins the minute anew. The tick count is left alone here,
    // so opening another set does not by itself repeat what belongs to the first tick.
    m_timUpdate->start();
    m_cmdBars->UpdateControls();
}

bool frmMain::LoginToAccountSet()
{
    // The dialog is local and blocks until it is left. The login globals are written only when
    // Modal is 1, so leaving it any other way keeps them unchanged and the caller decides what to
    // undo.
    frmLogin login(this);
    login.exec();
    if (login.Modal != 1)
        return false;
    gstrUserName = login.mstrUserName;
    gstrUserPwd = login.mstrUserPwd;
    glngUserID = int(vb::CLng(vb::Val(login.mlngLoginID)));
    return true;
}

void frmMain::StopOpening()
{
    // Undoes what a connection and login leave behind: the database, the user, the permissions and
    // the logged-in flag. With gDbData empty again, OpenFile takes its first branch next time.
    gDbData.reset();
    gstrUserName.clear();
    gstrUserPwd.clear();
    glngUserID = 0;
    gdicUserPerm.Clear();
    glngPermUserID = 0;
    gstrUserCKList.clear();
    mblnLoggedIn = false;
    m_openingStopped = true;
    m_panels[4]->setText(QStringLiteral("当前用户："));
    setWindowTitle(versionCaption() + QLatin1Char(' '));
    m_cmdBars->UpdateControls();
}

void frmMain::ArrangeChildren(int arrangement)
{
    if (arrangement == 0) {
        m_mdiArea->cascadeSubWindows();
        return;
    }
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
        // Hidden and minimised children get no share of the area, so the others fill it
        // completely.
        if (w->isVisible() && !w->isMinimized())
            windows.append(w);
    }
    if (windows.isEmpty())
        return;
    // 1: one above the other, full width; 2: side by side, full height.
    const QRect area = m_mdiArea->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        // A maximised child has to be brought back to normal first, or it would not take its place
        // in the tiling.
        if (w->isMaximized())
            w->showNormal();
        if (arrangement == 1) {
            // Each edge is computed from the whole height and the size is the distance to the next
            // edge, so rounding leaves no gap: 100 pixels for three windows give tops 0, 33 and 66
            // and heights 33, 33 and 34.
            const int top = area.height() * i / n;
            w->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        } else {
            const int left = area.width() * i / n;
            w->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        }
    }
}

// ---- the minute timers ----

void frmMain::timUpdate_Timer()
{
    const int n = ++m_updateTicks;
    // The exceptions are caught in the slot and logged, because Qt does not support letting them
    // pass through its signal and event handling.
    try {
        if (glngShowRemind == 1) {
            const auto &showRemind = mdlNav::GetServices().ShowRemind;
            // The first tick, one minute after the start, shows the reminders whatever the repeat
            // settings say.
            if (n == 1) {
                if (showRemind)
                    showRemind();
                return;
            }
            // With glngRemindMinutes at 5 the reminders come at ticks 5, 10, 15 and so on. The
            // test against 0 must stand before the remainder, which would otherwise divide by
            // zero.
            if (glngShowRemindMinutesFlag == 1 && glngRemindMinutes != 0 && n % glngRemindMinutes == 0 && showRemind)
                showRemind();
        }
        if (n == 3 && !gstrURL.trimmed().isEmpty()) {
            // The daily web page, only when an address is configured: once per calendar day,
            // whichever way the stored date lies.
            const QString shown = mdlReg::GetRegSetting(QStringLiteral("ShowDate"), QStringLiteral("2010-10-01")).toString();
            const QDateTime today = vb::Clock::Now();
            // An unreadable stored date counts as not shown today: the page opens and a proper
            // date is written over it.
            const QDateTime last = vb::CDate(shown);
            if (!last.isValid() || vb::DateDiff(QLatin1Char('d'), last, today) != 0) {
                // The date is saved after the call, so if opening the page throws, nothing is
                // recorded and a later run can try again.
                mdlSystem::GoWebURL(gstrURL);
                mdlReg::SaveRegSetting(QStringLiteral("ShowDate"), vb::DateText(today.date()));
            }
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("timUpdate_Timer"), QString(), e.Number, e.Text);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("timUpdate_Timer"), QString(), 0, QString::fromLocal8Bit(e.what()));
    }
}

void frmMain::timDog_Timer()
{
    // The timer runs from construction on, while the check makes sense only for a logged-in user;
    // StopOpening clears the flag and so silences it again.
    if (!mblnLoggedIn)
        return;
    try {
        // The check has told the user why before it gives false.
        if (!mdlSystem::CheckLoginElsewhere())
            EndRun(0);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("timDog_Timer"), QString(), e.Number, e.Text);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("timDog_Timer"), QString(), 0, QString::fromLocal8Bit(e.what()));
    }
}

// ---- close ----

void frmMain::changeEvent(QEvent *event)
{
    // The work area behind the child windows follows the colours of the skin.
    if (event->type() == QEvent::PaletteChange && m_mdiArea)
        m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    QMainWindow::changeEvent(event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (ui::MsgBox(QStringLiteral("确定要退出系统吗？"), ui::vbQuestion | ui::vbOKCancel, gstrAppTitle) != ui::vbOK) {
        // Ignoring the event makes close() return false and leaves the window and its children
        // untouched.
        event->ignore();
        return;
    }
    // Must be set before MDIForm_Unload, since the workbench refuses to close while it is false.
    gblnMainClosing = true;
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // The child windows go first, then the other visible top-level windows; popups and tooltips
    // are left alone. This window is skipped because it is already inside its own closeEvent.
    m_mdiArea->closeAllSubWindows();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != this && w->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            w->close();
    }
    // Saved here while the window still has its size and place, as closeEvent accepts the event
    // only afterwards.
    mdlReg::SaveFormPos(this);
}
