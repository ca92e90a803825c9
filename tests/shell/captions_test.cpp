// Second-language captions: collecting a window's captions into the language database, applying
// the stored translations, and the keys and default translations of each kind of control.

#include "core/globals.h"
#include "core/lan_captions.h"
#include "core/mdl_reg.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/tree_view.h"
#include "shell/caption_walker.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"
#include "testkit/testkit.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

namespace {

// A small window of the kinds the walker reads.
struct SampleForm {
    // The object names matter more than the texts, because the walker uses them as the codes of
    // the stored rows. The check box sits inside the group box, so it is found only if the walker
    // goes below the direct children. The text box and the unnamed label are there to be passed
    // over.
    explicit SampleForm(const QString &title = QStringLiteral("客户资料"))
    {
        form.setObjectName(QStringLiteral("frmSample"));
        form.setWindowTitle(title);
        label = new QLabel(QStringLiteral("名称"), &form);
        label->setObjectName(QStringLiteral("lblName"));
        frame = new QGroupBox(QStringLiteral("选项"), &form);
        frame->setObjectName(QStringLiteral("lblframeParentOpt"));
        check = new QCheckBox(QStringLiteral("停用"), frame);
        check->setObjectName(QStringLiteral("chkStop"));
        ok = new QPushButton(QStringLiteral("确  定"), &form);
        ok->setObjectName(QStringLiteral("cmdOK"));
        edit = new QLineEdit(QStringLiteral("张三"), &form);
        edit->setObjectName(QStringLiteral("txtName"));
        unnamed = new QLabel(QStringLiteral("无名"), &form);
    }
    // Owns every control below through Qt's parent links, so the raw pointers are valid only as
    // long as this object lives.
    QWidget form;
    QLabel *label;
    QGroupBox *frame;
    QCheckBox *check;
    QPushButton *ok;
    QLineEdit *edit;
    QLabel *unnamed;
};

// Runs each test against a language database that starts without caption rows, with gDbLan
// pointing at the test's own connection. The three language switches are globals, so the fixture
// saves them before a test and puts them back afterwards.
class Captions : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("lan"); }
    void SetUp() override
    {
        testkit::EngineTest::SetUp();
        // A return from the base SetUp does not stop this one, so a skip or failure there has to
        // be checked before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The order is mul, debug, kind; TearDown reads the values back by index.
        saved = {gvarLanMul, gvarLanDebug, gvarLanKind};
        lan = std::make_unique<testkit::GlobalConnection>(gDbLan, db());
        ASSERT_TRUE(lan->ok());
        mdlReg::RegisterCaptionWalker();
    }
    void TearDown() override
    {
        // The global connection is given up first, because it is built on the db() that the base
        // class tears down last.
        lan.reset();
        gvarLanMul = saved[0];
        gvarLanDebug = saved[1];
        gvarLanKind = saved[2];
        testkit::EngineTest::TearDown();
    }
    // Sets the three globals together. With kind 0 nothing happens, whatever the others say. With
    // kind 1, debug collects captions into the database and mul applies the stored titles; both at
    // once is translator mode, which also adds markers to tree nodes and bar controls.
    void switches(int mul, int debug, int kind)
    {
        gvarLanMul = mul;
        gvarLanDebug = debug;
        gvarLanKind = kind;
    }
    int count(const QString &table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text; pass only
        // fixed table names.
        return db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    int objID(const QString &code)
    {
        // FrmList holds one row per window or other captioned object; its ID is the ObjID of the
        // FrmDetail rows. Tests check that it is above 0 before they build on it.
        return db().Scalar(QStringLiteral("SELECT ID FROM FrmList WHERE Code = ?"), {code}).toInt();
    }
    QString title(int obj, const QString &code)
    {
        // Both columns are needed, since a code is only meaningful within its object: "Name" under
        // one grid is not "Name" under another.
        return db().Scalar(QStringLiteral("SELECT Title FROM FrmDetail WHERE ObjID = ? AND Code = ?"), {obj, code}).toString();
    }
    void setTitle(int obj, const QString &code, const QString &text)
    {
        // Plays the part of a translator editing a title. An UPDATE that matches no row also
        // succeeds, so a wrong code shows up only in the later text checks. A failed assertion
        // here leaves this helper, not the calling test.
        ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE FrmDetail SET Title = ? WHERE ObjID = ? AND Code = ?"),
                                 {text, obj, code}));
    }
    // Rows that repeat an (ObjID, Code) pair.
    int duplicates()
    {
        // All rows less the distinct pairs: two rows for (7, cmdOK) and one for (7, lblName) give
        // 3 - 2 = 1. The subquery is named d because some engines refuse a derived table without a
        // name.
        return count(QStringLiteral("FrmDetail"))
               - db().Scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT ObjID, Code FROM FrmDetail) d")).toInt();
    }

    testkit::ProgramFolder dir;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<testkit::GlobalConnection> lan;
    std::array<double, 3> saved{};
};

TEST_P(Captions, SecondLanguageOffChangesNothingAndMakesNoRow)
{
    // Collecting and applying are both asked for, so only kind 0 can be what holds them back.
    switches(1, 1, 0);
    SampleForm s;
    mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("客户资料"));
    EXPECT_EQ(s.label->text(), QStringLiteral("名称"));
    EXPECT_EQ(count(QStringLiteral("FrmList")), 0);
    EXPECT_EQ(count(QStringLiteral("FrmDetail")), 0);
}

TEST_P(Captions, CollectingStoresEachCaptionWithItsDefaultTranslation)
{
    switches(0, 1, 1); // collect, no apply
    SampleForm s;
    mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
    const int obj = objID(QStringLiteral("frmSample"));
    ASSERT_GT(obj, 0);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM FrmList WHERE ID = ?"), {obj}).toString(),
              QStringLiteral("客户资料"));
    // The default titles come from the codes, not the captions: "lblName" loses "lbl" and
    // "lblframeParentOpt" loses "lblframeParent". Names are UTF-16 because they hold Chinese text;
    // the two spaces in the OK caption must be stored as they are.
    const struct {
        const char *code;
        const char16_t *name;
        const char *title;
    } rows[] = {{"frmSample", u"客户资料", "Sample"},
                {"lblName", u"名称", "Name"},
                {"lblframeParentOpt", u"选项", "Opt"},
                {"chkStop", u"停用", "Stop"},
                {"cmdOK", u"确  定", "OK"}};
    for (const auto &r : rows) {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM FrmDetail WHERE ObjID = ? AND Code = ?"),
                                     {obj, QString::fromLatin1(r.code)});
        // Stops before the recordset is used if the query failed.
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1) << r.code;
        EXPECT_EQ(rs->Text(QStringLiteral("Name")), QString::fromUtf16(r.name)) << r.code;
        EXPECT_EQ(rs->Text(QStringLiteral("Caption")), QString::fromUtf16(r.name)) << r.code;
        EXPECT_EQ(rs->Text(QStringLiteral("Title")), QString::fromLatin1(r.title)) << r.code;
    }
    // Text boxes and controls without a name are not captions.
    EXPECT_EQ(count(QStringLiteral("FrmDetail")), 5);
    // Collect mode alone leaves the window as it is.
    EXPECT_EQ(s.label->text(), QStringLiteral("名称"));
}

TEST_P(Captions, CollectingTwiceKeepsEditedTitlesAndTheNextOpeningShowsThem)
{
    switches(1, 1, 1);
    // Building the main window with collecting on is what fills the CmdBars rows; no separate call
    // is made for them.
    auto main = std::make_unique<frmMain>();
    {
        SampleForm s;
        mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
    }
    // The baseline for the later counts: neither collecting again nor applying may add to it.
    const int rows = count(QStringLiteral("FrmDetail"));
    const int formObj = objID(QStringLiteral("frmSample"));
    const int barsObj = objID(QStringLiteral("CmdBars"));
    ASSERT_GT(barsObj, 0);
    ASSERT_GT(formObj, 0);
    // These edits differ from the default titles, so a second collection that wrote the defaults
    // back would be noticed.
    setTitle(formObj, QStringLiteral("lblName"), QStringLiteral("Customer name"));
    setTitle(barsObj, QStringLiteral("57602"), QStringLiteral("Exit"));

    // The main window again and the window again, collected a second time.
    main.reset();
    // The old window is reset first, because assignment alone would build the new one while the
    // old one still existed.
    main = std::make_unique<frmMain>();
    {
        SampleForm s;
        mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
        // Ordinary controls show the bare title even in translator mode; the markers belong to
        // tree nodes and bar controls.
        EXPECT_EQ(s.label->text(), QStringLiteral("Customer name"));
    }
    EXPECT_EQ(count(QStringLiteral("FrmDetail")), rows);
    EXPECT_EQ(duplicates(), 0);
    // The main window itself, its command bars and the window.
    EXPECT_EQ(count(QStringLiteral("FrmList")), 3);
    EXPECT_EQ(title(formObj, QStringLiteral("lblName")), QStringLiteral("Customer name"));

    // The second language without translator mode: the stored texts, no markers.
    switches(1, 0, 1);
    main.reset();
    main = std::make_unique<frmMain>();
    EXPECT_EQ(main->CmdBars()->FindControl(57602)->text(), QStringLiteral("Exit"));
    SampleForm s;
    mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
    EXPECT_EQ(s.label->text(), QStringLiteral("Customer name"));
    // The titles not edited by hand still hold their defaults, and those are applied just like
    // edited ones.
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Sample"));
    EXPECT_EQ(s.check->text(), QStringLiteral("Stop"));
    EXPECT_EQ(s.frame->title(), QStringLiteral("Opt"));
    EXPECT_EQ(s.ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(s.edit->text(), QStringLiteral("张三"));
    EXPECT_EQ(s.unnamed->text(), QStringLiteral("无名"));
    EXPECT_EQ(count(QStringLiteral("FrmDetail")), rows);
}

TEST_P(Captions, ApplyingWithoutRowsChangesNothingAndMakesNone)
{
    switches(1, 0, 1);
    SampleForm s;
    mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
    EXPECT_EQ(s.label->text(), QStringLiteral("名称"));
    // Not even the FrmList row is made, since only collecting writes to the database.
    EXPECT_EQ(count(QStringLiteral("FrmList")), 0);
}

TEST_P(Captions, EmptyTitleEmptiesTheCaptionAndTheFirstRowOfACodeWins)
{
    // The rows are written by hand because collecting makes neither an empty title nor a second
    // row for one code.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO FrmList (ID, OrderNo, Code, Name) VALUES (7, 7, 'frmSample', 'x')")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO FrmDetail (ID, OrderNo, ObjID, Code, Name, Caption, Title) VALUES "
                                            "(1, 1, 7, 'lblName', 'a', 'a', ''), (2, 2, 7, 'cmdOK', 'b', 'b', 'First'), "
                                            "(3, 3, 7, 'cmdOK', 'b', 'b', 'Second')")));
    switches(1, 0, 1);
    SampleForm s;
    mdlReg::ApplyFormLan(&s.form, QStringLiteral("frmSample"), s.form.windowTitle());
    // An empty title counts as a translation and clears the text; it is not treated as a missing
    // row, which would leave the caption alone.
    EXPECT_EQ(s.label->text(), QString());
    // With two rows for one code, the later one must not overwrite the earlier.
    EXPECT_EQ(s.ok->text(), QStringLiteral("First"));
}

TEST_P(Captions, TranslatorModeMarksTreeNodesWithTheObjectID)
{
    switches(1, 1, 1);
    TreeView tree;
    // The node keys, not the texts, serve as codes, so the database rows are "12K" and "13K".
    tree.Add(nullptr, TreeView::tvwLast, QStringLiteral("12K"), QStringLiteral("销售报表"));
    tree.Add(QStringLiteral("12K"), TreeView::tvwChild, QStringLiteral("13K"), QStringLiteral("销售明细"));
    mdlReg::ApplyFormLan(&tree, QStringLiteral("AnlyList"), QStringLiteral("报表"));
    const int obj = objID(QStringLiteral("AnlyList"));
    ASSERT_GT(obj, 0);
    // With object ID 4, for example, the mark is "[4]" and the first node reads "12K[4]".
    const QString mark = QLatin1Char('[') + QString::number(obj) + QLatin1Char(']');
    // Untranslated nodes show their default translation, the key.
    EXPECT_EQ(tree.Node(QStringLiteral("12K"))->Text(), QStringLiteral("12K") + mark);

    setTitle(obj, QStringLiteral("13K"), QStringLiteral("Sales detail"));
    // A second tree with the same key finds the title stored through the first one, as both use
    // the object code AnlyList.
    TreeView again;
    again.Add(nullptr, TreeView::tvwLast, QStringLiteral("13K"), QStringLiteral("销售明细"));
    again.Add(nullptr, TreeView::tvwLast, QStringLiteral("99K"), QStringLiteral("新报表"));
    // Applying only: a node without a row keeps its text and gets no mark.
    switches(1, 0, 1);
    // SerialLan is called directly here and applies without collecting, so "99K" gets no row.
    mdlReg::SerialLan(&again, QStringLiteral("AnlyList"), QStringLiteral("报表"), true);
    EXPECT_EQ(again.Node(QStringLiteral("13K"))->Text(), QStringLiteral("Sales detail"));
    gvarLanDebug = 1;
    // The node already shows its translation, yet the title is found again because the lookup goes
    // by key and not by the present text.
    mdlReg::SerialLan(&again, QStringLiteral("AnlyList"), QStringLiteral("报表"), true);
    EXPECT_EQ(again.Node(QStringLiteral("13K"))->Text(), QStringLiteral("Sales detail") + mark);
    // Translator mode by itself does not mark a node; it needs a stored row too.
    EXPECT_EQ(again.Node(QStringLiteral("99K"))->Text(), QStringLiteral("新报表"));
}

TEST_P(Captions, CommandBarKeysKeepIdAndPlaceApart)
{
    // Collecting without applying, so the buttons keep their original texts and the rows can be
    // checked first.
    switches(0, 1, 1);
    QMainWindow frame;
    CommandBars bars(&frame);
    QToolBar *bar = bars.AddToolBar(QStringLiteral("标准"));
    // A bar control's code is its id, a dot and its place counted from 1, so this button is "5.1".
    bars.AddButton(bar, 5, QStringLiteral("甲"));
    bars.AddButton(bar, 12, QStringLiteral("乙"), true); // a separator does not count as a place
    bars.AddButton(bar, 7, QStringLiteral("丙"));
    // Nineteen fillers take places 4 to 22, which puts the next button at a two-digit place.
    for (int n = 4; n <= 22; ++n)
        bars.AddButton(bar, 100 + n, QStringLiteral("填"));
    bars.AddButton(bar, 1, QStringLiteral("丁")); // place 23
    // A menu on the menu bar counts as a bar control, so with id 0 at the first place its code is
    // "0.1".
    QMenu *file = bars.AddPopup(bars.MenuBar(), 0, QStringLiteral("文件(&F)"));
    bars.AddButton(file, 57602, QStringLiteral("退出(&C)"));
    QMenu *marks = bars.AddPopup(file, 1065, QStringLiteral("书签"));
    // This item is two pop-ups down, below the depth that is collected.
    bars.AddButton(marks, 1069, QStringLiteral("设置书签"));
    mdlReg::ApplyFormLan(&bars, QStringLiteral("CmdBars"), QStringLiteral("菜单"));
    const int obj = objID(QStringLiteral("CmdBars"));
    // The default title of a bar control is its code followed by its caption, unlike a window
    // control's, which is cut from its name.
    EXPECT_EQ(title(obj, QStringLiteral("12.2")), QStringLiteral("12.2乙"));
    EXPECT_EQ(title(obj, QStringLiteral("1.23")), QStringLiteral("1.23丁"));
    EXPECT_EQ(title(obj, QStringLiteral("0.1")), QStringLiteral("0.1文件(&F)"));
    // Pop-up controls by their id alone, one level deep.
    EXPECT_EQ(title(obj, QStringLiteral("57602")), QStringLiteral("57602退出(&C)"));
    EXPECT_EQ(title(obj, QStringLiteral("1065")), QStringLiteral("1065书签"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM FrmDetail WHERE Code = '1069'")).toInt(), 0);

    // Translator mode shows the key after bar controls only.
    setTitle(obj, QStringLiteral("12.2"), QStringLiteral("B"));
    setTitle(obj, QStringLiteral("57602"), QStringLiteral("Exit"));
    switches(1, 1, 1);
    mdlReg::ApplyFormLan(&bars, QStringLiteral("CmdBars"), QStringLiteral("菜单"));
    // The edited title "B" is followed by the code in brackets; the pop-up item checked next shows
    // its title alone.
    EXPECT_EQ(bars.FindControl(12)->text(), QStringLiteral("B[12.2]"));
    EXPECT_EQ(bars.FindControl(57602)->text(), QStringLiteral("Exit"));
}

TEST_P(Captions, OlderCommandBarKeysAreReadWhereTheyNameOneControl)
{
    // A language database of an earlier version: id and place run together.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO FrmList (ID, OrderNo, Code, Name) VALUES (3, 3, 'CmdBars', '菜单')")));
    // "51" can be read as id 5 at place 1. "123" can be read as id 12 at place 3 or as id 1 at
    // place 23, and the bar built below has both.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO FrmDetail (ID, OrderNo, ObjID, Code, Name, Caption, Title) VALUES "
                                            "(1, 1, 3, '51', '甲', '甲', 'A'), (2, 2, 3, '123', '乙', '乙', 'Shared')")));
    QMainWindow frame;
    CommandBars bars(&frame);
    QToolBar *bar = bars.AddToolBar(QStringLiteral("标准"));
    // The order of adding sets the places: id 5 comes first, id 12 third, and after nineteen
    // fillers id 1 is at place 23.
    bars.AddButton(bar, 5, QStringLiteral("甲"));
    bars.AddButton(bar, 8, QStringLiteral("戊"));
    bars.AddButton(bar, 12, QStringLiteral("乙"));
    for (int n = 4; n <= 22; ++n)
        bars.AddButton(bar, 100 + n, QStringLiteral("填"));
    bars.AddButton(bar, 1, QStringLiteral("丁"));

    switches(1, 1, 1);
    mdlReg::ApplyFormLan(&bars, QStringLiteral("CmdBars"), QStringLiteral("菜单"));
    // "51" names only id 5 at place 1: read, and no new row beside it.
    EXPECT_EQ(bars.FindControl(5)->text(), QStringLiteral("A[5.1]"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM FrmDetail WHERE Code = '5.1'")).toInt(), 0);
    // "123" would name two controls: neither reads it; both get rows of their own.
    EXPECT_EQ(bars.FindControl(12)->text(), QStringLiteral("12.3乙[12.3]"));
    EXPECT_EQ(bars.FindControl(1)->text(), QStringLiteral("1.23丁[1.23]"));
    EXPECT_EQ(duplicates(), 0);
}

TEST_P(Captions, GridsListsTabsAndToolbarsTakeTheirKeys)
{
    switches(0, 1, 1);
    FlexGrid grid;
    grid.setObjectName(QStringLiteral("grdList"));
    grid.SetCols(3);
    grid.SetRows(3);
    // The captions are set in the first of two fixed rows, and the second is left blank to see
    // whether applying fills it.
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    grid.SetColKey(1, QStringLiteral("Code"));
    grid.SetColKey(2, QStringLiteral("Name"));
    grid.SetTextMatrix(0, 1, QStringLiteral("编号"));
    grid.SetTextMatrix(0, 2, QStringLiteral("名称"));
    mdlReg::ApplyFormLan(&grid, QStringLiteral("grdList5"), QStringLiteral("网格设置5"));

    QListWidget list;
    auto *item = new QListWidgetItem(QStringLiteral("销售单"), &list);
    // The item's user data is its code; the object code "lstView1" comes from the call.
    item->setData(Qt::UserRole, QStringLiteral("1084K"));
    mdlReg::ApplyFormLan(&list, QStringLiteral("lstView1"), QStringLiteral("列表设置1"));

    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("采购"));
    // The first tab carries the number 3 and gets the code "3K". The second has no data and gets
    // "1K", which matches its zero-based index.
    tabs.tabBar()->setTabData(0, 3);
    tabs.addTab(new QWidget, QStringLiteral("销售"));
    mdlReg::ApplyFormLan(&tabs, QStringLiteral("NavfrmDocumentTabMain"), QStringLiteral("导航窗口"));

    QToolBar toolbar;
    // An action without an object name has no code, so neither it nor the separator may leave a
    // row.
    toolbar.addAction(QStringLiteral("无键"));
    toolbar.addSeparator();
    QAction *add = toolbar.addAction(QStringLiteral("增加"));
    add->setObjectName(QStringLiteral("Add"));
    QAction *print = toolbar.addAction(QStringLiteral("打印"));
    print->setObjectName(QStringLiteral("Print"));
    auto *menu = new QMenu(&toolbar);
    // A drop-down item's code is the button's name joined to its own: "Print" and "Preview" give
    // "PrintPreview".
    menu->addAction(QStringLiteral("预览"))->setObjectName(QStringLiteral("Preview"));
    print->setMenu(menu);
    mdlReg::ApplyFormLan(&toolbar, QStringLiteral("ToolBar"), QStringLiteral("ToolBar"));

    // The default title depends on the kind: grids and toolbars use the code alone, lists join
    // code and text with "|", and tabs join them with "_".
    const struct {
        const char *object;
        const char *code;
        const char16_t *name;
        const char16_t *title;
    } rows[] = {{"grdList5", "Code", u"编号", u"Code"},
                {"grdList5", "Name", u"名称", u"Name"},
                {"lstView1", "1084K", u"销售单", u"1084K|销售单"},
                {"NavfrmDocumentTabMain", "3K", u"采购", u"3K_采购"},
                {"NavfrmDocumentTabMain", "1K", u"销售", u"1K_销售"},
                {"ToolBar", "Add", u"增加", u"Add"},
                {"ToolBar", "PrintPreview", u"预览", u"PrintPreview"},
                {"ToolBar", "Print", u"打印", u"Print"}};
    for (const auto &r : rows) {
        const int obj = objID(QString::fromLatin1(r.object));
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM FrmDetail WHERE ObjID = ? AND Code = ?"),
                              {obj, QString::fromLatin1(r.code)})
                      .toString(),
                  QString::fromUtf16(r.name))
            << r.code;
        EXPECT_EQ(title(obj, QString::fromLatin1(r.code)), QString::fromUtf16(r.title)) << r.code;
    }
    // The exact total shows that nothing beyond the table was stored, such as the unnamed action.
    EXPECT_EQ(count(QStringLiteral("FrmDetail")), int(std::size(rows)));

    // A grid caption of two fixed rows shows the translation in both.
    setTitle(objID(QStringLiteral("grdList5")), QStringLiteral("Name"), QStringLiteral("Name"));
    // Collecting is off from here, so the grid is only read from the database and written on
    // screen.
    switches(1, 0, 1);
    mdlReg::ApplyFormLan(&grid, QStringLiteral("grdList5"), QStringLiteral("网格设置5"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Name"));
}

TEST_P(Captions, BillWindowsKeepTheirRowNameUpToDateInTranslatorMode)
{
    switches(0, 1, 1);
    QWidget bill;
    bill.setObjectName(QStringLiteral("dlgOrder"));
    // The code passed in, "dlgOrder41", is longer than the window's object name "dlgOrder", so one
    // window class can have a row for each kind of bill.
    mdlReg::ApplyFormLan(&bill, QStringLiteral("dlgOrder41"), QStringLiteral("销售出库单"));
    mdlReg::ApplyFormLan(&bill, QStringLiteral("dlgOrder41"), QStringLiteral("销售发货单"));
    QWidget other;
    other.setObjectName(QStringLiteral("dlgOther"));
    mdlReg::ApplyFormLan(&other, QStringLiteral("dlgOther"), QStringLiteral("甲"));
    // The same two calls with a changed caption, but on a window that is not a bill; its row keeps
    // the first name.
    mdlReg::ApplyFormLan(&other, QStringLiteral("dlgOther"), QStringLiteral("乙"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM FrmList WHERE Code = 'dlgOrder41'")).toString(),
              QStringLiteral("销售发货单"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM FrmList WHERE Code = 'dlgOther'")).toString(),
              QStringLiteral("甲"));
}

TEST_P(Captions, KeysWithQuotesAreStoredAndFound)
{
    switches(1, 1, 1);
    QWidget form;
    // The apostrophe would end a string literal if the code were pasted into the SQL text, and the
    // row could then be neither stored nor found.
    form.setObjectName(QStringLiteral("frm'Quote"));
    form.setWindowTitle(QStringLiteral("引号"));
    mdlReg::ApplyFormLan(&form, QStringLiteral("frm'Quote"), form.windowTitle());
    // The title shown is the default, the code without "frm", so it proves that the row was both
    // written and read back. Window titles get no marker in translator mode.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("'Quote"));
}

// Parameterised tests do not run until they are instantiated.
INSTANTIATE_ENGINES(Captions);

// Needs no database, so it is a plain test outside the fixture.
TEST(CaptionTitles, DefaultTranslationsDropThePrefixes)
{
    // Forms lose "frm" and controls lose their own prefixes, and neither function touches the
    // other's. A prefix goes wherever it stands and however often: "chkShowlbl" gives "Show" and
    // "cmdcmdOK" gives "OK". Case counts, so "Lblx" stays whole.
    const struct {
        const char *name;
        const char *form;
        const char *control;
    } cases[] = {{"frmMain", "Main", "frmMain"},
                 {"lblframeParentInfo", "lblframeParentInfo", "Info"},
                 {"chkShowlbl", "chkShowlbl", "Show"},
                 {"cmdcmdOK", "cmdcmdOK", "OK"},
                 {"frmfrmX", "X", "frmfrmX"},
                 {"Lblx", "Lblx", "Lblx"}};
    for (const auto &c : cases) {
        EXPECT_EQ(mdlReg::FormDefaultTitle(QString::fromLatin1(c.name)), QString::fromLatin1(c.form)) << c.name;
        EXPECT_EQ(mdlReg::ControlDefaultTitle(QString::fromLatin1(c.name)), QString::fromLatin1(c.control)) << c.name;
    }
}

} // namespace
