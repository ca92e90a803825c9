#pragma once
// Attached files of goods, bills and list records. A row of an attachment table (ID, ObjID,
// GroupID, FileName, FilePath, RelPath, FileExt, FileLength, ContB, …) names the file and holds
// its bytes in ContB on both engines: an account set is one file or database that backup,
// restore, import and deletion carry whole. The picture folder (gstrDftPathPhoto) holds the
// copies made when files are added and serves as the cache into which stored bytes are written
// before a file is opened. Paths taken from rows stay below their base folder, and executables
// are never opened.

#include <QImage>
#include <QString>
#include <QVector>

class DbTool;

namespace mdlDraw {

struct AttachRow
{
    qint64 ID = 0;
    qint64 ObjID = 0;
    int GroupID = 0;
    QString FileName; // display name, without extension
    QString FilePath; // the copy in the picture folder, or the file's own path
    QString RelPath;  // relative folder of a document record
    QString FileExt;  // without the dot
    qint64 FileLength = 0;
};

// A file the user chose, with the name to show (empty: its base name).
struct NewAttachment
{
    QString Path;
    QString Name;
};

// The first free copy name in `folder`: the file's own name, else base_1.ext, base_2.ext, …
QString FreeCopyPath(const QString &folder, const QString &chosenPath);

// `rel` joined below `base`; false when the result would leave `base` (an absolute path, "..").
bool JoinBelow(const QString &base, const QString &rel, QString &joined);
// Whether a file is a program or script that must not be opened from an attachment.
bool IsExecutableFile(const QString &path);

// The rows of `ownerID` in `table` (owner column `objColumn`), by ID; with `groupID` > 0 only
// that group's. Throws VbError when the table cannot be read.
QVector<AttachRow> ReadAttachRows(DbTool &db, const QString &table, const QString &objColumn, qint64 ownerID,
                                  int groupID = 0);

// A new row ID of `table` that no list of the same tag was handed in this run.
qint64 NewAttachID(DbTool &db, const QString &table, const QString &tag);

// Adds the files as attachments of `ownerID`: each is copied into `folder` under a free name
// (unless chosen there already) and stored with its bytes in `contentColumn` (NULL for an empty
// file), all rows in one transaction. Refused for an owner not yet stored ("无主项目或者主属性，
// 无法增加图片"). The rows added come back in `added`.
bool AddAttachments(DbTool &db, const QString &table, const QString &contentColumn, const QString &objColumn,
                    qint64 ownerID, int groupID, const QVector<NewAttachment> &files, const QString &folder,
                    const QString &tag, QVector<AttachRow> &added, QString &message);

bool RenameAttachment(DbTool &db, const QString &table, qint64 id, const QString &name, QString &message);
bool DeleteAttachment(DbTool &db, const QString &table, qint64 id, QString &message);

// The file to hand to the opener for row `id`: its FilePath while that file exists, otherwise
// the cached copy below `folder` and RelPath under FilePath's file name (FileName.FileExt when
// FilePath is empty), written from ContB when missing.
// False with the reason in `message` when there is nothing to open, a path leaves its base or
// the file is a program.
bool AttachFileToOpen(DbTool &db, const QString &table, qint64 id, const QString &folder, QString &path,
                      QString &message);

// Where AttachFileToOpen keeps the copy it restores of a row: below `folder` and the row's
// RelPath, under FilePath's file name (FileName.FileExt when FilePath names none). False when
// that would leave `folder`.
bool AttachCachePath(const QString &folder, const AttachRow &row, QString &cacheFolder, QString &path);

// The path a document record is looked up at: FilePath, or with the share on ("UseServerShare"
// "1") the share root, the row's RelPath (else `defaultRelPath`) and FilePath's file name; the
// share folder is made when missing. False when the path would leave the share root.
bool DocFilePath(const AttachRow &row, const QString &defaultRelPath, bool useShare, const QString &shareRoot,
                 QString &path);

// The record photo: the chosen file becomes the owner's only row in `table`: the new row is
// added before the earlier ones are deleted, in one transaction. The row comes back in `row`.
bool SetObjPhoto(DbTool &db, const QString &table, const QString &contentColumn, const QString &objColumn,
                 qint64 ownerID, const QString &chosenPath, const QString &folder, AttachRow &row, QString &message);

// A 128 × 128 thumbnail of an image file, stretched; a blank tile when the file is no image.
QImage Thumbnail(const QString &path, int size = 128);

} // namespace mdlDraw
