// The core's start-up steps: "SysInfo.ini", the system database and its upgrades, the edition row.
#include "core/backup_restore.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "core/sys_init.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

namespace {

// A program folder with Data/ and Log/ and a system database copied from the template.
class ProgramFolder : public testkit::ProgramFolder
{
public:
    // The program folder is a sub-folder, so that its parent ("Data" for RunInfo 1) is scratch too.
    explicit ProgramFolder(const QString &sysInfo = QStringLiteral("[SysInfo]\r\nRunInfo=0\r\n"))
        : testkit::ProgramFolder(QStringLiteral("prog"))
        , home(path())
    {
        QDir().mkpath(home + QStringLiteral("/Log"));
        copyTemplates({"qxcfg.sys"});
        // Only a null text means no file; an empty text that is not null would still write an
        // empty SysInfo.ini.
        if (!sysInfo.isNull())
            write(QStringLiteral("SysInfo.ini"), sysInfo);
        // This global keeps its value from test to test. With 0 the Data folder lies inside the
        // program folder, which the tests that call InitDbSys without InitIniInfo depend on.
        glngRunInfo = 0;
    }
    ~ProgramFolder()
    {
        // The databases are globals with files in this folder. This body runs before the base
        // destructor, so they are closed before the folder is cleaned up.
        gDbSys.reset();
        gDbLan.reset();
    }
    const QString home;
};

// A failed open is reported but does not end the function, so the caller can get a DbTool that is
// not open, though never null.
std::unique_ptr<DbTool> openFile(const QString &path)
{
    auto db = std::make_unique<DbTool>();
    db->Source = path;
    EXPECT_TRUE(db->Open()) << db->LastError().toStdString();
    return db;
}

TEST(StartupIni, MissingSysInfoWarnsCreatesFileAndTakesDefaults)
{
    ProgramFolder folder(QString{}); // no SysInfo.ini
    ui::ScriptedDialogs dialogs;
    mdlSystem::InitIniInfo();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统文件 SysInfo.ini 丢失,程序将不能正常运行!"));
    const QString made = QDir(folder.home).filePath(QStringLiteral("SysInfo.ini"));
    EXPECT_TRUE(QFile::exists(made));
    // Readable by its owner only, before anything is written into it.
    EXPECT_EQ(QFile::permissions(made) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The fixture sets this to 0, so the 1 can only be the default that InitIniInfo takes.
    EXPECT_EQ(glngRunInfo, 1);
    // RunInfo 1: "Data" lies under the parent of the program folder.
    EXPECT_EQ(QDir::cleanPath(mdlSystem::DataFolder()),
              QDir::cleanPath(QDir(folder.home).filePath(QStringLiteral("../Data"))));
}

TEST(StartupIni, EmptyValuesReadAsDefaultsAndLanguageCaptions)
{
    // An empty RunInfo reads as 1, just like a missing one. LanMul alone does not change the
    // caption: without LanKind it stays Chinese, and with LanKind=1 it turns to "Audit".
    const struct {
        const char *ini;
        int runInfo;
        const char *audit;
    } cases[] = {
        {"[SysInfo]\r\nRunInfo=\r\n", 1, "审核"},
        {"[SysInfo]\r\nRunInfo=0\r\nLanMul=1\r\nLanKind=1\r\n", 0, "Audit"},
        {"[SysInfo]\r\nRunInfo=2\r\nLanMul=1\r\n", 2, "审核"},
    };
    for (const auto &c : cases) {
        ProgramFolder folder(QString::fromUtf8(c.ini));
        ui::ScriptedDialogs dialogs;
        // The second case changes this global to "Audit", so it has to be put back or the third
        // case would fail.
        gstrAuditCaption = QStringLiteral("审核");
        mdlSystem::InitIniInfo();
        EXPECT_EQ(glngRunInfo, c.runInfo) << c.ini;
        EXPECT_EQ(gstrAuditCaption, QString::fromUtf8(c.audit)) << c.ini;
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST(StartupIni, FirstRunSetupCountsRunsAndEnds)
{
    // Zero keeps the test from sitting through a wait before the program end. The value is not set
    // back here.
    mdlSystem::gFirstRunWaitMs = 0;
    ProgramFolder folder(QStringLiteral("[SysInfo]\r\nRunInfo=0\r\nFirstRun=1\r\n"));
    {
        ui::ScriptedDialogs dialogs;
        EXPECT_THROW(mdlSystem::InitIniInfo(), ProgramEnd);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到您这是第一次运行系统，将做一些初始化的操作，请稍后重新启动程序！"));
        // FirstRun is cleared before the program ends, so the next start is a normal one, while
        // RegTimes keeps count of the setups.
        EXPECT_EQ(gIniFile().ReadString(QStringLiteral("SysInfo"), QStringLiteral("FirstRun")), QStringLiteral("0"));
        EXPECT_EQ(gIniFile().ReadString(QStringLiteral("SysInfo"), QStringLiteral("RegTimes")), QStringLiteral("1"));
    }
    // Asking for the setup again leads to the second form of the message, which names the
    // operating system, and raises RegTimes from 1 to 2.
    gIniFile().WriteString(QStringLiteral("SysInfo"), QStringLiteral("FirstRun"), QStringLiteral("1"));
    {
        ui::ScriptedDialogs dialogs;
        EXPECT_THROW(mdlSystem::InitIniInfo(), ProgramEnd);
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("系统检测到您的操作系统是[")));
        EXPECT_EQ(gIniFile().ReadString(QStringLiteral("SysInfo"), QStringLiteral("RegTimes")), QStringLiteral("2"));
    }
}

TEST(StartupIni, ServerPasswordIsUnscrambledAndBadTypeIsAnError)
{
    ProgramFolder folder(QStringLiteral("[SysInfo]\r\nRunInfo=0\r\n[DBSet]\r\nDBType=abc\r\n"));
    ui::ScriptedDialogs dialogs;
    mdlSystem::InitIniInfo();
    // A DBType that is no number leaves InitDBSetting as a VbError. InitSysInfo is the one that
    // turns it into a message and a program end, as a later test shows.
    EXPECT_THROW(mdlSystem::InitDBSetting(), VbError);
    // The file is replaced without another InitIniInfo, so InitDBSetting has to read the new
    // contents itself. An empty DBPwd stays an empty password, and the missing entries take their
    // defaults.
    folder.write(QStringLiteral("SysInfo.ini"), QStringLiteral("[SysInfo]\r\nRunInfo=0\r\n[DBSet]\r\nDBPwd=\r\n"));
    mdlSystem::InitDBSetting();
    EXPECT_EQ(gstrDBPwd, QString());
    EXPECT_EQ(gstrDBSource, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(gstrDBUser, QStringLiteral("sa"));
    EXPECT_EQ(gstrDBProj, QStringLiteral("virel_mgr"));
}

TEST(StartupSysDb, FreshDatabaseNeedsNoUpgrade)
{
    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    mdlSystem::InitDbSys();
    ASSERT_TRUE(gDbSys && gDbSys->IsOpen());
    EXPECT_EQ(glngDBSysVer, 2);
    // Only a lower bound is checked, so a template with a higher version still passes.
    EXPECT_GE(glngSysVer, 3);
    EXPECT_FALSE(gDbLan->IsOpen()); // LanMul is 0: made, never opened
}

TEST(StartupSysDb, LevelOneCopiesCaptionsAndRaisesLevel)
{
    ProgramFolder folder;
    {
        // The inner block closes this connection before InitDbSys opens the same file.
        auto db = openFile(folder.home + QStringLiteral("/Data/qxcfg.sys"));
        // Setting the level back to 1 gives InitDbSys an upgrade to do. The two rows below are its
        // input: a GridDisp row with a Caption but no Name, and an AnlyList row whose IsHide is
        // Null.
        ASSERT_TRUE(db->Execute(QStringLiteral("UPDATE DBInfo SET DBSysVer = 1")));
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption) VALUES (5, 1, 'Code', '编码')")));
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO AnlyList (ID, Name, IsHide) VALUES (900, 'x', NULL)")));
    }
    ui::ScriptedDialogs dialogs;
    mdlSystem::InitDbSys();
    EXPECT_EQ(glngDBSysVer, 2);
    // The level is checked in the database as well as in the global; if it were raised only in
    // memory, the upgrade would run again at the next start.
    EXPECT_EQ(mdlSystem::GetDBSysVer(*gDbSys), 2);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Name FROM GridDisp WHERE GridType = 5")).toString(), QStringLiteral("编码"));
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT IsHide FROM AnlyList WHERE ID = 900")).toInt(), 0);
    // toInt() gives 0 for Null too, so the line above would pass without the upgrade; this one
    // shows that a real 0 was written.
    EXPECT_FALSE(gDbSys->Scalar(QStringLiteral("SELECT IsHide FROM AnlyList WHERE ID = 900")).isNull());
}

TEST(StartupSysDb, MissingSystemFileWarnsAndEnds)
{
    ProgramFolder folder;
    QFile::remove(folder.home + QStringLiteral("/Data/qxcfg.sys"));
    ui::ScriptedDialogs dialogs;
    EXPECT_THROW(mdlSystem::InitDbSys(), ProgramEnd);
    // The path of the temporary folder stands between the two fixed parts, so only the start and
    // the end of the message are compared.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("系统文件丢失【")));
    EXPECT_TRUE(dialogs.lastMessage().endsWith(QStringLiteral("】，请重新安装软件！")));
}

TEST(StartupSysDb, DamagedSystemFileIsNamedLoggedAndEndsTheStart)
{
    enum class Damage { Truncated, Garbage, CorruptTail };
    for (const Damage how : {Damage::Truncated, Damage::Garbage, Damage::CorruptTail}) {
        SCOPED_TRACE(int(how));
        ProgramFolder folder;
        const QString path = folder.home + QStringLiteral("/Data/qxcfg.sys");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // An SQLite file holds its page size in bytes 16 and 17, high byte first: 0x10 0x00 is
        // 4096. The uchar casts keep a byte of 0x80 or more from turning negative.
        const int page = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
        // With more than eight pages, spoiling the last two stays well away from the pages the
        // start reads first.
        ASSERT_GT(bytes.size(), 8 * page);
        switch (how) {
        // The header stays readable here, but half of the pages it speaks of are gone.
        case Damage::Truncated:
            bytes.truncate(bytes.size() / 2);
            break;
        case Damage::Garbage:
            bytes = QByteArray("garbage, not a database\n").repeated(500);
            break;
        // This damage lets the file open and its first pages be read, so a start that only tried
        // to open the database would miss it.
        case Damage::CorruptTail:
            // The header and the pages the start reads stay whole; the last two pages do not.
            for (qsizetype i = bytes.size() - 2 * page; i < bytes.size(); ++i)
                bytes[i] = char(0x5A ^ (i & 0x7F));
            break;
        }
        // The new contents can be shorter than the old, so the file is emptied first; otherwise
        // the old tail would remain behind them.
        ASSERT_TRUE(f.resize(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();

        ui::ScriptedDialogs dialogs;
        EXPECT_THROW(mdlSystem::InitDbSys(), ProgramEnd);
        // Exactly one message may appear: the damage is reported once and no later step adds its
        // own.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.lastMessage().contains(QDir::toNativeSeparators(path))) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("请用安装包中的同名文件替换它")));
        // The log has to name both the step that failed and the file, since the program ends right
        // after the message.
        EXPECT_TRUE(folder.log().contains(QStringLiteral("InitDbSys"))) << folder.log().toStdString();
        EXPECT_TRUE(folder.log().contains(QStringLiteral("qxcfg.sys"))) << folder.log().toStdString();
    }
}

TEST(StartupIni, DamagedSettingsFileIsNamedAndEndsTheStart)
{
    // The second case begins like a proper settings file, but 0xC3 followed by 0x28 is not valid
    // UTF-8. The third is readable text without any section. Neither may pass for a file whose
    // entries are merely missing.
    const QByteArray cases[] = {
        QByteArray("\x00\x01\x02binary\xff\xfe", 13),
        QByteArray("[SysInfo]\r\nRunInfo=0\r\n\xc3\x28\xa0\xa1\r\n"),
        QByteArray("%PDF-1.4 this is no settings file\nstill none\n"),
    };
    for (const QByteArray &bytes : cases) {
        // The null text keeps the fixture from writing SysInfo.ini, so the test can put raw bytes
        // there.
        ProgramFolder folder(QString{});
        QFile f(QDir(folder.home).filePath(QStringLiteral("SysInfo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ui::ScriptedDialogs dialogs;
        EXPECT_THROW(mdlSystem::InitIniInfo(), ProgramEnd);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("系统配置文件【"))) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("SysInfo.ini")));
        // A damaged settings file must not be reported as a damaged system database, whose message
        // names qxcfg.sys.
        EXPECT_FALSE(dialogs.lastMessage().contains(QStringLiteral("qxcfg.sys")));
        EXPECT_TRUE(folder.log().contains(QStringLiteral("InitIniInfo"))) << folder.log().toStdString();
    }
}

TEST(StartupIni, BadServerTypeEndsTheStartNamingTheFile)
{
    ProgramFolder folder(QStringLiteral("[SysInfo]\r\nRunInfo=0\r\n[DBSet]\r\nDBType=abc\r\n"));
    ui::ScriptedDialogs dialogs;
    // The same bad DBType as in the InitDBSetting test, but through InitSysInfo, which ends the
    // program with a message that names the file and the value "abc".
    EXPECT_THROW(mdlSystem::InitSysInfo(), ProgramEnd);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("SysInfo.ini"))) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("abc")));
    EXPECT_TRUE(folder.log().contains(QStringLiteral("InitSysInfo"))) << folder.log().toStdString();
}

TEST(StartupIni, ReadOnlyProgramFolderIsSaid)
{
    // The superuser is not held back by permission bits, so for that account the folder would
    // still be writable and no error would come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the administrator may write anywhere";
    ProgramFolder folder;
    // Read and execute still let the program enter the folder and read its files; only creating or
    // replacing files in it fails.
    ASSERT_TRUE(QFile::setPermissions(folder.home, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ui::ScriptedDialogs dialogs;
    EXPECT_THROW(mdlSystem::InitSysInfo(), ProgramEnd);
    // Write permission comes back before the checks and before the fixture goes, because files
    // cannot be removed from a read-only folder. EXPECT_THROW does not end the test, so this line
    // is reached even when it fails.
    QFile::setPermissions(folder.home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("不可写"))) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(dialogs.lastMessage().contains(QDir::toNativeSeparators(folder.home)));
}

TEST(StartupSysDb, StartRemovesSideFilesOfKilledBackups)
{
    ProgramFolder folder;
    // The side file is named with the ID of a process that has ended, which marks it as left over
    // and not as part of a backup still running.
    const qint64 deadPid = testkit::DeadProcessId();
    ASSERT_NE(deadPid, 0);
    const QString set = folder.home + QStringLiteral("/Data/acct.sys");
    const QString part = mdlSystem::SideFile(set, QStringLiteral("part"), deadPid);
    // SQLite keeps -wal and -shm files beside a database in write-ahead mode, so a backup that was
    // killed can leave all three behind.
    for (const QString &file : {part, part + QStringLiteral("-wal"), part + QStringLiteral("-shm")})
        folder.write(QDir(folder.home).relativeFilePath(file), QStringLiteral("half a backup"));
    // Without this check the test could pass because the files never were where the start looks
    // for them.
    ASSERT_TRUE(QFileInfo::exists(part));

    ui::ScriptedDialogs dialogs;
    // Whether the start goes through or ends does not matter here; the side files have to be gone
    // in both cases.
    try {
        mdlSystem::InitSysInfo();
    } catch (const ProgramEnd &) {
    }
    // Names that begin with a dot are left out of a listing on Unix unless QDir::Hidden is given,
    // and the list would then be empty whatever the start did.
    const QStringList hidden = QDir(folder.home + QStringLiteral("/Data")).entryList({QStringLiteral(".*")},
                                                                                    QDir::Files | QDir::Hidden);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char(' ')).toStdString();
}

TEST(StartupEdition, DefaultsAndRow)
{
    // Cleared first, so that the title checked below has to come from InitSoftDefault and not from
    // an earlier test.
    gstrAppTitle.clear();
    mdlSoftParm::InitSoftDefault();
    EXPECT_EQ(gstrAppTitle, QStringLiteral("Virel进销存管理"));
    EXPECT_EQ(glngSoftID, 14);

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    // InitSoftParm reads the edition row from gDbSys, so the system database has to be open before
    // it is called.
    mdlSystem::InitDbSys();
    gstrDBIDIndex.clear();
    // InitDbSys has set the real version; lowering it by hand makes InitSoftParm treat the
    // database as an older one and leave gstrDBIDIndex alone.
    glngSysVer = 2;
    mdlSoftParm::InitSoftParm();
    EXPECT_EQ(gstrStrGridListIndex, QStringLiteral("0,14"));
    EXPECT_EQ(gstrDBIDIndex, QString()); // not read below version 3
    glngSysVer = 3;
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE SoftParm SET ColorObjID = NULL WHERE SoftID = 14")));
    // The 7 is a marker: a Null in the row has to overwrite it with 0, not leave the old value
    // standing.
    glngColorObjID = 7;
    mdlSoftParm::InitSoftParm();
    EXPECT_EQ(gstrDBIDIndex, QStringLiteral("0"));
    EXPECT_EQ(glngColorObjID, 0);
}

TEST(StartupEdition, MissingRowEndsWithLogLine)
{
    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    mdlSystem::InitDbSys();
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM SoftParm WHERE SoftID = 14")));
    EXPECT_THROW(mdlSoftParm::InitSoftParm(), ProgramEnd);
    // The user chose no edition here, so only the log tells of the missing row. A wrong SoftID in
    // SysInfo.ini, tested below, does bring up a message.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(folder.log().contains(QStringLiteral("mdlSoftPramInitSoftParm() Err(0):无法读取软件配置信息")))
        << folder.log().toStdString();
}

TEST(StartupEdition, EditionChosenInSysInfo)
{
    // Spaces around the number are accepted, so " 21 " selects 21. An unknown number, a text and 0
    // all stop the start; none of them falls back to the default 14.
    const struct {
        const char *line; // the SoftID line of SysInfo.ini, "" for none
        int edition;      // 0: start-up stops
        const char *title;
    } cases[] = {
        {"", 14, "Virel进销存管理"},
        {"SoftID= 21 \r\n", 21, "Virel酒店管理"},
        {"SoftID=95\r\n", 95, "Virel设备管理"},
        {"SoftID=99\r\n", 0, nullptr},
        {"SoftID=abc\r\n", 0, nullptr},
        {"SoftID=0\r\n", 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QString ini = QStringLiteral("[SysInfo]\r\nRunInfo=0\r\n") + QString::fromUtf8(c.line);
        ProgramFolder folder(ini);
        ui::ScriptedDialogs dialogs;
        // The edition is a global that an earlier turn may have changed, so each turn starts again
        // from the default.
        mdlSoftParm::InitSoftDefault();
        mdlSystem::InitDbSys();
        if (c.edition != 0) {
            mdlSoftParm::InitSoftParm();
            EXPECT_EQ(glngSoftID, c.edition);
            EXPECT_EQ(gstrAppTitle, QString::fromUtf8(c.title));
            EXPECT_TRUE(dialogs.messages().isEmpty());
            continue;
        }
        // Takes what follows the equals sign, without the line end: "SoftID=abc\r\n" gives "abc",
        // which the message has to show in quotation marks.
        const QString value = QString::fromUtf8(c.line).section(QLatin1Char('='), 1).trimmed();
        EXPECT_THROW(mdlSoftParm::InitSoftParm(), ProgramEnd);
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString message = dialogs.lastMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("“") + value + QStringLiteral("”"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("SysInfo.ini"))) << message.toStdString();
        // The log has to hold the whole message, not just a short note, so the cause can still be
        // found after the dialog is closed.
        EXPECT_TRUE(folder.log().contains(message)) << folder.log().toStdString();
        // Nothing was changed to get round the wrong choice.
        QFile file(folder.filePath(QStringLiteral("SysInfo.ini")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared with the text the fixture wrote, so even a rewrite that only changed line ends
        // would show.
        EXPECT_EQ(QString::fromUtf8(file.readAll()), ini);
    }
    ProgramFolder clean;
    mdlSoftParm::InitSoftDefault(); // the next tests start from the default edition again
}

// Runs on an account database made from the "acct" template, once for each engine.
class StartupVersions : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
};

TEST_P(StartupVersions, AccountVersionAndPermissionGroups)
{
    // Set to 0 first, so that the 1 below shows that GetDBVer also switches the permission groups
    // on while it reads the version.
    glngUsePermGroup = 0;
    EXPECT_EQ(mdlSystem::GetDBVer(db()), 15);
    EXPECT_EQ(glngUsePermGroup, 1);
    // With the row gone but the table still there, the version reads as 0 and no error is raised,
    // so callers cannot tell an empty table from version 0.
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_DBInfo")));
    EXPECT_EQ(mdlSystem::GetDBVer(db()), 0);
    EXPECT_EQ(mdlSystem::GetSysVer(db()), 0); // no such table: 0, no error
}

INSTANTIATE_ENGINES(StartupVersions);

} // namespace
