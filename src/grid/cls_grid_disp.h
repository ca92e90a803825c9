#pragma once
// The column layout of one grid kind: its GridDisp columns in OrderNo order, keyed by column key
// without regard to case, and the kind's display options from GridList.

#include "grid/cls_grid_col.h"

#include <QHash>
#include <QString>
#include <QVector>

class DbTool;
class FlexGrid;
class QListWidget;
class QTreeWidget;

class clsGridDisp
{
public:
    // Appends the kind's GridDisp columns read from gDbSys (CreatePageEx: from `db`). False when
    // the kind has no rows or reading stopped on an error; columns read before the error stay.
    bool CreatePage(int lGridType);
    bool CreatePageEx(DbTool &db, int lGridType);

    void SetFixRows(int lFixRows) { mFixRows = lFixRows; }
    int GetFixRows() const { return mFixRows; }
    void SetRowHeightMin(int lRowHeightMin) { mRowHeightMin = lRowHeightMin == 0 ? 300 : lRowHeightMin; }
    void SetFixColWidth(int lFixColWidth) { mFixColWidth = lFixColWidth == 0 ? 300 : lFixColWidth; }
    // A stored height below 270 is replaced by 300 for good.
    int GetRowHeightMin();
    void SetWordWrap(int lWordWrap) { mWordWrap = lWordWrap; }
    int GetWordWrap() const { return mWordWrap; }

    // Lays the layout onto the grid by position; with bCaption the header rows are rebuilt.
    void LoadToGrid(FlexGrid &grid, bool bCaption);
    // One item "Key|Caption" per column.
    void LoadToListBox(QListWidget &list) const;
    // Replaces the list view's headers by one per column (caption and width).
    void LoadToListView(QTreeWidget &view) const;
    // Re-applies the layout by position to a grid that already has its columns and rows.
    void UpdateGridDisp(FlexGrid &grid);
    // Re-applies the layout by key, moving the grid's columns into layout order.
    void UpdateGridDispEx(FlexGrid *grid);

    QString SearchSqlString() const { return mSearchSql; }
    void SetSearchSqlString(const QString &text) { mSearchSql = text; }

    // Position 1..Count or key (any case); a missing one throws VbError 9.
    const clsGridCol &Item(int position) const;
    const clsGridCol &Item(const QString &key) const;
    int Count() const { return int(mCols.size()); }
    void Clear();

    QVector<clsGridCol>::const_iterator begin() const { return mCols.cbegin(); }
    QVector<clsGridCol>::const_iterator end() const { return mCols.cend(); }

private:
    bool readPage(DbTool *db, int gridType, const QString &proc);
    // False (error 457) when the key is already present.
    bool AddGridCol(const clsGridCol &col);
    void applyColumn(FlexGrid &grid, int gridCol, const clsGridCol &c, bool caption, int fixRows);
    void shapeHeaderRows(FlexGrid &grid, int fixRows);

    QVector<clsGridCol> mCols;
    QHash<QString, int> mIndex; // lower-cased key -> position in mCols
    int mFixRows = 0;
    int mRowHeightMin = 0;
    int mWordWrap = 0;
    int mFixColWidth = 0;
    QString mSearchSql;
};
