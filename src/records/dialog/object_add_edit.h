#pragma once
// The one entry point through which every window adds, copies, edits or approves a record of a
// defined record type: the right test, the selected record, the modal record dialog and the
// operation-log row after a save.

#include "shell/nav_registry.h"

namespace mdlDoc {

// The operation whose right a mode needs: a copy (8) needs the add right (2), an edit (3) the
// open right (1); every other mode the operation of its own number.
int OperationTested(int operType);

// The command whose rights guard the record type: `msgID` when above 0, else the type's
// DBTblList.MsgID, else 1133 (the general record command). A right test is never skipped.
int ObjectPermID(int gridType, int msgID);

// Opens the record dialog on `args` modally and gives its result (1 saved, 2 closed without
// saving), or 0 when it was not shown: the right refused (after its message), no record selected
// for a mode other than add, or a child asked for under a row that is itself a child. A save is
// logged: "增加" for an add or a copy, "修改" otherwise.
int ObjectAddEdit(const mdlNav::ObjectAddArgs &args);

} // namespace mdlDoc
