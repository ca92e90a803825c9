#include "core/soft_parm.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

int glngSoftFlag = 1;
int glngSoftFlagEx = 0;
QString gstrSoftName;
QString gstrTableGroup, gstrStrIndex, gstrRoleStrIndex, gstrStrGridListIndex, gstrRptStrIndex;
QString gstrDftDBMtlFile, gstrTableColor, gstrDftCfgFile, gstrDBIDIndex, gstrCheckList;
int glngColorObjID = 0;

namespace mdlSoftParm {

namespace {
const QString kBrand = QStringLiteral("Virel");

[[noreturn]] void fail(const QString &text)
{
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

void InitSoftDefault()
{
    glngSoftID = 14;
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
    if (glngSoftID == 0)
        return;
    if (!gDbSys)
        fail(QStringLiteral("gDbSys 错误数据库访问出错！") + QString::number(glngSoftID));
    auto rs = gDbSys->OpenRecordset(QStringLiteral("select * From SoftParm where SoftID=?"), {glngSoftID});
    if (!rs)
        fail(QStringLiteral("rs 为空 数据库访问出错！") + QString::number(glngSoftID) + gDbSys->LastError());
    if (rs->RecordCount() == 0)
        fail(QStringLiteral("无法读取软件配置信息"));
    readText(*rs, "TableGroup", gstrTableGroup);
    readText(*rs, "StrIndex", gstrStrIndex);
    readText(*rs, "RoleStrIndex", gstrRoleStrIndex);
    readText(*rs, "StrGridListIndex", gstrStrGridListIndex);
    readText(*rs, "RptStrIndex", gstrRptStrIndex);
    readText(*rs, "DftDBMtlFile", gstrDftDBMtlFile);
    readText(*rs, "TableColor", gstrTableColor);
    readText(*rs, "DftCfgFile", gstrDftCfgFile);
    if (rs->HasField(QStringLiteral("ColorObjID")))
        glngColorObjID = int(vb::Val(rs->Text(QStringLiteral("ColorObjID"))));
    if (glngSysVer < 3)
        return;
    readText(*rs, "DBIDIndex", gstrDBIDIndex);
    readText(*rs, "CheckList", gstrCheckList);
}

void SetDocSoftID(QTabWidget *)
{
    // The page strip's members mean nothing beyond its look; the edition stays 14.
    glngSoftID = 14;
}

} // namespace mdlSoftParm
