#pragma once
// Member discount types and grades of the open account set, kept in memory: the discount-type
// combo boxes take a type's rate from gdicYHType, and a member's grade and rate follow from the
// points total through gdicMemGrade.

#include "fields/sys_combo_lists.h"
#include "platform/sys/ordered_dict.h"

#include <QString>

class DbTool;

// Entries are clsCalcParm records: Key "K" + the row's ID, name the row's Name; discount type:
// Code its kind (Mem_YHType.YHType), Value its rate (Agio); grade: Code its rate (Mem_Grade.Agio),
// Value its threshold (Data).

// Rows of Mem_YHType as read, keyed "K" + ID; empty until InitYHType first runs.
extern vb::OrderedDict<clsCalcParm> gdicYHType;
// Rows of Mem_Grade from the highest threshold down, keyed "K" + ID; filled on the first grade
// update of a run and then kept.
extern vb::OrderedDict<clsCalcParm> gdicMemGrade;

namespace mdlSystem {

// Refills gdicYHType from Mem_YHType of gDbData. The first error ends the load and is logged; the
// entries read before it stay.
void InitYHType();

// Refills gdicMemGrade from Mem_Grade of gDbData, highest Data first. Errors as InitYHType.
void InitMemGrade();
// The same from the account set on `db`.
void InitMemGrade(DbTool &db);

// Gives member `memberID` the grade of the highest threshold that `figure` exceeds (strictly):
// its name into Member.MemGrade, its rate into Member.YHAgio. Loads gdicMemGrade first when it is
// empty. False when no grade applies (nothing is written) or no account set is open; otherwise
// whether the update ran (gDbData->LastError() says why not). A member ID without a row changes
// nothing and still counts as success.
bool UpdateMemGrade(int memberID, double figure);
// The same on `db`: the grades are read from it when none are loaded, and the row is written there.
bool UpdateMemGrade(DbTool &db, int memberID, double figure);

} // namespace mdlSystem
