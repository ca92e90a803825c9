#pragma once
// The data clearing window (dlgDBClear).

class DbTool;
class QObject;

class DbClearTarget
{
public:
    virtual ~DbClearTarget() = default;
    // The database to clear; `object` nullptr.
    virtual void Init(DbTool *db, QObject *object) = 0;
};
