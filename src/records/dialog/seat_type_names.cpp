#include "records/dialog/seat_type_names.h"

#include "platform/db/dbtool.h"
#include "records/dialog/record_save_hooks.h"

namespace mdlRecords {

bool FollowSeatType(DbTool &db, const SavedRecord &record, QString &error)
{
    // The seat tables and their type tables; the names are the program's own.
    static const struct {
        const char *table;
        const char *types;
    } seats[] = {{"hotel", "Hotel_Group"}, {"cy_table", "CY_Group"}, {"yl_hotel", "YL_SPGroup"}, {"yl_sp", "YL_SPGroup"}};
    const QString table = record.TableName.toLower();
    for (const auto &s : seats) {
        if (table != QLatin1String(s.table))
            continue;
        const QString seat = QString::fromLatin1(s.table);
        const QString types = QString::fromLatin1(s.types);
        const bool ok = db.Execute(QStringLiteral("UPDATE ") + seat + QStringLiteral(" SET GroupName = (SELECT G.Name FROM ") + types
                                       + QStringLiteral(" G WHERE G.ID = ") + seat + QStringLiteral(".ObjID) WHERE ID = ? AND ObjID IN (SELECT ID FROM ")
                                       + types + QStringLiteral(")"),
                                   {record.ID});
        if (!ok)
            error = db.LastError();
        return ok;
    }
    return true;
}

} // namespace mdlRecords
