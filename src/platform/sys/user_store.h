#pragma once
// The current user's own key-value store, standing where the program once used the user's
// registry hive: keys are paths ("SOFTWARE\QXSoft\virel\Postion\frmMain"), each holding named
// values that are text or 32-bit whole numbers, and sub-keys. Key paths and value names are
// compared without letter case.
//
// It lives in "registry.ini" in the user's configuration folder (~/.config/virel/), one section per
// key, readable and writable by the owner only. Creating a key creates its parents, as the
// registry did; a key can be deleted only when it has no sub-keys.

#include <QString>
#include <QStringList>

class UserStore
{
public:
    enum class Kind {
        Missing, // no such key or value
        Text,
        Number,
        Other, // a value of a kind the program does not read (written by another tool)
    };
    struct Value {
        Kind kind = Kind::Missing;
        QString text;    // Kind::Text
        qint32 number = 0; // Kind::Number
    };

    // ~/.config/virel/registry.ini
    static QString DefaultPath();
    // Points the store at another file (tests use a temporary folder); "" goes back to the default.
    static void SetPath(const QString &filePath);
    static QString Path();

    static bool KeyExists(const QString &key);
    // Creates the key and its missing parents; true when the key exists afterwards.
    static bool CreateKey(const QString &key);
    // Names of the key's direct sub-keys, in the order they were made.
    static QStringList SubKeys(const QString &key);
    // Deletes a key that has no sub-keys, with its values; false when it is missing, has sub-keys
    // or the file cannot be written.
    static bool DeleteKey(const QString &key);

    static Value ReadValue(const QString &key, const QString &name);
    // Names of the key's values, in file order.
    static QStringList ValueNames(const QString &key);
    // Removes a value; true when it is gone afterwards (also when there was none).
    static bool DeleteValue(const QString &key, const QString &name);
    // Write a value, creating the key when needed; false when the file cannot be written.
    static bool WriteText(const QString &key, const QString &name, const QString &text);
    static bool WriteNumber(const QString &key, const QString &name, qint32 number);

private:
    static bool writeRaw(const QString &key, const QString &name, const QString &raw);
};
