#pragma once
// What the main grid of a list window lets a user change in place, and how a change reaches the
// table: one bound UPDATE by ID, with the dates checked and value-list columns stored as their
// item data. Also the blank record appended from the keyboard, the rows dropped on a group and
// the addresses of an e-mail to the selected rows. No widget: the window hands in what its grid
// shows and shows what comes back.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbTool;

namespace mdlListEdit {

// The approval columns the batch-approval lists add to the grid.
bool IsAuthColumn(const QString &key);

// The columns of grid kind `gridType` that its layout lets a user change in place (EditType other
// than "tpRead"), lower-cased; never ID, GroupCode or GroupName.
QSet<QString> EditableColumns(DbTool &sys, int gridType);

// Whether a cell may open its editor.
struct EditCell
{
    QString Key;         // the column key
    QString LockText;    // the row's "@IsLock" cell
    bool WorkingList = true; // not a picker, not browse mode, not an approval list
    bool MainColumn = false; // the column is one of the layout's editable main-table columns
    bool MayEdit = false;    // the user holds operation 3 on the window's command
};
bool CellEditable(const EditCell &cell);

// Writes one edited cell of record `id`: "birthday" and "comday" must be dates (false with no
// write otherwise), "memcardtype" and "yhtype" store `itemData`, the approval columns write
// nothing (true). False with the database's reason when the statement is refused. With `version`
// (the version the list row was read with) the record is written only when no other workstation
// changed it since: otherwise nothing is written and `error` names that change; on success
// `version` holds the record's new version.
bool WriteCell(DbTool &data, const QString &table, qint64 id, const QString &key, const QString &text,
               const QVariant &itemData, QString *error = nullptr, qint64 *version = nullptr);

// A relation page (TabData 9 to 11) writes an edited cell into column `key` of its CRM_RelInfo
// row `relID`: "relbegintime", "nextreldate" and "bookindate" must be dates (false with no write
// otherwise), other columns store the text as typed. False with the database's reason when the
// statement is refused.
bool IsRelPage(int tabData);
bool IsRelDateColumn(const QString &key);
bool WriteRelCell(DbTool &data, qint64 relID, const QString &key, const QString &text, QString *error = nullptr);

// Appends a blank record to `table` in group `groupID` (below 0 counts as 0) and gives the rows
// the order of `orderIDs` with the new record after `afterID` (at the end when 0): one
// transaction. `newID` receives the record's ID. A table without OrderNo keeps the row only.
bool AppendBlank(DbTool &data, const QString &table, int groupID, const QVector<qint64> &orderIDs, qint64 afterID,
                 qint64 *newID, QString *error = nullptr);

// Whether the user's permitted groups of a grouped table (a comma list, "all" or empty) take
// group `groupID`.
bool GroupPermitted(const QString &permString, int groupID);
// Moves records `ids` into group `groupID` (the group column `field`, "GroupID" when empty) in one
// transaction; false with the reason when a statement is refused, and then nothing moves. With
// `versions` (the version each of `ids` was read with) a record another workstation changed
// since refuses the move, named in the reason.
bool MoveToGroup(DbTool &data, const QString &table, QString field, int groupID, const QVector<qint64> &ids,
                 QString *error = nullptr,
                 const QVector<qint64> *versions = nullptr);

// Gives every group of `groupTable` the list type `gridType`, in one statement and transaction.
// A single group or a branch goes through MoveToGroup with the field "GridType".
bool SetAllGroupsGridType(DbTool &data, const QString &groupTable, int gridType, QString *error = nullptr);

// The "mailto:" address list of the e-mail cells of the selected rows, joined by ";" (empty cells
// are skipped); empty when no row has an address.
QString MailAddresses(const QStringList &cells);

} // namespace mdlListEdit
