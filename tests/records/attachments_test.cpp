// Attachments, both engines: the copy rule, bytes stored in ContB and restored byte for byte,
// paths from rows kept below their base, programs never opened, the bill attachment panel driven
// through its toolbar with scripted dialogs, the record photo and the gallery page.

#include "record_ops_fixture.h"

#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/web_view.h"
#include "records/attach/attachment_panel.h"
#include "records/attach/dlg_bill_attach.h"
#include "records/attach/doc_files.h"
#include "records/attach/gallery_view.h"
#include "records/attach/record_photo.h"
#include "records/ops/attachment_store.h"
#include "records/ops/gallery_page.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The folder must exist already, because QFile makes the file but not its directory. An older file
// of the same name is truncated. The file is closed when f goes out of scope, so the bytes are on
// disk before the caller uses the returned path.
QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A missing or unreadable file gives an empty array, so comparing the result with expected
// non-empty bytes fails in the test instead of stopping it.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills size bytes with (i * 7 + 3) % 251: 3, 10, 17 and so on, wrapping at index 36, where 255
// becomes 4. The run repeats after 251 bytes and holds a zero byte (index 143: 1004 % 251) as well
// as values above 127, so storage that treated the contents as text or cut them at a zero would
// show up in the comparison.
QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + 3) % 251);
    return b;
}

TEST(AttachmentFiles, CopyRuleAndPathsBelowTheirBase)
{
    // Only the name of the source path counts here: /elsewhere is never created. With abc.jpg
    // taken the copy becomes abc_1.jpg, with that taken too abc_2.jpg, and new.png, which is free,
    // keeps its name.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photos = QDir(folder.path()).filePath(QStringLiteral("photos"));
    QDir().mkpath(photos);
    writeFile(photos, QStringLiteral("abc.jpg"), "x");
    EXPECT_EQ(QFileInfo(mdlDraw::FreeCopyPath(photos, QStringLiteral("/elsewhere/abc.jpg"))).fileName(), QStringLiteral("abc_1.jpg"));
    writeFile(photos, QStringLiteral("abc_1.jpg"), "x");
    EXPECT_EQ(QFileInfo(mdlDraw::FreeCopyPath(photos, QStringLiteral("/elsewhere/abc.jpg"))).fileName(), QStringLiteral("abc_2.jpg"));
    EXPECT_EQ(QFileInfo(mdlDraw::FreeCopyPath(photos, QStringLiteral("/elsewhere/new.png"))).fileName(), QStringLiteral("new.png"));

    QString joined;
    // A backslash in a stored folder counts as a separator, so a path written on Windows joins to
    // the same folder as one with slashes.
    EXPECT_TRUE(mdlDraw::JoinBelow(photos, QStringLiteral("合同\\2024"), joined));
    EXPECT_EQ(joined, QDir::cleanPath(photos + QStringLiteral("/合同/2024")));
    // The refused forms are a climb at the start, a climb that first goes down (a/../../x goes one
    // down and two up, so it ends above the base), an absolute path, a drive letter, and a climb
    // written with a backslash.
    for (const char *bad : {"../x", "a/../../x", "/etc", "C:\\Windows", "..\\x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(mdlDraw::JoinBelow(photos, QString::fromLatin1(bad), joined));
    }
    // The extension is compared without regard to case: EXE is refused like exe.
    EXPECT_TRUE(mdlDraw::IsExecutableFile(QStringLiteral("/tmp/setup.EXE")));
    EXPECT_FALSE(mdlDraw::IsExecutableFile(QStringLiteral("/tmp/photo.jpg")));
}

TEST(AttachmentFiles, ThumbnailOfANonImageIsABlankTile)
{
    // A file that cannot be read as a picture still gives a full 128 x 128 tile, so a list of
    // attachments has something to draw for a document. The centre pixel is asked for because a
    // picture's colour must reach it whether or not the tile leaves margins around it.
    QTemporaryDir folder;
    const QString doc = writeFile(folder.path(), QStringLiteral("note.docx"), "not an image");
    const QImage tile = mdlDraw::Thumbnail(doc);
    EXPECT_EQ(tile.size(), QSize(128, 128));
    EXPECT_EQ(tile.pixelColor(64, 64), QColor(Qt::white));
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = QDir(folder.path()).filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(png));
    EXPECT_EQ(mdlDraw::Thumbnail(png).pixelColor(64, 64), QColor(Qt::red));
}

TEST(GalleryPage, AddressesImagesAndEscapedText)
{
    EXPECT_EQ(mdlDraw::GalleryBase(QStringLiteral("files.local/")), QStringLiteral("http://files.local"));
    EXPECT_EQ(mdlDraw::GalleryBase(QStringLiteral("https://f.cn")), QStringLiteral("https://f.cn"));
    EXPECT_EQ(mdlDraw::GalleryBase(QStringLiteral("HTTP://f.cn")), QStringLiteral("http://HTTP://f.cn"));
    const QString base = QStringLiteral("http://files.local");
    // Four rows for the cases of the page: a picture in a folder with Chinese names, a video, an
    // office document, and a name that is itself markup.
    mdlDraw::AttachRow jpg, mp4, docx, odd;
    jpg.FileName = QStringLiteral("front");
    jpg.FileExt = QStringLiteral("JPG");
    jpg.FilePath = QStringLiteral("张三/合同");
    mp4.FileName = QStringLiteral("clip");
    mp4.FileExt = QStringLiteral("mp4");
    docx.FileName = QStringLiteral("report");
    docx.FileExt = QStringLiteral("docx");
    odd.FileName = QStringLiteral("<b>");
    odd.FileExt = QStringLiteral("txt");
    EXPECT_EQ(mdlDraw::GalleryImageUrl(base, jpg), QStringLiteral("http://files.local/%E5%BC%A0%E4%B8%89/%E5%90%88%E5%90%8C/front.JPG"));
    EXPECT_EQ(mdlDraw::GalleryImageUrl(base, mp4), QStringLiteral("http://files.local/video.jpg"));
    EXPECT_EQ(mdlDraw::GalleryImageUrl(base, docx), QStringLiteral("http://files.local/word.jpg"));
    // The name <b>.txt may reach the page only in escaped form, otherwise a file name could change
    // the page's markup. The video's link leads to the file itself, although its picture is
    // video.jpg.
    const QString page = mdlDraw::GalleryPageHtml(base, {jpg, mp4, docx, odd});
    EXPECT_TRUE(page.contains(QStringLiteral("<td>&lt;b&gt;.txt </td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"http://files.local/clip.mp4\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("alt=\"点击查看视频\"")));
    // Without rows the page is still a complete table with two empty rows.
    EXPECT_EQ(mdlDraw::GalleryPageHtml(base, {}), QStringLiteral("<table><tr></tr><tr></tr></table>"));
    // Mode 1 joins the first and third arguments as folders, mode 2 joins the first and second
    // with an underscore, and mode 3 gives no folder at all.
    EXPECT_EQ(mdlDraw::GetFilePathByMode(QStringLiteral("张三"), QStringLiteral("1990"), QStringLiteral("证件"), 1),
              QStringLiteral("张三/证件"));
    EXPECT_EQ(mdlDraw::GetFilePathByMode(QStringLiteral("张三"), QStringLiteral("1990"), QStringLiteral("证件"), 2),
              QStringLiteral("张三_1990"));
    EXPECT_TRUE(mdlDraw::GetFilePathByMode(QStringLiteral("张三"), {}, QStringLiteral("证件"), 3).isEmpty());
}

// Keeps the files a user would choose in a temporary folder of their own, apart from the photos
// folder that receives the copies. A stored path can then be told from the chosen one, and the
// folder goes with the fixture after each test.
class Attachments : public RecordOpsTest
{
protected:
    QString source(const QString &name, const QByteArray &bytes) { return writeFile(sources.path(), name, bytes); }
    QTemporaryDir sources;
};

TEST_P(Attachments, BillPanelAddsListsReopensAndRestoresTheFile)
{
    // A saved sales issue: its attachments live in JXC_IOCKFJ.
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType) VALUES (41, 'XSCK-1', 41)"));
    // The bytes are patterned so that a cut, shifted or recoded copy cannot compare equal.
    const QByteArray bytes = pattern(10000);
    const QString chosen = source(QStringLiteral("发票.pdf"), bytes);
    dlgBillAttach bill;
    bill.Init(41, 41);
    EXPECT_EQ(bill.panel->Table(), QStringLiteral("JXC_IOCKFJ"));
    // The answers have to be queued before the click, because the click itself runs the file
    // choice and then the question for the name. The typed name, not the file's, becomes the list
    // entry.
    dialogs.answerFiles({chosen});
    dialogs.answerInput(QStringLiteral("进货发票"));
    bill.panel->tbrPropEx_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(bill.panel->lstProp->count(), 1);
    EXPECT_EQ(bill.panel->lstProp->item(0)->text(), QStringLiteral("进货发票"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT ContB FROM JXC_IOCKFJ WHERE ObjID = 41")).toByteArray(), bytes);
    EXPECT_EQ(count(QStringLiteral("SELECT FileLength FROM JXC_IOCKFJ WHERE ObjID = 41")), 10000);

    // A second dialog on the same bill starts from the database, so its one entry proves that the
    // row was stored and not just shown in the first panel.
    dlgBillAttach reopened;
    reopened.Init(41, 41);
    ASSERT_EQ(reopened.panel->lstProp->count(), 1);
    // FilePath names the copy in the photos folder, not the file that was chosen. Deleting that
    // copy leaves ContB as the one source for Find, which must write the file again at the same
    // path before it opens it.
    const QString copy = data().Scalar(QStringLiteral("SELECT FilePath FROM JXC_IOCKFJ WHERE ObjID = 41")).toString();
    EXPECT_TRUE(copy.startsWith(photos.path()));
    ASSERT_TRUE(QFile::remove(copy));
    reopened.panel->lstProp->setCurrentRow(0);
    reopened.panel->tbrPropEx_ButtonClick(QStringLiteral("Find"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const ui::ShownDialog &opened = dialogs.shown().last();
    // An opened file is recorded as a Shell entry whose prompt is the path, so the contents can be
    // read back from there.
    ASSERT_EQ(opened.kind, ui::DialogKind::Shell) << opened.prompt.toStdString();
    EXPECT_EQ(readFile(opened.prompt), bytes);
    EXPECT_EQ(opened.prompt, copy);
}

TEST_P(Attachments, RefusalsNamesRenameAndDelete)
{
    // The panel is used without its dialog; SetOwner gives it the database, the attachment table
    // and the owner. An owner ID of 0 stands for a record without a row yet.
    AttachmentPanel panel;
    // An owner not yet saved: refused before any dialog.
    panel.SetOwner(&data(), QStringLiteral("MemberFJ"), 0);
    panel.ListViewAddPic();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无主项目或者主属性，无法增加图片"));

    // The third argument goes to ObjID and the fourth to GroupID of the rows that are added, as
    // the count below shows.
    panel.SetOwner(&data(), QStringLiteral("MemberFJ"), 8, 3);
    const QString empty = source(QStringLiteral("empty.txt"), {});
    const QString pic = source(QStringLiteral("abc.jpg"), "jpeg bytes");
    // Two files bring two questions for a name. The first is cancelled and the second answered
    // with nothing, and in both cases the file's base name is used: neither answer drops the file.
    dialogs.answerFiles({empty, pic});
    dialogs.cancelInput();
    dialogs.answerInput(QString());
    panel.ListViewAddPic();
    ASSERT_EQ(panel.lstProp->count(), 2);
    EXPECT_EQ(panel.lstProp->item(0)->text(), QStringLiteral("empty"));
    EXPECT_EQ(panel.lstProp->item(1)->text(), QStringLiteral("abc"));
    // An empty file is stored with ContB as NULL and still gets its row.
    EXPECT_TRUE(data().Scalar(QStringLiteral("SELECT ContB FROM MemberFJ WHERE FileName = 'empty'")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MemberFJ WHERE GroupID = 3 AND ObjID = 8")), 2);

    // The quote in the new name would end a string literal if the name were written into the
    // statement's text.
    panel.lstProp->setCurrentRow(1);
    dialogs.answerInput(QStringLiteral("O'Neil"));
    panel.ListViewRenamePic();
    EXPECT_EQ(panel.lstProp->item(1)->text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MemberFJ WHERE FileName = ?"), {QStringLiteral("O'Neil")}), 1);

    // A No leaves the list and the table alone; the same call with a Yes removes the selected
    // entry from the list and its row from the table.
    dialogs.answerMessage(ui::vbNo);
    panel.ListViewDelPic();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("确实要删除选定的图片信息？"));
    EXPECT_EQ(panel.lstProp->count(), 2);
    dialogs.answerMessage(ui::vbYes);
    panel.ListViewDelPic();
    EXPECT_EQ(panel.lstProp->count(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MemberFJ")), 1);
}

TEST_P(Attachments, UnsafeRowsAndProgramsNeverOpen)
{
    // Both rows carry contents, so the refusals come from the folder of the first and the
    // extension of the second, not from a lack of bytes to restore.
    exec(QStringLiteral("INSERT INTO MemberFJ (ID, ObjID, FileName, FilePath, RelPath, FileExt, ContB) VALUES "
                        "(1, 8, 'x', '', '../x', 'txt', ?), (2, 8, 'setup', '', '', 'exe', ?)"),
         {QByteArray("abc"), QByteArray("MZ")});
    QString path, message;
    EXPECT_FALSE(mdlDraw::AttachFileToOpen(data(), QStringLiteral("MemberFJ"), 1, photos.path(), path, message));
    EXPECT_TRUE(message.contains(QStringLiteral("不在图片文件夹之内")));
    // The refusal must come before the contents are written out, so there may be no file at the
    // place the row points to.
    EXPECT_FALSE(QFile::exists(QDir(photos.path()).filePath(QStringLiteral("../x/x.txt"))));
    EXPECT_FALSE(mdlDraw::AttachFileToOpen(data(), QStringLiteral("MemberFJ"), 2, photos.path(), path, message));
    EXPECT_TRUE(message.contains(QStringLiteral("可执行程序")));
    AttachmentPanel panel;
    panel.SetOwner(&data(), QStringLiteral("MemberFJ"), 8);
    panel.LoadListViewPic();
    ASSERT_EQ(panel.lstProp->count(), 2);
    // The same two rows through the panel's double click: messages may appear, but no entry of the
    // Shell kind.
    for (int i = 0; i < 2; ++i) {
        panel.lstProp->setCurrentRow(i);
        panel.lstProp_DblClick();
    }
    for (const ui::ShownDialog &d : dialogs.shown())
        EXPECT_NE(d.kind, ui::DialogKind::Shell);
}

TEST_P(Attachments, PhotoReplacesTheOwnersRowAndGalleryListsRows)
{
    // The row of owner 9 is there to show that replacing the photo of owner 8 deletes by owner and
    // not the whole table.
    exec(QStringLiteral("INSERT INTO MemberFJ (ID, ObjID, FileName) VALUES (1, 8, 'old'), (2, 9, 'other')"));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString chosen = QDir(sources.path()).filePath(QStringLiteral("me.png"));
    ASSERT_TRUE(img.save(chosen));
    QLabel box;
    box.resize(40, 40);
    dialogs.answerFile(chosen);
    ASSERT_TRUE(mdlDraw::SetObjPic(box, data(), QStringLiteral("MemberFJ"), QStringLiteral("ContB"), QStringLiteral("ObjID"), 8));
    // The old row of owner 8 is replaced, not joined by a second one. The new row takes its name
    // from the chosen file, and the label keeps the path of the picture in its "path" property.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MemberFJ WHERE ObjID = 8")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MemberFJ WHERE ObjID = 9")), 1);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT FileName FROM MemberFJ WHERE ObjID = 8")).toString(), QStringLiteral("me"));
    EXPECT_TRUE(QFile::exists(box.property("path").toString()));

    gstrServerHTTP = QStringLiteral("files.local/");
    WebView view;
    FlexGrid grid;
    // The grid starts with its heading row alone; loading adds the one row of owner 8 and leaves
    // out that of owner 9.
    grid.SetRows(1);
    grid.SetFixedRows(1);
    ASSERT_TRUE(mdlDraw::LoadHttpPic(view, grid, data(), QStringLiteral("MemberFJ"), 8, 1, 1002));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, grid.ColIndex(u"FileName")), QStringLiteral("me"));
    EXPECT_TRUE(view.source().toLocalFile().endsWith(QStringLiteral("index.html")));
    // The address is a global that outlives the test, so it is emptied again. No row has been
    // chosen in the grid by then, and deleting asks for one.
    gstrServerHTTP.clear();
    mdlDraw::FtpDelFile(grid);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要删除的行！"));
}

TEST_P(Attachments, DocumentFilesOnTheShareOrFromTheDatabase)
{
    QTemporaryDir share;
    // The three settings are globals shared with the other tests; they are kept here and put back
    // at the end.
    const QString savedShare = gstrUseServerShare, savedRoot = gstrServerSharePath;
    const int savedToDB = glngFileSaveToDB;
    gstrUseServerShare = QStringLiteral("1");
    gstrServerSharePath = share.path();
    glngFileSaveToDB = 0;
    // Row 1 has a full Windows path, of which only the file name counts on the share. Row 2 has a
    // relative folder that climbs out of the share.
    exec(QStringLiteral("INSERT INTO HTBFJ (ID, ObjID, FileName, FilePath, RelPath, FileExt, ContB) VALUES "
                        "(1, 8, '合同', 'D:\\docs\\合同.txt', '', 'txt', ?), (2, 8, 'y', 'y.txt', '../up', 'txt', ?)"),
         {QByteArray("contract"), QByteArray("y")});
    // The grid is filled by hand with the columns that the opening reads by key. Rows 1 and 2
    // repeat the two table rows.
    FlexGrid grid;
    grid.SetCols(5);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    const QStringList keys{QStringLiteral("ID"), QStringLiteral("FilePath"), QStringLiteral("FileName"), QStringLiteral("RelPath"),
                           QStringLiteral("FileExt")};
    const QStringList rows[] = {{QStringLiteral("1"), QStringLiteral("D:\\docs\\合同.txt"), QStringLiteral("合同"), QString(), QStringLiteral("txt")},
                                {QStringLiteral("2"), QStringLiteral("y.txt"), QStringLiteral("y"), QStringLiteral("../up"), QStringLiteral("txt")}};
    for (int c = 0; c < 5; ++c) {
        grid.SetColKey(c, keys[c]);
        grid.SetTextMatrix(1, c, rows[0][c]);
        grid.SetTextMatrix(2, c, rows[1][c]);
    }
    grid.SetRow(1);
    // Missing on the share, no stored contents wanted: nothing opens and nothing is said, but the
    // record's folder (the default one for an empty RelPath) is made on the share.
    EXPECT_FALSE(mdlDraw::OpenDocFile(grid, QStringLiteral("合同/HT-1"), QStringLiteral("HTBFJ")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(QFileInfo(QDir(share.path()).filePath(QStringLiteral("合同/HT-1"))).isDir());
    // With this setting at 1 a file missing on the share is restored from ContB and the restored
    // copy is opened.
    glngFileSaveToDB = 1;
    EXPECT_TRUE(mdlDraw::OpenDocFile(grid, QStringLiteral("合同/HT-1"), QStringLiteral("HTBFJ")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(readFile(dialogs.shown().last().prompt), QByteArray("contract"));
    // The restored copy serves the next opening without the record: gone, it is not missed.
    const QString restored = dialogs.shown().last().prompt;
    // With the table row gone, the opening can succeed only from the copy restored before, hence
    // the same path.
    exec(QStringLiteral("DELETE FROM HTBFJ WHERE ID = 1"));
    EXPECT_TRUE(mdlDraw::OpenDocFile(grid, QStringLiteral("合同/HT-1"), QStringLiteral("HTBFJ")));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().prompt, restored);
    // The file on the share wins once it is there.
    const QString onShare = writeFile(QDir(share.path()).filePath(QStringLiteral("合同/HT-1")), QStringLiteral("合同.txt"), "newer");
    EXPECT_TRUE(mdlDraw::OpenDocFile(grid, QStringLiteral("合同/HT-1"), QStringLiteral("HTBFJ")));
    EXPECT_EQ(dialogs.shown().last().prompt, onShare);
    // A relative folder that leaves the share is refused.
    grid.SetRow(2);
    // The refusal comes although the row has contents and restoring is switched on.
    EXPECT_FALSE(mdlDraw::OpenDocFile(grid, QString(), QStringLiteral("HTBFJ")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件的路径不在共享文件夹之内，不能打开！"));
    gstrUseServerShare = savedShare;
    gstrServerSharePath = savedRoot;
    glngFileSaveToDB = savedToDB;
}

// Runs the tests of the Attachments fixture on each engine. The AttachmentFiles and GalleryPage
// tests use no database and run once.
INSTANTIATE_ENGINES(Attachments);

} // namespace
