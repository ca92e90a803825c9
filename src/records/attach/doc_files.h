#pragma once
// Opening the file of a document record from a grid row or from the record dialog's row: the
// file where the record says (on the file share when "UseServerShare" is "1"), else, when
// "FileSaveToDB" is 1, the copy restored from the bytes stored in the record.

#include <QString>

class DbTool;
class FlexGrid;
class Recordset;

namespace mdlDraw {

// The grid's current row shows the record (columns ID, FilePath, FileName, RelPath, FileExt);
// `defaultRelPath` stands for an empty RelPath on the share; `table` is the record's table.
// False when nothing was opened (the reason shown when there is one).
bool OpenDocFile(const FlexGrid &grid, const QString &defaultRelPath, const QString &table);
// The same for the record dialog's current row; an empty RelPath means the share root itself.
bool OpenCtrlFile(const Recordset &rs, const QString &table);

} // namespace mdlDraw
