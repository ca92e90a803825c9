/*
 * Builds an HTML page of attachments, a table with linked pictures in one row and the file names
 * in the next, and writes it to disk as index.html. GalleryPageHtml takes the link from
 * GalleryFileUrl and the picture from GalleryImageUrl; both put a slash after the base, so it
 * should come without one, as GalleryBase returns it. The file extension alone decides which
 * picture and hint a row gets. AttachPageSql and GetFilePathByMode stand apart and only put
 * together a query and a path text.
 */
#include "records/ops/gallery_page.h"

#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <optional>

namespace mdlDraw {

namespace {

enum class Group { Picture, Video, Document };

// The extension is compared in lower case and must come without its dot. An unknown or empty one
// falls into Document.
Group groupOf(const QString &ext)
{
    static const QSet<QString> pictures{QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("bmp"),
                                        QStringLiteral("ico"), QStringLiteral("png"), QStringLiteral("jpeg")};
    static const QSet<QString> videos{QStringLiteral("avi"), QStringLiteral("dat"), QStringLiteral("mkv"), QStringLiteral("vob"),
                                      QStringLiteral("flv"), QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("swf"),
                                      QStringLiteral("wmv"), QStringLiteral("asf"), QStringLiteral("asx"), QStringLiteral("mpg"),
                                      QStringLiteral("mpeg"), QStringLiteral("mpe")};
    const QString e = ext.toLower();
    return pictures.contains(e) ? Group::Picture : videos.contains(e) ? Group::Video : Group::Document;
}

// Each segment is encoded by itself so that the slashes between them survive: "pics\a b" becomes
// "pics/a%20b". Empty segments are dropped, which removes leading, trailing and doubled slashes.
QString encodePath(const QString &path)
{
    QStringList parts;
    for (const QString &p : QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(p));
    return parts.join(QLatin1Char('/'));
}

QString fullName(const AttachRow &row)
{
    return row.FileName + QLatin1Char('.') + row.FileExt;
}

} // namespace

QString GalleryBase(const QString &serverHTTP)
{
    QString base = serverHTTP.left(4) == QLatin1String("http") ? serverHTTP : QStringLiteral("http://") + serverHTTP;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString GalleryFileUrl(const QString &base, const AttachRow &row)
{
    // FilePath is used as the folder here, and the file name comes from FileName and FileExt.
    // Folder "a\b" with "x 1" and "jpg" gives base/a/b/x%201.jpg; an empty folder adds no slash of
    // its own.
    const QString folder = encodePath(row.FilePath);
    return base + QLatin1Char('/') + (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
           QString::fromLatin1(QUrl::toPercentEncoding(fullName(row)));
}

// Videos and documents show a fixed picture, which has to lie directly below the base address.
QString GalleryImageUrl(const QString &base, const AttachRow &row)
{
    switch (groupOf(row.FileExt)) {
    case Group::Picture: return GalleryFileUrl(base, row);
    case Group::Video: return base + QStringLiteral("/video.jpg");
    default: return base + QStringLiteral("/word.jpg");
    }
}

QString GalleryPageHtml(const QString &base, const QVector<AttachRow> &rows)
{
    // Both strings get one cell per attachment in the same order, so each name stands under its
    // picture.
    QString images, names;
    for (const AttachRow &row : rows) {
        const Group g = groupOf(row.FileExt);
        const QString alt = g == Group::Picture ? QStringLiteral("点击查看大图")
                            : g == Group::Video ? QStringLiteral("点击查看视频") : QStringLiteral("点击查看相应文档");
        // The three values must go into a single arg call, which replaces all markers in one pass.
        // With chained calls, a "%20" inside an address would be taken for a marker itself.
        images += QStringLiteral("<td><a href=\"%1\" target=\"_blank\"><img width=\"100\" height=\"100\" src=\"%2\" border=\"0\" "
                                 "alt=\"%3\"></a></td>")
                      .arg(GalleryFileUrl(base, row).toHtmlEscaped(), GalleryImageUrl(base, row).toHtmlEscaped(), alt);
        names += QStringLiteral("<td>") + fullName(row).toHtmlEscaped() + QStringLiteral(" </td>");
    }
    return QStringLiteral("<table><tr>") + images + QStringLiteral("</tr><tr>") + names + QStringLiteral("</tr></table>");
}

// An empty result means that the folder or the file could not be made. An earlier index.html is
// overwritten, and the file is closed when `file` goes out of scope.
QString WriteGalleryPage(const QString &folder, const QString &html)
{
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("index.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return {};
    file.write(html.toUtf8());
    return path;
}

// A table name that SqlName::From rejects gives an empty string instead of an exception, so
// callers must test for it. The owner's ID is left as a placeholder to bind.
QString AttachPageSql(const QString &table, int browseMode)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name)
        return {};
    const QString columns = browseMode == 2
                                ? QStringLiteral("Select ID , ObjID, OrderNo, FileName, FilePath,FileDate, FileExt, FileLength, Cont,NoteF, EmpMan, Remark From ")
                                : QStringLiteral("Select ID , ObjID, OrderNo, FileName, FilePath, FileExt, FileLength, Cont,  EmpMan, Remark From ");
    return columns + SqlName::Fill(QStringLiteral("%1 Where ObjID=? "), {*name});
}

// For name "A", second text "B" and caption "C", mode 0 gives "C", 1 gives "A/C" and 2 gives
// "A_B"; other modes give an empty text.
QString GetFilePathByMode(const QString &name, const QString &secondText, const QString &caption, int mode)
{
    switch (mode) {
    case 0: return caption;
    case 1: return name + QLatin1Char('/') + caption;
    case 2: return name + QLatin1Char('_') + secondText;
    default: return {};
    }
}

} // namespace mdlDraw
