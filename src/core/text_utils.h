#pragma once
// Text routines every window shares: pinyin initials for short search names, line-break removal,
// the next code after a code, days of a month, and the reversible scrambler for the few secrets
// the program must hand on in clear (the server password, a remembered login).

#include <QString>

namespace mdlString {

// One character per character of the text: the pinyin initial of a GB2312 level-1 character,
// "Z" for any double-byte code from the "Z" block up (level-2 characters included), a Latin
// letter as it is, "*" for everything else. Works on the GBK code of each character.
QString GetPYCode(const QString &text);

// The text without line feeds and carriage returns.
QString StripCrLf(const QString &text);

// Two alphabet characters per GBK byte of the text; differs from call to call. "" for "".
QString EnCodePwd(const QString &plain);
// The plain text of a scrambled text; "" for "" and for any text that is not a scrambled form
// (a character outside the alphabet, a byte value above 255).
QString DeCodePwd(const QString &scrambled);

// The code after a code: the digits from the first digit on, plus one, padded with zeros to the
// length of the code's tail from that digit ("A001" → "A002", "K12X" → "K013"); "1" for a code
// without digits.
QString SplitCodeNum(const QString &code);

} // namespace mdlString

namespace mdlSystem {
// 28 to 31, or 0 for a month outside 1..12.
int GetDaysOfMonth(int year, int month);
} // namespace mdlSystem
