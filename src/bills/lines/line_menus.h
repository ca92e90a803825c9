#pragma once
// The pop-up menus of a bill's line grids, as data: which menu kind a right click opens and the
// items (caption, command id, whether a separator comes first) of each kind. The window builds
// the QMenu from them and sends the chosen id to its command handler.

#include <QList>
#include <QString>

class clsMtl;
class DbTool;

namespace mdlLineEdit {

struct PopupItem
{
    QString caption;
    int id = 0;
    bool group = false;   // a separator line before the item
    bool enabled = true;

    bool operator==(const PopupItem &o) const
    {
        return caption == o.caption && id == o.id && group == o.group && enabled == o.enabled;
    }
};

// The menu kind of a right click on the line grid: 7 in the hospitality windows (commands 1162,
// 1163, 1167, 1168), otherwise by the line grid kind.
int LineMenuKind(int msgID, int childGridType);
// The built-in line grid kind whose menus a line layout takes: its BaseGridType in GridList, or
// the layout itself when that is 0 or the layout is not listed.
int LineGridBaseKind(DbTool &sys, int childGridType);
// The menu kind of the detail grid: 8 for the scanned-code list (grid kind 90), else 10.
int DetailMenuKind(int detailGridType);

// The items of menu kind `kind`. `propType` is the window's line kind (1 goods lines),
// `softFlag` the edition switch (the BOM item shows only in edition 0); `current` the line under
// the cursor for kind 6 (null above the first data row: then no menu at all).
QList<PopupItem> PopupMenuItems(int kind, int propType, int orderType, int softFlag, const clsMtl *current = nullptr,
                                bool hasCurrentRow = true);

} // namespace mdlLineEdit
