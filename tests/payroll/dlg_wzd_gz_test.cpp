// The payroll months window in both modes: the months of the chosen set, opening a month with the
// question about missing employees, adding a month through the year and month dialog, deleting
// months with their lines, the working-days column, the rights of 1308 and command 1308 itself.

#include "payroll_fixture.h"

#include "core/fen_amounts.h"
#include "payroll_windows/dlg_input_date.h"
#include "payroll_windows/dlg_wzd_gz.h"
#include "payroll_windows/payroll_windows.h"
#include "platform/sys/clock.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Tests the payroll months window in open mode (0) and month-end mode (1) by pressing its toolbar
// keys and comparing the grid, the result fields and the tables behind them. Each test starts from
// set 1 with five employees and two months of three lines each, and from set 2 with nothing in it.
// Answers to message boxes and actions for the modal date dialog are arranged before the key is
// pressed, because the press does not return until they are dealt with. One window at a time is
// held in a guarded pointer, which the helpers read and TearDown frees.
class PayrollMonths : public PayrollTest
{
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Five members against three lines per month leaves employees 4 and 5 missing, which the
        // questions about adding them and the remaking of lines depend on.
        addSet(1, QStringLiteral("工资一"), {1, 2, 3, 4, 5});
        addSet(2, QStringLiteral("工资二"));
        // May gets the lower ID and is stored before April, so a grid that lists April first
        // cannot be following ID or insertion order.
        addMonth(20, 1, 2024, 5);
        addMonth(21, 1, 2024, 4);
        for (const int emp : {1, 2, 3}) {
            addLine(200 + emp, 20, emp);
            addLine(210 + emp, 21, emp);
        }
    }
    void TearDown() override
    {
        if (window)
            delete window.data();
        // The month-end test registers windows globally; clearing them here keeps them from
        // reaching the next test.
        mdlNav::ClearRegistry();
        PayrollTest::TearDown();
    }

    // Assigning the pointer does not free the window it held. A test that opens a second window
    // has to delete the first one before calling this again.
    dlgWzdGZ &open(int mode)
    {
        window = new dlgWzdGZ;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->Init(mode);
        window->show();
        return *window;
    }
    // Finds the grid row by the month's ID, since row positions change with sorting and adding. It
    // gives -1 when the month is not listed.
    int rowOf(qint64 month) const
    {
        const FlexGrid &g = *window->grdPage;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (cell(g, r, "ID") == QString::number(month))
                return r;
        return -1;
    }
    // Adds a month through the toolbar, typing `year` and `month` into the dialog and pressing OK.
    void addThroughDialog(const QString &year, const QString &month)
    {
        // The action is set up before the click because the dialog is modal and would hold up the
        // code after it.
        testkit::WhenModal<dlgInputDate>([year, month](dlgInputDate *d) {
            d->txtYear->setText(year);
            d->cmbPeriod->setCurrentText(month);
            d->cmdOK_Click();
            if (d->isVisible()) // refused: the dialog stays until cancelled
                d->cmdCancel_Click();
        });
        window->tbrTop_ButtonClick(QStringLiteral("Add"));
    }
    int months() { return count(QStringLiteral("Select Count(*) From GZ_GZZT")); }
    int lines() { return count(QStringLiteral("Select Count(*) From GZ_GZDetail")); }
    // The keys are gathered in the order of this list, not of the toolbar, so the expected lists
    // must follow the same order.
    static QStringList visibleButtons(const dlgWzdGZ &w)
    {
        QStringList keys;
        for (const char *key : {"OK", "Cancel", "Add", "Delete", "Init", "Import", "Set", "Audit", "UnAudit"})
            if (w.Button(QString::fromLatin1(key))->isVisible())
                keys << QString::fromLatin1(key);
        return keys;
    }

    QPointer<dlgWzdGZ> window;
};

TEST_P(PayrollMonths, OpenModeListsTheMonthsOfTheChosenSet)
{
    dlgWzdGZ &w = open(0);
    sayShot(w, "dlgWzdGZ-open.png");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("打开"));
    EXPECT_EQ(visibleButtons(w), QStringList({"OK", "Cancel", "Add", "Delete"}));
    ASSERT_EQ(w.cmbZT->count(), 2);
    EXPECT_EQ(w.cmbZT->itemText(0), QStringLiteral("工资一"));
    EXPECT_EQ(w.mlngZTID, 1);
    ASSERT_EQ(dataRows(*w.grdPage), 2);
    EXPECT_EQ(cell(*w.grdPage, 1, "Name"), QStringLiteral("2024年4月"));
    EXPECT_EQ(cell(*w.grdPage, 2, "Name"), QStringLiteral("2024年5月"));
    w.cmbZT->setCurrentIndex(1);
    EXPECT_EQ(w.mlngZTID, 2);
    EXPECT_EQ(dataRows(*w.grdPage), 0);
    // The chosen set is the one the window shows next time.
    w.close();
    // Deleting the window leaves the next one to take its set from what was remembered outside it.
    // Set 1 would come up if nothing had been kept.
    delete window.data();
    EXPECT_EQ(open(0).mlngZTID, 2);
}

TEST_P(PayrollMonths, OpeningAMonthAsksToAddTheMissingEmployeesAndHandsTheMonthBack)
{
    // The order of the cases matters: answering No leaves three lines, so the Yes case still finds
    // two employees missing and ends with 3 + 2 = 5.
    const struct {
        int answer;
        int linesAfter;
    } cases[] = {{ui::vbNo, 3}, {ui::vbYes, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        dlgWzdGZ &w = open(0);
        // Row 0 is the heading row, so this stands for no month being chosen.
        w.grdPage->SetRow(0);
        w.tbrTop_ButtonClick(QStringLiteral("OK"));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要打开的帐套！"));
        EXPECT_EQ(w.ModalResult, 0);

        w.grdPage->SetRow(rowOf(20));
        dialogs.answerMessage(c.answer);
        w.tbrTop_ButtonClick(QStringLiteral("OK"));
        EXPECT_EQ(dialogs.lastMessage(),
                  QStringLiteral("帐套的员工数[5]大于工资表的员工数[3]，是否把那些员工加入到工资表中？"));
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = 20")), c.linesAfter);
        EXPECT_EQ(w.ModalResult, 1);
        EXPECT_EQ(w.mlngGZZTID, 20);
        EXPECT_EQ(w.mlngIsJZ, 0);
        EXPECT_EQ(w.FileName, QStringLiteral("2024年5月"));
        EXPECT_FALSE(w.isVisible());
        w.close();
        // Frees the window of this round, as open() only overwrites the pointer.
        delete window.data();
    }
    // The added lines carry the line's keys only.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = 20 And EmpID In (4, 5) "
                                   "And ID > 0 And JBGZ Is Null And QQDays Is Null")),
              2);
    // Opened once more, nothing is missing and nothing is asked.
    const qsizetype asked = dialogs.shown().size();
    dlgWzdGZ &w = open(0);
    w.grdPage->SetRow(rowOf(20));
    // A double click must open the month just as OK does. All five employees have lines by now, so
    // the message count stays the same.
    w.grdPage_DblClick();
    EXPECT_EQ(dialogs.shown().size(), asked);
    EXPECT_EQ(w.ModalResult, 1);
}

TEST_P(PayrollMonths, MonthEndModeShowsTheClosingButtonsAndOpensNothing)
{
    mdlNav::ClearRegistry();
    RegisterPayrollWindows();
    ASSERT_TRUE(mdlNav::IsAvailable(1308));
    // Here the command creates the window instead of open(). It is then fetched from the registry
    // and put into the fixture's pointer, so that the helpers and TearDown work on it too.
    mdlNav::WinCmdMsg(1308);
    QCoreApplication::processEvents();
    window = qobject_cast<dlgWzdGZ *>(mdlNav::LoadedSharedWindow(QStringLiteral("dlgWzdGZ")));
    ASSERT_TRUE(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    dlgWzdGZ &w = *window;
    sayShot(w, "dlgWzdGZ-month-end.png");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Mode(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("月末处理"));
    EXPECT_EQ(visibleButtons(w), QStringList({"Add", "Init", "Audit", "UnAudit"}));
    EXPECT_EQ(w.Button(QStringLiteral("Init"))->text(), QStringLiteral("初始化"));
    EXPECT_EQ(w.Button(QStringLiteral("Audit"))->text(), QStringLiteral("结账"));
    EXPECT_EQ(w.Button(QStringLiteral("UnAudit"))->text(), QStringLiteral("反结账"));
    EXPECT_EQ(dataRows(*w.grdPage), 2);
    w.grdPage->SetRow(rowOf(20));
    // The same double click that opens a month in open mode must leave the result at 0 and the
    // window on screen here.
    w.grdPage_DblClick();
    EXPECT_EQ(w.ModalResult, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(PayrollMonths, InitialisingAMonthRemakesItsLinesOnlyWhenAgreedAndOpen)
{
    // Closes April, so that the first case meets a month that must be refused before any question
    // is put.
    exec(QStringLiteral("Update GZ_GZZT Set IsJZ = 1 Where ID = 21"));
    // Cancel comes before OK because both use month 20: Cancel must leave its three lines alone,
    // and OK then makes them five, one for each member of the set.
    const struct {
        qint64 month;
        int answer; // 0: nothing is asked
        const char *message;
        int linesAfter;
    } cases[] = {
        {21, 0, "该工资月份已经结账，不能初始化！", 3},
        {20, ui::vbCancel, "", 3},
        {20, ui::vbOK, "[2024年5月]工资表初始化完成！", 5},
    };
    dlgWzdGZ &w = open(1);
    w.grdPage->SetRow(0);
    w.tbrTop_ButtonClick(QStringLiteral("Init"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要初始化的工资月份！"));
    for (const auto &c : cases) {
        // Puts month and answer into one number for the trace, for example 21 * 10 + 0 = 210 for
        // the closed month.
        SCOPED_TRACE(c.month * 10 + c.answer);
        const qsizetype before = dialogs.messages().size();
        // The closed month is refused outright, so there is no question to prepare an answer for.
        if (c.answer != 0)
            dialogs.answerMessage(c.answer);
        w.grdPage->SetRow(rowOf(c.month));
        w.tbrTop_ButtonClick(QStringLiteral("Init"));
        // An agreed run shows two messages, the question and the completion notice. A refusal or a
        // cancelled question shows just one.
        EXPECT_EQ(dialogs.messages().size(), before + (c.answer == ui::vbOK ? 2 : 1));
        if (*c.message)
            EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ?"), {c.month}), c.linesAfter);
    }
}

TEST_P(PayrollMonths, AddingAMonthAsksForYearAndMonth)
{
    // The new month's GZDate is expected to be this day, whatever year and month are typed into
    // the dialog.
    vb::FixedClock clock(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    dlgWzdGZ &w = open(0);
    addThroughDialog(QStringLiteral("2024"), QStringLiteral("2"));
    const QVariant id = value(QStringLiteral("Select ID From GZ_GZZT Where ZTID = 1 And GZYear = 2024 And GZMonth = 2"));
    ASSERT_TRUE(id.isValid());
    const int row = rowOf(id.toLongLong());
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(*w.grdPage, row, "Name"), QStringLiteral("2024年2月"));
    // The days come from the calendar of the chosen month: 2024 is a leap year, so February has
    // 29.
    EXPECT_EQ(cell(*w.grdPage, row, "GZDays"), QStringLiteral("29"));
    EXPECT_EQ(cell(*w.grdPage, row, "GZDate"), QStringLiteral("2024-06-03"));
    // A new month gets a line for every member of the set, which is five here.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ?"), {id}), 5);

    // The same month again, a month 13, and a cancelled dialog add nothing.
    const int before = months();
    addThroughDialog(QStringLiteral("2024"), QStringLiteral("2"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("帐套 已经存在,请重新输入!"));
    addThroughDialog(QStringLiteral("2024"), QStringLiteral("13"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("月份只能是1到12！"));
    testkit::WhenModal<dlgInputDate>([](dlgInputDate *d) { d->cmdCancel_Click(); });
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    EXPECT_EQ(months(), before);
    // The two months from SetUp and the one successful February make three rows.
    EXPECT_EQ(dataRows(*w.grdPage), 3);
}

TEST_P(PayrollMonths, AFailedAddLeavesTheGridAndTheTablesAsTheyWere)
{
    // Only the line of employee 5 is refused, so the add fails while the month's lines are being
    // written. The unchanged counts below show that neither the month nor the lines of the other
    // employees are kept.
    refuse(QStringLiteral("GZ_GZDetail"), QStringLiteral("INSERT"), QStringLiteral("NEW.EmpID = 5"));
    dlgWzdGZ &w = open(0);
    const int linesBefore = lines();
    addThroughDialog(QStringLiteral("2024"), QStringLiteral("6"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("新建工资月份失败，没有保存任何数据：")));
    // The database's own error text has to reach the user; "refused" is what the trigger raises.
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("refused"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(months(), 2);
    EXPECT_EQ(lines(), linesBefore);
    EXPECT_EQ(dataRows(*w.grdPage), 2);
}

TEST_P(PayrollMonths, DeletingMonthsTakesTheirLinesAlong)
{
    // No is tried first, as Yes empties both tables. The 6 lines are two months of three lines,
    // and all of them must go with their months.
    const struct {
        int answer;
        int monthsAfter;
        int linesAfter;
    } cases[] = {{ui::vbNo, 2, 6}, {ui::vbYes, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        dlgWzdGZ &w = open(0);
        // Both rows are marked before the key is pressed, so a single question covers the two
        // months.
        w.grdPage->SetIsSelected(rowOf(20), true);
        w.grdPage->SetIsSelected(rowOf(21), true);
        dialogs.answerMessage(c.answer);
        w.tbrTop_ButtonClick(QStringLiteral("Delete"));
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("是否删除下列行？")));
        EXPECT_EQ(months(), c.monthsAfter);
        EXPECT_EQ(lines(), c.linesAfter);
        EXPECT_EQ(dataRows(*w.grdPage), c.monthsAfter);
        w.close();
        delete window.data();
    }
}

TEST_P(PayrollMonths, AddingAndDeletingNeedTheirRightsOn1308)
{
    deny(1308, 2); // the signed-in user's rights become the ones set here
    setUserPerm(1308, QStringLiteral("AXAXAAAAAA"));
    dlgWzdGZ &w = open(0);
    const QString refusal = QStringLiteral("用户") + gstrUserName
                            + QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                             "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");
    w.tbrTop_ButtonClick(QStringLiteral("Add")); // no dialog is waiting: none may open
    EXPECT_EQ(dialogs.lastMessage(), refusal);
    w.grdPage->SetIsSelected(rowOf(20), true);
    w.tbrTop_ButtonClick(QStringLiteral("Del"));
    EXPECT_EQ(dialogs.lastMessage(), refusal);
    // The count proves that the second key was refused as well: lastMessage would still hold the
    // same text from Add if deleting had shown nothing.
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(months(), 2);
    EXPECT_EQ(lines(), 6);
}

TEST_P(PayrollMonths, OnlyTheWorkingDaysCanBeEditedAndOnlyAsANumber)
{
    dlgWzdGZ &w = open(0);
    FlexGrid &g = *w.grdPage;
    const int row = rowOf(20);
    // Writes through the grid's model with the edit role, as a cell editor does, so the window's
    // checks run. Model rows leave out the heading rows, hence the subtraction, while the column
    // number is used as it is. A failed assertion in here ends only this helper, not the test.
    const auto type = [&](const char *key, const QString &text) {
        const int col = g.ColIndex(QString::fromLatin1(key));
        ASSERT_GT(col, 0) << key;
        g.SetRow(row);
        g.SetCol(col);
        g.Model().setData(g.Model().index(row - g.FixedRows(), col), text, Qt::EditRole);
    };
    const auto stored = [&] { return value(QStringLiteral("Select QQDays From GZ_GZZT Where ID = 20")); };
    type("QQDays", QStringLiteral("21.75"));
    // Compared in whole fen, 21.75 being 2175, so that the check does not hang on how the database
    // returns the number.
    EXPECT_EQ(mdlMoney::ToFen(stored()), 2175);
    type("QQDays", QStringLiteral("二十"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("全勤天数只能输入数字！"));
    EXPECT_EQ(mdlMoney::ToFen(stored()), 2175);
    // After the refusal the cell must show the stored value again and not the rejected text.
    EXPECT_EQ(cell(g, row, "QQDays"), QStringLiteral("21.75"));
    type("Name", QStringLiteral("改名"));
    EXPECT_EQ(cell(g, row, "Name"), QStringLiteral("2024年5月"));
    EXPECT_EQ(value(QStringLiteral("Select Name From GZ_GZZT Where ID = 20")).toString(), QStringLiteral("2024年5月"));
}

TEST_P(PayrollMonths, TheCurrentMonthShowsItsItemTotalsToTheFen)
{
    // A thousand lines of 0.10 add up to 99.9999999999986 as doubles.
    addMonth(22, 1, 2024, 6);
    // Builds the numbers 1 to 1000 inside the query, so one statement can insert all the lines.
    const QString numbers = QStringLiteral("(With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 1000) "
                                           "Select i From n) As s");
    // The IDs run from 1001 to 2000, clear of the lines made in SetUp. The totals to expect are
    // 1000 * 0.10 = 100.00, 1000 * 1000.01 = 1000010.00 and 1000 * 0.07 = 70.00.
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JJ, JBGZ, KK) Select 1000 + i, 22, i, 0.10, 1000.01, 0.07"
                        " From ") + numbers);
    // Month 20 has three lines, which gives 3 * 2.5 = 7.50 and 3 * 3000 = 9000.00.
    exec(QStringLiteral("Update GZ_GZDetail Set JJ = 2.5, JBGZ = 3000 Where ObjID = 20"));
    dlgWzdGZ &w = open(0);
    FlexGrid &g = *w.grdPage;
    // The lines of month 21 were added without amounts, so its case checks that empty values are
    // shown as 0.00. Moving from row to row also shows that the label follows the current month.
    const struct
    {
        qint64 month;
        const char *shown;
    } cases[] = {
        {22, "基本工资 1000010.00　奖金 100.00　补贴 0.00　应发工资 0.00　扣款 70.00　个人所得税 0.00　扣款合计 0.00　实发工资 0.00"},
        {20, "基本工资 9000.00　奖金 7.50　补贴 0.00　应发工资 0.00　扣款 0.00　个人所得税 0.00　扣款合计 0.00　实发工资 0.00"},
        {21, "基本工资 0.00　奖金 0.00　补贴 0.00　应发工资 0.00　扣款 0.00　个人所得税 0.00　扣款合计 0.00　实发工资 0.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        ASSERT_GT(rowOf(c.month), 0);
        g.SetRow(rowOf(c.month));
        // The day counts are no money and have no total.
        EXPECT_EQ(w.lblTotals->text(), QStringLiteral("本月合计：") + QString::fromUtf8(c.shown));
    }
    g.SetRow(rowOf(22));
    sayShot(w, "dlgWzdGZ-totals.png");
}

INSTANTIATE_ENGINES(PayrollMonths);

} // namespace
