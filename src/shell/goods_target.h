#pragma once
// The goods window (frmGoods) as the commands and the report conditions open it.

class QWidget;
class clsMtl;

class GoodsTarget
{
public:
    virtual ~GoodsTarget() = default;
    // Mode 0 maintenance, 1 picker for `parent` (a window that takes the goods picked).
    virtual void Init(int mode, QWidget *parent) = 0;
    // The same, the picker starting on `goods` (null: on the first goods).
    virtual void Init(int mode, QWidget *parent, clsMtl *goods) = 0;
    // A picker whose pick goes into the caller's entry field instead of a new line.
    virtual void SetEditTextBox() = 0;
};
