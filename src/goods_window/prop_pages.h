#pragma once
// Filling the property pages of a goods, shared by the goods window and the goods chooser.

#include <QString>

class DbTool;
class FlexGrid;

// The stock of `code` in every warehouse the user may see, one row per warehouse (zeros where a
// warehouse holds no stock row); reads only.
void FillStockGrid(FlexGrid &grid, DbTool &db, const QString &code);

// The batches of `code` (0, stock page by batch), page 1 (price entries) or 2 (bill of materials)
// of `code`, cells by column key.
void FillPropGrid(FlexGrid &grid, DbTool &db, int tab, const QString &code);
