#pragma once
// The running quantities of an asset (EquipMent): sums over the movement records that point at
// it through ObjID, written into the asset's row with its current quantity and value.

#include <QtGlobal>

class DbTool;

namespace mdlDoc {

struct EquipAmounts
{
    double AmountIn = 0;  // taken in + used directly
    double AmountOut = 0; // issued + used directly
    double AmountKC = 0;  // really taken in − AmountOut
    double AmountBG = 0;
    double AmountCZ = 0;
    double AmountHB = 0;
};

// Computes the quantities of asset `lID`. With `lExclID` > 0 the movement row of that ID is left
// out where the caller's grid kind says so and nothing is written (the figures test an entry);
// with 0 the asset's row is updated in one transaction. Throws VbError on a failed statement.
EquipAmounts CalcEquipSBAmount(DbTool &data, qint64 lID, int lngGridType, qint64 lExclID);

} // namespace mdlDoc
