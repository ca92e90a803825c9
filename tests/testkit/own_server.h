#pragma once
// A PostgreSQL server of one test's own, in a scratch folder, for a test that crashes it: the
// shared test server serves every other test meanwhile. Started as scripts/pg-server.sh starts
// the shared one, but with durable commits, stopped and removed when the object goes.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class DbTool;

namespace testkit {

class OwnServer
{
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    // Whether it runs; otherwise error() says why.
    bool ok() const { return mOk; }
    QString error() const { return mError; }
    // A connection, not yet opened, to its maintenance database.
    std::unique_ptr<DbTool> Connection() const;
    // Crashes it as a failing server process does: one of its sessions is killed, upon which
    // the server ends every other session without a word and starts again. Returns once the
    // other sessions have been ended.
    bool Crash();
    // Waits until it takes sessions again (at most 60 s).
    bool WaitUntilBack() const;

private:
    bool run(const QString &action);
    QTemporaryDir mDir;
    bool mOk = false;
    QString mError;
};

} // namespace testkit
