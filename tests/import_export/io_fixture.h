#pragma once
// The list windows' fixture (a fresh system database and account set on one engine, the
// administrator signed in, its own program folder and settings store, dialogs answered by
// script) with the account-set template in Data/, an export folder inside the program folder
// and the clock at 31 January 2024, 09:00.

#include "lists/lists_fixture.h"

#include "core/mdl_reg.h"
#include "platform/sys/clock.h"

#include <memory>

class IoTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        armed = true;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("out")));
        home.copyTemplates({"tmpqx.sys"});
        mdlReg::Reset();
        savedOutput = gstrDftPathOutput;
        gstrDftPathOutput = home.filePath(QStringLiteral("out"));
        savedRunInfo = glngRunInfo;
        glngRunInfo = 0;
        clock = std::make_unique<vb::FixedClock>(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    }

    void TearDown() override
    {
        if (armed) {
            clock.reset();
            gstrDftPathOutput = savedOutput;
            glngRunInfo = savedRunInfo;
            mdlReg::Reset();
        }
        ListTest::TearDown();
    }

    // The program's own connection, which the writers use (the list fixture's data() is another).
    DbTool &data() { return *gDbData; }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(data().Execute(sql, values)) << sql.toStdString() << ": " << data().LastError().toStdString();
    }
    QString out(const QString &name) const { return QDir(gstrDftPathOutput).filePath(name); }

private:
    bool armed = false;
    QString savedOutput;
    int savedRunInfo = 0;
    std::unique_ptr<vb::FixedClock> clock;
};
