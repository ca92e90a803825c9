/*
 * Runs the file and folder dialogs and does the path and text-file work around them. A dialog call
 * splits the given path into folder and name, looks up the file-type key for filter, title and
 * default folder, and hands the result to ui::Say(). An empty return means that nothing was
 * chosen. The path routines use "/" as the only separator, and CreateFolderEx reports failure by
 * throwing, while WriteTextFile returns false.
 */
#include "core/file_paths.h"

#include "core/globals.h"
#include "platform/sys/vb_error.h"
#include "platform/sys/feedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mdlFile {

namespace {

// Labels and patterns alternate, separated by "|", so each filter needs an even number of parts.
const QString kFilterGrd = QStringLiteral("设计样式文件(*.grd)|*.grd|所有文件(*.*)|*.*");
const QString kFilterXls = QStringLiteral("电子表格文件(*.xls)|*.xls|所有文件(*.*)|*.*");
const QString kFilterRpt = QStringLiteral("报表文件(*.tab)|*.tab|报表文件(*.rpt)|*.rpt|所有文件(*.*)|*.*");
const QString kFilterMtl = QStringLiteral("电子表格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*");
const QString kFilterPic
    = QStringLiteral("所有图片文件|*.jpg;*.bmp;*.png;*.ico;*.jpeg;*.gif;|所有文件(*.*)|*.*");

// What a file-type key brings to a dialog. The folders are read when the dialog opens, since the
// program settings may have changed them since start-up.
struct FileKind {
    // Empty when the key has no title of its own; the open dialog then shows "打开".
    QString title;
    QString filter;
    // Points at the global setting itself, not a copy; null when the key has no default folder.
    const QString *folder = nullptr;
};

// Expects the key in lower case. An unknown key gives an empty filter and no folder, and the
// dialog still opens.
FileKind saveKind(const QString &key)
{
    if (key == QLatin1String("grd"))
        return {{}, kFilterGrd, &gstrDftPathWork};
    if (key == QLatin1String("xls"))
        return {{}, kFilterXls, &gstrDftPathOutput};
    if (key == QLatin1String("tab") || key == QLatin1String("rpt"))
        return {{}, kFilterRpt, &gstrDftPathRpt};
    if (key == QLatin1String("mtl"))
        return {{}, kFilterMtl, &gstrDftPathMtl};
    return {};
}

// Kept apart from saveKind because the same key can differ: "xls" opens in the work folder but
// saves to the output folder.
FileKind openKind(const QString &key)
{
    if (key == QLatin1String("grd"))
        return {{}, kFilterGrd, &gstrDftPathWork};
    if (key == QLatin1String("mdb"))
        return {QStringLiteral("Access数据库"), QStringLiteral("Access数据库(*.mdb)|*.mdb|所有文件(*.*)|*.*"),
                &gstrDftPathWork};
    if (key == QLatin1String("xls"))
        return {QStringLiteral("电子表格文件"), kFilterXls, &gstrDftPathWork};
    if (key == QLatin1String("sys"))
        return {{}, QStringLiteral("系统文件(*.sys)|*.sys|所有文件(*.*)|*.*"), &gstrDftPathWork};
    if (key == QLatin1String("mtl"))
        return {QStringLiteral("商品价格文件"), kFilterMtl, &gstrDftPathMtl};
    if (key == QLatin1String("doc"))
        return {{},
                QStringLiteral("Word 文档(*.doc)|*.doc|RTF 格式(*.rtf)|*.rtf|TXT 格式(*.txt)|*.txt|所有文件(*.*)|*.*"),
                &gstrDftPathWork};
    if (key == QLatin1String("tab") || key == QLatin1String("rpt") || key == QLatin1String("fmt"))
        return {{}, kFilterRpt, &gstrDftPathRpt};
    if (key == QLatin1String("bak"))
        return {QStringLiteral("选用备份文件"), QStringLiteral("备份文件(*.bak)|*.bak|所有文件(*.*)|*.*"),
                &gstrDftPathBackup};
    if (key == QLatin1String("pic"))
        return {QStringLiteral("选用图片文件"), kFilterPic, &gstrDftPathPhoto};
    // Same filter as "pic" but without a default folder, so the start folder is empty unless the
    // path names one.
    if (key == QLatin1String("picex"))
        return {QStringLiteral("选用图片文件"), kFilterPic, nullptr};
    return {};
}

// A path ending in "/" is a start folder without a proposed name; otherwise its last component is
// the name and the rest the folder.
void splitPath(const QString &path, QString *folder, QString *name)
{
    // "/data/in/" gives the folder "/data/in" and no name.
    if (path.endsWith(QLatin1Char('/'))) {
        *folder = path.chopped(1);
        name->clear();
        return;
    }
    // Without a slash the index is -1, so the name starts at 0 and is the whole text: "a.grd" has
    // an empty folder.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    *folder = slash < 0 ? QString() : path.left(slash);
    *name = path.mid(slash + 1);
}

// The platform's read-only attribute: nobody may write the file, or we may not.
bool isReadOnly(const QFileInfo &file)
{
    // The owner's write bit is tested as well, since a privileged user can write a file that is
    // marked read-only.
    return !file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner);
}

} // namespace

QString ShowSaveDlg(const QString &path, const QString &fileType, const QString &title)
{
    QString folder, name;
    splitPath(path, &folder, &name);
    const FileKind kind = saveKind(fileType.toLower());
    if (folder.isEmpty() && kind.folder)
        folder = *kind.folder;

    const QString chosen = ui::Say().SaveFileName(title.isEmpty() ? QStringLiteral("另存为...") : title, kind.filter,
                                                  folder, name, fileType);
    if (chosen.isEmpty())
        return {};
    // The dialog itself asked before replacing a file; a read-only one needs the user's word.
    const QFileInfo info(chosen);
    if (info.exists() && isReadOnly(info)) {
        const int answer = ui::Tell(QLatin1Char('[') + chosen + QStringLiteral("]是一个只读文件,是否强行覆盖它?"),
                                      ui::vbYesNo | ui::vbQuestion, gstrAppTitle);
        // Any answer but Yes returns the same empty text as a cancelled dialog, so callers handle
        // both alike.
        if (answer != ui::vbYes)
            return {};
    }
    return chosen;
}

QString ShowOpenDlg(const QString &path, QString &fileType, bool multiSelect, const QString &reportFolder)
{
    QString folder, name;
    splitPath(path, &folder, &name);
    fileType = fileType.toLower();
    const FileKind kind = openKind(fileType);
    if (folder.isEmpty() && kind.folder)
        folder = *kind.folder;
    const bool reportKey = fileType == QLatin1String("tab") || fileType == QLatin1String("rpt")
                           || fileType == QLatin1String("fmt");
    // Must follow the default-folder step, since it replaces the folder from the path as well as
    // the default.
    if (reportKey && !reportFolder.isEmpty())
        folder = reportFolder;
    const QString title = kind.title.isEmpty() ? QStringLiteral("打开") : kind.title;

    const QStringList files = ui::Say().OpenFileNames(title, kind.filter, folder, fileType, multiSelect);
    // value(0) gives an empty text for an empty list, which is how a cancelled dialog reaches the
    // caller.
    if (!multiSelect)
        return files.value(0);
    if (files.size() <= 1)
        return files.value(0);
    // Several files: their folder, then each name, NUL-separated, as multi-file callers split it.
    QString result = QFileInfo(files.first()).absolutePath();
    // "/d/a.grd" and "/d/b.grd" give "/d", "a.grd" and "b.grd" with a NUL between them. The folder
    // comes from the first file alone, so the rest must lie in the same one.
    for (const QString &file : files)
        result += QChar(0) + QFileInfo(file).fileName();
    return result;
}

QString ShowOpenDlg(const QString &path, const QString &fileType, bool multiSelect, const QString &reportFolder)
{
    // The copy is a non-const variable, so the call below picks the reference overload instead of
    // calling itself, and the caller's key stays unchanged.
    QString key = fileType;
    return ShowOpenDlg(path, key, multiSelect, reportFolder);
}

QString BrowseFolder(QObject *owner, const QString &title)
{
    Q_UNUSED(owner); // the picker belongs to the active window
    return ui::Say().FolderName(title, {});
}

QString BrowseFolderEx(QObject *owner, const QString &startFolder)
{
    Q_UNUSED(owner);
    return ui::Say().FolderName({}, startFolder);
}

QString AddPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// The whole joined path becomes a folder, so name must not be a file name.
QString AddPathEx(const QString &folder, const QString &name)
{
    const QString joined = AddPath(folder, name);
    CreateFolderEx(joined);
    return joined;
}

void CreateFolderEx(const QString &path)
{
    if (path.isEmpty())
        return;
    // Cleaning drops a trailing "/", without which path() would return the folder itself instead
    // of its parent.
    const QString folder = QDir::cleanPath(path);
    // With only "/a" present, "/a/b/c" first recurses to make "/a/b", then makes "c". Levels
    // already made stay if a later one throws.
    const QString parent = QFileInfo(folder).path();
    // The climb stops at a folder without a parent (the root).
    if (parent != folder && !QFileInfo(parent).isDir())
        CreateFolderEx(parent);
    // A plain file of that name is no folder either, so mkdir is tried, fails and leads to the
    // throw.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw VbError(75, QStringLiteral("Path/File access error"));
}

QString GetParentPath(const QString &path)
{
    QString start = path.isEmpty() ? App::Path() : path;
    // A trailing "/" would leave an empty last part, and removing that would return the folder
    // itself.
    if (start.endsWith(QLatin1Char('/')))
        start.chop(1);
    // "/opt/data" splits into "", "opt" and "data"; without the last part the loop builds "//opt",
    // and dropping the first character gives "/opt".
    QStringList parts = start.split(QLatin1Char('/'));
    parts.removeLast();
    QString parent;
    for (const QString &part : parts)
        parent += QLatin1Char('/') + part;
    return parent.mid(1);
}

bool WriteTextFile(const QString &text, const QString &path, bool append)
{
    QFile file(path);
    const QIODevice::OpenMode mode = append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!file.open(mode))
        return false;
    const QByteArray bytes = text.toUtf8() + "\r\n";
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    // The write is buffered, so a full disk may show only when close() flushes; the error is
    // therefore read after closing.
    return written && file.error() == QFileDevice::NoError;
}

} // namespace mdlFile
