// Printing a record from the record dialog on both engines: a customer previewed and printed to
// PDF through the shipped template, the missing template, the project settlement test, the
// parameters and the row sets handed to the report.

#include "records/records_fixture.h"

#include "core/globals.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "printing/frm_preview.h"
#include "records/rules/record_print.h"
#include "testkit/pdf_text.h"
#include "testkit/report_templates.h"
#include "testkit/when_modal.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace {

class RecordPrint : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedRpt = gstrDftPathRpt;
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
        ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
        pdf = home.filePath(QStringLiteral("record.pdf"));
        gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
        exec(QStringLiteral("UPDATE Sys_Info SET Cont = '某某商行' WHERE Code = 'Name'"));
    }
    void TearDown() override
    {
        gPrint().SetSource(nullptr);
        gstrDftPathRpt = savedRpt;
        RecordTest::TearDown();
    }
    // A record of T_Prn (state WGState) and its two detail rows in T_PrnD, keyed by PID.
    void projectTables()
    {
        exec(QStringLiteral("CREATE TABLE T_Prn (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "WGState VARCHAR(20))"));
        exec(QStringLiteral("CREATE TABLE T_PrnD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, Item VARCHAR(50))"));
        exec(QStringLiteral("INSERT INTO T_Prn (ID, Code, Name, WGState) VALUES (1, 'P1', '一号工程', '完工'), "
                            "(2, 'P2', '二号工程', '在建')"));
        exec(QStringLiteral("INSERT INTO T_PrnD (ID, PID, Item) VALUES (1, 1, '甲'), (2, 1, '乙'), (3, 2, '丙')"));
    }
    std::unique_ptr<Recordset> row(qint64 id)
    {
        auto rs = data().OpenRecordset(QStringLiteral("SELECT * FROM T_Prn WHERE ID = ?"), {id});
        EXPECT_TRUE(rs);
        return rs;
    }

    QString pdf;
    QString savedRpt;
};

TEST_P(RecordPrint, ACustomerPrintsThroughItsTemplateWithTheCompanyName)
{
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    EXPECT_EQ(d->cmbFile->currentText(), QStringLiteral("客户资料.tab"));
    EXPECT_EQ(d->RptFilePath(), QDir(gstrDftPathRpt).filePath(QStringLiteral("资料/客户资料.tab")));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("华东商贸"));
    d->SetFieldText(QStringLiteral("Phone"), QStringLiteral("0571-8800"));
    bool previewed = false;
    testkit::WhenModal<frmPreview>([&previewed](frmPreview *p) {
        if (!p->Loaded())
            p->Form_Load();
        previewed = p->CurrentTab() == 0;
        p->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
        p->reject();
    });
    d->tbrTop_ButtonClick(QStringLiteral("Print"));
    EXPECT_TRUE(previewed);
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 1);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << dialogs.messages().join(u'\n').toStdString();
    const QString text = testkit::PdfText(pdf);
    for (const QString &s : {QStringLiteral("某某商行"), QStringLiteral("客户资料"), QStringLiteral("华东商贸"),
                             QStringLiteral("KH0001"), QStringLiteral("0571-8800"), QStringLiteral("客户名称"),
                             QStringLiteral("批发客户")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    // Direct printing prints without a preview.
    QFile::remove(pdf);
    d->tbrTop_ButtonMenuClick(QStringLiteral("PrintDirect"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(testkit::PdfText(pdf).contains(QStringLiteral("华东商贸")));

    // The designer opens the same template on its design tab.
    bool designed = false;
    testkit::WhenModal<frmPreview>([&designed](frmPreview *p) {
        if (!p->Loaded())
            p->Form_Load();
        designed = p->CurrentTab() == 1 && p->FileName().endsWith(QStringLiteral("资料/客户资料.tab"));
        p->reject();
    });
    d->tbrTop_ButtonMenuClick(QStringLiteral("PrintSet"));
    EXPECT_TRUE(designed);
}

TEST_P(RecordPrint, AMissingTemplateOrTheRightStopsThePrint)
{
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("华东商贸"));
    ASSERT_TRUE(d->ProcSave(false));
    // Whatever the chosen name's extension, the ".tab" of its base name is opened.
    d->cmbFile->setEditable(true);
    d->cmbFile->setEditText(QStringLiteral("别的样式.rpt"));
    const QString path = QDir(gstrDftPathRpt).filePath(QStringLiteral("资料/别的样式.tab"));
    EXPECT_EQ(d->RptFilePath(), path);
    d->tbrTop_ButtonMenuClick(QStringLiteral("PrintDirect"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // Without the print right nothing is printed.
    d->cmbFile->setEditText(QStringLiteral("客户资料.tab"));
    sys(QStringLiteral("UPDATE DBTblList SET MsgID = 4430 WHERE ID = 2601"));
    auto denied = open(3, 2601, QStringLiteral("Pub_Customer"), d->RecordID());
    perm(4430, QStringLiteral("AAAAAA-"));
    denied->tbrTop_ButtonMenuClick(QStringLiteral("PrintDirect"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("权限"))) << dialogs.lastMessage().toStdString();
}

// Template design needs the print right and, as in the bill window, the administrator: a user
// who may only print is refused instead of getting a preview.
TEST_P(RecordPrint, TemplateDesignIsTheAdministrators)
{
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    int previews = 0;
    testkit::WhenModal<frmPreview>([&previews](frmPreview *p) {
        ++previews;
        p->reject();
    });
    perm(1073, QStringLiteral("-AAAAAAAAA"));
    d->tbrTop_ButtonMenuClick(QStringLiteral("PrintSet"));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialogs.lastMessage(), mdlSystem::PermRefusalText());
    // Printing itself stays open to that user.
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("华东商贸"));
    d->tbrTop_ButtonMenuClick(QStringLiteral("PrintDirect"));
    EXPECT_TRUE(QFileInfo::exists(pdf)) << dialogs.lastMessage().toStdString();
}

// Every record type the lists open offers a template, and every template row names a file that
// ships in its type's sub-folder.
TEST_P(RecordPrint, EverySeededRecordTypeHasItsTemplate)
{
    for (const int type : {2601, 2602, 2603, 2607, 3001, 3002, 3008, 5010})
        EXPECT_GT(gDbSys->Scalar(QStringLiteral("SELECT count(*) FROM DBTblDftRpt WHERE ObjID = ?"), {type}).toInt(), 0)
            << type;
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT R.FileName, L.ParentPath FROM DBTblDftRpt R "
                                                   "INNER JOIN DBTblList L ON L.ID = R.ObjID"));
    ASSERT_TRUE(rs);
    ASSERT_GT(rs->RecordCount(), 0);
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const QString path = mdlRecords::RecordTemplatePath(gstrDftPathRpt, rs->Text(QStringLiteral("ParentPath")),
                                                            rs->Text(QStringLiteral("FileName")));
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    // The scrapping form of an asset opens on its template.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name) VALUES (1, 'E1', '车床')"));
    auto d = open(3, 5010, QStringLiteral("EquipMent"), 1);
    EXPECT_EQ(d->cmbFile->currentText(), QStringLiteral("资产清理.tab"));
    EXPECT_TRUE(QFileInfo::exists(d->RptFilePath())) << d->RptFilePath().toStdString();
}

TEST_P(RecordPrint, OnlyAFinishedProjectPrintsItsSettlement)
{
    projectTables();
    const QString refusal =
        QStringLiteral("项目信息还有未完善的部分，具体请查看该项目属性页对应项目结算信息,建议先做完该项目的项目审核工作再打印!");
    struct Case {
        const char *file;
        int viewType;
        qint64 id;
        bool refused;
    } const cases[] = {
        {"工程项目财务结算单.tab", 0, 1, false}, {"工程项目财务结算单.tab", 0, 2, true},
        {"工程项目财务结算单.xls", 0, 2, true},   {"工程项目财务结算单.tab", 1, 2, false},
        {"项目资料.tab", 0, 2, false},           {"工程项目财务结算单.tab", 0, 99, true},
    };
    for (const Case &c : cases) {
        auto rs = row(c.id);
        EXPECT_EQ(mdlRecords::SettlementRefusal(QString::fromUtf8(c.file), c.viewType, rs.get()),
                  c.refused ? refusal : QString())
            << c.file << " " << c.viewType << " " << c.id;
    }
}

TEST_P(RecordPrint, ParametersHoldTheCompanyDataAndTheParentRecord)
{
    projectTables();
    exec(QStringLiteral("UPDATE Sys_Info SET Cont = '杭州' WHERE Code = 'Address'"));
    mdlRecords::RecordPrintSource src;
    src.GridTypeC = 0;
    auto parent = data().OpenRecordset(QStringLiteral("SELECT ID, Name AS Name, WGState, Code AS Secret FROM T_Prn WHERE ID = 1"));
    ASSERT_TRUE(parent);
    vb::OrderedDict<QString> parms;
    QStringList repeated;
    QString error;
    ASSERT_TRUE(mdlRecords::RecordPrintParms(data(), parms, src, parent.get(), {}, repeated, error)) << error.toStdString();
    const int companyRows = value(QStringLiteral("SELECT count(*) FROM Sys_Info")).toInt();
    EXPECT_EQ(parms.Count(), companyRows);
    EXPECT_EQ(parms.value(QStringLiteral("l_name")), QStringLiteral("某某商行"));
    EXPECT_EQ(parms.value(QStringLiteral("l_address")), QStringLiteral("杭州"));
    EXPECT_TRUE(parms.Exists(QStringLiteral("l_bankaccount")));
    EXPECT_TRUE(repeated.isEmpty());

    // With detail rows the parent's columns join them; "Name" meets the company's name again:
    // the first value stays and the key is reported once. Masked columns stay out.
    src.GridTypeC = 99001;
    ASSERT_TRUE(mdlRecords::RecordPrintParms(data(), parms, src, parent.get(), {QStringLiteral("secret")}, repeated, error));
    EXPECT_EQ(parms.value(QStringLiteral("l_name")), QStringLiteral("某某商行"));
    EXPECT_EQ(parms.value(QStringLiteral("l_wgstate")), QStringLiteral("完工"));
    EXPECT_EQ(parms.value(QStringLiteral("l_id")), QStringLiteral("1"));
    EXPECT_FALSE(parms.Exists(QStringLiteral("l_secret")));
    EXPECT_EQ(repeated, QStringList{QStringLiteral("l_name")});
    EXPECT_EQ(parms.Count(), companyRows + 2);
}

TEST_P(RecordPrint, TheReportGetsTheRecordOrItsDetailRows)
{
    projectTables();
    mdlRecords::RecordPrintSource src;
    src.TableName = QStringLiteral("T_Prn");
    src.ID = 1;
    // No detail grid, no view, no approval: the record's own row set serves as both.
    auto own = mdlRecords::RecordPrintRows(data(), src);
    EXPECT_FALSE(own.Master);
    EXPECT_FALSE(own.Detail);

    // With detail rows: the rows of the record by its key column.
    src.GridTypeC = 99001;
    src.TableSubView = QStringLiteral("T_PrnD");
    auto withRows = mdlRecords::RecordPrintRows(data(), src);
    EXPECT_FALSE(withRows.Master);
    ASSERT_TRUE(withRows.Detail);
    EXPECT_EQ(withRows.Detail->RecordCount(), 2);

    // A record type without a view is read with its group's code and name; a group table that is
    // no plain name leaves the record's own row set.
    exec(QStringLiteral("INSERT INTO Pub_Vender (ID, GroupID, Code, Name) VALUES (7, 2, 'GYS7', '甲厂')"));
    mdlRecords::RecordPrintSource vendor;
    vendor.TableName = QStringLiteral("Pub_Vender");
    vendor.TableGroup = QStringLiteral("Pub_VenGroup");
    vendor.TGField = QStringLiteral("GroupID");
    vendor.ID = 7;
    auto grouped = mdlRecords::RecordPrintRows(data(), vendor);
    ASSERT_TRUE(grouped.Master);
    ASSERT_EQ(grouped.Master->RecordCount(), 1);
    grouped.Master->MoveFirst();
    EXPECT_EQ(grouped.Master->Text(QStringLiteral("GroupName")), QStringLiteral("生产厂家"));
    EXPECT_EQ(grouped.Master->Text(QStringLiteral("Name")), QStringLiteral("甲厂"));
    EXPECT_FALSE(grouped.Detail);
    vendor.TableGroup = QStringLiteral("Pub_VenGroup G, Pub_Vender");
    EXPECT_FALSE(mdlRecords::RecordPrintRows(data(), vendor).Master);

    // A detail name that is no plain name is never placed in the statement.
    src.TableSubView = QStringLiteral("T_PrnD; DELETE FROM T_Prn");
    EXPECT_FALSE(mdlRecords::RecordPrintRows(data(), src).Detail);
    EXPECT_EQ(count(QStringLiteral("T_Prn")), 2);
}

INSTANTIATE_ENGINES(RecordPrint);

} // namespace
