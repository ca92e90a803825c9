/*
 * Opens the file behind a document record. Both entry points copy five columns of the current row
 * into an AttachRow and pass it to openRow. That tries the recorded path first, then a copy
 * restored earlier, then the bytes in the database, and stops at the first source that applies.
 */
#include "records/attach/doc_files.h"

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "records/ops/attachment_store.h"

#include <QFileInfo>

namespace mdlDraw {

namespace {

bool openRow(const AttachRow &row, const QString &defaultRelPath, const QString &table)
{
    QString path;
    // A false result means the record points outside the shared folder; path is not used then.
    if (!DocFilePath(row, defaultRelPath, gstrUseServerShare == QLatin1String("1"), gstrServerSharePath, path)) {
        ui::MsgBox(QStringLiteral("文件的路径不在共享文件夹之内，不能打开！"), ui::vbExclamation);
        return false;
    }
    QString message;
    // An empty path, a missing file or a folder falls through to the database copy instead of
    // ending here.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        if (IsExecutableFile(path)) {
            ui::MsgBox(QStringLiteral("附件[") + QFileInfo(path).fileName() + QStringLiteral("]是可执行程序，不能打开！"), ui::vbExclamation);
            return false;
        }
        return ui::ShellOpen(path);
    }
    // A missing file comes back from the database only when the set stores file contents.
    if (glngFileSaveToDB != 1)
        return false;
    // A copy restored before is opened as it is, without reading the record again.
    QString cacheFolder, cached;
    if (AttachCachePath(gstrDftPathPhoto, row, cacheFolder, cached) && QFileInfo(cached).isFile()) {
        if (IsExecutableFile(cached)) {
            ui::MsgBox(QStringLiteral("附件[") + QFileInfo(cached).fileName() + QStringLiteral("]是可执行程序，不能打开！"), ui::vbExclamation);
            return false;
        }
        return ui::ShellOpen(cached);
    }
    if (!gDbData || table.isEmpty())
        return false;
    if (!AttachFileToOpen(*gDbData, table, row.ID, gstrDftPathPhoto, path, message)) {
        ui::MsgBox(message, ui::vbExclamation);
        return false;
    }
    return ui::ShellOpen(path);
}

} // namespace

bool OpenDocFile(const FlexGrid &grid, const QString &defaultRelPath, const QString &table)
{
    // Row 0 and below are refused even when the grid has no fixed rows.
    if (grid.Row() < 1 || grid.Row() < grid.FixedRows())
        return false;
    auto cell = [&](const char16_t *key) {
        const int col = grid.ColIndex(key);
        // A column the grid lacks reads as empty text.
        return col >= 0 ? grid.TextMatrix(grid.Row(), col) : QString();
    };
    AttachRow row;
    // Text such as "12.00" gives 12; an empty or non-numeric text gives 0.
    row.ID = qint64(cell(u"ID").trimmed().toDouble());
    row.FilePath = cell(u"FilePath");
    row.FileName = cell(u"FileName");
    row.RelPath = cell(u"RelPath");
    row.FileExt = cell(u"FileExt");
    return openRow(row, defaultRelPath, table);
}

bool OpenCtrlFile(const Recordset &rs, const QString &table)
{
    if (rs.IsEOF() || rs.IsBOF())
        return false;
    AttachRow row;
    row.ID = rs.Field(QStringLiteral("ID")).toLongLong();
    row.FilePath = rs.Text(QStringLiteral("FilePath"));
    row.FileName = rs.Text(QStringLiteral("FileName"));
    row.RelPath = rs.Text(QStringLiteral("RelPath"));
    row.FileExt = rs.Text(QStringLiteral("FileExt"));
    return openRow(row, QString(), table);
}

} // namespace mdlDraw
