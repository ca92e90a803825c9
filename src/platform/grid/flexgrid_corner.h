#pragma once
// The top-left corner of a grid: the caption rows over its frozen columns.

#include <QWidget>

class FlexGrid;

class FlexGridCorner : public QWidget
{
    Q_OBJECT
public:
    explicit FlexGridCorner(FlexGrid *grid);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    FlexGrid *mGrid;
};
