#pragma once
// The rights window (dlgPerm) as another window opens it on the groups of its own table.

#include <QString>

class PermTarget
{
public:
    virtual ~PermTarget() = default;
    // The rights of the groups of `groupTable` (the goods window's "Pub_CJGroup", ...).
    virtual void SetGroupSet(const QString &groupTable) = 0;
};
