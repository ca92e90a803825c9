// The one-time definition copy into the system database, the refresh of an account set's table
// from another database, and the preparation of a new account set with the goods library.
#include "core/definition_copy.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The template folder is fixed at build time by VIREL_TEMPLATE_DIR; the file name for a kind comes
// from TemplateData.
QString templateFile(const QString &kind)
{
    return QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(TemplateData::FileName(kind));
}

// A failed query gives an invalid value, which toInt() turns into 0. The check inside keeps such a
// failure from passing as a true count of 0; it is not fatal, so the caller goes on.
int count(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    const QVariant v = db.Scalar(sql, params);
    EXPECT_TRUE(v.isValid()) << db.LastError().toStdString();
    return v.toInt();
}

// ASSERT_TRUE returns from this helper only. A failed statement marks the test as failed, but the
// caller still runs its next line.
void exec(DbTool &db, const QString &sql)
{
    ASSERT_TRUE(db.Execute(sql)) << sql.toStdString() << ": " << db.LastError().toStdString();
}

// A program folder with Data/ and Log/, the run pointing at it.
class ProgramFolder
{
public:
    // Data/ and Log/ must exist before the tested code runs, as the tests put their files in one
    // and read the error log from the other. VIREL_HOME and glngRunInfo belong to the whole
    // process, so only one such folder can be in use at a time.
    ProgramFolder()
    {
        home = QDir(mRoot.path()).filePath(QStringLiteral("prog"));
        QDir().mkpath(home + QStringLiteral("/Data"));
        QDir().mkpath(home + QStringLiteral("/Log"));
        qputenv("VIREL_HOME", home.toUtf8());
        glngRunInfo = 0;
    }
    // The variable is cleared before mRoot is destroyed and removes the directory, so it does not
    // go on naming a deleted folder.
    ~ProgramFolder() { qunsetenv("VIREL_HOME"); }
    QString data(const QString &name) const { return QDir(home).filePath(QStringLiteral("Data/") + name); }
    // Gives an empty string when no log was written, so a check for a message then fails as it
    // should.
    QString log() const
    {
        QFile f(QDir(home).filePath(QStringLiteral("Log/ErrorOper.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString home;

private:
    QTemporaryDir mRoot;
};

// ---- DBSysInit ----

class DefinitionCopyTest : public ::testing::Test
{
protected:
    // Prepares two SQLite files in Data/: qxcfg.sys, the system database open as gDbSys, and
    // defs.sys, the source of the copy. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(templateFile(QStringLiteral("sys")), folder.data(QStringLiteral("qxcfg.sys"))));
        gDbSys = std::make_unique<DbTool>();
        gDbSys->Source = folder.data(QStringLiteral("qxcfg.sys"));
        ASSERT_TRUE(gDbSys->Open());
        // ValueF is the done mark: with 0 the copy is still due, and a successful DBSysInit sets
        // it to 1.
        exec(*gDbSys, QStringLiteral("UPDATE SysInfo SET ValueF=0"));
        // Something of grid kind 9001 that the copy must replace, and of 9002 that it must keep.
        exec(*gDbSys, QStringLiteral("INSERT INTO GridList (GridType, ChineseName) VALUES (9001, 'stale'), (9002, 'other')"));
        exec(*gDbSys, QStringLiteral("INSERT INTO GridDisp (GridType, Key, OrderNo) VALUES (9001, 'stale', 1), (9002, 'keep', 1)"));
        exec(*gDbSys, QStringLiteral("INSERT INTO OrderField (ID, ObjID, Name) VALUES (1, 9002, 'keep')"));

        // A bare file name, which the tests resolve against Data/.
        gstrDftCfgFile = QStringLiteral("defs.sys");
        QString error;
        ASSERT_TRUE(TemplateData::MakeSqlite(QStringLiteral("sys"), folder.data(gstrDftCfgFile), &error)) << error.toStdString();
        DbTool src;
        src.Source = folder.data(gstrDftCfgFile);
        ASSERT_TRUE(src.Open());
        // Rows that came with the template are removed, so the source holds kind 9001 alone and
        // the counts in the tests are exact.
        for (const char *t : {"GridList", "GridDisp", "OrderList", "OrderField", "DBTblList", "DBTblField"})
            exec(src, QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec(src, QStringLiteral("INSERT INTO GridList (GridType, ChineseName) VALUES (9001, '新表格')"));
        exec(src, QStringLiteral("INSERT INTO GridDisp (ID, GridType, Key, Caption, OrderNo) VALUES "
                                 "(1, 9001, 'Code', '编号', 1), (2, 9001, 'Name', '名称', 2)"));
        exec(src, QStringLiteral("INSERT INTO OrderList (ID, Name) VALUES (9001, '新单据')"));
        // ID 1 is taken in the system database by another bill kind's field.
        exec(src, QStringLiteral("INSERT INTO OrderField (ID, ObjID, Name) VALUES (1, 9001, 'f1'), (2, 9001, 'f2')"));
        exec(src, QStringLiteral("INSERT INTO DBTblList (ID, Name) VALUES (9001, '新档案')"));
        exec(src, QStringLiteral("INSERT INTO DBTblField (ID, ObjID, Name) VALUES (5, 9001, 'd1')"));
    }
    // Closes the database before the folder member is destroyed and its files are deleted.
    void TearDown() override { gDbSys.reset(); }

    double mark() { return gDbSys->Scalar(QStringLiteral("SELECT ValueF FROM SysInfo")).toDouble(); }
    // Nothing of the source arrived and the system database is as it was.
    void expectUntouched()
    {
        EXPECT_EQ(mark(), 0);
        EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT ChineseName FROM GridList WHERE GridType=9001")).toString(),
                  QStringLiteral("stale"));
        // One row is the stale one from SetUp. A removal without the copy would leave 0, and a
        // finished copy 2.
        EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM GridDisp WHERE GridType=9001")), 1);
        EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM OrderList WHERE ID=9001")), 0);
        EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM DBTblField WHERE ObjID=9001")), 0);
    }

    ProgramFolder folder;
};

// Follows one full run: rows of kind 9001 are replaced, rows of kind 9002 stay, and the mark goes
// to 1. A second run then has to leave everything alone because of that mark.
TEST_F(DefinitionCopyTest, CopiesEveryDefinitionAndThenMarksItselfDone)
{
    mdlSystem::DBSysInit();
    EXPECT_EQ(mark(), 1);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT ChineseName FROM GridList WHERE GridType=9001")).toString(),
              QStringLiteral("新表格"));
    // Sorted by OrderNo, so the current row after opening is 'Code' with its caption 编号.
    auto grid = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM GridDisp WHERE GridType=9001 ORDER BY OrderNo"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->RecordCount(), 2);
    EXPECT_EQ(grid->Text(QStringLiteral("Caption")), QStringLiteral("编号"));
    EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM GridDisp WHERE GridType=9002")), 1);
    EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM OrderList WHERE ID=9001")), 1);
    // Detail rows take new IDs; the other bill kind's field keeps its own.
    EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM OrderField WHERE ObjID=9001 AND ID<>1")), 2);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Name FROM OrderField WHERE ID=1")).toString(), QStringLiteral("keep"));
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Name FROM DBTblField WHERE ObjID=9001")).toString(), QStringLiteral("d1"));

    // Done once: a changed source is not read again.
    DbTool src;
    src.Source = folder.data(gstrDftCfgFile);
    ASSERT_TRUE(src.Open());
    // If the second run read the source again, this new name would replace 新表格 in the system
    // database.
    exec(src, QStringLiteral("UPDATE GridList SET ChineseName='改过' WHERE GridType=9001"));
    mdlSystem::DBSysInit();
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT ChineseName FROM GridList WHERE GridType=9001")).toString(),
              QStringLiteral("新表格"));
}

TEST_F(DefinitionCopyTest, NothingToCopyLeavesTheMarkUnset)
{
    // In the first case the source file does exist, so glngRunInfo alone stops the copy. The other
    // two have the right layout but no file to read. In each case the mark must stay 0, which
    // leaves the copy due for a later start.
    const struct {
        const char *what;
        int runInfo;
        QString file;
    } cases[] = {
        {"parent-folder layout", 1, QStringLiteral("defs.sys")},
        {"missing source file", 0, QStringLiteral("none.sys")},
        {"no source file named", 0, QString()},
    };
    for (const auto &c : cases) {
        glngRunInfo = c.runInfo;
        gstrDftCfgFile = c.file;
        mdlSystem::DBSysInit();
        expectUntouched();
        // The value is global, so the 1 of the first case must not outlive the loop.
        glngRunInfo = 0;
    }
}

TEST_F(DefinitionCopyTest, AFailingCopyLeavesTheSystemDatabaseAsItWas)
{
    // The last definition of the file cannot be written: every definition before it is undone.
    exec(*gDbSys, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DBTblField WHEN NEW.Name = 'd1' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    mdlSystem::DBSysInit();
    expectUntouched();
    // The error does not reach the caller. It is found only in the log, with the name of the
    // routine and the text raised by the trigger.
    EXPECT_TRUE(folder.log().contains(QStringLiteral("mdlSystemDBSysInit")));
    EXPECT_TRUE(folder.log().contains(QStringLiteral("refused")));

    // Once the cause is gone, the next start copies it all.
    exec(*gDbSys, QStringLiteral("DROP TRIGGER refuse"));
    // The failed run left the mark at 0, so this call tries again from the beginning.
    mdlSystem::DBSysInit();
    EXPECT_EQ(mark(), 1);
    EXPECT_EQ(count(*gDbSys, QStringLiteral("SELECT count(*) FROM DBTblField WHERE ObjID=9001")), 1);
}

// ---- DBUpdateTableSysToAdo, DBInitMtl, DBCopyMtl on both engines ----

class AccountSetCopyTest : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        testkit::EngineTest::SetUp();
        // An ASSERT or skip inside the base SetUp only ends that function. Without this test the
        // code below would go on with a scratch database that was not set up.
        if (HasFatalFailure() || IsSkipped())
            return;
        glngDBType = engine();
        gstrDBPwd.clear();
        // A second connection to the same scratch database. The tested functions work on the
        // global gDbData, while the tests check the outcome through db().
        gDbData = std::make_unique<DbTool>();
        gDbData->DBType = db().DBType;
        gDbData->Source = db().Source;
        gDbData->User = db().User;
        gDbData->DatabaseName = db().DatabaseName;
        ASSERT_TRUE(gDbData->Open());
    }
    void TearDown() override
    {
        // The extra connection is closed before the base class tears down the scratch database it
        // points to.
        gDbData.reset();
        glngDBType = 0;
        testkit::EngineTest::TearDown();
    }
    // A SQLite file with the given statements run on it.
    std::unique_ptr<DbTool> sourceFile(const QString &name, const QStringList &statements)
    {
        // Returned open and owned by the caller. The checks inside are EXPECT because ASSERT
        // cannot be used in a function that returns a value.
        auto src = std::make_unique<DbTool>();
        src->Source = folder.data(name);
        src->CreateIfMissing = true;
        EXPECT_TRUE(src->Open());
        for (const QString &s : statements)
            exec(*src, s);
        return src;
    }
    int parmRows() { return count(db(), QStringLiteral("SELECT count(*) FROM Pub_ParmSet")); }

    // DBInitMtl's arguments for the scratch set.
    void initMtl()
    {
        // The arguments change places with the engine: PostgreSQL takes server, user and then the
        // scratch location, whereas the file engine takes the location first.
        if (engine() == testkit::PostgreSQL)
            mdlSystem::DBInitMtl(db().Source, db().User, mScratch->location());
        else
            mdlSystem::DBInitMtl(mScratch->location(), QStringLiteral("sa"), QString());
    }
    bool copyMtl()
    {
        // Same order of arguments as in initMtl(), but this call reports success, which the
        // failure cases below rely on.
        return engine() == testkit::PostgreSQL ? mdlSystem::DBCopyMtl(db().Source, db().User, mScratch->location())
                                               : mdlSystem::DBCopyMtl(mScratch->location(), QString(), QString());
    }

    ProgramFolder folder;
};

TEST_P(AccountSetCopyTest, TableIsReplacedByTheSourceRows)
{
    auto src = sourceFile(QStringLiteral("src.sys"),
                          {QStringLiteral("CREATE TABLE Pub_ParmSet (ParentID INTEGER, ID INTEGER, Code TEXT, Name TEXT, "
                                          "OrderNo INTEGER, Value TEXT)"),
                           QStringLiteral("INSERT INTO Pub_ParmSet VALUES (1, 1, 'NeedAudit', '审核', 1, '0'), "
                                          "(1, 2, 'NewCode', '新参数', 2, 'x')")});
    // The set starts with 9 parameter rows. Replacing them leaves the 2 of the source; merely
    // adding would give 10 or 11.
    EXPECT_TRUE(mdlSystem::DBUpdateTableSysToAdo(*src, QStringLiteral("Pub_ParmSet")));
    EXPECT_EQ(parmRows(), 2);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code='NewCode'")).toString(), QStringLiteral("x"));
}

TEST_P(AccountSetCopyTest, TableIsKeptWhenTheSourceLacksItOrACopyFails)
{
    // In the second case row 'A' can be written before the row with the NULL Code is refused. The
    // old rows must then come back and 'A' must be gone, so the removal and the inserts have to
    // stand or fall together.
    const struct {
        const char *what;
        QStringList statements;
    } cases[] = {
        {"source without the table", {QStringLiteral("CREATE TABLE Other (ID INTEGER)")}},
        // The second row has no Code, which the account set's table refuses.
        {"row refused",
         {QStringLiteral("CREATE TABLE Pub_ParmSet (ID INTEGER, Code TEXT, Value TEXT)"),
          QStringLiteral("INSERT INTO Pub_ParmSet VALUES (1, 'A', '1'), (2, NULL, '2'), (3, 'C', '3')")}},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets its own file, src0.sys and src1.sys. In a shared file, tables made by one
        // case would still be there for the next.
        auto src = sourceFile(QStringLiteral("src%1.sys").arg(n++), c.statements);
        EXPECT_FALSE(mdlSystem::DBUpdateTableSysToAdo(*src, QStringLiteral("Pub_ParmSet"))) << c.what;
        EXPECT_EQ(parmRows(), 9) << c.what;
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_ParmSet WHERE Code='A'")), 0) << c.what;
    }
    // Text that is not a plain table name is refused with false, and the 9 rows stay.
    EXPECT_FALSE(mdlSystem::DBUpdateTableSysToAdo(*gDbData, QStringLiteral("Pub_ParmSet;x")));
    EXPECT_EQ(parmRows(), 9);
}

TEST_P(AccountSetCopyTest, NewSetGetsTheGoodsLibraryAndLosesTheMobileNumber)
{
    // Rows the copy must replace.
    exec(db(), QStringLiteral("INSERT INTO Pub_CJGroup (ID, Name) VALUES (7, '旧分组')"));
    exec(db(), QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (7, 'OLD', '旧商品')"));
    exec(db(), QStringLiteral("UPDATE Sys_Info SET Cont = '13900000000' WHERE Code = 'Mobile'"));
    // Drops the test's own connection; from here the set is named to the calls by the arguments
    // that initMtl() and copyMtl() pass.
    gDbData.reset();

    gstrDftDBMtlFile = QStringLiteral("goods.mtl");
    QString error;
    ASSERT_TRUE(TemplateData::MakeSqlite(QStringLiteral("mtl"), folder.data(gstrDftDBMtlFile), &error));
    DbTool lib;
    lib.Source = folder.data(gstrDftDBMtlFile);
    ASSERT_TRUE(lib.Open());
    exec(lib, QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Name) VALUES (1, 0, '饮料'), (2, 1, '果汁')"));
    exec(lib, QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID, SalePrice) VALUES "
                             "(1, 'A1', '橙汁', 2, 3.5), (2, 'A2', '苹果汁', 2, 4), (3, 'B1', '矿泉水', 1, 1)"));

    initMtl();
    // A NULL and an empty string both read as an empty QString here, so either counts as cleared.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Cont FROM Sys_Info WHERE Code='Mobile'")).toString(), QString());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM JXC_CK")).toString(), QStringLiteral("主仓库"));
    // Two classes and not three: the old class 7 was removed and not merged with those of the
    // library.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJGroup")), 2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJB")), 3);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJB WHERE Code='OLD'")), 0);
    // The goods keep the class number of the library. This works only because the classes keep
    // their IDs too: A2 still points to 果汁, number 2.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT GroupID FROM Pub_CJB WHERE Code='A2'")).toInt(), 2);

    // A goods row the set refuses (a second goods of one name, which this set forbids): neither
    // the classes nor the goods change.
    exec(db(), QStringLiteral("CREATE UNIQUE INDEX ux_probe_name ON Pub_CJB (Name)"));
    exec(lib, QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (4, 'C1', '橙汁')"));
    // A valid class, added so that a partial copy would show: if the classes were kept when the
    // goods fail, the count below would be 3.
    exec(lib, QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Name) VALUES (3, 0, '新分组')"));
    EXPECT_FALSE(copyMtl());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJGroup")), 2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJB")), 3);

    // A library without goods is no goods library: nothing is removed.
    exec(lib, QStringLiteral("DROP TABLE Pub_CJB"));
    EXPECT_FALSE(copyMtl());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJGroup")), 2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Pub_CJB")), 3);
    EXPECT_TRUE(folder.log().contains(QStringLiteral("无商品资料，不是一个正确的商品库")));
}

// The TEST_P bodies above are only patterns; this line creates the runs of them for the engines.
INSTANTIATE_ENGINES(AccountSetCopyTest);

} // namespace
