#pragma once
// The account set's own options, kept in its table Pub_ParmSet (one row per code) and in the
// run-wide cache gdicParmSet (code → value text, codes compared exactly). LoadSysParms fills the
// cache and the option globals when an account set is opened and after the system options are
// saved; GetParm reads the cache only, so a code another workstation wrote since then is seen at
// the next load.

#include <QString>

class Recordset;

namespace mdlSystem {

// Loads the cache and the option globals from gDbData. A failed query warns that the database
// is too old and loads nothing; an empty table is repaired at most twice (a copy of the
// template's rows, or else the default rows) before it is loaded.
void LoadSysParms();

// The cached value of code; a code the cache lacks is stored with dft (SetParm) and dft is
// returned, whether or not the store succeeded.
QString GetParm(const QString &code, const QString &dft);

// Stores value under code in gDbData (the row with that code, or a new row) and then in the
// cache. False when the database write failed; the cache is then left as it was.
bool SetParm(const QString &code, const QString &value);

// Inserts the nine default rows (ParentID 1), or creates Pub_ParmSet when it is missing and
// tells the user that the database needs the table's rows.
void InitParmSet();

// Appends one row to an open row set of Pub_ParmSet; false when it cannot be saved.
bool AddParmRow(Recordset &rs, int parentID, const QString &code, const QString &value);

// The number of days of the month (month 12 gives December; months outside 1..12 count on from
// January of the year, as a date built from year, month and day would).
int GetMonthDays(int year, int month);

} // namespace mdlSystem
