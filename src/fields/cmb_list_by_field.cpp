/*
 * Settles what one combo box gets while its form is built, choosing by the lower-cased result of
 * IsPersonField; "department" answers 1 even when no default text is set.
 */
#include "fields/cmb_list_by_field.h"

#include "core/globals.h"
#include "fields/cmb_lists.h"
#include "fields/field_names.h"
#include "users/users_globals.h"

#include <QComboBox>

namespace mdlJxc {

int LoadCmbListByField(QComboBox &cmb, const QString &fieldName)
{
    const QString name = mdlControl::IsPersonField(fieldName).toLower();
    if (name == QLatin1String("zzcxtype")) {
        mdlSystem::LoadCmbList(&cmb, fieldName, true, 0);
        return 0;
    }
    if (name == QLatin1String("department")) {
        if (glngUseDftDept == 1)
            cmb.setEditText(gstrUserDept);
        return 1;
    }
    return 0;
}

} // namespace mdlJxc
