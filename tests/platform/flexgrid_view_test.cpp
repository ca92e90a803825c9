// The grid on screen (offscreen): editing events and their order, check boxes, value lists,
// cell buttons, the current cell, selection, scrolling and geometry.

#include "platform/grid/flexgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Gives each test a visible grid with one caption row, a row-number column and ten data rows, and
// drives it with Qt key and mouse events as a user would. The helpers take grid coordinates, in
// which captions count. Watch writes the edit events to log, so a test can compare their order and
// contents. Unless a test calls SetEditable, the grid is read-only.
class ShownGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.SetCols(4);
        g.SetFixedCols(1);
        g.SetRows(1);
        g.SetFixedRows(1);
        const char *keys[] = {"", "Code", "Flag", "Memo"};
        for (int c = 1; c < 4; ++c) {
            g.SetColKey(c, keys[c]);
            g.SetTextMatrix(0, c, keys[c]);
        }
        g.SetRows(11);
        for (int r = 1; r < 11; ++r)
            g.SetRowCells(r, 0, {QString::number(r), QStringLiteral("C%1").arg(r), "False", "old"});
        // Positions and scrolling depend on the size, so it is fixed here. The grid must be shown
        // and its events processed before cell rectangles can be used for clicks.
        g.resize(480, 260);
        g.show();
        QApplication::processEvents();
    }

    // The model leaves out the caption rows: At(3, 2) is model row 2, column 2.
    QModelIndex At(int row, int col) const { return g.Model().index(row - g.FixedRows(), col); }

    void Key(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
    {
        // The event goes straight to the target, so the test needs no keyboard focus. A key that
        // types something needs its text as well, because the key code alone carries none.
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &release);
        // Lets postponed work, such as the closing of an editor, finish before the test looks at
        // the result.
        QApplication::processEvents();
    }

    void Click(const QPoint &pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // In a Qt item view the cells lie in the viewport, so the event goes there, with positions
        // relative to it. The release reports no button held, since the only one has just gone up.
        QWidget *vp = g.viewport();
        const QPointF global = vp->mapToGlobal(QPointF(pos));
        QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(vp, &release);
        QApplication::processEvents();
    }

    void ClickCell(int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Works only for a cell that is in view, because the click goes to the centre of its
        // visible rectangle.
        Click(g.visualRect(At(row, col)).center(), mods);
    }

    // Records the edit events; a handler cancels at the named one.
    void Watch(const QString &cancelAt = {})
    {
        // The handlers run long after Watch has returned, so cancelAt is captured by value. They
        // stay connected until g.disconnect(); a second Watch without it would log each event
        // twice.
        QObject::connect(&g, &FlexGrid::BeforeEdit, [this, cancelAt](int r, int c, bool &cancel) {
            log << QStringLiteral("Before %1,%2").arg(r).arg(c);
            cancel = cancelAt == "Before";
        });
        QObject::connect(&g, &FlexGrid::StartEdit, [this, cancelAt](int r, int c, bool &cancel) {
            log << QStringLiteral("Start %1,%2").arg(r).arg(c);
            cancel = cancelAt == "Start";
        });
        QObject::connect(&g, &FlexGrid::ValidateEdit, [this, cancelAt](int r, int c, bool &cancel) {
            // EditText is the proposed text; the cell still holds the old one at this point.
            // AfterEdit below reads the cell itself and so proves that the text was stored.
            log << QStringLiteral("Validate %1,%2 %3").arg(r).arg(c).arg(g.EditText());
            cancel = cancelAt == "Validate";
        });
        QObject::connect(&g, &FlexGrid::AfterEdit, [this](int r, int c) {
            log << QStringLiteral("After %1,%2 %3").arg(r).arg(c).arg(g.TextMatrix(r, c));
        });
    }

    FlexGrid g;
    QStringList log;
};

TEST_F(ShownGrid, EditEventsRunInOrderAndEachCanCancel)
{
    const struct {
        const char *cancelAt;
        QStringList events;
        const char *stored;
        bool stillEditing;
    } cases[] = {
        {"", {"Before 2,3", "Start 2,3", "Validate 2,3 new", "After 2,3 new"}, "new", false},
        {"Before", {"Before 2,3"}, "old", false},
        {"Start", {"Before 2,3", "Start 2,3"}, "old", false},
        {"Validate", {"Before 2,3", "Start 2,3", "Validate 2,3 new"}, "old", true},
    };
    for (const auto &c : cases) {
        // All cases share one fixture object, so the grid is filled again by hand, and the
        // handlers and log of the previous case are dropped before Watch connects new ones.
        SetUp();
        g.disconnect();
        log.clear();
        g.SetEditable(flex::EditKeyboardMouse);
        g.SetTextMatrix(2, 3, "old");
        Watch(c.cancelAt);
        g.SetRow(2);
        g.SetCol(3);
        g.EditCell();
        // When BeforeEdit or StartEdit cancels, there is no editor: the cast gives null and the
        // typing is skipped.
        if (auto *editor = qobject_cast<QLineEdit *>(g.Editor())) {
            EXPECT_EQ(editor->text(), "old");
            editor->setText("new");
            Key(editor, Qt::Key_Return);
        }
        EXPECT_EQ(log, c.events) << "cancel at " << c.cancelAt;
        EXPECT_EQ(g.TextMatrix(2, 3), c.stored) << "cancel at " << c.cancelAt;
        EXPECT_EQ(g.IsEditing(), c.stillEditing) << "cancel at " << c.cancelAt;
        // A refused validation leaves the editor open with the user's text. Escape closes it, so
        // that the grid is not left in the middle of an edit.
        if (g.IsEditing())
            Key(g.Editor(), Qt::Key_Escape);
    }
}

TEST_F(ShownGrid, ValidateEditCanReplaceTheText)
{
    g.SetEditable(flex::EditKeyboard);
    // The text is read again after the handlers have run, so what ValidateEdit puts in with
    // SetEditText is what the cell gets.
    QObject::connect(&g, &FlexGrid::ValidateEdit, [this](int, int, bool &) {
        if (g.EditText() == "abc")
            g.SetEditText("ABC");
    });
    g.SetRow(4);
    g.SetCol(3);
    g.EditCell();
    auto *editor = qobject_cast<QLineEdit *>(g.Editor());
    ASSERT_NE(editor, nullptr);
    editor->setText("abc");
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(4, 3), "ABC");
}

TEST_F(ShownGrid, EscapeLeavesTheCellAndRaisesNothingMore)
{
    g.SetEditable(flex::EditKeyboard);
    Watch();
    g.SetRow(3);
    g.SetCol(3);
    g.EditCell();
    ASSERT_TRUE(g.IsEditing());
    qobject_cast<QLineEdit *>(g.Editor())->setText("typed");
    // Validation belongs to committing the edit. Escape gives the typed text up, so the log ends
    // with StartEdit.
    Key(g.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.TextMatrix(3, 3), "old");
    EXPECT_EQ(log, QStringList({"Before 3,3", "Start 3,3"}));
}

TEST_F(ShownGrid, TypingOpensTheEditorWithTheKey)
{
    g.SetEditable(flex::EditKeyboard);
    Watch();
    g.SetRow(5);
    g.SetCol(1);
    // The key goes to the grid, not to an editor. It opens one and replaces the old text "C5"
    // instead of adding to it, which is why the cell ends as "x".
    Key(&g, Qt::Key_X, Qt::NoModifier, "x");
    ASSERT_TRUE(g.IsEditing());
    Key(g.Editor(), Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(5, 1), "x");
    EXPECT_EQ(log.last(), "After 5,1 x");
}

TEST_F(ShownGrid, KeysInTheEditorAreReported)
{
    g.SetEditable(flex::EditKeyboard);
    QList<int> keys;
    // The key arrives by reference, so a handler could change it; this one only records row,
    // column and key.
    QObject::connect(&g, &FlexGrid::KeyDownEdit, [&keys](int row, int col, int &key, Qt::KeyboardModifiers) {
        keys << row << col << key;
    });
    g.SetRow(6);
    g.SetCol(1);
    g.EditCell();
    ASSERT_TRUE(g.IsEditing());
    Key(g.Editor(), Qt::Key_Return);
    EXPECT_EQ(keys, QList<int>({6, 1, Qt::Key_Return}));
    EXPECT_FALSE(g.IsEditing()) << "Enter still ends the edit";
}

TEST_F(ShownGrid, ReadOnlyGridOpensNoEditor)
{
    Watch();
    g.SetRow(2);
    g.SetCol(1);
    // Neither the call nor the typed key gets as far as BeforeEdit, so handlers need not check for
    // a read-only grid themselves.
    g.EditCell();
    Key(&g, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_FALSE(g.IsEditing());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(g.TextMatrix(2, 1), "C2");
}

TEST_F(ShownGrid, EditsThroughTheModelRunTheEvents)
{
    g.SetEditable(flex::EditKeyboard);
    Watch();
    // No editor opens on this path, so StartEdit is left out, while the other three events run as
    // they do for a typed edit.
    EXPECT_TRUE(g.Model().setData(At(6, 3), "direct"));
    EXPECT_EQ(log, QStringList({"Before 6,3", "Validate 6,3 direct", "After 6,3 direct"}));
    log.clear();
    // Drops the first set of handlers, so that the cancelling set is the only one to answer.
    g.disconnect();
    Watch("Validate");
    // A cancelled validation makes setData return false, and the cell keeps its text.
    EXPECT_FALSE(g.Model().setData(At(6, 3), "refused"));
    EXPECT_EQ(g.TextMatrix(6, 3), "direct");
    EXPECT_FALSE(g.Model().setData(At(6, 0), "x")) << "fixed cells are not edited";
}

TEST_F(ShownGrid, ValueListEditorStoresTheCode)
{
    g.SetEditable(flex::EditKeyboard);
    g.SetColComboList(3, "#1;已审核|#0;未审核");
    g.SetTextMatrix(2, 3, "1");
    EXPECT_EQ(g.DisplayText(2, 3), "已审核");
    g.SetRow(2);
    g.SetCol(3);
    g.EditCell();
    auto *combo = qobject_cast<QComboBox *>(g.Editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "已审核");
    // The box shows the text, but EditText gives the code, so handlers compare codes.
    EXPECT_EQ(g.EditText(), "1");
    // Index 1 is the second entry, "#0;未审核", so Return stores "0".
    combo->setCurrentIndex(1);
    Key(combo, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(2, 3), "0");
    EXPECT_EQ(g.DisplayText(2, 3), "未审核");

    // A list given in BeforeEdit serves that one edit; a leading bar lets the user type.
    QObject::connect(&g, &FlexGrid::BeforeEdit, [this](int, int, bool &) { g.SetComboList("|甲|乙"); });
    g.SetCol(1);
    g.EditCell();
    combo = qobject_cast<QComboBox *>(g.Editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    // 丙 is not in the list. The leading bar allows it, and it is stored as typed.
    combo->setEditText("丙");
    Key(combo, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(2, 1), "丙");
    // The list set in the handler is gone once the edit ends, so it cannot turn up in the next
    // cell that is edited.
    EXPECT_TRUE(g.ComboList().isEmpty());
}

TEST_F(ShownGrid, CheckBoxClicksToggleThroughTheEvents)
{
    g.SetColDataType(2, flex::TypeBoolean);
    ClickCell(3, 2);
    EXPECT_EQ(g.TextMatrix(3, 2), "False") << "a read-only grid does not toggle";

    g.SetEditable(flex::EditKeyboard);
    Watch();
    // A toggle opens no editor, so no StartEdit comes, and EditText already holds the new value
    // when ValidateEdit runs.
    ClickCell(3, 2);
    EXPECT_EQ(g.TextMatrix(3, 2), "True");
    EXPECT_EQ(log, QStringList({"Before 3,2", "Validate 3,2 True", "After 3,2 True"}));
    // Space acts on the current cell, which the click has just made (3, 2).
    Key(&g, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(g.TextMatrix(3, 2), "False");

    g.disconnect();
    log.clear();
    Watch("Before");
    ClickCell(3, 2);
    EXPECT_EQ(g.TextMatrix(3, 2), "False");
    EXPECT_EQ(log, QStringList({"Before 3,2"}));
}

TEST_F(ShownGrid, CellButtonRaisesCellButtonClick)
{
    QList<QPoint> clicks;
    // Points hold the column as x and the row as y, so cell (4, 3) is recorded as QPoint(3, 4).
    QObject::connect(&g, &FlexGrid::CellButtonClick, [&clicks](int r, int c) { clicks << QPoint(c, r); });
    g.SetEditable(flex::EditKeyboardMouse);
    g.SetColComboList(3, "...");
    g.SetRow(4);
    g.SetCol(3);
    QApplication::processEvents();
    const QRect cell = g.visualRect(At(4, 3));
    // The button sits at the right end of the cell, so the click lands three pixels inside that
    // edge.
    Click(QPoint(cell.right() - 3, cell.center().y()));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first(), QPoint(3, 4));

    g.EditCell();
    auto *editor = qobject_cast<QLineEdit *>(g.Editor());
    ASSERT_NE(editor, nullptr);
    // The open editor carries the button as an action, found here by its object name; renaming it
    // breaks this lookup. It raises the same signal as the click in the cell.
    auto *button = editor->findChild<QAction *>("cellButton");
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(ShownGrid, CurrentCellAndItsEvent)
{
    QList<QList<int>> moves;
    QObject::connect(&g, &FlexGrid::AfterRowColChange,
                     [&moves](int r0, int c0, int r1, int c1) { moves.append({r0, c0, r1, c1}); });
    g.SetRow(2);
    g.SetCol(1);
    // Forgets the moves made while setting up, so the count below starts from cell (2, 1).
    moves.clear();
    g.SetRow(3);
    EXPECT_EQ(g.Row(), 3);
    // Row and column both change here, yet the click must raise one event with the old and the new
    // cell, not one for each.
    ClickCell(5, 2);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 2);
    g.SetRow(0); // a caption row made current from code
    EXPECT_EQ(g.Row(), 0);
    ASSERT_EQ(moves.size(), 3);
    EXPECT_EQ(moves.at(0), QList<int>({2, 1, 3, 1}));
    EXPECT_EQ(moves.at(1), QList<int>({3, 1, 5, 2}));
    EXPECT_EQ(moves.at(2), QList<int>({5, 2, 0, 2}));
    g.SetRows(g.FixedRows());
    // Without data rows, -1 stands for no current row, and setting it raises no error.
    g.SetRow(-1);
    EXPECT_EQ(g.Row(), -1);
}

TEST_F(ShownGrid, ListBoxSelection)
{
    g.SetSelectionMode(flex::SelectionListBox);
    ClickCell(2, 1);
    ClickCell(5, 1, Qt::ControlModifier);
    ClickCell(3, 2, Qt::ControlModifier);
    ASSERT_EQ(g.SelectedRows(), 3);
    // Rows come in ascending order, not in the order of the clicks 2, 5, 3. An index past the last
    // selected row gives -1.
    EXPECT_EQ(g.SelectedRow(0), 2);
    EXPECT_EQ(g.SelectedRow(1), 3);
    EXPECT_EQ(g.SelectedRow(2), 5);
    EXPECT_EQ(g.SelectedRow(3), -1);
    ClickCell(5, 1, Qt::ControlModifier);
    EXPECT_EQ(g.SelectedRows(), 2);
    EXPECT_FALSE(g.IsSelected(5));

    // Rows 2 and 3 are selected at this point. Adding 9 and dropping 2 leaves 3 and 9; removing
    // row 3 then takes its selection with it and moves 9 to 8.
    g.SetIsSelected(9, true);
    g.SetIsSelected(2, false);
    EXPECT_TRUE(g.IsSelected(9));
    EXPECT_EQ(g.SelectedRows(), 2);
    EXPECT_EQ(g.SelectedRow(0), 3);
    g.RemoveItem(3);
    EXPECT_EQ(g.SelectedRows(), 1);
    EXPECT_EQ(g.SelectedRow(0), 8) << "rows below a removed row move up";

    g.Select(g.FixedRows(), 1, g.Rows() - 1, g.Cols() - 1);
    EXPECT_EQ(g.SelectedRows(), g.Rows() - g.FixedRows());
}

TEST_F(ShownGrid, FreeSelectionOfABlock)
{
    // Row and column of the first corner become the current cell, and the opposite corner is read
    // from RowSel and ColSel. Rows 2 to 4 make three selected rows.
    g.Select(2, 1, 4, 2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(g.ColSel(), 2);
    EXPECT_EQ(g.SelectedRows(), 3);
    EXPECT_TRUE(g.IsSelected(3));
    EXPECT_FALSE(g.IsSelected(5));
    g.SetRow(7);
    EXPECT_EQ(g.SelectedRows(), 1) << "moving the cursor collapses the block";
    EXPECT_EQ(g.SelectedRow(0), 7);
}

TEST_F(ShownGrid, ScrollingShowsTheCell)
{
    g.SetRows(2001);
    int scrolls = 0;
    QObject::connect(&g, &FlexGrid::AfterScroll, [&scrolls](int, int, int, int) { ++scrolls; });
    g.ShowCell(2000, 1);
    QApplication::processEvents();
    EXPECT_GE(g.BottomRow(), 2000);
    EXPECT_LE(g.TopRow(), 2000);
    // Tells a real jump to the end from a range that merely contains row 2000: a grid this low
    // shows far fewer than 100 rows.
    EXPECT_GT(g.TopRow(), 1900);
    EXPECT_FALSE(g.CellRect(2000, 1).isEmpty());
    EXPECT_TRUE(g.CellRect(1, 1).isEmpty()) << "scrolled out of view";
    g.SetTopRow(500);
    EXPECT_EQ(g.TopRow(), 500);
    // At least one event for each of the two jumps; a jump may raise more, so the count is not
    // exact.
    EXPECT_GE(scrolls, 2);
}

TEST_F(ShownGrid, GeometryOfCaptionsFrozenColumnsAndRows)
{
    // At 15 twips to the pixel, 600, 1200 and 450 twips give the 40, 80 and 30 pixels checked
    // below.
    g.SetColWidth(0, 600);
    g.SetColWidth(1, 1200);
    g.SetRowHeight(0, 450);
    QApplication::processEvents();
    const QRect caption = g.CellRect(0, 1);
    const QRect data = g.CellRect(1, 1);
    const QRect number = g.CellRect(1, 0);
    EXPECT_EQ(caption.height(), 30);
    EXPECT_EQ(caption.width(), 80);
    EXPECT_EQ(data.left(), caption.left());
    // The bottom and right of a QRect lie inside it, so the neighbour starts one pixel further.
    // Captions, row numbers and data cells share one coordinate system and must meet without a
    // gap.
    EXPECT_EQ(data.top(), caption.bottom() + 1);
    EXPECT_EQ(number.width(), 40);
    EXPECT_EQ(number.right() + 1, data.left());
    EXPECT_EQ(g.ColPos(1), data.left());
    EXPECT_EQ(g.RowPos(1), data.top());

    // A 2-twip placeholder row takes no room; hidden rows and columns have no rectangle.
    g.SetRowHeight(2, 2);
    QApplication::processEvents();
    // Two twips are less than a pixel and come out as 0. The view's rowHeight takes a model row,
    // hence the subtraction.
    EXPECT_EQ(g.rowHeight(2 - g.FixedRows()), 0);
    g.SetRowHidden(3, true);
    g.SetColHidden(2, true);
    EXPECT_TRUE(g.CellRect(3, 1).isEmpty());
    EXPECT_TRUE(g.CellRect(1, 2).isEmpty());
}

TEST_F(ShownGrid, MouseRowAndColAndMouseDown)
{
    QList<QPoint> downs;
    QObject::connect(&g, &FlexGrid::MouseDown, [this, &downs](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        // MouseRow and MouseCol must already name the pressed cell while the handler runs.
        downs << QPoint(g.MouseCol(), g.MouseRow());
    });
    bool refuse = false;
    // Captures refuse by reference, so changing it later switches the handler without connecting
    // again.
    QObject::connect(&g, &FlexGrid::BeforeMouseDown,
                     [&refuse](Qt::MouseButton, Qt::KeyboardModifiers, int, int, bool &cancel) { cancel = refuse; });
    ClickCell(4, 2);
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs.first(), QPoint(2, 4));
    EXPECT_EQ(g.Row(), 4);
    refuse = true;
    ClickCell(6, 1);
    // A cancelled press raises no MouseDown either.
    EXPECT_EQ(downs.size(), 1);
    EXPECT_EQ(g.Row(), 4) << "a cancelled press does not move the cursor";
}

TEST_F(ShownGrid, KeyDownCanSwallowKeys)
{
    g.SetEditable(flex::EditKeyboard);
    QList<int> keys;
    QObject::connect(&g, &FlexGrid::KeyDown, [&keys](int &key, Qt::KeyboardModifiers) {
        keys << key;
        // Setting the key to 0 swallows it. Return is recorded but has no effect, so the move from
        // row 2 to row 3 comes from Down alone.
        if (key == Qt::Key_Return)
            key = 0;
    });
    g.SetRow(2);
    g.SetCol(1);
    Key(&g, Qt::Key_Return);
    Key(&g, Qt::Key_Down);
    EXPECT_EQ(keys, QList<int>({Qt::Key_Return, Qt::Key_Down}));
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(ShownGrid, ClickOnACaptionSorts)
{
    g.SetSortOnHeaderClick(true);
    g.SetColDataType(1, flex::TypeString);
    int sorts = 0;
    QObject::connect(&g, &FlexGrid::AfterSort, [&sorts](int, int) { ++sorts; });
    QHeaderView *header = g.horizontalHeader();
    // Aims at the middle of the caption, away from the edges where a press would start resizing
    // the column. The position is relative to the header's own viewport, which Click does not
    // reach.
    const QPoint pos(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    // A header counts a click only when the button is released over the pressed section, so both
    // events are sent, and they must cause one sort.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, pos, header->viewport()->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &e);
    }
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(g.TextMatrix(1, 1), "C1");
    EXPECT_EQ(g.TextMatrix(2, 1), "C10") << "texts sort as texts";
}

TEST_F(ShownGrid, FrozenColumnsAutoSizeAndTheLastColumnStretch)
{
    g.SetColWidth(0, 450);
    g.SetColWidth(1, 1500);
    g.SetFrozenCols(1);
    QApplication::processEvents();
    EXPECT_TRUE(g.isColumnHidden(1)) << "a frozen column is drawn beside the rows";
    // The vertical header draws column 0 and the frozen column side by side: 450 twips make 30
    // pixels and 1500 make 100.
    EXPECT_EQ(g.verticalHeader()->width(), 30 + 100);
    EXPECT_EQ(g.CellRect(2, 1).width(), 100);
    g.SetLeftCol(3);
    QApplication::processEvents();
    EXPECT_FALSE(g.CellRect(2, 1).isEmpty()) << "frozen columns stay when the grid scrolls sideways";
    g.SetFrozenCols(0);
    EXPECT_FALSE(g.isColumnHidden(1));

    g.SetTextMatrix(4, 3, QStringLiteral("一段相当长的备注文字，比列宽更宽"));
    // 300 twips are 20 pixels, far too narrow for the text, so AutoSize has to widen the column.
    // It may add margins, hence the check for at least the text width.
    g.SetColWidth(3, 300);
    g.AutoSize(3);
    EXPECT_GE(g.columnWidth(3), g.fontMetrics().horizontalAdvance(g.TextMatrix(4, 3)));

    g.SetExtendLastCol(true);
    QApplication::processEvents();
    const QRect last = g.CellRect(1, 3);
    // The viewport's geometry is given in the grid's own coordinates, and so is CellRect; the
    // viewport's rect() would start at 0 and leave out the headers.
    EXPECT_EQ(last.right(), g.viewport()->geometry().right()) << "the last column fills the width";
}

} // namespace
