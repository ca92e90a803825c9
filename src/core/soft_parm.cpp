/*
 * Settles which edition the installation runs as and fills the edition globals in two stages.
 * InitSoftDefault takes the number from the settings file and sets fixed names without needing a
 * database; InitSoftParm later lays the matching SoftParm row over them. The stored text is kept
 * between the two stages, because it tells an edition the file asked for from the default one, and
 * so decides who is told when no row matches. InitSoftDefault therefore has to run first, and
 * InitDbSys must have opened gDbSys and read glngSysVer before InitSoftParm.
 */
#include "core/soft_parm.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/sys/feedback.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"

#include <QDir>

int glngSoftFlag = 1;
int glngSoftFlagEx = 0;
QString gstrSoftName;
QString gstrTableGroup, gstrStrIndex, gstrRoleStrIndex, gstrStrGridListIndex, gstrRptStrIndex;
QString gstrDftDBMtlFile, gstrTableColor, gstrDftCfgFile, gstrDBIDIndex, gstrCheckList;
QString gstrStrPageIndex;
int glngColorObjID = 0;

namespace mdlSoftParm {

namespace {
const QString kBrand = QStringLiteral("Virel");
const QString kSysInfo = QStringLiteral("SysInfo");
const QString kSoftID = QStringLiteral("SoftID");

// The value of "SoftID" as the file holds it, "" when the key or the file is absent.
QString gChosenSoftID;

QString storedText()
{
    // Uses an ini object of its own, so it works before InitIniInfo has pointed the shared
    // gIniFile() at the file. Trimming makes a value of blanks count as absent.
    clsIniFile ini;
    ini.SpecifyIni(SoftIDFile());
    return ini.ReadStringEx(kSysInfo, kSoftID, QString()).toString().trimmed();
}

// A positive whole number, or 0.
int editionNumber(const QString &text)
{
    // "14" gives 14, while "0", "-3", "14a" and a number too large for int all give 0. So 0 stands
    // for a text that is there but unusable.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The chosen edition cannot run: the administrator must mend the file, so he is told which value
// and which file, and the log keeps the same line.
[[noreturn]] void unknownEdition(const QString &value)
{
    const QString file = QDir::toNativeSeparators(SoftIDFile());
    const QString message = QStringLiteral("系统配置文件【") + file + QStringLiteral("】中 [SysInfo] SoftID 的值“") + value
                            + QStringLiteral("”不是本程序的软件版本，程序无法启动。请改正或删除该项后再运行！");
    mdlFile::WriteErrLog(QStringLiteral("mdlSoftPram"), QStringLiteral("InitSoftParm"), file, 0, message);
    ui::Tell(message, ui::vbExclamation);
    EndProgram(1);
}

[[noreturn]] void fail(const QString &text)
{
    // Unlike unknownEdition, this writes the log line only and shows the user no message.
    mdlFile::WriteErrLog(QStringLiteral("mdlSoftPram"), QStringLiteral("InitSoftParm"), QString(), 0, text);
    EndProgram(1);
}

// A column the table lacks leaves the global as it was; a null column gives "" or 0.
void readText(const Recordset &rs, const char *column, QString &target)
{
    if (rs.HasField(QLatin1String(column)))
        target = rs.Text(QLatin1String(column));
}
} // namespace

QString SoftIDFile()
{
    return QDir(App::Path()).filePath(QStringLiteral("SysInfo.ini"));
}

int StoredSoftID()
{
    const QString text = storedText();
    // An unusable text gives 0 and not the default, so a caller can tell a wrong entry from a
    // missing one.
    return text.isEmpty() ? kDefaultSoftID : editionNumber(text);
}

QList<Edition> Editions(DbTool &db)
{
    QList<Edition> editions;
    // Rows whose StrGridListIndex is null drop out too, since null <> '' is not true in SQL.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT SoftID, Caption FROM SoftParm WHERE StrGridListIndex <> '' "
                                                    "ORDER BY SoftID"));
    // A failed query gives the same empty list as a table without matching rows.
    if (!rs)
        return editions;
    for (; !rs->IsEOF(); rs->MoveNext())
        editions.append({int(rs->Number(QStringLiteral("SoftID"))), rs->Text(QStringLiteral("Caption"))});
    return editions;
}

void InitSoftDefault()
{
    gChosenSoftID = storedText();
    // With the text "abc" the number becomes 0 here without any message; InitSoftParm reports it
    // later.
    glngSoftID = gChosenSoftID.isEmpty() ? kDefaultSoftID : editionNumber(gChosenSoftID);
    glngSoftFlag = 1;
    glngSoftFlagEx = 0;
    gstrSoftName = kBrand + QStringLiteral("软件");
    gstrCorpName = kBrand + QStringLiteral("软件");
    gstrSoftCaption = QStringLiteral("进销存管理");
    gstrAppTitle = kBrand + gstrSoftCaption;
    ui::Say().SetTitle(gstrAppTitle);
}

void InitSoftParm()
{
    // Has to come before the test for 0 below: an unusable text also gives 0, and the start would
    // go on silently with the fixed defaults.
    if (!gChosenSoftID.isEmpty() && editionNumber(gChosenSoftID) == 0)
        unknownEdition(gChosenSoftID);
    if (glngSoftID == 0)
        return;
    if (!gDbSys)
        fail(QStringLiteral("gDbSys 错误数据库访问出错！") + QString::number(glngSoftID));
    auto rs = gDbSys->OpenRecordset(QStringLiteral("select * From SoftParm where SoftID=?"), {glngSoftID});
    if (!rs)
        fail(QStringLiteral("rs 为空 数据库访问出错！") + QString::number(glngSoftID) + gDbSys->LastError());
    // If the file asks for 99 and there is no such row, the user is told the value and the file.
    // If the file names no edition and the default row is missing, only the log gets a line.
    if (rs->RecordCount() == 0) {
        if (!gChosenSoftID.isEmpty())
            unknownEdition(gChosenSoftID);
        fail(QStringLiteral("无法读取软件配置信息"));
    }
    // Read into a local first, so that a missing, null or blank caption leaves the fixed title in
    // place.
    QString caption;
    readText(*rs, "Caption", caption);
    if (!caption.trimmed().isEmpty()) {
        gstrSoftCaption = caption.trimmed();
        gstrAppTitle = kBrand + gstrSoftCaption;
        ui::Say().SetTitle(gstrAppTitle);
    }
    readText(*rs, "TableGroup", gstrTableGroup);
    readText(*rs, "StrIndex", gstrStrIndex);
    readText(*rs, "RoleStrIndex", gstrRoleStrIndex);
    readText(*rs, "StrGridListIndex", gstrStrGridListIndex);
    readText(*rs, "RptStrIndex", gstrRptStrIndex);
    readText(*rs, "DftDBMtlFile", gstrDftDBMtlFile);
    readText(*rs, "TableColor", gstrTableColor);
    readText(*rs, "DftCfgFile", gstrDftCfgFile);
    readText(*rs, "StrPageIndex", gstrStrPageIndex);
    if (rs->HasField(QStringLiteral("ColorObjID")))
        glngColorObjID = int(vb::Val(rs->Text(QStringLiteral("ColorObjID"))));
    // Below system version 3 the last two globals keep the values they had, and their columns are
    // not asked for.
    if (glngSysVer < 3)
        return;
    readText(*rs, "DBIDIndex", gstrDBIDIndex);
    readText(*rs, "CheckList", gstrCheckList);
}

void SetDocSoftID(QTabWidget *)
{
    // The page strip's members mean nothing beyond its look; the edition read at start-up stays.
}

} // namespace mdlSoftParm
