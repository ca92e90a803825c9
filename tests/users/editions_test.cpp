// The editions one program folder can run as: each seeded edition's row, title, rights and grid
// kinds, on an account set made from the one template.
#include "rights_fixture.h"

#include "users/right_check.h"
#include "users/user_rights.h"

#include <optional>

namespace {

class Editions : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sys.emplace(engine(), QStringLiteral("sys"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        sysConnection.emplace(gDbSys, sys->db());
        ASSERT_TRUE(sysConnection->ok());
        savedSysVer = glngSysVer;
        glngSysVer = 4;
    }

    void TearDown() override
    {
        if (sysConnection) {
            glngSysVer = savedSysVer;
            sysConnection.reset();
        }
        RightsTest::TearDown();
    }

    std::optional<testkit::ScratchDb> sys;
    std::optional<testkit::GlobalConnection> sysConnection;
    int savedSysVer = 0;
};

TEST_P(Editions, EachEditionRunsOnItsOwnRow)
{
    const struct {
        int edition;
        const char *title;
        int pages; // workbench pages
    } cases[] = {
        {14, "Virel进销存管理", 9}, {21, "Virel酒店管理", 4}, {22, "Virel餐饮管理", 4},
        {24, "Virel娱乐管理", 4},   {89, "Virel资产租赁管理", 6}, {95, "Virel设备管理", 6},
    };
    // A report only the edition's own report rights name, and one only edition 14's name.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = PermString || '7014|' "
                                            "WHERE UserID = 1 AND RoleID = 100014")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edition);
        ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = PermString || ? "
                                                "WHERE UserID = 1 AND RoleID = ?"),
                                 {QStringLiteral("%1|").arg(7000 + c.edition), 100000 + c.edition}));
        testkit::EditionRun run(c.edition);
        ASSERT_TRUE(run.ok());
        EXPECT_EQ(glngSoftID, c.edition);
        EXPECT_EQ(gstrAppTitle, QString::fromUtf8(c.title));
        EXPECT_EQ(gstrStrGridListIndex, QStringLiteral("0,%1").arg(c.edition));
        EXPECT_EQ(gstrRoleStrIndex, QString::number(c.edition));
        EXPECT_EQ(gstrStrPageIndex.split(QLatin1Char(',')).size(), c.pages);
        // The account set's colours and data-clearing groups serve every edition.
        EXPECT_EQ(gstrTableColor, QStringLiteral("Sys_ColorSet"));
        EXPECT_EQ(glngColorObjID, 14);

        // Admin logs in: the edition's command tree gives him the shared commands, and its own
        // report rights are the ones honoured.
        mdlSystem::InitUserPerm();
        EXPECT_NE(gdicUserPerm.Item(clsPerm::KeyOf(1, 1245)), nullptr); // goods
        EXPECT_FALSE(mdlSystem::IsOperDenied(1245, 1));
        EXPECT_FALSE(mdlSystem::IsOperDenied(1249, 1)); // users and rights
        EXPECT_TRUE(mdlSystem::CheckRptPerm(7000 + c.edition));
        if (c.edition != 14) {
            EXPECT_FALSE(mdlSystem::CheckRptPerm(7014));
            EXPECT_EQ(gdicUserPerm.Item(clsPerm::KeyOf(1, 1221)), nullptr); // purchase orders: not in its tree
        }
    }
    EXPECT_EQ(glngSoftID, 14); // the run is over: the edition of the test is back
}

INSTANTIATE_ENGINES(Editions);

} // namespace
