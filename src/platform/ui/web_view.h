#pragma once
// The web page control: shows a page of linked pictures (the attachment gallery). Pictures with a
// web address are fetched from their server in the background and drawn when they arrive; a
// picture that cannot be fetched shows a grey tile. A clicked link is handed to the desktop
// through ShellOpen.

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;

class WebView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);

    // Shows the local page `page` anew: pictures are fetched again, so the page shows what the
    // server holds now.
    void Navigate(const QUrl &page);
    // Web pictures still being fetched.
    int PendingImages() const { return int(mPending.size()); }
    // A fetched picture (null while pending or unknown).
    QImage FetchedImage(const QUrl &url) const { return mImages.value(url); }

signals:
    // A web picture arrived (or could not be fetched) and is drawn.
    void ImageSettled(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void fetch(const QUrl &url);

    QNetworkAccessManager *mNetwork = nullptr;
    QHash<QUrl, QImage> mImages;
    QSet<QUrl> mPending;
    // Bumped by Navigate, so answers for an earlier page are dropped.
    int mGeneration = 0;
};
