/*
 * Keeps the server connection settings in the ini file and tries them out. Save writes the values,
 * narrows the file's permissions and then reloads the connection globals, so the running program
 * follows what was stored. Test works on its arguments alone and writes neither the file nor the
 * globals.
 */
#include "admin/db_connection.h"

#include "core/globals.h"
#include "core/sys_init.h"
#include "core/text_utils.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QFile>

namespace DbConnection {

namespace {
const QString kSection = QStringLiteral("DBSet");
}

void Save(const QString &server, const QString &user, const QString &password, const QString &project)
{
    clsIniFile &ini = gIniFile();
    ini.WriteString(kSection, QStringLiteral("DBSource"), server.trimmed());
    ini.WriteString(kSection, QStringLiteral("DBUser"), user.trimmed());
    ini.WriteString(kSection, QStringLiteral("DBPwd"), mdlString::EnCodePwd(password.trimmed()));
    ini.WriteString(kSection, QStringLiteral("DBProj"), project.trimmed());
    // Comes after the writes because permissions can only be set on a file that exists.
    RestrictIniFile();
    Reload();
}

void RestrictIniFile()
{
    const QString path = gIniFile().FilePath();
    // setPermissions replaces the whole set of rights, so group and others lose any access they
    // had.
    if (!path.isEmpty() && QFile::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void Reload()
{
    try {
        mdlSystem::InitDBSetting();
    } catch (const VbError &) {
        // Saving goes on; the globals keep what could not be read.
    }
}

void Test(const QString &server, const QString &user, const QString &password, const QString &database,
          const QString &successText)
{
    // A local connection, so a trial does not disturb the one the program is working with.
    DbTool db;
    db.DBType = DbTool::PostgreSQL;
    db.Password = password;
    db.User = user.trimmed();
    db.Source = server;
    // The server's maintenance database stands where the connection used to name "master".
    db.DatabaseName = QStringLiteral("postgres");
    // Connecting to "postgres" first tells an unreachable server or refused login apart from a
    // missing database; connecting straight to the named database would fail in both cases.
    if (!db.Open()) {
        ui::MsgBox(QStringLiteral("连接服务器错误，请确定PostgreSQL服务器是否开启以及网络连接是否正确!错误信息：")
                       + db.LastError(),
                   ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (db.DatabaseExists(database.trimmed()))
        ui::MsgBox(successText, ui::vbInformation, gstrAppTitle);
    else
        ui::MsgBox(QStringLiteral("连接服务器成功，但是数据库") + database + QStringLiteral("并不存在，建议先创建数据库！"),
                   ui::vbInformation, gstrAppTitle);
    db.Close();
}

} // namespace DbConnection
