/*
 * Takes the program from its folder to a usable state: settings file, connection settings, system
 * database, edition, then the late steps and the facts about the machine. InitSysInfo runs these
 * in a fixed order, because each stage reads globals the earlier ones set; RunInfo from the
 * settings file, for example, decides where the system database is looked for. Faults raised as
 * VbError are caught, and the program ends instead of going on half set up. On a first run
 * InitIniInfo does not return: it clears the stored settings, runs FirstRunSetup and ends the
 * program, so that the user starts it again.
 */
#include "core/sys_init.h"

#include "core/backup_restore.h"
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
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/sys/feedback.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTimer>

namespace mdlSystem {

// Milliseconds between FirstRunSetup and the message asking for a restart; 0 or less skips the
// wait.
int gFirstRunWaitMs = 1000;

namespace {
// Both steps stay null until SetLateInitSteps is called, and InitSysInfo passes over a null one.
InitStep gDefinitionCopy = nullptr;
InitStep gGridLayouts = nullptr;

const QString kSysInfo = QStringLiteral("SysInfo");
const QString kDBSet = QStringLiteral("DBSet");

QString iniText(const QString &section, const QString &key, const QString &dft)
{
    // Reads the shared settings file, so InitIniInfo must have pointed gIniFile() at it first.
    return gIniFile().ReadStringEx(section, key, dft).toString().trimmed();
}

int iniWhole(const QString &section, const QString &key, const QString &dft)
{
    return int(vb::Val(iniText(section, key, dft)));
}

// Why "SysInfo.ini" cannot be a settings file ("" when it reads as one): binary data, text that is
// not UTF-8, or a line that is neither a section, a key, a comment nor blank.
QString iniFault(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取：") + f.errorString();
    const QByteArray bytes = f.readAll();
    // Tested before decoding, because a zero byte is valid UTF-8 and the decoder would let it
    // through. Plain text saved as UTF-16 is caught here too.
    if (bytes.contains('\0'))
        return QStringLiteral("含有二进制数据");
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QStringLiteral("不是 UTF-8 文本");
    int number = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        ++number;
        // Trimming also removes the carriage return that Windows line ends leave after the split.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))
            || (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) || line.contains(QLatin1Char('=')))
            continue;
        return QStringLiteral("第%1行无法识别").arg(number);
    }
    return {};
}

// A start-up fault the user must mend: the message names the file, the error log keeps a line,
// and the program ends.
[[noreturn]] void startupFault(const QString &routine, const QString &file, const QString &message)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), routine, file, 0, message);
    ui::Tell(message, ui::vbExclamation);
    EndProgram(1);
}

void pause(int ms)
{
    if (ms <= 0)
        return;
    // A local event loop keeps windows painting and timers running during the wait, which a plain
    // sleep would not.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

void SetLateInitSteps(InitStep definitionCopy, InitStep gridLayouts)
{
    // Takes effect only if called before InitSysInfo reaches the late steps.
    gDefinitionCopy = definitionCopy;
    gGridLayouts = gridLayouts;
}

void InitSysInfo()
{
    // Settings, logs and the system database all live in the program folder.
    const QString home = App::Path();
    // Tested before anything is read or created, so the user hears of the folder itself and not of
    // some later write that failed.
    if (QFileInfo(home).isDir() && !QFileInfo(home).isWritable())
        startupFault(QStringLiteral("InitSysInfo"), home,
                     QStringLiteral("程序文件夹【") + QDir::toNativeSeparators(home)
                         + QStringLiteral("】不可写，程序无法保存设置和数据。请给当前用户该文件夹的写权限，或把程序放到可写的文件夹后再运行！"));
    // What the server or libpq said when a connection was found gone: the user is told in the
    // program's words, the log keeps theirs.
    DbTool::SetLostLog([](const DbTool &db, const QString &text) {
        mdlFile::WriteErrLog(QStringLiteral("DbTool"), QStringLiteral("ConnectionLost"), db.DatabaseName, VbErr::DbFailure, text);
    });
    try {
        // Set before InitIniInfo, which replaces them with the English words when the language
        // settings ask for it; set afterwards, they would undo that.
        gstrAuditCaption = QStringLiteral("审核");
        gstrUnAuditCaption = QStringLiteral("反审");
        const QString root = QStringLiteral("SOFTWARE\\QXSoft\\") + App::EXEName;
        // The settings store has to be in place before InitIniInfo, which clears it on a first
        // run, and before InitDbSys, which reads settings from it.
        mdlReg::InitRegPath(root, QStringLiteral("Postion"), QStringLiteral("Setting"));
        mdlReg::SetIniFile(QDir(App::Path()).filePath(QStringLiteral("Config.ini")));
        InitIniInfo();
        InitDBSetting();
        LoadSysSetting();
        InitDbSys();
        // Backups and restores killed mid-way leave hidden side files as big as a set.
        for (const QString &folder : QStringList{DataFolder(), gstrDftPathWork, gstrDftPathBackup})
            RemoveStaleSideFiles(folder);
        // Possible only now that InitDbSys has opened the database. A raw pointer is passed;
        // gDbSys stays the owner.
        mdlReg::SetPosDB(gDbSys.get());
        // Needs both gDbSys and glngSysVer, which InitDbSys has just set.
        mdlSoftParm::InitSoftParm();
        // The late steps come after the edition's row is loaded, so they can use the edition
        // globals.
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
        // Going on would fail later and blame another file.
        ui::Tell(QStringLiteral("程序启动失败：") + e.Text, ui::vbExclamation);
        EndProgram(1);
    }
}

void InitIniInfo()
{
    const QString path = QDir(App::Path()).filePath(QStringLiteral("SysInfo.ini"));
    try {
        // A missing file does not stop the start: after the message an empty one is made, and the
        // reads below fall back on their defaults. FirstRun then counts as 0, so this is not taken
        // for a first run.
        if (!QFileInfo::exists(path)) {
            ui::Tell(QStringLiteral("系统文件 ") + QStringLiteral("SysInfo.ini") + QStringLiteral(" 丢失,程序将不能正常运行!"),
                       ui::vbExclamation);
            // It comes to hold the scrambled server password: only its owner may read it.
            QFile f(path);
            // The error is caught at the end of this function, which runs FirstRunSetup and ends
            // the program; it does not reach InitSysInfo.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw VbError(75, QStringLiteral("Path/File access error"));
        }
        QFile f(path);
        // The program writes to this file later, FirstRun and RegTimes among others, so a
        // read-only copy is made writable first.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        // A damaged file would read as all defaults and send the start to the wrong folders.
        if (const QString fault = iniFault(path); !fault.isEmpty())
            startupFault(QStringLiteral("InitIniInfo"), path,
                         QStringLiteral("系统配置文件【") + QDir::toNativeSeparators(path) + QStringLiteral("】已损坏（")
                             + fault + QStringLiteral("），请从备份或安装包中恢复该文件后再运行！"));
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
        // The keys count from 1 and the array from 0: ExternExe1 goes to index 0, ExternExe5 to
        // index 4.
        for (int i = 0; i < 5; ++i)
            gstrExternExe[i] = iniText(kSysInfo, QStringLiteral("ExternExe%1").arg(i + 1), QString());
        // OpenDbLan opens the language file only when this is 1, so it must be read before
        // InitDbSys runs.
        gvarLanMul = vb::Val(iniText(kSysInfo, QStringLiteral("LanMul"), QStringLiteral("0")));
        gvarLanDebug = vb::Val(iniText(kSysInfo, QStringLiteral("LanDebug"), QStringLiteral("0")));
        gvarLanKind = vb::Val(iniText(kSysInfo, QStringLiteral("LanKind"), QStringLiteral("0")));
        // Both values are needed: LanKind 1 with LanMul 0 keeps the Chinese captions.
        if (gvarLanKind == 1 && gvarLanMul == 1) {
            gstrAuditCaption = QStringLiteral("Audit");
            gstrUnAuditCaption = QStringLiteral("UnAudit");
        }
        // An ordinary start leaves here; everything below belongs to the first run and ends the
        // program.
        if (glngFirstRun != 1)
            return;
        mdlReg::DelRegSetting();
        mdlReg::DelRegPostion();
        // Written before FirstRunSetup, which may end the program itself; otherwise the next start
        // would count as a first run again and clear the settings once more.
        gIniFile().WriteString(kSysInfo, QStringLiteral("FirstRun"), QStringLiteral("0"));
    } catch (const VbError &) {
        FirstRunSetup();
        EndProgram(1);
    }
    // Comes back only while fewer than two runs have been counted. From the second on it ends the
    // program itself, and the wait and the message below are not reached.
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
    // A text that is not a whole number, such as "sql", raises an error that InitSysInfo logs and
    // shows before ending the program.
    if (!ok)
        throw VbError(13, QStringLiteral("系统配置文件【SysInfo.ini】中 [DBSet] DBType 的值“%1”无效，应为 0 或 1").arg(type));
    glngDBType = t;
    gstrDBUser = iniText(kDBSet, QStringLiteral("DBUser"), QStringLiteral("sa"));
    gstrDBPwd = mdlString::DeCodePwd(iniText(kDBSet, QStringLiteral("DBPwd"), QString()));
    // The default follows the program's file name: a program called Shop gets Shop_mgr.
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
    // With 0 stored, times becomes 1 and the function returns to its caller. With 1 stored it
    // becomes 2, and the extra advice is shown and the program ends. The count is written before
    // that test, so it is kept either way.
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
