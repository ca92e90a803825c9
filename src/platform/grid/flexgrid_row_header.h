#pragma once
// The frozen columns of a grid (the fixed columns, with the row numbers in column 0, and the
// FrozenCols after them) drawn beside the rows, so they stay put when the grid scrolls sideways.
// A click selects the row; dragging a row edge resizes the row.

#include <QHeaderView>

class FlexGrid;

class FlexGridRowHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit FlexGridRowHeader(FlexGrid *grid);

    QSize sizeHint() const override;
    bool IsUserResizing() const { return mPressed; }
    // The frozen column at an x position, -1 when none.
    int ColumnAt(int x) const;
    // Left edge of a frozen column, -1 for one that is not frozen or hidden.
    int ColumnX(int col) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    FlexGrid *mGrid;
    bool mPressed = false;
};
