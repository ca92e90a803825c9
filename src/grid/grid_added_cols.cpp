/*
 * Adds columns to a grid that is already laid out, and colours its rows from dictionary entries.
 * Both column builders go through addColumn, which appends at the right end and then moves the
 * column into place, so calls with one fixed position give the reverse of their order. The colour
 * functions share colourRows, which reads the flagged columns from the system database and gets
 * their colours through the cache of GetDicColorKey. Its caller supplies the walk over the rows.
 */
#include "grid/grid_added_cols.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"

#include <cmath>
#include <map>

#include <algorithm>

namespace mdlGridEx {

namespace {

const QString kSizeHeading = QStringLiteral("尺码");

std::map<QString, QHash<QString, qint64>> &colorCache()
{
    // A std::map keeps its nodes in place when others are added, so the pointers GetDicColorKey
    // hands out stay valid while further codes are read. ClearDicColorCache makes them invalid.
    static std::map<QString, QHash<QString, qint64>> cache;
    return cache;
}

// Appends a column keyed `key`, headed `caption` in every fixed row (row 0 without one), centred,
// and moves it to `position`; returns its index.
int addColumn(FlexGrid &grid, const QString &key, const QString &caption, int type, int position)
{
    const int col = grid.Cols();
    grid.SetCols(col + 1);
    grid.SetColKey(col, key);
    const int headRows = std::max(grid.FixedRows(), 1);
    for (int r = 0; r < headRows && r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, col, caption);
    grid.SetColDataType(col, type);
    grid.SetColAlignment(col, flex::AlignCenterCenter);
    // The columns from `position` on shift one to the right, so column numbers taken earlier no
    // longer hold there.
    grid.SetColPosition(col, position);
    return position;
}

} // namespace

QHash<QString, QList<SizeEntry>> &gdicSizeGroup()
{
    static QHash<QString, QList<SizeEntry>> groups;
    return groups;
}

void GridUpdateSizeColList(int sizeGroupID, FlexGrid &grid, bool noHeading)
{
    const auto group = gdicSizeGroup().constFind(QStringLiteral("K") + QString::number(sizeGroupID));
    if (group == gdicSizeGroup().constEnd())
        return;
    // A size column is known by the start of its heading in row 0, hence the test that the grid
    // has a row. Fixed columns are left alone.
    for (int c = grid.FixedCols(); c < grid.Cols() && grid.Rows() > 0; ++c) {
        if (grid.TextMatrix(0, c).startsWith(kSizeHeading))
            grid.SetColHidden(c, true);
    }
    const int sizeEx = grid.ColIndex(u"SizeEx");
    // Walked backwards because each new column takes the same position and pushes the earlier ones
    // right. With SizeEx at 5 and the sizes S, M, L, first L goes to 5, then M, then S, which
    // leaves S 5, M 6, L 7 and SizeEx 8.
    for (auto it = group->crbegin(); it != group->crend(); ++it) {
        const int existing = grid.ColIndex(it->Key);
        // A column from an earlier call is shown again where it stands, not moved.
        if (existing >= 0) {
            grid.SetColHidden(existing, false);
            continue;
        }
        // SizeEx is needed only as the place for a new column; a group whose columns all exist
        // works without it.
        if (sizeEx < 0) {
            mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridUpdateSizeColList"), it->Key, 0,
                                 QStringLiteral("the grid has no column SizeEx"));
            return;
        }
        const int col = addColumn(grid, it->Key, noHeading ? QString() : kSizeHeading + QLatin1Char('\r') + it->name,
                                  flex::TypeAuto, sizeEx);
        // The width grows with the name, 200 per character: "XXL" gets 600.
        grid.SetColWidth(col, int(it->name.size()) * 200);
    }
}

void GridAddAuthCols(FlexGrid &grid, int mode)
{
    const QString cr = QStringLiteral("\r");
    const auto add = [&grid](const QString &key, const QString &caption, int type, bool merged) {
        // Every column goes to position 1, so the one added last stands leftmost. In mode 1 the
        // calls run note, not passed, passed, lock, and the grid shows them the other way round.
        const int col = addColumn(grid, key, caption, type, 1);
        grid.SetMergeCol(col, merged);
        return col;
    };
    if (mode == 1) {
        add(QStringLiteral("@AuthNote"), QStringLiteral("审核") + cr + QStringLiteral("建议"), flex::TypeSingle, true);
        add(QStringLiteral("@AuthNoPass"), QStringLiteral("审核") + cr + QStringLiteral("未通过"), flex::TypeBoolean, false);
        add(QStringLiteral("@AuthPass"), QStringLiteral("审核") + cr + QStringLiteral("通过"), flex::TypeBoolean, true);
        // The three captions above break into two lines at the CR.
        grid.FitHeaderLines(2);
    } else {
        add(QStringLiteral("@AuthSubmit"), QStringLiteral("是否提交审核"), flex::TypeBoolean, true);
    }
    const int lock = add(QStringLiteral("@IsLock"), QStringLiteral("锁定"), flex::TypeBoolean, true);
    grid.SetColWidth(lock, 1);
    grid.SetColHidden(lock, true);
}

void GridShowAuthSubmitCol(FlexGrid &grid, bool hidden)
{
    const int col = grid.ColIndex(u"@AuthSubmit");
    // A missing column gives -1 and is passed over.
    if (col > 0)
        grid.SetColHidden(col, hidden);
}

// A failure is not cached, so the next call asks the database again. The result belongs to the
// cache and must not be kept across ClearDicColorCache.
const QHash<QString, qint64> *GetDicColorKey(const QString &code)
{
    auto &cache = colorCache();
    if (const auto it = cache.find(code); it != cache.end())
        return &it->second;
    if (!gDbData)
        return nullptr;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT Pub_TypeDetail.*, Pub_TypeList.Code FROM Pub_TypeDetail"
                                                    " INNER JOIN Pub_TypeList ON Pub_TypeDetail.ObjID = Pub_TypeList.ID"
                                                    " WHERE Pub_TypeList.Code = ? ORDER BY Pub_TypeDetail.OrderNo"),
                                     {code});
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GetDicColorKey"), code, 0, gDbData->LastError());
        return nullptr;
    }
    QHash<QString, qint64> colors;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const auto color = qint64(std::llround(rs->Number(QStringLiteral("BackColor"))));
        const QString key = QStringLiteral("K") + rs->Text(QStringLiteral("Name"));
        // An entry without a colour does not take up its name: with "A" stored first as 0 and then
        // as 255, "A" gets 255.
        if (color != 0 && !colors.contains(key))
            colors.insert(key, color);
    }
    // A dictionary without coloured entries is kept as an empty table, so it is not read again.
    return &cache.emplace(code, std::move(colors)).first->second;
}

void ClearDicColorCache()
{
    colorCache().clear();
}

// Covers all data rows; with no data row the last row lies before the first and the range overload
// returns at once.
void GridSetColor(FlexGrid &grid, int gridType) { GridSetColor(grid, gridType, grid.FixedRows(), grid.Rows() - 1); }

namespace {

// Colours the rows `each` walks (it calls its argument with every row to colour).
template <typename EachRow>
void colourRows(FlexGrid &grid, int gridType, const EachRow &each)
{
    if (!gDbSys)
        return;
    // OrderNo sets the order of painting, and so which column wins when two of them colour the
    // same row.
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT Key FROM GridDisp WHERE GridType = ? AND FlagC > 0 ORDER BY OrderNo"),
                                    {gridType});
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridSetColor"), QString::number(gridType), 0,
                             gDbSys->LastError());
        return;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("Key"));
        const QHash<QString, qint64> *colors = GetDicColorKey(key);
        // Null means the colours could not be read, and the remaining columns are given up too. A
        // dictionary without colours gives an empty table instead and merely matches nothing.
        if (!colors)
            return;
        const int col = grid.ColIndex(key);
        if (col < 0)
            continue;
        each([&](int r) {
            const auto it = colors->constFind(QStringLiteral("K") + grid.TextMatrix(r, col));
            // Paints the whole row except its fixed columns, over any colour an earlier column
            // gave it.
            if (it != colors->constEnd())
                grid.SetCell(flex::CellBackColor, r, grid.FixedCols(), r, grid.Cols() - 1, FlexGrid::FromOleColor(*it));
        });
    }
}

} // namespace

void GridSetColor(FlexGrid &grid, int gridType, int first, int last)
{
    if (first > last)
        return;
    colourRows(grid, gridType, [&](const auto &colour) {
        // The range is cut to rows that are data and already loaded: with one fixed row and
        // LoadedRows at 50, a call for 0 to 99 colours 1 to 49.
        for (int r = std::max(first, grid.FixedRows()); r <= last && r < grid.LoadedRows(); ++r)
            colour(r);
    });
}

void GridSetColor(FlexGrid &grid, int gridType, const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    colourRows(grid, gridType, [&](const auto &colour) {
        // The list may be in any order and may name a row twice; numbers outside the loaded data
        // rows are skipped.
        for (const int r : rows)
            if (r >= grid.FixedRows() && r < grid.LoadedRows())
                colour(r);
    });
}

} // namespace mdlGridEx
