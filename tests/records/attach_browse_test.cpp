// The list window's attachment page in the file-server mode, both engines: the browse modes of
// its picture strip and their setting, the grid's columns, viewing a file (downloaded from the
// server first), the preview at the file's web address, and the gallery's pictures. A web server
// runs inside the test.

#include "records/record_ops_fixture.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/web_view.h"
#include "testkit/http_server.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

class AttachBrowse : public RecordOpsTest
{
protected:
    void SetUp() override
    {
        RecordOpsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(server.listening());
        savedSaveMode = glngImgSaveMode;
        savedBrowMode = glngImgBrowMode;
        savedServer = gstrServerHTTP;
        gstrServerHTTP = server.base();
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, OrderNo, Code, Name) VALUES (9, 2, 9, 'C9', '九号')"));
        exec(QStringLiteral("INSERT INTO Pub_CustomerFJ (ID, ObjID, OrderNo, FileName, FilePath, FileExt, FileLength, FileDate, NoteF) "
                            "VALUES (1, 9, 1, 'front', 'docs', 'png', 10, '2026-03-04 10:20:00', '正面'), "
                            "(2, 9, 2, 'setup', 'docs', 'exe', 10, NULL, ''), "
                            "(3, 9, 3, 'gone', 'docs', 'pdf', 10, NULL, '')"));
    }
    void TearDown() override
    {
        glngImgSaveMode = savedSaveMode;
        glngImgBrowMode = savedBrowMode;
        gstrServerHTTP = savedServer;
        RecordOpsTest::TearDown();
    }
    // The customer list in the file-server mode on customer 9's attachment page.
    std::unique_ptr<dlgCustomer> openPage(int browseMode)
    {
        glngImgBrowMode = browseMode;
        auto w = std::make_unique<dlgCustomer>();
        w->Init(2, nullptr);
        w->SetMsgID(1242);
        w->SetShowProp(true);
        w->show();
        QCoreApplication::processEvents();
        w->WinCmdMsg(21);
        w->grdPage->SetRow(rowOf(*w->grdPage, 9));
        w->TabPropEx->setCurrentIndex(2);
        return w;
    }
    static int rowOf(const FlexGrid &g, int id)
    {
        return g.FindRow(QString::number(id), g.FixedRows(), g.ColIndex(u"ID"), false, true);
    }
    static QString cell(const FlexGrid &g, int id, const char16_t *key)
    {
        const int r = rowOf(g, id);
        const int c = g.ColIndex(QStringView(key));
        return r >= 0 && c >= 0 ? g.TextMatrix(r, c) : QStringLiteral("<none>");
    }
    static bool hidden(const FlexGrid &g, const char16_t *key)
    {
        const int c = g.ColIndex(QStringView(key));
        return c < 0 || g.ColHidden(c);
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList launches() const
    {
        QStringList out;
        for (const ui::ShownDialog &d : dialogs.shown())
            if (d.kind == ui::DialogKind::Shell)
                out << d.prompt;
        return out;
    }

    testkit::HttpServer server;
    int savedSaveMode = 0;
    int savedBrowMode = 0;
    QString savedServer;
};

TEST_P(AttachBrowse, PicturePagesFollowTheBrowseModeAndTheUsersChoiceIsStored)
{
    auto w = openPage(1);
    QTabWidget &strip = *w->TabPropPic;
    EXPECT_EQ(w->TabProp->currentIndex(), 6);
    EXPECT_EQ(strip.currentIndex(), 1);
    EXPECT_FALSE(strip.isTabVisible(0));
    EXPECT_TRUE(strip.tabBar()->isVisibleTo(w.get()));
    EXPECT_EQ(strip.tabText(1), QStringLiteral("预览模式"));
    EXPECT_EQ(strip.tabText(2), QStringLiteral("列表模式"));
    // Outside the grid mode the file dates are not read, and their columns are hidden.
    const FlexGrid &grid = *w->grdPropPic;
    ASSERT_EQ(grid.Rows() - grid.FixedRows(), 3);
    EXPECT_TRUE(hidden(grid, u"FileDate"));
    EXPECT_TRUE(hidden(grid, u"NoteF"));
    EXPECT_EQ(grid.TextMatrix(0, grid.ColIndex(u"FileName")), QStringLiteral("文件名称"));
    // The page renames through "修改"; "更名" is offered only with the thumbnails.
    EXPECT_TRUE(w->tbrPropEx->findChild<QAction *>(QStringLiteral("Edit"))->isVisible());
    EXPECT_FALSE(w->tbrPropEx->findChild<QAction *>(QStringLiteral("ReName"))->isVisible());
    // Renaming and deleting ask for the grid mode first.
    w->grdPropPic->SetRow(rowOf(grid, 1));
    for (int oper : {3, 4}) {
        w->ProcProp(oper);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请切换预览模式为列表模式执行此操作！"));
    }

    // The user turns to the grid: the mode is stored at once; the next row reads the dates.
    strip.setCurrentIndex(2);
    EXPECT_EQ(glngImgBrowMode, 2);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ImgBrowMode")).toInt(), 2);
    w->LoadProp(w->mcurPropPage, 9, true);
    EXPECT_EQ(strip.currentIndex(), 2);
    EXPECT_FALSE(hidden(grid, u"FileDate"));
    EXPECT_TRUE(cell(grid, 1, u"FileDate").startsWith(QStringLiteral("2026-03-04"))) << cell(grid, 1, u"FileDate").toStdString();
    EXPECT_EQ(cell(grid, 1, u"NoteF"), QStringLiteral("正面"));
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QCoreApplication::processEvents();
        w->grab().save(dir + QStringLiteral("/attach_grid.png"));
    }
    w->grdPropPic->SetRow(rowOf(grid, 1));
    w->ProcProp(4);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件服务器模式不支持上传、更名或删除服务器上的文件，请在文件服务器上操作！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CustomerFJ")), 3);

    // The drop-down of "查看": the web page, or the grid without the file dates.
    QAction *find = w->tbrPropEx->findChild<QAction *>(QStringLiteral("Find"));
    ASSERT_NE(find, nullptr);
    ASSERT_NE(find->menu(), nullptr);
    QAction *grid3 = find->menu()->findChild<QAction *>(QStringLiteral("FindGrid"));
    QAction *http = find->menu()->findChild<QAction *>(QStringLiteral("FindHttp"));
    ASSERT_TRUE(grid3 && http);
    EXPECT_EQ(grid3->text(), QStringLiteral("表格式浏览"));
    grid3->trigger();
    EXPECT_EQ(glngImgBrowMode, 3);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ImgBrowMode")).toInt(), 3);
    EXPECT_EQ(strip.currentIndex(), 2);
    EXPECT_TRUE(hidden(grid, u"FileDate"));
    http->trigger();
    EXPECT_EQ(glngImgBrowMode, 1);
    EXPECT_EQ(strip.currentIndex(), 1);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ImgBrowMode")).toInt(), 1);
    w->tbrPropEx_ButtonMenuClick(QStringLiteral("Other"));
    EXPECT_EQ(glngImgBrowMode, 1);
    // No record: the rows go.
    w->LoadProp(w->mcurPropPage, 0, false);
    EXPECT_EQ(grid.Rows(), grid.FixedRows());

    // The files kept in folders show the thumbnails alone, whatever the browse mode.
    glngImgSaveMode = 0;
    w->LoadProp(w->mcurPropPage, 9, true);
    EXPECT_EQ(strip.currentIndex(), 0);
    EXPECT_FALSE(strip.tabBar()->isVisibleTo(w.get()));
    EXPECT_EQ(glngImgBrowMode, 1);
}

TEST_P(AttachBrowse, ViewDownloadsTheServersFileAndOpensTheCopy)
{
    QByteArray body(10000, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i % 251);
    server.put(QStringLiteral("/docs/front.png"), body);
    auto w = openPage(2);
    FlexGrid &grid = *w->grdPropPic;
    ASSERT_EQ(w->TabPropPic->currentIndex(), 2);
    grid.SetRow(rowOf(grid, 1));
    const QString copy = QDir(photos.path()).filePath(QStringLiteral("ServerFiles/docs/front.png"));
    w->WinCmdMsg(1131);
    EXPECT_EQ(readAll(copy), body);
    EXPECT_EQ(launches(), QStringList{copy});

    // Double click and the toolbar's "查看" do the same; the file is fetched again each time.
    server.put(QStringLiteral("/docs/front.png"), QByteArray("new"));
    emit grid.DblClick();
    EXPECT_EQ(readAll(copy), QByteArray("new"));
    EXPECT_EQ(launches().size(), 2);
    w->tbrPropEx->findChild<QAction *>(QStringLiteral("Find"))->trigger();
    EXPECT_EQ(launches().size(), 3);
    EXPECT_EQ(server.requested().count(QStringLiteral("/docs/front.png")), 3);

    // A file the server does not have: said, the old copy stays and nothing opens.
    grid.SetRow(rowOf(grid, 3));
    w->WinCmdMsg(1131);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("下载文件失败"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(launches().size(), 3);
    // A program is never fetched nor opened.
    grid.SetRow(rowOf(grid, 2));
    w->WinCmdMsg(1131);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("附件[setup.exe]是可执行程序，不能打开！"));
    EXPECT_FALSE(server.requested().contains(QStringLiteral("/docs/setup.exe")));
    EXPECT_EQ(launches().size(), 3);

    // The preview opens the row's web address.
    grid.SetRow(rowOf(grid, 1));
    w->tbrProp_ButtonClick(QStringLiteral("Preview"));
    EXPECT_EQ(launches().last(), server.base() + QStringLiteral("/docs/front.png"));
}

TEST_P(AttachBrowse, GalleryPageDrawsTheServersPictures)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.put(QStringLiteral("/docs/front.png"), bytes);
    auto w = openPage(1);
    WebView &view = *w->WebBrowser1;
    ASSERT_EQ(w->TabPropPic->currentWidget(), &view);
    ASSERT_TRUE(testkit::DrawAndSettle(view));
    const QImage shown = view.FetchedImage(QUrl(server.base() + QStringLiteral("/docs/front.png")));
    EXPECT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(Qt::blue));
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/attach_gallery.png"));
    // The other rows show the server's document picture, which it does not have: a grey tile.
    EXPECT_EQ(view.FetchedImage(QUrl(server.base() + QStringLiteral("/word.jpg"))).size(), QSize(100, 100));
    // Clicking a picture opens its address.
    emit view.anchorClicked(QUrl(server.base() + QStringLiteral("/docs/front.png")));
    EXPECT_EQ(launches().last(), server.base() + QStringLiteral("/docs/front.png"));
}

INSTANTIATE_ENGINES(AttachBrowse);

} // namespace
