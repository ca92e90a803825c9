#pragma once
// Opening the attachment of a list row through the attachment web server.

class FlexGrid;

namespace mdlSystem {

// Opens server/FilePath/FileName.FileExt of the grid's current row (the columns keyed
// "FilePath", "FileName", "FileExt"; the server is gstrServerHTTP, "http://" put in front when it
// does not begin with "http") with the desktop's handler. Throws VbError 3265 when a column is
// missing and 3021 when no data row is current.
void GetFileURLParts(const FlexGrid &grid);

} // namespace mdlSystem
