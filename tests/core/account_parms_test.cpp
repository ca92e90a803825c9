// The account set's options: loading them into the cache and the globals, repairing an empty
// table, reading with a default that is written back, and writing.
#include "core/account_parms.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ordered_dict.h"
#include "platform/sys/user_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Checks the option functions of mdlSystem against a real database on each engine. A test shapes
// the Pub_ParmSet table through data(), calls LoadSysParms, InitParmSet, GetParm or SetParm, then
// compares the table, the cache gdicParmSet and the global variables. Those functions take no
// connection and work on process-wide state, so the fixture points that state at the test's
// database and a temporary folder before each test and puts it back afterwards. Where messages
// matter, a ScriptedDialogs object is created before the call so that it can collect them. The
// month-length test at the end needs no database.
const QString kOutdated = QStringLiteral("检测到数据库结构过旧，可能需要升级,请联系开发商升级数据库！");
// Expected when the template file opens but its option rows cannot be copied; the default rows are
// written all the same.
const QString kTemplateOld = QStringLiteral("系统检测到您的配置文件[tmpqx.sys]不是最新版本！请联系我们升级最新版本！");

// The options live in process-wide globals, so whatever SetUp replaces here must be undone in
// TearDown, or it would leak into later tests.
class AccountParms : public testkit::EngineTest
{
protected:
    // The tests count on the nine Pub_ParmSet rows that a database of this kind starts with.
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp returns from that function alone, so it has
        // to be asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A program folder of our own: the template file lies in its "Data".
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("prog/Data")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("prog/Log")));
        // TearDown needs the old value. qgetenv gives an empty array both for an unset and for an
        // empty variable, so both end up unset afterwards.
        savedHome = qgetenv("VIREL_HOME");
        qputenv("VIREL_HOME", tmp.filePath(QStringLiteral("prog")).toUtf8());
        savedRunInfo = glngRunInfo;
        glngRunInfo = 0;
        // Settings go to a file in the temporary folder, not to the user's own store.
        UserStore::SetPath(tmp.filePath(QStringLiteral("registry.ini")));
        mdlReg::Reset();

        // A second connection to the database that db() has open, because the functions under test
        // reach their data through gDbData.
        gDbData = std::make_unique<DbTool>();
        gDbData->DBType = db().DBType;
        gDbData->Source = db().Source;
        gDbData->DatabaseName = db().DatabaseName;
        gDbData->User = db().User;
        ASSERT_TRUE(gDbData->Open()) << gDbData->LastError().toStdString();
        // Starts out null, so that a test finding it set knows that its own load opened the
        // template file.
        gDbTemp.reset();
        // GetParm answers from the cache first, so codes left by an earlier test would hide what
        // the table holds.
        gdicParmSet.Clear();
    }
    void TearDown() override
    {
        // Both connections close before the base class tears down the database, and before tmp
        // deletes the folder that holds the template file gDbTemp may have open.
        gDbData.reset();
        gDbTemp.reset();
        gdicParmSet.Clear();
        mdlReg::Reset();
        UserStore::SetPath(QString());
        glngRunInfo = savedRunInfo;
        if (savedHome.isEmpty())
            qunsetenv("VIREL_HOME");
        else
            qputenv("VIREL_HOME", savedHome);
        EngineTest::TearDown();
    }
    // Dereferences gDbData, so it can be used only between SetUp and TearDown.
    DbTool &data() { return *gDbData; }
    // SetUp creates the folder but no file, so a test that wants a template has to put one here
    // first.
    QString templatePath() const { return tmp.filePath(QStringLiteral("prog/Data/tmpqx.sys")); }
    // The option row of a code as "ParentID|Value" ("<null>" for a Null value), "" without one.
    QString row(const QString &code)
    {
        auto rs = data().OpenRecordset(QStringLiteral("SELECT ParentID, Value FROM Pub_ParmSet WHERE Code = ?"), {code});
        // A failed query also gives "", the same as a missing row. A row with an empty value still
        // differs, as it keeps its ParentID and the bar: "0|".
        if (!rs || rs->IsEOF())
            return {};
        const QVariant v = rs->Field(1);
        return rs->Text(QStringLiteral("ParentID")) + QLatin1Char('|') + (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    int rowCount() { return data().Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet")).toInt(); }

    QTemporaryDir tmp;
    QByteArray savedHome;
    // gtest calls TearDown even after SetUp returned early; glngRunInfo then gets this 1.
    int savedRunInfo = 1;
};

TEST_P(AccountParms, LoadsTheTemplatesRowsIntoTheGlobals)
{
    ui::ScriptedDialogs dialogs;
    // The 9s and "old" are values the load cannot produce here, so the 0, 22 and empty results
    // further down prove that absent codes overwrite their globals.
    glngAuditSame = 9;
    glngZDDays = 9;
    gdblCess = 9;
    gstrServerFTP = QStringLiteral("old");
    gdicParmSet.Add(QStringLiteral("Stale"), QStringLiteral("1"));
    mdlSystem::LoadSysParms();

    EXPECT_TRUE(dialogs.messages().isEmpty());
    // One entry per table row: the fallbacks for absent codes, such as 22 for ZDDays, reach the
    // globals but not the cache.
    EXPECT_EQ(gdicParmSet.Count(), 9);
    EXPECT_FALSE(gdicParmSet.Exists(QStringLiteral("Stale")));
    EXPECT_EQ(glngNeedAudit, 1);
    EXPECT_EQ(glngAllowSameMakeOrder, 1);
    EXPECT_EQ(glngAllowZeroKC, 1);
    EXPECT_EQ(glngAllowFKCJZ, 1);
    EXPECT_EQ(glngTHAutoCalcDD, 1);
    EXPECT_EQ(glngGoodsPriceCalcType, 0);
    EXPECT_EQ(glngAmountLen, 2);
    EXPECT_EQ(glngMoneyLen, 2);
    // Codes the table lacks.
    EXPECT_EQ(glngAuditSame, 0);
    // The two day counts fall back to 22 when their code is absent, whereas other absent numbers
    // become 0. A stored Null is not absent and gives 0 days, as the case table below shows.
    EXPECT_EQ(glngZDDays, 22);
    EXPECT_EQ(glngWHDays, 22);
    EXPECT_EQ(gdblCess, 0);
    EXPECT_EQ(gstrServerFTP, QString());
    EXPECT_EQ(gstrUseServerShare, QStringLiteral("0"));
}

TEST_P(AccountParms, EachOptionIsTakenByItsKind)
{
    struct Case {
        const char *what;
        QString code;
        QVariant value;  // stored value; an invalid QVariant removes the row
        std::function<void()> preset;
        std::function<QString()> read;
        QString expected;
    };
    const QVariant absent;
    // Null but valid, unlike the default-built variant above, so isValid() separates a row holding
    // NULL from no row.
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    // The inner lambda refers to the global itself, so it reads the value after the load and not
    // the one at the time the table was built.
    auto whole = [](int &g) { return [&g] { return QString::number(g); }; };
    auto text = [](QString &g) { return [&g] { return g; }; };
    // The value is captured by copy, because the parameter v is gone by the time the preset runs.
    auto set = [](int &g, int v) { return [&g, v] { g = v; }; };
    auto none = [] {};
    const Case cases[] = {
        {"real leading number", "Cess", QStringLiteral("17.5%"), none, [] { return QString::number(gdblCess); }, "17.5"},
        {"whole number rounds half to even", "NeedAudit", QStringLiteral("2.5"), none, whole(glngNeedAudit), "2"},
        {"whole number rounds up", "NeedAudit", QStringLiteral("3.5"), none, whole(glngNeedAudit), "4"},
        {"whole number of a text keeps the global", "NeedAudit", QStringLiteral("abc"), set(glngNeedAudit, 7), whole(glngNeedAudit), "7"},
        {"whole number of Null keeps the global", "NeedAudit", null, set(glngNeedAudit, 7), whole(glngNeedAudit), "7"},
        {"whole number of an absent code is 0", "NeedAudit", absent, set(glngNeedAudit, 7), whole(glngNeedAudit), "0"},
        {"leading number rounds", "AmountLen", QStringLiteral("3.5"), none, whole(glngAmountLen), "4"},
        {"leading number of a text", "AmountLen", QStringLiteral("4 places"), none, whole(glngAmountLen), "4"},
        {"leading number of Null", "AmountLen", null, set(glngAmountLen, 7), whole(glngAmountLen), "0"},
        {"days stored", "ZDDays", QStringLiteral("20"), none, whole(glngZDDays), "20"},
        {"days of Null", "ZDDays", null, none, whole(glngZDDays), "0"},
        {"days absent", "WHDays", absent, none, whole(glngWHDays), "22"},
        {"held as text", "UseServerShare", QStringLiteral("1.6"), none, text(gstrUseServerShare), "2"},
        {"picture mode is always 0", "ImgSaveMode", QStringLiteral("1"), set(glngImgSaveMode, 1), whole(glngImgSaveMode), "0"},
        {"text as stored", "StrBarCodeMode", QStringLiteral("FFWWWWWNNNNNC"), none, text(gstrBarCodeMode), "FFWWWWWNNNNNC"},
        {"text of Null", "FtpPwd", null, none, text(gstrFtpPwd), ""},
        {"permission mode", "UsePermGroup", QStringLiteral("1"), none, whole(glngUsePermGroup), "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Code is the table's key, so the insert below would be refused while the old row is
        // there.
        ASSERT_TRUE(data().Execute(QStringLiteral("DELETE FROM Pub_ParmSet WHERE Code = ?"), {c.code}));
        if (c.value.isValid()) {
            // ParentID 0 is among the parents that are loaded. Rows of earlier cases stay and
            // share the ID 50, which works because ID is not the key.
            ASSERT_TRUE(data().Execute(QStringLiteral("INSERT INTO Pub_ParmSet (ParentID, ID, Code, Value) VALUES (0, 50, ?, ?)"),
                                       {c.code, c.value}))
                << data().LastError().toStdString();
        }
        // The preset has to come before the load, since the cases that keep a global compare
        // against it.
        c.preset();
        mdlSystem::LoadSysParms();
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_P(AccountParms, RowsOfOtherParentsAreNotLoaded)
{
    // Parents 0 and 1 are loaded, 2 is not.
    ASSERT_TRUE(data().Execute(QStringLiteral("UPDATE Pub_ParmSet SET ParentID = 2 WHERE Code = 'AmountLen'")));
    glngAmountLen = 7;
    mdlSystem::LoadSysParms();
    EXPECT_FALSE(gdicParmSet.Exists(QStringLiteral("AmountLen")));
    // The code counts as absent, so the 7 is overwritten with 0 and not kept.
    EXPECT_EQ(glngAmountLen, 0);
    EXPECT_EQ(glngMoneyLen, 2);
}

TEST_P(AccountParms, OneRowPerCodeAndTheLowerIdWins)
{
    // The account set declares Code its key: a second row of a code is refused, in any case.
    EXPECT_FALSE(data().Execute(QStringLiteral("INSERT INTO Pub_ParmSet (ID, Code, Value) VALUES (20, 'AmountLen', '5')")));
    // Differs from the row's code in case alone, and the key still refuses it.
    EXPECT_FALSE(data().Execute(QStringLiteral("INSERT INTO Pub_ParmSet (ID, Code, Value) VALUES (21, 'amountlen', '5')")));

    // A table without the key (as older sets had) may hold two rows of a code: the lower ID wins.
    ASSERT_TRUE(data().Execute(QStringLiteral("DROP TABLE Pub_ParmSet")));
    // The new table starts empty, without the template's nine rows, so the single cache entry
    // expected below comes from the three rows inserted here.
    ASSERT_TRUE(data().Execute(QStringLiteral(
        "CREATE TABLE Pub_ParmSet (ParentID INTEGER DEFAULT 0, ID INTEGER DEFAULT 0, Code TEXT, Name TEXT, "
        "OrderNo INTEGER DEFAULT 0, Value TEXT, IsSys INTEGER)")));
    data().ForgetSchema();
    // The winner, ID 2, is neither the first nor the last row inserted, so insertion order cannot
    // explain the 3. The row with ParentID 0 has the highest ID and loses too, so the lower parent
    // does not decide.
    ASSERT_TRUE(data().Execute(QStringLiteral(
        "INSERT INTO Pub_ParmSet (ParentID, ID, Code, Value) VALUES (1, 5, 'AmountLen', '5'), (1, 2, 'AmountLen', '3'), "
        "(0, 9, 'AmountLen', '4')")));
    mdlSystem::LoadSysParms();
    EXPECT_EQ(glngAmountLen, 3);
    EXPECT_EQ(gdicParmSet.value(QStringLiteral("AmountLen")), QStringLiteral("3"));
    EXPECT_EQ(gdicParmSet.Count(), 1);
}

TEST_P(AccountParms, MissingTableWarnsAndLoadsNothing)
{
    ASSERT_TRUE(data().Execute(QStringLiteral("DROP TABLE Pub_ParmSet")));
    ui::ScriptedDialogs dialogs;
    glngAmountLen = 7;
    mdlSystem::LoadSysParms();
    EXPECT_EQ(dialogs.messages(), QStringList{kOutdated});
    // A missing table leaves the globals alone, unlike a missing code, which would have turned the
    // 7 into 0.
    EXPECT_EQ(glngAmountLen, 7);
    EXPECT_EQ(gdicParmSet.Count(), 0);
}

TEST_P(AccountParms, EmptyTableTakesTheTemplatesRows)
{
    // The template file of the data folder, with a value of its own so that its rows can be told
    // from the default rows.
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(QStringLiteral("tmpqx.sys")), templatePath()));
    {
        // The block closes this connection before the load opens the same file.
        DbTool file;
        file.Source = templatePath();
        ASSERT_TRUE(file.Open());
        // The default row for AmountLen holds 2, so a 3 after the load can come only from the
        // template.
        ASSERT_TRUE(file.Execute(QStringLiteral("UPDATE Pub_ParmSet SET Value = '3' WHERE Code = 'AmountLen'")));
    }
    ASSERT_TRUE(data().Execute(QStringLiteral("DELETE FROM Pub_ParmSet")));
    ui::ScriptedDialogs dialogs;
    mdlSystem::LoadSysParms();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // SetUp had cleared gDbTemp, so the load itself opened the file, and it leaves the connection
    // open.
    ASSERT_TRUE(gDbTemp);
    EXPECT_TRUE(gDbTemp->IsOpen());
    EXPECT_EQ(rowCount(), 9);
    EXPECT_EQ(glngAmountLen, 3);
    EXPECT_EQ(glngNeedAudit, 1);
    // The copy brings the names along as well as the values.
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Name FROM Pub_ParmSet WHERE Code = 'MoneyLen'")).toString(),
              QStringLiteral("金额小数点位数"));
}

TEST_P(AccountParms, EmptyTableWhoseTemplateCopyFailsGetsTheDefaultRows)
{
    // A template file that opens but has no option table.
    {
        DbTool file;
        file.Source = templatePath();
        // No template file exists at this point, so opening has to create it.
        file.CreateIfMissing = true;
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Execute(QStringLiteral("CREATE TABLE Other (ID INTEGER PRIMARY KEY)")));
    }
    ASSERT_TRUE(data().Execute(QStringLiteral("DELETE FROM Pub_ParmSet")));
    ui::ScriptedDialogs dialogs;
    glngAmountLen = 7;
    mdlSystem::LoadSysParms();

    EXPECT_EQ(dialogs.messages(), QStringList{kTemplateOld});
    QStringList rows;
    auto rs = data().OpenRecordset(QStringLiteral("SELECT Code, ParentID, Value FROM Pub_ParmSet"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        rows << rs->Text(QStringLiteral("Code")) + QLatin1Char('=') + rs->Text(QStringLiteral("ParentID")) + QLatin1Char('|')
                    + rs->Text(QStringLiteral("Value"));
    // The query gives no order and engines may return rows differently, so the list is sorted
    // before the comparison.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"AllowFKCJZ=1|1", "AllowSameMakeOrder=1|1", "AllowZeroKC=1|1", "AmountLen=1|2",
                                 "AutoBuildLLD=1|0", "GoodsPriceCalcType=1|0", "MoneyLen=1|2", "NeedAudit=1|1",
                                 "THAutoCalcDD=1|1"}));
    // The 7 became 2 within the same call: the default rows are written first and then loaded like
    // stored ones.
    EXPECT_EQ(glngAmountLen, 2);
    EXPECT_EQ(glngNeedAudit, 1);
    EXPECT_EQ(gdicParmSet.Count(), 9);
}

TEST_P(AccountParms, MissingTableIsCreatedByTheRepair)
{
    ASSERT_TRUE(data().Execute(QStringLiteral("DROP TABLE Pub_ParmSet")));
    data().ForgetSchema();
    ui::ScriptedDialogs dialogs;
    // Called directly, because LoadSysParms stops with a warning when the table is missing and
    // does not create it.
    mdlSystem::InitParmSet();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("系统参数表不存在，请联系开发商索取最新版本数据库！")});
    EXPECT_TRUE(data().HasTable(QStringLiteral("Pub_ParmSet")));
    // Lower-cased so that the comparison does not depend on how an engine reports the column name.
    EXPECT_EQ(data().PrimaryKey(QStringLiteral("Pub_ParmSet")).toLower(), QStringLiteral("code"));
    // The repair creates the table but puts no rows in it.
    EXPECT_EQ(rowCount(), 0);
}

TEST_P(AccountParms, GetParmWritesANewCodeOnce)
{
    mdlSystem::LoadSysParms();
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("NewCode"), QStringLiteral("x")), QStringLiteral("x"));
    // A code added by GetParm gets ParentID 0, which later loads include.
    EXPECT_EQ(row(QStringLiteral("NewCode")), QStringLiteral("0|x"));
    // The second read comes from the cache: it neither reads nor writes the table.
    ASSERT_TRUE(data().Execute(QStringLiteral("DELETE FROM Pub_ParmSet WHERE Code = 'NewCode'")));
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("NewCode"), QStringLiteral("y")), QStringLiteral("x"));
    EXPECT_EQ(row(QStringLiteral("NewCode")), QString());
    // A loaded code gives its stored value, not the default.
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("MoneyLen"), QStringLiteral("5")), QStringLiteral("2"));
}

TEST_P(AccountParms, SetParmUpdatesOrAddsTheRow)
{
    mdlSystem::LoadSysParms();
    const int before = rowCount();
    EXPECT_TRUE(mdlSystem::SetParm(QStringLiteral("AmountLen"), QStringLiteral("4")));
    // ParentID is still 1, where a newly added row would have 0. Together with the kept name
    // below, this shows that the row was updated in place and not replaced.
    EXPECT_EQ(row(QStringLiteral("AmountLen")), QStringLiteral("1|4"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Name FROM Pub_ParmSet WHERE Code = 'AmountLen'")).toString(),
              QStringLiteral("工程量小数点位数"));
    // SetParm also refreshed the cache, otherwise the loaded 2 would come back.
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("AmountLen"), QStringLiteral("0")), QStringLiteral("4"));

    EXPECT_TRUE(mdlSystem::SetParm(QStringLiteral("Fresh"), QStringLiteral("2026-12-13")));
    EXPECT_EQ(row(QStringLiteral("Fresh")), QStringLiteral("0|2026-12-13"));
    EXPECT_EQ(rowCount(), before + 1);

    // The table finds a code in any case; the cache keeps codes exactly as given.
    EXPECT_TRUE(mdlSystem::SetParm(QStringLiteral("amountlen"), QStringLiteral("5")));
    EXPECT_EQ(row(QStringLiteral("AmountLen")), QStringLiteral("1|5"));
    EXPECT_EQ(rowCount(), before + 1);
    // The write under "amountlen" changed the one table row to 5 but made a second cache entry, so
    // the old spelling still answers 4.
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("AmountLen"), QStringLiteral("0")), QStringLiteral("4"));
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("amountlen"), QStringLiteral("0")), QStringLiteral("5"));
}

TEST_P(AccountParms, FailedWriteIsReportedAndLeavesTheCache)
{
    mdlSystem::LoadSysParms();
    // Dropped after the load, so the cache is full while each write from here on fails.
    ASSERT_TRUE(data().Execute(QStringLiteral("DROP TABLE Pub_ParmSet")));
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(mdlSystem::SetParm(QStringLiteral("AmountLen"), QStringLiteral("9")));
    // The cache takes a value only once the table has accepted it, so the loaded 2 remains and not
    // the 9.
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("AmountLen"), QStringLiteral("0")), QStringLiteral("2"));
    EXPECT_FALSE(mdlSystem::SetParm(QStringLiteral("Other"), QStringLiteral("1")));
    EXPECT_FALSE(gdicParmSet.Exists(QStringLiteral("Other")));
    // GetParm still hands back the default of a code it could not store, and shows nothing.
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("Other"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(gdicParmSet.Exists(QStringLiteral("Other")));
    // SetParm reports the failure by returning false, not through a message box.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Runs each TEST_P above once per engine.
INSTANTIATE_ENGINES(AccountParms);

// A plain TEST, as the calculation needs neither an engine nor the fixture.
TEST(AccountParmsMonthDays, LengthOfEachMonth)
{
    struct Case {
        int year, month, days;
    };
    // 2000 is a leap year because 400 divides it, while 1900 is not, being divisible by 100 but
    // not by 400. Months outside 1 to 12, here 13 and 0, give 31.
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {1900, 2, 28}, {2023, 12, 31},
                          {2023, 4, 30}, {2023, 1, 31}, {2023, 13, 31}, {2023, 0, 31}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::GetMonthDays(c.year, c.month), c.days) << c.year << "-" << c.month;
}

} // namespace
