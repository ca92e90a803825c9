#pragma once
// A small web server inside the test process: it answers GET requests for the files it was given
// (404 for any other path) and records the paths asked for. It runs on the test's own event loop,
// so a download the program waits for in a loop of its own is served meanwhile.

#include "platform/ui/web_view.h"

#include <QByteArray>
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace testkit {

class HttpServer
{
public:
    HttpServer()
    {
        mServer.listen(QHostAddress::LocalHost);
        QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this] {
            while (QTcpSocket *socket = mServer.nextPendingConnection())
                serve(socket);
        });
    }
    bool listening() const { return mServer.isListening(); }
    // "http://127.0.0.1:<port>", without a trailing "/".
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(mServer.serverPort()); }
    // Serves `body` at `path` ("/docs/a.jpg", as decoded from the request).
    void put(const QString &path, const QByteArray &body) { mFiles.insert(path, body); }
    // The decoded paths requested so far, in order.
    const QStringList &requested() const { return mRequested; }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &head = mHeads[socket];
            head += socket->readAll();
            if (!head.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
            mHeads.remove(socket);
            const QString path = first.size() >= 2 ? QUrl::fromPercentEncoding(first.at(1)) : QString();
            mRequested << path;
            const auto found = mFiles.constFind(path);
            const QByteArray body = found != mFiles.constEnd() ? *found : QByteArray("not found");
            const QByteArray status = found != mFiles.constEnd() ? "200 OK" : "404 Not Found";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer mServer;
    QHash<QString, QByteArray> mFiles;
    QHash<QTcpSocket *, QByteArray> mHeads;
    QStringList mRequested;
};

// Draws the web view, which asks for the pictures of its page, and runs the event loop until each
// has arrived or failed (at most five seconds). False when some are still pending.
inline bool DrawAndSettle(WebView &view)
{
    view.grab();
    if (view.PendingImages() == 0)
        return true;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&view, &WebView::ImageSettled, &loop, [&] {
        if (view.PendingImages() == 0)
            loop.quit();
    });
    guard.start(5000);
    loop.exec();
    return view.PendingImages() == 0;
}

} // namespace testkit
