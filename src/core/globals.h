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

// ---- program settings (mdlSystem.LoadSysSetting) ----
extern int glngRemindMinutes, glngShowRemind, glngShowRemindMinutesFlag, glngShowSysIcon;
extern int glngKeyDownAppend, glngKeyEnter, glngSkinType, glngSkinFile;
extern QString gstrSkinColor, gstrSkinFontSize, gstrSysFontSize;
extern int glngSkinSaveToolBar, glngVisualTheme, glngShowIconSize;
extern QString gstrDftPathWork, gstrDftPathPhoto, gstrDftPathMtl, gstrDftPathOutput, gstrDftPathBackup;
extern QString gstrDftPathLog, gstrDftPathRpt;
extern int glngShowHideRpt, glngPrintByType, glngPrintAfter;
extern QString gstrPrinterDftNamePre, gstrPrinterDftNameAfter;
extern int glngAutoLog;
extern QString gstrDftCK, gstrCurDept;
extern int glngAutoCKTip, glngAutoCalcCMtlAmount, glngDftPriceType, glngUseFZUnit, glngImgBrowMode;

// ---- account-set parameters (mdlSystem.LoadSysParms) ----
namespace vb { template<class T> class OrderedDict; }
// Code → value text of every loaded Pub_ParmSet row; codes compared exactly.
extern vb::OrderedDict<QString> gdicParmSet;
extern double gdblCess;
extern int glngNeedAudit, glngAuditSame, glngAllowSameMakeOrder, glngOnlySeeMe, glngYYCheck, glngDelState;
extern int glngPrintOne, glngPrintFlagAuth, glngUseSysUGruopDept, glngUseDftDept, glngOnlySeeDept;
extern int glngOnlyOperMe, glngPrintExec, glngAllowZeroKC, glngAllowFKCJZ, glngTHAutoCalcDD;
extern int glngGoodsPriceCalcType, glngAutoBuildLLD, glngAmountLen, glngMoneyLen;
extern int glngZDDays, glngWHDays, glngUseZRDaysLY, glngUseZRDaysWH, glngImgSaveMode, glngImgPath;
extern int glngSoftVerDB, glngFileSaveToDB, glngUsePermGroup;
extern QString gstrBarCodeMode, gstrServerFTP, gstrServerHTTP, gstrFtpUser, gstrFtpPwd, gstrServerSharePath;
extern QString gstrSoftVerPath, gstrSoftVerUser, gstrSoftVerPwd, gstrUseServerShare;

// ---- new IDs and work tables (mdlIndex, mdlSystem.GetUserTmpTable) ----
extern int glngUserID;              // the signed-in user's ID (set by the login)
extern QString gstrDeptCode;          // department token of bill-number prefixes; nothing assigns it yet
extern int glngCWYear, glngCWMonth; // the accounting year and month; 0 until set

// ---- user and account set of the run (frmMain: login, opening an account set) ----
extern QString gstrUserName; // the signed-in user; "" until the first login
extern int glngSubVer;       // sub-version of the open account set; 0 before one is open
extern QString gstrDBChineseName; // display name of the open account set (the main window's caption)
