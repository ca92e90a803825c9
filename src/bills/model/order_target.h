#pragma once
// The bill window as other windows open it on a bill record (the bill query, the reports). The
// commands open new bills through NewBillTarget and give the command id through CommandTarget.

#include <QString>

class clsOrder;

class OrderTarget
{
public:
    virtual ~OrderTarget() = default;
    // `order` the bill to show, or nullptr for a new bill of `orderKind` (an OrderList ID). The
    // window works on the caller's record itself, so it must outlive the window. `modal` 1 for a
    // modal window, `objectID` the object the saved bill belongs to, `message` a note to show.
    virtual void Init(clsOrder *order, int orderKind, int modal, int objectID, const QString &message) = 0;
    // 0 editing, 1 viewing only ("[查看模式]"), 2 found by the bill query ("[查找模式]").
    virtual void SetSeeMode(int mode) = 0;
};
