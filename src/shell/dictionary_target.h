#pragma once
// The dictionary editor (dlgTypeSet).

#include <QString>

class DbTool;

class DictionaryTarget
{
public:
    virtual ~DictionaryTarget() = default;
    // A dictionary key (a code followed by "K", "Bank", or "" for all), the database, the detail
    // table ("Pub_TypeDetail" or "GZ_GZSZ") and whether its navigation shows.
    virtual void Init(const QString &key, DbTool *db, const QString &detailTable, bool showNav) = 0;
    // The items of a TypeList row of the system database beside the tree of its groups (28: the
    // print templates of the reports); `nodeKey` is the group to open on (its ID and "K") or "".
    virtual void InitEx(int typeID, const QString &nodeKey) = 0;
};
