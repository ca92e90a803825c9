#pragma once
// A working window that runs under a command: the bill window, the bill query, the list window,
// the dictionary editor, the goods window and the system information window.

class CommandTarget
{
public:
    virtual ~CommandTarget() = default;
    // The id whose rights the window checks its own operations against.
    virtual void SetMsgID(int msgID) = 0;
};
