// The list window's import and export commands on an account set of each engine: the wizard's
// database-file export of the list's tables, appending them again from that file (with and
// without the group table), a file that is no database, and the import dialog opened for the
// list, whose new records appear in the list's grid.

#include "io_fixture.h"

#include "export/dlg_export.h"
#include "import/dlg_imp_data.h"
#include "import/import_entry.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_script.h"
#include "testkit/when_modal.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <memory>

namespace {

class ListImportExport : public IoTest
{
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterImportExport();
        exec(QStringLiteral("INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (105, 0, '01', '华东', 1)"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (3, 105, '00123', '甲'), (4, 105, 'B', '乙')"));
        list = std::make_unique<dlgCustomer>();
        list->Init(2, nullptr);
        list->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        list.reset();
        IoTest::TearDown();
    }
    int count(const QString &table) { return data().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    std::unique_ptr<dlgCustomer> list;
};

TEST_P(ListImportExport, TheListsTablesTravelThroughADatabaseFile)
{
    testkit::WhenModal<dlgExport>([](dlgExport *w) {
        w->lstType->setCurrentRow(1);
        w->txtFileName->setText(QStringLiteral("客户"));
        w->cmdOK_Click();
    });
    dialogs.answerMessage(ui::vbNo);
    list->WinCmdMsg(1075);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的目录? 单击是打开相应的文件夹目录！"));
    const QString file = out(QStringLiteral("客户.mdb"));
    ASSERT_TRUE(QFile::exists(file));

    // "导入数据" appends the main table under new IDs; the file keeps its own.
    dialogs.answerFile(file);
    list->tbrTop_ButtonMenuClick(QStringLiteral("ImpTable"));
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 4);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT MAX(ID) FROM Pub_Customer")).toInt(), 6);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Code FROM Pub_Customer WHERE ID = 5")).toString(), QStringLiteral("00123"));
    EXPECT_EQ(count(QStringLiteral("Pub_CusGroup")), 1 + data().Scalar(QStringLiteral("SELECT COUNT(*) FROM Pub_CusGroup WHERE ID <> 105")).toInt());

    // "导入主表信息" asks first; Cancel copies nothing.
    dialogs.answerFile(file);
    dialogs.answerMessage(ui::vbCancel);
    list->tbrTop_ButtonMenuClick(QStringLiteral("ImpGroup"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("此次导入操作将删除现有的左边分组信息和主表信息")));
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 4);
    const int groups = count(QStringLiteral("Pub_CusGroup"));
    dialogs.answerFile(file);
    dialogs.answerMessage(ui::vbOK);
    list->tbrTop_ButtonMenuClick(QStringLiteral("ImpGroup"));
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 6);
    EXPECT_EQ(count(QStringLiteral("Pub_CusGroup")), 2 * groups);

    // A file that is not a database.
    QFile text(out(QStringLiteral("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    dialogs.answerFile(text.fileName());
    list->tbrTop_ButtonMenuClick(QStringLiteral("ImpTable"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("不是有效的mdb文件，无法导入！"));
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 6);
}

TEST_P(ListImportExport, TheImportCommandOpensTheDialogForTheList)
{
    list->WinCmdMsg(1076);
    dlgImpData *d = mdlIO::OpenImportDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("导入记录[") + list->windowTitle() + QStringLiteral("]"));
    EXPECT_EQ(d->mstrTable, QStringLiteral("Pub_Customer"));
    const int before = list->grdPage->Rows();

    QFile csv(out(QStringLiteral("new.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("编码,名称\r\nN1,新客户\r\n");
    csv.close();
    d->optDbType[2]->setChecked(true);
    d->txtFile->setText(csv.fileName());
    d->LoadImpFile(0);
    d->SetMapping(1, QStringLiteral("编码"));
    d->SetMapping(2, QStringLiteral("名称"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1记录！对于重复记录系统会自动加上后缀字母"));
    ASSERT_EQ(list->grdPage->Rows(), before + 1);
    EXPECT_EQ(list->grdPage->TextMatrix(before, list->grdPage->ColIndex(u"Name")), QStringLiteral("新客户"));

    // The same dialog serves the next import command; "隐藏" only hides it.
    d->tbrTop_ButtonClick(QStringLiteral("Cancel"));
    EXPECT_FALSE(d->isVisible());
    list->WinCmdMsg(1076);
    EXPECT_EQ(mdlIO::OpenImportDialog(), d);
    EXPECT_TRUE(d->isVisible());
    d->tbrTop_ButtonClick(QStringLiteral("Exit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdlIO::OpenImportDialog(), nullptr);
}

INSTANTIATE_ENGINES(ListImportExport);

} // namespace
