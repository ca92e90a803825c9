#pragma once
// The gallery page of the file-server picture mode: one linked thumbnail per attachment row, the
// files lying on the web server named by the account-set parameter "ServerHTTP". The page is
// written into the user's cache folder; texts from rows are HTML-escaped, attribute values quoted
// and addresses URL-encoded.

#include "records/ops/attachment_store.h"

#include <QString>
#include <QVector>

namespace mdlDraw {

// "ServerHTTP" as an address: "http://" put in front unless it begins with "http", one trailing
// "/" cut.
QString GalleryBase(const QString &serverHTTP);
// The address of a row's file: base / FilePath / FileName.FileExt, each path part URL-encoded.
QString GalleryFileUrl(const QString &base, const AttachRow &row);
// The image a row shows: its own address for pictures, base/video.jpg for videos, base/word.jpg
// for anything else.
QString GalleryImageUrl(const QString &base, const AttachRow &row);
// The page: a table of two rows, the linked thumbnails and the file names.
QString GalleryPageHtml(const QString &base, const QVector<AttachRow> &rows);
// Writes the page as "index.html" into `folder` (made when missing); its path, "" on failure.
QString WriteGalleryPage(const QString &folder, const QString &html);

// The statement of an attachment page's rows of one owner (bound as its one value), without
// ordering: the grid browse mode (2) also reads FileDate and NoteF. Empty for a table name that
// is no identifier.
QString AttachPageSql(const QString &table, int browseMode);

// The upload folder of a record: 0 the caption, 1 name/caption, 2 name_second text, else "".
QString GetFilePathByMode(const QString &name, const QString &secondText, const QString &caption, int mode);

} // namespace mdlDraw
