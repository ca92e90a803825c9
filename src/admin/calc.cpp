#include "admin/calc.h"

#include "core/error_log.h"
#include "platform/sys/arith_eval.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

namespace {

[[noreturn]] void fail(int number)
{
    throw VbError(number, mdlFile::ErrorDescription(number));
}

QString keyOf(const QString &name)
{
    return name.toUpper() + QLatin1Char('K');
}

} // namespace

void clsCalc::Add(const QString &sName, double dValue)
{
    clsCalcParm record;
    record.name = sName;
    record.Value = dValue;
    mCol.Remove(keyOf(sName));
    mCol.Add(keyOf(sName), record);
}

clsCalcParm &clsCalc::Item(const QString &IndexKey)
{
    clsCalcParm *const record = mCol.Item(IndexKey + QLatin1Char('K'));
    if (!record)
        fail(5);
    return *record;
}

const clsCalcParm &clsCalc::Item(const QString &IndexKey) const
{
    const clsCalcParm *const record = mCol.Item(IndexKey + QLatin1Char('K'));
    if (!record)
        fail(5);
    return *record;
}

void clsCalc::Remove(int vntIndex)
{
    if (vntIndex < 1 || vntIndex > Count())
        fail(5);
    mCol.Remove(mCol.KeyAt(vntIndex));
}

void clsCalc::Remove(const QString &vntIndex)
{
    if (!mCol.Remove(vntIndex))
        fail(5);
}

double clsCalc::Value(const QString &sExpr) const
{
    // A lone letter or sign is no formula, even when a record bears that name.
    if (sExpr.size() == 1 && !(sExpr[0] >= u'0' && sExpr[0] <= u'9'))
        return 0;

    // Every operator and parenthesis gets a carriage return on both sides, and the whole text one
    // at each end, so each token stands between two carriage returns and a name is replaced only
    // where it is a whole token.
    const QChar cr(13);
    QString text = sExpr.toUpper();
    for (const QChar op : {u'+', u'-', u'*', u'/', u'(', u')'})
        text.replace(op, QString(cr) + op + cr);
    text = cr + text + cr;
    for (const auto &entry : mCol) {
        const QString number = vb::NumText(entry.value.Value);
        text.replace(cr + entry.value.name + cr, number);
        text.replace(cr + entry.value.name.toUpper() + cr, number);
    }
    text.remove(cr);
    text.remove(QChar(10));
    if (text.trimmed().isEmpty())
        return 0;

    const vb::ArithResult result = vb::EvalArithmetic(text);
    if (!result.ok) {
        mdlFile::WriteErrLog(QStringLiteral("clsCalc."), QStringLiteral("Value"), sExpr, 5,
                             result.error);
        return 0;
    }
    return result.value;
}

bool clsCalc::Exist(const QString &sKey) const
{
    const QString wanted = sKey.toLower();
    for (const auto &entry : mCol) {
        if (entry.value.name.toLower() == wanted)
            return true;
    }
    return false;
}

clsCalc clsCalc::Clone() const
{
    clsCalc copy;
    for (const auto &entry : mCol)
        copy.Add(entry.value.name, entry.value.Value);
    return copy;
}
