/*
 * Routes messages to the registered Feedback, or to a built-in quiet one when none is set. The
 * pointer and the busy count are plain globals without a lock, so their users must stay on one
 * thread.
 */
#include "platform/sys/feedback.h"

namespace ui {

namespace {

Feedback *gFeedback = nullptr;
int gBusyDepth = 0;

QuietFeedback &quiet()
{
    static QuietFeedback q;
    return q;
}

} // namespace

// This and the next four are the defaults of a Feedback without dialogs: everything is declined.
QString Feedback::SaveFileName(const QString &, const QString &, const QString &, const QString &, const QString &)
{
    return {};
}

QStringList Feedback::OpenFileNames(const QString &, const QString &, const QString &, const QString &, bool)
{
    return {};
}

QString Feedback::FolderName(const QString &, const QString &)
{
    return {};
}

bool Feedback::Launch(const QString &)
{
    return false;
}

bool Feedback::Start(const QString &, const QStringList &, const QString &)
{
    return false;
}

int QuietFeedback::Message(const QString &text, int style, const QString &title)
{
    mNotices.append({text, style, title});
    // The low three bits hold the buttons; icon and default button lie above. Yes/No with a
    // question icon and second default is 4+32+256=292, and 292 & 7 is 4, so the answer is No.
    switch (style & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNo:
        return vbNo;
    default:
        return vbOK;
    }
}

QString QuietFeedback::Input(const QString &prompt, const QString &title, const QString &, bool *cancelled)
{
    mNotices.append({prompt, vbOKCancel, title});
    if (cancelled)
        *cancelled = true;
    return {};
}

Feedback &Say()
{
    return gFeedback ? *gFeedback : quiet();
}

void SetFeedback(Feedback *feedback)
{
    gFeedback = feedback;
}

int Tell(const QString &text, int style, const QString &title)
{
    return Say().Message(text, style, title);
}

BusyScope::BusyScope()
{
    // Only the outermost scope reports, so nested work doesn't flicker.
    if (gBusyDepth++ == 0)
        Say().Busy(true);
}

BusyScope::~BusyScope()
{
    if (--gBusyDepth == 0)
        Say().Busy(false);
}

} // namespace ui
