/*
 * Downloads a web file to disk in one blocking call. DownloadFile checks the address, makes the
 * folder and opens a QSaveFile before any request goes out, then writes the data as it arrives
 * while a local event loop runs. The target is replaced by commit() at the very end, and an
 * earlier failure drops the temporary file. A non-empty error text is what marks failure, so it is
 * cleared at the start.
 */
#include "platform/net/http_fetch.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace net {

bool IsWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool DownloadFile(const QUrl &url, const QString &path, QString &error, const FetchProgress &progress, int idleMs)
{
    error.clear();
    if (!IsWebUrl(url)) {
        error = QStringLiteral("不是有效的网址：") + url.toString();
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("无法建立文件夹：") + QFileInfo(path).absolutePath();
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("无法写入文件：") + path + QStringLiteral("，") + file.errorString();
        return false;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Limits the silence between bytes, not the whole transfer, so a large file may take much
    // longer than idleMs.
    request.setTransferTimeout(idleMs);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // The buffer is emptied even after a failed write, so the transfer can run to its end
        // without piling up data in memory.
        const QByteArray chunk = reply->readAll();
        if (!writeFailed && file.write(chunk) != chunk.size())
            writeFailed = true;
    });
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
            progress(received, total);
        });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished emits no further signal, and the loop would then never
    // quit.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Picks up bytes that no readyRead handler has taken yet.
    const QByteArray rest = reply->readAll();
    if (!writeFailed && file.write(rest) != rest.size())
        writeFailed = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        error = QStringLiteral("下载文件失败：") + url.toString() + QStringLiteral("，") + reply->errorString();
    } else if (status >= 400) {
        error = QStringLiteral("下载文件失败：") + url.toString() + QStringLiteral("，服务器返回 ") + QString::number(status);
    } else if (writeFailed || !file.commit()) {
        // commit() runs as the last condition, after the network, status and write checks have
        // passed, so an incomplete file does not replace the old one.
        error = QStringLiteral("无法写入文件：") + path + QStringLiteral("，") + file.errorString();
    }
    reply->deleteLater();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace net
