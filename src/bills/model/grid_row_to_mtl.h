#pragma once
// Reading a goods grid row back into its goods line, key by key (the column keys that
// UpdateMtlToGrid writes), so what the user typed or a routine wrote becomes the line again.

class FlexGridModel;
class clsMtl;

namespace mdlMtl {

// Copies the cells of `row` whose key the grid has (at a column above 0) into `line`; members
// without a column keep their value. Texts are taken unchanged, numbers by their leading number
// (vb::Val), whole numbers rounded half to even. The ID only when the cell holds a number above 0;
// OrderNo always becomes the row index; the "Price" cell goes into SalePrice. OriginPrice, CJPrice
// and Agio go through their setters in that order, so the discount column wins. Errors are
// logged with the row index and end the copy; nothing reaches the caller.
void UpdateGridRowToMtl(FlexGridModel &grid, int row, clsMtl &line);

// The short form for a row of the goods chooser: Code, Name, the prices, Amount, Agio, JF,
// XHType, Unit, ProductArea and UseDate. Code, Name, Amount, XHType, Unit and ProductArea must
// exist: a missing one is logged and ends the copy there.
void UpdateGridRowToMtlEx(FlexGridModel &grid, int row, clsMtl &line);

} // namespace mdlMtl
