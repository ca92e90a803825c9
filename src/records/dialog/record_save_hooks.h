#pragma once
// What runs inside the transaction of a record's save after its master row and detail rows are
// written: the roll-ups into related tables and the equipment rules register themselves here. A
// hook that answers false (with the reason in `error`) rolls the whole save back.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DbTool;

namespace mdlRecords {

// The saved record as the hooks see it: no widget, only values.
struct SavedRecord
{
    int GridType = 0;       // record type (DBTblList.ID)
    QString TableName;      // record table
    qint64 ID = 0;          // the record's ID
    qint64 ObjID = 0;       // owner object or group given to the dialog
    int OperType = 2;       // 2 add, 3 edit, 5 approve, 8 add as copy
    QHash<QString, QString> Fields; // field name in lower case -> text of the field
    QString TableSub;               // detail table ("" when the type has none)
    QStringList DetailKeys;         // column keys of the detail rows
    QVector<QStringList> DetailRows; // detail cells as shown, one list per stored row
    QHash<QString, QVariant> ListData; // field name in lower case -> data of the chosen list entry
    bool RemoveScrapped = false;       // a scrapping bill: the user agreed to remove the assets
};

using RecordSaveHook = std::function<bool(DbTool &db, const SavedRecord &record, QString &error)>;

// Adds a hook; hooks run in the order they were added.
void AddRecordSaveHook(const QString &name, RecordSaveHook hook);
// Removes the hook of that name (tests).
void RemoveRecordSaveHook(const QString &name);
// Runs every hook on the open transaction of `db`; false at the first that refuses.
bool RunRecordSaveHooks(DbTool &db, const SavedRecord &record, QString &error);

} // namespace mdlRecords
