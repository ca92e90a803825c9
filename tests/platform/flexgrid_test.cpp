// The grid's data: cells, columns, rows, value lists, formats, merged captions, search, order,
// row data and the memory the cells take.

#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/vb_error.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A grid laid out as the grid layer lays one: column 0 for row numbers, keyed data columns.
void Layout(FlexGrid &g, const QStringList &keys, int fixedRows = 1)
{
    // Column 0 takes no key, so key i sits in column i + 1: the keys {"ID", "Code"} give three
    // columns, with "Code" in column 2.
    g.SetCols(int(keys.size()) + 1);
    g.SetFixedCols(1);
    // Rows() counts caption rows too. The grid therefore leaves here without a data row, and an
    // AddItem that names no row puts its first row at index fixedRows.
    g.SetRows(fixedRows);
    g.SetFixedRows(fixedRows);
    for (int c = 0; c < keys.size(); ++c) {
        g.SetColKey(c + 1, keys.at(c));
        for (int r = 0; r < fixedRows; ++r)
            g.SetTextMatrix(r, c + 1, keys.at(c));
    }
}

// Raises the caller's counter when built and lowers it when destroyed, so the counter tells how
// many objects are alive. The counter must outlive them all. Build it in place, as with
// make_shared: a copy would lower the counter without having raised it.
struct Counted {
    explicit Counted(int *alive) : alive(alive) { ++*alive; }
    ~Counted() { --*alive; }
    int *alive;
};

TEST(FlexGridCells, TextMatrixKeysAndIndexes)
{
    FlexGrid g;
    Layout(g, {"ID", "Code", "Name", "Amount"});
    g.SetRows(4);
    g.SetTextMatrix(1, 2, "A001");
    g.SetTextMatrix(3, 3, "张三");
    g.SetTextMatrix(2, 4, "12.5");
    // The cell goes from a text to empty and back to a text; the last write must win, with nothing
    // left of "12.5".
    g.SetTextMatrix(2, 4, "");
    g.SetTextMatrix(2, 4, "7");

    // Besides the written cells, this reads a caption and two cells that were never written, (1,1)
    // and (3,0), which come back as empty texts.
    const struct {
        int row, col;
        const char *text;
    } cells[] = {{1, 2, "A001"}, {3, 3, "张三"}, {2, 4, "7"}, {1, 1, ""}, {0, 2, "Code"}, {3, 0, ""}};
    for (const auto &c : cells)
        EXPECT_EQ(g.TextMatrix(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;

    // Keys match whatever their case, and an unknown key gives -1. The empty key gives 0, the one
    // column that Layout leaves without a key.
    const struct {
        const char *key;
        int index;
    } keys[] = {{"ID", 1}, {"code", 2}, {"NAME", 3}, {"Amount", 4}, {"Price", -1}, {"", 0}};
    for (const auto &k : keys)
        EXPECT_EQ(g.ColIndex(QString::fromUtf8(k.key)), k.index) << k.key;
    EXPECT_EQ(g.ColKey(2), "Code");
}

TEST(FlexGridCells, OutsideTheGridRaises381)
{
    FlexGrid g;
    Layout(g, {"Code"});
    g.SetRows(3);
    // With three rows and two columns the valid indexes are 0 to 2 and 0 to 1. Each pair steps
    // just outside on one side while its other index stays valid.
    const struct {
        int row, col;
    } bad[] = {{-1, 1}, {1, -1}, {3, 1}, {1, 2}};
    for (const auto &b : bad) {
        try {
            (void)g.TextMatrix(b.row, b.col);
            // Reached only when the read returns normally; without it, a read that raised nothing
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << b.row << "," << b.col;
        } catch (const VbError &e) {
            EXPECT_EQ(e.Number, 381);
        }
        // Writing must refuse the same cells as reading, and must not grow the grid to fit them.
        EXPECT_THROW(g.SetTextMatrix(b.row, b.col, "x"), VbError);
    }
}

TEST(FlexGridCells, LongRowsAndManyEdits)
{
    // A row past 65535 characters switches its layout; edits around it keep every cell.
    FlexGrid g;
    g.SetCols(4);
    g.SetRows(2);
    // 70000 characters put the row over the limit on their own. The short cells on both sides show
    // whether texts before and after the long one are still found.
    const QString big(70000, QChar(u'字'));
    g.SetTextMatrix(1, 1, "left");
    g.SetTextMatrix(1, 2, big);
    g.SetTextMatrix(1, 3, "right");
    EXPECT_EQ(g.TextMatrix(1, 1), "left");
    EXPECT_EQ(g.TextMatrix(1, 2), big);
    EXPECT_EQ(g.TextMatrix(1, 3), "right");
    // The row drops back under the limit here. Column 3 is read again because its text follows the
    // one that shrank.
    g.SetTextMatrix(1, 2, "small");
    EXPECT_EQ(g.TextMatrix(1, 2), "small");
    EXPECT_EQ(g.TextMatrix(1, 3), "right");
    // The column cycles through 0 to 3, so each cell is rewritten 50 times with texts of one to
    // three digits. The last round writes 196 to column 0 and 199 to column 3, which are the
    // values checked below.
    for (int i = 0; i < 200; ++i)
        g.SetTextMatrix(1, i % 4, QString::number(i));
    EXPECT_EQ(g.TextMatrix(1, 0), "196");
    EXPECT_EQ(g.TextMatrix(1, 3), "199");
}

TEST(FlexGridCells, RangeTextAndStyles)
{
    FlexGrid g;
    Layout(g, {"A", "B"});
    g.SetRows(3);
    g.SetCell(flex::CellText, 1, 1, 2, 2, "x");
    // The range reads back as one text, with tabs between columns and a carriage return between
    // rows. Its corners are given as row, column, last row, last column.
    EXPECT_EQ(g.Cell(flex::CellText, 1, 1, 2, 2).toString(), "x\tx\rx\tx");
    g.SetCell(flex::CellBackColor, 2, 1, 2, 2, QColor(Qt::red));
    // Without a second corner the call addresses a single cell.
    g.SetCell(flex::CellData, 1, 1, 7);
    EXPECT_EQ(g.Cell(flex::CellBackColor, 2, 2).value<QColor>(), QColor(Qt::red));
    // A cell that was never coloured answers with an invalid QColor, which callers can tell apart
    // from a real colour such as black.
    EXPECT_FALSE(g.Cell(flex::CellBackColor, 1, 2).value<QColor>().isValid());
    EXPECT_EQ(g.Cell(flex::CellData, 1, 1).toInt(), 7);
    // Styles stay with their row when a row goes in above it.
    g.AddItem("\tnew", 1);
    // The insertion moved old row 1 to row 2 and old row 2 to row 3. The new row 1 must not
    // inherit the number stored there before.
    EXPECT_EQ(g.Cell(flex::CellData, 2, 1).toInt(), 7);
    EXPECT_EQ(g.Cell(flex::CellBackColor, 3, 2).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(g.Cell(flex::CellData, 1, 1).isValid());
    // A picture in column 0 (the row mark) is set, tested and cleared.
    QPixmap mark(8, 8);
    mark.fill(Qt::blue);
    g.SetCell(flex::CellPicture, 2, 0, mark);
    EXPECT_FALSE(g.Cell(flex::CellPicture, 2, 0).value<QPixmap>().isNull());
    // A null pixmap is the way to take the picture off again.
    g.SetCell(flex::CellPicture, 2, 0, QPixmap());
    EXPECT_TRUE(g.Cell(flex::CellPicture, 2, 0).value<QPixmap>().isNull());
}

TEST(FlexGridShape, RowsAndColsGrowAndShrink)
{
    FlexGrid g;
    Layout(g, {"A", "B"}, 2);
    g.SetRows(5);
    g.SetTextMatrix(4, 1, "last");
    // The model counts data rows only: 5 rows less 2 caption rows leave 3.
    EXPECT_EQ(g.Model().rowCount(), 3);
    g.SetRows(g.Rows() + 1);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(5, 1), "");
    EXPECT_EQ(g.TextMatrix(4, 1), "last");
    // Cutting the grid to its fixed rows empties it but keeps the captions.
    g.SetRows(g.FixedRows());
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Model().rowCount(), 0);
    EXPECT_EQ(g.TextMatrix(1, 1), "A") << "captions stay";
    g.SetRows(3);
    EXPECT_EQ(g.TextMatrix(2, 1), "") << "cleared rows come back empty";

    g.SetTextMatrix(2, 2, "b");
    // Going from 3 to 4 columns adds index 3 at the right end, and existing cells keep their
    // place.
    g.SetCols(g.Cols() + 1);
    g.SetColKey(3, "Extra");
    EXPECT_EQ(g.TextMatrix(2, 2), "b");
    EXPECT_EQ(g.ColIndex(u"extra"), 3);
    // Cutting the column off must drop its key as well, otherwise ColIndex would still answer with
    // a column that is gone.
    g.SetCols(3);
    EXPECT_EQ(g.ColIndex(u"extra"), -1);
    EXPECT_EQ(g.TextMatrix(2, 2), "b");
}

TEST(FlexGridShape, AddItemAndRemoveItem)
{
    FlexGrid g;
    Layout(g, {"Code", "Name"});
    // Tabs split the text into cells starting at column 0, so "1" is the row number and "A" the
    // code. The third call starts with a tab, leaving column 0 empty, and names row 2, which puts
    // it between A and C.
    g.AddItem("1\tA\t甲");
    g.AddItem("2\tC\t丙");
    g.AddItem("\tB\t乙", 2);
    const char *codes[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.TextMatrix(i + 1, 1), codes[i]);
    EXPECT_EQ(g.TextMatrix(2, 2), "乙");
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "B");
    EXPECT_EQ(g.TextMatrix(2, 1), "C");
    // Three rows are left, with indexes 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW(g.RemoveItem(3), VbError);
}

// Rows removed at once leave the grid as removing them one by one from the last does: texts,
// styles and row data go with their rows, whether the rows lie together or apart.
TEST(FlexGridShape, RowsRemovedAtOnceAsOneByOne)
{
    // The lists cover a single row, a run, a run with loose rows around it, the last row, nearly
    // all rows and no row. Each is in ascending order, which the backward loop below relies on.
    const QList<QList<int>> cases{{1}, {3, 4, 5}, {1, 3, 4, 8}, {8}, {2, 3, 4, 5, 6, 7, 8}, {}};
    // Gives eight data rows contents that differ from row to row: a code, row data of ten times
    // the row number, ticks on rows 3 and 6, and red on odd rows. A row that ends up in the wrong
    // place, or loses part of its data, then shows in the comparison.
    const auto fill = [](FlexGrid &g) {
        Layout(g, {"Code", "@Tick"});
        g.SetColDataType(2, flex::TypeBoolean);
        g.SetRows(9);
        for (int r = 1; r < 9; ++r) {
            g.SetRowCells(r, 0, {QString::number(r), QStringLiteral("C%1").arg(r), r % 3 ? "False" : "True"});
            g.SetRowData(r, r * 10);
            if (r % 2)
                g.SetCell(flex::CellBackColor, r, 1, r, 2, QColor(Qt::red));
        }
    };
    for (const QList<int> &rows : cases) {
        FlexGrid one, all;
        fill(one);
        fill(all);
        // Going from the last row up keeps the remaining indexes valid. For {1, 3, 4, 8}, removing
        // row 1 first would turn row 3 into row 2, and the next removal would hit the wrong row.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            one.RemoveItem(*it);
        all.RemoveRows(rows);
        // Stops the test on a mismatch, because the loops below read both grids up to the row
        // count of one of them and could run outside the other.
        ASSERT_EQ(all.Rows(), one.Rows());
        EXPECT_EQ(all.Model().rowCount(), one.Model().rowCount());
        for (int r = 0; r < one.Rows(); ++r) {
            for (int c = 0; c < one.Cols(); ++c)
                EXPECT_EQ(all.TextMatrix(r, c), one.TextMatrix(r, c)) << r << "," << c;
            EXPECT_EQ(all.RowData(r), one.RowData(r)) << r;
            EXPECT_EQ(all.Cell(flex::CellBackColor, r, 2).value<QColor>(), one.Cell(flex::CellBackColor, r, 2).value<QColor>()) << r;
        }
        // The list of ticked rows is kept in row numbers, so it too has to shift when rows go.
        EXPECT_EQ(all.Model().RowsMaybeTicked(1), one.Model().RowsMaybeTicked(1));
    }
    FlexGrid g;
    fill(g);
    EXPECT_THROW(g.RemoveRows({0, 1}), VbError) << "a fixed row";
    EXPECT_THROW(g.RemoveRows({8, 9}), VbError) << "past the last row";
    EXPECT_THROW(g.RemoveRows({0, 5}), VbError) << "a fixed row below a data row";
    // Row 8 in {8, 9} could be removed by itself, yet it stays: the whole list has to be checked
    // before the first row is taken out.
    EXPECT_EQ(g.Rows(), 9) << "no row goes when one may not";
}

TEST(FlexGridRows, RowDataObjectsLiveAndDieWithTheirRows)
{
    // Declared outside the block, so it outlives the grid and can still be read once the grid is
    // destroyed.
    int alive = 0;
    {
        FlexGrid g;
        Layout(g, {"Code"});
        g.SetRows(6);
        // The temporary shared_ptr is gone after each call, which leaves the grid as sole owner of
        // the five objects.
        for (int r = 1; r < 6; ++r)
            g.SetRowObject(r, std::make_shared<Counted>(&alive));
        g.SetRowData(5, 42); // a number replaces the object
        EXPECT_EQ(alive, 4);
        EXPECT_EQ(g.RowData(5).toInt(), 42);
        // A row has one slot for its data, whether number or object. With 42 in it, asking for an
        // object gives null instead of the old one.
        EXPECT_EQ(g.RowObject<Counted>(5), nullptr);

        // Takes a second reference. RemoveItem then gives up only the grid's own, and the count
        // falls from 4 to 3 when kept lets go.
        std::shared_ptr<Counted> kept = g.RowObject<Counted>(2);
        ASSERT_NE(kept, nullptr);
        g.RemoveItem(2);
        EXPECT_EQ(alive, 4) << "a caller's own reference keeps the object";
        kept.reset();
        EXPECT_EQ(alive, 3);

        g.InsertRows(1, 1);
        EXPECT_NE(g.RowObject<Counted>(2), nullptr) << "row data moves with its row";
        // The inserted row starts without data, although row 1 held an object a moment ago.
        EXPECT_FALSE(g.RowData(1).isValid());

        g.Clear();
        EXPECT_EQ(alive, 3) << "clearing texts keeps row data";
        // The objects are in rows 2, 3 and 4 by now. Keeping rows 0 to 2 releases two of them,
        // which takes the count from 3 to 1.
        g.SetRows(3); // keeps the empty row 1 and the first object's row 2
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0) << "the grid releases the rest";
}

TEST(FlexGridColumns, HiddenColumnsAreStillFilledAndShown)
{
    FlexGrid g;
    Layout(g, {"ID", "Code", "CostPrice"});
    g.SetRows(3);
    g.SetColHidden(3, true);
    g.SetTextMatrix(2, 3, "9.5");
    EXPECT_EQ(g.TextMatrix(2, 3), "9.5");
    EXPECT_TRUE(g.ColHidden(3));
    // The isColumnHidden of the Qt view has to follow the grid's own setting, both on hiding and
    // on showing again.
    EXPECT_TRUE(g.isColumnHidden(3));
    EXPECT_FALSE(g.isColumnHidden(2));
    EXPECT_TRUE(g.isColumnHidden(0)) << "the row-number column is drawn beside the rows";
    g.SetColHidden(3, false);
    EXPECT_FALSE(g.isColumnHidden(3));
}

TEST(FlexGridColumns, WidthsInTwips)
{
    FlexGrid g;
    Layout(g, {"Code", "Name"});
    // Widths go in and come out in twips while Qt works in pixels, at 15 twips to the pixel here:
    // 1500 twips make 100 pixels, and 375 make 25.
    g.SetColWidth(1, 1500);
    g.SetColWidth(0, 375);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_EQ(g.columnWidth(1), 100);
    EXPECT_EQ(g.verticalHeader()->sizeHint().width(), 25) << "column 0 is as wide as its twips";
    EXPECT_GT(g.ColWidth(2), 0) << "a column without a width reports the one it shows";
}

TEST(FlexGridColumns, MoveAColumnWithItsSettings)
{
    FlexGrid g;
    Layout(g, {"A", "B", "C"});
    g.SetRows(2);
    g.SetRowCells(1, 1, {"a", "b", "c"});
    g.SetColHidden(3, true);
    g.SetCell(flex::CellBackColor, 1, 3, QColor(Qt::green));
    // Column 3 is taken out and put in at 1, giving the order C, A, B. Key, text, hidden state and
    // cell colour travel together, and the columns it passes move one to the right.
    g.SetColPosition(3, 1);
    EXPECT_EQ(g.ColKey(1), "C");
    EXPECT_EQ(g.TextMatrix(1, 1), "c");
    EXPECT_EQ(g.TextMatrix(1, 2), "a");
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_EQ(g.Cell(flex::CellBackColor, 1, 1).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(g.ColIndex(u"B"), 3);
}

TEST(FlexGridColumns, ValueListsStoreTheValueAndShowTheText)
{
    // An entry "#1;text" stores the code 1 and shows the text; a plain entry stores what it shows.
    // A value outside the list, such as "5", is shown as it is. A leading bar makes the list
    // editable, and a list of just "..." makes a button, but an entry that merely ends in "..."
    // does not.
    const struct {
        const char *list;
        const char *cell;
        const char *shown;
        bool editable;
        bool button;
    } cases[] = {
        {"#1;已审核|#0;未审核", "1", "已审核", false, false},
        {"#1;已审核|#0;未审核", "0", "未审核", false, false},
        {"#1;已审核|#0;未审核", "5", "5", false, false},
        {"|#0;临时工|#1;正式员工|#2;离休|#3;退休|", "2", "离休", true, false},
        {"男|女", "女", "女", false, false},
        {"|男|女|      编辑...|", "男", "男", true, false},
        {"...", "anything", "anything", false, true},
    };
    FlexGrid g;
    Layout(g, {"Flag"});
    g.SetRows(2);
    for (const auto &c : cases) {
        g.SetColComboList(1, QString::fromUtf8(c.list));
        g.SetTextMatrix(1, 1, QString::fromUtf8(c.cell));
        EXPECT_EQ(g.DisplayText(1, 1), QString::fromUtf8(c.shown)) << c.list << " / " << c.cell;
        EXPECT_EQ(g.TextMatrix(1, 1), QString::fromUtf8(c.cell));
        EXPECT_EQ(g.Model().ColCombo(1).IsEditable(), c.editable) << c.list;
        EXPECT_EQ(g.Model().ColCombo(1).IsButton(), c.button) << c.list;
    }
    const ComboList list(QStringLiteral("|#0;临时工|#1;正式员工|"));
    ASSERT_EQ(list.Items().size(), 2) << "a closing bar adds no item";
    // ValueOf goes the other way, from the shown text to the code. A text that is not in the list
    // comes back unchanged, so typed values can be stored.
    EXPECT_EQ(list.ValueOf(u"正式员工"), "1");
    EXPECT_EQ(list.ValueOf(u"typed"), "typed");
    // The leading spaces belong to the entry and must not be trimmed.
    EXPECT_EQ(ComboList(QStringLiteral("|      编辑...|")).Items().first().text, "      编辑...");
}

TEST(FlexGridColumns, FormatsApplyOnDisplayOnly)
{
    // Texts that are not numbers, and empty ones, pass through unformatted. "-0.0004" rounds to
    // zero at three decimals and then loses its minus sign. Percent formats multiply by 100, so
    // 0.125 shows as 12.5%. The date format works even though the column's type is a number.
    const struct {
        const char *format;
        const char *text;
        const char *shown;
    } cases[] = {
        {"#,##0.00", "1234.5", "1,234.50"},
        {"0.00", "3", "3.00"},
        {"0.000", "-0.0004", "0.000"},
        {"#,##0.00", "abc", "abc"},
        {"#,##0.00", "", ""},
        {"100%", "0.25", "25%"},
        {"0.0%", "0.125", "12.5%"},
        {"yyyy-mm-dd", "2024-03-15 08:30:00", "2024-03-15"},
        {"", "1234.5", "1234.5"},
    };
    FlexGrid g;
    Layout(g, {"V"});
    g.SetRows(2);
    g.SetColDataType(1, flex::TypeDouble);
    for (const auto &c : cases) {
        g.SetColFormat(1, c.format);
        g.SetTextMatrix(1, 1, c.text);
        EXPECT_EQ(g.DisplayText(1, 1), QString::fromUtf8(c.shown)) << c.format << " / " << c.text;
        // The stored text stays exactly as written; reading the formatted one back would lose
        // digits.
        EXPECT_EQ(g.TextMatrix(1, 1), c.text);
    }
}

TEST(FlexGridColumns, CheckBoxCellsReadTruthTexts)
{
    // "True" counts in either case shown, and so does a number other than zero, including -1 and
    // 2.5. Other texts, and the empty one, are unchecked.
    const struct {
        const char *text;
        bool checked;
    } cases[] = {{"True", true}, {"False", false}, {"", false}, {"1", true}, {"-1", true},
                 {"0", false},   {"true", true},   {"abc", false}, {"2.5", true}};
    FlexGrid g;
    Layout(g, {"@AuthPass"});
    g.SetRows(2);
    g.SetColDataType(1, flex::TypeBoolean);
    for (const auto &c : cases) {
        g.SetTextMatrix(1, 1, c.text);
        EXPECT_EQ(g.Model().IsChecked(1, 1), c.checked) << c.text;
        // Model rows start below the captions, so index(0, 1) is grid row 1; column numbers are
        // the same in both. The state Qt draws has to agree with IsChecked.
        EXPECT_EQ(g.Model().data(g.Model().index(0, 1), Qt::CheckStateRole).toInt(),
                  c.checked ? Qt::Checked : Qt::Unchecked);
    }
}

// However a check-box cell is written, the rows the grid lists as maybe ticked are exactly those
// whose check-box cells hold a text other than "" and "False", at their rows of the moment.
TEST(FlexGridColumns, TickedRowsAreKnownHoweverCellsAreWritten)
{
    // Each entry writes to a fresh grid in its own way. "Maybe" matters for a text such as
    // "false": it is not a tick, but it differs from "False", so its row is listed. The list can
    // hold more rows than are ticked, and a caller still has to test the cells.
    const struct {
        const char *name;
        std::function<void(FlexGrid &)> write;
    } cases[] = {
        {"one cell", [](FlexGrid &g) { g.SetTextMatrix(3, 2, "True"); }},
        {"ticked and cleared again", [](FlexGrid &g) { g.SetTextMatrix(3, 2, "True"), g.SetTextMatrix(3, 2, "False"); }},
        {"one of two ticks cleared",
         [](FlexGrid &g) { g.SetTextMatrix(3, 2, "True"), g.SetTextMatrix(3, 3, "1"), g.SetTextMatrix(3, 2, "False"); }},
        {"a text that may be a tick", [](FlexGrid &g) { g.SetTextMatrix(4, 3, "false"); }},
        {"a plain column", [](FlexGrid &g) { g.SetTextMatrix(4, 1, "True"); }},
        {"a whole row", [](FlexGrid &g) { g.SetRowCells(2, 0, {"", "7", "True", "False"}); }},
        {"a row from a column on", [](FlexGrid &g) { g.SetRowCells(5, 3, {"True"}); }},
        {"a row replaced by an unticked one",
         [](FlexGrid &g) { g.SetTextMatrix(2, 2, "True"), g.SetRowCells(2, 0, {"", "7", "False", ""}); }},
        {"an added row", [](FlexGrid &g) { g.Model().AddItem("\t8\tTrue\tFalse", 3); }},
        {"a click", [](FlexGrid &g) { g.Model().setData(g.Model().index(5 - 1, 3), Qt::Checked, Qt::CheckStateRole); }},
        {"a range", [](FlexGrid &g) { g.Model().SetCell(flex::CellText, 2, 2, 4, 2, QStringLiteral("True")); }},
        {"a column made a check-box column after its texts",
         [](FlexGrid &g) { g.SetColDataType(2, flex::TypeAuto), g.SetTextMatrix(4, 2, "True"), g.SetColDataType(2, flex::TypeBoolean); }},
        {"a column moved", [](FlexGrid &g) { g.SetTextMatrix(4, 3, "True"), g.SetColPosition(3, 1); }},
        {"sorted", [](FlexGrid &g) { g.SetTextMatrix(1, 2, "True"), g.Model().Sort(1, Qt::DescendingOrder); }},
        {"a row removed above", [](FlexGrid &g) { g.SetTextMatrix(4, 2, "True"), g.Model().RemoveItem(2); }},
        {"rows removed at once", [](FlexGrid &g) { g.SetTextMatrix(4, 2, "True"), g.SetTextMatrix(2, 3, "1"), g.RemoveRows({1, 2, 5}); }},
        {"rows inserted above", [](FlexGrid &g) { g.SetTextMatrix(4, 2, "True"), g.Model().InsertRows(1, 2); }},
        {"rows cut off", [](FlexGrid &g) { g.SetTextMatrix(5, 2, "True"), g.SetRows(5), g.SetRows(6); }},
    };
    for (const auto &c : cases) {
        FlexGrid g;
        Layout(g, {"ID", "@AuthPass", "@AuthNoPass"});
        g.SetColDataType(2, flex::TypeBoolean);
        g.SetColDataType(3, flex::TypeBoolean);
        g.SetRows(6);
        // Both unticked forms are seeded, "False" in column 2 and either "" or "False" in column
        // 3, so the list must start out empty.
        for (int r = 1; r < 6; ++r)
            g.SetRowCells(r, 0, {QString::number(r), QString::number(r), "False", r % 2 ? "" : "False"});
        EXPECT_TRUE(g.Model().RowsMaybeTicked(1).isEmpty()) << c.name;
        c.write(g);
        // The expected rows are worked out from the grid after the write, by reading every cell of
        // the check-box columns. This follows rows and columns that have moved, so no entry needs
        // a list of its own.
        QList<int> expected;
        for (int r = 1; r < g.Rows(); ++r)
            for (int col = 0; col < g.Cols(); ++col)
                if (g.ColDataType(col) == flex::TypeBoolean && !g.TextMatrix(r, col).isEmpty() && g.TextMatrix(r, col) != "False") {
                    expected << r;
                    // A row counts once, even when both of its check boxes hold a tick.
                    break;
                }
        EXPECT_EQ(g.Model().RowsMaybeTicked(1), expected) << c.name;
        // The argument is the first row to look at, so starting just past the last expected row
        // must find nothing.
        EXPECT_EQ(g.Model().RowsMaybeTicked(expected.isEmpty() ? 1 : expected.last() + 1), QList<int>{}) << c.name;
    }
}

TEST(FlexGridCaptions, MergedCaptionBlocks)
{
    // Two caption rows: "审核\r建议" stands in both rows of its column and shows as one cell;
    // "付款计划" spans two columns over their month names; "编码" spans both rows.
    FlexGrid g;
    Layout(g, {"Code", "@AuthNote", "M1", "M2", "Name"}, 2);
    const QString note = QStringLiteral("审核\r建议");
    g.SetTextMatrix(0, 1, "编码");
    g.SetTextMatrix(1, 1, "编码");
    g.SetTextMatrix(0, 2, note);
    g.SetTextMatrix(1, 2, note);
    g.SetTextMatrix(0, 3, "付款计划");
    g.SetTextMatrix(0, 4, "付款计划");
    g.SetTextMatrix(1, 3, "1月");
    g.SetTextMatrix(1, 4, "2月");
    g.SetTextMatrix(0, 5, "名称");
    g.SetTextMatrix(1, 5, "简称");
    // The column flags allow merging downwards and the row flags allow it sideways. With all of
    // them set, only equal texts and hidden columns decide the blocks.
    for (int c = 0; c < g.Cols(); ++c)
        g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    g.SetMergeRow(1, true);
    g.SetMergeCells(flex::MergeFixedOnly);

    const struct {
        int row, col;
        QRect block; // x = left column, y = top row
    } cases[] = {
        {0, 1, QRect(1, 0, 1, 2)}, {1, 1, QRect(1, 0, 1, 2)}, {1, 2, QRect(2, 0, 1, 2)},
        {0, 3, QRect(3, 0, 2, 1)}, {0, 4, QRect(3, 0, 2, 1)}, {1, 4, QRect(4, 1, 1, 1)},
        {0, 5, QRect(5, 0, 1, 1)}, {1, 5, QRect(5, 1, 1, 1)},
    };
    // The last two arguments bound the columns a block may cover; starting at 1 leaves out the
    // row-number column.
    for (const auto &c : cases)
        EXPECT_EQ(g.Model().FixedBlock(c.row, c.col, 1, g.Cols() - 1), c.block) << c.row << "," << c.col;

    // The mode overrules the flags: "付款计划" falls back to single cells although its row may still
    // merge.
    g.SetMergeCells(flex::MergeNever);
    EXPECT_EQ(g.Model().FixedBlock(0, 3, 1, g.Cols() - 1), QRect(3, 0, 1, 1));
    g.SetMergeCells(flex::MergeFixedOnly);
    // Both caption rows of column 2 still hold the same text, so only the missing flag keeps them
    // apart.
    g.SetMergeCol(2, false);
    EXPECT_EQ(g.Model().FixedBlock(0, 2, 1, g.Cols() - 1), QRect(2, 0, 1, 1)) << "a column that does not merge";
    g.SetColHidden(4, true);
    EXPECT_EQ(g.Model().FixedBlock(0, 3, 1, g.Cols() - 1), QRect(3, 0, 1, 1)) << "hidden columns are not spanned";
}

TEST(FlexGridCaptions, DataColumnsMergeOnlyWhereTheLeftMerges)
{
    FlexGrid g;
    Layout(g, {"Group", "Kind", "Qty"});
    for (const char *row : {"\tA\tx\t1", "\tA\tx\t1", "\tB\tx\t1"})
        g.AddItem(row);
    for (int c = 1; c < g.Cols(); ++c)
        g.SetMergeCol(c, true);
    // Row 3 has the same "x" as row 2, but its group changes from A to B. The restricted mode
    // therefore starts a new cell in column 2, while the free mode looks at that column alone and
    // merges.
    const struct {
        int mode, row, col;
        bool merged;
    } cases[] = {
        {flex::MergeRestrictColumns, 2, 1, true},  {flex::MergeRestrictColumns, 2, 2, true},
        {flex::MergeRestrictColumns, 3, 2, false}, {flex::MergeFree, 3, 2, true},
        {flex::MergeFixedOnly, 2, 1, false},       {flex::MergeNever, 2, 1, false},
        {flex::MergeFree, 1, 1, false},
    };
    for (const auto &c : cases) {
        g.SetMergeCells(c.mode);
        EXPECT_EQ(g.Model().MergesWithAbove(c.row, c.col), c.merged) << c.mode << " " << c.row << "," << c.col;
    }
}

TEST(FlexGridSearch, FindRow)
{
    FlexGrid g;
    Layout(g, {"Code", "Name"});
    for (const char *row : {"\tA01\t苹果", "\ta01x\t香蕉", "\tB02\t苹果汁", "\tA01\t梨"})
        g.AddItem(row);
    g.SetRowData(3, 77);
    // A start of -1 begins at the first data row; any other start row is itself searched, so "a01"
    // from row 2 finds row 2. Captions are skipped: "C" would match "Code". Column -1 searches the
    // row data, which is how 77 finds row 3. A start past the last row finds nothing.
    const struct {
        const char *text;
        int start, col;
        bool caseSensitive, fullMatch;
        int row;
    } cases[] = {
        {"a01", -1, 1, false, true, 1}, {"a01", -1, 1, true, true, -1}, {"A01", 2, 1, false, true, 4},
        {"a01", 2, 1, false, false, 2}, {"苹果", -1, 2, false, true, 1}, {"苹果", 2, 2, false, false, 3},
        {"C", -1, 1, false, false, -1}, {"77", -1, -1, false, true, 3}, {"A01", 5, 1, false, true, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(g.FindRow(QString::fromUtf8(c.text), c.start, c.col, c.caseSensitive, c.fullMatch), c.row)
            << c.text << " from " << c.start;
}

TEST(FlexGridSearch, SortKeepsRowsTogether)
{
    FlexGrid g;
    Layout(g, {"Name", "Amount"});
    for (const char *row : {"\t张三\t10", "\t阿明\t9", "\t李四\t100", "\t王五\t-1", "\t赵六\t9"})
        g.AddItem(row);
    // Each row carries its own name as row data, so the check after sorting can tell whether the
    // data moved with the texts.
    for (int r = 1; r < g.Rows(); ++r)
        g.SetRowData(r, g.TextMatrix(r, 1));
    // Numbers must sort as numbers: as texts, 10 and 100 would come before 9.
    g.SetColDataType(2, flex::TypeDouble);

    g.Sort(2, Qt::AscendingOrder);
    // 阿明 and 赵六 both have 9 and keep the order they had before, so the sort has to be stable.
    const char *byAmount[] = {"王五", "阿明", "赵六", "张三", "李四"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.TextMatrix(i + 1, 1), QString::fromUtf8(byAmount[i]));
        EXPECT_EQ(g.RowData(i + 1).toString(), g.TextMatrix(i + 1, 1));
    }
    g.Sort(1, Qt::AscendingOrder);
    const char *byName[] = {"阿明", "李四", "王五", "张三", "赵六"}; // pinyin order
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.TextMatrix(i + 1, 1), QString::fromUtf8(byName[i]));
    g.Sort(1, Qt::DescendingOrder);
    EXPECT_EQ(g.TextMatrix(1, 1), "赵六");
    EXPECT_EQ(g.TextMatrix(5, 1), "阿明");
}

TEST(FlexGridMemory, CellsCostLittleMoreThanTheirText)
{
    FlexGrid g;
    g.SetCols(21);
    g.SetFixedCols(1);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetRows(2001);
    for (int r = 1; r < g.Rows(); ++r) {
        // The code is padded to six digits, so row 7 gets CODE000007. Numbers then fill the row up
        // to 20 cells, for columns 1 to 20.
        QStringList cells{QString::number(r), QStringLiteral("CODE%1").arg(r, 6, 10, QChar(u'0')), QStringLiteral("商品名称%1").arg(r)};
        while (cells.size() < 20)
            cells.append(QString::number(r * 1.25));
        g.SetRowCells(r, 1, cells);
    }
    const qint64 text = g.Model().TextBytes();
    const qint64 held = g.Model().AllocatedBytes();
    EXPECT_GT(text, 0);
    // The limit is a ratio, so it holds the cost per cell to the length of the texts. With texts
    // this short, any fixed cost per cell weighs heavily.
    EXPECT_LT(held, 3 * text) << "held " << held << " for " << text << " bytes of text";
}

TEST(FlexGridRedraw, ChangesAreAnnouncedOnceWhenDrawingResumes)
{
    FlexGrid g;
    Layout(g, {"A"});
    g.SetRows(50);
    int changed = 0;
    QObject::connect(&g.Model(), &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    g.SetRedraw(false);
    for (int r = 1; r < 50; ++r)
        g.SetTextMatrix(r, 1, QString::number(r));
    // Runs whatever is waiting in the event loop, so a signal that was only postponed would be
    // counted here.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed, 0);
    g.SetRedraw(true);
    // The 49 writes come out as one signal, sent by SetRedraw itself before the event loop runs
    // again.
    EXPECT_EQ(changed, 1);
    g.SetTextMatrix(3, 1, "x");
    g.SetTextMatrix(9, 1, "y");
    QCoreApplication::processEvents();
    EXPECT_EQ(changed, 2) << "changes in one turn of the event loop come as one";
}

TEST(FlexGridColors, OleColorNumbers)
{
    // The lowest byte is red and the third is blue, the reverse of the usual RGB notation:
    // 0x00FF8000 has blue FF, green 80 and red 00. With the top bit set, the low byte is the
    // number of a system colour, and 0x18 is the tooltip background.
    EXPECT_EQ(FlexGrid::FromOleColor(255), QColor(255, 0, 0));
    EXPECT_EQ(FlexGrid::FromOleColor(0x00FF8000), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(FlexGrid::FromOleColor(0x80000018), QApplication::palette().color(QPalette::ToolTipBase));
}

} // namespace
