/*
 * Fills a tree grid from database tables and keeps the state between calls in the grid itself: a
 * row's data holds its record's ID, or a negative mark on a placeholder child. LoadGridIndex
 * inserts group rows with a placeholder under them; when a group is opened, a later call removes
 * the placeholder, reads the ID and outline level from the row and inserts the next level.
 * LoadGridChild does the same for items. LoadGridIndexEx appends groups and details in one pass
 * instead. A VbError ends a load and is logged; rows already inserted stay.
 */
#include "grid/grid_tree.h"

#include "core/error_log.h"
#include "core/progress.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <cmath>

namespace mdlGridEx {

namespace {

const QString kModule = QStringLiteral("mdlGridEx");

// Switches the progress display off on every way out.
class ProgressScope
{
public:
    ProgressScope() { Progress::On(QStringLiteral("开始加载数据")); }
    ~ProgressScope() { Progress::Off(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
};

// Table and field names can't be bound as ? values, so they pass through here before SqlName::Fill
// puts them into the statement text.
SqlName checkedName(const QString &name)
{
    return SqlName::Checked(name, QStringLiteral("无效的名称: "));
}

qint64 recordID(const Recordset &rs)
{
    return qint64(vb::Val(rs.Text(QStringLiteral("ID"))));
}

// A new row under the anchor row's node; a fixed anchor puts it first among the data rows.
int insertUnder(FlexGrid &grd, int anchor, int relation)
{
    if (anchor < grd.FixedRows() || grd.Rows() <= grd.FixedRows()) {
        grd.AddItem(QString(), grd.FixedRows());
        grd.SetIsSubtotal(grd.FixedRows(), true);
        grd.SetRowOutlineLevel(grd.FixedRows(), 0);
        return grd.FixedRows();
    }
    grd.SetRow(anchor);
    return mdlSystem::GridInsertRowAt(grd, relation, anchor);
}

// Writes the whole row at once: column 0 gets the current row index, bound columns the record's
// fields, and unbound columns the text they already hold. The ID kept as row data becomes the
// ParentID or group value of the query when this row is opened.
void fillRow(FlexGrid &grd, int row, const Recordset &rs, const QVector<int> &bound, int level)
{
    QStringList cells;
    cells.reserve(grd.Cols());
    cells.append(QString::number(row));
    for (int c = 1; c < grd.Cols(); ++c)
        cells.append(bound.value(c, -1) >= 0 ? CellText(rs.Field(bound.at(c))) : grd.TextMatrix(row, c));
    grd.SetRowCells(row, 0, cells);
    grd.SetRowOutlineLevel(row, level);
    grd.SetRowData(row, recordID(rs));
    grd.SetIsSubtotal(row, true);
}

// True when the node may be loaded: it has no child, or its first child is a placeholder (removed).
bool takePlaceholder(FlexGrid &grd, int row, bool subGroupsToo)
{
    if (grd.GetNode(row).Children() < 1)
        return true;
    const int child = grd.GetNodeRow(row, flex::NodeFirstChild);
    const int mark = grd.RowData(child).toInt();
    // Without subGroupsToo a −2 mark is refused and stays in place, so LoadGridChild leaves a
    // group with sub-groups to LoadGridIndex. A real first child holds its record's ID here.
    if (mark == -1 || (subGroupsToo && mark == -2)) {
        grd.RemoveItem(child);
        return true;
    }
    return false;
}

} // namespace

void LoadGridIndex(FlexGrid &grd, DbTool &db, const QString &strTable, int nodeRow)
{
    ProgressScope progress;
    try {
        const SqlName table = checkedName(strTable);
        grd.SetOutlineCol(1);
        grd.SetOutlineBar(flex::OutlineBarSimple);
        // One less than the first data row, which insertUnder takes as no anchor; ParentID 0
        // selects the top level.
        int anchor = grd.FixedRows() - 1;
        int level = 0;
        qint64 parentID = 0;
        if (nodeRow >= grd.FixedRows()) {
            if (grd.GetNode(nodeRow).Children() > 0 && !takePlaceholder(grd, nodeRow, true))
                return;
            anchor = nodeRow;
            // For a level-0 group whose row data is 7, the query reads ParentID 7 and the new rows
            // get level 1.
            parentID = grd.RowData(nodeRow).toLongLong();
            level = grd.RowOutlineLevel(nodeRow) + 1;
        }
        const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = ?"), {table}), {parentID});
        if (!rs)
            throw VbError(3709, db.LastError());
        if (rs->RecordCount() < 1)
            return;
        const QVector<int> bound = BindColumns(grd, *rs);
        const QString childSql = SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = ? Order By OrderNo"), {table});
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const int row = insertUnder(grd, anchor, flex::NodeLastChild);
            fillRow(grd, row, *rs, bound, level);
            grd.SetIsCollapsed(row, flex::OutlineCollapsed);
            grd.SetRow(row);
            // Runs once per inserted group, and only its record count is used. A failure leaves
            // this one group without a placeholder while the load goes on.
            const auto children = db.OpenRecordset(childSql, {recordID(*rs)});
            if (children) {
                const int mark = mdlSystem::GridInsertRowAt(grd, flex::NodeFirstChild, row);
                if (mark > row) {
                    grd.SetRowHeight(mark, 2);
                    grd.SetRowData(mark, children->RecordCount() > 0 ? -2 : -1);
                }
            }
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadGridIndex"), QString(), e.Number, e.Text);
    }
}

void LoadGridChild(FlexGrid &grd, DbTool &db, const QString &strTable, int nodeRow, const QString &strField,
                   const QString &strWhere)
{
    ProgressScope progress;
    try {
        if (nodeRow < grd.FixedRows() || nodeRow >= grd.Rows())
            return;
        const SqlName table = checkedName(strTable);
        const SqlName field = checkedName(strField);
        if (!takePlaceholder(grd, nodeRow, false))
            return;
        const qint64 groupID = grd.RowData(nodeRow).toLongLong();
        const int level = grd.RowOutlineLevel(nodeRow) + 1;
        QString sql = SqlName::Fill(QStringLiteral("Select * From %1 Where %2 = ?"), {table, field});
        // Only the group ID is bound, so strWhere must carry no ? of its own, and a top-level Or
        // in it needs brackets to stay within the group.
        if (!strWhere.isEmpty())
            sql += QStringLiteral(" And ") + strWhere;
        sql += QStringLiteral(" Order By OrderNo");
        const auto rs = db.OpenRecordset(sql, {groupID});
        if (!rs)
            throw VbError(3709, db.LastError());
        // The placeholder is gone by now, so an empty group is left without children and the next
        // call queries it again.
        if (rs->RecordCount() < 1)
            return;
        const QVector<int> bound = BindColumns(grd, *rs);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            // Inserting as last child keeps the OrderNo order, and the group's row number stays
            // valid because the new rows go below it.
            const int row = insertUnder(grd, nodeRow, flex::NodeLastChild);
            fillRow(grd, row, *rs, bound, level);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadGridChild"), QString(), e.Number, e.Text);
    }
}

void LoadGridIndexEx(FlexGrid &grd, DbTool &db, const QString &strGroupSql, const QString &strDetailSql,
                     const QString &strDetailField, const QString &strGroupField, bool blnQuote)
{
    ProgressScope progress;
    try {
        const SqlName detailField = checkedName(strDetailField);
        grd.SetOutlineCol(1);
        grd.SetOutlineBar(flex::OutlineBarSimple);
        const auto rs = db.OpenRecordset(strGroupSql);
        if (!rs)
            throw VbError(3709, db.LastError());
        const int count = rs->RecordCount();
        if (count < 1)
            return;
        const QVector<int> bound = BindColumns(grd, *rs);
        // The condition is added at the very end, so strDetailSql may not end in an Order By or
        // Group By. The word where counts wherever it stands, also within a subquery or a name.
        const QString joiner = strDetailSql.contains(QStringLiteral("where"), Qt::CaseInsensitive) ? QStringLiteral(" And ")
                                                                                                  : QStringLiteral(" Where ");
        int done = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            // Read anew for each group, because the details of the previous group were appended in
            // between.
            const int row = grd.Rows();
            grd.SetRows(row + 1);
            fillRow(grd, row, *rs, bound, 0);
            // The group's value is bound: as text, or as a number (a whole one as an integer, which
            // SQLite compares with an integer column read through a view).
            const QString text = rs->Text(strGroupField);
            QVariant value = text;
            if (!blnQuote) {
                const double number = vb::Val(text);
                // The limit is 2 to the 53rd, up to which a double holds every whole number
                // exactly: "12" is bound as the integer 12, "2.5" as a double.
                value = number == std::trunc(number) && std::abs(number) < 9007199254740992.0 ? QVariant(qint64(number))
                                                                                               : QVariant(number);
            }
            LoadGridBySQL(grd, db, strDetailSql + joiner + SqlName::Fill(QStringLiteral("%1 = ?"), {detailField}), {value},
                          false, 1, true);
            ui::DoEvents();
            Progress::Value(int(vb::Round(double(++done) * 100 / count)));
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadGridIndexEx"), QString(), e.Number, e.Text);
    }
}

} // namespace mdlGridEx
