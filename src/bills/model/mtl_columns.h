#pragma once
// The columns of goods lines: which member of a clsMtl a column key shows and what an entry in
// that column does to the line. Grids that list goods lines bind it, so a row's cells show its
// line and nothing holds a second, textual copy of it.
//
// Shown: texts as they stand, numbers as plain decimals; Price rounded to 4 decimals, SumP and
// SumCess to the money decimals; QMAmount the book stock (PDAmount - Amount); the sums afresh.
// Taken: texts as they stand; numbers by their leading number ("1 000" is 1000, "&H10" 16), whole
// numbers halves to even; ID only a number above 0; the prices, the discount, the quantity and
// the auxiliary units through their setters, so the line's price and unit models stay
// consistent. The sums, the book stock, the package count and the line number are computed and
// take no entry.
// The size columns (keyed "K" & size ID) show and take the line's quantity of that size
// (SizeAmounts): blank while the size has none; a blank entry takes it off.

#include "platform/grid/record_columns.h"

#include <memory>

class clsMtl;

class MtlColumns : public RecordColumns
{
public:
    // The one map every goods grid binds.
    static std::shared_ptr<const MtlColumns> Shared();

    int Field(QStringView key) const override;
    bool IsRecord(const QVariant &data) const override;
    QVariant NewRecord() const override;
    QString Text(const QVariant &record, int field) const override;
    bool SetText(const QVariant &record, int field, const QString &text) const override;

    // The number a field of `line` shows (a text field's text read as a number, "" as 0); 0 for a
    // field the map does not know. What a totals row adds up.
    double Number(clsMtl &line, int field) const;

    // The keys the map knows, in its order.
    QStringList Keys() const;
    // Of `keys`, those the map does not know (a layout column that shows stored text only).
    static QStringList Unknown(const QStringList &keys);
};

namespace mdlMtl {

// The number an entry gives ("1 000" is 1000, "&H10" 16, "1.5D3" 1500; text that does
// not begin with a number 0).
double CellNumber(const QString &cell);

// What follows an accepted change of a line's quantity or batch: with `splitUnits` (the grid
// shows the rest in the base unit) the quantity is split into its auxiliary units again, and a
// batch number that begins with its production date (yyyymmdd) gives the expiry date (cleared
// before 1901-01-01). Errors are logged and end the routine.
void RefreshLineTail(clsMtl &line, bool splitUnits);

} // namespace mdlMtl
