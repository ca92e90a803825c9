#pragma once
// The backup and restore window (dlgBackRestore).

class DbTool;

class BackupTarget
{
public:
    virtual ~BackupTarget() = default;
    // The database and the operation: 0 backup, 1 restore.
    virtual void Init(DbTool *db, int operation) = 0;
};
