/*
 * Builds a real main window in each test and checks it from outside: menus and toolbar by their
 * command ids, status panels, progress display, closing, and finding windows by name. The globals
 * that shape the menus and panels are set before the window is constructed, because it reads them
 * while loading. Item states are different: they are worked out by an update pass, so tests call
 * refresh after changing a global or the current window and before looking at an item. Message
 * answers are queued before the action that asks. Deferred deletions are flushed by hand, as no
 * event loop runs between the steps.
 */
#include "shell_fixture.h"

#include "core/progress.h"
#include "platform/ui/dialogs.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <vector>

namespace {

using Ids = std::vector<int>;

// The ids of the items on a bar, in order, separators left out.
Ids idsOf(const QWidget *bar)
{
    Ids ids;
    for (const QAction *a : bar->actions()) {
        // Only the bar's own items are listed; an item that opens a popup counts once, by its own
        // id, and its contents need a separate call on that popup.
        if (!a->isSeparator())
            ids.push_back(CommandBars::Id(a));
    }
    return ids;
}

// Matches the whole caption, the ampersand and bracketed access key included, so "文件" alone finds
// nothing. An unmatched caption gives null, which callers must assert on before using the menu.
QMenu *topMenu(const frmMain &w, const QString &caption)
{
    for (QAction *a : w.CmdBars()->MenuBar()->actions()) {
        if (a->text() == caption)
            return CommandBars::Popup(a);
    }
    return nullptr;
}

// Runs the update event over every item, as the bars do before they are seen.
void refresh(frmMain &w)
{
    w.CmdBars()->UpdateControls();
}

using FrmMain = ShellTest;

TEST_F(FrmMain, CaptionCarriesTitleAndVersion)
{
    frmMain w;
    // The trailing space belongs to the caption. The next check spells the title out, so a changed
    // gstrAppTitle is noticed too.
    EXPECT_EQ(w.windowTitle(), gstrAppTitle + QStringLiteral("V3.58 "));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Virel进销存管理V3.58 "));
    EXPECT_EQ(frmMain::instance(), &w);
}

TEST_F(FrmMain, MenusCarryTheirIdsAfterLoad)
{
    frmMain w;
    struct Row
    {
        QString menu;
        Ids ids;
    };
    // Each row is compared as a whole, so an item added, lost or moved fails the test. The five
    // ids of the tools menu are also what the user tools test skips before it looks at the items
    // added behind them.
    const std::vector<Row> rows{
        {QStringLiteral("文件(&F)"), {1078, 1073, 1074, 1076, 1075, 1186, 1187, 1188, 1184, 57602}},
        {QStringLiteral("编辑(&E)"), {57635, 57634, 57637, 1064, 1065}},
        {QStringLiteral("视图(&V)"), {0, 59393, 1142, 1158, 1099, 1093}},
        // 1160, 1027, 1104 and 1028 are taken out at load.
        {QStringLiteral("工具(&T)"), {1026, 1185, 1030, 1191, 1029}},
        {QStringLiteral("窗口(&W)"), {57650, 57651, 57649}},
        {QStringLiteral("帮助(&H)"), {1022, 1020, 1021, 1023, 1118, 57664}},
    };
    std::vector<QString> menus;
    for (const QAction *a : w.CmdBars()->MenuBar()->actions())
        menus.push_back(a->text());
    EXPECT_EQ(menus, (std::vector<QString>{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"),
                                           QStringLiteral("视图(&V)"), QStringLiteral("工具(&T)"),
                                           QStringLiteral("窗口(&W)"), QStringLiteral("帮助(&H)")}));
    for (const Row &row : rows) {
        const QMenu *menu = topMenu(w, row.menu);
        ASSERT_NE(menu, nullptr) << row.menu.toStdString();
        EXPECT_EQ(idsOf(menu), row.ids) << row.menu.toStdString();
    }
    EXPECT_EQ(w.CmdBars()->FindControl(1079), nullptr); // the 操作 menu is gone
    // Submenus are reached through the item that opens them: 1065 and 1099 stand in the edit and
    // view rows above, and their contents are checked here.
    EXPECT_EQ(idsOf(CommandBars::Popup(w.CmdBars()->FindControl(1065))), (Ids{1069, 1066, 1067, 1068}));
    EXPECT_EQ(idsOf(CommandBars::Popup(w.CmdBars()->FindControl(1099))), (Ids{1097, 1100, 1103}));

    const QAction *cut = w.CmdBars()->FindControl(57635);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->text(), QStringLiteral("剪切"));
    EXPECT_EQ(cut->shortcut().toString(), QStringLiteral("Ctrl+X"));
    EXPECT_EQ(w.CmdBars()->FindControl(57602)->text(), QStringLiteral("退出(&C)"));
}

TEST_F(FrmMain, StandardToolbarIsTheSecondBar)
{
    frmMain w;
    const auto *bar = qobject_cast<QToolBar *>(w.CmdBars()->Bar(2));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("标准"));
    EXPECT_EQ(idsOf(bar), (Ids{57635, 57634, 57637, 57603, 1041, 1042, 1069, 1066, 1067, 1068, 1094, 1077, 1029,
                               1021, 57664}));
    EXPECT_EQ(bar->iconSize(), QSize(32, 32)); // loaded with the large icons
    EXPECT_EQ(glngShowIconSize, 2);
    // Every button has a picture, from the desktop's theme or the program's own.
    for (const QAction *button : bar->actions())
        if (!button->isSeparator())
            EXPECT_FALSE(button->icon().pixmap(QSize(24, 24)).isNull()) << button->text().toStdString();

    struct Case
    {
        int mode;
        int pixels;
    };
    // Mode 0 gives 16 pixels and mode 2 gives 32; 1 and the unlisted 7 both give 24. The global
    // keeps the mode as passed, so after 7 it holds 7 although the icons have the size of mode 1.
    for (const Case c : {Case{0, 16}, Case{1, 24}, Case{7, 24}, Case{2, 32}}) {
        w.InitToolBarTherme(w.CmdBars(), c.mode);
        EXPECT_EQ(bar->iconSize(), QSize(c.pixels, c.pixels)) << c.mode;
        EXPECT_EQ(glngShowIconSize, c.mode);
    }
}

TEST_F(FrmMain, UserToolsAndLanguageItemsEndTheToolsMenu)
{
    struct Case
    {
        std::array<QString, 5> tools;
        double lanDebug;
        Ids tail; // the ids after "系统选项"
        QStringList captions;
    };
    using Tools = std::array<QString, 5>;
    // An entry is a path, a bar and a caption. The id follows the slot, not the number of items
    // shown: the third slot gives 1653 even when the first two are empty, and slots one and five
    // give 1651 and 1655. An entry with no bar or no caption adds nothing, one with only a caption
    // still adds an item, and text after a second bar is dropped. The language items 1902 and 1905
    // come last, here with gvarLanDebug at 1.
    const std::vector<Case> cases{
        {Tools{QString(), QString(), QStringLiteral("/opt/a/run|记账助手"), QString(), QString()}, 0, {1653}, {QStringLiteral("记账助手")}},
        {Tools{QStringLiteral("/opt/a/run"), QStringLiteral("/opt/b|"), QStringLiteral("|只有标题"), QString(), QString()},
         0,
         {1653},
         {QStringLiteral("只有标题")}},
        {Tools{QStringLiteral("a|甲"), QString(), QString(), QString(), QStringLiteral("e|戊|多余")},
         1,
         {1651, 1655, 1902, 1905},
         {QStringLiteral("甲"), QStringLiteral("戊"), QStringLiteral("语言翻译"), QStringLiteral("切换为英文")}},
        {Tools{}, 0, {}, {}},
    };
    for (const Case &c : cases) {
        // Both globals must be set before the window is made, since the tools menu is filled at
        // load; each case therefore gets a window of its own.
        gstrExternExe = c.tools;
        gvarLanDebug = c.lanDebug;
        frmMain w;
        const QMenu *tools = topMenu(w, QStringLiteral("工具(&T)"));
        ASSERT_NE(tools, nullptr);
        Ids ids = idsOf(tools);
        // Stops the test before the iterator below would step past the end of a shorter list.
        ASSERT_GE(ids.size(), 5u);
        EXPECT_EQ(Ids(ids.begin() + 5, ids.end()), c.tail);
        QStringList captions;
        // Unlike idsOf, this counts separators as well. Skipping five actions lands on the first
        // added item only because the menu has no separator before it, and one further down would
        // appear as an extra caption.
        for (const QAction *a : tools->actions().mid(5))
            captions << a->text();
        EXPECT_EQ(captions, c.captions);
    }
}

TEST_F(FrmMain, LanguageSwitchCaptionFollowsTheLanguage)
{
    gvarLanDebug = 1;
    frmMain w;
    QAction *item = w.CmdBars()->FindControl(1905);
    ASSERT_NE(item, nullptr);
    // The caption names the language to switch to, not the current one, and changes only in the
    // update pass, hence the refresh after each assignment.
    gvarLanKind = 1;
    refresh(w);
    EXPECT_EQ(item->text(), QStringLiteral("切换为中文"));
    gvarLanKind = 0;
    refresh(w);
    EXPECT_EQ(item->text(), QStringLiteral("切换为英文"));
}

TEST_F(FrmMain, OnlyCommandsThatActAreAvailable)
{
    frmMain w;
    refresh(w);
    struct Case
    {
        int id;
        bool enabled;
    };
    // Without an account set only the window's own commands act; the tools menu itself is open.
    for (const Case c : {Case{57602, true}, Case{57664, true}, Case{59393, true}, Case{57650, true},
                         Case{1025, true}, Case{57603, false}, Case{1023, false}, Case{1065, false},
                         Case{1078, false}, Case{1064, false}, Case{1029, false}, Case{1188, false}}) {
        // Walks all controls instead of using FindControl, because one id can stand in several
        // places: 57664 is in the help menu and on the toolbar, and every copy must have the same
        // state.
        for (const QAction *a : w.CmdBars()->Controls()) {
            if (CommandBars::Id(a) == c.id) {
                EXPECT_EQ(a->isEnabled(), c.enabled) << c.id;
            }
        }
    }
    // An item still works out its state when its menu opens.
    QAction *exit = w.CmdBars()->FindControl(57602);
    // Set wrong by hand, so that the state seen afterwards can only come from the menu's
    // aboutToShow handler.
    exit->setEnabled(false);
    emit CommandBars::Popup(w.CmdBars()->MenuBar()->actions().first())->aboutToShow();
    EXPECT_TRUE(exit->isEnabled());
}

TEST_F(FrmMain, StatusPanelsBeforeAnAccountSet)
{
    gstrTelePhone = QStringLiteral("010-88886666");
    gstrQQ = QStringLiteral("12345");
    gstrUserName.clear();
    frmMain w;
    EXPECT_EQ(w.StatusPanel(1)->text(), QString());
    EXPECT_EQ(w.StatusPanel(2)->text(), QStringLiteral("技术支持电话：010-88886666 QQ:12345"));
    // No keyboard-state words in English before a set fills the panels.
    EXPECT_EQ(w.StatusPanel(3)->text(), QString());
    EXPECT_EQ(w.StatusPanel(4)->text(), QString());
    EXPECT_EQ(w.StatusPanel(5)->text(), QStringLiteral("当前用户："));
    // Panels are numbered from 1 to 5; the numbers just outside that range give null instead of a
    // neighbouring panel.
    EXPECT_EQ(w.StatusPanel(0), nullptr);
    EXPECT_EQ(w.StatusPanel(6), nullptr);
    EXPECT_EQ(w.statusBar()->objectName(), QStringLiteral("sbStatusBar"));
}

TEST_F(FrmMain, CloseAsksAndCancelKeepsTheWindowOpen)
{
    frmMain w;
    w.show();
    // The answer has to be waiting before close() is called, because the question is asked and
    // answered inside that call. Cancel must leave gblnMainClosing false, or the workbench would
    // take the main window to be going and let itself be closed.
    dialogs.answerMessage(ui::vbCancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(gblnMainClosing);
    // An assertion, not an expectation, because last() on an empty list is not allowed.
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ui::ShownDialog &asked = dialogs.shown().last();
    EXPECT_EQ(asked.prompt, QStringLiteral("确定要退出系统吗？"));
    EXPECT_EQ(asked.icon, ui::vbQuestion);
    EXPECT_EQ(asked.buttons, ui::vbOKCancel);
    EXPECT_EQ(asked.title, gstrAppTitle);

    // The exit command goes through the same question.
    dialogs.answerMessage(ui::vbCancel);
    w.CmdBars()->FindControl(57602)->trigger();
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(w.isVisible());

    dialogs.answerMessage(ui::vbOK);
    w.CmdBars()->FindControl(57602)->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(gblnMainClosing);
}

TEST_F(FrmMain, ClosingUnloadsOtherWindowsAndKeepsThePlace)
{
    QRect placed;
    {
        // The inner block ends the first window's life before the second is made, so the second
        // can get the size only from what was saved on closing.
        frmMain w;
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized); // nothing saved yet
        w.setWindowState(Qt::WindowNoState);
        w.show();
        w.setGeometry(120, 90, 700, 500);
        // Read back after setGeometry and before closing, so the comparison uses the size the
        // desktop really gave.
        placed = w.geometry();
        auto *report = new QDialog(&w);
        report->setObjectName(QStringLiteral("frmReport"));
        report->show();
        dialogs.answerMessage(ui::vbOK);
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(report->isVisible());
    }
    frmMain again;
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
    // The place is kept as the whole window, frame included.
    EXPECT_NEAR(again.width(), placed.width(), 8);
    EXPECT_NEAR(again.height(), placed.height(), 8);
}

TEST_F(FrmMain, ProgressValueIsCappedAtHundred)
{
    frmMain w;
    w.show();
    struct Case
    {
        int value;
        int shown;
    };
    w.SetProgressOn(QStringLiteral("正在计算"));
    for (const Case c : {Case{250, 100}, Case{100, 100}, Case{99, 99}, Case{0, 0}}) {
        w.SetProgressValue(c.value);
        EXPECT_EQ(w.ProgressBar()->value(), c.shown) << c.value;
        EXPECT_EQ(w.GetProgressValue(), c.shown) << c.value;
    }
    // The step is added to the current value and the sum is capped too: 80 + 30 would be 110 and
    // gives 100, while 40 + 25 gives 65.
    w.SetProgressValue(80);
    w.SetProgressStep(30);
    EXPECT_EQ(w.GetProgressValue(), 100);
    w.SetProgressValue(40);
    w.SetProgressStep(25);
    EXPECT_EQ(w.GetProgressValue(), 65);
}

TEST_F(FrmMain, ProgressShowsOverTheSecondPanel)
{
    frmMain w;
    w.show();
    EXPECT_FALSE(w.ProgressBar()->isVisible());

    w.statusBar()->hide(); // the user hid the status bar
    // Sets up two leftovers that switching on must undo: a hidden status bar and a value of 30.
    // The bar must come back and the value must start again at 0.
    w.SetProgressValue(30);
    w.SetProgressOn({});
    EXPECT_TRUE(w.statusBar()->isVisible());
    EXPECT_TRUE(w.ProgressBar()->isVisible());
    EXPECT_EQ(w.GetProgressValue(), 0);
    EXPECT_EQ(w.StatusPanel(1)->text(), QString());
    // The progress bar is laid over the second panel, so left edge and width must agree. The
    // window is shown first because the panels get their places from the layout.
    EXPECT_EQ(w.ProgressBar()->geometry().left(), w.StatusPanel(2)->geometry().left());
    EXPECT_EQ(w.ProgressBar()->width(), w.StatusPanel(2)->width());

    // The core reaches the same display.
    Progress::On(QStringLiteral("开始复制数据"));
    Progress::Value(250);
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("开始复制数据"));
    EXPECT_EQ(Progress::GetValue(), 100);
    Progress::Off();
    EXPECT_EQ(w.StatusPanel(1)->text(), QString());
    EXPECT_FALSE(w.ProgressBar()->isVisible());
    // Switching off hides only the progress bar; the status bar stays visible even though it was
    // hidden before the progress began.
    EXPECT_TRUE(w.statusBar()->isVisible());
}

TEST_F(FrmMain, ProgressWithoutWindowDoesNothing)
{
    {
        // Made and destroyed at once, so that the calls below meet the state after a window has
        // gone. The value of 50 is then kept nowhere and reads back as 0.
        frmMain w;
    }
    EXPECT_EQ(frmMain::instance(), nullptr);
    Progress::On(QStringLiteral("x"));
    Progress::Value(50);
    EXPECT_EQ(Progress::GetValue(), 0);
    Progress::Off();
}

TEST_F(FrmMain, StatusBarCommandFlipsIt)
{
    frmMain w;
    w.show();
    QAction *item = w.CmdBars()->FindControl(59393);
    item->trigger();
    EXPECT_FALSE(w.statusBar()->isVisible());
    item->trigger();
    EXPECT_TRUE(w.statusBar()->isVisible());
}

TEST_F(FrmMain, WindowsAreFoundByTheirExactName)
{
    frmMain w;
    EXPECT_EQ(w.GetActiveDoc(), nullptr);
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("frmMain")), &w);

    auto *first = new QDialog(&w);
    first->setObjectName(QStringLiteral("dlgOrder"));
    auto *second = new QDialog(&w);
    second->setObjectName(QStringLiteral("dlgOrder"));
    // With two windows of the same name, the one created first is found. The lookup is
    // case-sensitive, as the next line shows.
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("dlgOrder")), first);
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("dlgorder")), nullptr);
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("frmReport")), nullptr);

    w.UnloadDlg(QStringLiteral("frmReport")); // none open: nothing happens
    w.UnloadDlg(QStringLiteral("dlgOrder"));  // only the first one goes
    // Checked before the deferred deletion runs: a window that has been unloaded but not yet
    // deleted must no longer be found, so the second one answers to the name.
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("dlgOrder")), second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.findChildren<QDialog *>().size(), 1);
}

// A window that refuses every close.
class StubbornDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    // Ignoring the event makes close() return false and leaves the dialog visible.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

TEST_F(FrmMain, AWindowThatRefusesToCloseStays)
{
    frmMain w;
    auto *stubborn = new StubbornDialog(&w);
    stubborn->setObjectName(QStringLiteral("dlgSysSet"));
    stubborn->show();
    w.UnloadDlg(QStringLiteral("dlgSysSet"));
    // Flushes deferred deletions before the checks, so a deletion wrongly requested for the
    // refusing window would take effect here and be noticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("dlgSysSet")), stubborn);
    EXPECT_TRUE(stubborn->isVisible());
}

TEST_F(FrmMain, WorkbenchIsTheActiveDocOnlyWhenCurrent)
{
    frmMain w;
    w.show();
    // A plain widget is enough, because the active document is recognised by its object name and
    // not by its class.
    auto *doc = new QWidget;
    doc->setObjectName(QStringLiteral("frmDocument"));
    QMdiSubWindow *docFrame = w.MdiArea()->addSubWindow(doc);
    docFrame->show();
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("frmOther"));
    QMdiSubWindow *otherFrame = w.MdiArea()->addSubWindow(other);
    otherFrame->show();

    // Needed because the frame shown last may be the active one. GetActiveDoc answers only for the
    // current window, whereas GetActiveFormByName also finds one that is not current.
    w.MdiArea()->setActiveSubWindow(docFrame);
    EXPECT_EQ(w.GetActiveDoc(), doc);
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("frmOther")), other);
    // With the workbench current, commands have somewhere to go.
    refresh(w);
    EXPECT_TRUE(w.CmdBars()->FindControl(1078)->isEnabled());
    EXPECT_TRUE(w.CmdBars()->FindControl(1064)->isEnabled());
    EXPECT_FALSE(w.CmdBars()->FindControl(57603)->isEnabled()); // never available

    w.MdiArea()->setActiveSubWindow(otherFrame);
    EXPECT_EQ(w.GetActiveDoc(), nullptr);
    refresh(w);
    EXPECT_FALSE(w.CmdBars()->FindControl(1064)->isEnabled());

    // Side by side and one above the other share the work area.
    w.CmdBars()->FindControl(57649)->trigger();
    // Side by side, each frame takes the full height and the two widths add up to the width of the
    // work area; after 57651 the roles of width and height are swapped.
    EXPECT_EQ(docFrame->height(), w.MdiArea()->viewport()->height());
    EXPECT_EQ(docFrame->width() + otherFrame->width(), w.MdiArea()->viewport()->width());
    w.CmdBars()->FindControl(57651)->trigger();
    EXPECT_EQ(docFrame->width(), w.MdiArea()->viewport()->width());
    EXPECT_EQ(docFrame->height() + otherFrame->height(), w.MdiArea()->viewport()->height());

    w.UnloadDlg(QStringLiteral("frmOther"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.GetActiveFormByName(QStringLiteral("frmOther")), nullptr);
    // Unloading by the inner widget's name must remove its frame as well, leaving only the
    // workbench's.
    EXPECT_EQ(w.MdiArea()->subWindowList().size(), 1);
}

TEST_F(FrmMain, AboutCommandOpensTheAboutBoxModally)
{
    frmMain w;
    w.show();
    QString seen;
    // Has to be queued before the trigger, which does not return while the modal box is open. The
    // timer fires inside the box's own event loop, notes the names of box and parent, and closes
    // it so the test can go on. If no modal window is up, the text stays empty and the comparison
    // fails.
    QTimer::singleShot(0, [&seen] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen = modal->objectName() + QLatin1Char('/') + modal->parentWidget()->objectName();
            modal->close();
        }
    });
    w.CmdBars()->FindControl(57664)->trigger();
    EXPECT_EQ(seen, QStringLiteral("frmAbout/frmMain"));
}

} // namespace
