#pragma once
// The system, language and template databases of the data folder, their versions and the
// system database's upgrades.

#include "core/globals.h"

#include <QString>

class DbTool;

extern int glngDBSysVer;
extern int glngSysVer;
extern int glngDBVer;

namespace mdlSystem {

// The base folder of "Data" by the data-folder rule: the parent of the program folder when
// "RunInfo" is 1, otherwise the program folder.
QString DataBaseFolder();
// The folder "Data" itself.
QString DataFolder();

void InitDbSys();
bool OpenDbSys();
bool OpenDbLan();
bool OpenDbTemp();

int GetDBVer(DbTool &db);
int GetDBSysVer(DbTool &db);
int GetSysVer(DbTool &db);

void CreateGroupView(DbTool &db, const QString &groupTable, const QString &table, const QString &viewName,
                     const QString &groupField);

} // namespace mdlSystem
