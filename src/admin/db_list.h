#pragma once
// One database of a list of databases: its identifier, name, year, region and province, the
// path of its file database with a connection to that file made on first use, its profession,
// two default rates and the name of its configuration file. A plain holder: it reads and writes
// no file itself.

#include <QString>
#include <memory>

class DbTool;

class clsDbList
{
public:
    clsDbList();
    ~clsDbList();
    clsDbList(const clsDbList &) = delete;
    clsDbList &operator=(const clsDbList &) = delete;

    int ID = 0;
    QString name;
    QString Year;
    int RgnID = 0;
    QString Province;
    QString Connect; // path of the entry's file database
    QString PriceUse;
    int ProfID = 0;
    QString ProfCode;
    QString ProfName;
    QString DftRateDe;
    QString DftRateQd;
    int QdkID = 0;

    // The entry's connection: made on the first read (a file database at Connect, no password)
    // and opened once, whether or not that succeeds; later reads return the same connection.
    ::DbTool *DbTool();
    // Replaces the held connection.
    void SetDbTool(std::unique_ptr<::DbTool> db);

    // Province, "/", the base name of `name` (without folder and last extension), ".cfg".
    QString FileName() const;

private:
    std::unique_ptr<::DbTool> mDb;
};
