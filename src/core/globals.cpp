/*
 * Defines the variables that the whole program shares and gives them their start values, along
 * with the program folder lookup and the one settings-file instance. Apart from the program's
 * identity and a few defaults, texts start empty and numbers at 0, so code that runs before the
 * loading steps sees those values. Nothing here locks, so threads that share these variables must
 * coordinate themselves.
 */
#include "core/globals.h"

#include "platform/db/dbtool.h"
#include "platform/sys/ordered_dict.h"

#include <QCoreApplication>
#include <QDir>

namespace App {
// The environment is read on every call and comes first. The fallback asks QCoreApplication, so it
// needs the application object to exist.
QString Path()
{
    const QString home = qEnvironmentVariable("VIREL_HOME");
    // Cleaning removes a trailing "/", so callers can append one themselves.
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}
} // namespace App

// Built during static initialization, whose order across source files is not fixed; another file's
// static initializer must not read these texts.
QString gstrAppTitle = QStringLiteral("Virel进销存管理");
QString gstrCorpName = QStringLiteral("Virel软件");
QString gstrSoftCaption = QStringLiteral("进销存管理");
int glngSoftID = 14;

// All null until a connection is assigned, so check before use. The full DbTool type is included
// because destroying these pointers needs it. At exit they are destroyed in reverse order, gDbData
// first.
std::unique_ptr<DbTool> gDbSys, gDbLan, gDbTemp, gDbMng, gDbData;

QString gstrTelePhone, gstrMobile, gstrQQ, gstrEmail, gstrURL, gstrURLAdv;
// The first two start at 1, so they count as on until something assigns them.
int glngRunInfo = 1, glngShowDebug = 1, glngFirstRun = 0, glngHTProjName = 0, glngAnitCodeMode = 0;
std::array<QString, 5> gstrExternExe;
double gvarLanMul = 0, gvarLanDebug = 0, gvarLanKind = 0;
QString gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBProj, gstrDBName;
int glngDBType = 0;

QString gstrAuditCaption, gstrUnAuditCaption;
QString gstrLocalIP, gstrComputerName, gstrWinUserName, gstrStartTime;

// Program settings: 0 or empty until the first load.
int glngRemindMinutes = 0, glngShowRemind = 0, glngShowRemindMinutesFlag = 0, glngShowSysIcon = 0;
int glngKeyDownAppend = 0, glngKeyEnter = 0, glngSkinType = 0, glngSkinFile = 0;
QString gstrSkinColor, gstrSkinFontSize, gstrSysFontSize;
int glngSkinSaveToolBar = 0, glngVisualTheme = 0, glngShowIconSize = 0;
// The file dialogs keep pointers to some of these, so a reload that assigns new texts takes effect
// at the next dialog.
QString gstrDftPathWork, gstrDftPathPhoto, gstrDftPathMtl, gstrDftPathOutput, gstrDftPathBackup;
QString gstrDftPathLog, gstrDftPathRpt;
int glngShowHideRpt = 0, glngPrintByType = 0, glngPrintAfter = 0;
QString gstrPrinterDftNamePre, gstrPrinterDftNameAfter;
int glngAutoLog = 0;
QString gstrDftCK, gstrCurDept;
int glngAutoCKTip = 0, glngAutoCalcCMtlAmount = 0, glngDftPriceType = 0, glngUseFZUnit = 0, glngImgBrowMode = 0;

// Account-set parameters: 0 or empty until the first load.
vb::OrderedDict<QString> gdicParmSet(Qt::CaseSensitive);
double gdblCess = 0;
// A bill's maker may audit it until the set's options say otherwise, as a new set has it.
int glngNeedAudit = 0, glngAuditSame = 0, glngAllowSameMakeOrder = 1, glngOnlySeeMe = 0, glngYYCheck = 0;
int glngDelState = 0, glngPrintOne = 0, glngPrintFlagAuth = 0, glngUseSysUGruopDept = 0, glngUseDftDept = 0;
int glngOnlySeeDept = 0, glngOnlyOperMe = 0, glngPrintExec = 0, glngAllowZeroKC = 0, glngAllowFKCJZ = 0;
int glngTHAutoCalcDD = 0, glngGoodsPriceCalcType = 0, glngAutoBuildLLD = 0, glngAmountLen = 0, glngMoneyLen = 0;
int glngZDDays = 0, glngWHDays = 0, glngUseZRDaysLY = 0, glngUseZRDaysWH = 0, glngImgSaveMode = 0, glngImgPath = 0;
int glngSoftVerDB = 0, glngFileSaveToDB = 0, glngUsePermGroup = 0;
QString gstrBarCodeMode, gstrServerFTP, gstrServerHTTP, gstrFtpUser, gstrFtpPwd, gstrServerSharePath;
QString gstrSoftVerPath, gstrSoftVerUser, gstrSoftVerPwd, gstrUseServerShare;

int glngUserID = 0;
QString gstrDeptCode;
int glngCWYear = 0, glngCWMonth = 0;

QString gstrUserName;
int glngSubVer = 0;
QString gstrDBChineseName;

// ---- settings store (mdlReg) ----
#include "platform/sys/ini_file.h"

// "SysInfo.ini" is pointed at by the start-up; until then the instance names no file.
clsIniFile &gIniFile()
{
    // Created at the first call and the same object from then on, so a file name set once holds
    // for every caller. Being local, it is also ready for calls made during static initialization.
    static clsIniFile file;
    return file;
}
