#pragma once
// The goods window (frmGoods) as the commands and the report conditions open it.

class QWidget;

class GoodsTarget
{
public:
    virtual ~GoodsTarget() = default;
    // Mode 0 maintenance, 1 picker for `parent` (a window that takes the goods picked).
    virtual void Init(int mode, QWidget *parent) = 0;
};
