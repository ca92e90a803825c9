// The colour settings grid on a fresh account set: what it loads, what a pick and a store keep
// over a restart, and what Cancel and Reset do.

#include "users/rights_fixture.h"

#include "admin/color_grid.h"
#include "grid/color_settings.h"
#include "core/globals.h"
#include "platform/sys/ini_file.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/test_script.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

namespace {

// Runs ColorSettingsGrid against the rows of Sys_ColorSet and checks three places where a colour
// can be: the database, the global fore and back tables of mdlColor, and the grid's cells. The
// fixture points the global table name and object ID at Sys_ColorSet and 14, then zeroes the
// colour tables, so a colour seen after Load must have come from the database. Load comes before
// any pick, and Save before a second grid is expected to see the change. TearDown puts the globals
// back and zeroes the tables again, because they outlive each test.
class ColorGrid : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedTable = gstrTableColor;
        savedObjID = glngColorObjID;
        gstrTableColor = QStringLiteral("Sys_ColorSet");
        glngColorObjID = 14;
        clearTables();
    }
    void TearDown() override
    {
        gstrTableColor = savedTable;
        glngColorObjID = savedObjID;
        clearTables();
        RightsTest::TearDown();
    }
    static void clearTables()
    {
        // Both ends of the range are included, and the accessors return pointers into the shared
        // tables, so this writes the program-wide colours and not a copy.
        for (int id = mdlColor::kFirstEntry; id <= mdlColor::kLastEntry; ++id)
            *mdlColor::glngForeColor(id) = *mdlColor::glngBackColor(id) = 0;
    }
    static int dataRows(const FlexGrid &g) { return g.Rows() - g.FixedRows(); }
    // Returns a grid row that counts the fixed caption rows, or -1 when no data row carries the
    // ID. As the captions come first, a found row is above 0, which is what the callers assert.
    static int rowOfID(const FlexGrid &g, int id)
    {
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.RowData(r).toInt() == id)
                return r;
        return -1;
    }

    QString savedTable;
    int savedObjID = 0;
};

TEST_P(ColorGrid, AnEditionWithoutColoursShowsOnlyTheCaptions)
{
    // With object ID 0 no colour rows are loaded, yet the caption row must still be filled.
    glngColorObjID = 0;
    ColorSettingsGrid grid;
    grid.Load();
    EXPECT_EQ(dataRows(*grid.grdColor), 0);
    EXPECT_EQ(grid.grdColor->TextMatrix(0, 3), QStringLiteral("前景颜色"));
}

TEST_P(ColorGrid, AnEntryOutsideTheTablesIsLeftOutAndTheRestLoad)
{
    // The row belongs to object 14 like the others, so only its ID of 21 can keep it out. The 11
    // rows that remain show that one bad entry does not stop the load.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_ColorSet (ID, ObjID, OrderNo, RowOutlineLevel, Name1, Name) "
                                            "VALUES (21, 14, 5, 1, '错误', '超出')")));
    ColorSettingsGrid grid;
    grid.Load();
    EXPECT_EQ(dataRows(*grid.grdColor), 11);
    EXPECT_EQ(rowOfID(*grid.grdColor, 21), -1);
    const int row = rowOfID(*grid.grdColor, 10);
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid.grdColor->TextMatrix(row, 2), QStringLiteral("库存不足"));
    // Stored colours show at once, not the zeros the tables start with.
    EXPECT_EQ(grid.grdColor->Cell(flex::CellForeColor, row, 1).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(grid.grdColor->Cell(flex::CellBackColor, row, 4).value<QColor>(), QColor(255, 255, 255));
}

TEST_P(ColorGrid, APickedColourIsThereAfterARestartAndCancelKeepsTheOld)
{
    {
        ColorSettingsGrid grid;
        grid.Load();
        FlexGrid &g = *grid.grdColor;
        const int row = rowOfID(g, 3);
        ASSERT_GT(row, 0);
        // Answers are set before the click because the colour dialog is answered from the script.
        // The first click takes green; the second is cancelled and must leave green in the cell.
        dialogs.answerColor(QColor(0, 128, 0));
        grid.grdColor_CellButtonClick(row, g.ColIndex(u"BackColor"));
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("背景颜色"));
        dialogs.cancelColor();
        grid.grdColor_CellButtonClick(row, g.ColIndex(u"BackColor"));
        EXPECT_EQ(g.Cell(flex::CellBackColor, row, 4).value<QColor>(), QColor(0, 128, 0));
        dialogs.answerColor(QColor(0, 0, 255));
        grid.grdColor_CellButtonClick(row, g.ColIndex(u"ForeColor"));
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("字体颜色"));
        EXPECT_EQ(grid.Save(), QString());
    }
    // The database holds the colour as an OLE number, with red in the low byte: green 128 is 128 *
    // 256 = 32768.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT BackColor FROM Sys_ColorSet WHERE ID = 3 AND ObjID = 14")).toLongLong(),
              mdlColor::ToOleColor(QColor(0, 128, 0)));
    EXPECT_EQ(*mdlColor::glngForeColor(3), mdlColor::ToOleColor(QColor(0, 0, 255)));
    clearTables(); // a restart
    ColorSettingsGrid again;
    again.Load();
    const int row = rowOfID(*again.grdColor, 3);
    EXPECT_EQ(again.grdColor->Cell(flex::CellBackColor, row, 4).value<QColor>(), QColor(0, 128, 0));
    EXPECT_EQ(again.grdColor->Cell(flex::CellForeColor, row, 2).value<QColor>(), QColor(0, 0, 255));
}

TEST_P(ColorGrid, ResetGivesEntriesZeroToTenTheDefaultColours)
{
    home.write(QStringLiteral("SysInfo.ini"), QStringLiteral("[Color]\nForeColor=255\nBackColor=65535\n"));
    // The ini file object is global, so its path is kept and put back on the last line. The checks
    // between are EXPECTs, which do not leave the test early and skip that.
    const QString savedIni = gIniFile().FilePath();
    gIniFile().SpecifyIni(home.filePath(QStringLiteral("SysInfo.ini")));
    ColorSettingsGrid grid;
    grid.Load();
    grid.Reset();
    // Entries 0 and 10 are the two ends of the range that Reset fills from the ini file; entry 11
    // lies just past it and keeps its zero. The cell check below is separate: the first data row
    // is expected to show black although entry 0 now holds 255.
    EXPECT_EQ(*mdlColor::glngForeColor(0), 255);
    EXPECT_EQ(*mdlColor::glngBackColor(10), 65535);
    EXPECT_EQ(*mdlColor::glngBackColor(11), 0);
    EXPECT_EQ(grid.grdColor->Cell(flex::CellForeColor, grid.grdColor->FixedRows(), 1).value<QColor>(), QColor(Qt::black));
    gIniFile().SpecifyIni(savedIni);
}

// The page's buttons: the grid's background chosen in its dialog and stored by Save; the
// default colours back.
TEST_P(ColorGrid, BackgroundButtonAndDefaultColours)
{
    {
        // The inner block destroys this grid before the next one loads, so the yellow found later
        // can't come from the same object.
        ColorSettingsGrid grid;
        grid.Load();
        dialogs.answerColor(QColor(255, 255, 0));
        grid.cmdBackColor->click();
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("背景颜色"));
        EXPECT_EQ(grid.ObjBackColor(), QColor(255, 255, 0));
        dialogs.cancelColor();
        grid.cmdBackColor->click();
        EXPECT_EQ(grid.ObjBackColor(), QColor(255, 255, 0)) << "Cancel keeps the colour";
        EXPECT_EQ(grid.Save(), QString());
        // Writes a picture of the page only when the environment variable names a folder; an
        // ordinary run skips it.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            grid.resize(640, 400);
            grid.grab().save(dir + QStringLiteral("/colour_page.png"));
        }
    }
    ColorSettingsGrid again;
    again.Load();
    EXPECT_EQ(again.ObjBackColor(), QColor(255, 255, 0));
    again.cmdResetColor->click();
    // The default background is the application palette's Base colour, so the expected value is
    // read from the palette and does not depend on the desktop theme.
    EXPECT_EQ(again.ObjBackColor(), QApplication::palette().color(QPalette::Base));
}

INSTANTIATE_ENGINES(ColorGrid);

} // namespace
