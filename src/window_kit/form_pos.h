#pragma once
// Window positions, remembered combo-box entries and the interface font size of windows, kept in
// the settings store of core/mdl_reg.h.
//
// Window keys are the form's objectName() (every window names itself after its class, e.g.
// "frmMain") followed by the caller's suffix. Positions and sizes are twips of the MDI child window
// with its frame; of a top-level window, the position is that of its frame (the title bar and
// borders the window manager draws) and the size that of its client area.

#include <QRect>
#include <QString>

class QComboBox;
class QWidget;

namespace mdlReg {

// ---- window positions ----

// Where a top-level window's frame goes on a screen whose available area is `avail` (the screen
// without panels and docks): `frame` is the place wanted for it, with its title bar and borders,
// `titleHeight` the height of its title bar (0 while unknown). The frame is no larger than the area;
// its top, the title bar, lies neither above the area nor below its bottom, and enough of the
// title bar to take hold of lies across it. Windows loaded from a stored or designed place go there.
QRect FrameOnScreen(const QRect &frame, int titleHeight, const QRect &avail);

// Restores a window from its load handler. The values are the position to use when none is
// stored (twips; state 0 normal, 1 minimised, 2 maximised); 0 stands for the window's current
// value. sizeOnly keeps the window where it is. A stored minimised state comes back normal.
// In database mode the caller's flag and values are not used: the row of a window is made at its
// first load, from the window's designed position.
void LoadFormPos(QWidget *form, bool sizeOnly = false, int left = 0, int top = 0, int width = 0,
                 int height = 0, int state = 0);
// The same for one variant of a window, told apart by the suffix.
void LoadFormPosEx(QWidget *form, const QString &suffix, bool sizeOnly = false, int left = 0,
                   int top = 0, int width = 0, int height = 0, int state = 0);
// Stores a window from its unload handler; position and size only while its state is normal.
void SaveFormPos(QWidget *form);
void SaveFormPosEx(QWidget *form, const QString &suffix);
// The table variants of the two above. A width or height below 500 twips comes back as 3000.
void LoadFormPosDB(QWidget *form, const QString &suffix, bool sizeOnly, int left, int top, int width,
                   int height, int state);
void SaveFormPosDB(QWidget *form, const QString &suffix);

// ---- remembered combo-box entries (always in the per-user store) ----

// Stores every entry of the list, each followed by a carriage return.
void SaveComboList(QWidget *form, QComboBox *combo);
// Appends the stored entries to the list (which is not cleared first).
void LoadComboList(QWidget *form, QComboBox *combo);
// Forgets the stored entries.
void ClearComboList(QWidget *form, QComboBox *combo);

// ---- font of windows ----

// Applies the user's interface font size (gstrSysFontSize) to a window's controls: "MiddleSize"
// 11 points, "LargeSize" 13. Labels, check boxes, option and command buttons, frames, grids,
// trees, lists and tab strips take the size; text boxes, drop-down lists, menus, toolbars and the
// window's own font keep theirs. Any other value sets a window shown larger before back to its
// design and leaves a new one as it is. A control handed over on its own takes the size when it
// is a grid, tree, list or tab strip.
void LoadCtrlFont(QWidget *form);

} // namespace mdlReg
