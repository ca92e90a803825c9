#pragma once
// An account set made from the template as gDbData (with the run and user globals of the rights
// fixture), for the tests of bill storage; the error log goes to the scratch program folder.
// useSystemDb() adds a system database as gDbSys for the tests that read bill kinds.

#include "users/rights_fixture.h"

#include <QDir>
#include <QVariant>

#include <memory>
#include <utility>

class BillsTest : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
    }

    void TearDown() override
    {
        if (sysArmed)
            gDbSys = std::move(savedSys);
        sysArmed = false;
        sys.reset();
        RightsTest::TearDown();
    }

    // A scratch system database from the template, connected as gDbSys until the test ends.
    void useSystemDb()
    {
        sys = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("sys"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        if (!sysArmed)
            savedSys = std::move(gDbSys);
        sysArmed = true;
        gDbSys = testkit::ConnectAgain(sys->db());
        ASSERT_TRUE(gDbSys) << "system database connection failed";
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(db().Execute(sql, params)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }

    // The first column of the first row of a query on the account set, as text ("" when none).
    QString scalarText(const QString &sql, const QVariantList &params = {})
    {
        return db().Scalar(sql, params).toString();
    }

    int count(const QString &sql, const QVariantList &params = {}) { return db().Scalar(sql, params).toInt(); }

    std::unique_ptr<testkit::ScratchDb> sys;

private:
    std::unique_ptr<DbTool> savedSys;
    bool sysArmed = false;
};
