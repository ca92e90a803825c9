#include "core/text_utils.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *input;
    const char *expected;
};

TEST(TextUtils, PinyinInitials)
{
    const TextCase cases[] = {
        {"张三abc", "ZSabc"},
        {"A-1 型", "A***X"},
        {"，", "*"},        // full-width comma, a double-byte symbol below the blocks
        {"[{Zz", "**Zz"},
        {"啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝", "ABCDEFGHJKLMNOPQRSTWXYZ"}, // first of each block
        {"澳孕", "AY"},      // the last codes of the "A" (B0C4) and "Y" (D4D0) blocks
        {"盃", "*"},        // B0A0, just below the blocks
        {"亍", "Z"},        // a level-2 character
        {"😀x", "*x"},      // not in GBK at all
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(mdlString::GetPYCode(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TextUtils, StripCrLfRemovesOnlyLineBreaks)
{
    EXPECT_EQ(mdlString::StripCrLf(QStringLiteral("a\r\nb\rc\nd\t e")), QStringLiteral("abcd\t e"));
}

TEST(TextUtils, NextCode)
{
    const TextCase cases[] = {
        {"A001", "A002"}, {"A099", "A100"}, {"A999", "A1000"}, {"K12X", "K013"}, {"ABC", "1"},
        {"", "1"},        {"2019", "2020"}, {"X9", "X10"},     {"P-0", "P-1"},
        {"A99999999999999999999", "A100000000000000000000"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(mdlString::SplitCodeNum(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TextUtils, DaysOfMonth)
{
    const struct {
        int year, month, days;
    } cases[] = {{2000, 2, 29}, {2024, 2, 29}, {1900, 2, 28}, {2023, 2, 28}, {2023, 4, 30},
                 {2023, 12, 31}, {2023, 13, 0}, {2023, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::GetDaysOfMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// The alphabet, as the scrambler's own output shows it: the first character of each pair is
// y mod 62, and the bytes 1..127 reach every remainder.
QString alphabetSeen()
{
    QString ascii;
    for (int c = 1; c < 128; ++c)
        ascii += QChar(c);
    // The random masks move y by a few values; a few rounds reach every remainder.
    QString seen;
    for (int round = 0; round < 50 && seen.size() < 62; ++round) {
        const QString scrambled = mdlString::EnCodePwd(ascii);
        for (qsizetype i = 0; i < scrambled.size(); i += 2) {
            if (!seen.contains(scrambled.at(i)))
                seen += scrambled.at(i);
        }
    }
    return seen;
}

TEST(TextUtils, ScramblerRoundTrips)
{
    const struct {
        QString plain;
        int length; // two characters per GBK byte
    } cases[] = {
        {QStringLiteral("abc"), 6},
        {QStringLiteral("密码"), 8},
        {QStringLiteral("Pa55 w0rd!~"), 22},
        {QStringLiteral("管理员admin123"), 28},
        {QString(), 0},
    };
    for (const auto &c : cases) {
        const QString scrambled = mdlString::EnCodePwd(c.plain);
        EXPECT_EQ(scrambled.size(), c.length) << c.plain.toStdString();
        EXPECT_EQ(mdlString::DeCodePwd(scrambled), c.plain) << c.plain.toStdString();
    }
    EXPECT_EQ(mdlString::DeCodePwd(QString()), QString());
}

TEST(TextUtils, ScramblerUsesSixtyTwoCharacters)
{
    const QString alphabet = alphabetSeen();
    EXPECT_EQ(alphabet.size(), 62);
    for (const QChar c : alphabet)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << int(c.unicode());
}

TEST(TextUtils, ScramblingDiffersBetweenCalls)
{
    const QString plain = QStringLiteral("a long enough secret");
    const QString first = mdlString::EnCodePwd(plain);
    const QString second = mdlString::EnCodePwd(plain);
    // 20 bytes with a random mask each: the same form twice is practically impossible.
    EXPECT_NE(first, second);
    EXPECT_EQ(mdlString::DeCodePwd(first), plain);
    EXPECT_EQ(mdlString::DeCodePwd(second), plain);
}

TEST(TextUtils, TamperedScrambledTextGivesEmpty)
{
    QString scrambled = mdlString::EnCodePwd(QStringLiteral("秘密key"));
    ASSERT_EQ(scrambled.size(), 14);
    scrambled[3] = QLatin1Char('!');
    EXPECT_EQ(mdlString::DeCodePwd(scrambled), QString());
    scrambled = mdlString::EnCodePwd(QStringLiteral("秘密key"));
    scrambled[12] = QChar(0x5BC6); // a Chinese character is never in the alphabet
    EXPECT_EQ(mdlString::DeCodePwd(scrambled), QString());
}

TEST(TextUtils, UnscramblingRejectsBytesAbove255)
{
    // A pair of one character twice has b = a, so y = 62 * (a / 8) + a: above 255 for every index
    // from 32 up, a byte for every index below. Exactly 30 of the 62 must be refused.
    int refused = 0;
    for (const QChar c : alphabetSeen()) {
        if (mdlString::DeCodePwd(QString(c) + c).isEmpty())
            ++refused;
    }
    EXPECT_EQ(refused, 30);
}

TEST(TextUtils, OddLengthLastCharacterStandsAlone)
{
    const QString scrambled = mdlString::EnCodePwd(QStringLiteral("ab"));
    // Dropping the last character leaves a lone first character whose partner counts as index 0.
    const QString odd = scrambled.left(3);
    const QString decoded = mdlString::DeCodePwd(odd);
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_EQ(decoded.at(0), QLatin1Char('a'));
}

} // namespace
