/*
 * Turns the saved record's values into roll-up fields and passes them to UpdateRelTableData on the
 * save's own connection, handing its success or failure back as the hook's answer.
 */
#include "records/dialog/record_rollup_hook.h"

#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "records/dialog/record_save_hooks.h"
#include "records/rollups/update_rel_table_data.h"

namespace mdlRecords {

void RegisterRecordRollups()
{
    RemoveRecordSaveHook(QStringLiteral("rollups"));
    AddRecordSaveHook(QStringLiteral("rollups"), [](DbTool &db, const SavedRecord &record, QString &error) {
        mdlControl::RollupFields fields;
        for (auto it = record.Fields.cbegin(); it != record.Fields.cend(); ++it)
            fields.Set(it.key(), it.value());
        // The master is the saved row's owner: the form's ObjID field when it shows one.
        const int objID = fields.Has(QStringLiteral("ObjID")) ? int(vb::Val(fields.Text(QStringLiteral("ObjID"))))
                                                              : int(record.ObjID);
        // A shown ObjID field wins even when it is empty: "12" gives 12 and an empty text gives 0.
        // The owner given to the dialog counts only when the form has no such field.
        return mdlControl::UpdateRelTableData(db, &fields, record.TableName, objID, int(record.ID), vb::Clock::Now(),
                                              &error);
    });
}

} // namespace mdlRecords
