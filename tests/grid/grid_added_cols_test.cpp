// Size columns, approval columns and dictionary row colours on grids, and the marks of list
// rows stored in MarkF, on a database of each engine.

#include "grid_fixture.h"

#include "grid/grid_added_cols.h"
#include "grid/grid_mark_rows.h"

#include <QPixmap>

namespace {

// Returns the column keys from left to right, so one comparison checks both which columns exist
// and their order. A column without a key gives an empty string.
QStringList keys(const FlexGrid &g)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.ColKey(c);
    return out;
}

TEST(SizeColumns, AGroupShowsItsSizesBeforeSizeEx)
{
    FlexGrid g;
    g.SetCols(6);
    g.SetRows(2);
    g.SetFixedRows(1);
    const QStringList start{QString(), QStringLiteral("Code"), QStringLiteral("K12"), QStringLiteral("K9"),
                            QStringLiteral("SizeEx"), QStringLiteral("Amount")};
    for (int c = 0; c < start.size(); ++c)
        g.SetColKey(c, start[c]);
    g.SetTextMatrix(0, 2, QStringLiteral("尺码\rB"));
    g.SetTextMatrix(0, 3, QStringLiteral("尺码\rX"));
    // K12 starts hidden: the call for the unknown group has to leave it so, and the call for group
    // 1 has to show it again.
    g.SetColHidden(2, true);

    mdlGridEx::GridUpdateSizeColList(77, g, false); // unknown group: nothing changes
    EXPECT_EQ(keys(g), start);
    EXPECT_TRUE(g.ColHidden(2));

    // Groups are stored under K and the group number, so group 1 is found as K1. Of its three
    // sizes only K12 is a column already; K11 and K13 have to be added, and the column K9 belongs
    // to no size of the group.
    mdlGridEx::gdicSizeGroup().insert(QStringLiteral("K1"), {{QStringLiteral("K11"), QStringLiteral("A")},
                                                             {QStringLiteral("K12"), QStringLiteral("B")},
                                                             {QStringLiteral("K13"), QStringLiteral("CC")}});
    mdlGridEx::GridUpdateSizeColList(1, g, false);
    // Columns already there keep their places. Only the missing sizes are put in, in the order of
    // the group, directly before SizeEx.
    EXPECT_EQ(keys(g), (QStringList{QString(), QStringLiteral("Code"), QStringLiteral("K12"), QStringLiteral("K9"),
                                    QStringLiteral("K11"), QStringLiteral("K13"), QStringLiteral("SizeEx"),
                                    QStringLiteral("Amount")}));
    EXPECT_FALSE(g.ColHidden(g.ColIndex(u"K12")));
    EXPECT_TRUE(g.ColHidden(g.ColIndex(u"K9")));
    EXPECT_EQ(g.TextMatrix(0, g.ColIndex(u"K13")), QStringLiteral("尺码\rCC"));
    EXPECT_EQ(g.ColWidth(g.ColIndex(u"K13")), 400);

    // without headings
    FlexGrid sum;
    sum.SetCols(2);
    sum.SetRows(1);
    sum.SetFixedRows(0);
    sum.SetColKey(1, QStringLiteral("SizeEx"));
    // This grid has no fixed row, so row 0 is a data row; with true as the last argument no size
    // heading is written into it.
    mdlGridEx::GridUpdateSizeColList(1, sum, true);
    EXPECT_EQ(keys(sum), (QStringList{QString(), QStringLiteral("K11"), QStringLiteral("K12"), QStringLiteral("K13"),
                                      QStringLiteral("SizeEx")}));
    EXPECT_TRUE(sum.TextMatrix(0, 1).isEmpty());
    // The dictionary outlives the test, so the group is taken out again before another test can
    // meet it.
    mdlGridEx::gdicSizeGroup().clear();
}

TEST(ApprovalColumns, ReviewOrSubmitColumnsAfterColumnZero)
{
    FlexGrid review;
    review.SetCols(3);
    review.SetRows(1);
    review.SetFixedRows(1);
    review.SetColKey(1, QStringLiteral("Code"));
    review.SetColKey(2, QStringLiteral("Name"));
    // Kind 1 puts four columns in after column 0, which moves Code from column 1 to column 5.
    mdlGridEx::GridAddAuthCols(review, 1);
    EXPECT_EQ(keys(review), (QStringList{QString(), QStringLiteral("@IsLock"), QStringLiteral("@AuthPass"),
                                         QStringLiteral("@AuthNoPass"), QStringLiteral("@AuthNote"), QStringLiteral("Code"),
                                         QStringLiteral("Name")}));
    EXPECT_TRUE(review.ColHidden(1));
    EXPECT_EQ(review.TextMatrix(0, 3), QStringLiteral("审核\r未通过"));
    EXPECT_EQ(review.ColDataType(2), flex::TypeBoolean);

    FlexGrid submit;
    submit.SetCols(2);
    submit.SetColKey(1, QStringLiteral("Code"));
    mdlGridEx::GridShowAuthSubmitCol(submit, true); // no such column: nothing
    // Kind 2 puts in only the lock column and @AuthSubmit, so Code moves from column 1 to column
    // 3.
    mdlGridEx::GridAddAuthCols(submit, 2);
    EXPECT_EQ(keys(submit), (QStringList{QString(), QStringLiteral("@IsLock"), QStringLiteral("@AuthSubmit"), QStringLiteral("Code")}));
    // True hides @AuthSubmit and false shows it, whatever the method's name suggests.
    mdlGridEx::GridShowAuthSubmitCol(submit, true);
    EXPECT_TRUE(submit.ColHidden(2));
    mdlGridEx::GridShowAuthSubmitCol(submit, false);
    EXPECT_FALSE(submit.ColHidden(2));
}

// Adds to the base fixture a data connection of its own and a grid with a number column, ID and
// Grade. Marks can be checked on both sides: marked looks at the picture in the grid, markOf at
// the value in the table.
class ListRows : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that method, so it has to
        // be asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The connection in use is kept aside, then gDbData gets a second connection to the test
        // database, so code that works through the global sees the tables made here.
        savedData = std::move(gDbData);
        gDbData = connectAgain();
        // Colours are cached by column key, so an entry left from an earlier test would be used in
        // place of this test's tables.
        mdlGridEx::ClearDicColorCache();
        grid.SetCols(3);
        grid.SetFixedRows(1);
        grid.SetColKey(1, QStringLiteral("ID"));
        grid.SetColKey(2, QStringLiteral("Grade"));
    }
    void TearDown() override
    {
        mdlGridEx::ClearDicColorCache();
        // Putting the old connection back closes the one opened in SetUp, and this has to come
        // before the base class ends its own work with the database.
        gDbData = std::move(savedData);
        GridTest::TearDown();
    }
    // Keeps the heading row and drops the others, then adds one row per pair. AddItem splits its
    // text at tabs: the leading tab leaves column 0 empty, so {1, "A"} puts 1 under ID and A under
    // Grade.
    void rows(std::initializer_list<std::pair<int, const char *>> list)
    {
        grid.SetRows(1);
        for (const auto &[id, grade] : list)
            grid.AddItem(QStringLiteral("\t%1\t%2").arg(id).arg(QString::fromUtf8(grade)));
    }
    bool marked(int row) const { return !grid.Cell(flex::CellPicture, row, 0).value<QPixmap>().isNull(); }
    QVariant markOf(int id) { return db().Scalar(QStringLiteral("SELECT MarkF FROM Goods WHERE ID = ?"), {id}); }

    FlexGrid grid;
    std::unique_ptr<DbTool> savedData;
};

TEST_P(ListRows, MarksToggleAndClearEveryRecord)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Goods (ID INTEGER NOT NULL PRIMARY KEY, MarkF INTEGER)")));
    // The records cover Null, marked and unmarked; record 4 is marked but never shown in the grid.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Goods (ID, MarkF) VALUES (1, NULL), (2, 1), (3, 0), (4, 1)")));
    rows({{1, "A"}, {2, "B"}, {3, "C"}});
    grid.SetSelectionMode(flex::SelectionListBox);
    grid.SetIsSelected(1, true);
    grid.SetIsSelected(2, true);
    // One call handles both selected rows, turning each stored mark round by itself rather than
    // setting both alike.
    mdlGridEx::ReloadGridRowByID(grid, db(), QStringLiteral("Goods"));
    EXPECT_EQ(markOf(1).toInt(), 1); // Null marks
    // Row 2 had no picture although its record was marked, so this result shows that the stored
    // value decides, not what the grid displays.
    EXPECT_EQ(markOf(2).toInt(), 0); // marked unmarks
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    mdlGridEx::ReloadGridRowByID(grid, db(), QStringLiteral("Goods"));
    EXPECT_EQ(markOf(1).toInt(), 0);
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));

    // jumping: from row 3 up finds row 2, down from row 2 finds none and stays
    grid.SetRow(3);
    // Only row 2 carries a mark now. Direction 1 searches upwards and direction 2 downwards.
    mdlGridEx::GridSetRow(grid, 1);
    EXPECT_EQ(grid.Row(), 2);
    mdlGridEx::GridSetRow(grid, 2);
    EXPECT_EQ(grid.Row(), 2);

    mdlGridEx::ClearMarkF(grid, db(), QStringLiteral("Goods"));
    EXPECT_FALSE(marked(2));
    // Null fails the comparison as well, so a cleared mark may be stored as Null or as 0.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Goods WHERE MarkF <> 0")).toInt(), 0); // row 4 too

    // a table without MarkF changes nothing
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Plain (ID INTEGER NOT NULL PRIMARY KEY)")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Plain (ID) VALUES (1)")));
    mdlGridEx::ReloadGridRowByID(grid, db(), QStringLiteral("Plain"));
    EXPECT_FALSE(marked(1));
}

TEST_P(ListRows, DictionaryColoursPaintRows)
{
    // Colours are found in two steps: the column key is matched with Code in Pub_TypeList, here
    // giving ID 5, and the cell text with Name among the details whose ObjID is 5.
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Pub_TypeList (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50))")));
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Pub_TypeDetail (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER,"
                                            " Name VARCHAR(50), OrderNo INTEGER, BackColor INTEGER)")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code) VALUES (5, 'Grade')")));
    // red (0x0000FF as BGR), then a second "甲" in blue that loses, "乙" without colour
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, BackColor) VALUES"
                                            " (1, 5, '甲', 1, 255), (2, 5, '甲', 2, 16711680), (3, 5, '乙', 3, 0)")));
    addKind(9905, 1);
    addCol(9905, 1, QStringLiteral("ID"), QStringLiteral("编号"));
    addCol(9905, 2, QStringLiteral("Grade"), QStringLiteral("等级"));
    addCol(9905, 3, QStringLiteral("Missing"), QStringLiteral("没有的列"));
    // Grade and Missing are flagged, ID is not. The grid has no column Missing, so the colouring
    // has to pass over a flagged key it cannot find.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE GridDisp SET FlagC = 1 WHERE GridType = 9905 AND Key <> 'ID'")));
    rows({{1, "甲"}, {2, "乙"}, {3, "丙"}});
    mdlGridEx::GridSetColor(grid, 9905);
    EXPECT_EQ(grid.Cell(flex::CellBackColor, 1, 2).value<QColor>(), QColor(255, 0, 0));
    // A BackColor of 0 means no colour, not black, and a text the dictionary lacks, as in row 3,
    // is left alone too.
    EXPECT_FALSE(grid.Cell(flex::CellBackColor, 2, 2).value<QColor>().isValid());
    EXPECT_FALSE(grid.Cell(flex::CellBackColor, 3, 2).value<QColor>().isValid());
    const auto *colors = mdlGridEx::GetDicColorKey(QStringLiteral("Grade"));
    ASSERT_TRUE(colors);
    // Four texts or colours could be expected, but the second 甲 loses to the first and 乙 has no
    // colour, so one entry remains.
    EXPECT_EQ(colors->size(), 1);
}

INSTANTIATE_ENGINES(ListRows);

} // namespace
