// The report window driven through its own controls and slots under the offscreen platform, on
// both engines: the tree and its filters, the set-up of a report, the rights check, runs with
// paging and totals, the chart, reminders, grid rows and every seeded report of edition 14.
#include "testkit/latin_captions.h"
#include "report_fixture.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "designers/dlg_type_set.h"
#include "export/dlg_export.h"
#include "bills/model/cls_order.h"
#include "bills/model/order_target.h"
#include "users/cls_perm.h"
#include "fields/dlg_input.h"
#include "fields/field_clicks.h"
#include "grid/grid_layouts.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/office/workbook.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "reports/services/reminders.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "printing/frm_preview.h"
#include "reports/window/frm_report.h"
#include "reports/window/report_chart.h"
#include "reports/window/report_windows.h"
#include "records/rules/equipment_plans.h"
#include "shell/command_target.h"
#include "shell/nav_registry.h"
#include "shell/quiet_list_target.h"
#include "shell/recorded_object_adds.h"
#include "fields/trees/dlg_tree.h"
#include "testkit/pdf_text.h"
#include "testkit/reopened_in_place.h"
#include "testkit/when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QTextEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QChart>
#include <QComboBox>
#include <QSpinBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace {

// The windows these tests open are mostly never shown, so the tests ask isHidden(), which reports
// the explicit hide flag, and not isVisible(), which is false for a child of an unshown window. A
// test that needs real visibility goes through the services or calls show().
class ReportWindow : public ReportTest
{
protected:
    void TearDown() override
    {
        // Window factories registered by the tests hold references to locals of the test body,
        // such as `opened` or `calls`. They are dropped here so that a later test cannot call one
        // after those locals are gone. The reminder marks are shared in the same way, and the base
        // fixture is taken down last.
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        mdlRpt::gdicRemind().clear();
        ReportTest::TearDown();
    }

    // A loaded normal window on report `id` with the edition's tree.
    std::unique_ptr<frmReport> open(int id, bool remind = false)
    {
        // Form_Load() builds the window from what Init() and SetRemindFlag() left in it, so both
        // come before it. The window is returned unshown and the caller owns it. An id of -1 is
        // how the tests open the tree without asking for one report.
        auto w = std::make_unique<frmReport>();
        w->Init(id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        if (remind)
            w->SetRemindFlag();
        w->Form_Load();
        return w;
    }

    // The strings are UTF-8 literals and go through QString::fromUtf8() on the way into the
    // database. `group` becomes the GroupID of the bill line, which the goods group condition
    // filters on; the tests that do not care pass 0.
    struct Sale {
        const char *code;
        const char *name;
        int group;
    };
    // One sales issue of today per goods, 2 pieces at 5.
    void addSales(std::initializer_list<Sale> sales)
    {
        // Numbering starts again on each call: the first sale gets ID 1 and code XS1, the second
        // ID 2 and XS2. Call it once per test, because a second call would insert the same IDs and
        // codes again.
        int id = 0;
        for (const Sale &s : sales) {
            ++id;
            // The head and its single line are tied by the code: Code here is BillCode below. The
            // head carries the kind 41 and the date, the line carries the goods. The date is a
            // literal and must stay the day the fixture treats as today, 2024-01-17.
            exec(dataDb(), QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, Customer, BillDate) VALUES (?, ?, 41, '甲公司', '2024-01-17 09:00:00')"),
                 {id, QStringLiteral("XS%1").arg(id)});
            // Each line adds 2 to an Amount total and 10 to a SumP total. Tests rely on these
            // figures: two goods of one group give a SumP total of 20.
            exec(dataDb(), QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, CLName, GroupID, Unit, Amount, SumP, IOType, CKName)"
                                          " VALUES (?, ?, ?, ?, ?, '个', 2, 10, -1, '总仓')"),
                 {id, QStringLiteral("XS%1").arg(id), QString::fromUtf8(s.code), QString::fromUtf8(s.name), s.group});
        }
    }

    static frmReport *findReminder()
    {
        // The reminder window belongs to the service that opens it, so a test has no pointer to it
        // and has to search for it. Title and visibility together tell it from windows made by
        // open(), which are not shown. Returns null when no reminder is up.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *r = qobject_cast<frmReport *>(w); r && r->isVisible() && r->windowTitle() == QStringLiteral("提醒显示"))
                return r;
        }
        return nullptr;
    }

    void addManyCustomers(int n)
    {
        // One recursive statement fills the table instead of n inserts. The recursion stops once i
        // reaches n, so 1000 gives K1 to K1000. The first row comes from the anchor SELECT, so
        // even n = 0 would insert K1.
        exec(dataDb(), QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name)"
                                      " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                      " SELECT i, 0, 'K' || i, '客户' || i FROM n"),
             {n});
    }
};

TEST_P(ReportWindow, TreeHidesHiddenReportsAndShowsRemindersInReminderMode)
{
    // Report 10 is a plain visible report and 11 a hidden one. Both have IsTip 0, so neither
    // belongs in the reminder tree. Node keys are the report ID followed by K.
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsHide, IsTip) VALUES"
                                 " (10, 1, '十号报表', 90, 0, 0), (11, 1, '十一号报表', 91, 1, 0)"));
    auto w = open(-1);
    EXPECT_NE(w->treeGroup->Node(QStringLiteral("10K")), nullptr);
    EXPECT_EQ(w->treeGroup->Node(QStringLiteral("11K")), nullptr);
    EXPECT_NE(w->treeGroup->Node(QStringLiteral("1K")), nullptr);

    // The reminder tree holds 9404, but neither the ordinary report 10 nor the folder 1 that
    // contains it. The first window stays open beside this one, to show that the reminder check
    // box appears only where SetRemindFlag() was called.
    auto remind = open(-1, true);
    EXPECT_NE(remind->treeGroup->Node(QStringLiteral("9404K")), nullptr);
    EXPECT_EQ(remind->treeGroup->Node(QStringLiteral("10K")), nullptr);
    EXPECT_EQ(remind->treeGroup->Node(QStringLiteral("1K")), nullptr);
    EXPECT_FALSE(remind->chkShowRemind->isHidden());
    EXPECT_TRUE(w->chkShowRemind->isHidden());

    // "显示所有报表" shows the hidden report ticked and remembers the choice.
    const auto entries = w->PopupEntries(1);
    EXPECT_EQ(entries.first().second, QStringLiteral("修改报表名称"));
    // Command 8 switches the mode over: this call brings ShowHideRpt() to 1 and the later one back
    // to 0, and the setting is compared after each. It also gives the tree its check boxes, where
    // a tick stands for IsHide = 1.
    w->CmdBars_Execute(8);
    EXPECT_EQ(w->ShowHideRpt(), 1);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowHideRpt")).toString(), QStringLiteral("1"));
    TreeNode *hidden = w->treeGroup->Node(QStringLiteral("11K"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->Checked());
    EXPECT_TRUE(w->treeGroup->Checkboxes());
    // Unticking it and "隐藏选中报表" shows it again; ticking 10 hides that one.
    hidden->SetChecked(false);
    w->treeGroup->Node(QStringLiteral("10K"))->SetChecked(true);
    // Command 7 writes the ticks back to IsHide in both directions: 11 was unticked and gets 0, 10
    // was ticked and gets 1. Report 10 leaves the tree at once, before command 8 ends the mode.
    w->CmdBars_Execute(7);
    EXPECT_EQ(sysDb().Scalar(QStringLiteral("SELECT IsHide FROM AnlyList WHERE ID = 11")).toInt(), 0);
    EXPECT_EQ(sysDb().Scalar(QStringLiteral("SELECT IsHide FROM AnlyList WHERE ID = 10")).toInt(), 1);
    EXPECT_EQ(w->treeGroup->Node(QStringLiteral("10K")), nullptr);
    w->CmdBars_Execute(8);
    EXPECT_EQ(w->ShowHideRpt(), 0);
    EXPECT_FALSE(w->treeGroup->Checkboxes());
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowHideRpt")).toString(), QStringLiteral("0"));
}

TEST_P(ReportWindow, SetUpShowsTheOptionsOfTheReport)
{
    // The expected captions are part of the check: the same box can carry a text that depends on
    // the report, so a visible box with the wrong wording would mislead the user.
    auto w = open(405);
    EXPECT_FALSE(w->chkShowZero->isHidden());
    EXPECT_EQ(w->chkShowZero->text(), QStringLiteral("本期发生额为0不显示"));
    EXPECT_FALSE(w->chkShowSizeColor->isHidden());
    EXPECT_EQ(w->chkShowSizeColor->text(), QStringLiteral("按颜色尺寸统计"));
    EXPECT_TRUE(w->chkShowXJ->isHidden());
    EXPECT_TRUE(w->chkShowZJ->isHidden());
    EXPECT_TRUE(w->chkShowPiHao->isHidden());
    EXPECT_TRUE(w->chkShowUnExec->isHidden());

    // The same window is moved on to other reports from here. Boxes that 405 left hidden have to
    // come back, so this checks that InitAnlyInfo() sets the options anew and does not just add to
    // those of the report before.
    w->InitAnlyInfo(202, true);
    EXPECT_FALSE(w->chkShowUnExec->isHidden());
    EXPECT_EQ(w->chkShowUnExec->text(), QStringLiteral("仅显示未执行数量"));
    EXPECT_FALSE(w->chkShowXJ->isHidden());
    EXPECT_TRUE(w->chkShowPiHao->isHidden());
    EXPECT_FALSE(w->frameSql[0]->isHidden());

    // No templates and no template name: "默认报表"; two templates: the first.
    w->InitAnlyInfo(9406, true);
    EXPECT_EQ(w->cmbFile->currentText(), QStringLiteral("默认报表"));
    EXPECT_EQ(w->RptFileName(), QStringLiteral("默认报表"));
    // Report 9406 has no period condition, so none of the condition frames may stay up from report
    // 202, which showed the first one.
    for (QWidget *f : w->frameSql)
        EXPECT_TRUE(f->isHidden());
    w->InitAnlyInfo(9403, true);
    EXPECT_EQ(w->cmbFile->count(), 2);
    EXPECT_EQ(w->RptFileName(), QStringLiteral("销售汇总表"));
    // The condition fields of the grid kind: goods code, goods name, customer.
    EXPECT_EQ(w->lblField[0]->text(), QStringLiteral("商品编号"));
    // Condition boxes are filled from the front with the columns the grid kind marks as
    // conditions, and the rest are hidden. Box 2 is still in use for this report and box 4 is not.
    EXPECT_FALSE(w->cmbField[2]->isHidden());
    EXPECT_TRUE(w->cmbField[4]->isHidden());
    EXPECT_EQ(w->cmbField[0]->itemText(0), QStringLiteral("所有"));

    // Ticking "显示小计" writes the definition, and the report opens ticked again.
    EXPECT_FALSE(w->chkShowXJ->isChecked());
    // click() behaves like the user's mouse and emits clicked(), which setChecked() does not. The
    // definition row is expected to hold the new value straight after, without closing the window.
    w->chkShowXJ->click();
    EXPECT_EQ(sysDb().Scalar(QStringLiteral("SELECT ShowXJ FROM AnlyList WHERE ID = 9403")).toInt(), 1);
    // A second window reads the option from the database while the first is still open, so the
    // tick cannot come from state inside the first window.
    auto again = open(9403);
    EXPECT_TRUE(again->chkShowXJ->isChecked());

    // The page size starts at 600 and is remembered.
    EXPECT_EQ(w->txtPageSize->text(), QStringLiteral("600"));
    w->txtPageSize->setText(QStringLiteral("100"));
    // PageSize() follows the text box at once, but the value reaches other windows only through
    // the settings. Form_Unload() is called directly because this window was never shown and is
    // not closed by a user.
    EXPECT_EQ(w->PageSize(), 100);
    w->Form_Unload();
    EXPECT_EQ(open(9403)->txtPageSize->text(), QStringLiteral("100"));
    // The report remembered is the one current at unloading, 9403, and not 405, on which the
    // window was opened. The reminder window later starts from this same setting.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("TipAnlyType")).toString(), QStringLiteral("9403"));
}

// "按颜色尺寸统计" shows or hides the colour and size columns at once, before any new run; a
// column in the grid's first place is left as it is.
TEST_P(ReportWindow, TheColourAndSizeBoxShowsItsColumnsAtOnce)
{
    auto w = open(405);
    FlexGrid &g = *w->grdPage;
    // The grid is given three columns by hand and no run takes place. Only the column keys and the
    // hidden flags matter to the check box, so the cells stay empty.
    g.SetCols(3);
    g.SetColKey(0, QStringLiteral("CLName"));
    g.SetColKey(1, QStringLiteral("Color"));
    g.SetColKey(2, QStringLiteral("SizeEx"));
    g.SetColHidden(1, true);
    g.SetColHidden(2, true);
    // Both columns start hidden, so the first pass can succeed only if the box was unticked and a
    // click really showed them. The second pass hides them and the third shows them again, which
    // leaves the box ticked for the part below.
    for (const bool ticked : {true, false, true}) {
        SCOPED_TRACE(ticked);
        if (w->chkShowSizeColor->isChecked() != ticked)
            w->chkShowSizeColor->click();
        EXPECT_EQ(g.ColHidden(1), !ticked);
        EXPECT_EQ(g.ColHidden(2), !ticked);
        EXPECT_FALSE(g.ColHidden(0));
    }
    // The colour in the grid's first place is left as it is.
    g.SetColKey(0, QStringLiteral("Color"));
    g.SetColKey(1, QStringLiteral("CLName"));
    g.SetColHidden(0, true);
    // Two clicks take the box from ticked to unticked and back. The second one would uncover the
    // colour column anywhere else in the grid. Here the column is in place 0 and has to stay
    // hidden.
    w->chkShowSizeColor->click();
    w->chkShowSizeColor->click();
    EXPECT_TRUE(w->chkShowSizeColor->isChecked());
    EXPECT_TRUE(g.ColHidden(0));
}

TEST_P(ReportWindow, DebugSqlBoxStoresItsTextUnchanged)
{
    // open() cannot be used here, because SetParm(1), which turns on the debug box, has to be
    // given between Init() and Form_Load().
    auto w = std::make_unique<frmReport>();
    w->Init(9406, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w->SetParm(1);
    w->Form_Load();
    EXPECT_FALSE(w->txtSql->isHidden());
    EXPECT_EQ(w->txtSql->toPlainText(), QStringLiteral("select * from pub_customer order by code"));
    // The text holds what a careless write would alter: doubled quotes, a percent sign, a
    // backslash, a comment mark and a semicolon. It must come back from the database character for
    // character.
    const QString text = QStringLiteral("select * from pub_customer where name <> 'O''Brien' -- 100% \\ ;");
    w->txtSql->setPlainText(text);
    // The window is not shown and never has the keyboard focus, so the focus loss that stores the
    // text is sent by hand. sendEvent() delivers it before returning, and the table can be read on
    // the next line.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->txtSql, &leave);
    EXPECT_EQ(sysDb().Scalar(QStringLiteral("SELECT SqlQuery FROM AnlyList WHERE ID = 9406")).toString(), text);
    // Without the debug flag the box is not shown.
    EXPECT_TRUE(open(9406)->txtSql->isHidden());
}

TEST_P(ReportWindow, EmployeeFieldOfOperationReportsNamesOnlyTheUser)
{
    // The grid kind has two columns. EmpMan has SQLFlag 1 and so becomes the first condition box;
    // Amount has 0 and gets no box. That is why the test looks at cmbField[0].
    exec(sysDb(), QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, FixRows) VALUES (9999, 'AnlyList', '操作统计', 1)"));
    exec(sysDb(), QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, Width, DataType, SQLFlag) VALUES"
                                 " (9999, 1, 'EmpMan', '职员', 1200, 8, 1), (9999, 2, 'Amount', '次数', 1000, 5, 0)"));
    // The reports share their parent and their grid kind and differ in ID and name. What the
    // window does differently for 317 and 319 therefore comes from the report itself and not from
    // its columns.
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, SqlQuery, SqlConType, GridType) VALUES"
                                 " (317, 109, '操作统计', 1, '', -1, 9999), (318, 109, '操作统计二', 2, '', -1, 9999),"
                                 " (319, 109, '操作统计三', 3, '', -1, 9999)"));
    // A user who may not manage users.
    clsPerm refused;
    // The fields are filled before Key() is called, because the record itself gives the key under
    // which it is stored. The entry has to be in place before open(), which fills the employee
    // box.
    refused.UserID = glngPermUserID;
    refused.MsgID = 1073;
    refused.PermString = QStringLiteral("XXXXXXXXXX");
    gdicUserPerm.Set(refused.Key(), refused);
    auto w = open(317);
    EXPECT_EQ(w->cmbField[0]->currentText(), QStringLiteral("Admin"));
    // For 317 the box offers the current user alone and is locked. Checking the count as well as
    // the text makes sure that no other name can be reached in the list.
    EXPECT_EQ(w->cmbField[0]->count(), 1);
    EXPECT_FALSE(w->cmbField[0]->isEnabled());
    // Moving the same window to 319 has to undo the restriction: the box is enabled again and its
    // list begins with the entry for all.
    w->InitAnlyInfo(319, true);
    EXPECT_TRUE(w->cmbField[0]->isEnabled());
    EXPECT_EQ(w->cmbField[0]->itemText(0), QStringLiteral("所有"));
}

TEST_P(ReportWindow, RunNeedsTheReportRight)
{
    addCustomers();
    auto w = open(9406);
    // The seeded query of 9406 sorts by code, which fixes the order of the three names. The
    // fixture grants the right for this first run, so it must pass without a message.
    w->LoadRsToGrid(9406);
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Name")),
              (QStringList{QStringLiteral("丙商行"), QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();

    gdicUserPerm.Clear();
    // One customer is deleted between the runs so that the two outcomes differ. A run that went
    // ahead would leave two rows; the refused run has to leave the three old rows standing.
    exec(dataDb(), QStringLiteral("DELETE FROM Pub_Customer WHERE Code = 'C1'"));
    w->LoadRsToGrid(9406);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("用户Admin没有对该报表查询的权限，请联系管理员为您开通权限！\r\r"
                             "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Name")).size(), 3);
}

TEST_P(ReportWindow, OnlyAFailedRunIsLoggedWithItsReason)
{
    // A failing run writes to Log/ErrorOper.log below the home folder, so the folder is made
    // before the first case.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
    const struct {
        const char *name;
        const char *sql; // of report 9406; null keeps the seeded one
        bool withRight;
        const char *logged; // in the log line, "" for no line
        const char *engine; // the engine's words: in the log, never in the message
    } cases[] = {
        {"no customers", nullptr, true, "", ""},
        {"no right", nullptr, false, "", ""},
        {"a table that is not there", "select * from pub_customer_gone order by code", true, "pub_customer_gone", "pub_customer_gone"},
        {"a stray keystroke", "xselect * from pub_customer order by code", true, "xselect", "syntax error"},
    };
    const QString reportName = sysDb().Scalar(QStringLiteral("SELECT Name FROM AnlyList WHERE ID = 9406")).toString();
    ASSERT_FALSE(reportName.isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The statement stays in the database for the cases that follow. The two cases with a null
        // `sql` therefore have to come first, while the seeded query is still there.
        if (c.sql)
            exec(sysDb(), QStringLiteral("UPDATE AnlyList SET SqlQuery = ? WHERE ID = 9406"), {QString::fromUtf8(c.sql)});
        auto w = open(9406);
        // The right is taken away after the window has opened, so that the run itself is what
        // meets the refusal. The log is removed after opening too, so only what LoadRsToGrid()
        // writes is counted.
        if (!c.withRight)
            gdicUserPerm.Clear();
        QFile::remove(home.filePath(QStringLiteral("Log/ErrorOper.log")));
        w->LoadRsToGrid(9406);
        // The rights are put back before any check, because the `continue` below leaves the pass
        // early and the next case needs them.
        mdlSystem::InitUserPerm();
        // This test adds no customers, so the grid is empty in all four cases. It is the log and
        // the message that tell a failed run from one that found nothing.
        EXPECT_TRUE(column(*w->grdPage, QStringLiteral("Name")).isEmpty());
        const QString log = home.log();
        if (!*c.logged) {
            EXPECT_EQ(log, QString());
            continue;
        }
        // One line end means one line in the log: a failure may not be reported twice on its way
        // up.
        EXPECT_EQ(log.count(QStringLiteral("\r\n")), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("frmReport.LoadRsToGrid"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QLatin1String(c.logged), Qt::CaseInsensitive)) << log.toStdString();
        // The log line must give the engine's reason, not the general remark that no data was
        // loaded.
        EXPECT_FALSE(log.contains(QStringLiteral("没有加载数据"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QLatin1String(c.engine), Qt::CaseInsensitive)) << log.toStdString();
        const QString said = dialogs.lastMessage();
        // The user is told which report failed, with its name in Chinese quotation marks, and that
        // its statement cannot be executed. The engine's own words go to the log only.
        EXPECT_TRUE(said.contains(QStringLiteral("“") + reportName + QStringLiteral("”"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("查询语句无法执行"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1String(c.engine), Qt::CaseInsensitive)) << said.toStdString();
    }
}

TEST_P(ReportWindow, ReopenedTenTimesTheWindowStaysWhereItWasLeft)
{
    std::unique_ptr<frmReport> w;
    testkit::ExpectReopenedInPlace(
        [&w]() -> QWidget * {
            // The new window is built before the assignment destroys the old one, so for a moment
            // both exist. `w` lives outside the lambda, which keeps the returned pointer valid
            // until the next opening.
            w = std::make_unique<frmReport>();
            w->Init(9406, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
            w->show();
            return w.get();
        },
        [](QWidget &shown) { EXPECT_TRUE(shown.close()); });
}

// The four analysis commands open the shared window on a folder of the second definition table;
// whatever report the window showed before, each opens on its own first analysis, headed by that
// analysis's columns, without rows.
TEST_P(ReportWindow, EachAnalysisCommandOpensItsOwnAnalysis)
{
    // Without customers the run of 9406 would be empty, and a window that kept old rows would look
    // the same as one that cleared them.
    addCustomers();
    const struct {
        int folder;
        int report;
    } cases[] = {{1, 9411}, {2, 9412}, {3, 9414}, {5, 9415}};
    // Gives the keys of the movable columns in order and skips the fixed ones, so that two grids
    // can be compared by their columns.
    auto keys = [](const FlexGrid &grid) {
        QStringList out;
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
            out << grid.ColKey(c);
        return out;
    };
    auto w = open(9406);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        // The window showed another report's rows.
        w->Init(9406, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        w->Form_Load();
        w->LoadRsToGrid(9406);
        ASSERT_FALSE(column(*w->grdPage, QStringLiteral("Name")).isEmpty());

        // `folder` is the ID of a folder in AnlyListEx, not of a report. The window has to pick
        // the first analysis below it, so folder 1 ends on 9411. The call is made on a window that
        // still holds the rows of another report from another table.
        w->Init(c.folder, QStringLiteral("AnlyListEx"), gstrRptStrIndex, true);
        w->Form_Load();
        EXPECT_EQ(w->AnlyType(), c.report);
        const int gridType =
            sysDb().Scalar(QStringLiteral("SELECT GridType FROM AnlyListEx WHERE ID = ?"), {c.report}).toInt();
        EXPECT_EQ(w->GridType(), gridType);
        // The expected columns are not typed in but taken from a new grid built for the same grid
        // kind. The check that this list is not empty keeps two empty lists from counting as
        // equal.
        FlexGrid fresh;
        mdlGridEx::InitGridByType(fresh, gridType, true, 0);
        EXPECT_FALSE(keys(fresh).isEmpty());
        EXPECT_EQ(keys(*w->grdPage), keys(fresh));
        // As many rows as fixed rows means that only the header is left and no row of 9406 was
        // carried over.
        EXPECT_EQ(w->grdPage->Rows(), w->grdPage->FixedRows());
        ASSERT_NE(w->treeGroup->SelectedItem(), nullptr);
        EXPECT_EQ(w->treeGroup->SelectedItem()->Key(), QString::number(c.report) + QStringLiteral("K"));
    }
    // A report that is not there leaves no columns of the last one.
    w->Init(9406, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w->Form_Load();
    // With an unknown ID there is no grid kind to build from, so the columns of 9406 have to be
    // removed and not simply left unreplaced.
    w->Init(99999, QStringLiteral("AnlyListEx"), gstrRptStrIndex, true);
    w->Form_Load();
    EXPECT_EQ(keys(*w->grdPage), QStringList());
}

TEST_P(ReportWindow, ConditionsFilterTheRun)
{
    addCustomers();
    auto w = open(9406);
    ASSERT_EQ(w->lblField[0]->text(), QStringLiteral("客户名称"));
    // The text is part of two of the three names. Before the box below is clicked that is enough
    // for a match, so both companies come back and 丙商行 does not.
    w->cmbField[0]->setEditText(QStringLiteral("公司"));
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Name")), (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
    // After this click the same text finds nobody, although two names end with it.
    w->chkSqlLike->click();
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_TRUE(column(*w->grdPage, QStringLiteral("Name")).isEmpty());
    // A semicolon separates alternatives: 甲 fits 甲公司 and 丙 fits 丙商行, which makes two rows.
    w->cmbField[0]->setEditText(QStringLiteral("甲;丙"));
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Name")).size(), 2);
    // Pasted into the statement as it stands, this text would make the condition true for every
    // row. It has to be taken as a name that nobody has, so the result is empty and no message
    // appears. The count below shows that the table still has its three customers.
    w->cmbField[0]->setEditText(QStringLiteral("' OR '1'='1"));
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_TRUE(column(*w->grdPage, QStringLiteral("Name")).isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")).toInt(), 3);

    // The grid as it stands goes to a spreadsheet file: captions, then the rows.
    w->cmbField[0]->setEditText(QStringLiteral("所有"));
    // 所有 stands for no condition on this field, so all three customers are back in the grid before
    // it is exported.
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    const QString file = home.filePath(QStringLiteral("客户.xlsx"));
    const QString savedOutput = gstrDftPathOutput;
    gstrDftPathOutput = home.path();
    // The export button blocks in the wizard's own event loop, so the steps for the wizard are set
    // up before the button is pressed. The name is typed without an extension; the file is
    // expected with .xlsx. The same goes for the message answer queued below.
    testkit::WhenModal<dlgExport>([](dlgExport *wizard) {
        wizard->lstType->setCurrentRow(0);
        wizard->txtFileName->setText(QStringLiteral("客户"));
        wizard->cmdOK_Click();
    });
    dialogs.answerMessage(ui::vbNo);
    w->tbrTop_ButtonClick(QStringLiteral("Export"));
    gstrDftPathOutput = savedOutput;
    Office::Workbook book;
    QString error;
    ASSERT_TRUE(book.load(file, &error)) << error.toStdString();
    // Row 1 holds the captions and the data begin in row 2. Column 2 is the customer name, and 丙商行
    // is first because the export follows the order of the grid.
    EXPECT_EQ(book.sheets.at(0).value(1, 2).toString(), QStringLiteral("客户名称"));
    EXPECT_EQ(book.sheets.at(0).value(2, 2).toString(), QStringLiteral("丙商行"));
}

TEST_P(ReportWindow, GroupConditionTakesThePickedGroup)
{
    exec(dataDb(), QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (30, 1, '01', '饮料', 1), (31, 1, '02', '日用品', 2)"));
    // Two goods belong to group 30 and one to 31. The unfiltered and the filtered run therefore
    // differ in both the number of rows and the total.
    addSales({{"G1", "绿茶", 30}, {"G2", "牙刷", 31}, {"G3", "红茶", 30}});
    auto w = open(9403);
    QComboBox *group = w->cmbField[3];
    ASSERT_EQ(w->lblField[3]->text(), QStringLiteral("商品分类"));
    EXPECT_EQ(group->itemText(0), QStringLiteral("所有"));
    // Index 0 is the entry for all and a text that is not found gives -1, so a real group has to
    // be at 1 or later.
    EXPECT_GE(group->findText(QStringLiteral("饮料")), 1);
    EXPECT_FALSE(w->cmdField[3]->isHidden());
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    // Three goods and the total row the report shows.
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("CLCode")).size(), 4);
    // The group picker hands its choice back as a text and an ID.
    testkit::WhenModal<QDialog>([](QDialog *d) { d->reject(); });
    w->cmdField_Click(3);
    // The call says nothing about which box is meant. It follows cmdField_Click(3), and the text
    // and the ID have to land in that box. The picker itself was only opened and dismissed.
    w->SetControlText(QString(), QStringLiteral("饮料"), 30);
    EXPECT_EQ(group->currentText(), QStringLiteral("饮料"));
    EXPECT_EQ(group->currentData().toInt(), 30);
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("CLCode")), (QStringList{QStringLiteral("G1"), QStringLiteral("G3"), QStringLiteral("合计：")}));
    // G1 and G3 bring 10 each, so the total row shows 20. With G2 included it would be 30.
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("SumP")).last(), QStringLiteral("20"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

// The condition buttons of addresses and projects pick from their dictionaries: addresses as a
// tree, whose node gives the text after its code; projects as a list, whose entry gives its name.
TEST_P(ReportWindow, AddressAndProjectConditionsPickFromTheirDictionaries)
{
    // Two columns with SQLFlag 1 are added to the grid kind of report 9406, which gives the window
    // two more condition boxes.
    exec(sysDb(), QStringLiteral(
        "INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, "
        "SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES "
        "(9406, 91, 'Address', '地址', '地址', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0), "
        "(9406, 92, 'ProjName', '工程', '工程', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0)"));
    exec(dataDb(), QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) "
                                  "VALUES (901, 'projname', '工程名称', '', '', 0, 901, 12)"));
    // The column definitions are kept in memory. They are emptied and read again, since a window
    // opened now would otherwise not know the columns just inserted.
    mdlGridEx::gcolGridDisp().clear();
    mdlGridEx::InitGridDispFromDB();
    QList<mdlControl::DictionaryRequest> asked;
    mdlControl::FieldPickers &pickers = mdlControl::Pickers();
    const auto saved = pickers.ShowTypeSet;
    pickers.ShowTypeSet = [&asked](const mdlControl::DictionaryRequest &request) {
        asked << request;
        mdlControl::DictionaryChoice choice;
        choice.accepted = true;
        choice.shownAsTree = request.asTree;
        choice.hasNode = true;
        choice.nodeText = QStringLiteral("01|华东");
        choice.name = QStringLiteral("一号工程");
        return choice;
    };
    auto w = open(9406);
    // Where a condition box ends up depends on the columns of the grid kind, so it is looked up by
    // caption among the six. Hidden labels are passed over because they are not in use for this
    // report. Gives -1 when the caption is missing.
    const auto indexOf = [&w](const QString &caption) {
        for (int i = 0; i < 6; ++i)
            if (!w->lblField[i]->isHidden() && w->lblField[i]->text() == caption)
                return i;
        return -1;
    };
    const struct
    {
        const char *caption;
        const char *selector;
        bool tree;
        const char *text;
    } cases[] = {{"地址", "13K", true, "华东"}, {"工程", "901K", false, "一号工程"}};
    for (const auto &c : cases) {
        const int i = indexOf(QString::fromUtf8(c.caption));
        ASSERT_GE(i, 0) << c.caption;
        EXPECT_FALSE(w->cmdField[i]->isHidden()) << c.caption;
        // The record is emptied for each case, so a size of 1 afterwards means that this click
        // asked exactly once. The list entry inserted above has ID 901, hence its selector 901K.
        asked.clear();
        w->cmdField_Click(i);
        ASSERT_EQ(asked.size(), 1) << c.caption;
        EXPECT_EQ(asked[0].selector, QLatin1String(c.selector));
        EXPECT_EQ(asked[0].asTree, c.tree);
        EXPECT_EQ(w->cmbField[i]->currentText(), QString::fromUtf8(c.text));
    }
    pickers.ShowTypeSet = saved;
}

// The project and group-name condition buttons open their windows: the project list (record type
// 4139, navigation shown, the property pane hidden) and the group tree, each answering into its
// own box.
TEST_P(ReportWindow, ProjectAndGroupNameConditionsPickFromTheirWindows)
{
    exec(sysDb(), QStringLiteral(
        "INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, "
        "SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES "
        "(9406, 93, 'XMName', '项目', '项目', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0), "
        "(9406, 94, 'GroupName', '客户分类', '客户分类', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0)"));
    mdlGridEx::gcolGridDisp().clear();
    mdlGridEx::InitGridDispFromDB();
    // Takes the place of the project window and writes down each call in the order it comes. The
    // list of calls belongs to the test and not to the widget, so it can be read whatever happens
    // to the window.
    struct ProjectList : QWidget, QuietListTarget
    {
        QStringList *calls = nullptr;
        void InitEx(int id, const QString &source, QWidget *caller) override
        {
            *calls << QStringLiteral("%1 %2 %3").arg(id).arg(source).arg(caller ? QStringLiteral("answers") : QString());
        }
        void SetShowNav(bool show) override { *calls << QStringLiteral("nav %1").arg(show); }
        void SetShowProp(bool show) override { *calls << QStringLiteral("prop %1").arg(show); }
    };
    QStringList calls;
    QPointer<ProjectList> list;
    mdlNav::RegisterWindow(QStringLiteral("dlgCustomer"), [&](QWidget *owner) {
        list = new ProjectList;
        // The Qt::Window flag keeps the list a window of its own although it has an owner.
        // setParent() also leaves a widget hidden, so the visibility checked later has to come
        // from the report window's own call.
        list->setParent(owner, Qt::Window);
        list->calls = &calls;
        return list.data();
    });
    // The factory refers to `list` and `calls`. The guard is declared after them and so runs
    // before they are destroyed, also when an assertion ends the test early.
    const auto unregister = qScopeGuard([] { mdlNav::UnregisterWindow(QStringLiteral("dlgCustomer")); });
    auto w = open(9406);
    const auto indexOf = [&w](const QString &caption) {
        for (int i = 0; i < 6; ++i)
            if (!w->lblField[i]->isHidden() && w->lblField[i]->text() == caption)
                return i;
        return -1;
    };
    const int project = indexOf(QStringLiteral("项目")), group = indexOf(QStringLiteral("客户分类"));
    ASSERT_GE(project, 0);
    ASSERT_GE(group, 0);

    // The project list answers through SetControlText.
    EXPECT_FALSE(w->cmdField[project]->isHidden());
    w->cmdField_Click(project);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("4139 DBTblList answers"), QStringLiteral("nav 1"), QStringLiteral("prop 0")}));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    w->SetControlText(QString(), QStringLiteral("一号工程"), 7);
    EXPECT_EQ(w->cmbField[project]->currentText(), QStringLiteral("一号工程"));
    // The window is deleted before the group tree is opened; the QPointer turns null by itself.
    delete list.data();

    // The group tree: the chosen customer group's name goes into the box; the project stays.
    EXPECT_FALSE(w->cmdField[group]->isHidden());
    QString chosen;
    // The dialog runs modally, so these steps are set up before the click. The text is copied
    // while the dialog still exists. If the tree has no first node the dialog is rejected, which
    // ends the modal loop and leaves `chosen` empty for the assertion below.
    testkit::WhenModal<dlgTree>([&chosen](dlgTree *d) {
        TreeNode *root = d->treeGroup->Node(1);
        if (!root) {
            d->reject();
            return;
        }
        chosen = root->Text();
        d->treeGroup->SetSelectedItem(root);
        d->treeGroup_DblClick();
    });
    w->cmdField_Click(group);
    ASSERT_FALSE(chosen.isEmpty()) << "the group tree opened";
    EXPECT_TRUE(chosen.contains(QStringLiteral("所有客户"))) << chosen.toStdString();
    EXPECT_EQ(w->cmbField[group]->currentText(), chosen);
    // The second answer must not spill over into the box filled by the first.
    EXPECT_EQ(w->cmbField[project]->currentText(), QStringLiteral("一号工程"));
}

// A plan report carries out its current row through the record dialog: a repair for a
// maintenance plan, an inspection for an inspection plan, tied to the plan row and its object;
// without a row the user is told to choose one.
TEST_P(ReportWindow, APlanRowIsCarriedOutThroughTheRecordDialog)
{
    // Catches the requests to open the record dialog, so that the test can read their fields and
    // no dialog has to be answered.
    RecordedObjectAdds adds;
    auto w = open(9406);
    FlexGrid &g = *w->grdPage;
    g.SetCols(3);
    g.SetFixedRows(1);
    // Only the header row exists at this point, so there is no plan to carry out: the command has
    // to show its message and open nothing.
    g.SetRows(1);
    g.SetColKey(1, QStringLiteral("ID"));
    g.SetColKey(2, QStringLiteral("ObjID"));
    w->CmdBars_Execute(15);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要执行的计划"));
    EXPECT_TRUE(adds.opened.isEmpty());

    g.SetRows(2);
    g.SetTextMatrix(1, 1, QStringLiteral("31"));
    g.SetTextMatrix(1, 2, QStringLiteral("4"));
    // The command works on the current row, so the row is selected explicitly. Its ID 31 is the
    // plan and its ObjID 4 the object the plan is for.
    g.SetRow(1);
    const struct
    {
        int id;
        int kind;
        const char *table;
    } cases[] = {{15, 6003, "Equip_WX"}, {16, 6022, "Equip_JYJLM"}};
    for (const auto &c : cases) {
        adds.opened.clear();
        w->CmdBars_Execute(c.id);
        ASSERT_EQ(adds.opened.size(), 1) << c.id;
        EXPECT_EQ(adds.opened[0].OperType, 2);
        EXPECT_EQ(adds.opened[0].GridKind, c.kind);
        EXPECT_EQ(adds.opened[0].Table, QLatin1String(c.table));
        // The two numbers must not be swapped: the new record points to the plan with RelatedID
        // and to the object with ParentID.
        EXPECT_EQ(adds.opened[0].RelatedID, 31);
        EXPECT_EQ(adds.opened[0].ParentID, 4);
    }
}

TEST_P(ReportWindow, PagesSubTotalsAndTotals)
{
    // With the starting page size of 600, 1000 customers make two pages, one of 600 rows and one
    // of 400. The statement sorts by code as text, so the codes do not come in numeric order.
    addManyCustomers(1000);
    auto w = open(9406);
    // Before a run a page button says nothing.
    w->tbrPage_ButtonClick(QStringLiteral("Next"));
    EXPECT_TRUE(dialogs.lastMessage().isEmpty()) << dialogs.lastMessage().toStdString();
    w->LoadRsToGrid(9406);
    EXPECT_EQ(w->lblPageInfo->text(), QStringLiteral("当前页[1]共[2]页：共[1000]条记录"));
    EXPECT_FALSE(w->framePage->isHidden());
    EXPECT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 600);
    QStringList seen = column(*w->grdPage, QStringLiteral("Code"));
    // The codes of both pages are gathered in `seen`. If the second page repeated or skipped rows,
    // fewer than 1000 different codes would be left after the duplicates are removed.
    w->tbrPage_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(w->lblPageInfo->text(), QStringLiteral("当前页[2]共[2]页"));
    EXPECT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 400);
    // The two pages hold every row once.
    seen += column(*w->grdPage, QStringLiteral("Code"));
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 1000);
    w->tbrPage_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经是最末页了"));
    // A refused step must not move the page number. Otherwise the next step back would land on the
    // wrong page.
    EXPECT_EQ(w->CurPage(), 2);
    w->tbrPage_ButtonClick(QStringLiteral("First"));
    EXPECT_EQ(w->CurPage(), 1);
    EXPECT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 600);
    w->tbrPage_ButtonClick(QStringLiteral("Pre"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经是最前页了"));
    // A smaller page size after the run: the next page holds rows 101 to 200, the page count
    // stays as the run counted it.
    const QStringList firstPage = column(*w->grdPage, QStringLiteral("Code"));
    w->txtPageSize->setText(QStringLiteral("100"));
    // The page size is read again at each step. Page 2 at 100 rows starts after (2 - 1) * 100 =
    // 100 rows, which is the slice mid(100, 100) of the first page of 600. The label still says
    // two pages, because the count dates from the run.
    w->tbrPage_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(w->lblPageInfo->text(), QStringLiteral("当前页[2]共[2]页"));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Code")), firstPage.mid(100, 100));
    // The size goes back to 600 so that the small result below fits on one page.
    w->txtPageSize->setText(QStringLiteral("600"));

    // Nothing found: the page buttons say so.
    w->cmbField[0]->setEditText(QStringLiteral("没有这个客户"));
    // An empty result is a different state from no run at all. Before a run the page button was
    // silent; after a run without rows it says that there are no records.
    w->LoadRsToGrid(9406);
    EXPECT_EQ(w->grdPage->Rows(), w->grdPage->FixedRows());
    w->tbrPage_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无数据库记录"));

    // Sub-totals and the total of a small result.
    w->cmbField[0]->setEditText(QStringLiteral("客户99"));
    // The name condition leaves 客户99 and 客户990 to 客户999, eleven rows. All of them are on one page,
    // so the sub-total and total rows can be looked for in the grid directly, the total as the
    // last row.
    w->chkShowXJ->setChecked(true);
    w->chkShowZJ->setChecked(true);
    w->LoadRsToGrid(9406);
    const QStringList codes = column(*w->grdPage, QStringLiteral("Code"));
    EXPECT_TRUE(codes.contains(QStringLiteral("小计："))) << codes.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(codes.last(), QStringLiteral("合计："));
}

TEST_P(ReportWindow, ChartSlicesFromNameAndSumCount)
{
    auto w = open(9402);
    // isVisibleTo() tells whether the tab bar would be seen if the window were shown. It gives a
    // useful answer here, where the window itself stays hidden.
    EXPECT_TRUE(w->tabRpt->tabBar()->isVisibleTo(w.get()));
    // The result is made up in the statement, so the chart is tested without any report data. The
    // second slice has a NULL sum on purpose.
    const auto rs = gDbData->OpenReadOnly(
        QStringLiteral("SELECT 'Tea' AS Name, 12.5 AS SumCount UNION ALL SELECT 'Coffee', NULL"));
    ASSERT_TRUE(rs);
    w->LoadCharToGrid(rs.get());
    auto *series = qobject_cast<QPieSeries *>(w->Chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->count(), 2);
    EXPECT_DOUBLE_EQ(series->slices().at(0)->value(), 12.5);
    // A NULL sum is drawn as a slice of 0, but its legend entry keeps empty brackets and does not
    // claim a zero. The entry is built from position, name and value: 1. Tea[12.5].
    EXPECT_DOUBLE_EQ(series->slices().at(1)->value(), 0);
    const auto markers = w->Chart()->legend()->markers(series);
    ASSERT_EQ(markers.size(), 2);
    EXPECT_EQ(markers.at(0)->label(), QStringLiteral("1. Tea[12.5]"));
    EXPECT_EQ(markers.at(1)->label(), QStringLiteral("2. Coffee[]"));
    EXPECT_EQ(w->Chart()->title(), QStringLiteral("销售汇总(按客户)"));
    // An empty result keeps the chart.
    const auto empty = gDbData->OpenReadOnly(QStringLiteral("SELECT 'x' AS Name, 1 AS SumCount FROM Pub_Customer WHERE 1 = 0"));
    w->LoadCharToGrid(empty.get());
    // The same series pointer, not just equal values: a result without rows must leave the chart
    // untouched.
    EXPECT_EQ(w->Chart()->series().value(0), series);

    // A report without a chart hides the tab headers and keeps the list page.
    w->InitAnlyInfo(9406, true);
    EXPECT_FALSE(w->tabRpt->tabBar()->isVisibleTo(w.get()));
    EXPECT_EQ(w->tabRpt->currentIndex(), 1);
}

TEST_P(ReportWindow, RemindersMarkTheReportsWithRows)
{
    addCustomers();
    exec(sysDb(), QStringLiteral("DELETE FROM AnlyList WHERE ID = 38 OR ParentID = 38")); // the seeded plan group gives way
    // One report finds rows, one finds none and one fails on an unknown column. Only the first may
    // be marked, and the failing one must not stop the check. Both 502 and 503 come after 501 in
    // the order.
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                 " VALUES (38, 0, '设备计划', 1, 0, '', -1, 0),"
                                 " (501, 38, '501', 1, 1, 'select * from pub_customer', -1, 9406),"
                                 " (502, 38, '502', 2, 1, 'select * from pub_customer where 1=0', -1, 9406),"
                                 " (503, 38, '503', 3, 1, 'select no_such_column from pub_customer', -1, 9406)"));
    allowReports({38, 501, 502, 503});
    mdlRpt::CheckRptRemind(sysDb(), dataDb(), 0, QStringLiteral("38"));
    EXPECT_EQ(mdlRpt::gdicRemind().keys(), QStringList{QStringLiteral("501K")});

    auto w = std::make_unique<frmReport>();
    // The tree is limited to group 38, unlike the windows from open(). SetClickSql() has to be
    // given before Form_Load(); with it, a click on a node runs the report without the search
    // button.
    w->Init(6032, QStringLiteral("AnlyList"), QStringLiteral("38"), true);
    w->SetClickSql();
    w->Form_Load();
    EXPECT_EQ(w->treeGroup->Node(QStringLiteral("501K"))->Text(), QStringLiteral("501[*]"));
    EXPECT_EQ(w->treeGroup->Node(QStringLiteral("502K"))->Text(), QStringLiteral("502"));
    // A click runs the report at once.
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("501K")));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Name")).size(), 3);

    // A report that has no rows any more loses its mark at the next check.
    exec(dataDb(), QStringLiteral("DELETE FROM Pub_Customer"));
    // The check has to take marks away as well as set them. After the delete, report 501 finds
    // nothing, so its old mark must go.
    mdlRpt::CheckRptRemind(sysDb(), dataDb(), 0, QStringLiteral("38"));
    EXPECT_TRUE(mdlRpt::gdicRemind().isEmpty());
}

// The plan commands refresh every plan that is not ended by the days to its due day, then check
// the reminder reports of the plan group.
TEST_P(ReportWindow, PlanCommandsRefreshTheDateStatesOfEveryPlan)
{
    // The clock stands at 10:30 while the plans fall due at 23:00, so the time of day must not
    // matter. The plan of the day before is only eleven and a half hours late, yet it counts as
    // one full day past.
    vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    struct Case {
        int id;
        int days; // due day from today
        int state; // before
        int expected;
    } const cases[] = {
        {1, 0, 1, 3},   {2, 1, 1, 4},  {3, 2, 1, 5},   {4, 30, 1, 5},  {5, 31, 1, 6},
        {6, -1, 1, 2},  {7, 90, 2, 6}, {8, -40, 6, 2},
        // An ended plan stays ended.
        {9, -1, 0, 0},
    };
    for (const Case &c : cases)
        exec(dataDb(), QStringLiteral("INSERT INTO Equip_WXJH (ID, ObjID, JHType, JHState, Period, PeriodUnit, DateN) "
                                      "VALUES (?, 1, 0, ?, 1, '月', ?)"),
             {c.id, c.state, QDateTime(QDate(2024, 3, 15).addDays(c.days), QTime(23, 0))});
    // A plan without a due day keeps its state; so does a running-hours plan, which its hours rule.
    exec(dataDb(), QStringLiteral("INSERT INTO Equip_WXJH (ID, ObjID, JHType, JHState, Period, PeriodUnit) VALUES (10, 1, 1, 7, 5, '小时')"));
    // Plan 11 has a date five days in the past. By days alone it would become 2, but as a
    // running-hours plan it has to keep state 1.
    exec(dataDb(), QStringLiteral("INSERT INTO Equip_WXJH (ID, ObjID, JHType, JHState, Period, PeriodUnit, DateN) "
                                  "VALUES (11, 1, 1, 1, 5, '小时', ?)"),
         {QDateTime(QDate(2024, 3, 10), QTime(8, 0))});
    // The maintenance plan report of the plan group lists the plans past their day.
    exec(sysDb(), QStringLiteral("DELETE FROM AnlyList WHERE ID = 38 OR ParentID = 38")); // the seeded plan group gives way
    // After the refresh plans 6 and 8 are in state 2, so the report has rows and earns its mark.
    // The check must therefore run after the states are written.
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                 " VALUES (38, 0, '设备计划', 1, 0, '', -1, 0),"
                                 " (6032, 38, '保养计划', 1, 1, 'select * from Equip_WXJH where JHState = 2', -1, 9406)"));
    allowReports({38, 6032});

    RegisterReportWindows();
    ASSERT_TRUE(mdlNav::GetServices().UpdatJHAll);
    // Called through the service table, the way the rest of the program reaches it, so the
    // registration is tested together with the update and the reminder check.
    mdlNav::GetServices().UpdatJHAll(QStringLiteral("Equip_WXJH"));
    const auto state = [this](int id) {
        return dataDb().Scalar(QStringLiteral("SELECT JHState FROM Equip_WXJH WHERE ID = ?"), {id}).toInt();
    };
    for (const Case &c : cases)
        EXPECT_EQ(state(c.id), c.expected) << "plan " << c.id;
    EXPECT_EQ(state(10), 7);
    EXPECT_EQ(state(11), 1);
    EXPECT_EQ(mdlRpt::gdicRemind().keys(), QStringList{QStringLiteral("6032K")});

    // A name that is no plain table name is refused before anything runs.
    QString error;
    // The table name becomes part of a statement and cannot be bound as a parameter, so it is
    // checked first. The count of 11, nine plans from the table and two with running hours, shows
    // that nothing was deleted.
    EXPECT_FALSE(mdlRpt::UpdatJHAll(dataDb(), QStringLiteral("Equip_WXJH; DELETE FROM Equip_WXJH"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Equip_WXJH")).toInt(), 11);
}

// The good-days report offers the statistics run, for the month chosen in its period list.
TEST_P(ReportWindow, GoodDaysReportAddsTheMissingMonthRows)
{
    exec(dataDb(), QStringLiteral("INSERT INTO EquipMent (ID, Code, Name) VALUES (1, 'E1', '车床'), (2, 'E2', '铣床')"));
    exec(sysDb(), QStringLiteral("DELETE FROM AnlyList WHERE ID = 6065")); // the seeded report gives way to this one
    // Both reports have SqlConType 1, and the year and month are set in the controls with index 1.
    // Report 6065 reads the statistics table that command 18 fills.
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                 " VALUES (6065, 0, '完好利用天数', 1, 0, 'select E.Name, T.WHDays from Equip_TJD T inner join EquipMent E on E.ID = T.ObjID', 1, 9406),"
                                 " (6066, 0, '其他', 2, 0, 'select Name from EquipMent', 1, 9406)"));
    allowReports({6065, 6066});
    auto w = open(6065);
    EXPECT_TRUE(w->PopupEntries(0).contains({18, QStringLiteral("重新计算完好利用天数")}));
    const auto rows = [this] { return dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Equip_TJD")).toInt(); };
    // The days per month are a global value. It is set to a known number, which must turn up in
    // the new rows, and put back afterwards.
    const int savedBase = glngWHDays;
    glngWHDays = 22;
    w->txtYear[1]->setValue(2024);
    // Without a month chosen the run writes nothing.
    w->cmbPeriod[1]->setCurrentIndex(-1);
    // Index -1 leaves the month list without a choice. The command must not guess a month, so the
    // table stays empty.
    w->CmdBars_Execute(18);
    EXPECT_EQ(rows(), 0);
    // The month is found by its stored number and not by its place in the list.
    w->cmbPeriod[1]->setCurrentIndex(w->cmbPeriod[1]->findData(5));
    w->CmdBars_Execute(18);
    EXPECT_EQ(rows(), 2);
    // One row for each of the two machines. May belongs to the second quarter, hence TJSeason = 2,
    // and WHDays is the base value of 22.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Equip_TJD WHERE TJYear = 2024 AND TJMonth = 5 "
                                             "AND TJSeason = 2 AND WHDays = 22")).toInt(), 2);
    glngWHDays = savedBase;
    EXPECT_TRUE(dialogs.lastMessage().isEmpty()) << dialogs.lastMessage().toStdString();
}

TEST_P(ReportWindow, ShiftStartAndReminderDays)
{
    auto w = open(9406);
    // The input window is modal, so its answer is prepared before the menu command. 25:00 is no
    // time of day: the message appears and the shift start stays at midnight.
    testkit::WhenModal<dlgInput>([](dlgInput *d) {
        d->txtEdit->setText(QStringLiteral("25:00"));
        d->cmdOK->click();
    });
    w->tbrTop_ButtonMenuClick(QStringLiteral("setbc"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("输入的不是有效的时间格式，请重新输入！"));
    EXPECT_EQ(w->DayTimeStart(), QStringLiteral("00:00:00"));
    testkit::WhenModal<dlgInput>([](dlgInput *d) {
        d->txtEdit->setText(QStringLiteral("8:30"));
        d->cmdOK->click();
    });
    w->tbrTop_ButtonMenuClick(QStringLiteral("setbc"));
    // The text is kept as it was typed, 8:30, without a leading zero. Code that reads the setting
    // has to accept that form.
    EXPECT_EQ(w->DayTimeStart(), QStringLiteral("8:30"));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DayTimeStart")).toString(), QStringLiteral("8:30"));

    // A preset sets the pickers of the report's frame from the shift start and runs the report.
    auto sales = open(9405);
    // This window was opened after the change and so takes the shift start from the settings. The
    // day runs from 8:30 to one second before the next shift, 8:29:59 on the 18th.
    sales->tbrTop_ButtonMenuClick(QStringLiteral("DayCur"));
    EXPECT_EQ(sales->dtpStart[0]->dateTime(), QDateTime(QDate(2024, 1, 17), QTime(8, 30)));
    EXPECT_EQ(sales->dtpEnd[0]->dateTime(), QDateTime(QDate(2024, 1, 18), QTime(8, 29, 59)));
    // The 17th of January 2024 is a Wednesday. Its week began on Monday the 15th, so last week
    // starts on the 8th. The shift start is not applied to weeks: the time is 0:00.
    sales->tbrTop_ButtonMenuClick(QStringLiteral("lastweek"));
    EXPECT_EQ(sales->dtpStart[0]->dateTime(), QDateTime(QDate(2024, 1, 8), QTime(0, 0)));
    // The single message is the one about 25:00, so neither preset complained.
    EXPECT_TRUE(dialogs.messages().size() == 1) << dialogs.lastMessage().toStdString();

    // An empty answer stands for a cancelled input and leaves the 30 days. The next answer is
    // stored both in the window and in the definition of the report.
    dialogs.answerInput(QString());
    w->tbrTop_ButtonMenuClick(QStringLiteral("settipdays"));
    EXPECT_EQ(w->TipDays(), 30);
    dialogs.answerInput(QStringLiteral("7"));
    w->tbrTop_ButtonMenuClick(QStringLiteral("settipdays"));
    EXPECT_EQ(w->TipDays(), 7);
    EXPECT_EQ(sysDb().Scalar(QStringLiteral("SELECT TipDays FROM AnlyList WHERE ID = 9406")).toInt(), 7);
}

// "设置缺省报表" opens the print-template editor on the current report; a template chosen there is
// copied into the report's folder, stored for the report and offered by its template box.
// "设置" opens the editor on no report.
TEST_P(ReportWindow, ThePrintTemplateEditorOpensOnTheReportAndStoresATemplate)
{
    mdlNav::RegisterWindow(QStringLiteral("dlgTypeSet"), [](QWidget *owner) { return new dlgTypeSet(owner); });
    // Collects only the editors that are visible. The count lets the test see that each command
    // opens one editor and that a closed one is really gone.
    const auto editors = [] {
        QList<dlgTypeSet *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<dlgTypeSet *>(w); e && e->isVisible())
                found << e;
        return found;
    };
    auto w = open(9403);
    w->tbrTop_ButtonMenuClick(QStringLiteral("dftrpt"));
    ASSERT_EQ(editors().size(), 1);
    QPointer<dlgTypeSet> editor = editors().first();
    ASSERT_NE(editor->treeNavigate->SelectedItem(), nullptr);
    EXPECT_EQ(editor->treeNavigate->SelectedItem()->Key(), QStringLiteral("9403K"));
    FlexGrid &g = *editor->grdPage;
    EXPECT_EQ(g.Rows() - g.FixedRows(), 2);

    editor->tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(g.Rows() - g.FixedRows(), 3);
    // The file has to exist, because choosing it copies it. It lies outside the report folder, so
    // finding it there later proves the copy.
    const QString chosen = home.filePath(QStringLiteral("销售月报.tab"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("tab");
    file.close();
    // The answer for the file dialog is queued first, since the cell button asks for it at once.
    // The signal is emitted for the row just added.
    dialogs.answerFile(chosen);
    emit g.CellButtonClick(g.Row(), g.ColIndex(u"FileName"));
    // The name is stored without its extension, while the copied file keeps .tab. The target
    // folder is named after the report's group, record 2 of AnlyList.
    EXPECT_EQ(sysDb().Scalar(QStringLiteral("SELECT COUNT(*) FROM AnlyDftRptFile WHERE ObjID = 9403 AND FileName = ?"),
                             {QStringLiteral("销售月报")}).toInt(), 1);
    const QString group = sysDb().Scalar(QStringLiteral("SELECT Name FROM AnlyList WHERE ID = 2")).toString();
    EXPECT_TRUE(QFile::exists(QDir(gstrDftPathRpt).filePath(group + QStringLiteral("/销售月报.tab"))));
    editor->close();
    // No event loop runs in the test, so the deletion that closing the editor asked for has to be
    // delivered by hand. Until then the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());

    auto again = open(9403);
    EXPECT_GE(again->cmbFile->findText(QStringLiteral("销售月报")), 0);

    // Opened this way the editor has no report chosen, but its tree is filled all the same, so the
    // user can pick one.
    again->tbrTop_ButtonClick(QStringLiteral("Set"));
    ASSERT_EQ(editors().size(), 1);
    editor = editors().first();
    EXPECT_EQ(editor->treeNavigate->SelectedItem(), nullptr);
    EXPECT_NE(editor->treeNavigate->Node(QStringLiteral("9403K")), nullptr);
    delete editor.data();
}

// A bill window that records how it was set up.
class FakeOrderWindow : public QWidget, public OrderTarget, public CommandTarget
{
public:
    // Copies the code out of the order, so the test does not depend on how long the order lives. A
    // null order leaves an empty code. The two unnamed numbers and the text are not recorded.
    void Init(clsOrder *order, int kind, int, int, const QString &) override
    {
        code = order ? order->Code : QString();
        orderKind = kind;
    }
    void SetMsgID(int id) override { msgID = id; }
    void SetSeeMode(int mode) override { seeMode = mode; }
    QString code;
    int orderKind = 0, msgID = 0, seeMode = 0;
};

// Bill windows opened through the registry are fake ones; `opened` follows the latest.
void registerFakeOrderWindow(QPointer<FakeOrderWindow> &opened)
{
    // The factory keeps a reference to the caller's pointer, so that pointer has to outlive the
    // registration, which TearDown() ends. Being a QPointer, it turns null when the window is
    // deleted.
    mdlNav::RegisterWindow(QStringLiteral("dlgOrder"), [&opened](QWidget *owner) -> QWidget * {
        auto *f = new FakeOrderWindow;
        f->setParent(owner, Qt::Window);
        opened = f;
        return f;
    });
}

TEST_P(ReportWindow, DoubleClickOpensTheBillForViewing)
{
    addCustomers();
    // The customers play the part of bills: the statement returns their codes as BillCode and a
    // fixed 41 as OrderType, the columns needed to open a bill. No real bill has to be stored.
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, SqlQuery, SqlConType, GridType)"
                                 " VALUES (9990, 2, '单据测试', 99,"
                                 " 'select Code as BillCode, 41 as OrderType, TotalJE as Amount from pub_customer', -1, 9405)"));
    QPointer<FakeOrderWindow> opened;
    registerFakeOrderWindow(opened);
    allowReports({9990});
    auto w = open(9990);
    w->LoadRsToGrid(9990);
    ASSERT_EQ(w->grdPage->Rows() - w->grdPage->FixedRows(), 3);
    // The bill is taken from the current row, so the first data row is selected before the signal.
    // Its code is C1, which is the code the fake window must receive.
    w->grdPage->SetRow(w->grdPage->FixedRows());
    emit w->grdPage->DblClick();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->code, QStringLiteral("C1"));
    EXPECT_EQ(opened->orderKind, 41);
    EXPECT_EQ(opened->msgID, 1084);
    EXPECT_EQ(opened->seeMode, 1);
    // Amounts cannot be edited; names can.
    bool cancel = false;
    // `cancel` is passed by reference and carries the answer back. It is reset between the two
    // columns, since otherwise the refusal for Amount would still stand when BillCode is asked
    // about.
    emit w->grdPage->BeforeEdit(w->grdPage->FixedRows(), w->grdPage->ColIndex(u"Amount"), cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit w->grdPage->BeforeEdit(w->grdPage->FixedRows(), w->grdPage->ColIndex(u"BillCode"), cancel);
    EXPECT_FALSE(cancel);
    delete opened.data();
}

// The grid's menu: the column and style commands of every report, the one command of a report
// that has one, and the document command when the grid shows a file path after its first column.
// The tree's menu ends with the style commands of every grid kind.
TEST_P(ReportWindow, TheMenusOfferTheirCommandsInOrder)
{
    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                 " VALUES (519, 0, '用户操作统计', 1, 0, 'select Name from Sys_Users', 1, 9406),"
                                 " (2417, 0, '货品领用', 2, 0, 'select Code from Pub_Customer', -1, 9406)"));
    allowReports({519, 2417});
    const auto ids = [](const QList<QPair<int, QString>> &entries) {
        QList<int> out;
        for (const auto &e : entries)
            out << e.first;
        return out;
    };
    // Commands 1, 12, 11 and 1155 are common to all four reports. A command of the report's own
    // comes directly after command 1: 2 for report 202, 19 for 519 and 9 for 2417.
    const struct
    {
        int report;
        QList<int> grid;
    } cases[] = {{9406, {1, 12, 11, 1155}}, {202, {1, 2, 12, 11, 1155}}, {519, {1, 19, 12, 11, 1155}},
                 {2417, {1, 9, 12, 11, 1155}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        auto w = open(c.report);
        EXPECT_EQ(ids(w->PopupEntries(0)), c.grid);
    }
    auto w = open(9406);
    const QList<QPair<int, QString>> grid = w->PopupEntries(0);
    EXPECT_EQ(grid.first().second, QStringLiteral("显示隐藏列"));
    EXPECT_EQ(grid.last().second, QStringLiteral("自定义排列顺序"));
    FlexGrid &g = *w->grdPage;
    // The grid is given two columns by hand and the menu is asked for again each time, which shows
    // that it is built from the grid as it stands. A path in column 0 does not count; in column 1
    // it adds command 17 at the end.
    g.SetCols(2);
    g.SetColKey(0, QStringLiteral("FilePath"));
    g.SetColKey(1, QStringLiteral("Name"));
    EXPECT_FALSE(ids(w->PopupEntries(0)).contains(17)) << "a file path in the first column";
    g.SetColKey(0, QStringLiteral("Name"));
    g.SetColKey(1, QStringLiteral("FilePath"));
    EXPECT_EQ(w->PopupEntries(0).last(), (QPair<int, QString>{17, QStringLiteral("查看文件")}));
    const QList<QPair<int, QString>> tree = w->PopupEntries(1);
    EXPECT_EQ(ids(tree), (QList<int>{1038, 1041, 1042, 8, 7, 13, 14}));
    EXPECT_EQ(tree.value(5).second, QStringLiteral("导出所有网格样式"));
    EXPECT_EQ(tree.value(6).second, QStringLiteral("导入所有网格样式"));
}

// The menus' commands: the column settings over the report's grid kind, the grid style of the
// report and of every grid kind of the edition written to the chosen file, the month's empty log
// rows of users without operations, and the material issue of the goods used.
TEST_P(ReportWindow, TheMenuCommandsActOnTheReport)
{
    auto w = open(9406);
    w->LoadRsToGrid(9406);
    for (const int id : {1, 1155}) {
        SCOPED_TRACE(id);
        bool shown = false;
        // Both commands open the column settings modally, so the reaction is prepared first. It
        // notes which dialog came and rejects it; otherwise the command would not return.
        testkit::WhenModal<QDialog>([&shown](QDialog *d) {
            shown = d->objectName() == QStringLiteral("dlgGridSet") || d->inherits("dlgGridSet");
            d->reject();
        });
        w->CmdBars_Execute(id);
        EXPECT_TRUE(shown);
    }
    const QString savedKinds = gstrStrGridListIndex;
    const auto restoreKinds = qScopeGuard([savedKinds] { gstrStrGridListIndex = savedKinds; });
    // The list becomes the set of SoftID values whose grid kinds are exported. It is fixed here so
    // that the expected number can be counted with the same set, and the guard restores it on each
    // way out.
    gstrStrGridListIndex = QStringLiteral("0, 14");
    for (const int id : {12, 13}) {
        SCOPED_TRACE(id);
        const QString path = home.filePath(QStringLiteral("style%1.grd").arg(id));
        dialogs.answerFile(path);
        w->CmdBars_Execute(id);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("成功导出！"));
        // The exported style file is itself a database, so it is opened and queried like one.
        // Command 12 writes the kind of this report alone, command 13 those of the whole set,
        // which has to include 9406 too.
        DbTool file;
        file.Source = path;
        ASSERT_TRUE(file.Open());
        const int kinds = file.Scalar(QStringLiteral("SELECT count(*) FROM GridList")).toInt();
        EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM GridList WHERE GridType = 9406")).toInt(), 1);
        if (id == 12)
            EXPECT_EQ(kinds, 1);
        else
            EXPECT_EQ(kinds, sysDb().Scalar(QStringLiteral("SELECT count(*) FROM GridList WHERE SoftID In (0, 14)")).toInt());
    }

    exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                 " VALUES (519, 0, '用户操作统计', 1, 0, 'select Name from Sys_Users', 1, 9406),"
                                 " (2417, 0, '货品领用', 2, 0, 'select CLCode, CLName, CLName as Name, Unit,"
                                 " sum(Amount) as SumAmount, 2.5 as AvgPrice from jxc_iockcjb group by CLCode, CLName, Unit', -1, 9406)"));
    allowReports({519, 2417});
    auto users = open(519);
    users->txtYear[1]->setValue(2024);
    users->cmbPeriod[1]->setCurrentIndex(users->cmbPeriod[1]->findData(3));
    users->CmdBars_Execute(19);
    // One row is expected for each user. This test records no operations for March 2024, so the
    // statistics have to fill in all of them.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE TJYear = 2024 AND TJMonth = 3")).toInt(),
              dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Sys_Users")).toInt());

    addSales({{"A1", "螺丝", 0}, {"B1", "螺母", 0}});
    QPointer<FakeOrderWindow> opened;
    registerFakeOrderWindow(opened);
    auto usage = open(2417);
    // The issue is made from the rows of the grid, so the report has to be run first. Each of the
    // two goods gives a row with amount 2 and price 2.5.
    usage->LoadRsToGrid(2417);
    usage->CmdBars_Execute(9);
    ASSERT_TRUE(opened) << dialogs.lastMessage().toStdString() << usage->grdPage->Rows();
    EXPECT_EQ(opened->orderKind, 2451);
    EXPECT_EQ(opened->msgID, 2451);
    // The window is opened with the kind 2451, but the bill is stored with OrderType 51. The code
    // seen by the fake window leads to the stored head.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE OrderType = 51 AND Code = ?"),
                              {opened->code}).toString(),
              QStringLiteral("由货品领用产生"));
    // The bill code keeps the lines from addSales() out of the count, as they have the amount 2 as
    // well. The two matches are the new lines, one for each of the goods, with the average price
    // as their cost.
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND Amount = 2"
                                             " AND CostPrice = 2.5 AND IOType = -1"),
                              {opened->code}).toInt(),
              2);
    delete opened.data();
}

TEST_P(ReportWindow, EverySeededReportRunsWithoutAMessage)
{
    addCustomers();
    auto w = open(-1);
    int reports = 0;
    // Nodes are numbered from 1 to Count() inclusive. Those with children are folders and have
    // nothing to run.
    for (int i = 1; i <= w->treeGroup->Count(); ++i) {
        TreeNode *node = w->treeGroup->Node(i);
        if (node->Children() > 0)
            continue;
        ++reports;
        w->treeGroup->SetSelectedItem(node);
        w->treeGroup_NodeClick(node);
        w->tbrTop_ButtonClick(QStringLiteral("Find"));
        // Messages pile up over the whole loop, so after one failure every later report fails here
        // too. The first key printed is the one to look at.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << node->Key().toStdString() << ": " << dialogs.lastMessage().toStdString();
        // Reports with BuildType 1 do not run a query; they have to say in the status line that
        // they are not provided yet. The report is looked up by AnlyType(), which the click has
        // just set.
        if (sysDb().Scalar(QStringLiteral("SELECT BuildType FROM AnlyList WHERE ID = ?"), {w->AnlyType()}).toInt() == 1)
            EXPECT_TRUE(w->Status().contains(QStringLiteral("尚未提供"))) << node->Key().toStdString();
    }
    // Keeps the test from passing on an empty or nearly empty tree.
    EXPECT_GT(reports, 30);
}

TEST_P(ReportWindow, OpensFromItsServices)
{
    RegisterReportWindows();
    ASSERT_TRUE(mdlNav::GetServices().ShowReport);
    mdlNav::GetServices().ShowReport(9406, false);
    auto *w = qobject_cast<frmReport *>(mdlNav::LoadedSharedWindow(QStringLiteral("frmReport")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->AnlyType(), 9406);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户资料一览"));
    // The shared window is closed and deleted here, so that it does not remain among the top-level
    // windows for the rest of the test.
    w->close();
    delete w;

    // The reminder timer opens a window of its own on the last report, when reminders are on.
    mdlReg::SaveRegSetting(QStringLiteral("TipAnlyType"), 9404);
    // The report is known but ShowRemind14 has not been set, so the first call must open nothing.
    // The second call comes after the setting is 1.
    mdlNav::GetServices().ShowRemind();
    EXPECT_EQ(findReminder(), nullptr);
    mdlReg::SaveRegSetting(QStringLiteral("ShowRemind14"), 1);
    mdlNav::GetServices().ShowRemind();
    frmReport *remind = findReminder();
    ASSERT_NE(remind, nullptr);
    EXPECT_EQ(remind->windowTitle(), QStringLiteral("提醒显示"));
    EXPECT_EQ(remind->AnlyType(), 9404);
    EXPECT_TRUE(remind->treeGroup->Node(QStringLiteral("9404K"))->isSelected());
    EXPECT_FALSE(remind->chkShowRemind->isHidden());
    EXPECT_TRUE(remind->chkShowRemind->isChecked());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // The box stands for the setting: clearing it and closing the window has to store 0, so that
    // the next call of the service stays quiet.
    remind->chkShowRemind->setChecked(false);
    remind->close();
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowRemind14")).toString(), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_P(ReportWindow, PrintsThroughTheTemplateOfItsGroup)
{
    addCustomers();
    exec(dataDb(), QStringLiteral("INSERT INTO Sys_Info (ID, Code, Name, Cont) VALUES (901, 'CorpName', '公司名称', '某某商行')"));
    auto w = open(9406);
    TreeNode *node = w->treeGroup->Node(QStringLiteral("9406K"));
    ASSERT_NE(node, nullptr);
    // The folder of the template comes from the report's group, so the node is selected before the
    // path is asked for. Report 9406 lies under 基本资料报表, and with no template of its own it uses
    // 默认报表.tab there.
    w->treeGroup->SetSelectedItem(node);
    w->LoadRsToGrid(9406);
    // A report without a template prints its grid through the default template of its group.
    const QString path = QDir(gstrDftPathRpt).filePath(QStringLiteral("基本资料报表/默认报表.tab"));
    EXPECT_EQ(w->GetRptFileName(), path);
    w->tbrTop_ButtonClick(QStringLiteral("PrintPreview"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w->PrintParms().value(QStringLiteral("billman")), QStringLiteral("Admin"));
    // This report has no period, so the parameter stays empty, while the field of the print object
    // falls back to today's date. The value from Sys_Info arrives under its code in lower case
    // with l_ in front: CorpName gives l_corpname.
    EXPECT_EQ(w->PrintParms().value(QStringLiteral("begindate")), QString());
    EXPECT_EQ(w->PrintParms().value(QStringLiteral("l_corpname")), QStringLiteral("某某商行"));
    ASSERT_NE(w->PrintMain(), nullptr);
    EXPECT_EQ(w->PrintMain()->Text(QStringLiteral("BillMan")), QStringLiteral("Admin"));
    EXPECT_EQ(w->PrintMain()->Text(QStringLiteral("BeginDate")).left(10), QStringLiteral("2024-01-17"));
    EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT COUNT(*) FROM Anly_SqlContent")).toInt(), 0);
    auto *preview = w->findChild<frmPreview *>();
    ASSERT_NE(preview, nullptr);
    // The preview finishes loading through posted events, which are delivered here. Reading the
    // sheet before Loaded() is true would look at an unfinished preview.
    QCoreApplication::processEvents();
    ASSERT_TRUE(preview->Loaded());
    // The grid went into the sheet under the report's name.
    const rpt::RptSheet &sheet = preview->ExcelRpt().Report().Sheet();
    // The title is in row 1 and the captions are in row 3, both starting in column 2.
    EXPECT_EQ(sheet.Text(1, 2), QStringLiteral("客户资料一览"));
    EXPECT_EQ(sheet.Text(3, 2), QStringLiteral("客户名称"));

    // A named template that is missing is said, with its full path.
    w->treeGroup->SetSelectedItem(w->treeGroup->Node(QStringLiteral("9403K")));
    w->treeGroup_NodeClick(w->treeGroup->Node(QStringLiteral("9403K")));
    // The condition is filled in to show that the parameters are gathered even though the print
    // then stops at the missing file.
    w->cmbField[2]->setEditText(QStringLiteral("甲公司"));
    w->tbrTop_ButtonClick(QStringLiteral("PrintPreview"));
    const QString missing = QDir(gstrDftPathRpt).filePath(QStringLiteral("销售报表/销售汇总表.tab"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表文件[") + missing + QStringLiteral("]不存在，请选择相应的报表文件！"));
    EXPECT_EQ(w->PrintParms().value(QStringLiteral("customer")), QStringLiteral("甲公司"));
}

// Without a printer a report prints into the PDF file the user names: its name, captions and rows.
TEST_P(ReportWindow, WithoutAPrinterAReportPrintsToThePdfFileTheUserNames)
{
    addCustomers();
    auto w = open(9406);
    w->treeGroup->SetSelectedItem(w->treeGroup->Node(QStringLiteral("9406K")));
    w->LoadRsToGrid(9406);
    w->tbrTop_ButtonClick(QStringLiteral("PrintPreview"));
    auto *preview = w->findChild<frmPreview *>();
    ASSERT_NE(preview, nullptr) << dialogs.lastMessage().toStdString();
    QCoreApplication::processEvents();
    ASSERT_TRUE(preview->Loaded());

    const QString spool = home.filePath(QStringLiteral("spool.pdf"));
    // The printer source has no printers and no default one. The spool path is where a print
    // through it would end up, so the absence of that file later shows that the output went to the
    // chosen PDF and nowhere else.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{}, QString(), spool));
    const auto printers = qScopeGuard([] { gPrint().SetSource(nullptr); });
    const QString chosen = home.filePath(QStringLiteral("客户资料.pdf"));
    // Both answers are queued before the print button: Yes to the question that appears when there
    // is no printer, then the file name.
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerFile(chosen);
    preview->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("这台电脑没有安装打印机"))) << dialogs.lastMessage().toStdString();
    ASSERT_TRUE(QFileInfo::exists(chosen));
    EXPECT_FALSE(QFileInfo::exists(spool));
    // Text taken from a PDF has line breaks and gaps that depend on the layout. simplified() turns
    // them into single spaces, and the search is then for single cell texts.
    const QString text = testkit::PdfText(chosen).simplified();
    for (const char *s : {"客户资料一览", "客户名称", "甲公司", "乙公司", "丙商行"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << '\n' << text.toStdString();
}

} // namespace

// googletest joins parameterised tests with their instantiations when the program starts, so the
// test defined below this line runs on both engines too.
INSTANTIATE_ENGINES(ReportWindow);
namespace {

// Opened on its own, every seeded report of both definition tables shows its name as the title
// and, after a run, a status line without SQL or other Latin-letter text.
TEST_P(ReportWindow, TitleAndStatusShowTheReportsNameNeverItsSql)
{
    addCustomers();
    int reports = 0;
    for (const QString table : {QStringLiteral("AnlyList"), QStringLiteral("AnlyListEx")}) {
        // The table name is one of two literals from the loop and is joined into the statement,
        // since a name cannot be bound. The condition leaves out entries without a statement, such
        // as folders.
        auto rs = sysDb().OpenRecordset(QStringLiteral("SELECT ID, Name FROM ") + table
                                        + QStringLiteral(" WHERE SqlQuery <> '' ORDER BY ID"));
        ASSERT_TRUE(rs);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int id = int(rs->Number(QStringLiteral("ID")));
            SCOPED_TRACE(testing::Message() << table.toStdString() << ' ' << id);
            // Each report gets a new window, so no title or status can be left from the one
            // before. Init() is given false as its last argument here, where the other tests pass
            // true.
            frmReport w;
            w.Init(id, table, gstrRptStrIndex, false);
            w.Form_Load();
            w.tbrTop_ButtonClick(QStringLiteral("Find"));
            EXPECT_EQ(w.windowTitle(), rs->Text(QStringLiteral("Name")));
            EXPECT_FALSE(testkit::HasLatin(w.windowTitle())) << w.windowTitle().toStdString();
            // The seeded names and the status texts are Chinese, so a Latin letter points to a
            // statement, a table name or an engine text that reached the user.
            EXPECT_FALSE(testkit::HasLatin(w.Status())) << w.Status().toStdString();
            ++reports;
        }
    }
    EXPECT_GT(reports, 10);
}

} // namespace
