/*
 * Checks, byte for byte, what WriteErrLog appends to Log/ErrorOper.log. The fixture points
 * VIREL_HOME at a temporary folder and fixes the clock, so the place of the log and the time stamp
 * of a record are known beforehand. The tests then write one or more records and read the file
 * back raw, or check that no file and no message came of the call.
 */
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/sys/clock.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ErrorLog : public ::testing::Test
{
protected:
    // The old value must be read before VIREL_HOME is replaced, as TearDown restores from it. The
    // Log folder is made here because WriteErrLog does not make it.
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        savedHome = qgetenv("VIREL_HOME");
        qputenv("VIREL_HOME", program.path().toUtf8());
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("Log")));
    }
    void TearDown() override
    {
        // qgetenv gives a null array for an unset variable, so a variable that was not there
        // before is removed again instead of being left behind empty.
        if (savedHome.isNull())
            qunsetenv("VIREL_HOME");
        else
            qputenv("VIREL_HOME", savedHome);
    }
    QString logPath() const { return program.filePath(QStringLiteral("Log/ErrorOper.log")); }
    // A log that cannot be opened reads as empty, so a missing record shows up as a failed
    // comparison.
    QByteArray logBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One record: the line in double quotes, then CR LF.
    static QByteArray Record(const QString &line) { return "\"" + line.toUtf8() + "\"\r\n"; }

    QTemporaryDir program;
    QByteArray savedHome;
    // The one-digit month and day are deliberate test input: this moment is logged as "2013-5-6
    // 14:03:22".
    vb::FixedClock clock{QDateTime(QDate(2013, 5, 6), QTime(14, 3, 22))};
};

TEST_F(ErrorLog, WindowRecordIsTheDocumentedLine)
{
    QObject dlgExport;
    dlgExport.setObjectName(QStringLiteral("dlgExport"));
    const QString savedTitle = gstrAppTitle;
    gstrAppTitle = QStringLiteral("Virel进销存管理"); // the title the start-up sets
    mdlFile::WriteErrLog(&dlgExport, QStringLiteral("Init"), QString(), 5, QStringLiteral("T"));
    gstrAppTitle = savedTitle;
    // The whole line is spelled out, without Record() or the title variable, so a mistake in those
    // helpers cannot hide a change of the format.
    EXPECT_EQ(logBytes(), QByteArray("\"Virel进销存管理.Ver:3.5.8 2013-5-6 14:03:22 dlgExport.Init() Err(5):T\"\r\n"));
}

TEST_F(ErrorLog, RecordPieces)
{
    const QString head = gstrAppTitle + QStringLiteral(".Ver:3.5.8 2013-5-6 14:03:22 ");
    const struct {
        const char *module;
        const char *proc;
        QString context;
        int number;
        QString text;
        QString expected; // after the head
    } cases[] = {
        // A module text runs into the procedure name.
        {"mdlIndex", "LoadIndex", QStringLiteral("ndParent"), 3021, QStringLiteral("无当前记录"),
         QStringLiteral("mdlIndexLoadIndex(ndParent) Err(3021):无当前记录")},
        {"mdlMain.", "LoadSysSetting", QString(), 76, QStringLiteral("x"),
         QStringLiteral("mdlMain.LoadSysSetting() Err(76):x")},
        // Without a text, " : " and the error's own description.
        {"mdlSystem", "InitSysInfo", QString(), 5, QString(),
         QStringLiteral("mdlSystemInitSysInfo() Err(5): : 无效的过程调用或参数")},
        // A progress note with no error current.
        {"mdlSystem", "DBAdoConnect", QStringLiteral("step 1"), 0, QString(),
         QStringLiteral("mdlSystemDBAdoConnect(step 1) Err(0): : ")},
        // Quotes and line breaks of a context stay as they are.
        {"mdlSystem", "IsExistRs", QStringLiteral("Select * From T Where Code ='a\"b'\r\nOr 1"), -2147467259,
         QStringLiteral("no such table"),
         QStringLiteral("mdlSystemIsExistRs(Select * From T Where Code ='a\"b'\r\nOr 1) Err(-2147467259):no such table")},
    };
    // The records of all cases are collected and compared in one read at the end, which also
    // proves their order.
    QByteArray expected;
    for (const auto &c : cases) {
        mdlFile::WriteErrLog(QString::fromLatin1(c.module), QString::fromLatin1(c.proc), c.context, c.number, c.text);
        expected += Record(head + c.expected);
    }
    // Records are appended, never truncated.
    EXPECT_EQ(logBytes(), expected);
}

TEST_F(ErrorLog, DateAndTimeHaveNoLeadingZeros)
{
    // Replaces the fixture's time. Month, day and hour are written without padding, minutes and
    // seconds with two digits: 9:05:07 on 2024-12-1.
    vb::Clock::SetFixed(QDateTime(QDate(2024, 12, 1), QTime(9, 5, 7)));
    QObject clsOrder;
    mdlFile::WriteErrLog(&clsOrder, QStringLiteral("Serial"), QString(), 13, QStringLiteral("类型不匹配"));
    // An object without a name logs its class name.
    EXPECT_EQ(logBytes(), Record(gstrAppTitle + QStringLiteral(".Ver:3.5.8 2024-12-1 9:05:07 QObject.Serial() Err(13):类型不匹配")));
}

TEST_F(ErrorLog, WithoutTheLogFolderNothingIsWrittenOrShown)
{
    // Takes away the folder SetUp made; the call must neither make it again nor report the failure
    // in a dialog.
    ASSERT_TRUE(QDir(program.filePath(QStringLiteral("Log"))).removeRecursively());
    ui::ScriptedDialogs dialogs;
    mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("GoWebURL"), QStringLiteral("http://a"), 5);
    EXPECT_FALSE(QDir(program.filePath(QStringLiteral("Log"))).exists());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
