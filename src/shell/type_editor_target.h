#pragma once
// The type editor (dlgTypeSetEx).

class DbTool;

class TypeEditorTarget
{
public:
    virtual ~TypeEditorTarget() = default;
    // A TypeList row on `db` (nullptr for the account set) in display `mode`.
    virtual void Init(int typeID, DbTool *db, int mode) = 0;
    // The display mode.
    virtual void SetParm(int mode) = 0;
};
