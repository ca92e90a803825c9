/*
 * Scans a text once from left to right and replaces each placeholder, sharing holderAt for the
 * search. BindQuery separates SQL literals from the text around them and appends one parameter for
 * each question mark it writes, so both stay in the same order. typedValue serves placeholders
 * that stand alone, textValue those that become part of a string. Inserted values are not scanned
 * again, so a user name containing "[today]" stays as it is.
 */
#include "shell/reminder_text.h"

#include "platform/db/dialect.h"
#include "platform/sys/runtime.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// A further kind needs a row in kHolders, whose size is fixed at 4, and a case in both typedValue
// and textValue.
enum class Holder { Me, Today, TipDate, TipDays };

struct Placeholder
{
    QLatin1StringView text;
    Holder holder;
};

// No text here is the beginning of another, so the order of the rows does not decide a match.
constexpr std::array<Placeholder, 4> kHolders{{{QLatin1StringView("[me]"), Holder::Me},
                                               {QLatin1StringView("[today]"), Holder::Today},
                                               {QLatin1StringView("[tipdate]"), Holder::TipDate},
                                               {QLatin1StringView("[tipdays]"), Holder::TipDays}}};

// The placeholder that starts at `pos`, or nullptr.
const Placeholder *holderAt(QStringView text, qsizetype pos)
{
    for (const Placeholder &p : kHolders) {
        if (text.mid(pos).startsWith(p.text))
            return &p;
    }
    return nullptr;
}

// Dates stay QDate and days stay int, so the driver binds them by type; with tipDays 7, TipDate is
// the day a week after today.
QVariant typedValue(Holder holder, const ReminderText::Values &v)
{
    switch (holder) {
    case Holder::Me: return v.userName;
    case Holder::Today: return v.today;
    case Holder::TipDate: return v.today.addDays(v.tipDays);
    case Holder::TipDays: return v.tipDays;
    }
    return {};
}

QString textValue(Holder holder, const ReminderText::Values &v)
{
    switch (holder) {
    case Holder::Me: return v.userName;
    case Holder::Today: return vb::DateText(v.today);
    case Holder::TipDate: return vb::DateText(v.today.addDays(v.tipDays));
    case Holder::TipDays: return QString::number(v.tipDays);
    }
    return {};
}

// A text literal of SQL for `text` through the quoting helper.
QString literal(const QString &text)
{
    return Dialect::Quote(text);
}

// The body of a literal as the engine reads it: '' stands for one quote inside '…'.
QString unescape(QStringView body, QChar delimiter)
{
    QString text = body.toString();
    if (delimiter == QLatin1Char('\''))
        text.replace(QStringLiteral("''"), QStringLiteral("'"));
    return text;
}

// A literal whose body holds placeholders, as pieces joined with ||.
QString splitLiteral(const QString &body, const ReminderText::Values &v, QVariantList &params)
{
    QStringList parts;
    QString piece;
    // The body "%[me]%" becomes ('%' || ? || '%') with one parameter. Plain text collects in piece
    // and is written out before the next mark; empty pieces are dropped, so "[me]x" gives (? ||
    // 'x').
    for (qsizetype i = 0; i < body.size();) {
        if (const Placeholder *p = holderAt(body, i)) {
            if (!piece.isEmpty())
                parts << literal(piece);
            piece.clear();
            parts << QStringLiteral("?");
            // Text rather than a typed value, because the parameter is joined to strings.
            params << textValue(p->holder, v);
            i += p->text.size();
            continue;
        }
        piece += body.at(i);
        ++i;
    }
    if (!piece.isEmpty())
        parts << literal(piece);
    // The brackets keep the joined pieces one operand for whatever operator stands before the
    // literal.
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

} // namespace

namespace ReminderText {

int TipDays(const QString &text)
{
    // "2.5" gives 2 and "3.5" gives 4.
    return int(vb::CLng(vb::Val(text)));
}

BoundQuery BindQuery(const QString &query, const Values &values)
{
    BoundQuery bound;
    QString &out = bound.sql;
    const qsizetype n = query.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = query.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            // Find the end of the literal; '' inside '…' is a quote of the text.
            qsizetype j = i + 1;
            // Ends with j on the closing delimiter, or at n when there is none. For 'a''b' the
            // pair at 2 and 3 is jumped over, j stops at 5 and the body is the four characters
            // from 1.
            while (j < n) {
                if (query.at(j) == c) {
                    if (c == QLatin1Char('\'') && j + 1 < n && query.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j >= n) { // an unclosed literal goes to the engine as written
                out += query.mid(i);
                break;
            }
            const QString body = unescape(QStringView(query).mid(i + 1, j - i - 1), c);
            const Placeholder *whole = holderAt(body, 0);
            // Equal lengths mean the literal holds nothing else, so its delimiters go and the
            // value keeps its type; "[me]x" fails here and is split below.
            if (whole && whole->text.size() == body.size()) {
                out += QLatin1Char('?');
                bound.params << typedValue(whole->holder, values);
            } else if (std::any_of(kHolders.begin(), kHolders.end(),
                                   [&body](const Placeholder &p) { return body.contains(p.text); })) {
                out += splitLiteral(body, values, bound.params);
            } else {
                out += literal(body); // a #date# becomes a '…' literal
            }
            // j stands on the closing delimiter, so scanning resumes just behind it.
            i = j + 1;
            continue;
        }
        if (const Placeholder *p = holderAt(query, i)) {
            out += QLatin1Char('?');
            bound.params << typedValue(p->holder, values);
            i += p->text.size();
            continue;
        }
        out += c;
        ++i;
    }
    return bound;
}

QString FillCondition(const QString &condition, const Values &values)
{
    QString out;
    for (qsizetype i = 0; i < condition.size();) {
        if (const Placeholder *p = holderAt(condition, i)) {
            // Quote doubles the inner quotes and adds outer ones; the first and last character are
            // then cut off, so O'Neil goes in as O''Neil.
            const QString text = textValue(p->holder, values);
            // The condition is SQL of the opened window: the name must stay inside its quotes.
            out += p->holder == Holder::Me ? Dialect::Quote(text).mid(1).chopped(1) : text;
            i += p->text.size();
            continue;
        }
        out += condition.at(i);
        ++i;
    }
    return out;
}

} // namespace ReminderText
