#pragma once
// A main window's surroundings for one test: its own program folder and settings store, no
// dialog shown for real, and the globals it reads put back afterwards.

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/sys/user_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/shell_globals.h"
#include "testkit/testkit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedTools = gstrExternExe;
        savedLan = {gvarLanDebug, gvarLanKind};
        savedTexts = {gstrTelePhone, gstrQQ, gstrMobile, gstrURL, gstrUserName};
        gstrExternExe = {};
        gvarLanDebug = 0;
        gvarLanKind = 0;
        gblnMainClosing = false;
    }
    void TearDown() override
    {
        gstrExternExe = savedTools;
        gvarLanDebug = savedLan[0];
        gvarLanKind = savedLan[1];
        gstrTelePhone = savedTexts[0];
        gstrQQ = savedTexts[1];
        gstrMobile = savedTexts[2];
        gstrURL = savedTexts[3];
        gstrUserName = savedTexts[4];
        gblnMainClosing = false;
    }

    testkit::ProgramFolder dir;
    ui::ScriptedDialogs dialogs;

private:
    std::array<QString, 5> savedTools;
    std::array<double, 2> savedLan{};
    std::array<QString, 5> savedTexts;
};
