/*
 * Shows the attachments that live on a web server and opens them by download. LoadHttpPic runs one
 * query and uses its rows twice, for the grid and for an HTML page that the web view then loads
 * from the cache folder. OpenServerFile takes the grid's current row, fetches the file into a
 * local folder and hands the copy to the system. The add, edit and delete commands change nothing
 * and answer with a message.
 */
#include "records/attach/gallery_view.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/progress.h"
#include "grid/grid_loading.h"
#include "grid/grid_sort.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/web_view.h"
#include "records/ops/gallery_page.h"
#include "records/ops/server_files.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace mdlDraw {

namespace {

// The folder below the picture folder that holds the downloaded copies of server files.
const QString kServerCopies = QStringLiteral("ServerFiles");

const QString kUnsupported = QStringLiteral("文件服务器模式不支持上传、更名或删除服务器上的文件，请在文件服务器上操作！");

// One column with a key is enough for the grid to count as laid out; LoadHttpPic then leaves its
// columns as they are.
bool hasKeyedColumn(const FlexGrid &grid)
{
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.ColKey(c).isEmpty())
            return true;
    return false;
}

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

// The grid is filled before the page is written, so a false result after a failed write leaves the
// new rows in the grid while the web view keeps its former page.
bool LoadHttpPic(WebView &view, FlexGrid &grid, DbTool &db, const QString &table, qint64 ownerID, int browseMode,
                 int gridType)
{
    const QString sql = AttachPageSql(table, browseMode);
    if (sql.isEmpty())
        return false;
    auto rs = db.OpenReadOnly(sql + mdlGridEx::GetGridSortSql(gridType, true), {ownerID});
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlDraw"), QStringLiteral("LoadHttpPic"), QString(), VbErr::DbFailure,
                             db.LastError());
        return false;
    }
    ui::WaitCursor wait;
    if (!hasKeyedColumn(grid)) {
        // Without a layout the columns are the fields read, captioned by their names.
        grid.SetFixedRows(0);
        // The header is built in steps: a single row, one column per field, and then that row is
        // made the fixed one.
        grid.SetRows(1);
        grid.SetCols(rs->FieldCount());
        grid.SetFixedRows(1);
        for (int c = 0; c < rs->FieldCount(); ++c) {
            grid.SetColKey(c, rs->FieldName(c));
            grid.SetTextMatrix(0, c, rs->FieldName(c));
        }
    }
    mdlGridEx::LoadGridByRs(grid, *rs, true, 0, true);
    if (browseMode != 2) {
        // A grid that lacks one of these columns gives a negative index and is left alone.
        for (const char16_t *key : {u"FileDate", u"NoteF"}) {
            const int c = grid.ColIndex(QStringView(key));
            if (c >= 0)
                grid.SetColHidden(c, true);
        }
    }
    QVector<AttachRow> rows;
    // Filling the grid has already used the recordset, so the second pass starts again from the
    // first row.
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        AttachRow row;
        row.ID = qint64(rs->Number(QStringLiteral("ID")));
        row.ObjID = ownerID;
        row.FileName = rs->Text(QStringLiteral("FileName"));
        row.FilePath = rs->Text(QStringLiteral("FilePath"));
        row.FileExt = rs->Text(QStringLiteral("FileExt"));
        row.FileLength = qint64(rs->Number(QStringLiteral("FileLength")));
        rows << row;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString page = WriteGalleryPage(folder, GalleryPageHtml(GalleryBase(gstrServerHTTP), rows));
    // An empty path means that the page could not be written; the folder goes into the log entry,
    // and no message is shown.
    if (page.isEmpty()) {
        mdlFile::WriteErrLog(QStringLiteral("mdlDraw"), QStringLiteral("LoadHttpPic"), folder, VbErr::DbFailure,
                             QStringLiteral("无法写入网页文件"));
        return false;
    }
    view.Navigate(QUrl::fromLocalFile(page));
    return true;
}

bool OpenServerFile(const FlexGrid &grid)
{
    const int r = grid.Row();
    // The row must lie below the fixed rows and inside the grid, and row 0 is refused even without
    // fixed rows.
    if (r < grid.FixedRows() || r >= grid.Rows() || r <= 0) {
        ui::MsgBox(QStringLiteral("请选定要查看的文件！"), ui::vbExclamation);
        return false;
    }
    const auto cell = [&](const char16_t *key) {
        const int c = grid.ColIndex(QStringView(key));
        return c >= 0 ? grid.TextMatrix(r, c) : QString();
    };
    AttachRow row;
    row.FilePath = cell(u"FilePath");
    row.FileName = cell(u"FileName");
    row.FileExt = cell(u"FileExt");
    QString path;
    QString message;
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message box appears or the file is opened.
        ui::WaitCursor wait;
        Progress::On(QStringLiteral("正在下载文件：") + row.FileName + QLatin1Char('.') + row.FileExt);
        ok = FetchServerFile(gstrServerHTTP, row, QDir(gstrDftPathPhoto).filePath(kServerCopies), path, message,
                             [](qint64 received, qint64 total) {
                                 // The server may not announce a size, and a total of 0 would
                                 // divide by zero. With a total, 512 of 2048 bytes gives 512 * 100
                                 // / 2048 = 25.
                                 if (total > 0)
                                     Progress::Value(int(received * 100 / total));
                             });
        Progress::Off();
    }
    if (!ok) {
        ui::MsgBox(message, ui::vbExclamation);
        return false;
    }
    return ui::ShellOpen(path);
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
