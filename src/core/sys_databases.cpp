/*
 * Opens the SQLite files of the data folder into the shared handles gDbSys, gDbLan and gDbTemp,
 * and brings the system database up to date. InitDbSys leads the work on the system file: open,
 * check the pages, apply the schema steps, read the versions, then run the older level upgrades,
 * each stage relying on the one before. The folder depends on glngRunInfo and the language file on
 * gvarLanMul, so both must be set before anything is opened. A file the program cannot do without
 * ends it with a message or a log line, while the language file may be absent.
 */
#include "core/sys_databases.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/program_end.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

int glngDBSysVer = 0;
int glngSysVer = 0;
int glngDBVer = 0;

namespace mdlSystem {

namespace {

// The files carry no password here (SQLite); the values stay settings so that an installation
// that sets them keeps working, but nothing is enforced with them.
QString sysDbPassword()
{
    return mdlReg::GetRegSetting(QStringLiteral("DbSysPwd"), QStringLiteral("wn804")).toString();
}
QString tempDbPassword()
{
    return mdlReg::GetRegSetting(QStringLiteral("DbTempPwd"), QStringLiteral("dvmrka_380917")).toString();
}

// A read-only copy must still be writable.
void setNormalAttributes(const QString &path)
{
    QFile f(path);
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

std::unique_ptr<DbTool> newFileDb(const QString &path, const QString &password)
{
    // Only describes the database; nothing is opened until the caller calls Open on the result.
    auto db = std::make_unique<DbTool>();
    db->DBType = DbTool::SQLite;
    db->Source = path;
    db->Password = password;
    return db;
}

int versionRead(DbTool &db, const QString &sql, const QString &column)
{
    auto rs = db.OpenRecordset(sql);
    // A failed query and an empty table both give 0, so a caller cannot tell either from a stored
    // version of 0.
    if (!rs || rs->IsEOF())
        return 0;
    return int(vb::Val(rs->Text(column)));
}

} // namespace

QString DataBaseFolder()
{
    // With the program in D:/App/Bin, RunInfo 1 puts the data in D:/App/Data; with another value
    // it is D:/App/Bin/Data.
    return glngRunInfo == 1 ? mdlFile::GetParentPath(App::Path()) : App::Path();
}

QString DataFolder()
{
    return QDir(DataBaseFolder()).filePath(QStringLiteral("Data"));
}

bool OpenDbSys()
{
    const QString path = QDir(DataFolder()).filePath(QStringLiteral("qxcfg.sys"));
    gDbSys = newFileDb(path, sysDbPassword());
    if (!QFileInfo::exists(path)) {
        ui::Tell(QStringLiteral("系统文件丢失【") + QDir::toNativeSeparators(path) + QStringLiteral("】，请重新安装软件！"),
                   ui::vbExclamation);
        EndProgram(1);
    }
    setNormalAttributes(path);
    // The result is kept before the language file is tried, so only the system file decides what
    // is returned; trouble with the language file does not stop the start.
    const bool ok = gDbSys->Open();
    OpenDbLan();
    return ok;
}

bool OpenDbLan()
{
    const QString path = QDir(DataFolder()).filePath(QStringLiteral("qxLan.sys"));
    // The handle is made even when languages are off or the file is missing, so gDbLan is then set
    // but not opened. False covers both of these cases and a failed open, and only the failed open
    // is logged.
    gDbLan = newFileDb(path, sysDbPassword());
    if (gvarLanMul != 1 || !QFileInfo::exists(path))
        return false;
    setNormalAttributes(path);
    if (gDbLan->Open())
        return true;
    mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("OpenDbLan"), path, 0, gDbLan->LastError());
    return false;
}

bool OpenDbTemp()
{
    const QString path = QDir(DataFolder()).filePath(QStringLiteral("tmpqx.sys"));
    gDbTemp = newFileDb(path, tempDbPassword());
    if (!QFileInfo::exists(path)) {
        ui::Tell(QStringLiteral("系统文件丢失【") + QDir::toNativeSeparators(path) + QStringLiteral("】，请重新安装软件！"),
                   ui::vbExclamation);
        EndProgram(1);
    }
    setNormalAttributes(path);
    if (gDbTemp->Open())
        return true;
    // A file that will not open ends the program here, whereas OpenDbSys leaves that to its
    // caller. A return from this function therefore means gDbTemp is open.
    mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("OpenDbTemp"), path, 0, gDbTemp->LastError());
    EndProgram(1);
}

void InitDbSys()
{
    const QString path = QDir(DataFolder()).filePath(QStringLiteral("qxcfg.sys"));
    // A damaged system file ends the start with its name, the remedy and a line in the error log.
    const auto damaged = [&path](const QString &detail) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("InitDbSys"), path, 0, detail);
        ui::Tell(QStringLiteral("初始化系统文件失败，请修复系统！\r系统文件【") + QDir::toNativeSeparators(path)
                       + QStringLiteral("】已损坏：") + detail
                       + QStringLiteral("\r请用安装包中的同名文件替换它，或重新安装软件。"),
                   ui::vbExclamation);
        ui::Say().Launch(App::Path());
        EndProgram(1);
    };
    // Each call of damaged ends the program, so the code below can count on an open database.
    if (!OpenDbSys())
        damaged(gDbSys ? gDbSys->LastError() : QString());
    DbTool &db = *gDbSys;
    // Damage in pages the start does not read would otherwise surface later, in the middle of work.
    const QVariant check = db.Scalar(QStringLiteral("PRAGMA quick_check"));
    // SQLite answers with the single row "ok" when it finds nothing wrong, otherwise with rows
    // describing the damage, of which the message shows one. An invalid value means the check
    // itself could not run, and then the database's own error is shown.
    if (check.toString() != QLatin1String("ok"))
        damaged(check.isValid() ? check.toString() : db.LastError());
    // The schema steps the file lacks come first (ordered, each in one transaction), so the
    // level upgrades below find the tables they work on.
    QString error;
    if (!TemplateData::Upgrade(db, QStringLiteral("sys"), &error))
        damaged(error);
    // Read after the schema steps, so the level tests below judge the file as those steps left it.
    glngDBSysVer = GetDBSysVer(db);
    glngSysVer = GetSysVer(db);

    // Older system databases: each column is added only when it is missing, instead of sending
    // the ALTER at every start and ignoring its failure.
    if (glngDBSysVer == 0 && db.HasTable(QStringLiteral("AnlyList"))
        && !db.HasColumn(QStringLiteral("AnlyList"), QStringLiteral("IsHide"))) {
        db.Execute(QStringLiteral("ALTER TABLE AnlyList ADD IsHide INTEGER"));
        db.ForgetSchema();
    }
    if (glngDBSysVer == 1) {
        // The new column, the copied captions and the raised version go in one transaction, so the
        // file never says level 2 without the captions. The column is tested for first because a
        // level 1 file may already have it.
        Transaction t(db);
        bool ok = true;
        if (!db.HasColumn(QStringLiteral("GridDisp"), QStringLiteral("Name")))
            ok = db.Execute(QStringLiteral("ALTER TABLE GridDisp ADD Name VARCHAR(250)"));
        // The first statement that fails skips the rest, Commit included. The global moves to 2
        // only after the commit; on failure it stays 1 and the start goes on with a log line.
        ok = ok && db.Execute(QStringLiteral("UPDATE GridDisp SET Name=Caption"))
             && db.Execute(QStringLiteral("UPDATE DBInfo SET DBSysVer=2 WHERE DBVer=(SELECT Max(DBVer) FROM DBInfo)"))
             && t.Commit();
        if (ok)
            glngDBSysVer = 2;
        else
            mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("InitDbSys"), App::Path(), 0, db.LastError());
        db.ForgetSchema();
    }
    // Runs at every start, not just after the column was added, so rows that came in later without
    // a value get 0 as well.
    db.Execute(QStringLiteral("UPDATE AnlyList SET IsHide=0 WHERE IsHide IS NULL"));
}

int GetDBVer(DbTool &db)
{
    // Stores the version in the global as well as returning it, unlike GetDBSysVer and GetSysVer,
    // whose callers keep the result.
    glngDBVer = versionRead(db, QStringLiteral("Select * From Sys_DBInfo Where DBVer=(select Max(DBVer) from Sys_DBInfo)"),
                            QStringLiteral("DBVer"));
    // From version 15 on, permission groups are switched on. A lower version does not switch them
    // off: the flag keeps the value it had.
    if (glngDBVer > 14)
        glngUsePermGroup = 1;
    return glngDBVer;
}

int GetDBSysVer(DbTool &db)
{
    return versionRead(db, QStringLiteral("Select * From DBInfo Where DBSysVer=(select Max(DBSysVer) from DBInfo)"),
                       QStringLiteral("DBSysVer"));
}

int GetSysVer(DbTool &db)
{
    return versionRead(db, QStringLiteral("Select * From SysVer Where ValueF=(select Max(ValueF) from SysVer)"),
                       QStringLiteral("ValueF"));
}

void CreateGroupView(DbTool &db, const QString &groupTable, const QString &table, const QString &viewName,
                     const QString &groupField)
{
    // An existing view is kept as it is, even when its definition differs from the one that would
    // be made here.
    if (viewName.isEmpty() || db.ViewExists(viewName))
        return;
    // Names come from metadata: only plain identifiers become SQL text.
    const std::optional<SqlName> view = SqlName::From(viewName), group = SqlName::From(groupTable), rows = SqlName::From(table),
                                 field = SqlName::From(groupField);
    // One name that is not a plain identifier is enough to skip the view, without a message or a
    // log line.
    if (!view || !group || !rows || !field)
        return;
    // The right join keeps each row of the data table: one whose group field matches no group
    // still appears, with GroupCode and GroupName null.
    db.Execute(SqlName::Fill(QStringLiteral(" Create View %1 As SELECT G.Code As GroupCode, G.Name As GroupName, M.*  FROM %2 AS G "
                                            "RIGHT JOIN %3 AS M ON G.ID = M.%4"),
                             {*view, *group, *rows, *field}));
}

} // namespace mdlSystem
