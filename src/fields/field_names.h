#pragma once
// Fields that hold the same kind of value share the list and picker of one canonical name.

#include <QString>

namespace mdlControl {
// The canonical field name (lower case) for the shared names, else the name unchanged.
QString IsPersonField(const QString &fieldName);
}
