#include "users/perm_store.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

#include <QStringList>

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
    if (changed > 0)
        return true;
    return db.Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID) VALUES (?, ?, ?, ?, ?)"),
                      {holder, roleID, text, isRpt ? 1 : 0, holder});
}

} // namespace

PermMark MarkOf(const QString &perm, int n)
{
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
    return list.contains(QLatin1Char('|') + QString::number(id) + QLatin1Char('|'));
}

bool SaveHolderPermissions(DbTool &db, int holder, const std::vector<RoleString> &roles, int rptRoleID,
                           const QString &rptString, QString *error)
{
    Transaction trans(db);
    for (const RoleString &role : roles) {
        if (!writeRow(db, holder, role.RoleID, role.PermString, false))
            return fail(db, error);
    }
    if (!writeRow(db, holder, rptRoleID, rptString, true))
        return fail(db, error);
    if (!db.Execute(QStringLiteral("UPDATE Sys_Permission SET PermID = UserID WHERE PermID IS NULL OR PermID <> UserID")))
        return fail(db, error);
    if (!trans.Commit())
        return fail(db, error);
    return true;
}

bool SaveListRow(DbTool &db, int holder, int roleID, const QString &list, QString *error)
{
    Transaction trans(db);
    qint64 changed = 0;
    if (!db.Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = ? WHERE UserID = ? AND RoleID = ?"),
                    {list, holder, roleID}, &changed))
        return fail(db, error);
    if (changed == 0
        && !db.Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString, PermID) VALUES (?, ?, ?, ?)"),
                       {holder, roleID, list, holder}))
        return fail(db, error);
    if (!trans.Commit())
        return fail(db, error);
    return true;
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
    Transaction trans(db);
    if (!db.Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = ?"), {target}))
        return fail(db, error);
    if (!db.Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)"
                                   " SELECT ?, RoleID, COALESCE(PermString, ''), IsRpt, ? FROM Sys_Permission WHERE UserID = ?"),
                    {target, target, source}))
        return fail(db, error);
    if (!trans.Commit())
        return fail(db, error);
    return true;
}

bool TakeGroupRights(DbTool &db, int group, int user, QString *error)
{
    Transaction trans(db);
    int templateID = 0;
    if (HasTemplateColumns(db, false)) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT IsTemp, UserAuthID FROM Sys_Users WHERE ID = ?"), {group});
        if (!rs)
            return fail(db, error);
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
    db.ForgetSchema();
    return ok;
}

bool DeleteTreeRow(DbTool &db, const QString &table, qint64 id, QString *error)
{
    static const QStringList kTables{QStringLiteral("Sys_Users"), QStringLiteral("Sys_PermGroup")};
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
