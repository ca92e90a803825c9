#pragma once
// The file-server picture mode of the list window's attachment tab: the attachment rows in a
// grid and the gallery page of their files in a browser view. Files are not uploaded, renamed or
// deleted on the web server: those commands say so.

#include <QString>

class DbTool;
class FlexGrid;
class QTextBrowser;

namespace mdlDraw {

// Fills the grid with the attachment rows of `ownerID` in `table` and shows their gallery page,
// written as "index.html" into the user's cache folder. False when the rows cannot be read.
bool LoadHttpPic(QTextBrowser &view, FlexGrid &grid, DbTool &db, const QString &table, qint64 ownerID);

// The file-record commands of the mode: each says that the web server is not written to (edit
// and delete first ask for a selected row) and returns false.
bool FtpAddFile(FlexGrid &grid);
bool FtpEditFile(FlexGrid &grid);
bool FtpDelFile(FlexGrid &grid);

// Commands without an action.
void EmptyProc();

} // namespace mdlDraw
