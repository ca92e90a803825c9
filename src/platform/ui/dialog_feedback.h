#pragma once
// The feedback of a program with windows: messages and questions become message boxes and input
// boxes (which tests answer through ScriptedDialogs), long work shows the hourglass.

#include "platform/sys/feedback.h"

namespace ui {

class DialogFeedback : public Feedback
{
public:
    int Message(const QString &text, int style = vbOKOnly, const QString &title = {}) override;
    QString Input(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override;
    void Busy(bool on) override;
    void KeepAlive() override;
    void SetTitle(const QString &title) override;
    QString SaveFileName(const QString &title, const QString &filter, const QString &folder, const QString &name,
                         const QString &defaultExt) override;
    QStringList OpenFileNames(const QString &title, const QString &filter, const QString &folder,
                              const QString &defaultExt, bool many) override;
    QString FolderName(const QString &title, const QString &startFolder) override;
    bool Launch(const QString &fileOrUrl) override;
    bool Start(const QString &program, const QStringList &args, const QString &workDir) override;
};

// Registers one DialogFeedback for the whole run (ui::Say() then shows boxes).
void UseDialogFeedback();

} // namespace ui
