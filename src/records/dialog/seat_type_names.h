#pragma once
// A front-desk seat saved through the record form takes the name of its seat type (the group its
// ObjID names) into GroupName, which the bills and analyses group by.

#include <QString>

class DbTool;

namespace mdlRecords {

struct SavedRecord;

// For a seat table, writes the seat type's name into the saved row; other tables are passed over.
// False, with the reason in `error`, when the statement fails.
bool FollowSeatType(DbTool &db, const SavedRecord &record, QString &error);

} // namespace mdlRecords
