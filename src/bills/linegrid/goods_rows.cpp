/*
 * Fills goods grids from two sources, a query or the components of a goods, and checks a component
 * grid for loops. Both query loaders work under a GridFill, which empties the grid before the
 * query runs and ends the batch on every return. LoadMtlRsToGrid builds a clsMtl for each record,
 * while LoadMtlListToGrid writes cell text only. The two expansion routines read their components
 * before changing any row, then append them through UpdateMtlToGrid.
 */
#include "bills/linegrid/goods_rows.h"

#include "bills/linegrid/line_grid.h"
#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/progress.h"
#include "goods/bom.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <memory>

namespace mdlMtl {

namespace {

// Ends the row bracket of a grid fill on every path: repainting on, the progress display off.
class GridFill
{
public:
    // The data rows are dropped at once, so a query that fails afterwards leaves none of the old
    // rows behind.
    explicit GridFill(FlexGridModel &grid) : mGrid(grid)
    {
        Progress::On(QStringLiteral("正在加载分部分项数据到网格"));
        mGrid.SetRows(mGrid.FixedRows());
        mGrid.SetBatch(true);
    }
    ~GridFill()
    {
        mGrid.SetBatch(false);
        Progress::Off();
    }
    GridFill(const GridFill &) = delete;
    GridFill &operator=(const GridFill &) = delete;

private:
    FlexGridModel &mGrid;
};

} // namespace

bool IsValidBOM(DbTool &db, const FlexGridModel &grid, const QString &parentCode)
{
    const int col = grid.ColIndex(u"Code");
    // A grid without a "Code" column has nothing to check and passes.
    if (col < 0)
        return true;
    QStringList codes;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        codes << grid.TextMatrix(r, col);
    const QString loops = BomLoops(db, codes, parentCode);
    if (loops.isEmpty())
        return true;
    ui::Tell(loops + QStringLiteral("该物料清单存在循环引用问题！"), ui::vbExclamation);
    return false;
}
void ExpandBOM(DbTool &db, FlexGridModel &grid)
{
    // Row numbers and components are gathered first and the grid is changed only afterwards, so
    // the numbers stay correct during the scan.
    QVector<int> expanded;
    QVector<std::shared_ptr<clsMtl>> parts;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const auto line = grid.RowObject<clsMtl>(r);
        if (!line || line->Code.isEmpty())
            continue;
        const auto comps = BomComponents(db, line->Code, line->Amount());
        if (comps.isEmpty())
            continue;
        expanded.append(r);
        parts += comps;
    }
    if (parts.isEmpty())
        return;
    // The row numbers ascend, so removal starts at the highest. With rows 2 and 5, removing 2
    // first would move the other line to row 4, and RemoveItem(5) would hit the wrong one.
    for (int i = int(expanded.size()) - 1; i >= 0; --i)
        grid.RemoveItem(expanded.at(i));
    for (const auto &line : parts) {
        grid.SetRows(grid.Rows() + 1);
        UpdateMtlToGrid(grid, line, grid.Rows() - 1, true);
    }
}
void ExpandBOMEx(DbTool &db, FlexGridModel &grid, const clsMtl &line)
{
    // Fetched before the rows are cleared, so an empty result can return with the grid untouched;
    // `line` is not read again after the clear.
    const auto comps = BomComponents(db, line.Code, line.Amount());
    if (comps.isEmpty())
        return;
    grid.SetRows(grid.FixedRows());
    int id = -1;
    for (const auto &c : comps) {
        c->ID = id--;
        grid.SetRows(grid.Rows() + 1);
        UpdateMtlToGrid(grid, c, grid.Rows() - 1, true);
    }
}
bool LoadMtlRsToGrid(FlexGridModel &grid, DbTool &db, const QString &sql, const QVariantList &params)
{
    const GridFill fill(grid);
    const auto rs = db.OpenRecordset(sql, params);
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), QStringLiteral("LoadMtlRsToGrid"), QString(), VbErr::DbFailure,
                             db.LastError());
        return false;
    }
    const int n = rs->RecordCount();
    if (n <= 0)
        return false;

    try {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            grid.SetRows(grid.Rows() + 1);
            const int r = grid.Rows() - 1;
            // The row is added before its record is read, so a BadIndex or ItemNotFound error
            // leaves that row in place and the load goes on. Any other error is rethrown to the
            // outer handler, which logs it and ends the load.
            try {
                auto line = std::make_shared<clsMtl>();
                line->Serial(true, *rs);
                line->IsSaved = true;
                UpdateMtlToGrid(grid, line, r, false);
            } catch (const VbError &e) {
                if (e.Number != VbErr::BadIndex && e.Number != VbErr::ItemNotFound)
                    throw;
            }
            // The row number includes the fixed rows, so the percentage can pass 100: with 2 fixed
            // rows and 10 records the last row is 11, giving 110, which is capped.
            Progress::Value(int(std::min<qint64>(100, vb::CLng(double(r) * 100 / n))));
        }
    } catch (const VbError &e) {
        // Rows loaded so far stay.
        mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), QStringLiteral("LoadMtlRsToGrid"), QString(), e.Number,
                             e.Description());
        return false;
    }
    return true;
}
bool LoadMtlListToGrid(FlexGridModel &grid, DbTool &db, const QString &sql, const QVariantList &params)
{
    const GridFill fill(grid);
    const int fixed = grid.FixedRows();
    QVector<QPair<int, int>> bound; // query column -> grid column
    // Counts the rows actually filled; grid.Rows() runs ahead of it because space is added in
    // blocks.
    int rows = fixed;
    const bool ok = db.ReadRows(sql, params, [&](const QSqlQuery &q) {
        // Columns are matched to query fields once, on the first record. The row test keeps the
        // search from being repeated for every record when no column matches.
        if (bound.isEmpty() && rows == fixed) {
            const QSqlRecord rec = q.record();
            for (int c = 1; c < grid.Cols(); ++c) {
                const int f = rec.indexOf(grid.ColKey(c));
                if (f >= 0 && !grid.ColKey(c).isEmpty())
                    bound.append({f, c});
            }
        }
        // Growth roughly doubles, so long lists need few resizes. With one fixed row the grid goes
        // from 1 row to 65, then 193, then 449.
        if (rows >= grid.Rows())
            grid.SetRows(std::max(rows + 1, fixed + (rows - fixed) * 2 + 64));
        grid.SetTextMatrix(rows, 0, QString::number(rows - fixed + 1));
        for (const auto &[f, c] : bound)
            grid.SetTextMatrix(rows, c, mdlGridEx::CellText(q.value(f)));
        ++rows;
        return true;
    });
    // Cuts off the spare rows of the last block. This also runs after a failed read, so rows
    // delivered before the failure stay.
    grid.SetRows(rows);
    if (!ok)
        mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), QStringLiteral("LoadMtlListToGrid"), QString(), VbErr::DbFailure,
                             db.LastError());
    return ok;
}

} // namespace mdlMtl
