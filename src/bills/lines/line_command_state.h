#pragma once
// Which line commands the current line allows: the consumption return and the deletion of a
// consumption line in the line menu, and the return and delete buttons of the consumption bar
// of the window that adds consumption to a seat. Each answer is the command's enabled state, or
// nothing when the line does not decide it and the command keeps the state it has.

#include <QString>

#include <optional>

class clsMtl;

namespace mdlLineEdit {

// Line menu command `id` for the current line `current` (null: the cursor is on no line) of a
// window with line kind `propType` (1 goods lines), `frontDesk` when it works for a seat.
// 11 "消费退单": on goods lines, enabled for a stored line of a quantity above 0 not returned yet.
// 1062 "删除消费": on the goods lines of a seat, enabled for a line not stored yet.
std::optional<bool> LineCommandEnabled(int id, int propType, bool frontDesk, const clsMtl *current);

// The consumption bar's button `key` of a window opened for command `msgID`, with the cursor
// on `current`: only for adding consumption (1164), "AddLike" (the return) enabled for a stored
// line of a quantity above 0, "Delete" for a line not stored yet.
std::optional<bool> ConsumeButtonEnabled(int msgID, const QString &key, const clsMtl *current);

} // namespace mdlLineEdit
