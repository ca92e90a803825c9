#pragma once
// The colour settings of the edition: entries -1 to 20, each with a text and a background colour,
// kept in the account set's colour table (SoftParm.TableColor, rows of group ColorObjID) and in
// two tables in memory that the program reads. The routines fill a grid laid out as the colour
// grid (ColorSettingsGrid) from them, store its colours, reset them from "SysInfo.ini" [Color],
// and let the user pick the colour of a cell.
//
// Colours are numbers 0x00BBGGRR, as the stored layouts and tables keep them; 0 is black.

#include <QColor>
#include <QString>

class DbTool;
class FlexGrid;

namespace mdlColor {

constexpr int kFirstEntry = -1;
constexpr int kLastEntry = 20;

// Entry `id` (-1 to 20) of the text and background colour tables; ids outside give null.
qint64 *glngForeColor(int id);
qint64 *glngBackColor(int id);

// A colour as a stored number and back.
qint64 ToOleColor(const QColor &color);
QColor FromOleColor(qint64 value);

// Fills the two tables from the stored colours of the edition's rows on `db`; rows whose ID lies
// outside -1 to 20 are passed over. Nothing happens without a colour table. "" or the reason the
// rows could not be read.
QString LoadColorTables(DbTool &db);

// Empties the grid to its fixed rows and, when the edition has colour settings, appends one row
// per entry of the colour table in OrderNo order, coloured from the tables (filled from the stored
// colours first). A row whose ID lies outside -1 to 20 is left out (and logged); the rest load.
void InitSetting(FlexGrid &grid);
// Writes every row's colours into the colour table in one transaction, then into the tables, and
// remembers `objBackColor` (the grid's own background) as "ObjBackColor9". "" or the reason
// nothing was stored.
QString SaveColorSetting(FlexGrid &grid, qint64 objBackColor);
// Entries 0 to 10 take [Color] "ForeColor" and "BackColor" of "SysInfo.ini" (0 when missing or
// not a number); the grid's text colours become black. The colour table is written by the next
// store.
void ResetColorSetting(FlexGrid &grid);
// The colour dialog for cell (row, col), titled "字体颜色" for the column keyed ForeColor and
// "背景颜色" otherwise, starting from the cell's background. A chosen colour paints the row (text
// of columns 1 and 2 for ForeColor, their background otherwise) and the cell, goes into `color`
// and gives true; Cancel changes nothing and gives false.
bool PickGridColor(FlexGrid &grid, int row, int col, qint64 &color);

} // namespace mdlColor
