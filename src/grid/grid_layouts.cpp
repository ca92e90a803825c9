/*
 * Keeps one layout object per grid kind in a shared cache and lays it onto grids.
 * InitGridDispFromDB fills the cache with the options of each kind; the columns follow when
 * InitGridByType first uses the kind. After a change of widths or settings, UpdateGridDisp
 * replaces the cached object, so that grids opened later get the new layout. Both functions that
 * lay out a grid end by hiding the columns the user has no right to see.
 */
#include "grid/grid_layouts.h"

#include "core/account_parms.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "users/right_check.h"

namespace mdlGridEx {

namespace {

int option(const Recordset &rs, const QString &field)
{
    return int(vb::Round(vb::Val(rs.Text(field))));
}

} // namespace

GridDispCache &gcolGridDisp()
{
    static GridDispCache cache;
    return cache;
}

QString GridDispKey(int gridType)
{
    return QStringLiteral("K") + QString::number(gridType);
}

void InitGridDispFromDB()
{
    GridDispCache &cache = gcolGridDisp();
    // Cleared before the database test, so without a database the cache is empty and each kind
    // starts from the defaults.
    cache.clear();
    if (!gDbSys)
        return;
    try {
        QString sql = QStringLiteral("Select * From GridList   Order By GridType");
        QVariantList params;
        // With glngSoftID 0 the kinds of all editions are read; otherwise the list limits them.
        if (glngSoftID != 0) {
            // The edition's list of SoftID numbers: bound, and refused unless made of whole numbers.
            bool allWhole = false;
            const SqlInList editions = SqlInList::WholeNumbers(gstrStrGridListIndex, &allWhole);
            if (!allWhole || editions.IsEmpty())
                throw VbError(5, QStringLiteral("版本的网格类型列表无效: ") + gstrStrGridListIndex);
            // Marks holds the placeholders and Values the numbers bound to them, so the list
            // itself never enters the statement text.
            sql = QStringLiteral("Select * From GridList Where SoftID In (") + editions.Marks + QStringLiteral(") Order By GridType");
            params = editions.Values;
        }
        const auto rs = gDbSys->OpenRecordset(sql, params);
        if (!rs)
            throw VbError(3709, gDbSys->LastError());
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            auto disp = std::make_shared<clsGridDisp>();
            disp->SetFixRows(option(*rs, QStringLiteral("FixRows")));
            disp->SetWordWrap(option(*rs, QStringLiteral("WordWrap")));
            disp->SetRowHeightMin(option(*rs, QStringLiteral("RowHeight")));
            const QString key = GridDispKey(option(*rs, QStringLiteral("GridType")));
            // A kind that occurs twice ends the loading; the first row's options stay in the
            // cache.
            if (cache.contains(key))
                throw VbError(457, QStringLiteral("此键已与该集合的一个元素相关联: ") + key);
            cache.insert(key, std::move(disp));
        }
    } catch (const VbError &e) {
        // The kinds after the failing row get default layouts at first use.
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("InitGridDispFromDB"), QString(),
                             e.Number, e.Text);
    }
}

void InitGridByType(FlexGrid &grid, int lGridType, bool bCaption, int lObjID)
{
    if (lGridType == 0)
        return;
    GridDispCache &cache = gcolGridDisp();
    const QString key = GridDispKey(lGridType);
    std::shared_ptr<clsGridDisp> disp = cache.value(key);
    // A kind without a GridList row gets one header row and a minimum height of 300, and is cached
    // like the others.
    if (!disp) {
        disp = std::make_shared<clsGridDisp>();
        disp->SetFixRows(1);
        disp->SetRowHeightMin(300);
        cache.insert(key, disp);
    }
    // The columns are created once per cached object; later grids of the same kind reuse them.
    if (disp->Count() == 0)
        disp->CreatePage(lGridType);
    disp->SetFixColWidth(0);
    disp->LoadToGrid(grid, bCaption);
    // The grid carries its kind as text in the tag.
    grid.SetTag(QString::number(lGridType));
    const QString kind = QString::number(lGridType);
    mdlReg::ApplyFormLan(&grid, grid.objectName() + kind, QStringLiteral("网格设置") + kind);
    // Hiding comes after LoadToGrid, which sets up the columns these calls look for.
    HideCostCols(grid, QStringLiteral("CostPrice"));
    HideCryptCols(grid, lGridType, lObjID);
}

void SaveGridColWidth(FlexGrid &grid, int lGridType)
{
    if (lGridType == 0 || !gDbSys)
        return;
    // Each width is stored under the column's key, not its position, so moved columns keep their
    // own widths. Fixed columns are not written.
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
        gDbSys->Execute(QStringLiteral("Update GridDisp Set Width = ? Where Key = ? And GridType = ?"),
                        {grid.ColWidth(c), grid.ColKey(c), lGridType});
    // The cached layout still has the old widths and must be rebuilt.
    UpdateGridDisp(grid, lGridType, 0);
}

void UpdateGridDisp(FlexGrid &grid, int lGridType, int lObjID)
{
    if (lGridType == 0)
        return;
    GridDispCache &cache = gcolGridDisp();
    const QString key = GridDispKey(lGridType);
    // The old object is dropped, not changed; a holder of its shared pointer keeps the old layout.
    cache.remove(key);
    auto disp = std::make_shared<clsGridDisp>();
    disp->CreatePage(lGridType);
    // Row height and word wrap are taken from the grid as it stands, not from the GridList row.
    disp->SetRowHeightMin(grid.RowHeightMin());
    disp->SetWordWrap(grid.WordWrap() ? 1 : 0);
    disp->UpdateGridDispEx(&grid);
    disp->SetSearchSqlString(QString());
    cache.insert(key, std::move(disp));
    // The refreshed layout can show columns again, so the rights are applied once more.
    HideCostCols(grid, QStringLiteral("CostPrice"));
    HideCryptCols(grid, lGridType, lObjID);
}

void HideCostCols(FlexGrid &grid, const QString &sColKey)
{
    // Without a denial nothing is touched: the function only hides and never shows a column again.
    if (!mdlSystem::IsOperDenied(1245, 6))
        return;
    // Column 0 is the row-number column; a missing key gives -1.
    for (const QString &k : {sColKey, QStringLiteral("SumCost")}) {
        const int c = grid.ColIndex(k);
        if (c > 0)
            grid.SetColHidden(c, true);
    }
}

void HideCryptCols(FlexGrid &grid, int lGridType, int lObjID)
{
    if (!mdlSystem::IsOperDenied(lObjID, 6))
        return;
    const QStringList keys =
        mdlSystem::GetParm(QString::number(lGridType) + QStringLiteral("fieldcrypt"), QString())
            .split(QLatin1Char('|'));
    // Each key is followed by a bar: the piece after the last bar is no key.
    for (int i = 0; i + 1 < keys.size(); ++i) {
        const int c = grid.ColIndex(keys.at(i));
        if (c > 0)
            grid.SetColHidden(c, true);
    }
}

void SetRowNumColWidth(FlexGrid &grid)
{
    // The digits of the row count set the width, header rows included: 120 rows have 3 digits and
    // give 3 * 125 + 125 = 500.
    const int digits = int(QString::number(grid.Rows()).size());
    grid.SetColWidth(0, digits * 125 + 125);
}

} // namespace mdlGridEx
