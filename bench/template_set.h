#pragma once
// An account set made from the template for one benchmark run: a SQLite file in a temporary
// folder, or, given a server folder, a database on that PostgreSQL server made from the template
// database virel_tmpl_acct, dropped again when the set is done with. VIREL_TEMPLATE_DIR names the
// build's template folder.
#include "platform/db/dbtool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace bench {

class TemplateSet
{
public:
    // `prefix` begins the server database's name.
    TemplateSet(const QString &pgServer, const QString &pgUser, const QString &prefix)
        : mPgServer(pgServer), mPgUser(pgUser)
    {
        if (!mPgServer.isEmpty())
            mPgDatabase = prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }
    TemplateSet(const TemplateSet &) = delete;
    TemplateSet &operator=(const TemplateSet &) = delete;
    ~TemplateSet()
    {
        if (mPgDatabase.isEmpty())
            return;
        auto server = this->server();
        if (server->Open())
            server->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(mPgDatabase));
    }

    // The set made and opened; a failure ends the program.
    std::unique_ptr<DbTool> Open()
    {
        auto db = std::make_unique<DbTool>();
        if (mPgServer.isEmpty()) {
            const QString path = mDir.filePath(QStringLiteral("bench.sys"));
            if (!QFile::copy(QStringLiteral(VIREL_TEMPLATE_DIR "/tmpqx.sys"), path))
                qFatal("no account-set template in %s", VIREL_TEMPLATE_DIR);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            db->DBType = DbTool::SQLite;
            db->Source = path;
        } else {
            auto server = this->server();
            if (!server->Open())
                qFatal("cannot reach the server: %s", qPrintable(server->LastError()));
            if (!server->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE virel_tmpl_acct").arg(mPgDatabase)))
                qFatal("cannot make the account set: %s", qPrintable(server->LastError()));
            db->DBType = DbTool::PostgreSQL;
            db->Source = mPgServer;
            db->User = mPgUser;
            db->DatabaseName = mPgDatabase;
        }
        if (!db->Open())
            qFatal("cannot open the account set: %s", qPrintable(db->LastError()));
        return db;
    }

private:
    std::unique_ptr<DbTool> server() const
    {
        auto server = std::make_unique<DbTool>();
        server->DBType = DbTool::PostgreSQL;
        server->Source = mPgServer;
        server->User = mPgUser;
        server->DatabaseName = QStringLiteral("postgres");
        return server;
    }

    QString mPgServer, mPgUser, mPgDatabase;
    QTemporaryDir mDir;
};

} // namespace bench
