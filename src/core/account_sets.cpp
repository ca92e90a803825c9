#include "core/account_sets.h"

#include "core/backup_restore.h"
#include "core/definition_copy.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/progress.h"
#include "core/set_identity.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/pg_tools.h"
#include "platform/db/reader_role.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/vb_error.h"
#include "platform/sys/feedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace mdlSystem {

namespace {

WzdHooks gHooks;

const QString kModule = QStringLiteral("mdlSystem");

// The end of every path through ShowWzdFile and ConnectDBMng.
void clearStatus()
{
    Progress::Off();
    ui::Say().Busy(false);
}

// A copied or installed file may be read-only; the manager must be writable.
void setNormalAttributes(const QString &path)
{
    QFile f(path);
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

DbTool &mngConnection()
{
    if (!gDbMng)
        gDbMng = std::make_unique<DbTool>();
    return *gDbMng;
}

// The code-and-name dialog, or a plain input box for the code when no dialog is registered.
int askCodeAndName(const QString &caption, QString &code, QString &name)
{
    if (gHooks.ShowInputDB)
        return gHooks.ShowInputDB(caption, code, name);
    bool cancelled = false;
    const QString typed = ui::Say().Input(QStringLiteral("代号"), caption, code, &cancelled);
    if (cancelled)
        return 2;
    code = typed.trimmed();
    return 1;
}

// Makes the database `name` on the server `server` is connected to and applies the schema steps
// of `kind`. The name is used as typed (quoted), so the set opens under exactly that name. A
// database this call made is dropped again when a later step fails.
bool makeServerDatabase(DbTool &server, const QString &name, const QString &kind, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!IsValidDBCode(name))
        return fail(QStringLiteral("无效的数据库名：") + name);
    if (server.DatabaseExists(name))
        return fail(QStringLiteral("数据库[") + name + QStringLiteral("]已经存在!"));
    // An account set comes with its own role, which owns it and under which it is restored.
    QString role;
    if (kind == QLatin1String("acct")) {
        QString roleError;
        role = SetRole(server, name, roleError);
        if (role.isEmpty())
            return fail(roleError);
    }
    const QString owner = role.isEmpty() ? QString() : QStringLiteral(" OWNER ") + PgTools::QuoteIdent(role);
    if (!server.Execute(QStringLiteral("CREATE DATABASE %1%2 TEMPLATE template0 ENCODING 'UTF8'")
                            .arg(PgTools::QuoteIdent(name), owner)))
        return fail(server.LastError());
    const auto connection = DbTool::SameServer(server, name);
    DbTool &db = *connection;
    QString stepError;
    // An account set also comes with its reader role, under which the definitions' queries run;
    // it is made after the tables are handed to the set's own role, so its grants come from there.
    if (db.Open() && TemplateData::Upgrade(db, kind, &stepError)
        && (role.isEmpty() || (stepError = HandSetToOwner(db, role)).isEmpty())
        && (kind != QLatin1String("acct") || ReaderRole::Create(db, &stepError)))
        return true;
    const QString text = stepError.isEmpty() ? db.LastError() : stepError;
    db.Close();
    server.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(PgTools::QuoteIdent(name)));
    return fail(text);
}

// Mends the sets of the list that a restore ended half-way (the program killed) left without
// their database or with a side database.
void repairServerSets(DbTool &mng)
{
    auto rs = mng.OpenRecordset(QStringLiteral("SELECT DBName FROM DBList"));
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("DBName"));
        if (IsValidDBCode(code))
            RepairSetDatabase(mng, code);
    }
}

// Brings an opened manager up to the current schema steps; a failure is logged and the manager
// is used as it is.
void upgradeManager()
{
    QString error;
    if (!TemplateData::Upgrade(*gDbMng, QStringLiteral("mng"), &error))
        mdlFile::WriteErrLog(kModule, QStringLiteral("ShowWzdFile"), gDbMng->ConnectString(), 0, error);
}

enum class Next { Chooser, Stop, SwitchToFile };

// Step 2: the manager file.
Next connectManagerFile(bool blnShowWzd)
{
    const QString path = MngFilePath();
    if (!QFileInfo::exists(path)) {
        QFile::remove(path);
        QFile::copy(MngSourcePath(), path);
    }
    if (!QFileInfo::exists(path)) {
        ui::Tell(QDir::toNativeSeparators(path) + QStringLiteral(" 文件丢失，请修复或重新安装！"), ui::vbCritical);
        return Next::Stop;
    }
    setNormalAttributes(path);
    DbTool &mng = mngConnection();
    mng.Close();
    mng.DBType = DbTool::SQLite;
    mng.Source = path;
    mng.DatabaseName.clear();
    mng.User.clear();
    mng.Password.clear();
    mng.CreateIfMissing = false;
    mng.Open();
    if (!blnShowWzd) {
        if (gHooks.OpenFile)
            gHooks.OpenFile();
        return Next::Stop;
    }
    if (!mng.Open()) {
        ui::Tell(QStringLiteral("打开系统文件失败,请确认是否安装好！"), ui::vbExclamation);
        EndProgram(1);
    }
    return Next::Chooser;
}

// Step 3: the manager database on the server, made from the manager's schema steps when missing.
Next connectManagerServer()
{
    if (glngRunInfo == 1)
        gstrDBProj = QStringLiteral("qx_dbmng");
    DbTool &mng = mngConnection();
    mng.DBType = DbTool::PostgreSQL;
    Progress::On(QStringLiteral("正在连接远程数据库，请稍后！"));
    if (glngShowDebug == 1)
        mdlFile::WriteErrLog(kModule, QStringLiteral("ShowWzdFile"), QStringLiteral("开始连接 ConnectDBMng"), 0, QString());

    bool connected = ConnectDBMng(false);
    if (!connected) {
        mng.DatabaseName = gstrDBProj;
        connected = ConnectDBMng(true);
    }
    if (!connected) {
        ui::Tell(QStringLiteral("连接服务器错误，请确定PostgreSQL服务器是否开启以及网络连接是否正确!") + QStringLiteral("\r\r")
                       + QStringLiteral("错误信息：") + mng.LastError(),
                   ui::vbExclamation, gstrAppTitle);
        const int answer = ui::Tell(
            QStringLiteral("系统可以自动切换到单机版模式下运行,您是否愿意将本次运行自动切换到单机版模式下运行? ")
                + QStringLiteral("\r\r")
                + QStringLiteral("如果您想永久转化为单机版模式，可以在【工具】-【系统选项】-【版本设置】里面重新设置成为单机版！")
                + QStringLiteral("\r\r") + QStringLiteral("单击是自动转为单机版，单击否将退出程序"),
            ui::vbYesNo | ui::vbQuestion);
        if (answer != ui::vbYes)
            EndProgram(0);
        return Next::SwitchToFile;
    }

    if (!mng.DatabaseExists(gstrDBProj)) {
        if (ui::Tell(QStringLiteral("已经连接上远程PostgreSQL服务器，但是未创建项目库,单击确定创建项目库!"),
                       ui::vbOKCancel | ui::vbQuestion)
            != ui::vbOK)
            EndProgram(0);
        QString code = gstrDBProj;
        QString name;
        for (;;) {
            if (askCodeAndName(QStringLiteral("创建项目库"), code, name) != 1)
                return Next::Stop;
            if (IsValidDBCode(code))
                break;
            ui::Tell(QStringLiteral("项目库代号只能由字母、数字和下划线组成，且不能以数字开头！"), ui::vbExclamation);
        }
        QString error;
        if (!makeServerDatabase(mng, code, QStringLiteral("mng"), &error)) {
            mdlFile::WriteErrLog(kModule, QStringLiteral("ShowWzdFile"), code, 0, error);
            ui::Tell(QStringLiteral("创建项目库出现错误，请联系系统管理员！"), ui::vbInformation);
            EndProgram(1);
        }
        // Remembered only once the database is there, so a failed attempt leaves the old setting.
        gstrDBProj = code;
        gIniFile().WriteString(QStringLiteral("DBSet"), QStringLiteral("DBProj"), code);
        ui::Tell(QStringLiteral("已经成功创建项目库！"), ui::vbInformation);
    }
    mng.DatabaseName = gstrDBProj;
    if (mng.Open())
        repairServerSets(mng);
    return Next::Chooser;
}

} // namespace

void SetWzdHooks(WzdHooks hooks)
{
    if (hooks.ShowWzdFile)
        gHooks.ShowWzdFile = std::move(hooks.ShowWzdFile);
    if (hooks.ShowLoginDB)
        gHooks.ShowLoginDB = std::move(hooks.ShowLoginDB);
    if (hooks.ShowInputDB)
        gHooks.ShowInputDB = std::move(hooks.ShowInputDB);
    if (hooks.OpenFile)
        gHooks.OpenFile = std::move(hooks.OpenFile);
}

void ClearWzdHooks()
{
    gHooks = WzdHooks{};
}

QString MngFilePath()
{
    if (glngRunInfo == 1)
        return QDir(DataFolder()).filePath(QStringLiteral("dbmngtest.sys"));
    return QDir(gstrDftPathWork).filePath(QStringLiteral("Data/dbmng.sys"));
}

QString MngSourcePath()
{
    return QDir(DataFolder()).filePath(QStringLiteral("dbmng.sys"));
}

void ShowWzdFile(bool blnShowWzd)
{
    try {
        Progress::On(QStringLiteral("正在连接数据库，请稍候..."));
        Next next = Next::SwitchToFile;
        do {
            next = glngDBType == 0 ? connectManagerFile(blnShowWzd) : connectManagerServer();
            // "Yes" to the switch runs this one session on the local manager file; the setting
            // in "SysInfo.ini" stays as it is.
            if (next == Next::SwitchToFile)
                glngDBType = 0;
        } while (next == Next::SwitchToFile);

        if (next == Next::Chooser) {
            DbTool &mng = *gDbMng;
            if (!mng.Open()) {
                ui::Tell(QStringLiteral("数据库可能处于装载状态中,请先删除") + mng.DatabaseName
                               + QStringLiteral("再重新创建项目库！") + QStringLiteral("\r") + mng.LastError(),
                           ui::vbOKOnly);
                EndProgram(1);
            }
            upgradeManager();
            const int result = gHooks.ShowWzdFile ? gHooks.ShowWzdFile() : 0;
            if (result != 2)
                EndProgram(0);
            if (gHooks.OpenFile)
                gHooks.OpenFile();
        }
    } catch (const ProgramEnd &) {
        clearStatus();
        throw;
    } catch (const VbError &e) {
        ui::Tell(e.Text, ui::vbExclamation);
        mdlFile::WriteErrLog(kModule, QStringLiteral("ShowWzdFile"), QString(), e.Number, e.Text);
    } catch (const std::exception &e) {
        const QString text = QString::fromLocal8Bit(e.what());
        ui::Tell(text, ui::vbExclamation);
        mdlFile::WriteErrLog(kModule, QStringLiteral("ShowWzdFile"), QString(), 0, text);
    }
    clearStatus();
}

bool ConnectDBMng(bool blnShowLogin)
{
    bool ok = false;
    try {
        DbTool &mng = mngConnection();
        mng.DBType = DbTool::PostgreSQL;
        if (!blnShowLogin) {
            mng.Source = gstrDBSource;
            mng.User = gstrDBUser;
            mng.Password = gstrDBPwd;
            // A server connection needs some database: the maintenance one stands for the
            // server's catalogue until the manager's name is set.
            if (mng.DatabaseName.isEmpty())
                mng.DatabaseName = QStringLiteral("postgres");
        } else {
            QString server, user, pwd;
            const int modal = gHooks.ShowLoginDB ? gHooks.ShowLoginDB(mng, server, user, pwd) : 2;
            if (modal != 1) {
                clearStatus();
                return false;
            }
            mng.Source = server.trimmed();
            mng.User = user.trimmed();
            mng.Password = pwd.trimmed();
            mng.DatabaseName = QStringLiteral("postgres");
            gstrDBSource = mng.Source;
            gstrDBUser = mng.User;
            gstrDBPwd = mng.Password;
        }
        ok = mng.Open();
        if (!ok) // the support line names the server, never the password
            mdlFile::WriteErrLog(kModule, QStringLiteral("ConnectDBMng"), mng.ConnectString(), 0, mng.LastError());
    } catch (const VbError &e) {
        ui::Tell(e.Text, ui::vbExclamation);
        mdlFile::WriteErrLog(kModule, QStringLiteral("ConnectDBMng"), QString(), e.Number, e.Text);
        ok = false;
    }
    clearStatus();
    return ok;
}

bool DBAdoConnect(std::unique_ptr<DbTool> &connection)
{
    try {
        connection = std::make_unique<DbTool>();
        DbTool &db = *connection;
        db.DBType = glngDBType == 1 ? DbTool::PostgreSQL : DbTool::SQLite;
        db.Source = gstrDBSource;
        db.DatabaseName = gstrDBName;
        db.User = gstrDBUser;
        db.Password = glngDBType == 1 ? gstrDBPwd : AccountSetPassword;
        if (db.Open() || db.DBType == DbTool::PostgreSQL) {
            // A set an earlier version made takes the schema steps it lacks before anyone works
            // in it; a failure is logged and the set is used as it is.
            QString stepError;
            if (db.IsOpen() && !UpgradeAccountSet(db, &stepError))
                mdlFile::WriteErrLog(kModule, QStringLiteral("DBAdoConnect"), db.DatabaseName, 0, stepError);
            return db.IsOpen();
        }
        ui::Tell(QStringLiteral("连接失败！") + db.LastError(), ui::vbOKOnly);
        db.Close();
        connection.reset();
        return false;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBAdoConnect"), QString(), e.Number, e.Text);
        return false;
    }
}

bool DBAdoDelTable(DbTool &connection, const QString &table)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBAdoDelTable"), table, 0, QStringLiteral("无效的表名"));
        return false;
    }
    if (connection.Execute(SqlName::Fill(QStringLiteral("Delete From %1"), {*name})))
        return true;
    mdlFile::WriteErrLog(kModule, QStringLiteral("DBAdoDelTable"), table, 0, connection.LastError());
    return false;
}

bool IsValidDBCode(const QString &code)
{
    // The code names the set's database on a server.
    return SqlName::IsValid(code);
}

QString AccountSetFilePath(const QString &code)
{
    return mdlFile::AddPath(gstrDftPathWork, code) + QStringLiteral(".sys");
}

bool DBMakeAccountSet(const QString &code, const QString &path, DbTool *server, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!IsValidDBCode(code))
        return fail(QStringLiteral("帐套代号只能由字母、数字和下划线组成，且不能以数字开头！"));
    ui::BusyScope wait;

    if (glngDBType != 1) {
        const QString tmpl = QDir(DataFolder()).filePath(TemplateData::FileName(QStringLiteral("acct")));
        if (!QFileInfo::exists(tmpl))
            return fail(QStringLiteral("模板文件[") + QDir::toNativeSeparators(tmpl) + QStringLiteral("]")
                        + QStringLiteral("不存在!请修复之后再运行！"));
        if (QFileInfo::exists(path))
            return fail(QStringLiteral("帐套") + QDir::toNativeSeparators(path) + QStringLiteral(" 已经存在,请重新输入!"));
        // A consistent copy even while another connection has the template open.
        {
            DbTool source;
            source.Source = tmpl;
            source.Password = AccountSetPassword;
            if (!source.Open() || !source.Execute(QStringLiteral("VACUUM INTO ?"), {path})) {
                const QString text = source.LastError();
                QFile::remove(path);
                return fail(text);
            }
        }
        QString initError;
        if (!DBInitMtl(path, QString(), QString(), &initError)) {
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(path + suffix);
            return fail(initError);
        }
        return true;
    }

    if (!server || !server->IsOpen())
        return fail(QStringLiteral("没有连接服务器"));
    QString makeError;
    if (!makeServerDatabase(*server, code, QStringLiteral("acct"), &makeError))
        return fail(makeError);
    QString initError;
    if (!DBInitMtl(server->Source, server->User, code, &initError)) {
        server->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(PgTools::QuoteIdent(code)));
        return fail(initError);
    }
    return true;
}

bool DBRegisterAccountSet(const QString &code, const QString &chineseName, const QString &source,
                          const QDateTime &createTime, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!gDbMng || !gDbMng->IsOpen())
        return fail(QStringLiteral("没有连接帐套管理数据库"));
    DbTool &mng = *gDbMng;
    Transaction t(mng);
    if (!t.IsActive())
        return fail(mng.LastError());
    const QVariant n = mng.Scalar(QStringLiteral("SELECT count(*) FROM DBList WHERE DBName = ?"), {code});
    if (!n.isValid())
        return fail(mng.LastError());
    if (n.toInt() > 0)
        return fail(QStringLiteral("帐套") + code + QStringLiteral(" 已经存在,请重新输入!"));
    if (!mng.Execute(QStringLiteral("INSERT INTO DBList (DBName, ChineseName, DBSource, CreateTime) VALUES (?, ?, ?, ?)"),
                     {code, chineseName, source, createTime})
        || !t.Commit())
        return fail(mng.LastError());
    return true;
}

} // namespace mdlSystem
