/*
 * Entries are plain text, so each test is a string lookup: one character per operation, or an id
 * framed by bars.
 */
#include "users/cls_perm.h"

QString clsPerm::Key() const
{
    return KeyOf(UserID, MsgID);
}

QString clsPerm::KeyOf(int userID, int msgID)
{
    return QString::number(userID) + QLatin1Char('K') + QString::number(msgID);
}

bool clsPerm::IsValidOper(int n) const
{
    return n >= 1 && n <= PermString.size() && PermString.at(n - 1) == QLatin1Char('A');
}

bool clsPerm::IsValidRpt(int id) const
{
    // Both bars are searched too: id 1 is not found in |12|15|.
    return PermString.contains(QLatin1Char('|') + QString::number(id) + QLatin1Char('|'));
}

bool clsPerm::IsValidOperByKey(const QString &key) const
{
    if (key.isEmpty() || !key.back().isDigit())
        return false;
    return IsValidOper(key.back().digitValue());
}
