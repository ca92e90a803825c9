#pragma once
// What the bill editor's commands say in more than one of its sources.

#include <QString>

namespace BillEditorTexts {

// The refusal of a line command on a bill that takes no changes.
inline QString LockedBill()
{
    return QStringLiteral("已经审核或者执行的单据,不能再做增加删除操作!");
}

} // namespace BillEditorTexts
