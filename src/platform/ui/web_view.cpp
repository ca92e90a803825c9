#include "platform/ui/web_view.h"

#include "platform/net/http_fetch.h"
#include "platform/ui/dialogs.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextDocument>

namespace {

// Pictures are drawn as small tiles: they are kept no larger than this.
constexpr int kMaxSide = 256;
// Milliseconds of silence after which a picture's server is given up.
constexpr int kIdleMs = 20000;

QImage greyTile()
{
    QImage tile(100, 100, QImage::Format_RGB32);
    tile.fill(QColor(0xe0, 0xe0, 0xe0));
    return tile;
}

} // namespace

WebView::WebView(QWidget *parent)
    : QTextBrowser(parent)
    , mNetwork(new QNetworkAccessManager(this))
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { ui::ShellOpen(url.toString()); });
}

void WebView::Navigate(const QUrl &page)
{
    ++mGeneration;
    mImages.clear();
    mPending.clear();
    // The document keeps the pictures it was given: they go with it.
    document()->clear();
    setSource(QUrl());
    setSource(page);
    reload();
}

QVariant WebView::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource || !net::IsWebUrl(name))
        return QTextBrowser::loadResource(type, name);
    const auto found = mImages.constFind(name);
    if (found != mImages.constEnd())
        return *found;
    fetch(name);
    // Nothing yet: the picture is drawn when it arrives.
    return {};
}

void WebView::fetch(const QUrl &url)
{
    if (mPending.contains(url))
        return;
    mPending.insert(url);
    QNetworkRequest request(url);
    request.setTransferTimeout(kIdleMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = mNetwork->get(request);
    const int generation = mGeneration;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, generation] {
        reply->deleteLater();
        if (generation != mGeneration)
            return;
        QImage image;
        if (reply->error() == QNetworkReply::NoError) {
            QBuffer buffer;
            buffer.setData(reply->readAll());
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            // A large photo is decoded small: only a tile of it is drawn.
            const QSize size = reader.size();
            if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
                reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
            image = reader.read();
        }
        if (image.isNull())
            image = greyTile();
        mPending.remove(url);
        mImages.insert(url, image);
        document()->addResource(QTextDocument::ImageResource, url, image);
        document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
        emit ImageSettled(url);
    });
}
