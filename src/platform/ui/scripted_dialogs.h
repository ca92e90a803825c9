#pragma once
// Guard that answers every dialog from a script while it lives (tests create one).

#include "platform/ui/test_script.h"

namespace ui {

class ScriptedDialogs : public TestScript
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

private:
    TestScript *m_previous;
};

} // namespace ui
