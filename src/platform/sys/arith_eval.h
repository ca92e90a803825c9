#pragma once
// The arithmetic evaluator behind formulas over named numbers: decimal numbers (with an optional
// exponent such as 1E+20), the four operators + - * /, unary signs and parentheses, blanks
// between tokens. "*" and "/" bind tighter than "+" and "-"; operators of one level go from left
// to right. Nothing else is accepted: no names, no functions, no text is ever run as code.

#include <QString>
#include <QStringView>

namespace vb {

struct ArithResult {
    bool ok = false;
    double value = 0;
    QString error; // why the text was refused, "" when ok
};

// A division by zero, a result too large for a double and any text outside the syntax above
// are refused with a reason; the value is then 0.
ArithResult EvalArithmetic(QStringView text);

} // namespace vb
