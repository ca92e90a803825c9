/*
 * Sorts field type numbers into value classes through the AdoType tests, and reads texts as truth
 * values, with an unreadable text counting as false.
 */
#include "core/field_kinds.h"

#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"

namespace mdlDoc {

int GetOrderKind(int fieldType)
{
    if (AdoType::IsNumeric(fieldType))
        return 1;
    if (AdoType::IsDate(fieldType))
        return 2;
    if (fieldType == AdoType::Boolean)
        return 3;
    return 0;
}

bool StrToBool(const QString &text)
{
    if (text.isEmpty())
        return false;
    bool ok = false;
    const bool value = vb::CBool(QVariant(text), &ok);
    return ok && value;
}

} // namespace mdlDoc
