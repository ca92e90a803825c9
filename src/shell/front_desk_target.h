#pragma once
// The front desk's seat board: the window a front-desk command opens with one operation ready,
// or, for the operations that need no seat, through which it opens the bill window at once.

class FrontDeskTarget
{
public:
    virtual ~FrontDeskTarget() = default;
    // The operation (a front-desk command id) the board offers first; 0 none.
    virtual void SetOperation(int msgID) = 0;
    // Opens the bill window for an operation without a seat (counter sale, expense).
    virtual void OpenWithoutSeat(int msgID) = 0;
};
