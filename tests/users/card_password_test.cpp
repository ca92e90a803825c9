// A member card's stored password read as a hash, as the older scrambled text or as none, and a
// typed password checked against each.

#include "users/card_password.h"

#include "core/text_utils.h"
#include "users/password_hash.h"

#include <gtest/gtest.h>

namespace {

using CardPassword::Kind;

// Each row pins two answers about one stored text: the kind KindOf reads from it and whether
// Matches accepts the typed password.
TEST(CardPassword, StoredTextsAndTypedPasswords)
{
    // Both readable forms are produced at run time by the functions that write them, so the rows
    // hold no fixed hash or scrambled text.
    const QString hashed = PasswordHash::Hash(QStringLiteral("8888"));
    const QString scrambled = mdlString::EnCodePwd(QStringLiteral("6666"));
    // Rows that type the stored text itself must fail, otherwise a copied column value would work
    // as a password. Kind goes by the look of the text: the broken hash still counts as Hashed and
    // simply matches nothing. An absent password matches nothing either, even an empty typed one.
    const struct {
        const char *name;
        QString stored;
        Kind kind;
        QString typed;
        bool matches;
    } cases[] = {
        {"hash, its password", hashed, Kind::Hashed, QStringLiteral("8888"), true},
        {"hash, another", hashed, Kind::Hashed, QStringLiteral("8889"), false},
        {"hash, the hash itself", hashed, Kind::Hashed, hashed, false},
        {"hash with a trailing blank", hashed + QLatin1Char(' '), Kind::Hashed, QStringLiteral("8888"), true},
        {"scrambled, its password", scrambled, Kind::Scrambled, QStringLiteral("6666"), true},
        {"scrambled, another", scrambled, Kind::Scrambled, QStringLiteral("666"), false},
        {"scrambled, the text itself", scrambled, Kind::Scrambled, scrambled, false},
        {"none, empty typed", QString(), Kind::None, QString(), false},
        {"blanks, empty typed", QStringLiteral("   "), Kind::None, QString(), false},
        {"foreign text, itself", QStringLiteral("密码1234"), Kind::Unreadable, QStringLiteral("密码1234"), false},
        {"foreign text, empty typed", QStringLiteral("密码1234"), Kind::Unreadable, QString(), false},
        {"broken hash", QStringLiteral("$argon2id$v=19$broken"), Kind::Hashed, QStringLiteral("8888"), false},
    };
    for (const auto &c : cases) {
        // Names the row in the failure output of both checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardPassword::KindOf(c.stored), c.kind);
        EXPECT_EQ(CardPassword::Matches(c.stored, c.typed), c.matches);
    }
}

} // namespace
