/*
 * Sorts column type numbers into kinds by fixed lists and reads a text as a truth value.
 */
#include "records/ops/field_types.h"

namespace mdlDoc {

bool IsOrderKind1(int lType)
{
    switch (lType) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18: case 19: case 20: case 21: case 131:
        return true;
    default:
        return false;
    }
}

bool IsOrderKind2(int lType)
{
    return lType == 7 || lType == 133 || lType == 134 || lType == 135;
}

int GetOrderKind(int lType)
{
    if (IsOrderKind1(lType))
        return 1;
    if (IsOrderKind2(lType))
        return 2;
    return lType == 11 ? 3 : 0;
}

bool StrToBool(const QString &strValue)
{
    const QString text = strValue.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (ok)
        return n != 0;
    return text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

} // namespace mdlDoc
