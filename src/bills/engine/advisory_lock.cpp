#include "bills/engine/advisory_lock.h"

#include "platform/db/dbtool.h"

#include <QStringList>
#include <QVariant>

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
    const DbUnprepared::Statement statement = AdvisoryLockStatement(key);
    return db.Execute(statement.sql, statement.params);
}

DbUnprepared::Statement AdvisoryLockStatement(qint64 key)
{
    // Bound, so the statement stays prepared from one save to the next.
    return {QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))"), {key}};
}

bool AdvisoryTryLock(DbTool &db, qint64 key, bool *taken)
{
    *taken = true;
    if (db.DBType != DbTool::PostgreSQL)
        return true;
    const DbUnprepared::Statement statement = AdvisoryTryLockStatement(key);
    const QVariant got = db.Scalar(statement.sql, statement.params);
    if (!got.isValid())
        return false;
    *taken = got.toInt() == 1;
    return true;
}

DbUnprepared::Statement AdvisoryTryLockStatement(qint64 key)
{
    return {QStringLiteral("SELECT CASE WHEN pg_try_advisory_xact_lock(CAST(? AS BIGINT)) THEN 1 ELSE 0 END"), {key}};
}

bool AdvisoryLocks(DbTool &db, const QList<qint64> &keys)
{
    return AdvisoryLocks(db, keys, {});
}

bool AdvisoryLocks(DbTool &db, const QList<qint64> &keys, const QSet<qint64> &shared)
{
    if (db.DBType != DbTool::PostgreSQL || keys.isEmpty())
        return true;
    if (keys.size() == 1 && shared.isEmpty())
        return AdvisoryLock(db, keys.front());
    const DbUnprepared::Statement statement = AdvisoryLocksStatement(keys, shared);
    return db.Execute(statement.sql, statement.params);
}

DbUnprepared::Statement AdvisoryLocksStatement(const QList<qint64> &keys, const QSet<qint64> &shared)
{
    // The function scan hands the keys over in the array's order, and each is locked in turn. The
    // keys travel as one bound array, so the statement stays prepared whatever their number.
    QStringList list;
    for (const qint64 key : keys)
        list << QString::number(key);
    const QString array = QLatin1Char('{') + list.join(QLatin1Char(',')) + QLatin1Char('}');
    if (shared.isEmpty())
        return {QStringLiteral("SELECT count(pg_advisory_xact_lock(k)) FROM unnest(CAST(? AS BIGINT[])) AS k"), {array}};
    // The modes travel as a second array beside the keys, zipped in the same order.
    QStringList modes;
    for (const qint64 key : keys)
        modes << (shared.contains(key) ? QStringLiteral("t") : QStringLiteral("f"));
    return {QStringLiteral("SELECT count(CASE WHEN s THEN pg_advisory_xact_lock_shared(k) ELSE "
                           "pg_advisory_xact_lock(k) END) FROM unnest(CAST(? AS BIGINT[]), "
                           "CAST(? AS BOOLEAN[])) AS t(k, s)"),
            {array, QLatin1Char('{') + modes.join(QLatin1Char(',')) + QLatin1Char('}')}};
}

} // namespace mdlJxc
