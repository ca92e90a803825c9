#pragma once
// Conversions between units of measure and between currencies, answered from the dictionaries
// gdicUnitTran and gdicMoneyTran alone (loaded when an account set opens). A name the dictionary
// does not hold is its own base unit with factor 1; only one level is followed.

#include <QString>

namespace mdlJxc {

// The factor a quantity in `fromUnit` is multiplied by to express it in `toUnit`; 0 when the two
// have different base units. Throws VbError 11 when `toUnit` is stored with factor 0.
double GetUnitRate(const QString &fromUnit, const QString &toUnit);

// The unit's factor to its base unit; `baseUnit` receives the base unit.
double GetBaseUnit(const QString &unit, QString &baseUnit);

// The currency's rate to its base currency; `baseMoney` receives the base currency.
double GetBaseUnitEx(const QString &money, QString &baseMoney);

} // namespace mdlJxc
