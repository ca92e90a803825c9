#include "users/user_names.h"

#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "users/users_db.h"

namespace UserNames {

bool SameName(const QString &a, const QString &b)
{
    // Qt's case-insensitive comparison folds each character on its own (simple case folding).
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<UserRow> FindUser(DbTool &db, const QString &typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    // The user list is short; reading it whole keeps the match out of either engine's collation.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ID, Name, Pwd FROM Sys_Users ORDER BY ID"));
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    std::optional<UserRow> folded;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->Text(QStringLiteral("Name"));
        const bool exact = name == typed;
        if (!exact && (folded || !SameName(name, typed)))
            continue;
        UserRow row{rs->Value(QStringLiteral("ID")).toLongLong(), name, rs->Text(QStringLiteral("Pwd"))};
        if (exact)
            return row;
        folded = std::move(row);
    }
    return folded;
}

} // namespace UserNames
