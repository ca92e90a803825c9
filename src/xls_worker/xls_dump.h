#pragma once
// The reading side of the .xls worker: runs inside its own process, so a damaged file that
// crashes the decoding library takes down only that process, never the program or its open
// database.
//
// What it writes to `out` is a QDataStream (Qt 6.0 format): for the sheet names one QStringList;
// for a sheet a sequence of (qint32 row, QVariantList values), ended by row 0.

#include <QString>

class QIODevice;

namespace XlsDump {

enum Result {
    Ok = 0,
    Usage = 1,
    Corrupt = 3,
    Password = 4,
    NoSheet = 5,
};

Result WriteSheetNames(const QString &path, QIODevice &out);
Result WriteSheet(const QString &path, int index, QIODevice &out);

} // namespace XlsDump
