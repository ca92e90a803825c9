/*
 * Checks where settings are kept and in what form they come back, in two modes: the user store,
 * which keeps the kind of a value, and, after SetIniFile, a Config.ini that holds text only. The
 * fixture points UserStore at a temporary file and sets the key paths through InitRegPath before
 * each test, then undoes this, because that state lives outside the test object. Tests write and
 * read through mdlReg, then look at the store's keys or the files themselves to see where a value
 * went. The forced flag of SetKeyValue and GetKeyValue selects the user store even in INI mode.
 */
#include "core/mdl_reg.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/user_store.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using mdlReg::RegRoot;

// This path and the next have to match, letter for letter, what SetUp passes to InitRegPath;
// otherwise the key checks look at places mdlReg never writes to.
const QString kSetting = QStringLiteral("SOFTWARE\\QXSoft\\virel\\Setting");
const QString kPostion = QStringLiteral("SOFTWARE\\QXSoft\\virel\\Postion");

class SettingsStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folders cfg/virel do not exist yet, so the first save also has to create them.
        storePath = dir.filePath(QStringLiteral("cfg/virel/registry.ini"));
        // The path is set before any mdlReg call, so that nothing in a test touches the real store
        // of the user who runs it.
        UserStore::SetPath(storePath);
        mdlReg::Reset();
        mdlReg::InitRegPath(QStringLiteral("SOFTWARE\\QXSoft\\virel"), QStringLiteral("Postion"),
                            QStringLiteral("Setting"));
    }
    void TearDown() override
    {
        // The temporary folder goes away with the fixture, so neither module may keep pointing
        // into it when the next test starts.
        mdlReg::Reset();
        UserStore::SetPath(QString());
    }
    QString configPath() const { return dir.filePath(QStringLiteral("Config.ini")); }
    QByteArray fileBytes(const QString &path) const
    {
        QFile f(path);
        // A file that cannot be opened gives empty bytes, so a missing file shows up as a failed
        // comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString storePath;
};

TEST_F(SettingsStore, UserStoreKeepsTheKindOfEachValue)
{
    // Whole numbers come back as int and truth values as -1 or 0; doubles and dates come back as
    // text. 1 shifted left by 40 is 1099511627776, too big for 32 bits, so it is kept as text too.
    const struct {
        const char *name;
        QVariant saved;
        QVariant read;
    } cases[] = {
        {"Text", QStringLiteral("银色"), QStringLiteral("银色")},
        {"Empty", QString(), QString()}, // an empty text stays empty, not the default
        {"Int", 5, 5},
        {"Negative", -7, -7},
        {"True", true, -1},
        {"False", false, 0},
        {"Double", 2.5, QStringLiteral("2.5")},
        {"Date", QDate(2024, 3, 5), QStringLiteral("2024-03-05")},
        {"Moment", QDateTime(QDate(2024, 3, 5), QTime(8, 30)), QStringLiteral("2024-03-05 08:30:00")},
        {"Big", qlonglong(1) << 40, QStringLiteral("1099511627776")},
        {"Lines", QStringLiteral("a\rb\r\n c "), QStringLiteral("a\rb\r\n c ")},
    };
    // All values are saved before the first is read, so this also shows that the line breaks
    // inside "Lines" do not spoil its neighbours in the file.
    for (const auto &c : cases)
        mdlReg::SaveRegSetting(QString::fromLatin1(c.name), c.saved);
    for (const auto &c : cases) {
        const QVariant v = mdlReg::GetRegSetting(QString::fromLatin1(c.name), QStringLiteral("dft"));
        // QVariant's == can call numbers of different types equal, such as an int and a qlonglong,
        // so the type is compared on its own.
        EXPECT_EQ(v.typeId(), c.read.typeId()) << c.name;
        EXPECT_EQ(v, c.read) << c.name;
    }
    // Nothing is stored for an empty or null value or one without a text form.
    mdlReg::SaveRegSetting(QStringLiteral("Nothing"), QVariant());
    mdlReg::SaveRegSetting(QStringLiteral("Null"), QVariant(QMetaType::fromType<int>()));
    mdlReg::SaveRegSetting(QStringLiteral("List"), QStringList{QStringLiteral("a")});
    // Getting the int 9 back shows that the name is not stored at all; a stored empty text would
    // come back empty, like "Empty" above.
    for (const char *name : {"Nothing", "Null", "List", "NeverSaved"})
        EXPECT_EQ(mdlReg::GetRegSetting(QString::fromLatin1(name), 9), QVariant(9)) << name;
}

TEST_F(SettingsStore, UserStoreFileIsTheOwnersOnly)
{
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Silver"));
    ASSERT_TRUE(QFile::exists(storePath));
    // The mask covers the owner, group and other bits, so the group and other bits have to be
    // clear. It leaves out the bits for the current user, which Qt reports separately.
    EXPECT_EQ(QFile::permissions(storePath) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Key paths are found in any case, and a parent of a stored key counts as a key itself. The
    // second key does not exist until something is saved under it.
    EXPECT_TRUE(UserStore::KeyExists(kSetting.toLower()));
    EXPECT_TRUE(UserStore::KeyExists(QStringLiteral("SOFTWARE\\QXSoft")));
    EXPECT_FALSE(UserStore::KeyExists(kPostion));
}

TEST_F(SettingsStore, AValueOfAnotherKindReadsAsTheDefault)
{
    QFile f(storePath);
    // The section has to be in the file before the lines are appended, because they belong to the
    // last section above them.
    ASSERT_TRUE(UserStore::CreateKey(kSetting));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("Blob=hex:01,02\nBadNumber=dword:xyz\n");
    f.close();
    // A value the store cannot turn into a number or text gives the caller's default, with the
    // default's own type.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("Blob"), 3), QVariant(3));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("BadNumber"), QStringLiteral("d")), QVariant(QStringLiteral("d")));
    EXPECT_EQ(mdlReg::GetRegLong(kSetting, QStringLiteral("Blob"), 4), 4);
}

TEST_F(SettingsStore, IniModeKeepsSettingsInConfigIniAsText)
{
    mdlReg::SetIniFile(configPath());
    mdlReg::SaveRegSetting(QStringLiteral("RemindMinutes"), 5);
    mdlReg::SaveRegSetting(QStringLiteral("ShowSysIcon"), true);
    mdlReg::SaveRegSetting(QStringLiteral("Rate"), 0.125);
    mdlReg::SaveRegSetting(QStringLiteral("DftCK"), QString());
    // Comparing the whole file fixes the order of writing, the full key path as section name and
    // the bare \n line ends. True is written as "True" here, not as -1, and an empty value still
    // gets its line.
    EXPECT_EQ(QString::fromUtf8(fileBytes(configPath())),
              QStringLiteral("[SOFTWARE\\QXSoft\\virel\\Setting]\nRemindMinutes=5\nShowSysIcon=True\nRate=0.125\nDftCK=\n"));
    EXPECT_FALSE(QFile::exists(storePath));

    // The int default does not make the result an int: in INI mode the caller gets text and has to
    // convert it.
    const QVariant five = mdlReg::GetRegSetting(QStringLiteral("RemindMinutes"), 0);
    EXPECT_EQ(five.typeId(), QMetaType::QString);
    EXPECT_EQ(five.toString(), QStringLiteral("5"));
    // Empty and missing values give the default, as text.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DftCK"), QStringLiteral("总仓")).toString(), QStringLiteral("总仓"));
    const QVariant missing = mdlReg::GetRegSetting(QStringLiteral("AutoLog"), 1);
    EXPECT_EQ(missing.typeId(), QMetaType::QString);
    EXPECT_EQ(missing.toString(), QStringLiteral("1"));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("AutoLog")).toString(), QString());
}

TEST_F(SettingsStore, IniModeTrimsTheSpacesAroundAValue)
{
    QFile f(configPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line is written by hand to put spaces around the value. The user store, by contrast,
    // gives back " c " with its spaces.
    f.write("[SOFTWARE\\QXSoft\\virel\\Setting]\nSkinColor=   Blue  \n");
    f.close();
    mdlReg::SetIniFile(configPath());
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Silver")).toString(),
              QStringLiteral("Blue"));
}

TEST_F(SettingsStore, ForcedValuesStayInTheUserStoreInIniMode)
{
    mdlReg::SetIniFile(configPath());
    // The last argument forces the user store although SetIniFile is in effect, so no Config.ini
    // appears. Reading it back with other letter case shows that neither key nor value name
    // depends on case.
    mdlReg::SetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\dlgLogin"), QStringLiteral("cmbUser"),
                        QStringLiteral("a\r"), true);
    EXPECT_FALSE(QFile::exists(configPath()));
    EXPECT_EQ(mdlReg::GetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\DLGLOGIN"),
                                  QStringLiteral("CmbUser"), 0, true),
              QVariant(QStringLiteral("a\r")));
    // Not forced, the same key path is an INI section that does not hold it.
    EXPECT_EQ(mdlReg::GetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\dlgLogin"),
                                  QStringLiteral("cmbUser"), 0),
              QVariant(QStringLiteral("0")));
}

TEST_F(SettingsStore, DelRegKeyDeletesANestedTree)
{
    const QString frm = kPostion + QStringLiteral("\\frmMain");
    mdlReg::SetKeyValue(RegRoot::CurrentUser, frm, QStringLiteral("State"), 2);
    // Saving under a deep path also creates the "Deep" key in between, which later has to go with
    // the rest.
    mdlReg::SetKeyValue(RegRoot::CurrentUser, frm + QStringLiteral("\\Deep\\Deeper"), QStringLiteral("X"), 1);
    mdlReg::SetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\dlgLogin"), QStringLiteral("cmbUser"),
                        QStringLiteral("a\r"));
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Silver"));
    // Only direct children are listed, in the order they were created; "Deep" belongs to frmMain.
    EXPECT_EQ(UserStore::SubKeys(kPostion), (QStringList{QStringLiteral("frmMain"), QStringLiteral("dlgLogin")}));
    // A key with sub-keys cannot go on its own.
    EXPECT_FALSE(UserStore::DeleteKey(frm));

    // UserStore::DeleteKey refuses a key that has sub-keys, while DelRegKey takes the whole tree.
    // The sibling key and the parent stay.
    EXPECT_TRUE(mdlReg::DelRegKey(RegRoot::CurrentUser, kPostion));
    EXPECT_FALSE(UserStore::KeyExists(kPostion));
    EXPECT_FALSE(UserStore::KeyExists(frm + QStringLiteral("\\Deep")));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("SkinColor")), QVariant(QStringLiteral("Silver")));
    EXPECT_TRUE(UserStore::KeyExists(QStringLiteral("SOFTWARE\\QXSoft\\virel")));

    EXPECT_FALSE(mdlReg::DelRegKey(RegRoot::CurrentUser, kPostion));
    EXPECT_FALSE(mdlReg::DelRegKey(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\Nobody")));
}

TEST_F(SettingsStore, FirstStartDeletesBothKeysButNotConfigIni)
{
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Silver"));
    mdlReg::SetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\frmMain"), QStringLiteral("State"), 2);
    // The order matters: what was saved before this call is in the user store, and the same name
    // saved after it goes to Config.ini.
    mdlReg::SetIniFile(configPath());
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Blue"));

    // Both deletions act on the user store even in INI mode, which is why "Blue" is still read
    // afterwards.
    mdlReg::DelRegSetting();
    mdlReg::DelRegPostion();
    EXPECT_FALSE(UserStore::KeyExists(kSetting));
    EXPECT_FALSE(UserStore::KeyExists(kPostion));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("SkinColor")).toString(), QStringLiteral("Blue"));
}

TEST_F(SettingsStore, InitRegPathMovesTheSettingKey)
{
    // A second call replaces the paths from SetUp. The value is read back by its full path to show
    // where the save went.
    mdlReg::InitRegPath(QStringLiteral("SOFTWARE\\QXSoft\\other"), QStringLiteral("Pos"), QStringLiteral("Set"));
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QStringLiteral("Silver"));
    EXPECT_EQ(mdlReg::GetKeyValue(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\QXSoft\\other\\Set"),
                                  QStringLiteral("SkinColor")),
              QVariant(QStringLiteral("Silver")));
    EXPECT_FALSE(UserStore::KeyExists(kSetting));
}

} // namespace
