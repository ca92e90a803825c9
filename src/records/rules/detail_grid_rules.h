#pragma once
// The rules of the record dialog's detail grid that need no widget: which cells may be edited,
// the quantity limits of an asset bill line and the derived quantity and amount cells of a row.
// A row is handed as FieldValues keyed by the column keys.

#include <QString>

namespace mdlRecords {

class FieldValues;

// Whether the cell of column `key` may be edited: every cell of record type 6091; only the
// quantity, state, memo, reason and appraisal columns of asset rows (detail kind 6); otherwise
// every column but the inspection certificate and cost while the record is under inspection
// (`inspected` false).
bool DetailCellEditable(int gridType, int propType, bool inspected, const QString &key);

// The quantities of an asset bill line that bound a new entry.
struct LineAmounts
{
    double Amount = 0, AmountIn = 0, AmountOut = 0, AmountKC = 0;
};

// The refusal of `entered` as the line's quantity for a bill of kind `kind` ("入库", "直接领用",
// "出库"; any other kind has no limit); "" when it is accepted. The limits are inclusive.
QString AmountExRefusal(const QString &kind, double entered, const LineAmounts &line);

// What bounds a disposal entry of an asset (record type 5106): the asset's own kind and its
// quantities issued, registered, disposed and accepted, counted without the line in hand.
struct AssetDisposal
{
    QString Kind;
    double AmountOut = 0, AmountDJ = 0, AmountCZ = 0, AmountHB = 0;
};

// The refusal of `entered` as the disposal quantity of an asset taken in ("入库": what was issued
// less what is accepted and disposed) or used directly ("直接领用": what was registered less the
// same); "" when it is accepted or the kind has no limit. The limits are inclusive.
QString DisposalRefusal(const AssetDisposal &asset, double entered);

// The bill kind of an asset record type: 5036 "清查盘点", 6027 "出库", 6038 "直接领用", 6073
// "入库", otherwise "".
QString EquipBillKind(int gridType);

// Fills the derived cells of `row` (AmountDiff, Amount1, Amount2, SumP1, SumP2, SumP, SumPrice,
// each when present) from its AmountEx, Amount and Price. Throws VbError, changing nothing, when
// one of those three columns is missing or AmountEx is not a number.
void CalcEquipAmount(FieldValues &row, int gridType);

} // namespace mdlRecords
