#pragma once
// Compacts a database file in place (SQLite VACUUM), reporting its real result.

#include <QString>

class DbCompactor
{
public:
    int DBType = 0;
    QString Source;
    QString Password;

    bool CompactDB(const QString &path, bool inPlace = true);
    QString LastError() const { return mLastError; }

private:
    QString mLastError;
};
