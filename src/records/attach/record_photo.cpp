/*
 * Replaces the photo of a record and redraws it: the chosen file is stored first, and the box
 * changes after that has succeeded, so a refusal leaves the old picture in view.
 */
#include "records/attach/record_photo.h"

#include "core/globals.h"
#include "platform/ui/dialogs.h"
#include "records/ops/attachment_store.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace mdlDraw {

bool SetObjPic(QLabel &box, DbTool &db, const QString &table, const QString &contentColumn, const QString &objColumn,
               qint64 ownerID)
{
    // Tested before the file dialog, so that nobody chooses a picture for a record without an ID.
    if (ownerID <= 0) {
        ui::MsgBox(QStringLiteral("无主项目或者主属性，无法增加图片"));
        return false;
    }
    const QString path = ui::GetOpenFile(QStringLiteral("选用图片文件"),
                                         QStringLiteral("所有图片文件|*.jpg;*.bmp;*.png;*.ico;*.jpeg;*.gif;|所有文件(*.*)|*.*"),
                                         gstrDftPathPhoto);
    if (path.isEmpty())
        return false;
    AttachRow row;
    QString message;
    if (!SetObjPhoto(db, table, contentColumn, objColumn, ownerID, path, gstrDftPathPhoto, row, message)) {
        ui::MsgBox(message, ui::vbExclamation);
        return false;
    }
    // A file that is no picture leaves the box blank.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        box.clear();
    else
        box.setPixmap(QPixmap::fromImage(image.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    box.setProperty("path", row.FilePath);
    return true;
}

} // namespace mdlDraw
