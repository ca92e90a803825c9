#pragma once
// The schema objects of a SQLite file that is to take an account set's place, held against those
// the schema steps it records make. A set file may carry only the program's own triggers, views
// and indexes, each as the steps write it, and the program's tables as the steps define them;
// tables of its own and plain columns added to the program's tables are data a user may keep.
// Whatever else runs code when the program reads or writes the set (a trigger, a view or index of
// another definition, a virtual table, a generated column or a constraint on a program table, a
// column of another type) makes the file refused.

#include <QList>
#include <QString>
#include <QStringList>

namespace mdlSystem {

// One row of a SQLite file's schema table.
struct SetObject {
    QString Type;  // "table", "view", "index" or "trigger"
    QString Name;
    QString Table; // the table an index or trigger belongs to
    QString Sql;   // as the engine keeps it; empty for the indexes it makes for a table's keys
};

// The objects and definitions of `file` that are not the program's own (`own`, the objects the
// schema steps make), named for the user ("触发器t_log（Sys_Log）", "数据表Sys_Users的字段Pwd");
// empty when there are none.
QStringList ForeignSetObjects(const QList<SetObject> &file, const QList<SetObject> &own);

// The virtual tables of `file` (none is the program's), named for the user: reading one runs
// the code of its module, so a file is refused for them before anything of it is read.
QStringList SetModuleTables(const QList<SetObject> &file);

} // namespace mdlSystem
