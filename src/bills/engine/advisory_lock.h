#pragma once
// Transaction-long advisory locks on a PostgreSQL account set, keyed by a name. Rows that many
// workstations write (bill numbers of a table, the stock and cost rows of a goods) are guarded by
// such a lock taken inside the writing transaction; the lock goes with the transaction. These are
// one-key locks, apart from the two-key locks that new IDs take.

#include <QList>
#include <QSet>
#include <QString>

#include "platform/db/unprepared.h"

class DbTool;

namespace mdlJxc {

// A stable 64-bit key of a name (FNV-1a over its UTF-8 bytes): the same in every process.
qint64 AdvisoryKey(const QString &name);
// Waits for and takes the lock `key` until the current transaction ends. SQLite's write
// transaction already keeps every other writer out, so there it does nothing and succeeds.
bool AdvisoryLock(DbTool &db, qint64 key);
// The statement AdvisoryLock sends on a server, for a caller that sends it with others.
DbUnprepared::Statement AdvisoryLockStatement(qint64 key);
// Takes the lock `key` until the current transaction ends only when nobody holds it, without
// waiting: *taken says whether it was. False when the statement failed. On SQLite always taken.
bool AdvisoryTryLock(DbTool &db, qint64 key, bool *taken);
// The statement AdvisoryTryLock sends on a server: one row, 1 when taken, 0 when not.
DbUnprepared::Statement AdvisoryTryLockStatement(qint64 key);
// Takes the locks in one round trip to the server: all of them, or, while another session holds
// one, none while it waits for that one, then all again. Locks taken before the call stay held
// while it waits, so callers still take their locks in the one global order.
bool AdvisoryLocks(DbTool &db, const QList<qint64> &keys);
// The same, the keys of `shared` in share mode: holders of a key in share mode do not wait for
// each other, only for a holder of it in exclusive mode (and it for them).
bool AdvisoryLocks(DbTool &db, const QList<qint64> &keys, const QSet<qint64> &shared);
// The statement AdvisoryLocks runs, for a caller that sends it together with the statements that
// follow it.
DbUnprepared::Statement AdvisoryLocksStatement(const QList<qint64> &keys, const QSet<qint64> &shared);

} // namespace mdlJxc
