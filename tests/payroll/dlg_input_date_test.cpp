// The year and month dialog: what it proposes, what OK accepts and refuses, Cancel and the close box.

#include "payroll_fixture.h"

#include "payroll_windows/dlg_input_date.h"
#include "platform/sys/clock.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Opens the year and month dialog under a fixed clock, types into its two fields and calls the OK
// and Cancel handlers directly. The outcome is read from Modal, which is 1 after an accepted OK
// and 2 otherwise, and from the year and month, which are handed back as text. Refusals are
// recognised by the recorded message and by the dialog staying open.
class YearMonthDialog : public PayrollTest
{
};

TEST_P(YearMonthDialog, ProposesTodayAndReadsTheLeadingNumbers)
{
    vb::FixedClock clock(QDateTime(QDate(2025, 6, 9), QTime(9, 0)));
    // An empty year and a year of blanks get different messages, so the emptiness check does not
    // trim. Accepted input is cut down to its number: "2024abc" gives 2024 and " 2023 " gives
    // 2023.
    const struct {
        const char *year;
        const char *month;
        const char *message; // "" when OK closes the dialog
        const char *readYear;
        const char *readMonth;
    } cases[] = {
        {"", "5", "年份不能为空!", "", ""},
        {"2024", "", "月份不能为空!", "", ""},
        {"   ", "5", "年份不正确，请输入年份！", "", ""},
        {"2024", "13", "月份只能是1到12！", "", ""},
        {"2024", "0", "月份只能是1到12！", "", ""},
        {"2024abc", "3", "", "2024", "3"},
        {" 2023 ", "12", "", "2023", "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + '/' + c.month);
        dlgInputDate d;
        d.Init();
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("时间选择"));
        EXPECT_EQ(d.txtYear->text(), QStringLiteral("2025"));
        EXPECT_EQ(d.cmbPeriod->currentText(), QStringLiteral("6"));
        EXPECT_EQ(d.cmbPeriod->count(), 12);
        d.txtYear->setText(QString::fromUtf8(c.year));
        d.cmbPeriod->setCurrentText(QString::fromUtf8(c.month));
        // The message count is taken before OK, because an accepted input must add no message and
        // lastMessage could still hold one from an earlier case.
        const qsizetype asked = dialogs.shown().size();
        d.cmdOK_Click();
        if (*c.message) {
            EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Modal, 2);
        } else {
            EXPECT_EQ(dialogs.shown().size(), asked);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.Modal, 1);
            EXPECT_EQ(d.mlngYear, QString::fromUtf8(c.readYear));
            EXPECT_EQ(d.mlngMonth, QString::fromUtf8(c.readMonth));
        }
    }
}

TEST_P(YearMonthDialog, CancelAndTheCloseBoxLeaveModalAtTwo)
{
    vb::FixedClock clock(QDateTime(QDate(2025, 6, 9), QTime(9, 0)));
    for (const bool closeBox : {false, true}) {
        dlgInputDate d;
        // Starts from the value that means OK, so the 2 found at the end cannot be a leftover of
        // the initial state.
        d.Modal = 1;
        d.Init();
        d.SetCaption(QStringLiteral("新建工资月份"));
        d.show();
        sayShot(d, "dlgInputDate.png");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("新建工资月份"));
        d.UpDownYear_Change(1);
        EXPECT_EQ(d.txtYear->text(), QStringLiteral("2026"));
        if (closeBox)
            d.close();
        else
            d.cmdCancel_Click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Modal, 2);
        // The arrow moved the text to 2026, but without OK the edited year does not reach
        // mlngYear.
        EXPECT_EQ(d.mlngYear, QStringLiteral("2025"));
    }
}

INSTANTIATE_ENGINES(YearMonthDialog);

} // namespace
