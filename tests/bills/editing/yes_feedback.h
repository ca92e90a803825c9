#pragma once
// Feedback for the bill editor's tests: every question is answered Yes, and what was said is kept.

#include "platform/sys/feedback.h"

class YesFeedback : public ui::QuietFeedback
{
public:
    int Message(const QString &text, int style, const QString &title) override
    {
        const int answer = QuietFeedback::Message(text, style, title);
        const int buttons = style & 7;
        return buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbYes : answer;
    }
};
