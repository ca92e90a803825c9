// The payroll import settings window: sets, their months and wage items, marking all items and
// none, and OK and Cancel.

#include "payroll_fixture.h"

#include "payroll_windows/dlg_imp_set.h"

#include <QComboBox>
#include <QPointer>

namespace {

// Drives the payroll import settings window against a small database and checks what the combo
// boxes, the grid and the result fields show. The sets, months and items are written before the
// window is built and initialised, so that it finds them when it loads. Set 1 has two months, set
// 2 has one and set 3 has none, which gives the tests a refill, a single entry and an empty list.
// The tests call the window's handlers directly and then read its public fields.
class ImportSettings : public PayrollTest
{
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSet(1, QStringLiteral("工资一"));
        addSet(2, QStringLiteral("工资二"));
        addSet(3, QStringLiteral("工资三"));
        addMonth(11, 1, 2024, 1);
        addMonth(12, 1, 2024, 2);
        addMonth(21, 2, 2024, 3);
        // Only items with TypeF 0 are expected in the grid. SDS (-1) and KK (1) are there to be
        // left out, so set 1 shows JBGZ and JJ, and set 2 shows BT.
        const struct {
            int id, set;
            const char *code;
            int typeF;
        } items[] = {{1, 1, "JBGZ", 0}, {2, 1, "SDS", -1}, {3, 1, "JJ", 0}, {4, 2, "BT", 0}, {5, 2, "KK", 1}};
        for (const auto &i : items)
            exec(QStringLiteral("Insert Into GZ_ZTDetail (ID, ObjID, Code, Name, OrderNo, TypeF, IsUse) Values (?, ?, ?, ?, ?, ?, 0)"),
                 {i.id, i.set, QString::fromLatin1(i.code), QString::fromLatin1(i.code), i.id, i.typeF});
        window = new dlgImpSet;
        // OK and Cancel close the window, yet the tests read mRet and mlngGZZTID afterwards, so
        // closing must not delete it. TearDown does that instead.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->Init(8009);
        window->show();
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp returned early.
        if (window)
            delete window.data();
        PayrollTest::TearDown();
    }

    QStringList column(const char *key) const
    {
        QStringList cells;
        const FlexGrid &g = *window->grdPage;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            cells << cell(g, r, key);
        return cells;
    }
    static QStringList entries(const QComboBox &cmb)
    {
        QStringList texts;
        for (int i = 0; i < cmb.count(); ++i)
            texts << cmb.itemText(i);
        return texts;
    }

    QPointer<dlgImpSet> window;
};

TEST_P(ImportSettings, ASetBringsItsMonthsAndWageItems)
{
    dlgImpSet &w = *window;
    sayShot(w, "dlgImpSet.png");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("工资帐套导入设置"));
    EXPECT_EQ(entries(*w.cmbZT), QStringList({"工资一", "工资二", "工资三"}));
    EXPECT_EQ(entries(*w.cmbGZZT), QStringList({"2024年1月", "2024年2月"}));
    EXPECT_EQ(w.cmbGZZT->currentIndex(), 0);
    EXPECT_EQ(column("Code"), QStringList({"JBGZ", "JJ"}));
    // Moving to the second month first gives the later check its meaning: after the change of set
    // the index must be back at 0, not left at 1.
    w.cmbGZZT->setCurrentIndex(1);
    w.cmbZT->setCurrentIndex(1);
    EXPECT_EQ(entries(*w.cmbGZZT), QStringList({"2024年3月"}));
    EXPECT_EQ(w.cmbGZZT->currentIndex(), 0);
    EXPECT_EQ(column("Code"), QStringList({"BT"}));

    w.cmbZT->setCurrentIndex(0);
    w.CmdBars_Execute(2);
    EXPECT_EQ(column("IsUse"), QStringList({"True", "True"}));
    w.CmdBars_Execute(3);
    EXPECT_EQ(column("IsUse"), QStringList({"False", "False"}));
    // The marks are the opener's: nothing is stored.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_ZTDetail Where IsUse <> 0")), 0);
}

TEST_P(ImportSettings, OkNeedsAMonthAndHandsItBack)
{
    dlgImpSet &w = *window;
    w.cmbZT->setCurrentIndex(2); // a set without months
    w.tbrTop_ButtonClick(QStringLiteral("OK"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择要导入的工资帐套！"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mRet, 0);

    w.cmbZT->setCurrentIndex(0);
    // Index 1 is February, stored with ID 12, which is the value OK has to hand back.
    w.cmbGZZT->setCurrentIndex(1);
    w.tbrTop_ButtonClick(QStringLiteral("OK"));
    EXPECT_EQ(w.mRet, 1);
    EXPECT_EQ(w.mlngGZZTID, 12);
    EXPECT_FALSE(w.isVisible());

    w.show();
    w.tbrTop_ButtonClick(QStringLiteral("Cancel"));
    EXPECT_EQ(w.mRet, 2);
    EXPECT_FALSE(w.isVisible());
}

INSTANTIATE_ENGINES(ImportSettings);

} // namespace
