#pragma once
// Small services of the main window and the working windows: opening an address through the
// desktop, storing a file in a binary field, the icon size of the standard toolbar, the toolbar
// pictures of the working windows, the companion tool program and the user tools.

#include <QString>

class CommandBars;
class QToolBar;
class Recordset;

namespace mdlSystem {

// Opens a web or "mailto:" address, a file or a folder with the desktop's handler. `address` is
// trimmed in place first. No address, or a desktop without a program for it, is said with the
// address to use by hand; an exception goes to the error log.
void GoWebURL(QString &address);

// Fills the binary field `field` of the current row of `rs` with the bytes of the file `path`.
// An empty or missing file leaves the field alone and says so (path + " 无 内 容 或 不 存 在 !").
// True when the routine ran to its end, false after an error (logged). The row is not saved.
bool SavePicToField(Recordset &rs, const QString &field, const QString &path);

// Icon size of the standard toolbar (the second bar): 0 = 16, 1 = 24, 2 = 32 pixels, another
// code keeps the size. The code becomes glngShowIconSize and the setting "ShowIconSize"; the bars
// are laid out again.
void SetToolBarIconSize(CommandBars *commandBars, int sizeCode);

// The asset list (grid kind 5076) gets the button "ZCJT" ("资产计提") in place of its first one;
// any other kind leaves the toolbar alone.
void InitZCJTButtons(int gridKind, QToolBar *toolbar);

// Gives every button of a working window's toolbar the shared picture named by its key (the
// action's objectName); separators and buttons without key or picture keep theirs. Then the
// toolbar's captions go to the interface-caption store.
void InitDlgIcons(QToolBar *toolbar);

// Starts the companion tool "QxTool.exe" of the program folder with the argument of command `id`
// (1104 "1", 1027 "2", 1030 "3", 1028 "4", 1160 "5"; another id starts nothing). When the tool is
// missing: "文件[" + path + "]丢失，请重装或者修复后再运行！".
void RunTool(int id);

// User tool `id` (1651 to 1655): opens the program or file of the first "|"-field of entry
// id − 1651 of gstrExternExe; an empty entry does nothing.
void OpenLinkItem(int id);

// The message for a program or tool file that is missing.
QString MissingFileText(const QString &path);

} // namespace mdlSystem
