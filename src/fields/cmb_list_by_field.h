#pragma once
// What a header combo box gets when a form builds it.

#include <QString>

class QComboBox;

namespace mdlJxc {

// By the field whose list `fieldName` shares (lower case): "zzcxtype" is filled at once (0);
// "department" loads nothing but shows the user's own department when the account set asks for
// it (glngUseDftDept 1) and answers 1, so a builder can put a picker beside it; every other field
// loads on first use (0).
int LoadCmbListByField(QComboBox &cmb, const QString &fieldName);

} // namespace mdlJxc
