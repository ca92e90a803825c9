#pragma once
// The answers a test gives to the dialogs of the program, and the record of what was asked.
// Active only while a ScriptedDialogs guard lives; then no real dialog is shown.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>

namespace ui {

enum class DialogKind { Message, Input, OpenFile, OpenFiles, SaveFile, Folder, Shell, Program, Color };

// One dialog, launch or start as it was asked for.
struct ShownDialog
{
    DialogKind kind = DialogKind::Message;
    QString prompt;        // message or input prompt; the target of Shell; the program of Program
    QString title;         // after the application-title default
    int buttons = 0;       // vbOKOnly … vbRetryCancel
    int icon = 0;          // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int defaultButton = 1; // 1 or 2
    QString text;          // default text of an input box; file name given to a file dialog
    QString filter;        // the filter as the caller wrote it ("description|pattern|…")
    QString dir;           // initial folder; working folder of a program
    QString defaultExt;
    QStringList args;      // program arguments
    QUrl url;              // what Shell opened
    QColor color;          // the colour a colour dialog starts from
};

class TestScript
{
public:
    TestScript(const TestScript &) = delete;
    TestScript &operator=(const TestScript &) = delete;

    // The script in force, or nullptr when dialogs are real.
    static TestScript *current();

    // Queue the next answer of each kind.
    void answerMessage(int result);
    void answerInput(const QString &text);
    void cancelInput();
    void answerFile(const QString &path);
    void answerFiles(const QStringList &paths);
    void cancelFile();
    void answerFolder(const QString &folder); // "" cancels
    void answerShell(bool ok);
    void answerStart(bool ok);
    void answerColor(const QColor &color);
    void cancelColor();

    // What was asked, in order.
    const QList<ShownDialog> &shown() const { return m_shown; }
    QStringList messages() const;   // prompts of the message boxes
    QString lastMessage() const;    // "" when none was shown
    int unanswered() const;         // queued answers not used yet

    // Used by the dialog functions: record the request and take its answer.
    // Empty queues give the default button, a cancel, or true for launches.
    int takeMessage(const ShownDialog &asked);
    std::optional<QString> takeInput(const ShownDialog &asked);
    std::optional<QStringList> takeFiles(const ShownDialog &asked);
    QString takeFolder(const ShownDialog &asked);
    bool takeLaunch(const ShownDialog &asked);
    std::optional<QColor> takeColor(const ShownDialog &asked);

protected:
    TestScript() = default;
    ~TestScript() = default;
    static void setCurrent(TestScript *script);

private:
    QList<ShownDialog> m_shown;
    std::deque<int> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QStringList>> m_files;
    std::deque<QString> m_folders;
    std::deque<bool> m_shells;
    std::deque<bool> m_starts;
    std::deque<std::optional<QColor>> m_colors;
};

} // namespace ui
