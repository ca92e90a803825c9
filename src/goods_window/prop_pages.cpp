/*
 * Refills a property page for one goods code: the stock page row by row from
 * mdlMtl::ReadStockRows, a query page through mdlGridEx::LoadGridByRs. Both functions first cut
 * the grid back to its header rows, so the columns must be laid out beforehand, and a code with
 * nothing to show leaves an empty page.
 */
#include "goods_window/prop_pages.h"

#include "goods/goods_edits.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "users/data_scope.h"

void FillStockGrid(FlexGrid &grid, DbTool &db, const QString &code)
{
    grid.SetRows(grid.FixedRows());
    SqlCondition scope;
    try {
        scope = mdlSystem::GetDataScope(QStringLiteral("JXC_CK"), QStringLiteral("ID"), 0, 0);
    } catch (const VbError &) {
    }
    // Columns are found by key, and one the layout lacks gives a negative index and is skipped, so
    // a layout may leave out a column.
    const int ck = grid.ColIndex(u"CKName"), amount = grid.ColIndex(u"Amount"), up = grid.ColIndex(u"UpAmount"),
              down = grid.ColIndex(u"DownAmount");
    for (const auto &s : mdlMtl::ReadStockRows(db, code, scope)) {
        const int r = grid.Rows();
        grid.SetRows(r + 1);
        if (ck >= 0)
            grid.SetTextMatrix(r, ck, s.CKName);
        if (amount >= 0)
            grid.SetTextMatrix(r, amount, vb::NumText(s.Amount));
        if (up >= 0)
            grid.SetTextMatrix(r, up, vb::NumText(s.UpAmount));
        if (down >= 0)
            grid.SetTextMatrix(r, down, vb::NumText(s.DownAmount));
    }
}

void FillPropGrid(FlexGrid &grid, DbTool &db, int tab, const QString &code)
{
    grid.SetRows(grid.FixedRows());
    // A tab other than 0 or 1 gets the bill of materials, where `code` is the parent.
    const QString sql = tab == 0   ? QStringLiteral("SELECT * FROM JXC_CKCJBPH WHERE CLCode = ? ORDER BY PiHao, ID")
                        : tab == 1 ? QStringLiteral("SELECT * FROM Pub_CJPrice WHERE Code = ? ORDER BY OrderNo, ID")
                                   : QStringLiteral("SELECT * FROM SC_BOM WHERE ParentCode = ? ORDER BY OrderNo, ID");
    const auto rs = db.OpenRecordset(sql, {code});
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        mdlGridEx::LoadGridByRs(grid, *rs, true);
    }
}
