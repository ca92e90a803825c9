#pragma once
// Reads Access database files (.mdb, .accdb) through mdbtools, read-only: the names of the
// ordinary tables (no system or linked tables) and a table's rows as texts.

#include <QString>
#include <QStringList>
#include <functional>

namespace Office {

class MdbReader
{
public:
    MdbReader() = default;
    ~MdbReader();
    MdbReader(const MdbReader &) = delete;
    MdbReader &operator=(const MdbReader &) = delete;

    // False with errorString() for a missing file or one that is not an Access database.
    bool open(const QString &path);
    QString errorString() const { return mError; }
    QStringList tableNames() const { return mTables; }
    // The table's column names, then each row's values as texts ("" for Null); a handler
    // returning false stops early (not an error).
    using RowHandler = std::function<bool(const QStringList &values)>;
    bool readTable(const QString &name, QStringList *columns, const RowHandler &onRow);

private:
    void close();
    void *mHandle = nullptr;
    QString mError;
    QStringList mTables;
};

} // namespace Office
