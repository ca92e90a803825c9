#pragma once
// The rights fixture's account set as gDbData and, as gDbSys, a system database made from the
// template on the same engine, for the administration windows.

#include "users/rights_fixture.h"

#include "core/globals.h"

#include <memory>

class AdminWindowTest : public RightsTest
{
protected:
    // Puts the scratch system database in the place of gDbSys while it lives.
    struct SystemDb
    {
        explicit SystemDb(int engine) : scratch(engine, QStringLiteral("sys")), saved(std::move(gDbSys))
        {
            if (scratch.ok())
                gDbSys = testkit::ConnectAgain(scratch.db());
        }
        ~SystemDb() { gDbSys = std::move(saved); }
        testkit::ScratchDb scratch;
        std::unique_ptr<DbTool> saved;
    };

    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        system = std::make_unique<SystemDb>(engine());
        ASSERT_TRUE(system->scratch.ok()) << system->scratch.error().toStdString();
    }
    void TearDown() override
    {
        system.reset();
        RightsTest::TearDown();
    }
    DbTool &sysDb() { return system->scratch.db(); }

private:
    std::unique_ptr<SystemDb> system;
};
