#pragma once
// The rows of Sys_Info (the company's own data and other named values of the account set):
// storing an edited value, adding a value and removing one, each in a transaction of its own.
// Every function gives "" when it stored, otherwise the reason, and then nothing changed.

#include <QString>

class DbTool;

namespace CompanyInfo {

// Column "Code", "Name" or "Cont" of the row `id`. A code must not be empty or repeat another
// row's code in any letter case (printing names every value after its code).
QString SaveField(DbTool &db, int id, const QString &column, const QString &value);

// A new row with that code, named after it, with an empty value and not the system's own;
// `newID` receives its ID.
QString AddRow(DbTool &db, const QString &code, int &newID);

// Removes the row `id`; the system's own rows (IsOrg 1) stay.
QString DeleteRow(DbTool &db, int id);

} // namespace CompanyInfo
