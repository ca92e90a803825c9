// The company information window: the seeded rows of a fresh set, edits that are stored or
// refused with a message, and the rows it never lets be edited.

#include "admin/dlg_sys_info.h"
#include "grid/grid_layouts.h"
#include "platform/grid/flexgrid.h"
#include "settings_fixture.h"

namespace {

using admintest::SettingsTest;

class SysInfoTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlGridEx::gcolGridDisp().clear();
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Sys_Info (ID, Code, Name, IsOrg, Cont) VALUES "
                                                    "(101, 'ZYLB', '专业类别', 0, '土建'), (102, ' rgnType ', '地区', 0, '华东')")));
    }
    void TearDown() override
    {
        mdlGridEx::gcolGridDisp().clear();
        SettingsTest::TearDown();
    }
    std::unique_ptr<dlgSysInfo> Open(int msgID = 0)
    {
        auto w = std::make_unique<dlgSysInfo>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (msgID)
            w->SetMsgID(msgID);
        EXPECT_TRUE(w->Load());
        return w;
    }
    int RowOf(const dlgSysInfo &w, const QString &code) const
    {
        const int col = w.grdPage->ColIndex(u"Code");
        for (int r = w.grdPage->FixedRows(); r < w.grdPage->Rows(); ++r) {
            if (w.grdPage->TextMatrix(r, col) == code)
                return r;
        }
        return -1;
    }
    // Types `text` into the cell as a user would, through the grid's edit events.
    void Enter(dlgSysInfo &w, const QString &code, const char *key, const QString &text)
    {
        const int row = RowOf(w, code);
        ASSERT_GT(row, 0) << code.toStdString();
        FlexGridModel &model = w.grdPage->Model();
        model.setData(model.index(row - w.grdPage->FixedRows(), w.grdPage->ColIndex(QString::fromLatin1(key))), text,
                      Qt::EditRole);
    }
    QString Stored(const QString &code, const char *column = "Cont")
    {
        return gDbData
            ->Scalar(QStringLiteral("SELECT %1 FROM Sys_Info WHERE Code = ?").arg(QString::fromLatin1(column)), {code})
            .toString();
    }
    QString Cell(const dlgSysInfo &w, const QString &code, const char *key = "Cont") const
    {
        return w.grdPage->TextMatrix(RowOf(w, code), w.grdPage->ColIndex(QString::fromLatin1(key)));
    }
};

TEST_P(SysInfoTest, AFreshSetHasTheCompanyRows)
{
    auto w = Open();
    for (const char *code : {"Name", "Address", "Tel", "Fax", "Bank", "BankAccount", "TaxNo"}) {
        EXPECT_GT(RowOf(*w, QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(Cell(*w, QString::fromLatin1(code)), QString());
    }
    EXPECT_EQ(Cell(*w, QStringLiteral("Name"), "Name"), QStringLiteral("单位名称"));
    // The English codes are the print templates' names, shown after the name and the value.
    const int codeCol = w->grdPage->ColIndex(u"Code");
    EXPECT_EQ(w->grdPage->TextMatrix(0, codeCol), QStringLiteral("打印代码"));
    EXPECT_GT(codeCol, w->grdPage->ColIndex(u"Cont"));
    EXPECT_GT(w->grdPage->ColIndex(u"Cont"), w->grdPage->ColIndex(u"Name"));
    // The value of a region row is not shown, nor can it be edited blind.
    EXPECT_EQ(Cell(*w, QStringLiteral(" rgnType ")), QString());
    EXPECT_EQ(Cell(*w, QStringLiteral("ZYLB")), QStringLiteral("土建"));
}

TEST_P(SysInfoTest, EditsAreStoredOrRefused)
{
    auto w = Open(1294);
    Enter(*w, QStringLiteral("Tel"), "Cont", QStringLiteral("0571-8888 '6'"));
    EXPECT_EQ(Stored(QStringLiteral("Tel")), QStringLiteral("0571-8888 '6'"));
    EXPECT_EQ(Cell(*w, QStringLiteral("Tel")), QStringLiteral("0571-8888 '6'"));
    Enter(*w, QStringLiteral("Fax"), "Name", QStringLiteral("传真号码"));
    EXPECT_EQ(Stored(QStringLiteral("Fax"), "Name"), QStringLiteral("传真号码"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();

    // A code another row has (in any letter case) is refused with a message; the cell keeps
    // what is stored.
    Enter(*w, QStringLiteral("Fax"), "Code", QStringLiteral("tel"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("已经存在"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(Stored(QStringLiteral("Fax"), "Code"), QStringLiteral("Fax"));
    EXPECT_GT(RowOf(*w, QStringLiteral("Fax")), 0);

    // Locked cells: the system flag, the value of ZYLB, the hidden region value.
    Enter(*w, QStringLiteral("ZYLB"), "Cont", QStringLiteral("安装"));
    Enter(*w, QStringLiteral(" rgnType "), "Cont", QStringLiteral("华南"));
    Enter(*w, QStringLiteral("Tel"), "IsOrg", QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("ZYLB")), QStringLiteral("土建"));
    EXPECT_EQ(Stored(QStringLiteral(" rgnType ")), QStringLiteral("华东"));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT IsOrg FROM Sys_Info WHERE Code = 'Tel'")).toInt(), 1);

    // Opened again, the window shows what was stored.
    auto again = Open(1294);
    EXPECT_EQ(Cell(*again, QStringLiteral("Tel")), QStringLiteral("0571-8888 '6'"));
    EXPECT_EQ(Cell(*again, QStringLiteral("Fax"), "Name"), QStringLiteral("传真号码"));
}

TEST_P(SysInfoTest, AddingAndDeletingValues)
{
    auto w = Open(1294);
    dialogs.answerInput(QStringLiteral("QQ"));
    w->tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_GT(RowOf(*w, QStringLiteral("QQ")), 0);
    EXPECT_EQ(Stored(QStringLiteral("QQ"), "Name"), QStringLiteral("QQ"));
    dialogs.answerInput(QStringLiteral("qq"));
    w->tbrTop_ButtonClick(QStringLiteral("Add"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("编码[qq]已经存在！"));

    // The system's own rows stay; others go after the question.
    w->grdPage->SetRow(RowOf(*w, QStringLiteral("Tel")));
    dialogs.answerMessage(ui::vbYes);
    w->tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("不能删除系统初始化数据！"));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Sys_Info WHERE Code = 'Tel'")).toInt(), 1);
    w->grdPage->SetRow(RowOf(*w, QStringLiteral("QQ")));
    dialogs.answerMessage(ui::vbNo);
    w->tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_GT(RowOf(*w, QStringLiteral("QQ")), 0);
    dialogs.answerMessage(ui::vbYes);
    w->tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(RowOf(*w, QStringLiteral("QQ")), -1);
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Sys_Info WHERE Code = 'QQ'")).toInt(), 0);
}

TEST_P(SysInfoTest, RightsDecideWhoSeesAndWhoEdits)
{
    {
        Deny(1249);
        dlgSysInfo w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_FALSE(w.Load());
        EXPECT_EQ(dialogs.lastMessage(), admintest::kAdminOnly);
    }
    gdicUserPerm.Clear();
    clsPerm perm;
    perm.UserID = glngPermUserID;
    perm.MsgID = 1294;
    perm.PermString = QStringLiteral("AABAAAAAA"); // no editing
    gdicUserPerm.Add(perm.Key(), perm);
    auto w = Open(1294);
    EXPECT_EQ(w->grdPage->Editable(), flex::EditNone);
    // Opened without a command (1191), the edit right of 1294 does not count.
    auto plain = Open();
    EXPECT_NE(plain->grdPage->Editable(), flex::EditNone);
}

INSTANTIATE_ENGINES(SysInfoTest);

} // namespace
