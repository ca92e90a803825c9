// The editions one program folder can run as: each seeded edition's row, title, rights and grid
// kinds, on an account set made from the one template.
#include "rights_fixture.h"

#include "core/set_identity.h"
#include "core/template_data.h"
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
        {14, "Virel进销存管理", 9}, {21, "Virel酒店管理", 5}, {22, "Virel餐饮管理", 5},
        {24, "Virel娱乐管理", 5},   {89, "Virel资产租赁管理", 8}, {95, "Virel设备管理", 8},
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
            EXPECT_TRUE(mdlSystem::IsOperDenied(1221, 1)); // purchase orders: not in its tree
        }
    }
    EXPECT_EQ(glngSoftID, 14); // the run is over: the edition of the test is back
}

// A command is offered by the editions whose command tree lists it; another edition refuses it to
// everybody, the administrator too, with a message naming the running edition. Ids no tree lists
// stay with the user's rights.
TEST_P(Editions, AnEditionOffersOnlyTheCommandsOfItsTree)
{
    const struct {
        int edition;
        int command;
        bool offered;
    } cases[] = {
        {14, 1468, false}, {89, 1468, true},  {95, 1468, false}, // the daily rent of lent assets
        {14, 1221, true},  {21, 1221, false}, {95, 1221, false}, // purchase orders
        {21, 1244, true},  {95, 1308, true},  {22, 1308, false}, // employees; payroll months
        {89, 1207, true},  {24, 1207, false},                    // equipment use
        {21, 1245, true},  {21, 99999, true},                    // goods; an id no tree lists
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.edition << ' ' << c.command);
        testkit::EditionRun run(c.edition);
        ASSERT_TRUE(run.ok());
        mdlSystem::InitUserPerm();
        EXPECT_EQ(mdlSystem::IsEditionCommand(c.command), c.offered);
        const qsizetype shown = dialogs.shown().size();
        EXPECT_EQ(mdlSystem::IsOperDeniedMsg(c.command, 1), !c.offered);
        if (c.offered) {
            EXPECT_EQ(dialogs.shown().size(), shown);
        } else {
            ASSERT_EQ(dialogs.shown().size(), shown + 1);
            EXPECT_EQ(dialogs.shown().back().prompt, mdlSystem::EditionRefusalText());
            EXPECT_TRUE(dialogs.shown().back().prompt.contains(gstrSoftCaption));
        }
    }
}

// An account set made before the editions had command trees, with a bill in it, takes their trees
// when it is opened; then it opens under 21 and 95 and back under 14 with the bill as it was.
TEST_P(Editions, AnOlderSetWithBillsOpensUnderEveryEdition)
{
    testkit::ScratchDb older(engine());
    ASSERT_TRUE(older.ok()) << older.error().toStdString();
    const QString editionsStep = QStringLiteral("acct-20-editions.sql");
    QList<Schema::Script> before;
    for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct")))
        if (script.Name < editionsStep)
            before << script;
    QString error;
    ASSERT_TRUE(Schema::Apply(older.db(), before, &error)) << error.toStdString();
    DbTool &set = older.db();
    ASSERT_TRUE(set.Execute(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType) VALUES (7, 'CG-0007', 31)")));
    ASSERT_TRUE(set.Execute(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount) "
                                           "VALUES (70, 'CG-0007', 'A01', 12)")));
    ASSERT_EQ(set.Scalar(QStringLiteral("SELECT count(*) FROM Sys_Roles WHERE ParentID IN (21, 95)")).toInt(), 0);

    // Opening the set takes the steps it lacks. The fixture's set comes back before this one goes.
    struct OpenSet {
        std::unique_ptr<DbTool> kept;
        ~OpenSet() { gDbData = std::move(kept); }
    } open{std::move(gDbData)};
    gDbData = testkit::ConnectAgain(set);
    ASSERT_TRUE(gDbData);
    ASSERT_TRUE(mdlSystem::UpgradeAccountSet(*gDbData, &error)) << error.toStdString();
    EXPECT_TRUE(Schema::Applied(*gDbData).contains(editionsStep));

    for (const int edition : {21, 95, 14}) {
        SCOPED_TRACE(edition);
        testkit::EditionRun run(edition);
        ASSERT_TRUE(run.ok());
        mdlSystem::InitUserPerm();
        EXPECT_FALSE(mdlSystem::IsOperDenied(1245, 1)); // goods
        EXPECT_FALSE(mdlSystem::IsOperDenied(1249, 1)); // users and rights
        EXPECT_EQ(mdlSystem::IsOperDenied(1221, 1), edition != 14); // purchase orders: edition 14's
        EXPECT_NE(gdicUserPerm.Item(clsPerm::KeyOf(1, 100000 + edition)), nullptr); // report rights
        EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT Code FROM JXC_IOCK WHERE ID = 7")).toString(),
                  QStringLiteral("CG-0007"));
        EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT Amount FROM JXC_IOCKCJB WHERE BillCode = 'CG-0007'")).toDouble(),
                  12.0);
    }
}

INSTANTIATE_ENGINES(Editions);

} // namespace
