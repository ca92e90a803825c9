#pragma once
// What one command of the bill editor came to: whether it was done, and what the user is to be
// told (an empty text: nothing to say). The view shows the notice; the editor never does.

#include "platform/sys/feedback.h"

struct BillEditResult
{
    bool Done = false;
    ui::Notice Notice;

    static BillEditResult Ok(const QString &text = {}, int style = ui::vbInformation)
    {
        return {true, {text, style, {}}};
    }
    static BillEditResult Refused(const QString &text = {}, int style = ui::vbExclamation)
    {
        return {false, {text, style, {}}};
    }
};
