#pragma once
// Small services of the working windows: the command id of a bill type, the date-range presets of
// search conditions, the address of a list row's attachment, the server form of an Access
// statement and the parts of a weighing scale's bar code.

#include <QDateTime>
#include <QString>

class QComboBox;
class QDateTimeEdit;

namespace mdlSystem {

// The command under which bills of the type are opened and their rights tested; 0 for none.
int GetObjIDByOrderType(int orderType);

// Adds "所有" (0), "本年至今" (1), "本月至今" (2) and "自定义" (0).
void LoadDateRangeList(QComboBox *combo);

// First and last moment (one second before the exclusive end) of the preset named by text, on
// the day of `now`. accYear and accPeriod (a month 1..12) are read by the "会计…" presets.
// Throws VbError 5 for a text that names no preset.
void DateRangeOf(const QString &preset, const QDateTime &now, int accYear, int accPeriod, QDateTime *start,
                 QDateTime *end);
// Sets both pickers from the preset chosen in the combo box, at the program clock's now. An
// accounting year or period of 0 stands for the current one. Throws as DateRangeOf.
void GetDateRange(QComboBox *combo, QDateTimeEdit *start, QDateTimeEdit *end, int accYear = 0, int accPeriod = 0);

// The address of an attachment on the attachment server (gstrServerHTTP; "http://" is put in
// front when the text does not begin with "http"): server/path/name.ext.
QString GetFileURL(const QString &server, const QString &filePath, const QString &fileName,
                   const QString &fileExt);

// An Access statement for the server engine: "#" date delimiters become "'", and the calls
// time(), now() and date() (lower case, as the statements write them) the engine's current
// date-time. Text inside quotes is left exactly as it is.
QString SqlToServer(const QString &sql);

// Splits a scale bar code by its pattern, the account set's gstrBarCodeMode, which callers pass
// (an empty pattern becomes "FFWWWWWNNNNNC" and keeps that value): "W" positions give the goods
// code, "N" the quantity and "E" the amount, both in hundredths; other letters and positions past
// the pattern are skipped.
void ParseScaleBarCode(const QString &barCode, QString &goodsCode, double &quantity, double &amount,
                       QString &barCodeMode);

} // namespace mdlSystem
