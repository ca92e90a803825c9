#pragma once
// A unit (or currency) row of the loaded dictionaries, for tests that define their own units.

#include "fields/units_currencies.h"

inline clsUnit MakeUnit(const QString &name, const QString &base, double factor)
{
    clsUnit u;
    u.name = name;
    u.BaseUnit = base;
    u.dXS = factor;
    return u;
}
