/*
 * Keeps entry colours in two in-memory arrays, and moves them between a database table, a grid and
 * an ini file. Loading goes from the table into the arrays and from there onto grid cells; storing
 * goes from the cells to the table, and to the arrays only after the commit. The grid carries
 * state between the two: InitSetting puts each entry's ID in the row data, and SaveColorSetting
 * reads it back to address the update. ResetColorSetting changes the arrays and PickGridColor the
 * cells, and neither writes to the database.
 */
#include "grid/color_settings.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"

#include <array>
#include <optional>

namespace mdlColor {

namespace {

// Both ends count: 20 - (-1) + 1 = 22 slots, with entry -1 in slot 0 and entry 20 in slot 21.
constexpr int kEntries = kLastEntry - kFirstEntry + 1;
std::array<qint64, kEntries> gForeColors{};
std::array<qint64, kEntries> gBackColors{};

const QString kModule = QStringLiteral("mdlColor");

bool inRange(int id)
{
    return id >= kFirstEntry && id <= kLastEntry;
}

// The colour table, when one is set up.
std::optional<SqlName> colorTable()
{
    // An object ID of 0 means there are no colour settings; callers take the empty result as
    // nothing to do, not as an error.
    if (glngColorObjID == 0)
        return std::nullopt;
    return SqlName::From(gstrTableColor);
}

// Colours the text of columns 1 and 2 and the backgrounds of columns 1 to 4 of `row`.
void paintRow(FlexGrid &grid, int row, qint64 fore, qint64 back)
{
    // Columns 3 and 4 act as swatches, so the text colour is painted as the background of column
    // 3.
    const QColor f = FromOleColor(fore), b = FromOleColor(back);
    grid.SetCell(flex::CellForeColor, row, 1, row, 2, f);
    grid.SetCell(flex::CellBackColor, row, 1, row, 2, b);
    grid.SetCell(flex::CellBackColor, row, 3, f);
    grid.SetCell(flex::CellBackColor, row, 4, b);
}

// A cell without a valid colour yields the fallback, so an unpainted cell still gives a number
// that can be stored.
qint64 colourOf(const QVariant &cell, qint64 fallback)
{
    const QColor c = cell.value<QColor>();
    return c.isValid() ? ToOleColor(c) : fallback;
}

} // namespace

// The pointer leads straight into the array, so writing through it changes the entry for every
// reader. Test it for null unless the id is known to be in range.
qint64 *glngForeColor(int id)
{
    return inRange(id) ? &gForeColors[std::size_t(id - kFirstEntry)] : nullptr;
}

qint64 *glngBackColor(int id)
{
    return inRange(id) ? &gBackColors[std::size_t(id - kFirstEntry)] : nullptr;
}

qint64 ToOleColor(const QColor &color)
{
    // Red sits in the lowest byte, the reverse of the usual RGB order: red 255, green 128, blue 0
    // gives 255 + 128 * 256 = 33023, or 0x0080FF. Alpha is dropped.
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

QColor FromOleColor(qint64 value)
{
    return FlexGrid::FromOleColor(value);
}

QString LoadColorTables(DbTool &db)
{
    const std::optional<SqlName> table = colorTable();
    if (!table)
        return {};
    // A table name cannot be a bound parameter, so it is filled in through SqlName, while the
    // object ID is bound.
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ObjID = ? Order By OrderNo"), {*table}),
                                     {glngColorObjID});
    if (!rs)
        return db.LastError();
    // Entries without a row keep the colours they had. If two rows share an ID, the one later in
    // OrderNo order wins.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int id = int(vb::Val(rs->Text(QStringLiteral("ID"))));
        if (!inRange(id))
            continue;
        *glngForeColor(id) = qint64(vb::Val(rs->Text(QStringLiteral("ForeColor"))));
        *glngBackColor(id) = qint64(vb::Val(rs->Text(QStringLiteral("BackColor"))));
    }
    return {};
}

void InitSetting(FlexGrid &grid)
{
    // The grid is emptied before any check, so a missing table or a failed read leaves it without
    // entries instead of showing old ones.
    grid.SetRows(grid.FixedRows());
    const std::optional<SqlName> table = colorTable();
    if (!table || !gDbData)
        return;
    // The arrays must be filled before the rows are built, because paintRow below takes its
    // colours from them and not from the recordset.
    if (const QString why = LoadColorTables(*gDbData); !why.isEmpty()) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("InitSetting"), gstrTableColor, 0, why);
        return;
    }
    const auto rs = gDbData->OpenRecordset(
        SqlName::Fill(QStringLiteral("Select * From %1 Where ObjID = ? Order By OrderNo"), {*table}), {glngColorObjID});
    if (!rs)
        return;
    const int idCol = grid.ColIndex(u"ID");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int id = int(vb::Val(rs->Text(QStringLiteral("ID"))));
        if (!inRange(id)) {
            // An entry the colour tables have no place for: left out, the others still load.
            mdlFile::WriteErrLog(kModule, QStringLiteral("InitSetting"), QStringLiteral("ID=") + QString::number(id), 9,
                                 QStringLiteral("颜色设置的编号超出范围"));
            continue;
        }
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        // SaveColorSetting finds the entry again through this row data, so a row without it could
        // not be stored under its ID.
        grid.SetRowData(row, id);
        grid.SetRowOutlineLevel(row, int(vb::Val(rs->Text(QStringLiteral("RowOutlineLevel")))));
        grid.SetTextMatrix(row, 1, rs->Text(QStringLiteral("Name1")));
        grid.SetTextMatrix(row, 2, rs->Text(QStringLiteral("Name")));
        if (idCol > 0)
            grid.SetTextMatrix(row, idCol, QString::number(id));
        paintRow(grid, row, *glngForeColor(id), *glngBackColor(id));
    }
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetIsSubtotal(row, true);
}

QString SaveColorSetting(FlexGrid &grid, qint64 objBackColor)
{
    QString why;
    if (const std::optional<SqlName> table = colorTable(); table && gDbData) {
        DbTool &db = *gDbData;
        const QString fore = SqlName::Fill(QStringLiteral("Update %1 Set ForeColor = ? Where ID = ? And ObjID = ?"), {*table});
        const QString back = SqlName::Fill(QStringLiteral("Update %1 Set BackColor = ? Where ID = ? And ObjID = ?"), {*table});
        struct Entry { int id; qint64 fore, back; };
        QList<Entry> entries;
        {
            Transaction trans(db);
            bool ok = trans.IsActive();
            for (int row = grid.FixedRows(); ok && row < grid.Rows(); ++row) {
                const int id = grid.RowData(row).toInt();
                // Column 1 is read because paintRow and PickGridColor both colour it. An unpainted
                // cell is stored as black text (0) on white (0xFFFFFF).
                const qint64 f = colourOf(grid.Cell(flex::CellForeColor, row, 1), 0);
                const qint64 b = colourOf(grid.Cell(flex::CellBackColor, row, 1), 0xFFFFFF);
                ok = db.Execute(fore, {f, id, glngColorObjID}) && db.Execute(back, {b, id, glngColorObjID});
                entries.append({id, f, b});
            }
            // The error text is fetched before the rollback, so that it still describes the failed
            // statement or commit.
            if (!ok || !trans.Commit()) {
                why = db.LastError();
                trans.Rollback();
            }
        }
        if (!why.isEmpty())
            return why;
        // The arrays change only after the commit, so a failed store leaves them as they were.
        for (const Entry &e : entries) {
            if (inRange(e.id)) {
                *glngForeColor(e.id) = e.fore;
                *glngBackColor(e.id) = e.back;
            }
        }
    }
    mdlReg::SaveRegSetting(QStringLiteral("ObjBackColor9"), objBackColor);
    return {};
}

void ResetColorSetting(FlexGrid &grid)
{
    const auto read = [](const char *key) {
        bool ok = false;
        // The text is parsed as a plain decimal number: "255" gives 255, while "0xFF" fails to
        // parse and gives 0.
        const qint64 value = gIniFile().ReadStringEx(QStringLiteral("Color"), QString::fromLatin1(key), 0).toString().toLongLong(&ok);
        return ok ? value : 0;
    };
    const qint64 fore = read("ForeColor"), back = read("BackColor");
    // Ids 0 to 10 lie inside the valid range, so the pointers are never null here. Entries -1 and
    // 11 to 20 keep their colours.
    for (int id = 0; id <= 10; ++id) {
        *glngForeColor(id) = fore;
        *glngBackColor(id) = back;
    }
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetCell(flex::CellForeColor, row, 1, row, 2, QColor(Qt::black));
}

bool PickGridColor(FlexGrid &grid, int row, int col, qint64 &color)
{
    const bool foreColumn = grid.ColKey(col) == QLatin1String("ForeColor");
    const QColor start = grid.Cell(flex::CellBackColor, row, col).value<QColor>();
    QColor chosen;
    if (!ui::PickColor(foreColumn ? QStringLiteral("字体颜色") : QStringLiteral("背景颜色"),
                       start.isValid() ? start : QColor(Qt::white), chosen))
        return false;
    // Limits the painted span to columns the grid has: two columns give last = 1, and a single
    // column gives 0, so only the clicked cell is painted.
    const int last = qMin(2, grid.Cols() - 1);
    if (last >= 1)
        grid.SetCell(foreColumn ? flex::CellForeColor : flex::CellBackColor, row, 1, row, last, chosen);
    grid.SetCell(flex::CellBackColor, row, col, chosen);
    color = ToOleColor(chosen);
    return true;
}

} // namespace mdlColor
