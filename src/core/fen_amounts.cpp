/*
 * Converts amounts between stored values, typed text and whole fen, so that sums run on integers.
 * ParseFen is the strict reader of text; ToFen converts numbers itself and sends everything else
 * through ParseFen, and FenText is the way back.
 */
#include "core/fen_amounts.h"

#include <QRegularExpression>

#include <cmath>

namespace mdlMoney {

namespace {

// What NUMERIC(14,2) holds: twelve digits before the point.
constexpr qint64 kMaxFen = 99999999999999;

} // namespace

bool ParseFen(const QString &text, qint64 &fen)
{
    // Digits are optional on both sides of the point, so ".5" and "5." match; so do "" and a lone
    // sign, which the next check refuses.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QString whole = m.captured(2);
    QString cents = m.captured(3);
    // Limiting the digits before converting keeps the multiplication by 100 far inside qint64.
    if ((whole.isEmpty() && cents.isEmpty()) || whole.size() > 12)
        return false;
    // "120.5" captures "5", padded to "50": 120 * 100 + 50 = 12050.
    cents = cents.leftJustified(2, QLatin1Char('0'));
    const qint64 value = whole.toLongLong() * 100 + cents.toLongLong();
    if (value > kMaxFen)
        return false;
    fen = m.captured(1) == QLatin1String("-") ? -value : value;
    return true;
}

qint64 ToFen(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Checked before rounding, because llround has no defined result for NaN or a value out of
        // range.
        if (!std::isfinite(d) || std::fabs(d) * 100 > double(kMaxFen)) {
            if (ok)
                *ok = false;
            return 0;
        }
        // 0.29 * 100 comes out just below 29 as a double; cutting it off would lose a fen.
        return std::llround(d * 100);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong() * 100;
    default: {
        const QString text = value.toString();
        qint64 fen = 0;
        if (text.trimmed().isEmpty())
            return 0;
        if (!ParseFen(text, fen)) {
            if (ok)
                *ok = false;
            return 0;
        }
        return fen;
    }
    }
}

QString FenText(qint64 fen)
{
    // The sign is taken apart first: -5 / 100 is 0 and would drop the minus.
    const qint64 magnitude = fen < 0 ? -fen : fen;
    return (fen < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char('.')
           + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace mdlMoney
