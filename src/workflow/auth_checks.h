#pragma once
// The checks a few asset record types must pass before they are submitted to their approval flow
// and before the pass that finishes it. A refusal is said through `say` (one question for an
// asset's registration); every other record type passes without a word.

#include "platform/sys/feedback.h"

class DbTool;
class Recordset;

namespace mdlDoc {

// Before a submission: 5101 asks to confirm quantity × price against the amount (warning first
// when they differ by more than a thousandth of the amount), 5301 needs as many asset detail rows
// as its registered quantity, 5303 a quantity, a receiving warehouse and, for a transfer, two
// different warehouses. False refuses.
bool CheckAuthSubmitData(DbTool &data, int gridType, const Recordset &record, ui::Feedback &say);

// Before the final pass: 5101 and 5106 need every field of their entry form filled (but the
// remark lines and four exempt fields; the form is read from `sys`), 5303 its receiving
// warehouse. False refuses.
bool CheckAuthEndFields(DbTool &sys, int gridType, const Recordset &record, ui::Feedback &say);

} // namespace mdlDoc
