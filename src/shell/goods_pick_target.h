#pragma once
// What a window that picks goods offers the goods window and the goods chooser. A bill window,
// record dialog, list or report window implements it beside its QWidget base; the goods window,
// opened as a picker with that window as its caller, hands each chosen goods line to it. A caller
// that lacks a call keeps the default, which ignores the pick.

#include <memory>

class FlexGrid;
class clsMtl;

class GoodsPickTarget
{
public:
    virtual ~GoodsPickTarget() = default;
    // A new line of the caller for this goods (a double click, or "插入商品").
    virtual void InsertMtl(clsMtl & /*line*/) {}
    // The goods goes into the caller's entry field (a pick for a text field).
    virtual void SetMtl(clsMtl & /*line*/) {}
    // The goods replaces the caller's current line ("替换商品").
    virtual void ReplaceMtl(clsMtl & /*line*/) {}
    // A component for the caller's bill of materials (the caller is a goods window).
    virtual bool InsertMtlBom(clsMtl & /*line*/) { return false; }
    // The caller's line grid, renumbered after "插入商品"; null when it has none.
    virtual FlexGrid *PickGrid() { return nullptr; }
};
