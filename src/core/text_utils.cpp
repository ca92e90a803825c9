#include "core/text_utils.h"

#include "platform/sys/runtime.h"

#include <QRandomGenerator>

#include <array>
#include <iterator>

namespace mdlString {

namespace {

// GB2312 level-1 characters are ordered by pinyin; each block starts at the code of its first
// character and runs up to the next block. Codes from the "Z" block up all read as "Z".
struct PinyinBlock {
    unsigned from;
    char letter;
};
constexpr std::array<PinyinBlock, 23> kPinyinBlocks{{
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
}};

QChar initialOf(unsigned doubleByteCode)
{
    QChar letter = QLatin1Char('*'); // symbols and the other double-byte codes below the blocks
    for (const PinyinBlock &block : kPinyinBlocks) {
        if (doubleByteCode < block.from)
            break;
        letter = QLatin1Char(block.letter);
    }
    return letter;
}

// The scrambler's alphabet. Every installation sharing account sets or settings files must use
// the same sequence, so it never changes.
constexpr char kAlphabet[] = "U0ewPHhrAdCmMTuOjyN3sQG9KWn4xi5p6qDYJ2vtSfbg1Ik8LlBEozFc7VXZRa";
constexpr int kAlphabetSize = int(std::size(kAlphabet)) - 1;
static_assert(kAlphabetSize == 62);

int alphabetIndex(QChar c)
{
    if (c.unicode() > 0x7F)
        return -1;
    for (int i = 0; i < kAlphabetSize; ++i) {
        if (kAlphabet[i] == char(c.unicode()))
            return i;
    }
    return -1;
}

// 0 to 5: a uniform fraction times 5, halves to even, as the stored forms were drawn.
int drawMask()
{
    return int(vb::CLng(QRandomGenerator::global()->generateDouble() * 5.0));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString GetPYCode(const QString &text)
{
    const QByteArray bytes = vb::ToGbk(text);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned lead = uchar(bytes.at(i));
        if (lead < 0x80) {
            const QChar c = QLatin1Char(char(lead));
            const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                                || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
            result += letter ? c : QLatin1Char('*');
        } else if (i + 1 < bytes.size()) {
            result += initialOf(lead * 256 + uchar(bytes.at(++i)));
        } else {
            result += QLatin1Char('*');
        }
    }
    return result;
}

QString StripCrLf(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('\n'));
    result.remove(QLatin1Char('\r'));
    return result;
}

QString EnCodePwd(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    const QByteArray bytes = vb::ToGbk(plain);
    QString result;
    result.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const int r = drawMask();
        const int y = uchar(b) ^ r;
        result += QLatin1Char(kAlphabet[y % 62]);
        result += QLatin1Char(kAlphabet[8 * (y / 62) + r]);
    }
    return result;
}

QString DeCodePwd(const QString &scrambled)
{
    if (scrambled.isEmpty())
        return {};
    QByteArray bytes;
    bytes.reserve(scrambled.size() / 2 + 1);
    for (qsizetype i = 0; i < scrambled.size(); i += 2) {
        const int a = alphabetIndex(scrambled.at(i));
        // An odd last character stands alone; its missing partner counts as index 0.
        const int b = i + 1 < scrambled.size() ? alphabetIndex(scrambled.at(i + 1)) : 0;
        if (a < 0 || b < 0)
            return {};
        const int y = 62 * (b / 8) + a;
        if (y > 255)
            return {};
        bytes.append(char(y ^ (b % 8)));
    }
    return vb::FromGbk(bytes);
}

QString SplitCodeNum(const QString &code)
{
    qsizetype first = 0;
    while (first < code.size() && !isAsciiDigit(code.at(first)))
        ++first;
    if (first == code.size())
        return QStringLiteral("1");

    const qsizetype width = code.size() - first;
    qsizetype end = first;
    while (end < code.size() && isAsciiDigit(code.at(end)))
        ++end;

    // Decimal increment on the digits themselves, so no length of code can overflow.
    QString number = code.mid(first, end - first);
    qsizetype pos = number.size() - 1;
    while (pos >= 0 && number.at(pos) == QLatin1Char('9'))
        number[pos--] = QLatin1Char('0');
    if (pos >= 0)
        number[pos] = QChar(number.at(pos).unicode() + 1);
    else
        number.prepend(QLatin1Char('1'));
    while (number.size() > 1 && number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);

    return code.left(first) + number.rightJustified(width, QLatin1Char('0'));
}

} // namespace mdlString

namespace mdlSystem {

int GetDaysOfMonth(int year, int month)
{
    return vb::DaysOfMonth(year, month);
}

} // namespace mdlSystem
