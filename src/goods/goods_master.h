#pragma once
// Goods master rows (Pub_CJB and the goods tables of other records) written from a goods line.

#include <QString>
#include <QVariant>

class DbTool;
class clsMtl;

namespace mdlMtl {

// Stores the line as the Pub_CJB row of its Code on gDbData: every column the line knows is
// overwritten with the line's value. Without such a row one is added under a new ID, which the
// line takes; with one, the row keeps its ID and the line takes it too. One transaction; a
// failure is logged ("clsMtl.AddEditMtl"), stores nothing and leaves the line's ID as it was.
void AddEditMtl(clsMtl &line);

// Stores ID (new rows only), CustomerID, Code, Name, ProductArea, XHType, GroupID, Unit, BuyPrice,
// SalePrice, CostPrice, JF, UpAmount, DefaultCK, Remark and AgioFlag of the line into the row of
// `table` (a plain table name with a Code column and an ID key) with the line's Code, adding the
// row when there is none; columns the table lacks are skipped. True when the row was written;
// false after a failure, which is logged ("clsMtl.AddEditRsMtl") and stores nothing.
bool AddEditRsMtl(clsMtl &line, const QString &table);

} // namespace mdlMtl
