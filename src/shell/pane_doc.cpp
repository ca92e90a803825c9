/*
 * Builds a pane filled by a shortcut bar, with one checkable tree behind each business area.
 * Selecting an area shows its tree and hides the others; the bar's overflow button opens a menu
 * that changes the number of expanded lines or selects an area that did not fit. Ticking a tree
 * node passes its state down to its direct children. The area id ties these together: it is the
 * bar's group id, the tree's index and the menu entry's data.
 */
#include "shell/pane_doc.h"

#include "core/error_log.h"
#include "core/progress.h"
#include "platform/ui/shortcut_bar.h"
#include "platform/ui/tree_view.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QVBoxLayout>

#include <cmath>

namespace {

struct Area {
    int id;
    const char16_t *caption;
};

constexpr std::array<Area, 8> kAreas{{{1, u"采购管理"},
                                      {2, u"销售管理"},
                                      {3, u"仓库管理"},
                                      {4, u"帐务系统"},
                                      {5, u"现金银行"},
                                      {6, u"固定资产"},
                                      {7, u"经营分析"},
                                      {8, u"系统维护"}}};
// These share the menu's ids with the areas, so they must stay clear of 1 to 8, and of 0, which
// means nothing was chosen.
constexpr int kMoreLines = 300;
constexpr int kFewerLines = 301;

int execAtMouse(QMenu &menu)
{
    const QAction *chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

// One chooser serves the whole process; replacing it lets a choice be made without showing the
// menu.
std::function<int(QMenu &)> gChooser = execAtMouse;

} // namespace

paneDoc::paneDoc(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("paneDoc"));
    setWindowTitle(QStringLiteral("Form1"));
    wndShortcutBar = new ShortcutBar(this);
    wndShortcutBar->setObjectName(QStringLiteral("wndShortcutBar"));
    for (int i = 0; i < int(treeNavigate.size()); ++i) {
        auto *tree = new TreeView(this);
        tree->setObjectName(QStringLiteral("treeNavigate"));
        tree->SetCheckboxes(true);
        tree->hide();
        // The trees share one handler and one object name, so the captured index tells them apart.
        connect(tree, &TreeView::NodeCheck, this, [this, i](TreeNode *node) { treeNavigate_NodeCheck(i, node); });
        treeNavigate[i] = tree;
    }
    // The bar fills the pane.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wndShortcutBar);
    // Connected before CreateShortcutBar runs, so the selection made there can already reach the
    // handler.
    connect(wndShortcutBar, &ShortcutBar::SelectedChanged, this, &paneDoc::wndShortcutBar_SelectedChanged);
    connect(wndShortcutBar, &ShortcutBar::OverflowMenu, this, &paneDoc::wndShortcutBar_ExpandButtonDown);
    CreateShortcutBar();
}

void paneDoc::SetPopupChooser(std::function<int(QMenu &)> chooser)
{
    gChooser = chooser ? std::move(chooser) : std::function<int(QMenu &)>(execAtMouse);
}

void paneDoc::CreateShortcutBar()
{
    // The area id is also the tree's index, so treeNavigate must reach index 8; tree 0 exists but
    // belongs to no group here.
    for (const Area &a : kAreas)
        wndShortcutBar->AddGroup(a.id, QString::fromUtf16(a.caption), treeNavigate[a.id]);
    wndShortcutBar->SetSelected(2);
    wndShortcutBar->SetExpandedLinesCount(9);
    // The pane takes the colour of the bars around it.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void paneDoc::wndShortcutBar_SelectedChanged(int id)
{
    const ShortcutBar::Group *group = nullptr;
    for (const ShortcutBar::Group &g : wndShortcutBar->Groups()) {
        if (g.Id == id)
            group = &g;
    }
    // An id without a tree is logged and the trees keep their visibility; the caption is empty
    // when no group has that id.
    if (id < 0 || id >= int(treeNavigate.size())) {
        mdlFile::WriteErrLog(this, QStringLiteral("wndShortcutBar_SelectedChanged"), group ? group->Caption : QString(),
                             9, QString());
        return;
    }
    for (int i = 0; i < int(treeNavigate.size()); ++i)
        treeNavigate[i]->setVisible(i == id);
}

QAction *paneDoc::AddPopupControl(QMenu *controls, int type, int id, const QString &caption, bool beginGroup,
                                  const QString &text, int number, const QString &category)
{
    if (!controls)
        return nullptr;
    if (beginGroup)
        controls->addSeparator();
    QAction *control = controls->addAction(caption);
    // The chooser reads this back as the menu's result, so an entry with id 0 would look like a
    // dismissed menu.
    control->setData(id);
    control->setProperty("controlType", type);
    control->setProperty("parameter", text);
    control->setProperty("number", number);
    control->setProperty("category", category);
    return control;
}

void paneDoc::wndShortcutBar_ExpandButtonDown()
{
    QMenu popup(QStringLiteral("Popup"), this);
    const int lines = wndShortcutBar->ExpandedLinesCount();
    // Disabling this entry at 9 lines and the next at 1 keeps the steps of one line below within 1
    // to 9.
    AddPopupControl(&popup, 1, kMoreLines, QStringLiteral("显示更多按钮"), false, QString(), 0, QString())
        ->setEnabled(lines != 9);
    AddPopupControl(&popup, 1, kFewerLines, QStringLiteral("显示更少按钮"), false, QString(), 0, QString())
        ->setEnabled(lines != 1);
    bool first = true;
    const QList<ShortcutBar::Group> &groups = wndShortcutBar->Groups();
    // Groups past the expanded lines are listed: with 6 lines and 8 groups, indexes 6 and 7, which
    // are areas 7 and 8. Only the first gets a separator, setting the areas apart from the two
    // commands.
    for (qsizetype i = lines; i < groups.size(); ++i) {
        AddPopupControl(&popup, 1, groups.at(i).Id, groups.at(i).Caption, first, QString(), 0, QString());
        first = false;
    }
    const int chosen = gChooser(popup);
    if (chosen == 0)
        return;
    if (chosen == kMoreLines)
        wndShortcutBar->SetExpandedLinesCount(lines + 1);
    else if (chosen == kFewerLines)
        wndShortcutBar->SetExpandedLinesCount(lines - 1);
    else
        wndShortcutBar->SetSelected(chosen);
}

void paneDoc::treeNavigate_NodeCheck(int index, TreeNode *node)
{
    if (!node || index < 0 || index >= int(treeNavigate.size()))
        return;
    // Ticked or unticked, the parent is ticked.
    if (TreeNode *parent = node->Parent())
        parent->SetChecked(true);
    treeNavigate[index]->SetSelectedItem(node);
    Progress::On(QStringLiteral("正在生成报表"));
    const bool checked = node->Checked();
    const int children = node->Children();
    int position = 0;
    for (TreeNode *child = node->Child(); child && position < children; child = child->Next()) {
        ++position;
        child->SetChecked(checked);
        // Children that have children of their own are counted but not reported: of four, with the
        // second such a branch, the values are 25, 75 and 100. With no children the loop never
        // runs, so there is no division by zero.
        if (child->Children() == 0)
            Progress::Value(int(std::lround(double(position) / children * 100)));
    }
    Progress::Off();
}
