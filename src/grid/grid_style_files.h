#pragma once
// Grid style files (".grd"): SQLite files that carry definitions between installations: grid
// kinds (GridList with GridDisp by GridType), bill kinds (OrderList with OrderField by ObjID) and
// record types (DBTblList with DBTblField by ObjID). Rows travel column by column under the same
// names; a column only one side has stays behind. A new file is a copy of the template
// "style.grd" of the data folder, or, without one, gets the six tables with the system
// database's columns. An import is one transaction of the system database and leaves it unchanged
// when it fails or the file is no style file; an export is one transaction of the file.

#include <QString>

class DbTool;
class FlexGrid;

namespace mdlGridEx {

// Copies one definition and its detail rows (direction 1: file → gDbSys, -1: gDbSys → file).
// Nothing for id 0, or on import when the file holds no definition row of the id. The detail
// rows of the receiving side are replaced; imported GridDisp rows are numbered by the system
// database, imported OrderField/DBTblField rows get new IDs above the highest. Runs inside the
// caller's transaction; false with the error in `error`.
bool GridDispImpExpSingle(int direction, int id, const QString &defTable, const QString &detailTable,
                          const QString &keyColumn, DbTool &file, QString *error = nullptr);

// One window's style through the open or save dialog: the grid kind (laid again onto `grid`
// after an import), the bill kind and the record type, each when its id is not 0.
void GridDispImpExp(int direction, FlexGrid *grid, int gridType, int orderKind, int recordType);
// Every grid kind: import all of a file; export those of `condition` on GridList ("" for all,
// a condition written by the program, e.g. "SoftID In (14)", or one beginning with "and").
void GridDispImpExpAll(int direction, const QString &condition);

// The same without dialogs, for a chosen file: false with a message for the user.
bool ImportStyleFile(const QString &path, int gridType, int orderKind, int recordType, QString *message);
bool ExportStyleFile(const QString &path, int gridType, int orderKind, int recordType, QString *message);

} // namespace mdlGridEx
