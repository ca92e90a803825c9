#pragma once
// Units of measure and currencies of the open account set, loaded once per opening (and again
// when the dictionary editor closes) so that conversions never go back to the database.

#include "platform/sys/ordered_dict.h"

#include <QString>

// One unit of measure or one currency.
class clsUnit
{
public:
    int ID = 0;          // kept for the record layout; nothing fills it
    QString BaseUnit;    // the unit (currency) this one converts to
    double dXS = 0;      // base units in one of this unit
    QString name;        // the unit's own name
    bool IsStandard = false;
};

// Keyed "K" + the name exactly as stored (case-sensitive keys).
extern vb::OrderedDict<clsUnit> gdicUnitTran;  // rows of Sys_UnitTran
extern vb::OrderedDict<clsUnit> gdicMoneyTran; // rows of Sys_MoneyTran
// The base currency new goods lines take; "人民币" when the account set names none.
extern QString gstrBaseMoney;
