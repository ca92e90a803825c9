#pragma once
// Print batches of equipment rows: the rows the user selects in a record's detail grid are
// printed together on one form only when they may share it, and a first print puts them into a
// numbered batch (Equip_LSM) whose number each row keeps in CWCode; a reprint reuses it.

#include <QList>
#include <QString>
#include <QStringList>

class DbTool;

namespace mdlRpt {

// The selected rows of a detail grid.
struct EquipPrintSelection
{
    int GridType = 0;
    QStringList Keys;        // the grid's column keys
    QList<QStringList> Rows; // the selected rows in selection order, their cells in the order of Keys
    QString TemplatePath;    // the report template the rows are printed with
};

// The table whose rows a detail grid shows and the view its print and totals read; empty for a
// grid kind that prints no asset rows.
struct EquipPrintSource
{
    QString Table;
    QString View;
};
EquipPrintSource EquipPrintSourceOf(int gridType);

// More rows than this make the caller ask whether one page holds them.
constexpr int kEquipPrintRowsAsk = 6;

// Why the rows may not be printed together; empty when they may. Checks the template file, the
// number of rows, the final approval, the template against the rows of an asset grid and that
// the rows share every value their batch groups by and are all printed (one batch) or all not.
QString CheckEquipPrint(const EquipPrintSelection &selection);

// The batch of checked rows: the batch number they carry, or a new batch made of them in one
// transaction with the asset quantities recomputed. Empty with `error` when it failed; nothing
// is kept then.
QString EquipPrintBatch(DbTool &data, DbTool &sys, const EquipPrintSelection &selection, QString &error);

} // namespace mdlRpt
