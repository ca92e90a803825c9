#pragma once
// Feedback for the bill editor's tests: every question is answered Yes, an input box as told, and
// what was said is kept.

#include "platform/sys/feedback.h"

#include <optional>

class YesFeedback : public ui::QuietFeedback
{
public:
    // The answer to every input box; none given answers its default text.
    std::optional<QString> InputAnswer;

    QString Input(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override
    {
        const QString answer = QuietFeedback::Input(prompt, title, defaultText, cancelled);
        return InputAnswer ? *InputAnswer : answer;
    }

    int Message(const QString &text, int style, const QString &title) override
    {
        const int answer = QuietFeedback::Message(text, style, title);
        const int buttons = style & 7;
        return buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbYes : answer;
    }
};
