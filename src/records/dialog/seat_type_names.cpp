/*
 * Maps a seat table to its type table and copies the type's name into the saved seat with one
 * UPDATE. FollowSeatType has the signature of a save hook, so a false answer undoes the save.
 */
#include "records/dialog/seat_type_names.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "records/dialog/record_save_hooks.h"

namespace mdlRecords {

QString SeatTypeTable(const QString &seatTable)
{
    // The seat tables and their type tables; the names are the program's own.
    static const struct {
        const char *table;
        const char *types;
    } seats[] = {{"hotel", "Hotel_Group"}, {"cy_table", "CY_Group"}, {"yl_hotel", "YL_SPGroup"}, {"yl_sp", "YL_SPGroup"}};
    // Compared in lower case, so "Hotel" matches "hotel" and gives "Hotel_Group".
    const QString table = seatTable.toLower();
    for (const auto &s : seats)
        if (table == QLatin1String(s.table))
            return QString::fromLatin1(s.types);
    return {};
}

bool FollowSeatType(DbTool &db, const SavedRecord &record, QString &error)
{
    const QString typeTable = SeatTypeTable(record.TableName);
    if (typeTable.isEmpty())
        return true;
    const SqlName seat = SqlName::Checked(record.TableName.toLower());
    const SqlName types = SqlName::Checked(typeTable);
    // The type is read from the stored ObjID, not from record.ObjID. The IN test leaves GroupName
    // alone when no type has that ID; without it the subquery would write null. Updating no row
    // still counts as success.
    const bool ok = db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET GroupName = (SELECT G.Name FROM %2 G WHERE G.ID = %1.ObjID) "
                                                            "WHERE ID = ? AND ObjID IN (SELECT ID FROM %2)"),
                                             {seat, types}),
                               {record.ID});
    if (!ok)
        error = db.LastError();
    return ok;
}

} // namespace mdlRecords
