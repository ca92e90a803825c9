/*
 * Checks that clsIniFile changes an INI file in place and that its reads tell stored, empty and
 * missing values apart. The fixture provides a path in a temporary folder; a typical test writes
 * raw bytes there, calls the object, then compares the bytes on disk or the returned value
 * together with ErrorMsg. The last test leaves files out and runs the IniText functions on a list
 * of lines in memory, where the rules for sections and keys show directly.
 */
#include "platform/sys/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("SysInfo.ini"));
        // The name is padded with blanks, so the tests through this object also rely on SpecifyIni
        // trimming it: fileBytes() opens the bare path and would otherwise find nothing.
        ini.SpecifyIni(QStringLiteral("  ") + path + QStringLiteral(" "), true);
    }
    // Opening with WriteOnly truncates, so the bytes replace whatever an earlier step left. A
    // failed ASSERT in here ends this helper but not the test that called it.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(path);
        // A missing file and an empty one both give an empty array, so a comparison with empty
        // bytes cannot tell them apart.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before ini and therefore destroyed after it; the folder and its files go when this
    // object does.
    QTemporaryDir dir;
    QString path;
    clsIniFile ini;
};

TEST_F(IniFileTest, WritesCreateTheFileAndKeepEverythingElse)
{
    writeFile("; installation notes\n[SysInfo]\nRunInfo=1\n\n[DBSet]\nDBType=0\n");
    // Section and key are matched without regard to case, but the line is rewritten with the
    // caller's spelling of the key: RunInfo=1 becomes RUNINFO=0 under the unchanged [SysInfo].
    EXPECT_TRUE(ini.WriteString(QStringLiteral("sysinfo"), QStringLiteral("RUNINFO"), QStringLiteral("0")));
    // The new key goes right after the last key of the section, before the blank line that
    // separates it from [DBSet].
    EXPECT_TRUE(ini.WriteString(QStringLiteral("SysInfo"), QStringLiteral("LanMul"), QStringLiteral("1")));
    // The backslashes are part of one section name, not a nesting of sections.
    EXPECT_TRUE(ini.WriteString(QStringLiteral("SOFTWARE\\QXSoft\\virel\\Setting"), QStringLiteral("SkinColor"),
                                QStringLiteral("银色")));
    EXPECT_EQ(ini.ErrorMsg, QString());
    // Replaced in place, added at the end of its section, new section at the end; the comment and
    // the other section stay.
    EXPECT_EQ(QString::fromUtf8(fileBytes()),
              QStringLiteral("; installation notes\n[SysInfo]\nRUNINFO=0\nLanMul=1\n\n[DBSet]\nDBType=0\n"
                             "[SOFTWARE\\QXSoft\\virel\\Setting]\nSkinColor=银色\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("software\\qxsoft\\VIREL\\setting"), QStringLiteral("skincolor")),
              QStringLiteral("银色"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DBSet"), QStringLiteral("DBType")), QStringLiteral("0"));
}

TEST_F(IniFileTest, ANewFileIsTheOwnersOnlyAndAnOldOneKeepsItsPermissions)
{
    EXPECT_TRUE(ini.WriteString(QStringLiteral("DBSet"), QStringLiteral("DBPwd"), QStringLiteral("x")));
    // Qt reports the rights of the current user in separate bits (0x0700) that repeat the owner's
    // here; the mask 0x7077 drops them and leaves owner, group and others.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther;
    // Wider than what a new file gets, so a write that recreated the file with the default rights
    // would show up below.
    ASSERT_TRUE(QFile::setPermissions(path, open));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("DBSet"), QStringLiteral("DBPwd"), QStringLiteral("y")));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, open);
}

TEST_F(IniFileTest, LineEndsAndByteOrderMarkOfTheFileAreKept)
{
    // The mark sits directly before the first section, so the write finds [SysInfo] only if the
    // mark is not taken as part of that line. The added line must end in CR LF like its
    // neighbours.
    writeFile("\xEF\xBB\xBF[SysInfo]\r\nURL=a\r\n");
    EXPECT_TRUE(ini.WriteString(QStringLiteral("SysInfo"), QStringLiteral("QQ"), QStringLiteral("1")));
    EXPECT_EQ(fileBytes(), QByteArray("\xEF\xBB\xBF[SysInfo]\r\nURL=a\r\nQQ=1\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SysInfo"), QStringLiteral("URL")), QStringLiteral("a"));
}

TEST_F(IniFileTest, WithoutAFileNothingIsReadOrWritten)
{
    clsIniFile none;
    EXPECT_FALSE(none.WriteString(QStringLiteral("SysInfo"), QStringLiteral("URL"), QStringLiteral("x")));
    EXPECT_EQ(none.ErrorMsg, QStringLiteral("没有指定 INI 文件"));
    // Cleared by hand so that the next check proves the read sets the message itself.
    none.ErrorMsg.clear();
    EXPECT_EQ(none.ReadString(QStringLiteral("SysInfo"), QStringLiteral("URL")), QString());
    EXPECT_EQ(none.ErrorMsg, QStringLiteral("没有指定 INI 文件"));
    // Without a file the default is not used: the result is an empty string, not the number 5. A
    // key missing from a named file does give the default.
    const QVariant v = none.ReadStringEx(QStringLiteral("SysInfo"), QStringLiteral("URL"), 5);
    EXPECT_EQ(v.typeId(), QMetaType::QString);
    EXPECT_EQ(v.toString(), QString());
    EXPECT_EQ(none.ReadInt(QStringLiteral("SysInfo"), QStringLiteral("RegTimes")), 0);
    EXPECT_EQ(none.ErrorMsg, QStringLiteral("不能读取"));

    // A named file clears the message again.
    EXPECT_TRUE(ini.WriteString(QStringLiteral("SysInfo"), QStringLiteral("URL"), QStringLiteral("x")));
    EXPECT_EQ(ini.ErrorMsg, QString());
}

TEST_F(IniFileTest, AWriteIntoAMissingFolderFails)
{
    clsIniFile lost;
    // The folder does not exist, and the write must fail rather than create it.
    lost.SpecifyIni(dir.filePath(QStringLiteral("gone/Config.ini")), true);
    EXPECT_FALSE(lost.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(lost.ErrorMsg, QStringLiteral("写入失败"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("gone"))).exists());
}

TEST_F(IniFileTest, ReadStringExTrimsAndFallsBackToTheDefaultAsItIs)
{
    writeFile("[SysInfo]\nURL=  http://a  \nEmpty=\nBlank=   \nZero=0\n");
    const QString s = QStringLiteral("SysInfo");
    EXPECT_EQ(ini.ReadStringEx(s, QStringLiteral("URL"), QStringLiteral("d")).toString(), QStringLiteral("http://a"));
    // A stored 0 counts as a value; only empty or blank text falls back to the default.
    EXPECT_EQ(ini.ReadStringEx(s, QStringLiteral("Zero"), 1).toString(), QStringLiteral("0"));
    for (const char *key : {"Empty", "Blank", "Missing"}) {
        const QVariant v = ini.ReadStringEx(s, QString::fromLatin1(key), 7);
        // The default comes back with its own type, an int here, and not as the text "7".
        EXPECT_EQ(v.typeId(), QMetaType::Int) << key;
        EXPECT_EQ(v.toInt(), 7) << key;
    }
    EXPECT_EQ(ini.ReadStringEx(QStringLiteral("Other"), QStringLiteral("URL"), QStringLiteral("d")).toString(),
              QStringLiteral("d"));
}

TEST_F(IniFileTest, ReadStringGivesTheStoredTextUnchangedUpTo255Bytes)
{
    // Each of these characters takes 3 bytes, so the 255 byte limit leaves 255 / 3 = 85 whole
    // characters.
    const QString chinese(100, QChar(0x4E2D)); // 300 bytes of UTF-8
    writeFile("[S]\nSpaced=  a b  \nLong=" + QByteArray(300, 'x') + "\nWide=" + chinese.toUtf8() + "\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Spaced")), QStringLiteral("  a b  "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Long")), QString(255, QLatin1Char('x')));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Wide")), QString(85, QChar(0x4E2D)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Missing")), QString());
    // ReadStringEx is not held to 255 bytes: left(511) leaves a text of 300 as it is.
    EXPECT_EQ(ini.ReadStringEx(QStringLiteral("S"), QStringLiteral("Long")).toString(),
              QString(300, QLatin1Char('x')).left(511));
}

TEST_F(IniFileTest, ReadIntTellsAStoredZeroFromAMissingKey)
{
    writeFile("[SysInfo]\nZero=0\nOne=1\nMany=42\nNeg=-3\nSpaced= 7 \nLead=12abc\nText=abc\nEmpty=\n");
    const struct {
        const char *key;
        int value;
        bool error;
    } cases[] = {
        {"Zero", 0, false},  {"One", 1, false},  {"Many", 42, false},   {"Neg", -3, false},
        {"Spaced", 7, false}, {"Lead", 12, false}, {"Text", 0, true},     {"Empty", 0, true},
        {"Missing", 0, true},
    };
    for (const auto &c : cases) {
        // A new object for each case, so a message from the case before cannot be mistaken for
        // this one's.
        clsIniFile fresh;
        fresh.SpecifyIni(path);
        EXPECT_EQ(fresh.ReadInt(QStringLiteral("SysInfo"), QString::fromLatin1(c.key)), c.value) << c.key;
        EXPECT_EQ(fresh.ErrorMsg, c.error ? QStringLiteral("不能读取") : QString()) << c.key;
    }
}

TEST(IniText, SectionsKeysAndRemoval)
{
    IniText::Content c;
    // [A] and [a] are the same section occurring twice: listed once under its first spelling, and
    // x is read from the first of them, giving 1 and not 9.
    c.lines = QStringList{QStringLiteral("[A]"), QStringLiteral("x=1"), QStringLiteral(";y=2"),
                          QStringLiteral("[b\\c]"), QStringLiteral(" z = 3"), QStringLiteral("[a]"),
                          QStringLiteral("x=9")};
    EXPECT_EQ(IniText::Sections(c), (QStringList{QStringLiteral("A"), QStringLiteral("b\\c")}));
    EXPECT_EQ(IniText::Keys(c, QStringLiteral("B\\C")), QStringList{QStringLiteral("z")});
    EXPECT_EQ(IniText::Value(c, QStringLiteral("a"), QStringLiteral("X")).value_or(QString()), QStringLiteral("1"));
    EXPECT_FALSE(IniText::Value(c, QStringLiteral("A"), QStringLiteral("y")).has_value());
    // Blanks around the key are dropped while those of the value stay, so " z = 3" holds " 3"
    // under z.
    EXPECT_EQ(IniText::Value(c, QStringLiteral("b\\c"), QStringLiteral("z")).value_or(QString()), QStringLiteral(" 3"));
    // Removal takes both occurrences of the section with their lines, the comment line included,
    // so a second call finds nothing and returns false.
    EXPECT_TRUE(IniText::RemoveSection(c, QStringLiteral("a")));
    EXPECT_EQ(c.lines, (QStringList{QStringLiteral("[b\\c]"), QStringLiteral(" z = 3")}));
    EXPECT_FALSE(IniText::RemoveSection(c, QStringLiteral("a")));
}

} // namespace
