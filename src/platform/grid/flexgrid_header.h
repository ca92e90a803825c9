#pragma once
// The caption rows of a grid (rows 0 .. FixedRows-1) over its scrolling columns: several rows
// high, merged where the grid's merge settings allow, with the sort mark. Clicks report the
// caption cell under the mouse; dragging a column edge resizes the column.

#include <QHeaderView>
#include <functional>

class FlexGrid;

class FlexGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit FlexGridHeader(FlexGrid *grid);

    QSize sizeHint() const override;
    // True while the user drags a column edge.
    bool IsUserResizing() const { return mPressed; }

    // Paints the caption rows of columns paintFirst..paintLast, merging within mergeFirst..
    // mergeLast; span(col) gives a column's left edge and width in the painter's coordinates
    // (an empty rectangle when the column is not shown).
    static void PaintCaptions(QPainter &p, const FlexGrid &grid, int mergeFirst, int mergeLast, int paintFirst,
                              int paintLast, const std::function<QRect(int col)> &span);
    // The caption row at a y position, -1 below them.
    static int FixedRowAt(const FlexGrid &grid, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int columnAt(int x) const;
    bool onEdge(const QPoint &pos) const;
    FlexGrid *mGrid;
    bool mPressed = false;
    bool mOnEdge = false;
    int mPressColumn = -1;
};
