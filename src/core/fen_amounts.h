#pragma once
// Money as whole fen. Amount columns hold yuan with two decimals; SQLite hands them
// back as doubles and PostgreSQL as numbers of its own, so every amount is read into fen, added
// and copied as fen, and written back as the decimal text the engines store exactly.

#include <QString>
#include <QVariant>

namespace mdlMoney {

// A stored amount in fen: null or an empty text gives 0; a double is rounded to the nearest fen;
// a text must be a plain decimal number (ParseFen). `ok` is false for anything else (0 then).
qint64 ToFen(const QVariant &value, bool *ok = nullptr);
// Fen as a decimal text with two decimals: 300000 → "3000.00", -5 → "-0.05".
QString FenText(qint64 fen);
// A typed decimal number with at most two decimals ("120.5", " 3000 ", "-0.05", ".5") in fen;
// false for an empty text, letters, more decimals or a number past 14 digits.
bool ParseFen(const QString &text, qint64 &fen);

} // namespace mdlMoney
