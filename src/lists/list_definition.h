#pragma once
// Reading a list definition from the system database into a ListState. Three sources: an edition
// list (a SoftParm row), a row of a type table (TypeList, DBTblList or OrderList, by ID) and the
// DBTblList row of the list's grid kind, which always comes last. A missing row or column leaves
// the members it would fill as they were; nothing is reported.

#include <QString>

struct ListState;

namespace mdlList {

// A list defined by the SoftParm row `lType`; `hasParent` when the list serves another window as
// a picker (the grid kind then starts as lType + 10).
void Init(ListState &s, int lType, bool hasParent);
// A list defined by row `lType` of `strTable` ("" reads TypeList and is changed to it).
void InitEx(ListState &s, int lType, QString &strTable, bool hasParent);
// The DBTblList row of the list's grid kind: navigation fields, command id, print template,
// group column and property tabs.
void InitDBTbl(ListState &s);

// Whether a list definition names a table that exists in the account set, so that a window on
// it has something to show: `source` is "SoftParm", "TypeList", "DBTblList" or "OrderList".
bool ListDefined(const QString &source, int id);

// The window caption of the modes: "[审批]" for approval, "[查看]" for browse (browse wins).
QString ModeCaption(const ListState &s);

} // namespace mdlList
