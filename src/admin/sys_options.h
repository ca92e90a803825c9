#pragma once
// Storing what the system settings window holds: program settings in the settings store, the
// version in "SysInfo.ini" and the account-set parameters in Pub_ParmSet, all in one go, after
// which the shared globals are read again so every window sees the new values at once.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace SysOptions {

// The account-set parameters the window writes, in the order it writes them.
const QStringList &ParmCodes();

// What a number box stores: the number its text begins with, as text; "0" for an empty or
// non-numeric text.
QString NumberText(const QString &typed);

struct Values {
    // Settings-store keys with their values, in the order they are written.
    QList<QPair<QString, QVariant>> Settings;
    // 0 file account sets, 1 server account sets: "DBType" of section "DBSet".
    int DBType = 0;
    // The edition of the next start: "SoftID" of section "SysInfo", written when it changes; 0
    // leaves it alone.
    int SoftID = 0;
    // Pub_ParmSet codes with their value texts, in the order they are written.
    QList<QPair<QString, QString>> Parms;
};

// Writes the settings, the version and the parameters (one transaction on the open account set)
// and reloads the program settings, the connection settings and the parameters. "" when all was
// stored, otherwise what failed (the parameters then keep their stored values).
QString Save(const Values &values);

} // namespace SysOptions
