// Every command the program can raise can be granted: the ids on the main window's command bars
// belong to the command list, and the account-set template has a Sys_Roles row for each id of
// that list. (That the rows hang under the edition's role group, so that the rights loading
// offers them, is tested with the rights.)
#include "shell_fixture.h"

#include "shell/command_bars.h"
#include "shell/frm_main.h"
#include "testkit/testkit.h"
#include "users/command_ids.h"

#include <QAction>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

using CommandRoles = ShellTest;

TEST_F(CommandRoles, EveryIdOnTheCommandBarsIsListed)
{
    // every item the load can add: the five user tools and the language items
    for (int n = 0; n < 5; ++n)
        gstrExternExe[n] = QStringLiteral("tool%1.exe|工具%1").arg(n + 1);
    gvarLanDebug = 1;
    frmMain w;

    std::set<int> onBars;
    for (const QAction *control : w.CmdBars()->Controls())
        onBars.insert(CommandBars::Id(control));
    ASSERT_FALSE(onBars.empty());
    for (const int id : onBars)
        EXPECT_TRUE(CommandIds::IsRoleCommand(id)) << "command " << id << " has no role";

    // the designed menu list is what the bars carry, plus what the load takes away
    const std::set<int> removedAtLoad{1079, 1035, 1036, 1037, 1038, 1028, 1027, 1104, 1160};
    std::set<int> designed(CommandIds::MenuIds().begin(), CommandIds::MenuIds().end());
    std::set<int> expected = onBars;
    expected.insert(removedAtLoad.begin(), removedAtLoad.end());
    EXPECT_EQ(designed, expected);
}

TEST(CommandIdLists, DispatcherAndUnion)
{
    const auto dispatcher = CommandIds::DispatcherIds();
    EXPECT_EQ(std::set<int>(dispatcher.begin(), dispatcher.end()).size(), 218u);
    const std::vector<int> &all = CommandIds::RoleCommandIds();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (const auto part : {CommandIds::MenuIds(), CommandIds::MainWindowIds(), dispatcher, CommandIds::WorkbenchIds()}) {
        for (const int id : part)
            EXPECT_TRUE(CommandIds::IsRoleCommand(id)) << id;
    }
    EXPECT_FALSE(CommandIds::IsRoleCommand(0));
    EXPECT_FALSE(CommandIds::IsRoleCommand(99999));
}

// ---- the account-set template ----

class CommandRolesSeed : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
};

TEST_P(CommandRolesSeed, EveryListedCommandHasOneRole)
{
    // The commands of one edition's tree, ascending.
    const auto codesOf = [this](int edition) {
        std::vector<int> codes;
        auto rs = db().OpenRecordset(QStringLiteral("SELECT Code FROM Sys_Roles WHERE Code <> 0 AND ParentID IN "
                                                    "(SELECT ID FROM Sys_Roles WHERE ParentID = ?) ORDER BY Code"),
                                     {edition});
        EXPECT_TRUE(rs) << db().LastError().toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            codes.push_back(int(rs->Number(QStringLiteral("Code"))));
        return codes;
    };
    // The base edition's tree: every command but the front desk's and the asset lists' own.
    std::vector<int> base;
    std::copy_if(CommandIds::RoleCommandIds().begin(), CommandIds::RoleCommandIds().end(), std::back_inserter(base),
                 [](int id) { return !CommandIds::IsEditionOwn(id); });
    EXPECT_EQ(codesOf(14), base);
    // the other editions' trees hold listed commands and their own ones, each once
    // the asset lists' jobs (scrapping, generating units) and the rental edition's daily rent
    const std::map<int, std::vector<int>> ownCommands{{89, {1467, 1468, 1829}}, {95, {1467, 1829}}};
    for (const int edition : {21, 22, 24, 89, 95}) {
        std::vector<int> codes = codesOf(edition);
        EXPECT_FALSE(codes.empty()) << edition;
        EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << edition;
        if (const auto own = ownCommands.find(edition); own != ownCommands.end()) {
            for (const int id : own->second) {
                const auto at = std::find(codes.begin(), codes.end(), id);
                ASSERT_NE(at, codes.end()) << edition << ' ' << id;
                codes.erase(at);
            }
        }
        EXPECT_TRUE(std::includes(CommandIds::RoleCommandIds().begin(), CommandIds::RoleCommandIds().end(), codes.begin(),
                                  codes.end()))
            << edition;
    }

    // role ids stay clear of the report- and group-rights roles
    EXPECT_LT(db().Scalar(QStringLiteral("SELECT max(ID) FROM Sys_Roles")).toInt(), 100000);
    // the edition's role group is a top row
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ParentID FROM Sys_Roles WHERE ID = 14")).toInt(), 0);
}

INSTANTIATE_ENGINES(CommandRolesSeed);

} // namespace
