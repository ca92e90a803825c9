#pragma once
// How the record operations classify a row-set field and read a truth value from a text.

#include <QString>

namespace mdlDoc {

// The value class of a field type number: 1 number (2 to 6, 14, 16 to 21, 131), 2 date (7, 133
// to 135), 3 truth value (11), 0 every other type.
int GetOrderKind(int fieldType);

// False for "", otherwise the text read as a truth value ("True"/"False" in any case, or a
// number, true when not 0); false for any text that cannot be read so.
bool StrToBool(const QString &text);

} // namespace mdlDoc
