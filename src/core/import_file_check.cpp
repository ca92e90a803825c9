/*
 * Copies the chosen file into a temporary folder, opens the copy as SQLite with the account-set
 * password and lets CheckSetFile judge it; ImportFileRefusal turns the resulting code into the
 * user's message.
 */
#include "core/import_file_check.h"

#include "core/account_sets.h"
#include "core/globals.h"
#include "core/set_identity.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"

#include <QFile>
#include <QTemporaryDir>

namespace mdlSystem {

int CheckImportFile(const QString &path, QString *why)
{
    why->clear();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString copy = dir.filePath(QStringLiteral("check.sys"));
    if (!QFile::copy(path, copy))
        return 1;
    // QFile::copy carries the source's permissions over, so the copy of a read-only file would be
    // read-only too.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DbTool db;
    db.DBType = DbTool::SQLite;
    db.Source = copy;
    db.User = gstrDBUser;
    db.Password = AccountSetPassword;
    if (!db.Open()) {
        *why = db.LastError();
        return 1;
    }
    switch (CheckSetFile(db, why)) {
    case SetFileFault::None: return 0;
    case SetFileFault::Damaged: return 3;
    case SetFileFault::NotSet: break;
    }
    return 2;
}

} // namespace mdlSystem

namespace mdlSystem {

QString ImportFileRefusal(const QString &path)
{
    QString why;
    switch (CheckImportFile(path, &why)) {
    case 0: return {};
    case 1: return QStringLiteral("数据库 不是一个有效的数据库！请检查后再导入！");
    case 3: return QStringLiteral("数据库 已经损坏！请检查后再导入！\n") + why;
    default: break;
    }
    // Code 2 ends up here; unlike code 1, it passes on the text found in why.
    return QStringLiteral("数据库 不是") + gstrSoftName + QStringLiteral("系列的数据库！请检查后再导入！\n") + why;
}

} // namespace mdlSystem
