/*
 * Answers from a line's stored state, return flag and quantity whether a command may run. An empty
 * optional means no decision, so callers must keep it apart from a plain false.
 */
#include "bills/lines/line_command_state.h"

#include "bills/model/cls_mtl.h"

namespace mdlLineEdit {

std::optional<bool> LineCommandEnabled(int id, int propType, bool frontDesk, const clsMtl *current)
{
    // Has to precede the switch, since the cases for 11 and 1062 read the line through the
    // pointer.
    if (propType != 1 || !current)
        return std::nullopt;
    switch (id) {
    case 11:
        // A stored line of quantity 2 gives true; with TDFlag 1 it gives false, not nullopt.
        return current->Amount() > 0 && current->TDFlag == 0 && current->IsSaved;
    case 1062:
        if (!frontDesk)
            return std::nullopt;
        return !current->IsSaved;
    default:
        return std::nullopt;
    }
}

std::optional<bool> ConsumeButtonEnabled(int msgID, const QString &key, const clsMtl *current)
{
    // The command of adding consumption to a seat.
    constexpr int kAddConsume = 1164;
    if (msgID != kAddConsume || !current)
        return std::nullopt;
    if (key == QLatin1String("AddLike"))
        return current->IsSaved && current->Amount() > 0;
    if (key == QLatin1String("Delete"))
        return !current->IsSaved;
    return std::nullopt;
}

} // namespace mdlLineEdit
