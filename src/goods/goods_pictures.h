#pragma once
// The pictures of goods (Pub_CJImg, ObjID = the goods' ID). A picture's bytes are stored in the
// row (ContB) on both engines, so an account set carries its pictures whole; FilePath keeps where
// the file came from.

#include <QByteArray>
#include <QList>
#include <QString>

class DbTool;

namespace mdlMtl {

struct MtlPicture {
    int ID = 0;
    QString FileName;
    QString FilePath;
    QString FileExt;
    QByteArray Content;
};

// A file to add, with the name it is shown under.
struct PictureFile {
    QString Path;
    QString Name;
};

// The pictures of goods `objID`, in the order they were added.
QList<MtlPicture> ReadMtlPictures(DbTool &db, int objID);

// Adds the files as pictures of goods `objID` in one transaction. Refused for a goods not yet
// stored ("无主项目或者主属性，无法增加图片") and when a file cannot be read.
bool AddMtlPictures(DbTool &db, int objID, const QList<PictureFile> &files, QString &message);

bool RenameMtlPicture(DbTool &db, int id, const QString &name, QString &message);
bool DeleteMtlPicture(DbTool &db, int id, QString &message);

// A file holding the picture to open: its own path while that file exists, otherwise a copy of
// the stored bytes in `folder`. "" when there is nothing to open.
QString PictureFileToOpen(const MtlPicture &picture, const QString &folder);

} // namespace mdlMtl
