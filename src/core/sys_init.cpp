#include "core/sys_init.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/machine_info.h"
#include "core/mdl_reg.h"
#include "core/program_end.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "core/sys_settings.h"
#include "core/text_utils.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/sys/feedback.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace mdlSystem {

int gFirstRunWaitMs = 1000;

namespace {
InitStep gDefinitionCopy = nullptr;
InitStep gGridLayouts = nullptr;

const QString kSysInfo = QStringLiteral("SysInfo");
const QString kDBSet = QStringLiteral("DBSet");

QString iniText(const QString &section, const QString &key, const QString &dft)
{
    return gIniFile().ReadStringEx(section, key, dft).toString().trimmed();
}

int iniWhole(const QString &section, const QString &key, const QString &dft)
{
    return int(vb::Val(iniText(section, key, dft)));
}

void pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

void SetLateInitSteps(InitStep definitionCopy, InitStep gridLayouts)
{
    gDefinitionCopy = definitionCopy;
    gGridLayouts = gridLayouts;
}

void InitSysInfo()
{
    try {
        gstrAuditCaption = QStringLiteral("审核");
        gstrUnAuditCaption = QStringLiteral("反审");
        const QString root = QStringLiteral("SOFTWARE\\QXSoft\\") + App::EXEName;
        mdlReg::InitRegPath(root, QStringLiteral("Postion"), QStringLiteral("Setting"));
        mdlReg::SetIniFile(QDir(App::Path()).filePath(QStringLiteral("Config.ini")));
        InitIniInfo();
        InitDBSetting();
        LoadSysSetting();
        InitDbSys();
        mdlReg::SetPosDB(gDbSys.get());
        mdlSoftParm::InitSoftParm();
        if (gDefinitionCopy)
            gDefinitionCopy();
        if (gGridLayouts)
            gGridLayouts();
        gstrLocalIP = mdlMachine::GetLocalIP(QString());
        gstrComputerName = mdlMachine::GetPCName();
        gstrWinUserName = mdlMachine::GetWinUserName();
        gstrStartTime = vb::DateTimeText(vb::Clock::Now());
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("InitSysInfo"), QString(), e.Number, e.Text);
    }
}

void InitIniInfo()
{
    const QString path = QDir(App::Path()).filePath(QStringLiteral("SysInfo.ini"));
    try {
        if (!QFileInfo::exists(path)) {
            ui::Tell(QStringLiteral("系统文件 ") + QStringLiteral("SysInfo.ini") + QStringLiteral(" 丢失,程序将不能正常运行!"),
                       ui::vbExclamation);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw VbError(75, QStringLiteral("Path/File access error"));
        }
        QFile f(path);
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        gIniFile().SpecifyIni(path, true);

        gstrTelePhone = iniText(kSysInfo, QStringLiteral("TelePhone"), QStringLiteral("400-800-8080"));
        gstrMobile = iniText(kSysInfo, QStringLiteral("Mobile"), QStringLiteral("13800000000"));
        gstrQQ = iniText(kSysInfo, QStringLiteral("QQ"), QStringLiteral("80080080"));
        gstrEmail = QStringLiteral("mailto:") + iniText(kSysInfo, QStringLiteral("Email"), QStringLiteral("support@virel.example"));
        // No web page opens by itself unless an address is configured.
        gstrURL = iniText(kSysInfo, QStringLiteral("URL"), QString());
        gstrURLAdv = iniText(kSysInfo, QStringLiteral("URLAdv"), QStringLiteral("https://www.virel.example/news"));
        glngRunInfo = iniWhole(kSysInfo, QStringLiteral("RunInfo"), QStringLiteral("1"));
        glngShowDebug = iniWhole(kSysInfo, QStringLiteral("ShowDebug"), QStringLiteral("1"));
        glngFirstRun = iniWhole(kSysInfo, QStringLiteral("FirstRun"), QStringLiteral("0"));
        glngHTProjName = iniWhole(kSysInfo, QStringLiteral("HTProjName"), QStringLiteral("0"));
        glngAnitCodeMode = iniWhole(kSysInfo, QStringLiteral("AnitCodeMode"), QStringLiteral("0"));
        for (int i = 0; i < 5; ++i)
            gstrExternExe[i] = iniText(kSysInfo, QStringLiteral("ExternExe%1").arg(i + 1), QString());
        gvarLanMul = vb::Val(iniText(kSysInfo, QStringLiteral("LanMul"), QStringLiteral("0")));
        gvarLanDebug = vb::Val(iniText(kSysInfo, QStringLiteral("LanDebug"), QStringLiteral("0")));
        gvarLanKind = vb::Val(iniText(kSysInfo, QStringLiteral("LanKind"), QStringLiteral("0")));
        if (gvarLanKind == 1 && gvarLanMul == 1) {
            gstrAuditCaption = QStringLiteral("Audit");
            gstrUnAuditCaption = QStringLiteral("UnAudit");
        }
        if (glngFirstRun != 1)
            return;
        mdlReg::DelRegSetting();
        mdlReg::DelRegPostion();
        gIniFile().WriteString(kSysInfo, QStringLiteral("FirstRun"), QStringLiteral("0"));
    } catch (const VbError &) {
        FirstRunSetup();
        EndProgram(1);
    }
    FirstRunSetup();
    pause(gFirstRunWaitMs);
    ui::Tell(QStringLiteral("系统检测到您这是第一次运行系统，将做一些初始化的操作，请稍后重新启动程序！"), ui::vbInformation);
    EndProgram(0);
}

void InitDBSetting()
{
    gstrDBSource = iniText(kDBSet, QStringLiteral("DBSource"), QStringLiteral("127.0.0.1"));
    const QString type = iniText(kDBSet, QStringLiteral("DBType"), QStringLiteral("0"));
    bool ok = false;
    const int t = type.toInt(&ok);
    if (!ok)
        throw VbError(13, QStringLiteral("类型不匹配"));
    glngDBType = t;
    gstrDBUser = iniText(kDBSet, QStringLiteral("DBUser"), QStringLiteral("sa"));
    gstrDBPwd = mdlString::DeCodePwd(iniText(kDBSet, QStringLiteral("DBPwd"), QString()));
    gstrDBProj = iniText(kDBSet, QStringLiteral("DBProj"), App::EXEName + QStringLiteral("_mgr"));
}

void FirstRunSetup()
{
    const QString dir = App::Path();
    ui::Tell(QStringLiteral("系统正在初始化配置控件，请在配置完后再重新启动程序，在第一次运行程序时会出现该提示，以后将不会出现！\r"
                              " 如果反复出现该提示，建议您仔细阅读查看一下 说明.txt，Windows Vista Win7及以上系统需要设置相应的权限才能安装！ \r"
                              " 对于Windows XP(SP2)补丁及以下系统，可能会提示某些控件版本过旧，这个时候需暂时关闭杀毒软件再点击【强制绿化.bat】如果是64位操作系统点击【强制绿化-64.bat】操作。\r"
                              " 本软件已通过常用杀毒软件的检测，请放心使用。\r"
                              " 请确认是否关闭了杀毒软件，确认关闭后再单击确定即可正确修复绿化，确保我们的软件能用之后，请立即重新开启相关杀毒软件！"),
               ui::vbInformation);
    ui::Say().Launch(dir);
    ui::Say().Launch(QDir(dir).filePath(QStringLiteral("说明.txt")));
    ui::Say().Start(QDir(dir).filePath(QStringLiteral("绿化.bat")), {}, {});
    ui::Say().Start(QDir(dir).filePath(mdlSystem::IsWow64() ? QStringLiteral("强制绿化-64位.bat")
                                                               : QStringLiteral("强制绿化.bat")),
                    {}, {});
    const int times = gIniFile().ReadInt(kSysInfo, QStringLiteral("RegTimes")) + 1;
    gIniFile().WriteString(kSysInfo, QStringLiteral("RegTimes"), QString::number(times));
    if (times < 2)
        return;
    ui::Tell(QStringLiteral("系统检测到您的操作系统是[") + mdlSystem::GetWinVersionName()
                   + QStringLiteral("],如果反复出现该提示，对于Win7用户请在【控制面板】-【用户账户和家庭安全】-【用户帐户】-\r"
                                    "【更改用户账户控制设置】，进入后将滑块下移到底，然后重新启动计算机之后再运行软件！"),
               ui::vbOKOnly);
    EndProgram(0);
}

} // namespace mdlSystem
