/*
 * Sorts a stored card password into one of four kinds and checks a typed one by the rule of that
 * kind.
 */
#include "users/card_password.h"

#include "core/text_utils.h"
#include "users/password_hash.h"

namespace CardPassword {

namespace {

bool looksHashed(const QString &stored)
{
    return stored.trimmed().startsWith(QLatin1String("$argon2"));
}

} // namespace

Kind KindOf(const QString &stored)
{
    if (PasswordHash::IsEmpty(stored))
        return Kind::None;
    if (looksHashed(stored))
        return Kind::Hashed;
    // Text that decodes to nothing counts as unreadable, so a scrambled password is never empty
    // and an empty entry cannot match it.
    return mdlString::DeCodePwd(stored.trimmed()).isEmpty() ? Kind::Unreadable : Kind::Scrambled;
}

bool Matches(const QString &stored, const QString &typed)
{
    switch (KindOf(stored)) {
    case Kind::Hashed:
        return PasswordHash::Verify(stored.trimmed(), typed);
    case Kind::Scrambled:
        return mdlString::DeCodePwd(stored.trimmed()) == typed;
    case Kind::None:
    case Kind::Unreadable:
        break;
    }
    return false;
}

} // namespace CardPassword
