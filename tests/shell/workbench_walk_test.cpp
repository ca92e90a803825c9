// What each edition really shows on a fresh account set, with the windows registered as the
// program registers them: every icon row of every page the edition's workbench offers, every
// report of those pages and every reminder is drawn, usable, and opens something when clicked,
// without an error box or an error-log line; every enabled menu and toolbar item does the same.
// One line per edition tells how many entries were drawn and opened.

#include "program_fixture.h"

#include "app/program_registration.h"
#include "core/account_sets.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/sys/feedback.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/command_bars.h"
#include "shell/frm_document.h"
#include "shell/frm_main.h"
#include "shell/icon_list.h"
#include "shell/nav_registry.h"
#include "shell/shell_globals.h"
#include "shell/workbench_lists.h"
#include "testkit/testkit.h"
#include "users/users_globals.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Menu and toolbar items that are not clicked, or that need not open anything.
struct MenuException
{
    int id;
    bool run; // clicked, and then only required to raise no error
    const char *reason;
};
constexpr MenuException kMenuExceptions[]{
    {57601, false, "closes the open account set and shows the chooser"},
    {57602, false, "ends the program"},
    {57665, false, "ends the program"},
    {1188, false, "closes the account set, compacts it and opens it again"},
    {57634, true, "copies from the focused control"},
    {57635, true, "cuts from the focused control"},
    {57637, true, "pastes into the focused control"},
    {1064, true, "selects all of the focused control"},
    {1041, true, "moves the current group up"},
    {1042, true, "moves the current group down"},
    {1066, true, "goes to a bookmark of the working grid"},
    {1067, true, "goes to a bookmark of the working grid"},
    {1068, true, "clears the bookmarks of the working grid"},
    {1069, true, "sets a bookmark in the working grid"},
    {1097, true, "changes the toolbar's icon size"},
    {1100, true, "changes the toolbar's icon size"},
    {1103, true, "changes the toolbar's icon size"},
    {59393, true, "shows or hides the status bar"},
    {57649, true, "arranges the child windows"},
    {57650, true, "arranges the child windows"},
    {57651, true, "arranges the child windows"},
    {1905, true, "switches the interface language"},
    {1142, true, "shows the hidden columns of the working grid"},
    {1158, true, "shows the hidden properties of the working window"},
};

const MenuException *menuException(int id)
{
    for (const MenuException &e : kMenuExceptions) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

// One entry the workbench should show: an icon row, a report row or a reminder.
struct Seeded
{
    QString what; // "page 8 icon 1303K", "page 121 report 2146", "reminder 1"
    std::function<bool()> drawn;
    std::function<void()> click;
};

class WorkbenchWalk : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        glngShowHideRpt = 0;
    }

    // Clicks one entry the way the user does and tells what came of it: "" when something opened
    // without an error, otherwise why not. `mustOpen` false: only errors count.
    QString trigger(frmMain &main, const std::function<void()> &click, bool mustOpen = true);
};

QString WorkbenchWalk::trigger(frmMain &main, const std::function<void()> &click, bool mustOpen)
{
    const QSet<QWidget *> before = openWindows(main);
    const qsizetype shownBefore = dialogs.shown().size();
    const qsizetype logBefore = home.log().size();
    ModalCloser closer;
    closer.start();
    click();
    QCoreApplication::processEvents();
    closer.stop();

    const QSet<QWidget *> opened = openWindows(main) - before;
    QString why;
    for (qsizetype i = shownBefore; i < dialogs.shown().size(); ++i) {
        const ui::ShownDialog &box = dialogs.shown().at(i);
        if (box.kind == ui::DialogKind::Message
            && (box.icon == ui::vbCritical || box.prompt.contains(QStringLiteral("错误"))
                || box.prompt == QStringLiteral("系统无相关设置配置，请检查系统文件或者重新配置！")))
            why += QStringLiteral(" error box: ") + box.prompt;
    }
    if (home.log().size() > logBefore)
        why += QStringLiteral(" error log: ") + home.log().mid(logBefore).trimmed();
    if (mustOpen && why.isEmpty() && opened.isEmpty() && closer.closed() == 0 && dialogs.shown().size() == shownBefore)
        why = QStringLiteral(" nothing opened");
    closeAll(opened);
    return why;
}

QListWidgetItem *itemWithKey(const QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toString() == key)
            return list->item(i);
    }
    return nullptr;
}

bool usable(const QListWidgetItem *item)
{
    return item && (item->flags() & Qt::ItemIsEnabled) && !item->icon().isNull() && !item->text().isEmpty();
}

// The distinct keys of a page's rows in an icon table; the workbench leaves out 1703 and 1704
// where 1703 stands.
QStringList seededKeys(const QString &table, int page)
{
    QStringList keys;
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT Key FROM ") + table + QStringLiteral(" WHERE CurPage = ? ORDER BY No"),
                                          {page});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("Key"));
        if (!keys.contains(key))
            keys << key;
    }
    if (table == QLatin1String("ListViewPos") && keys.contains(QStringLiteral("1703K")))
        keys.removeIf([](const QString &key) { return key == QLatin1String("1703K") || key == QLatin1String("1704K"); });
    return keys;
}

QList<int> seededReports(int page)
{
    QList<int> ids;
    const auto rs = gDbSys->OpenRecordset(
        QStringLiteral("SELECT ID FROM AnlyList WHERE ParentID = ? AND IsHide <> 1 ORDER BY OrderNo"), {mdlSystem::ReportGroup(page)});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        ids << int(rs->Number(QStringLiteral("ID")));
    return ids;
}

int seededReminders()
{
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM SysInitInfo WHERE IsTip = 1 AND TypeID = ?"),
                                          {glngSoftID});
    return rs && !rs->IsEOF() ? std::min(6, rs->Field(0).toInt()) : 0;
}

void press(QWidget *label)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

TEST_P(WorkbenchWalk, EveryDrawnEntryOpensAndEverySeededOneIsDrawn)
{
    std::optional<testkit::EditionRun> run;
    if (edition() != 14) {
        run.emplace(edition());
        ASSERT_TRUE(run->ok()) << edition();
    }
    RegisterProgramWindows();
    frmMain main;
    main.OpenFile();
    ASSERT_TRUE(main.mblnLoggedIn);
    ASSERT_EQ(home.log(), QString());
    QPointer<frmDocument> doc = qobject_cast<frmDocument *>(main.GetActiveDoc());
    ASSERT_TRUE(doc);
    // The workbench on page tab `tab`, current in the work area; a command that closed it (a
    // restore closes the account set first) leaves the set to be opened again, as the user would.
    const auto workbenchOn = [&](int tab) -> frmDocument * {
        if (!doc) {
            main.OpenFile();
            doc = qobject_cast<frmDocument *>(main.GetActiveDoc());
            if (!doc)
                return nullptr;
        }
        for (QMdiSubWindow *w : main.MdiArea()->subWindowList()) {
            if (w->widget() == doc)
                main.MdiArea()->setActiveSubWindow(w);
        }
        if (tab >= 0)
            doc->TabMain->setCurrentIndex(tab);
        return doc;
    };

    QStringList failures;
    int seeded = 0, drawn = 0, opened = 0;
    const auto walkOne = [&](const QString &what, bool isDrawn, const std::function<void()> &click) {
        ++seeded;
        if (!isDrawn) {
            failures << what + QStringLiteral(": not drawn");
            return;
        }
        ++drawn;
        const QString why = trigger(main, click);
        if (why.isEmpty())
            ++opened;
        else
            failures << what + QLatin1Char(':') + why;
    };

    const int tabs = doc->TabMain->count();
    for (int tab = 0; tab < tabs; ++tab) {
        ASSERT_TRUE(workbenchOn(tab));
        const int page = doc->CurPage();
        ASSERT_EQ(page, doc->PageOfTab(tab));
        const QString pageText = QStringLiteral("page ") + QString::number(page);
        for (const bool related : {false, true}) {
            for (const QString &key : seededKeys(related ? QStringLiteral("ListRelViewPos") : QStringLiteral("ListViewPos"), page)) {
                frmDocument *now = workbenchOn(tab);
                ASSERT_TRUE(now);
                IconList *list = related ? now->lstRelFunc : now->lstNav;
                QListWidgetItem *item = itemWithKey(list, key);
                walkOne(pageText + (related ? QStringLiteral(" related icon ") : QStringLiteral(" icon ")) + key, usable(item),
                        [list, item] { emit list->itemClicked(item); });
            }
        }
        for (const int report : seededReports(page)) {
            frmDocument *now = workbenchOn(tab);
            ASSERT_TRUE(now);
            QListWidgetItem *item = itemWithKey(now->lstRpt, QString::number(report) + QLatin1Char('K'));
            walkOne(pageText + QStringLiteral(" report ") + QString::number(report),
                    item && (item->flags() & Qt::ItemIsEnabled) && !item->text().isEmpty(),
                    [now, item] { emit now->lstRpt->itemClicked(item); });
        }
    }
    const int reminders = seededReminders();
    for (int i = 0; i < reminders; ++i) {
        ASSERT_TRUE(workbenchOn(-1));
        QLabel *label = doc->lblTip[size_t(i)];
        walkOne(QStringLiteral("reminder ") + QString::number(i), label->isVisibleTo(doc->FrameTip) && !label->text().isEmpty(),
                [label] { press(label); });
    }

    // The menus and toolbars, with the workbench current as the user has it.
    int menuItems = 0, menuRun = 0;
    ASSERT_TRUE(workbenchOn(-1));
    main.CmdBars()->UpdateControls();
    for (QAction *control : main.CmdBars()->Controls()) {
        if (!control->isEnabled() || CommandBars::Popup(control))
            continue;
        const int id = CommandBars::Id(control);
        ++menuItems;
        const MenuException *exception = menuException(id);
        if (exception && !exception->run)
            continue;
        const QString why = trigger(main, [control] { control->trigger(); }, !exception);
        if (why.isEmpty())
            ++menuRun;
        else
            failures << QStringLiteral("menu ") + QString::number(id) + QLatin1Char(' ') + control->text() + QLatin1Char(':') + why;
        ASSERT_TRUE(workbenchOn(-1));
        main.CmdBars()->UpdateControls();
    }

    std::cout << "edition " << edition() << " workbench: drawn " << drawn << " of " << seeded << " seeded, opened " << opened
              << " of " << drawn << '\n';
    std::cout << "edition " << edition() << " menus: ran " << menuRun << " of " << menuItems << " enabled items\n";
    for (const QString &failure : failures)
        ADD_FAILURE() << "edition " << edition() << ' ' << failure.toStdString();
    // Every edition draws something on its workbench.
    EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, WorkbenchWalk,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(14, 21, 22, 24, 89, 95)),
                         ProgramTest::EngineAndEdition);

} // namespace
