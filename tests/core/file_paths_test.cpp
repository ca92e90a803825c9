/*
 * Checks the file dialogs' wrappers and the path, folder and text file routines of mdlFile. In the
 * dialog tests a scripted answer is given before the call, and the recorded dialog is then
 * examined for its start folder, title, filter and buttons. The fixture sets the global default
 * folders to known values and puts the old ones back. The routines without dialogs run as plain
 * tests, on literal paths or in temporary folders.
 */
#include "core/file_paths.h"
#include "core/globals.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The default folders of the dialogs, set to recognisable values for each test.
class FilePaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of this list is the index TearDown uses, so a folder added here needs its line
        // there at the same position.
        saved = {gstrDftPathWork, gstrDftPathOutput, gstrDftPathRpt, gstrDftPathMtl, gstrDftPathBackup,
                 gstrDftPathPhoto};
        gstrDftPathWork = QStringLiteral("/w");
        gstrDftPathOutput = QStringLiteral("/w/Output");
        gstrDftPathRpt = QStringLiteral("/p/Report");
        gstrDftPathMtl = QStringLiteral("/w/Price");
        gstrDftPathBackup = QStringLiteral("/w/Backup");
        gstrDftPathPhoto = QStringLiteral("/w/Image");
    }
    void TearDown() override
    {
        gstrDftPathWork = saved.at(0);
        gstrDftPathOutput = saved.at(1);
        gstrDftPathRpt = saved.at(2);
        gstrDftPathMtl = saved.at(3);
        gstrDftPathBackup = saved.at(4);
        gstrDftPathPhoto = saved.at(5);
    }
    // The dialog shown last, which may be a message box as well as a file dialog. Call it only
    // after something was shown, as last() needs a non-empty list.
    const ui::ShownDialog &asked() const { return dialogs.shown().last(); }

    QStringList saved;
    ui::ScriptedDialogs dialogs;
};

TEST_F(FilePaths, SaveDialogStartFolderNameAndTitle)
{
    // A folder in the path wins over the default one: "/d/out/a.xls" starts in "/d/out" with the
    // name "a.xls", while plain "a.tab" starts in the report folder. A path ending in a slash
    // gives a folder and no name. The key "csv" has neither a default folder nor a filter, and an
    // empty title becomes "另存为...".
    const struct {
        const char *path, *key, *title;
        const char *dir, *name, *shownTitle, *filter;
    } cases[] = {
        {"", "xls", "", "/w/Output", "", "另存为...", "电子表格文件(*.xls)|*.xls|所有文件(*.*)|*.*"},
        {"a.tab", "TAB", "保存报表", "/p/Report", "a.tab", "保存报表", "报表文件(*.tab)|*.tab|报表文件(*.rpt)|*.rpt|所有文件(*.*)|*.*"},
        {"/d/out/a.xls", "xls", "", "/d/out", "a.xls", "另存为...", "电子表格文件(*.xls)|*.xls|所有文件(*.*)|*.*"},
        {"/d/out/", "grd", "", "/d/out", "", "另存为...", "设计样式文件(*.grd)|*.grd|所有文件(*.*)|*.*"},
        {"b.mtl", "mtl", "", "/w/Price", "b.mtl", "另存为...", "电子表格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*"},
        {"c.csv", "csv", "", "", "c.csv", "另存为...", ""},
    };
    for (const auto &c : cases) {
        // The answer has no extension, so the key must be added to it. For "TAB" the result is
        // "/tmp/none/chosen.TAB": folder and filter are found whatever the case of the key, but
        // its spelling is kept.
        dialogs.answerFile(QStringLiteral("/tmp/none/chosen"));
        EXPECT_EQ(mdlFile::ShowSaveDlg(QString::fromUtf8(c.path), QString::fromUtf8(c.key), QString::fromUtf8(c.title)),
                  QStringLiteral("/tmp/none/chosen.") + QString::fromUtf8(c.key))
            << c.path;
        EXPECT_EQ(asked().kind, ui::DialogKind::SaveFile);
        EXPECT_EQ(asked().dir, QString::fromUtf8(c.dir)) << c.path;
        EXPECT_EQ(asked().text, QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(asked().title, QString::fromUtf8(c.shownTitle)) << c.path;
        EXPECT_EQ(asked().filter, QString::fromUtf8(c.filter)) << c.path;
        EXPECT_EQ(asked().defaultExt, QString::fromUtf8(c.key)) << c.path;
    }
}

TEST_F(FilePaths, SaveDialogCancelGivesEmpty)
{
    // A cancelled dialog is told to the caller by the empty result alone, without a message.
    dialogs.cancelFile();
    EXPECT_EQ(mdlFile::ShowSaveDlg(QString(), QStringLiteral("xls")), QString());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FilePaths, SaveOverReadOnlyFileAsks)
{
    QTemporaryDir dir;
    // The block closes the file before its permissions change and before it is offered as the save
    // target.
    const QString file = dir.filePath(QStringLiteral("ro.xls"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    dialogs.answerFile(file);
    // Answering No gives the same empty result as a cancelled dialog, so callers need only one
    // test for "do not save".
    dialogs.answerMessage(ui::vbNo);
    EXPECT_EQ(mdlFile::ShowSaveDlg(QString(), QStringLiteral("xls")), QString());
    EXPECT_EQ(dialogs.lastMessage(), QLatin1Char('[') + file + QStringLiteral("]是一个只读文件,是否强行覆盖它?"));
    // The question comes after the file dialog, so asked() now means the message box.
    EXPECT_EQ(asked().buttons, ui::vbYesNo);
    EXPECT_EQ(asked().icon, ui::vbQuestion);

    dialogs.answerFile(file);
    dialogs.answerMessage(ui::vbYes);
    EXPECT_EQ(mdlFile::ShowSaveDlg(QString(), QStringLiteral("xls")), file);

    // A writable existing file is returned without a question.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The earlier questions stay recorded, so only an unchanged count shows that no new one was
    // asked.
    const qsizetype before = dialogs.messages().size();
    dialogs.answerFile(file);
    EXPECT_EQ(mdlFile::ShowSaveDlg(QString(), QStringLiteral("xls")), file);
    EXPECT_EQ(dialogs.messages().size(), before);
}

TEST_F(FilePaths, OpenDialogKeys)
{
    // Keys differ in title, start folder and filter. "csv" falls back to the general title with no
    // folder and no filter, and "picex" shares everything with "pic" except the start folder,
    // which stays empty.
    const struct {
        const char *key, *title, *dir, *filter;
    } cases[] = {
        {"TAB", "打开", "/p/Report", "报表文件(*.tab)|*.tab|报表文件(*.rpt)|*.rpt|所有文件(*.*)|*.*"},
        {"csv", "打开", "", ""},
        {"mdb", "Access数据库", "/w", "Access数据库(*.mdb)|*.mdb|所有文件(*.*)|*.*"},
        {"xls", "电子表格文件", "/w", "电子表格文件(*.xls)|*.xls|所有文件(*.*)|*.*"},
        {"sys", "打开", "/w", "系统文件(*.sys)|*.sys|所有文件(*.*)|*.*"},
        {"mtl", "商品价格文件", "/w/Price", "电子表格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*"},
        {"bak", "选用备份文件", "/w/Backup", "备份文件(*.bak)|*.bak|所有文件(*.*)|*.*"},
        {"pic", "选用图片文件", "/w/Image", "所有图片文件|*.jpg;*.bmp;*.png;*.ico;*.jpeg;*.gif;|所有文件(*.*)|*.*"},
        {"picex", "选用图片文件", "", "所有图片文件|*.jpg;*.bmp;*.png;*.ico;*.jpeg;*.gif;|所有文件(*.*)|*.*"},
    };
    for (const auto &c : cases) {
        // A variable of its own, because ShowOpenDlg writes the lower-cased key back into it.
        QString key = QString::fromUtf8(c.key);
        dialogs.answerFile(QStringLiteral("/x/y.z"));
        // The given name holds no folder, so the default folder of the key is used, and the name
        // itself is not offered in the dialog.
        EXPECT_EQ(mdlFile::ShowOpenDlg(QStringLiteral("ignored.name"), key), QStringLiteral("/x/y.z"));
        EXPECT_EQ(key, QString::fromUtf8(c.key).toLower()); // the caller's variable is lower-cased
        EXPECT_EQ(asked().kind, ui::DialogKind::OpenFile);
        EXPECT_EQ(asked().title, QString::fromUtf8(c.title)) << c.key;
        EXPECT_EQ(asked().dir, QString::fromUtf8(c.dir)) << c.key;
        EXPECT_EQ(asked().filter, QString::fromUtf8(c.filter)) << c.key;
        EXPECT_EQ(asked().text, QString()) << c.key;
        // Compared with the key after the call: "TAB" arrives as "tab" here, whereas the save
        // dialog keeps the case it was given.
        EXPECT_EQ(asked().defaultExt, key) << c.key;
    }
}

TEST_F(FilePaths, OpenDialogFolders)
{
    dialogs.answerFile(QStringLiteral("/a/b.tab"));
    mdlFile::ShowOpenDlg(QStringLiteral("/other/x.tab"), QStringLiteral("tab"), false, QStringLiteral("/reports"));
    EXPECT_EQ(asked().dir, QStringLiteral("/reports")); // the report folder wins even over a path folder

    // With the key "xls" the report folder argument is passed over, and the folder of the path,
    // "/other", is used.
    mdlFile::ShowOpenDlg(QStringLiteral("/other/x.xls"), QStringLiteral("xls"), false, QStringLiteral("/reports"));
    EXPECT_EQ(asked().dir, QStringLiteral("/other")); // only report keys take it

    dialogs.cancelFile();
    EXPECT_EQ(mdlFile::ShowOpenDlg(QString(), QStringLiteral("grd")), QString());
}

TEST_F(FilePaths, MultipleSelection)
{
    // Several files come back as one string: the common folder first, then the bare names,
    // separated by null characters.
    dialogs.answerFiles({QStringLiteral("/d/a.xls"), QStringLiteral("/d/b.xls"), QStringLiteral("/d/c.xls")});
    const QString result = mdlFile::ShowOpenDlg(QString(), QStringLiteral("xls"), true);
    EXPECT_EQ(asked().kind, ui::DialogKind::OpenFiles);
    EXPECT_EQ(result.split(QChar(0)),
              (QStringList{QStringLiteral("/d"), QStringLiteral("a.xls"), QStringLiteral("b.xls"), QStringLiteral("c.xls")}));

    // A single file comes back as its full path without any separator, even with multiple
    // selection on. Code that splits the result must handle this form separately.
    dialogs.answerFiles({QStringLiteral("/d/one.xls")});
    EXPECT_EQ(mdlFile::ShowOpenDlg(QString(), QStringLiteral("xls"), true), QStringLiteral("/d/one.xls"));
}

TEST_F(FilePaths, FolderPickers)
{
    dialogs.answerFolder(QStringLiteral("/picked"));
    EXPECT_EQ(mdlFile::BrowseFolder(nullptr, QStringLiteral("浏览其他文件夹：")), QStringLiteral("/picked"));
    EXPECT_EQ(asked().title, QStringLiteral("浏览其他文件夹："));

    // An empty answer stands for a picker closed without a choice.
    dialogs.answerFolder(QString());
    // The second argument is the start folder here, but the title in BrowseFolder.
    EXPECT_EQ(mdlFile::BrowseFolderEx(nullptr, QStringLiteral("/start")), QString());
    EXPECT_EQ(asked().kind, ui::DialogKind::Folder);
    EXPECT_EQ(asked().dir, QStringLiteral("/start"));
}

TEST(FilePathRoutines, AddPath)
{
    EXPECT_EQ(mdlFile::AddPath(QStringLiteral("/a/"), QStringLiteral("b.txt")), QStringLiteral("/a/b.txt"));
    EXPECT_EQ(mdlFile::AddPath(QStringLiteral("/a"), QStringLiteral("b.txt")), QStringLiteral("/a/b.txt"));
    // An empty folder still gets the separator, so the result is a path from the root and not a
    // relative one.
    EXPECT_EQ(mdlFile::AddPath(QString(), QStringLiteral("Data")), QStringLiteral("/Data"));
}

TEST(FilePathRoutines, ParentPath)
{
    // A trailing slash does not count as a level, so "/a/b/" gives "/a" like "/a/b". A folder
    // directly under the root, and the root itself, have an empty parent. The double slash at the
    // start of a server path is kept.
    const struct {
        const char *path, *parent;
    } cases[] = {
        {"/a/b", "/a"}, {"/a/b/", "/a"}, {"/a", ""}, {"/", ""}, {"//server/share/x", "//server/share"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlFile::GetParentPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.parent)) << c.path;

    QTemporaryDir home;
    const QString program = home.filePath(QStringLiteral("prog"));
    const QByteArray previous = qgetenv("VIREL_HOME");
    qputenv("VIREL_HOME", program.toUtf8());
    // An empty path means the program folder, so the result is the parent of "prog", which is the
    // temporary folder itself.
    EXPECT_EQ(mdlFile::GetParentPath(QString()), home.path());
    if (previous.isEmpty())
        qunsetenv("VIREL_HOME");
    else
        qputenv("VIREL_HOME", previous);
}

TEST(FilePathRoutines, CreateFolderMakesMissingParents)
{
    QTemporaryDir root;
    const QString deep = root.filePath(QStringLiteral("x/y/z"));
    mdlFile::CreateFolderEx(deep);
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("x/y"))).isDir());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    mdlFile::CreateFolderEx(deep); // an existing folder is no error

    // AddPathEx joins the two parts and also makes the folder, with its missing parent "p".
    EXPECT_EQ(mdlFile::AddPathEx(root.path(), QStringLiteral("p/q")), root.path() + QStringLiteral("/p/q"));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("p/q"))).isDir());
}

TEST(FilePathRoutines, CreateFolderFailureReachesCaller)
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("plain"));
    // A plain file stands where a parent folder would be needed, so making "sub" below it must
    // fail.
    ASSERT_TRUE(mdlFile::WriteTextFile(QStringLiteral("x"), file, false));
    try {
        mdlFile::CreateFolderEx(file + QStringLiteral("/sub"));
        // Reached only if no error was thrown; without it a silent failure would pass the test.
        FAIL() << "a folder under a file was made";
    } catch (const VbError &e) {
        EXPECT_EQ(e.Number, 75);
    }
}

// The last argument chooses between appending (true) and replacing the content (false). The text
// is stored as UTF-8, and each write ends with CR LF.
TEST(FilePathRoutines, WriteTextFile)
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("t.txt"));
    ASSERT_TRUE(mdlFile::WriteTextFile(QStringLiteral("第一行"), file, true));
    ASSERT_TRUE(mdlFile::WriteTextFile(QStringLiteral("second"), file, true));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QStringLiteral("第一行\r\nsecond\r\n").toUtf8());
    f.close();

    ASSERT_TRUE(mdlFile::WriteTextFile(QStringLiteral("only"), file, false));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("only\r\n"));
    f.close();

    // The missing folder is not made, and the failure is reported by the result, not by an
    // exception as in CreateFolderEx.
    EXPECT_FALSE(mdlFile::WriteTextFile(QStringLiteral("x"), root.filePath(QStringLiteral("missing/t.txt")), false));
}

} // namespace
