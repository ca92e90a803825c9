// The backup-and-restore window on the open account set: the proposed file, the overwrite
// question, and restores that refuse bad files and leave the old set as it was.

#include "admin/dlg_back_restore.h"
#include "core/backup_restore.h"
#include "core/mdl_reg.h"
#include "settings_fixture.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using admintest::SettingsTest;

class BackRestoreTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        dlgBackRestore::SetProgramEnd([this] { ++ends; });
    }
    void TearDown() override
    {
        dlgBackRestore::SetProgramEnd({});
        SettingsTest::TearDown();
    }
    std::unique_ptr<dlgBackRestore> Open(int operation)
    {
        auto w = std::make_unique<dlgBackRestore>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->Init(gDbData.get(), operation);
        w->Load();
        return w;
    }
    // A row only this test writes, to tell the set's states apart.
    void Mark(const QString &name)
    {
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("UPDATE Sys_Info SET Cont = ? WHERE Code = 'Name'"), {name}))
            << gDbData->LastError().toStdString();
    }
    QString Marked()
    {
        gDbData->Open();
        return gDbData->Scalar(QStringLiteral("SELECT Cont FROM Sys_Info WHERE Code = 'Name'")).toString();
    }
    static QByteArray Digest(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The set's own name as the window lists it.
    QString SetName() const { return server() ? gDbData->DatabaseName : gDbData->Source; }

    int ends = 0; // how often the program ended
};

TEST_P(BackRestoreTest, FirstOpeningProposesTheDefaultFolderAndAName)
{
    auto w = Open(0);
    ASSERT_EQ(w->cmbFilePath->count(), 1);
    EXPECT_EQ(w->cmbFilePath->currentText(), gstrDftPathBackup);
    EXPECT_EQ(w->cmbDB->currentText(), SetName());
    const QString base = QFileInfo(SetName()).fileName();
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(base)
                                                                       + QStringLiteral("\\d{14}\\.bak")))
                    .match(w->txtFileName->text())
                    .hasMatch())
        << w->txtFileName->text().toStdString();
    EXPECT_FALSE(w->cmdBackup->isHidden());
    EXPECT_TRUE(w->cmdRestore->isHidden());
    // Only a server set is backed up on the server.
    EXPECT_EQ(w->lblNote->isHidden(), !server());

    // Another folder goes to the top of the list and is remembered with its place.
    const QString other = home.filePath(QStringLiteral("其他"));
    dialogs.answerFolder(other);
    w->cmbBrowFilePath_Click();
    EXPECT_EQ(w->cmbFilePath->currentText(), other);
    EXPECT_EQ(w->cmbFilePath->count(), 2);
    w->close();
    auto again = Open(0);
    EXPECT_EQ(again->cmbFilePath->count(), 2);
    EXPECT_EQ(again->cmbFilePath->currentText(), other);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("BackFilePathIndex")).toInt(), 0);
}

TEST_P(BackRestoreTest, BackupAsksBeforeReplacingAFile)
{
    Mark(QStringLiteral("备份时的单位"));
    auto w = Open(0);
    const QString target = QDir(gstrDftPathBackup).filePath(w->txtFileName->text());
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old backup");
    }
    dialogs.answerMessage(ui::vbNo);
    w->cmdBackup_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("文件[") + target + QStringLiteral("] 已经存在，确实要覆盖吗？")});
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old backup"));
    f.close();

    dialogs.answerMessage(ui::vbYes);
    w->cmdBackup_Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("数据库") + SetName() + QStringLiteral("备份成功！"));
    ASSERT_NE(Digest(target), QCryptographicHash::hash("old backup", QCryptographicHash::Sha256));

    // The backup is a whole account set: restored, it brings back what the set held.
    Mark(QStringLiteral("之后改过"));
    // Only the window's connection may hold the set while it is restored.
    acct.db().Close();
    auto restore = Open(1);
    restore->txtFileName->setText(target);
    restore->cmdRestore_Click();
    EXPECT_EQ(ends, 1) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("数据库") + SetName()
                                         + QStringLiteral("恢复成功！程序现在关闭，请重新启动系统使恢复的数据生效。"));
    EXPECT_EQ(Marked(), QStringLiteral("备份时的单位"));
}

TEST_P(BackRestoreTest, RestoreRefusesWhatIsNoBackup)
{
    Mark(QStringLiteral("原来的单位"));
    const QString garbage = home.filePath(QStringLiteral("garbage.bak"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString missing = home.filePath(QStringLiteral("missing.bak"));
    const QString setFile = server() ? QString() : gDbData->Source;
    auto w = Open(1);
    EXPECT_TRUE(w->cmdBackup->isHidden());
    EXPECT_TRUE(w->cmbFilePath->isHidden());
    EXPECT_EQ(w->txtFileName->text(), QString());
    struct Case {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("请选需要恢复的库！")},
        {missing, server() ? QStringLiteral("文件【") + missing + QStringLiteral("】不存在，请重新选择！")
                           : QStringLiteral("所选择的库不存在，请重新选择！")},
    };
    for (const Case &c : cases) {
        w->txtFileName->setText(c.file);
        w->cmdRestore_Click();
        EXPECT_EQ(dialogs.lastMessage(), c.message);
    }
    gDbData->Close();
    acct.db().Close();
    const QByteArray before = server() ? QByteArray() : Digest(setFile);
    const qsizetype shown = dialogs.shown().size();
    w->txtFileName->setText(garbage);
    w->cmdRestore_Click();
    EXPECT_EQ(dialogs.shown().size(), shown + 1);
    // The message says why the file was refused.
    EXPECT_TRUE(QRegularExpression(server() ? QStringLiteral("^导入数据库失败 失败原因\\[.+\\]$")
                                            : QStringLiteral("^数据库 不是一个有效的数据库！"),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(dialogs.lastMessage())
                    .hasMatch())
        << dialogs.lastMessage().toStdString();
    EXPECT_EQ(ends, 0);

    // The open window serves a backup command next: its controls follow at once.
    w->Init(gDbData.get(), 0);
    EXPECT_FALSE(w->cmdBackup->isHidden());
    EXPECT_TRUE(w->cmdRestore->isHidden());
    EXPECT_FALSE(w->cmbFilePath->isHidden());
    EXPECT_TRUE(w->txtFileName->text().endsWith(QStringLiteral(".bak")));
    if (!server())
        EXPECT_EQ(Digest(setFile), before);
    EXPECT_EQ(Marked(), QStringLiteral("原来的单位"));
}

INSTANTIATE_ENGINES(BackRestoreTest);

} // namespace
