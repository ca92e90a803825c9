/*
 * Evaluates cell formulas, rewrites their row numbers and formats numbers. The text is split into
 * tokens, and Parser computes the value while it reads them, without building a tree: "&" binds
 * weakest, then "+" and "-", then "*" and "/". Other cells and page sums come in through the
 * callbacks of the context. A failure in grammar or conversion is thrown as EvalError and ends as
 * the error text in EvalFormula. TranslateFormulaRows uses the same tokens but replaces references
 * alone and copies the rest of the text as it stands.
 */
#include "platform/report/rpt_formula.h"

#include "platform/report/rpt_style.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace rpt {

namespace {

struct Token
{
    enum Kind { End, Number, Text, Name, Ref, Op } kind = End;
    QString text;
    double number = 0;
    int row = 0, col = 0; // Ref
    // Position in the text given to tokenize, which is the formula without its "=";
    // TranslateFormulaRows cuts the text by it.
    int start = 0, length = 0;
};

// Splits a formula into tokens; an unknown character is an Op of its own.
QList<Token> tokenize(const QString &s)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar ch = s.at(i);
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.start = i;
        if (ch == u'"') {
            int j = i + 1;
            QString text;
            while (j < n) {
                if (s.at(j) == u'"') {
                    // A doubled quote stands for one quote character: "a""b" reads as a"b.
                    if (j + 1 < n && s.at(j + 1) == u'"') {
                        text += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(j++);
            }
            t.kind = Token::Text;
            t.text = text;
            // Without a closing quote the text runs to the end, and the limit keeps i inside the
            // string.
            i = std::min(j + 1, n);
        } else if (ch.isDigit() || (ch == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            int j = i;
            while (j < n && (s.at(j).isDigit() || s.at(j) == u'.'))
                ++j;
            t.kind = Token::Number;
            t.number = s.mid(i, j - i).toDouble();
            i = j;
        } else if (ch.isLetter() || ch == u'_' || ch == u'@' || ch == u'#') {
            int j = i + 1;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_'))
                ++j;
            const QString word = s.mid(i, j - i);
            // Up to three letters and then digits make a reference, unless "(" follows directly:
            // C5 is a cell, but Log10( is a function name. Row 0 is let through as the open end of
            // a block.
            static const QRegularExpression ref(QStringLiteral("^([A-Za-z]{1,3})([0-9]+)$"));
            const auto m = ref.match(word);
            if (m.hasMatch() && !(j < n && s.at(j) == u'(')) {
                t.kind = Token::Ref;
                t.col = ColumnNumber(m.captured(1));
                t.row = m.captured(2).toInt();
            } else {
                t.kind = Token::Name;
                t.text = word;
            }
            i = j;
        } else {
            t.kind = Token::Op;
            // The full-width comma becomes a plain one here, so the parser has a single separator
            // to test.
            t.text = ch == u'，' ? QStringLiteral(",") : QString(ch);
            ++i;
        }
        t.length = i - t.start;
        tokens.append(t);
    }
    // The End token lets the parser look at its current token without a bounds check, as it steps
    // forward only past tokens it has recognised.
    tokens.append(Token{});
    return tokens;
}

struct EvalError
{
};

// An empty text counts as 0 and grouping commas are dropped, so "1,250" is 1250. Any other text
// that is no number fails the whole formula.
double toNumber(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    QString text = v.toString().trimmed();
    text.remove(u',');
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        throw EvalError{};
    return d;
}

QString toText(const QVariant &v)
{
    // Fifteen digits hide binary noise: 0.1 + 0.2 joins as "0.3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Keeps references to the tokens and the context, so both must outlive it. The position is not
// reset, so an object serves for one parse.
class Parser
{
public:
    Parser(const QList<Token> &tokens, const RptFormulaContext &context) : t(tokens), ctx(context) {}

    QVariant parse()
    {
        QVariant v = concat();
        // Leftover tokens are an error, as in "=1 2".
        if (peek().kind != Token::End)
            throw EvalError{};
        return v;
    }

private:
    const Token &peek() const { return t.at(pos); }
    bool isOp(const char *op) const { return peek().kind == Token::Op && peek().text == QLatin1String(op); }
    void expect(const char *op)
    {
        if (!isOp(op))
            throw EvalError{};
        ++pos;
    }

    QVariant concat()
    {
        QVariant v = additive();
        while (isOp("&")) {
            ++pos;
            v = toText(v) + toText(additive());
        }
        return v;
    }
    // Without an operator the operand passes through unconverted, so a cell holding "007" keeps
    // its zeros. The loop groups from the left: 9-3-2 is 4.
    QVariant additive()
    {
        QVariant v = term();
        while (isOp("+") || isOp("-")) {
            const bool plus = isOp("+");
            ++pos;
            const double rhs = toNumber(term());
            v = plus ? toNumber(v) + rhs : toNumber(v) - rhs;
        }
        return v;
    }
    QVariant term()
    {
        QVariant v = factor();
        while (isOp("*") || isOp("/")) {
            const bool times = isOp("*");
            ++pos;
            const double rhs = toNumber(factor());
            if (!times && rhs == 0)
                throw EvalError{};
            v = times ? toNumber(v) * rhs : toNumber(v) / rhs;
        }
        return v;
    }
    QVariant factor()
    {
        const Token tok = peek();
        switch (tok.kind) {
        case Token::Number: ++pos; return tok.number;
        case Token::Text: ++pos; return tok.text;
        case Token::Ref: {
            ++pos;
            if (isOp(":"))
                throw EvalError{}; // a block is only an argument of Sum
            return ctx.cellValue ? ctx.cellValue(tok.row, tok.col) : QString();
        }
        case Token::Name: ++pos; return call(tok.text);
        case Token::Op:
            if (tok.text == u"(") {
                ++pos;
                QVariant v = concat();
                expect(")");
                return v;
            }
            if (tok.text == u"-") {
                ++pos;
                // The sign applies to the next factor alone, so 2*-3 is accepted.
                return -toNumber(factor());
            }
            [[fallthrough]];
        default: throw EvalError{};
        }
    }

    // Adds the cells that read as numbers and skips the others, where toNumber would fail. The
    // corners may come in either order. In row 10, Sum(C5:C0) adds C5 to C9, as row 0 stands for
    // the row above the formula.
    double sumBlock(const Token &a, const Token &b)
    {
        int r1 = a.row, r2 = b.row;
        if (r1 == 0)
            r1 = ctx.row - 1;
        if (r2 == 0)
            r2 = ctx.row - 1;
        const int c1 = std::min(a.col, b.col), c2 = std::max(a.col, b.col);
        double sum = 0;
        for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
            for (int c = c1; c <= c2; ++c) {
                // Reading the formula's own cell would start its evaluation again.
                if (r == ctx.row && c >= c1 && c <= c2)
                    continue; // never the formula's own row
                bool ok = false;
                QString text = ctx.cellValue ? ctx.cellValue(r, c) : QString();
                text.remove(u',');
                const double d = text.trimmed().toDouble(&ok);
                if (ok)
                    sum += d;
            }
        return sum;
    }

    QVariant call(const QString &name)
    {
        const QString fn = name.toLower();
        expect("(");
        QVariant result;
        if (fn == u"page" || fn == u"maxpage" || fn == u"now") {
            expect(")");
            if (fn == u"now")
                return ctx.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // Cast to double because toNumber and the renderer recognise numbers by that type.
            return double(fn == u"page" ? ctx.page : ctx.maxPage);
        }
        if (fn == u"sum") {
            double sum = 0;
            // Each argument is either a block or a full expression, and Sum() is 0. If ")" is
            // missing, the End token fails in factor() or in the separator test, so the loop
            // cannot run on.
            while (!isOp(")")) {
                // Looking two tokens ahead stays in range: a reference is followed at least by
                // End, and a ":" by one more token.
                if (peek().kind == Token::Ref && t.at(pos + 1).kind == Token::Op && t.at(pos + 1).text == u":"
                    && t.at(pos + 2).kind == Token::Ref) {
                    sum += sumBlock(t.at(pos), t.at(pos + 2));
                    pos += 3;
                } else {
                    sum += toNumber(concat());
                }
                if (isOp(","))
                    ++pos;
                else if (!isOp(")"))
                    throw EvalError{};
            }
            ++pos;
            return sum;
        }
        if (fn == u"fieldpagecount") {
            QString field = toText(concat());
            if (isOp(",")) {
                ++pos;
                // Evaluated just to move past its tokens.
                concat(); // the kind of subtotal; only sums are kept
            }
            expect(")");
            // "@SumP" and "#SumP" both name the field SumP.
            if (field.startsWith(u'@') || field.startsWith(u'#'))
                field.remove(0, 1);
            return ctx.pageFieldSum ? ctx.pageFieldSum(field) : 0.0;
        }
        throw EvalError{};
    }

    const QList<Token> &t;
    const RptFormulaContext &ctx;
    int pos = 0;
};

QString body(const QString &formula)
{
    return formula.startsWith(u'=') ? formula.mid(1) : formula;
}

} // namespace

// An error inside a referenced cell arrives here as its text. Arithmetic on it then fails too,
// while "&" simply joins it.
QVariant EvalFormula(const QString &formula, const RptFormulaContext &context)
{
    try {
        const QList<Token> tokens = tokenize(body(formula));
        return Parser(tokens, context).parse();
    } catch (const EvalError &) {
        return QStringLiteral("#ERR");
    }
}

bool FormulaUsesPage(const QString &formula)
{
    // Works on tokens, so the word Page inside a quoted text does not count.
    for (const Token &t : tokenize(body(formula)))
        if (t.kind == Token::Name) {
            const QString fn = t.text.toLower();
            if (fn == u"page" || fn == u"maxpage" || fn == u"fieldpagecount")
                return true;
        }
    return false;
}

QString TranslateFormulaRows(const QString &formula, const std::function<int(int)> &first,
                             const std::function<int(int)> &last)
{
    const bool eq = formula.startsWith(u'=');
    const QString text = body(formula);
    const QList<Token> tokens = tokenize(text);
    QString out;
    int copied = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token &tok = tokens.at(i);
        // Skipped references are copied later with the surrounding text, because the copied mark
        // does not move.
        if (tok.kind != Token::Ref || tok.row == 0)
            continue;
        // In Sum(C5:C6) the second reference follows a ":" that follows a reference. If first maps
        // 5 to 5 and last maps 6 to 10, the result is Sum(C5:C10).
        const bool secondEnd = i >= 2 && tokens.at(i - 1).kind == Token::Op && tokens.at(i - 1).text == u":"
            && tokens.at(i - 2).kind == Token::Ref;
        const int row = secondEnd ? last(tok.row) : first(tok.row);
        out += text.mid(copied, tok.start - copied);
        out += ColumnName(tok.col) + QString::number(row);
        copied = tok.start + tok.length;
    }
    out += text.mid(copied);
    return eq ? u'=' + out : out;
}

// Letters count from 1 with no zero digit, hence the col - 1. For 28 the remainder 1 gives "B" and
// the quotient 1 gives "A", so "AB". Zero or less gives an empty name.
QString ColumnName(int col)
{
    QString name;
    while (col > 0) {
        const int rest = (col - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        col = (col - 1) / 26;
    }
    return name;
}

int ColumnNumber(const QString &name)
{
    int col = 0;
    for (const QChar ch : name) {
        const QChar u = ch.toUpper();
        if (u < u'A' || u > u'Z')
            return 0;
        // "AB" is 1 * 26 + 2 = 28.
        col = col * 26 + (u.unicode() - u'A' + 1);
    }
    return col;
}

QString FormatNumber(double value, int numStyle, int decimals)
{
    decimals = std::clamp(decimals, 0, 10);
    switch (numStyle) {
    case NumFixed: return QString::number(value, 'f', decimals);
    case NumPercent: return QString::number(value * 100, 'f', decimals) + u'%';
    case NumThousands: {
        QLocale c(QLocale::C);
        // The C locale leaves out group separators unless its options are reset; with them 1234.5
        // at two decimals shows as "1,234.50".
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        return c.toString(value, 'f', decimals);
    }
    default: {
        // Rounding noise of sums (0.1 + 0.2) is not shown.
        const double rounded = std::round(value * 1e9) / 1e9;
        return QString::number(rounded, 'g', 15);
    }
    }
}

QString FormatCellText(const QString &text, int numStyle, int decimals)
{
    // Returned as typed, so a code such as "007" keeps its zeros in these styles.
    if (numStyle == NumText || numStyle == NumGeneral || text.isEmpty())
        return text;
    bool ok = false;
    QString plain = text.trimmed();
    plain.remove(u',');
    const double d = plain.toDouble(&ok);
    return ok ? FormatNumber(d, numStyle, decimals) : text;
}

} // namespace rpt
