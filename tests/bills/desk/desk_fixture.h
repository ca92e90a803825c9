#pragma once
// What every test of the desk's windowless rules starts from: an account set from the template,
// the hotel edition and the administrator signed in; the edition and user are put back after.
#include "core/globals.h"
#include "testkit/testkit.h"

class DeskFixture : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        savedSoft = glngSoftID;
        savedUser = gstrUserName;
        gstrUserName = QStringLiteral("Admin");
        glngSoftID = 21;
    }
    void TearDown() override
    {
        glngSoftID = savedSoft;
        gstrUserName = savedUser;
        EngineTest::TearDown();
    }

private:
    int savedSoft = 0;
    QString savedUser;
};
