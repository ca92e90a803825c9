#pragma once
// The file-server picture mode of the list window's attachment tab: the attachment rows in a
// grid and the gallery page of their files in a web view. Files are not uploaded, renamed or
// deleted on the web server: those commands say so. A file is opened by downloading it first.

#include <QString>

class DbTool;
class FlexGrid;
class WebView;

namespace mdlDraw {

// Fills the grid with the attachment rows of `ownerID` in `table` (the columns of `browseMode`:
// the grid browse mode 2 also reads FileDate and NoteF, which otherwise stay hidden), ordered by
// grid kind `gridType`, and shows their gallery page, written as "index.html" into the user's
// cache folder. A grid without columns gets one per column read. False when the rows cannot be
// read (logged) or the page cannot be written.
bool LoadHttpPic(WebView &view, FlexGrid &grid, DbTool &db, const QString &table, qint64 ownerID, int browseMode,
                 int gridType);

// Downloads the file of the grid's current row (columns FilePath, FileName, FileExt) from the
// web server "ServerHTTP" into the picture folder and hands the copy to the opener; the progress
// display shows the download. False when nothing was opened; the reason is shown.
bool OpenServerFile(const FlexGrid &grid);

// The file-record commands of the mode: each says that the web server is not written to (edit
// and delete first ask for a selected row) and returns false.
bool FtpAddFile(FlexGrid &grid);
bool FtpEditFile(FlexGrid &grid);
bool FtpDelFile(FlexGrid &grid);

// Commands without an action.
void EmptyProc();

} // namespace mdlDraw
