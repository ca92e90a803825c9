#include "bills/engine/advisory_lock.h"

#include "platform/db/dbtool.h"

#include <QStringList>
#include <QVariant>

namespace mdlJxc {

namespace {

// How many times a posting waits for one of its locks holding none before it queues for them all.
constexpr int kWaitRounds = 8;

} // namespace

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
    const DbUnprepared::Statement statement = AdvisoryLocksStatement(keys, shared);
    return db.Execute(statement.sql, statement.params);
}

DbUnprepared::Statement AdvisoryLocksStatement(const QList<qint64> &keys, const QSet<qint64> &shared)
{
    // One key alone is taken by the server's own call.
    if (keys.size() == 1) {
        return {shared.contains(keys.front()) ? QStringLiteral("SELECT pg_advisory_xact_lock_shared(CAST(? AS BIGINT))")
                                              : QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))"),
                {keys.front()}};
    }
    // More go to the account set's JXC_PostingLocks, which takes them all or, when one is held
    // elsewhere, none while it waits for that one: a posting that waits holds nothing another
    // posting waits for. After kWaitRounds such waits it queues for them in the order given, so a
    // bill of many goods is not passed over for ever by small ones. The keys and their modes
    // travel as two bound arrays, zipped in the same order, so the statement stays prepared
    // whatever their number.
    QStringList list;
    QStringList modes;
    for (const qint64 key : keys) {
        list << QString::number(key);
        modes << (shared.contains(key) ? QStringLiteral("t") : QStringLiteral("f"));
    }
    const auto array = [](const QStringList &items) { return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}'); };
    return {QStringLiteral("SELECT JXC_PostingLocks(CAST(? AS BIGINT[]), CAST(? AS BOOLEAN[]), CAST(? AS INTEGER))"),
            {array(list), array(modes), kWaitRounds}};
}

} // namespace mdlJxc
