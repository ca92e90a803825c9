#pragma once
// The colour and size groups of the open account set, held in memory while it is open: every
// group of a kind ("Color" or "Size") with its members, and the drop-down list text of the groups.
// Loaded when an account set opens; colours, sizes and groups edited meanwhile show at the next
// opening.

#include "fields/sys_combo_lists.h"
#include "platform/sys/ordered_dict.h"

#include <QString>

class DbTool;

namespace mdlJxc {

// Members of one group, keyed by the member's ID followed by "K" (Key the same text, Code and
// name the member's), in the members' OrderNo order.
using FZMemberDic = vb::OrderedDict<clsCalcParm>;
// Groups keyed by the group's ID followed by "K", in the groups' OrderNo order.
using FZGroupDic = vb::OrderedDict<FZMemberDic>;

// Each routine reads on the connection it is given; the overloads without one read the open
// account set (gDbData), and without it find no groups.

// Every group of kind `kind` (tables "FZ_" + kind + "Group", "FZ_" + kind, "FZ_" + kind + "Rel")
// into `groups`, and the list text "#ID;Name|#ID;Name" of the groups into `list` ("" without
// groups). A failure is logged and ends the load with what was read before.
void InitFZGroupDic(DbTool &db, const QString &kind, FZGroupDic &groups, QString &list);
void InitFZGroupDic(const QString &kind, FZGroupDic &groups, QString &list);
// The members of group `groupID` of kind `kind` into `members`; membership rows whose member is
// gone are left out.
void InitColorSizeDicChild(DbTool &db, const QString &kind, int groupID, FZMemberDic &members);
void InitColorSizeDicChild(const QString &kind, int groupID, FZMemberDic &members);

// Loads the colour and the size groups into the globals below, the list texts led by the entry
// "#0;无颜色组设置|" ("#0;无尺寸组设置|") when there are groups.
void LoadFZGroups(DbTool &db);
void LoadFZGroups();

} // namespace mdlJxc

extern mdlJxc::FZGroupDic gdicColorGroup;
extern mdlJxc::FZGroupDic gdicSizeGroupDic;
extern QString gstrColorGroupList;
extern QString gstrSizeGroupList;
