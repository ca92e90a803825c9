#pragma once
// Small services of the working windows: the command id of a bill type, the date ranges of the
// search presets (the combo box that offers them is in window_kit/combo_lists.h), the address of
// a list row's attachment, the server form of an Access statement and the parts of a weighing
// scale's bar code.

#include <QDateTime>
#include <QString>

namespace mdlSystem {

// The command under which bills of the type are opened and their rights tested; 0 for none.
int GetObjIDByOrderType(int orderType);

// First and last moment (one second before the exclusive end) of the preset named by text, on
// the day of `now`. accYear and accPeriod (a month 1..12) are read by the "会计…" presets.
// Throws VbError 5 for a text that names no preset.
void DateRangeOf(const QString &preset, const QDateTime &now, int accYear, int accPeriod, QDateTime *start,
                 QDateTime *end);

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
