#include "bills/engine/advisory_lock.h"

#include "platform/db/dbtool.h"

namespace mdlJxc {

qint64 AdvisoryKey(const QString &name)
{
    quint64 h = 14695981039346656037ULL; // FNV-1a
    for (const char c : name.toUtf8()) {
        h ^= quint64(quint8(c));
        h *= 1099511628211ULL;
    }
    return qint64(h);
}

bool AdvisoryLock(DbTool &db, qint64 key)
{
    if (db.DBType != DbTool::PostgreSQL)
        return true;
    // The key is a number the program made, not a value from outside.
    return db.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(key));
}

} // namespace mdlJxc
