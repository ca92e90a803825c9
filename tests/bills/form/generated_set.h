#pragma once
// One account set made by the generator (virel-gen, whose path the test program is given as
// VIREL_GEN): a file in a scratch folder or a database on the test server, removed again when the
// object goes.

#include "bills/engine/worker_processes.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace testkit {

class GeneratedSet
{
public:
    GeneratedSet(int engine, const QString &name)
        : mEngine(engine)
    {
        if (engine == testkit::SQLite) {
            mLocation = QDir(mDir.path()).filePath(name + QStringLiteral(".sys"));
        } else {
            mServer = testkit::PgServer();
            mLocation = QStringLiteral("t_gen_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        }
    }
    ~GeneratedSet()
    {
        mDb.reset();
        if (mServer)
            mServer->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(mLocation));
    }

    // Starts the generator on the set with `size` (--goods, --partners, --lines and their values).
    void start(const QString &seed, const QStringList &size)
    {
        QStringList args;
        if (mEngine == testkit::SQLite)
            args << QStringLiteral("--sqlite") << mLocation;
        else if (mServer)
            args << QStringLiteral("--pg") << workers::ConnInfo(*mServer, mLocation);
        args << size << QStringLiteral("--seed") << seed;
        mGen.setProcessChannelMode(QProcess::MergedChannels);
        mGen.start(QStringLiteral(VIREL_GEN), args);
    }

    // Waits for the generator; "" when it made the set, else what went wrong.
    QString finish()
    {
        if (mEngine == testkit::PostgreSQL && !mServer)
            return QStringLiteral("no PostgreSQL server");
        if (!mGen.waitForStarted())
            return mGen.errorString();
        if (!mGen.waitForFinished(600000))
            return QStringLiteral("virel-gen still running");
        const QString output = QString::fromUtf8(mGen.readAll());
        if (mGen.exitStatus() != QProcess::NormalExit || mGen.exitCode() != 0)
            return QStringLiteral("exit %1: %2").arg(mGen.exitCode()).arg(output);
        return {};
    }

    // The generated set, opened.
    DbTool *db()
    {
        if (!mDb) {
            mDb = std::make_unique<DbTool>();
            if (mEngine == testkit::SQLite) {
                mDb->Source = mLocation;
            } else {
                mDb->DBType = DbTool::PostgreSQL;
                mDb->Source = mServer->Source;
                mDb->User = mServer->User;
                mDb->DatabaseName = mLocation;
            }
            if (!mDb->Open())
                mDb.reset();
        }
        return mDb.get();
    }

private:
    int mEngine;
    QTemporaryDir mDir;
    QString mLocation;
    QProcess mGen;
    std::unique_ptr<DbTool> mServer;
    std::unique_ptr<DbTool> mDb;
};

} // namespace testkit
