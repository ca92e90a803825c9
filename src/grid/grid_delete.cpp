/*
 * Deletes the selected grid rows from the database and from the grid. Both public deletions run
 * through deleteRows, which asks by ShowDelMsg, checks the table names, the system marks and the
 * IDs, and only then opens the transaction. Inside it the stored rows go first, then the grid
 * rows, then the order numbers are written again and the whole is committed. Errors raised as
 * VbError end in the log and do not reach the caller.
 */
#include "grid/grid_delete.h"

#include "core/error_log.h"
#include "grid/grid_row_order.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <optional>

namespace mdlGridEx {

namespace {

const QString kModule = QStringLiteral("mdlGridEx");

// The IsSys cell: a non-zero number or "True" marks a system row; empty text does not.
bool isSystemRow(const QString &cell)
{
    if (cell.trimmed().isEmpty())
        return false;
    bool ok = false;
    const bool value = vb::CBool(QVariant(cell.trimmed()), &ok);
    // Text that is neither a number nor a truth value stops the whole deletion instead of passing
    // as an ordinary row.
    if (!ok)
        throw VbError(13, QStringLiteral("类型不匹配"));
    return value;
}

// Reads the ID of a row. With `strict`, text that is not wholly a number, an empty cell included,
// raises error 13; otherwise the text goes to vb::Val without that check. A grid without an ID
// column raises 381 either way.
qint64 rowID(const FlexGrid &grid, int row, int idCol, bool strict)
{
    if (idCol < 0)
        throw VbError(381, QStringLiteral("找不到列 ID"));
    const QString text = grid.TextMatrix(row, idCol).trimmed();
    if (strict) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            throw VbError(13, QStringLiteral("类型不匹配"));
        return qint64(vb::Round(v));
    }
    return qint64(vb::Round(vb::Val(text)));
}

void deleteRows(FlexGrid &grid, DbTool &db, const QString &table, const QString &child, bool force,
                const QString &proc, bool strictID, bool sumRow)
{
    QString msg;
    QVector<int> rows;
    if (!ShowDelMsg(grid, msg, rows))
        return;
    try {
        // A table name cannot be bound as a parameter, so it must pass SqlName before it is put
        // into the statement text. An empty child name is allowed and means there is no child
        // table.
        const std::optional<SqlName> tableName = SqlName::From(table);
        const std::optional<SqlName> childName = SqlName::From(child);
        if (!tableName || (!child.isEmpty() && !childName))
            throw VbError(5, QStringLiteral("无效的表名"));
        const int sysCol = grid.ColIndex(u"IsSys");
        const int idCol = grid.ColIndex(u"ID");
        // Every selected row is checked before anything goes: a system row keeps them all.
        if (!force && sysCol > 0) {
            for (const int r : rows) {
                if (isSystemRow(grid.TextMatrix(r, sysCol))) {
                    ui::MsgBox(QStringLiteral("不能删除系统初始化数据！"), ui::vbExclamation);
                    return;
                }
            }
        }
        // All IDs are read before the transaction opens, so an unusable ID leaves the database
        // untouched.
        QVector<qint64> ids;
        ids.reserve(rows.size());
        for (const int r : rows)
            ids.append(rowID(grid, r, idCol, strictID));

        const bool ordered = db.HasColumn(table, QStringLiteral("OrderNo"));
        Transaction trans(db);
        const QString delRow = SqlName::Fill(QStringLiteral("Delete From %1 Where ID = ?"), {*tableName});
        const QString delChild = childName ? SqlName::Fill(QStringLiteral("Delete From %1 Where ObjID = ?"), {*childName}) : QString();
        for (const qint64 id : ids) {
            // The row itself goes before its child rows; a failure of either statement undoes all
            // the IDs done so far.
            if (!db.Execute(delRow, {id}) || (childName && !db.Execute(delChild, {id}))) {
                // Taken before the rollback, which could replace the last error.
                const QString error = db.LastError();
                trans.Rollback();
                mdlFile::WriteErrLog(kModule, proc, QStringLiteral("strTablName:=") + table, 0, error);
                ui::MsgBox(QStringLiteral("删除失败，没有删除任何行：") + error, ui::vbExclamation);
                return;
            }
        }
        // From the bottom up, so that removing a row moves none still to be removed.
        grid.SetRedraw(false);
        for (int i = int(rows.size()) - 1; i >= 0; --i)
            grid.RemoveItem(rows.at(i));
        grid.SetRedraw(true);
        // The total is rebuilt after the removals, so that it no longer counts the deleted rows.
        if (sumRow)
            UpdateGridSumRow(grid);
        // Renumbering gets the grid after the removals, and runs before Commit so that the new
        // order and the deletion are stored together.
        if (!RefreshOrderNo(grid, 0, 0, ordered, &db, table) || !trans.Commit()) {
            const QString error = db.LastError();
            trans.Rollback();
            ui::MsgBox(QStringLiteral("删除失败，没有删除任何行：") + error, ui::vbExclamation);
        }
    } catch (const VbError &e) {
        // The error may have come while redrawing was off, and the grid would stay frozen.
        grid.SetRedraw(true);
        mdlFile::WriteErrLog(kModule, proc, QStringLiteral("strTablName:=") + table, e.Number, e.Text);
    }
}

} // namespace

// Works in two passes: the first builds the text of the question, the second fills `lRows` after a
// Yes. With 12 rows selected, 8 are listed but all 12 are returned. On any false result `lRows` is
// left as it was.
bool ShowDelMsg(FlexGrid &grid, QString &strMsg, QVector<int> &lRows)
{
    try {
        const int selected = grid.SelectedRows();
        if (selected < 1)
            return false;
        if (grid.Rows() <= grid.FixedRows()) {
            ui::MsgBox(QStringLiteral("没有选中行，无法删除!"), ui::vbExclamation);
            return false;
        }
        QString list;
        // The text stops at column 10 to keep the question short, and hidden columns are left out.
        const int lastCol = qMin(10, grid.Cols() - 1);
        for (int i = 0; i < selected && i < 8; ++i) {
            const int r = grid.SelectedRow(i);
            QString line;
            for (int c = grid.FixedCols(); c <= lastCol; ++c)
                if (!grid.ColHidden(c))
                    line += QLatin1Char(' ') + grid.TextMatrix(r, c);
            list += line + QChar(13);
        }
        // Built before `strMsg` is overwritten below, since the caller's question comes in through
        // the same string.
        const QString header = strMsg.isEmpty()
                                   ? QStringLiteral("是否删除下列行？删除后数据将不可恢复：") + QString(25, QLatin1Char(' '))
                                   : strMsg + QString(9, QLatin1Char(' '));
        // Set before the answer is known, so the caller gets the list after a No as well.
        strMsg = list;
        if (ui::MsgBox(header + QChar(13) + QChar(13) + list, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return false;
        lRows.resize(selected);
        // deleteRows removes from the end of this list backwards, which relies on SelectedRow
        // giving the rows in ascending order.
        for (int i = 0; i < selected; ++i)
            lRows[i] = grid.SelectedRow(i);
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("ShowDelMsg"), QString(), e.Number, e.Text);
        return false;
    }
}

void GridDelFromDB(FlexGrid &grid, DbTool &db, const QString &strTablName, bool bForce, bool bSumRow,
                   int /*lObjType*/)
{
    // Reads the IDs without the strict check and names no child table.
    deleteRows(grid, db, strTablName, QString(), bForce, QStringLiteral("GridDelFromDB"), false, bSumRow);
}

void GridDelFromDBEx(FlexGrid &grid, DbTool &db, const QString &strTablName, const QString &sTblChild, bool bForce)
{
    // Strict IDs here, because the same number also selects the child rows to delete.
    deleteRows(grid, db, strTablName, sTblChild, bForce, QStringLiteral("GridDelFromDBEx"), true, false);
}

} // namespace mdlGridEx
