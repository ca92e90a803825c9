#pragma once
// Attachments that lie on the file server (the file-server picture mode): a row names the file's
// folder on the server (FilePath) and the file (FileName.FileExt). Before such a file is opened
// it is downloaded into a local folder, where its copy keeps the server's folders.

#include "platform/net/http_fetch.h"
#include "records/ops/attachment_store.h"

#include <QString>

namespace mdlDraw {

// The local copy of the row's file: below `folder`, the row's FilePath and FileName.FileExt.
// False when that would leave `folder` ("..", an absolute path).
bool ServerFileLocalPath(const QString &folder, const AttachRow &row, QString &path);

// Downloads the row's file from the web server `serverHTTP` (the account-set parameter
// "ServerHTTP") into its local copy below `folder`; the copy's path comes back in `path`.
// Programs and paths that leave `folder` are refused before anything is fetched. False with the
// reason in `message`.
bool FetchServerFile(const QString &serverHTTP, const AttachRow &row, const QString &folder, QString &path,
                     QString &message, const net::FetchProgress &progress = {});

} // namespace mdlDraw
