#pragma once
// What the benchmarks that open the program's windows share: a program folder with the system
// database copied from the build's template (Data/qxcfg.sys), and the administrator signed in
// with the settings the bill windows read.
#include "core/globals.h"
#include "core/template_data.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/units_currencies.h"
#include "platform/db/dbtool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace bench {

// VIREL_HOME set to `home`, its log folder made, gDbSys set to a copy of the system template
// (not yet open). False (after printing why) when there is no template.
inline bool MakeProgramFolder(const QTemporaryDir &home)
{
    qputenv("VIREL_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Log"));
    const QString sysFile = QDir(home.path()).filePath(QStringLiteral("qxcfg.sys"));
    if (!QFile::copy(QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys"), sysFile)) {
        std::fprintf(stderr, "no system template in %s\n", VIREL_TEMPLATE_DIR);
        return false;
    }
    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = sysFile;
    return true;
}

// gDbData set to a fresh account set from the template, not yet open: a SQLite file in `home`, or
// with `pg` (libpq "key=value" settings) the database `pgName` made on that server, whose
// maintenance connection is left in `server` so that the caller can drop the database at the end.
// The reason when it cannot be made, else "".
inline QString MakeAccountSet(const QString &pg, const QTemporaryDir &home, const QString &pgName,
                              std::unique_ptr<DbTool> &server)
{
    QString error;
    if (!pg.isEmpty()) {
        server = std::make_unique<DbTool>();
        server->DBType = DbTool::PostgreSQL;
        server->ApplyConnInfo(pg + QStringLiteral(" dbname=postgres"));
        if (!server->Open() || !TemplateData::MakePostgres(*server, QStringLiteral("acct"), pgName, true, &error))
            return QStringLiteral("PostgreSQL: ") + error + server->LastError();
        gDbData = DbTool::SameServer(*server, pgName);
        return {};
    }
    const QString path = QDir(home.path()).filePath(QStringLiteral("set.sys"));
    if (!TemplateData::MakeSqlite(QStringLiteral("acct"), path, &error))
        return error;
    gDbData = std::make_unique<DbTool>();
    gDbData->Source = path;
    return {};
}

// The administrator of the full edition signed in; sales without stock let through.
inline void SignInAdministrator()
{
    glngSysVer = 4;
    glngSoftID = 14;
    gstrRoleStrIndex = QStringLiteral("14");
    glngDBVer = 15;
    glngUsePermGroup = 0;
    glngAutoLog = 0;
    gstrUserName = QStringLiteral("Admin");
    glngUserID = 1;
    glngAllowZeroKC = 1;
    glngAutoCKTip = 0;
    gstrBaseMoney = QStringLiteral("人民币");
}

} // namespace bench
