/*
 * Guards rows against two users overwriting each other's edits. A claim is one UPDATE that raises
 * a row's Version only while it still equals the number the caller read earlier, and stamps the
 * user and time. ClaimRow sends it at once, while RaisedClaim and SentClaim append it to a list of
 * statements the caller sends, and are asked for the outcome afterwards. A table without a Version
 * column passes as claimed with its number unchanged. After success, KeepClaim brings the caller's
 * recordset up to the new number.
 */
#include "core/edit_versions.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <optional>

namespace mdlVersion {

namespace {

const QString kVersion = QStringLiteral("Version");
const QString kEditMan = QStringLiteral("EditMan");
const QString kEditTime = QStringLiteral("EditTime");
// Also the mark by which IsRefusal knows a refusal, so both refusal texts must keep ending with
// it.
const QString kReopen = QStringLiteral("，请重新打开后再修改！");

QString what(Kind kind)
{
    return kind == Kind::Bill ? QStringLiteral("单据") : QStringLiteral("记录");
}

QString goneText(Kind kind)
{
    return what(kind) + QStringLiteral("已被删除") + kReopen;
}

// Who changed the row last, and when: what a refused claim names.
DbUnprepared::Statement lastChangeOf(const QString &table, qint64 id)
{
    return {SqlName::Fill(QStringLiteral("SELECT EditMan, EditTime FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}), {id}};
}

} // namespace

QString ChangedText(Kind kind, const QString &user, const QVariant &time)
{
    bool ok = false;
    // The time comes as a date-time from a recordset but as text from SentClaim. Text that does
    // not parse is shown as it stands.
    const QDateTime when = time.typeId() == QMetaType::QDateTime ? time.toDateTime() : vb::CDate(time.toString(), &ok);
    const QString at = when.isValid() ? vb::DateTimeText(when) : time.toString();
    return what(kind) + QStringLiteral("已被[") + user + QStringLiteral("]在[") + at + QStringLiteral("]修改") + kReopen;
}

namespace {

// The claim of ClaimRow; `answers` makes it return the row's key when it is claimed.
bool claimOf(DbTool &db, const QString &table, qint64 id, qint64 expected, bool answers,
             DbUnprepared::Statement &statement, QDateTime &now)
{
    // Cleared first, because an empty statement together with a true result tells the callers that
    // there is nothing to claim.
    statement = {};
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name) {
        db.SetLastError(QStringLiteral("无效的表名：") + table);
        return false;
    }
    if (!db.HasColumn(table, kVersion))
        return true;
    now = vb::Clock::Now();
    // Test and raise are one statement, so no other change can slip in between. If two users both
    // read Version 4, the first claim makes it 5 and the second, still expecting 4, matches no
    // row. A null Version counts as 0, so rows never claimed before match an expected 0.
    statement = {SqlName::Fill(QStringLiteral("UPDATE %1 SET Version = COALESCE(Version, 0) + 1, EditMan = ?, EditTime = ? "
                                              "WHERE ID = ? AND COALESCE(Version, 0) = ?"),
                               {*name})
                     + (answers ? QStringLiteral(" RETURNING ID") : QString()),
                 {gstrUserName, now, id, expected}};
    return true;
}

// The refusal of a claim of row `id` of `table`: who changed it last, and when, or that it is gone.
QString refusalOf(DbTool &db, const QString &table, qint64 id, Kind kind)
{
    // Runs after the claim has failed, so it names the latest change at that moment.
    const DbUnprepared::Statement lastChange = lastChangeOf(table, id);
    const auto rs = db.OpenRecordset(lastChange.sql, lastChange.params);
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        return ChangedText(kind, rs->Text(kEditMan), rs->Value(kEditTime));
    }
    return goneText(kind);
}

} // namespace

// Failed means the claim could not be made or run, Stale that it ran but the row had changed or
// was gone. Only Stale carries a text that IsRefusal recognises.
ClaimResult ClaimRow(DbTool &db, const QString &table, qint64 id, qint64 expected, Kind kind)
{
    DbUnprepared::Statement claim;
    QDateTime now;
    if (!claimOf(db, table, id, expected, false, claim, now))
        return {Claim::Failed, db.LastError()};
    if (claim.sql.isEmpty())
        return {Claim::Done, {}, expected, {}};
    qint64 affected = 0;
    if (!db.Execute(claim.sql, claim.params, &affected))
        return {Claim::Failed, db.LastError()};
    // The new number is worked out, not read back: the UPDATE matched the expected Version, so the
    // row now holds one more.
    if (affected == 1)
        return {Claim::Done, {}, expected + 1, now};
    // Read only on a refusal: who changed the row, and when.
    return {Claim::Stale, refusalOf(db, table, id, kind), 0, {}};
}

// For a batch in which a refused claim should surface as an error of its statement. A true result
// may mean that nothing was appended, as for a table without Version; Done then reports the
// expected number unchanged.
bool RaisedClaim::Append(DbTool &db, const QString &table, qint64 id, qint64 expected,
                         QList<DbUnprepared::Statement> &statements)
{
    *this = RaisedClaim();
    mExpected = expected;
    DbUnprepared::Statement claim;
    if (!claimOf(db, table, id, expected, true, claim, mNow))
        return false;
    if (claim.sql.isEmpty())
        return true;
    mTable = table;
    mId = id;
    mSent = true;
    // The claim returns its key so that C has a row to count: 1 when claimed, 0 when refused. The
    // server function receives that count, and RefusedBy looks for the state VR002 in the
    // resulting error.
    statements.append({QStringLiteral("WITH C AS (") + claim.sql
                           + QStringLiteral(") SELECT JXC_VersionClaimed((SELECT count(*) FROM C))"),
                       claim.params});
    return true;
}

// Does not check anything itself, so it holds only once the whole batch has succeeded.
ClaimResult RaisedClaim::Done() const
{
    if (!mSent)
        return {Claim::Done, {}, mExpected, {}};
    return {Claim::Done, {}, mExpected + 1, mNow};
}

bool RaisedClaim::RefusedBy(const QString &error) const
{
    // The connection words a server's failure with its SQLSTATE after it.
    return mSent && error.contains(QLatin1String("(VR002)"));
}

// Call it only after RefusedBy has said yes, since table and id are set only for a sent claim. It
// runs a query of its own, so on PostgreSQL a failed transaction must be rolled back first.
QString RaisedClaim::Refusal(DbTool &db, Kind kind) const
{
    return refusalOf(db, mTable, mId, kind);
}

bool SentClaim::Append(DbTool &db, const QString &table, qint64 id, qint64 expected,
                       QList<DbUnprepared::Statement> &statements)
{
    *this = SentClaim();
    mExpected = expected;
    DbUnprepared::Statement claim;
    if (!claimOf(db, table, id, expected, true, claim, mNow))
        return false;
    if (claim.sql.isEmpty())
        return true;
    // The claim's place in the list, by which Take recognises its rows. With three statements
    // already there, the claim is number 3 and the read of the last change number 4, so nothing
    // may be inserted before them later.
    mAt = int(statements.size());
    statements.append(claim);
    // Read after the claim, before anything that follows can change the row: a refusal names who
    // made the change it met.
    statements.append(lastChangeOf(table, id));
    return true;
}

// Expects each returned row with its statement's place in the list. The claim returns a row only
// when it succeeded, so the row's mere arrival is the answer; the second statement's values come
// in the order EditMan, EditTime.
void SentClaim::Take(int statement, const QStringList &row)
{
    if (mAt < 0)
        return;
    if (statement == mAt) {
        mClaimed = true;
    } else if (statement == mAt + 1) {
        mFound = true;
        mMan = row.value(0);
        mTime = row.value(1);
    }
}

ClaimResult SentClaim::Answer(Kind kind) const
{
    if (mAt < 0)
        return {Claim::Done, {}, mExpected, {}};
    // Tested before mFound, because after a successful claim the read that follows finds the row
    // too, with this user's own change.
    if (mClaimed)
        return {Claim::Done, {}, mExpected + 1, mNow};
    return {Claim::Stale, mFound ? ChangedText(kind, mMan, mTime) : goneText(kind), 0, {}};
}

// Stops at the first row that is not claimed. Rows claimed before it stay raised unless the caller
// rolls back, so run it in a transaction. An empty list counts as done.
ClaimResult ClaimRows(DbTool &db, const QString &table, const QVector<ShownRow> &rows, Kind kind)
{
    ClaimResult result;
    result.Outcome = Claim::Done;
    for (const ShownRow &row : rows) {
        result = ClaimRow(db, table, row.ID, row.Version, kind);
        if (result.Outcome != Claim::Done)
            break;
    }
    return result;
}

bool IsRefusal(const QString &text)
{
    return text.endsWith(kReopen);
}

qint64 ReadVersion(const Recordset &rs)
{
    return qint64(vb::Val(rs.Text(kVersion)));
}

// Without this, a second save from the same recordset would still expect the old number and be
// refused because of the user's own first save.
void KeepClaim(Recordset &rs, const ClaimResult &claim)
{
    if (claim.Outcome != Claim::Done || !rs.HasField(kVersion))
        return;
    rs.SetValue(kVersion, claim.Version);
    if (rs.HasField(kEditMan))
        rs.SetValue(kEditMan, gstrUserName);
    if (rs.HasField(kEditTime))
        rs.SetValue(kEditTime, claim.Time);
}

} // namespace mdlVersion
