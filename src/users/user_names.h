#pragma once
// Finding a user by the name typed at a login or a password check. Names match without regard to
// letter case only (simple case folding): full-width letters, zero-width characters and other
// look-alikes are different names. The comparison is made here, not by the engine's collation,
// so both engines match the same names; the stored spelling is the user's name from then on.

#include <QString>
#include <optional>

class DbTool;

namespace UserNames {

struct UserRow {
    qint64 ID = 0;
    // The name as stored in Sys_Users.
    QString Name;
    QString Pwd;
};

// True when the two names are the same user name.
bool SameName(const QString &a, const QString &b);

// The user (or group) row named `typed`: the row spelled exactly so when there is one, otherwise
// the first by ID whose name differs only in letter case. Nothing when none matches; throws
// VbError when the query fails.
std::optional<UserRow> FindUser(DbTool &db, const QString &typed);

} // namespace UserNames
