/*
 * Runs expression texts through vb::EvalArithmetic, where an accepted text must give ok, its value
 * and no error, and a refused one a value of 0 and an error text.
 */
#include "platform/sys/arith_eval.h"

#include <gtest/gtest.h>

namespace {

TEST(ArithEval, Values)
{
    const struct
    {
        const char16_t *text;
        double expected;
    } cases[] = {
        {u"7", 7},
        {u"1+2*3", 7},
        {u"(1+2)*3", 9},
        {u"10-4-3", 3},
        {u"24/4/3", 2},
        {u"2*3/4", 1.5},
        {u" 1 + 2 ", 3},
        {u"-5+2", -3},
        {u"5--2", 7},
        {u"5-+2", 3},
        {u"-(2+3)*2", -10},
        {u"((((1))))", 1},
        {u"0.5*2", 1},
        {u".5+.25", 0.75},
        {u"5.", 5},
        {u"1E+20/1E+19", 10},
        {u"1.5E-07*2", 3e-7},
        {u"2e3", 2000},
        {u"0/5", 0},
    };
    for (const auto &c : cases) {
        const vb::ArithResult r = vb::EvalArithmetic(c.text);
        const std::string text = QString::fromUtf16(c.text).toStdString();
        EXPECT_TRUE(r.ok) << text << " " << r.error.toStdString();
        // Equal within a few units in the last place, since 1.5E-07*2 need not round to the very
        // double written as 3e-7.
        EXPECT_DOUBLE_EQ(r.value, c.expected) << text;
        EXPECT_TRUE(r.error.isEmpty()) << text;
    }
}

TEST(ArithEval, RefusedTexts)
{
    // Refusal covers results as well as syntax: in 1e308*10 both operands fit a double but the
    // product does not, and 1/(2-2) has a divisor that is zero only once computed.
    const char16_t *const cases[] = {
        u"",      u"   ",   u"1/0",   u"1/(2-2)", u"A+1",     u"1+",    u"(1+2",  u"1+2)",
        u"2E",    u"1..2",  u"1 2",   u"*3",      u"1e999",   u"1e308*10", u"()", u"1,5",
        u"SIN(1)", u"1%2",  u"+",     u"５",
    };
    for (const char16_t *text : cases) {
        const vb::ArithResult r = vb::EvalArithmetic(text);
        const std::string shown = QString::fromUtf16(text).toStdString();
        EXPECT_FALSE(r.ok) << shown;
        EXPECT_EQ(r.value, 0.0) << shown;
        EXPECT_FALSE(r.error.isEmpty()) << shown;
    }
    EXPECT_EQ(vb::EvalArithmetic(u"1/0").error, QStringLiteral("除数为零"));
}

TEST(ArithEval, DeepNestingIsRefusedNotACrash)
{
    const QString deep = QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_FALSE(vb::EvalArithmetic(deep).ok);
    // A run of signs nests with no parenthesis in it, so a limit that counted only parentheses
    // would miss it.
    const QString signs = QString(100000, u'-') + u'1';
    EXPECT_FALSE(vb::EvalArithmetic(signs).ok);
    const QString fine = QString(50, u'(') + u'1' + QString(50, u')');
    EXPECT_TRUE(vb::EvalArithmetic(fine).ok);
}

} // namespace
