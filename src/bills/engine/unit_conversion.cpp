/*
 * Answers from the unit or currency dictionary with a name's factor to its base, or with the
 * quotient of two units' factors.
 */
#include "bills/engine/unit_conversion.h"

#include "core/error_log.h"
#include "fields/units_currencies.h"
#include "platform/sys/vb_error.h"

namespace mdlJxc {

namespace {

// The dictionary's record of `name`, or a stand-in that is its own base unit with factor 1.
clsUnit unitOf(const vb::OrderedDict<clsUnit> &dict, const QString &name)
{
    // Dictionary keys are the name with a K in front.
    if (const clsUnit *u = dict.Item(QStringLiteral("K") + name))
        return *u;
    clsUnit own;
    own.BaseUnit = name;
    own.dXS = 1;
    own.name = name;
    return own;
}

double baseOf(const vb::OrderedDict<clsUnit> &dict, const QString &name, QString &base)
{
    const clsUnit u = unitOf(dict, name);
    base = u.BaseUnit;
    return u.dXS;
}

} // namespace

double GetUnitRate(const QString &fromUnit, const QString &toUnit)
{
    const clsUnit to = unitOf(gdicUnitTran, toUnit);
    const clsUnit from = unitOf(gdicUnitTran, fromUnit);
    // Compared before the zero check, so differing bases give 0 even when the target's factor is
    // 0.
    if (from.BaseUnit != to.BaseUnit)
        return 0;
    if (to.dXS == 0)
        throw VbError(11, mdlFile::ErrorDescription(11));
    // With factors 12 and 24 to one base the rate is 0.5, so a quantity of 10 becomes 5.
    return from.dXS / to.dXS;
}

double GetBaseUnit(const QString &unit, QString &baseUnit)
{
    return baseOf(gdicUnitTran, unit, baseUnit);
}

double GetBaseUnitEx(const QString &money, QString &baseMoney)
{
    return baseOf(gdicMoneyTran, money, baseMoney);
}

} // namespace mdlJxc
