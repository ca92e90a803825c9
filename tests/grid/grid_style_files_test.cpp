// Grid style files between a system database of each engine and SQLite .grd files: exporting
// keeps the other kinds of a file, importing replaces a kind's rows in one transaction, and a
// file that is no style file leaves the system database unchanged.

#include "grid_fixture.h"

#include "grid/grid_style_files.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"
#include "testkit/progress_probe.h"

namespace {

// Exports grid kinds and bill kinds to .grd files, damages or extends the system database, imports
// the files again and compares row counts and names. The system side is read through gDbSys and
// the file side through a separate DbTool in fileCount. Each test gets its own temporary
// directory, which is removed with the fixture object. SetUp adds bill kind 9901 with fields F1 to
// F3 for the bill test.
class StyleFiles : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // A bill kind with three header fields.
        orderKind = 9901;
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO OrderList (ID, Name) VALUES (9901, '测试单')")));
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO OrderField (ID, ObjID, Code, Title) VALUES (?, 9901, ?, ?)"),
                                        {99010 + i, QStringLiteral("F%1").arg(i), QStringLiteral("字段%1").arg(i)}))
                << gDbSys->LastError().toStdString();
    }
    int count(const QString &sql, const QVariantList &params = {}) { return gDbSys->Scalar(sql, params).toInt(); }
    int columnsOf(int kind) { return count(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = ?"), {kind}); }
    int fileCount(const QString &path, const QString &sql)
    {
        DbTool file;
        file.Source = path;
        EXPECT_TRUE(file.Open());
        return file.Scalar(sql).toInt();
    }

    QTemporaryDir dir;
    int orderKind = 0;
};

TEST_P(StyleFiles, ExportKeepsOtherKindsAndImportRestoresAKind)
{
    const QString path = dir.filePath(QStringLiteral("style.grd"));
    QString message;
    ASSERT_TRUE(mdlGridEx::ExportStyleFile(path, 110, 0, 0, &message)) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("成功导出！"));
    // The second export goes into the same file. Kind 110 must keep its columns there, and
    // GridList then holds one row for each of the two kinds.
    ASSERT_TRUE(mdlGridEx::ExportStyleFile(path, 900, 0, 0, &message)) << message.toStdString();
    EXPECT_EQ(fileCount(path, QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = 110")), columnsOf(110));
    EXPECT_EQ(fileCount(path, QStringLiteral("SELECT COUNT(*) FROM GridList")), 2);

    // Counted before the damage below, which leaves kind 110 with only its ID column and a changed
    // name.
    const int columns = columnsOf(110);
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM GridDisp WHERE GridType = 110 AND Key <> 'ID'")));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE GridList SET ChineseName = '改过' WHERE GridType = 110")));
    // The second round imports over a kind that is already complete; an import that added rows
    // without deleting the old ones would double the count.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(mdlGridEx::ImportStyleFile(path, 110, 0, 0, &message)) << message.toStdString();
        EXPECT_EQ(message, QStringLiteral("成功导入"));
        EXPECT_EQ(columnsOf(110), columns);
    }
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT ChineseName FROM GridList WHERE GridType = 110")).toString(),
              QStringLiteral("系统日志"));
}

TEST_P(StyleFiles, ABillKindTravelsWithNewFieldIDs)
{
    const QString path = dir.filePath(QStringLiteral("bill.grd"));
    const QString fields = QStringLiteral("SELECT COUNT(*) FROM OrderField WHERE ObjID = ?");
    const int before = count(fields, {orderKind});
    QString message;
    // A bill kind is passed in the third argument, with 0 as the grid kind.
    ASSERT_TRUE(mdlGridEx::ExportStyleFile(path, 0, orderKind, 0, &message)) << message.toStdString();
    // a field of another kind holds the highest ID once the kind's own rows are gone
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO OrderField (ID, ObjID, Code) VALUES (50000, 9902, 'X')")));
    const int highest = 50000;
    ASSERT_TRUE(mdlGridEx::ImportStyleFile(path, 0, orderKind, 0, &message)) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("成功导入, 请先退出该窗体，然后重新进入该窗体以使导入样式的生效！"));
    // The same count as before shows that the old fields were replaced and not added to.
    EXPECT_EQ(count(fields, {orderKind}), before);
    // The lowest new ID is compared, so a single field numbered 50000 or less would fail the test.
    EXPECT_GT(count(QStringLiteral("SELECT MIN(ID) FROM OrderField WHERE ObjID = ?"), {orderKind}), highest);
}

TEST_P(StyleFiles, AFileThatIsNoStyleFileChangesNothing)
{
    // Three ways to be no style file: a valid SQLite database without the style tables, a file
    // that is no database, and a path where no file exists.
    const QString other = dir.filePath(QStringLiteral("other.grd"));
    testkit::MakeSqliteFile(other, {"CREATE TABLE Notes (ID INTEGER, Text TEXT)"});
    const QString text = dir.filePath(QStringLiteral("text.grd"));
    {
        // The block ends the QFile's life, which writes out and closes the file before the import
        // opens it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database at all, just some words");
    }
    const int columns = columnsOf(110);
    for (const QString &path : {other, text, dir.filePath(QStringLiteral("missing.grd"))}) {
        QString message;
        EXPECT_FALSE(mdlGridEx::ImportStyleFile(path, 110, 0, 0, &message)) << path.toStdString();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(columnsOf(110), columns);
    }
}

using testkit::ProgressProbe;

TEST_P(StyleFiles, ExportAllTakesTheConditionEitherWay)
{
    // The scripted dialogs and the progress probe must exist before the export runs, since it asks
    // for a file name and reports its progress while running.
    ui::ScriptedDialogs dialogs;
    ProgressProbe progress;
    for (const QString &condition : {QStringLiteral("GridType = 110"), QStringLiteral(" and GridType = 110")}) {
        // The length of the condition makes the names differ: 14 characters give all14.grd and 19
        // give all19.grd. Each round therefore counts the rows of its own export.
        const QString path = dir.filePath(QStringLiteral("all%1.grd").arg(condition.size()));
        dialogs.answerFile(path);
        mdlGridEx::GridDispImpExpAll(-1, condition);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("成功导出！"));
        EXPECT_EQ(progress.texts.value(progress.texts.size() - 1), QStringLiteral("开始导出"));
        EXPECT_FALSE(progress.shown) << "the status bar is cleared after the export";
        // One list row shows that the condition was applied in both spellings; without it the
        // other kinds would be exported as well.
        EXPECT_EQ(fileCount(path, QStringLiteral("SELECT COUNT(*) FROM GridList")), 1);
        EXPECT_EQ(fileCount(path, QStringLiteral("SELECT COUNT(*) FROM GridDisp")), columnsOf(110));
    }
}

INSTANTIATE_ENGINES(StyleFiles);

} // namespace
