// The main window's command bars: the right check, the window's own application commands, the
// hand-over to the workbench and the availability of every item.

#include "nav_fakes.h"
#include "admin/dlg_db_clear.h"
#include "admin/dlg_sys_info.h"
#include "admin/dlg_sys_set.h"
#include "admin/settings_windows.h"
#include "designers/designers_registration.h"
#include "export/dlg_export.h"
#include "grid/grid_mark_rows.h"
#include "grid/grid_row_mark.h"

#include "platform/grid/flexgrid.h"
#include "platform/sys/ini_file.h"
#include "platform/ui/dialogs.h"
#include "shell/command_bars.h"
#include "shell/frm_document.h"
#include "shell/nav_dispatch.h"
#include "shell/shell_services.h"
#include "shell/user_windows.h"
#include "users/dlg_pwd.h"
#include "users/dlg_user_set.h"
#include "users/frm_login.h"
#include "users/login_records.h"
#include "users/password_hash.h"
#include "users/user_rights.h"
#include "users/rights_fixture.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <vector>

namespace {

// Raises the execute event for command `id` as an item with `caption` would, available or not.
void execute(frmMain &w, int id, const QString &caption = {})
{
    // The item lives on the stack and dies when this helper returns, so handlers may use it only
    // during the emit. Raising the signal directly also skips the enabled check that a real click
    // goes through.
    QAction item(caption);
    item.setData(id);
    emit w.CmdBars()->Execute(&item);
}

// Whether the item of `id` on the bars is available after the bars were refreshed.
bool enabled(frmMain &w, int id)
{
    // Tests change the registry, the services or the active window just before asking, so the bars
    // are refreshed first; otherwise the state of an earlier refresh would be read.
    w.CmdBars()->UpdateControls();
    const QAction *a = w.CmdBars()->FindControl(id);
    // An id with no item on the bars also yields false. Where greyed must be told from absent, a
    // test has to check FindControl itself.
    return a && a->isEnabled();
}

// An executable file `name` in `folder`.
QString makeProgram(const QString &folder, const QString &name)
{
    // On a failed open the result is an empty string, which a caller can test for.
    QFile f(QDir(folder).filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n");
    f.close();
    // The execute bit is added after writing, on top of the permissions the file already has.
    // Without it a lookup for executables on the search path would pass the file over.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return f.fileName();
}

// Fixture for the tests that run against recorded fake windows instead of real ones. It adds a
// workbench, a rival child window and a narrowed search path, and puts the path back afterwards.
class MainCommands : public NavShellTest
{
protected:
    void TearDown() override
    {
        // The environment belongs to the whole process, so a narrowed PATH would reach the tests
        // that follow. A null savedPath means searchPathOnly was not used and there is nothing to
        // put back.
        if (!savedPath.isNull())
            qputenv("PATH", savedPath);
        NavShellTest::TearDown();
    }
    // The workbench, open and current.
    frmDocument *openWorkbench() { return frmDocument::Open(main->MdiArea()); }
    // Another child window becomes the current one: the workbench is no longer active.
    void activateOtherChild()
    {
        // The widget has no parent here; addSubWindow places it in a frame owned by the MDI area,
        // so the test never deletes it.
        auto *other = new QWidget;
        other->setObjectName(QStringLiteral("frmOther"));
        QMdiSubWindow *frame = main->MdiArea()->addSubWindow(other);
        frame->show();
        // The workbench stays open behind this window. Only the active sub-window changes, which
        // is enough for GetActiveDoc to return null.
        main->MdiArea()->setActiveSubWindow(frame);
    }
    // Only programs of `folder` are found on the search path.
    void searchPathOnly(const QString &folder)
    {
        // Call this at most once per test: a second call would save the already narrowed path over
        // the real one, and TearDown would restore the wrong value.
        savedPath = qgetenv("PATH");
        qputenv("PATH", folder.toUtf8());
    }

    // PATH as it was before searchPathOnly; null as long as that was not called.
    QByteArray savedPath;
};

// One command and the exact recorder log it must leave. The caption matters where one id serves
// several windows: 1189 expects Init(3,none) for one caption and Init(2,none) with SetShowProp(0)
// for the other.
struct OwnCase {
    int id;
    QString caption;
    QStringList log;
};

// Compares the full log for each command, so the order of the set-up calls, the show mode and the
// parent are all pinned, not just which window opens.
TEST_F(MainCommands, OwnCommandsOpenTheirWindows)
{
    std::vector<QString> plans;
    mdlNav::Services services;
    // The service is replaced by one that notes the table name. The lambda refers to the local
    // vector, so it must not be called after this test has ended.
    services.UpdatJHAll = [&plans](const QString &table) { plans.push_back(table); };
    mdlNav::SetServices(services);

    // Modal and modeless are part of the expectation: 1219 shows dlgCustomer modal, while the
    // other dlgCustomer commands show it modeless.
    const std::vector<OwnCase> cases{
        {1029, {}, {"new dlgSysSet#1", "dlgSysSet#1.Show(modeless,frmMain)"}},
        {1031, {}, {"new dlgSysLog#1", "dlgSysLog#1.Init(110)", "dlgSysLog#1.Show(modeless,frmMain)"}},
        {1043, {}, {"new dlgCustomer#1", "dlgCustomer#1.Init(7,none)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1161, {}, {"new dlgCustomer#1", "dlgCustomer#1.InitEx(4018,DBTblList,none)", "dlgCustomer#1.SetShowNav(1)",
                    "dlgCustomer#1.SetShowProp(1)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1189, "会员管理", {"new dlgCustomer#1", "dlgCustomer#1.SetMsgID(1189)", "dlgCustomer#1.Init(3,none)",
                          "dlgCustomer#1.SetParm(会员管理)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1189, "往来单位", {"new dlgCustomer#1", "dlgCustomer#1.SetMsgID(1189)", "dlgCustomer#1.Init(2,none)",
                          "dlgCustomer#1.SetShowProp(0)", "dlgCustomer#1.SetParm(往来单位)",
                          "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1198, "设备档案", {"new dlgCustomer#1", "dlgCustomer#1.SetMsgID(1198)", "dlgCustomer#1.InitEx(604,DBTblList,none)",
                          "dlgCustomer#1.SetShowProp(0)", "dlgCustomer#1.SetShowNav(1)", "dlgCustomer#1.SetLoadAll(1)",
                          "dlgCustomer#1.SetParm(设备档案)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1219, {}, {"new dlgCustomer#1", "dlgCustomer#1.InitEx(5036,DBTblList,none)", "dlgCustomer#1.Show(modal,frmMain)"}},
        {1175, {}, {"new frmGoods#1", "frmGoods#1.Init(0,none)", "frmGoods#1.SetMsgID(1175)",
                    "frmGoods#1.Show(modeless,frmMain)"}},
        {1182, {}, {"new dlgTypeSet#1", "dlgTypeSet#1.Init(,none,Pub_TypeDetail,1)", "dlgTypeSet#1.Show(modeless,frmMain)"}},
        {1184, {}, {"new dlgDBClear#1", "dlgDBClear#1.Init(none,none)", "dlgDBClear#1.Show(modal,frmMain)"}},
        {1191, {}, {"new dlgSysInfo#1", "dlgSysInfo#1.Show(modal,frmMain)"}},
        {1199, {}, {"new dlgTypeSetEx#1", "dlgTypeSetEx#1.Init(261,none,0)", "dlgTypeSetEx#1.Show(modal,frmMain)"}},
        {1902, {}, {"new dlgTypeSetEx#1", "dlgTypeSetEx#1.Init(81,none,0)", "dlgTypeSetEx#1.Show(modeless,frmMain)"}},
        {1093, {}, {"new frmOption#1", "frmOption#1.Show(modeless,frmMain)"}},
        {1073, {}, {"new dlgPerm#1", "dlgPerm#1.Show(modal,frmMain)"}},
        {1186, {}, {"new dlgBackRestore#1", "dlgBackRestore#1.Init(none,0)", "dlgBackRestore#1.Show(modeless,frmMain)"}},
        {1204, {}, {"new frmReport#1", "frmReport#1.Init(6036,AnlyList,38,1)", "frmReport#1.SetClickSql()",
                    "frmReport#1.Show(modeless,frmMain)"}},
    };
    // Each case gets a new main window and a freshly filled registry, so a modeless window left
    // from the case before cannot serve the next command.
    for (const OwnCase &c : cases) {
        main = std::make_unique<frmMain>();
        mdlNav::ClearRegistry();
        rec.RegisterAll(AllNavWindows());
        // The log is emptied last, after the window is built and the fakes are registered, so that
        // only the command's own calls are compared. With the counts in made emptied too, each
        // case can expect its window as #1.
        rec.log.clear();
        rec.made.clear();
        execute(*main, c.id, c.caption);
        EXPECT_EQ(rec.log, c.log) << "command " << c.id;
    }
    // Checked once after the loop: over all the commands together the service ran a single time,
    // for this table.
    EXPECT_EQ(plans, std::vector<QString>{QStringLiteral("Equip_JYJH")});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The right is checked before anything else happens, so a refused command gives one message and
// reaches neither its own action nor the dispatcher.
TEST_F(MainCommands, RefusedRightEndsTheCommandBeforeTheWorkbench)
{
    // With the workbench open the dispatcher would be reachable. Without it, a command wrongly
    // passed on would have nowhere to go and the test could not notice.
    openWorkbench();
    deny(1031);
    execute(*main, 1031);
    // Shown once: the command never reached the dispatcher, which would have refused it again.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("用户Clerk") + kRefusalText});
    EXPECT_TRUE(rec.log.isEmpty());

    // Further rights of the window's own commands.
    grant(1184, QStringLiteral("AXAAAAAXAA"));
    // The right granted above is only partial: its ten places hold X at the second and the eighth
    // and A elsewhere. That is still a refusal, so a second message follows the first.
    execute(*main, 1184);
    EXPECT_EQ(dialogs.messages().size(), 2);
    // made has no entry for a window that was never created, and value() then gives 0.
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgDBClear")), 0);
}

// The window tries its own action first and passes a command on only if it has none. Commands
// known to both sides must therefore not run twice.
TEST_F(MainCommands, CommandsWithAnActionOfTheirOwnEndThere)
{
    openWorkbench();
    // Guards the test's premise: with no active workbench nothing would be passed on, and a double
    // run would go unseen.
    ASSERT_NE(main->GetActiveDoc(), nullptr);

    // Each of these opens or runs exactly one thing, though the dispatcher knows the id too (a
    // bank bill for 1064, the cash-and-bank dictionary for 1067, a transfer bill for 1094).
    struct Case {
        // An empty window name stands for a command that must create nothing; its expected log is
        // then empty.
        int id;
        QString window;
        QStringList calls;
    };
    const std::vector<Case> cases{
        {1031, QStringLiteral("dlgSysLog#1"), {"Init(110)", "Show(modeless,frmMain)"}},
        {1186, QStringLiteral("dlgBackRestore#1"), {"Init(none,0)", "Show(modeless,frmMain)"}},
        {1064, {}, {}},
        {1067, {}, {}},
        {1066, {}, {}},
    };
    // The main window is kept for the whole loop and only the recorder is emptied, so each
    // comparison sees one command's calls.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        rec.log.clear();
        rec.made.clear();
        execute(*main, c.id);
        // The one window made and set up, nothing else.
        QStringList want;
        // Builds the log from the short form: for 1031 it becomes "new dlgSysLog#1",
        // "dlgSysLog#1.Init(110)", "dlgSysLog#1.Show(modeless,frmMain)".
        if (!c.window.isEmpty())
            want << QStringLiteral("new ") + c.window;
        for (const QString &call : c.calls)
            want << c.window + u'.' + call;
        EXPECT_EQ(rec.log, want);
    }

    // The restore asks once.
    const qsizetype shown = dialogs.messages().size();
    // Two answers are queued although one question is expected. If the command ran twice, the
    // second question would appear as an extra entry after position `shown` and fail the
    // comparison.
    dialogs.answerMessage(ui::vbNo);
    dialogs.answerMessage(ui::vbNo);
    execute(*main, 1187);
    EXPECT_EQ(dialogs.messages().mid(shown), QStringList{QStringLiteral("恢复必须关掉当前窗口,是否继续恢复？")});

    // Export without a grid says so and opens nothing.
    rec.log.clear();
    // The active child is the workbench, which offers no grid to export, so the command ends with
    // an explanation.
    execute(*main, 1094);
    EXPECT_TRUE(rec.log.isEmpty()) << rec.log.join(u' ').toStdString();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有可导出的表格：请先打开列表、单据或报表窗口，点一下其中的表格再导出。"));

    // User settings end here: the rights window opens once.
    execute(*main, 1073);
    // Of() lists the calls of that one instance without its name in front; the count in made below
    // rules out a second instance.
    EXPECT_EQ(rec.Of(QStringLiteral("dlgPerm#1")), QStringList{"Show(modal,frmMain)"});
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgPerm")), 1);

    // 1077 goes to the workbench once, by its own action, not a second time.
    std::vector<std::pair<int, bool>> reports;
    mdlNav::Services services;
    // The report service stands in for the workbench's answer to 1077. A command also passed on to
    // the dispatcher would leave a second pair here.
    services.ShowReport = [&](int id, bool nav) { reports.emplace_back(id, nav); };
    mdlNav::SetServices(services);
    execute(*main, 1077);
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{-1, true}}));

    // An id the window has no action for goes on to the dispatcher.
    rec.log.clear();
    // The counterpart to the cases above: 1063 has no action in the window, so the dispatcher must
    // receive it. value(0) gives an empty string if no order window was made, so the check fails
    // rather than reading past the end.
    execute(*main, 1063);
    EXPECT_EQ(rec.Of(QStringLiteral("dlgOrder#1")).value(0), QStringLiteral("InitNew(61)"));

    // Without the workbench nothing goes on.
    activateOtherChild();
    // The workbench is still open but no longer the current child, and that alone stops the
    // hand-over: the same 1063 that just opened an order now does nothing.
    ASSERT_EQ(main->GetActiveDoc(), nullptr);
    rec.log.clear();
    execute(*main, 1063);
    EXPECT_TRUE(rec.log.isEmpty());
}

// 1067 goes down to the next marked row and 1066 goes up. With rows 2 and 4 marked and the start
// at row 1, the path is 1, 2, 4, 4 and back to 2.
TEST_F(MainCommands, BookmarkButtonsJumpBetweenTheMarkedRowsOfTheFocusedGrid)
{
    auto *child = new QWidget;
    auto *grid = new FlexGrid(child);
    grid->SetCols(2);
    grid->SetFixedRows(1);
    // Six rows with one of them fixed leave the data rows 1 to 5, so there is an unmarked row 5
    // below the last mark; the jump must not run on to it.
    grid->SetRows(6);
    QMdiSubWindow *frame = main->MdiArea()->addSubWindow(child);
    frame->show();
    main->MdiArea()->setActiveSubWindow(frame);
    mdlGridEx::SetGridRowMark(*grid, 2, 1);
    mdlGridEx::SetGridRowMark(*grid, 4, 1);
    // The buttons act on the focused control of the active child window, so the grid needs the
    // focus before the command is raised.
    grid->setFocus();
    grid->SetRow(1);

    execute(*main, 1067);
    EXPECT_EQ(grid->Row(), 2);
    execute(*main, 1067);
    EXPECT_EQ(grid->Row(), 4);
    execute(*main, 1067); // no marked row below: the row stays
    EXPECT_EQ(grid->Row(), 4);
    execute(*main, 1066);
    EXPECT_EQ(grid->Row(), 2);
}

// The export looks for the grid in the working window as a whole, not only at the focused control,
// and opens the real dlgExport rather than a recorded fake.
TEST_F(MainCommands, ExportButtonExportsTheWorkingWindowsGridThroughTheWizard)
{
    auto *child = new QWidget;
    child->setWindowTitle(QStringLiteral("往来单位"));
    auto *search = new QLineEdit(child);
    auto *grid = new FlexGrid(child);
    grid->SetCols(2);
    grid->SetFixedRows(1);
    grid->SetRows(2);
    grid->setGeometry(0, 30, 300, 200);
    QMdiSubWindow *frame = main->MdiArea()->addSubWindow(child);
    frame->show();
    main->MdiArea()->setActiveSubWindow(frame);
    // The focus in the search box still means the window's grid.
    search->setFocus();

    QString wizardText;
    // The handler has to be in place before the command: the wizard is modal, so execute does not
    // return until something closes it.
    testkit::WhenModal<dlgExport>([&wizardText](dlgExport *w) {
        wizardText = w->windowTitle();
        w->reject();
    });
    rec.log.clear();
    execute(*main, 1094);
    // The text is filled only inside the handler, so an empty one means the wizard never opened.
    EXPECT_FALSE(wizardText.isEmpty());
    EXPECT_EQ(rec.log, QStringList{});
    // No message means the grid was found; the "no table to export" notice would otherwise be
    // here.
    EXPECT_EQ(dialogs.messages(), QStringList{});
}

// The darkest grey of the item's area as the open menu draws it.
int darkestGrey(QMenu &menu, QAction *item)
{
    // Grabbing the popup renders it with the current theme, so the comparison covers what is
    // really drawn rather than only the enabled flag.
    const QImage picture = menu.grab().toImage();
    // The intersection keeps pixel() inside the image. If nothing is left of the area the loops do
    // not run and the result stays 255, the lightest value.
    const QRect area = menu.actionGeometry(item).intersected(picture.rect());
    int darkest = 255;
    // QRect's bottom() and right() name the last row and column inside the area, hence the
    // inclusive comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    }
    return darkest;
}

// Two sides of an unavailable item: it must look different in each of the five themes, and
// clicking it must dismiss the menu without raising Execute.
TEST_F(MainCommands, UnavailableMenuItemsAreGreyedInEveryThemeAndAClickOnThemClosesTheMenu)
{
    // The menus are taken by position on the menu bar, first and second. Moving them there would
    // make the lookups of 1076 and 1065 below fail.
    QMenu *file = CommandBars::Popup(main->CmdBars()->MenuBar()->actions().value(0));
    QMenu *edit = CommandBars::Popup(main->CmdBars()->MenuBar()->actions().value(1));
    ASSERT_TRUE(file && edit);
    for (const int theme : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(theme);
        main->CmdBars()->SetVisualTheme(theme);
        // popup() returns at once, unlike exec(), so the test can go on to inspect the open menu.
        file->popup(QPoint(0, 0));
        QAction *import = CommandBars::FindControl(file, 1076);
        QAction *exit = CommandBars::FindControl(file, 57602);
        ASSERT_TRUE(import && exit);
        // The comparison needs one unavailable and one available item in the same menu, so both
        // states are checked first.
        ASSERT_FALSE(import->isEnabled());
        ASSERT_TRUE(exit->isEnabled());
        // The darkest pixel stands for the caption's colour, on the premise of dark text on a
        // lighter ground. If the available item reaches grey 20, the unavailable one may not be
        // darker than 80.
        EXPECT_GE(darkestGrey(*file, import), darkestGrey(*file, exit) + 60);
        file->close();
    }

    // A click on an unavailable item or sub-menu closes the menus and runs nothing.
    int executed = 0;
    // Counts the signal itself, next to the main window's own handler, so even a command that
    // would have no visible effect is noticed.
    QObject::connect(main->CmdBars(), &CommandBars::Execute, [&executed](QAction *) { ++executed; });
    // One unavailable item from each menu, so the behaviour is not tied to a single popup.
    for (const auto &[menu, id] : {std::pair{file, 1076}, std::pair{edit, 1065}}) {
        SCOPED_TRACE(id);
        menu->popup(QPoint(0, 0));
        QAction *item = CommandBars::FindControl(menu, id);
        ASSERT_TRUE(item && !item->isEnabled());
        const QPoint at = menu->actionGeometry(item).center();
        // The events go straight to the menu, so no real pointer is needed. They carry both the
        // local and the global position, since a menu may use either to find the item.
        QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(menu, &press);
        // A release reports the buttons still held after the event, which is none, while the
        // button that changed is still the left one.
        QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(menu, &release);
        EXPECT_FALSE(menu->isVisible());
        // A closed menu is not enough: another popup left open would keep grabbing the mouse and
        // keyboard.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(executed, 0);
    EXPECT_TRUE(rec.log.isEmpty());
}

// The same id 1064 acts on whatever control has the focus; here it is a text field, and the grid
// case follows in the next test.
TEST_F(MainCommands, SelectAllActsOnTheFocusedControlOfTheChildWindow)
{
    auto *child = new QWidget;
    auto *edit = new QLineEdit(QStringLiteral("货品名称"), child);
    QMdiSubWindow *frame = main->MdiArea()->addSubWindow(child);
    frame->show();
    main->MdiArea()->setActiveSubWindow(frame);
    edit->setFocus();
    // focusWidget() of the child remembers its focused control without the window having to be
    // active on the desktop, so this holds in a run without a window manager too.
    ASSERT_EQ(child->focusWidget(), edit);
    execute(*main, 1064);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("货品名称"));
}

// Runs copy, paste, clear and select-all on one grid in sequence; each step starts from the cell
// and clipboard the step before left behind.
TEST_F(MainCommands, EditCommandsActOnTheFocusedGridOfTheChildWindow)
{
    auto *child = new QWidget;
    auto *grid = new FlexGrid(child);
    grid->SetCols(2);
    // One fixed row and one fixed column out of two each leave (1,1) as the only data cell.
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetRows(2);
    grid->SetTextMatrix(1, 1, QStringLiteral("螺丝"));
    // The grid has to be editable for this test, because paste and clear change its cells.
    grid->SetEditable(flex::EditKeyboard);
    QMdiSubWindow *frame = main->MdiArea()->addSubWindow(child);
    frame->show();
    main->MdiArea()->setActiveSubWindow(frame);
    grid->setFocus();
    grid->Select(1, 1);
    ASSERT_EQ(child->focusWidget(), grid);

    // A known other text is put on the clipboard first, so a copy that does nothing cannot pass on
    // leftovers.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    execute(*main, 57634);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("螺丝"));
    QApplication::clipboard()->setText(QStringLiteral("垫片"));
    execute(*main, 57637);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("垫片"));
    // 57635 empties the cell but is no cut: the clipboard must still hold the pasted text
    // afterwards.
    execute(*main, 57635);
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("垫片"));

    // select-all takes every cell of a grid that allows a selection, and none of one that does not
    grid->SetRows(4);
    execute(*main, 1064);
    // Four rows less the fixed one make three selected rows; the heading row does not count.
    EXPECT_EQ(grid->SelectedRows(), 3);
    // The selection goes back to one cell before selecting is switched off, so a result of 1 shows
    // that select-all changed nothing.
    grid->Select(1, 1);
    grid->SetAllowSelection(false);
    execute(*main, 1064);
    EXPECT_EQ(grid->SelectedRows(), 1);
}

// Clicking the main window's toolbar takes the activation away from a separate working window, yet
// the command must still mean the control the user just left there.
TEST_F(MainCommands, EditCommandsActOnTheWorkingWindowLeftForTheToolbar)
{
    openWorkbench();
    main->show();
    // A window of its own, though a child of the main window. As a local it is destroyed at the
    // end of the test body, before the fixture tears down, so the parent does not delete it.
    QWidget work(main.get(), Qt::Window);
    auto *edit = new QLineEdit(QStringLiteral("客户名称"), &work);
    work.show();
    // The activation must really change for the application to have a focus widget in this window;
    // the assertion below makes sure of it.
    QApplication::setActiveWindow(&work);
    edit->setFocus();
    edit->selectAll();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // The user turns to the main window's toolbar.
    QApplication::setActiveWindow(main.get());

    QApplication::clipboard()->setText(QStringLiteral("before"));
    execute(*main, 57634);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("客户名称"));

    // Working inside the main window again: its own child window's control counts.
    auto *child = new QWidget;
    auto *own = new QLineEdit(QStringLiteral("货品"), child);
    QMdiSubWindow *frame = main->MdiArea()->addSubWindow(child);
    frame->show();
    main->MdiArea()->setActiveSubWindow(frame);
    // Focus inside the main window's own child replaces the remembered working window, so the copy
    // must now take this field's text although the other window is still open.
    own->setFocus();
    own->selectAll();
    execute(*main, 57634);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("货品"));
}

// The command is 1073 but the right it depends on is 1249, so that is the one refused here.
TEST_F(MainCommands, UserSettingsNeedAnAdministrator)
{
    openWorkbench();
    deny(1249);
    execute(*main, 1073);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("用户Clerk") + kRefusalText});
    // The refusal comes as a warning, not as a plain notice.
    EXPECT_EQ(dialogs.shown().first().icon, ui::vbExclamation);
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgPerm")), 0);
}

// Both commands need the workbench closed and ask first. After No the same document must still be
// the active one, not a newly opened replacement.
TEST_F(MainCommands, AnotherAccountSetAsksBeforeClosingTheWorkbench)
{
    frmDocument *doc = openWorkbench();
    dialogs.answerMessage(ui::vbNo);
    execute(*main, 57601);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("打开新的帐套必须关闭当前帐套？单击是关闭"));
    EXPECT_EQ(main->GetActiveDoc(), doc);

    // The compaction asks the same way; No keeps the workbench and compacts nothing.
    dialogs.answerMessage(ui::vbNo);
    execute(*main, 1188);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("压缩数据库必须关闭当前帐套？单击是关闭"));
    EXPECT_EQ(main->GetActiveDoc(), doc);
    // One question per command: a second one from either would raise the count.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

// Two ids lead to the same exit question: 57602 is answered with Cancel and leaves the window
// open, 57665 with OK and closes it.
TEST_F(MainCommands, ExitAsksBeforeTheWindowCloses)
{
    openWorkbench();
    main->show();
    dialogs.answerMessage(ui::vbCancel);
    execute(*main, 57602);
    EXPECT_TRUE(main->isVisible());
    dialogs.answerMessage(ui::vbOK);
    execute(*main, 57665);
    EXPECT_FALSE(main->isVisible());
    // The global flag is set along with the close, so code that runs during shutdown can tell that
    // the main window is going.
    EXPECT_TRUE(gblnMainClosing);
}

// The programs are searched for at each command, not once at start: after the first failures,
// files added to the same folder are found at once.
TEST_F(MainCommands, CalculatorAndTextEditorNeedTheirPrograms)
{
    QTemporaryDir bin;
    // The folder is still empty, so none of the candidates exists whatever is installed on the
    // machine running the test.
    searchPathOnly(bin.path());
    execute(*main, 1026);
    execute(*main, 1185);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("没有找到计算器程序。查找过：gnome-calculator、kcalc、galculator、mate-calc、"
                                          "qalculate-gtk、xcalc。\r请安装其中一个后再试。"),
                           QStringLiteral("没有找到文本编辑器。查找过：桌面默认的文本编辑器、gnome-text-editor、gedit、kate、"
                                          "kwrite、mousepad、pluma、xed。\r请安装其中一个后再试。")}));

    // Neither program is the first of its list: kcalc is second and mousepad fifth among the named
    // editors, so the search must go on past the missing ones.
    const QString calc = makeProgram(bin.path(), QStringLiteral("kcalc"));
    const QString editor = makeProgram(bin.path(), QStringLiteral("mousepad"));
    execute(*main, 1026);
    execute(*main, 1185);
    // shown() holds messages and program starts alike: entries 0 and 1 are the two failures above,
    // 2 and 3 the two starts.
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(dialogs.shown().at(2).kind, ui::DialogKind::Program);
    EXPECT_EQ(dialogs.shown().at(2).prompt, calc);
    EXPECT_EQ(dialogs.shown().at(3).prompt, editor);
}

// The desktop's default wins over the fixed list: gedit is on the path as well, but the editor
// named by xdg-mime is started.
TEST_F(MainCommands, TheTextEditorIsTheOneTheDesktopChose)
{
    QTemporaryDir bin, share;
    searchPathOnly(bin.path());
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    // The desktop entry is looked up under the user's data folder, so that is pointed at a
    // temporary one holding just the entry written below.
    qputenv("XDG_DATA_HOME", share.path().toUtf8());
    QFile ask(QDir(bin.path()).filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(ask.open(QIODevice::WriteOnly));
    ask.write("#!/bin/sh\necho chosen-editor.desktop\n");
    ask.close();
    ask.setPermissions(ask.permissions() | QFileDevice::ExeOwner);
    ASSERT_TRUE(QDir(share.path()).mkpath(QStringLiteral("applications")));
    QFile entry(QDir(share.path()).filePath(QStringLiteral("applications/chosen-editor.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The Exec line has a bare program name and the %U placeholder. The name has to be resolved on
    // the search path and the placeholder must not end up in the program's name.
    entry.write("[Desktop Entry]\nName=Editor\nExec=chosen-edit %U\nType=Application\n");
    entry.close();
    makeProgram(bin.path(), QStringLiteral("gedit"));
    const QString chosen = makeProgram(bin.path(), QStringLiteral("chosen-edit"));

    execute(*main, 1185);
    qputenv("XDG_DATA_HOME", savedData);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).kind, ui::DialogKind::Program);
    EXPECT_EQ(dialogs.shown().at(0).prompt, chosen);
}

TEST_F(MainCommands, CompanionToolStartsWithTheArgumentOfItsCommand)
{
    const QString tool = QDir(dir.path()).filePath(QStringLiteral("QxTool.exe"));
    // Called directly while the file does not exist yet, to get the message naming the full path
    // that was looked for.
    mdlSystem::RunTool(1104);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件[") + tool + QStringLiteral("]丢失，请重装或者修复后再运行！"));

    ASSERT_FALSE(makeProgram(dir.path(), QStringLiteral("QxTool.exe")).isEmpty());
    struct Row {
        int id;
        QString arg;
    };
    // The argument does not follow from the id: 1030 gives 3 while 1028 gives 4. Each pair is
    // therefore listed on its own.
    for (const Row &r : {Row{1104, "1"}, Row{1027, "2"}, Row{1030, "3"}, Row{1028, "4"}, Row{1160, "5"}}) {
        execute(*main, r.id);
        ASSERT_EQ(dialogs.shown().last().kind, ui::DialogKind::Program) << r.id;
        EXPECT_EQ(dialogs.shown().last().prompt, tool);
        EXPECT_EQ(dialogs.shown().last().args, QStringList{r.arg}) << r.id;
    }
    const auto before = dialogs.shown().size();
    // An id outside the table starts nothing and says nothing, so the number of dialogs stays the
    // same.
    mdlSystem::RunTool(1651);
    EXPECT_EQ(dialogs.shown().size(), before);
}

TEST_F(MainCommands, UserToolsOpenTheirEntry)
{
    // Entries have the form file|caption. The ids start at 1651 for index 0, so index 2 belongs to
    // 1653 and index 4 to 1655.
    gstrExternExe[2] = QStringLiteral("/opt/tools/ledger.sh|台账");
    // The window is rebuilt after the entry is set, because the item must be on the bars when they
    // are searched below.
    main = std::make_unique<frmMain>();
    QAction *tool = main->CmdBars()->FindControl(1653);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(enabled(*main, 1653));
    tool->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // Opened through the desktop (Shell) rather than started as a program (Program), so an entry
    // may also be a document.
    EXPECT_EQ(dialogs.shown().first().kind, ui::DialogKind::Shell);
    EXPECT_EQ(dialogs.shown().first().prompt, QStringLiteral("/opt/tools/ledger.sh"));
    // an empty entry does nothing
    execute(*main, 1654);
    EXPECT_EQ(dialogs.shown().size(), 1);

    // An entry without "|" has no command of its own; opened, the whole entry is the file.
    gstrExternExe[4] = QStringLiteral("/opt/tools/notes.txt");
    main = std::make_unique<frmMain>();
    EXPECT_EQ(main->CmdBars()->FindControl(1655), nullptr);
    mdlSystem::OpenLinkItem(1655);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().prompt, QStringLiteral("/opt/tools/notes.txt"));
}

// One item switches back and forth, and three things must agree after each step: the global, the
// ini file and the caption, which names the language the next click leads to.
TEST_F(MainCommands, LanguageSwitchTwiceLeavesTheSetting)
{
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("SysInfo.ini"));
    const QString savedIni = gIniFile().FilePath();
    gIniFile().SpecifyIni(ini, true);
    // The ini file is shared by the whole process, so the guard puts the old one back on each way
    // out, including a failed assertion.
    const auto restore = qScopeGuard([&savedIni] { gIniFile().SpecifyIni(savedIni, true); });
    // Set before the window is built, since the language item is looked up on the bars made by
    // that constructor.
    gvarLanDebug = 1;
    main = std::make_unique<frmMain>();
    QAction *item = main->CmdBars()->FindControl(1905);
    ASSERT_NE(item, nullptr);

    item->trigger();
    EXPECT_EQ(gvarLanKind, 1);
    EXPECT_EQ(gIniFile().ReadString(QStringLiteral("SysInfo"), QStringLiteral("LanKind")), QStringLiteral("1"));
    EXPECT_EQ(item->text(), QStringLiteral("切换为中文"));
    item->trigger();
    EXPECT_EQ(gvarLanKind, 0);
    EXPECT_EQ(gIniFile().ReadString(QStringLiteral("SysInfo"), QStringLiteral("LanKind")), QStringLiteral("0"));
    EXPECT_EQ(item->text(), QStringLiteral("切换为英文"));
}

// The stored code is not the pixel size: 0 means 16, 1 means 24 and 2 means 32. The global, the
// toolbar and the stored setting are checked together.
TEST_F(MainCommands, IconSizeCommandsSetTheToolbarAndTheSetting)
{
    struct Row {
        int id, code, pixels;
    };
    // 1097 comes last on purpose for the check after the loop: the toolbar is at 32 pixels when
    // the unknown code arrives.
    for (const Row r : {Row{1100, 1, 24}, Row{1103, 0, 16}, Row{1097, 2, 32}}) {
        main->CmdBars()->FindControl(r.id)->trigger();
        EXPECT_EQ(glngShowIconSize, r.code);
        EXPECT_EQ(qobject_cast<QToolBar *>(main->CmdBars()->Bar(2))->iconSize(), QSize(r.pixels, r.pixels));
        EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowIconSize")).toInt(), r.code);
    }
    // another code keeps the size but is still stored
    mdlSystem::SetToolBarIconSize(main->CmdBars(), 7);
    EXPECT_EQ(qobject_cast<QToolBar *>(main->CmdBars()->Bar(2))->iconSize(), QSize(32, 32));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowIconSize")).toInt(), 7);
}

TEST_F(MainCommands, WebAddressesOpenTrimmed)
{
    // The spaces on both sides are what the command has to remove before opening the address.
    gstrURLAdv = QStringLiteral(" https://example.org/news ");
    gstrEmail = QStringLiteral("mailto:help@example.org");
    execute(*main, 1197);
    execute(*main, 1020);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).prompt, QStringLiteral("https://example.org/news"));
    EXPECT_EQ(gstrURLAdv, QStringLiteral("https://example.org/news")); // trimmed in place
    EXPECT_EQ(dialogs.shown().at(1).prompt, QStringLiteral("mailto:help@example.org"));
}

// Where the desktop has no program for an address, or none is set, the command says so.
TEST_F(MainCommands, AnAddressNothingCanOpenIsSaid)
{
    gstrURLAdv = QStringLiteral("https://example.org/news");
    gstrEmail = QStringLiteral("mailto:help@example.org");
    // One refusal is queued for each of the two commands below, as if the desktop had no program
    // for either.
    dialogs.answerShell(false);
    dialogs.answerShell(false);
    // The mail notice shows the bare address: the mailto: prefix is dropped so that the user can
    // copy it into a mail program.
    execute(*main, 1020);
    execute(*main, 1118);
    gstrURL.clear();
    // GoWebURL is given a variable of the test's own, as an address may be trimmed in place.
    QString none = gstrURL;
    mdlSystem::GoWebURL(none);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("没有找到可以发送邮件的程序。\r请把邮件发到：help@example.org"),
                                               QStringLiteral("没有找到可以打开它的程序。\r地址：https://example.org/news"),
                                               QStringLiteral("没有设置要打开的地址。")}));
}

// Availability follows what is registered at the moment of the refresh, so the same main window is
// asked before and after the windows are added.
TEST_F(MainCommands, ItemsWithoutTheirWindowAreUnavailable)
{
    mdlNav::ClearRegistry();
    main = std::make_unique<frmMain>();
    openWorkbench();
    for (const int id : {1029, 1093, 1191, 1077, 1184, 1186})
        EXPECT_FALSE(enabled(*main, id)) << id;
    // what acts without any later window
    for (const int id : {57602, 57664, 57650, 1097, 1026, 1185, 1078})
        EXPECT_TRUE(enabled(*main, id)) << id;

    rec.RegisterAll(AllNavWindows());
    for (const int id : {1029, 1093, 1191})
        EXPECT_TRUE(enabled(*main, id)) << id;
    mdlNav::Services services;
    // An empty function is enough: the item depends on the service being set, not on what it does.
    services.ShowReport = [](int, bool) {};
    mdlNav::SetServices(services);
    EXPECT_TRUE(enabled(*main, 1077));

    // without the workbench the dispatcher's commands have nowhere to go
    activateOtherChild();
    // 1077 is handed to the workbench and greys without it, while 1029 is the window's own command
    // and stays available.
    EXPECT_FALSE(enabled(*main, 1077));
    EXPECT_TRUE(enabled(*main, 1029));
}

// ---- with an account set ----

using testkit::WhenModal;

// Fixture for the tests that need real users, rights and login records in a database. It builds
// its own main window and opens the workbench once the login is in place.
class MainCommandsDb : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlReg::Reset();
        savedTable = gstrTableGroup;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        addUser(7, QStringLiteral("Clerk"));
        // The stored password is a hash, so the plain "pw" typed in the login dialog can be
        // checked against it.
        ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Users SET Pwd = ? WHERE ID = 7"), {PasswordHash::Hash(QStringLiteral("pw"))}));
        // Writes the row that marks Admin as logged in; the user switch below is expected to turn
        // its result from 1 to 0.
        ASSERT_TRUE(mdlSystem::WriteLoginRecord(QStringLiteral("Admin")));
        // The rights are loaded after the users exist and before the main window is built.
        mdlSystem::InitUserPerm();
        main = std::make_unique<frmMain>();
        frmDocument::Open(main->MdiArea());
    }
    void TearDown() override
    {
        // The main window goes first, while the connection and globals it may use are still there;
        // the base class takes those down afterwards.
        main.reset();
        gstrTableGroup = savedTable;
        mdlReg::Reset();
        RightsTest::TearDown();
    }
    // "name:result" of the run's login rows.
    QStringList loginRows()
    {
        QStringList rows;
        // BillCode holds the start time of the run, so only the rows of this run are read;
        // ordering by ID gives them in the order they were written.
        auto rs = db().OpenRecordset(QStringLiteral("SELECT LoginUserName, Resultion FROM Sys_Log WHERE BillCode = ?"
                                                    " AND Action = 'Login' ORDER BY ID"),
                                     {gstrStartTime});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            rows << rs->Text(QStringLiteral("LoginUserName")) + QLatin1Char(':') + rs->Text(QStringLiteral("Resultion"));
        return rows;
    }

    std::unique_ptr<frmMain> main;
    QString savedTable;
};

// First a cancelled login, which must change nothing, then a successful one, which must replace
// the user everywhere and close the old login record.
TEST_P(MainCommandsDb, SwitchUserTakesTheNewUsersRightsAndEndsTheOldLogin)
{
    // Switching the user is open to everybody: a refused right on 1078 does not stop it.
    clsPerm refused;
    refused.UserID = glngPermUserID;
    refused.MsgID = 1078;
    refused.PermString = QStringLiteral("XXXXXXXXXX");
    // Puts a refusal in every place of the right for the current user into the loaded rights,
    // where a check of 1078 would find it.
    gdicUserPerm.Set(refused.Key(), refused);
    bool loginShown = false;
    WhenModal<frmLogin>([&loginShown](frmLogin *login) {
        loginShown = true;
        login->cmdCancel->click();
    });
    execute(*main, 1078);
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gstrUserName, QStringLiteral("Admin"));
    EXPECT_EQ(loginRows(), QStringList{"Admin:1"});

    WhenModal<frmLogin>([](frmLogin *login) {
        login->cmbUserID->setEditText(QStringLiteral("Clerk"));
        login->txtPwd->setText(QStringLiteral("pw"));
        login->cmdOK->click();
    });
    // 1183 leads to the same user switch as 1078, so both ids are covered by one test.
    execute(*main, 1183);
    EXPECT_EQ(gstrUserName, QStringLiteral("Clerk"));
    EXPECT_EQ(gstrUserPwd, QStringLiteral("pw"));
    EXPECT_EQ(glngUserID, 7);
    EXPECT_EQ(glngPermUserID, 7);
    EXPECT_EQ(main->StatusPanel(5)->text(), QStringLiteral("当前用户：Clerk"));
    // The old row is not deleted: Admin's result goes to 0 and a new row with 1 is added for
    // Clerk.
    EXPECT_EQ(loginRows(), (QStringList{"Admin:0", "Clerk:1"}));
    // the workbench stays
    EXPECT_NE(main->GetActiveDoc(), nullptr);

    // Runs of both users on another workstation, started earlier: only Clerk's is ended.
    gstrStartTime = QStringLiteral("2026-03-02 07:00:00");
    // Changing the start time makes the rows above belong to another run. Admin's has result 0 and
    // no longer stands in the way, so the answer is true; Clerk's still has 1, so it is false.
    EXPECT_TRUE(mdlSystem::CheckLoginElsewhere(QStringLiteral("Admin"), QStringLiteral("192.168.1.99")));
    EXPECT_FALSE(mdlSystem::CheckLoginElsewhere(QStringLiteral("Clerk"), QStringLiteral("192.168.1.99")));
}

// The user list is reached twice, once as a command of the main window and once straight through
// the dispatcher, and must open the real dialog both times.
TEST_P(MainCommandsDb, UserSettingsOpenTheUserList)
{
    RegisterUserWindows();
    EXPECT_TRUE(enabled(*main, 1073));
    QStringList listed;
    WhenModal<dlgUserSet>([&listed](dlgUserSet *list) {
        // Heading rows are skipped by starting at FixedRows; column 1 holds the user name.
        for (int r = list->grdUser->FixedRows(); r < list->grdUser->Rows(); ++r)
            listed << list->grdUser->TextMatrix(r, 1);
        list->cmdCancel->click();
    });
    execute(*main, 1073);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Admin"), QStringLiteral("Clerk")}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();

    // the workbench's icon reaches it through the dispatcher the same way
    listed.clear();
    // The handler is set up anew for the second opening, before the call that blocks in the modal
    // dialog.
    WhenModal<dlgUserSet>([&listed](dlgUserSet *list) {
        listed << list->grdUser->TextMatrix(list->grdUser->FixedRows(), 1);
        list->cmdCancel->click();
    });
    mdlNav::WinCmdMsg(1073);
    EXPECT_EQ(listed, QStringList{QStringLiteral("Admin")});
}

TEST_P(MainCommandsDb, PasswordChangeOpensTheUsersPasswordDialog)
{
    QString asked;
    // The user name and the parent's object name are read while the dialog is open, because it may
    // be gone once the command returns.
    WhenModal<dlgPwd>([&asked](dlgPwd *pwd) {
        asked = pwd->mstrUserName + QLatin1Char('/') + pwd->parentWidget()->objectName();
        pwd->cmdCancel->click();
    });
    execute(*main, 1074);
    EXPECT_EQ(asked, QStringLiteral("Admin/frmMain"));
    EXPECT_TRUE(enabled(*main, 1074));
}

TEST_P(MainCommandsDb, SystemLockAsksFirst)
{
    // The answer is queued before the command asks. With Cancel the test stays clear of the lock
    // itself.
    dialogs.answerMessage(ui::vbCancel);
    mdlNav::WinCmdMsg(1906);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // Only the start of the question is compared, so the text after it may change freely.
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("是否确定锁定系统？")));
    EXPECT_TRUE(mdlNav::IsAvailable(1906));
}

TEST_P(MainCommandsDb, SettingsAndAdministrationWindowsOpenFromTheMenu)
{
    RegisterSettingsWindows();
    for (const int id : {1029, 1184, 1191})
        EXPECT_TRUE(enabled(*main, id)) << id;

    // The settings window: modeless, and the one that is open serves the command again.
    execute(*main, 1029);
    // Counts only visible settings windows, so one that was closed but not yet deleted does not
    // spoil the count.
    const auto settingsWindows = [] {
        int shown = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            shown += qobject_cast<dlgSysSet *>(w) && w->isVisible() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(settingsWindows(), 1);
    execute(*main, 1029);
    // Still one after the second command: the open window is used again instead of a new one being
    // made.
    EXPECT_EQ(settingsWindows(), 1);

    bool companyShown = false;
    WhenModal<dlgSysInfo>([&companyShown](dlgSysInfo *w) {
        // More rows than the fixed ones means that the page was really filled from the database.
        companyShown = w->grdPage->Rows() > w->grdPage->FixedRows();
        w->close();
    });
    execute(*main, 1191);
    EXPECT_TRUE(companyShown);

    bool clearingShown = false;
    WhenModal<dlgDBClear>([&clearingShown](dlgDBClear *w) {
        clearingShown = true;
        w->cmdCancel->click();
    });
    execute(*main, 1184);
    EXPECT_TRUE(clearingShown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

// The main window's type commands are offered only where a row describes their kind and its
// tables exist on their database: a fresh install describes neither 1199's kind (no item offers
// it) nor 1902's, the translation tool's on the language database, while the dispatcher's payroll
// sets (1303) are described.
TEST_P(MainCommandsDb, TypeCommandsOfTheMainWindowNeedTheirKind)
{
    testkit::ScratchDb sys(engine(), QStringLiteral("sys"));
    testkit::ScratchDb lan(engine(), QStringLiteral("lan"));
    ASSERT_TRUE(sys.ok() && lan.ok());
    // Puts the scratch databases behind the global connections for the length of the test. Being
    // declared after the databases, these objects are destroyed before them.
    testkit::GlobalConnection sysConnection(gDbSys, sys.db());
    testkit::GlobalConnection lanConnection(gDbLan, lan.db());
    ASSERT_TRUE(sysConnection.ok() && lanConnection.ok());
    const double savedLanDebug = gvarLanDebug;
    // Declared after the connections, so it runs first on leaving and the registry is emptied
    // while they still stand.
    const auto cleanUp = qScopeGuard([savedLanDebug] {
        gvarLanDebug = savedLanDebug;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
    });
    gvarLanDebug = 1; // the tools menu lists the translation tool
    main = std::make_unique<frmMain>();
    frmDocument::Open(main->MdiArea());
    RegisterDesignerWindows();
    EXPECT_TRUE(mdlNav::IsAvailable(1303));
    // 1199 has no item at all, whereas 1902 has one. That is why 1902 is checked to exist first:
    // its false below then means greyed, not absent.
    EXPECT_EQ(main->CmdBars()->FindControl(1199), nullptr);
    ASSERT_NE(main->CmdBars()->FindControl(1902), nullptr);
    EXPECT_FALSE(enabled(*main, 1902));

    // A row for 1902's kind is not enough while the language database lacks its tables.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG) "
                                               "VALUES (81, 'FY', '翻译', 'T_Words', 'T_WordGroups', 8003, 8002)")));
    // The row with ID 81 matches the kind that 1902 opens its window with, but the tables it names
    // are still missing on the language database.
    EXPECT_FALSE(enabled(*main, 1902));
    ASSERT_TRUE(gDbLan->Execute(QStringLiteral("CREATE TABLE T_WordGroups (ID INTEGER NOT NULL PRIMARY KEY)")));
    ASSERT_TRUE(gDbLan->Execute(QStringLiteral("CREATE TABLE T_Words (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER)")));
    // No window is rebuilt in between: the refresh looks at the database again and finds both the
    // row and its two tables.
    EXPECT_TRUE(enabled(*main, 1902));
}

// TEST_P bodies run only once they are instantiated; this does it for the MainCommandsDb tests
// with the database engine as the parameter.
INSTANTIATE_ENGINES(MainCommandsDb);

} // namespace
