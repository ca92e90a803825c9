// The multi-mode input dialog: ticked column lists in the tall layout, approval flows offered to
// the users they name, and the title-bar close.
#include "fields/sys_fields_fixture.h"

#include "fields/dlg_input.h"
#include "fields/dlg_input_db.h"
#include "core/mdl_reg.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using InputDialog = SysFieldsTest;

TEST_P(InputDialog, CheckFieldsTickWholeKeysInTheTallLayout)
{
    // Cod is the beginning of Code. A plain text search in Code|Name| would find it and tick it
    // too, so the keys have to be compared whole.
    for (const char *key : {"Cod", "Code", "Name", "Price"})
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption) VALUES (9101, 1, ?, ?)"),
                                    {QString::fromLatin1(key), QString::fromLatin1(key) + QStringLiteral("名")}));
    dlgInput dlg;
    dlg.SetGridType(9101);
    // The grid type is set before Init, because Init fills the list with the columns of that type.
    dlg.Init(15, QStringLiteral("Code|Name|"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("设置校验字段"));
    ASSERT_EQ(dlg.lstBox->count(), 4);
    QStringList ticked;
    for (int i = 0; i < dlg.lstBox->count(); ++i)
        if (dlg.lstBox->item(i)->checkState() == Qt::Checked)
            ticked << dlg.lstBox->item(i)->text();
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("Code|Code名"), QStringLiteral("Name|Name名")}));
    EXPECT_EQ(dlg.CheckedKeys(), QStringLiteral("Code|Name|"));
    EXPECT_EQ(dlg.cmdOK->y(), vb::TwipsToPixelsY(8000));
    EXPECT_EQ(dlg.cmdCancel->y(), vb::TwipsToPixelsY(8000));
    EXPECT_EQ(dlg.lstBox->y(), vb::TwipsToPixelsY(1000));
    // The list reaches from 1000 to 7800 twips, which leaves 200 above the buttons at 8000.
    EXPECT_EQ(dlg.lstBox->height(), vb::TwipsToPixelsY(6800));
    EXPECT_FALSE(dlg.lstBox->isHidden());
    EXPECT_TRUE(dlg.cmbField->isHidden());
}

TEST_P(InputDialog, FlowsGoToTheUsersTheyNameWhole)
{
    // Lily contains the letters Li but is another user, Wang,Li names the user as a whole entry,
    // [所有人] lets everyone in, and the fourth flow has a different DBID. So just flows 2 and 3 may
    // be offered.
    exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES"
                        " (1, '莉莉的流程', 5, 'Lily', 1), (2, '李的流程', 5, 'Wang,Li', 3), (3, '公共流程', 5, '[所有人]', 2),"
                        " (4, '别的单据', 6, 'Li', 1)"));
    gstrUserName = QStringLiteral("Li");
    dlgInput dlg;
    dlg.SetGridType(5);
    dlg.Init(21, QString());
    QStringList names;
    for (int i = 0; i < dlg.cmbEdit->count(); ++i)
        names << dlg.cmbEdit->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("公共流程"), QStringLiteral("李的流程")}));
    // The entries are not in ID order, as flow 3 comes before flow 2. The item data tells which
    // flow an entry is.
    EXPECT_EQ(dlg.cmbEdit->itemData(1).toInt(), 2);
    // Given the flows the workflow lets the user start, the dialog offers exactly those.
    dlgInput given;
    given.SetGridType(5);
    // The flows are handed over before Init. The table would also give 李的流程 for this user, so a
    // single entry proves that the given list is used instead.
    given.SetFlows({{3, QStringLiteral("公共流程")}});
    given.Init(21, QString());
    ASSERT_EQ(given.cmbEdit->count(), 1);
    EXPECT_EQ(given.cmbEdit->itemData(0).toInt(), 3);
    // Even a single flow is not selected for the user.
    EXPECT_EQ(given.cmbEdit->currentIndex(), -1);
}

TEST_P(InputDialog, BatchEditRemembersTheFieldPerGridKind)
{
    // RegLoadCmbField comes last because a remembered index can only be selected once the entries
    // are there.
    const auto open = [](int kind, dlgInput &dlg) {
        dlg.Init(3, QString::number(kind));
        for (const char *entry : {"Code|编码", "Name|名称", "Unit|单位", "Remark|备注", "Sex|性别"})
            dlg.cmbField->addItem(QString::fromUtf8(entry));
        dlg.RegLoadCmbField();
    };
    {
        // The inner scope destroys the first dialog, so the index 4 found later must come from the
        // stored setting. It is kept for grid kind 5 alone, and kind 6 still opens at 0.
        dlgInput dlg;
        open(5, dlg);
        EXPECT_EQ(dlg.cmbField->currentIndex(), 0);
        dlg.cmbField->setCurrentIndex(4);
        dlg.cmdOK_Click();
        EXPECT_EQ(dlg.mRet, 1);
    }
    dlgInput five;
    open(5, five);
    EXPECT_EQ(five.cmbField->currentIndex(), 4);
    EXPECT_EQ(five.cmbEdit->itemText(0), QStringLiteral("男")); // the chosen column's value list
    dlgInput six;
    open(6, six);
    EXPECT_EQ(six.cmbField->currentIndex(), 0);
}

TEST_P(InputDialog, OkAnswersOneAndTheCloseBoxTwo)
{
    dlgInput dlg;
    dlg.Init(13, QStringLiteral("12"));
    EXPECT_EQ(dlg.txtEdit->text(), QStringLiteral("12"));
    dlg.show();
    dlg.cmdOK_Click();
    EXPECT_EQ(dlg.mRet, 1);
    // Init runs again on the same dialog, so the 1 left by OK must give way to the 2 of the close
    // box.
    dlg.Init(13, QStringLiteral("12"));
    dlg.show();
    dlg.close();
    EXPECT_EQ(dlg.mRet, 2);
}

INSTANTIATE_ENGINES(InputDialog);

TEST(CodeNameDialog, AnEmptyNameIsRefusedBlanksComeBackEmpty)
{
    ui::ScriptedDialogs dialogs;
    dlgInputDB dlg;
    dlg.Init(QStringLiteral("分组维护"), QStringLiteral(" C1 "), QString());
    dlg.show();
    dlg.cmdOK_Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("名称不能为空!"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Modal, 2);
    // Blanks get past the check that refuses an empty name, and are trimmed afterwards, so the
    // accepted name is empty. The code " C1 " loses its blanks in the same way.
    dlg.txtName->setText(QStringLiteral("   "));
    dlg.cmdOK_Click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Modal, 1);
    EXPECT_EQ(dlg.mstrName, QString());
    EXPECT_EQ(dlg.mstrCode, QStringLiteral("C1"));

    dlg.Init(QStringLiteral("分组维护"), QStringLiteral("C2"), QStringLiteral("饮料"));
    dlg.show();
    dlg.close();
    EXPECT_EQ(dlg.Modal, 2);
    // Closed without OK, the members hold what the caller offered, not an earlier answer.
    EXPECT_EQ(dlg.mstrCode, QStringLiteral("C2"));
    EXPECT_EQ(dlg.mstrName, QStringLiteral("饮料"));
}

// The dialog opens again where it was closed.
TEST(CodeNameDialog, ComesBackWhereItWasClosed)
{
    QTemporaryDir dir;
    // The settings go to a file in the temporary directory, so the position saved here does not
    // mix with other settings.
    UserStore::SetPath(dir.filePath(QStringLiteral("registry.ini")));
    mdlReg::Reset();
    {
        dlgInputDB first;
        first.Init(QStringLiteral("创建项目库"), QStringLiteral("C1"), QStringLiteral("甲"));
        first.show();
        first.move(210, 140);
        // Cancel stores the position too. The first dialog is destroyed right after, so the second
        // can only get it from the store.
        first.cmdCancel_Click();
    }
    dlgInputDB again;
    again.Init(QStringLiteral("创建项目库"), QStringLiteral("C1"), QStringLiteral("甲"));
    again.show();
    EXPECT_EQ(again.pos(), QPoint(210, 140));
    again.cmdCancel_Click();
    mdlReg::Reset();
    UserStore::SetPath(QString());
}

} // namespace
