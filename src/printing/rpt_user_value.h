#pragma once
// Report parameters into template cells.

#include "platform/report/rpt_sheet.h"
#include "platform/sys/ordered_dict.h"

namespace mdlRpt {

// Every cell whose user text, lower-cased and trimmed, is a key of the dictionary shows the key's
// value. A user text with "|" shows the values of its parts that are keys, joined in order (the
// parts are not trimmed again; none known gives an empty cell); a single unknown key leaves the
// cell as it is.
void CalcRptUserValue(rpt::RptSheet &sheet, const vb::OrderedDict<QString> &dicParms);

} // namespace mdlRpt
