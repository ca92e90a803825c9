#include "users/login_records.h"

#include "core/account_parms.h"
#include "core/account_sets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/unprepared.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "users/users_db.h"

#include <QList>

#include <utility>

namespace {

const QString kLoginAction = QStringLiteral("Login");

// Failures of the log writer are logged under this module, without a context: the log row is
// never worth failing the logged action for.
void logFailure(int number, const QString &text)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("AddLogInfoEx"), QString(), number, text);
}

// The INSERT of one Sys_Log row on `db` for `userName` (see mdlJxc::AddLogInfoEx); a login row
// also carries its Resultion. Only the columns the table has are written: an older or trimmed
// Sys_Log still gets the row without the columns it lacks. False, logged, when there is no
// connection or the table has none of them.
bool logRowStatement(DbTool *db, const QString &billCode, const QString &operation, const QString &action,
                     const QString &userName, DbUnprepared::Statement &out, const QString &result = QString())
{
    if (!db) {
        logFailure(91, mdlFile::ErrorDescription(91));
        return false;
    }
    const QDateTime now = vb::Clock::Now();
    QList<std::pair<QString, QVariant>> row{
        {QStringLiteral("BillCode"), billCode},         {QStringLiteral("Action"), action},
        {QStringLiteral("Operation"), operation},       {QStringLiteral("LoginUserName"), userName},
        {QStringLiteral("ComputerName"), gstrComputerName}, {QStringLiteral("ComputerIP"), gstrLocalIP},
        {QStringLiteral("ComputerUser"), gstrWinUserName}, {QStringLiteral("OccurTime"), now},
    };
    if (!result.isEmpty())
        row.append({QStringLiteral("Resultion"), result});
    // Account sets from version 13 on count logins and operations per month.
    if (glngDBVer >= 13) {
        const bool login = action == kLoginAction || action == QStringLiteral("登陆");
        const bool logout = action == QLatin1String("LoginOut") || action == QStringLiteral("退出");
        row.append({{QStringLiteral("TJYear"), now.date().year()},
                    {QStringLiteral("TJMonth"), now.date().month()},
                    {QStringLiteral("FlagL"), login ? 1 : 0},
                    {QStringLiteral("FlagO"), login || logout ? 0 : 1}});
    }
    // The column list of a table is read once per connection and kept.
    const QStringList have = db->Columns(QStringLiteral("Sys_Log"));
    // Every logged save writes a row of the same columns into a table of the same columns: the
    // statement and the row's places in it are made once for them and kept.
    struct Made
    {
        QStringList have;
        QStringList names;
        QString sql;
        QList<int> taken;
    };
    thread_local Made made;
    QStringList names;
    names.reserve(row.size());
    for (const auto &column : row)
        names << column.first;
    if (made.sql.isEmpty() || made.have != have || made.names != names) {
        QList<SqlName> columns;
        QStringList marks;
        QList<int> taken;
        for (int i = 0; i < row.size(); ++i) {
            if (!have.contains(row.at(i).first, Qt::CaseInsensitive))
                continue;
            columns << SqlName::Checked(row.at(i).first);
            marks << QStringLiteral("?");
            taken << i;
        }
        if (columns.isEmpty()) {
            logFailure(VbErr::DbFailure, QStringLiteral("no such table: Sys_Log"));
            return false;
        }
        made = {have, names,
                QStringLiteral("INSERT INTO Sys_Log (") + SqlName::FillEach(QStringLiteral("%1"), columns, QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                taken};
    }
    QVariantList values;
    values.reserve(made.taken.size());
    for (const int i : std::as_const(made.taken))
        values << row.at(i).second;
    out = {made.sql, values};
    return true;
}

// Writes that row at once.
bool addLogRow(DbTool *db, const QString &billCode, const QString &operation, const QString &action, const QString &userName,
               const QString &result = QString())
{
    DbUnprepared::Statement insert;
    if (!logRowStatement(db, billCode, operation, action, userName, insert, result))
        return false;
    if (db->Execute(insert.sql, insert.params))
        return true;
    logFailure(VbErr::DbFailure, db->LastError());
    return false;
}

} // namespace

namespace mdlSystem {

bool WriteLoginRecord(const QString &userName)
{
    // A switch of user within the run: the earlier login of the run ends before the new one
    // begins, and only the new row is active, so the duplicate-login check of every workstation
    // sees the new user and no longer the previous one.
    if (gDbData && !UpdateLoginResult(0))
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("WriteLoginRecord"), gstrStartTime,
                             VbErr::DbFailure, gDbData->LastError());
    return addLogRow(gDbData.get(), gstrStartTime, QStringLiteral("登录"), kLoginAction, userName, QStringLiteral("1"));
}

bool UpdateLoginResult(int result)
{
    if (!gDbData)
        return false;
    return gDbData->Execute(QStringLiteral("UPDATE Sys_Log SET Resultion = ? WHERE BillCode = ?"),
                            {QString::number(result), gstrStartTime});
}

bool CheckLoginElsewhere(const QString &name, const QString &ip)
{
    const bool given = !name.isEmpty() && !ip.isEmpty();
    const QString user = given ? name : gstrUserName;
    const QString address = given ? ip : gstrLocalIP;

    std::unique_ptr<Recordset> rs;
    if (gDbData)
        rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log WHERE LoginUserName = ? AND Resultion = '1'"
                                                   " AND Action = 'Login' AND BillCode > ? ORDER BY BillCode"),
                                    {user, gstrStartTime});
    if (!rs) {
        // The server drops connections that stay idle too long.
        if (!DBAdoConnect(gDbData))
            ui::MsgBox(QStringLiteral("因为长时间不动，服务器连接自动断开了,请关闭软件之后再重新打开！"), ui::vbExclamation,
                       gstrAppTitle);
        return true;
    }

    bool result = true;
    if (!rs->IsEOF()) {
        const QString otherIP = rs->Text(QStringLiteral("ComputerIP"));
        if (otherIP != address) {
            ui::MsgBox(QStringLiteral("系统检测到用户名【") + user + QStringLiteral("】,在IP=[") + otherIP
                           + QStringLiteral("]上登录！您将被迫下线！"),
                       ui::vbExclamation, gstrAppTitle);
            result = false;
        }
    }
    gDbData->Execute(QStringLiteral("UPDATE Sys_Log SET OccurTime = ? WHERE BillCode = ?"),
                     {vb::Clock::Now(), gstrStartTime});
    return result;
}

void ProcSysLock()
{
    // Every failing step shows its error, and the next one runs.
    const auto setLock = [](const QString &value) {
        try {
            if (!SetParm(QStringLiteral("SysLock"), value))
                ui::MsgBox(gDbData ? gDbData->LastError() : mdlFile::ErrorDescription(91), ui::vbExclamation,
                           gstrAppTitle);
        } catch (const VbError &e) {
            ui::MsgBox(e.Text, ui::vbExclamation, gstrAppTitle);
        }
    };

    int locked = 0;
    try {
        locked = int(vb::CLng(vb::Val(GetParm(QStringLiteral("SysLock"), QStringLiteral("0")))));
    } catch (const VbError &e) {
        ui::MsgBox(e.Text, ui::vbExclamation, gstrAppTitle);
    }

    if (locked <= 0) {
        if (ui::MsgBox(QStringLiteral("是否确定锁定系统？\r锁定之后，将只有具有系统锁定功能的人进入帐套哦，其他用户均无法进入帐套操作？"),
                       ui::vbOKCancel | ui::vbQuestion, gstrAppTitle)
            != ui::vbOK)
            return;
        setLock(QStringLiteral("1"));
        ui::MsgBox(QStringLiteral("系统已锁定！"), ui::vbInformation, gstrAppTitle);
        return;
    }
    if (ui::MsgBox(QStringLiteral("当前系统已经锁定，是否确定解锁？"), ui::vbOKCancel | ui::vbQuestion, gstrAppTitle) != ui::vbOK)
        return;
    setLock(QStringLiteral("0"));
    ui::MsgBox(QStringLiteral("系统已解锁！"), ui::vbInformation, gstrAppTitle);
}

QString SysLockRefusal(int userID)
{
    if (!gDbData)
        return {};
    // The set being entered may not be the one whose parameters are cached.
    const QVariant flag = gDbData->Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code = 'SysLock'"));
    if (vb::Val(flag.toString()) < 1)
        return {};
    const bool admin = IsValidUserOper(userID, 1073, 1) && IsValidUserOper(userID, 1249, 1);
    if (admin || IsValidUserOper(userID, kSysLockCommand, 1))
        return {};
    return QStringLiteral("帐套已经锁定，只有具有【系统锁定】权限的用户才能进入帐套！\r请由具有该权限的用户登录后，在【系统锁定】中解锁。");
}

} // namespace mdlSystem

namespace mdlJxc {

bool AddLogInfoEx(const QString &billCode, const QString &operation, const QString &action, int force)
{
    if (force == 0 && glngAutoLog == 0)
        return false;
    return addLogRow(gDbData.get(), billCode, operation, action, gstrUserName);
}

bool AddLogInfoEx(DbTool &db, const QString &billCode, const QString &operation, const QString &action, int force)
{
    if (force == 0 && glngAutoLog == 0)
        return false;
    return addLogRow(&db, billCode, operation, action, gstrUserName);
}

bool LogInfoStatement(DbTool &db, const QString &billCode, const QString &operation, const QString &action,
                      DbUnprepared::Statement &out)
{
    if (glngAutoLog == 0)
        return false;
    return logRowStatement(&db, billCode, operation, action, gstrUserName, out);
}

} // namespace mdlJxc
