#pragma once
// What routines below the windows have to say to the user, and the few answers they need. They
// never open a box or set a pointer themselves: they speak to a Feedback. The program registers
// one that shows message boxes (ui::DialogFeedback); a program without a display keeps the quiet
// one, which records what was said and answers every question with its cautious button.

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// Buttons, icon and default button of a message box; added together.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

// The button a message box was closed with.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// One message as it was said: its text, buttons and icon (MsgBoxStyle) and title.
struct Notice
{
    QString Text;
    int Style = vbOKOnly;
    QString Title;
};

class Feedback
{
public:
    virtual ~Feedback() = default;
    // A message with buttons and icon; the button the user chose.
    virtual int Message(const QString &text, int style = vbOKOnly, const QString &title = {}) = 0;
    // One line of text; "" and *cancelled = true when the user declined.
    virtual QString Input(const QString &prompt, const QString &title, const QString &defaultText,
                          bool *cancelled) = 0;
    // Long work begins (true) or ends (false): the window shows the hourglass meanwhile.
    virtual void Busy(bool on) = 0;
    // Long work lets the windows repaint.
    virtual void KeepAlive() {}
    // The caption of messages given no title.
    virtual void SetTitle(const QString &) {}
    // The file to save to, the files to open (several only when `many`), a folder: "" or an
    // empty list when the user declined. Filters take the "description|pattern|…" form.
    virtual QString SaveFileName(const QString &title, const QString &filter, const QString &folder,
                                 const QString &name, const QString &defaultExt);
    virtual QStringList OpenFileNames(const QString &title, const QString &filter, const QString &folder,
                                      const QString &defaultExt, bool many);
    virtual QString FolderName(const QString &title, const QString &startFolder);
    // Opens a file, folder or address with the desktop's handler; starts a program detached.
    // False when nothing was opened or started.
    virtual bool Launch(const QString &fileOrUrl);
    virtual bool Start(const QString &program, const QStringList &args, const QString &workDir);
};

// Records what is said; questions get their cautious answer (No, Cancel, Abort), a message with
// only an OK button gets OK, input and every choice of file or folder are declined, nothing is
// opened or started.
class QuietFeedback : public Feedback
{
public:
    int Message(const QString &text, int style = vbOKOnly, const QString &title = {}) override;
    QString Input(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override;
    void Busy(bool) override {}

    const QList<Notice> &Notices() const { return mNotices; }
    void Clear() { mNotices.clear(); }

private:
    QList<Notice> mNotices;
};

// The feedback of the running program: the one registered, else a quiet one.
Feedback &Say();
// Registers the program's feedback (null goes back to the quiet one). The caller keeps it alive.
void SetFeedback(Feedback *feedback);

// Says a message through Say(); the button chosen.
int Tell(const QString &text, int style = vbOKOnly, const QString &title = {});

// Long work while in scope: Say().Busy(true), then Busy(false) at its end unless an outer scope
// is still running.
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

} // namespace ui
