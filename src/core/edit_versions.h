#pragma once
// Bills, records and goods that several workstations edit carry a version (column Version), raised
// by every change in that change's own transaction, with who made it (EditMan) and when
// (EditTime). A change that started from an older version writes nothing and names the change it
// would have overwritten, so that no workstation saves over another's work unseen.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/db/unprepared.h"

class DbTool;
class Recordset;

namespace mdlVersion {

// What the user is told about: a bill or any other record.
enum class Kind { Bill, Record };

enum class Claim { Done, Stale, Failed };

struct ClaimResult
{
    Claim Outcome = Claim::Failed;
    // Stale: the refusal to show; Failed: the connection's error.
    QString Text;
    // Done: the row's version now, and the time stamped with it.
    qint64 Version = 0;
    QDateTime Time;
};

// Inside the caller's transaction, in one statement: raises the version of row `id` of `table`
// from `expected` and stamps the signed-in user and the time. Stale when the row's version is no
// longer `expected` (another workstation changed it since it was read) or the row is gone; the
// statement then changed nothing. Two workstations claiming the same version cannot both succeed:
// the compare and the raise are one statement. A table without the column passes unchecked (Done,
// `expected` kept).
ClaimResult ClaimRow(DbTool &db, const QString &table, qint64 id, qint64 expected, Kind kind);

// ClaimRow sent with other statements in one round trip, for a caller that rolls back when it
// was refused: Append adds the claim and, after it, a read of who changed the row last (what a
// refusal names), Take hears each row the statements returned, and Answer says what came of it.
class SentClaim
{
public:
    // False when `table` is no table name (the connection's last error says so). A table without
    // the column adds nothing and passes unchecked.
    bool Append(DbTool &db, const QString &table, qint64 id, qint64 expected, QList<DbUnprepared::Statement> &statements);
    void Take(int statement, const QStringList &row);
    ClaimResult Answer(Kind kind) const;
    // Whether Append added a claim (the table has the column): once made, it raises the version by one.
    bool Sent() const { return mAt >= 0; }

private:
    int mAt = -1; // the claim's statement; the read follows it
    qint64 mExpected = 0;
    QDateTime mNow;
    bool mClaimed = false;
    bool mFound = false;
    QString mMan;
    QString mTime;
};

// ClaimRow as one statement that fails on the server when it is refused, for a caller on a server
// that sends what follows it in the same round trip (or with the COMMIT) without waiting for its
// answer: a refused claim stops every statement after it, and the transaction rolls back.
class RaisedClaim
{
public:
    // False when `table` is no table name (the connection's last error says so). A table without
    // the column adds nothing and passes unchecked.
    bool Append(DbTool &db, const QString &table, qint64 id, qint64 expected, QList<DbUnprepared::Statement> &statements);
    // What the claim stored, once the statements after it went through.
    ClaimResult Done() const;
    // Whether the failure worded `error` (the connection's error of the attempt) is this claim's
    // refusal.
    bool RefusedBy(const QString &error) const;
    // The refusal, as ClaimRow words it, naming who changed the row last; read anew, for a caller
    // whose transaction has rolled back.
    QString Refusal(DbTool &db, Kind kind) const;

private:
    QString mTable;
    qint64 mId = 0;
    qint64 mExpected = 0;
    QDateTime mNow;
    bool mSent = false;
};

// A row as a window showed it: its key and the version it was read with.
struct ShownRow
{
    qint64 ID = 0;
    qint64 Version = 0;
};

// ClaimRow for every row, in order, inside the caller's transaction: Done when all were claimed
// (Version and Time of the last), else the first refusal or failure. The caller rolls back then,
// so that of a batch either every row is written or none.
ClaimResult ClaimRows(DbTool &db, const QString &table, const QVector<ShownRow> &rows, Kind kind);

// The refusal for a row that `user` changed at `time`.
QString ChangedText(Kind kind, const QString &user, const QVariant &time);

// True when `text` is a refusal ClaimRow gave (the row changed or went since it was read), so
// that a caller passing it on tells it as it stands instead of as a failure.
bool IsRefusal(const QString &text);

// The version a row set's current row was read with (0 for a row without one).
qint64 ReadVersion(const Recordset &rs);

// After ClaimRow succeeded for the current row of `rs`: the row set holds what the claim stored,
// so that its Update writes the same values and a later save of it starts from them.
void KeepClaim(Recordset &rs, const ClaimResult &claim);

} // namespace mdlVersion
