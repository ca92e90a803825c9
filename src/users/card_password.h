#pragma once
// How a member card's password is kept in Member.Pwd, and the check of a typed one. The record
// dialog stores it as a one-way hash (PasswordHash's form); cards written before that, or brought
// in by an import, hold the older scrambled text, which is compared as it reads. The front desk's
// card payment and the member list's card commands both check through here.

#include <QString>

namespace CardPassword {

enum class Kind {
    None,       // no password set: empty or blanks
    Hashed,     // a one-way hash
    Scrambled,  // the older reversible text
    Unreadable, // set, but neither: a damaged or foreign text, which no typed password matches
};

// The kind of the stored text `stored`.
Kind KindOf(const QString &stored);

// Whether `typed` is the card's password. A card without a password (or with an unreadable one)
// matches nothing: what guards a card without a password is the caller's decision.
bool Matches(const QString &stored, const QString &typed);

} // namespace CardPassword
