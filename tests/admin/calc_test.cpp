// Named numbers and the formulas over them.

#include "admin/calc.h"
#include "testkit/vb_errors.h"

#include <gtest/gtest.h>


namespace {

// Lists names in iteration order, which lets the tests check order as well as content.
QStringList names(const clsCalc &calc)
{
    QStringList out;
    for (const auto &entry : calc)
        out << entry.value.name;
    return out;
}

// Covers the parser's edges. A lone name gives 0 although a lone number gives its value, so "A+0"
// is the way to read A. Division by zero also gives 0, "1E+19" is one number and not a sum, and
// line breaks are dropped while blanks are kept: "A +0" looks for a name "A " and finds none, yet
// "a b" works as a name.
TEST(CalcTest, FormulaValues)
{
    clsCalc calc;
    calc.Add(QStringLiteral("A"), 5);
    calc.Add(QStringLiteral("rate"), 0.5);
    calc.Add(QStringLiteral("AB"), 10);
    calc.Add(QStringLiteral("neg"), -2);
    calc.Add(QStringLiteral("big"), 1e20);
    calc.Add(QStringLiteral("单价"), 3);
    calc.Add(QStringLiteral("a b"), 4);
    const struct
    {
        const char16_t *formula;
        double expected;
    } cases[] = {
        {u"A+0", 5},           {u"7", 7},          {u"Rate*2", 1},       {u"RATE*2", 1},
        {u"rate*2", 1},        {u"A", 0},          {u"+", 0},            {u"", 0},
        {u"   ", 0},           {u"A + B", 0},      {u"A+B", 0},          {u"1/0", 0},
        {u"A/(A-5)", 0},       {u"AB+A", 15},      {u"(A+AB)*rate", 7.5}, {u"A-neg", 7},
        {u"big/1E+19", 10},    {u"单价*A", 15},    {u"A+a b", 9},        {u"A +0", 0},
        {u"A\r\n+1", 6},       {u"-A", -5},        {u"A*-neg", 10},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(calc.Value(QString::fromUtf16(c.formula)), c.expected)
            << QString::fromUtf16(c.formula).toStdString();
}

TEST(CalcTest, UnknownNamesGiveZero)
{
    clsCalc calc;
    calc.Add(QStringLiteral("A"), 1);
    calc.Add(QStringLiteral("B"), 2);
    EXPECT_EQ(calc.Value(QStringLiteral("A+B")), 3);
    // One unknown name makes the whole result 0, not just its own term.
    EXPECT_EQ(calc.Value(QStringLiteral("A+C")), 0);
    EXPECT_EQ(calc.Value(QStringLiteral("A + B")), 0); // blanks belong to the tokens
}

TEST(CalcTest, AddReplacesTheSameNameInAnyCase)
{
    clsCalc calc;
    calc.Add(QStringLiteral("X"), 1);
    calc.Add(QStringLiteral("Y"), 3);
    calc.Add(QStringLiteral("x"), 2);
    EXPECT_EQ(calc.Count(), 2);
    // The replaced entry goes to the end with its new spelling; it does not keep its old place.
    EXPECT_EQ(names(calc), (QStringList{QStringLiteral("Y"), QStringLiteral("x")}));
    EXPECT_EQ(calc.Item(QStringLiteral("X")).Value, 2);
    EXPECT_EQ(calc.Value(QStringLiteral("x*Y")), 6);
    EXPECT_TRUE(calc.Exist(QStringLiteral("X")));
    EXPECT_FALSE(calc.Exist(QStringLiteral("Z")));
}

// Item takes the plain name, but Remove takes either a position from 1 or the name followed by
// "K", in any case. A miss raises error 5 and removes nothing.
TEST(CalcTest, ItemAndRemove)
{
    clsCalc calc;
    calc.Add(QStringLiteral("rate"), 0.5);
    calc.Add(QStringLiteral("qty"), 4);
    calc.Add(QStringLiteral("price"), 2);
    EXPECT_EQ(calc.Item(QStringLiteral("rate")).name, QStringLiteral("rate"));
    EXPECT_EQ(VbErrorNumber([&] { calc.Item(QStringLiteral("1")); }), 5);
    EXPECT_EQ(VbErrorNumber([&] { calc.Remove(QStringLiteral("qty")); }), 5); // a key needs its "K"
    EXPECT_EQ(VbErrorNumber([&] { calc.Remove(0); }), 5);
    EXPECT_EQ(VbErrorNumber([&] { calc.Remove(4); }), 5);
    EXPECT_EQ(calc.Count(), 3);

    calc.Remove(QStringLiteral("RATEK"));
    EXPECT_EQ(names(calc), (QStringList{QStringLiteral("qty"), QStringLiteral("price")}));
    // Positions close up after a removal, so 1 is now "qty".
    calc.Remove(1);
    EXPECT_EQ(names(calc), QStringList{QStringLiteral("price")});
    calc.Clear();
    EXPECT_EQ(calc.Count(), 0);
    EXPECT_EQ(calc.Value(QStringLiteral("price+1")), 0);

    clsCalc numbered;
    numbered.Add(QStringLiteral("1"), 9);
    // A text argument is looked up as a name even when it is a number, which is why "1" failed
    // above and works here.
    EXPECT_EQ(numbered.Item(QStringLiteral("1")).Value, 9);
}

TEST(CalcTest, CloneIsIndependent)
{
    clsCalc calc;
    calc.Add(QStringLiteral("b"), 2);
    calc.Add(QStringLiteral("a"), 1);
    clsCalc copy = calc.Clone();
    EXPECT_EQ(names(copy), names(calc));
    EXPECT_EQ(copy.Value(QStringLiteral("a+b")), 3);

    // Item gives access to the stored entry, so the assignment changes the copy itself; the
    // original must still hold 1.
    copy.Item(QStringLiteral("a")).Value = 100;
    copy.Add(QStringLiteral("c"), 3);
    EXPECT_EQ(calc.Item(QStringLiteral("a")).Value, 1);
    EXPECT_EQ(calc.Count(), 2);
}

} // namespace
