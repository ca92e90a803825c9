#pragma once
// Reminder reports (AnlyList rows with IsTip 1): which of them find rows now. The check runs the
// reports' own SQL read-only on the account set and keeps the answer in one dictionary for the
// run; report trees mark the reports that have rows.
#include <QHash>
#include <QString>

class DbTool;
class TreeView;

namespace mdlRpt {

// Report node key (ID followed by "K") → "*", for the reminder reports whose last check found a
// row.
QHash<QString, QString> &gdicRemind();

// Checks the reminder reports below `parentID` (at the top: limited to the IDs of `list`, a comma
// list, when it is not empty) and everything below them, on `sys` (definitions) and `data` (the
// reports' rows).
void CheckRptRemind(DbTool &sys, DbTool &data, int parentID, const QString &list);

// Whether the report SQL finds a row; a statement that fails finds none.
bool HasRows(DbTool &data, const QString &sql);

// Appends "[*]" to the text of every node whose key the dictionary holds.
void MarkRptRemind(TreeView &tree);

} // namespace mdlRpt
