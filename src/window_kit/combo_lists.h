#pragma once
// Lists and pickers of the working windows filled from the program's own presets: the date-range
// presets of search conditions and the two lists of a font chooser.

class QComboBox;
class QDateTimeEdit;

namespace mdlSystem {

// Adds "所有" (0), "本年至今" (1), "本月至今" (2) and "自定义" (0).
void LoadDateRangeList(QComboBox *combo);

// Sets both pickers from the preset chosen in the combo box, at the program clock's now. An
// accounting year or period of 0 stands for the current one. Throws as DateRangeOf.
void GetDateRange(QComboBox *combo, QDateTimeEdit *start, QDateTimeEdit *end, int accYear = 0, int accPeriod = 0);

// Every screen font's family name, then the text "宋体".
void LoadFontNames(QComboBox *combo);
// The 30 Chinese and point sizes, item data = the size in quarter points; "小五" selected.
void LoadFontSizes(QComboBox *combo);

} // namespace mdlSystem
