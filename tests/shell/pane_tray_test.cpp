// The navigation pane with its shortcut bar and trees, and the tray icon.

#include "shell_fixture.h"

#include "core/progress.h"
#include "platform/ui/shortcut_bar.h"
#include "platform/ui/tree_view.h"
#include "shell/pane_doc.h"
#include "shell/systray_icon.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace {

using NavigationPane = ShellTest;

TEST_F(NavigationPane, EightAreasWithSalesSelectedShowOneTree)
{
    paneDoc pane;
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Form1"));
    const QList<ShortcutBar::Group> &groups = pane.wndShortcutBar->Groups();
    ASSERT_EQ(groups.size(), 8);
    const char16_t *captions[] = {u"采购管理", u"销售管理", u"仓库管理", u"帐务系统",
                                  u"现金银行", u"固定资产", u"经营分析", u"系统维护"};
    // Group IDs start at 1 and are also the index of the tree, so the first group, ID 1, has
    // treeNavigate[1]. Tree 0 belongs to no group.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(groups.at(i).Id, i + 1);
        EXPECT_EQ(groups.at(i).Caption, QString::fromUtf16(captions[i]));
        EXPECT_EQ(groups.at(i).Client, pane.treeNavigate[i + 1]);
    }
    EXPECT_EQ(pane.wndShortcutBar->Selected(), 2);
    EXPECT_EQ(pane.wndShortcutBar->ExpandedLinesCount(), 9);
    // isVisibleTo is used because the pane itself is never shown, and isVisible would then be
    // false for every tree.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pane.treeNavigate[i]->isVisibleTo(&pane), i == 2) << i;
    pane.wndShortcutBar->SetSelected(7);
    EXPECT_TRUE(pane.treeNavigate[7]->isVisibleTo(&pane));
    EXPECT_FALSE(pane.treeNavigate[2]->isVisibleTo(&pane));
}

TEST_F(NavigationPane, TheOverflowMenuShowsMoreOrFewerLinesAndTheHiddenGroups)
{
    paneDoc pane;
    // Filled anew each time the menu opens; a separator is noted as -1.
    std::vector<std::pair<int, bool>> offered; // id, enabled
    // The ID that the chooser returns as the user's pick. The lambda holds it by reference, so
    // changing it here steers the next opening of the menu.
    int answer = 301;
    // Takes the place of showing the menu, which would wait for a click.
    paneDoc::SetPopupChooser([&](QMenu &menu) {
        offered.clear();
        for (const QAction *a : menu.actions())
            offered.emplace_back(a->isSeparator() ? -1 : a->data().toInt(), a->isEnabled());
        return answer;
    });
    pane.wndShortcutBar_ExpandButtonDown();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_FALSE(offered[0].second); // nine lines: no more
    EXPECT_TRUE(offered[1].second);
    EXPECT_EQ(pane.wndShortcutBar->ExpandedLinesCount(), 8);

    // With six lines for eight groups, 7 and 8 are hidden, so the menu lists them after a
    // separator. Picking 8 selects that group and brings up its tree.
    pane.wndShortcutBar->SetExpandedLinesCount(6);
    answer = 8;
    pane.wndShortcutBar_ExpandButtonDown();
    const std::vector<std::pair<int, bool>> expected{{300, true}, {301, true}, {-1, true}, {7, true}, {8, true}};
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(pane.wndShortcutBar->Selected(), 8);
    EXPECT_TRUE(pane.treeNavigate[8]->isVisibleTo(&pane));

    pane.wndShortcutBar->SetExpandedLinesCount(1);
    // 0 matches no entry, so nothing may change.
    answer = 0;
    pane.wndShortcutBar_ExpandButtonDown();
    EXPECT_FALSE(offered[1].second); // one line: no fewer
    EXPECT_EQ(pane.wndShortcutBar->ExpandedLinesCount(), 1);
    // The chooser is static and refers to local variables of this test, so it must be taken out
    // before they go.
    paneDoc::SetPopupChooser({});
}

// Records the start and end of the progress display and the values between them; steps are
// ignored.
struct ProgressLog : Progress::Display {
    void SetProgressOn(const QString &text) override { events.push_back(text); }
    void SetProgressValue(int value) override { values.push_back(value); }
    void SetProgressStep(int) override {}
    int GetProgressValue() const override { return 0; }
    void SetProgressOff(const QString &) override { events.push_back(QStringLiteral("off")); }
    std::vector<QString> events;
    std::vector<int> values;
};

TEST_F(NavigationPane, ATickPassesToTheChildrenAndTicksTheParent)
{
    paneDoc pane;
    // R has the children A, B and C, and B has the child B1, so the tree shows both a leaf and a
    // branch below the ticked node.
    TreeView &tree = *pane.treeNavigate[3];
    tree.Add(nullptr, TreeView::tvwLast, QStringLiteral("R"), QStringLiteral("报表"));
    tree.Add(QStringLiteral("R"), TreeView::tvwChild, QStringLiteral("A"), QStringLiteral("甲"));
    tree.Add(QStringLiteral("R"), TreeView::tvwChild, QStringLiteral("B"), QStringLiteral("乙"));
    tree.Add(QStringLiteral("R"), TreeView::tvwChild, QStringLiteral("C"), QStringLiteral("丙"));
    tree.Add(QStringLiteral("B"), TreeView::tvwChild, QStringLiteral("B1"), QStringLiteral("乙一"));
    ProgressLog log;
    Progress::Register(&log);

    TreeNode *root = tree.Node(QStringLiteral("R"));
    root->SetChecked(true);
    pane.treeNavigate_NodeCheck(3, root);
    for (const char *key : {"A", "B", "C"})
        EXPECT_TRUE(tree.Node(QString::fromLatin1(key))->Checked()) << key;
    // A tick goes down one level only, so the grandchild stays as it was.
    EXPECT_FALSE(tree.Node(QStringLiteral("B1"))->Checked());
    EXPECT_EQ(tree.SelectedItem(), root);
    EXPECT_EQ(log.events, (std::vector<QString>{QStringLiteral("正在生成报表"), QStringLiteral("off")}));
    // Only children without children of their own move the bar.
    EXPECT_EQ(log.values, (std::vector<int>{33, 100}));

    // Unticking a child still ticks its parent.
    root->SetChecked(false);
    TreeNode *c = tree.Node(QStringLiteral("C"));
    // The handler ticks the parent whatever the state of the child, so the root cleared just
    // before is ticked again.
    c->SetChecked(false);
    pane.treeNavigate_NodeCheck(3, c);
    EXPECT_TRUE(root->Checked());
    // The log is a local object, so it must not stay registered after the test.
    Progress::Unregister(&log);
}

// The notification area as the tests see it: every call with its flags.
struct NotifyLog {
    struct Call {
        int message;
        int flags;
        QString tip;
    };
    std::vector<Call> calls;
    // When false, the call is refused with error 1400, the number that NotifyError must pass on.
    bool accept = true;
    CSystrayIcon::NotifyCall fn()
    {
        // The function refers to this log, so the log has to outlive the icon. The tests declare
        // it first for that reason.
        return [this](int message, const NotifyIconData &d, int &error) {
            calls.push_back({message, d.uFlags, d.szTip});
            error = accept ? 0 : 1400;
            return accept;
        };
    }
};

TEST(TrayIcon, ShowsOnceTakesLongTipsShortAndUpdatesOnlyWhenShown)
{
    NotifyLog log;
    // Held by pointer so that the test can destroy the icon and still read the log.
    auto icon = std::make_unique<CSystrayIcon>();
    icon->SetNotifyCall(log.fn());
    // Hiding an icon that is not shown reports false and sends nothing.
    EXPECT_FALSE(icon->HideIcon());
    EXPECT_TRUE(log.calls.empty());

    const QString tip = QString(70, QLatin1Char('x'));
    EXPECT_EQ(icon->Initialize(nullptr, QIcon(), tip, 0x401), 0);
    // Of the 70 characters given, the first 63 are kept.
    EXPECT_EQ(icon->TipText(), QString(63, QLatin1Char('x')));
    EXPECT_EQ(icon->Data().cbSize, 88);
    // 7 is the sum of the flags for message (1), icon (2) and tip (4).
    EXPECT_EQ(icon->Data().uFlags, 7);

    // A change while hidden is sent by the next ShowIcon.
    icon->SetTipText(QStringLiteral("库存提醒"));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(icon->ShowIcon());
    // The second call finds the icon already shown, returns false and sends nothing, hence the
    // single entry in the log.
    EXPECT_FALSE(icon->ShowIcon());
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].message, CSystrayIcon::NIM_ADD);
    EXPECT_EQ(log.calls[0].tip, QStringLiteral("库存提醒"));
    EXPECT_TRUE(icon->Visible());

    icon->SetTipText(QStringLiteral("新提醒"));
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[1].message, CSystrayIcon::NIM_MODIFY);
    // A change while shown sends only the flag of the changed part; the stored flags are back at
    // the full 7 afterwards.
    EXPECT_EQ(log.calls[1].flags, CSystrayIcon::NIF_TIP);
    EXPECT_EQ(icon->Data().uFlags, 7);

    // Without update-on-change a change waits for Update.
    icon->SetUpdateOnChange(false);
    icon->SetCallbackMessage(0x402);
    EXPECT_EQ(log.calls.size(), 2u);
    EXPECT_TRUE(icon->Update());
    // Update sends all parts, as it does not single out which one changed.
    EXPECT_EQ(log.calls.back().flags, 7);

    // The icon goes with its instance.
    icon.reset();
    // The destructor removes an icon that is still shown, and the log is alive to record it.
    EXPECT_EQ(log.calls.back().message, CSystrayIcon::NIM_DELETE);
}

TEST(TrayIcon, ARefusalIsReportedAndChangesNothing)
{
    NotifyLog log;
    log.accept = false;
    CSystrayIcon icon;
    icon.SetNotifyCall(log.fn());
    icon.Initialize(nullptr, QIcon(), QStringLiteral("提示"), 0x401);
    std::vector<int> errors;
    // Connected before ShowIcon, because the error is signalled during that call.
    QObject::connect(&icon, &CSystrayIcon::NotifyError, [&](int e) { errors.push_back(e); });
    EXPECT_FALSE(icon.ShowIcon());
    EXPECT_FALSE(icon.Visible());
    EXPECT_EQ(errors, std::vector<int>{1400});
    // The desktop's own area: where there is none, the icon is quietly not shown.
    icon.SetNotifyCall({});
    // With no function set the icon uses the real notification area, so the expected result
    // depends on the desktop the test runs on.
    EXPECT_EQ(icon.ShowIcon(), QSystemTrayIcon::isSystemTrayAvailable());
    // Takes away the icon that may really have appeared on the desktop.
    icon.SetVisible(false);
    EXPECT_FALSE(icon.Visible());
}

} // namespace
