#pragma once
// The dictionary behind a drop-down field, for opening the dictionary editor on it.

#include <QString>

namespace mdlSystem {

// The Pub_TypeList ID of the dictionary serving `fieldName` (several fields share one: the
// department, warehouse and bank fields…). When there is none the user is asked whether to add an
// empty one (ID below every existing one, GridType 12, Code and Name = the list code); 0 when he
// declines or the table cannot be read. Throws VbError when the new row cannot be written.
int GetCmbListCode(const QString &fieldName);

// The list code of the dictionary serving `fieldName`.
QString CmbListCodeOf(const QString &fieldName);

} // namespace mdlSystem
