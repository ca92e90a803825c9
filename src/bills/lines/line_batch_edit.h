#pragma once
// One entry for many goods lines of a bill at once: the bill's own save stores them.

#include "bills/model/bill_lines.h"

#include <QString>

namespace mdlLineEdit {

// Puts `text` into each of `lines` as an entry in the goods column `key` (as MtlColumns takes
// it: computed columns take none); nothing is stored. A null entry (a row without its line) is
// logged and ends the edit there. False when a line was missing or no goods column has that key.
bool BatchEditLines(const MtlLines &lines, const QString &key, const QString &text);

} // namespace mdlLineEdit
