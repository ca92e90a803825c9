#include "platform/db/row_ids.h"

#include "platform/db/dbtool.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <sqlite3.h>

namespace {

sqlite3 *handleOf(DbTool &db)
{
    if (db.DBType != DbTool::SQLite || !db.IsOpen())
        return nullptr;
    const QVariant v = db.Database().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

// Whether the table of the file is declared AUTOINCREMENT, read once per file and table: a save
// asks for every bill.
bool autoIncrement(DbTool &db, const QString &table)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QString key = db.Source + QLatin1Char('\x1f') + table.toLower();
    {
        const QMutexLocker lock(&mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd())
            return *it;
    }
    const QVariant found = db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                                    " AND lower(name) = lower(?) AND upper(sql) LIKE '%AUTOINCREMENT%'"),
                                     {table});
    if (!found.isValid())
        return true; // not known: the caller claims its keys as before
    const bool yes = found.toInt() != 0;
    const QMutexLocker lock(&mutex);
    known.insert(key, yes);
    return yes;
}

} // namespace

namespace RowIds {

bool EngineNumbers(DbTool &db, const QString &table)
{
    if (db.DBType != DbTool::SQLite || !db.InTransaction()
        || db.PrimaryKey(table).compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
        return false;
    bool rowId = false;
    db.ColumnDefault(table, QStringLiteral("ID"), &rowId); // on SQLite only the row id is generated so
    return rowId && !autoIncrement(db, table);
}

qint64 LastInserted(DbTool &db)
{
    sqlite3 *h = handleOf(db);
    return h ? qint64(sqlite3_last_insert_rowid(h)) : 0;
}

} // namespace RowIds
