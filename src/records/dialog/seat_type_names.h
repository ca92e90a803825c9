#pragma once
// A front-desk seat saved through the record form takes the name of its seat type (the type picked
// in the form, or the group it was added under, which its ObjID names) into GroupName, which the
// bills and analyses group by.

#include <QString>

class DbTool;

namespace mdlRecords {

struct SavedRecord;

// The table of the types of a seat table ("Hotel" -> "Hotel_Group"); empty for any other table.
QString SeatTypeTable(const QString &seatTable);

// For a seat table, writes the name of the type its ObjID names into the saved row's GroupName;
// other tables are passed over.
// False, with the reason in `error`, when the statement fails.
bool FollowSeatType(DbTool &db, const SavedRecord &record, QString &error);

} // namespace mdlRecords
