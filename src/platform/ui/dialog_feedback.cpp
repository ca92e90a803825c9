/*
 * Passes each feedback request straight on to the matching dialog function of this namespace and
 * keeps no state of its own. UseDialogFeedback() registers the one object, after which requests
 * made through the registered feedback arrive here.
 */
#include "platform/ui/dialog_feedback.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"


namespace ui {

int DialogFeedback::Message(const QString &text, int style, const QString &title)
{
    return MsgBox(text, style, title);
}

QString DialogFeedback::Input(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    return InputBox(prompt, title, defaultText, cancelled);
}

void DialogFeedback::Busy(bool on)
{
    SetHourglass(on);
}

void DialogFeedback::KeepAlive()
{
    DoEvents();
}

void DialogFeedback::SetTitle(const QString &title)
{
    SetAppTitle(title);
}

QString DialogFeedback::SaveFileName(const QString &title, const QString &filter, const QString &folder,
                                     const QString &name, const QString &defaultExt)
{
    return GetSaveFile(title, filter, folder, name, defaultExt);
}

QStringList DialogFeedback::OpenFileNames(const QString &title, const QString &filter, const QString &folder,
                                          const QString &defaultExt, bool many)
{
    if (many)
        return GetOpenFiles(title, filter, folder, {}, defaultExt);
    const QString file = GetOpenFile(title, filter, folder, {}, defaultExt);
    // The single-file dialog answers Cancel with an empty text; that becomes an empty list, so a
    // caller sees Cancel alike for one file and for many.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QString DialogFeedback::FolderName(const QString &title, const QString &startFolder)
{
    return BrowseFolder(title, startFolder);
}

bool DialogFeedback::Launch(const QString &fileOrUrl)
{
    return ShellOpen(fileOrUrl);
}

bool DialogFeedback::Start(const QString &program, const QStringList &args, const QString &workDir)
{
    return StartProgram(program, args, workDir);
}

void UseDialogFeedback()
{
    // SetFeedback() is given a plain pointer, so the object is static and outlives this call; a
    // second call registers the same one.
    static DialogFeedback feedback;
    SetFeedback(&feedback);
}

} // namespace ui
