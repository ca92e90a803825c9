#pragma once
// Small record checks other windows ask: the statement that lists duplicate codes, names or
// barcodes, the equipment issued out to a project, merging lists of approvers, and whether a
// record may be submitted to or approved in its approval flow.

#include <QString>

class DbTool;

namespace mdlDoc {

// The statement listing every row of `table` whose `column` value occurs more than once (a null
// value never does). Throws VbError for a name that is not a plain identifier.
QString SelectDupRowsSql(const QString &column, const QString &table);

// The IDs of the equipment issued out to the project, comma-separated in the order read; "" when
// there is none (the caller then has no equipment to list).
QString GetProjSBIndex(DbTool &data, const QString &projName);

// `first` followed by each name of `second` that `first` does not hold as a whole name (names
// separated by ",", compared without case); a leading "," is cut.
QString MergeStrList(const QString &first, const QString &second);

// True when the record may be submitted: it has no flow yet or stands at its first step.
// Otherwise false with the warning in `message`. Throws VbError when the flow cannot be read.
bool IsFlowAuthDone(DbTool &data, qint64 lID, int lngGridType, QString &message);

// True when the approver list is empty or names the signed-in user as a whole name (without
// case); otherwise false with the warning in `message`.
bool CheckFlowAuthRight(const QString &list, QString &message);

} // namespace mdlDoc
