#pragma once
// File and folder dialogs chosen by file-type key, and the path routines every window shares.
// (The error log of the same module lives in core/error_log.h.)

#include <QString>

class QObject;

namespace mdlFile {

// Save dialog. path is a full file path (its folder is the start folder, its name the proposed
// name), a folder ending in "/" or empty; the key's default folder is used only when path has no
// folder. The key picks the filter ("grd", "xls", "tab"/"rpt", "mtl"; compared in lower case) and
// is the default extension as passed. An empty title gives "另存为...". Returns the chosen path,
// or "" on cancel or when the user declines to overwrite a read-only file.
QString ShowSaveDlg(const QString &path, const QString &fileType, const QString &title = {});

// Open dialog. Only the folder part of path is used. The key is lower-cased (in the caller's
// variable too) and picks title, filter and default folder; for "tab", "rpt" and "fmt" a
// non-empty reportFolder is the start folder in every case. With multiSelect and several files
// chosen, the result is the folder followed by each name, separated by NUL characters.
QString ShowOpenDlg(const QString &path, QString &fileType, bool multiSelect = false,
                    const QString &reportFolder = {});
QString ShowOpenDlg(const QString &path, const QString &fileType, bool multiSelect = false,
                    const QString &reportFolder = {});

// Folder pickers; "" when the user cancels. The owner is the window the picker belongs to.
QString BrowseFolder(QObject *owner, const QString &title);
QString BrowseFolderEx(QObject *owner, const QString &startFolder);

// folder and name joined by exactly the "/" that folder lacks; "" + name gives "/" + name.
QString AddPath(const QString &folder, const QString &name);
// AddPath, and the joined folder is created with its missing parents (throws as CreateFolderEx).
QString AddPathEx(const QString &folder, const QString &name);
// Creates the folder with any missing parents; throws VbError 75 when a level cannot be made.
void CreateFolderEx(const QString &path);

// The parent folder of path (of the program folder when path is empty), without a trailing "/".
// A top-level folder such as /opt has the parent "" (the root), so AddPath("", "Data") = /Data.
QString GetParentPath(const QString &path = {});

// Writes text and CR LF (UTF-8), appending or replacing the file; false on any failure.
bool WriteTextFile(const QString &text, const QString &path, bool append);

} // namespace mdlFile
