/*
 * Converts between text, numbers and variants under two reading rules: the lenient functions go
 * through vb::Val, the strict ones through StrictNumber, which demands that the whole text is a
 * number. LenientWhole and StrictWhole both end in toWhole, which assigns the target after the
 * finite and range tests have passed. ValueText and NumberText go the other way and produce text.
 */
#include "bills/model/order_values.h"

#include "core/error_log.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace OrderValues {

namespace {

bool toWhole(double d, int &target)
{
    if (!std::isfinite(d))
        return false;
    // The 64-bit result lets the range be tested before narrowing: 2147483648 is refused and does
    // not wrap to a negative number.
    const qint64 n = vb::CLng(d);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    target = int(n);
    return true;
}

} // namespace

double LenientNumber(const QString &text)
{
    return vb::Val(text);
}

bool LenientWhole(const QString &text, int &target)
{
    return toWhole(vb::Val(text), target);
}

QVariant TextColumn(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

int WholeColumn(const QString &text)
{
    // Same reading as LenientWhole, but a row column has no former value to fall back on, so
    // overflow is thrown.
    const qint64 n = vb::CLng(vb::Val(text));
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw VbError(6, mdlFile::ErrorDescription(6));
    return int(n);
}

bool StrictNumber(const QString &text, double &target)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Texts the program wrote itself always use "."; what else a user types is read in the
    // user's own number format.
    bool ok = false;
    double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        d = QLocale::system().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    target = d;
    return true;
}

bool StrictWhole(const QString &text, int &target)
{
    double d = 0;
    // The order matters: toWhole must not see d before StrictNumber has filled it.
    return StrictNumber(text, d) && toWhole(d, target);
}

QString ValueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::NumText(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        // A time of exactly midnight is taken as a date without time, so 2024-03-05 00:00 gives
        // "2024-03-05".
        return d.time() == QTime(0, 0) ? vb::DateText(d.date()) : vb::DateTimeText(d);
    }
    case QMetaType::QDate:
        return vb::DateText(value.toDate());
    case QMetaType::Bool:
        return vb::BoolText(value.toBool());
    default:
        return value.toString();
    }
}

QString NumberText(double value)
{
    return vb::NumText(value);
}

QVariant ColumnValue(int adoType, QVariant value)
{
    if (!AdoType::IsDate(adoType) || value.typeId() != QMetaType::QString)
        return value;
    bool ok = false;
    const QDateTime d = vb::CDate(value.toString(), &ok);
    return ok ? QVariant(d) : value;
}

} // namespace OrderValues
