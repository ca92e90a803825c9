// The permission strings the grid writes, and saving and copying rights as one transaction: a
// failure part-way leaves the old rows whole.

#include "rights_fixture.h"

#include "users/perm_store.h"

#include <vector>

namespace {

TEST(PermStrings, BuildKeepsNotApplicableAndFillsTen)
{
    struct Case {
        std::vector<int> ticked;
        QString record;
        QString built;
    };
    const std::vector<Case> cases{
        {{}, QString(), QStringLiteral("XXXXXXXXXX")},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, QString(), QStringLiteral("AAAAAAAXAA")},
        {{4}, QStringLiteral("AAASXXXXXX"), QStringLiteral("XXXSXXXXXX")},
        {{1}, QStringLiteral("XSX"), QStringLiteral("ASXXXXXXXX")},
        {{2}, QStringLiteral("QQQQQQQQQQ"), QStringLiteral("XAXXXXXXXX")},
    };
    for (const Case &c : cases) {
        std::vector<bool> ticks(11, false);
        for (const int n : c.ticked)
            ticks[n] = true;
        EXPECT_EQ(mdlPerm::BuildPermString(ticks, c.record), c.built) << c.record.toStdString();
    }
    EXPECT_EQ(mdlPerm::MarkOf(QStringLiteral("AXS"), 1), mdlPerm::PermMark::Ticked);
    EXPECT_EQ(mdlPerm::MarkOf(QStringLiteral("AXS"), 3), mdlPerm::PermMark::NotApplicable);
    EXPECT_EQ(mdlPerm::MarkOf(QStringLiteral("AXS"), 4), mdlPerm::PermMark::Unticked);
}

TEST(PermStrings, IdListsAreDelimitedByBars)
{
    EXPECT_EQ(mdlPerm::IdListString({}), QStringLiteral("|"));
    EXPECT_EQ(mdlPerm::IdListString({3, 12}), QStringLiteral("|3|12|"));
    EXPECT_FALSE(mdlPerm::IdListHas(QStringLiteral("|11|21|"), 1));
    EXPECT_TRUE(mdlPerm::IdListHas(QStringLiteral("|11|21|"), 21));
}

class PermStore : public RightsTest
{
protected:
    int count(int holder)
    {
        return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Permission WHERE UserID = ?"), {holder}).toInt();
    }
    QString stored(int holder, int role)
    {
        return db().Scalar(QStringLiteral("SELECT PermString FROM Sys_Permission WHERE UserID = ? AND RoleID = ?"), {holder, role})
            .toString();
    }
    // Later inserts fail: the column they name is gone.
    void breakInserts()
    {
        ASSERT_TRUE(db().Execute(QStringLiteral("ALTER TABLE Sys_Permission DROP COLUMN PermID"))) << db().LastError().toStdString();
        gDbData->ForgetSchema();
    }
};

TEST_P(PermStore, AFailedSaveLeavesTheOldRightsWhole)
{
    addUser(7, QStringLiteral("Clerk"));
    grant(7, roleOf(1073), QStringLiteral("AXXXXXXXXX"));
    breakInserts();
    QString error;
    // the first row updates in place, the second would be new
    qint64 version = mdlPerm::RightsVersion(*gDbData, 7);
    EXPECT_FALSE(mdlPerm::SaveHolderPermissions(*gDbData, 7, version,
                                                {{roleOf(1073), QStringLiteral("XXXXXXXXXX")}, {roleOf(1074), QStringLiteral("AAAAAAAXAA")}},
                                                100014, QStringLiteral("|"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(stored(7, roleOf(1073)), QStringLiteral("AXXXXXXXXX"));
    EXPECT_EQ(count(7), 1);
}

TEST_P(PermStore, AFailedCopyLeavesTheTargetsRightsWhole)
{
    addUser(7, QStringLiteral("Clerk"));
    // the administrators' group (2) holds a row for every command
    ASSERT_GT(count(2), 0);
    grant(7, roleOf(1074), QStringLiteral("AXXXXXXXXX"));
    grant(7, 100014, QStringLiteral("|3|"));
    breakInserts();
    EXPECT_FALSE(mdlPerm::CopyPermissions(*gDbData, 2, 7));
    EXPECT_EQ(count(7), 2);
    EXPECT_EQ(stored(7, roleOf(1074)), QStringLiteral("AXXXXXXXXX"));
}

TEST_P(PermStore, OnlyUserTablesLoseRows)
{
    QString error;
    EXPECT_FALSE(mdlPerm::DeleteTreeRow(*gDbData, QStringLiteral("Sys_Roles"), 14, &error));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Roles WHERE ID = 14")).toInt(), 1);
    addUser(7, QStringLiteral("Clerk"));
    EXPECT_TRUE(mdlPerm::DeleteTreeRow(*gDbData, QStringLiteral("Sys_Users"), 7, &error));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE ID = 7")).toInt(), 0);
}

INSTANTIATE_ENGINES(PermStore);

} // namespace
