/*
 * Keeps files attached to records: a copy in a picture folder, a table row describing it and, when
 * a content column is named, the bytes in that row. Adding, renaming, deleting and setting a photo
 * each run in one transaction, where a failure is thrown and leaves the remaining steps undone.
 * Opening goes the other way: the stored path first, then a copy below the folder, and last the
 * bytes from the row, written out again. Table and column names come from the caller and pass
 * SqlName::Checked before they enter a statement. The one piece of shared state is the set of IDs
 * handed out in this run.
 */
#include "records/ops/attachment_store.h"

#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>

#include <functional>
#include <optional>

namespace mdlDraw {

namespace {

// Keys handed out in this run ("<ID>K<tag>"), so that an ID is never given twice to lists of one
// tag, even after its row was deleted.
QSet<QString> &handedOut()
{
    static QSet<QString> keys;
    return keys;
}

// Carries the user's text out of the nested steps of AttachFileToOpen, which catches it itself.
// The saves use refuse instead, because they have to leave through RunInTransaction.
struct Refusal
{
    QString text;
};

// Turns a failed statement into an exception, so the steps after it in the same save do not run.
void run(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        throw VbError(VbErr::DbFailure, db.LastError());
}

// Inside a save: the refusal becomes the caller's message and the save rolls back.
[[noreturn]] void refuse(QString &message, const QString &text)
{
    // The text has to be stored first, because the exception itself carries none.
    message = text;
    throw mdlJxc::AlreadyLogged{};
}

// Loads the whole file into memory, as the bytes may go into the row and their count becomes
// FileLength.
QByteArray readAll(const QString &path, QString &message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(message, QStringLiteral("无法读取文件[") + path + QStringLiteral("]！"));
    return file.readAll();
}

QString copyTo(const QString &folder, const QString &chosen, QString &message)
{
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made is
    // refused.
    if (!QDir().mkpath(folder))
        refuse(message, QStringLiteral("无法建立文件夹[") + folder + QStringLiteral("]！"));
    const QString target = FreeCopyPath(folder, chosen);
    // QFile::copy does not overwrite an existing file, which is why the target name comes from
    // FreeCopyPath. The path returned is the one really used and may differ from the chosen name.
    if (!QFile::copy(chosen, target))
        refuse(message, QStringLiteral("无法复制文件[") + chosen + QStringLiteral("]到[") + target + QStringLiteral("]！"));
    return target;
}

// The column `name` names, when it is given.
std::optional<SqlName> columnOf(const QString &name)
{
    // No name means the table has no such column, and insertRow then leaves it out of the
    // statement.
    if (name.isEmpty())
        return std::nullopt;
    return SqlName::Checked(name);
}

void insertRow(DbTool &db, const SqlName &table, const std::optional<SqlName> &contentColumn, const std::optional<SqlName> &objColumn,
               const AttachRow &row, const QByteArray &bytes)
{
    QList<SqlName> columns;
    for (const char *column : {"ID", "FileName", "FilePath", "FileExt", "FileLength", "FileDate"})
        columns << SqlName::Checked(QLatin1String(column));
    // The order matches the six column names above. The date is stored as text, for example
    // "2024-03-05 14:07:09".
    QVariantList values{row.ID, row.FileName, row.FilePath, row.FileExt, row.FileLength,
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    // Each optional column adds its name and its value together, which keeps the two lists in
    // step.
    if (objColumn) {
        columns << *objColumn;
        values << row.ObjID;
    }
    // A group of 0 or less is not written, so the column takes the table's default.
    if (row.GroupID > 0) {
        columns << SqlName::Checked(QStringLiteral("GroupID"));
        values << row.GroupID;
    }
    // An empty file leaves the content NULL.
    if (contentColumn && !bytes.isEmpty()) {
        columns << *contentColumn;
        values << bytes;
    }
    // One mark for each column collected: the six fixed ones plus an owner column give seven,
    // joined by commas.
    const QString marks = QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    run(db, SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {table}) + SqlName::FillEach(QStringLiteral("%1"), columns, QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                marks + QLatin1Char(')'),
        values);
}

} // namespace

// Finds a name in `folder` that no file has yet, by counting up behind the base name. If "a.jpg"
// exists it tries "a_1.jpg", then "a_2.jpg". Only the last suffix is split off, so "a.b.jpg"
// becomes "a.b_1.jpg", and a name without a suffix gets no dot.
QString FreeCopyPath(const QString &folder, const QString &chosenPath)
{
    const QFileInfo chosen(chosenPath);
    const QDir dir(folder);
    QString candidate = dir.filePath(chosen.fileName());
    const QString ext = chosen.suffix();
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(chosen.completeBaseName() + QLatin1Char('_') + QString::number(n) +
                                 (ext.isEmpty() ? QString() : QLatin1Char('.') + ext));
    return candidate;
}

// Joins a relative path to `base` and accepts it only when the result is `base` itself or lies
// below it. `joined` is left alone on false.
bool JoinBelow(const QString &base, const QString &rel, QString &joined)
{
    QString r = rel;
    // Stored paths may use backslashes. They are turned first, so that ".." parts written with
    // them are recognised by cleanPath on every platform.
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The colon test also catches drive letters such as "C:x", which isAbsolutePath does not
    // report as absolute.
    if (QDir::isAbsolutePath(r) || r.contains(QLatin1Char(':')))
        return false;
    const QString root = QDir::cleanPath(QDir(base).absolutePath());
    // cleanPath resolves the ".." parts in the text of the path. With root "/pics", "a/../b" gives
    // "/pics/b" and passes, while "../x" gives "/x" and is refused below.
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + r);
    // The slash belongs to the comparison: without it "/pics2/a" would count as lying below
    // "/pics".
    if (path != root && !path.startsWith(root + QLatin1Char('/')))
        return false;
    joined = path;
    return true;
}

// Judges by the suffix first, which works even when the file does not exist, and then by the
// execute permission of an existing file.
bool IsExecutableFile(const QString &path)
{
    static const QSet<QString> programs{QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
                                        QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("vbs"),
                                        QStringLiteral("ps1"), QStringLiteral("sh"),  QStringLiteral("run"), QStringLiteral("bin"),
                                        QStringLiteral("jar"), QStringLiteral("desktop"), QStringLiteral("appimage"),
                                        QStringLiteral("lnk"), QStringLiteral("reg"), QStringLiteral("hta"), QStringLiteral("js")};
    const QFileInfo info(path);
    // suffix() is the part after the last dot, so "report.pdf.EXE" is judged as "exe".
    if (programs.contains(info.suffix().toLower()))
        return true;
    // Folders often carry the execute permission too, so only regular files are tested for it.
    return info.isFile() && info.isExecutable();
}

// Returns the attachments of one owner by rising ID, limited to one group when `groupID` is above
// 0. A failed query throws VbError, so an empty result means there are no rows.
QVector<AttachRow> ReadAttachRows(DbTool &db, const QString &table, const QString &objColumn, qint64 ownerID, int groupID)
{
    const SqlName tableName = SqlName::Checked(table);
    const SqlName objName = SqlName::Checked(objColumn);
    QString sql = SqlName::Fill(
        QStringLiteral("SELECT ID, %2, GroupID, FileName, FilePath, RelPath, FileExt, FileLength FROM %1 WHERE %2 = ?"),
        {tableName, objName});
    QVariantList values{ownerID};
    if (groupID > 0) {
        sql += QStringLiteral(" AND GroupID = ?");
        values << groupID;
    }
    const auto rs = db.OpenRecordset(sql + QStringLiteral(" ORDER BY ID"), values);
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    QVector<AttachRow> rows;
    if (rs->RecordCount() == 0)
        return rows;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        AttachRow r;
        r.ID = rs->Field(QStringLiteral("ID")).toLongLong();
        r.ObjID = rs->Field(objColumn).toLongLong();
        r.GroupID = rs->Field(QStringLiteral("GroupID")).toInt();
        r.FilePath = rs->Text(QStringLiteral("FilePath"));
        r.FileName = rs->Text(QStringLiteral("FileName"));
        // A row without a name shows the base name of its file: "C:\pics\a.jpg" gives "a". replace
        // changes the string in place, so it works on a copy and FilePath keeps its backslashes.
        if (r.FileName.isEmpty())
            r.FileName = QFileInfo(QString(r.FilePath).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
        r.RelPath = rs->Text(QStringLiteral("RelPath"));
        r.FileExt = rs->Text(QStringLiteral("FileExt"));
        r.FileLength = rs->Field(QStringLiteral("FileLength")).toLongLong();
        rows.append(r);
    }
    return rows;
}

// Starts at the next ID of the table and counts up past those already handed out for this tag. If
// GetNewID gives 15 and "15K" plus the tag is in the set, the result is 16. A key is never taken
// back, so an ID used in a save that failed is skipped for the rest of the run.
qint64 NewAttachID(DbTool &db, const QString &table, const QString &tag)
{
    qint64 id = mdlIndex::GetNewID(db, table);
    while (handedOut().contains(QString::number(id) + QLatin1Char('K') + tag))
        ++id;
    handedOut().insert(QString::number(id) + QLatin1Char('K') + tag);
    return id;
}

bool AddAttachments(DbTool &db, const QString &table, const QString &contentColumn, const QString &objColumn,
                    qint64 ownerID, int groupID, const QVector<NewAttachment> &files, const QString &folder,
                    const QString &tag, QVector<AttachRow> &added, QString &message)
{
    added.clear();
    // An attachment needs a saved owner. Without one the call ends before any file is read or
    // copied.
    if (ownerID <= 0) {
        message = QStringLiteral("无主项目或者主属性，无法增加图片");
        return false;
    }
    // Rows are collected here and reach `added` only after success, so a failure at the third file
    // does not report the first two.
    QVector<AttachRow> rows;
    message.clear();
    const bool ok = mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        const SqlName tableName = SqlName::Checked(table);
        const std::optional<SqlName> content = columnOf(contentColumn), obj = columnOf(objColumn);
        for (const NewAttachment &f : files) {
            const QFileInfo chosen(f.Path);
            const QByteArray bytes = readAll(f.Path, message);
            // A file chosen in the picture folder itself is not copied again.
            const QString inFolder = QDir(folder).filePath(chosen.fileName());
            // The paths are compared in absolute form. Choosing "/pics/a.jpg" with the folder
            // "/pics" keeps that file, while "/tmp/a.jpg" is copied and may end up as
            // "/pics/a_1.jpg".
            const QString stored = QFileInfo(inFolder).absoluteFilePath() == chosen.absoluteFilePath() ? chosen.absoluteFilePath()
                                                                                                     : copyTo(folder, f.Path, message);
            AttachRow row;
            row.ID = NewAttachID(db, table, tag);
            row.ObjID = ownerID;
            row.GroupID = groupID;
            // A name given by the user wins; otherwise the file name without its last suffix is
            // used.
            row.FileName = f.Name.isEmpty() ? chosen.completeBaseName() : f.Name;
            row.FilePath = stored;
            row.FileExt = chosen.suffix();
            // The length is that of the bytes just read, so it agrees with the content stored in
            // the row.
            row.FileLength = bytes.size();
            insertRow(db, tableName, content, obj, row, bytes);
            rows.append(row);
        }
        return true;
    });
    if (ok)
        added = rows;
    return ok;
}

// Changes only the name shown. FilePath and the file on disk keep theirs, and AttachCachePath
// prefers the name in FilePath, so a renamed attachment is still found.
bool RenameAttachment(DbTool &db, const QString &table, qint64 id, const QString &name, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        run(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET FileName = ? WHERE ID = ?"), {SqlName::Checked(table)}), {name, id});
        return true;
    });
}

// Removes only the row; the copy in the picture folder stays on disk.
bool DeleteAttachment(DbTool &db, const QString &table, qint64 id, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        run(db, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}), {id});
        return true;
    });
}

// Finds or restores the file of an attachment and returns its path in `path`. Any refusal or
// database error gives false with the reason in `message`, and `path` stays empty.
bool AttachFileToOpen(DbTool &db, const QString &table, qint64 id, const QString &folder, QString &path, QString &message)
{
    path.clear();
    message.clear();
    try {
        const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}), {id});
        if (!rs)
            throw VbError(VbErr::DbFailure, db.LastError());
        if (rs->RecordCount() == 0)
            throw Refusal{QStringLiteral("附件记录已经不存在！")};
        rs->MoveFirst();
        QString target = rs->Text(QStringLiteral("FilePath"));
        // The stored path is used when a file is there. Otherwise, for instance when the path
        // belongs to another computer, the place below `folder` is worked out.
        if (target.isEmpty() || !QFileInfo(target).isFile()) {
            AttachRow row;
            row.FilePath = target;
            row.FileName = rs->Text(QStringLiteral("FileName"));
            row.RelPath = rs->Text(QStringLiteral("RelPath"));
            row.FileExt = rs->Text(QStringLiteral("FileExt"));
            QString cacheFolder;
            // `target` is replaced by the path below the folder. The row holds its own copy of the
            // old path, so reading and overwriting do not collide.
            if (!AttachCachePath(folder, row, cacheFolder, target))
                throw Refusal{QStringLiteral("附件的路径不在图片文件夹之内，不能打开！")};
            const QString name = QFileInfo(target).fileName();
            // A copy written by an earlier call is used again as it is; the database content is
            // needed only when no file is there.
            if (!QFileInfo(target).isFile()) {
                const QByteArray bytes = rs->Field(QStringLiteral("ContB")).toByteArray();
                if (bytes.isEmpty())
                    throw Refusal{QStringLiteral("附件文件[") + name + QStringLiteral("]不存在，数据库中也没有保存它的内容！")};
                if (!QDir().mkpath(cacheFolder))
                    throw Refusal{QStringLiteral("无法建立文件夹[") + cacheFolder + QStringLiteral("]！")};
                QFile out(target);
                // NewOnly makes open fail if the file has appeared in the meantime, so nothing is
                // overwritten. Comparing the count written also catches a write that stopped
                // short.
                if (!out.open(QIODevice::NewOnly) || out.write(bytes) != bytes.size())
                    throw Refusal{QStringLiteral("无法写入文件[") + target + QStringLiteral("]！")};
            }
        }
        // The test stands behind both branches, so it covers the stored file as well as the
        // restored one. `path` is set only after it.
        if (IsExecutableFile(target))
            throw Refusal{QStringLiteral("附件[") + QFileInfo(target).fileName() + QStringLiteral("]是可执行程序，不能打开！")};
        path = target;
        return true;
    } catch (const Refusal &r) {
        message = r.text;
    } catch (const VbError &e) {
        message = QStringLiteral("无法打开附件：") + e.Description();
    }
    return false;
}

// Works out where the copy of an attachment belongs below `folder`, without touching the disk.
// `cacheFolder` may already be set when the result is false.
bool AttachCachePath(const QString &folder, const AttachRow &row, QString &cacheFolder, QString &path)
{
    // The copy comes back under the name it had in the picture folder.
    const QString stored = QFileInfo(QString(row.FilePath).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Without a stored path the name is built from the row: "plan" with the extension "dwg" gives
    // "plan.dwg", and without an extension just "plan".
    const QString name = !stored.isEmpty() ? stored : row.FileName + (row.FileExt.isEmpty() ? QString() : QLatin1Char('.') + row.FileExt);
    // The folder is checked first and the name then against that folder, so neither can lead
    // outside. The last test refuses a name that leaves only the folder itself, such as an empty
    // one or ".".
    return JoinBelow(folder, row.RelPath, cacheFolder) && JoinBelow(cacheFolder, name, path) && path != cacheFolder;
}

// Gives the path of a document file. Without a share it is the stored path, unchanged; with one,
// only the file name is kept and placed below the share, under the row's own relative path or the
// default.
bool DocFilePath(const AttachRow &row, const QString &defaultRelPath, bool useShare, const QString &shareRoot, QString &path)
{
    if (!useShare) {
        path = row.FilePath;
        return true;
    }
    QString folder;
    const QString rel = row.RelPath.isEmpty() ? defaultRelPath : row.RelPath;
    const QString fileName = QFileInfo(QString(row.FilePath).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // For the share "/srv/docs", the relative path "a" and the stored "D:\x\b.doc", this gives
    // "/srv/docs/a/b.doc".
    if (!JoinBelow(shareRoot, rel, folder) || !JoinBelow(folder, fileName, path))
        return false;
    // The folder is made so that a file can be written there. True says only that the path lies
    // below the share, not that the file exists.
    QDir().mkpath(folder);
    return true;
}

// Gives the owner a new photo in place of the earlier ones, in one transaction: file copied, row
// added, other rows removed.
bool SetObjPhoto(DbTool &db, const QString &table, const QString &contentColumn, const QString &objColumn,
                 qint64 ownerID, const QString &chosenPath, const QString &folder, AttachRow &row, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        const SqlName tableName = SqlName::Checked(table);
        const std::optional<SqlName> content = columnOf(contentColumn), obj = columnOf(objColumn);
        const QByteArray bytes = readAll(chosenPath, message);
        const QString copy = copyTo(folder, chosenPath, message);
        AttachRow r;
        r.ID = mdlIndex::GetNewID(db, table);
        r.ObjID = ownerID;
        r.FilePath = copy;
        // The name comes from the copy and so may carry a counter: if "face.jpg" was taken, it is
        // "face_1". The suffix is the same in both.
        r.FileName = QFileInfo(copy).completeBaseName();
        r.FileExt = QFileInfo(chosenPath).suffix();
        r.FileLength = bytes.size();
        insertRow(db, tableName, content, obj, r, bytes);
        // The old rows go only after the new one has been inserted, and the ID test spares the new
        // row. The old picture files are not deleted.
        run(db, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ObjID = ? AND ID <> ?"), {tableName}), {ownerID, r.ID});
        // Set as the last step, so the caller's row keeps its old content when something before
        // this fails.
        row = r;
        return true;
    });
}

// Always returns a square tile of `size` pixels, so a list can lay out its pictures evenly. A file
// that cannot be read gives the framed blank tile and no error.
QImage Thumbnail(const QString &path, int size)
{
    QImage tile(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. The white also shows through transparent parts of a
    // picture.
    tile.fill(Qt::white);
    QImageReader reader(path);
    // Turns the picture as its orientation data says, so photos taken upright do not lie on their
    // side.
    reader.setAutoTransform(true);
    if (reader.canRead()) {
        const QSize full = reader.size();
        // Reading a shrunk image costs far less memory than the whole picture.
        if (full.isValid())
            reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        // canRead looks only at the start of the data, so reading can still fail here; the code
        // then goes on to the blank tile.
        if (!image.isNull()) {
            QPainter p(&tile);
            p.drawImage(QRect(0, 0, size, size), image);
            return tile;
        }
    }
    // A blank tile with a thin frame, so that it stands out on a white list.
    QPainter p(&tile);
    p.setPen(QColor(200, 200, 200));
    // drawRect with a one-pixel pen covers one pixel more than its width and height. For a size of
    // 100, 99 puts the right and lower edges on pixel 99, the last of the tile.
    p.drawRect(0, 0, size - 1, size - 1);
    return tile;
}

} // namespace mdlDraw
