// The rights entry: operations by position in the permission string, report ids between bars,
// and the key that files an entry under its holder and command.
#include "users/cls_perm.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

clsPerm withString(const QString &perm)
{
    clsPerm p;
    p.PermString = perm;
    return p;
}

TEST(ClsPerm, OperationsFollowTheLettersOfTheString)
{
    struct Case
    {
        QString perm;
        std::vector<bool> allowed; // operations 0 to 11
    };
    const std::vector<Case> cases{
        // only "A" allows; 8 is "X" however the rest reads
        {QStringLiteral("AXAXAXAXXX"), {false, true, false, true, false, true, false, true, false, false, false, false}},
        // a position past the end refuses: operation 10 against nine letters
        {QStringLiteral("AAAAAAAAA"), {false, true, true, true, true, true, true, true, true, true, false, false}},
        // lower case and "S" (not applicable) are not "A"
        {QStringLiteral("aSAXXXXXXA"), {false, false, false, true, false, false, false, false, false, false, true, false}},
        {QString(), std::vector<bool>(12, false)},
    };
    for (const Case &c : cases) {
        const clsPerm p = withString(c.perm);
        for (int n = 0; n < int(c.allowed.size()); ++n)
            EXPECT_EQ(p.IsValidOper(n), c.allowed[n]) << c.perm.toStdString() << " operation " << n;
    }
}

TEST(ClsPerm, KeyIsHolderKCommand)
{
    clsPerm a;
    a.UserID = 5;
    a.MsgID = 1084;
    EXPECT_EQ(a.Key(), QStringLiteral("5K1084"));

    clsPerm b;
    b.UserID = 12;
    b.MsgID = 84;
    clsPerm c;
    c.UserID = 1;
    c.MsgID = 284;
    EXPECT_EQ(b.Key(), QStringLiteral("12K84"));
    EXPECT_EQ(c.Key(), QStringLiteral("1K284"));
    EXPECT_NE(b.Key(), c.Key());
    EXPECT_EQ(clsPerm::KeyOf(1, 100014), QStringLiteral("1K100014"));
}

TEST(ClsPerm, ReportIdsMatchOnlyBetweenBars)
{
    const clsPerm p = withString(QStringLiteral("|12|15|"));
    struct Case
    {
        int id;
        bool allowed;
    };
    for (const Case c : {Case{12, true}, Case{15, true}, Case{1, false}, Case{2, false}, Case{5, false},
                         Case{121, false}, Case{0, false}}) {
        EXPECT_EQ(p.IsValidRpt(c.id), c.allowed) << c.id;
    }
    EXPECT_FALSE(withString(QStringLiteral("|")).IsValidRpt(1));
}

TEST(ClsPerm, OperationByKeyTakesTheLastDigit)
{
    const clsPerm p = withString(QStringLiteral("AXAXAXAXXX"));
    EXPECT_TRUE(p.IsValidOperByKey(QStringLiteral("5K1083")));  // operation 3
    EXPECT_FALSE(p.IsValidOperByKey(QStringLiteral("5K1084"))); // operation 4
    EXPECT_TRUE(p.IsValidOperByKey(QStringLiteral("R1")));
    EXPECT_FALSE(p.IsValidOperByKey(QStringLiteral("R10"))); // names operation 0, not 10
    EXPECT_FALSE(p.IsValidOperByKey(QStringLiteral("5K")));
    EXPECT_FALSE(p.IsValidOperByKey(QString()));
}

} // namespace
