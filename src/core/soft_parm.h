#pragma once
// The edition: fixed defaults set first thing, and the edition's SoftParm row of the system database.

#include <QString>

class QTabWidget;

extern int glngSoftFlag;
extern int glngSoftFlagEx;
extern QString gstrSoftName;
extern QString gstrTableGroup, gstrStrIndex, gstrRoleStrIndex, gstrStrGridListIndex, gstrRptStrIndex;
extern QString gstrDftDBMtlFile, gstrTableColor, gstrDftCfgFile, gstrDBIDIndex, gstrCheckList;
extern int glngColorObjID;

namespace mdlSoftParm {
void InitSoftDefault();
// Loads the edition's row; a missing database, failed query or missing row ends the program
// (EndProgram) after one error-log line.
void InitSoftParm();
// The workbench's page strip re-asserts the edition when it loads.
void SetDocSoftID(QTabWidget *pageStrip);
} // namespace mdlSoftParm
