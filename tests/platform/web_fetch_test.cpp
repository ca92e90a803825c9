// Files and pictures fetched from a web server: the download into a local file, and the web page
// control that draws the pictures of a page as they arrive. A web server runs inside the test.

#include "platform/net/http_fetch.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/web_view.h"
#include "testkit/http_server.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Returns empty bytes when the file cannot be opened, so a missing target shows up as a mismatch
// with the expected body.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QImage writes through the QBuffer straight into `bytes`. The buffer only points at that array,
// so `bytes` has to be declared first and outlive it.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(HttpFetch, DownloadsWholeFilesAndKeepsTheOldFileOnFailure)
{
    testkit::HttpServer server;
    ASSERT_TRUE(server.listening());
    QByteArray body(200000, '\0');
    // The step of 7 is odd, so i * 7 cut to one byte runs through 256 different values before it
    // repeats, zero among them. A download that treated the data as text or stopped at a zero byte
    // would not match.
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    server.put(QStringLiteral("/docs/合同.pdf"), body);
    QTemporaryDir dir;
    // Nothing here creates the folder `sub`, so a successful download also means that the folder
    // of the target was made.
    const QString target = dir.filePath(QStringLiteral("sub/合同.pdf"));

    QString error;
    qint64 last = 0;
    // The address carries the UTF-8 name percent-encoded, while the server stores it decoded. The
    // callback keeps the last progress value, which has to end at the full 200000 bytes.
    ASSERT_TRUE(net::DownloadFile(QUrl(server.base() + QStringLiteral("/docs/%E5%90%88%E5%90%8C.pdf")), target, error,
                                  [&](qint64 received, qint64) { last = received; }))
        << error.toStdString();
    EXPECT_EQ(readAll(target), body);
    EXPECT_EQ(last, body.size());

    // A missing file on the server: refused, and the copy fetched before stays whole.
    EXPECT_FALSE(net::DownloadFile(QUrl(server.base() + QStringLiteral("/docs/none.pdf")), target, error));
    EXPECT_TRUE(error.contains(QStringLiteral("下载文件失败"))) << error.toStdString();
    EXPECT_EQ(readAll(target), body);

    // Only web addresses are fetched.
    for (const QString &address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("http://")}) {
        EXPECT_FALSE(net::DownloadFile(QUrl(address), dir.filePath(QStringLiteral("x")), error)) << address.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    }
    // The list is compared whole and in order: one request for each of the two http downloads,
    // none repeated, and with the paths decoded.
    EXPECT_EQ(server.requested(), (QStringList{QStringLiteral("/docs/合同.pdf"), QStringLiteral("/docs/none.pdf")}));
}

TEST(WebView, DrawsThePicturesOfAPageAsTheyArriveAndOpensLinksThroughTheShell)
{
    testkit::HttpServer server;
    ASSERT_TRUE(server.listening());
    server.put(QStringLiteral("/a.png"), png(600, 300));
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("index.html"));
    {
        // The inner block ends the life of the QFile, which closes it and writes out its buffer
        // before the view opens the page.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<table><tr><td><a href=\"%1/a.png\"><img width=\"100\" height=\"100\" src=\"%1/a.png\"></a></td>"
                               "<td><img width=\"100\" height=\"100\" src=\"%1/missing.png\"></td></tr></table>")
                    .arg(server.base())
                    .toUtf8());
    }
    WebView view;
    view.resize(400, 300);
    view.Navigate(QUrl::fromLocalFile(page));
    ASSERT_TRUE(testkit::DrawAndSettle(view));
    // The link to a.png causes no request of its own. The count is one for each of the two
    // pictures, the missing one included.
    EXPECT_EQ(server.requested().size(), 2);
    // A large picture is kept small; one that cannot be fetched is a grey tile.
    const QImage a = view.FetchedImage(QUrl(server.base() + QStringLiteral("/a.png")));
    // The longer side is limited to 256 and the proportions stay: 600 x 300 becomes 256 x (300 *
    // 256 / 600) = 128.
    EXPECT_EQ(a.size(), QSize(256, 128));
    EXPECT_EQ(QColor(a.pixel(5, 5)), QColor(Qt::red));
    const QImage missing = view.FetchedImage(QUrl(server.base() + QStringLiteral("/missing.png")));
    EXPECT_EQ(missing.size(), QSize(100, 100));
    EXPECT_EQ(view.document()->resource(QTextDocument::ImageResource, QUrl(server.base() + QStringLiteral("/a.png"))).value<QImage>().size(),
              QSize(256, 128));

    // Navigating again fetches the pictures again.
    const int before = int(server.requested().size());
    view.Navigate(QUrl::fromLocalFile(page));
    ASSERT_TRUE(testkit::DrawAndSettle(view));
    EXPECT_EQ(server.requested().size(), before + 2);

    ui::ScriptedDialogs dialogs;
    // Emitting the signal stands in for a mouse click. The scripted dialogs record the request to
    // the shell.
    emit view.anchorClicked(QUrl(server.base() + QStringLiteral("/a.png")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).kind, ui::DialogKind::Shell);
    EXPECT_EQ(dialogs.shown().at(0).prompt, server.base() + QStringLiteral("/a.png"));
}

} // namespace
