#pragma once
// Drop-down lists filled from database rows (text of one column, the row's ID as item data, an
// optional remembered choice), and how a combo-box field's value travels to and from a record.

#include <QString>
#include <QVariantList>

class ControlItem;
class DbTool;
class QComboBox;
class Recordset;

namespace mdlControl {

// "Select * From <table> Order By OrderNo"; otherwise as LoadComboListBySql.
void LoadComboListByTable(QComboBox *cmb, DbTool &db, const QString &table, const QString &displayColumn,
                          QString &key, bool remember);
// Appends one entry per row; a query without rows leaves the box as it was. An empty key becomes
// the window's name followed by the combo box's name (written back into key). `values` are bound
// to the statement's "?" placeholders.
void LoadComboListBySql(QComboBox *cmb, DbTool &db, const QString &sql, const QString &displayColumn,
                        QString &key, bool remember, const QVariantList &values = {});
void LoadComboListByRs(QComboBox *cmb, Recordset &rs, const QString &displayColumn, QString &key,
                       bool remember);

// load: puts the column's value text into the field; save: returns the text to store and writes
// the companion columns (YHTypeVal, zjtype) itself. Errors reach the caller.
QString SerialComboValue(bool load, Recordset &rs, ControlItem &item, const QString &value);
// True when the stored value is found by list text ("zjmethod"); warehouse fields get the default
// warehouse as their text.
bool IsComboMatchByText(ControlItem &item);

} // namespace mdlControl
