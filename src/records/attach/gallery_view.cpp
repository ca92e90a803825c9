#include "records/attach/gallery_view.h"

#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "records/ops/gallery_page.h"

#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

namespace mdlDraw {

namespace {

const QString kUnsupported = QStringLiteral("文件服务器模式不支持上传、更名或删除服务器上的文件，请在文件服务器上操作！");

// Asks for a selected row, else says that the server is not written to; always false.
bool refuseOnRow(const FlexGrid &grid, const QString &noRow)
{
    if (grid.Row() < grid.FixedRows() || grid.Row() <= 0)
        ui::MsgBox(noRow, ui::vbExclamation);
    else
        ui::MsgBox(kUnsupported, ui::vbInformation);
    return false;
}

} // namespace

bool LoadHttpPic(QTextBrowser &view, FlexGrid &grid, DbTool &db, const QString &table, qint64 ownerID)
{
    QVector<AttachRow> rows;
    try {
        rows = ReadAttachRows(db, table, QStringLiteral("ObjID"), ownerID);
    } catch (const VbError &e) {
        ui::MsgBox(QStringLiteral("无法读取附件：") + e.Description(), ui::vbExclamation);
        return false;
    }
    ui::WaitCursor wait;
    const QStringList keys{QStringLiteral("ID"), QStringLiteral("FileName"), QStringLiteral("FilePath"), QStringLiteral("FileExt"),
                           QStringLiteral("FileLength")};
    // A grid without its header row gets one: the keys are captioned there.
    if (grid.FixedRows() < 1) {
        grid.SetRows(std::max(grid.Rows(), 1));
        grid.SetFixedRows(1);
    }
    if (grid.Cols() < keys.size()) {
        grid.SetCols(keys.size());
        for (int c = 0; c < keys.size(); ++c) {
            grid.SetColKey(c, keys[c]);
            grid.SetTextMatrix(0, c, keys[c]);
        }
    }
    grid.SetRows(grid.FixedRows() + rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const int r = grid.FixedRows() + i;
        const AttachRow &row = rows[i];
        const QStringList values{QString::number(row.ID), row.FileName, row.FilePath, row.FileExt, QString::number(row.FileLength)};
        for (int k = 0; k < keys.size(); ++k) {
            const int c = grid.ColIndex(keys[k]);
            if (c >= 0)
                grid.SetTextMatrix(r, c, values[k]);
        }
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString page = WriteGalleryPage(folder, GalleryPageHtml(GalleryBase(gstrServerHTTP), rows));
    if (page.isEmpty())
        return false;
    view.setSource(QUrl());
    view.setSource(QUrl::fromLocalFile(page));
    view.reload();
    return true;
}

bool FtpAddFile(FlexGrid &)
{
    ui::MsgBox(kUnsupported, ui::vbInformation);
    return false;
}

bool FtpEditFile(FlexGrid &grid)
{
    return refuseOnRow(grid, QStringLiteral("请选定要修改的行！"));
}

bool FtpDelFile(FlexGrid &grid)
{
    return refuseOnRow(grid, QStringLiteral("请选定要删除的行！"));
}

void EmptyProc() {}

} // namespace mdlDraw
