#pragma once
// The to-do list of approvals: one row of OA_FlowAuthList per record and flow, holding the
// record's approval state as its last step left it.

#include "platform/db/sql_name.h"

#include <QList>
#include <QString>
#include <QVariantList>

class DbTool;
class Recordset;

namespace mdlDoc {

// Brings the to-do row of the record at the current row of `record` (its approval columns just
// written) up to date for `flowID`: a new row (new ID, start time now) when the record has none in
// the flow, else the first one found, which keeps its ID and start. Code is the record's BillCode
// or Code, Name its Title or Name; the step, maker, date, approvers and state follow the record;
// FlowEDate is now exactly while the record's AuthStatus is "办理审结". Columns a table lacks are
// left out. Meant for the caller's transaction; false with the database's error in `error`.
// The columns of the to-do row that AddEditOAAuth writes for the record at the current row of
// `record`, with their values (a new row adds its keys and start to these). `now` is the moment
// a finished flow ends at; the clock's when not given.
void ToDoValues(DbTool &data, const Recordset &record, const QString &caption, const QString &authEdManList,
                QList<SqlName> &columns, QVariantList &values, const QVariant &now = {});

// Which to-do columns the table has and which of the fields ToDoValues reads the records have:
// learnt once for the many records of a batch, all read from one table.
struct ToDoColumns
{
    quint32 present = 0; // the to-do table's columns, one bit each
    quint32 fields = 0;  // the record's fields, one bit each
};
ToDoColumns ToDoColumnsOf(DbTool &data, const Recordset &record);

// ToDoValues for a record whose table and to-do table `have` describes.
void ToDoValues(const ToDoColumns &have, const Recordset &record, const QString &caption, const QString &authEdManList,
                QList<SqlName> &columns, QVariantList &values, const QVariant &now = {});

bool AddEditOAAuth(DbTool &data, const Recordset &record, const QString &caption, int gridType, int flowID,
                   const QString &authEdManList, QString &error);

} // namespace mdlDoc
