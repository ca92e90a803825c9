#pragma once
// The bill window as the commands open it: a new, empty bill of one kind.

class NewBillTarget
{
public:
    virtual ~NewBillTarget() = default;
    // A new bill of `orderKind` (an OrderList ID), editable and modeless.
    virtual void InitNew(int orderKind) = 0;
};
