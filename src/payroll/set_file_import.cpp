/*
 * Copies a chosen account-set file into the folder of the account files and lists the copy in
 * DBList. The checks run first, then the copy, then the list row, so a refused file touches
 * nothing. Only a complete import fills Code and Path; every other way out leaves them empty.
 */
#include "payroll/set_file_import.h"

#include "core/account_sets.h"
#include "core/globals.h"
#include "core/import_file_check.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"

#include <QFile>
#include <QFileInfo>

namespace mdlPayroll {

namespace {

// Whether DBList has `code`; a failed look-up counts as listed, so nothing is taken over.
bool listed(DbTool &mng, const QString &code)
{
    const QVariant n = mng.Scalar(QStringLiteral("Select Count(*) From DBList Where DBName = ?"), {code});
    return !n.isValid() || n.toInt() > 0;
}

} // namespace

ImportedSetFile ImportSetFile(const QString &chosen)
{
    ImportedSetFile result;
    if (!gDbMng || !gDbMng->IsOpen()) {
        result.Refusal = QStringLiteral("没有连接帐套管理数据库");
        return result;
    }
    result.Refusal = mdlSystem::ImportFileRefusal(chosen);
    if (!result.Refusal.isEmpty())
        return result;
    DbTool &mng = *gDbMng;
    int n = 0;
    while (listed(mng, App::EXEName + QString::number(n)))
        ++n;
    // With numbers 0 and 1 listed, the loop stops at 2 and the search for an unused file name
    // starts at 3.
    ++n;
    QString code = App::EXEName + QString::number(n);
    while (QFileInfo::exists(mdlSystem::AccountSetFilePath(code)))
        code = App::EXEName + QString::number(++n);
    const QString path = mdlSystem::AccountSetFilePath(code);
    if (listed(mng, code)) {
        result.Refusal = QStringLiteral("帐套") + path + QStringLiteral(" 已经存在,请重新输入!");
        return result;
    }
    if (!QFile::copy(chosen, path)) {
        result.Refusal = QStringLiteral("不能复制文件到") + path;
        return result;
    }
    // QFile::copy carries over the source's permissions, so a copy of a read-only file is made
    // writable for its owner here.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    QString error;
    if (!mdlSystem::DBRegisterAccountSet(code, QString(), path, vb::Clock::Now(), &error)) {
        // Left behind, the copy would make later imports skip its number.
        QFile::remove(path);
        result.Refusal = error;
        return result;
    }
    result.Code = code;
    result.Path = path;
    return result;
}

} // namespace mdlPayroll
