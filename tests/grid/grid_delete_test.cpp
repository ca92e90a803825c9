// Deleting the selected rows of a grid from their table.

#include "grid/grid_delete.h"
#include "grid_fixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

// Gives each test ten records in Kinds, one child record for each in KindItems, and a grid that
// shows the ten, so that a deletion can be checked in the tables and on screen. A test selects
// rows, queues the answers to the message boxes in the order they will appear, and only then calls
// the deletion. Afterwards storedIDs and orderOf read the table, independently of the grid.
class GridDeleteTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(gDbSys->Execute(
            QStringLiteral("CREATE TABLE Kinds (ID INTEGER, Name VARCHAR(20), IsSys INTEGER, OrderNo INTEGER)")));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE KindItems (ID INTEGER, ObjID INTEGER)")));
        grid.SetCols(5);
        grid.SetFixedCols(1);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        const QStringList keys{QString(), QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("IsSys"),
                               QStringLiteral("OrderNo")};
        for (int c = 1; c < keys.size(); ++c)
            grid.SetColKey(c, keys.at(c));
        // Ten rows: grid row r holds ID 100 + r in OrderNo r.
        for (int r = 1; r <= 10; ++r) {
            const int id = 100 + r;
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Kinds (ID, Name, IsSys, OrderNo) VALUES (?, ?, 0, ?)"),
                                        {id, QStringLiteral("K%1").arg(r), r}));
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO KindItems (ID, ObjID) VALUES (?, ?)"), {id, id}));
            // Row 0 is the heading, so record r needs r + 1 rows before its cells can be written.
            grid.SetRows(r + 1);
            grid.SetRowCells(r, 0, {QString::number(r), QString::number(id), QStringLiteral("K%1").arg(r),
                                    QStringLiteral("0"), QString::number(r)});
        }
        grid.SetSelectionMode(flex::SelectionListBox);
    }

    // Adds to the selection by grid row, not by ID: row 3 is record 103. Rows selected earlier
    // stay selected.
    void select(std::initializer_list<int> rows)
    {
        for (const int r : rows)
            grid.SetIsSelected(r, true);
    }

    QList<int> storedIDs()
    {
        QList<int> ids;
        const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select ID From Kinds Order By ID"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            ids.append(int(rs->Number(QStringLiteral("ID"))));
        return ids;
    }

    int orderOf(int id)
    {
        return gDbSys->Scalar(QStringLiteral("Select OrderNo From Kinds Where ID = ?"), {id}).toInt();
    }

    FlexGrid grid;
    ui::ScriptedDialogs dialogs;
};

TEST_P(GridDeleteTest, SystemRowAmongTheSelectionKeepsEveryRow)
{
    // Only the grid cell is changed; IsSys in the table is still 0. The refusal therefore rests on
    // what the grid shows.
    grid.SetTextMatrix(5, 3, QStringLiteral("True"));
    select({3, 5, 8});
    dialogs.answerMessage(ui::vbYes);
    // The first answer confirms the deletion, the second closes the message that refuses it.
    dialogs.answerMessage(ui::vbOK);
    mdlGridEx::GridDelFromDB(grid, *gDbSys, QStringLiteral("Kinds"), false);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("不能删除系统初始化数据！"));
    EXPECT_EQ(storedIDs().size(), 10);
    // Ten records and the heading: rows 3 and 8 were not system rows, yet they stay as well.
    EXPECT_EQ(grid.Rows(), 11);
}

TEST_P(GridDeleteTest, ForcedDeletionRemovesAllAndRenumbers)
{
    grid.SetTextMatrix(5, 3, QStringLiteral("1"));
    select({3, 5, 8});
    dialogs.answerMessage(ui::vbYes);
    // With true as the last argument the system row is no obstacle, so no second answer is queued.
    mdlGridEx::GridDelFromDB(grid, *gDbSys, QStringLiteral("Kinds"), true);
    EXPECT_EQ(storedIDs(), (QList<int>{101, 102, 104, 106, 107, 109, 110}));
    // The reads below need rows 3 and 7, so a wrong count ends the test here.
    ASSERT_EQ(grid.Rows(), 8);
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("104"));
    // The numbers in column 0 close up with the rows: record 110 was in row 10 and is now in row
    // 7.
    EXPECT_EQ(grid.TextMatrix(7, 0), QStringLiteral("7"));
    // OrderNo is renumbered in the table too, without gaps: 104 goes from 4 to 3 and 110 from 10
    // to 7.
    EXPECT_EQ(orderOf(104), 3);
    EXPECT_EQ(orderOf(110), 7);
}

TEST_P(GridDeleteTest, ConfirmationListsTheFirstEightVisibleRows)
{
    // Hidden columns are left out of the list, which is why row 1 reads 101 K1 1 without the 0 of
    // IsSys.
    grid.SetColHidden(3, true);
    select({1, 2, 3, 4, 5, 6, 7, 8, 9});
    dialogs.answerMessage(ui::vbNo);
    QString msg = QStringLiteral("删除这些类别？");
    QVector<int> rows;
    EXPECT_FALSE(mdlGridEx::ShowDelMsg(grid, msg, rows));
    const QString shown = dialogs.lastMessage();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("删除这些类别？         \r\r 101 K1 1\r"))) << shown.toStdString();
    // Each listed row ends in one carriage return, so msg holds eight of the nine selected rows
    // and K9 is missing.
    EXPECT_EQ(msg.count(QChar(13)), 8);
    EXPECT_FALSE(msg.contains(QStringLiteral("K9")));
    EXPECT_EQ(storedIDs().size(), 10);

    // Yes deletes all nine; a grid without an IsSys column refuses none.
    grid.SetColKey(3, QStringLiteral("Flag"));
    grid.SetTextMatrix(2, 3, QStringLiteral("1"));
    dialogs.answerMessage(ui::vbYes);
    // The nine rows are still selected, since answering No changed nothing. The limit of eight
    // applies to the message only, not to the deletion.
    mdlGridEx::GridDelFromDB(grid, *gDbSys, QStringLiteral("Kinds"), false);
    EXPECT_EQ(storedIDs(), (QList<int>{110}));
    EXPECT_EQ(orderOf(110), 1);
}

TEST_P(GridDeleteTest, FailingStatementDeletesNothingAndIsReported)
{
    select({2, 4});
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerMessage(ui::vbOK);
    // The child table does not exist, so its statement fails after the user has said Yes; the
    // second queued answer closes the failure message.
    mdlGridEx::GridDelFromDBEx(grid, *gDbSys, QStringLiteral("Kinds"), QStringLiteral("NoSuchChildren"), false);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("删除失败"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(storedIDs().size(), 10);
    EXPECT_EQ(grid.Rows(), 11);
    EXPECT_EQ(logLines().size(), 1);

    // Rows 2 and 4 are still selected after the failure, so the same deletion can be tried again
    // with a child table that exists.
    dialogs.answerMessage(ui::vbYes);
    mdlGridEx::GridDelFromDBEx(grid, *gDbSys, QStringLiteral("Kinds"), QStringLiteral("KindItems"), false);
    EXPECT_EQ(storedIDs().size(), 8);
    // The children of the two deleted records go with them, found by ObjID; the other eight stay.
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("Select Count(*) From KindItems Where ObjID In (102, 104)")).toInt(), 0);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("Select Count(*) From KindItems")).toInt(), 8);
}

INSTANTIATE_ENGINES(GridDeleteTest);
