/*
 * Defines the shared unit and currency dictionaries, empty at start, and the base currency's
 * initial name.
 */
#include "fields/units_currencies.h"

vb::OrderedDict<clsUnit> gdicUnitTran;
vb::OrderedDict<clsUnit> gdicMoneyTran;
QString gstrBaseMoney = QStringLiteral("人民币");
