#pragma once
// Behaviour that many windows share for their controls: combo boxes that remember recent entries,
// clearing a form's inputs, cut/copy/paste on the focused control, the remembered sizes of
// resizable panels (kept in table RegPostion of the system database next to the window
// positions), and two helpers of the workbench's icon lists. No state of their own; user-interface
// thread only; none of them raises an error to the caller.
//
// Text boxes are QLineEdit and QPlainTextEdit, rich text boxes QTextEdit, date pickers
// QDateTimeEdit (QDateEdit, QTimeEdit), resizable panels QSplitter, icon lists QListView. Controls
// of other kinds are left alone.

#include <QString>

class QComboBox;
class QListView;
class QSplitter;
class QWidget;

namespace mdlMachine {

// Keeps a combo box's list as a recent-entries list, newest first: the index of an entry equal to
// the text in any letter case (the list unchanged), otherwise the text is inserted at the top
// (index 0) and the entry at index 8 is dropped, so a list filled only this way holds at most 8.
// -1 for no combo box.
int AddToComboBoxList(QComboBox *combo, const QString &text);

// Empties every text box of the form and sets every date picker to now; everything else keeps
// its contents.
void ClearFormInput(QWidget *form);

// Cut: on a text box that is not read-only, the selected text goes to the clipboard and leaves
// the box. On a grid, or its open cell editor, FlexGrid::CutCell.
void EditCut(QWidget *control);
// Paste: on a text box that is not read-only, the clipboard's plain text replaces the selection.
// On a grid, or its open cell editor, FlexGrid::PasteCell: an entry like a typed one.
void EditPaste(QWidget *control);

} // namespace mdlMachine

namespace mdlControl {

// Copy: the selected text of a text box goes to the clipboard (read-only boxes too). On a grid,
// or its open cell editor, FlexGrid::CopyCell.
void EditCopy(QWidget *control);

// Layout sizes of a panel: kind 4 a row height (kept in column Height), 5 (or any other kind) a
// column width (kept in Width); `index` is the splitter pane. Sizes are in pixels.

// Restores the pane from the row `key` of RegPostion in gDbSys: open (state 1) at the stored size,
// otherwise collapsed to 0. Without a row the pane keeps its size and state becomes 1. `state`
// receives the stored state so the window can show its collapse switch. A failure (no system
// database, a stored value that is not a number, no such pane) is logged and leaves the layout as
// it is.
void RegLoadSaveElasticPos(const QString &key, QSplitter *layout, int kind, int index, int &state);
// Stores the pane's state and, when it is at least 21 pixels (open), its size; the row is made
// when missing. A collapsed pane keeps the size it was last stored open with.
void RegSaveElasticPos(const QString &key, QSplitter *layout, int kind, int index, int state);

// The workbench's icon lists: icons stay in place unless `dragIcons` is true.
void SetFormProp(QListView *list, bool dragIcons);
// Over an icon the list shows the hand pointer, elsewhere the default one; x and y are the mouse
// position in the list's viewport (button and shift state are not used).
void SetListHandCursor(QListView *list, int button, int shift, int x, int y);

} // namespace mdlControl
