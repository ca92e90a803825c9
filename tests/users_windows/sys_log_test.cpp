// The system-log viewer on an account set of each engine: its date bounds, count and search text
// as bound values, the rights of deleting and exporting, and the export file.

#include "admin_fixture.h"
#include "testkit/latin_captions.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "export/dlg_export.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/ui/dialogs.h"
#include "users/user_rights.h"
#include "users_windows/dlg_sys_log.h"
#include "testkit/when_modal.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace {

// Puts five log rows around the edges of a thirty-day window, holds the program clock still and
// keeps one viewer window for the test. Tests call open() themselves, so they can change the user,
// the rights or the rows before the window first reads the table.
class SysLogWindow : public AdminWindowTest
{
protected:
    void SetUp() override
    {
        AdminWindowTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlGridEx::InitGridDispFromDB();
        mdlReg::Reset();
        // With the clock at 2026-03-20 the lower bound is 2026-02-18: 20 days back to 28 February
        // and 10 more.
        clock = std::make_unique<vb::FixedClock>(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        // Around both bounds: today − 30 days at midnight is outside, today 23:59:59 inside.
        addLog(QDateTime(QDate(2026, 2, 18), QTime(0, 0, 0)), QStringLiteral("Admin"), QStringLiteral("登录"));
        // One second past the lower bound, so this row is listed while the one at midnight is not.
        addLog(QDateTime(QDate(2026, 2, 18), QTime(0, 0, 1)), QStringLiteral("Tom"), QStringLiteral("保存单据"));
        addLog(QDateTime(QDate(2026, 3, 20), QTime(23, 59, 59)), QStringLiteral("Admin"), QStringLiteral("审核"));
        addLog(QDateTime(QDate(2026, 3, 21), QTime(0, 0, 0)), QStringLiteral("Admin"), QStringLiteral("明天"));
        // Added last but dated between the others, so a newest-first list cannot come from the
        // order of insertion.
        addLog(QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0)), QStringLiteral("Tom"), QStringLiteral("删除单据"));
        mdlSystem::InitUserPerm();
    }
    void TearDown() override
    {
        // The window goes first, while the clock and the base's database are still there.
        win.reset();
        clock.reset();
        mdlReg::Reset();
        AdminWindowTest::TearDown();
    }
    void addLog(const QDateTime &at, const QString &user, const QString &action)
    {
        // The bound values follow the question marks (action, user, time), not the order of the
        // parameters. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Log (BillCode, Action, Operation, LoginUserName, OccurTime)"
                                                " VALUES ('', ?, '', ?, ?)"),
                                 {action, user, at}))
            << db().LastError().toStdString();
    }
    void open()
    {
        win = std::make_unique<dlgSysLog>();
        win->Init(110);
    }
    // The actions listed, top to bottom.
    QStringList listed() const
    {
        QStringList rows;
        // The column is looked up by its key and the loop starts below the caption rows, so the
        // order of the columns does not matter.
        const int col = win->grdPage->ColIndex(u"Action");
        for (int r = win->grdPage->FixedRows(); r < win->grdPage->Rows(); ++r)
            rows << win->grdPage->TextMatrix(r, col);
        return rows;
    }
    int logRows() { return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log")).toInt(); }

    std::unique_ptr<vb::FixedClock> clock;
    std::unique_ptr<dlgSysLog> win;
};

TEST_P(SysLogWindow, ListsTheLastThirtyDaysNewestFirst)
{
    open();
    EXPECT_EQ(win->windowTitle(), QStringLiteral("系统日志"));
    EXPECT_EQ(win->cmbRsCount->currentText(), QStringLiteral("500"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("审核"), QStringLiteral("删除单据"), QStringLiteral("保存单据")}));

    // the count limits the rows; a count that is no number lists none and is remembered as 0
    win->cmbRsCount->setEditText(QStringLiteral("2"));
    win->tbrTop_ButtonClick(QStringLiteral("Refresh"));
    EXPECT_EQ(listed().size(), 2);
    win->cmbRsCount->setEditText(QStringLiteral("abc"));
    win->tbrTop_ButtonClick(QStringLiteral("Refresh"));
    EXPECT_TRUE(listed().isEmpty());
    win->reject(); // closing
    // The fallback of 500 differs from the expected 0, so a setting that was not written on
    // closing would fail here.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("SysLogRsCount"), 500).toInt(), 0);
}

TEST_P(SysLogWindow, TheSearchTextIsAValueNotSql)
{
    open();
    // Joined into the SQL text, this quote would close the literal and make the condition true. As
    // a plain value it occurs in no row.
    win->txtFind->setText(QStringLiteral("' OR '1'='1"));
    win->tbrTop_ButtonClick(QStringLiteral("Refresh"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(logRows(), 5);

    // Lower case finds the user name Tom, and the date bounds still apply.
    win->txtFind->setText(QStringLiteral("tom"));
    win->tbrTop_ButtonClick(QStringLiteral("Refresh"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("删除单据"), QStringLiteral("保存单据")}));
}

TEST_P(SysLogWindow, DeletingAndExportingNeedTheAdministratorsRights)
{
    addUser(7, QStringLiteral("Clerk"));
    grant(7, roleOf(1073), QStringLiteral("AXXXXXXXXX"));
    grant(7, roleOf(1249), QStringLiteral("AXXXXXXXXX"));
    glngUserID = 7;
    gstrUserName = QStringLiteral("Clerk");
    // Runs again because the user and the grants have changed since SetUp called it.
    mdlSystem::InitUserPerm();
    open();

    const QString hint = QStringLiteral("\r\r您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");
    // Row 1 is the newest entry, 审核. The selection outlasts both refusals, so it is the row the
    // menu deletes later.
    win->grdPage->Select(1, 1);
    win->tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("用户Clerk没有对该操作的权限，需要具备管理员权限才能删除日志，请联系管理员为您开通权限！") + hint);
    win->CmdBars_Execute(2);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("用户Clerk没有对该操作的权限，需要具备管理员权限，才能导出日志，请联系管理员为您开通权限！") + hint);
    EXPECT_EQ(logRows(), 5);

    // the menu entry asks operation 1 of both commands only; the grid is not read again
    dialogs.answerMessage(ui::vbYes);
    // The answer is set beforehand because the question comes up inside this call.
    win->CmdBars_Execute(1);
    EXPECT_EQ(logRows(), 4);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("删除单据"), QStringLiteral("保存单据")}));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Action = '审核'")).toInt(), 0);
}

TEST_P(SysLogWindow, ExportWritesTheListedRows)
{
    open();
    const QString savedOutput = gstrDftPathOutput;
    gstrDftPathOutput = home.path();
    // Registered before the click, because the export dialog is modal and the click does not
    // return until it closes. The handler fills it in and confirms from within.
    testkit::WhenModal<dlgExport>([](dlgExport *w) {
        w->lstType->setCurrentRow(0);
        w->txtFileName->setText(QStringLiteral("log"));
        w->cmdOK_Click();
    });
    dialogs.answerMessage(ui::vbNo);
    win->tbrTop_ButtonClick(QStringLiteral("Export"));
    gstrDftPathOutput = savedOutput;
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！"));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("log.xlsx"))));
}

TEST_P(SysLogWindow, TheMenuOpensTheColumnSettingsOfTheLog)
{
    open();
    win->CmdBars_Execute(3);
    auto *settings = win->findChild<dlgGridSet *>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("列设置[系统日志][GridType=110]"));
    // The settings show one row for each stored column of grid type 110. That count comes from the
    // system database, not from the account set.
    EXPECT_EQ(settings->grdCols->Rows() - settings->grdCols->FixedRows(),
              sysDb().Scalar(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = 110")).toInt());
}

// Login rows keep their stored action words and read in Chinese; no caption is in Latin letters.
TEST_P(SysLogWindow, LoginRowsAndCaptionsReadInChinese)
{
    addLog(QDateTime(QDate(2026, 3, 20), QTime(8, 0, 0)), QStringLiteral("Tom"), QStringLiteral("Login"));
    addLog(QDateTime(QDate(2026, 3, 20), QTime(9, 0, 0)), QStringLiteral("Tom"), QStringLiteral("LoginOut"));
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("审核"), QStringLiteral("退出"), QStringLiteral("登陆"),
                                     QStringLiteral("删除单据"), QStringLiteral("保存单据")}));
    // The list shows 登陆 for this row, yet the table still holds the original word, so the
    // translation is for display only.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Action = 'Login'")).toInt(), 1);
    // "IP" is how every shopkeeper knows a computer's network address
    EXPECT_EQ(testkit::LatinCaptions(*win, {QStringLiteral("IP地址")}), QStringList());
}

INSTANTIATE_ENGINES(SysLogWindow);

} // namespace
