/*
 * Checks helpers that work on a control handed to them: recent entries, clearing of inputs, cut,
 * copy and paste, icon lists and stored panel sizes. The edit tests share the application's
 * clipboard, which their fixture first sets to a known text, and the grid tests expect a pasted
 * value to pass the same handlers as a typed one. The panel tests reach the database through the
 * global gDbSys, which has to be open before a size is loaded or saved. They run on each engine,
 * while the failure tests read the error log in a temporary program folder.
 */
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/clock.h"
#include "testkit/testkit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList Items(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Builds p1 to pn in order. Zero gives an empty list.
QStringList Numbered(int n)
{
    QStringList items;
    for (int i = 1; i <= n; ++i)
        items << QStringLiteral("p%1").arg(i);
    return items;
}

TEST(RecentEntries, AnEntryInOtherLetterCaseIsFoundNotAdded)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("Admin"), QStringLiteral("张三"), QStringLiteral("guest")});
    // The result is the index of the entry found, here 2, and the stored spelling "guest" is not
    // replaced by the new one.
    EXPECT_EQ(mdlMachine::AddToComboBoxList(&combo, QStringLiteral("GUEST")), 2);
    EXPECT_EQ(mdlMachine::AddToComboBoxList(&combo, QStringLiteral("张三")), 1);
    EXPECT_EQ(Items(combo), (QStringList{QStringLiteral("Admin"), QStringLiteral("张三"), QStringLiteral("guest")}));
}

TEST(RecentEntries, NewEntriesGoOnTopAndTheNinthEntryGoes)
{
    // With eight entries the new one makes nine and the last, p8, goes. With twelve, p8 is again
    // in ninth place and goes alone, while p9 to p12 stay. The helper thus removes one entry at a
    // fixed place and does not shorten a longer list to eight.
    const struct {
        int before;
        int after;
        const char *dropped;
    } cases[] = {{0, 1, nullptr}, {7, 8, nullptr}, {8, 8, "p8"}, {12, 12, "p8"}};
    for (const auto &c : cases) {
        QComboBox combo;
        combo.addItems(Numbered(c.before));
        EXPECT_EQ(mdlMachine::AddToComboBoxList(&combo, QStringLiteral("new")), 0);
        const QStringList items = Items(combo);
        EXPECT_EQ(items.size(), c.after) << c.before;
        EXPECT_EQ(items.value(0), QStringLiteral("new")) << c.before;
        if (c.dropped) {
            EXPECT_FALSE(items.contains(QString::fromLatin1(c.dropped))) << c.before;
        }
        // The entries behind the new one keep their order. mid() stops at the end of a list, so
        // the check also holds for the empty one.
        EXPECT_EQ(items.mid(1, 7), Numbered(c.before).mid(0, 7)) << c.before;
    }
}

TEST(ClearInputs, TextBoxesEmptyDatePickersNowOthersKept)
{
    // Holds the clock still so that the value the date pickers receive can be compared exactly.
    vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
    QWidget form;
    auto *text = new QLineEdit(QStringLiteral("abc"), &form);
    auto *memo = new QPlainTextEdit(QStringLiteral("memo"), &form);
    auto *rich = new QTextEdit(QStringLiteral("rich"), &form);
    auto *combo = new QComboBox(&form);
    // An editable combo box has a line edit of its own inside, as a spin box does. Clearing must
    // not reach these inner text boxes.
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("typed"));
    auto *spin = new QSpinBox(&form);
    spin->setValue(7);
    auto *date = new QDateTimeEdit(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), &form);
    // A QDateEdit is also a QDateTimeEdit, so it is set to the clock as well, and only its date is
    // compared.
    auto *day = new QDateEdit(QDate(2020, 1, 1), &form);

    mdlMachine::ClearFormInput(&form);
    EXPECT_EQ(text->text(), QString());
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("rich"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("typed"));
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(date->dateTime(), QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
    EXPECT_EQ(day->date(), QDate(2024, 3, 15));
}

class EditCommands : public ::testing::Test
{
protected:
    // The known text lets a test tell a command that wrote nothing from one that wrote something.
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    static QString Clip() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(EditCommands, CutCopyPasteOnALineEdit)
{
    QLineEdit edit(QStringLiteral("hello world"));
    edit.setSelection(0, 5);
    mdlMachine::EditCut(&edit);
    EXPECT_EQ(Clip(), QStringLiteral("hello"));
    EXPECT_EQ(edit.text(), QStringLiteral(" world"));

    // The cut left a space in front, so the word starts at position 1.
    edit.setSelection(1, 5);
    mdlControl::EditCopy(&edit);
    EXPECT_EQ(Clip(), QStringLiteral("world"));
    EXPECT_EQ(edit.text(), QStringLiteral(" world"));

    // Only the leading space is selected, and the paste puts "world" in its place, which gives
    // "worldworld".
    edit.setSelection(0, 1);
    mdlMachine::EditPaste(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("worldworld"));
}

TEST_F(EditCommands, ALockedTextBoxOnlyCopies)
{
    QLineEdit edit(QStringLiteral("locked"));
    edit.setReadOnly(true);
    edit.selectAll();
    // On a read-only box a cut does nothing at all: the text stays and the clipboard is not
    // written either.
    mdlMachine::EditCut(&edit);
    EXPECT_EQ(Clip(), QStringLiteral("before"));
    EXPECT_EQ(edit.text(), QStringLiteral("locked"));
    mdlMachine::EditPaste(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("locked"));
    mdlControl::EditCopy(&edit);
    EXPECT_EQ(Clip(), QStringLiteral("locked"));
}

TEST_F(EditCommands, PastingAnEmptyClipboardRemovesTheSelection)
{
    QTextEdit rich;
    rich.setPlainText(QStringLiteral("abcdef"));
    QTextCursor c = rich.textCursor();
    // The anchor at 1 and the position at 3 select "bc". textCursor() returns a copy, so the
    // selection counts only after setTextCursor().
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    rich.setTextCursor(c);
    QGuiApplication::clipboard()->clear();
    mdlMachine::EditPaste(&rich);
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("adef"));
}

TEST_F(EditCommands, OtherControlsAreLeftAlone)
{
    QLabel label(QStringLiteral("label"));
    QSpinBox spin;
    spin.setValue(3);
    // The label and the spin box go through all three commands. The spin box also has an inner
    // line edit, which must not take part when the box itself is passed.
    for (QWidget *w : {static_cast<QWidget *>(&label), static_cast<QWidget *>(&spin)}) {
        mdlMachine::EditCut(w);
        mdlControl::EditCopy(w);
        mdlMachine::EditPaste(w);
    }
    EXPECT_EQ(Clip(), QStringLiteral("before"));
    EXPECT_EQ(spin.value(), 3);
}

// A line grid: a caption row, a goods name the grid's BeforeEdit keeps from being edited, and a
// quantity whose entry the line rules store as its leading number, like the bill lines do.
class GridEditCommands : public EditCommands
{
protected:
    static constexpr int kName = 1;
    static constexpr int kQty = 2;

    void SetUp() override
    {
        EditCommands::SetUp();
        grid.SetCols(3);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        // One caption row and one data row, so row 1 is the line the tests edit.
        grid.SetRows(2);
        grid.SetColKey(kName, QStringLiteral("CLName"));
        grid.SetColKey(kQty, QStringLiteral("Amount"));
        grid.SetTextMatrix(1, kName, QStringLiteral("螺丝"));
        grid.SetTextMatrix(1, kQty, QStringLiteral("5"));
        grid.SetEditable(flex::EditKeyboard);
        QObject::connect(&grid, &FlexGrid::BeforeEdit, [](int, int col, bool &cancel) { cancel = col == kName; });
        // Val keeps the leading number, so "12abc" is stored as 12. An empty entry becomes 0,
        // which is why a cut quantity ends as 0 and not as an empty cell.
        QObject::connect(&grid, &FlexGrid::ValidateEdit, [this](int, int col, bool &) {
            if (col == kQty)
                grid.SetEditText(QString::number(vb::Val(grid.EditText())));
        });
        grid.resize(400, 200);
        // The grid is shown and its events are handled before a test opens an editor in it.
        grid.show();
        QApplication::processEvents();
    }
    // Types `text` into the cell's editor and ends the entry with Enter.
    void type(int row, int col, const QString &text)
    {
        grid.Select(row, col);
        grid.EditCell();
        auto *editor = qobject_cast<QLineEdit *>(grid.Editor());
        // A missing editor ends only this helper, so a caller sees the failure but runs on.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter goes straight to the editor and not through the keyboard focus, which a test run
        // may not have.
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        ASSERT_FALSE(grid.IsEditing());
    }

    FlexGrid grid;
};

TEST_F(GridEditCommands, CellsWithoutAnEditorGoThroughTheEntryRules)
{
    struct Case {
        const char *what;
        int col;
        // Cut, copy and paste share one signature, so a single table can drive them although they
        // come from two namespaces.
        void (*command)(QWidget *);
        QString clipboardBefore;
        QString cell, clipboard;
    };
    // A locked name can still be copied, and a cut on it copies too but leaves the cell as it is.
    // That differs from a read-only text box, where a cut leaves the clipboard alone.
    const std::vector<Case> cases{
        {"copy a quantity", kQty, mdlControl::EditCopy, QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("5")},
        {"copy a locked name", kName, mdlControl::EditCopy, QStringLiteral("x"), QStringLiteral("螺丝"), QStringLiteral("螺丝")},
        {"paste into a quantity", kQty, mdlMachine::EditPaste, QStringLiteral("12abc"), QStringLiteral("12"), QStringLiteral("12abc")},
        {"paste into a locked name", kName, mdlMachine::EditPaste, QStringLiteral("垫片"), QStringLiteral("螺丝"), QStringLiteral("垫片")},
        {"cut a quantity", kQty, mdlMachine::EditCut, QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("5")},
        {"cut a locked name", kName, mdlMachine::EditCut, QStringLiteral("x"), QStringLiteral("螺丝"), QStringLiteral("螺丝")},
    };
    for (const Case &c : cases) {
        // Both cells are set again because an earlier case may have changed them.
        grid.SetTextMatrix(1, kName, QStringLiteral("螺丝"));
        grid.SetTextMatrix(1, kQty, QStringLiteral("5"));
        QGuiApplication::clipboard()->setText(c.clipboardBefore);
        grid.Select(1, c.col);
        c.command(&grid);
        EXPECT_EQ(grid.TextMatrix(1, c.col), c.cell) << c.what;
        EXPECT_EQ(Clip(), c.clipboard) << c.what;
        // The command must not move the selection, even if it opens and ends an entry on the way.
        EXPECT_EQ(grid.Row(), 1) << c.what;
        EXPECT_EQ(grid.Col(), c.col) << c.what;
    }
}

TEST_F(GridEditCommands, APastedQuantityIsStoredAsATypedOne)
{
    type(1, kQty, QStringLiteral("12abc"));
    const QString typed = grid.TextMatrix(1, kQty);
    // The cell goes back to 5 between the two entries, so a paste that does nothing cannot pass on
    // the typed result.
    grid.SetTextMatrix(1, kQty, QStringLiteral("5"));
    QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));
    mdlMachine::EditPaste(&grid);
    EXPECT_EQ(typed, QStringLiteral("12"));
    EXPECT_EQ(grid.TextMatrix(1, kQty), typed);
}

TEST_F(GridEditCommands, AGridThatCannotBeEditedOnlyCopies)
{
    grid.SetEditable(flex::EditNone);
    grid.Select(1, kQty);
    // In a grid that takes no entries a cut acts as a copy: the clipboard gets 5 and the cell
    // keeps it.
    mdlMachine::EditCut(&grid);
    EXPECT_EQ(Clip(), QStringLiteral("5"));
    EXPECT_EQ(grid.TextMatrix(1, kQty), QStringLiteral("5"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    mdlMachine::EditPaste(&grid);
    EXPECT_EQ(grid.TextMatrix(1, kQty), QStringLiteral("5"));
}

TEST_F(GridEditCommands, AGridWithoutDataRowsLeavesAnEmptyClipboard)
{
    // Leaves the caption row alone, so there is no cell to copy from or paste into.
    grid.SetRows(1);
    for (void (*command)(QWidget *) : {mdlControl::EditCopy, mdlMachine::EditCut}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        command(&grid);
        EXPECT_TRUE(Clip().isEmpty()) << Clip().toStdString();
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    mdlMachine::EditPaste(&grid);
    // The paste neither adds a line nor writes into the caption row.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, kQty), QString());
}

TEST_F(GridEditCommands, AnOpenEditorCutsCopiesAndPastesItsOwnSelection)
{
    grid.Select(1, kQty);
    grid.EditCell();
    auto *editor = qobject_cast<QLineEdit *>(grid.Editor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("125"));
    // Starts at position 1 and takes two characters, the "25" of "125".
    editor->setSelection(1, 2);

    // The editor stands for the grid, as the focused control of a window.
    mdlControl::EditCopy(editor);
    EXPECT_EQ(Clip(), QStringLiteral("25"));
    mdlMachine::EditCut(editor);
    EXPECT_EQ(Clip(), QStringLiteral("25"));
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));
    // The grid is passed here and not the editor, yet the text goes into the open editor at its
    // cursor, so "1" becomes "18".
    mdlMachine::EditPaste(&grid);
    EXPECT_EQ(editor->text(), QStringLiteral("18"));
    // nothing is stored before the entry ends
    EXPECT_EQ(grid.TextMatrix(1, kQty), QStringLiteral("5"));

    // with nothing selected, copy leaves an empty clipboard
    editor->deselect();
    mdlControl::EditCopy(editor);
    EXPECT_TRUE(Clip().isEmpty());
}

TEST(IconLists, DragSwitchAndHandPointer)
{
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    // Icon mode lets items move by default in Qt, so switching it off first shows that the call
    // has an effect.
    mdlControl::SetFormProp(&list, false);
    EXPECT_EQ(list.movement(), QListView::Static);
    mdlControl::SetFormProp(&list, true);
    EXPECT_EQ(list.movement(), QListView::Free);

    list.setViewMode(QListView::ListMode);
    list.addItem(QStringLiteral("销售单"));
    list.resize(200, 200);
    list.show();
    const QRect first = list.visualItemRect(list.item(0));
    ASSERT_TRUE(first.isValid());
    mdlControl::SetListHandCursor(&list, 0, 0, first.center().x(), first.center().y());
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The single row ends far above 190 in a list 200 high, so the pointer is over empty space and
    // the arrow returns.
    mdlControl::SetListHandCursor(&list, 0, 0, first.center().x(), 190);
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// ---- panel sizes in RegPostion ----

// gDbSys as the start-up leaves it: a second connection to the scratch system database.
std::unique_ptr<DbTool> ConnectTo(const testkit::ScratchDb &scratch, int engine)
{
    auto db = std::make_unique<DbTool>();
    // The location of a scratch database is a database name on PostgreSQL and goes into
    // DatabaseName, with the server and user taken from the environment. For the other engine it
    // is the source itself.
    if (engine == testkit::PostgreSQL) {
        db->DBType = DbTool::PostgreSQL;
        db->Source = qEnvironmentVariable("VIREL_TEST_PGHOST");
        db->User = qEnvironmentVariable("VIREL_TEST_PGUSER");
        db->DatabaseName = scratch.location();
    } else {
        db->Source = scratch.location();
    }
    // A connection that does not open yields null, which the callers have to check.
    return db->Open() ? std::move(db) : nullptr;
}

// Runs the size helpers on a two-pane splitter against a scratch system database of each engine.
// The helpers use gDbSys while the checks read through db(), so a stored size is confirmed from a
// second connection.
class PanelSizes : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("sys"); }
    void SetUp() override
    {
        testkit::EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gDbSys = ConnectTo(*mScratch, engine());
        ASSERT_TRUE(gDbSys);
        splitter.addWidget(new QLabel(QStringLiteral("left")));
        splitter.addWidget(new QLabel(QStringLiteral("right")));
        splitter.resize(400, 300);
        splitter.show();
        // The two sizes add up to the full width of 400 but leave nothing for the handle, so the
        // splitter gives out a little less. The tests therefore compare with the sizes read back.
        splitter.setSizes({150, 250});
        initial = splitter.sizes(); // less the handle between the panes
        ASSERT_EQ(initial.size(), 2);
    }
    void TearDown() override
    {
        // The global connection is closed before the base cleans up the scratch database.
        gDbSys.reset();
        testkit::EngineTest::TearDown();
    }
    QSplitter splitter;
    QList<int> initial;
};

TEST_P(PanelSizes, APanelWithoutARowKeepsItsSizeAndIsOpen)
{
    int state = 0;
    // State goes in as 0 and comes back as 1, so a panel without a stored row counts as open.
    // Loading does not create the row either.
    mdlControl::RegLoadSaveElasticPos(QStringLiteral("elcMainfrmGoods"), &splitter, 5, 0, state);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(splitter.sizes(), initial);
    EXPECT_FALSE(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM RegPostion WHERE Name = 'elcMainfrmGoods'")).toInt());
}

TEST_P(PanelSizes, OpenSizeIsRestoredAndACollapsedPanelKeepsTheLastOpenSize)
{
    const QString key = QStringLiteral("elcRight(0)ColWidthdlgCustomer");
    mdlControl::RegSaveElasticPos(key, &splitter, 5, 0, 1);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {key});
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Number(QStringLiteral("Width")), initial[0]);
    EXPECT_EQ(rs->Number(QStringLiteral("State")), 1);

    // The panes are moved away from the stored layout, and state starts at 0, so both results must
    // come from the row.
    splitter.setSizes({300, 100});
    int state = 0;
    mdlControl::RegLoadSaveElasticPos(key, &splitter, 5, 0, state);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(splitter.sizes(), initial);

    // Collapsed (below 21) with state 0: the stored size stays, the panel comes back collapsed.
    splitter.setSizes({0, 400});
    mdlControl::RegSaveElasticPos(key, &splitter, 5, 0, 0);
    rs = db().OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {key});
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    // The pane had width 0 when it was saved, but the row keeps the last open width, so the panel
    // can later be opened to it again.
    EXPECT_EQ(rs->Number(QStringLiteral("Width")), initial[0]);
    EXPECT_EQ(rs->Number(QStringLiteral("State")), 0);

    splitter.setSizes({200, 200});
    // Starts as open, so the 0 that comes back is the stored state.
    state = 1;
    mdlControl::RegLoadSaveElasticPos(key, &splitter, 5, 0, state);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(splitter.sizes().value(0), 0);
}

TEST_P(PanelSizes, RowHeightsUseTheHeightColumn)
{
    const QString key = QStringLiteral("elcRight(0)RowHeightdlgCustomer");
    // With 4 as the third argument the size goes into Height, where 5 used Width. The next
    // argument picks the pane, so 1 stores the second one, initial[1].
    mdlControl::RegSaveElasticPos(key, &splitter, 4, 1, 1);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {key});
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Number(QStringLiteral("Height")), initial[1]);
    EXPECT_EQ(rs->Number(QStringLiteral("Width")), 0);
}

INSTANTIATE_ENGINES(PanelSizes);

// Covers what happens when a size cannot be read or stored: the call returns normally, the layout
// stays and the error goes to a log. It needs no engine parameter, and VIREL_HOME points at a
// temporary folder so that the log can be read back.
class PanelSizeFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedHome = qgetenv("VIREL_HOME");
        qputenv("VIREL_HOME", program.path().toUtf8());
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("Log")));
        splitter.addWidget(new QLabel(QStringLiteral("left")));
        splitter.addWidget(new QLabel(QStringLiteral("right")));
        splitter.resize(400, 300);
        splitter.show();
        splitter.setSizes({150, 250});
        initial = splitter.sizes();
    }
    void TearDown() override
    {
        gDbSys.reset();
        // qgetenv returns a null array for a variable that was not set. Putting that back as an
        // empty value would not be the same as removing it.
        if (savedHome.isNull())
            qunsetenv("VIREL_HOME");
        else
            qputenv("VIREL_HOME", savedHome);
    }
    QString log() const
    {
        // A log that cannot be opened reads as empty text, so the checks for an entry fail instead
        // of passing.
        QFile f(program.filePath(QStringLiteral("Log/ErrorOper.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir program;
    QByteArray savedHome;
    QSplitter splitter;
    QList<int> initial;
};

TEST_F(PanelSizeFailures, NoSystemDatabaseIsLoggedAndTheLayoutStays)
{
    gDbSys.reset();
    // 7 is neither open nor collapsed, so finding it afterwards shows that the failed load did not
    // touch the state.
    int state = 7;
    mdlControl::RegLoadSaveElasticPos(QStringLiteral("elcMainfrmGoods"), &splitter, 5, 0, state);
    mdlControl::RegSaveElasticPos(QStringLiteral("elcMainfrmGoods"), &splitter, 5, 0, 1);
    EXPECT_EQ(state, 7);
    EXPECT_EQ(splitter.sizes(), initial);
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral(" sRegNameRegLoadSaveElasticPos() Err(91):"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" sRegNameRegSaveElasticPos() Err(91):"))) << text.toStdString();
}

TEST_F(PanelSizeFailures, AStoredSizeThatIsNotANumberIsLogged)
{
    testkit::ScratchDb scratch(testkit::SQLite, QStringLiteral("sys"));
    ASSERT_TRUE(scratch.ok()) << scratch.error().toStdString();
    // SQLite accepts a text in a numeric column, so the unreadable width can be put in place
    // there.
    ASSERT_TRUE(scratch.db().Execute(
        QStringLiteral("INSERT INTO RegPostion (Name, State, Width) VALUES ('elcMainfrmGoods', 1, 'wide')")));
    gDbSys = ConnectTo(scratch, testkit::SQLite);
    ASSERT_TRUE(gDbSys);
    int state = 0;
    mdlControl::RegLoadSaveElasticPos(QStringLiteral("elcMainfrmGoods"), &splitter, 5, 0, state);
    EXPECT_EQ(splitter.sizes(), initial);
    EXPECT_TRUE(log().contains(QStringLiteral(" sRegNameRegLoadSaveElasticPos() Err(13):类型不匹配")))
        << log().toStdString();
    // The scratch database is local to this test and goes before TearDown runs, so the connection
    // to it has to be closed here.
    gDbSys.reset();
}

} // namespace
