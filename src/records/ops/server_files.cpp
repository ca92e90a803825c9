/*
 * Maps an attachment row to a path below a local folder and downloads the file there, refusing
 * unsuitable rows before any network access.
 */
#include "records/ops/server_files.h"

#include "records/ops/gallery_page.h"

#include <QFileInfo>

namespace mdlDraw {

bool ServerFileLocalPath(const QString &folder, const AttachRow &row, QString &path)
{
    QString rel = row.FilePath;
    // Server paths may use backslashes; with one separator JoinBelow sees every folder step.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = row.FileName + QLatin1Char('.') + row.FileExt;
    return JoinBelow(folder, (rel.isEmpty() ? QString() : rel + QLatin1Char('/')) + name, path);
}

bool FetchServerFile(const QString &serverHTTP, const AttachRow &row, const QString &folder, QString &path,
                     QString &message, const net::FetchProgress &progress)
{
    QString local;
    if (row.FileName.isEmpty() || !ServerFileLocalPath(folder, row, local) || QFileInfo(local).fileName().isEmpty()) {
        message = QStringLiteral("附件[") + row.FileName + QStringLiteral("]的路径不在文件夹之内，不能打开！");
        return false;
    }
    // Tested on the finished local path, so the name judged is the one the file would be stored
    // under.
    if (IsExecutableFile(local)) {
        message = QStringLiteral("附件[") + QFileInfo(local).fileName() + QStringLiteral("]是可执行程序，不能打开！");
        return false;
    }
    const QUrl url(GalleryFileUrl(GalleryBase(serverHTTP), row), QUrl::StrictMode);
    QString error;
    if (!net::DownloadFile(url, local, error, progress)) {
        message = error;
        return false;
    }
    // Set only after a complete download; on failure the caller's path stays untouched.
    path = local;
    return true;
}

} // namespace mdlDraw
