/*
 * Keeps the pictures of goods as rows of Pub_CJImg and turns a row that was read back into a file
 * on disk. The three writing functions clear the caller's message, then work inside
 * mdlJxc::RunInTransaction, where a failed statement leaves the lambda as a VbError carrying the
 * database's own text. ReadMtlPictures supplies the ID that renaming and deleting need, and the
 * MtlPicture that PictureFileToOpen takes; that last step works from the struct alone, without the
 * database.
 */
#include "goods/goods_pictures.h"

#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mdlMtl {

QList<MtlPicture> ReadMtlPictures(DbTool &db, int objID)
{
    QList<MtlPicture> out;
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT ID, FileName, FilePath, FileExt, ContB FROM Pub_CJImg WHERE ObjID = ? ORDER BY ID"), {objID});
    // A query that gives no recordset ends in the same empty list as goods without pictures.
    if (!rs || rs->RecordCount() == 0)
        return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        MtlPicture p;
        p.ID = rs->Field(QStringLiteral("ID")).toInt();
        p.FileName = rs->Text(QStringLiteral("FileName"));
        p.FilePath = rs->Text(QStringLiteral("FilePath"));
        p.FileExt = rs->Text(QStringLiteral("FileExt"));
        p.Content = rs->Field(QStringLiteral("ContB")).toByteArray();
        out.append(p);
    }
    return out;
}

bool AddMtlPictures(DbTool &db, int objID, const QList<PictureFile> &files, QString &message)
{
    message.clear();
    // Refused before a transaction is begun or a file is touched.
    if (objID <= 0) {
        message = QStringLiteral("无主项目或者主属性，无法增加图片");
        return false;
    }
    // An unreadable file ends the loop with false and its own message, while a failed INSERT
    // throws; files later in the list are then not tried.
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        for (const PictureFile &f : files) {
            QFile file(f.Path);
            if (!file.open(QIODevice::ReadOnly)) {
                message = QStringLiteral("无法读取文件[") + f.Path + QStringLiteral("]！");
                return false;
            }
            const QByteArray bytes = file.readAll();
            const QFileInfo info(f.Path);
            // One new ID per file, taken only once the file has opened.
            const int id = mdlIndex::GetNewID(db, QStringLiteral("Pub_CJImg"));
            // With an empty Name, "cup.front.jpg" is stored as FileName "cup.front" and FileExt
            // "jpg", without the dot. The path is made absolute so that it can be found again from
            // another working directory, and FileDate is the time of adding, not the file's own
            // date.
            if (!db.Execute(QStringLiteral("INSERT INTO Pub_CJImg (ID, ObjID, FileName, FilePath, FileExt, FileLength, "
                                           "FileDate, ContB) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            {id, objID, f.Name.isEmpty() ? info.completeBaseName() : f.Name, info.absoluteFilePath(),
                             info.suffix(), int(bytes.size()),
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), bytes}))
                throw VbError(VbErr::DbFailure, db.LastError());
        }
        return true;
    });
}

bool RenameMtlPicture(DbTool &db, int id, const QString &name, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        if (!db.Execute(QStringLiteral("UPDATE Pub_CJImg SET FileName = ? WHERE ID = ?"), {name, id}))
            throw VbError(VbErr::DbFailure, db.LastError());
        return true;
    });
}

bool DeleteMtlPicture(DbTool &db, int id, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        if (!db.Execute(QStringLiteral("DELETE FROM Pub_CJImg WHERE ID = ?"), {id}))
            throw VbError(VbErr::DbFailure, db.LastError());
        return true;
    });
}

QString PictureFileToOpen(const MtlPicture &picture, const QString &folder)
{
    if (!picture.FilePath.isEmpty() && QFileInfo::exists(picture.FilePath))
        return picture.FilePath;
    if (picture.Content.isEmpty() || folder.isEmpty())
        return {};
    // The result is not looked at here: if the folder cannot be made, opening the file below fails
    // and gives the empty path.
    QDir().mkpath(folder);
    // Naming the copy by ID keeps pictures with equal FileNames apart. Only what follows the last
    // dot of FileExt is used: for ID 12, "jpg" and ".jpg" both give Pub_CJImg_12.jpg.
    const QString name = QStringLiteral("Pub_CJImg_%1%2").arg(picture.ID).arg(
        picture.FileExt.isEmpty() ? QString() : QLatin1Char('.') + QFileInfo(QStringLiteral("x.") + picture.FileExt).suffix());
    const QString path = QDir(folder).filePath(name);
    QFile out(path);
    // Truncating lets a later call rewrite the same copy without leaving bytes of a longer earlier
    // one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    out.write(picture.Content);
    return path;
}

} // namespace mdlMtl
