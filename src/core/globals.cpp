#include "core/globals.h"

#include "platform/db/dbtool.h"

#include <QCoreApplication>
#include <QDir>

namespace App {
QString Path()
{
    const QString home = qEnvironmentVariable("VIREL_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}
} // namespace App

QString gstrAppTitle = QStringLiteral("Virel进销存管理");
QString gstrCorpName = QStringLiteral("Virel软件");
QString gstrSoftCaption = QStringLiteral("进销存管理");
int glngSoftID = 14;

std::unique_ptr<DbTool> gDbSys, gDbLan, gDbTemp, gDbMng, gDbData;

QString gstrTelePhone, gstrMobile, gstrQQ, gstrEmail, gstrURL, gstrURLAdv;
int glngRunInfo = 1, glngShowDebug = 1, glngFirstRun = 0, glngHTProjName = 0, glngAnitCodeMode = 0;
std::array<QString, 5> gstrExternExe;
double gvarLanMul = 0, gvarLanDebug = 0, gvarLanKind = 0;
QString gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBProj, gstrDBName;
int glngDBType = 0;

QString gstrAuditCaption, gstrUnAuditCaption;
QString gstrLocalIP, gstrComputerName, gstrWinUserName, gstrStartTime;
