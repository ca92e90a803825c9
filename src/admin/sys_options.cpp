/*
 * Stores the values of the system settings window in three places and then reloads the globals
 * made from them. Save writes the settings store first, then the ini file, then the account-set
 * parameters in a database transaction. Only the parameters are rolled back on failure; settings
 * and ini values written before them stay. The reload therefore runs after a failure too.
 */
#include "admin/sys_options.h"

#include "admin/db_connection.h"
#include "core/account_parms.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_settings.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

namespace SysOptions {

const QStringList &ParmCodes()
{
    static const QStringList codes{
        QStringLiteral("NeedAudit"),      QStringLiteral("AuditSame"),      QStringLiteral("AllowSameMakeOrder"),
        QStringLiteral("AllowFKCJZ"),     QStringLiteral("AllowZeroKC"),    QStringLiteral("THAutoCalcDD"),
        QStringLiteral("AutoBuildLLD"),   QStringLiteral("Cess"),           QStringLiteral("OnlySeeMe"),
        QStringLiteral("YYCheck"),        QStringLiteral("DelState"),       QStringLiteral("PrintOne"),
        QStringLiteral("PrintFlagAuth"),  QStringLiteral("UseSysUGruopDept"), QStringLiteral("UseDftDept"),
        QStringLiteral("OnlySeeDept"),    QStringLiteral("OnlyOperMe"),     QStringLiteral("PrintExec"),
        QStringLiteral("StrBarCodeMode"), QStringLiteral("SoftVerDB"),      QStringLiteral("SoftVerPath"),
        QStringLiteral("SoftVerUser"),    QStringLiteral("SoftVerPwd"),     QStringLiteral("ZDDays"),
        QStringLiteral("WHDays"),         QStringLiteral("UseZRDaysLY"),    QStringLiteral("UseZRDaysWH"),
        QStringLiteral("MoneyLen"),       QStringLiteral("AmountLen"),      QStringLiteral("GoodsPriceCalcType"),
        QStringLiteral("ImgSaveMode"),    QStringLiteral("ServerFTP"),      QStringLiteral("ServerHTTP"),
        QStringLiteral("FtpUser"),        QStringLiteral("FtpPwd"),         QStringLiteral("ImgPath"),
        QStringLiteral("ServerSharePath"), QStringLiteral("UseServerShare"), QStringLiteral("FileSaveToDB"),
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return codes;
}

QString NumberText(const QString &typed)
{
    // Fifteen significant digits are what a double carries reliably, so 0.1 comes back as "0.1"
    // without rounding noise. "12.50" becomes "12.5", and a value of 1e15 or more is written with
    // an exponent.
    return QString::number(vb::Val(typed), 'g', 15);
}

namespace {

// The parameters in one transaction: all of them are stored or none.
QString saveParms(const QList<QPair<QString, QString>> &parms)
{
    // This test comes before the one for an open account set, so saving without parameters
    // succeeds even when no set is open.
    if (parms.isEmpty())
        return {};
    if (!gDbData)
        return QStringLiteral("没有打开的帐套，系统参数无法保存！");
    DbTool &db = *gDbData;
    Transaction trans(db);
    if (!trans.IsActive())
        return db.LastError();
    for (const auto &[code, value] : parms) {
        if (!mdlSystem::SetParm(code, value)) {
            // The error text is fetched before the rollback, which is itself a database operation
            // and could replace it.
            const QString error = db.LastError();
            trans.Rollback();
            // An empty result means success to the caller, so the parameter's code stands in when
            // the database gives no error text.
            return error.isEmpty() ? code : error;
        }
    }
    if (!trans.Commit())
        return db.LastError();
    return {};
}

} // namespace

QString Save(const Values &values)
{
    for (const auto &[key, value] : values.Settings)
        mdlReg::SaveRegSetting(key, value);
    // Any DBType other than 1 is stored as "0".
    gIniFile().WriteString(QStringLiteral("DBSet"), QStringLiteral("DBType"), values.DBType == 1 ? QStringLiteral("1")
                                                                                                : QStringLiteral("0"));
    // Zero, a negative number or the edition already stored leaves the ini entry untouched.
    if (values.SoftID > 0 && values.SoftID != mdlSoftParm::StoredSoftID())
        gIniFile().WriteString(QStringLiteral("SysInfo"), QStringLiteral("SoftID"), QString::number(values.SoftID));
    DbConnection::RestrictIniFile();

    QString error = saveParms(values.Parms);
    if (!error.isEmpty()) {
        error = QStringLiteral("系统参数保存失败，参数保持原值：") + error;
        mdlFile::WriteErrLog(QStringLiteral("dlgSysSet"), QStringLiteral("SaveSysSetting"), QString(),
                             VbErr::DbFailure, error);
    }
    // The globals follow what is stored now, the version included.
    mdlSystem::LoadSysSetting();
    DbConnection::Reload();
    // The parameters come from the account set, so they are reloaded only while one is open.
    if (gDbData)
        mdlSystem::LoadSysParms();
    return error;
}

} // namespace SysOptions
