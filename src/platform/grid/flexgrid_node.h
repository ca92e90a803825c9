#pragma once
// An outline node of a grid, named by its row. A node handle is a row number: it goes stale when
// rows are inserted or removed above it, so callers take a fresh one after such changes.

#include "platform/grid/flexgrid_types.h"

#include <QString>

class FlexGrid;

class FlexGridNode
{
public:
    FlexGridNode() = default;
    FlexGridNode(FlexGrid *grid, int row) : mGrid(grid), mRow(row) {}

    bool IsValid() const { return mGrid != nullptr && mRow >= 0; }
    int Row() const { return mRow; }
    int Level() const;
    int Children() const;
    // Collapsed state (flex::OutlineState); setting it raises no event.
    int Collapsed() const;
    void SetCollapsed(int state);
    bool Expanded() const { return Collapsed() == flex::OutlineExpanded; }

    // A related node (flex::NodeRelation); invalid when there is none.
    FlexGridNode GetNode(int relation) const;
    FlexGridNode Parent() const { return GetNode(flex::NodeParent); }
    FlexGridNode FirstChild() const { return GetNode(flex::NodeFirstChild); }
    FlexGridNode LastChild() const { return GetNode(flex::NodeLastChild); }
    FlexGridNode NextSibling() const { return GetNode(flex::NodeNextSibling); }
    FlexGridNode PrevSibling() const { return GetNode(flex::NodePreviousSibling); }

    // Adds a node in that relation to this one (first child, last child, next sibling ...).
    FlexGridNode AddNode(int relation, const QString &text = {});
    // Moves this node among its siblings with its child rows (flex::NodeMove); false when it
    // cannot move that way. The handle then names the node's new row.
    bool Move(int move);

private:
    FlexGrid *mGrid = nullptr;
    int mRow = -1;
};
