#pragma once
// The edition: the number an installation runs as ("SoftID" of "SysInfo.ini", 14 when absent),
// set first thing with the fixed defaults, and the edition's SoftParm row of the system database.

#include <QList>
#include <QString>

class DbTool;
class QTabWidget;

extern int glngSoftFlag;
extern int glngSoftFlagEx;
extern QString gstrSoftName;
extern QString gstrTableGroup, gstrStrIndex, gstrRoleStrIndex, gstrStrGridListIndex, gstrRptStrIndex;
extern QString gstrDftDBMtlFile, gstrTableColor, gstrDftCfgFile, gstrDBIDIndex, gstrCheckList;
// The workbench pages of the edition, comma-separated page numbers; "" for the designed pages.
extern QString gstrStrPageIndex;
extern int glngColorObjID;

namespace mdlSoftParm {

constexpr int kDefaultSoftID = 14;

// One edition the system database has a row for.
struct Edition {
    int SoftID = 0;
    QString Caption;
};

// Sets the fixed edition globals and the title, and takes the edition number from "SoftID" in
// section "SysInfo" of "SysInfo.ini" in the program folder (14 when the key or file is absent).
void InitSoftDefault();
// Loads the edition's row and titles the program with its caption. An edition chosen in
// "SysInfo.ini" that is not a number with a row ends the program with a message naming the value
// and the file; a missing database, failed query or missing default row end it (EndProgram) after
// one error-log line.
void InitSoftParm();
// The workbench's page strip re-asserts the edition when it loads: the one read at start-up stays.
void SetDocSoftID(QTabWidget *pageStrip);

// The editions of `db`'s SoftParm (rows with grid kinds, unlike the list-window rows), by number.
QList<Edition> Editions(DbTool &db);
// The edition "SysInfo.ini" in the program folder asks for; 14 when it names none.
int StoredSoftID();
// Full path of the file the edition is chosen in.
QString SoftIDFile();

} // namespace mdlSoftParm
