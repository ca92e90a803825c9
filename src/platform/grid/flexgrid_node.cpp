/*
 * Answers questions about an outline node, and changes it, by passing the handle's row number to
 * the grid or its model. The methods check IsValid() first, so an empty handle yields 0, false or
 * another empty handle instead of reaching through a null grid. A handle does not own the grid,
 * which must outlive it.
 */
#include "platform/grid/flexgrid_node.h"

#include "platform/grid/flexgrid.h"

int FlexGridNode::Level() const { return IsValid() ? mGrid->RowOutlineLevel(mRow) : 0; }

int FlexGridNode::Children() const { return IsValid() ? mGrid->Model().ChildCount(mRow) : 0; }

int FlexGridNode::Collapsed() const { return IsValid() ? mGrid->IsCollapsed(mRow) : 0; }

void FlexGridNode::SetCollapsed(int state)
{
    if (IsValid())
        mGrid->SetIsCollapsed(mRow, state);
}

FlexGridNode FlexGridNode::GetNode(int relation) const
{
    if (!IsValid())
        return {};
    const int row = mGrid->GetNodeRow(mRow, relation);
    return row < 0 ? FlexGridNode() : FlexGridNode(mGrid, row);
}

FlexGridNode FlexGridNode::AddNode(int relation, const QString &text)
{
    if (!IsValid())
        return {};
    return FlexGridNode(mGrid, mGrid->Model().AddNode(mRow, relation, text));
}

bool FlexGridNode::Move(int move)
{
    if (!IsValid())
        return false;
    // The node's first row after the move: remember the rows before and after it.
    FlexGridModel &m = mGrid->Model();
    // These rows are read before MoveNode, which changes what the row numbers mean. A node on rows
    // 5 to 7 has size 3. If its next sibling fills rows 8 and 9, MoveDown puts it at 5 + 2 = 7; if
    // the last sibling ends on row 12, MoveLast puts it at 12 - 3 + 1 = 10.
    const int size = m.NodeEnd(mRow) - mRow + 1;
    const int prev = m.NodeRow(mRow, flex::NodePreviousSibling);
    const int next = m.NodeRow(mRow, flex::NodeNextSibling);
    const int firstSibling = m.NodeRow(mRow, flex::NodeFirstSibling);
    const int lastSibling = m.NodeRow(mRow, flex::NodeLastSibling);
    const int lastEnd = lastSibling >= 0 ? m.NodeEnd(lastSibling) : -1;
    const int nextSize = next >= 0 ? m.NodeEnd(next) - next + 1 : 0;
    if (!m.MoveNode(mRow, move))
        return false;
    switch (move) {
    case flex::MoveUp:
        mRow = prev;
        break;
    case flex::MoveDown:
        mRow += nextSize;
        break;
    case flex::MoveFirst:
        mRow = firstSibling;
        break;
    case flex::MoveLast:
        mRow = lastEnd - size + 1;
        break;
    default:
        break;
    }
    return true;
}
