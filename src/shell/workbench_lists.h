#pragma once
// The lists of the workbench's pages. A page is a number; it keys the icons of the function list
// and of the related-function list (kept per page in the system-database tables ListViewPos and
// ListRelViewPos, the table of a list being its Tag) and the page's reports (rows of AnlyList
// under the page's report group). In hide-navigation mode the workbench shows built-in lists
// instead. Every routine goes on past its errors; a list whose query fails stays empty.

#include <QString>

class IconList;
class QListWidget;
class QWidget;

namespace mdlSystem {

// The report group (AnlyList.ParentID) of a page number: 161 and 181 give 1, 162 gives 2, 182
// gives 11, 171 and 172 give 20; a number below 156 loses 150, then 140, then 130 while it is
// above each; every other number is its own group.
int ReportGroup(int lngPage);

// Replaces the stored icons of page lngPage in the list's table with the list as it is: one row
// per item in list order (No from 1), with its key, caption and place (twips). One transaction:
// when a write fails the stored icons stay as they were (the failure goes to the error log).
void SaveListViewPos(IconList *lst, int lngPage);
// Empties the list and fills it with the stored icons of page lngPage, each with the function
// picture of its key, in the reading order of their stored places (rows top to bottom, each left
// to right); a row whose key has no picture or is already in the list is left out. While icons
// may be moved the items stand at their stored places.
void LoadListViewPos(IconList *lst, int lngPage);
// Puts every item of the list back at the place it was loaded with (the stored place), as long as
// icons may be moved; the workbench calls it when drag mode is switched on.
void RestoreListViewPos(IconList *lst);

// Empties the list and fills it with the reports of the page's report group in OrderNo order;
// hidden reports (IsHide 1) only while the setting "ShowHideRpt" is 1. Item key: the report ID
// followed by "K"; the ID itself is the item's Qt::UserRole + 1 data.
void LoadRptList(QListWidget *lst, int lngPage);

// Empty the list and add the built-in function or related-function items of the page (the
// hide-navigation lists); a page without built-in items leaves the list empty.
void LoadNavList(IconList *lst, int lngPage);
void LoadRelFuncList(IconList *lst, int lngPage);

// The user manual: the web page "使用手册.html" in the program folder, opened with the desktop's
// viewer; a missing file, or a desktop without a viewer, is told with where the file is.
void ShowHelpFile(QWidget *owner);
// The path of the help manual.
QString HelpFilePath();

} // namespace mdlSystem
