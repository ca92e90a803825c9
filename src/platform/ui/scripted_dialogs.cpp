/*
 * Makes this script current while it lives; nested guards restore the outer one.
 */
#include "platform/ui/scripted_dialogs.h"

namespace ui {

ScriptedDialogs::ScriptedDialogs() : m_previous(TestScript::current())
{
    setCurrent(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setCurrent(m_previous);
}

} // namespace ui
