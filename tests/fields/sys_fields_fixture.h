#pragma once
// The account set of FieldsTest as gDbData and, as gDbSys, a system database made from the
// template on the same engine.

#include "fields/fields_fixture.h"

#include "core/globals.h"

#include <memory>

class SysFieldsTest : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sys = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("sys"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        savedSys = std::move(gDbSys);
        gDbSys = testkit::ConnectAgain(sys->db());
    }
    void TearDown() override
    {
        gDbSys = std::move(savedSys);
        sys.reset();
        FieldsTest::TearDown();
    }

private:
    std::unique_ptr<testkit::ScratchDb> sys;
    std::unique_ptr<DbTool> savedSys;
};
