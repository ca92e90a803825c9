#pragma once
// Small routines the bill window and the record forms share: the caption of the bill window's
// reference button, a record written out as lines of caption and value, and the date interval of
// a period unit.

#include <QString>

class Recordset;

namespace mdlJxc {

// Whether the bill window of `orderType` shows its reference button; sets `caption` to the
// button's text for the bill types that have one (51 and the types without a button keep it).
bool GetRelOrderCaption(int orderType, QString &caption);

// The current row of `rs` as lines "caption: value" (CR LF after each) over the columns of grid
// kind `gridType` but its last one: hidden columns only when `flag` is 1, never "groupname" (any
// case) or "Age" (exactly). Dates read "yyyy-MM-dd"; a column the row set lacks is left out. ""
// for kind 0 or no rows; a kind without a layout is logged and gives "".
QString GetTextFromRs(int gridType, const Recordset &rs, int flag);

// The date interval of a period unit: "年" "yyyy", "月" "m", "日" "d", "小时" "h", else "".
QString GetDatePartFormat(const QString &unitName);

} // namespace mdlJxc
