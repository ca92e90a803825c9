/*
 * Evaluates an arithmetic text in one pass, computing while it reads and building no tree.
 * Expression handles sums and calls Term for products, which calls Factor for signs, parentheses
 * and numbers; the call depth is what gives the operators their precedence. In "1+2*3" Term
 * returns 1, then reads 2*3 as 6, and Expression adds them to 7. All routines share the position
 * and the first error; once an error is set the loops stop and Run discards whatever value comes
 * back.
 */
#include "platform/sys/arith_eval.h"

#include <cmath>

namespace vb {

namespace {

// A recursive-descent reader over the text; every routine leaves mPos after what it read.
class ArithParser
{
public:
    explicit ArithParser(QStringView text) : mText(text) {}

    ArithResult Run()
    {
        ArithResult result;
        const double value = Expression();
        SkipBlanks();
        // Expression stops quietly at the first character it can't use, so leftovers are caught
        // here. "2+3)" stops at index 3 and is reported as character 4, counted from 1.
        if (mError.isEmpty() && mPos < mText.size())
            Fail(QStringLiteral("第%1个字符“%2”无法识别").arg(mPos + 1).arg(mText[mPos]));
        if (!mError.isEmpty()) {
            result.error = mError;
            return result;
        }
        result.ok = true;
        result.value = value;
        return result;
    }

private:
    // Nested parentheses and signs deeper than this are refused instead of exhausting the stack.
    static constexpr int MaxDepth = 200;

    double Expression()
    {
        double value = Term();
        while (mError.isEmpty()) {
            const QChar op = Peek();
            if (op != u'+' && op != u'-')
                break;
            ++mPos;
            const double rhs = Term();
            value = Checked(op == u'+' ? value + rhs : value - rhs);
        }
        return value;
    }

    double Term()
    {
        double value = Factor();
        while (mError.isEmpty()) {
            const QChar op = Peek();
            if (op != u'*' && op != u'/')
                break;
            ++mPos;
            const double rhs = Factor();
            // After a failure Factor's result is only a filler, so it must not be used as an
            // operand.
            if (!mError.isEmpty())
                break;
            // The comparison also catches a negative zero, as in "1/-0".
            if (op == u'/' && rhs == 0) {
                Fail(QStringLiteral("除数为零"));
                break;
            }
            value = Checked(op == u'*' ? value * rhs : value / rhs);
        }
        return value;
    }

    double Factor()
    {
        if (!mError.isEmpty())
            return 0;
        // Each sign, parenthesis and number takes one level, so 199 parentheses around a number
        // pass and 200 are refused. The early return leaves the count raised, which no longer
        // matters because the error ends the parse.
        if (++mDepth > MaxDepth) {
            Fail(QStringLiteral("公式嵌套过深"));
            return 0;
        }
        double value = 0;
        const QChar c = Peek();
        if (c == u'+' || c == u'-') {
            ++mPos;
            // Recursing into Factor lets signs stack, so "--5" is 5, and binds a sign to its
            // operand before any operator: "2*-3" is -6.
            value = Factor();
            if (c == u'-')
                value = -value;
        } else if (c == u'(') {
            ++mPos;
            value = Expression();
            if (mError.isEmpty()) {
                if (Peek() == u')')
                    ++mPos;
                else
                    Fail(QStringLiteral("缺少右括号"));
            }
        } else {
            value = Number();
        }
        --mDepth;
        return value;
    }

    double Number()
    {
        SkipBlanks();
        const qsizetype start = mPos;
        qsizetype digits = 0;
        while (mPos < mText.size() && IsDigit(mText[mPos])) {
            ++mPos;
            ++digits;
        }
        if (mPos < mText.size() && mText[mPos] == u'.') {
            ++mPos;
            while (mPos < mText.size() && IsDigit(mText[mPos])) {
                ++mPos;
                ++digits;
            }
        }
        // Digits on either side of the point count together, so ".5" and "5." pass this test and a
        // lone "." does not.
        if (digits == 0) {
            if (start >= mText.size())
                Fail(QStringLiteral("公式不完整"));
            else
                Fail(QStringLiteral("第%1个字符“%2”无法识别").arg(start + 1).arg(mText[start]));
            return 0;
        }
        // An exponent only counts when digits follow it; "2E" is refused by Run as a stray letter.
        if (mPos < mText.size() && (mText[mPos] == u'e' || mText[mPos] == u'E')) {
            // Looks ahead with its own index; mPos moves only once a digit is found, so in "2E+"
            // it stays on the E.
            qsizetype p = mPos + 1;
            if (p < mText.size() && (mText[p] == u'+' || mText[p] == u'-'))
                ++p;
            if (p < mText.size() && IsDigit(mText[p])) {
                while (p < mText.size() && IsDigit(mText[p]))
                    ++p;
                mPos = p;
            }
        }
        // Qt reads numbers in the C locale, whatever the user's locale says.
        bool ok = false;
        const double value = mText.sliced(start, mPos - start).toDouble(&ok);
        if (!ok) {
            Fail(QStringLiteral("数值超出范围"));
            return 0;
        }
        return Checked(value);
    }

    // Turns an infinity or NaN into an error: 1E308*10 overflows and is refused.
    double Checked(double value)
    {
        if (!std::isfinite(value) && mError.isEmpty())
            Fail(QStringLiteral("数值超出范围"));
        return value;
    }

    // Gives a null character at the end of the text, which matches no operator or parenthesis, so
    // callers need no end check.
    QChar Peek()
    {
        SkipBlanks();
        return mPos < mText.size() ? mText[mPos] : QChar();
    }

    void SkipBlanks()
    {
        while (mPos < mText.size() && (mText[mPos] == u' ' || mText[mPos] == u'\t'))
            ++mPos;
    }

    // ASCII digits only; QChar::isDigit would also let through digits of other scripts.
    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    // Keeps the first reason, since later ones are mere consequences of it.
    void Fail(const QString &why)
    {
        if (mError.isEmpty())
            mError = why;
    }

    // A view, not a copy: the text must outlive the parser.
    QStringView mText;
    qsizetype mPos = 0;
    int mDepth = 0;
    QString mError;
};

} // namespace

ArithResult EvalArithmetic(QStringView text)
{
    return ArithParser(text).Run();
}

} // namespace vb
