/*
 * Reads the columns of a grid kind from GridDisp and lays them onto grids and list views. readPage
 * fills mCols in OrderNo order through AddGridCol, which keeps mIndex in step for lookups by key.
 * The display options come from the setters and start at 0, so they are set before a layout is
 * applied. LoadToGrid, UpdateGridDisp and UpdateGridDispEx share applyColumn and shapeHeaderRows.
 * Layout positions count from 1 because grid column 0 is the fixed column.
 */
#include "grid/cls_grid_disp.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>

namespace {

const QString kModule = QStringLiteral("clsGridDisp.");

int wholeNumber(const Recordset &rs, const QString &field)
{
    const QVariant v = rs.Field(field); // a missing field throws 3265 and ends the reading
    return int(vb::Round(vb::Val(v.isNull() ? QString() : v.toString())));
}

QString text(const Recordset &rs, const QString &field)
{
    const QVariant v = rs.Field(field);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool clsGridDisp::CreatePage(int lGridType)
{
    return readPage(gDbSys.get(), lGridType, QStringLiteral("CreatePage"));
}

bool clsGridDisp::CreatePageEx(DbTool &db, int lGridType)
{
    return readPage(&db, lGridType, QStringLiteral("CreatePageEx"));
}

bool clsGridDisp::readPage(DbTool *db, int gridType, const QString &proc)
{
    try {
        // The null test covers CreatePage, which passes gDbSys on as it is; the error is logged
        // below and the caller gets false.
        if (!db)
            throw VbError(91, QStringLiteral("没有系统数据库连接"));
        const auto rs = db->OpenRecordset(
            QStringLiteral("Select * From GridDisp Where GridType=? Order By OrderNo"), {gridType});
        if (!rs)
            throw VbError(3709, db->LastError());
        if (rs->RecordCount() < 1)
            return false;
        // Columns are appended to those already held. Reading the same kind twice without Clear
        // drops the second set, with a log entry for each key.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            clsGridCol c;
            c.Key = text(*rs, QStringLiteral("Key"));
            c.Caption = text(*rs, QStringLiteral("Caption"));
            c.Format = text(*rs, QStringLiteral("Format"));
            c.Width = wholeNumber(*rs, QStringLiteral("Width"));
            c.DataType = wholeNumber(*rs, QStringLiteral("DataType"));
            c.Alignment = wholeNumber(*rs, QStringLiteral("Alignment"));
            c.SqlNo = wholeNumber(*rs, QStringLiteral("SqlNo"));
            c.SQLFlag = wholeNumber(*rs, QStringLiteral("SQLFlag"));
            bool ok = false;
            // Unlike the numeric fields, a flag that does not convert ends the reading with error
            // 13.
            c.Hidden = vb::CBool(rs->Field(QStringLiteral("IsHidden")), &ok);
            if (!ok)
                throw VbError(13, QStringLiteral("类型不匹配"));
            // A later column with an earlier column's key is dropped; reading goes on.
            if (!AddGridCol(c))
                mdlFile::WriteErrLog(kModule, proc, QString(), 457,
                                     QStringLiteral("此键已与该集合的一个元素相关联: ") + c.Key);
        }
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, proc, QString(), e.Number, e.Text);
        return false;
    }
}

bool clsGridDisp::AddGridCol(const clsGridCol &col)
{
    const QString folded = col.Key.toLower();
    if (mIndex.contains(folded))
        return false;
    // The size before the append is the position the column is about to take, so the insert has to
    // come first.
    mIndex.insert(folded, int(mCols.size()));
    mCols.append(col);
    return true;
}

int clsGridDisp::GetRowHeightMin()
{
    if (mRowHeightMin < 270)
        mRowHeightMin = 300;
    return mRowHeightMin;
}

const clsGridCol &clsGridDisp::Item(int position) const
{
    if (position < 1 || position > mCols.size())
        throw VbError(9, QStringLiteral("下标越界"));
    return mCols.at(position - 1);
}

const clsGridCol &clsGridDisp::Item(const QString &key) const
{
    // The reference returned points into mCols; adding a column or calling Clear can leave it
    // dangling.
    const auto it = mIndex.constFind(key.toLower());
    if (it == mIndex.cend())
        throw VbError(9, QStringLiteral("下标越界"));
    return mCols.at(*it);
}

void clsGridDisp::Clear()
{
    // Both go together, or a key would lead to a position that no longer exists. The display
    // options and the search text stay.
    mCols.clear();
    mIndex.clear();
}

void clsGridDisp::applyColumn(FlexGrid &grid, int gridCol, const clsGridCol &c, bool caption, int fixRows)
{
    grid.SetColKey(gridCol, c.Key);
    if (caption)
        for (int r = 0; r < fixRows; ++r)
            grid.SetTextMatrix(r, gridCol, c.Caption);
    grid.SetColWidth(gridCol, c.Width);
    grid.SetColDataType(gridCol, c.DataType);
    grid.SetColFormat(gridCol, c.Format);
    grid.SetColHidden(gridCol, c.Hidden);
    grid.SetColAlignment(gridCol, c.Alignment);
    // Drops a combo list set on the column earlier, so a caller's own list has to be set after the
    // layout.
    grid.SetColComboList(gridCol, QString());
    grid.SetFixedAlignment(gridCol, flex::AlignCenterCenter);
    grid.SetMergeCol(gridCol, true);
}

void clsGridDisp::shapeHeaderRows(FlexGrid &grid, int fixRows)
{
    // Every header cell of a column holds its caption, so merging fixed cells shows one cell.
    for (int r = 0; r < fixRows; ++r) {
        grid.SetMergeRow(r, true);
        // A single header row is 350 high; two rows take 250 each, 500 together.
        grid.SetRowHeight(r, fixRows == 1 ? 350 : 250);
    }
}

void clsGridDisp::LoadToGrid(FlexGrid &grid, bool bCaption)
{
    grid.SetRedraw(false);
    grid.SetFixedCols(1);
    grid.SetCols(Count() + 1);
    if (bCaption) {
        // Going through 0 rows discards the old header and the data rows, so a grid is filled
        // after this call. Without bCaption the rows stay.
        grid.SetRows(0);
        grid.SetRows(mFixRows);
        grid.SetFixedRows(mFixRows);
    }
    // The fixed column is at least 250 wide: 200 becomes 250, 300 stays.
    grid.SetColWidth(0, mFixColWidth > 250 ? mFixColWidth : 250);
    grid.SetMergeCells(flex::MergeNever);
    grid.SetWordWrap(mWordWrap != 0);
    grid.SetRowHeightMin(mRowHeightMin);
    for (int i = 1; i <= Count(); ++i)
        applyColumn(grid, i, mCols.at(i - 1), bCaption, mFixRows);
    if (bCaption)
        shapeHeaderRows(grid, mFixRows);
    grid.SetMergeCells(flex::MergeFixedOnly);
    grid.SetRedraw(true);
}

void clsGridDisp::UpdateGridDisp(FlexGrid &grid)
{
    grid.SetRedraw(false);
    grid.SetMergeCells(flex::MergeNever);
    grid.SetWordWrap(mWordWrap != 0);
    grid.SetRowHeightMin(mRowHeightMin);
    // Stops at the shorter of layout and grid: with 5 layout columns and a grid of 4, column 0
    // included, positions 1 to 3 are laid. Grid columns past the layout keep their settings.
    for (int i = 1; i <= Count() && i < grid.Cols(); ++i)
        applyColumn(grid, i, mCols.at(i - 1), true, mFixRows);
    shapeHeaderRows(grid, mFixRows);
    grid.SetMergeCells(flex::MergeFixedOnly);
    grid.SetRedraw(true);
}

void clsGridDisp::UpdateGridDispEx(FlexGrid *grid)
{
    if (!grid)
        return;
    try {
        grid->SetRedraw(false);
        grid->SetMergeCells(flex::MergeNever);
        // The grid's own header count replaces the one set earlier, and the object keeps it for
        // later calls.
        mFixRows = grid->FixedRows();
        grid->SetWordWrap(mWordWrap != 0);
        grid->SetRowHeightMin(mRowHeightMin);
        for (int i = 1; i <= Count(); ++i) {
            const clsGridCol &c = mCols.at(i - 1);
            // Looked up afresh on each pass, since every move shifts other columns. With grid keys
            // A, B, C and layout C, A, B, the first pass moves C from 3 to 1; A and B are then
            // found at 2 and 3, already in place.
            const int j = grid->ColIndex(c.Key);
            if (j < 0) {
                // A key the grid lacks ends the re-lay: the header rows stay as they are.
                grid->SetRedraw(true);
                return;
            }
            applyColumn(*grid, j, c, true, mFixRows);
            grid->SetColPosition(j, i);
        }
        shapeHeaderRows(*grid, mFixRows);
        grid->SetMergeCells(flex::MergeFixedOnly);
        grid->SetRedraw(true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("UpdateGridDispEx"), QString(), e.Number, e.Text);
        // Drawing is switched on again after an error too, or the grid would stay frozen.
        grid->SetRedraw(true);
    }
}

void clsGridDisp::LoadToListBox(QListWidget &list) const
{
    // Items are added after those the list already holds.
    for (const clsGridCol &c : mCols)
        list.addItem(c.Key + QLatin1Char('|') + c.Caption);
}

void clsGridDisp::LoadToListView(QTreeWidget &view) const
{
    QStringList labels;
    for (const clsGridCol &c : mCols)
        labels.append(c.Caption);
    view.setColumnCount(int(labels.size()));
    view.setHeaderLabels(labels);
    // View columns count from 0, without the fixed column of a grid. Hidden columns get a header
    // here as well.
    for (int i = 0; i < mCols.size(); ++i)
        view.setColumnWidth(i, vb::TwipsToPixelsX(mCols.at(i).Width));
}
