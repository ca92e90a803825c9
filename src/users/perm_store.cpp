/*
 * Stores and copies permission strings under a version check, and changes the template fields of
 * users. Saving a holder's strings or lists and copying rights run through saveRights, which opens
 * the transaction, claims the holder's version and only then lets the body write. A caller
 * therefore reads RightsVersion together with the rights it shows and passes that number back. The
 * template setters and DeleteTreeRow use a plain Transaction and leave the version alone.
 * TakeGroupRights either sets a template reference or falls back to CopyPermissions.
 */
#include "users/perm_store.h"

#include "core/edit_versions.h"
#include "core/transaction_run.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

#include <QStringList>

#include <functional>

namespace mdlPerm {

namespace {

constexpr int kPermLength = 10;

bool fail(DbTool &db, QString *error)
{
    if (error)
        *error = db.LastError();
    return false;
}

// Writes `text` into the row (holder, role), adding it when missing; isRpt sets the flag.
bool writeRow(DbTool &db, int holder, int roleID, const QString &text, bool isRpt)
{
    qint64 changed = 0;
    if (!db.Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = ?, IsRpt = ? WHERE UserID = ? AND RoleID = ?"),
                    {text, isRpt ? 1 : 0, holder, roleID}, &changed))
        return false;
    // No changed row means the pair is not stored yet, so it is inserted; the holder goes in twice
    // because PermID must equal UserID.
    if (changed > 0)
        return true;
    return db.Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID) VALUES (?, ?, ?, ?, ?)"),
                      {holder, roleID, text, isRpt ? 1 : 0, holder});
}

} // namespace

PermMark MarkOf(const QString &perm, int n)
{
    // Positions count from 1, and a string shorter than ten characters, or an empty one, reads as
    // unticked past its end.
    if (n < 1 || n > perm.size())
        return PermMark::Unticked;
    const QChar c = perm.at(n - 1);
    if (c == QLatin1Char('A'))
        return PermMark::Ticked;
    if (c == QLatin1Char('S'))
        return PermMark::NotApplicable;
    return PermMark::Unticked;
}

QString BuildPermString(const std::vector<bool> &ticks, const QString &recordPerm)
{
    QString out;
    out.reserve(kPermLength);
    for (int n = 1; n <= kPermLength; ++n) {
        // The row's own S wins over a tick, so saving cannot turn an inapplicable operation into a
        // granted one. With ticks for 1 and 3 and an S at 2 the result is ASAXXXXXXX.
        if (MarkOf(recordPerm, n) == PermMark::NotApplicable)
            out += QLatin1Char('S');
        else if (n != 8 && n < int(ticks.size()) && ticks[n])
            out += QLatin1Char('A');
        else
            out += QLatin1Char('X');
    }
    return out;
}

QString IdListString(const QList<qint64> &ids)
{
    QString out = QStringLiteral("|");
    for (const qint64 id : ids)
        out += QString::number(id) + QLatin1Char('|');
    return out;
}

bool IdListHas(const QString &list, qint64 id)
{
    // The bars on both sides make the match whole: in |12|15| the id 12 is found, but 2 is not,
    // though its digit occurs.
    return list.contains(QLatin1Char('|') + QString::number(id) + QLatin1Char('|'));
}

qint64 RightsVersion(DbTool &db, int holder)
{
    // A holder without a row gives 0, the same version claimRights puts into the row it inserts,
    // so a first save matches.
    return db.Scalar(QStringLiteral("SELECT Version FROM Sys_PermVersion WHERE ID = ?"), {holder}).toLongLong();
}

namespace {

// Inside the save's transaction: raises the version of the holder's rights from `version`, the
// holder's row made on his first save. False with the refusal (another administrator saved them
// since they were read) or the connection's error in `message`.
bool claimRights(DbTool &db, int holder, qint64 &version, QString &message)
{
    // Makes sure there is a row for ClaimRow to work on. The conflict clause keeps a version
    // already stored and lets a second first save get past this statement, leaving the claim to
    // decide.
    if (!db.Execute(QStringLiteral("INSERT INTO Sys_PermVersion (ID, Version) VALUES (?, 0) ON CONFLICT (ID) DO NOTHING"),
                    {holder})) {
        message = db.LastError();
        return false;
    }
    const mdlVersion::ClaimResult claim =
        mdlVersion::ClaimRow(db, QStringLiteral("Sys_PermVersion"), holder, version, mdlVersion::Kind::Record);
    if (claim.Outcome != mdlVersion::Claim::Done) {
        message = claim.Text;
        return false;
    }
    version = claim.Version;
    return true;
}

// Runs `body` after the claim in one transaction; on success `version` is the one stored.
bool saveRights(DbTool &db, int holder, qint64 &version, QString *error, const std::function<bool(DbTool &)> &body)
{
    // The claim works on a copy, so the caller's version changes only after the whole transaction
    // has succeeded; after a failure he still holds the number he read.
    qint64 claimed = version;
    QString message;
    const bool saved = mdlJxc::RunInTransaction(db, message, [&](DbTool &d) {
        if (!claimRights(d, holder, claimed, message))
            return false;
        if (body(d))
            return true;
        message = d.LastError();
        return false;
    });
    if (!saved) {
        if (error)
            *error = message;
        return false;
    }
    version = claimed;
    return true;
}

} // namespace

bool SaveHolderPermissions(DbTool &db, int holder, qint64 &version, const std::vector<RoleString> &roles, int rptRoleID,
                           const QString &rptString, QString *error)
{
    return saveRights(db, holder, version, error, [&](DbTool &d) {
        for (const RoleString &role : roles) {
            if (!writeRow(d, holder, role.RoleID, role.PermString, false))
                return false;
        }
        // Of the rows written here only the report row is flagged IsRpt. The update after it has
        // no holder filter: it brings PermID in line on the rows of all holders, within the same
        // transaction.
        return writeRow(d, holder, rptRoleID, rptString, true)
               && d.Execute(QStringLiteral("UPDATE Sys_Permission SET PermID = UserID WHERE PermID IS NULL OR PermID <> UserID"));
    });
}

bool SaveListRow(DbTool &db, int holder, qint64 &version, int roleID, const QString &list, QString *error)
{
    return saveRights(db, holder, version, error, [&](DbTool &d) {
        qint64 changed = 0;
        // Unlike writeRow, neither statement sets IsRpt: an existing row keeps its flag and a new
        // one takes the column's default.
        if (!d.Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = ? WHERE UserID = ? AND RoleID = ?"),
                       {list, holder, roleID}, &changed))
            return false;
        return changed > 0
               || d.Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString, PermID) VALUES (?, ?, ?, ?)"),
                            {holder, roleID, list, holder});
    });
}

QString StoredString(DbTool &db, int holder, int roleID, bool *found)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT PermString FROM Sys_Permission WHERE UserID = ? AND RoleID = ?"),
                               {holder, roleID});
    const bool has = rs && !rs->IsEOF();
    if (found)
        *found = has;
    return has ? rs->Text(QStringLiteral("PermString")) : QString();
}

bool CopyPermissions(DbTool &db, int source, int target, QString *error)
{
    // Whoever shows the target's rights from before the copy is refused when he saves them.
    qint64 version = RightsVersion(db, target);
    return saveRights(db, target, version, error, [&](DbTool &d) {
        // Deleting first also removes the target's rows for roles the source lacks. The claim ran
        // in this same transaction, so a failed copy takes back the raised version along with the
        // deletion.
        return d.Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = ?"), {target})
               && d.Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)"
                                           " SELECT ?, RoleID, COALESCE(PermString, ''), IsRpt, ? FROM Sys_Permission WHERE UserID = ?"),
                            {target, target, source});
    });
}

bool TakeGroupRights(DbTool &db, int group, int user, QString *error)
{
    Transaction trans(db);
    int templateID = 0;
    if (HasTemplateColumns(db, false)) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT IsTemp, UserAuthID FROM Sys_Users WHERE ID = ?"), {group});
        if (!rs)
            return fail(db, error);
        // A template stands for itself; any other group passes on its own reference. Group 7 with
        // IsTemp 1 gives 7, with IsTemp 0 and UserAuthID 5 gives 5, and with both 0, or without a
        // row, gives 0, which leads to copying.
        if (!rs->IsEOF())
            templateID = rs->Value(QStringLiteral("IsTemp")).toInt() == 1 ? group
                                                                          : rs->Value(QStringLiteral("UserAuthID")).toInt();
    }
    if (templateID != 0) {
        if (!db.Execute(QStringLiteral("UPDATE Sys_Users SET UserAuthID = ? WHERE ID = ?"), {templateID, user}))
            return fail(db, error);
    } else if (!CopyPermissions(db, group, user, error)) {
        return false;
    }
    if (!trans.Commit())
        return fail(db, error);
    return true;
}

bool SetTemplateMark(DbTool &db, int userID, int flag, QString *error)
{
    Transaction trans(db);
    if (!db.Execute(QStringLiteral("UPDATE Sys_Users SET IsTemp = ? WHERE ID = ?"), {flag, userID}) || !trans.Commit())
        return fail(db, error);
    return true;
}

bool SetUserTemplate(DbTool &db, int userID, int templateID, QString *error)
{
    Transaction trans(db);
    if (!db.Execute(QStringLiteral("UPDATE Sys_Users SET UserAuthID = ? WHERE ID = ?"), {templateID, userID})
        || !trans.Commit())
        return fail(db, error);
    return true;
}

bool HasTemplateColumns(DbTool &db, bool add)
{
    const bool hasAuth = db.HasColumn(QStringLiteral("Sys_Users"), QStringLiteral("UserAuthID"));
    const bool hasTemp = db.HasColumn(QStringLiteral("Sys_Users"), QStringLiteral("IsTemp"));
    if ((hasAuth && hasTemp) || !add)
        return hasAuth && hasTemp;
    Transaction trans(db);
    if (!hasAuth && !db.Execute(QStringLiteral("ALTER TABLE Sys_Users ADD UserAuthID INTEGER DEFAULT 0")))
        return false;
    if (!hasTemp && !db.Execute(QStringLiteral("ALTER TABLE Sys_Users ADD IsTemp INTEGER DEFAULT 0")))
        return false;
    const bool ok = trans.Commit();
    // The table layout has just changed, so what the connection remembers of it is dropped before
    // HasColumn is asked again.
    db.ForgetSchema();
    return ok;
}

bool DeleteTreeRow(DbTool &db, const QString &table, qint64 id, QString *error)
{
    static const QStringList kTables{QStringLiteral("Sys_Users"), QStringLiteral("Sys_PermGroup")};
    // A table name cannot be a bound parameter and goes into the SQL text, so just these two names
    // are let through, in upper or lower case.
    if (!kTables.contains(table, Qt::CaseInsensitive)) {
        if (error)
            *error = QStringLiteral("not a user table: ") + table;
        return false;
    }
    Transaction trans(db);
    if (!db.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}), {id}) || !trans.Commit())
        return fail(db, error);
    return true;
}

} // namespace mdlPerm
