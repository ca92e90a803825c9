#pragma once
// The bill query window (dlgFindOrder) in its three uses.

class QWidget;

class BillQueryTarget
{
public:
    virtual ~BillQueryTarget() = default;
    // The bills of `orderKind` (an OrderList ID).
    virtual void InitQuery(int orderKind) = 0;
    // The picker of bill window `billWindow` over the goods lines of earlier bills.
    virtual void InitEx(QWidget *billWindow, int orderKind) = 0;
    // The project audit list.
    virtual void InitAuth() = 0;
};
