#pragma once
// The drop-down definitions of the open account set (which field names have a list and where its
// entries come from), loaded with the unit and currency tables when an account set is opened.

#include "platform/sys/ordered_dict.h"

#include <QString>

class DbTool;

// One drop-down definition: name = the table whose rows form the list ("" = the dictionary's own
// entries), Key = the column kept with each entry ("ID" by default), Func = the finished list
// text, "null" until the grid layer first builds it. Member discount types and grades use the
// same record with Code and Value.
class clsCalcParm
{
public:
    QString name;
    QString Key;
    QString Func;
    QString Code;
    double Value = 0;
};

// Keyed by the lower-cased Pub_TypeList.Code; the row with the lowest ID wins.
extern vb::OrderedDict<clsCalcParm> gdicTypeList;

namespace mdlSystem {

// Refreshes glngDBVer, reloads gdicTypeList from db's Pub_TypeList, then runs InitSysParms and
// sets glngSubVer. Errors are logged (a missing column silently) and the next step follows.
void InitSysComboList(DbTool &db);

// Reloads gdicUnitTran and gdicMoneyTran from gDbData, re-reads the account-set parameters and
// sets gstrBaseMoney to the BaseUnit of the last currency row ("人民币" when there is none).
void InitSysParms();

// The ID of the first row of `table` in gDbData whose Code equals `code`; 0 when there is none,
// the table is unknown or the query fails. The code is a bound value.
int GetRsByCode(const QString &code, const QString &table);

} // namespace mdlSystem
