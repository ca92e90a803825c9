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
};
