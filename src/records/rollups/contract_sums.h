#pragma once
// The running figures of contracts and projects, recomputed from their source rows on every call
// (so a second call changes nothing): progress and receipt sums of a contract with its month and
// year to date, the sums of its project, and its receipts, payment requests, profit and margin.
// Each runs on the connection of the caller's transaction; a failing statement throws VbError.

#include <QString>

namespace mdlControl {

class RollupRun;

// Progress ("HT_JDGL") or receipt ("HT_SFB") figures of `contractID`, both for "HTB", neither for
// any other name; then the sums of the contract's project. The month and year windows run from
// the 1st of the month and 1 January of the run's moment, 00:00:00, to the start of the next day.
// A contract without a row changes nothing.
void UpdateJDFK(const RollupRun &run, const QString &table, int contractID);

// The sums of `projectID`'s contracts in ten-thousands, and its plan percentages where it has a plan.
void UpdateHTXMB(const RollupRun &run, int projectID);

// Receipts, approved and paid payment requests, open amounts, profit and margin of `contractID`;
// for a payment request (`sourceTable` "HT_FKB", any case) its actual amount first.
void UpdateHTLR(const RollupRun &run, int contractID, const QString &sourceTable, int sourceID);

} // namespace mdlControl
