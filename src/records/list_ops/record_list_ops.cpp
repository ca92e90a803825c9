/*
 * Deletes and re-codes records from a grid and brings the grid into line with the database
 * afterwards. Both deletions collect row numbers, pass them through guard, ask the user and end in
 * deleteRows; ObjectReCode only adds the export callback and leaves the work to ObjectReCodeGrid.
 * The grid is the source of the record IDs, and its record cells change only after the database
 * routine has reported success. Row numbers stay valid only while no row is removed, which sets
 * the order of the steps in deleteRows. RegisterRecordListOps connects all this to the list and
 * goods windows and registers the field pickers too.
 */
#include "records/list_ops/record_list_ops.h"

#include "records/list_ops/dlg_re_code.h"
#include "core/globals.h"
#include "shell/goods_window_services.h"
#include "grid/grid_delete.h"
#include "grid/grid_row_helpers.h"
#include "list_rules/list_tabs.h"
#include "shell/list_window.h"
#include "shell/list_services.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "records/ops/record_delete.h"
#include "records/list_ops/field_pickers.h"
#include "records/ops/record_recode.h"
#include "users/right_check.h"

#include <QHash>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace mdlDoc {

namespace {

// Reads a whole number from a cell by way of double, so text such as "12.00" still gives 12. An
// empty or non-numeric cell gives 0.
qint64 idOf(const FlexGrid &grid, int row, int idCol)
{
    return qint64(grid.TextMatrix(row, idCol).trimmed().toDouble());
}

// A grid without the column gives an empty string, so callers can ask for Code or Name without
// testing for them first.
QString cellOf(const FlexGrid &grid, int row, const QString &key)
{
    const int col = grid.ColIndex(key);
    return col >= 0 ? grid.TextMatrix(row, col) : QString();
}

// The tables of the list's property tabs: its tab set is the definition's, else the edition's.
QVector<PropTable> propTables(const ListWindow &list)
{
    QVector<PropTable> props;
    if (!gDbSys)
        return props;
    const int set = list.mlngPropID != 0 ? list.mlngPropID : list.mlngSoftID;
    const auto rs = gDbSys->OpenRecordset(
        QStringLiteral("SELECT TableName, OrderType FROM TabPropInfo WHERE SoftID = ? ORDER BY OrderNo, ID"), {set});
    if (!rs || rs->RecordCount() == 0)
        return props;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString table = rs->Text(QStringLiteral("TableName")).trimmed();
        // The tab definitions come from gDbSys but the tables live in gDbData, so a tab whose
        // table this database lacks is left out.
        if (!table.isEmpty() && gDbData->HasTable(table))
            props.append({table, rs->Field(QStringLiteral("OrderType")).toInt()});
    }
    return props;
}

// Deletes the grid rows `rows` (data rows) from the list's table after the guard, in one
// transaction; on success removes them and shows the new order numbers.
void deleteRows(ListWindow &list, QVector<int> rows)
{
    FlexGrid &grid = *list.MainGrid();
    const int idCol = grid.ColIndex(QStringLiteral("ID"));
    if (idCol < 0 || rows.isEmpty())
        return;
    // Ascending order is needed twice below: binary_search relies on it, and walking it backwards
    // gives the rows from the bottom up.
    std::sort(rows.begin(), rows.end());
    DelRequest request;
    request.GridType = list.mlngGridType;
    request.Table = list.mstrTableName;
    request.DelProp = true;
    request.Props = propTables(list);
    request.HasCode = grid.ColIndex(QStringLiteral("Code")) >= 0;
    const int versionCol = grid.ColIndex(QStringLiteral("Version"));
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        DelRecord record{idOf(grid, *it, idCol), cellOf(grid, *it, QStringLiteral("Code")), cellOf(grid, *it, QStringLiteral("Name")), {}};
        if (versionCol >= 0)
            record.Version = idOf(grid, *it, versionCol);
        request.Records.append(record);
    }
    // The IDs of the rows that stay, in grid order. The order numbers shown at the end are looked
    // up by these IDs.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!std::binary_search(rows.cbegin(), rows.cend(), r))
            request.Remaining.append(idOf(grid, r, idCol));
    NewOrderNos orderNos;
    QString message;
    bool ok = false;
    {
        ui::WaitCursor wait;
        ok = ObjectDelRecords(request, orderNos, message);
    }
    // Nothing in the grid has been touched yet, so a failed deletion needs no undoing here.
    if (!ok) {
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    // Rows go from the bottom up because each removal shifts the rows below it. For rows 3 and 5,
    // removing 3 first would move the second one to 4, and index 5 would then hit the wrong
    // record.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        grid.RemoveItem(*it);
    const int orderCol = grid.ColIndex(QStringLiteral("OrderNo"));
    if (orderCol >= 0)
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const auto found = orderNos.constFind(idOf(grid, r, idCol));
            // A row whose ID has no entry keeps the order number it shows.
            if (found != orderNos.cend())
                grid.SetTextMatrix(r, orderCol, QString::number(*found));
        }
}

// A record whose bill pages list bills stays: the bills name it as their partner, and deleting
// them with it would take posted stock and money history away. False with the reason.
bool hasNoBills(const ListWindow &list, const QVector<int> &rows, QString &message)
{
    const FlexGrid &grid = *list.MainGrid();
    const int idCol = grid.ColIndex(QStringLiteral("ID"));
    const QVector<clsProp> pages = mdlListTabs::ReadTabPropEx(
        *gDbSys, list.mstrTabPropTable, mdlListTabs::PropSetOf(list.mlngSoftID, list.mlngPropID), 0, list.mstrPropIDList);
    for (const int r : rows) {
        const QString name = cellOf(grid, r, QStringLiteral("Name"));
        // An empty page means no bills were found for this record. The first record that has some
        // ends the check, so the message names one record and one page.
        const QString page = mdlListTabs::BillPageOfRecord(*gDbData, pages, idOf(grid, r, idCol),
                                                           cellOf(grid, r, QStringLiteral("Code")), name);
        if (!page.isEmpty()) {
            // Both values go into one arg call, so a "%2" inside a record's name is kept as text
            // and not replaced by the page. A record without a name is shown by its code.
            message = QStringLiteral("[%1]在“%2”中已有单据，不能删除！")
                          .arg(name.isEmpty() ? cellOf(grid, r, QStringLiteral("Code")) : name, page);
            return false;
        }
    }
    return true;
}

// Decides whether all the given rows may be deleted, without changing anything. The bill check
// runs only when IsCanDelRecords has agreed, and the message shown is the one left by the check
// that refused.
bool guard(const ListWindow &list, const QVector<int> &rows)
{
    const FlexGrid &grid = *list.MainGrid();
    const int idCol = grid.ColIndex(QStringLiteral("ID"));
    QVector<qint64> ids;
    for (const int r : rows)
        ids.append(idOf(grid, r, idCol));
    QString message;
    bool ok = false;
    try {
        ok = IsCanDelRecords(*gDbData, list.mlngMsgID, ids, list.mstrTableName, message) && hasNoBills(list, rows, message);
    } catch (const VbError &e) {
        // `ok` is still false here because the assignment never completed, so a check that cannot
        // be carried out counts as a refusal.
        message = QStringLiteral("无法检查要删除的记录：") + e.Description();
    }
    if (!ok && !message.isEmpty())
        ui::MsgBox(message, ui::vbExclamation);
    return ok;
}

} // namespace

void ObjectDel(ListWindow &list)
{
    if (!gDbData || !gDbSys || !list.MainGrid())
        return;
    // With a mlngMsgID of 0 the right test is skipped altogether.
    if (list.mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(list.mlngMsgID, 4))
        return;
    FlexGrid &grid = *list.MainGrid();
    if (grid.ColIndex(QStringLiteral("ID")) < 0)
        return;
    QVector<int> selected;
    // Fixed rows are headings without a record, so a selection that touches them is cut down to
    // the data rows.
    for (int i = 0; i < grid.SelectedRows(); ++i)
        if (grid.SelectedRow(i) >= grid.FixedRows())
            selected.append(grid.SelectedRow(i));
    // Every selected record passes the guard before anything is deleted.
    if (!guard(list, selected))
        return;
    QString question;
    QVector<int> rows;
    // ShowDelMsg asks the user and fills `rows` with the rows to delete; false ends the operation
    // with nothing changed.
    if (!mdlGridEx::ShowDelMsg(grid, question, rows))
        return;
    // These rows come from ShowDelMsg and not from the filtered selection above, so heading rows
    // are taken out once more.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < grid.FixedRows(); }), rows.end());
    deleteRows(list, rows);
}

void ObjectDelNull(ListWindow &list)
{
    if (!gDbData || !gDbSys || !list.MainGrid())
        return;
    if (list.mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(list.mlngMsgID, 4))
        return;
    FlexGrid &grid = *list.MainGrid();
    const int nameCol = grid.ColIndex(QStringLiteral("Name"));
    if (nameCol < 0 || grid.ColIndex(QStringLiteral("ID")) < 0)
        return;
    QVector<int> rows;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, nameCol).trimmed().isEmpty())
            rows.append(r);
    if (rows.isEmpty())
        return;
    // The guard covers every unnamed row before the question, so one record that must stay stops
    // the whole run.
    if (!guard(list, rows))
        return;
    if (ui::MsgBox(QStringLiteral("确实要删除名称为空的%1条记录吗？删除后数据将不可恢复！").arg(rows.size()),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    deleteRows(list, rows);
}

void ObjectReCodeGrid(FlexGrid &grid, const QString &table, const std::function<void()> &exportGrid)
{
    if (!gDbData)
        return;
    dlgReCode dialog(grid.window());
    dialog.exec();
    // The dialog object outlives exec(), so its widgets can still be read below; only mRet decides
    // whether the options count.
    if (dialog.mRet != 1)
        return;
    ReCodeOptions options;
    options.Type = dialog.mlngType;
    options.ReCodeType = dialog.mlngReCodeType;
    options.OnlyEmpty = dialog.mlngReCodeNull == 1;
    options.PreCode = dialog.txtPreCode->text();
    // The length goes through double and is cut to a whole number: "6" gives 6, and an empty field
    // gives 0.
    options.CodeLen = int(dialog.txtCodeLen->text().trimmed().toDouble());
    options.AddID0 = dialog.chkAddTpye[0]->isChecked();
    options.AddID1 = dialog.chkAddTpye[1]->isChecked();
    options.UseStartNo = dialog.mlchkStartNo == 1;
    options.StartNo = dialog.mlngStartNo;
    const int idCol = grid.ColIndex(QStringLiteral("ID"));
    if (idCol < 0)
        return;
    // For all rows the grid's own selection is widened, so the loop below can serve both ranges by
    // reading the selection. The grid stays selected afterwards.
    if (dialog.mlngRange == 0)
        mdlSystem::GridSelectAll(&grid);
    QVector<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        if (grid.SelectedRow(i) >= grid.FixedRows())
            rows.append(grid.SelectedRow(i));
    QVector<qint64> ids;
    QHash<qint64, int> rowOf;
    for (const int r : rows) {
        const qint64 id = idOf(grid, r, idCol);
        ids.append(id);
        // The changes come back by record ID, and this map leads from an ID to its grid row. It
        // relies on the changes naming only IDs that were passed in.
        rowOf.insert(id, r);
    }
    QVector<ReCodeChange> changes;
    QString message;
    bool ok = false;
    {
        ui::WaitCursor wait;
        ok = ObjectReCodeRecords(*gDbData, table, options, ids, changes, message);
    }
    if (!ok) {
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    for (const ReCodeChange &c : std::as_const(changes)) {
        const int col = grid.ColIndex(c.Column);
        // The changed column need not be part of this grid; in that case only the database holds
        // the new value.
        if (col >= 0)
            grid.SetTextMatrix(rowOf.value(c.ID), col, c.NewValue);
    }
    const int codeCol = grid.ColIndex(QStringLiteral("Code"));
    if (!dialog.chkRecodeAutoExport->isChecked() || !exportGrid || codeCol < 0)
        return;
    // The old codes stand beside the new ones while the table of both is exported.
    const int cols = grid.Cols();
    grid.SetCols(cols + 1);
    grid.SetColKey(cols, QStringLiteral("OldCode_1_1_1"));
    grid.SetTextMatrix(0, cols, QStringLiteral("旧编码"));
    // Every treated row first gets the text now in its Code column, and the next loop overwrites
    // it for the changed records. In the opposite order the old codes would be lost.
    for (const int r : std::as_const(rows))
        grid.SetTextMatrix(r, cols, grid.TextMatrix(r, codeCol));
    for (const ReCodeChange &c : std::as_const(changes))
        grid.SetTextMatrix(rowOf.value(c.ID), cols, c.OldCode);
    // Moves the added column to the place of Code, which shifts Code one to the right, so the old
    // code stands on the left during the export.
    grid.SetColPosition(cols, codeCol);
    exportGrid();
    // The column is found again by its key, since the move changed its index. It must be last
    // before the count is reduced, because SetCols drops columns from the end.
    grid.SetColPosition(grid.ColIndex(QStringLiteral("OldCode_1_1_1")), grid.Cols() - 1);
    grid.SetCols(cols);
}

void ObjectReCode(ListWindow &list)
{
    if (!list.MainGrid())
        return;
    std::function<void()> exportGrid;
    // Without an export service the function stays empty, and ObjectReCodeGrid then skips the
    // export. The reference to `list` is used only while this call runs.
    if (mdlList::Services().ProcExport)
        exportGrid = [&list] { mdlList::Services().ProcExport(list, false); };
    ObjectReCodeGrid(*list.MainGrid(), list.mstrTableName, exportGrid);
}

} // namespace mdlDoc

void RegisterRecordListOps()
{
    mdlList::ListServices &s = mdlList::Services();
    s.ObjectDel = &mdlDoc::ObjectDel;
    s.ObjectDelNull = &mdlDoc::ObjectDelNull;
    s.ObjectReCode = &mdlDoc::ObjectReCode;
    // The goods window gets the routine that works on a plain grid, because it passes its own grid
    // and table instead of a ListWindow.
    GoodsWindowServices::SetReCodeGrid(&mdlDoc::ObjectReCodeGrid);
    RegisterFieldPickers();
}
