// The main window's command bars: the execute event (right check, the window's own application
// commands, or else the id handed on to the workbench) and the update event (availability and the
// language item's caption).

#include "shell/frm_main.h"

#include "core/account_sets.h"
#include "core/backup_restore.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "export/grid_export.h"
#include "grid/grid_mark_rows.h"
#include "platform/grid/flexgrid.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/command_bars.h"
#include "shell/frm_about.h"
#include "shell/frm_document.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "shell/command_target.h"
#include "shell/db_clear_target.h"
#include "shell/dictionary_target.h"
#include "shell/goods_target.h"
#include "shell/list_target.h"
#include "shell/number_target.h"
#include "shell/type_editor_target.h"
#include "shell/shell_services.h"
#include "shell/workbench_lists.h"
#include "users/dlg_pwd.h"
#include "users/frm_login.h"
#include "users/right_check.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace {

// What stays available after an opening of an account set was stopped: opening one, exit, about.
constexpr std::array kWithoutAccountSet{57601, 57602, 57665, 57664};

// Desktop programs that stand for the calculator and the text editor, the first one found wins.
constexpr std::array kCalculators{"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
constexpr std::array kTextEditors{"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed"};

// Every set-up call on its own, each on the interface it takes: a failing one is skipped and the
// next one runs.
template<class... Calls>
void setUp(QWidget *window, Calls... calls)
{
    const auto one = [window](auto &call) {
        try {
            mdlNav::With(window, call);
        } catch (const std::exception &) {
        }
    };
    (one(calls), ...);
}

constexpr bool kModal = true;
constexpr bool kModeless = false;

// The class's shared window, set up and shown (modal ones wait until closed).
template<class... Calls>
void openShared(QWidget *owner, const QString &className, bool modal, Calls... calls)
{
    QWidget *w = mdlNav::SharedWindow(className, owner);
    if (!w)
        return;
    setUp(w, calls...);
    mdlNav::ShowWindow(w, modal);
}

// The first of `candidates` on the search path; none: says what `what` is missing and where
// the program looked.
template<std::size_t N>
void startDesktopProgram(const QString &what, const std::array<const char *, N> &candidates)
{
    QStringList looked;
    for (const char *name : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            ui::StartProgram(path);
            return;
        }
        looked << QString::fromLatin1(name);
    }
    ui::MsgBox(QStringLiteral("没有找到") + what + QStringLiteral("程序。查找过：") + looked.join(QStringLiteral("、"))
                   + QStringLiteral("。\r请安装其中一个后再试。"),
               ui::vbExclamation, gstrAppTitle);
}

// The desktop's own choice for plain text: the application entry xdg-mime names, and the
// program its Exec line starts. Empty when the desktop names none that can be found.
QString defaultTextEditor()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return {};
    QProcess ask;
    ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    if (!ask.waitForFinished(5000)) {
        ask.kill();
        ask.waitForFinished();
        return {};
    }
    const QString entry = QString::fromUtf8(ask.readAllStandardOutput()).trimmed().section(QLatin1Char(';'), 0, 0);
    if (!entry.endsWith(QLatin1String(".desktop")))
        return {};
    QFile file(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("Exec=")))
            continue;
        QString program = line.mid(5).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        program.remove(QLatin1Char('"'));
        return QStandardPaths::findExecutable(program);
    }
    return {};
}

// "记事本": the desktop's text editor, else the first known editor found; without any the user
// is told which were looked for.
void startTextEditor()
{
    if (const QString chosen = defaultTextEditor(); !chosen.isEmpty()) {
        ui::StartProgram(chosen);
        return;
    }
    QStringList looked{QStringLiteral("桌面默认的文本编辑器")};
    for (const char *name : kTextEditors) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            ui::StartProgram(path);
            return;
        }
        looked << QString::fromLatin1(name);
    }
    ui::MsgBox(QStringLiteral("没有找到文本编辑器。查找过：") + looked.join(QStringLiteral("、"))
                   + QStringLiteral("。\r请安装其中一个后再试。"),
               ui::vbExclamation, gstrAppTitle);
}

// Select-all on the focused control: all text of a text box, every cell of a grid or list.
void selectAll(QWidget *control)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->selectAll();
    else if (auto *view = qobject_cast<QAbstractItemView *>(control))
        view->selectAll();
}

// The working window a control belongs to: the child window of the work area holding it, or
// its own top-level window.
QWidget *workingWindow(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
            return frame->widget() ? frame->widget() : frame;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

// The grid the toolbar's grid commands act on: the one holding the focused control of the working
// window, else that window's largest grid; nullptr when it has none.
FlexGrid *workingGrid(QWidget *control)
{
    QWidget *window = workingWindow(control);
    if (!window)
        return nullptr;
    for (QWidget *w = control; w && w != window; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<FlexGrid *>(w))
            return grid;
    }
    FlexGrid *largest = nullptr;
    qint64 largestArea = 0;
    for (FlexGrid *grid : window->findChildren<FlexGrid *>()) {
        const qint64 area = qint64(grid->width()) * grid->height();
        if (grid->isVisibleTo(window) && area > largestArea) {
            largest = grid;
            largestArea = area;
        }
    }
    return largest;
}

// A child window's own handling of a command, by its public WinCmdMsg; a window without one
// ignores it.
void callWinCmdMsg(QWidget *window, int id)
{
    if (auto *doc = qobject_cast<frmDocument *>(window))
        doc->WinCmdMsg(id);
    else if (window)
        QMetaObject::invokeMethod(window, "WinCmdMsg", Qt::DirectConnection, Q_ARG(int, id));
}

void addRecord(int gridKind, const char *table, int permID, int parentID)
{
    const auto &add = mdlNav::GetServices().ObjectAddEdit;
    if (!add)
        return;
    mdlNav::ObjectAddArgs args;
    args.OperType = 2;
    args.ParentID = parentID;
    args.GridKind = gridKind;
    args.Table = QString::fromLatin1(table);
    args.PermID = permID;
    add(args);
}

} // namespace

// ---- execute ----

void frmMain::CmdBars_Execute(QAction *control)
{
    // Only the workbench that was current when the command came gets it afterwards.
    const QPointer<QWidget> workbench = GetActiveDoc();
    const int id = CommandBars::Id(control);

    // The switch of user is open to everybody.
    if (id != 1078 && id != 1183 && mdlSystem::IsOperDeniedMsg(id, 1))
        return;

    // An id with an action of its own ends here; only the others go on to the dispatcher, which
    // would otherwise open a second window or run a backup twice.
    bool forward = false;
    try {
        forward = !RunOwnCommand(id, control ? control->text() : QString(), workbench);
    } catch (const ProgramEnd &end) {
        EndRun(end.Code);
        return;
    } catch (const std::exception &) {
        // A failing step is skipped.
    }
    if (forward && workbench)
        callWinCmdMsg(workbench, id);
    m_cmdBars->UpdateControls();
}

void frmMain::RunIconCommand(int id, const QString &caption)
{
    if (mdlSystem::IsOperDeniedMsg(id, 1))
        return;
    try {
        RunOwnCommand(id, caption, GetActiveDoc());
    } catch (const ProgramEnd &end) {
        EndRun(end.Code);
        return;
    } catch (const std::exception &) {
        // A failing step is skipped.
    }
    m_cmdBars->UpdateControls();
}

bool frmMain::OffersOwnCommand(int id) const
{
    return !m_openingStopped && OwnCommandAvailable(id) && mdlSystem::IsEditionCommand(id);
}

bool frmMain::RunOwnCommand(int id, const QString &caption, QWidget *workbench)
{
    switch (id) {
    case 1020:
        mdlSystem::GoWebURL(gstrEmail);
        break;
    case 1021:
        mdlSystem::GoWebURL(gstrURL);
        break;
    case 1022:
        mdlSystem::ShowHelpFile(this);
        break;
    case 1023: {
        const QString path = QDir(App::Path()).filePath(QStringLiteral("update.exe"));
        if (QFileInfo::exists(path))
            ui::StartProgram(path, {QStringLiteral("1")}, App::Path());
        else
            ui::MsgBox(mdlSystem::MissingFileText(path), ui::vbExclamation, gstrAppTitle);
        break;
    }
    case 1026:
        startDesktopProgram(QStringLiteral("计算器"), kCalculators);
        break;
    case 1185:
        startTextEditor();
        break;
    case 1027:
    case 1028:
    case 1030:
    case 1104:
    case 1160:
        mdlSystem::RunTool(id);
        break;
    case 1029: {
        // The settings window that is open, or a new one.
        QWidget *w = GetActiveFormByName(QStringLiteral("dlgSysSet"));
        if (!w)
            w = mdlNav::SharedWindow(QStringLiteral("dlgSysSet"), this);
        mdlNav::ShowWindow(w);
        break;
    }
    case 1031:
        openShared(this, QStringLiteral("dlgSysLog"), kModeless, [](NumberTarget &t) { t.Init(110); });
        break;
    case 1043:
        openShared(this, QStringLiteral("dlgCustomer"), kModeless, [](ListTarget &t) { t.Init(7, nullptr); });
        break;
    case 1064:
        selectAll(ActiveControl());
        break;
    case 1066:
    case 1067:
        if (FlexGrid *grid = workingGrid(ActiveControl()))
            mdlGridEx::GridSetRow(*grid, id == 1066 ? 1 : 2);
        break;
    case 1094:
        if (FlexGrid *grid = workingGrid(ActiveControl())) {
            QWidget *window = workingWindow(grid);
            mdlIO::ProcExport(window, *grid, window->windowTitle());
        } else {
            ui::MsgBox(QStringLiteral("没有可导出的表格：请先打开列表、单据或报表窗口，点一下其中的表格再导出。"),
                       ui::vbInformation, gstrAppTitle);
        }
        break;
    case 1073:
        // Only an administrator: both user settings and operator management.
        if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1))
            ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation, gstrAppTitle);
        else
            openShared(this, mdlNav::UserSettingsWindow(), kModal);
        break;
    case 1074:
        if (gDbData) {
            dlgPwd pwd(this);
            pwd.Init(*gDbData, gstrUserName, 0);
            pwd.exec();
        }
        break;
    case 1077:
        callWinCmdMsg(ActiveChild(), 1077);
        break;
    case 1078:
    case 1183:
        Relogin();
        break;
    case 1093:
        openShared(this, QStringLiteral("frmOption"), kModeless);
        break;
    case 1097:
        mdlSystem::SetToolBarIconSize(m_cmdBars, 2);
        break;
    case 1100:
        mdlSystem::SetToolBarIconSize(m_cmdBars, 1);
        break;
    case 1103:
        mdlSystem::SetToolBarIconSize(m_cmdBars, 0);
        break;
    case 1118:
        mdlSystem::GoWebURL(gstrURLAdv);
        break;
    case 1161:
        openShared(this, QStringLiteral("dlgCustomer"), kModeless,
                   [](ListTarget &t) { t.InitEx(4018, QStringLiteral("DBTblList"), nullptr); },
                   [](ListTarget &t) { t.SetShowNav(true); }, [](ListTarget &t) { t.SetShowProp(true); });
        break;
    case 1175:
        if (mdlSystem::IsOperDeniedMsg(1175, 1))
            break;
        openShared(this, QStringLiteral("frmGoods"), kModeless, [](GoodsTarget &t) { t.Init(0, nullptr); },
                   [](CommandTarget &t) { t.SetMsgID(1175); });
        break;
    case 1182:
        if (mdlSystem::IsOperDeniedMsg(1182, 1))
            break;
        openShared(this, QStringLiteral("dlgTypeSet"), kModeless, [](DictionaryTarget &t) {
            t.Init(QString(), gDbData.get(), QStringLiteral("Pub_TypeDetail"), true);
        });
        break;
    case 1184:
        if (mdlSystem::IsOperDeniedMsg(1184, 2))
            break;
        openShared(this, QStringLiteral("dlgDBClear"), kModal, [](DbClearTarget &t) { t.Init(gDbData.get(), nullptr); });
        break;
    case 1186:
        mdlSystem::RestoreDB(0, 0);
        break;
    case 1187:
        mdlSystem::RestoreDB(1, 0);
        break;
    case 1188:
        if (QWidget *child = ActiveChild()) {
            if (ui::MsgBox(QStringLiteral("压缩数据库必须关闭当前帐套？单击是关闭"), ui::vbYesNo, gstrAppTitle) != ui::vbYes)
                break;
            CloseWorkbench(child);
        }
        mdlSystem::DBCompact(gDbData);
        // Compacted or not, the set opens again with the same user, so the work goes on.
        if (mdlSystem::DBAdoConnect(gDbData))
            OpenFile();
        else
            StopOpening();
        break;
    case 1189: {
        const bool partners = caption == QStringLiteral("往来单位");
        const int listID = caption == QStringLiteral("会员管理") ? 3 : 2;
        QWidget *w = mdlNav::SharedWindow(QStringLiteral("dlgCustomer"), this);
        setUp(w, [](CommandTarget &t) { t.SetMsgID(1189); }, [listID](ListTarget &t) { t.Init(listID, nullptr); });
        if (partners)
            setUp(w, [](ListTarget &t) { t.SetShowProp(false); });
        setUp(w, [&caption](ListTarget &t) { t.SetParm(caption); });
        mdlNav::ShowWindow(w);
        break;
    }
    case 1191:
        openShared(this, QStringLiteral("dlgSysInfo"), kModal);
        break;
    case 1192:
        openShared(this, QStringLiteral("dlgCustomer"), kModeless, [](CommandTarget &t) { t.SetMsgID(1192); },
                   [](ListTarget &t) { t.Init(7, nullptr); }, [](ListTarget &t) { t.SetShowProp(false); });
        break;
    case 1197:
        mdlSystem::GoWebURL(gstrURLAdv);
        break;
    case 1198:
        openShared(this, QStringLiteral("dlgCustomer"), kModeless, [](CommandTarget &t) { t.SetMsgID(1198); },
                   [](ListTarget &t) { t.InitEx(604, QStringLiteral("DBTblList"), nullptr); },
                   [](ListTarget &t) { t.SetShowProp(false); }, [](ListTarget &t) { t.SetShowNav(true); },
                   [](ListTarget &t) { t.SetLoadAll(1); }, [&caption](ListTarget &t) { t.SetParm(caption); });
        break;
    case 1199:
        openShared(this, QStringLiteral("dlgTypeSetEx"), kModal, [](TypeEditorTarget &t) { t.Init(261, nullptr, 0); });
        break;
    case 1203:
    case 1204:
        mdlNav::OpenEquipmentPlans(id);
        break;
    case 1205:
        if (caption == QStringLiteral("设备出库"))
            addRecord(6027, "Equip_IOM", 217338, 0);
        else
            addRecord(6073, "Equip_IOM", 221338, 0);
        break;
    case 1207:
        addRecord(6026, "Equip_SYM", 218138, 0);
        break;
    case 1208:
        addRecord(6003, "Equip_WX", 218038, -1);
        break;
    case 1219:
        openShared(this, QStringLiteral("dlgCustomer"), kModal,
                   [](ListTarget &t) { t.InitEx(5036, QStringLiteral("DBTblList"), nullptr); });
        break;
    case 1651:
    case 1652:
    case 1653:
    case 1654:
    case 1655:
        mdlSystem::OpenLinkItem(id);
        break;
    case 1902:
        openShared(this, QStringLiteral("dlgTypeSetEx"), kModeless, [](TypeEditorTarget &t) { t.Init(81, gDbLan.get(), 0); });
        break;
    case 1905:
        gvarLanKind = gvarLanKind == 1 ? 0 : 1;
        gIniFile().WriteString(QStringLiteral("SysInfo"), QStringLiteral("LanKind"), QString::number(int(gvarLanKind)));
        break;
    case 57601:
        if (workbench) {
            if (ui::MsgBox(QStringLiteral("打开新的帐套必须关闭当前帐套？单击是关闭"), ui::vbYesNo, gstrAppTitle) != ui::vbYes)
                break;
            CloseWorkbench(workbench);
        }
        mdlSystem::ShowWzdFile(true);
        break;
    case 57602:
    case 57665:
        // The close asks first.
        close();
        break;
    case 57634:
        mdlControl::EditCopy(ActiveControl());
        break;
    case 57635:
        mdlMachine::EditCut(ActiveControl());
        break;
    case 57637:
        mdlMachine::EditPaste(ActiveControl());
        break;
    case 57649:
        ArrangeChildren(2);
        break;
    case 57650:
        ArrangeChildren(0);
        break;
    case 57651:
        ArrangeChildren(1);
        break;
    case 57664: {
        frmAbout about(this);
        about.exec();
        break;
    }
    case 59393:
        statusBar()->setHidden(!statusBar()->isHidden());
        break;
    default:
        return false;
    }
    return true;
}

void frmMain::Relogin()
{
    if (!ActiveChild()) {
        // No account set is open: open the default one, with a login.
        mblnLoggedIn = false;
        OpenFile();
        return;
    }
    frmLogin login(this);
    login.exec();
    if (login.Modal != 1)
        return;

    // The login has ended the previous user's login record of this run and made the new one.
    gstrUserName = login.mstrUserName;
    gstrUserPwd = login.mstrUserPwd;
    glngUserID = int(vb::CLng(vb::Val(login.mlngLoginID)));
    try {
        mdlSystem::InitUserPerm();
    } catch (const std::exception &) {
    }
    mdlSystem::InitUserRptPerm(mdlSystem::GetGroupPermID(gstrTableGroup), glngUserID);
    StatusPanel(5)->setText(QStringLiteral("当前用户：") + gstrUserName);
}

QWidget *frmMain::ActiveChild() const
{
    const QMdiSubWindow *current = MdiArea()->currentSubWindow();
    return current ? current->widget() : nullptr;
}

QWidget *frmMain::ActiveControl() const
{
    if (m_workControl && m_workControl->isVisible())
        return m_workControl;
    QWidget *child = ActiveChild();
    return child ? child->focusWidget() : nullptr;
}

void frmMain::NoteFocus(QWidget *old, QWidget *now)
{
    if (!now)
        return;
    QWidget *window = now->window();
    if (window == this) {
        // Turning from a working window to the menu or toolbar keeps that window's control;
        // moving the focus inside this window leaves it.
        if (!old || old->window() == this)
            m_workControl = nullptr;
        return;
    }
    // Menus and other pop-ups are no working windows.
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    for (const QWidget *owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == this) {
            m_workControl = now;
            return;
        }
    }
}

void frmMain::CloseWorkbench(QWidget *workbench)
{
    if (!workbench)
        return;
    if (auto *doc = qobject_cast<frmDocument *>(workbench)) {
        doc->Unload();
        return;
    }
    // Another child window: closed like UnloadDlg closes one.
    workbench->setProperty("unloading", true);
    auto *frame = qobject_cast<QMdiSubWindow *>(workbench->parentWidget());
    const bool closed = frame ? frame->close() : workbench->close();
    if (!closed) {
        workbench->setProperty("unloading", false);
        return;
    }
    if (frame) {
        frame->setProperty("unloading", true);
        frame->deleteLater();
    } else {
        workbench->deleteLater();
    }
}

// ---- update ----

bool frmMain::OwnCommandAvailable(int id) const
{
    const auto registered = [](const char *className) { return mdlNav::IsRegistered(QString::fromLatin1(className)); };
    const mdlNav::Services &services = mdlNav::GetServices();
    const auto listDefined = [&services](const QString &source, int definition) {
        return services.ListDefined && services.ListDefined(source, definition);
    };
    switch (id) {
    case 57601:
    case 57602:
    case 57665:
    case 57649:
    case 57650:
    case 57651:
    case 57664:
    case 59393:
    case 1097:
    case 1100:
    case 1103:
    case 1905:
    case 1022:
    case 1026:
    case 1185:
    case 1027:
    case 1028:
    case 1030:
    case 1104:
    case 1160:
        return true;
    case 1651:
    case 1652:
    case 1653:
    case 1654:
    case 1655:
        return !gstrExternExe[id - 1651].section(QLatin1Char('|'), 0, 0).isEmpty();
    case 1020: return !gstrEmail.trimmed().isEmpty();
    case 1021: return !gstrURL.trimmed().isEmpty();
    case 1118:
    case 1197: return !gstrURLAdv.trimmed().isEmpty();
    case 1023: return QFileInfo::exists(QDir(App::Path()).filePath(QStringLiteral("update.exe")));
    case 1029: return registered("dlgSysSet");
    case 1031: return registered("dlgSysLog");
    case 1043:
    case 1189:
    case 1192: return registered("dlgCustomer") && listDefined(QStringLiteral("SoftParm"), id == 1189 ? 2 : 7);
    case 1161: return registered("dlgCustomer") && listDefined(QStringLiteral("DBTblList"), 4018);
    case 1198: return registered("dlgCustomer") && listDefined(QStringLiteral("DBTblList"), 604);
    case 1219: return registered("dlgCustomer") && listDefined(QStringLiteral("DBTblList"), 5036);
    case 1066:
    case 1067:
    case 1094: return gDbData != nullptr;
    case 1064:
    case 57634:
    case 57635:
    case 57637: return GetActiveDoc() != nullptr;
    case 1073: return !mdlNav::UserSettingsWindow().isEmpty();
    case 1074: return gDbData != nullptr;
    case 1078:
    case 1183: return true;
    case 1093: return registered("frmOption");
    case 1175: return registered("frmGoods");
    case 1182: return registered("dlgTypeSet");
    case 1184: return registered("dlgDBClear") && gDbData != nullptr;
    case 1186:
    case 1187: return registered("dlgBackRestore") && gDbData != nullptr;
    case 1188: return gDbData != nullptr;
    case 1191: return registered("dlgSysInfo");
    case 1199: return registered("dlgTypeSetEx") && services.TypeKindDefined && services.TypeKindDefined(261, nullptr);
    case 1902:
        return registered("dlgTypeSetEx") && gDbLan != nullptr && services.TypeKindDefined
               && services.TypeKindDefined(81, gDbLan.get());
    case 1203:
    case 1204: return registered("frmReport") && bool(services.UpdatJHAll);
    case 1205:
    case 1207:
    case 1208: return bool(services.ObjectAddEdit);
    default: return false; // 1077 acts through the workbench only
    }
}

void frmMain::CmdBars_Update(QAction *control)
{
    const int id = CommandBars::Id(control);
    std::optional<bool> available;
    switch (id) {
    case 1023:
    case 1028:
    case 1030:
    case 1065:
    case 1075:
    case 1076:
    case 1104:
    case 1160:
    case 57603:
        available = false;
        break;
    case 1078:
        available = m_mdiArea->currentSubWindow() != nullptr;
        break;
    case 1188:
        available = glngDBType == 0;
        break;
    case 1656:
        available = glngSoftID == 13 || glngSoftID == 14 || glngSoftID == 15;
        break;
    case 1905:
        control->setText(gvarLanKind == 1 ? QStringLiteral("切换为中文") : QStringLiteral("切换为英文"));
        break;
    default:
        break;
    }
    // A plain item is available only when something would act on it: the window's own action,
    // or the dispatcher behind the workbench; and never when the edition does not offer it.
    if (!CommandBars::Popup(control)) {
        if (m_openingStopped) {
            available = std::find(kWithoutAccountSet.begin(), kWithoutAccountSet.end(), id) != kWithoutAccountSet.end();
        } else {
            const bool acts = OwnCommandAvailable(id) || (GetActiveDoc() && mdlNav::IsAvailable(id));
            available = available.value_or(true) && acts && mdlSystem::IsEditionCommand(id);
        }
    }
    if (available)
        control->setEnabled(*available);
}
