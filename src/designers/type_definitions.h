#pragma once
// What the style designer writes into the definitions of the record types and bill kinds: a cell
// of a type row, and the entry form of a type laid out as rows of label/field column pairs
// (DBTblField or OrderField, one row per placed field). Every change is stored at once; those of
// more than one statement in one transaction.

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

class DbTool;

namespace mdlDesign {

// The number patterns offered in the "Format" column (a typed pattern is accepted too).
QString NumberFormatList();

// How the type list writes a column: as typed text, as a 0/1 flag, as a whole number; the
// others (the key, the name, the style's parent) are not edited there.
enum class TypeColumn { Locked, Text, Flag, Number };
TypeColumn KindOfTypeColumn(const QString &column);

// One edited cell of the type row `id` of `listTable` ("DBTblList" or "OrderList"). A flag
// stores 1 for "1" (or a ticked box) and 0 otherwise; a number refuses what is not one. False
// with the reason, nothing stored.
bool WriteTypeCell(DbTool &db, const QString &listTable, qint64 id, const QString &column, const QString &text,
                   QString *error);

// The fields a layout may place: the columns of a grid kind and the remark row.
struct FieldChoice
{
    qint64 GridDispID = 0; // -1: the remark row
    QString Code;          // the column's key (empty for the remark row)
    QString Caption;
};
constexpr qint64 kRemarkChoice = -1;
QString RemarkCaption();
struct FieldChoices
{
    QVector<FieldChoice> Items; // in the grid kind's column order, the remark row last
    // The content cells' list ("|#GridDisp ID;@caption…", the remark row "#-1") and the title
    // cells' list ("|caption…"); both take typed text too.
    QString FieldList() const;
    QString TitleList() const;
    const FieldChoice *ByID(qint64 id) const;
    // The item whose cell text ("@" + caption) is `text`.
    const FieldChoice *ByText(const QString &text) const;
};
FieldChoices LoadFieldChoices(DbTool &sys, int gridType);

// A placed field as the layout grid shows it.
struct PlacedField
{
    qint64 ID = 0;
    int Row = 0;
    int Col = 0;
    QString Title;
    QString Field;
};
struct Layout
{
    int Rows = 0;
    int Cols = 0;
    QString TblName;
    QVector<PlacedField> Fields; // by Row, Col
};
// The layout of type `typeID`; false when the type has no definition row.
bool LoadLayout(DbTool &sys, const QString &listTable, const QString &fieldTable, int typeID, Layout &layout);

// Puts `choice` into the cell (row, col) of type `typeID`: the field stored there (`cellID`, 0 for
// none) is overwritten in place, keeping its other properties; the remark row always takes a
// new row. `newID` gets the stored row's ID.
bool PlaceField(DbTool &sys, const QString &fieldTable, int typeID, int row, int col, qint64 cellID,
                const FieldChoice &choice, const QString &title, qint64 &newID, QString *error);
// Removes the stored field `id` of the type.
bool RemoveFieldByID(DbTool &sys, const QString &fieldTable, int typeID, qint64 id, QString *error);
// Removes whatever field stands at (row, col).
bool RemoveFieldAt(DbTool &sys, const QString &fieldTable, int typeID, int row, int col, QString *error);
bool RenameField(DbTool &sys, const QString &fieldTable, int typeID, qint64 id, const QString &title, QString *error);
// An empty form row at `row`: the fields from there on move down one row.
bool InsertLayoutRow(DbTool &sys, const QString &fieldTable, int typeID, int row, QString *error);
// Removes form rows (their fields), the rows below moving up, so the numbering keeps no gaps.
bool DeleteLayoutRows(DbTool &sys, const QString &fieldTable, int typeID, QVector<int> rows, QString *error);

// The entry form of type `typeID` generated from grid kind `gridType`: its visible captioned
// columns and its group column, in the kind's order, in pairs from the left, a new form row when
// the next pair would pass the type's Cols; "ID" and "ObjID" are left out. A key naming a date
// ("Date" in it, or data type 7) gets a date picker, a key with a drop-down list (`hasList`, given
// the lower-cased key) a drop-down with its button, the group column a drop-down. The old fields
// go in the same transaction: on a failure the old layout stays.
bool AutoLayout(DbTool &sys, const QString &listTable, const QString &fieldTable, int typeID, int gridType,
                const std::function<bool(const QString &)> &hasList, QString *error);

// The property sheet of a placed field: one row per property, in the sheet's order, a coded
// property showing the caption of its code; empty when the field has no stored row.
struct FieldProp
{
    QString Name;
    QString Value;
};
QVector<FieldProp> LoadFieldProps(DbTool &sys, const QString &fieldTable, qint64 id);
// The coded drop-down list of a property ("|#0;文本型|…"); empty for a property typed as text.
QString FieldPropList(const QString &name);
// Whether the sheet edits a property: the key, the code and the place belong to the layout.
bool FieldPropEditable(const QString &name);
// Writes one property of field `id`: the title as typed, a coded property only as one of its
// list's codes, the others as the number the text starts with (0 when none). False with the
// reason, nothing stored.
bool WriteFieldProp(DbTool &sys, const QString &fieldTable, qint64 id, const QString &name, const QString &value,
                    QString *error);

} // namespace mdlDesign
