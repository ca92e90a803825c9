/*
 * Sets one column of the selected grid rows to a single value, first in the database and then on
 * screen. The dialog supplies a field entry and a value, BatchValue turns the choice into what is
 * stored, and BatchEditRows writes it in one transaction. Grid cells are touched only after the
 * commit, so the screen does not run ahead of the table.
 */
#include "fields/grid_batch_edit.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/dlg_input.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "users/right_check.h"

#include <QComboBox>

#include <array>
#include <optional>

namespace mdlGridEx {

namespace {

const QString kModule = QStringLiteral("mdlGridEx");

// Decides how BatchEditRows binds the value: a type code listed here takes a number, any other
// takes text.
bool isNumericType(int adoType)
{
    return (adoType >= 2 && adoType <= 6) || adoType == 14 || (adoType >= 16 && adoType <= 21) || adoType == 131;
}

bool isCodedField(const QString &field)
{
    static const std::array<const char *, 7> coded{"htsftype", "groupid", "objid", "mtltype",
                                                   "colorgroupid", "sizegroupid", "permid"};
    const QString f = field.toLower();
    for (const char *c : coded)
        if (f == QLatin1String(c))
            return true;
    return false;
}

} // namespace

void FillBatchFields(const FlexGrid &grid, dlgInput &dialog)
{
    dialog.cmbField->clear();
    // With no fixed rows this is -1, and the headings are left empty.
    const int headerRow = grid.FixedRows() - 1;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
        dialog.cmbField->addItem(grid.ColKey(c) + QLatin1Char('|') + (headerRow >= 0 ? grid.TextMatrix(headerRow, c) : QString()));
    // Must follow the loop, because a remembered choice can only be restored once the entries
    // exist.
    dialog.RegLoadCmbField();
}

QVariant BatchValue(const QString &field, const dlgInput &dialog)
{
    const QComboBox *values = dialog.cmbEdit;
    const QString text = values->currentText();
    const int index = values->currentIndex();
    // An editable box can show text that differs from its current entry, so both are compared. For
    // "objid", entry 2 with item data 7 gives 7; once the text is overtyped, the typed text is
    // stored.
    if (isCodedField(field) && index > 0 && values->itemText(index) == text)
        return values->itemData(index);
    return text;
}

bool BatchEditRows(FlexGrid &grid, const QString &table, const QString &field, const QVariant &value,
                   const QString &shownText)
{
    static const QString proc = QStringLiteral("GridBatchEdit");
    const int col = grid.ColIndex(field);
    const int idCol = grid.ColIndex(u"ID");
    // Names reach the SQL text: both must be the account set's own.
    const std::optional<SqlName> tableName = SqlName::From(table), fieldName = SqlName::From(field);
    // gDbData is tested first because the later checks call through it.
    if (!gDbData || !tableName || !fieldName || !gDbData->HasTable(table) || !gDbData->HasColumn(table, field) || col < 0 ||
        idCol < 0) {
        mdlFile::WriteErrLog(kModule, proc, QString(), 0, QStringLiteral("no column %1 in %2").arg(field, table));
        return false;
    }
    // The selection may include fixed rows, which hold no record; if nothing else is selected the
    // call succeeds without a write.
    QVector<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i) {
        const int r = grid.SelectedRow(i);
        if (r >= grid.FixedRows() && r < grid.Rows())
            rows.append(r);
    }
    if (rows.isEmpty())
        return true;

    // For a numeric column "12件" is stored as 12; for a text column it stays "12件".
    const QVariant stored = isNumericType(gDbData->ColumnType(table, field)) ? QVariant(vb::Val(value.toString()))
                                                                            : QVariant(value.toString());
    const QString sql = SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?"), {*tableName, *fieldName});
    bool ok = false;
    {
        Transaction trans(*gDbData);
        ok = trans.IsActive();
        // The first failed update ends the loop and skips the commit, so the rows are stored
        // together or not at all.
        for (int i = 0; ok && i < rows.size(); ++i) {
            const qint64 id = vb::CLng(vb::Val(grid.TextMatrix(rows.at(i), idCol)));
            ok = gDbData->Execute(sql, {stored, id});
        }
        ok = ok && trans.Commit();
    }
    if (!ok) {
        mdlFile::WriteErrLog(kModule, proc, QString(), 0, gDbData->LastError());
        return false;
    }
    // The shown text is passed separately, because a coded field stores a number while its cell
    // shows the entry's wording.
    for (const int r : rows)
        grid.SetTextMatrix(r, col, shownText);
    return true;
}

void GridBatchEdit(FlexGrid &grid, const QString &table, const QString &groupTable, int permID)
{
    if (permID > 0 && mdlSystem::IsOperDeniedMsg(permID, 3))
        return;
    dlgInput dialog(grid.window());
    dialog.Init(3, grid.Tag(), groupTable);
    FillBatchFields(grid, dialog);
    dialog.exec();
    if (dialog.mRet != 1)
        return;
    // The entry reads "key|heading"; the part before the first bar is the column key, which must
    // also be the table's column name.
    const QString field = dialog.cmbField->currentText().section(QLatin1Char('|'), 0, 0);
    BatchEditRows(grid, table, field, BatchValue(field, dialog), dialog.cmbEdit->currentText());
}

} // namespace mdlGridEx
