#pragma once
// The run-wide state of the application core. Each block belongs to the module named above it;
// modules add their globals to their own block.

#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class DbTool;
class clsIniFile;

// ---- program identity (mdlMain, mdlSoftParm) ----
namespace App {
// The executable's name; settings key paths, the default account file and the server manager
// database are built from it.
inline const QString EXEName = QStringLiteral("virel");
inline constexpr int Major = 3;
inline constexpr int Minor = 5;
inline constexpr int Revision = 8;
// The program folder: VIREL_HOME when set, otherwise the executable's folder.
QString Path();
} // namespace App

// ---- edition (mdlSoftParm) ----
extern QString gstrAppTitle;    // "Virel进销存管理": every message box carries it
extern QString gstrCorpName;    // "Virel软件"
extern QString gstrSoftCaption; // "进销存管理"
extern int glngSoftID;          // the edition number, 14

// ---- connections (mdlSystem) ----
extern std::unique_ptr<DbTool> gDbSys;  // system database, open for the whole run
extern std::unique_ptr<DbTool> gDbLan;  // language database, when "LanMul" is 1
extern std::unique_ptr<DbTool> gDbTemp; // account-set template, opened on demand
extern std::unique_ptr<DbTool> gDbMng;  // account-set manager
extern std::unique_ptr<DbTool> gDbData; // the open account set

// ---- "SysInfo.ini" (mdlSystem.InitIniInfo / InitDBSetting) ----
extern clsIniFile &gIniFile();
extern QString gstrTelePhone, gstrMobile, gstrQQ, gstrEmail, gstrURL, gstrURLAdv;
extern int glngRunInfo, glngShowDebug, glngFirstRun, glngHTProjName, glngAnitCodeMode;
extern std::array<QString, 5> gstrExternExe;
extern double gvarLanMul, gvarLanDebug, gvarLanKind;
extern QString gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBProj, gstrDBName;
extern int glngDBType;

// ---- run (mdlSystem.InitSysInfo) ----
extern QString gstrAuditCaption, gstrUnAuditCaption;
extern QString gstrLocalIP, gstrComputerName, gstrWinUserName, gstrStartTime;
