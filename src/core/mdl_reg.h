#pragma once
// The settings store: the program's options and remembered choices, window positions and the
// remembered entries of combo boxes.
//
// Placing windows and remembering combo entries, which need the widgets, are in
// window_kit/form_pos.h.
//
// A setting is addressed by a key path and a value name. The store starts on the per-user store
// (UserStore) and the start-up switches it to "Config.ini" in the program folder (SetIniFile),
// where the key path is the section and the value name the key. Remembered combo entries always
// stay in the per-user store; window positions stay there until the start-up hands them to table
// RegPostion of the system database (SetPosDB).

#include <QString>
#include <QVariant>

class DbTool;
class QObject;

namespace mdlReg {

// The hive a key path lies under; the program only ever uses the current user's.
enum class RegRoot { CurrentUser };

// Sets the root key path and its two sub-keys (root, "\", name). Until the start-up calls it the
// paths are the ones the start-up sets: "SOFTWARE\QXSoft\virel", "…\Postion" and "…\Setting".
void InitRegPath(const QString &root, const QString &postionName, const QString &settingName);
// From now on settings live in this INI file (the section is the setting key path).
void SetIniFile(const QString &path);
// Back to the state at program start: per-user store, positions not in a database, default key
// paths. The start-up never needs it; tests do.
void Reset();

// One program setting under the setting key path. In INI mode the result is always text, and a
// missing or empty value gives the default's text.
QVariant GetRegSetting(const QString &name, const QVariant &dft = {});
void SaveRegSetting(const QString &name, const QVariant &value);

// Reads a value; every failure gives `dft`. With forceReg (or before INI mode) the per-user store
// is read: a text value gives text, a whole-number value a 32-bit int, any other kind `dft`.
// Otherwise the INI file is read, giving text.
QVariant GetKeyValue(RegRoot root, const QString &keyPath, const QString &name, const QVariant &dft = {},
                     bool forceReg = false);
// Writes a value; failures are silent. In the per-user store whole numbers and booleans (true as -1)
// are stored as 32-bit numbers; fractional numbers, dates and text as text; an empty or null value
// or any other kind writes nothing. In the INI file every value is written as its text.
void SetKeyValue(RegRoot root, const QString &keyPath, const QString &name, const QVariant &value,
                 bool forceReg = false);
// The whole-number value `name` of the key at keyPath in the per-user store, or dft when it is
// missing or not a number.
int GetRegLong(const QString &keyPath, const QString &name, int dft);
// Deletes the setting key of the per-user store.
void DelRegSetting();
// Deletes the position key of the per-user store with all its sub-keys.
void DelRegPostion();
// Deletes a key with everything below it; false when it is missing or could not be deleted.
bool DelRegKey(RegRoot root, const QString &keyPath);

// ---- window positions ----

// From now on window positions live in table RegPostion of this database (the start-up passes
// gDbSys).
void SetPosDB(DbTool *db);

// Where window positions live, for the window-side routines that place windows
// (window_kit/form_pos.h): whether SetPosDB was called, its database, and the per-user key path
// of one window's position.
bool PosInDB();
DbTool *PosDB();
QString PostionKey(const QString &windowKey);

// ---- language of windows ----

// Second-language captions of a window or control, stored under `name` with `caption`: collected
// when "LanKind" and "LanDebug" are both 1, applied when "LanKind" and "LanMul" are both 1,
// otherwise nothing happens. Never reports errors. The tables and the walk are in lan_captions.h.
void ApplyFormLan(QObject *target, const QString &name, const QString &caption);

} // namespace mdlReg
