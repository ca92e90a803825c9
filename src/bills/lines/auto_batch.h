#pragma once
// Batch numbers for every goods line of a bill: counting on from the greatest batch number the
// other bills of the same bill type carry.

#include "bills/model/bill_lines.h"

#include <QString>

namespace mdlLineEdit {

// Gives `lines`, in order, the batch numbers after the greatest batch number (in text order) on
// the lines of the other bills of `orderType` (an empty or missing one counts as 0), eight digits
// with leading zeros. The bill's own lines do not count, so running it twice gives the same
// numbers; null entries are skipped. False with `why` when that greatest number is not numeric
// (then no line changes).
bool ProcAutoPiHao(const MtlLines &lines, int orderType, const QString &billCode, QString &why);

} // namespace mdlLineEdit
