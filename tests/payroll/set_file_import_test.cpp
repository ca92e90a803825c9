// Importing a file account set from the payroll months window: the name it is given, the copy and
// the list row, the refusals that leave neither, and the button's part on a server.

#include "payroll_fixture.h"

#include "payroll/set_file_import.h"
#include "payroll_windows/dlg_wzd_gz.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace {

// Gives the import a work folder, a manager database for DBList and a set file lying outside that
// folder, and points the program's globals at them. ImportSetFile and the window read those
// globals, so SetUp must finish before either is used, and TearDown puts the former values back
// for later tests. Each test then compares the folder's files with the rows of DBList, which have
// to change together or not at all.
class PayrollImport : public PayrollTest
{
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        // A skip or fatal failure in the base only returns from the base function, so it has to be
        // asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedWork = gstrDftPathWork;
        savedType = glngDBType;
        savedSoftName = gstrSoftName;
        home.copyTemplates({"tmpqx.sys"});
        ASSERT_TRUE(work.isValid() && outside.isValid());
        gstrDftPathWork = work.path();
        gstrSoftName = QStringLiteral("Virel软件");
        manager = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("mng"));
        ASSERT_TRUE(manager->ok()) << manager->error().toStdString();
        // The former connection is kept aside, not closed, so that TearDown can hand it back.
        savedMng = std::move(gDbMng);
        gDbMng = testkit::ConnectAgain(manager->db());
        ASSERT_TRUE(gDbMng);
        set = outside.filePath(QStringLiteral("工资.sys"));
        ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Data/tmpqx.sys")), set));
    }
    void TearDown() override
    {
        // The window goes first, while the connection and globals it works with are still in
        // place. The QPointer is null if the window is gone already.
        if (window)
            delete window.data();
        // Replaces the test's connection before the manager database is released, so that none is
        // still open on it.
        gDbMng = std::move(savedMng);
        manager.reset();
        gstrDftPathWork = savedWork;
        glngDBType = savedType;
        gstrSoftName = savedSoftName;
        PayrollTest::TearDown();
    }

    // Writes the row only; no file is made for it.
    void list(const QString &code)
    {
        ASSERT_TRUE(gDbMng->Execute(QStringLiteral("Insert Into DBList (DBName, ChineseName, DBSource) Values (?, '', ?)"),
                                    {code, work.filePath(code + QStringLiteral(".sys"))}));
    }
    int listed() { return gDbMng->Scalar(QStringLiteral("Select Count(*) From DBList")).toInt(); }
    // Sorted by name, so the result can be compared with a fixed list.
    QStringList files() const { return QDir(work.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir work, outside;
    QString set;
    QPointer<dlgWzdGZ> window;

private:
    std::unique_ptr<testkit::ScratchDb> manager;
    std::unique_ptr<DbTool> savedMng;
    QString savedWork, savedSoftName;
    int savedType = 0;
};

TEST_P(PayrollImport, TheFileTakesTheNextFreeNameAndIsListed)
{
    // With virel0 and virel1 listed the file becomes virel3; if virel3.sys and virel4.sys lie in
    // the folder, both are passed over and it becomes virel5.
    const struct {
        std::initializer_list<int> present; // set files already in the folder
        const char *code;
    } cases[] = {{{}, "virel3"}, {{3, 4}, "virel5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(gDbMng->Execute(QStringLiteral("Delete From DBList")));
        for (const QString &f : files())
            QFile::remove(work.filePath(f));
        list(QStringLiteral("virel0"));
        list(QStringLiteral("virel1"));
        for (const int n : c.present)
            ASSERT_TRUE(QFile::copy(set, work.filePath(QStringLiteral("virel%1.sys").arg(n))));

        const mdlPayroll::ImportedSetFile imported = mdlPayroll::ImportSetFile(set);
        EXPECT_EQ(imported.Refusal, QString());
        EXPECT_EQ(imported.Code, QString::fromLatin1(c.code));
        const QString path = work.filePath(QString::fromLatin1(c.code) + QStringLiteral(".sys"));
        // Both sides are cleaned so that a different way of writing the same path does not count.
        EXPECT_EQ(QDir::cleanPath(imported.Path), QDir::cleanPath(path));
        EXPECT_TRUE(QFileInfo::exists(path));
        const auto rs = gDbMng->OpenRecordset(QStringLiteral("Select * From DBList Where DBName = ?"), {imported.Code});
        ASSERT_TRUE(rs && !rs->IsEOF());
        EXPECT_EQ(rs->Text(QStringLiteral("ChineseName")), QString());
        EXPECT_EQ(QDir::cleanPath(rs->Text(QStringLiteral("DBSource"))), QDir::cleanPath(path));
        EXPECT_FALSE(rs->Value(QStringLiteral("CreateTime")).isNull());
        EXPECT_EQ(listed(), 3);
    }
}

TEST_P(PayrollImport, ARefusedFileLeavesNoCopyAndNoListRow)
{
    // A valid SQLite file without the tables of a set, so the refusal has to come from its content
    // and not from a failure to open it.
    const QString other = outside.filePath(QStringLiteral("other.sys"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeSqliteFile(other, {"CREATE TABLE Foo (ID INTEGER PRIMARY KEY)"}));
    list(QStringLiteral("virel0"));
    list(QStringLiteral("virel1"));
    const mdlPayroll::ImportedSetFile notASet = mdlPayroll::ImportSetFile(other);
    EXPECT_EQ(notASet.Code, QString());
    EXPECT_TRUE(notASet.Refusal.startsWith(QStringLiteral("数据库 不是Virel软件系列的数据库！"))) << notASet.Refusal.toStdString();
    // The name the file would take is listed already: refused before anything is copied.
    list(QStringLiteral("virel3"));
    // A file in the folder moves the name on, but a listed row does not: virel3 is still chosen,
    // and then refused.
    const mdlPayroll::ImportedSetFile taken = mdlPayroll::ImportSetFile(set);
    EXPECT_EQ(taken.Code, QString());
    EXPECT_EQ(taken.Refusal, QStringLiteral("帐套") + QDir(work.path()).filePath(QStringLiteral("virel3.sys"))
                                 + QStringLiteral(" 已经存在,请重新输入!"));
    EXPECT_EQ(files(), QStringList());
    // The three rows are those the test listed itself.
    EXPECT_EQ(listed(), 3);
}

TEST_P(PayrollImport, TheWindowImportsFileSetsOnlyAndACancelChangesNothing)
{
    // Tells the window which kind of database it works on, which decides whether sets are files.
    glngDBType = engine();
    window = new dlgWzdGZ;
    // Closing must not delete the window, since the fixture does so in TearDown.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Init(0);
    window->show();
    EXPECT_FALSE(window->Button(QStringLiteral("Import"))->isVisible());
    // Counts all file dialogs shown so far, so the numbers below are running totals.
    const auto fileDialogs = [this] {
        int n = 0;
        for (const ui::ShownDialog &d : dialogs.shown())
            n += d.kind == ui::DialogKind::OpenFile;
        return n;
    };

    // The answer has to be set before the call, which asks for the file while it runs.
    dialogs.cancelFile();
    window->ProcImportDBFile();
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(home.log(), QString());
    if (engine() == testkit::PostgreSQL) {
        EXPECT_EQ(fileDialogs(), 0); // server sets are not files: nothing is asked
        return;
    }
    EXPECT_EQ(fileDialogs(), 1);
    dialogs.answerFile(set);
    // DBList and the folder are both empty after the cancel, so the file becomes virel1.
    window->ProcImportDBFile();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("帐套virel1导入成功"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("virel1.sys")}));
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(dataRows(*window->grdPage), 0); // the month grid has no columns of a set
}

INSTANTIATE_ENGINES(PayrollImport);

} // namespace
