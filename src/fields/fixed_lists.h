#pragma once
// The drop-down lists written into the program: states, kinds, methods and small ranges of
// years, months and hours, found by the lower-cased list field name.

#include <QString>

class QComboBox;

namespace mdlSystem {

// What a fixed list does once its entries are in.
enum class FixedListEnd { None, Ends, Dictionary };

// Appends the fixed entries of `listField` (lower-cased) to cmb and, where the list asks, selects
// the list's first entry. `context` is the caller's context number (the record dialog of grid kind
// 6060 leaves out 日, 月 and 年 of "periodunit"). Returns None when the name has no fixed list,
// otherwise whether the routine ends or the dictionary of the field follows.
FixedListEnd AddFixedList(QComboBox &cmb, const QString &listField, int context);

} // namespace mdlSystem
