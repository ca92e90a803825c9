#pragma once
// Where windows open the import dialog: one dialog at a time, reused and set up again for each
// new target, shown modeless (modal when a modal window is open). Also the whole-table import of
// a list's tables from another database file, and the registration of the list window's import
// and export services.

#include "import/line_batches.h"

#include <QString>

#include <functional>

class FlexGrid;
class QWidget;
class dlgImpData;

namespace mdlIO {

// Records of a list table.
dlgImpData *ProcImport(QWidget *frmP, int lngParentID, int lngGridType, const QString &strTableGroup,
                       const QString &strTable, FlexGrid *grid, const QString &strCaption);
// Detail rows owned by `lngParentID` (or by the owner their ObjCode names) of `strTableGroup`.
dlgImpData *ProcImportProp(QWidget *frmP, int lngParentID, int lngGridType, const QString &strTableGroup,
                           const QString &strTable, FlexGrid *grid, const QString &strCaption);
// Rows of a tree's table.
dlgImpData *ProcImportPropEx(QWidget *frmP, int lngGridType, const QString &strTable);
// Lines copied into a bill's line grid, or handed to `take` when given (see dlgImpData::SetLineImport).
dlgImpData *GridImportMtl(QWidget *frmP, FlexGrid *grid, int lngGridType, const QString &strTable, int lObjID,
                          std::function<void(const LineBatches &rows, bool byCode, int insertMode, bool checkDup)> take = {});

// The loaded import dialog, or nullptr.
dlgImpData *OpenImportDialog();

// Whole-table import from a database file chosen by the user: the group table (after a
// question, when one is given) and the main table with its property tables are appended under
// new IDs. The chosen file is only read.
void ProcImportTable(const QString &tableGroup, const QString &table, const QString &propTables);

} // namespace mdlIO

// Gives the list windows their import and export commands.
void RegisterImportExport();
