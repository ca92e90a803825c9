#pragma once
// Numbers the grid's callers pass for cell properties, outline relations and moves, selection
// modes and the like. The values are the ones stored in layouts and written in the callers' code.

namespace flex {

// Cell(property, ...)
enum CellProperty {
    CellText = 0,
    CellPicture = 3,          // QPixmap (a null pixmap clears it)
    CellPictureAlignment = 4, // alignment code, see Alignment
    CellBackColor = 6,        // QColor (invalid clears it)
    CellForeColor = 7,        // QColor
    CellFontBold = 13,        // bool
    CellData = 20,            // any QVariant kept with the cell
};

// ColAlignment, FixedAlignment, CellPictureAlignment: horizontal part = code / 3 (left, centre,
// right), vertical part = code % 3 (top, centre, bottom); General puts numbers right, text left.
enum Alignment {
    AlignLeftTop = 0,
    AlignLeftCenter = 1,
    AlignLeftBottom = 2,
    AlignCenterTop = 3,
    AlignCenterCenter = 4,
    AlignCenterBottom = 5,
    AlignRightTop = 6,
    AlignRightCenter = 7,
    AlignRightBottom = 8,
    AlignGeneral = 9,
};

// ColDataType (the variant type numbers of the layouts).
enum DataType {
    TypeAuto = 0,
    TypeInteger = 2,
    TypeLong = 3,
    TypeSingle = 4,
    TypeDouble = 5,
    TypeCurrency = 6,
    TypeDate = 7,
    TypeString = 8,
    TypeBoolean = 11, // shown as a check box; the cell holds "True"/"False"
};

// GetNode(row).GetNode(relation), GetNodeRow(row, relation), AddNode(relation, text)
enum NodeRelation {
    NodeParent = 1,
    NodeFirstChild = 2,
    NodeLastChild = 3,
    NodeFirstSibling = 4,
    NodeLastSibling = 5,
    NodeNextSibling = 6,
    NodePreviousSibling = 7,
};

// Node Move(kind): among its siblings, carrying its child rows.
enum NodeMove {
    MoveUp = 2,
    MoveDown = 3,
    MoveFirst = 4,
    MoveLast = 5,
};

// IsCollapsed(row)
enum OutlineState {
    OutlineExpanded = 0,
    OutlineSubtotals = 1, // child nodes shown, their plain rows not
    OutlineCollapsed = 2,
};

// OutlineBar: None draws no tree; any other style draws the tree lines and the +/- buttons.
enum OutlineBarStyle { OutlineBarNone = 0, OutlineBarComplete = 1, OutlineBarSimple = 4, OutlineBarSimpleLeaf = 5 };

// MergeCells. Fixed cells merge in every mode but Never; data cells only in the column modes, and
// only in columns whose MergeCol is on.
enum MergeMode {
    MergeNever = 0,
    MergeFree = 1,
    MergeRestrictRows = 2,
    MergeRestrictColumns = 3, // a cell merges with the one above only where its left neighbour does
    MergeRestrictAll = 4,
    MergeFixedOnly = 5,
};

// SelectionMode
enum SelectionMode {
    SelectionFree = 0,
    SelectionByRow = 1,
    SelectionByColumn = 2,
    SelectionListBox = 3, // whole rows, Ctrl toggles, Shift extends; SelectedRows lists them
};

// Editable
enum EditableMode { EditNone = 0, EditKeyboard = 1, EditKeyboardMouse = 2 };

// Clear(where)
enum ClearWhere { ClearEverywhere = 0, ClearScrollable = 1 };

} // namespace flex
