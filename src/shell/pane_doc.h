#pragma once
// A navigation pane for a docking pane of the main window: a shortcut bar with the eight business
// areas and, above it, nine navigation trees with check boxes, of which the selected area shows
// its own. Nothing in the program opens it yet; the navigation users see is the workbench.

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QMenu;
class ShortcutBar;
class TreeNode;
class TreeView;

class paneDoc : public QWidget
{
    Q_OBJECT
public:
    explicit paneDoc(QWidget *parent = nullptr);

    // Builds the shortcut bar: the eight groups, group 2 selected, nine lines, the pictures.
    void CreateShortcutBar();
    // The command entry every working window offers; the pane acts on none.
    void WinCmdMsg(int /*id*/, int = 0, int = 0) {}
    // One entry of a pop-up: a button with `id` and `caption`, starting a section when asked,
    // carrying a text, a number and a category.
    static QAction *AddPopupControl(QMenu *controls, int type, int id, const QString &caption, bool beginGroup,
                                    const QString &text, int number, const QString &category);

    // How a pop-up is shown: the chosen entry's id, 0 for none. By default at the mouse; tests
    // choose for the user. An empty one restores the default.
    static void SetPopupChooser(std::function<int(QMenu &)> chooser);

    ShortcutBar *wndShortcutBar = nullptr;
    std::array<TreeView *, 9> treeNavigate{};

public slots:
    void wndShortcutBar_SelectedChanged(int id);
    // The overflow button's menu: more or fewer lines, or one of the groups not shown as a line.
    void wndShortcutBar_ExpandButtonDown();
    // A node ticked or unticked: its parent is ticked, its children take its tick.
    void treeNavigate_NodeCheck(int index, TreeNode *node);
};
