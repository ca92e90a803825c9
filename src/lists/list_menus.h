#pragma once
// The right-click menus of the list window as data: for each menu kind the items, their command
// ids, separators and the one sub-menu "检查数据", after the visibility rule of the window's mode
// (browse and approval lists can run only a few items; the property-pane switch needs the pane).
// Items a rule holds back stay in the menu, greyed.

#include <QString>
#include <vector>

namespace mdlList {

struct MenuItem
{
    QString Caption;
    int ID = 0;
    bool BeginGroup = false;
    bool Enabled = true; // false: shown greyed, as the window's mode does not run it
    std::vector<MenuItem> Sub;
};

// What the menus depend on.
struct MenuState
{
    int SoftID = 0;
    int ShowTree = 0;
    int GridType = 0;
    QString TableName;
    bool HasFilePath = false; // the main grid has a "FilePath" column after its first
    int PropGridType = 0;     // grid kind of the current property tab
    int Edition = 14;
    int BrowState = 0;
    int AuthState = 0;
    bool ShowProp = true;
};

// Menu kinds: 0 group menu, 11 group choice, 1 main grid, 5 picker, 2 property grid, 9 second
// property grid, 10 picture grid, 7 attachment list, 6 property tabs, 8 navigation tree.
std::vector<MenuItem> PopupItems(int kind, const MenuState &state);

// Whether the mode runs item `id` (the rule applied to every item).
bool ItemEnabled(int id, const MenuState &state);

} // namespace mdlList
