#pragma once
// Columns the grid definitions do not carry: one column per size of goods sold in sizes, the
// approval columns of lists that take part in approval, and row colours taken from the colours
// of dictionary entries.

#include <QHash>
#include <QList>
#include <QString>

class FlexGrid;

namespace mdlGridEx {

// One size of a size group: its column key ("K" & size ID) and its name.
struct SizeEntry
{
    QString Key;
    QString name;
};
// The size groups of the account set, keyed "K" & group ID, each with its sizes in order.
QHash<QString, QList<SizeEntry>> &gdicSizeGroup();

// Shows the columns of the group's sizes before the "SizeEx" column, adding the missing ones (in
// the group's order, headed "尺码" CR name unless `noHeading`), after hiding every other size
// column. A group the table does not know leaves the grid as it is.
void GridUpdateSizeColList(int sizeGroupID, FlexGrid &grid, bool noHeading);

// Mode 1: "@IsLock" (hidden), "@AuthPass", "@AuthNoPass", "@AuthNote" right after column 0; any
// other mode: "@IsLock" (hidden), "@AuthSubmit".
void GridAddAuthCols(FlexGrid &grid, int mode);
// Hides or shows "@AuthSubmit" when the grid has it.
void GridShowAuthSubmitCol(FlexGrid &grid, bool hidden);

// The back colours (RGB colour numbers, not 0) of the entries of dictionary `code`, keyed "K" &
// entry name, the first entry of a name winning; read once per code and kept for the run. Null
// after a failure.
const QHash<QString, qint64> *GetDicColorKey(const QString &code);
// Forgets the kept colours (tests, and after the dictionary editor changed them).
void ClearDicColorCache();
// Colours each data row by the columns of the grid kind flagged FlagC > 0: a row whose text in
// such a column names a coloured entry of the dictionary of the column's key takes that colour;
// a later column wins. A flagged column the grid lacks is skipped.
void GridSetColor(FlexGrid &grid, int gridType);
// The same for rows first..last only (a page of a list as it comes in).
void GridSetColor(FlexGrid &grid, int gridType, int first, int last);
// The same for the rows `rows` only (rows a command changed).
void GridSetColor(FlexGrid &grid, int gridType, const QList<int> &rows);

} // namespace mdlGridEx
