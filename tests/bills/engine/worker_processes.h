#pragma once
// Other processes working on one account set at the same time: the connection text they are
// given, and a pool of them started together and waited for.

#include "platform/db/dbtool.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace workers {

// libpq's connection text for database `dbName` on the server of `server`, given as the program
// gives it (socket folder or host, optionally ":port").
inline QString ConnInfo(const DbTool &server, const QString &dbName)
{
    QString host = server.Source;
    QString port;
    const int sep = int(host.lastIndexOf(QLatin1Char(':')));
    if (sep > 0) {
        bool numeric = false;
        host.mid(sep + 1).toInt(&numeric);
        if (numeric) {
            port = host.mid(sep + 1);
            host.truncate(sep);
        }
    }
    QString text = QStringLiteral("host='%1' dbname='%2' user='%3'").arg(host, dbName, server.User);
    if (!port.isEmpty())
        text += QStringLiteral(" port=") + port;
    return text;
}

// Starts `count` runs of `program` at once, run i with the arguments argsOf(i), their outputs merged.
inline std::vector<std::unique_ptr<QProcess>> StartAll(const QString &program, int count,
                                                       const std::function<QStringList(int)> &argsOf)
{
    std::vector<std::unique_ptr<QProcess>> pool;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program, argsOf(i));
        pool.push_back(std::move(p));
    }
    return pool;
}

// Waits up to `msecs` for each run; every one must end by itself with exit code 0.
inline void ExpectAllSucceed(std::vector<std::unique_ptr<QProcess>> &pool, int msecs)
{
    for (auto &p : pool) {
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        ASSERT_TRUE(p->waitForFinished(msecs)) << "worker still running";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
}

} // namespace workers
