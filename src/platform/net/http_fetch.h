#pragma once
// Fetching files from a web server: the attachments that lie on the file server are downloaded
// before they are opened. Only http and https addresses are fetched.

#include <QString>
#include <QUrl>

#include <functional>

namespace net {

// Received and total bytes of a transfer (total -1 while the server has not said).
using FetchProgress = std::function<void(qint64 received, qint64 total)>;

// Downloads `url` into the file `path` (its folder is made when missing). The file is written
// whole or not at all: a failed transfer leaves an earlier file of that name as it was. The call
// returns when the transfer has ended, running the event loop meanwhile (user input is held back);
// a server that sends nothing for `idleMs` milliseconds is given up. False with the reason in
// `error`.
bool DownloadFile(const QUrl &url, const QString &path, QString &error, const FetchProgress &progress = {},
                  int idleMs = 30000);

// Whether `url` is an address this layer fetches (http or https with a host).
bool IsWebUrl(const QUrl &url);

} // namespace net
