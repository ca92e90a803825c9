// The re-code options dialog: its first-use defaults, the ways out, and the options it remembers.

#include "records/list_ops/dlg_re_code.h"
#include "core/mdl_reg.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Each test scripts a dialog through Run, which returns the dialog's mRet once the script has
// closed it. Options pass from one dialog to the next through the settings of mdlReg, so a test
// checks storing either by building a second dialog or by reading the key with Stored. The
// fixture's ProgramFolder is built anew for each test, before any dialog exists.
class ReCodeTest : public ::testing::Test
{
protected:
    // Shows the dialog modally, lets `act` work on it, and returns its result.
    static int Run(dlgReCode &w, std::function<void(dlgReCode *)> act)
    {
        // Registered before exec, which blocks until the dialog ends; an `act` that leaves the
        // dialog open would keep Run from returning.
        testkit::WhenModal<dlgReCode>(std::move(act));
        w.exec();
        return w.mRet;
    }
    static QString Stored(const char *suffix)
    {
        // Prefix and suffix join without a separator: "optType" reads the key dlgReCodeoptType.
        return mdlReg::GetRegSetting(QStringLiteral("dlgReCode") + QString::fromLatin1(suffix)).toString();
    }

    testkit::ProgramFolder home;
};

TEST_F(ReCodeTest, FirstUseDefaultsAndTheCloseBoxStoresNothing)
{
    dlgReCode w;
    const int ret = Run(w, [](dlgReCode *d) {
        EXPECT_EQ(d->optType->checkedId(), 0);
        EXPECT_EQ(d->optRange->checkedId(), 0);
        EXPECT_EQ(d->optReCodeType->checkedId(), 0);
        EXPECT_EQ(d->txtPreCode->text(), QStringLiteral("A"));
        EXPECT_EQ(d->txtCodeLen->text(), QStringLiteral("6"));
        EXPECT_FALSE(d->chkAddTpye[0]->isChecked());
        EXPECT_TRUE(d->chkAddTpye[1]->isChecked());
        EXPECT_EQ(d->txtStartNo->text(), QStringLiteral("0"));
        for (QCheckBox *box : {d->chkStartNo, d->chkReCodeNull, d->chkReCodeGroup, d->chkRecodeAutoExport})
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        // Changes a value first, so a close that stored its fields would leave "GD" under PreCode
        // and fail the check below.
        d->txtPreCode->setText(QStringLiteral("GD"));
        d->close();
    });
    EXPECT_EQ(ret, 2);
    EXPECT_EQ(Stored("PreCode"), QString());
    EXPECT_EQ(Stored("optType"), QString());

    dlgReCode esc;
    EXPECT_EQ(Run(esc, [](dlgReCode *d) {
                  // Sent straight to the dialog, so the key does not depend on which control has
                  // the focus.
                  QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QCoreApplication::sendEvent(d, &key);
              }),
              2);
    dlgReCode cancelled;
    EXPECT_EQ(Run(cancelled, [](dlgReCode *d) { d->cmdCancel->click(); }), 2);
    EXPECT_EQ(Stored("optType"), QString());
}

TEST_F(ReCodeTest, AcceptedOptionsComeBack)
{
    dlgReCode w;
    const int ret = Run(w, [](dlgReCode *d) {
        d->optType->button(1)->click();
        d->optRange->button(1)->click();
        d->optReCodeType->button(2)->click();
        d->chkReCodeNull->click();
        d->chkAddTpye[0]->click();
        // A click toggles, so both boxes end up opposite to their defaults (off and on) and
        // restored values cannot be mistaken for defaults.
        d->chkAddTpye[1]->click();
        d->txtPreCode->setText(QStringLiteral("SP-"));
        d->txtCodeLen->setText(QStringLiteral("8"));
        d->chkReCodeGroup->click();
        d->chkRecodeAutoExport->click();
        d->chkStartNo->click();
        // The fraction must survive: mlngStartNo and the text shown by the next dialog both keep
        // 100.6.
        d->txtStartNo->setText(QStringLiteral("100.6"));
        d->cmdOk->click();
    });
    ASSERT_EQ(ret, 1);
    EXPECT_EQ(w.mlngType, 1);
    EXPECT_EQ(w.mlngRange, 1);
    EXPECT_EQ(w.mlngReCodeType, 2);
    EXPECT_EQ(w.mlngReCodeNull, 1);
    EXPECT_DOUBLE_EQ(w.mlngStartNo, 100.6);
    EXPECT_EQ(w.mlchkStartNo, 1);

    dlgReCode again;
    Run(again, [](dlgReCode *d) {
        EXPECT_EQ(d->optType->checkedId(), 1);
        EXPECT_EQ(d->optRange->checkedId(), 1);
        EXPECT_EQ(d->optReCodeType->checkedId(), 2);
        EXPECT_TRUE(d->chkReCodeNull->isChecked());
        EXPECT_TRUE(d->chkAddTpye[0]->isChecked());
        EXPECT_FALSE(d->chkAddTpye[1]->isChecked());
        EXPECT_EQ(d->txtPreCode->text(), QStringLiteral("SP-"));
        EXPECT_EQ(d->txtCodeLen->text(), QStringLiteral("8"));
        EXPECT_TRUE(d->chkReCodeGroup->isChecked());
        EXPECT_TRUE(d->chkRecodeAutoExport->isChecked());
        EXPECT_TRUE(d->chkStartNo->isChecked());
        EXPECT_EQ(d->txtStartNo->text(), QStringLiteral("100.6"));
        // The members hold the stored choice as soon as the dialog is up, before a button is
        // pressed.
        EXPECT_EQ(d->mlngType, 1);
        EXPECT_EQ(d->mlngReCodeNull, 1);
        d->cmdCancel->click();
    });
}

TEST_F(ReCodeTest, StoredValuesOutsideTheirGroupsSelectNothing)
{
    // 7 and 3 are numbers without a button of that id, while "abc" does not convert; the two kinds
    // of value end differently below.
    mdlReg::SaveRegSetting(QStringLiteral("dlgReCodeoptType"), QStringLiteral("7"));
    mdlReg::SaveRegSetting(QStringLiteral("dlgReCodeoptReCodeType"), QStringLiteral("3"));
    mdlReg::SaveRegSetting(QStringLiteral("dlgReCodeoptRange"), QStringLiteral("abc"));
    dlgReCode w;
    Run(w, [](dlgReCode *d) {
        EXPECT_EQ(d->optType->checkedId(), -1);
        EXPECT_EQ(d->optReCodeType->checkedId(), -1);
        // A value that is no number leaves the option as it was.
        EXPECT_EQ(d->optRange->checkedId(), 0);
        d->cmdCancel->click();
    });
}

} // namespace
