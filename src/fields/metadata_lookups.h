#pragma once
// Small lookups over metadata and dictionaries: the drop-down text of a dictionary, the columns
// of a grid kind, a caption's key, the rows of a small table as named values, the columns of a
// table, and the grid kind stored with a record.

#include "fields/sys_combo_lists.h"
#include "platform/sys/ordered_dict.h"

#include <QString>
#include <QVariant>

namespace mdlSystem {

// "|" followed by "|" + Name of each entry with a name: of the dictionary with that code, or of
// the rows of `table` when one is named (in OrderNo order). Entries A, B give "||A|B"; no entries
// "|"; a table or statement that fails "".
QString GetTypeDetailListStr(const QString &code, const QString &table = {});
// "|" + `field` of each column of grid kind `gridType` ("|Code|Name", "|" for none); adds each
// column with a key and a caption to dic (Key = the key, name = the caption) unless it is there.
QString LoadGridDispList(int gridType, vb::OrderedDict<clsCalcParm> &dic, const QString &field);
// The key of the first entry (in the order added) whose name is `name`; "" for none.
QString FindCalcParm(const vb::OrderedDict<clsCalcParm> &dic, const QString &name);
// Adds the rows of an account-set table (ID, Name, OrderNo) as ID + "K" → Name, keeping entries
// already there.
void LoadListByTable(const QString &table, vb::OrderedDict<clsCalcParm> &dic);
// The column names of an account-set table joined by ",", without binary columns; "" for "".
QString GetTableFields(const QString &table);
// The grid kind stored with record `id` of `table`: 0 when the record is missing or has none;
// invalid when the statement fails (its error is shown).
QVariant GetGridTypeByID(const QString &table, qint64 id);

} // namespace mdlSystem
