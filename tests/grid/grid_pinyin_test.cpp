// Rebuilding the short names of a list from its names.

#include "core/globals.h"
#include "grid/grid_pinyin.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <optional>

namespace {

// Checks the rebuild of short names from the names listed in a grid. Each test puts goods both
// into the table and into a grid, runs BuildPYCode on the pair, then compares the stored SName,
// the grid cells and the messages shown. The global connection gDbData must be set up before goods
// are added, since the helpers read and write through it.
class BuildPYCodeTest : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }

    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Made after the base set-up, because it takes the connection from db(). A skipped or
        // failed set-up returns earlier and leaves the optional empty.
        data.emplace(gDbData, db());
        ASSERT_TRUE(data->ok());
    }
    void TearDown() override
    {
        // Released before the base class tears down the connection it was made from; on an empty
        // optional this does nothing.
        data.reset();
        EngineTest::TearDown();
    }

    // A goods list: ID, Name and (optionally) SName columns, one row per goods.
    static void layOut(FlexGrid &grid, bool withSName)
    {
        QStringList keys{QStringLiteral("ID"), QStringLiteral("Name")};
        if (withSName)
            keys.append(QStringLiteral("SName"));
        // One column more than there are keys, for the fixed column 0: ID is column 1, Name 2 and
        // SName, when present, 3.
        grid.SetCols(int(keys.size()) + 1);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetRows(1);
        for (int c = 0; c < keys.size(); ++c)
            grid.SetColKey(c + 1, keys.at(c));
    }
    void addGoods(FlexGrid &grid, int id, const QString &name)
    {
        // The short name starts as 'old', so a test can tell a rewritten row from an untouched
        // one.
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SName) VALUES (?, ?, ?, 'old')"),
                                     {id, QStringLiteral("G%1").arg(id), name}));
        // The row count before growing is the index of the new row. Its SName cell is left empty.
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 1, QString::number(id));
        grid.SetTextMatrix(row, 2, name);
    }
    QString storedSName(int id)
    {
        return gDbData->Scalar(QStringLiteral("SELECT SName FROM Pub_CJB WHERE ID = ?"), {id}).toString();
    }

    ui::ScriptedDialogs dialogs;
    std::optional<testkit::GlobalConnection> data;
};

TEST_P(BuildPYCodeTest, ShortNamesFollowThePinyinRulesAndShowInTheGrid)
{
    for (const bool withSName : {true, false}) {
        SCOPED_TRACE(withSName);
        // Both rounds use the same table and the same IDs, so the first round's goods must go.
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("DELETE FROM Pub_CJB")));
        FlexGrid grid;
        layOut(grid, withSName);
        addGoods(grid, 1, QStringLiteral("张三"));
        addGoods(grid, 2, QStringLiteral("啊"));
        addGoods(grid, 3, QStringLiteral("A1"));
        // The dialogs outlive a round, so the second starts with the first one's message already
        // counted.
        const qsizetype before = dialogs.shown().size();

        mdlSystem::BuildPYCode(grid, QStringLiteral("Pub_CJB"));

        EXPECT_EQ(storedSName(1), QStringLiteral("ZS"));
        EXPECT_EQ(storedSName(2), QStringLiteral("A"));
        // The letter stays and the digit becomes a star.
        EXPECT_EQ(storedSName(3), QStringLiteral("A*"));
        if (withSName) {
            EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("ZS"));
            EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("A*"));
        }
        // One message for the whole list of three goods, not one for each.
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("拼音码生成成功！"));
        EXPECT_EQ(dialogs.shown().last().icon, ui::vbInformation);
    }
}

TEST_P(BuildPYCodeTest, HeaderOnlyShowsNothingAndABadTableChangesNothing)
{
    FlexGrid grid;
    layOut(grid, true);
    // With no row below the header not even the success message appears.
    mdlSystem::BuildPYCode(grid, QStringLiteral("Pub_CJB"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    addGoods(grid, 7, QStringLiteral("张三"));
    // Not a name, not a table, a table without SName: refused with a message, nothing stored.
    for (const QString &table : {QStringLiteral("Pub_CJB; DROP TABLE Pub_CJB"), QStringLiteral("NoSuchTable"),
                                 QStringLiteral("Sys_UnitTran")}) {
        SCOPED_TRACE(table.toStdString());
        mdlSystem::BuildPYCode(grid, table);
        EXPECT_NE(dialogs.lastMessage(), QStringLiteral("拼音码生成成功！"));
        EXPECT_EQ(dialogs.shown().last().icon, ui::vbExclamation);
        // Reading the row back also shows that the table survived the name with a DROP in it.
        EXPECT_EQ(storedSName(7), QStringLiteral("old"));
        EXPECT_EQ(grid.TextMatrix(1, 3), QString());
    }
}

INSTANTIATE_ENGINES(BuildPYCodeTest);

} // namespace
