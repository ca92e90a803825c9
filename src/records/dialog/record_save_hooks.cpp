/*
 * Keeps a process-wide, ordered list of named save hooks and runs them until one fails.
 */
#include "records/dialog/record_save_hooks.h"

#include <utility>
#include <vector>

namespace mdlRecords {

namespace {

std::vector<std::pair<QString, RecordSaveHook>> &Hooks()
{
    static std::vector<std::pair<QString, RecordSaveHook>> hooks;
    return hooks;
}

} // namespace

void AddRecordSaveHook(const QString &name, RecordSaveHook hook)
{
    // Replacing a hook also moves it to the end of the order.
    RemoveRecordSaveHook(name);
    Hooks().emplace_back(name, std::move(hook));
}

void RemoveRecordSaveHook(const QString &name)
{
    auto &hooks = Hooks();
    std::erase_if(hooks, [&](const auto &h) { return h.first == name; });
}

bool RunRecordSaveHooks(DbTool &db, const SavedRecord &record, QString &error)
{
    // An empty function is skipped. A hook must not add or remove hooks here, since that would
    // invalidate this loop's iterators.
    for (const auto &[name, hook] : Hooks()) {
        if (hook && !hook(db, record, error))
            return false;
    }
    return true;
}

} // namespace mdlRecords
