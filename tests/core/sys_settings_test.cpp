/*
 * Runs mdlSystem::LoadSysSetting against temporary folders and compares the resulting globals, the
 * folders on disk and the error log with what is expected. The fixture points the environment, the
 * per-user store and the ini path into one temporary directory before each test; a test then saves
 * the settings it needs and loads. The globals belong to the whole process and outlive a test, so
 * some tests preset one to tell a kept value from a loaded one, and the edition number has to be
 * put back by the test that changes it.
 */
#include "core/sys_settings.h"
#include "core/default_printer.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/sys/user_store.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// A program folder with its own "Config.ini", a home folder and a per-user store, all temporary,
// so nothing is made in the real home.
class SysSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        home = tmp.filePath(QStringLiteral("home"));
        program = tmp.filePath(QStringLiteral("prog"));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QDir().mkpath(program));
        savedHome = qgetenv("HOME");
        savedVirelHome = qgetenv("VIREL_HOME");
        // Both variables have to be redirected before a load, because the default working folder
        // is expected under the home folder and the default log and report folders under the
        // program folder.
        qputenv("HOME", home.toUtf8());
        qputenv("VIREL_HOME", program.toUtf8());
        UserStore::SetPath(tmp.filePath(QStringLiteral("registry.ini")));
        mdlReg::Reset();
        mdlReg::SetIniFile(program + QStringLiteral("/Config.ini"));
        // The first load of a run starts from empty folders.
        gstrDftPathWork.clear();
    }
    void TearDown() override
    {
        // The temporary directory still exists here: tmp is a fixture member and is removed only
        // when the fixture is destroyed, after TearDown.
        mdlReg::Reset();
        UserStore::SetPath(QString());
        restore("HOME", savedHome);
        restore("VIREL_HOME", savedVirelHome);
    }
    // qgetenv returns an empty array for an unset variable, so an empty saved value is restored by
    // removing the variable. One that was set but empty therefore also ends up unset.
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Reads the log from the program folder whatever gstrDftPathLog says. A missing file gives an
    // empty string, so an empty result means that nothing was logged.
    QString errorLog() const
    {
        QFile file(program + QStringLiteral("/Log/ErrorOper.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static bool isDir(const QString &path) { return QFileInfo(path).isDir(); }

    QTemporaryDir tmp;
    QString home, program;
    QByteArray savedHome, savedVirelHome;
};

TEST_F(SysSettings, EmptyStoreGivesDefaultsAndMakesWorkingFolders)
{
    mdlSystem::LoadSysSetting();

    // The globals are copied when this table is built, so it must stay after the load.
    const struct {
        const char *name;
        int value, expected;
    } numbers[] = {
        {"RemindMinutes", glngRemindMinutes, 10},
        {"ShowRemind", glngShowRemind, 0},
        {"ShowRemindMinutesFlag", glngShowRemindMinutesFlag, 0},
        {"ShowSysIcon", glngShowSysIcon, 1},
        {"KeyDownAppend", glngKeyDownAppend, 0},
        {"KeyEnter", glngKeyEnter, 0},
        {"SkinType", glngSkinType, 0},
        {"SkinFile", glngSkinFile, 0},
        {"SkinSaveToolBar", glngSkinSaveToolBar, 0},
        {"VisualTheme", glngVisualTheme, 2},
        {"ShowIconSize", glngShowIconSize, 1},
        {"ShowHideRpt", glngShowHideRpt, 0},
        {"PrintByType", glngPrintByType, 0},
        {"PrintAfter", glngPrintAfter, 0},
        {"AutoLog", glngAutoLog, 1},
        {"AutoCKTip", glngAutoCKTip, 1},
        {"AutoCalcCMtlAmount", glngAutoCalcCMtlAmount, 0},
        {"DftPriceType", glngDftPriceType, 0},
        {"UseFZUnit", glngUseFZUnit, 0},
        {"ImgBrowMode", glngImgBrowMode, 1},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(n.value, n.expected) << n.name;

    EXPECT_EQ(gstrSkinColor, QStringLiteral("Blue"));
    EXPECT_EQ(gstrSkinFontSize, QStringLiteral("NormalSize"));
    EXPECT_EQ(gstrSysFontSize, QStringLiteral("NormalSize"));
    EXPECT_EQ(gstrDftCK, QString());
    EXPECT_EQ(gstrCurDept, QString());
    // Compared with the live default printer name, since that depends on the machine.
    EXPECT_EQ(gstrPrinterDftNamePre, GetDftPrintName());
    EXPECT_EQ(gstrPrinterDftNameAfter, GetDftPrintName());

    const QString corp = home + QLatin1Char('/') + gstrCorpName;
    const QString work = corp + QLatin1Char('/') + gstrAppTitle;
    EXPECT_EQ(gstrDftPathWork, work);
    EXPECT_EQ(gstrDftPathPhoto, work + QStringLiteral("/Image"));
    EXPECT_EQ(gstrDftPathMtl, work + QStringLiteral("/Price"));
    EXPECT_EQ(gstrDftPathOutput, work + QStringLiteral("/Output"));
    EXPECT_EQ(gstrDftPathBackup, work + QStringLiteral("/Backup"));
    EXPECT_EQ(gstrDftPathLog, program + QStringLiteral("/Log"));
    EXPECT_EQ(gstrDftPathRpt, program + QStringLiteral("/Report"));

    // The empty entry checks the working folder itself.
    for (const char *sub : {"", "/Data", "/Image", "/Price", "/Output", "/Backup"})
        EXPECT_TRUE(isDir(work + QLatin1String(sub))) << sub;
    EXPECT_TRUE(isDir(program + QStringLiteral("/Log")));
    // The report path is set, but its folder is not made by the load.
    EXPECT_FALSE(isDir(program + QStringLiteral("/Report")));
    EXPECT_EQ(errorLog(), QString());
    // Defaults are not written back.
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/Config.ini")));
}

TEST_F(SysSettings, StoredValuesAndTheirConversions)
{
    // A value other than the default 1, so the check below can tell that the unconvertible "abc"
    // leaves the global as it was instead of resetting it.
    glngShowSysIcon = 7;
    mdlReg::SaveRegSetting(QStringLiteral("ShowSysIcon"), QStringLiteral("abc"));
    mdlReg::SaveRegSetting(QStringLiteral("AutoLog"), QStringLiteral("2x"));
    mdlReg::SaveRegSetting(QStringLiteral("RemindMinutes14"), 25);
    mdlReg::SaveRegSetting(QStringLiteral("RemindMinutes"), 99); // the edition number belongs to the key
    mdlReg::SaveRegSetting(QStringLiteral("KeyEnter"), QStringLiteral("2.5")); // halves to even
    mdlReg::SaveRegSetting(QStringLiteral("DftPriceType"), QStringLiteral("abc")); // leading number 0
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Silver"));
    const QString otherLog = tmp.filePath(QStringLiteral("elsewhere/logs"));
    mdlReg::SaveRegSetting(QStringLiteral("DftPathLog"), otherLog);
    // Preset so that the expected 0 can only come from the load. Unlike ShowSysIcon, the same text
    // "abc" replaces the old value here.
    glngDftPriceType = 5;

    mdlSystem::LoadSysSetting();

    EXPECT_EQ(glngShowSysIcon, 7);
    EXPECT_EQ(glngAutoLog, 2);
    EXPECT_EQ(glngRemindMinutes, 25);
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; rounding halves up would give 3.
    EXPECT_EQ(glngKeyEnter, 2);
    EXPECT_EQ(glngDftPriceType, 0);
    EXPECT_EQ(gstrSkinColor, QStringLiteral("Silver"));
    EXPECT_EQ(gstrDftPathLog, otherLog);
    // A stored log folder is taken over as a path but not created, while the one in the program
    // folder is still made and receives the error entry.
    EXPECT_FALSE(isDir(otherLog));
    EXPECT_TRUE(isDir(program + QStringLiteral("/Log")));

    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("mdlMain.LoadSysSetting()"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Err(13)"))) << log.toStdString();
    // One line end means one entry: the failed ShowSysIcon conversion is logged, while "2x" read
    // as 2 and the DftPriceType text read as 0 pass silently.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 1);
}

// The reminder settings are per edition: a program folder running as the hotel edition reads its
// own keys and leaves those of edition 14 alone.
TEST_F(SysSettings, RemindersFollowTheRunningEdition)
{
    const int savedEdition = glngSoftID;
    // The fixture does not reset the edition, and StoredValuesAndTheirConversions relies on
    // edition 14 for its RemindMinutes14 key.
    const auto restoreEdition = qScopeGuard([savedEdition] { glngSoftID = savedEdition; });
    mdlReg::SaveRegSetting(QStringLiteral("RemindMinutes14"), 25);
    mdlReg::SaveRegSetting(QStringLiteral("ShowRemind14"), 1);
    mdlReg::SaveRegSetting(QStringLiteral("RemindMinutes21"), 40);
    // Edition 21 has no ShowRemind21 key, so it expects the default 0 even though ShowRemind14
    // holds 1. Edition 14 then reads 25 and 1 from its own keys.
    for (const auto &[edition, minutes, shown] : {std::tuple{21, 40, 0}, std::tuple{14, 25, 1}}) {
        glngSoftID = edition;
        mdlSystem::LoadSysSetting();
        EXPECT_EQ(glngRemindMinutes, minutes) << edition;
        EXPECT_EQ(glngShowRemind, shown) << edition;
    }
}

TEST_F(SysSettings, WorkingFolderWithMissingParentIsKeptButNotMade)
{
    // The parent folder "missing" is deliberately not created, which is what keeps the load from
    // making the working folder.
    const QString work = tmp.filePath(QStringLiteral("missing/work"));
    mdlReg::SaveRegSetting(QStringLiteral("DftPathWork"), work);

    mdlSystem::LoadSysSetting();

    EXPECT_EQ(gstrDftPathWork, work);
    // The subfolder paths are still derived from the stored working folder, although none of it
    // exists on disk.
    EXPECT_EQ(gstrDftPathPhoto, work + QStringLiteral("/Image"));
    EXPECT_EQ(gstrDftPathBackup, work + QStringLiteral("/Backup"));
    EXPECT_FALSE(isDir(work));
    EXPECT_FALSE(isDir(work + QStringLiteral("/Image")));
    // The failure does not stop the company folder from being made under the home folder.
    EXPECT_TRUE(isDir(home + QLatin1Char('/') + gstrCorpName));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Err(76)")));
}

TEST_F(SysSettings, NewCompanyFolderKeepsTheEarlierWorkingFolder)
{
    mdlSystem::LoadSysSetting();
    const QString work = gstrDftPathWork;
    ASSERT_TRUE(isDir(work));
    // Nothing is stored after the first load, so the value found after the second one must have
    // been written by that second load.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DftPathWork")).toString(), QString());

    const QString corp = tmp.filePath(QStringLiteral("corp2"));
    mdlReg::SaveRegSetting(QStringLiteral("DftPathCorp"), corp);
    // gstrDftPathWork still holds the first load's folder, as SetUp clears it only once per test.
    // Changing the company folder makes the load store that path, so work stays under the old
    // company folder instead of moving below corp2.
    mdlSystem::LoadSysSetting();

    EXPECT_TRUE(isDir(corp));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DftPathWork")).toString(), work);
    EXPECT_EQ(gstrDftPathWork, work);
}

} // namespace
