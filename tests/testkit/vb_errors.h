#pragma once
// The number of the VbError a call throws, 0 when it throws none.

#include "platform/sys/vb_error.h"

#include <functional>

inline int VbErrorNumber(const std::function<void()> &call)
{
    try {
        call();
    } catch (const VbError &e) {
        return e.Number;
    }
    return 0;
}
