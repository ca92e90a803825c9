#pragma once
// Binding a template to row sets.
//
// A cell whose whole text is "@Field" shows that field of the master record; "#Field" makes its
// row part of the detail band, which is repeated once per detail record with that record's
// field. Field names ignore letter case; an unknown field shows nothing. Without a master the
// "@" cells read the first detail record. The detail band is the block of rows from the first to
// the last row holding a "#" cell; merges inside it repeat with it, rows below it move down, and
// the row references of formulas follow (a reference to the band covers all its repeats).

#include "platform/report/rpt_sheet.h"

class Recordset;

namespace rpt {

// The filled sheet. Either row set may be null; the row sets' current rows do not move.
RptSheet FillSheet(const RptSheet &tpl, const Recordset *master, const Recordset *detail);

// The text a field value is shown with: numbers without trailing zeros, dates as yyyy-MM-dd (with
// the time when there is one), null as "".
QString ValueText(const QVariant &value);

} // namespace rpt
