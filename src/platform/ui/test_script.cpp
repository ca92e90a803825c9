/*
 * Holds the queued answers and the log of requests behind scripted dialogs. A test fills the
 * queues with the answer and cancel methods; each take method first logs the request, then removes
 * the oldest answer of its kind or falls back to a default. The script in force is a plain global
 * pointer that owns nothing, so the object must outlive its time as current.
 */
#include "platform/ui/test_script.h"

#include "platform/ui/dialogs.h"

#include <array>

namespace ui {

namespace {

TestScript *g_current = nullptr;

template <typename T> std::optional<T> popFront(std::deque<T> &queue)
{
    // An empty queue gives nullopt, which lets the callers tell "nothing queued" from a queued
    // value and supply their own default.
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// The results of the buttons of each button set, left to right.
int buttonResult(int buttons, int position)
{
    static const std::array<std::array<int, 3>, 6> sets{{
        {vbOK, 0, 0},
        {vbOK, vbCancel, 0},
        {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel},
        {vbYes, vbNo, 0},
        {vbRetry, vbCancel, 0},
    }};
    // An unknown button set is treated as set 0. Position counts from 1 and must be 1 to 3, or
    // at() throws.
    const auto &set = sets.at(buttons >= 0 && buttons < 6 ? buttons : 0);
    const int result = set.at(position - 1);
    // Zero marks a missing button: set 4 with position 2 gives vbNo, while set 0 with position 2
    // finds 0 and gives vbOK.
    return result != 0 ? result : set.front();
}

} // namespace

TestScript *TestScript::current()
{
    return g_current;
}

void TestScript::setCurrent(TestScript *script)
{
    g_current = script;
}

void TestScript::answerMessage(int result) { m_messages.push_back(result); }
void TestScript::answerInput(const QString &text) { m_inputs.emplace_back(text); }
void TestScript::cancelInput() { m_inputs.emplace_back(std::nullopt); }
// A single path is stored as a list of one, so single and multiple file requests share one queue
// and are answered in the order queued.
void TestScript::answerFile(const QString &path) { m_files.emplace_back(QStringList{path}); }
void TestScript::answerFiles(const QStringList &paths) { m_files.emplace_back(paths); }
void TestScript::cancelFile() { m_files.emplace_back(std::nullopt); }
void TestScript::answerFolder(const QString &folder) { m_folders.push_back(folder); }
void TestScript::answerShell(bool ok) { m_shells.push_back(ok); }
void TestScript::answerStart(bool ok) { m_starts.push_back(ok); }
void TestScript::answerColor(const QColor &color) { m_colors.emplace_back(color); }
void TestScript::cancelColor() { m_colors.emplace_back(std::nullopt); }

QStringList TestScript::messages() const
{
    QStringList texts;
    for (const ShownDialog &d : m_shown) {
        if (d.kind == DialogKind::Message)
            texts << d.prompt;
    }
    return texts;
}

QString TestScript::lastMessage() const
{
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it) {
        if (it->kind == DialogKind::Message)
            return it->prompt;
    }
    return {};
}

int TestScript::unanswered() const
{
    return int(m_messages.size() + m_inputs.size() + m_files.size() + m_folders.size() + m_shells.size()
               + m_starts.size() + m_colors.size());
}

int TestScript::takeMessage(const ShownDialog &asked)
{
    m_shown << asked;
    // The fallback is worked out even when an answer is queued, so defaultButton has to be in
    // range either way.
    return popFront(m_messages).value_or(buttonResult(asked.buttons, asked.defaultButton));
}

std::optional<QString> TestScript::takeInput(const ShownDialog &asked)
{
    m_shown << asked;
    // The outer optional is empty when nothing is queued, the inner one when a cancel is queued;
    // value_or folds both into a cancel.
    return popFront(m_inputs).value_or(std::nullopt);
}

std::optional<QColor> TestScript::takeColor(const ShownDialog &asked)
{
    m_shown << asked;
    return popFront(m_colors).value_or(std::nullopt);
}

std::optional<QStringList> TestScript::takeFiles(const ShownDialog &asked)
{
    m_shown << asked;
    return popFront(m_files).value_or(std::nullopt);
}

QString TestScript::takeFolder(const ShownDialog &asked)
{
    m_shown << asked;
    return popFront(m_folders).value_or(QString());
}

bool TestScript::takeLaunch(const ShownDialog &asked)
{
    m_shown << asked;
    return popFront(asked.kind == DialogKind::Program ? m_starts : m_shells).value_or(true);
}

} // namespace ui
